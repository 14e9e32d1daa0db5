#pragma once
// The turbine-spacing result by speed bin: for all directions the bin's
// occurrences, frequency, TI statistics, thrust coefficient and the
// category's representative TI (raised by the allowable exceedance), and
// for each sector its occurrences, TI statistics, centre-wake and effective
// TI, permitted additional TI and minimum spacing. Effective TIs above the
// limit are red, bins of the speed range of interest yellow, the sector
// figures of rare bins grey. The detailed form shows the all-direction
// figures, three columns per sector and two total rows; the compact form
// the midpoint, the permitted TI and each sector's effective TI. Hidden
// columns keep their place with width 0.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/system/engine_user_preferences.h"
#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaTurbineSpacing;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterEffectiveTurbulenceBySpeed final : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter and stay unchanged while it is
  // read (PrepareData reads it again); TI decimals and sector labels as
  // the user chose.
  CGridFormatterEffectiveTurbulenceBySpeed(const aeolyx_engine_lib::CVizadivaTurbineSpacing& unit, bool details);

  void PrepareData() override;
  // Eleven all-direction columns, then nine per sector.
  int GetNumberOfColumns() const override;
  // The speed bins, and the two total rows in the detailed form.
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 4; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // A bin's midpoint and edges, and the thrust coefficient and the IEC
  // category's representative TI at its midpoint, stand without data.
  bool RestsOnTheSelection(int col, int row) const override;
  // The occurrences of all sectors and of each.
  bool IsCountOfTheSelection(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetTextColor(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  // Whether the sector's effective TI in the bin counts against the turbine
  // and exceeds the permitted TI at the sector's bin midpoint.
  bool IsExceedingEffectiveTI(int col, int row) const;

  int m_iDecimalsFrequency = 2;
  int m_iDecimalsTI;
  int m_iDecimalsThrust = 3;
  bool m_bDetails;
  aeolyx_engine_lib::SSectorLabelOptions m_sectorLabelStyle;

 private:
  static constexpr int kAllDirectionColumns = 11;
  static constexpr int kColumnsPerSector = 9;

  int GetNumberOfSectors() const;
  int GetNumberOfBins() const { return static_cast<int>(m_anBinOccurrences.size()); }
  // The sector of a column from 11 on and the column's place in its group;
  // false for any other column.
  bool GetSectorColumn(int col, int& sector, int& position) const;
  // Column 9 shows (and column 10 narrows) only for a real exceedance.
  bool ShowsCategoryColumn() const;
  std::string GetSpacingText(int sector) const;
  QString GetAllDirectionHeading(int col, int headingRow) const;
  QString GetSectorHeading(int sector, int position, int headingRow) const;
  QString GetAllDirectionCell(int col, int row) const;
  QString GetSectorCell(int sector, int position, int row) const;

  const aeolyx_engine_lib::CVizadivaTurbineSpacing* m_pnsTurbineSpacing;
  // Of each bin over all sectors, the bin's share of all occurrences, and
  // the sum over every bin; kept by PrepareData.
  std::vector<std::uint64_t> m_anBinOccurrences;
  std::vector<float> m_afBinFrequencies;
  std::uint64_t m_nAllOccurrences = 0;
};

}  // namespace ui
