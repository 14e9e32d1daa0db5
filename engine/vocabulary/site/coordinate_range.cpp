#include "engine/vocabulary/site/coordinate_range.h"

#include <cmath>

#include "engine/foundation/display/number_format.h"

namespace aeolyx_engine_lib {
namespace {

// Far beyond any coordinate; a value past it (1e300 from a damaged record)
// would fill a message with its digits.
constexpr double kLargestWritten = 1.0e6;

}  // namespace

std::string CoordinateText(double value) {
  if (std::isnan(value)) return "not a number";
  if (value > kLargestWritten) return "more than " + utilities::FormatWithDecimalsNeeded(kLargestWritten, 6);
  if (value < -kLargestWritten) return "less than " + utilities::FormatWithDecimalsNeeded(-kLargestWritten, 6);
  return utilities::FormatWithDecimalsNeeded(value, 6);
}

std::string DescribePosition(double latitude, double longitude) {
  return "latitude " + CoordinateText(latitude) + ", longitude " + CoordinateText(longitude);
}

}  // namespace aeolyx_engine_lib
