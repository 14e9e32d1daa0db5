/*
 * Turns a wind-shear unit divided two ways into the text and colours of a grid.
 * CGridFormatterWindShear2D checks the grid's coordinates, then asks its subclass for labels or
 * for the profile behind a cell, and formats that profile's roughness or exponent according to
 * m_eShownParameter. The subclasses place their summaries after the divisions, so an index equal
 * to the number of divisions means the summary. Their profile lookups rely on the base class
 * having checked the range first.
 */
#include "grids/formatters/wind_shear_2d_tables.h"

#include <string>

#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_bin.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_calendar.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector_and_time.h"
#include "engine/foundation/dates/month_names.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaWindShearProfile;

// Months count from 0, so column 0 is January. The month tables evaluate this before
// LabelOrSummary chooses, so their summary column also looks up month 12 and drops the result.
QString LongMonthName(int month) { return utilities::ToCString(date_time_functions::GetMonthNames(month).m_sLongName); }

// A division's label, or the summary's after the divisions.
QString LabelOrSummary(int index, int divisions, const QString& label, const char* summary) {
  // An index equal to divisions is valid and selects the summary; anything beyond it or below 0
  // gives an empty text.
  if (index < 0 || index > divisions) {
    return {};
  }
  return index < divisions ? label : QString::fromLatin1(summary);
}

}  // namespace

// The sector label options are copied here, so a later change of the preferences does not alter
// the copy in an existing table.
CGridFormatterWindShear2D::CGridFormatterWindShear2D()
    : m_sectorLabelSettings(aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings()) {}

// The profile is not tested for null here; it goes on as it is to the text function of the chosen
// parameter.
QString CGridFormatterWindShear2D::GetParameterText(const CVizadivaWindShearProfile* profile) const {
  switch (m_eShownParameter) {
    case 0:
      return GetSurfaceRoughnessText(profile);
    case 1:
      return GetPowerLawExponentText(profile);
    default:
      return {};
  }
}

// Column -1 is the corner above the row headings. Heading row 0 holds the title and heading row 1
// the labels.
QString CGridFormatterWindShear2D::GetColumnHeadingText(int col, int headingRow) const {
  if (col < -1 || col >= GetNumberOfColumns() || headingRow < 0 || headingRow > 1) {
    return {};
  }
  if (headingRow == 0) {
    // The title is given for column 0 only, where the merged range of GetMergedCells starts; the
    // other columns of that row stay empty.
    if (col != 0) {
      return {};
    }
    // Only 0 selects the roughness title. Any other parameter gets the exponent title, even one
    // for which GetParameterText shows no values.
    return (m_eShownParameter == 0 ? QStringLiteral("Surface Roughness (m)") : QStringLiteral("Power Law Exponent")) +
           GetTitleSuffix();
  }
  return col == -1 ? GetCornerText() : GetColumnLabel(col);
}

QString CGridFormatterWindShear2D::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return GetRowLabel(row);
}

// This check protects the lookups in the subclasses. With 4 sectors, for instance, column -1 of
// bin row 1 would compute index 3 and show the last sector of row 0.
QString CGridFormatterWindShear2D::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return GetParameterText(GetCellProfile(col, row));
}

// Earlier contents of the list are dropped. A range is first column, first row, last column, last
// row; row -2 is the upper of the two heading rows, so a 13-column table normally gives {0, -2,
// 12, -2}.
void CGridFormatterWindShear2D::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  ranges.push_back({0, -2, GetLastTitleColumn(), -2});
}

platform::ColorRef CGridFormatterWindShear2D::GetBackgroundColor(int col, int row) const {
  const bool summaryColumn = col == GetNumberOfColumns() - 1;
  const int rows = GetNumberOfRows();
  const bool summaryRow = row >= rows - GetNumberOfSummaryRows() && row < rows;
  const bool lastRow = row == rows - 1;
  // With one summary row both tests name the same row; with two, the second also shades the upper
  // one. For 5 columns and 4 rows with two summary rows, (4, 2) and (4, 3) are shaded and (3, 3)
  // is only highlighted.
  if (summaryColumn && (lastRow || (summaryRow && GetNumberOfSummaryRows() > 1))) {
    return m_crHighlightShade1;
  }
  return summaryColumn || summaryRow ? m_crHighlight : m_crBackground;
}

// ---- By bin and sector ----

CGridFormatterWindShearProfileByBinAndSector::CGridFormatterWindShearProfileByBinAndSector(
    const aeolyx_engine_lib::CVizadivaWindShearProfileByBinAndSector* unit)
    : m_pVizadiva(unit) {}

int CGridFormatterWindShearProfileByBinAndSector::GetNumberOfBins() const {
  const std::size_t edges = m_pVizadiva->m_afBinEdges.size();
  // Neighbouring edges bound a bin, so 4, 5 and 6 make two bins. Without the guard an empty list
  // would give -1 and shift the summary rows.
  return edges >= 2 ? static_cast<int>(edges) - 1 : 0;
}

int CGridFormatterWindShearProfileByBinAndSector::GetNumberOfColumns() const {
  return static_cast<int>(m_pVizadiva->m_iSectors) + 1;
}

// The two extra rows are "All Bins" at index bins and "All Data" at bins + 1; GetRowLabel and
// GetCellProfile depend on that order.
int CGridFormatterWindShearProfileByBinAndSector::GetNumberOfRows() const { return GetNumberOfBins() + 2; }

QString CGridFormatterWindShearProfileByBinAndSector::GetCornerText() const {
  return utilities::ToCString(m_pVizadiva->m_sBinColumnLabel);
}

QString CGridFormatterWindShearProfileByBinAndSector::GetColumnLabel(int col) const {
  const int sectors = static_cast<int>(m_pVizadiva->m_iSectors);
  // The label is built only for real sectors, so GetSectorLabel is not asked for the summary
  // column.
  return LabelOrSummary(
      col, sectors,
      col < sectors ? utilities::ToCString(aeolyx_engine_lib::GetSectorLabel(col, sectors, m_sectorLabelSettings))
                    : QString(),
      "All Sectors");
}

QString CGridFormatterWindShearProfileByBinAndSector::GetRowLabel(int row) const {
  const int bins = GetNumberOfBins();
  // GetRowHeadingText has already limited the row, so whatever follows "All Bins" can only be "All
  // Data".
  if (row >= bins) {
    return row == bins ? QStringLiteral("All Bins") : QStringLiteral("All Data");
  }
  const std::vector<float>& edges = m_pVizadiva->m_afBinEdges;
  // The decimals come from the whole list of edges, so both ends of a label agree: 4, 4.5 and 6
  // give "4.0 - 4.5" and "4.5 - 6.0".
  const auto decimals = m_endpointDecimals.Get(edges);
  QString label = GetFixedNumberText(edges[static_cast<std::size_t>(row)], decimals) + QStringLiteral(" - ") +
                  GetFixedNumberText(edges[static_cast<std::size_t>(row) + 1], decimals);
  const std::string& units = m_pVizadiva->m_sBinColumnUnits;
  if (!units.empty()) {
    // A percent sign follows the number directly, other units after a space.
    label += (units == "%" ? QString() : QStringLiteral(" ")) + utilities::ToCString(units);
  }
  return label;
}

const CVizadivaWindShearProfile* CGridFormatterWindShearProfileByBinAndSector::GetCellProfile(int col, int row) const {
  const int sectors = static_cast<int>(m_pVizadiva->m_iSectors);
  const int bins = GetNumberOfBins();
  const bool allSectors = col == sectors;
  if (row < bins) {
    // The cells lie bin after bin, with the sectors running fastest: with 4 sectors, column 2 of
    // row 1 is index 6.
    return allSectors ? GetProfileAt(m_pVizadiva->m_aBinProfiles, row)
                      : GetProfileAt(m_pVizadiva->m_aCellProfiles, row * sectors + col);
  }
  // "All Bins" reads the range profiles and "All Data" the profiles below, so the two rows can
  // show different values.
  if (row == bins) {
    return allSectors ? &m_pVizadiva->m_RangeProfile : GetProfileAt(m_pVizadiva->m_aSectorRangeProfiles, col);
  }
  return allSectors ? &m_pVizadiva->m_Profile : GetProfileAt(m_pVizadiva->m_aSectorProfiles, col);
}

// ---- By month of the year and hour ----

CGridFormatterWindShearProfileByMonthOfYearAndHour::CGridFormatterWindShearProfileByMonthOfYearAndHour(
    const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthAndHour* unit)
    : m_pVizadiva(unit) {}

int CGridFormatterWindShearProfileByMonthOfYearAndHour::GetColumnWidth(int col) const {
  if (col == -1) {
    return 80;
  }
  return col == 0 ? 60 : 75;
}

QString CGridFormatterWindShearProfileByMonthOfYearAndHour::GetColumnLabel(int col) const {
  return LabelOrSummary(col, 12, LongMonthName(col), "All");
}

// The hour heading is also built for row 24 and then dropped in favour of the summary.
QString CGridFormatterWindShearProfileByMonthOfYearAndHour::GetRowLabel(int row) const {
  return LabelOrSummary(row, 24, GetHourOfDayHeading(row), "All Hours");
}

const CVizadivaWindShearProfile* CGridFormatterWindShearProfileByMonthOfYearAndHour::GetCellProfile(int col,
                                                                                                    int row) const {
  // The margins are settled before the cells: column 12 at row 24 is the whole unit, column 12 at
  // row 5 is hour 5 over the months, and column 3 at row 24 is the fourth month over the hours.
  if (col == 12) {
    return row == 24 ? &m_pVizadiva->m_Profile : GetProfileAt(m_pVizadiva->m_ByHour.m_aHourProfiles, row);
  }
  if (row == 24) {
    return GetProfileAt(m_pVizadiva->m_ByMonthOfYear.m_aMonthProfiles, col);
  }
  const auto& months = m_pVizadiva->m_aMonths;
  // Should m_aMonths hold too few entries, the result is null instead of a read past its end.
  return col >= 0 && static_cast<std::size_t>(col) < months.size()
             ? GetProfileAt(months[static_cast<std::size_t>(col)].m_aHourProfiles, row)
             : nullptr;
}

// ---- By sector and hour ----

CGridFormatterWindShearProfileBySectorAndHour::CGridFormatterWindShearProfileBySectorAndHour(
    const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndHour* unit)
    : m_pVizadiva(unit) {}

int CGridFormatterWindShearProfileBySectorAndHour::GetNumberOfRows() const {
  // The rows follow the sector margin, not the hourly lists: 8 sector profiles give 9 rows, and
  // none give the summary row alone.
  return static_cast<int>(m_pVizadiva->m_aSectorProfiles.size()) + 1;
}

QString CGridFormatterWindShearProfileBySectorAndHour::GetColumnLabel(int col) const {
  return LabelOrSummary(col, 24, GetHourOfDayHeading(col), "All Hours");
}

QString CGridFormatterWindShearProfileBySectorAndHour::GetRowLabel(int row) const {
  const int sectors = GetNumberOfRows() - 1;
  return LabelOrSummary(row, sectors, GetPreferredSectorLabel(row, sectors), "All Sectors");
}

const CVizadivaWindShearProfile* CGridFormatterWindShearProfileBySectorAndHour::GetCellProfile(int col, int row) const {
  // The number of sectors is also the index of the summary row.
  const int sectors = GetNumberOfRows() - 1;
  if (row == sectors) {
    return col == 24 ? &m_pVizadiva->m_Profile : GetProfileAt(m_pVizadiva->m_aHourProfiles, col);
  }
  if (col == 24) {
    return GetProfileAt(m_pVizadiva->m_aSectorProfiles, row);
  }
  const auto& hours = m_pVizadiva->m_aHours;
  // Hours are the columns here, so the column picks the outer entry and the row the sector within
  // it.
  return col >= 0 && static_cast<std::size_t>(col) < hours.size()
             ? GetProfileAt(hours[static_cast<std::size_t>(col)].m_aSectorProfiles, row)
             : nullptr;
}

// ---- By sector and hour, the utility variant ----

CGridFormatterWindShearProfileBySectorAndHourValmerosa::CGridFormatterWindShearProfileBySectorAndHourValmerosa(
    const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndHourValmerosa* unit)
    : m_pVizadiva(unit) {}

int CGridFormatterWindShearProfileBySectorAndHourValmerosa::GetNumberOfRows() const {
  return static_cast<int>(m_pVizadiva->m_BySectorAndHour.m_aSectorProfiles.size()) + 1;
}

QString CGridFormatterWindShearProfileBySectorAndHourValmerosa::GetColumnLabel(int col) const {
  // The empty label leaves the 24 hour columns without headings; only the summary column has one.
  return LabelOrSummary(col, 24, QString(), "All Hours");
}

QString CGridFormatterWindShearProfileBySectorAndHourValmerosa::GetRowLabel(int row) const {
  const int sectors = GetNumberOfRows() - 1;
  return LabelOrSummary(row, sectors, GetPreferredSectorLabel(row, sectors), "All Sectors");
}

// ---- By sector and month ----

CGridFormatterWindShearProfileBySectorAndMonth::CGridFormatterWindShearProfileBySectorAndMonth(
    const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndMonth* unit)
    : m_pVizadiva(unit) {}

int CGridFormatterWindShearProfileBySectorAndMonth::GetNumberOfRows() const {
  return static_cast<int>(m_pVizadiva->m_BySector.m_aSectorProfiles.size()) + 1;
}

int CGridFormatterWindShearProfileBySectorAndMonth::GetColumnWidth(int col) const {
  if (col == -1) {
    return 95;
  }
  return col == 0 ? 80 : 75;
}

QString CGridFormatterWindShearProfileBySectorAndMonth::GetColumnLabel(int col) const {
  return LabelOrSummary(col, 12, LongMonthName(col), "All Months");
}

QString CGridFormatterWindShearProfileBySectorAndMonth::GetRowLabel(int row) const {
  const int sectors = GetNumberOfRows() - 1;
  return LabelOrSummary(row, sectors, GetPreferredSectorLabel(row, sectors), "All Sectors");
}

const CVizadivaWindShearProfile* CGridFormatterWindShearProfileBySectorAndMonth::GetCellProfile(int col,
                                                                                                int row) const {
  const int sectors = GetNumberOfRows() - 1;
  // The summary row takes its months from the month-of-year margin, and its last cell is the
  // profile of the whole unit.
  if (row == sectors) {
    return col == 12 ? &m_pVizadiva->m_Profile : GetProfileAt(m_pVizadiva->m_ByMonthOfYear.m_aMonthProfiles, col);
  }
  if (col == 12) {
    return GetProfileAt(m_pVizadiva->m_BySector.m_aSectorProfiles, row);
  }
  const auto& months = m_pVizadiva->m_aMonths;
  return col >= 0 && static_cast<std::size_t>(col) < months.size()
             ? GetProfileAt(months[static_cast<std::size_t>(col)].m_aSectorProfiles, row)
             : nullptr;
}

// ---- By year and month ----

CGridFormatterWindShearProfileByYearAndMonth::CGridFormatterWindShearProfileByYearAndMonth(
    const aeolyx_engine_lib::CVizadivaWindShearProfileByYearAndMonth* unit)
    : m_pVizadiva(unit) {}

int CGridFormatterWindShearProfileByYearAndMonth::GetNumberOfRows() const {
  // The years are counted from the cells, while the summary column reads m_aByYear; both lists
  // need an entry for a year to fill its row.
  return static_cast<int>(m_pVizadiva->m_aByYearAndMonth.size()) + 1;
}

int CGridFormatterWindShearProfileByYearAndMonth::GetColumnWidth(int col) const {
  if (col == -1) {
    return 70;
  }
  return col == 0 ? 60 : 75;
}

QString CGridFormatterWindShearProfileByYearAndMonth::GetColumnLabel(int col) const {
  return LabelOrSummary(col, 12, LongMonthName(col), "All Months");
}

// With a first year of 2019, row 1 reads "2020". The years are taken as consecutive, because only
// the first is stored.
QString CGridFormatterWindShearProfileByYearAndMonth::GetRowLabel(int row) const {
  const int years = GetNumberOfRows() - 1;
  // Years are written without grouping.
  return LabelOrSummary(row, years, QString::number(m_pVizadiva->m_iFirstYear + row), "All");
}

const CVizadivaWindShearProfile* CGridFormatterWindShearProfileByYearAndMonth::GetCellProfile(int col, int row) const {
  const int years = GetNumberOfRows() - 1;
  if (row == years) {
    return col == 12 ? &m_pVizadiva->m_Profile : GetProfileAt(m_pVizadiva->m_ByMonthOfYear.m_aMonthProfiles, col);
  }
  if (col == 12) {
    return GetProfileAt(m_pVizadiva->m_aByYear, row);
  }
  const auto& byYear = m_pVizadiva->m_aByYearAndMonth;
  // Unlike in the sector and month table, the outer list follows the row: the row picks the year
  // and the column the month within it.
  return row >= 0 && static_cast<std::size_t>(row) < byYear.size()
             ? GetProfileAt(byYear[static_cast<std::size_t>(row)].m_aMonthProfiles, col)
             : nullptr;
}

}  // namespace ui
