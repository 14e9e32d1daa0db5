#pragma once
// The columns a vertical extrapolation added of one type and subtype: per
// column its data recovery and mean, and for scaled values the mean before
// and after scaling.

#include <string>
#include <vector>

#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "grids/formatters/grid_formatter.h"

namespace ui {

class CGridFormatterModResultsVerticalExtrapolationOneType : public CGridFormatterBasic {
 public:
  // Copies the results. The values count as scaled when the first column
  // of the type has two statistics records. Negative decimals (a kind
  // without a decimals setting) write six.
  CGridFormatterModResultsVerticalExtrapolationOneType(const aeolyx_engine_lib::CModResultsNewDataColumns& results,
                                                       int type, int subtype, int decimals);

  int GetNumberOfColumns() const override { return 4; }
  int GetNumberOfRows() const override { return static_cast<int>(m_asColumnIDs.size()); }
  int GetNumberOfHeadingRows() const override { return m_bScaled ? 2 : 1; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  // The unscaled mean shows only for scaled values, the factor never.
  int GetColumnWidth(int col) const override;
  // A column without statistics shows empty cells.
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

  bool IsScaled() const { return m_bScaled; }

 private:
  aeolyx_engine_lib::CModResultsNewDataColumns m_Results;
  int m_iDecimals;
  std::string m_sUnits;
  std::vector<std::string> m_asColumnIDs;
  bool m_bScaled = false;
  // The factor column stays hidden until a dialog asks for it.
  bool m_bShowFactor = false;
  int m_iDecimalsFactor = 4;
  int m_iDecimalsDRR;
};

}  // namespace ui
