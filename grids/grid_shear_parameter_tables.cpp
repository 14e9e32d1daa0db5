/*
 * Fills grid widgets with shear parameter tables and, for the kinds with direction sectors, reads
 * edited cells back into the unit. OnSetup sizes a table through SetUpTable; SetValues then writes
 * headings and cells, and GetValues collects the cells again. Column -1 holds the row headings,
 * row -2 the upper heading and row -1 the heading next to the data. Hour and month tables have
 * fixed dimensions, while sector tables start with four rows and take their real row count from
 * the unit on a fill. Values pass as pointers from ValueAt to WriteValue, where null becomes an
 * empty cell.
 */
#include "grids/grid_shear_parameter_tables.h"

#include <cstddef>
#include <string>

#include "engine/analysis/statistics/shear_model/shear_parameter_tables.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

constexpr int kHoursOfDay = 24;
constexpr int kMonthsOfYear = 12;
// Shown in all cells of the month and hour table when the unit has no tables at all. It is a named
// constant because WriteValue takes an address.
constexpr float kNoTablesValue = -999.0f;

std::vector<QString> MonthAbbreviations() {
  std::vector<QString> names;
  for (int month = 0; month < kMonthsOfYear; ++month) {
    names.push_back(utilities::GetMonthAbbreviation(static_cast<std::uint64_t>(month)));
  }
  return names;
}

// The value at an index of a list; null past its end.
template <class TList>
const float* ValueAt(const TList& values, int index) {
  // The pointer refers into the caller's list, so it holds only while that list lives and is not
  // resized. The index is tested for being negative before the cast, which would otherwise turn -1
  // into a huge unsigned number.
  return index >= 0 && static_cast<std::size_t>(index) < values.size() ? &values[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

// The sector count of a unit by sector and time: that of its first table.
int SectorsOfFirstTable(const aeolyx_engine_lib::CVizadivaShearParameterBySectorAndTime& unit) {
  // The first table alone decides the row count. With 8 sectors there, a later table of 5 leaves
  // three empty cells, and a later table of 10 has its last two values left out.
  return unit.m_aTables.empty() ? 0 : static_cast<int>(unit.m_aTables.front().m_afValues.size());
}

}  // namespace

QString GetShearParameterText(float value) {
  return QString::fromStdString(utilities::FloatToString(value, utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, true));
}

// ---- The base ----

CGridTableShearParameterBy::CGridTableShearParameterBy(QWidget* pParent) : CUltimateGrid(pParent) {
  SetEditable(true);
  SetSuppressFrameLines(false);
  SetNumberColumn(-1, {QStringLiteral("A shear parameter"), -1e4, 1e4});
}

void CGridTableShearParameterBy::SetUpTable(int rows, int cols, int rowHeadingWidth, int colWidth, bool alignRight) {
  // Heading rows are numbered upwards from the data, so two of them give rows -2 and -1, which the
  // fills below write to.
  SetNumberOfHeadingRows(2);
  SetTopHeadingRowHeights(m_iDefaultRowHeight);
  SetNumberOfRows(rows);
  SetNumberOfColumns(cols);
  SetColumnWidth(-1, rowHeadingWidth);
  for (int col = 0; col < cols; ++col) {
    SetColumnWidth(col, colWidth);
    if (alignRight) {
      SetColumnAlignRight(col);
    }
  }
  // The widths given above are starting values, so the widening has to follow them.
  WidenToTexts();
  AdjustComponentSizes();
}

void CGridTableShearParameterBy::SetNumberOfSectors(int count) {
  // The label settings are read on each call, so a changed preference shows at the next fill
  // without the grid being rebuilt.
  const std::vector<std::string> labels =
      aeolyx_engine_lib::GetSectorLabels(count, aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings());
  SetNumberOfRows(count);
  // The sector and time tables pass false for alignment in SetUpTable and get it here, with each
  // new row count.
  for (int col = 0; col < GetNumberOfColumns(); ++col) {
    SetColumnAlignRight(col);
  }
  for (int row = 0; row < count; ++row) {
    const auto index = static_cast<std::size_t>(row);
    // Rows beyond the label list get an empty heading, which also clears a label left from an
    // earlier fill.
    SetText(-1, row, index < labels.size() ? utilities::ToCString(labels[index]) : QString());
  }
  WidenToTexts();
  AdjustComponentSizes();
  RedrawAll();
}

void CGridTableShearParameterBy::WriteValue(int col, int row, const float* value) {
  SetText(col, row, value != nullptr ? GetShearParameterText(*value) : QString());
}

void CGridTableShearParameterBy::WriteJoinedHeading(const QString& heading,
                                                    const std::vector<QString>& columnHeadings) {
  // Old joins go first so that the new one is the only one. With 12 columns it spans columns 0 to
  // 11 of row -2, and later fills change its text by writing to cell (0, -2) alone.
  UnJoinAllCells();
  SetText(0, -2, heading);
  JoinCells({0, -2, GetNumberOfColumns() - 1, -2});
  for (int col = 0; col < GetNumberOfColumns(); ++col) {
    const auto index = static_cast<std::size_t>(col);
    SetText(col, -1, index < columnHeadings.size() ? columnHeadings[index] : QString());
  }
}

std::vector<std::vector<float>> CGridTableShearParameterBy::ReadRows() const {
  std::vector<std::vector<float>> rows(static_cast<std::size_t>(GetNumberOfRows()));
  for (int row = 0; row < GetNumberOfRows(); ++row) {
    for (int col = 0; col < GetNumberOfColumns(); ++col) {
      // The outer index is the row and the inner one the column, so a sector table gives
      // [sector][time], the reverse of the unit's m_aTables[time].m_afValues[sector]. A cell
      // without text arrives as 0.
      rows[static_cast<std::size_t>(row)].push_back(GetCellFloat(col, row));
    }
  }
  return rows;
}

bool CGridTableShearParameterBy::WriteBack(aeolyx_engine_lib::CVizadivaShearParameterBySectorAndTime& unit) const {
  // The order matters: the cells are read only once a window and rows exist, and the state is
  // reset only after SetValues has accepted the rows. A refusal leaves the state as it was.
  if (!HasWindow() || GetNumberOfRows() == 0 || !unit.SetValues(ReadRows())) {
    return false;
  }
  unit.SetState(0);
  return true;
}

void CGridTableShearParameterBy::WidenToTexts() {
  // Without rows the last row index would be -1, a heading row, so there is no data range to
  // measure. With rows, the negative start indices take the headings in as well: two heading rows
  // and 24 hours give rows -2 to 23.
  if (GetNumberOfRows() > 0) {
    WidenToFit(-GetNumberOfRowHeadingColumns(), GetNumberOfColumns() - 1, -GetNumberOfHeadingRows(),
               GetNumberOfRows() - 1);
  }
}

void CGridTableShearParameterBy::OnSize(int width, int height) {
  // The columns are widened before the base class handles the new size, so it works with the final
  // widths.
  WidenToTexts();
  AdjustComponentSizes();
  CUltimateGrid::OnSize(width, height);
}

void CGridTableShearParameterBy::Refresh() {
  WidenToTexts();
  RedrawAll();
  AdjustComponentSizes();
  RedrawAll();
}

// ---- By hour ----

void CGridTableShearParameterByHour::OnSetup() {
  CUltimateGrid::OnSetup();
  SetUpTable(kHoursOfDay, 1, 70, 120, true);
}

void CGridTableShearParameterByHour::SetValues(const aeolyx_engine_lib::CVizadivaShearParameterByHour& unit,
                                               const QString& firstHeading, const QString& secondHeading) {
  if (HasWindow()) {
    SetText(-1, -1, QStringLiteral("Hour"));
    SetText(0, -2, firstHeading);
    SetText(0, -1, secondHeading);
    // The loop indexes this list without a check, so it must hold at least 24 labels.
    const std::vector<QString> hours = utilities::GetHourOfDayLabels();
    for (int hour = 0; hour < kHoursOfDay; ++hour) {
      SetText(-1, hour, hours[static_cast<std::size_t>(hour)]);
    }
    Refresh();
  }
  // Runs without a window too, unlike the fills of the sector tables. The second Refresh then fits
  // the column to the new values, which the first one could not know.
  for (int hour = 0; hour < kHoursOfDay; ++hour) {
    WriteValue(0, hour, ValueAt(unit.m_afValues, hour));
  }
  Refresh();
}

// ---- By month ----

void CGridTableShearParameterByMonth::OnSetup() {
  CUltimateGrid::OnSetup();
  SetUpTable(kMonthsOfYear, 1, 50, 120, true);
}

void CGridTableShearParameterByMonth::SetValues(const aeolyx_engine_lib::CVizadivaShearParameterByMonth& unit,
                                                const QString& firstHeading, const QString& secondHeading) {
  if (HasWindow()) {
    SetText(-1, -1, QStringLiteral("Month"));
    SetText(0, -2, firstHeading);
    SetText(0, -1, secondHeading);
    const std::vector<QString> months = MonthAbbreviations();
    for (int month = 0; month < kMonthsOfYear; ++month) {
      SetText(-1, month, months[static_cast<std::size_t>(month)]);
    }
    Refresh();
  }
  // Always covers 12 rows, so a unit with three months empties rows 3 to 11 and no value of an
  // earlier fill remains.
  for (int month = 0; month < kMonthsOfYear; ++month) {
    WriteValue(0, month, ValueAt(unit.m_afValues, month));
  }
  Refresh();
}

// ---- By sector ----

void CGridTableShearParameterBySector::OnSetup() {
  CUltimateGrid::OnSetup();
  // Four rows are a placeholder until SetValues asks for the unit's own count.
  SetUpTable(4, 1, 95, 120, true);
  SetText(-1, -1, QStringLiteral("Direction Sector"));
}

void CGridTableShearParameterBySector::SetValues(const aeolyx_engine_lib::CVizadivaShearParameterBySector& unit,
                                                 const QString& firstHeading, const QString& secondHeading) {
  if (!HasWindow()) {
    return;
  }
  const int sectors = static_cast<int>(unit.m_afValues.size());
  // The rows must exist before their cells are written. A unit without values leaves no rows, and
  // GetValues then returns false.
  SetNumberOfSectors(sectors);
  SetText(0, -2, firstHeading);
  SetText(0, -1, secondHeading);
  RedrawAll();
  for (int sector = 0; sector < sectors; ++sector) {
    WriteValue(0, sector, ValueAt(unit.m_afValues, sector));
  }
  RedrawAll();
}

bool CGridTableShearParameterBySector::GetValues(aeolyx_engine_lib::CVizadivaShearParameterBySector& unit) const {
  if (!HasWindow() || GetNumberOfRows() == 0) {
    return false;
  }
  // The values are gathered in a separate list and replace the unit's list as a whole, so its
  // length becomes the row count whatever it was before.
  std::vector<float> values;
  for (int row = 0; row < GetNumberOfRows(); ++row) {
    values.push_back(GetCellFloat(0, row));
  }
  unit.m_afValues = std::move(values);
  unit.SetState(0);
  return true;
}

// ---- By month and hour ----

void CGridTableShearParameterByMonthAndHour::OnSetup() {
  CUltimateGrid::OnSetup();
  // m_iColumnWidth is read here, once; changing it after setup has no effect on the columns.
  SetUpTable(kHoursOfDay, kMonthsOfYear, 70, m_iColumnWidth, true);
  SetText(-1, -1, QStringLiteral("Hour"));
  // The upper heading is still empty at this point, but the join made here stays for SetValues to
  // write into.
  WriteJoinedHeading(QString(), MonthAbbreviations());
  const std::vector<QString> hours = utilities::GetHourOfDayLabels();
  for (int hour = 0; hour < kHoursOfDay; ++hour) {
    SetText(-1, hour, hours[static_cast<std::size_t>(hour)]);
  }
  AdjustComponentSizes();
}

void CGridTableShearParameterByMonthAndHour::SetValues(
    const aeolyx_engine_lib::CVizadivaShearParameterByMonthAndHour& unit, const QString& heading) {
  if (!HasWindow()) {
    return;
  }
  SetText(0, -2, heading);
  for (int month = 0; month < kMonthsOfYear; ++month) {
    for (int hour = 0; hour < kHoursOfDay; ++hour) {
      // A unit with no tables shows -999 throughout, whereas one with some months missing shows
      // empty cells for those months only.
      if (unit.m_aTables.empty()) {
        WriteValue(month, hour, &kNoTablesValue);
      } else {
        const auto& tables = unit.m_aTables;
        const bool hasMonth = static_cast<std::size_t>(month) < tables.size();
        WriteValue(month, hour, hasMonth ? ValueAt(tables[static_cast<std::size_t>(month)].m_afValues, hour) : nullptr);
      }
    }
  }
  RedrawAll();
}

// ---- By sector and hour ----

void CGridTableShearParameterBySectorAndHour::OnSetup() {
  CUltimateGrid::OnSetup();
  SetUpTable(4, kHoursOfDay, 95, m_iColumnWidth, false);
  SetText(-1, -1, QStringLiteral("DirectionSector"));
  WriteJoinedHeading(QString(), utilities::GetHourOfDayLabels());
  AdjustComponentSizes();
}

void CGridTableShearParameterBySectorAndHour::SetValues(
    const aeolyx_engine_lib::CVizadivaShearParameterBySectorAndHour& unit, const QString& heading) {
  if (!HasWindow()) {
    return;
  }
  // Zero for a unit without tables, which leaves the grid with headings but no data rows.
  const int sectors = SectorsOfFirstTable(unit);
  SetNumberOfSectors(sectors);
  SetText(0, -2, heading);
  for (int hour = 0; hour < kHoursOfDay; ++hour) {
    const bool hasHour = static_cast<std::size_t>(hour) < unit.m_aTables.size();
    for (int sector = 0; sector < sectors; ++sector) {
      WriteValue(hour, sector,
                 hasHour ? ValueAt(unit.m_aTables[static_cast<std::size_t>(hour)].m_afValues, sector) : nullptr);
    }
  }
  RedrawAll();
}

bool CGridTableShearParameterBySectorAndHour::GetValues(
    aeolyx_engine_lib::CVizadivaShearParameterBySectorAndHour& unit) const {
  return WriteBack(unit);
}

// ---- By sector and month ----

void CGridTableShearParameterBySectorAndMonth::OnSetup() {
  CUltimateGrid::OnSetup();
  // Right alignment is left to SetNumberOfSectors, which every fill with a window calls.
  SetUpTable(4, kMonthsOfYear, 95, m_iColumnWidth, false);
  SetText(-1, -1, QStringLiteral("DirectionSector"));
  WriteJoinedHeading(QString(), MonthAbbreviations());
  AdjustComponentSizes();
}

void CGridTableShearParameterBySectorAndMonth::SetValues(
    const aeolyx_engine_lib::CVizadivaShearParameterBySectorAndMonth& unit, const QString& heading) {
  if (!HasWindow()) {
    return;
  }
  const int sectors = SectorsOfFirstTable(unit);
  SetNumberOfSectors(sectors);
  SetText(0, -2, heading);
  for (int month = 0; month < kMonthsOfYear; ++month) {
    // A missing month gives null for its whole column, so old texts there are cleared instead of
    // staying beside new ones.
    const bool hasMonth = static_cast<std::size_t>(month) < unit.m_aTables.size();
    for (int sector = 0; sector < sectors; ++sector) {
      WriteValue(month, sector,
                 hasMonth ? ValueAt(unit.m_aTables[static_cast<std::size_t>(month)].m_afValues, sector) : nullptr);
    }
  }
  RedrawAll();
}

bool CGridTableShearParameterBySectorAndMonth::GetValues(
    aeolyx_engine_lib::CVizadivaShearParameterBySectorAndMonth& unit) const {
  return WriteBack(unit);
}

}  // namespace ui
