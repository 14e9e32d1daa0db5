/*
 * Rebuilds the strip's rows from a recovery result and settles which date range the strip spans.
 */
#include "plotting/data_coverage.h"

#include "engine/analysis/statistics/recovery/data_recovery_stats.h"
#include "engine/model/filters/filter_criteria.h"

namespace plotting {

void CDataCoverage::SetCoverageInfo(const aeolyx_engine_lib::CVizadivaDataRecoveryStats& stats) {
  RemoveAllRows();
  Refresh();
  // Not fixed while the rows are added; a range with a valid start, chosen below, fixes it again.
  m_bRangeFixed = false;
  for (const aeolyx_engine_lib::CDataCoverageInfo& info : stats.m_aCoverage) {
    AddRow(info.m_Chain, info.m_DateRange, info.m_sLabel, static_cast<platform::ColorRef>(info.m_iColor), true);
  }
  if (stats.m_DateRange.GetStart().IsValid()) {
    m_drRange = stats.m_DateRange;
    m_bRangeFixed = true;
  } else if (m_drEmptyRange.GetStart().IsValid()) {
    m_drRange = m_drEmptyRange;
    m_bRangeFixed = true;
  }
  Refresh();
}

}  // namespace plotting
