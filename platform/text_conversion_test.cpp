/*
 * Checks the strict conversions, which must throw on malformed input, and the repairing ones,
 * which must turn it into well-formed UTF-8. Inputs are spelled as byte escapes so that the
 * encoding of the source file does not matter.
 */
#include "platform/text_conversion.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(TextConversion, RoundTripsEveryPlane) {
  // One character for each UTF-8 length from one to four bytes; the last becomes the surrogate
  // pair D83D DE00.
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

TEST(TextConversion, ReplacesUnpairedSurrogatesOfFileText) {
  // The literal is split because a hex escape takes every hex digit that follows, and "C" would be
  // read as part of it.
  EXPECT_EQ(platform::Utf8FromUtf16Replacing(u"a\u00b0C"), "a\xC2\xB0" "C");
  EXPECT_EQ(platform::Utf8FromUtf16Replacing(std::u16string{u'a', 0xD800, u'b', 0xDC00}),
            "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
  // The pair must survive, while the same lead unit at the end has no partner and is replaced.
  EXPECT_EQ(platform::Utf8FromUtf16Replacing(std::u16string{0xD83D, 0xDE00, 0xD83D}),
            "\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

TEST(TextConversion, RepairsEightBitTextAsWindows1252) {
  std::string repaired = "untouched";
  EXPECT_FALSE(platform::RepairUtf8AsWindows1252("Temp \xC2\xB0" "C, 20 \xE2\x82\xAC", repaired));
  EXPECT_EQ(repaired, "untouched");
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"Temp \xB0" "C", "Temp \xC2\xB0" "C"},                    // degree sign
      {"\x80 and \x9F", "\xE2\x82\xAC and \xC5\xB8"},            // the code page's own characters
      {"\x81", "\xC2\x81"},                                     // undefined: kept as its value
      {"M\xFCller 12345678 \xC3\xBC", "M\xC3\xBCller 12345678 \xC3\xBC"},  // mixed: UTF-8 kept
      {"end \xC3", "end \xC3\x83"},                              // truncated sequence
  };
  // `repaired` still holds the previous result on each pass, so the repair has to replace it, not
  // append.
  for (const auto& c : cases) {
    ASSERT_TRUE(platform::RepairUtf8AsWindows1252(c.text, repaired)) << c.text;
    EXPECT_EQ(repaired, c.expected);
    EXPECT_TRUE(platform::IsValidUtf8(repaired));
    // The first byte read as Windows-1252 is the first that changed.
    const std::size_t at = platform::FindNonUtf8Byte(c.text);
    // Must be inside the text, as the repair has just reported a change.
    ASSERT_LT(at, c.text.size()) << c.text;
    EXPECT_EQ(c.text.substr(0, at), repaired.substr(0, at)) << c.text;
    EXPECT_NE(c.text.substr(at), repaired.substr(at)) << c.text;
  }
  // Five ASCII bytes, two for the degree sign and "C" make 8, the size, which means that no byte
  // is faulty.
  EXPECT_EQ(platform::FindNonUtf8Byte("Temp \xC2\xB0" "C"), 8u);
  // The truncated sequence is reported at its lead byte, after the skipping has passed 96 bytes in
  // blocks and four singly.
  EXPECT_EQ(platform::FindNonUtf8Byte(std::string(100, 'a') + "\xE2\x82"), 100u);
}

}  // namespace
