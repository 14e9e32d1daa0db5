#pragma once
// UTF-8 <-> UTF-16 conversion at the platform boundary. UTF-16 text is
// std::u16string everywhere (wchar_t is 32-bit on this platform).

#include <string>
#include <string_view>

namespace platform {

// Both throw std::invalid_argument on malformed input (invalid UTF-8,
// unpaired surrogates).
std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace platform
