/*
 * Keeps coverage rows, each holding the covered steps and the gaps of one date range, in a list
 * that is reset together with its filter and then filled row by row.
 */
#include "engine/analysis/statistics/data_recovery_stats.h"

#include "engine/model/filter_criteria.h"
#include "engine/vocabulary/smart_segment.h"

namespace aeolyx_engine_lib {

CDataCoverageInfo::CDataCoverageInfo(std::string label, std::int32_t color, const CDateRange& range)
    : m_sLabel(std::move(label)), m_iColor(color), m_DateRange(range) {}

CDataCoverageInfo::~CDataCoverageInfo() = default;

void CDataCoverageInfo::Update(const CSegmentChain& chain) {
  m_Chain = chain;
  // The inversion works in place, so it runs on a second copy and m_Chain keeps the covered steps.
  m_GapChain = chain;
  m_GapChain.InvertWithinWindow(CSmartSegment(chain, m_DateRange));
}

CVizadivaDataRecoveryStats::~CVizadivaDataRecoveryStats() = default;

bool CVizadivaDataRecoveryStats::AddCoverageInfo(const CDataCoverageInfo& row) {
  m_aCoverage.push_back(row);
  return true;
}

void CVizadivaDataRecoveryStats::Reset(const CFilterCriteria& filter) {
  m_DateRange = CDateRange();
  m_aCoverage.clear();
  m_pFilter = std::make_unique<CFilterCriteria>(filter);
}

}  // namespace aeolyx_engine_lib
