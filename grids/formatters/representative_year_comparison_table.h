#pragma once
// A representative year beside the data it was built from: per compared
// column a pair of columns (the measured data, the year) with the time
// step, the valid steps, the mean, the mean of monthly means, the extremes
// and, for master users, the summed monthly-mean error of the year.

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaRepresentativeYearComparison;
struct SRepresentativeYearColumnComparison;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterRepresentativeYearComparison : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter; the preferences are read here.
  explicit CGridFormatterRepresentativeYearComparison(
      const aeolyx_engine_lib::CVizadivaRepresentativeYearComparison& unit);

  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override { return m_bShowTotalMMError ? 7 : 6; }
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col < 0 ? 115 : 95; }
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  // Null past the list or for a column without a record.
  const aeolyx_engine_lib::SRepresentativeYearColumnComparison* FindEntry(int col) const;
  QString GetTimeStepText(bool representative) const;

  const aeolyx_engine_lib::CVizadivaRepresentativeYearComparison* m_pComparison;
  bool m_bMoMMWithCompletenessFactors;
  bool m_bShowTotalMMError;
};

}  // namespace ui
