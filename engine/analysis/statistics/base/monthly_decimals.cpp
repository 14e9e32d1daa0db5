/*
 * Chooses the decimals for a column of monthly means, letting a preference of 0 or more settle it
 * before any mean is read.
 */
#include "engine/analysis/statistics/base/monthly_decimals.h"

#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/vocabulary/statistics/known_statistics.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

std::int32_t GetMonthlyTableDecimals(const CDataColumn& column, const std::vector<CStatsDataColumn>& months) {
  // Three significant digits before the point leave 2 - order decimals.
  constexpr int kSignificantDigits = 3;
  const std::int32_t preferred = column.GetPreferredUnits();
  if (preferred >= 0) {
    return preferred;
  }
  std::vector<float> means;
  for (const CStatsDataColumn& month : months) {
    // Months without a known mean are skipped so that they cannot affect the range.
    if (const std::optional<float> mean = GetKnownMean(month)) {
      means.push_back(*mean);
    }
  }
  // Means from 4.2 to 12.5 have the larger order 1, which leaves 2 - 1 = 1 decimal.
  return utilities::GetDecimalPlacesForSignificantDigits(means, kSignificantDigits);
}

}  // namespace aeolyx_engine_lib
