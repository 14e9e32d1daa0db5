/*
 * Shows a diurnal profile with hours down the side, one column per year and a last column over all
 * years. The column number decides the source: below the year count it indexes m_aYears, and the
 * column after those reads m_AllYears. Headings, cells and widths all derive from that count, so a
 * result without years still gives one column. There are two heading rows: the grid's row -2 is
 * heading row 0 and row -1 is heading row 1.
 */
#include "grids/formatters/diurnal_profile_by_year_table.h"

#include <vector>

#include "engine/analysis/statistics/longterm/by_year_units.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/string_utilities.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

int CGridFormatterDiurnalProfileByYear::GetYearCount() const { return static_cast<int>(m_pResult->m_aYears.size()); }

int CGridFormatterDiurnalProfileByYear::GetNumberOfColumns() const { return GetYearCount() + 1; }

const aeolyx_engine_lib::CVizadivaDiurnalProfile& CGridFormatterDiurnalProfileByYear::GetProfile(int col) const {
  // A negative column would turn into a huge index, so callers check the lower bound first, as
  // GetCellText does.
  return col < GetYearCount() ? m_pResult->m_aYears[static_cast<std::size_t>(col)] : m_pResult->m_AllYears;
}

QString CGridFormatterDiurnalProfileByYear::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 0) {
    if (col == -1) {
      return QStringLiteral("Hour of Day");
    }
    if (col != 0) {
      return {};
    }
    // The units come from hour 0 of the all-years profile, which exists even when there are no
    // years.
    const aeolyx_engine_lib::CStatsDataColumn& stats = m_pResult->m_AllYears.m_aHours[0];
    return utilities::ToCString(utilities::AppendInParentheses(
        "Diurnal Profile", GetUnitsTextOrLabel(stats.m_iUnits, stats.m_sUnits).toStdString()));
  }
  if (headingRow != 1) {
    return {};
  }
  // Whatever is not a year column reads "All" here, the row heading column -1 included.
  if (col < 0 || col >= GetYearCount()) {
    return QStringLiteral("All");
  }
  return utilities::ToCString(
      utilities::UInt64ToString(static_cast<std::uint64_t>(m_pResult->m_iFirstYear + col), false));
}

QString CGridFormatterDiurnalProfileByYear::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= 24) {
    return {};
  }
  // Built at the first call and shared by all instances afterwards.
  static const std::vector<QString> kHours = utilities::GetHourOfDayLabels();
  return kHours[static_cast<std::size_t>(row)];
}

int CGridFormatterDiurnalProfileByYear::GetColumnWidth(int col) const {
  if (col == -1) {
    return 70;
  }
  if (col < 0) {
    return 40;
  }
  return col < GetNumberOfColumns() ? 60 : 75;
}

QString CGridFormatterDiurnalProfileByYear::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= 24) {
    return {};
  }
  const aeolyx_engine_lib::CStatsDataColumn& hour = GetProfile(col).m_aHours[static_cast<std::size_t>(row)];
  // An hour can have values and still lack a mean, which kNoMean marks, so both are tested.
  if (hour.m_nCount == 0 || hour.m_fMean == aeolyx_engine_lib::CVizadivaDiurnalProfile::kNoMean) {
    return {};
  }
  return utilities::ToCString(utilities::FloatToString(hour.m_fMean, utilities::FLOAT_TEXT_FIXED_DECIMALS, 3, true));
}

int CGridFormatterDiurnalProfileByYear::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col == -1) {
    return 4;
  }
  return col >= 0 ? 34 : 36;
}

void CGridFormatterDiurnalProfileByYear::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Spans the upper heading over all columns: three years give {0, -2, 3, -2}.
  ranges = {{0, -2, GetNumberOfColumns() - 1, -2}};
}

}  // namespace ui
