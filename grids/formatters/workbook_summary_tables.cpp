/*
 * Turns two calculated summaries into texts, headings, widths, alignments and merged ranges for
 * three tables: datasets with site and length of record, the same without the site, and UTM
 * positions with monitoring heights. The formatters hold only a pointer to their summary and read
 * it at every call, so it must outlive them. The first two share headings and text helpers and end
 * in a totals row, whose index is the number of datasets; the third has no totals. A column is
 * known by its number in the heading and width arrays, the switches, the alignments and the merged
 * ranges, so moving one means changing them all together.
 */
#include "grids/formatters/workbook_summary_tables.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/statistics/summaries/workbook_summary.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/site/site_not_known.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// The totals row is this much darker than the background.
constexpr int kWorkbookTotalsShade = 8;

// Indexed by column, then heading line: 0 is the upper line (grid row -2), 1 the lower (grid row
// -1). Most empty texts lie under a merged range from GetMergedCells, as "Site Coordinates" spans
// columns 2 and 3. The table of periods of record also picks its headings from here by index, so
// reordering affects both.
constexpr std::array<std::array<const char*, 2>, 8> kWorkbookHeadings = {{
    {"Dataset", ""},
    {"Nickname", ""},
    {"Site Coordinates", "Latitude"},
    {"", "Longitude"},
    {"Elevation", "(m)"},
    {"Period of Record", ""},
    {"Quantity of Data", "Years"},
    {"", "Data Points"},
}};

// One width per entry of kWorkbookHeadings, in the same order.
constexpr std::array<int, 8> kWorkbookWidths = {300, 85, 75, 75, 58, 145, 58, 80};

QString WorkbookNumber(float value, std::int64_t decimals) {
  return utilities::ToCString(
      utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, static_cast<int>(decimals), true));
}

QString WorkbookCount(std::int64_t count) {
  // The count must not be negative: the cast would turn -1 into 18,446,744,073,709,551,615.
  return GetCountText(static_cast<std::uint64_t>(count));
}

// The span of the record with none of the display options.
QString RecordPeriodText(const aeolyx_engine_lib::CDateRange& period) {
  // The format follows the user's preferences, so the same record can read differently after they
  // change.
  return utilities::ToCString(
      aeolyx_engine_lib::GetUserPreferences().FormatTimeSpan(period.GetStart(), period.GetEnd().m_tp, false, false, false));
}

// The elevation in metres; "unknown" for one never given, not 0 m.
QString ElevationText(const aeolyx_engine_lib::CLocation& location, std::int64_t decimals) {
  // An elevation given as 0 has a value and prints as a number; only a missing one takes the text.
  const std::optional<float> metres = location.FindElevationInMetres();
  return metres ? WorkbookNumber(*metres, decimals) : QString::fromUtf8(aeolyx_engine_lib::kSiteNotKnownText);
}

// Negative for the southern and western hemispheres; in double precision,
// as the location holds it and its own texts show it (52.123456 stays
// 52.123456, where single precision printed 52.123455).
QString SignedCoordinate(double magnitude, char hemisphere, char negative, std::int64_t decimals) {
  // The magnitude is held without a sign, so the hemisphere letter decides it: 33.5 with 'S' and
  // two decimals gives -33.50, with 'N' 33.50. QString::number ignores the locale, so the decimal
  // separator is always a point.
  return QString::number(hemisphere == negative ? -magnitude : magnitude, 'f', static_cast<int>(decimals));
}

}  // namespace

CGridFormatterWorkbookSummary::CGridFormatterWorkbookSummary(const aeolyx_engine_lib::CVizadivaWorkbookSummary& unit)
    : m_pnsWorkbookSummary(&unit) {}

// One past the last dataset: with three datasets in rows 0 to 2, the totals are in row 3. It is
// therefore not a valid index into m_aRows.
int CGridFormatterWorkbookSummary::GetTotalsRow() const {
  return static_cast<int>(m_pnsWorkbookSummary->m_aRows.size());
}

// An empty summary still has one row, its totals.
int CGridFormatterWorkbookSummary::GetNumberOfRows() const { return GetTotalsRow() + 1; }

QString CGridFormatterWorkbookSummary::GetColumnHeadingText(int col, int headingRow) const {
  // The upper bound on the column also protects the heading array, so the number of columns must
  // not exceed its eight entries.
  if (headingRow < 0 || headingRow > 1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col < 0) {
    // The numbering column has text on the lower heading line only.
    return headingRow == 1 ? QStringLiteral("#") : QString();
  }
  // Latin-1 is enough while the headings are ASCII; a degree sign in a UTF-8 literal would come
  // out as two characters.
  return QString::fromLatin1(kWorkbookHeadings[static_cast<std::size_t>(col)][static_cast<std::size_t>(headingRow)]);
}

QString CGridFormatterWorkbookSummary::GetRowHeadingText(int row, int headingCol) const {
  // The totals row gets no number, so the last number shown equals the count of datasets.
  if (headingCol != 0 || row < 0 || row >= GetTotalsRow()) {
    return {};
  }
  return WorkbookCount(row + 1);
}

int CGridFormatterWorkbookSummary::GetColumnWidth(int col) const {
  if (col < 0) {
    return 30;
  }
  // A column past the array falls back to 130 and is never looked up.
  return col < static_cast<int>(kWorkbookWidths.size()) ? kWorkbookWidths[static_cast<std::size_t>(col)] : 130;
}

QString CGridFormatterWorkbookSummary::GetCellText(int col, int row) const {
  // The row is compared with > because the totals row itself is valid here.
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row > GetTotalsRow()) {
    return {};
  }
  const aeolyx_engine_lib::CVizadivaWorkbookSummary& unit = *m_pnsWorkbookSummary;
  // Must return before m_aRows is indexed below, since this row's index equals the size of the
  // vector.
  if (row == GetTotalsRow()) {
    switch (col) {
      // The label goes in the period column, directly left of the two sums.
      case 5:
        return QStringLiteral("Totals:");
      case 6:
        return WorkbookNumber(unit.m_fTotalYears, m_iDecimalsYears);
      case 7:
        return WorkbookCount(unit.m_nTotalDataPoints);
      default:
        return {};
    }
  }
  const auto& record = unit.m_aRows[static_cast<std::size_t>(row)];
  const aeolyx_engine_lib::CLocation& location = record.m_location;
  switch (col) {
    case 0:
      return utilities::ToCString(record.m_idDataset);
    case 1:
      return utilities::ToCString(record.m_sNickname);
    case 2:
    case 3:
      // A location never given is no place at 0, 0.
      if (!location.IsKnown()) {
        return QString::fromUtf8(aeolyx_engine_lib::kSiteNotKnownText);
      }
      return col == 2 ? SignedCoordinate(location.m_DD.m_dLatitude, location.m_DD.m_cLatitudeHemisphere, 'S',
                                         m_iDecimalsCoordinates)
                      : SignedCoordinate(location.m_DD.m_dLongitude, location.m_DD.m_cLongitudeHemisphere, 'W',
                                         m_iDecimalsCoordinates);
    case 4:
      // Elevation is decided apart from the IsKnown check on the coordinates, through its own
      // lookup.
      return ElevationText(location, m_iDecimalsElevation);
    case 5:
      return RecordPeriodText(record.m_period);
    case 6:
      return WorkbookNumber(record.m_fYears, m_iDecimalsYears);
    // With eight columns only column 7 gets here; a further column would also show the data points
    // until it has its own case.
    default:
      return WorkbookCount(record.m_nDataPoints);
  }
}

int CGridFormatterWorkbookSummary::GetAlignment(int col, int row) const {
  // Tested before the column, so the corner above the row numbers is aligned as a heading.
  if (row < 0) {
    return 36;
  }
  if (col < 0) {
    return 4;
  }
  // The period is aligned like the names in dataset rows, but in the totals row it holds "Totals:"
  // and takes the alignment of the figures.
  if (col == 0 || col == 1 || (col == 5 && row < GetTotalsRow())) {
    return 1;
  }
  return 2;
}

void CGridFormatterWorkbookSummary::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  // Ranges are first column, first row, last column, last row: this one joins the upper line of
  // columns 2 and 3, while {0, -2, 0, -1} joins both lines of column 0. Elevation, column 4, is
  // left out because both its lines have text.
  ranges.push_back({2, -2, 3, -2});
  ranges.push_back({0, -2, 0, -1});
  ranges.push_back({1, -2, 1, -1});
  ranges.push_back({5, -2, 5, -1});
  ranges.push_back({6, -2, 7, -2});
}

platform::ColorRef CGridFormatterWorkbookSummary::GetBackgroundColor(int col, int row) const {
  // Only the row is tested, so the totals row is shaded in its heading column as well.
  if (row == GetTotalsRow()) {
    return DarkenColor(m_crBackground, kWorkbookTotalsShade);
  }
  return CGridFormatterBasic::GetBackgroundColor(col, row);
}

CGridFormatterWorkbookPORs::CGridFormatterWorkbookPORs(const aeolyx_engine_lib::CVizadivaWorkbookSummary& unit)
    : m_pnsWorkbookSummary(&unit) {}

int CGridFormatterWorkbookPORs::GetNumberOfRows() const {
  // The extra row is the totals, so GetNumberOfRows() - 1 is its index in the methods below.
  return static_cast<int>(m_pnsWorkbookSummary->m_aRows.size()) + 1;
}

QString CGridFormatterWorkbookPORs::GetColumnHeadingText(int col, int headingRow) const {
  // The summary's headings without the site columns.
  static constexpr std::array<int, 5> kSummaryColumns = {0, 1, 5, 6, 7};
  if (headingRow < 0 || headingRow > 1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col < 0) {
    return headingRow == 1 ? QStringLiteral("#") : QString();
  }
  // Two steps: column 3 here maps to summary column 6, giving "Quantity of Data" over "Years".
  // Column 4 maps to 7, whose upper text is empty because the range from column 3 covers it.
  return QString::fromLatin1(
      kWorkbookHeadings[static_cast<std::size_t>(kSummaryColumns[static_cast<std::size_t>(col)])][static_cast<std::size_t>(headingRow)]);
}

QString CGridFormatterWorkbookPORs::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows() - 1) {
    return {};
  }
  return WorkbookCount(row + 1);
}

int CGridFormatterWorkbookPORs::GetColumnWidth(int col) const {
  // The same widths as entries 0, 1, 5, 6 and 7 of kWorkbookWidths, held separately, so a change
  // there does not reach this table.
  static constexpr std::array<int, 5> kPORWidths = {300, 85, 145, 58, 80};
  if (col < 0) {
    return 30;
  }
  return col < static_cast<int>(kPORWidths.size()) ? kPORWidths[static_cast<std::size_t>(col)] : 75;
}

QString CGridFormatterWorkbookPORs::GetCellText(int col, int row) const {
  const aeolyx_engine_lib::CVizadivaWorkbookSummary& unit = *m_pnsWorkbookSummary;
  const int totals = static_cast<int>(unit.m_aRows.size());
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row > totals) {
    return {};
  }
  // As in the full summary, this must come before the lookup in m_aRows; columns 2 to 4 here
  // correspond to 5 to 7 there.
  if (row == totals) {
    switch (col) {
      case 2:
        return QStringLiteral("Totals:");
      case 3:
        return WorkbookNumber(unit.m_fTotalYears, m_iDecimalsYears);
      case 4:
        return WorkbookCount(unit.m_nTotalDataPoints);
      default:
        return {};
    }
  }
  const auto& record = unit.m_aRows[static_cast<std::size_t>(row)];
  switch (col) {
    case 0:
      return utilities::ToCString(record.m_idDataset);
    case 1:
      return utilities::ToCString(record.m_sNickname);
    case 2:
      return RecordPeriodText(record.m_period);
    case 3:
      return WorkbookNumber(record.m_fYears, m_iDecimalsYears);
    default:
      return WorkbookCount(record.m_nDataPoints);
  }
}

int CGridFormatterWorkbookPORs::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col < 0) {
    return 4;
  }
  // Negative columns have already returned, so the first test means the two name columns only.
  if (col <= 1 || (col == 2 && row < GetNumberOfRows() - 1)) {
    return 1;
  }
  return 2;
}

void CGridFormatterWorkbookPORs::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  // Dataset, nickname and period have no text on the lower line, so each takes both lines.
  for (int col = 0; col <= 2; ++col) {
    ranges.push_back({col, -2, col, -1});
  }
  ranges.push_back({3, -2, 4, -2});
}

platform::ColorRef CGridFormatterWorkbookPORs::GetBackgroundColor(int col, int row) const {
  if (row == GetNumberOfRows() - 1) {
    return DarkenColor(m_crBackground, kWorkbookTotalsShade);
  }
  return CGridFormatterBasic::GetBackgroundColor(col, row);
}

CGridFormatterWRADatasetsSummary::CGridFormatterWRADatasetsSummary(
    const aeolyx_engine_lib::CVizadivaWRADatasetsSummary& unit)
    : m_pnsWRADatasetsSummary(&unit) {}

int CGridFormatterWRADatasetsSummary::GetNumberOfRows() const {
  // With no totals row, a summary without datasets gives an empty table.
  return static_cast<int>(m_pnsWRADatasetsSummary->m_aRows.size());
}

QString CGridFormatterWRADatasetsSummary::GetColumnHeadingText(int col, int headingRow) const {
  // The first upper text is empty because it depends on the zone and is built below.
  static constexpr std::array<std::array<const char*, 2>, 8> kWRAHeadings = {{
      {"", "Easting"},
      {"", "Northing"},
      {"Elevation", "(m)"},
      {"Period of Record", ""},
      {"Monitoring Heights (m)", "Wind Speed"},
      {"", "Wind Direction"},
      {"", "Temp."},
      {"", "Pres."},
  }};
  if (headingRow < 0 || headingRow > 1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col < 0) {
    // Rows are headed by nickname here instead of a running number.
    return headingRow == 1 ? QStringLiteral("Name") : QString();
  }
  if (col == 0 && headingRow == 0) {
    const std::string& zone = m_pnsWRADatasetsSummary->m_sUTMZone;
    // A zone of 33N gives "UTM Coordinates (WGS84 Zone 33N)"; without a zone the text ends at
    // "(WGS84)".
    return utilities::ToCString("UTM Coordinates (WGS84" + (zone.empty() ? std::string() : " Zone " + zone) + ")");
  }
  return QString::fromLatin1(kWRAHeadings[static_cast<std::size_t>(col)][static_cast<std::size_t>(headingRow)]);
}

QString CGridFormatterWRADatasetsSummary::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return utilities::ToCString(m_pnsWRADatasetsSummary->m_aRows[static_cast<std::size_t>(row)].m_sNickname);
}

int CGridFormatterWRADatasetsSummary::GetColumnWidth(int col) const {
  static constexpr std::array<int, 8> kWRAWidths = {100, 100, 58, 145, 125, 125, 100, 100};
  if (col < 0) {
    return 100;
  }
  return col < static_cast<int>(kWRAWidths.size()) ? kWRAWidths[static_cast<std::size_t>(col)] : 75;
}

QString CGridFormatterWRADatasetsSummary::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto& record = m_pnsWRADatasetsSummary->m_aRows[static_cast<std::size_t>(row)];
  const auto heights = [](const std::vector<float>& values) {
    return utilities::ToCString(utilities::FloatListWithSuffixToString(values, "m"));
  };
  // A location never given has no UTM position either: no place at 0, 0.
  if ((col == 0 || col == 1) && !record.m_location.IsKnown()) {
    return QString::fromUtf8(aeolyx_engine_lib::kSiteNotKnownText);
  }
  switch (col) {
    case 0:
      // Not grouped; in double precision, as the coordinates are held.
      return QString::number(record.m_location.m_UTM.m_dEasting, 'f', m_iDecimalsUTM);
    case 1:
      return QString::number(record.m_location.m_UTM.m_dNorthing, 'f', m_iDecimalsUTM);
    case 2:
      return ElevationText(record.m_location, m_iDecimalsElevation);
    case 3:
      return RecordPeriodText(record.m_period);
    case 4:
      return heights(record.m_afSpeedHeights);
    case 5:
      // Left empty when both sets of heights agree, because GetMergedCells then stretches the
      // speed cell over this one; both places must test the same flag.
      return record.m_bSameSpeedAndDirectionHeights ? QString() : heights(record.m_afDirectionHeights);
    case 6:
      return heights(record.m_afTemperatureHeights);
    default:
      return heights(record.m_afPressureHeights);
  }
}

int CGridFormatterWRADatasetsSummary::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  // Nicknames and periods share one alignment, the figures in columns 0 to 2 another, and the
  // height lists from column 4 on a third.
  if (col < 0 || col == 3) {
    return 1;
  }
  return col <= 2 ? 2 : 4;
}

void CGridFormatterWRADatasetsSummary::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  ranges.push_back({0, -2, 1, -2});
  ranges.push_back({3, -2, 3, -1});
  ranges.push_back({4, -2, 7, -2});
  // These ranges depend on the data: if row 2 has equal speed and direction heights, {4, 2, 5, 2}
  // is added. They have to be fetched again when the summary changes.
  for (int row = 0; row < GetNumberOfRows(); ++row) {
    if (m_pnsWRADatasetsSummary->m_aRows[static_cast<std::size_t>(row)].m_bSameSpeedAndDirectionHeights) {
      ranges.push_back({4, row, 5, row});
    }
  }
}

}  // namespace ui
