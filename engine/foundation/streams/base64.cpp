/*
 * Converts bytes to base64 text and back. Both directions shift input into a bit buffer and take
 * groups off its top, six bits when encoding and eight when decoding, with the count of waiting
 * bits carried between steps. The decoder's table is derived from Base64Alphabet at compile time,
 * so the two directions cannot drift apart.
 */
#include "engine/foundation/streams/base64.h"

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace utilities {

namespace {

constexpr std::uint8_t kNotInAlphabet = 64;

// Index of each ASCII code in the alphabet; 64 for every other code.
constexpr std::array<std::uint8_t, 128> kInverseAlphabet = [] {
  std::array<std::uint8_t, 128> table{};
  table.fill(kNotInAlphabet);
  for (std::size_t i = 0; i < Base64Alphabet.size(); ++i) {
    table[static_cast<unsigned char>(Base64Alphabet[i])] = static_cast<std::uint8_t>(i);
  }
  return table;
}();

// The runtime library's white space: space, tab, line feed, vertical tab,
// form feed and carriage return.
bool IsSkipped(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r') || c == '=';
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
  // 4 * ceil(n / 3) must fit in a size value.
  constexpr std::size_t kLongest = std::numeric_limits<std::size_t>::max() / 4 * 3;
  if (bytes.size() > kLongest) {
    throw std::length_error("Converting too large a string to base64.");
  }
  // Filled with '=' up front, so positions not written below are the padding: one byte gives two
  // characters and "==".
  std::string text((bytes.size() + 2) / 3 * 4, '=');
  std::size_t out = 0;
  std::uint32_t bits = 0;
  int waiting = 0;
  for (char byte : bytes) {
    bits = (bits << 8) | static_cast<unsigned char>(byte);
    waiting += 8;
    while (waiting >= 6) {
      waiting -= 6;
      text[out++] = Base64Alphabet[(bits >> waiting) & 0x3F];
    }
  }
  // Two or four bits are left; zeros on the right make them six.
  if (waiting > 0) {
    text[out] = Base64Alphabet[(bits << (6 - waiting)) & 0x3F];
  }
  return text;
}

std::string DecodeBase64(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3 + 3);
  std::uint32_t bits = 0;
  int waiting = 0;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsSkipped(c)) {
      continue;
    }
    // Codes from 128 up lie outside the table and must not index it.
    const std::uint8_t value = c < kInverseAlphabet.size() ? kInverseAlphabet[c] : kNotInAlphabet;
    if (value == kNotInAlphabet) {
      throw std::invalid_argument("This contains characters not legal in a base64 encoded string.");
    }
    bits = (bits << 6) | value;
    waiting += 6;
    if (waiting >= 8) {
      waiting -= 8;
      bytes += static_cast<char>((bits >> waiting) & 0xFF);
    }
  }
  // Fewer than eight leftover bits are dropped.
  return bytes;
}

}  // namespace utilities
