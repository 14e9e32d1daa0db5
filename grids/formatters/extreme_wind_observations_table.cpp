/*
 * Shows what an extreme-wind unit observed as one column of texts beside named rows. The
 * constructor fixes the gust flag, and with it the number of rows, as well as the decimals; the
 * cell values are read from the unit at each call. A unit generated anew therefore needs a new
 * formatter. Each cell checks for itself whether its observation exists and is blank if not.
 */
#include "grids/formatters/extreme_wind_observations_table.h"

#include <string>

#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/display/number_format.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

std::string FixedText(float value, std::int64_t decimals) {
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, static_cast<int>(decimals), true);
}

}  // namespace

// Sectors are 22.5 degrees wide and centred on their names, so half a sector is added before
// dividing: 225 becomes 236.25, and 236.25 / 22.5 = 10.5 is cut to index 10, SW. Values outside
// the range, and NaN, which fails both comparisons, keep index 0.
QString GetCompassNameOfDirection(float degrees) {
  std::int32_t index = 0;
  if (degrees >= 0.0f && degrees < 360.0f) {
    float shifted = degrees + 11.25f;
    // From 348.75 degrees on the sum reaches the full circle and belongs to north again. Without
    // the wrap the index would be 16, one past the last of the 16 names.
    if (shifted >= 360.0f) {
      shifted -= 360.0f;
    }
    index = static_cast<std::int32_t>(shifted / 22.5f);
  }
  return utilities::ToCString(aeolyx_engine_lib::GetCompassPointName(index, 16));
}

CGridFormatterExtremeWindObservations::CGridFormatterExtremeWindObservations(
    const aeolyx_engine_lib::CVizadivaExtremeWind& unit)
    : m_pnsExtremeWind(&unit),
      m_bGusts(unit.m_statsGusts.m_nCount != 0),
      m_nDecimalsSpeed(unit.m_nDecimalsSpeed),
      m_nDecimalsDirection(unit.m_nDecimalsDirection) {}

QString CGridFormatterExtremeWindObservations::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow != 0) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Quantity");
  }
  return col == 0 ? QStringLiteral("Observed Value") : QString();
}

QString CGridFormatterExtremeWindObservations::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0) {
    return {};
  }
  switch (row) {
    case 0:
      return QStringLiteral("Mean wind speed (m/s)");
    case 1:
      return QStringLiteral("Time of peak speed");
    case 2:
      return QStringLiteral("Peak wind speed (m/s)");
    case 3:
      return QStringLiteral("Direction of peak speed");
    case 4:
      // The plain name is enough while there is only one shape factor; with gusts the two rows
      // have to be told apart.
      return m_bGusts ? QStringLiteral("Weibull k of means") : QStringLiteral("Weibull k");
    case 5:
      return m_bGusts ? QStringLiteral("Weibull k of gusts") : QString();
    default:
      return {};
  }
}

int CGridFormatterExtremeWindObservations::GetColumnWidth(int col) const {
  if (col == -1) {
    return 135;
  }
  if (col == 0) {
    return 120;
  }
  return col < 0 ? 40 : 75;
}

QString CGridFormatterExtremeWindObservations::GetCellText(int col, int row) const {
  if (col != 0) {
    return {};
  }
  const aeolyx_engine_lib::CVizadivaExtremeWind& unit = *m_pnsExtremeWind;
  const bool speeds = unit.m_statsSpeed.m_nCount != 0;
  // A negative peak speed means that there is no peak, while 0 counts as one. Rows 1 to 3 all
  // depend on this, even if the unit still holds a time or a direction.
  const bool peak = unit.m_fPeakSpeed >= 0.0f;
  std::string text;
  switch (row) {
    case 0:
      text = speeds ? FixedText(unit.m_statsSpeed.m_fMean, m_nDecimalsSpeed) : std::string();
      break;
    case 1:
      // The user's short date, hours and minutes.
      text = peak ? date_time_functions::FormatDateTime(unit.m_drPeakInterval.GetMidpoint(), 2, 3, ' ', false, false)
                  : std::string();
      break;
    case 2:
      text = peak ? FixedText(unit.m_fPeakSpeed, m_nDecimalsSpeed) : std::string();
      break;
    case 3:
      if (peak && unit.m_fPeakDirection != aeolyx_engine_lib::MissingValue) {
        // The name is taken from the unrounded direction: with no decimals, 348.74 shows as 349
        // but is still NNW.
        text = FixedText(unit.m_fPeakDirection, m_nDecimalsDirection) + "\u00B0 (" +
               GetCompassNameOfDirection(unit.m_fPeakDirection).toStdString() + ")";
      }
      break;
    case 4:
      // Both conditions are needed: a shape factor left in the unit is not shown when no speeds
      // were counted. Shape factors have three decimals whatever the unit's decimals for speeds
      // are.
      text = speeds && unit.m_statsSpeed.m_Weibull.IsFitted() ? FixedText(unit.m_statsSpeed.m_Weibull.m_fK, 3)
                                                               : std::string();
      break;
    case 5:
      text = m_bGusts && unit.m_statsGusts.m_Weibull.IsFitted() ? FixedText(unit.m_statsGusts.m_Weibull.m_fK, 3)
                                                                 : std::string();
      break;
    default:
      break;
  }
  return utilities::ToCString(text);
}

int CGridFormatterExtremeWindObservations::GetAlignment(int col, int row) const {
  // Tested before the columns, so the corner above the row headings is aligned like the other
  // column headings.
  if (row < 0) {
    return 36;
  }
  if (col == -1) {
    return 1;
  }
  return col >= 0 ? 2 : 36;
}

}  // namespace ui
