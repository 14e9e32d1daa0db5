#pragma once
// Occurrences and frequency by direction sector of one or more results side
// by side, with the calms and the totals, and for exactly two results how
// far their frequencies lie apart.

#include <string>
#include <vector>

#include "engine/analysis/statistics/sectors/frequency_by_sector.h"
#include "grids/formatters/grid_formatter.h"

namespace ui {

struct SFrequencyBySectorData {
  aeolyx_engine_lib::CVizadivaFrequencyBySector m_frequency;  // a copy
  std::string m_sName;
};

class CGridFormatterOccurrencesAndFrequencyBySector final : public CGridFormatterBasic {
 public:
  CGridFormatterOccurrencesAndFrequencyBySector(bool showDifference, int decimals)
      : m_bShowDifference(showDifference), m_iDecimals(decimals) {}

  // False, adding nothing, when the unit's sectors differ in number from
  // those of a result already held.
  bool AddEntry(const aeolyx_engine_lib::CVizadivaFrequencyBySector& unit, const std::string& name);

  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override { return GetSectorCount() + 2; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // A sector's midpoint stands without data; each dataset's occurrences
  // count the selection's steps.
  bool RestsOnTheSelection(int col, int /*row*/) const override { return col != 0; }
  bool IsCountOfTheSelection(int col, int /*row*/) const override { return col % 2 == 1 && !IsDifferenceColumn(col); }
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  std::vector<SFrequencyBySectorData> m_aData;
  bool m_bShowDifference;
  int m_iDecimals;

 private:
  int GetSectorCount() const;
  bool IsDifferenceColumn(int col) const;
  QString GetDifferenceText(int row) const;
};

}  // namespace ui
