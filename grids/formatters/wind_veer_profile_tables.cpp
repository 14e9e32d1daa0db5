/*
 * Formats wind veer profiles as tables: one row per bin, hour, month or sector, a month-by-hour
 * grid of veer rates, the directions at the measured heights, and the fitted line. The divided
 * tables share one layout in a base class, which lays out the columns from the whole profile and
 * asks the derived class for row headings and row profiles. A row without a profile, a height
 * without time steps or a fit that is not valid gives a blank cell. The formatters point at their
 * results and read them when asked.
 */
#include "grids/formatters/wind_veer_profile_tables.h"

#include <algorithm>
#include <string>

#include "engine/analysis/statistics/profiles/wind_veer_breakdowns.h"
#include "engine/analysis/statistics/profiles/wind_veer_profile.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/string_utilities.h"
#include "grids/formatters/wind_shear_profile_tables.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaWindVeerProfile;

// The veer rate's units.
QString WithRateUnits(const char* text) {
  // The text must be plain UTF-8, as the degree sign is part of the units added in parentheses.
  return utilities::ToCString(utilities::AppendInParentheses(text, "\u00B0/100m"));
}

QString MonthShortName(int month) { return utilities::ToCString(date_time_functions::GetMonthShortName(month)); }

}  // namespace

// ---- The family base ----

QString CGridFormatterWindVeerProfile::GetTimeStepsText(const CVizadivaWindVeerProfile& profile) {
  // Gives one number for a profile whose heights may have different counts. The heights are
  // compared with the first one: 500, 500 and 500 read as 500, while 500, 480 and 500 read as
  // "varies". Without heights it is "0".
  const auto& heights = profile.GetMeasurements();
  if (heights.empty()) {
    return QStringLiteral("0");
  }
  const bool equal = std::all_of(heights.begin(), heights.end(), [&](const auto& height) {
    return height.m_iTimeSteps == heights.front().m_iTimeSteps;
  });
  return equal ? GetCountText(static_cast<std::uint64_t>(heights.front().m_iTimeSteps)) : QStringLiteral("varies");
}

QString CGridFormatterWindVeerProfile::GetDirectionText(const CVizadivaWindVeerProfile& profile,
                                                        std::size_t height) const {
  const auto& heights = profile.GetMeasurements();
  // The columns are laid out from the whole profile, so a row's own profile may have fewer heights
  // than the index asked for. A height without time steps has no mean direction, and a number
  // there would look like a real one.
  if (height >= heights.size() || heights[height].m_iTimeSteps == 0) {
    return {};
  }
  return GetFixedNumberText(heights[height].m_fDirection, m_iDecimalsDirection);
}

// Takes null as well as a fit that is not valid and gives a blank for both, so callers can pass on
// the result of a row lookup without testing it.
QString CGridFormatterWindVeerProfile::GetVeerRateText(const CVizadivaWindVeerProfile* profile) {
  return profile != nullptr && profile->IsFitValid() ? GetFixedNumberText(profile->GetVeerRate(), 2) : QString();
}

// ---- One division ----

std::size_t CGridFormatterWindVeerProfileDivided::GetNumberOfHeights() const {
  return GetWholeProfile().GetMeasurements().size();
}

// The columns run from leading ones, through one for each height, to the veer rate. With three
// leading columns and two heights there are six: 0 to 2, 3 and 4, then 5.
int CGridFormatterWindVeerProfileDivided::GetNumberOfColumns() const {
  return GetNumberOfLeadingColumns() + static_cast<int>(GetNumberOfHeights()) + 1;
}

// The default for a table whose leading column holds time steps; a table with other leading
// columns overrides this and GetLeadingCellText together.
QString CGridFormatterWindVeerProfileDivided::GetLeadingHeadingText(int /*col*/, int headingRow) const {
  return headingRow == 0 ? QStringLiteral("Time Steps") : QString();
}

QString CGridFormatterWindVeerProfileDivided::GetLeadingCellText(int /*col*/, int row) const {
  // The lookup may yield null for a row, which leaves the cell blank, whereas a profile without
  // heights shows "0".
  const CVizadivaWindVeerProfile* profile = GetRowProfile(row);
  return profile != nullptr ? GetTimeStepsText(*profile) : QString();
}

QString CGridFormatterWindVeerProfileDivided::GetColumnHeadingText(int col, int headingRow) const {
  if (col < -1 || col >= GetNumberOfColumns() || headingRow < 0 || headingRow > 1) {
    return {};
  }
  const bool top = headingRow == 0;
  if (col == -1) {
    return top ? QString() : QString::fromLatin1(GetCornerText());
  }
  const int leading = GetNumberOfLeadingColumns();
  // Derived classes are asked only about columns from 0 up to the number of leading ones, so they
  // may index by col without a test of their own.
  if (col < leading) {
    return GetLeadingHeadingText(col, headingRow);
  }
  const auto height = static_cast<std::size_t>(col - leading);
  const auto& heights = GetWholeProfile().GetMeasurements();
  if (height < heights.size()) {
    if (top) {
      // Only the first height carries the upper heading, because GetMergedCells joins the height
      // columns into one cell there.
      return height == 0 ? QStringLiteral("Vector Mean Wind Direction (\u00B0)") : QString();
    }
    return utilities::ToCString(heights[height].m_sLabel);
  }
  // What is left after the leading and height columns is the last column, the veer rate.
  return top ? QStringLiteral("Wind Veer") : WithRateUnits("Magnitude");
}

QString CGridFormatterWindVeerProfileDivided::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return GetDivisionHeading(row);
}

int CGridFormatterWindVeerProfileDivided::GetColumnWidth(int col) const {
  if (col == -1) {
    return GetRowHeadingWidth();
  }
  if (col < 0 || col >= GetNumberOfColumns()) {
    return CGridFormatterBasic::GetColumnWidth(col);
  }
  const int leading = GetNumberOfLeadingColumns();
  const int heights = static_cast<int>(GetNumberOfHeights());
  if (col < leading) {
    return 65;
  }
  if (col < leading + heights) {
    // A single height column has to hold the long direction heading alone, so it is wider; two or
    // more share the merged cell at 110 each.
    return heights < 2 ? 170 : 110;
  }
  return 110;
}

QString CGridFormatterWindVeerProfileDivided::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const int leading = GetNumberOfLeadingColumns();
  if (col < leading) {
    return GetLeadingCellText(col, row);
  }
  const CVizadivaWindVeerProfile* profile = GetRowProfile(row);
  const auto height = static_cast<std::size_t>(col - leading);
  // The test uses the number of heights of the whole profile, not of the row's profile. A row with
  // fewer heights thus gets blanks, and the veer rate stays in the last column.
  if (height < GetNumberOfHeights()) {
    return profile != nullptr ? GetDirectionText(*profile, height) : QString();
  }
  return GetVeerRateText(profile);
}

void CGridFormatterWindVeerProfileDivided::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  const int first = GetNumberOfLeadingColumns();
  // The last column is included in the range: with one leading column and three heights it runs
  // from 1 to 3. The -2 is the upper heading row.
  ranges.push_back({first, -2, first + static_cast<int>(GetNumberOfHeights()) - 1, -2});
}

// ---- By bin ----

CGridFormatterWindVeerProfileByBin::CGridFormatterWindVeerProfileByBin(
    const aeolyx_engine_lib::CVizadivaWindVeerProfileByBin* unit, int directionDecimals)
    : CGridFormatterWindVeerProfileDivided(directionDecimals), m_pVizadiva(unit) {}

int CGridFormatterWindVeerProfileByBin::GetNumberOfRows() const {
  // Bins lie between neighbouring edges, so five edges make four rows. Fewer than two edges
  // enclose no bin, and without the test an empty list would give -1 rows.
  const std::size_t edges = m_pVizadiva->m_afBinEdges.size();
  return edges >= 2 ? static_cast<int>(edges) - 1 : 0;
}

const CVizadivaWindVeerProfile* CGridFormatterWindVeerProfileByBin::GetRowProfile(int row) const {
  return GetProfileAt(m_pVizadiva->m_aBinProfiles, row);
}

// The undivided profile supplies the heights and their labels, so the columns do not depend on
// which bins have data.
const CVizadivaWindVeerProfile& CGridFormatterWindVeerProfileByBin::GetWholeProfile() const {
  return m_pVizadiva->m_Profile;
}

QString CGridFormatterWindVeerProfileByBin::GetLeadingHeadingText(int col, int headingRow) const {
  static constexpr const char* kBottom[] = {"Lower", "Upper", "in Bin"};
  if (headingRow == 1) {
    // The lower heading row has one word for each of the three leading columns; col must be 0 to
    // 2, which the caller's test against the leading columns has to ensure.
    return QString::fromLatin1(kBottom[col]);
  }
  if (col == 0) {
    return utilities::ToCString(utilities::AppendInParentheses("Bin Endpoints", m_pVizadiva->m_sBinColumnUnits));
  }
  // The endpoints heading stands over columns 0 and 1 as one cell, so column 1 has no text of its
  // own.
  return col == 2 ? QStringLiteral("Time Steps") : QString();
}

QString CGridFormatterWindVeerProfileByBin::GetLeadingCellText(int col, int row) const {
  // Column 2 is the time steps, which the base class already knows how to show.
  if (col == 2) {
    return CGridFormatterWindVeerProfileDivided::GetLeadingCellText(col, row);
  }
  const std::vector<float>& edges = m_pVizadiva->m_afBinEdges;
  // Row r lies between edges r and r + 1, so adding the column gives the lower edge for 0 and the
  // upper edge for 1: row 2 shows edges 2 and 3. Decimals are asked for with the full list of
  // edges, so that they need not vary with the single value.
  return GetFixedNumberText(edges[static_cast<std::size_t>(row + col)], m_endpointDecimals.Get(edges));
}

void CGridFormatterWindVeerProfileByBin::GetMergedCells(std::vector<SCellRange>& ranges) const {
  CGridFormatterWindVeerProfileDivided::GetMergedCells(ranges);
  // Put in front of the base class's range, so the ranges run from left to right; it joins the
  // lower and upper endpoint under one heading.
  ranges.insert(ranges.begin(), SCellRange{0, -2, 1, -2});
}

// ---- By hour ----

CGridFormatterWindVeerProfileByHour::CGridFormatterWindVeerProfileByHour(
    const aeolyx_engine_lib::CVizadivaWindVeerProfileByHour* unit, int directionDecimals)
    : CGridFormatterWindVeerProfileDivided(directionDecimals), m_pVizadiva(unit) {}

QString CGridFormatterWindVeerProfileByHour::GetDivisionHeading(int row) const { return GetHourOfDayHeading(row); }

// Rows are hours counted from 0, the same number that the row heading is made from, so heading and
// profile stay in step.
const CVizadivaWindVeerProfile* CGridFormatterWindVeerProfileByHour::GetRowProfile(int row) const {
  return GetProfileAt(m_pVizadiva->m_aHourProfiles, row);
}

const CVizadivaWindVeerProfile& CGridFormatterWindVeerProfileByHour::GetWholeProfile() const {
  return m_pVizadiva->m_Profile;
}

// ---- By month ----

CGridFormatterWindVeerProfileByMonth::CGridFormatterWindVeerProfileByMonth(
    const aeolyx_engine_lib::CVizadivaWindVeerProfileByMonth* unit, int directionDecimals)
    : CGridFormatterWindVeerProfileDivided(directionDecimals), m_pVizadiva(unit) {}

// Month numbers start at 0 here, so the row number serves as both the month and the index into the
// month profiles.
QString CGridFormatterWindVeerProfileByMonth::GetDivisionHeading(int row) const { return MonthShortName(row); }

const CVizadivaWindVeerProfile* CGridFormatterWindVeerProfileByMonth::GetRowProfile(int row) const {
  return GetProfileAt(m_pVizadiva->m_aMonthProfiles, row);
}

const CVizadivaWindVeerProfile& CGridFormatterWindVeerProfileByMonth::GetWholeProfile() const {
  return m_pVizadiva->m_Profile;
}

// ---- By sector ----

CGridFormatterWindVeerProfileBySector::CGridFormatterWindVeerProfileBySector(
    const aeolyx_engine_lib::CVizadivaWindVeerProfileBySector* unit, int directionDecimals)
    : CGridFormatterWindVeerProfileDivided(directionDecimals), m_pVizadiva(unit) {}

int CGridFormatterWindVeerProfileBySector::GetNumberOfRows() const {
  return static_cast<int>(m_pVizadiva->m_aSectorProfiles.size());
}

int CGridFormatterWindVeerProfileBySector::GetNumberOfColumns() const {
  // Without sectors the table shrinks to two columns instead of showing a column for each height
  // above no rows.
  return GetNumberOfRows() == 0 ? 2 : CGridFormatterWindVeerProfileDivided::GetNumberOfColumns();
}

QString CGridFormatterWindVeerProfileBySector::GetDivisionHeading(int row) const {
  // The label depends on how many sectors the circle is divided into as well as on the row, so
  // both are passed.
  return GetPreferredSectorLabel(row, GetNumberOfRows());
}

const CVizadivaWindVeerProfile* CGridFormatterWindVeerProfileBySector::GetRowProfile(int row) const {
  return GetProfileAt(m_pVizadiva->m_aSectorProfiles, row);
}

const CVizadivaWindVeerProfile& CGridFormatterWindVeerProfileBySector::GetWholeProfile() const {
  return m_pVizadiva->m_Profile;
}

QString CGridFormatterWindVeerProfileBySector::GetLeadingHeadingText(int /*col*/, int headingRow) const {
  return headingRow == 0 ? QStringLiteral("Time Steps") : QString();
}

void CGridFormatterWindVeerProfileBySector::GetMergedCells(std::vector<SCellRange>& ranges) const {
  CGridFormatterWindVeerProfileDivided::GetMergedCells(ranges);
  // Joins the two heading rows over the time-steps column, where the lower heading has no text.
  ranges.push_back({0, -2, 0, -1});
}

// ---- By month and hour ----

CGridFormatterWindVeerProfileByMonthAndHour::CGridFormatterWindVeerProfileByMonthAndHour(
    const aeolyx_engine_lib::CVizadivaWindVeerProfileByMonthAndHour* unit, int directionDecimals)
    : CGridFormatterWindVeerProfile(directionDecimals), m_pVizadiva(unit) {}

QString CGridFormatterWindVeerProfileByMonthAndHour::GetColumnHeadingText(int col, int headingRow) const {
  // The size is fixed: columns 0 to 11 are the months, column 12 is the year as a whole, and -1 is
  // the heading of the hours.
  if (col < -1 || col > 12 || headingRow < 0 || headingRow > 1) {
    return {};
  }
  if (headingRow == 0) {
    // The title is given to column 0 only, since GetMergedCells spreads that cell over columns 0
    // to 12.
    return col == 0 ? WithRateUnits("Wind Veer Rate") : QString();
  }
  if (col == -1) {
    return QStringLiteral("Hour");
  }
  return col == 12 ? QStringLiteral("All") : MonthShortName(col);
}

QString CGridFormatterWindVeerProfileByMonthAndHour::GetRowHeadingText(int row, int headingCol) const {
  return headingCol == 0 ? GetHourOfDayHeading(row) : QString();
}

QString CGridFormatterWindVeerProfileByMonthAndHour::GetCellText(int col, int row) const {
  if (col < 0 || col > 12 || row < 0 || row > 23) {
    return {};
  }
  const auto& months = m_pVizadiva->m_aMonths;
  // The last column does not average the months beside it; it shows the fit of the profile for
  // that hour over all months together.
  if (col == 12) {
    return GetVeerRateText(GetProfileAt(m_pVizadiva->m_ByHour.m_aHourProfiles, row));
  }
  // The list of months may be shorter than twelve, for instance in an empty result, and a month
  // beyond its end is left blank.
  return static_cast<std::size_t>(col) < months.size()
             ? GetVeerRateText(GetProfileAt(months[static_cast<std::size_t>(col)].m_aHourProfiles, row))
             : QString();
}

// Clears the vector first, so ranges from an earlier call do not pile up.
void CGridFormatterWindVeerProfileByMonthAndHour::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  ranges.push_back({0, -2, 12, -2});
}

// ---- Directions ----

CGridFormatterWindVeerProfileDirections::CGridFormatterWindVeerProfileDirections(
    const CVizadivaWindVeerProfile* profile, int directionDecimals)
    : CGridFormatterWindVeerProfile(directionDecimals), m_pVizadiva(profile) {}

// One row per measured height, in the order in which the profile holds them; there is no row for
// the fit.
int CGridFormatterWindVeerProfileDirections::GetNumberOfRows() const {
  return static_cast<int>(m_pVizadiva->GetMeasurements().size());
}

QString CGridFormatterWindVeerProfileDirections::GetColumnHeadingText(int col, int headingRow) const {
  // Headings are split over two rows, so "Time" and "Steps" read as one. The first column has
  // nothing in the lower row because its two cells are merged.
  static constexpr const char* kHeadings[2][4] = {
      {"Wind Direction Sensor", "Height", "Time", "Vector Mean"},
      {"", "(m)", "Steps", "Wind Dir. (\u00B0)"},
  };
  if (col < 0 || col > 3 || headingRow < 0 || headingRow > 1) {
    return {};
  }
  return QString::fromUtf8(kHeadings[headingRow][col]);
}

QString CGridFormatterWindVeerProfileDirections::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // Rows are numbered from 1 for the reader, while the index into the measurements starts at 0.
  return QString::number(row + 1);
}

int CGridFormatterWindVeerProfileDirections::GetColumnWidth(int col) const {
  static constexpr int kWidths[] = {130, 50, 65, 100};
  if (col == -1) {
    return 25;
  }
  // The widths are in column order and match the four headings; a column added to one list needs
  // an entry in the other.
  return col >= 0 && col < 4 ? kWidths[col] : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterWindVeerProfileDirections::GetCellText(int col, int row) const {
  if (col < 0 || col > 3 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto index = static_cast<std::size_t>(row);
  const auto& height = m_pVizadiva->GetMeasurements()[index];
  switch (col) {
    case 0:
      return utilities::ToCString(height.m_sLabel);
    case 1:
      // The decimals come from the profile and not from the single height, so the heights in this
      // column are written alike.
      return GetFixedNumberText(height.m_fHeight, m_pVizadiva->GetHeightDecimals());
    case 2:
      return GetCountText(static_cast<std::uint64_t>(height.m_iTimeSteps));
    default:
      // Goes through the shared helper, so a height without time steps shows its count but no
      // direction.
      return GetDirectionText(*m_pVizadiva, index);
  }
}

int CGridFormatterWindVeerProfileDirections::GetAlignment(int col, int row) const {
  if (col < 0 || row < 0) {
    return 36;
  }
  return col == 0 ? 1 : 2;
}

void CGridFormatterWindVeerProfileDirections::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  // Column 0 is merged over both heading rows, -2 and -1, and not sideways like the titles of the
  // divided tables.
  ranges.push_back({0, -2, 0, -1});
}

// ---- The fitted line ----

CGridFormatterWindVeerProfileResults::CGridFormatterWindVeerProfileResults(const CVizadivaWindVeerProfile* profile,
                                                                           int directionDecimals)
    : CGridFormatterWindVeerProfile(directionDecimals), m_pVizadiva(profile) {}

QString CGridFormatterWindVeerProfileResults::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow != 0 || col < 0 || col > 1) {
    return {};
  }
  return col == 0 ? QStringLiteral("Quantity") : QStringLiteral("Value");
}

int CGridFormatterWindVeerProfileResults::GetColumnWidth(int col) const {
  if (col == -1) {
    // The row-heading column is given no width, which leaves the quantity and its value as the
    // visible columns.
    return 0;
  }
  if (col == 0) {
    return 100;
  }
  return col == 1 ? 60 : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterWindVeerProfileResults::GetCellText(int col, int row) const {
  if (col < 0 || col > 1 || row < 0 || row > 1) {
    return {};
  }
  if (col == 0) {
    // The labels are given before the fit is looked at, so they stay in place when the values
    // beside them are blank.
    return row == 0 ? QStringLiteral("Intercept (\u00B0)") : WithRateUnits("Slope");
  }
  if (row == 1) {
    // The slope is the same figure as the veer rate in the divided tables and uses the same
    // helper, with two decimals and a blank for a fit that is not valid.
    return GetVeerRateText(m_pVizadiva);
  }
  // The intercept does not pass through that helper and needs its own test; without it the row
  // would show a number that no valid fit supports.
  if (!m_pVizadiva->IsFitValid()) {
    return {};
  }
  // Three significant digits, zeros kept.
  return QString::fromStdString(
      utilities::FloatToString(m_pVizadiva->GetIntercept(), utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, true));
}

int CGridFormatterWindVeerProfileResults::GetAlignment(int col, int row) const {
  if (col < 0 || row < 0) {
    return 36;
  }
  return col == 0 ? 1 : 2;
}

}  // namespace ui
