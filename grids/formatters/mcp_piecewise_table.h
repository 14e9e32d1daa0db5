#pragma once
// The bins of one division of a piecewise-linear MCP fit: each bin's
// endpoints, its time steps and its fitted point. A division with an index
// below 0 (as a thin division becomes) shows the overall fit.

#include <vector>

#include "engine/analysis/mcp/mcp_division.h"
#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CMCPAlgorithmPropertiesPiecewiseLinear;
struct SMCPPiecewiseLinearFit;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterMCPPiecewiseLinear final : public CGridFormatterBasic {
 public:
  // The properties must outlive the table; the division is copied.
  CGridFormatterMCPPiecewiseLinear(const aeolyx_engine_lib::CMCPAlgorithmPropertiesPiecewiseLinear& properties,
                                   const aeolyx_engine_lib::CMCPDivision& division);

  int GetNumberOfColumns() const override { return 5; }
  // One row per fitted point.
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // "Endpoints" and "Fitted Points" over their two columns.
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

 private:
  const aeolyx_engine_lib::SMCPPiecewiseLinearFit& GetFit() const;

  const aeolyx_engine_lib::CMCPAlgorithmPropertiesPiecewiseLinear* m_pProperties;
  aeolyx_engine_lib::CMCPDivision m_division;
};

}  // namespace ui
