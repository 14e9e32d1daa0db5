#pragma once
// The outcome of an MCP performance test of a long-term adjustment's speed
// algorithms: the scorecard (each algorithm's mean MBE, MAE and DE over the
// scenarios, the best of each metric marked) and the results per scenario
// with their summaries. The quantity (speed 0x50 or power 0x60) and the
// error display (absolute 0x500 or relative 0x600) make the key the test
// results are read with. Reading fits an algorithm not fitted yet when the
// adjustment has concurrent speeds.

#include <cstdint>
#include <vector>

#include "engine/vocabulary/statistics/stats_basic.h"
#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CLongTermAdjustment;
class CMCPPerformanceTestInputs;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterMCPScorecardSummary : public CGridFormatterBasic {
 public:
  // `meanOf` heads the rows "Mean of ...", for tests of many scenarios.
  CGridFormatterMCPScorecardSummary(aeolyx_engine_lib::CLongTermAdjustment* adjustment, std::int32_t quantity,
                                    std::int32_t display, bool meanOf);

  // The values and the best of each row.
  void PrepareData() override;
  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override { return 3; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col < 0 ? 150 : 90; }
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // Empty without a value.
  QString GetCellText(int col, int row) const override;
  // The best of a row: the smallest absolute value among the algorithms
  // that have one, the first in the list among equals; none without any.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  aeolyx_engine_lib::CLongTermAdjustment* m_pAdjustment;
  std::int32_t m_iKey;
  bool m_bMeanOf;
  // Per metric row, per algorithm: the metric over the completed scenarios.
  std::vector<std::vector<aeolyx_engine_lib::CStatsBasic>> m_aaStats;
  std::vector<int> m_aBest;  // per row; -1 for none
};

// One row per scenario and the Mean, Min, Max and SD rows; the periods,
// the true target mean, then per group (predicted mean, MBE, MAE, DE) one
// column per tested algorithm.
class CGridFormatterMCPTestResults : public CGridFormatterBasic {
 public:
  CGridFormatterMCPTestResults(const aeolyx_engine_lib::CMCPPerformanceTestInputs& inputs,
                               aeolyx_engine_lib::CLongTermAdjustment* adjustment, bool speed, bool absolute);

  // The tested algorithms and the summaries over their scenarios.
  void PrepareData() override;
  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  QString GetCellText(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  static constexpr int kFixedColumns = 5;

 private:
  int GetTestedCount() const { return static_cast<int>(m_aTested.size()); }
  int GetScenarioCount() const { return m_nScenarios; }
  QString GetScenarioCell(int col, int row) const;
  QString GetSummaryCell(int col, int row) const;
  const aeolyx_engine_lib::CStatsBasic* GetSummaryStats(int col) const;

  const aeolyx_engine_lib::CMCPPerformanceTestInputs& m_inputs;
  aeolyx_engine_lib::CLongTermAdjustment* m_pAdjustment;
  bool m_bSpeed;
  bool m_bAbsolute;
  std::int32_t m_iKey;
  std::vector<std::size_t> m_aTested;
  int m_nScenarios = 0;
  aeolyx_engine_lib::CStatsBasic m_trueMean;
  // Per group, per tested algorithm.
  std::vector<std::vector<aeolyx_engine_lib::CStatsBasic>> m_aaGroups;
};

}  // namespace ui
