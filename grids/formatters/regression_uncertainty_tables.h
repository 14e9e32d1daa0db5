#pragma once
// The bootstrap test of a long-term adjustment's regressions as tables:
// each finished iteration's extended figures of speed, direction and
// temperature with the fitted relation, or the spread of those figures
// over the iterations. The test may still be adding iterations: every
// read goes through the outputs' lock.

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CRegressionUncertaintyTestOutputs;
}

namespace ui {

class CGridFormatterRegressionUncertaintyTestResultsDetailed : public CGridFormatterBasic {
 public:
  // The outputs outlive the table; the speed columns have no width when
  // hidden (the matrix algorithm leaves the speed to the other columns).
  CGridFormatterRegressionUncertaintyTestResultsDetailed(
      const aeolyx_engine_lib::CRegressionUncertaintyTestOutputs& outputs, bool bHideSpeed);

  int GetNumberOfColumns() const override { return 9; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CRegressionUncertaintyTestOutputs* m_pOutputs;  // never owned
  bool m_bHideSpeed;
  bool m_bMoMMWithCompletenessFactors;  // the user's choice when the table was made
};

class CGridFormatterRegressionUncertaintyTestResultsSummarized : public CGridFormatterBasic {
 public:
  CGridFormatterRegressionUncertaintyTestResultsSummarized(
      const aeolyx_engine_lib::CRegressionUncertaintyTestOutputs& outputs, bool bHideSpeed);

  int GetNumberOfColumns() const override { return 3; }
  int GetNumberOfRows() const override { return 5; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CRegressionUncertaintyTestOutputs* m_pOutputs;  // never owned
  bool m_bHideSpeed;
};

}  // namespace ui
