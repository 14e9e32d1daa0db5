#pragma once
// The tables of one dataset's columns: one row per column with its
// properties, data points, recovery and statistical summary, or per data
// channel with its sensor's calibration details, or per environmental
// quantity with its height and statistics.

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaDataChannelSummary;
class CVizadivaDataColumns;
class CVizadivaEnvironmentalSummary;
}

namespace ui {

class CGridFormatterDataColumns : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter. Creators pass the user's choice of
  // completeness factors for the mean of monthly means.
  CGridFormatterDataColumns(const aeolyx_engine_lib::CVizadivaDataColumns& unit, bool colorRows,
                            bool momMWithCompletenessFactors);

  int GetNumberOfColumns() const override { return 12; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaDataColumns* m_pnsDataColumns;
  bool m_bColorRows;
  bool m_bMoMMWithCompletenessFactors;
};

class CGridFormatterDataChannelSummary : public CGridFormatterBasic {
 public:
  // As the data-columns table: the unit outlives the formatter.
  CGridFormatterDataChannelSummary(const aeolyx_engine_lib::CVizadivaDataChannelSummary& unit, bool colorRows,
                                   bool momMWithCompletenessFactors);

  int GetNumberOfColumns() const override { return 10; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaDataChannelSummary* m_pnsDataChannelSummary;
  bool m_bColorRows;
  bool m_bMoMMWithCompletenessFactors;
};

class CGridFormatterEnvironmentalSummary : public CGridFormatterBasic {
 public:
  // The unit outlives the formatter; every answer reads it as it is then.
  CGridFormatterEnvironmentalSummary(const aeolyx_engine_lib::CVizadivaEnvironmentalSummary& unit, bool colorRows,
                                     bool momMWithCompletenessFactors);

  int GetNumberOfColumns() const override { return 5; }
  // The energy-weighted air density only where the dataset has one.
  int GetNumberOfRows() const override;
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetColumnHeadingTooltip(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col < 0 ? 230 : 75; }
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaEnvironmentalSummary* m_pnsEnvironmentalSummary;
  bool m_bColorRows;
  bool m_bMoMMWithCompletenessFactors;
};

}  // namespace ui
