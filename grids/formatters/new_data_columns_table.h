#pragma once
// The columns a modification added, one row per new column with its valid
// time steps, units and mean (and, when asked, extremes) as last recorded;
// rows of mean columns take their measurement type's colour.

#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "grids/formatters/grid_formatter.h"

namespace ui {

class CGridFormatterModResultsNewDataColumns : public CGridFormatterBasic {
 public:
  // Copies the results.
  CGridFormatterModResultsNewDataColumns(const aeolyx_engine_lib::CModResultsNewDataColumns& results, int decimals,
                                         bool showMinAndMax);

  int GetNumberOfColumns() const override { return m_bShowMinAndMax ? 5 : 3; }
  int GetNumberOfRows() const override { return static_cast<int>(m_results.m_aResults.size()); }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col < 0 ? 160 : 75; }
  // The last statistics of the record, whatever their count; a record
  // without statistics shows empty cells.
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  // The record of a data cell's row; null outside the data.
  const aeolyx_engine_lib::CModResultsNewDataColumns::CDataColumnResults* FindRecord(int col, int row) const;

  aeolyx_engine_lib::CModResultsNewDataColumns m_results;
  int m_nDecimals;
  bool m_bShowMinAndMax;
};

}  // namespace ui
