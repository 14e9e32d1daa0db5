/*
 * Compares one output quantity across turbines, with a column per turbine, a row per month, hour,
 * dataset month, year or direction sector, and a last row for the overall result. Each AddTurbine
 * turns a unit into a column that points at its overall result and its list of divisions. The base
 * class draws the cells through FindRecord, while the derived classes supply the row labels and,
 * where it depends on the data, the number of rows. For years, PrepareData must run after the last
 * turbine is added and before rows are read.
 */
#include "grids/formatters/turbine_output_comparison_tables.h"

#include <algorithm>

#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output_periods.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "platform/draw_context.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::CVizadivaWindTurbineOutput;
using aeolyx_engine_lib::STurbineOutputResults;

namespace {

constexpr platform::ColorRef kOverallRowColour = platform::MakeColorRef(255, 255, 179);
// Indexed from 0, so a month number of 0 is Jan.
constexpr const char* kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

// Quantities not named here are shown as whole numbers.
int GetTurbineOutputQuantityDecimals(int kind) {
  switch (kind) {
    case STurbineOutputResults::GROSS_MEAN_POWER:
    case STurbineOutputResults::NET_MEAN_POWER:
    case STurbineOutputResults::PROPORTION_OF_NET_ENERGY:
      return 1;
    case STurbineOutputResults::GROSS_CAPACITY_FACTOR:
    case STurbineOutputResults::NET_CAPACITY_FACTOR:
    case STurbineOutputResults::NET_ENERGY:
      return 2;
    default:
      return 0;
  }
}

// The extra row is the overall result, which the methods below recognise as row GetNumberOfRows()
// - 1.
int CGridFormatterWindTurbineOutputComparison::GetNumberOfRows() const { return GetNumberOfDivisions() + 1; }

QString CGridFormatterWindTurbineOutputComparison::GetColumnHeadingText(int col, int headingRow) const {
  if (col < 0) {
    return GetDivisionTitle();
  }
  if (col >= GetNumberOfColumns()) {
    return {};
  }
  // The upper heading row names the quantity and its units and is merged across all turbines; the
  // row below it gives each turbine's name.
  if (headingRow == 0) {
    return GetLabelWithUnits(QString::fromStdString(CVizadivaWindTurbineOutput::GetStatisticName(m_eQuantity)),
                             CVizadivaWindTurbineOutput::GetStatisticUnits(m_eQuantity));
  }
  return m_aColumns[static_cast<std::size_t>(col)].m_sName;
}

QString CGridFormatterWindTurbineOutputComparison::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0) {
    return {};
  }
  // Row -1 is the heading row directly above the first division, where the turbine names stand.
  if (row == -1) {
    return QStringLiteral("Turbine");
  }
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return row == GetNumberOfRows() - 1 ? QStringLiteral("Overall") : GetDivisionLabel(row);
}

int CGridFormatterWindTurbineOutputComparison::GetColumnWidth(int col) const {
  if (col == -1) {
    return GetRowHeadingWidth();
  }
  return col < 0 ? 40 : 210;
}

const STurbineOutputResults* CGridFormatterWindTurbineOutputComparison::FindRecord(const SColumn& column,
                                                                                  int division) const {
  // A division beyond the column's list gives null, which GetCellText turns into a blank cell, so
  // turbines with lists of different lengths can share a table.
  if (column.m_pDivisions == nullptr || division < 0 ||
      static_cast<std::size_t>(division) >= column.m_pDivisions->size()) {
    return nullptr;
  }
  return &(*column.m_pDivisions)[static_cast<std::size_t>(division)];
}

QString CGridFormatterWindTurbineOutputComparison::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const SColumn& column = m_aColumns[static_cast<std::size_t>(col)];
  const STurbineOutputResults* pRecord =
      row == GetNumberOfRows() - 1 ? column.m_pOverall : FindRecord(column, row);
  // A division without valid output steps stays blank, so that it can't be mistaken for a result
  // of zero.
  if (pRecord == nullptr || pRecord->m_PowerStats.m_nCount == 0) {
    return {};
  }
  return GetFixedNumberText(pRecord->GetValue(m_eQuantity), GetTurbineOutputQuantityDecimals(m_eQuantity));
}

int CGridFormatterWindTurbineOutputComparison::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 4 : 2;
}

void CGridFormatterWindTurbineOutputComparison::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  // Without turbines the range would end at column -1, before its start.
  if (GetNumberOfColumns() > 0) {
    ranges.push_back({0, -2, GetNumberOfColumns() - 1, -2});
  }
}

platform::ColorRef CGridFormatterWindTurbineOutputComparison::GetBackgroundColor(int /*col*/, int row) const {
  return row == GetNumberOfRows() - 1 ? kOverallRowColour : m_crBackground;
}

void CGridFormatterWindTurbineOutputComparisonByMonth::AddTurbine(
    const QString& name, const aeolyx_engine_lib::CVizadivaWindTurbineOutputByMonth& unit) {
  // The column takes the addresses of the unit's results, so the unit has to stay alive and in
  // place while the table is in use. The last value is the number of the first division, needed
  // only where turbines can start at different points in time.
  AddColumn({name, &unit.m_Results, &unit.m_aMonthResults, 0});
}

QString CGridFormatterWindTurbineOutputComparisonByMonth::GetDivisionLabel(int division) const {
  return utilities::GetMonthAbbreviation(static_cast<std::uint64_t>(division));
}

void CGridFormatterWindTurbineOutputComparisonByHour::AddTurbine(
    const QString& name, const aeolyx_engine_lib::CVizadivaWindTurbineOutputByHour& unit) {
  AddColumn({name, &unit.m_Results, &unit.m_aHourResults, 0});
}

QString CGridFormatterWindTurbineOutputComparisonByHour::GetDivisionLabel(int division) const {
  const std::vector<QString> labels = utilities::GetHourOfDayLabels();
  // A division outside the list of labels gives an empty text.
  return division >= 0 && static_cast<std::size_t>(division) < labels.size() ? labels[static_cast<std::size_t>(division)]
                                                                              : QString();
}

void CGridFormatterWindTurbineOutputComparisonByMonthOfDataset::AddTurbine(
    const QString& name, const aeolyx_engine_lib::CVizadivaWindTurbineOutputByMonthOfDataset& unit) {
  // Year and month are packed into one running month number, which GetDivisionLabel splits again.
  // The 12LL makes the product 64 bits wide.
  AddColumn({name, &unit.m_Results, &unit.m_aMonthResults, unit.m_iFirstYear * 12LL + unit.m_iFirstMonth});
}

int CGridFormatterWindTurbineOutputComparisonByMonthOfDataset::GetNumberOfRows() const {
  // Without turbines there are no rows at all, not even the overall one.
  return m_aColumns.empty() ? 0 : GetNumberOfDivisions() + 1;
}

int CGridFormatterWindTurbineOutputComparisonByMonthOfDataset::GetNumberOfDivisions() const {
  // The first turbine sets the number of rows and, in GetDivisionLabel, their months. Other
  // columns are read by the same index, so the rows match only if all turbines start in the same
  // month.
  return m_aColumns.empty() ? 0 : static_cast<int>(m_aColumns.front().m_pDivisions->size());
}

QString CGridFormatterWindTurbineOutputComparisonByMonthOfDataset::GetDivisionLabel(int division) const {
  if (m_aColumns.empty()) {
    return {};
  }
  // A first month of 10 in 2019 is stored as 2019 * 12 + 10 = 24238. Division 3 is then 24241,
  // which gives 24241 % 12 = 1 and 24241 / 12 = 2020, or "Feb 2020".
  const std::int64_t month = m_aColumns.front().m_iFirst + division;
  return QString::fromLatin1(kMonthNames[month % 12]) + QStringLiteral(" ") + QString::number(month / 12);
}

void CGridFormatterWindTurbineOutputComparisonByYear::AddTurbine(
    const QString& name, const aeolyx_engine_lib::CVizadivaWindTurbineOutputByYear& unit) {
  AddColumn({name, &unit.m_Results, &unit.m_aYearResults, unit.m_iFirstYear});
}

void CGridFormatterWindTurbineOutputComparisonByYear::PrepareData() {
  // Start values for an empty range, with the last year one before the first; they remain if there
  // are no turbines.
  m_iFirstYear = 9999;
  m_iLastYear = 9998;
  for (const SColumn& column : m_aColumns) {
    m_iFirstYear = std::min(m_iFirstYear, static_cast<int>(column.m_iFirst));
  }
  // The earliest year must be known before the latest is sought, hence two passes. Turbines
  // covering 2015 to 2018 and 2017 to 2021 give 2015 to 2021, the last from 2017 + 5 - 1.
  m_iLastYear = m_iFirstYear - 1;
  for (const SColumn& column : m_aColumns) {
    m_iLastYear = std::max(m_iLastYear, static_cast<int>(column.m_iFirst + column.m_pDivisions->size()) - 1);
  }
}

int CGridFormatterWindTurbineOutputComparisonByYear::GetNumberOfRows() const {
  return m_aColumns.empty() ? 0 : GetNumberOfDivisions() + 1;
}

const STurbineOutputResults* CGridFormatterWindTurbineOutputComparisonByYear::FindRecord(const SColumn& column,
                                                                                        int division) const {
  // Turns a row of the common range into an index in this turbine's own list. With a table from
  // 2015 and a turbine from 2017, row 0 gives -2 and so a blank cell, and row 3 gives 1, its
  // record for 2018. The class name in the call is needed, as without it the method would call
  // itself.
  return CGridFormatterWindTurbineOutputComparison::FindRecord(
      column, static_cast<int>(m_iFirstYear + division - column.m_iFirst));
}

void CGridFormatterWindTurbineOutputComparisonByDirection::AddTurbine(
    const QString& name, const aeolyx_engine_lib::CVizadivaWindTurbineOutputByDirection& unit) {
  AddColumn({name, &unit.m_Results, &unit.m_aSectorResults, 0});
}

int CGridFormatterWindTurbineOutputComparisonByDirection::GetNumberOfDivisions() const {
  // The first turbine sets the number of sectors, so all turbines should be divided into the same
  // number.
  return m_aColumns.empty() ? 0 : static_cast<int>(m_aColumns.front().m_pDivisions->size());
}

QString CGridFormatterWindTurbineOutputComparisonByDirection::GetDivisionLabel(int division) const {
  // The label depends on the total number of sectors as well as on the division, and the user's
  // label settings are looked up at each call.
  return QString::fromStdString(aeolyx_engine_lib::GetSectorLabel(
      division, GetNumberOfDivisions(), aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings()));
}

}  // namespace ui
