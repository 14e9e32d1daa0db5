#pragma once
// The discontinuity test of a long-term adjustment's onsite dataset: quarter
// by quarter the onsite means and their changes, each long record's, the
// records' weighted mean change and the onsite means they rebuild; and the
// conclusions of the Easterling-Peterson two-phase regression at a chosen
// significance.

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaMCPDiscontinuityTest;
}

namespace ui {

class CGridFormatterMCPDiscontinuityTest : public CGridFormatterBasic {
 public:
  explicit CGridFormatterMCPDiscontinuityTest(const aeolyx_engine_lib::CVizadivaMCPDiscontinuityTest& test);

  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 4; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  static constexpr int kColumnsPerDataset = 3;

 private:
  int GetDatasetCount() const;
  QString GetMeanText(float value) const;

  const aeolyx_engine_lib::CVizadivaMCPDiscontinuityTest& m_test;
  platform::ColorRef m_crOnsite;
  platform::ColorRef m_crDataset;
  platform::ColorRef m_crWeighted;
  platform::ColorRef m_crAdjusted;
  platform::ColorRef m_crDifference;
};

// Without a chosen significance (a negative level) no conclusion is drawn.
class CGridFormatterMCPDiscontinuityTestConclusions : public CGridFormatterBasic {
 public:
  CGridFormatterMCPDiscontinuityTestConclusions(const aeolyx_engine_lib::CVizadivaMCPDiscontinuityTest& test,
                                                float significance);

  int GetNumberOfColumns() const override { return 2; }
  int GetNumberOfRows() const override { return 4; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // The residual sums of squares of the two-phase and the single-line fit.
  QString GetCellTooltip(int col, int row) const override;
  int GetAlignment(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaMCPDiscontinuityTest& m_test;
  float m_fSignificance;
};

}  // namespace ui
