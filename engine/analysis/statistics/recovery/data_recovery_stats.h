#pragma once
// Which steps of a date range hold data that passes a filter, one coverage
// row per column (or per dataset, in the across-workbook form): the rows of
// the data-recovery table and of the data-coverage strips.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CDataFrame;
class CFilterCriteria;

class CDataCoverageInfo {
 public:
  CDataCoverageInfo(std::string label, std::int32_t color, const CDateRange& range);
  CDataCoverageInfo(const CDataCoverageInfo&) = default;
  CDataCoverageInfo& operator=(const CDataCoverageInfo&) = default;
  virtual ~CDataCoverageInfo();

  // The chain as the covered steps; the steps on its grid that the row's
  // range touches and the chain lacks as the gaps (none when the range
  // touches no step or the chain has no grid).
  void Update(const CSegmentChain& chain);
  // The steps on the chain's grid that the row's range touches: from the
  // last time stamp at or before its start to its end, rounded up; 0 for an
  // unset range or a chain without grid. With the filter's possible steps
  // given (on the chain's grid), those of them the range touches: a step
  // the filter lets through for no column is none the column could hold.
  std::uint64_t GetPossibleCount() const;
  // The steps the filter lets through for no column (GetPossibleStepsChain).
  void SetPossibleSteps(const CSegmentChain& steps);

  bool m_bValid = true;  // the row's figures mean something
  std::string m_sLabel;
  std::int32_t m_iColor = 0;
  CDateRange m_DateRange;
  CSegmentChain m_Chain;
  CSegmentChain m_GapChain;

 private:
  bool m_bPossibleStepsGiven = false;
  CSegmentChain m_PossibleSteps;
};

class CVizadivaDataRecoveryStats : public CVizadiva {
 public:
  CVizadivaDataRecoveryStats() = default;
  ~CVizadivaDataRecoveryStats() override;

  // Appends a copy of the row; true.
  virtual bool AddCoverageInfo(const CDataCoverageInfo& row);
  // A copy of the filter replaces the stored one; no date range, no rows.
  void Reset(const CFilterCriteria& filter);

  // A row per column of the frame (the IDs form for all its IDs), or per ID,
  // or per key over the workbook (labels with the frame's name when asked or
  // when the keys come from several datasets, colours then by dataset). An
  // ID or key that finds no column still gives a valid row, without label,
  // with the steps the filter gives for it. Without
  // concurrency, or with concurrency within layers, each column is
  // filtered alone; within or across datasets all together, every row
  // sharing the one chain. The unit's range follows the filter's date mode
  // (none for all data without a single chosen period), and every row is
  // narrowed to it. The receiver goes to the filter evaluation.
  void Generate(const CDataFrame& frame, const CFilterCriteria& filter,
                const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
  void Generate(const CDataFrame& frame, const std::vector<std::string>& columnIDs, const CFilterCriteria& filter,
                const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
  void Generate(const CWorkbook& workbook, const std::vector<TriKey>& keys, const CFilterCriteria& filter,
                bool withFrameName, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
  // Generate over every visible column of the frame (any type and
  // subtype, in the frame's search order): the rows of a report's coverage
  // strip.
  void GenerateForVisibleColumns(const CDataFrame& frame, const CFilterCriteria& filter,
                                 std::weak_ptr<callbacks::ICallbackReceiver> receiver);
  // The unit's range; each row's range becomes its overlap with it (unset
  // when they do not overlap) and its steps and gaps are cut to that, so a
  // row never counts more valid than possible steps.
  void SetDateRange(const CDateRange& range);

  std::string m_sRowHeading = "Data Column";
  std::unique_ptr<CFilterCriteria> m_pFilter;  // of the last run; null before the first
  CDateRange m_DateRange;                      // the period the filter selects; unset until known
  std::vector<CDataCoverageInfo> m_aCoverage;
};

}  // namespace aeolyx_engine_lib
