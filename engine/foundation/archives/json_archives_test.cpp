#include "engine/foundation/archives/json_archives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

namespace utilities {
namespace {

// RapidJSON's exact parser read "0e94" as about 1e75, a zero with a long
// fraction failed inside it, a number of more than 24 significant digits
// could read as -6e-154, and "0E0E52" (once respelled "0.0E52") reached
// undefined behaviour: RapidJSON converts no number, every number reads as
// std::from_chars reads it, texts as before.
TEST(JsonArchives, EveryNumberReadsAsItsDecimalValue) {
  const struct {
    const char* number;
    double value;
  } cases[] = {
      {"0e94", 0.0},    {"0E52", 0.0},      {"0.000e23", 0.0}, {"0e-400", 0.0},
      {"1e94", 1e94},   {"10e30", 10e30},    {"0.5e2", 50.0},   {"-0.01e1", -0.1},
      {"0", 0.0},       {"7", 7.0},          {"0.000000000000000000000000000000", 0.0},
      {"-0.00000000000000000000000000000e-3", 0.0}, {"0.0000000000000000000000000001", 1e-28},
      {"5e-400", 0.0},  {"1e-331", 0.0},     {"4.9e-324", 4.9e-324}, {"12.5e-300", 12.5e-300},
      {"0.00184467440737095516156", 0.00184467440737095516156},
      {"-184467440737095516156e-5", -184467440737095516156e-5},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"123456789012345678901234567890", 123456789012345678901234567890.0},
      {"-9223372036854775808", -9223372036854775808.0}, {"18446744073709551615", 18446744073709551615.0},
      {"Infinity", std::numeric_limits<double>::infinity()}, {"-Infinity", -std::numeric_limits<double>::infinity()},
  };
  for (const auto& c : cases) {
    std::istringstream in(std::string(R"({"text": "0e94 \"0e5", "value": )") + c.number + "}");
    CJSONInputArchive ar(in, false);
    std::string text;
    double value = -1.0;
    ar(cereal::make_nvp("text", text), cereal::make_nvp("value", value));
    EXPECT_EQ(text, "0e94 \"0e5") << c.number;
    EXPECT_EQ(value, c.value) << c.number;
  }
}

// Integers that fit 64 bits stay integers of their width; texts that look
// like numbers stay texts; "NaN", which the program writes, reads back.
TEST(JsonArchives, NumbersKeepTheirKindAndTextsStayTexts) {
  std::istringstream in(
      R"({"int": -7, "big": 18446744073709551615, "small": -9223372036854775808, "text": "0E0E52",)"
      R"( "nan": NaN, "list": [1, 2.5, "3"]})");
  CJSONInputArchive ar(in, false);
  int small = 0;
  std::uint64_t big = 0;
  std::int64_t smallest = 0;
  std::string text;
  double nan = 0.0;
  ar(cereal::make_nvp("int", small), cereal::make_nvp("big", big), cereal::make_nvp("small", smallest),
     cereal::make_nvp("text", text), cereal::make_nvp("nan", nan));
  EXPECT_EQ(small, -7);
  EXPECT_EQ(big, 18446744073709551615u);
  EXPECT_EQ(smallest, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(text, "0E0E52");
  EXPECT_TRUE(std::isnan(nan));
  ar.setNextName("list");
  ar.startNode();
  cereal::size_type count = 0;
  ar.loadSize(count);
  int first = 0;
  double second = 0.0;
  std::string third;
  ar(first, second, third);
  ar.finishNode();
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2.5);
  EXPECT_EQ(third, "3");
}

// A text that is no JSON is refused as the archive is made, a number
// spelled as JSON does not allow it among them; a nesting far deeper than
// any file's is parsed without exhausting the stack.
TEST(JsonArchives, DamagedTextsAreRefusedAndDeepNestingParses) {
  for (const char* broken : {"{\"v\": 0E0E52}", "[0e]", "[0e+]", "[\"0e5", "[\"\\", "-", "[0.]", "[.5]", "[0.0000.0005]",
                             "[01]", "", "{\"v\": 1} 2", "[-Infinityx]"}) {
    std::istringstream in(broken);
    EXPECT_THROW(CJSONInputArchive(in, false), cereal::Exception) << broken;
  }
  std::istringstream deep(std::string(1'000'000, '[') + std::string(1'000'000, ']'));
  CJSONInputArchive ar(deep, false);
  cereal::size_type count = 0;
  ar.loadSize(count);
  EXPECT_EQ(count, 1u);
}

// A number too large for a double does not convert: the reader's failure.
TEST(JsonArchives, ANumberTooLargeIsRefused) {
  // RapidJSON's scan refuses an exponent beyond the range of doubles
  // before any conversion, even on a zero.
  for (const char* number : {"1e309", "-2e400", "1e99999999999", "1.8e308", "-0E+400"}) {
    std::istringstream in(std::string(R"({"value": )") + number + "}");
    EXPECT_THROW(CJSONInputArchive(in, false), cereal::Exception) << number;
  }
}

}  // namespace
}  // namespace utilities
