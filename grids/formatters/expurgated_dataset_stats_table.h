#pragma once
// What a long-term adjustment's selection of whole months keeps of its
// speed and temperature: per calendar month how many months were chosen,
// the valid steps and coverage of each, and the same over all selected
// months; a calendar month chosen more often than usual is drawn darker,
// one chosen less often lighter.

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaExpurgatedDatasetStats;
}

namespace ui {

class CGridFormatterExpurgatedDatasetStats final : public CGridFormatterBasic {
 public:
  // The statistics must outlive the table.
  explicit CGridFormatterExpurgatedDatasetStats(const aeolyx_engine_lib::CVizadivaExpurgatedDatasetStats& stats);

  int GetNumberOfColumns() const override { return 5; }
  // January to December, then "All Data".
  int GetNumberOfRows() const override { return 13; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  QString GetMonthCellText(int col, int month) const;
  QString GetAllDataCellText(int col) const;

  const aeolyx_engine_lib::CVizadivaExpurgatedDatasetStats* m_pStats;
  int m_nCoverageDecimals = 2;
};

}  // namespace ui
