#include "engine/foundation/texts/latin1_text.h"

#include <cstdint>

namespace utilities {

std::string Latin1FromUTF8(std::string_view text) {
  std::string latin1;
  latin1.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t least = 0;  // the smallest code of the length: longer forms are malformed
    if (lead < 0x80) {
      latin1 += static_cast<char>(lead);
      ++i;
      continue;
    }
    if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, least = 0x10000;
    }
    std::size_t read = 1;
    while (length != 0 && read < length && i + read < text.size() &&
           (static_cast<std::uint8_t>(text[i + read]) & 0xC0) == 0x80) {
      code = (code << 6) | (static_cast<std::uint8_t>(text[i + read]) & 0x3F);
      ++read;
    }
    const bool valid = length != 0 && read == length && code >= least && code <= 0x10FFFF &&
                       (code < 0xD800 || code > 0xDFFF);
    latin1 += valid && code <= 0xFF ? static_cast<char>(code) : '?';
    i += valid ? length : read;
  }
  return latin1;
}

}  // namespace utilities
