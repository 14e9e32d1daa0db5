#pragma once
// How well series agree: the R2 of two speeds by direction sector (with the
// dominant sectors when asked, all sectors and all data); the R2 or the
// concurrent steps of every pair of columns as a matrix grouped by
// dataset, the R2 shaded green by strength; and the pairs listed against
// the distance between their masts, thin pairs dimmed.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/correlation/correlation_matrix.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CRSquared;
class CVizadivaCorrelationBySector;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterCorrelationBySector final : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter; sector labels as the user chose.
  CGridFormatterCorrelationBySector(const aeolyx_engine_lib::CVizadivaCorrelationBySector& unit, bool showDominant);

  int GetNumberOfColumns() const override { return 4; }
  // The sectors, the dominant row when shown, all sectors and all data.
  int GetNumberOfRows() const override;
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // The R2 only where the row rests on the unit's fewest steps or more.
  QString GetCellText(int col, int row) const override;
  // The concurrent steps of the row.
  bool IsCountOfTheSelection(int col, int /*row*/) const override { return col == 1; }
  QString GetCellTooltip(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  aeolyx_engine_lib::SSectorLabelOptions m_sectorLabelStyle;
  int m_iDecimalsR2 = 4;
  int m_iDecimalsFrequency = 2;
  bool m_bShowDominant;
  platform::ColorRef m_crDominant;

 private:
  enum class ERow { SECTOR, DOMINANT, ALL_SECTORS, ALL_DATA, NONE };
  ERow GetRowKind(int row) const;
  int GetNumberOfSectors() const;
  aeolyx_engine_lib::CRSquared GetRowResult(int row) const;

  const aeolyx_engine_lib::CVizadivaCorrelationBySector* m_pUnit;
};

class CGridFormatterCorrelationMatrix final : public CGridFormatterBasic {
 public:
  // The keys the unit has results for, in the given order, with their
  // dataset groups; the unit must outlive the formatter. R2 or the
  // concurrent steps in the cells.
  CGridFormatterCorrelationMatrix(const aeolyx_engine_lib::CVizadivaCorrelationMatrix& unit,
                                  const std::vector<aeolyx_engine_lib::TriKey>& keys, bool showR2);

  int GetNumberOfColumns() const override { return static_cast<int>(m_akColumns.size()); }
  int GetNumberOfRows() const override { return static_cast<int>(m_akColumns.size()); }
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col == -2 ? 100 : 80; }
  // The pair (row key, column key); empty without a result, and the R2
  // empty without a concurrent step.
  QString GetCellText(int col, int row) const override;
  // Shown as concurrent steps instead of the R2.
  bool IsCountOfTheSelection(int /*col*/, int /*row*/) const override { return !m_bShowR2; }
  int GetAlignment(int col, int row) const override;
  // The title over every column; a group of two or more columns merged
  // over its columns and its rows.
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // In the R2 matrix green, darker for a stronger correlation, white at
  // 0.5 and below or without a concurrent step.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  // The shade of an R2.
  static platform::ColorRef GetRSquaredColor(float rSquared);

  bool m_bShowR2;
  int m_iDecimalsR2 = 3;

 private:
  struct SGroup {
    std::string m_sName;
    int m_iFirst;
    int m_iLast;
  };
  const aeolyx_engine_lib::CRSquared* GetPair(int col, int row) const;
  const SGroup* FindGroupStartingAt(int index) const;

  const aeolyx_engine_lib::CVizadivaCorrelationMatrix* m_pUnit;
  std::vector<aeolyx_engine_lib::TriKey> m_akColumns;
  std::vector<SGroup> m_aGroups;
  // Row by row, null where the unit has no result.
  std::vector<const aeolyx_engine_lib::CRSquared*> m_apPairs;
};

class CGridFormatterCorrelationVsDistance final : public CGridFormatterBasic {
 public:
  // The pairs of the keys the unit has results for; the unit must outlive
  // the formatter.
  CGridFormatterCorrelationVsDistance(const aeolyx_engine_lib::CVizadivaCorrelationMatrix& unit,
                                      const std::vector<aeolyx_engine_lib::TriKey>& keys);

  int GetNumberOfColumns() const override { return 5; }
  int GetNumberOfRows() const override { return static_cast<int>(m_aPairs.size()); }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // The R2 empty for a pair without a concurrent step.
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // A pair with fewer concurrent steps than the minimum dimmed.
  platform::ColorRef GetTextColor(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  int m_iDecimalsR2 = 3;
  int m_iDecimalsDistance = 3;
  std::uint64_t m_nMinimumTimeSteps = 6;

 private:
  bool IsDimmed(int row) const;

  const aeolyx_engine_lib::CVizadivaCorrelationMatrix* m_pUnit;
  std::vector<aeolyx_engine_lib::SCorrelationMatrixEntry> m_aPairs;
};

}  // namespace ui
