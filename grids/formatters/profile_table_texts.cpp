/*
 * Builds the texts and merged ranges for tables that give each profile two neighbouring columns, a
 * mean and a count. The functions keep no state and work from their arguments alone; heading row 0
 * of a pair is the row that the name ranges span.
 */
#include "grids/formatters/profile_table_texts.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/string_utilities.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

QString GetProfileMeanText(float mean, int decimals) {
  if (decimals < 0) {
    // An order of magnitude of 1 leaves 2 - 1 = 1 decimal; an order of 3 would give -1, which is
    // held at 0.
    decimals = std::max(0, 2 - utilities::GetOrderOfMagnitude(std::fabs(mean)));
  }
  return GetFixedNumberText(mean, decimals);
}

QString GetProfileUnitsHeading(const aeolyx_engine_lib::CVizadivaUnitBase& profile) {
  const QString units = GetUnitsTextOrLabel(profile.m_iUnits, profile.m_sUnitsLabel);
  return utilities::ToCString(utilities::EncloseInBrackets(utilities::ToUTF8(units), '('));
}

QString GetProfilePairHeadingText(bool meanColumn, int headingRow, const std::string& name,
                                  const aeolyx_engine_lib::CVizadivaUnitBase& profile) {
  switch (headingRow) {
    case 0:
      return utilities::ToCString(name);
    case 1:
      return meanColumn ? QStringLiteral("Mean") : QStringLiteral("Time");
    case 2:
      return meanColumn ? GetProfileUnitsHeading(profile) : QStringLiteral("Steps");
    default:
      return {};
  }
}

void AppendProfileNameRanges(int profiles, std::vector<SCellRange>& ranges) {
  for (int e = 0; e < profiles; ++e) {
    // Profile 1 owns columns 2 and 3, so its range is {2, -3, 3, -3}: first column and row, then
    // last column and row.
    ranges.push_back({2 * e, -3, 2 * e + 1, -3});
  }
}

}  // namespace ui
