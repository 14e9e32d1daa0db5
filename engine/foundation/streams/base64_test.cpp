/*
 * Checks the Base64 pair against fixed tables, a round trip through both functions, and texts that
 * decoding must refuse. Each table loop prints the Base64 text of the failing row, so one bad row
 * does not hide the others.
 */
#include "engine/foundation/streams/base64.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(Base64, EncodesWithPadding) {
  struct Case {
    std::string bytes;
    const char* text;
  };
  // The bytes 00 FF FE split into the six-bit groups 0, 15, 63 and 62, which are "A", "P", "/" and
  // "+". The explicit length keeps the leading zero byte in the string.
  const Case cases[] = {
      {"", ""},
      {"a", "YQ=="},
      {"ab", "YWI="},
      {"abc", "YWJj"},
      {"abcd", "YWJjZA=="},
      {std::string("\0\xFF\xFE", 3), "AP/+"},
      {"Many hands make light work.", "TWFueSBoYW5kcyBtYWtlIGxpZ2h0IHdvcmsu"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utilities::EncodeBase64(c.bytes), c.text) << c.text;
  }
}

TEST(Base64, DecodesSkippingWhiteSpaceAndPadding) {
  struct Case {
    const char* text;
    std::string bytes;
  };
  const Case cases[] = {
      {"", ""},
      {"YWJj", "abc"},
      {"YW\r\nJj", "abc"},
      {" Y\tW\vJ\fj\n", "abc"},
      {"Y=Q==", "a"},  // an inner "=" is skipped
      {"YQ", "a"},     // incomplete padding
      {"YQ=", "a"},
      {"Y", ""},       // leftover bits are dropped
      {"AP/+", std::string("\0\xFF\xFE", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utilities::DecodeBase64(c.text), c.bytes) << c.text;
  }
}

// Lengths 0 to 259 cover every padding form, and from 256 on the string holds each byte value.
TEST(Base64, RoundTripsEveryByte) {
  std::string bytes;
  for (int length = 0; length < 260; ++length) {
    EXPECT_EQ(utilities::DecodeBase64(utilities::EncodeBase64(bytes)), bytes);
    bytes += static_cast<char>(length);
  }
}

TEST(Base64, RefusesCharactersOutsideTheAlphabet) {
  for (const char* text : {"Y$Q=", "YWJj\x80", "YW-J", "YW_J", "\xC3\xA9"}) {
    try {
      utilities::DecodeBase64(text);
      ADD_FAILURE() << text;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "This contains characters not legal in a base64 encoded string.");
    }
  }
}

}  // namespace
