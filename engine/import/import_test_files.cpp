/*
 * Builds input for import tests: UTF-16 byte strings in either byte order, and file paths below a
 * test data folder.
 */
#include "engine/import/import_test_files.h"

#include <cstdlib>

namespace aeolyx_engine_lib::testing_support {

std::string ToUtf16Bytes(const std::u16string& text, bool bigEndian, bool withMark) {
  std::string bytes;
  const auto put = [&bytes, bigEndian](char16_t unit) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  };
  if (withMark) {
    // The mark goes through the same lambda as the text, so its bytes follow the chosen order: FE
    // FF or FF FE.
    put(0xFEFF);
  }
  for (const char16_t unit : text) {
    put(unit);
  }
  return bytes;
}

std::string TestDataPath(const std::string& name) {
  const char* folder = std::getenv("AEOLYTE_TEST_DATA");
  return std::string(folder != nullptr ? folder : "testdata") + "/" + name;
}

}  // namespace aeolyx_engine_lib::testing_support
