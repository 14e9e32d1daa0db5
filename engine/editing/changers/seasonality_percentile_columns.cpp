#include "engine/editing/changers/seasonality_percentile_columns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/analysis/statistics/time/day_hour_index.h"
#include "engine/analysis/statistics/time/seasonality_profile.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int64_t kTicksPerHalfHour = kTicksPerHour / 2;
constexpr std::uint32_t kBaseColour = 0xA329A3;
// Eleven columns (P100 first) take these.
constexpr std::array<std::uint32_t, 11> kElevenColours = {0x241ACB, 0x0264CF, 0x0180CB, 0x01C1CD, 0x1B9B3B, 0x448901,
                                                          0x8A8C00, 0x904D00, 0x812C15, 0x7C1251, 0x73008D};

std::vector<std::uint32_t> ColoursFor(std::size_t count) {
  if (count == kElevenColours.size()) {
    return {kElevenColours.begin(), kElevenColours.end()};
  }
  return utilities::GetLightToDarkShades(kBaseColour, count);
}

std::string PercentileName(float percentile) {
  std::string text = utilities::FormatWithSignificantDigits(percentile, 3);
  utilities::InsertDigitGrouping(text, false);
  return "P" + text;
}

}  // namespace

std::int32_t GetPercentileColumnsYear(std::int32_t currentYear) {
  std::int32_t year = currentYear + 1;
  while (date_time_functions::IsLeapYear(year)) {
    ++year;
  }
  return year;
}

bool CreatePercentileColumns(const CVizadivaSeasonalityProfile& profile, IDataFrameChangerBase& changer,
                             float stepPercent, std::int32_t currentYear) {
  CDataFrame& frame = changer.GetDataFrame();
  if (!frame.GetColumns().empty()) {
    changer.ReportError("ERROR_DATAFRAME_NOT_EMPTY");
    return false;
  }
  const int count = utilities::RoundToInt(100.0 / std::max(1.0f, stepPercent));
  const float width = 100.0f / static_cast<float>(count);
  const std::int32_t year = GetPercentileColumnsYear(currentYear);
  const SDateTime start =
      SDateTime::FromTicks(date_time_functions::DaysAndTimeToTicks(date_time_functions::DaysFromCivil(year, 1, 1), 0,
                                                                   0, 0, 0),
                           0);
  changer.SetReferenceDate(start);
  changer.SetTimeStep(kMicrosecondsPerHour);

  const std::vector<std::uint32_t> colours = ColoursFor(static_cast<std::size_t>(count) + 1);
  std::vector<float> values(kHoursOfYear);
  bool made = false;
  for (int n = count; n >= 0; --n) {
    const float percentile = static_cast<float>(n) * width;
    for (std::int64_t k = 0; k < kHoursOfYear; ++k) {
      values[static_cast<std::size_t>(k)] = profile.GetValueAtPercentile(
          percentile, date_time_functions::AddTicks(start, kTicksPerHalfHour + k * kTicksPerHour));
    }
    const std::string id = changer.AddNewColumnWithID(PercentileName(percentile), profile.m_Units,
                                                      ToCode(EMeasurementType::OTHER), static_cast<std::uint64_t>(kHoursOfYear));
    CDataColumn* column = id.empty() ? nullptr : changer.GetColumn(id);
    if (column == nullptr) {
      continue;
    }
    made = true;
    if (frame.GetNumberOfTimeSteps() == kHoursOfYear) {
      CDataColumnChangerForSettingDataPoints(*column).GetValues() = values;
      changer.m_bValuesChangedOnFinish = true;
    }
    column->SetCustomColor(colours[static_cast<std::size_t>(count - n)]);
  }
  return made;
}

bool CreatePercentileColumns(const CVizadivaSeasonalityProfile& profile, IDataFrameChangerBase& changer,
                             float stepPercent) {
  const SDateTimeFields now = date_time_functions::BreakDownDateTime(SDateTime::Now());
  return CreatePercentileColumns(profile, changer, stepPercent, now.tm_year + 1900);
}

}  // namespace aeolyx_engine_lib
