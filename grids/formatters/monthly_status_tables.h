#pragma once
// The status of every sensor of the workbook around one chosen month: the
// mean speed and data coverage of the twelve months up to it, and the share
// of each column's time steps that carry each flag.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaMonthlyFlagApplication;
class CVizadivaMonthlyMeanSpeedAndDCR;
class CVizadivaMonthlyProjectStatus;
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

// Per dataset, the recovery of each sensor in fixed slots by quantity (ten
// speeds, four directions, one vertical speed, three temperatures, three
// humidities, two pressures), then the dataset's overall recovery of the
// month and of the twelve months ending with it. The legend form shows the
// label of the column in each slot instead.
class CGridFormatterMonthlyProjectStatus : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter; every answer reads it afresh, so
  // the same formatter follows every regeneration of it.
  CGridFormatterMonthlyProjectStatus(const aeolyx_engine_lib::CVizadivaMonthlyProjectStatus& unit, bool legend);

  // The slots, then the two overall rates unless this is the legend.
  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // The label of the column in the slot.
  QString GetCellTooltip(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  // The rate a cell shows, percent; -1 where it shows none.
  float GetCellValue(int col, int row) const;
  // The label (UTF-8) of the data column in a slot; empty without one.
  std::string GetColumnLabel(int col, int row) const;

  struct SSensorGroup {
    std::int32_t m_iType;
    const char* m_szName;
    const char* m_szAbbreviation;
    int m_nSlots;
  };
  static constexpr int kSlotCount = 23;
  int m_iDecimals = 1;

 private:
  struct SSlot {
    const SSensorGroup* m_pGroup = nullptr;
    int m_iFirstSlot = 0;  // of the group
  };
  static SSlot FindSlot(int col);

  const aeolyx_engine_lib::CVizadivaMonthlyProjectStatus* m_pnsProjectStatus;
  bool m_bLegend;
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
