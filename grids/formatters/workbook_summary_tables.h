#pragma once
// The workbook's active datasets as tables: site, period of record and
// quantity of data of each with a row of totals, the periods of record
// alone with their totals, and the monitoring locations with the heights
// of their sensors.

#include <cstdint>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaWorkbookSummary;
class CVizadivaWRADatasetsSummary;
}

namespace ui {

class CGridFormatterWorkbookSummary : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter.
  explicit CGridFormatterWorkbookSummary(const aeolyx_engine_lib::CVizadivaWorkbookSummary& unit);

  int GetNumberOfColumns() const override { return 8; }
  // The datasets and the totals, also without datasets.
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // The datasets' own facts, their place, period and size: none rests on a
  // selection of steps.
  bool RestsOnTheSelection(int /*col*/, int /*row*/) const override { return false; }
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  std::int64_t m_iDecimalsCoordinates = 6;
  std::int64_t m_iDecimalsElevation = 0;
  std::int64_t m_iDecimalsYears = 1;

 private:
  int GetTotalsRow() const;

  const aeolyx_engine_lib::CVizadivaWorkbookSummary* m_pnsWorkbookSummary;
};

class CGridFormatterWorkbookPORs : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter.
  explicit CGridFormatterWorkbookPORs(const aeolyx_engine_lib::CVizadivaWorkbookSummary& unit);

  int GetNumberOfColumns() const override { return 5; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // The datasets' own facts, their place, period and size: none rests on a
  // selection of steps.
  bool RestsOnTheSelection(int /*col*/, int /*row*/) const override { return false; }
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  int m_iDecimalsYears = 1;

 private:
  const aeolyx_engine_lib::CVizadivaWorkbookSummary* m_pnsWorkbookSummary;
};

class CGridFormatterWRADatasetsSummary : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter.
  explicit CGridFormatterWRADatasetsSummary(const aeolyx_engine_lib::CVizadivaWRADatasetsSummary& unit);

  int GetNumberOfColumns() const override { return 8; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  // The direction heights join the speed heights where they are the same.
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

  int m_iDecimalsUTM = 1;
  int m_iDecimalsElevation = 0;

 private:
  const aeolyx_engine_lib::CVizadivaWRADatasetsSummary* m_pnsWRADatasetsSummary;
};

}  // namespace ui
