/*
 * Formats two tables that compare column statistics before and after a modification: the full one,
 * and a shorter one with only the means of a legacy record. Both formatters answer from their own
 * copy of the data and share the heading lookup and the percentage. Colours come from the common
 * base class, which asks the derived table through IsUnchanged whether a cell's row is to be
 * dimmed. Heading rows are numbered 0 and 1 in the heading lookup, but -2 and -1 in the merged
 * ranges.
 */
#include "grids/formatters/mod_results_before_and_after_table.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CStatsDataColumn;


// Each pair holds the upper and lower heading of one column. An empty upper text falls under the
// group named by an earlier column, whose cells GetMergedCells joins.
constexpr std::array<std::array<const char*, 2>, 3> kLegacySpeedHeadings = {{
    {"Simple Mean (m/s)", "Before"},
    {"", "After"},
    {"", "Change (%)"},
}};

// The order must match EColumn. The table without extremes uses the first seven entries, so Min
// and Max have to stay at the end.
constexpr std::array<std::array<const char*, 2>, 11> kBeforeAndAfterHeadings = {{
    {"Valid Time Steps", "Before"},
    {"", "After"},
    {"", "Change"},
    {"Units", ""},
    {"Simple Mean", "Before"},
    {"", "After"},
    {"", "Change (%)"},
    {"Min", "Before"},
    {"", "After"},
    {"Max", "Before"},
    {"", "After"},
}};

// A side without valid time steps has no figures to show.
QString BeforeOrAfterFigureText(const CStatsDataColumn& stats, float value, int decimals) {
  // The count decides, not the value: a side with count 0 and a stored mean of 5 still gives an
  // empty text.
  return stats.m_nCount == 0 ? QString() : GetFixedNumberText(value, decimals);
}

// The mean's change in percent of the mean before; 0 from a mean of 0.
QString MeanChangeText(float before, float after, int decimals) {
  // The test for 0 keeps the division from giving infinity or NaN. Example: 1234.5678 to 7.25 is
  // -1227.3178 * 100 / 1234.5678, shown as -99.413 with three decimals.
  return GetFixedNumberText(before == 0.0f ? 0.0f : (after - before) * 100.0f / before, decimals);
}

// Heading texts of both tables: the corner's second row, else the table's.
template <std::size_t N>
QString BeforeAndAfterHeading(const std::array<std::array<const char*, 2>, N>& headings, int col, int headingRow) {
  // N is the length of the array, not the number of columns a table currently shows; a table that
  // shows fewer has to check that itself.
  if (headingRow < 0 || headingRow > 1 || col >= static_cast<int>(N)) {
    return {};
  }
  if (col < 0) {
    return headingRow == 1 ? QStringLiteral("Data Column") : QString();
  }
  return QString::fromLatin1(headings[static_cast<std::size_t>(col)][static_cast<std::size_t>(headingRow)]);
}

}  // namespace

platform::ColorRef CGridFormatterBeforeAndAfterRows::GetTextColor(int col, int row) const {
  // Text and background ask the same question, so a cell is dimmed in both or in neither.
  return IsUnchanged(col, row) ? m_crGrey : m_crText;
}

platform::ColorRef CGridFormatterBeforeAndAfterRows::GetBackgroundColor(int col, int row) const {
  return IsUnchanged(col, row) ? m_crNearWhite : m_crBackground;
}

CGridFormatterModResultsBeforeAndAfter::CGridFormatterModResultsBeforeAndAfter(
    const aeolyx_engine_lib::CModResultsBeforeAndAfter& results, int decimals, bool showMinAndMax,
    bool showValidTimeSteps)
    : m_results(results),
      m_nDecimals(decimals),
      m_bShowMinAndMax(showMinAndMax),
      m_bShowValidTimeSteps(showValidTimeSteps) {}

int CGridFormatterModResultsBeforeAndAfter::GetNumberOfRows() const {
  return static_cast<int>(m_results.m_aData.size());
}

const aeolyx_engine_lib::CModResultsBeforeAndAfter::SFascinatingData* CGridFormatterModResultsBeforeAndAfter::FindEntry(
    int col, int row) const {
  // The column limit follows the extremes setting: without them column 7 and beyond count as
  // outside, and callers get null.
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return nullptr;
  }
  return &m_results.GetColumnData(m_results.m_aData[static_cast<std::size_t>(row)].m_idColumn);
}

QString CGridFormatterModResultsBeforeAndAfter::GetColumnHeadingText(int col, int headingRow) const {
  // The array has 11 entries even when the table shows 7 columns; without this check "Min" and
  // "Max" would still be returned for columns 7 to 10.
  return col >= GetNumberOfColumns() ? QString() : BeforeAndAfterHeading(kBeforeAndAfterHeadings, col, headingRow);
}

QString CGridFormatterModResultsBeforeAndAfter::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return utilities::ToCString(m_results.m_aData[static_cast<std::size_t>(row)].m_sLabel);
}

int CGridFormatterModResultsBeforeAndAfter::GetColumnWidth(int col) const {
  // Has to come before the test for the step columns, which a negative column would also pass.
  if (col < 0) {
    return 140;
  }
  // Hiding by width leaves the column numbers alone, so EColumn holds whether or not the time
  // steps are shown.
  if (col <= STEPS_CHANGE) {
    return m_bShowValidTimeSteps ? 60 : 0;
  }
  return col == MEAN_CHANGE ? 80 : 60;
}

QString CGridFormatterModResultsBeforeAndAfter::GetCellText(int col, int row) const {
  const auto* entry = FindEntry(col, row);
  if (entry == nullptr) {
    return {};
  }
  const CStatsDataColumn& before = entry->m_statsBefore;
  const CStatsDataColumn& after = entry->m_statsAfter;
  switch (col) {
    case STEPS_BEFORE:
      return GetCountText(before.m_nCount);
    case STEPS_AFTER:
      return GetCountText(after.m_nCount);
    case STEPS_CHANGE:
      // Both counts are widened to signed 64 bits before subtracting, so a loss comes out
      // negative: 1766 - 3000 gives "-1,234".
      return QString::fromStdString(utilities::Int64ToString(
          static_cast<std::int64_t>(after.m_nCount) - static_cast<std::int64_t>(before.m_nCount), true));
    case UNITS:
      return GetUnitsTextOrLabel(entry->m_units.m_iUnits, entry->m_units.m_sUnits);
    case MEAN_BEFORE:
      return BeforeOrAfterFigureText(before, before.m_fMean, m_nDecimals);
    case MEAN_AFTER:
      return BeforeOrAfterFigureText(after, after.m_fMean, m_nDecimals);
    case MEAN_CHANGE:
      // A percentage needs figures on both sides, so one empty side leaves the cell blank. That
      // differs from a valid mean of 0 before, which shows a change of 0.
      if (before.m_nCount == 0 || after.m_nCount == 0) {
        return {};
      }
      return MeanChangeText(before.m_fMean, after.m_fMean, m_nDecimals);
    case MIN_BEFORE:
      return BeforeOrAfterFigureText(before, before.m_fMin, m_nDecimals);
    case MIN_AFTER:
      return BeforeOrAfterFigureText(after, after.m_fMin, m_nDecimals);
    case MAX_BEFORE:
      return BeforeOrAfterFigureText(before, before.m_fMax, m_nDecimals);
    case MAX_AFTER:
      return BeforeOrAfterFigureText(after, after.m_fMax, m_nDecimals);
    default:
      return {};
  }
}

int CGridFormatterModResultsBeforeAndAfter::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  // The two text columns, row label and units, share one alignment; the figures take the other.
  return col < 0 || col == UNITS ? 1 : 2;
}

void CGridFormatterModResultsBeforeAndAfter::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // A range is first column, first row, last column, last row. Units has no lower heading and
  // spans both rows. The assignment replaces whatever the caller's vector held.
  ranges = {{STEPS_BEFORE, -2, STEPS_CHANGE, -2},
            {UNITS, -2, UNITS, -1},
            {MEAN_BEFORE, -2, MEAN_CHANGE, -2},
            {MIN_BEFORE, -2, MIN_AFTER, -2},
            {MAX_BEFORE, -2, MAX_AFTER, -2}};
}

bool CGridFormatterModResultsBeforeAndAfter::IsUnchanged(int col, int row) const {
  const auto* entry = FindEntry(col, row);
  // FindEntry gives null for headings, which therefore keep the default colours.
  return entry != nullptr && entry->m_statsBefore == entry->m_statsAfter;
}

CGridFormatterLegacyModResultsBeforeAndAfterSpeed::CGridFormatterLegacyModResultsBeforeAndAfterSpeed(
    const LegacyFileOpen::SLegacyModResultsBeforeAndAfter& results)
    : m_aColumns(results.m_aColumns), m_nDecimals(aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS()) {}

QString CGridFormatterLegacyModResultsBeforeAndAfterSpeed::GetColumnHeadingText(int col, int headingRow) const {
  // Needs no column check of its own, since the array's three entries are exactly the table's
  // columns.
  return BeforeAndAfterHeading(kLegacySpeedHeadings, col, headingRow);
}

QString CGridFormatterLegacyModResultsBeforeAndAfterSpeed::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return utilities::ToCString(m_aColumns[static_cast<std::size_t>(row)].m_sLabel);
}

int CGridFormatterLegacyModResultsBeforeAndAfterSpeed::GetColumnWidth(int col) const {
  if (col < 0) {
    return 140;
  }
  return col == 2 ? 80 : 60;
}

QString CGridFormatterLegacyModResultsBeforeAndAfterSpeed::GetCellText(int col, int row) const {
  // Only the row is checked before indexing; a column outside 0 to 2 ends in the switch's default.
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto& record = m_aColumns[static_cast<std::size_t>(row)];
  switch (col) {
    case 0:
      // Unlike the full table, the means are written without looking at the counts.
      return GetFixedNumberText(record.m_statsBefore.m_fMean, m_nDecimals);
    case 1:
      return GetFixedNumberText(record.m_statsAfter.m_fMean, m_nDecimals);
    case 2:
      return MeanChangeText(record.m_statsBefore.m_fMean, record.m_statsAfter.m_fMean, m_nDecimals);
    default:
      return {};
  }
}

int CGridFormatterLegacyModResultsBeforeAndAfterSpeed::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 2;
}

void CGridFormatterLegacyModResultsBeforeAndAfterSpeed::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges = {{0, -2, 2, -2}};
}

bool CGridFormatterLegacyModResultsBeforeAndAfterSpeed::IsUnchanged(int col, int row) const {
  // The column check keeps the row heading, column -1, in the default colours even when its row is
  // dimmed.
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return false;
  }
  const auto& record = m_aColumns[static_cast<std::size_t>(row)];
  return record.m_statsBefore == record.m_statsAfter;
}

}  // namespace ui
