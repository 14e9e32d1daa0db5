/*
 * Turns a seasonality profile into hourly percentile columns in a frame that must start out empty.
 * The span of days is settled first, because it fixes the frame's reference date and the length of
 * every column. All values are then computed hour by hour into local buffers, and only afterwards
 * are the columns created and the buffers moved into them. Buffers, colours and columns share one
 * order, highest percentile first, so one index addresses all three.
 */
#include "engine/editing/changers/seasonality_percentile_columns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/time/seasonality_profile.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/stats_basic.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int64_t kTicksPerHalfHour = kTicksPerHour / 2;
constexpr std::int64_t kDaysOfYear = 365;
constexpr std::uint32_t kBaseColour = 0xA329A3;
// Eleven columns (P100 first) take these.
constexpr std::array<std::uint32_t, 11> kElevenColours = {0x241ACB, 0x0264CF, 0x0180CB, 0x01C1CD, 0x1B9B3B, 0x448901,
                                                          0x8A8C00, 0x904D00, 0x812C15, 0x7C1251, 0x73008D};

// Entry 0 belongs to the highest percentile. The palette applies only at exactly eleven columns,
// as a step of 10 gives; a step of 25 gives five shades instead.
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

// Hour `hour` of every column from one record's distribution, as the
// profile's GetValueAtPercentile interpolates it, the order of the
// distribution's points checked once for all the columns.
void FillHour(const CStatsWithDistribution& stats, float width, std::size_t hour,
              std::vector<std::vector<float>>& columns) {
  const std::vector<float>& xs = stats.m_afDistributionPercentages;
  const std::vector<float>& ys = stats.m_afDistributionValues;
  // The ascending path passes raw pointers with one length, so the shorter list sets it and
  // neither is read past its end.
  const std::size_t points = std::min(xs.size(), ys.size());
  const bool ascending = points >= 2 && std::is_sorted(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(points));
  // Needs at least one column: with none, this unsigned subtraction would wrap round.
  const std::size_t count = columns.size() - 1;
  for (std::size_t c = 0; c <= count; ++c) {
    // With eleven columns and a width of 10, c = 0 gives 100, c = 1 gives 90 and c = 10 gives 0.
    const float percentile = static_cast<float>(count - c) * width;
    columns[c][hour] = ascending ? utilities::InterpolateOnAscendingCurve(xs.data(), ys.data(), points, percentile)
                                 : utilities::InterpolateOnCurve(xs, ys, percentile);
  }
}

}  // namespace

// From 2027 the first candidate, 2028, is a leap year, so the result is 2029.
std::int32_t GetPercentileColumnsYear(std::int32_t currentYear) {
  std::int32_t year = currentYear + 1;
  while (date_time_functions::IsLeapYear(year)) {
    ++year;
  }
  return year;
}

SPercentileColumnsSpan GetPercentileColumnsSpan(const CVizadivaSeasonalityProfile& profile,
                                                std::int32_t currentYear) {
  const std::int64_t first = profile.m_iFirstValueDay;
  const std::int64_t last = profile.m_iLastValueDay;
  std::int32_t year = GetPercentileColumnsYear(currentYear);
  // A last day before the first marks a profile without values, which keeps the fallback year.
  if (last >= first) {
    // Both end days count, hence the + 1. Exactly 365 days already take the calendar-year branch,
    // so such a record starting in June is laid out from 1 January of that year.
    if (last - first + 1 < kDaysOfYear) {
      return {first, static_cast<std::int64_t>(24) * (last - first + 1)};
    }
    year = date_time_functions::CivilFromDays(static_cast<std::int32_t>(first)).year;
  }
  const std::int64_t days = date_time_functions::IsLeapYear(year) ? kDaysOfYear + 1 : kDaysOfYear;
  return {date_time_functions::DaysFromCivil(year, 1, 1), 24 * days};
}

bool CreatePercentileColumns(const CVizadivaSeasonalityProfile& profile, IDataFrameChangerBase& changer,
                             float stepPercent, std::int32_t currentYear) {
  CDataFrame& frame = changer.GetDataFrame();
  // Checked ahead of every setter, so that a refused frame keeps its date, time step and columns.
  if (!frame.GetColumns().empty()) {
    changer.ReportError("ERROR_DATAFRAME_NOT_EMPTY");
    return false;
  }
  // Rounding to whole intervals and deriving the width from them keeps both ends at 0 and 100 when
  // the step does not divide 100: a step of 30 gives 3 intervals of about 33.3, hence four
  // columns.
  const int count = utilities::RoundToInt(100.0 / std::max(1.0f, stepPercent));
  const float width = 100.0f / static_cast<float>(count);
  const SPercentileColumnsSpan span = GetPercentileColumnsSpan(profile, currentYear);
  const SDateTime start =
      SDateTime::FromTicks(date_time_functions::DaysAndTimeToTicks(span.m_iFirstDay, 0, 0, 0, 0), 0);
  changer.SetReferenceDate(start);
  changer.SetTimeStep(kMicrosecondsPerHour);

  const std::vector<std::uint32_t> colours = ColoursFor(static_cast<std::size_t>(count) + 1);
  // Column count - n holds percentile n x width. Each hour's record is found
  // once for all the columns: its date-time breakdown costs more than an
  // interpolation.
  const auto hours = static_cast<std::size_t>(span.m_iHours);
  std::vector<std::vector<float>> columns(static_cast<std::size_t>(count) + 1, std::vector<float>(hours));
  for (std::size_t k = 0; k < hours; ++k) {
    // Hour k is looked up at its middle, so k = 0 reads the record for 00:30.
    const std::size_t record = CVizadivaSeasonalityProfile::GetRecordIndex(
        date_time_functions::AddTicks(start, kTicksPerHalfHour + static_cast<std::int64_t>(k) * kTicksPerHour));
    // No line is drawn over an hour of the year without data: a window's
    // values there would only repeat those of the hours around it.
    if (record < profile.m_aRecords.size() && profile.m_aRecords[record].m_bHoldsData) {
      FillHour(profile.m_aRecords[record].m_Stats, width, k, columns);
    } else {
      for (std::vector<float>& column : columns) {
        column[k] = MissingValue;
      }
    }
  }
  bool made = false;
  for (int n = count; n >= 0; --n) {
    const float percentile = static_cast<float>(n) * width;
    const std::string id = changer.AddNewColumnWithID(PercentileName(percentile), profile.m_Units,
                                                      ToCode(EMeasurementType::OTHER),
                                                      static_cast<std::uint64_t>(span.m_iHours));
    // A column that could not be made is skipped and the rest are still tried; the result is true
    // once one exists.
    CDataColumn* column = id.empty() ? nullptr : changer.GetColumn(id);
    if (column == nullptr) {
      continue;
    }
    made = true;
    // The buffer goes in only if the frame's step count matches its length; otherwise the column
    // keeps the values it was created with, but still gets its colour.
    if (frame.GetNumberOfTimeSteps() == span.m_iHours) {
      // Moving is fine here, since each n empties a different buffer and none is read again.
      CDataColumnChangerForSettingDataPoints(*column).GetValues() =
          std::move(columns[static_cast<std::size_t>(count - n)]);
      changer.m_bValuesChangedOnFinish = true;
    }
    column->SetCustomColor(colours[static_cast<std::size_t>(count - n)]);
  }
  return made;
}

bool CreatePercentileColumns(const CVizadivaSeasonalityProfile& profile, IDataFrameChangerBase& changer,
                             float stepPercent) {
  // The year matters only for a profile without values; tm_year counts from 1900.
  const SDateTimeFields now = date_time_functions::BreakDownDateTime(SDateTime::Now());
  return CreatePercentileColumns(profile, changer, stepPercent, now.tm_year + 1900);
}

}  // namespace aeolyx_engine_lib
