/*
 * Converts text between UTF-8 and UTF-16 through the platform layer, turning its
 * std::invalid_argument into a std::runtime_error with a fixed text. Other exceptions pass through
 * unchanged, and empty input returns empty text without a platform call.
 */
#include "engine/foundation/texts/text_encoding.h"

#include <stdexcept>

#include "platform/text_conversion.h"

std::string UTF8FromWChar_PerOS(std::u16string_view text) {
  if (text.empty()) {
    return {};
  }
  try {
    return platform::Utf8FromUtf16(text);
  } catch (const std::invalid_argument&) {
    throw std::runtime_error("UTF8FromWChar_PerOS() failed: 0");
  }
}

std::u16string WCharFromUTF8_PerOS(std::string_view text) {
  if (text.empty()) {
    return {};
  }
  try {
    return platform::Utf16FromUtf8(text);
  } catch (const std::invalid_argument&) {
    throw std::runtime_error("WCharFromUTF8_PerOS() failed: 0");
  }
}
