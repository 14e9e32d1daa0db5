/*
 * Presents monthly data recovery as a table of percentages, with a column for each entry of a
 * result and the entire period in the last row. The base class works out rows, texts and colours,
 * and asks the derived table for the number of entries, their monthly fractions and their overall
 * fraction. Cell text and colour both start from GetCellValue, so they share its bounds checks and
 * its scaling to percent. The rates are read through a pointer to the result at each call and not
 * copied.
 */
#include "grids/formatters/kestran_data_recovery_tables.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <QStringList>

#include "engine/analysis/statistics/recovery/kestrand_data_recovery.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/display/number_format.h"
#include "grids/formatters/monthly_status_tables.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

constexpr std::int64_t kMonthsPerYear = 12;
constexpr int kEntirePeriodShade = 12;
constexpr std::int32_t kRateKind = 0;

QString RateTitle() { return QStringLiteral("Data Recovery Rate (%)"); }

}  // namespace

CGridFormatterKestranDRR::CGridFormatterKestranDRR(int decimalsDRR, std::int64_t firstYear, std::int64_t firstMonth)
    : CGridFormatterDataRecovery(kRateKind, decimalsDRR),
      m_nDecimalsHeight(1),
      m_nDecimalsRate(decimalsDRR),
      m_nFirstYear(firstYear),
      m_nFirstMonth(firstMonth) {}

int CGridFormatterKestranDRR::GetNumberOfRows() const {
  // The first entry sets the number of months for all columns. Without entries its list must not
  // be asked for, as the lookup with at() would throw, and only the row of the entire period
  // remains.
  return GetEntryCount() == 0 ? 1 : static_cast<int>(GetMonthlyRates(0).size()) + 1;
}

QString CGridFormatterKestranDRR::GetRowHeadingText(int row, int headingCol) const {
  const int rows = GetNumberOfRows();
  if (headingCol != 0 || row < 0 || row >= rows) {
    return {};
  }
  if (row == rows - 1) {
    return QStringLiteral("Entire Period");
  }
  // Months count from 0 and run on past the year's end: with first month 10 of 2019, row 2 gives
  // 12, which is one year on and month 0, so January 2020.
  const std::int64_t month = m_nFirstMonth + row;
  return utilities::ToCString(
      date_time_functions::GetYearAndMonthText(static_cast<std::int32_t>(m_nFirstYear + month / kMonthsPerYear), month % kMonthsPerYear));
}

float CGridFormatterKestranDRR::GetCellValue(int col, int row) const {
  const int rows = GetNumberOfRows();
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= rows) {
    return -1.0f;
  }
  const auto entry = static_cast<std::size_t>(col);
  // The overall rate comes from the result as it stands and is not averaged from the months.
  if (row == rows - 1) {
    return GetEntirePeriodRate(entry) * 100.0f;
  }
  const std::vector<float>& rates = GetMonthlyRates(entry);
  const auto month = static_cast<std::size_t>(row);
  // An entry with fewer months than the first one reads -1 in the rows it lacks.
  return month < rates.size() ? rates[month] * 100.0f : -1.0f;
}

// A cell outside the table shows its -1 as a number, such as -1.00 with 2 decimals.
QString CGridFormatterKestranDRR::GetCellText(int col, int row) const {
  return GetFixedNumberText(GetCellValue(col, row), m_nDecimalsRate);
}

int CGridFormatterKestranDRR::GetAlignment(int col, int row) const {
  // Rows are tested first, so the corner is aligned as a heading and only the row headings in
  // column -1 get 1.
  if (row < 0) {
    return 36;
  }
  if (col >= 0) {
    return 34;
  }
  return col == -1 ? 1 : 36;
}

platform::ColorRef CGridFormatterKestranDRR::GetBackgroundColor(int col, int row) const {
  // A cell outside the table reads -1 and is red like any low rate.
  const platform::ColorRef color = GetCoverageColor(std::max(GetCellValue(col, row), 0.0f));
  return row == GetNumberOfRows() - 1 ? DarkenColor(color, kEntirePeriodShade) : color;
}

QString CGridFormatterKestranDRR::GetHeightText(float height) const {
  if (std::isnan(height)) {
    return {};
  }
  return GetFixedNumberText(height, m_nDecimalsHeight) +
         QLatin1Char('m');
}

// The first year and month are copied into the base, but of the unit only the address is kept, so
// later changes to its rates and labels show in the table.
CGridFormatterKestranDRRByColumnAndMonth::CGridFormatterKestranDRRByColumnAndMonth(
    int decimalsDRR, const aeolyx_engine_lib::CVizadivaKESTRANDRRByColumnAndMonth& unit)
    : CGridFormatterKestranDRR(decimalsDRR, unit.m_nFirstYear, unit.m_nFirstMonth), m_pResult(&unit) {}

QString CGridFormatterKestranDRRByColumnAndMonth::GetColumnHeadingText(int col, int headingRow) const {
  if (col == -1) {
    return headingRow == 3 ? QStringLiteral("Month") : QString();
  }
  if (col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  const auto& column = m_pResult->m_aColumnStats[static_cast<std::size_t>(col)];
  switch (headingRow) {
    case 0:
      return col == 0 ? RateTitle() : QString();
    case 1:
      // m_nFirstRow holds a table column here. The name is given only at the first column of its
      // group: a group over columns 0 to 1 is named in 0 and empty in 1, and the merged range
      // spreads it over both.
      for (const auto& group : m_pResult->m_aColumnGroups) {
        if (group.m_nFirstRow == col) {
          return utilities::ToCString(group.m_sName);
        }
      }
      return {};
    case 2:
      return utilities::ToCString(column.m_sLabel);
    case 3:
      return GetHeightText(column.m_fHeight);
    default:
      return {};
  }
}

void CGridFormatterKestranDRRByColumnAndMonth::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Heading row 0 is grid row -4 here and heading row 1 is -3. The assignment discards whatever
  // the caller's list held, and the groups are added after the title.
  ranges = {{0, -4, GetNumberOfColumns() - 1, -4}};
  for (const auto& group : m_pResult->m_aColumnGroups) {
    ranges.push_back({static_cast<int>(group.m_nFirstRow), -3, static_cast<int>(group.m_nLastRow), -3});
  }
}

std::size_t CGridFormatterKestranDRRByColumnAndMonth::GetEntryCount() const {
  return m_pResult->m_aColumnStats.size();
}

const std::vector<float>& CGridFormatterKestranDRRByColumnAndMonth::GetMonthlyRates(std::size_t entry) const {
  return m_pResult->m_aColumnStats.at(entry).m_afMonthlyRecovery;
}

float CGridFormatterKestranDRRByColumnAndMonth::GetEntirePeriodRate(std::size_t entry) const {
  return m_pResult->m_aColumnStats.at(entry).m_fOverallRecovery;
}

CGridFormatterKestranDRRByHeightAndMonth::CGridFormatterKestranDRRByHeightAndMonth(
    int decimalsDRR, const aeolyx_engine_lib::CVizadivaKESTRANDRRByHeightAndMonth& unit)
    : CGridFormatterKestranDRR(decimalsDRR, unit.m_nFirstYear, unit.m_nFirstMonth), m_pResult(&unit) {}

QString CGridFormatterKestranDRRByHeightAndMonth::GetColumnHeadingText(int col, int headingRow) const {
  if (col == -1) {
    return headingRow == 1 ? QStringLiteral("Height") : QString();
  }
  if (col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (headingRow == 0) {
    return col == 0 ? RateTitle() : QString();
  }
  if (headingRow != 1) {
    return {};
  }
  const auto entry = static_cast<std::size_t>(col);
  const float height = m_pResult->m_aHeightStats[entry].m_fHeight;
  return std::isnan(height) ? GetJoinedLabels(entry) : GetHeightText(height);
}

QString CGridFormatterKestranDRRByHeightAndMonth::GetColumnHeadingTooltip(int col, int headingRow) const {
  if (headingRow != 1 || col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  const auto entry = static_cast<std::size_t>(col);
  // The count is inserted first, so the labels go in last and a percent sign within them is not
  // taken for a placeholder.
  return QStringLiteral("%1 columns: %2")
      .arg(m_pResult->m_aHeightStats[entry].m_asColumnLabels.size())
      .arg(GetJoinedLabels(entry));
}

QString CGridFormatterKestranDRRByHeightAndMonth::GetJoinedLabels(std::size_t entry) const {
  QStringList labels;
  for (const std::string& label : m_pResult->m_aHeightStats[entry].m_asColumnLabels) {
    labels.push_back(utilities::ToCString(label));
  }
  return labels.join(QLatin1Char(','));
}

void CGridFormatterKestranDRRByHeightAndMonth::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // With two heading rows the title lies in grid row -2, and there are no groups to merge below
  // it.
  ranges = {{0, -2, GetNumberOfColumns() - 1, -2}};
}

std::size_t CGridFormatterKestranDRRByHeightAndMonth::GetEntryCount() const {
  return m_pResult->m_aHeightStats.size();
}

const std::vector<float>& CGridFormatterKestranDRRByHeightAndMonth::GetMonthlyRates(std::size_t entry) const {
  return m_pResult->m_aHeightStats.at(entry).m_afMonthlyRecovery;
}

float CGridFormatterKestranDRRByHeightAndMonth::GetEntirePeriodRate(std::size_t entry) const {
  return m_pResult->m_aHeightStats.at(entry).m_fOverallRecovery;
}

}  // namespace ui
