/*
 * WritePng checks the picture, builds a table of row pointers and opens a replacement for the
 * target. It then gives libpng the replacement's stream, into which WriteBytes passes the encoded
 * bytes while Encode drives the libpng calls in their required order. A failed stream write
 * becomes a libpng error, Encode returns false for it, and the replacement is then not committed.
 */
#include "platform/png_file.h"

#include <png.h>

#include <ostream>
#include <vector>

#include "platform/file_replacement.h"

namespace platform {
namespace {

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* pStream = static_cast<std::ostream*>(png_get_io_ptr(png));
  if (!pStream->write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length))) {
    png_error(png, "write failed");
  }
}

void FlushNothing(png_structp) {}

// libpng reports its errors by a long jump back here, so this function
// holds nothing that needs a destructor.
bool Encode(png_structp png, png_infop info, const SRgb32Pixels& pixels, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.nWidth), static_cast<png_uint_32>(pixels.nHeight), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Both conversions need the header written first and must be set before the rows go out. They
  // drop the fourth byte and swap blue with red, so the memory bytes 10, 50, 200, 255 are stored
  // as 200, 50, 10.
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

bool WritePng(const std::string& path, const SRgb32Pixels& pixels) {
  if (pixels.pTopRow == nullptr || pixels.nWidth <= 0 || pixels.nHeight <= 0) {
    return false;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(pixels.nHeight));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i] = const_cast<png_bytep>(pixels.pTopRow + i * pixels.nBytesPerRow);
  }
  CFileReplacement replacement(path);
  if (!replacement.IsOpen()) {
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
  if (png == nullptr) {
    return false;
  }
  png_infop info = png_create_info_struct(png);
  bool bEncoded = false;
  if (info != nullptr) {
    png_set_write_fn(png, &replacement.GetStream(), WriteBytes, FlushNothing);
    bEncoded = Encode(png, info, pixels, rows.data());
  }
  // Encoding failures arrive here too, so the libpng structures are freed on both outcomes before
  // the commit is decided.
  png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
  return bEncoded && replacement.Commit();
}

}  // namespace platform
