#pragma once
// Conversion between the engine's UTF-8 text and the UTF-16 text of the
// platform boundary. These throw; callers that must not fail use
// utilities::UTF8FromWChar and utilities::WCharFromUTF8.

#include <string>
#include <string_view>

// Throws std::runtime_error "UTF8FromWChar_PerOS() failed: 0" on unpaired
// surrogates.
std::string UTF8FromWChar_PerOS(std::u16string_view text);
// Throws std::runtime_error "WCharFromUTF8_PerOS() failed: 0" on invalid UTF-8.
std::u16string WCharFromUTF8_PerOS(std::string_view text);
