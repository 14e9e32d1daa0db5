#pragma once
// The annual means of several columns side by side: a row per calendar
// year of the caboodle's period, a row over all data and, for wind speeds,
// the inter-annual variability; per column its points, coverage, mean and
// mean relative to the overall mean. Means of years below the caboodle's
// coverage threshold are greyed; every second column's group is shaded.

#include <QString>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaAnnualMeansCaboodle;
class CVizadivaPeriodStatsAnnual;
}

namespace ui {

class CGridFormatterAnnualMeansCaboodle : public CGridFormatterBasic {
 public:
  // The caboodle must outlive the formatter; it is read afresh on every
  // query.
  explicit CGridFormatterAnnualMeansCaboodle(const aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle& caboodle);

  int GetNumberOfColumns() const override;
  // The years, "All" and, for wind speeds, "IAV".
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  // The source file of the column on its top heading; the meaning of the
  // lower headings.
  QString GetColumnHeadingTooltip(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  // The normalised columns are hidden for quantities that are not
  // normalised.
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetTextColor(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  // Whether the caboodle's quantity is shown relative to its overall mean.
  bool IsNormalized() const;

  int m_iLeadingColumns = 0;
  int m_iColumnsPerUnit = 4;
  int m_iDecimalsMean;  // -1 writes six
  int m_iDecimalsNormalized = 4;
  int m_iDecimalsDRR;
  int m_iDecimalsVariability = 2;

 private:
  int GetYearRowCount() const;
  // The unit of a data column, or -1 outside the units; its position
  // within the group.
  int GetUnitIndex(int col) const;
  int GetPosition(int col) const;
  // The year of a year row: rows follow the caboodle's first year.
  int GetRowYear(int row) const;
  float GetYearCoverage(int unit, int year) const;
  const aeolyx_engine_lib::CVizadivaPeriodStatsAnnual& GetUnit(int unit) const;
  QString GetYearCellText(int unit, int position, int year) const;
  QString GetAllCellText(int unit, int position) const;

  const aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle* m_pnsCaboodle;
};

}  // namespace ui
