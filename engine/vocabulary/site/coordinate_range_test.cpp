#include "engine/vocabulary/site/coordinate_range.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace aeolyx_engine_lib {
namespace {

// A position off the globe reads as the program writes numbers, and one
// of a damaged record stays short: 1e300 once filled the warning with 301
// digits and pushed its sentence out of the message box.
TEST(CoordinateRange, APositionOffTheGlobeReadsInShortNumbers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double latitude;
    double longitude;
    const char* text;
  } cases[] = {
      {91, 40, "latitude 91, longitude 40"},
      {51.5, 400, "latitude 51.5, longitude 400"},
      {-90.25, -2.125, "latitude -90.25, longitude -2.125"},
      {12345.5, 0, "latitude 12,345.5, longitude 0"},
      {1e300, -1e300, "latitude more than 1,000,000, longitude less than -1,000,000"},
      {inf, -inf, "latitude more than 1,000,000, longitude less than -1,000,000"},
      {nan, 10, "latitude not a number, longitude 10"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DescribePosition(c.latitude, c.longitude), c.text);
    EXPECT_FALSE(IsOnTheGlobe(c.latitude, c.longitude)) << c.text;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
