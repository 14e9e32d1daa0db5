/*
 * Turns three kinds of monthly summary into the text, colours, widths, headings and merges of a
 * grid. Each formatter keeps a pointer to its unit and looks values up at every call, so it holds
 * no copy of the numbers. Columns and rows from 0 up are data and negative ones are headings, with
 * -1 next to the data. The speed and flag tables also cache ranges of year columns or dataset rows
 * in PrepareData, which has to run again once the unit has changed. Cell text and background go
 * through the same lookup (GetItem, GetCellValue or GetRatio), so both work from the same
 * unrounded value.
 */
#include "grids/formatters/monthly_status_tables.h"

#include <array>
#include <string>

#include "engine/analysis/statistics/summaries/monthly_flag_application.h"
#include "engine/analysis/statistics/summaries/monthly_mean_speed_and_dcr.h"
#include "engine/analysis/statistics/summaries/monthly_project_status.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/display/number_format.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// Ratios up to this are no share at all.
constexpr float kNoShare = 1e-8f;
const platform::ColorRef kHighlightedRatioText = platform::MakeColorRef(85, 17, 16);
const platform::ColorRef kHighlightedRatioBack = platform::MakeColorRef(255, 220, 220);
// The summary columns and the row headings are this much darker.
constexpr int kSummaryShade = 8;

using SSensorGroup = CGridFormatterMonthlyProjectStatus::SSensorGroup;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

// In slot order; their slots add up to the formatter's slot count.
constexpr std::array<SSensorGroup, 6> kSensorGroups = {{
    {ToCode(EMeasurementType::HWS), "Wind Speed", "V", 10},
    {ToCode(EMeasurementType::WD), "Wind Direction", "D", 4},
    {ToCode(EMeasurementType::VWS), "Vert WS", "VW", 1},
    {ToCode(EMeasurementType::TMP), "Temperature", "T", 3},
    {ToCode(EMeasurementType::RH), "Humidity", "H", 3},
    {ToCode(EMeasurementType::PRES), "Pressure", "P", 2},
}};
// The sum repeats the slot counts of the table above by hand and does not read them. A changed
// group therefore needs its number changed here and kSlotCount changed in the header, or the
// overall columns would no longer start right after the last slot.
static_assert(CGridFormatterMonthlyProjectStatus::kSlotCount == 10 + 4 + 1 + 3 + 3 + 2);
// With 23 slots in columns 0 to 22, the overall rates take columns 23 and 24. The legend form
// stops before them.
constexpr int kOverallMonthColumn = CGridFormatterMonthlyProjectStatus::kSlotCount;
constexpr int kOverallYearColumn = kOverallMonthColumn + 1;

// CYearMonth counts months from 1 and the text function from 0, hence the subtraction: month 12 of
// 2015 is passed as 11 and reads "2015 Dec".
QString MonthText(const aeolyx_engine_lib::CYearMonth& month) {
  return utilities::ToCString(
      date_time_functions::GetYearAndMonthText(static_cast<std::int32_t>(month.m_iYear), month.m_iMonthOneIndexed - 1));
}

}  // namespace

platform::ColorRef GetCoverageColor(float percent) {
  // Written as a negation so that NaN lands here too. Every comparison with NaN is false, so a
  // plain test for percent < 0 would let it through to the red at the end.
  if (!(percent >= 0.0f)) {
    return platform::MakeColorRef(0, 0, 0);
  }
  // The limits apply to the unrounded rate and include their lower end. 95.0 is green, while 94.99
  // is yellow although it prints as 95.0 with one decimal.
  if (percent >= 95.0f) {
    return platform::MakeColorRef(168, 220, 184);
  }
  return percent >= 70.0f ? platform::MakeColorRef(241, 234, 99) : platform::MakeColorRef(246, 106, 105);
}

// The speed decimals are taken from the user preferences once, at construction. A later change of
// the preference reaches this formatter only through the public field. The year groups stay empty
// until PrepareData runs.
CGridFormatterMonthlyMeanSpeedAndDCR::CGridFormatterMonthlyMeanSpeedAndDCR(
    const aeolyx_engine_lib::CVizadivaMonthlyMeanSpeedAndDCR& unit)
    : m_iDecimalsSpeed(aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS()), m_pnsMeanSpeedAndDCR(&unit) {}

int CGridFormatterMonthlyMeanSpeedAndDCR::GetMonthCount() const {
  return static_cast<int>(m_pnsMeanSpeedAndDCR->m_Months.m_aMonths.size());
}

// Splits the month columns into runs of equal year. It compares each month with the first of the
// current run, so the months have to be in date order for a year to form one group. April 2014 to
// March 2015 gives (0, 8) and (9, 11).
void CGridFormatterMonthlyMeanSpeedAndDCR::PrepareData() {
  m_aYearGroups.clear();
  const std::vector<aeolyx_engine_lib::CYearMonth>& months = m_pnsMeanSpeedAndDCR->m_Months.m_aMonths;
  // Without months the code after the loop would still add a group, (0, -1), which stands for no
  // column.
  if (months.empty()) {
    return;
  }
  int first = 0;
  for (int col = 1; col < static_cast<int>(months.size()); ++col) {
    if (months[static_cast<std::size_t>(col)].m_iYear != months[static_cast<std::size_t>(first)].m_iYear) {
      m_aYearGroups.emplace_back(first, col - 1);
      first = col;
    }
  }
  // The loop closes a group when the next year begins, so the last year is still open when the
  // months run out.
  m_aYearGroups.emplace_back(first, static_cast<int>(months.size()) - 1);
}

int CGridFormatterMonthlyMeanSpeedAndDCR::GetNumberOfColumns() const { return GetMonthCount() + 2; }

// Record n fills row 2n with its mean speed and row 2n + 1 with its coverage. The other methods
// rely on this when they take row / 2 as the record and row % 2 as the kind of value.
int CGridFormatterMonthlyMeanSpeedAndDCR::GetNumberOfRows() const {
  return 2 * static_cast<int>(m_pnsMeanSpeedAndDCR->m_aRows.size());
}

// Heading rows count from the top here, so 0, 1 and 2 are the grid rows -3, -2 and -1. Texts that
// span several columns are given for the first column alone, and GetMergedCells widens that cell.
QString CGridFormatterMonthlyMeanSpeedAndDCR::GetColumnHeadingText(int col, int headingRow) const {
  const int months = GetMonthCount();
  if (col < 0) {
    return col == -1 && headingRow == 2 ? QStringLiteral("Dataset and Data Column") : QString();
  }
  if (col >= GetNumberOfColumns()) {
    return {};
  }
  const std::vector<aeolyx_engine_lib::CYearMonth>& list = m_pnsMeanSpeedAndDCR->m_Months.m_aMonths;
  switch (headingRow) {
    case 0:
      // Without months, column 0 is already the year-ending column, and the title is left out.
      return col == 0 && months > 0 ? QStringLiteral("Monthly Mean Wind Speed (m/s) and Data Coverage Rate (%)")
                                    : QString();
    case 1:
      // Both summary columns are dealt with before the month list is indexed. Their numbers,
      // months and months + 1, lie past its end.
      if (col == months) {
        return QStringLiteral("Year Ending");
      }
      if (col == months + 1) {
        return QStringLiteral("Entire");
      }
      for (const auto& [first, last] : m_aYearGroups) {
        if (first == col) {
          return QString::number(list[static_cast<std::size_t>(col)].m_iYear);
        }
      }
      return {};
    case 2:
      if (col == months) {
        // Calling back() on an empty vector is undefined, so the case without months has to be
        // settled first.
        return months == 0 ? QString()
                           : utilities::ToCString(date_time_functions::GetYearAndMonthText(
                                 static_cast<std::int32_t>(list.back().m_iYear), list.back().m_iMonthOneIndexed - 1));
      }
      if (col == months + 1) {
        return QStringLiteral("POR");
      }
      return utilities::GetMonthAbbreviation(static_cast<std::uint64_t>(list[static_cast<std::size_t>(col)].m_iMonthOneIndexed - 1));
    default:
      return {};
  }
}

QString CGridFormatterMonthlyMeanSpeedAndDCR::GetRowHeadingText(int row, int headingCol) const {
  // Odd rows are coverage rows. Their heading cells are merged with the speed row above, which
  // carries the names.
  if (row < 0 || row >= GetNumberOfRows() || row % 2 != 0) {
    return {};
  }
  const auto& record = m_pnsMeanSpeedAndDCR->m_aRows[static_cast<std::size_t>(row / 2)];
  if (headingCol == 0) {
    return utilities::ToCString(record.m_sDatasetName);
  }
  return headingCol == 1 ? utilities::ToCString(record.m_sColumnLabel) : QString();
}

int CGridFormatterMonthlyMeanSpeedAndDCR::GetColumnWidth(int col) const {
  if (col < 0) {
    return col == -2 ? 110 : 140;
  }
  return col < GetMonthCount() ? 70 : 90;
}

// Returns the same item for both rows of a record, and the callers choose speed or coverage by the
// parity of the row. The pointer leads into the unit's own records, so it is for immediate use and
// must not be kept across a regeneration.
CGridFormatterMonthlyMeanSpeedAndDCR::SItem CGridFormatterMonthlyMeanSpeedAndDCR::GetItem(int col, int row) const {
  const int months = GetMonthCount();
  if (col < 0 || col > months + 1 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto& record = m_pnsMeanSpeedAndDCR->m_aRows[static_cast<std::size_t>(row / 2)];
  if (col == months) {
    return {&record.m_YearStats, record.m_fYearCoverage};
  }
  if (col == months + 1) {
    return {&record.m_EntireStats, record.m_fEntireCoverage};
  }
  // A record may hold fewer months than the unit lists. The missing ones count as cells without
  // statistics and are not read past the end.
  if (static_cast<std::size_t>(col) >= record.m_aMonths.size()) {
    return {};
  }
  const auto& month = record.m_aMonths[static_cast<std::size_t>(col)];
  return {&month.m_Stats, month.m_fCoverage};
}

QString CGridFormatterMonthlyMeanSpeedAndDCR::GetCellText(int col, int row) const {
  const SItem item = GetItem(col, row);
  if (item.m_pStats == nullptr) {
    return {};
  }
  // The two rows are blank for different reasons. Coverage needs a possible time step, while the
  // mean needs a counted value. A month with 100 possible steps and a count of 0 thus shows its
  // coverage but no speed.
  if (row % 2 == 1) {
    return item.m_pStats->m_nPossibleTimeSteps == 0 ? QString() : GetFixedNumberText(item.m_fCoverage, m_iDecimalsCoverage);
  }
  return item.m_pStats->m_nCount == 0 ? QString() : GetFixedNumberText(item.m_pStats->m_fMean, m_iDecimalsSpeed);
}

int CGridFormatterMonthlyMeanSpeedAndDCR::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 33 : 2;
}

// A range is first column, first row, last column, last row. Twelve months and one record give the
// title {0, -3, 13, -3}, one range per year group in row -2, and two heading ranges that each join
// rows 0 and 1. The year ranges are those of the last PrepareData.
void CGridFormatterMonthlyMeanSpeedAndDCR::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  ranges.push_back({0, -3, GetNumberOfColumns() - 1, -3});
  for (const auto& [first, last] : m_aYearGroups) {
    ranges.push_back({first, -2, last, -2});
  }
  for (int row = 0; row + 1 < GetNumberOfRows(); row += 2) {
    ranges.push_back({-2, row, -2, row + 1});
    ranges.push_back({-1, row, -1, row + 1});
  }
}

platform::ColorRef CGridFormatterMonthlyMeanSpeedAndDCR::GetBackgroundColor(int col, int row) const {
  if (col < 0) {
    return DarkenColor(m_crBackground, kSummaryShade);
  }
  platform::ColorRef color = CGridFormatterBasic::GetBackgroundColor(col, row);
  const SItem item = GetItem(col, row);
  if (row % 2 == 1 && item.m_pStats != nullptr && item.m_pStats->m_nPossibleTimeSteps > 0) {
    color = GetCoverageColor(item.m_fCoverage);
  }
  // The shade is applied last, so it darkens the coverage colours as well as the plain background.
  // A year coverage of 50 % is drawn in the darker red.
  return col >= GetMonthCount() ? DarkenColor(color, kSummaryShade) : color;
}

CGridFormatterMonthlyProjectStatus::CGridFormatterMonthlyProjectStatus(
    const aeolyx_engine_lib::CVizadivaMonthlyProjectStatus& unit, bool legend)
    : m_pnsProjectStatus(&unit), m_bLegend(legend) {}

// Adds up the group widths until the column falls inside one. Column 12 passes the ten speeds (0
// to 9) and lands in the directions, which start at 10. A negative column, or one from 23 up, gets
// a null group, and callers that may pass such a column test for it.
CGridFormatterMonthlyProjectStatus::SSlot CGridFormatterMonthlyProjectStatus::FindSlot(int col) {
  int first = 0;
  for (const SSensorGroup& group : kSensorGroups) {
    if (col >= first && col < first + group.m_nSlots) {
      return {&group, first};
    }
    first += group.m_nSlots;
  }
  return {};
}

int CGridFormatterMonthlyProjectStatus::GetNumberOfColumns() const { return m_bLegend ? kSlotCount : kSlotCount + 2; }

int CGridFormatterMonthlyProjectStatus::GetNumberOfRows() const {
  return static_cast<int>(m_pnsProjectStatus->m_aRows.size());
}

QString CGridFormatterMonthlyProjectStatus::GetColumnHeadingText(int col, int headingRow) const {
  if (col < 0) {
    return col == -1 && headingRow == 2 ? QStringLiteral("Dataset") : QString();
  }
  if (col >= GetNumberOfColumns()) {
    return {};
  }
  const aeolyx_engine_lib::CYearMonth& month = m_pnsProjectStatus->m_Month;
  // The legend has kSlotCount columns and its overall columns were turned away above, so this
  // branch serves the table of rates alone.
  if (col >= kSlotCount) {
    switch (headingRow) {
      case 0:
        return col == kOverallMonthColumn ? QStringLiteral("Overall DRR (%)") : QString();
      case 1:
        // The year column spreads its period over two heading rows. For March 2015 the upper one
        // reads "2014 Apr" and the lower one "to 2015 Mar".
        return col == kOverallYearColumn
                   ? MonthText(aeolyx_engine_lib::GetTwelveMonthsEndingWith(month).m_aMonths.front())
                   : QString();
      case 2:
        return col == kOverallMonthColumn ? MonthText(month) : QStringLiteral("to ") + MonthText(month);
      default:
        return {};
    }
  }
  // The column is now between 0 and 22, where the groups leave no gap, so the group pointer can be
  // used without a null test.
  const SSlot slot = FindSlot(col);
  switch (headingRow) {
    case 0:
      if (col != 0) {
        return {};
      }
      return m_bLegend ? QStringLiteral("Data Columns") : MonthText(month) + QStringLiteral(" Data Recovery Rate (%)");
    case 1:
      return col == slot.m_iFirstSlot ? QString::fromLatin1(slot.m_pGroup->m_szName) : QString();
    case 2:
      // Numbering starts again at 1 in each group: column 12 is 12 - 10 + 1 = 3 and reads "D3".
      return QString::fromLatin1(slot.m_pGroup->m_szAbbreviation) + QString::number(col - slot.m_iFirstSlot + 1);
    default:
      return {};
  }
}

QString CGridFormatterMonthlyProjectStatus::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return utilities::ToCString(m_pnsProjectStatus->m_aRows[static_cast<std::size_t>(row)].m_sNickname);
}

int CGridFormatterMonthlyProjectStatus::GetColumnWidth(int col) const {
  if (col < 0) {
    return 90;
  }
  if (col < kSlotCount) {
    return m_bLegend ? 100 : 50;
  }
  return col == kOverallMonthColumn ? 68 : 82;
}

// Tells "no rate" (-1) from a real rate of 0, which is shown and coloured red. There is no upper
// limit on the column here because FindSlot finds no group for one beyond the overall columns.
float CGridFormatterMonthlyProjectStatus::GetCellValue(int col, int row) const {
  if (col < 0 || row < 0 || row >= GetNumberOfRows()) {
    return -1.0f;
  }
  const auto& record = m_pnsProjectStatus->m_aRows[static_cast<std::size_t>(row)];
  // The overall columns come before the slot search, which knows no group for them and would
  // report no value.
  if (col == kOverallMonthColumn) {
    return record.m_fMonthRecovery;  // -1 without a possible step in the month
  }
  if (col == kOverallYearColumn) {
    return record.m_fYearRecovery;
  }
  const SSlot slot = FindSlot(col);
  if (slot.m_pGroup == nullptr) {
    return -1.0f;
  }
  const auto r = static_cast<std::size_t>(row);
  const auto index = static_cast<std::size_t>(col - slot.m_iFirstSlot);
  // A dataset seldom fills a whole group. With a single direction column the entry at index 0
  // exists and D2 to D4 end here, before GetColumnEntry is asked for an entry that is not there.
  if (!m_pnsProjectStatus->HasColumnEntry(r, slot.m_pGroup->m_iType, index)) {
    return -1.0f;
  }
  const aeolyx_engine_lib::CStatsDataColumn stats =
      m_pnsProjectStatus->GetColumnEntry(r, slot.m_pGroup->m_iType, index).m_MonthStats;
  return stats.m_nPossibleTimeSteps > 0 ? stats.GetDataRecoveryRate() : -1.0f;
}

// Serves both the legend cells and the tooltips. It does not look at the possible steps, so a
// column without any in the month still has its label while its rate cell is blank. The overall
// columns have no group and so no label.
std::string CGridFormatterMonthlyProjectStatus::GetColumnLabel(int col, int row) const {
  const SSlot slot = FindSlot(col);
  if (row < 0 || slot.m_pGroup == nullptr) {
    return {};
  }
  const auto r = static_cast<std::size_t>(row);
  const auto index = static_cast<std::size_t>(col - slot.m_iFirstSlot);
  if (!m_pnsProjectStatus->HasColumnEntry(r, slot.m_pGroup->m_iType, index)) {
    return {};
  }
  return m_pnsProjectStatus->GetColumnEntry(r, slot.m_pGroup->m_iType, index).m_sLabel;
}

QString CGridFormatterMonthlyProjectStatus::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  if (m_bLegend) {
    return utilities::ToCString(GetColumnLabel(col, row));
  }
  const float value = GetCellValue(col, row);
  return value >= 0.0f ? GetFixedNumberText(value, m_iDecimals) : QString();
}

QString CGridFormatterMonthlyProjectStatus::GetCellTooltip(int col, int row) const {
  return utilities::ToCString(GetColumnLabel(col, row));
}

int CGridFormatterMonthlyProjectStatus::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col < 0) {
    return 1;
  }
  return m_bLegend ? 1 : 2;
}

void CGridFormatterMonthlyProjectStatus::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  ranges.push_back({0, -3, kSlotCount - 1, -3});
  if (!m_bLegend) {
    ranges.push_back({kOverallMonthColumn, -3, kOverallYearColumn, -3});
  }
  // Adds up the widths in the same order as FindSlot, which keeps the merged group names above
  // their slots. A group of one slot yields a range of a single cell, {14, -2, 14, -2}.
  int first = 0;
  for (const SSensorGroup& group : kSensorGroups) {
    ranges.push_back({first, -2, first + group.m_nSlots - 1, -2});
    first += group.m_nSlots;
  }
}

platform::ColorRef CGridFormatterMonthlyProjectStatus::GetBackgroundColor(int col, int row) const {
  // The legend passes -1 so that its cells keep the plain background. Negative values stop at the
  // next line, so the black of GetCoverageColor does not appear in this table.
  const float value = m_bLegend ? -1.0f : GetCellValue(col, row);
  return value >= 0.0f ? GetCoverageColor(value) : CGridFormatterBasic::GetBackgroundColor(col, row);
}

CGridFormatterMonthlyFlagApplication::CGridFormatterMonthlyFlagApplication(
    const aeolyx_engine_lib::CVizadivaMonthlyFlagApplication& unit)
    : m_pnsFlagApplication(&unit) {
  // GetNumberOfRows depends on the ranges, so they are built at once and the formatter can answer
  // before a grid has prepared it. Called from a constructor, the virtual method resolves to this
  // class's own version.
  PrepareData();
}

// Lays the datasets one below the other with one row per data column. Datasets of two and one
// columns give (0, 1) and (2, 2).
void CGridFormatterMonthlyFlagApplication::PrepareData() {
  m_aRowRanges.clear();
  int first = 0;
  for (const auto& dataset : m_pnsFlagApplication->m_aRows) {
    const auto columns = static_cast<int>(dataset.m_aColumns.size());
    m_aRowRanges.emplace_back(first, first + columns - 1);
    first += columns;
  }
}

int CGridFormatterMonthlyFlagApplication::GetNumberOfColumns() const {
  return static_cast<int>(m_pnsFlagApplication->GetFlagIDs().size());
}

// The rows come from the cached ranges but the columns from the unit itself. After a regeneration
// the two match again once PrepareData has run.
int CGridFormatterMonthlyFlagApplication::GetNumberOfRows() const {
  return m_aRowRanges.empty() ? 0 : m_aRowRanges.back().second + 1;
}

// The ranges ascend, so the first one whose last row reaches the wanted row holds it. With (0, 1)
// and (2, 2), row 2 is column 0 of dataset 1. The row must lie in the table, because the fallback
// at the end looks just like the genuine place of row 0.
CGridFormatterMonthlyFlagApplication::SRowPlace CGridFormatterMonthlyFlagApplication::FindRow(int row) const {
  for (std::size_t dataset = 0; dataset < m_aRowRanges.size(); ++dataset) {
    if (m_aRowRanges[dataset].second >= row) {
      return {dataset, static_cast<std::size_t>(row - m_aRowRanges[dataset].first)};
    }
  }
  return {};
}

QString CGridFormatterMonthlyFlagApplication::GetColumnHeadingText(int col, int headingRow) const {
  if (col < 0) {
    return col == -1 && headingRow == 1 ? QStringLiteral("Dataset and Data Column") : QString();
  }
  if (headingRow == 0) {
    if (col != 0) {
      return {};
    }
    const aeolyx_engine_lib::CVizadivaMonthlyFlagApplication& unit = *m_pnsFlagApplication;
    return utilities::ToCString("Application Ratio (%) per Flag for " +
                                date_time_functions::GetYearAndMonthText(unit.m_iYear, unit.m_iMonth - 1));
  }
  if (headingRow != 1) {
    return {};
  }
  const std::vector<std::string> flags = m_pnsFlagApplication->GetFlagIDs();
  // The column has no upper check before this point, so one beyond the flags shows the error text
  // and does not index past the list.
  return static_cast<std::size_t>(col) < flags.size() ? utilities::ToCString(flags[static_cast<std::size_t>(col)])
                                                      : QStringLiteral("<error>");
}

QString CGridFormatterMonthlyFlagApplication::GetRowHeadingText(int row, int headingCol) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const SRowPlace place = FindRow(row);
  const auto& dataset = m_pnsFlagApplication->m_aRows[place.m_nDataset];
  if (headingCol == 0) {
    // The nickname belongs to the dataset's first row, and the merged heading cell carries it down
    // over the others.
    return place.m_nColumn == 0 ? utilities::ToCString(dataset.m_sNickname) : QString();
  }
  return headingCol == 1 ? utilities::ToCString(dataset.m_aColumns[place.m_nColumn].m_sLabel) : QString();
}

int CGridFormatterMonthlyFlagApplication::GetColumnWidth(int col) const {
  if (col < 0) {
    return col == -2 ? 80 : 140;
  }
  return GetNumberOfColumns() < 2 ? 250 : 125;
}

float CGridFormatterMonthlyFlagApplication::GetRatio(int col, int row) const {
  // Besides giving -1 outside the table, this check meets the condition FindRow needs, that the
  // row exists.
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return -1.0f;
  }
  const SRowPlace place = FindRow(row);
  return m_pnsFlagApplication->GetApplicationRatio(place.m_nDataset, place.m_nColumn, static_cast<std::size_t>(col));
}

QString CGridFormatterMonthlyFlagApplication::GetCellText(int col, int row) const {
  const float ratio = GetRatio(col, row);
  // One comparison covers both the -1 of a cell without a ratio and a share of zero, so neither
  // prints as a number.
  if (ratio <= kNoShare) {
    return {};
  }
  return utilities::ToCString(utilities::FloatToString(ratio, utilities::FLOAT_TEXT_FIXED_DECIMALS, m_iDecimals, true));
}

int CGridFormatterMonthlyFlagApplication::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 33 : 2;
}

void CGridFormatterMonthlyFlagApplication::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  // Without flags there are no columns, and the title range would run from 0 back to -1.
  if (GetNumberOfColumns() > 0) {
    ranges.push_back({0, -2, GetNumberOfColumns() - 1, -2});
  }
  for (const auto& [first, last] : m_aRowRanges) {
    ranges.push_back({-2, first, -2, last});
  }
}

bool CGridFormatterMonthlyFlagApplication::IsHighlighted(int col, int row) const {
  const float ratio = GetRatio(col, row);
  // The first test keeps blank cells plain even when the threshold is 0. The second uses the
  // unrounded ratio, so with a threshold of 5 a ratio of 4.996 prints as 5.0 but is not
  // highlighted.
  return ratio > kNoShare && ratio >= m_pnsFlagApplication->m_fHighlightThreshold;
}

platform::ColorRef CGridFormatterMonthlyFlagApplication::GetTextColor(int col, int row) const {
  return IsHighlighted(col, row) ? kHighlightedRatioText : CGridFormatterBasic::GetTextColor(col, row);
}

platform::ColorRef CGridFormatterMonthlyFlagApplication::GetBackgroundColor(int col, int row) const {
  return IsHighlighted(col, row) ? kHighlightedRatioBack : CGridFormatterBasic::GetBackgroundColor(col, row);
}

}  // namespace ui
