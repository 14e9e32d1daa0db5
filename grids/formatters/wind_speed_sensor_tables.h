#pragma once
// Wind-speed columns summarised: twenty quantities of every speed sensor
// side by side (heights, means, extremes, Weibull fit, power density and
// energy content, calms, data counts and recovery), and per calendar month
// the Weibull k, the autocorrelation and the hourly means that a synthesis
// of speeds needs. The units must outlive their tables.

#include <QString>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaWindSpeedSensorSummary;
class CVizadivaWindSpeedStatsForSynthesis;
}  // namespace aeolyx_engine_lib

namespace ui {

// The sensors across, the quantities down.
class CGridFormatterWindSpeedSensorSummary final : public CGridFormatterBasic {
 public:
  // The flag chooses the mean of monthly means with fractional
  // completeness factors.
  CGridFormatterWindSpeedSensorSummary(const aeolyx_engine_lib::CVizadivaWindSpeedSensorSummary& unit,
                                       bool momMWithFractionalFactors);

  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override { return 20; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // What a row holds; the Weibull rows name the fit method.
  QString GetCellTooltip(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  // The height is the column's own and the calm threshold its dataset's
  // setting; the data points are counts.
  bool RestsOnTheSelection(int col, int row) const override;
  bool IsCountOfTheSelection(int col, int row) const override;

  bool m_bMoMMUseFractionalCompletenessFactors;

 private:
  const aeolyx_engine_lib::CVizadivaWindSpeedSensorSummary* m_pResult;
};

// The months down; Weibull k, autocorrelation and the 24 hourly means
// across.
class CGridFormatterWindSpeedStatsForSynthesis final : public CGridFormatterBasic {
 public:
  explicit CGridFormatterWindSpeedStatsForSynthesis(const aeolyx_engine_lib::CVizadivaWindSpeedStatsForSynthesis& unit)
      : m_pResult(&unit) {}

  int GetNumberOfColumns() const override { return 26; }
  int GetNumberOfRows() const override { return 12; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // A month without values is an empty row.
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

 private:
  const aeolyx_engine_lib::CVizadivaWindSpeedStatsForSynthesis* m_pResult;
};

}  // namespace ui
