#pragma once
// Every stretch of missing data of the data-coverage window: its column,
// start, end and length, one row per stretch in the unit's order.

#include <vector>

#include "engine/analysis/statistics/recovery/missing_data.h"
#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CDataColumn;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterMissingData : public CGridFormatterBasic {
 public:
  // The stretches and the workbook their keys resolve in must outlive the
  // formatter.
  CGridFormatterMissingData(
      const std::vector<aeolyx_engine_lib::CVizadivaMissingData::CMissingDataSegment>& segments,
      const aeolyx_engine_lib::CWorkbook& workbook);

  int GetNumberOfColumns() const override { return 4; }
  int GetNumberOfRows() const override { return static_cast<int>(m_pSegments->size()); }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // A stretch whose key no longer resolves shows the key's column ID and
  // no times: nothing is read from a column that is gone.
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;

 private:
  const std::vector<aeolyx_engine_lib::CVizadivaMissingData::CMissingDataSegment>* m_pSegments;
  const aeolyx_engine_lib::CWorkbook* m_pWorkbook;
};

}  // namespace ui
