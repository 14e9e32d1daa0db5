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

// The length of the well-formed UTF-8 sequence of two to four bytes that
// starts at `i`; 0 when none does (also for ASCII).
std::size_t GetUtf8SequenceLength(std::string_view text, std::size_t i);

// UTF-16 text read from a file: an unpaired surrogate becomes U+FFFD
// instead of failing the conversion.
std::string Utf8FromUtf16Replacing(std::u16string_view text);
// 8-bit text of unknown encoding: false, with `utf8` untouched, when it is
// well-formed UTF-8 already; otherwise `utf8` receives the text with every
// well-formed UTF-8 sequence kept and every other byte read as the
// Windows-1252 character of that value.
bool RepairUtf8AsWindows1252(std::string_view text, std::string& utf8);
// The position of the first byte that RepairUtf8AsWindows1252 would read
// as Windows-1252 (neither ASCII nor part of a well-formed UTF-8
// sequence); the size when there is none.
std::size_t FindNonUtf8Byte(std::string_view text);

}  // namespace platform
