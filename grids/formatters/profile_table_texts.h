#pragma once
// What the diurnal and monthly profile tables write alike: a profile's
// mean, the units heading over its mean column and its name over the pair.

#include <QString>
#include <string>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaUnitBase;
}  // namespace aeolyx_engine_lib

namespace ui {

// Fixed decimals with grouping; three significant digits for a negative
// count.
QString GetProfileMeanText(float mean, int decimals);
// The units in parentheses: the code's display text, the profile's own
// label for code 0; empty when there is neither.
QString GetProfileUnitsHeading(const aeolyx_engine_lib::CVizadivaUnitBase& profile);
// The three heading rows over a profile's mean or count column: its name,
// "Mean" or "Time", its units or "Steps".
QString GetProfilePairHeadingText(bool meanColumn, int headingRow, const std::string& name,
                                  const aeolyx_engine_lib::CVizadivaUnitBase& profile);
// Appends, for each of the profiles, the range that spans its name over
// its mean and count columns on the top of three heading rows.
void AppendProfileNameRanges(int profiles, std::vector<SCellRange>& ranges);

}  // namespace ui
