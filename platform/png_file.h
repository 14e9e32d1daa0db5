#pragma once
// PNG files of 32-bit RGB pixels through libpng, written complete or not at
// all: the file is made under a temporary name and put in place only when
// every byte reached the disk.

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Rows of pixels stored as blue, green, red and one unused byte each (the
// memory order of 0xFFRRGGBB words on this platform), top row first.
struct SRgb32Pixels {
  const std::uint8_t* pTopRow = nullptr;
  std::size_t nBytesPerRow = 0;
  int nWidth = 0;
  int nHeight = 0;
};

// True when the file holds the picture; false, with the target left as it
// was, when it could not be written (or the picture is empty).
bool WritePng(const std::string& path, const SRgb32Pixels& pixels);

}  // namespace platform
