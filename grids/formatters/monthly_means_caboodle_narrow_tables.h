#pragma once
// Narrow forms of the monthly means of several columns: coverage and mean
// per column for the remote-sensing comparison, or the recovery rate alone.
// Rows, shading and the units' order are those of the full table; text is
// never greyed.

#include <QString>

#include "grids/formatters/monthly_means_caboodle_table.h"

namespace ui {

class CGridFormatterMonthlyMeansCaboodleRSD : public CGridFormatterMonthlyMeansCaboodle {
 public:
  explicit CGridFormatterMonthlyMeansCaboodleRSD(const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle& caboodle);

  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetColumnHeadingTooltip(int col, int headingRow) const override;
  int GetColumnWidth(int /*col*/) const override { return 80; }
  QString GetCellText(int col, int row) const override;
  // The top heading over each column's group.
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
};

class CGridFormatterMonthlyDRR : public CGridFormatterMonthlyMeansCaboodleRSD {
 public:
  explicit CGridFormatterMonthlyDRR(const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle& caboodle);

  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetColumnHeadingTooltip(int col, int headingRow) const override;
  int GetColumnWidth(int /*col*/) const override { return 100; }
  // Valid against possible records; a column without any valid record
  // stays empty.
  QString GetCellText(int col, int row) const override;
};

}  // namespace ui
