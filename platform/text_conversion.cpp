#include "platform/text_conversion.h"

#include <iterator>
#include <stdexcept>

#include <utf8cpp/utf8.h>

namespace platform {

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  try {
    utf8::utf8to16(text.begin(), text.end(), std::back_inserter(out));
  } catch (const utf8::exception& e) {
    throw std::invalid_argument(e.what());
  }
  return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  try {
    utf8::utf16to8(text.begin(), text.end(), std::back_inserter(out));
  } catch (const utf8::exception& e) {
    throw std::invalid_argument(e.what());
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  return utf8::is_valid(text.begin(), text.end());
}

}  // namespace platform
