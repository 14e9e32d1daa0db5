#pragma once
// What the tables of period means read of a period statistics unit:
// directions keep their statistics and coverage in the second set; some
// quantities are also shown relative to their overall mean.

#include <QString>

#include <cstdint>

#include "engine/analysis/statistics/periods/vizadiva_period_stats.h"

namespace ui {

const aeolyx_engine_lib::CStatsDataColumn& GetShownStats(
    const aeolyx_engine_lib::CVizadivaPeriodStats& unit,
    const aeolyx_engine_lib::CVizadivaPeriodStats::CVizadivaStatisticsObject& period);
float GetShownCoverage(const aeolyx_engine_lib::CVizadivaPeriodStats& unit,
                       const aeolyx_engine_lib::CVizadivaPeriodStats::CVizadivaStatisticsObject& period);
// The shown coverage with the decimals; blank where the filter lets none
// of the period's steps through, a coverage of no possible step (not 0 %).
QString GetShownCoverageText(const aeolyx_engine_lib::CVizadivaPeriodStats& unit,
                             const aeolyx_engine_lib::CVizadivaPeriodStats::CVizadivaStatisticsObject& period,
                             int decimals);

// Whether means of the measurement type are also shown divided by the
// overall mean.
bool IsNormalizedType(std::int32_t type);
// The preferred decimals of the type's means; -1 when it has none.
int GetMeanDecimals(std::int32_t type);

}  // namespace ui
