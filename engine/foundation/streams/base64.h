#pragma once
// Base64 (RFC 4648, standard alphabet, "=" padding, no line breaks) for the
// images and parts of report documents.

#include <string>
#include <string_view>

namespace utilities {

inline constexpr std::string_view Base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Throws std::length_error when the text would be too long for a string.
std::string EncodeBase64(std::string_view bytes);
// White space and "=" are skipped wherever they stand, and incomplete
// padding is accepted. Throws std::invalid_argument at the first other byte
// outside the alphabet.
std::string DecodeBase64(std::string_view text);

}  // namespace utilities
