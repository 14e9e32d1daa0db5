#pragma once
// Small phrases that the history texts and several dialogs share: a column
// with the date from which something applies, a named period, a list of
// columns, a date range, the power-curve variables and the column groups
// that the time-series graphs offer as axes.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/foundation/texts/string_utilities.h"

namespace aeolyx_engine_lib {

class CDateRange;
struct SDateTime;

namespace modification_texts {

// "'WS80' starting at 2020-05-01 10:00" (seconds and fractions only when
// not zero), as the calibration dialog's messages show it.
std::u16string DescribeCalibrationPeriodStart(std::string_view columnID, const SDateTime& start);
// "Summer {<long start date> to <long end date>}".
std::string GetNamedPeriodText(std::string_view name, const CDateRange& period);
// "columns 'Spd 60m' and 12" (numbers stay bare); the count and "columns"
// for an empty list or one longer than the maximum.
std::string DescribeColumnList(const utilities::StringList& columnIDs, std::size_t maximum);
// " between <start> and <end>" with long dates and "HH:MM"; empty for a
// range that is not valid.
std::string DescribeDateRange(const CDateRange& range);
// "temperature", "air density", ...; "<unknown>" outside 0 to 5.
std::string GetPowerCurveVariableName(std::int32_t variable);
// The column group of the time-series axes that holds a measurement type;
// 0 ("n/a") for a type that has none.
std::int32_t GetColumnGroupOfMeasurementType(std::int32_t measurementType);
// "All speed columns", ...; "n/a" for 0 and any code outside 1 to 22.
std::string GetColumnGroupName(std::int32_t group);

}  // namespace modification_texts
}  // namespace aeolyx_engine_lib
