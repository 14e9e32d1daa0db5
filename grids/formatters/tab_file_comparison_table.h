#pragma once
// The series' mean speed and power density, and their means of monthly
// means, beside the same figures of the TAB file made from it; empty
// cells until the export has computed them.

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CTabFilePropertyComparison;
}

namespace ui {

class CGridFormatterTABFileComparison : public CGridFormatterBasic {
 public:
  // The comparison must outlive the formatter.
  explicit CGridFormatterTABFileComparison(const aeolyx_engine_lib::CTabFilePropertyComparison& comparison);

  int GetNumberOfColumns() const override { return 2; }
  int GetNumberOfRows() const override { return 4; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // The TAB file has no means of monthly means: "-".
  QString GetCellText(int col, int row) const override;
  QString GetCellTooltip(int col, int row) const override;
  int GetAlignment(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CTabFilePropertyComparison* m_pComparison;
};

}  // namespace ui
