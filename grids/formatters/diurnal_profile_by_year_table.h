#pragma once
// A column's diurnal profile year by year: a row per hour of the day, a
// column per calendar year and one over all years, under one heading with
// the units.

#include <QString>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaDiurnalProfile;
class CVizadivaDiurnalProfileByYear;
}

namespace ui {

class CGridFormatterDiurnalProfileByYear : public CGridFormatterBasic {
 public:
  // The result must outlive the formatter.
  explicit CGridFormatterDiurnalProfileByYear(const aeolyx_engine_lib::CVizadivaDiurnalProfileByYear& result)
      : m_pResult(&result) {}

  // The years and "All".
  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override { return 24; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // Hours without values or without a mean are empty.
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

  const aeolyx_engine_lib::CVizadivaDiurnalProfileByYear* m_pResult;

 private:
  int GetYearCount() const;
  // Of a year column, or of all years for the last column.
  const aeolyx_engine_lib::CVizadivaDiurnalProfile& GetProfile(int col) const;
};

}  // namespace ui
