#pragma once
// A rectangle of whole pixels in the manner of the system the program's
// window code comes from: the right and bottom edges lie just outside it.

namespace platform {

struct SPixelRect {
  int nLeft = 0;
  int nTop = 0;
  int nRight = 0;
  int nBottom = 0;

  int Width() const { return nRight - nLeft; }
  int Height() const { return nBottom - nTop; }
  bool operator==(const SPixelRect&) const = default;
};

}  // namespace platform
