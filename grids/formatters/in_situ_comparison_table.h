#pragma once
// The in-situ test of a primary anemometer against a control anemometer:
// per speed bin of 1 m/s its data points in the training and verification
// periods, the deviations with their root sum square and its verdict, then
// the overall result and, when the test passed with a root sum square
// above 0.1 m/s, the uncertainty it suggests.

#include <QString>
#include <cstdint>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaInSituComparisonOfAnemometers;
}

namespace ui {

class CGridFormatterInSituComparisonResults final : public CGridFormatterBasic {
 public:
  // The comparison must outlive the formatter; the table reads its
  // current results.
  explicit CGridFormatterInSituComparisonResults(
      const aeolyx_engine_lib::CVizadivaInSituComparisonOfAnemometers& comparison)
      : m_pComparison(&comparison) {}

  int GetNumberOfColumns() const override { return 9; }
  // The bins, the overall row and, when asked for, the suggestion row.
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 4; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  // The bin's number; empty below the bins.
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // A bin's centre and edges stand without data.
  bool RestsOnTheSelection(int col, int row) const override;
  // The training and verification steps.
  bool IsCountOfTheSelection(int col, int /*row*/) const override { return col == 3 || col == 4; }
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaInSituComparisonOfAnemometers* m_pComparison;
  int m_iMidpointDecimals = 1;
  int m_iEndpointDecimals = 1;
  int m_iSystematicDeviationDecimals = 4;
  int m_iStatisticalDeviationDecimals = 4;
  int m_iRootSumSquareDecimals = 4;

 private:
  int GetNumberOfBins() const;
  // Passed, with the warning that a root sum square exceeds 0.1 m/s.
  bool HasSuggestion() const;
  // The settings' fewest points per bin; 0 before the first run.
  std::uint64_t GetMinimumPoints() const;
  // The first bin holding the largest root sum square (from 0), -1 when
  // none exceeds 0; its value.
  int FindLargestRootSumSquare(float& largest) const;
  QString GetPeriodsText() const;
  QString GetBinCellText(int col, int bin) const;
  // Of a bin row's cell before the overall row darkens it.
  platform::ColorRef GetBinColor(int col, int bin) const;
  platform::ColorRef GetStatusColor() const;
};

}  // namespace ui
