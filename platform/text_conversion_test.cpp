#include "platform/text_conversion.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(TextConversion, RoundTripsEveryPlane) {
  const std::string text = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80";  // a ä € 😀
  const std::u16string wide = platform::Utf16FromUtf8(text);
  EXPECT_EQ(wide, (std::u16string{u'a', u'\u00e4', u'\u20ac', 0xD83D, 0xDE00}));
  EXPECT_EQ(platform::Utf8FromUtf16(wide), text);
}

TEST(TextConversion, RejectsMalformedInput) {
  EXPECT_THROW(platform::Utf16FromUtf8("\xC3"), std::invalid_argument);          // truncated
  EXPECT_THROW(platform::Utf16FromUtf8("\xC0\xAF"), std::invalid_argument);      // overlong
  EXPECT_THROW(platform::Utf16FromUtf8("\xED\xA0\x80"), std::invalid_argument);  // surrogate
  EXPECT_THROW(platform::Utf8FromUtf16(std::u16string{0xD800}), std::invalid_argument);
  EXPECT_THROW(platform::Utf8FromUtf16(std::u16string{0xDC00, u'a'}), std::invalid_argument);
  EXPECT_FALSE(platform::IsValidUtf8("M\xFCller"));
  EXPECT_TRUE(platform::IsValidUtf8("M\xC3\xBCller"));
}

}  // namespace
