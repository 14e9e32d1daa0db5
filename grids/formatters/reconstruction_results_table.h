#pragma once
// What a gap filling did to each destination column: valid points, data
// recovery, mean, extremes and the Weibull shape of mean speeds, each
// before, after and changed; the change columns take the column type's
// colour.

#include <vector>

#include "engine/vocabulary/columns/tri_key.h"
#include "grids/formatters/grid_formatter.h"
#include "grids/formatters/reconstruction_results_cells.h"

namespace aeolyx_engine_lib {
class CModResultsReconstruction;
class CReconstructionResultsForOneDestinationColumn;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterModResultsReconstruction : public CGridFormatterBasic {
 public:
  // The results (null for none) must outlive the formatter; their
  // destination columns are taken now, one row each.
  explicit CGridFormatterModResultsReconstruction(const aeolyx_engine_lib::CModResultsReconstruction* results);

  int GetNumberOfColumns() const override { return kFilledSummaryColumns; }
  int GetNumberOfRows() const override { return static_cast<int>(m_aDestinationKeys.size()); }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // Empty for a row without a record or without steps.
  QString GetCellText(int col, int row) const override;
  QString GetCellTooltip(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  // The first record of the row's key; null without one.
  const aeolyx_engine_lib::CReconstructionResultsForOneDestinationColumn* FindRecord(int row) const;

  const aeolyx_engine_lib::CModResultsReconstruction* m_pResults;
  std::vector<aeolyx_engine_lib::TriKey> m_aDestinationKeys;
};

}  // namespace ui
