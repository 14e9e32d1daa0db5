#pragma once
// The two trend tests of a series in two columns: the linear regression
// test of the slope and the Mann-Kendall test, each with its statistics,
// significance and conclusion at the user's confidence level, then the
// conclusion of both. Each test's rows have a tint of their own.

#include <QString>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaTrendTests;
}

namespace ui {

class CGridFormatterTrendTests : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter; the level in percent (95).
  CGridFormatterTrendTests(const aeolyx_engine_lib::CVizadivaTrendTests& unit, float significanceInPercent);

  int GetNumberOfColumns() const override { return 2; }
  int GetNumberOfRows() const override { return 12; }
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int /*row*/, int /*headingCol*/) const override { return {}; }
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaTrendTests* m_pVizadiva;
  float m_fSignificanceInPercent;
  QString m_strSignificance;  // "95%"
  platform::ColorRef m_clrLinearRegression;
  platform::ColorRef m_clrMannKendall;

 private:
  QString GetLabel(int row) const;
  QString GetValue(int row) const;
};

}  // namespace ui
