#pragma once
// The conversion of the usual cell of a measurement file, inline so that
// the row readers convert a row's cells without a call per cell. Internal
// to the import engine.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace aeolyx_engine_lib::import_numbers {

// Powers of ten that a float holds exactly.
constexpr std::array<float, 8> kExactPowersOfTen = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kZeroDigits = 0x3030303030303030;

// The usual cell of a measurement file ("-12.345"): at most seven digits
// and a decimal point in eight characters. The digits are read eight at a
// time (zeros in front); both they and the power of ten are exact floats,
// so one division rounds the value correctly, as the general conversion
// does. False for any other text.
inline bool ConvertShortDecimal(const char* p, const char* end, const char* readableEnd, float& value) {
  const bool negative = p < end && *p == '-';
  p += negative ? 1 : 0;
  const auto length = static_cast<std::size_t>(end - p);
  if (length == 0 || length > 8) {
    return false;
  }
  const std::uint64_t used = length == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * length)) - 1;
  std::uint64_t chunk = 0;
  if (readableEnd - p >= 8) {
    std::memcpy(&chunk, p, 8);  // one load; the bytes past the text are masked off
    chunk &= used;
  } else {
    std::memcpy(&chunk, p, length);
  }
  // The decimal point: the lowest byte equal to '.', among the text's.
  const std::uint64_t dots = chunk ^ (kOnes * '.');
  const std::uint64_t dotBits = (dots - kOnes) & ~dots & (kOnes * 0x80) & used;
  std::size_t count = length;
  std::size_t decimals = 0;
  if (dotBits != 0) {
    const auto at = static_cast<std::size_t>(__builtin_ctzll(dotBits) / 8);
    const std::uint64_t below = (std::uint64_t{1} << (8 * at)) - 1;
    chunk = (chunk & below) | ((chunk >> 8) & ~below);
    --count;
    decimals = count - at;
  }
  if (count == 0 || count > 7) {
    return false;
  }
  // Digits to the top bytes, '0' in front of them.
  const std::size_t pad = 8 - count;
  chunk = (chunk << (8 * pad)) | (kZeroDigits & ((std::uint64_t{1} << (8 * pad)) - 1));
  if ((chunk & (kOnes * 0xF0)) != kZeroDigits || ((chunk + kOnes * 0x06) & (kOnes * 0xF0)) != kZeroDigits) {
    return false;  // not only digits (or a second point)
  }
  std::uint64_t digits = chunk - kZeroDigits;
  digits = digits * 10 + (digits >> 8);
  digits = (((digits & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
            (((digits >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
           32;
  const float magnitude = static_cast<float>(static_cast<std::uint32_t>(digits)) / kExactPowersOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace aeolyx_engine_lib::import_numbers
