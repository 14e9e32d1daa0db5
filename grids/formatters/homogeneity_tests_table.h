#pragma once
// The two break tests of a long-term series as variables and values: the
// Solow test (slopes before and after the best break, the significance of
// the change and a conclusion) and the Easterling-Peterson test (slopes
// and means before and after, the significances of the slope change and of
// the step, and its own conclusion), judged at a given level. Each test
// sits on a pale colour of its own, its conclusion darker.

#include <QString>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaTrendTests;
}

namespace ui {

class CGridFormatterHomogeneityTests : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter; the level is in percent.
  CGridFormatterHomogeneityTests(const aeolyx_engine_lib::CVizadivaTrendTests& result, float significance);

  int GetNumberOfColumns() const override { return 2; }
  int GetNumberOfRows() const override { return 13; }
  int GetNumberOfHeadingRows() const override { return 1; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  // Two row-heading columns, never shown.
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  QString GetRowHeadingText(int /*row*/, int /*headingCol*/) const override { return {}; }
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override { ranges = {{0, 0, 1, 0}, {0, 5, 1, 5}}; }
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaTrendTests* m_pResult;
  float m_fSignificance;
  QString m_sSignificance;  // "95%"
  platform::ColorRef m_crSolow;
  platform::ColorRef m_crEasterlingPeterson;

 private:
  QString GetVariableText(int row) const;
  QString GetValueText(int row) const;
};

}  // namespace ui
