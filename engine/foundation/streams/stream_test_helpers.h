#pragma once
// Text for the tests of compressed streams.

#include <cstdint>
#include <string>

namespace utilities::stream_tests {

// Words drawn from a small list, so that deflate's matches reach far back:
// a block inflated without the bytes it refers to fails or gives other
// text.
inline std::string MakeWordText(std::size_t length, std::uint32_t seed = 7) {
  static const char* const kWords[] = {"speed ", "direction ", "9.81 ", "-999999 ", "gust ", "\n", "2015-01-01 "};
  std::string text;
  std::uint32_t random = seed;
  while (text.size() < length) {
    random = random * 1664525u + 1013904223u;
    text += kWords[(random >> 16) % 7];
  }
  text.resize(length);
  return text;
}

}  // namespace utilities::stream_tests
