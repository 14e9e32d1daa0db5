#pragma once
// Several long-term adjustments of the scaling kind side by side: the
// speed projection summary (a column each) and the validation spreadsheet
// (a row each).

#include <cstdint>
#include <vector>

#include "grids/formatters/lta_adjustments_table_base.h"

namespace ui {

// The onsite frame's shear exponent from the mean-of-monthly-means speeds
// of the anemometers that the adjustment's speed extrapolation calculates
// from ("Calculate from"); 0 without an onsite frame. It describes those
// anemometers only: the long-term speeds at the extrapolation heights take
// the exponents of the onsite frame's shear model.
float GetMoMMShearExponent(const aeolyx_engine_lib::CLongTermAdjustment& adjustment);

// One column per adjustment: reference, regression, the onsite long-term
// speed and shear, and the speed at each hub height.
class CGridFormatterLTASpeedProjectionSummary final : public CGridFormatterLTAAdjustments {
 public:
  CGridFormatterLTASpeedProjectionSummary(aeolyx_engine_lib::CWorkbook& workbook,
                                          const std::vector<std::int64_t>& adjustmentIDs);

  int GetNumberOfColumns() const override { return GetNumberOfAdjustments(); }
  int GetNumberOfRows() const override { return kFixedRows + kPerHubHeight * GetLargestHubHeightCount(); }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col == -1 ? 210 : 190; }
  QString GetCellText(int col, int row) const override;
  QString GetCellTooltip(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  static constexpr int kFixedRows = 18;
  // The row that says why an adjustment was not made ("Onsite LT MoMM Spd
  // Adjustment").
  static constexpr int kReasonRow = 15;

 private:
  QString GetFixedRowText(aeolyx_engine_lib::CLongTermAdjustment& adjustment, int row) const;
};

// One row per adjustment: the site and its coordinates, reference and
// regression, onsite speeds before and after, shear, turbulence and the
// speed at each hub height.
class CGridFormatterLTAValidationSpreadsheet final : public CGridFormatterLTAAdjustments {
 public:
  CGridFormatterLTAValidationSpreadsheet(aeolyx_engine_lib::CWorkbook& workbook,
                                         const std::vector<std::int64_t>& adjustmentIDs);

  int GetNumberOfColumns() const override { return kFixedColumns + kPerHubHeight * GetLargestHubHeightCount(); }
  int GetNumberOfRows() const override { return GetNumberOfAdjustments(); }
  int GetNumberOfRowHeadingColumns() const override { return 0; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int /*row*/, int /*headingCol*/) const override { return {}; }
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  QString GetCellTooltip(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  static constexpr int kFixedColumns = 25;
  // The column that says why an adjustment was not made (the regression's).
  static constexpr int kReasonColumn = 11;

 private:
  QString GetFixedColumnText(aeolyx_engine_lib::CLongTermAdjustment& adjustment, int col) const;
  bool IsReferenceOfAnother(const aeolyx_engine_lib::CLongTermAdjustment& adjustment) const;
};

}  // namespace ui
