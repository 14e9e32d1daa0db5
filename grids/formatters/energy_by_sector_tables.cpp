/*
 * Turns sector statistics computed elsewhere into heading texts, cell texts, widths, alignments
 * and colours that a grid asks for by column and row. Negative indexes stand for headings, rows
 * from 0 up are sectors, and the row whose index equals the sector count is the summary row. Two
 * formatters keep pointers to results owned by the caller and read them at each call. The other
 * two hold their data as public members and share a base class, which checks the indexes, supplies
 * the fixed texts and then calls the derived class for headings and shares. Because the hooks
 * index with the column as given, they rely on those checks having run first.
 */
#include "grids/formatters/energy_by_sector_tables.h"

#include <array>
#include <cstddef>
#include <string>

#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector.h"
#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector_caboodle.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// Used for the frequency and energy share of the single table and for the shares of the energy
// share tables; the side-by-side table has its own m_iDecimalsPercent.
constexpr int kShareDecimals = 2;

// The figure of `count` values with the decimals, grouped; the missing
// value and a figure of no value are empty cells.
QString SectorFigureText(float value, std::uint64_t count, int decimals) {
  return value == aeolyx_engine_lib::MissingValue ? QString() : GetCountedNumberText(value, count, decimals);
}

// A zero whole gives 0 instead of a division by zero. The factor is applied in floating point
// before dividing, so 30 of 120 gives 3000 / 120 = 25, with no integer truncation.
float Percent(std::uint64_t part, std::uint64_t whole) {
  return whole == 0 ? 0.0f : 100.0f * static_cast<float>(part) / static_cast<float>(whole);
}

}  // namespace

// Just the address of the result is stored, so a change in the result shows at the next call,
// while the decimals and label options keep the values read here until someone sets the members.
CGridFormatterSpeedAndEnergyBySector::CGridFormatterSpeedAndEnergyBySector(
    const aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySector& result)
    : m_nDecimalsSpeed(aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS()),
      m_nDecimalsPowerDensity(aeolyx_engine_lib::GetUserPreferences().GetDecimalsWPD()),
      m_nDecimalsDRR(aeolyx_engine_lib::GetUserPreferences().GetDecimalsDRR()),
      m_sectorLabelOptions(aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings()),
      m_pResult(&result) {}

int CGridFormatterSpeedAndEnergyBySector::GetNumberOfRows() const {
  // The extra row is the summary: 12 sectors give 13 rows, with sectors in rows 0 to 11 and "All
  // data" in row 12.
  return static_cast<int>(m_pResult->m_aSectorData.size()) + 1;
}

QString CGridFormatterSpeedAndEnergyBySector::GetColumnHeadingText(int col, int headingRow) const {
  // Indexed by column first, then heading row. The null entry marks the one heading that can't be
  // a constant, because it carries the speed units of the result.
  static constexpr std::array<std::array<const char*, 2>, 8> kHeadings = {{
      {"Direction", "Sector"},
      {"Possible", "Data Points"},
      {"Valid", "Data Points"},
      {"DRR", "(%)"},
      {"Frequency", "(%)"},
      {"Mean", "Power (W/m2)"},
      {"Total", "Energy (%)"},
      {"Mean", nullptr},
  }};
  // Must come before the lookup, since the table is indexed unchecked. It has one entry per
  // column, so a higher GetNumberOfColumns needs another entry here.
  if (col < 0 || col >= GetNumberOfColumns() || headingRow < 0 || headingRow > 1) {
    return {};
  }
  const char* text = kHeadings[static_cast<std::size_t>(col)][static_cast<std::size_t>(headingRow)];
  return text != nullptr ? QString::fromLatin1(text)
                         : utilities::ToCString(utilities::AppendInParentheses("Speed", m_pResult->m_sSpeedUnits));
}

QString CGridFormatterSpeedAndEnergyBySector::GetRowHeadingText(int row, int headingCol) const {
  // The summary row gets no number, hence the limit one below the row count.
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows() - 1) {
    return {};
  }
  return QString::number(row + 1);
}

int CGridFormatterSpeedAndEnergyBySector::GetColumnWidth(int col) const {
  if (col < 0) {
    return 25;
  }
  if (col == 0) {
    return 100;
  }
  // The condition groups as (col <= 4 || col == 6), so columns 1 to 4 and 6 are 65 wide, and 5 and
  // 7 are 75.
  return col <= 4 || col == 6 ? 65 : 75;
}

QString CGridFormatterSpeedAndEnergyBySector::GetCellText(int col, int row) const {
  // Serves both as the number of sectors and as the index of the summary row, which is why the
  // check below lets row == sectors through.
  const int sectors = GetNumberOfRows() - 1;
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row > sectors) {
    return {};
  }
  const aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySector& result = *m_pResult;
  if (col == 0) {
    return row == sectors ? QStringLiteral("All data")
                          : utilities::ToCString(aeolyx_engine_lib::GetSectorLabel(row, sectors, m_sectorLabelOptions));
  }
  // Picks the sector's record or the overall one, so that the cases below serve both kinds of row.
  const auto& record = row < sectors ? result.m_aSectorData[static_cast<std::size_t>(row)] : result.m_AllData;
  const auto& speed = record.m_SpeedStats;
  switch (col) {
    case 1:
      return GetFixedNumberText(static_cast<float>(speed.m_nPossibleTimeSteps), 0);
    case 2:
      return GetFixedNumberText(static_cast<float>(speed.m_nCount), 0);
    case 3:
      // The count passed along is the divisor, not the valid steps: 0 valid of 50 possible goes on
      // as 0% with a count of 50, whereas a sector without possible steps goes on with a count of
      // 0.
      return GetCountedNumberText(Percent(speed.m_nCount, speed.m_nPossibleTimeSteps), speed.m_nPossibleTimeSteps,
                                  m_nDecimalsDRR);
    case 4:
      // Relative to the valid steps of all data, not to the sector's possible steps: 300 valid
      // steps out of 1200 overall give 25%. In the summary row both numbers are the same.
      return GetCountedNumberText(Percent(speed.m_nCount, result.m_AllData.m_SpeedStats.m_nCount),
                                  result.m_AllData.m_SpeedStats.m_nCount, kShareDecimals);
    case 5:
      // Uses the power density's own count rather than the speed count, so the cell depends on the
      // values that went into this mean.
      return SectorFigureText(record.m_WPDStats.m_fMean, record.m_WPDStats.m_nCount, m_nDecimalsPowerDensity);
    case 6:
      // A share of the energy of every sector: none where no sector has any.
      return SectorFigureText(record.m_fEnergyPercent, result.m_AllData.m_WPDStats.m_nCount, kShareDecimals);
    // Column 7, the mean speed; column 0 has returned earlier and the range check rules out the
    // rest.
    default:
      return SectorFigureText(speed.m_fMean, speed.m_nCount, m_nDecimalsSpeed);
  }
}

int CGridFormatterSpeedAndEnergyBySector::GetAlignment(int col, int row) const {
  // Tested before the column, so a heading cell above the row headings takes the heading alignment
  // too.
  if (row < 0) {
    return 36;
  }
  if (col == -1) {
    return 4;
  }
  if (col < 0) {
    return 36;
  }
  return col == 0 ? 1 : 34;
}

platform::ColorRef CGridFormatterSpeedAndEnergyBySector::GetBackgroundColor(int /*col*/, int row) const {
  return row >= GetNumberOfRows() - 1 ? m_crHighlight : m_crBackground;
}

CGridFormatterSpeedAndEnergyBySectorCaboodle::CGridFormatterSpeedAndEnergyBySectorCaboodle(
    const aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySectorCaboodle& caboodle)
    : m_iDecimalsHWS(aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS()),
      m_iDecimalsWPD(aeolyx_engine_lib::GetUserPreferences().GetDecimalsWPD()),
      m_sectorLabelStyle(aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings()),
      m_pnsCaboodle(&caboodle) {}

int CGridFormatterSpeedAndEnergyBySectorCaboodle::GetEntryCount() const {
  return static_cast<int>(m_pnsCaboodle->m_aDatasetVizadivas.size());
}

int CGridFormatterSpeedAndEnergyBySectorCaboodle::GetSectorCount() const {
  const auto& entries = m_pnsCaboodle->m_aDatasetVizadivas;
  // The first entry sets the number of sector rows for the whole table. With no entries there are
  // 0 sectors, which leaves just the "Total" row.
  return entries.empty() ? 0 : static_cast<int>(entries.front().m_Vizadiva.m_aSectorData.size());
}

int CGridFormatterSpeedAndEnergyBySectorCaboodle::GetNumberOfColumns() const {
  // Three datasets give 1 + 5 * 3 = 16 columns.
  return m_nLeadingColumns + m_nColumnsPerEntry * GetEntryCount();
}

QString CGridFormatterSpeedAndEnergyBySectorCaboodle::GetColumnHeadingText(int col, int headingRow) const {
  // Indexed by heading row minus 2, then by position within the entry's group. The inner size has
  // to match m_nColumnsPerEntry, as do the widths in GetColumnWidth and the cases in GetCellText.
  static constexpr std::array<std::array<const char*, 5>, 3> kGroupHeadings = {{
      {"Data", "Frequency", "Mean", "Proportion", "Mean"},
      {"Points", "", "WPD", "of Total", "Speed"},
      {"", "(%)", "(W/m2)", "Energy (%)", "(m/s)"},
  }};
  if (headingRow < 0 || headingRow > 4 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col == -1) {
    return headingRow == 4 ? QStringLiteral("Sector") : QString();
  }
  if (col < m_nLeadingColumns) {
    return headingRow == 0 && col == 0 ? QStringLiteral("Sector Endpoints") : QString();
  }
  // Quotient and remainder split a column into dataset and figure: column 8 gives (8 - 1) / 5 = 1
  // and remainder 2, the power density of the second dataset.
  const int entry = (col - m_nLeadingColumns) / m_nColumnsPerEntry;
  const int position = (col - m_nLeadingColumns) % m_nColumnsPerEntry;
  const auto& data = m_pnsCaboodle->m_aDatasetVizadivas[static_cast<std::size_t>(entry)];
  if (headingRow <= 1) {
    // The name and the period stand in the group's first column alone, because GetMergedCells
    // joins these two heading rows across the group.
    if (position != 0) {
      return {};
    }
    return headingRow == 0 ? utilities::ToCString(data.m_sLabel)
                           : utilities::ToCString(aeolyx_engine_lib::GetUserPreferences().FormatTimeSpan(
                                 data.m_DateRange.GetStart(), data.m_DateRange.GetEnd().m_tp, true, true, false));
  }
  return QString::fromLatin1(
      kGroupHeadings[static_cast<std::size_t>(headingRow - 2)][static_cast<std::size_t>(position)]);
}

QString CGridFormatterSpeedAndEnergyBySectorCaboodle::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetSectorCount()) {
    return {};
  }
  return QString::number(row + 1);
}

int CGridFormatterSpeedAndEnergyBySectorCaboodle::GetColumnWidth(int col) const {
  static constexpr std::array<int, 5> kGroupWidths = {65, 70, 75, 85, 75};
  if (col < 0) {
    return 40;
  }
  if (col < m_nLeadingColumns) {
    return 125;
  }
  return kGroupWidths[static_cast<std::size_t>((col - m_nLeadingColumns) % m_nColumnsPerEntry)];
}

QString CGridFormatterSpeedAndEnergyBySectorCaboodle::GetCellText(int col, int row) const {
  const int sectors = GetSectorCount();
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row > sectors) {
    return {};
  }
  if (col < m_nLeadingColumns) {
    return row == sectors ? QStringLiteral("Total")
                          : utilities::ToCString(aeolyx_engine_lib::GetSectorLabel(row, sectors, m_sectorLabelStyle));
  }
  const int position = (col - m_nLeadingColumns) % m_nColumnsPerEntry;
  const auto& unit =
      m_pnsCaboodle->m_aDatasetVizadivas[static_cast<std::size_t>((col - m_nLeadingColumns) / m_nColumnsPerEntry)]
          .m_Vizadiva;
  const std::uint64_t total = unit.m_AllData.m_SpeedStats.m_nCount;
  // These defaults remain when a dataset has fewer sectors than the first one: its data points
  // then show a count of 0 and its other cells are empty.
  std::uint64_t points = 0;
  float frequency = 0.0f;
  float density = 0.0f;
  float proportion = 0.0f;
  float speed = 0.0f;
  if (row == sectors) {
    points = total;
    // Set to 100 by definition rather than summed from the sectors, as is the energy share below.
    frequency = 100.0f;
    density = unit.m_AllData.m_WPDStats.m_fMean;
    proportion = 100.0f;
    speed = unit.m_AllData.m_SpeedStats.m_fMean;
  } else if (static_cast<std::size_t>(row) < unit.m_aSectorData.size()) {
    const auto& sector = unit.m_aSectorData[static_cast<std::size_t>(row)];
    points = sector.m_SpeedStats.m_nCount;
    frequency = Percent(points, total);
    density = sector.m_WPDStats.m_fMean;
    proportion = sector.m_fEnergyPercent;
    speed = sector.m_SpeedStats.m_fMean;
  }
  // Answered before the emptiness test, so a sector without data still shows its count.
  if (position == 0) {
    return GetCountText(points);
  }
  // Blanks the remaining four figures when there are no valid speed steps, including the fixed
  // 100% in the "Total" row of an empty dataset.
  if (points < 1) {
    return {};
  }
  switch (position) {
    case 1:
      return GetFixedNumberText(frequency, m_iDecimalsPercent);
    case 2:
      return GetFixedNumberText(density, m_iDecimalsWPD);
    case 3:
      return GetFixedNumberText(proportion, m_iDecimalsPercent);
    default:
      return GetFixedNumberText(speed, m_iDecimalsHWS);
  }
}

int CGridFormatterSpeedAndEnergyBySectorCaboodle::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col < 0) {
    return 4;
  }
  return col == 0 ? 1 : 34;
}

void CGridFormatterSpeedAndEnergyBySectorCaboodle::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Replaces whatever the caller's list held. Heading rows count upwards from -5 (the top one) to
  // -1 (just above the data), so this joins the label column's heading over all five rows.
  ranges.assign(1, SCellRange{0, -5, 0, -1});
  for (int entry = 0; entry < GetEntryCount(); ++entry) {
    // For the second dataset (entry 1) the group runs from column 6 to column 10.
    const int first = m_nLeadingColumns + m_nColumnsPerEntry * entry;
    const int last = first + m_nColumnsPerEntry - 1;
    ranges.push_back({first, -5, last, -5});
    ranges.push_back({first, -4, last, -4});
  }
}

platform::ColorRef CGridFormatterSpeedAndEnergyBySectorCaboodle::GetBackgroundColor(int /*col*/, int row) const {
  return row >= GetSectorCount() ? m_crHighlight : m_crBackground;
}

QString CGridFormatterEnergySharesBySector::GetColumnHeadingText(int col, int headingRow) const {
  if (col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (headingRow == 0) {
    return col == 0 ? QStringLiteral("Sector") : GetTopHeading();
  }
  if (headingRow != 1) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Sector");
  }
  // Derived classes are asked for columns from 1 up to the last one, so they may subtract 1 and
  // index without a check of their own.
  return col == 0 ? QStringLiteral("Midpoint") : GetDataColumnHeading(col);
}

QString CGridFormatterEnergySharesBySector::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetSectorCount()) {
    return {};
  }
  return QString::number(row + 1);
}

QString CGridFormatterEnergySharesBySector::GetCellText(int col, int row) const {
  const int sectors = GetSectorCount();
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row > sectors) {
    return {};
  }
  if (col == 0) {
    return row == sectors ? QStringLiteral("Total")
                          : utilities::ToCString(aeolyx_engine_lib::GetSectorLabel(
                                row, sectors, aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings()));
  }
  // The total is a constant, and GetShare isn't called for it, because the summary row's index is
  // no valid sector.
  return GetFixedNumberText(row == sectors ? 100.0f : GetShare(col, row), kShareDecimals);
}

int CGridFormatterEnergySharesBySector::GetAlignment(int col, int row) const {
  if (col < 0 || row < 0) {
    return 36;
  }
  return col == 0 ? 1 : 2;
}

void CGridFormatterEnergySharesBySector::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Joins the upper of the two heading rows over the data columns, leaving out column 0: with 13
  // columns it spans 1 to 12.
  ranges.assign(1, SCellRange{1, -2, GetNumberOfColumns() - 1, -2});
}

platform::ColorRef CGridFormatterEnergySharesBySector::GetBackgroundColor(int /*col*/, int row) const {
  return row >= GetSectorCount() ? m_crHighlight : m_crBackground;
}

int CGridFormatterTotalWindEnergyBySector::GetSectorCount() const {
  const auto& entries = m_totalWindEnergy.m_aObjects;
  return entries.empty() ? 0 : static_cast<int>(entries.front().m_afEnergyPercentBySector.size());
}

int CGridFormatterTotalWindEnergyBySector::GetColumnWidth(int col) const {
  if (col < 0) {
    return 40;
  }
  if (col == 0) {
    return 70;
  }
  // A table with a single data column gets a wider one; two columns here means the labels plus
  // one.
  return GetNumberOfColumns() <= 2 ? 200 : 150;
}

QString CGridFormatterTotalWindEnergyBySector::GetTopHeading() const {
  return QStringLiteral("Proportion of Total Wind Energy (%)");
}

QString CGridFormatterTotalWindEnergyBySector::GetDataColumnHeading(int col) const {
  return utilities::ToCString(m_totalWindEnergy.m_aObjects[static_cast<std::size_t>(col - 1)].m_sWPDColumnID);
}

float CGridFormatterTotalWindEnergyBySector::GetShare(int col, int sector) const {
  const auto& entries = m_totalWindEnergy.m_aObjects;
  // Goes from the column to its key and back to an index, and a negative index counts as not
  // found.
  const std::int32_t found = m_totalWindEnergy.GetObjectIndex(entries[static_cast<std::size_t>(col - 1)].m_kColumn);
  if (found < 0) {
    return 0.0f;
  }
  const auto& shares = entries[static_cast<std::size_t>(found)].m_afEnergyPercentBySector;
  const auto s = static_cast<std::size_t>(sector);
  // A share list shorter than the first entry's yields 0 for the sectors it lacks.
  return s < shares.size() ? shares[s] : 0.0f;
}

int CGridFormatterTotalWindEnergyBySectorAndMonth::GetSectorCount() const {
  // The first month's first entry sets the number of sector rows for all twelve columns.
  const auto& january = m_totalWindEnergyByMonth.m_aMonths.front().m_aObjects;
  return january.empty() ? 0 : static_cast<int>(january.front().m_afEnergyPercentBySector.size());
}

int CGridFormatterTotalWindEnergyBySectorAndMonth::GetColumnWidth(int col) const {
  if (col < 0) {
    return 40;
  }
  return col == 0 ? 70 : 100;
}

QString CGridFormatterTotalWindEnergyBySectorAndMonth::GetTopHeading() const {
  QString heading = QStringLiteral("Proportion of Total Wind Energy");
  // Without a label the " in " part is dropped as well, so the heading still reads as a whole
  // phrase.
  if (!m_sColumnLabel.isEmpty()) {
    heading += QStringLiteral(" in ") + m_sColumnLabel;
  }
  return heading + QStringLiteral(" (%)");
}

QString CGridFormatterTotalWindEnergyBySectorAndMonth::GetDataColumnHeading(int col) const {
  // Column 1 is the first month, passed as 0, the same offset GetShare uses to pick the month's
  // data.
  return utilities::GetMonthName(static_cast<std::uint64_t>(col - 1));
}

float CGridFormatterTotalWindEnergyBySectorAndMonth::GetShare(int col, int sector) const {
  const auto& month = m_totalWindEnergyByMonth.m_aMonths[static_cast<std::size_t>(col - 1)];
  // Looked up anew in each month, so the speed column may sit at a different position from month
  // to month, or be absent, which gives 0.
  const std::int32_t found = month.GetObjectIndex(m_columnKey);
  if (found < 0) {
    return 0.0f;
  }
  const auto& shares = month.m_aObjects[static_cast<std::size_t>(found)].m_afEnergyPercentBySector;
  const auto s = static_cast<std::size_t>(sector);
  return s < shares.size() ? shares[s] : 0.0f;
}

}  // namespace ui
