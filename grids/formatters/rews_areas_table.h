#pragma once
// How a rotor-equivalent wind speed divides the rotor disc: per slice its
// bottom, top and measurement height with its area and share of the disc,
// then the whole disc.

#include <vector>

#include "engine/analysis/calculated/sensors/calculated_column_definition_rews.h"
#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CDataFrame;
}

namespace ui {

class CGridFormatterREWSAreas : public CGridFormatterBasic {
 public:
  // The definition's slices for the frame, copied now, the first reaching
  // up to the rotor's top and the last down to its bottom so that the
  // table spans exactly the rotor. The definition must outlive the
  // formatter: the total row reads its diameter when asked.
  CGridFormatterREWSAreas(const aeolyx_engine_lib::CCalculatedColumnDefinitionREWS& definition,
                          const aeolyx_engine_lib::CDataFrame& frame);

  int GetNumberOfColumns() const override { return 5; }
  int GetNumberOfRows() const override { return static_cast<int>(m_vecSlices.size()) + 1; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // The total row holds the whole disc, not the sum of the slices.
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  const std::vector<aeolyx_engine_lib::SRotorSlice>& GetSlices() const { return m_vecSlices; }

 private:
  const aeolyx_engine_lib::CCalculatedColumnDefinitionREWS* m_pDefinition;
  std::vector<aeolyx_engine_lib::SRotorSlice> m_vecSlices;
};

}  // namespace ui
