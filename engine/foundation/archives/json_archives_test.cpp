#include "engine/foundation/archives/json_archives.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace utilities {
namespace {

// RapidJSON's exact parser read "0e94" as about 1e75, a zero with a long
// fraction failed inside it, and a number of more than 24 significant
// digits could read as -6e-154: every number reads as std::from_chars reads
// it, texts as before.
TEST(JsonArchives, EveryNumberReadsAsItsDecimalValue) {
  const struct {
    const char* number;
    double value;
  } cases[] = {
      {"0e94", 0.0},    {"-0E+400", 0.0},   {"0.000e23", 0.0}, {"0e-400", 0.0},
      {"1e94", 1e94},   {"10e30", 10e30},    {"0.5e2", 50.0},   {"-0.01e1", -0.1},
      {"0", 0.0},       {"7", 7.0},          {"0.000000000000000000000000000000", 0.0},
      {"-0.00000000000000000000000000000e-3", 0.0}, {"0.0000000000000000000000000001", 1e-28},
      {"5e-400", 0.0},  {"1e-331", 0.0},     {"4.9e-324", 4.9e-324}, {"12.5e-300", 12.5e-300},
      {"0.00184467440737095516156", 0.00184467440737095516156},
      {"-184467440737095516156e-5", -184467440737095516156e-5},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"123456789012345678901234567890", 123456789012345678901234567890.0},
      {"-9223372036854775808", -9223372036854775808.0}, {"18446744073709551615", 18446744073709551615.0},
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

TEST(JsonArchives, NumbersAreRespelledAndBrokenTextsLeft) {
  EXPECT_EQ(WithCheckedNumbers(R"([0e94,-0.0E-5,1e5,"0e1 \" 7",12,-0.5,0.0000 018])"),
            R"([0.0,-0.0,1e+05,"0e1 \" 7",12,-5e-01,0.0 018])");
  // A second point ends the number, as it ends it for the parser.
  EXPECT_EQ(WithCheckedNumbers("[0.0000.0005]"), "[0.0.0005]");
  const std::string tiny = "0." + std::string(380, '0') + "1879155642938917270";
  EXPECT_EQ(WithCheckedNumbers("[" + tiny + ",-25e-400,1e-300]"), "[0.0,-0.0,1e-300]");
  for (const char* broken : {"[0e]", "[0e+]", "[\"0e5", "[\"\\", "-", "[-Infinity]", "[0.]", "[.5]"}) {
    EXPECT_EQ(WithCheckedNumbers(broken), broken);
  }
}

// A number too large for a double does not convert: the reader's failure.
TEST(JsonArchives, ANumberTooLargeIsRefused) {
  for (const char* number : {"1e309", "-2e400", "1e99999999999"}) {
    std::istringstream in(std::string(R"({"value": )") + number + "}");
    EXPECT_THROW(CJSONInputArchive(in, false), cereal::Exception) << number;
  }
}

}  // namespace
}  // namespace utilities
