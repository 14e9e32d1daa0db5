/*
 * Fills one bin per calendar month by filtering the frame once for each month and reducing the TI
 * values at the steps that remain.
 */
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbulence.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {

bool CVizadivaTurbulenceByMonth::Generate(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings,
                                          const std::string& filterDescription) {
  SColumns columns;
  if (!Begin(workbook, settings, filterDescription, false, columns)) {
    return false;
  }
  const auto receiver = GetReceiver();
  const std::vector<TriKey> keys = {columns.m_pSpeed->GetTriKey(), columns.m_pTI->GetTriKey()};
  std::uint64_t total = 0;
  for (std::size_t month = 0; month < m_aBins.size(); ++month) {
    // The criteria are built anew for each month, so one month's setting cannot carry over into
    // the next.
    CFilterCriteria filter = settings.BuildCriteria(*columns.m_pFrame, {columns.m_pSpeed->GetID()});
    // The criterion counts months from 1, the bins from 0: index 2 selects March.
    filter.GetTimeCriterionForChange().SetMonth(static_cast<std::int64_t>(month) + 1);
    const CSegmentChain steps = GetFilteredSegmentChainForKeys(workbook, keys, filter, receiver);
    m_aBins[month] = CVizadivaTurbulenceBin();
    m_aBins[month].Compute(GetTIValues(workbook, *columns.m_pTI, steps));
    total += m_aBins[month].m_nCount;
  }
  // Reached only when Begin succeeded. After a failed Begin the bins still hold the previous run's
  // figures.
  m_nValuesUsed = total;
  return true;
}

}  // namespace aeolyx_engine_lib
