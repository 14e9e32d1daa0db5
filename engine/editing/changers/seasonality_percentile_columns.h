#pragma once
// The synthetic year of a seasonality profile: an hourly one-year series of
// percentile columns (P100, P90 ... P0 for a step of 10 %) written into an
// empty data frame made for it.

#include <cstdint>

namespace aeolyx_engine_lib {

class CVizadivaSeasonalityProfile;
class IDataFrameChangerBase;

// The first year after `currentYear` that is no leap year.
std::int32_t GetPercentileColumnsYear(std::int32_t currentYear);

// The hours the columns cover, from 00:00 UTC of their first day: a record
// shorter than a year its own days, from the day of its first value to
// that of its last, so that neither days nor a year it does not hold are
// drawn; a longer one the whole year of its first value (8,784 hours in a
// leap year); a profile without values the year GetPercentileColumnsYear
// gives.
struct SPercentileColumnsSpan {
  std::int64_t m_iFirstDay;  // since 1 January 1970
  std::int64_t m_iHours;
};
SPercentileColumnsSpan GetPercentileColumnsSpan(const CVizadivaSeasonalityProfile& profile, std::int32_t currentYear);

// Columns at the percentiles n x 100 / N, n = N down to 0, N = 100 / step
// to the nearest integer (a step below 1 % counts as 1 %): each the
// profile's value at its percentile in the middle of every hour of the
// span above (missing in an hour of the year that holds none of the
// record's values), with the profile's units, type OTHER and a custom colour (a
// fixed palette for eleven columns, else light to dark shades). The frame must
// hold no column: one that does is refused with ERROR_DATAFRAME_NOT_EMPTY
// reported and nothing changed. False also without columns made.
bool CreatePercentileColumns(const CVizadivaSeasonalityProfile& profile, IDataFrameChangerBase& changer,
                             float stepPercent, std::int32_t currentYear);
// The same for the current year of the system clock.
bool CreatePercentileColumns(const CVizadivaSeasonalityProfile& profile, IDataFrameChangerBase& changer,
                             float stepPercent);

}  // namespace aeolyx_engine_lib
