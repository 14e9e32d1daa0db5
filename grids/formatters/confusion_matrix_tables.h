#pragma once
// The agreement of an observed and a reference yes/no classification of
// the same hours: the two-by-two matrix with its totals, and its skill
// metrics.

#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaConfusionMatrix;
}

namespace ui {

// Read as a (both classes first), b (reference first, observed second),
// c (reference second, observed first) and d (both second).
struct SConfusionCounts {
  float a;
  float b;
  float c;
  float d;
};
SConfusionCounts GetConfusionCounts(const aeolyx_engine_lib::CVizadivaConfusionMatrix& matrix);

// Observed classes across, reference classes down, totals last.
class CGridFormatterConfusionMatrix : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter.
  explicit CGridFormatterConfusionMatrix(const aeolyx_engine_lib::CVizadivaConfusionMatrix& matrix);

  int GetNumberOfColumns() const override { return 3; }
  int GetNumberOfRows() const override { return 3; }
  int GetNumberOfHeadingRows() const override { return 2; }
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // Agreement green, disagreement red, totals highlighted.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaConfusionMatrix* m_pnsConfusionMatrix;
};

// Six metrics per reference class; percent correct and the true skill
// score span both classes.
class CGridFormatterConfusionMatrixMetrics : public CGridFormatterBasic {
 public:
  explicit CGridFormatterConfusionMatrixMetrics(const aeolyx_engine_lib::CVizadivaConfusionMatrix& matrix);

  int GetNumberOfColumns() const override { return 2; }
  int GetNumberOfRows() const override { return 6; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col == -1 ? 138 : 90; }
  // 0 where a denominator is not above 0.
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

 private:
  const aeolyx_engine_lib::CVizadivaConfusionMatrix* m_pnsConfusionMatrix;
};

}  // namespace ui
