#pragma once
// Every candidate reference of a long-term adjustment against its onsite
// dataset, one row per candidate: its period, place and distance, its
// long-term speeds, the regression of the onsite speeds on its speeds and
// what adjusting with it makes of the onsite mean, and the direction and
// temperature agreement; the row of the adjustment's reference darker.
// The extra table sets the onsite dataset above the candidates with the
// speed correlation, Weibull parameters and wind rose of each.

#include <string>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaOnsiteVsAllOtherDatasets;
class CVizadivaOnsiteVsAllOtherDatasetsExtra;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterPrimaryOnsiteVsAllReferenceDatasets : public CGridFormatterBasic {
 public:
  // `referenceID`: the adjustment's reference dataset, empty for none;
  // `totalLeastSquares` picks the regression shown.
  CGridFormatterPrimaryOnsiteVsAllReferenceDatasets(const aeolyx_engine_lib::CVizadivaOnsiteVsAllOtherDatasets& unit,
                                                    const std::string& referenceID, bool totalLeastSquares);

  int GetNumberOfColumns() const override { return 22; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  QString GetCellTooltip(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaOnsiteVsAllOtherDatasets& m_unit;
  std::string m_sReferenceID;
  bool m_bTotalLeastSquares;
  int m_iDecimalsHWS;
  int m_iDecimalsWindDirection;
  int m_iDecimalsOther = 3;
  bool m_bMoMMWithCompletenessFactors;
};

// Row 0 the onsite dataset, always darker; the reference's row (found by
// its dataset ID) darker too.
class CGridFormatterPrimaryOnsiteVsAllReferenceDatasetsExtra : public CGridFormatterBasic {
 public:
  CGridFormatterPrimaryOnsiteVsAllReferenceDatasetsExtra(
      const aeolyx_engine_lib::CVizadivaOnsiteVsAllOtherDatasetsExtra& unit, const std::string& referenceID);

  int GetNumberOfColumns() const override { return 9; }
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
  const aeolyx_engine_lib::CVizadivaOnsiteVsAllOtherDatasetsExtra& m_unit;
  std::string m_sReferenceID;
  int m_iDecimalsHWS;
  int m_iDecimalsWeibullK = 3;
  int m_iDecimalsRoseDifference = 2;
  int m_iDecimalsDifference = 2;
};

}  // namespace ui
