#include "engine/foundation/archives/json_archives.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace utilities {
namespace {

// RapidJSON's exact parser read "0e94" as about 1e75, and a zero with a long
// fraction failed inside it: every spelling of zero reads as zero now,
// other numbers and texts as before.
TEST(JsonArchives, EverySpellingOfZeroReadsAsZero) {
  const struct {
    const char* number;
    double value;
  } cases[] = {
      {"0e94", 0.0},    {"-0E+400", 0.0},   {"0.000e23", 0.0}, {"0e-400", 0.0},
      {"1e94", 1e94},   {"10e30", 10e30},    {"0.5e2", 50.0},   {"-0.01e1", -0.1},
      {"0", 0.0},       {"7", 7.0},          {"0.000000000000000000000000000000", 0.0},
      {"-0.00000000000000000000000000000e-3", 0.0}, {"0.0000000000000000000000000001", 1e-28},
      {"5e-400", 0.0},  {"1e-331", 0.0},     {"4.9e-324", 4.9e-324}, {"12.5e-300", 12.5e-300},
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

TEST(JsonArchives, ShorteningKeepsOffsetsAndBrokenTexts) {
  EXPECT_EQ(WithZerosShortened("[0e94,-0.0E-5,1e5,\"0e1\",0.0000 018,0.0]"),
            "[0   ,-0.0   ,1e5,\"0e1\",0.0    018,0.0]");
  // A second point ends the number, as it ends it for the parser.
  EXPECT_EQ(WithZerosShortened("[0.0000.0005]"), "[0.0   .0005]");
  // Below 1e-330 a number is zero; its digits no longer reach the parser.
  const std::string tiny = "0." + std::string(380, '0') + "1879155642938917270";
  EXPECT_EQ(WithZerosShortened("[" + tiny + ",-25e-400,1e-300]"),
            "[0.0" + std::string(tiny.size() - 3, ' ') + ",-0      ,1e-300]");
  for (const char* broken : {"[0e]", "[0e+]", "[\"0e5", "[\"\\", "-", "[-Infinity]", "[0.]"}) {
    EXPECT_EQ(WithZerosShortened(broken), broken);
  }
}

}  // namespace
}  // namespace utilities
