/*
 * Copies a package together with its cached reference statistics, and fills that cache from the
 * workbook's spy when it is first asked for.
 */
#include "engine/editing/mcp_algorithms/mcp_data_package.h"

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

CMCPDataPackage::CMCPDataPackage() = default;

// The copy gets its own statistics object, so a reset of one package leaves the other's alone. A
// new member has to be added to this list by hand, or copies would take its default.
CMCPDataPackage::CMCPDataPackage(const CMCPDataPackage& other)
    : m_kTarget(other.m_kTarget),
      m_kReference(other.m_kReference),
      m_kReferenceDirection(other.m_kReferenceDirection),
      m_ConcurrentPeriod(other.m_ConcurrentPeriod),
      m_bUseLowerLimit(other.m_bUseLowerLimit),
      m_fLowerLimit(other.m_fLowerLimit),
      m_bUseUpperLimit(other.m_bUseUpperLimit),
      m_fUpperLimit(other.m_fUpperLimit),
      m_pReferenceStats(other.m_pReferenceStats ? std::make_unique<CStatsDataColumn>(*other.m_pReferenceStats)
                                                : nullptr) {}

CMCPDataPackage::~CMCPDataPackage() = default;

const CStatsDataColumn& CMCPDataPackage::GetReferenceStats(const CWorkbook& workbook) {
  if (!m_pReferenceStats) {
    const std::shared_ptr<const CStatsDataColumn> stats =
        workbook.GetSpy().GetColumnStats(m_kReference, CFilterCriteria(workbook), false);
    // A null result is cached as empty statistics too, so the workbook is not asked again until a
    // reset.
    m_pReferenceStats = stats ? std::make_unique<CStatsDataColumn>(*stats) : std::make_unique<CStatsDataColumn>();
  }
  return *m_pReferenceStats;
}

// References handed out by GetReferenceStats dangle after this.
void CMCPDataPackage::ResetReferenceStats() { m_pReferenceStats.reset(); }

}  // namespace aeolyx_engine_lib
