#pragma once
// One row per anemometer pair of a mast: how many steps the pair had in
// common and how strongly the tower distorts the ratio of its speeds (the
// tower distortion and scatter factors). A pair without a result keeps its
// row, empty.

#include <QString>
#include <cstddef>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaRatioBySector;
}

namespace ui {

class CGridFormatterTowerDistortion final : public CGridFormatterBasic {
 public:
  // The pair's result at its place in the window's pair order; the pairs
  // before it without a result so far get empty rows. The unit must
  // outlive the formatter.
  void SetRatio(std::size_t pair, const aeolyx_engine_lib::CVizadivaRatioBySector& ratio);

  int GetNumberOfColumns() const override { return 3; }
  int GetNumberOfRows() const override { return static_cast<int>(m_apRatios.size()); }
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  // The pair's description.
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // Each pair's total occurrences.
  bool IsCountOfTheSelection(int col, int /*row*/) const override { return col == 0; }
  // The pair's description over the whole row, its heading included.
  QString GetCellTooltip(int col, int row) const override;
  int GetAlignment(int col, int row) const override;

  // Null where a pair has no result.
  std::vector<const aeolyx_engine_lib::CVizadivaRatioBySector*> m_apRatios;

 private:
  // Null outside the table as well.
  const aeolyx_engine_lib::CVizadivaRatioBySector* GetRatio(int row) const;
  QString GetDescription(int row) const;
};

}  // namespace ui
