/*
 * Answers the grid's questions about the extreme-wind tables, one cell at a time: text, width,
 * alignment and colour by column and row. Column -1 holds the row headings, data start at 0 and
 * heading rows have negative row numbers in the alignment calls. The formatters read their result
 * through a raw pointer on each call and keep no copy, so a changed result shows at the next
 * query. That pointer must be set before cells are asked for, while the units pointer may be null.
 * Texts asked for outside a table come back empty.
 */
#include "grids/formatters/extreme_winds_tables.h"

#include <cmath>
#include <string>

#include "engine/analysis/statistics/extremes/extreme_wind_ewts.h"
#include "engine/analysis/statistics/extremes/extreme_wind_mis.h"
#include "engine/analysis/statistics/extremes/extreme_wind_pm.h"
#include "engine/analysis/statistics/extremes/extreme_wind_settings.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/display/number_format.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/time/year_month.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// The style argument of FormatDateTime; the storm test builds its expected times with the same 2,
// so both must change together.
constexpr int kShortDateStyle = 2;
// Goes with a storm's m_bValid being false, whereas its cell texts go by the sample count.
const platform::ColorRef kStormWithoutData = platform::MakeColorRef(255, 220, 220);

// Null units give an empty text, which the storm heading and the period heading then treat
// differently.
QString GetUnitsText(const aeolyx_engine_lib::CVizadivaUnitBase* units) {
  return units == nullptr ? QString() : GetUnitsTextOrLabel(units->m_iUnits, units->m_sUnitsLabel);
}

// The heading rows and the row headings' column centred, the row headings
// at the top left, the values at the top right.
int GetMethodTableAlignment(int col, int row) {
  // Tested before the column so that the corner, column -1 of a heading row, is centred and not
  // set top left.
  if (row < 0) {
    return 36;
  }
  if (col == -1) {
    return 1;
  }
  // Only columns left of -1 still reach the 36 here: (-2, 0) gives 36, (1, 2) gives 2.
  return col < 0 ? 36 : 2;
}

// "Jan 2015".
QString GetMonthText(const aeolyx_engine_lib::CYearMonth& month) {
  // The month name is looked up from 0, so month 1 asks for name 0. The year must come out without
  // a thousands separator.
  return QString::fromLatin1(date_time_functions::GetMonthShortName(month.m_iMonthOneIndexed - 1)) +
         QLatin1Char(' ') +
         utilities::ToCString(utilities::UInt64ToString(static_cast<std::uint64_t>(month.m_iYear), false));
}

}  // namespace

// ---- EWTS II ----------------------------------------------------------------

QString CGridFormatterExtremeWindsEWTS::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow != 0) {
    return {};
  }
  switch (col) {
    case -1:
      return QStringLiteral("Method");
    case 0:
      return QStringLiteral("Vref / Vave");
    case 1:
      return QStringLiteral("Vref");
    default:
      return {};
  }
}

QString CGridFormatterExtremeWindsEWTS::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0) {
    return {};
  }
  switch (row) {
    case 0:
      return QStringLiteral("Exact");
    case 1:
      return QStringLiteral("Gumbel");
    case 2:
      return QStringLiteral("Davenport");
    default:
      return {};
  }
}

// Columns outside the table get a width too: 40 left of column -1, 75 right of the last one.
int CGridFormatterExtremeWindsEWTS::GetColumnWidth(int col) const {
  if (col == -1) {
    return 80;
  }
  if (col < 0) {
    return 40;
  }
  return col <= 1 ? 70 : 75;
}

QString CGridFormatterExtremeWindsEWTS::GetCellText(int col, int row) const {
  // Besides keeping to the table, this lets the last branch of the ratio choice below stand for
  // row 2 alone.
  if (row < 0 || row > 2 || col < 0 || col > 1) {
    return {};
  }
  // Of no speed there is no k, no mean and no Vref.
  if (!aeolyx_engine_lib::CFigureOutcome::OfValues(m_pResult->m_nCount).IsMade()) {
    return {};
  }
  const float k = m_pResult->m_fWeibullK;
  using aeolyx_engine_lib::CVizadivaExtremeWindEWTS;
  // The order must match GetRowHeadingText, as nothing else ties a ratio to its name.
  const double ratio = row == 0   ? CVizadivaExtremeWindEWTS::RatioExact(k)
                       : row == 1 ? CVizadivaExtremeWindEWTS::RatioGumbel(k)
                                  : CVizadivaExtremeWindEWTS::RatioDavenport(k);
  // Both columns start from this one float, and the speed uses it unrounded. At k = 2 and 7.5 m/s
  // the cells show 4.21 and 31.60, though 4.21 * 7.5 would give only 31.58.
  const auto narrowed = static_cast<float>(ratio);
  if (col == 0) {
    return utilities::ToCString(utilities::FloatToString(narrowed, utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, true));
  }
  return GetFixedNumberText(narrowed * m_pResult->m_fMeanSpeed, m_nDecimals);
}

int CGridFormatterExtremeWindsEWTS::GetAlignment(int col, int row) const { return GetMethodTableAlignment(col, row); }

// ---- Results ----------------------------------------------------------------

int CGridFormatterExtremeWindsResults::GetNumberOfRows() const {
  return static_cast<int>(m_pResults->m_aResults.size());
}

QString CGridFormatterExtremeWindsResults::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 0) {
    if (col != 0) {
      return {};
    }
    // The kind is read at each call; one that is neither of the two leaves the heading empty.
    switch (m_pResults->m_eLabelKind) {
      case aeolyx_engine_lib::CVizadivaExtremeWindResults::REFERENCE_SPEED:
        return QStringLiteral("Vref (50 yr)");
      case aeolyx_engine_lib::CVizadivaExtremeWindResults::EXTREME_GUST:
        return QStringLiteral("Ve50");
      default:
        return {};
    }
  }
  if (headingRow != 1) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Method");
  }
  return col == 0 ? QStringLiteral("(m/s)") : QString();
}

QString CGridFormatterExtremeWindsResults::GetRowHeadingText(int row, int headingCol) const {
  // The range is checked before the cast, since a negative row would turn into a huge index.
  return headingCol == 0 && row >= 0 && row < GetNumberOfRows()
             ? utilities::ToCString(m_pResults->m_aResults[static_cast<std::size_t>(row)].m_sName)
             : QString();
}

int CGridFormatterExtremeWindsResults::GetColumnWidth(int col) const {
  if (col == -1) {
    return 180;
  }
  if (col < 0) {
    return 40;
  }
  return col == 0 ? 70 : 75;
}

QString CGridFormatterExtremeWindsResults::GetCellText(int col, int row) const {
  if (col != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const float value = m_pResults->m_aResults[static_cast<std::size_t>(row)].m_fValue;
  // A method that found no speed.
  if (std::isnan(value) || value < 0.0f) {
    return QStringLiteral("n/a");
  }
  // The decimals come with the results here; the other tables carry their own m_nDecimals.
  return GetFixedNumberText(value, static_cast<int>(m_pResults->m_nDecimals));
}

int CGridFormatterExtremeWindsResults::GetAlignment(int col, int row) const { return GetMethodTableAlignment(col, row); }

// ---- Independent storms -------------------------------------------------------

int CGridFormatterIndependentStorms::GetNumberOfRows() const { return static_cast<int>(m_pResult->m_aStorms.size()); }

QString CGridFormatterIndependentStorms::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow != 0) {
    return {};
  }
  switch (col) {
    case -1:
      return QStringLiteral("Storm");
    case 0:
      return QStringLiteral("Storm Start");
    case 1:
      return QStringLiteral("Storm End");
    case 2:
      return QStringLiteral("Storm Peak");
    case 3: {
      const QString units = GetUnitsText(m_pUnits);
      // The parentheses go with the units: "Peak Value (m/s)", but plain "Peak Value" when the
      // text is empty.
      return units.isEmpty() ? QStringLiteral("Peak Value") : QStringLiteral("Peak Value (") + units + QLatin1Char(')');
    }
    default:
      return {};
  }
}

QString CGridFormatterIndependentStorms::GetRowHeadingText(int row, int /*headingCol*/) const {
  // Storms are numbered by position, so row 0 reads "1" and row 999 reads "1,000".
  return row >= 0 && row < GetNumberOfRows() ? GetCountText(static_cast<std::uint64_t>(row) + 1) : QString();
}

int CGridFormatterIndependentStorms::GetColumnWidth(int col) const {
  if (col < 0) {
    return 40;
  }
  if (col <= 2) {
    return 125;
  }
  return col == 3 ? 110 : 75;
}

QString CGridFormatterIndependentStorms::GetCellText(int col, int row) const {
  if (row < 0 || row >= GetNumberOfRows() || col < 0 || col > 3) {
    return {};
  }
  const aeolyx_engine_lib::CVizadivaExtremeWindMIS::CStorm& storm = m_pResult->m_aStorms[static_cast<std::size_t>(row)];
  // Blanks all four cells, start and end included, even if the range is set. The row keeps its
  // number and its background.
  if (storm.m_stats.m_nCount == 0) {
    return {};
  }
  if (col == 3) {
    return GetFixedNumberText(storm.m_stats.m_fMax, m_nDecimals);
  }
  // Column 3 has returned above and the range check leaves 0 to 2, so the last branch is the peak
  // time.
  const aeolyx_engine_lib::SDateTime& time =
      col == 0 ? storm.m_drRange.GetStart() : (col == 1 ? storm.m_drRange.GetEnd() : storm.m_dtPeak);
  // As fine as the data's time stamps need.
  return utilities::ToCString(date_time_functions::FormatDateTime(
      time, kShortDateStyle, date_time_functions::GetTimeStampPrecision(m_pResult->m_timeSeries), ' ', false, false));
}

platform::ColorRef CGridFormatterIndependentStorms::GetBackgroundColor(int col, int row) const {
  if (row < 0 || row >= GetNumberOfRows() || col < 0 || col > 3) {
    return m_crBackground;
  }
  // The flag alone decides: a storm with samples but m_bValid false shows its values on light red.
  return m_pResult->m_aStorms[static_cast<std::size_t>(row)].m_bValid ? platform::MakeColorRef(255, 255, 255)
                                                                      : kStormWithoutData;
}

// ---- Periodic maxima ----------------------------------------------------------

int CGridFormatterPeriodicExtremeWinds::GetNumberOfRows() const {
  return static_cast<int>(m_pResult->m_aPeriods.size());
}

QString CGridFormatterPeriodicExtremeWinds::GetColumnHeadingText(int col, int headingRow) const {
  if (col == -1) {
    // Both heading rows give the same text, so the corner reads the same whichever row it is taken
    // from.
    return headingRow == 0 || headingRow == 1 ? QStringLiteral("Time Period") : QString();
  }
  if (col < 0 || col > 3) {
    return {};
  }
  if (headingRow == 0) {
    static const char* const kTop[] = {"Possible", "Valid", "DCR", "Peak Value"};
    return QString::fromLatin1(kTop[col]);
  }
  if (headingRow != 1) {
    return {};
  }
  static const char* const kBottom[] = {"Data Points", "Data Points", "(%)"};
  // kBottom ends at column 2, so column 3 must branch off before the index. Its parentheses stay
  // even when the units text is empty.
  return col < 3 ? QString::fromLatin1(kBottom[col]) : QLatin1Char('(') + GetUnitsText(m_pUnits) + QLatin1Char(')');
}

QString CGridFormatterPeriodicExtremeWinds::GetRowHeadingText(int row, int /*headingCol*/) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const aeolyx_engine_lib::CYearMonth first = m_pResult->GetPeriodYearMonth(row);
  const std::int64_t months = static_cast<std::int64_t>(m_pResult->m_nMonthsPerPeriod);
  // Months from January 0 of year 0 to the period's last month.
  const std::int64_t lastIndex = first.m_iMonthOneIndexed - 1 + (months > 0 ? months - 1 : 0);
  // Whole twelves carry into the year and the rest goes back to counting from 1: 12 / 12 adds one
  // year and 12 % 12 + 1 is month 1, hence Jan 2016.
  const aeolyx_engine_lib::CYearMonth last(first.m_iYear + lastIndex / 12, lastIndex % 12 + 1);
  return last == first ? GetMonthText(first) : GetMonthText(first) + QStringLiteral(" to ") + GetMonthText(last);
}

int CGridFormatterPeriodicExtremeWinds::GetColumnWidth(int col) const {
  if (col == -1) {
    return 130;
  }
  if (col < 0) {
    return 40;
  }
  static const int kWidths[] = {70, 70, 60, 75};
  return col <= 3 ? kWidths[col] : 75;
}

QString CGridFormatterPeriodicExtremeWinds::GetCellText(int col, int row) const {
  if (row < 0 || row >= GetNumberOfRows() || col < 0 || col > 3) {
    return {};
  }
  const aeolyx_engine_lib::CStatsDataColumn& stats = m_pResult->m_aPeriods[static_cast<std::size_t>(row)].m_stats;
  // Without possible steps the row keeps its heading but shows no numbers, not even zeros. With
  // possible steps and none valid, the counts and the rate are still written.
  if (stats.m_nPossibleTimeSteps == 0) {
    return {};
  }
  switch (col) {
    case 0:
      return GetCountText(stats.m_nPossibleTimeSteps);
    case 1:
      return GetCountText(stats.m_nCount);
    case 2:
      return GetFixedNumberText(stats.GetDataRecoveryRate(), 1);
    default:
      // The peak of no valid step is none.
      return GetCountedNumberText(stats.m_fMax, stats.m_nCount, m_nDecimals);
  }
}

// Shared by both colour methods so that text and background change together. Headings and cells
// outside the table answer false and keep the normal colours; the range tests must stay ahead of
// the index.
bool CGridFormatterPeriodicExtremeWinds::IsInvalidPeriodCell(int col, int row) const {
  return row >= 0 && row < GetNumberOfRows() && col >= 0 && col <= 3 &&
         !m_pResult->m_aPeriods[static_cast<std::size_t>(row)].m_bValid;
}

platform::ColorRef CGridFormatterPeriodicExtremeWinds::GetTextColor(int col, int row) const {
  return IsInvalidPeriodCell(col, row) ? m_crGrey : m_crText;
}

platform::ColorRef CGridFormatterPeriodicExtremeWinds::GetBackgroundColor(int col, int row) const {
  return IsInvalidPeriodCell(col, row) ? m_crNearWhite : m_crBackground;
}

}  // namespace ui
