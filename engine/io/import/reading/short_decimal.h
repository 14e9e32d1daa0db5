#pragma once
// The conversion of the usual cell of a measurement file, inline so that
// the row readers convert a row's cells without a call per cell. Internal
// to the import engine.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace aeolyx_engine_lib::import_numbers {

// The reciprocals of the powers of ten, each the nearest double.
constexpr std::array<double, 8> kReciprocalPowersOfTen = {1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7};
constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kZeroDigits = 0x3030303030303030;

// The usual cell of a measurement file ("-12.345"): at most seven digits
// and a decimal point in eight characters. The digits are read eight at a
// time (zeros in front) into n < 10^7 and multiplied by 10^-d in double
// precision, which is off n / 10^d by less than 2^-52 of it; n / 10^d is
// no float midpoint and lies at least 2^-48 of itself from every one (its
// distance times 10^d 2^(24-e) is a whole number), so rounding the product
// to a float rounds n / 10^d correctly, as the general conversion does,
// without a division. False for any other text.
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
  // n as a double through its bits (2^52 + n, less 2^52: exact), not the
  // conversion instruction, which merges into its register's old value and
  // so would make every cell wait for the one before.
  constexpr std::uint64_t kTwoToThe52Bits = 0x4330000000000000;
  const double whole = std::bit_cast<double>(kTwoToThe52Bits | (digits & 0xFFFFFFFF)) - 0x1p52;
  const auto magnitude = static_cast<float>(whole * kReciprocalPowersOfTen[decimals]);
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace aeolyx_engine_lib::import_numbers
