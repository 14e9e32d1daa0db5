/*
 * Builds the texts, widths, merged headings and colours of a table with one row per calendar month
 * and a last row over all selected months. GetCellText checks the bounds and passes on to
 * GetMonthCellText or GetAllDataCellText, which rely on that check. The statistics are read
 * through a pointer at each call, so later changes to them show up the next time a cell is asked
 * for. Month texts come from the calendar month records but the shading from the selection, so
 * whoever fills the statistics has to keep the two in step.
 */
#include "grids/formatters/expurgated_dataset_stats_table.h"

#include <array>
#include <cstdint>
#include <optional>

#include "engine/analysis/statistics/longterm/expurgated_dataset_stats.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/display/colors.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace ui {
namespace {

constexpr int kMonths = 12;
// Equal to kMonths because rows count from 0: the months are rows 0 to 11.
constexpr int kAllDataRow = 12;
// The lightness steps of a month chosen more or less often than usual, and
// of the row over all selected months.
constexpr int kMoreOftenDarker = 70;
constexpr int kLessOftenLighter = 30;
constexpr int kAllDataDarker = 8;

// Columns 1 and 2 are the first compared column's, 3 and 4 the second's.
std::size_t GroupOfColumn(int col) { return col <= 2 ? 0 : 1; }

}  // namespace

CGridFormatterExpurgatedDatasetStats::CGridFormatterExpurgatedDatasetStats(
    const aeolyx_engine_lib::CVizadivaExpurgatedDatasetStats& stats)
    : m_pStats(&stats) {}

// A group's name is given for the first column of its pair only; GetMergedCells stretches it over
// the second. "Quantity" stands in the upper row for the same reason, merged downwards.
QString CGridFormatterExpurgatedDatasetStats::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 1) {
    switch (col) {
      case -1:
        return QStringLiteral("Month");
      case 1:
      case 3:
        return QStringLiteral("Time Steps");
      case 2:
      case 4:
        return QStringLiteral("DCR (%)");
      default:
        return {};
    }
  }
  if (headingRow != 0) {
    return {};
  }
  if (col == 0) {
    return QStringLiteral("Quantity");
  }
  if (col == 1 || col == 3) {
    const std::size_t group = GroupOfColumn(col);
    // With a single compared column the second pair of columns stays in the table, its name left
    // empty.
    return group < m_pStats->m_aGroups.size() ? QString::fromStdString(m_pStats->m_aGroups[group].m_sName)
                                              : QString();
  }
  return {};
}

QString CGridFormatterExpurgatedDatasetStats::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0) {
    return {};
  }
  if (row >= kMonths) {
    return QStringLiteral("All Data");
  }
  // The length is passed explicitly, so the month's short name must hold at least three
  // characters.
  return QString::fromLatin1(date_time_functions::GetMonthShortName(row).data(), 3);
}

int CGridFormatterExpurgatedDatasetStats::GetColumnWidth(int col) const {
  // One width for each column; the array must grow along with GetNumberOfColumns(), which bounds
  // the index.
  static constexpr std::array<int, 5> kWidths = {75, 95, 85, 95, 85};
  if (col == -1) {
    return 60;
  }
  return col >= 0 && col < GetNumberOfColumns() ? kWidths[static_cast<std::size_t>(col)] : 90;
}

QString CGridFormatterExpurgatedDatasetStats::GetMonthCellText(int col, int month) const {
  const auto& calendar = m_pStats->m_aCalendarMonths[static_cast<std::size_t>(month)];
  if (col == 0) {
    return GetCountText(static_cast<std::uint64_t>(calendar.m_nMonthsSelected));
  }
  const std::size_t group = GroupOfColumn(col);
  // A month record can hold fewer groups than the table has pairs. Its cells are then blank,
  // whereas the "All Data" row shows a count of 0 for such a group.
  if (group >= calendar.m_aGroups.size()) {
    return {};
  }
  const std::int64_t valid = calendar.m_aGroups[group].m_nDataSteps;
  if (col == 1 || col == 3) {
    return GetCountText(static_cast<std::uint64_t>(valid));
  }
  // A calendar month never selected has no recovery, not one of 0%.
  const std::int64_t possible = calendar.m_nStepsSelected;
  if (possible <= 0) {
    return {};
  }
  // Example: 7,200 valid of 8,000 possible steps give 90.00. The casts keep the division from
  // being done in integers.
  return GetFixedNumberText(static_cast<float>(valid) * 100.0f / static_cast<float>(possible), m_nCoverageDecimals);
}

QString CGridFormatterExpurgatedDatasetStats::GetAllDataCellText(int col) const {
  if (col == 0) {
    return GetCountText(m_pStats->GetSelectedMonthIndices().size());
  }
  // The group is not checked here, so both calls below must cope with one that does not exist,
  // giving 0 steps and no recovery.
  const std::size_t group = GroupOfColumn(col);
  if (col == 1 || col == 3) {
    return GetCountText(static_cast<std::uint64_t>(m_pStats->GetDataStepsOfSelectedMonths(group)));
  }
  const std::optional<float> recovery = m_pStats->FindDataRecoveryOfSelectedMonths(group);
  return recovery.has_value() ? GetFixedNumberText(*recovery, m_nCoverageDecimals) : QString();
}

QString CGridFormatterExpurgatedDatasetStats::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return row == kAllDataRow ? GetAllDataCellText(col) : GetMonthCellText(col, row);
}

int CGridFormatterExpurgatedDatasetStats::GetAlignment(int col, int row) const {
  return col < 0 || row < 0 ? 36 : 2;
}

void CGridFormatterExpurgatedDatasetStats::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Rows -2 and -1 are heading rows 0 and 1 of GetColumnHeadingText.
  ranges = {{0, -2, 0, -1}, {1, -2, 2, -2}, {3, -2, 4, -2}};
}

platform::ColorRef CGridFormatterExpurgatedDatasetStats::GetBackgroundColor(int col, int row) const {
  using aeolyx_engine_lib::EMeasurementType;
  if (row < 0 || row >= GetNumberOfRows()) {
    return m_crBackground;
  }
  platform::ColorRef color = m_crBackground;
  // Both columns of a pair share a tint; column 0 and the row heading keep the plain background
  // but are shaded by the same rules below.
  if (col == 1 || col == 2) {
    color = aeolyx_engine_lib::GetMeasurementTypeColor(EMeasurementType::HWS);
  } else if (col == 3 || col == 4) {
    color = aeolyx_engine_lib::GetMeasurementTypeColor(EMeasurementType::TMP);
  }
  // Returns before the comparison, since this row is no calendar month and has no count of its own
  // to compare.
  if (row == kAllDataRow) {
    return DarkenColor(color, kAllDataDarker);
  }
  const std::int64_t chosen =
      static_cast<std::int64_t>(m_pStats->m_selection.GetMonthsOfCalendarMonth(row).m_aMonths.size());
  const std::int64_t usual = m_pStats->m_selection.GetTypicalCountPerCalendarMonth(false);
  // A month chosen once is not marked as frequent even where the usual count is 0. With a usual
  // count of 2, three choices darken the row and one lightens it.
  if (chosen > 1 && chosen > usual) {
    return DarkenColor(color, kMoreOftenDarker);
  }
  if (chosen < usual) {
    return utilities::ShiftLightness(color, kLessOftenLighter);
  }
  return color;
}

}  // namespace ui
