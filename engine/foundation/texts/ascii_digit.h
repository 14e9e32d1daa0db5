#pragma once
// The test of the text readers for a decimal digit: one of the ASCII
// characters 0 to 9, whatever the byte's sign.

namespace utilities {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace utilities
