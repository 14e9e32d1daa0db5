// An elevation field read whole: a number with its sign, a decimal point
// or comma or digit grouping, then a length unit and the height's
// reference; anything else is no elevation, never another number of it.

#include "engine/vocabulary/site/elevation_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/vocabulary/units/unit_codes.h"

namespace {

using namespace aeolyx_engine_lib;

// Each row runs through ParseElevationText and must give both the value and the unit, or nothing
// at all. The site range is checked in metres while the value stays in its own unit: 29000 ft is
// 8839.2 m and is kept as 29000 feet, 30000 ft is 9144 m, above 9000, and is refused.
TEST(ElevationText, ReadWholeOrNotAtAll) {
  const struct {
    const char* text;
    std::optional<float> value;
    // Metres is the default, so a row names a unit just where the text carries another one.
    EUnit unit = EUnit::METRES;
  } cases[] = {
      {"250", 250.0f},
      {" -12.5 ", -12.5f},
      {"- 12", -12.0f},
      {"+8", 8.0f},
      {"250,5", 250.5f},
      {"1,234 m", 1234.0f},
      {"8848", 8848.0f},
      {"12345", std::nullopt},
      {"-500", -500.0f},
      {"-501", std::nullopt},
      {"29000 ft", 29000.0f, EUnit::FEET},
      {"30000 ft", std::nullopt},
      {"1000000000000000000000000000000000000000", std::nullopt},
      {"1 200 m", 1200.0f},
      {"1\xC2\xA0" "200 m", 1200.0f},
      {"+1 200,5 m", 1200.5f},
      {"-1 200,5 m", std::nullopt},
      {"1 200.5", 1200.5f},
      {"12 m 50", std::nullopt},
      {"1 20 m", std::nullopt},
      {"1 2000 m", std::nullopt},
      {"2.5e2 m", std::nullopt},
      {"250 m", 250.0f},
      {"250m", 250.0f},
      {"250 (m)", 250.0f},
      {"250 m ASL", 250.0f},
      {"250 m a.s.l.", 250.0f},
      {"250 masl", 250.0f},
      {"250 m above sea level", 250.0f},
      {"820 ft", 820.0f, EUnit::FEET},
      {"820 ft AMSL", 820.0f, EUnit::FEET},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"n/a", std::nullopt},
      {"1.2.3", std::nullopt},
      {"250 m/s", std::nullopt},
      {"250 100", std::nullopt},
      {"about 250", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<SElevationText> read = ParseElevationText(c.text);
    // An ASSERT, since a value read where none is expected would dereference an empty optional
    // below.
    ASSERT_EQ(read.has_value(), c.value.has_value());
    if (read) {
      EXPECT_FLOAT_EQ(read->m_fValue, *c.value);
      EXPECT_EQ(read->m_iUnit, ToCode(c.unit));
    }
  }
  // The number alone compares exactly, as 250.5 and 1234.5 have exact binary forms. In "1.234,5"
  // the point groups digits and the comma is the decimal sign.
  EXPECT_EQ(ReadElevationNumber("250,5"), 250.5);
  EXPECT_EQ(ReadElevationNumber("250."), 250.0);
  EXPECT_EQ(ReadElevationNumber("250,"), 250.0);
  EXPECT_EQ(ReadElevationNumber("1.234,5"), 1234.5);
  // A unit after the number is refused here, though ParseElevationText takes the same text.
  EXPECT_EQ(ReadElevationNumber("250 m"), std::nullopt);
}

}  // namespace
