#pragma once
// The status of every sensor of the workbook around one chosen month: the
// mean speed and data coverage of the twelve months up to it, and the share
// of each column's time steps that carry each flag.

#include <utility>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaMonthlyFlagApplication;
class CVizadivaMonthlyMeanSpeedAndDCR;
class CStatsDataColumn;
}

namespace ui {

// The three-step colour scale of data coverage: below 70 % red, below 95 %
// yellow, from 95 % green; black for a negative rate or no number.
platform::ColorRef GetCoverageColor(float percent);

class CGridFormatterMonthlyMeanSpeedAndDCR : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter; the same formatter follows every
  // regeneration of it.
  explicit CGridFormatterMonthlyMeanSpeedAndDCR(const aeolyx_engine_lib::CVizadivaMonthlyMeanSpeedAndDCR& unit);

  // Rebuilds the year groups of the month columns.
  void PrepareData() override;
  // The months, then the twelve months together and the whole record.
  int GetNumberOfColumns() const override;
  // A mean speed row and a coverage row per column.
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  int m_iDecimalsSpeed;
  int m_iDecimalsCoverage = 1;

 private:
  struct SItem {
    const aeolyx_engine_lib::CStatsDataColumn* m_pStats = nullptr;
    float m_fCoverage = 0.0f;
  };
  // The statistics of a cell; none outside the table.
  SItem GetItem(int col, int row) const;
  int GetMonthCount() const;

  const aeolyx_engine_lib::CVizadivaMonthlyMeanSpeedAndDCR* m_pnsMeanSpeedAndDCR;
  std::vector<std::pair<int, int>> m_aYearGroups;  // first and last month column
};

class CGridFormatterMonthlyFlagApplication : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter; the same formatter follows every
  // regeneration of it.
  explicit CGridFormatterMonthlyFlagApplication(const aeolyx_engine_lib::CVizadivaMonthlyFlagApplication& unit);

  // Rebuilds the rows of each dataset: the grid calls it before every fill,
  // after the unit may have been regenerated with other datasets.
  void PrepareData() override;
  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // Ratios at or above the unit's threshold are highlighted.
  platform::ColorRef GetTextColor(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  int m_iDecimals = 1;

 private:
  struct SRowPlace {
    std::size_t m_nDataset = 0;
    std::size_t m_nColumn = 0;
  };
  SRowPlace FindRow(int row) const;
  // The ratio of the cell; -1 outside the table or without one.
  float GetRatio(int col, int row) const;
  bool IsHighlighted(int col, int row) const;

  const aeolyx_engine_lib::CVizadivaMonthlyFlagApplication* m_pnsFlagApplication;
  std::vector<std::pair<int, int>> m_aRowRanges;  // first and last row of each dataset
};

}  // namespace ui
