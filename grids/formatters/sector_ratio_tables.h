#pragma once
// Two comparisons by direction sector: the mean speeds of a target and a
// reference column with their counts and the ratio of the means, and a
// linear regression of one column on another with the sectors whose fit
// falls short of the unit's thresholds marked.

#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaRegressionBySector;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterSpeedRatioBySector final : public CGridFormatterBasic {
 public:
  // Keeps a copy of the result; the mean speeds with the decimals.
  CGridFormatterSpeedRatioBySector(const aeolyx_engine_lib::CVizadivaSpeedRatioBySector& result, int decimals)
      : m_result(result), m_iDecimals(decimals) {}

  int GetNumberOfColumns() const override { return 6; }
  // The sectors and a total row.
  int GetNumberOfRows() const override { return GetNumberOfSectors() + 1; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // A side's mean only where it has values, the ratio only where both do.
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  aeolyx_engine_lib::CVizadivaSpeedRatioBySector m_result;
  int m_iDecimals;

 private:
  int GetNumberOfSectors() const { return static_cast<int>(m_result.m_afRatios.size()); }
};

class CGridFormatterRegressionBySector final : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter; cells below a threshold take the
  // flag colour.
  CGridFormatterRegressionBySector(const aeolyx_engine_lib::CVizadivaRegressionBySector& result,
                                   platform::ColorRef flag)
      : m_crFlag(flag), m_pResult(&result) {}

  int GetNumberOfColumns() const override { return 5; }
  // The sectors and the row of all of them.
  int GetNumberOfRows() const override { return GetNumberOfSectors() + 1; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // The slope and intercept grey where the fit does not count.
  platform::ColorRef GetTextColor(int col, int row) const override;
  // The count flagged below the fewest points, the R2 below the least R2.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  platform::ColorRef m_crFlag;

 private:
  int GetNumberOfSectors() const;
  bool HasTooFewPoints(int row) const;
  bool HasTooLowR2(int row) const;

  const aeolyx_engine_lib::CVizadivaRegressionBySector* m_pResult;
};

}  // namespace ui
