#pragma once
// The turbine-spacing result by direction sector: occurrences, ambient
// representative TI, upwind spacing and whether the sector keeps within
// the turbulence limit, the spacing and verdict of a failing sector in red.

#include "engine/foundation/system/engine_user_preferences.h"
#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaTurbineSpacing;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterTurbineSpacingBySector final : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter; TI decimals and sector labels as
  // the user chose.
  explicit CGridFormatterTurbineSpacingBySector(const aeolyx_engine_lib::CVizadivaTurbineSpacing& unit);

  int GetNumberOfColumns() const override { return 5; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 4; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // A fixed spacing is the user's; each sector's occurrences count the
  // selection's steps.
  bool RestsOnTheSelection(int col, int row) const override;
  bool IsCountOfTheSelection(int col, int /*row*/) const override { return col == 1; }
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  int m_iDecimalsTI;
  int m_iDecimalsSpacing = 1;
  aeolyx_engine_lib::SSectorLabelOptions m_sectorLabelStyle;

 private:
  bool IsSectorNoncompliant(int row) const;
  bool IsSpacingFixed() const;

  const aeolyx_engine_lib::CVizadivaTurbineSpacing* m_pnsTurbineSpacing;
};

}  // namespace ui
