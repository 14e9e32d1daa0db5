#pragma once
// Which steps of a date range hold data that passes a filter, one coverage
// row per column (or per dataset, in the across-workbook form): the rows of
// the data-recovery table and of the data-coverage strips.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/vizadiva.h"
#include "engine/vocabulary/date_range.h"
#include "engine/vocabulary/segment_chain.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;

class CDataCoverageInfo {
 public:
  CDataCoverageInfo(std::string label, std::int32_t color, const CDateRange& range);
  CDataCoverageInfo(const CDataCoverageInfo&) = default;
  CDataCoverageInfo& operator=(const CDataCoverageInfo&) = default;
  virtual ~CDataCoverageInfo();

  // The chain as the covered steps; the steps on its grid that the row's
  // range touches and the chain lacks as the gaps.
  void Update(const CSegmentChain& chain);

  bool m_bValid = true;  // the row's figures mean something
  std::string m_sLabel;
  std::int32_t m_iColor = 0;
  CDateRange m_DateRange;
  CSegmentChain m_Chain;
  CSegmentChain m_GapChain;
};

class CVizadivaDataRecoveryStats : public CVizadiva {
 public:
  CVizadivaDataRecoveryStats() = default;
  ~CVizadivaDataRecoveryStats() override;

  // Appends a copy of the row; true.
  virtual bool AddCoverageInfo(const CDataCoverageInfo& row);
  // A copy of the filter replaces the stored one; no date range, no rows.
  void Reset(const CFilterCriteria& filter);

  std::string m_sRowHeading = "Data Column";
  std::unique_ptr<CFilterCriteria> m_pFilter;  // of the last run; null before the first
  CDateRange m_DateRange;                      // the period the filter selects; unset until known
  std::vector<CDataCoverageInfo> m_aCoverage;
};

}  // namespace aeolyx_engine_lib
