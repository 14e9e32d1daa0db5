#pragma once
// What the extreme-wind analysis observed in its column: the mean speed,
// the time, speed and direction of the peak and the Weibull shape factors
// of the means and, with gust data, of the gusts. The methods' estimates
// are a table of their own.

#include <QString>
#include <cstdint>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaExtremeWind;
}

namespace ui {

// The 16-point compass name of a direction in degrees; N outside 0 to 360.
QString GetCompassNameOfDirection(float degrees);

class CGridFormatterExtremeWindObservations : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter.
  explicit CGridFormatterExtremeWindObservations(const aeolyx_engine_lib::CVizadivaExtremeWind& unit);

  int GetNumberOfColumns() const override { return 1; }
  // A row for the gusts' shape factor only with gust data.
  int GetNumberOfRows() const override { return m_bGusts ? 6 : 5; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // Empty where the unit has no such observation.
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaExtremeWind* m_pnsExtremeWind;
  bool m_bGusts;
  std::int64_t m_nDecimalsSpeed;
  std::int64_t m_nDecimalsDirection;
};

}  // namespace ui
