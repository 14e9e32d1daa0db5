#pragma once
// The values exceeded with nine fixed probabilities, P99 to P1: read from
// the measured curve and from the fitted normal curve, each column with the
// decimals its own values need. A probability outside a curve stays empty.

#include <QString>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaProbabilityOfExceedence;
}

namespace ui {

class CGridFormatterProbabilityOfExceedence : public CGridFormatterBasic {
 public:
  // The result must outlive the formatter; it is asked again for every
  // cell.
  explicit CGridFormatterProbabilityOfExceedence(const aeolyx_engine_lib::CVizadivaProbabilityOfExceedence& result);

  int GetNumberOfColumns() const override { return 2; }
  int GetNumberOfRows() const override { return static_cast<int>(m_vecExceedances.size()); }
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaProbabilityOfExceedence* m_pResult;
  std::vector<float> m_vecExceedances;  // percent, one per row
};

}  // namespace ui
