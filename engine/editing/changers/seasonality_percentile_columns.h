#pragma once
// The synthetic year of a seasonality profile: an hourly one-year series of
// percentile columns (P100, P90 ... P0 for a step of 10 %) written into an
// empty data frame made for it.

#include <cstdint>

namespace aeolyx_engine_lib {

class CVizadivaSeasonalityProfile;
class IDataFrameChangerBase;

// The first year after `currentYear` that is no leap year: its 8,760 hours
// from 1 January, 00:00 UTC.
std::int32_t GetPercentileColumnsYear(std::int32_t currentYear);

// Columns at the percentiles n x 100 / N, n = N down to 0, N = 100 / step
// to the nearest integer (a step below 1 % counts as 1 %): each the
// profile's value at its percentile in the middle of every hour of that
// year, with the profile's units, type OTHER and a custom colour (a fixed
// palette for eleven columns, else light to dark shades). The frame must
// hold no column: one that does is refused with ERROR_DATAFRAME_NOT_EMPTY
// reported and nothing changed. False also without columns made.
bool CreatePercentileColumns(const CVizadivaSeasonalityProfile& profile, IDataFrameChangerBase& changer,
                             float stepPercent, std::int32_t currentYear);
// The same for the current year of the system clock.
bool CreatePercentileColumns(const CVizadivaSeasonalityProfile& profile, IDataFrameChangerBase& changer,
                             float stepPercent);

}  // namespace aeolyx_engine_lib
