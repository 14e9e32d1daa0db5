#pragma once
// The Qt region behind a CDrawRegion, for the painting targets only.

class QRegion;

namespace platform {

class CDrawRegion;

struct SDrawRegionAccess {
  static const QRegion& Get(const CDrawRegion& region);
};

}  // namespace platform
