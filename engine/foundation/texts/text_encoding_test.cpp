/*
 * Checks both conversions on empty text, one non-ASCII character and malformed input, comparing
 * the error texts exactly.
 */
#include "engine/foundation/texts/text_encoding.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(TextEncoding, ConvertsAndThrowsWithTheKnownTexts) {
  EXPECT_EQ(UTF8FromWChar_PerOS(u""), "");
  EXPECT_EQ(WCharFromUTF8_PerOS(""), u"");
  EXPECT_EQ(UTF8FromWChar_PerOS(u"\u20ac"), "\xE2\x82\xAC");
  try {
    // A high surrogate with no low surrogate after it is not valid UTF-16.
    UTF8FromWChar_PerOS(std::u16string{0xD800});
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "UTF8FromWChar_PerOS() failed: 0");
  }
  try {
    // The byte 0xFF cannot occur anywhere in UTF-8.
    WCharFromUTF8_PerOS("a\xFF");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "WCharFromUTF8_PerOS() failed: 0");
  }
}

}  // namespace
