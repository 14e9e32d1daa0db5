#pragma once
// The verdicts of a remote-sensing device tested against a reference mast:
// for reference speeds above 2 m/s and from 4 to 16 m/s, each result with
// its threshold, the device's value and "Pass" or "Fail", the second range
// on darker colours.

#include <QString>
#include <vector>

#include "engine/analysis/statistics/comparisons/rsd_comparison.h"
#include "grids/formatters/grid_formatter.h"

namespace ui {

class CGridFormatterVMRComparisonTest final : public CGridFormatterBasic {
 public:
  // The test must outlive the formatter.
  CGridFormatterVMRComparisonTest(const aeolyx_engine_lib::CVizadivaValmerosaRSDComparisonTest& test,
                                  int ratioDecimals, int speedDecimals);

  // The verdicts of the test's last run; none before its first.
  void PrepareData() override;
  int GetNumberOfColumns() const override { return 3; }
  int GetNumberOfRows() const override { return kRows; }
  // Heading row 0 of the test and data columns; every other cell reads
  // "CH row,column".
  QString GetColumnHeadingText(int col, int headingRow) const override;
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  // Heading column 0 the speed range, 1 the test.
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  // The range column over each range's rows.
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  static constexpr int kRows = 10;

  const aeolyx_engine_lib::CVizadivaValmerosaRSDComparisonTest* m_pTest;
  int m_iFirstRowOfSecondRange = 3;
  int m_iRatioDecimals;
  int m_iSpeedDecimals;

 private:
  bool Passes(int row) const;
  // The row's result was made: a value to show and a verdict.
  bool IsMade(int row) const;
  QString GetThresholdText(int row) const;
  QString GetValueText(int row) const;

  std::vector<aeolyx_engine_lib::SRSDTestJudgement> m_aJudgements;
};

}  // namespace ui
