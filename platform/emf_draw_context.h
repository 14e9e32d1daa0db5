#pragma once
// Drawing into an enhanced metafile (EMF), the vector picture format of the
// system the program's plots come from, written by a small writer of our
// own after the published format: the header, pens, brushes and fonts,
// lines, polygons, ellipses, rectangles, pixels, wide-character text, clip
// rectangles, images and the end record. Logical units are pixels of a
// 96-dpi reference device; the picture's frame is its size at that
// resolution.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw_context.h"

namespace platform {

class CEmfDC : public CDrawContext {
 public:
  // A picture of the size in pixels (at least 1 x 1).
  CEmfDC(int nWidth, int nHeight);
  ~CEmfDC() override;

  // The finished file: the records so far, the end record, and the header
  // counting them. Drawing after it starts a new end.
  std::vector<std::uint8_t> GetBytes();
  // Writes the finished file through a file replacement: the target holds
  // the whole picture or stays as it was. False when it could not be
  // written.
  bool Save(const std::string& path);
};

}  // namespace platform
