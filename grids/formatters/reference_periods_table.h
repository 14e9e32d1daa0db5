#pragma once
// The candidate long-term reference periods: a row per period with its
// dates, possible points (the most any dataset could hold), length, mean
// recovery and mean speed error, then per dataset its valid points,
// recovery (of its own possible steps), mean speed and error. Periods that
// no other beats are marked in yellow unless only those are listed.

#include <QString>
#include <array>
#include <cstddef>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaReferencePeriods;
}

namespace ui {

class CGridFormatterReferencePeriods : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter; the periods listed and their
  // date texts are taken now.
  CGridFormatterReferencePeriods(const aeolyx_engine_lib::CVizadivaReferencePeriods& unit, bool onlyRecommended);

  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override { return static_cast<int>(m_aiPeriods.size()); }
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetColumnHeadingTooltip(int col, int headingRow) const override;
  // The row number from 1.
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  void WriteCellText(int col, int row, QString& text) const override;
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  int m_iPeriodColumns = 6;
  int m_iColumnsPerDataset = 4;
  int m_iDecimalsSpeed = 3;
  int m_iDecimalsRate = 2;
  bool m_bOnlyRecommended;

 private:
  void WritePeriodCellText(int row, int col, QString& text) const;
  void WriteDatasetCellText(std::size_t period, int dataset, int position, QString& text) const;

  std::vector<std::size_t> m_aiPeriods;  // into the unit's periods
  // Per row, the texts of the first and the last day inside its period.
  std::vector<std::array<QString, 2>> m_aDateTexts;
  // A cell's background by recommended (2) plus measure column (1), and
  // whether its dataset is shaded.
  std::array<std::array<platform::ColorRef, 2>, 4> m_acrCells{};

  const aeolyx_engine_lib::CVizadivaReferencePeriods* m_pnsUnit;
};

}  // namespace ui
