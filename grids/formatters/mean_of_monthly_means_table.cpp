/*
 * Writes the figures of a mean of monthly means as a grid: a row per month, a row of totals and
 * three result rows. A cell request is checked against the grid, then goes to the month or the
 * totals method, or is answered as a label or value of a result row. Nothing is stored as text:
 * each call reads the unit again through a pointer, so the unit must outlive the table. The
 * colours link the totals to the result they belong to.
 */
#include "grids/formatters/mean_of_monthly_means_table.h"

#include <array>
#include <string>

#include "engine/analysis/statistics/periods/vizadiva_momm.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/string_utilities.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// The months are rows 0 to 11, so their count is also the index of the totals row. The result rows
// must stay behind it, as the code tells them apart by comparing with that row.
constexpr int kMoMMMonths = 12;
constexpr int kMoMMTotalRow = 12;
constexpr int kSimpleMeanRow = 13;
constexpr int kMoMMSansCFsRow = 14;
constexpr int kMoMMWithCFsRow = 15;
constexpr int kMoMMResultLabelColumn = 3;
constexpr int kMoMMMeanColumn = 5;
// How far the totals of the weights and products move towards white.
constexpr double kMoMMTotalsLightening = 0.4;

// Heading rows 0 to 3 of columns 0 to 7; the units rows of columns 5 to 7
// come from the unit.
constexpr std::array<std::array<const char*, 4>, 8> kMoMMHeadings = {{
    {"Month", "Size", "", "(days)"},
    {"Valid", "Data", "Points", ""},
    {"Valid", "Data", "", "(days)"},
    {"Monthly", "Completeness", "Factor (CF)", ""},
    {"Month Size", "x", "CF", "(days)"},
    {"Mean", "Value", "", ""},
    {"Month Size", "x", "Mean Value", ""},
    {"Month Size", "x CF", "x Mean Value", ""},
}};

// The value is narrowed to float before it is written, which leaves about seven significant
// digits: 1234567.89 becomes 1234567.875.
QString MoMMNumber(double value, std::int64_t decimals) {
  return utilities::ToCString(utilities::FloatToString(static_cast<float>(value), utilities::FLOAT_TEXT_FIXED_DECIMALS,
                                                       static_cast<int>(decimals), true));
}

}  // namespace

CGridFormatterMoMM::CGridFormatterMoMM(const aeolyx_engine_lib::CVizadivaMoMM& unit)
    : m_crSimpleMean(m_crHighlight),
      m_crMoMMSansCFs(platform::MakeColorRef(230, 255, 204)),
      m_crMoMMWithCFs(platform::MakeColorRef(255, 255, 179)),
      m_crTotals(platform::MakeColorRef(245, 245, 245)),
      m_pnsMoMM(&unit) {}

QString CGridFormatterMoMM::GetUnitsText() const {
  return GetUnitsTextOrLabel(m_pnsMoMM->m_iUnits, m_pnsMoMM->m_sUnitsLabel);
}

QString CGridFormatterMoMM::GetColumnHeadingText(int col, int headingRow) const {
  // The upper limits keep the lookup at the end inside the heading array, which has eight columns
  // of four rows.
  if (headingRow < 0 || headingRow > 3 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col < 0) {
    return QStringLiteral("Month");
  }
  if (headingRow == 3 && col == kMoMMMeanColumn) {
    return GetUnitsText();
  }
  if (headingRow == 3 && col > kMoMMMeanColumn) {
    // Without a unit the products of days and mean are headed by days alone. The two escapes are
    // the UTF-8 bytes of the middle dot.
    if (m_pnsMoMM->m_iUnits == 0) {
      return QStringLiteral("(days)");
    }
    return utilities::ToCString(
        utilities::EncloseInBrackets("days \xC2\xB7 " + GetUnitsText().toStdString(), '('));
  }
  return QString::fromLatin1(kMoMMHeadings[static_cast<std::size_t>(col)][static_cast<std::size_t>(headingRow)]);
}

// The result rows get no heading, since their labels stand in cells.
QString CGridFormatterMoMM::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row > kMoMMTotalRow) {
    return {};
  }
  return row == kMoMMTotalRow ? QStringLiteral("Total") : utilities::GetMonthAbbreviation(static_cast<std::uint64_t>(row));
}

int CGridFormatterMoMM::GetColumnWidth(int col) const {
  if (col < 0) {
    return col == -1 ? 60 : 40;
  }
  if (col == 0) {
    return 65;
  }
  if (col <= 6) {
    return 80;
  }
  return col == 7 ? 100 : 75;
}

// Expects a month from 0 to 11. A month without data still shows its count, and its other cells
// are empty.
QString CGridFormatterMoMM::GetMonthCellText(int col, int month) const {
  const aeolyx_engine_lib::CVizadivaMoMM::CMonthlyStats& stats = m_pnsMoMM->m_aMonths[static_cast<std::size_t>(month)];
  const std::uint64_t count = stats.m_Stats.m_nCount;
  if (col == 1) {
    return GetCountText(count);
  }
  if (count == 0) {
    return {};
  }
  const double days = stats.m_fMonthSizeInDays;
  const double cf = stats.m_fCompletenessFactor;
  const double mean = stats.m_Stats.m_fMean;
  switch (col) {
    case 0:
      return MoMMNumber(days, m_iDecimalsDays);
    case 2:
      // Points turned into days: 4320 points at 144 steps per day are 30 days.
      return MoMMNumber(static_cast<double>(count) / stats.m_fTimeStepsPerDay, m_iDecimalsDays);
    case 3:
      return MoMMNumber(cf, m_iDecimalsCF);
    case 4:
      return MoMMNumber(cf * days, m_iDecimalsDays);
    case 5:
      return MoMMNumber(mean, m_pnsMoMM->m_iDecimals);
    case 6:
      return MoMMNumber(days * mean, m_iDecimalsProducts);
    case 7:
      // The month's weighted share: a factor of 0.9, 30 days and a mean of 7 give 189, against 210
      // without the factor.
      return MoMMNumber(cf * days * mean, m_iDecimalsProducts);
    default:
      return {};
  }
}

// The completeness factor and the mean have no total, so columns 3 and 5 stay empty.
QString CGridFormatterMoMM::GetTotalCellText(int col) const {
  const aeolyx_engine_lib::CVizadivaMoMM& unit = *m_pnsMoMM;
  // Of no valid point, as in a month of none, only the count.
  if (unit.GetTotalValidPoints() == 0 && col != 1) {
    return {};
  }
  switch (col) {
    case 0:
      return MoMMNumber(unit.GetSumMonthSize(), m_iDecimalsDays);
    case 1:
      return utilities::ToCString(
          utilities::UInt64ToString(static_cast<std::uint64_t>(unit.GetTotalValidPoints()), true));
    case 2:
      return MoMMNumber(unit.GetTotalValidDays(), m_iDecimalsDays);
    case 4:
      return MoMMNumber(unit.GetSumMonthSizeTimesCF(), m_iDecimalsDays);
    case 6:
      return MoMMNumber(unit.GetSumMonthSizeTimesMean(), m_iDecimalsProducts);
    case 7:
      return MoMMNumber(unit.GetSumMonthSizeTimesCFTimesMean(), m_iDecimalsProducts);
    default:
      return {};
  }
}

QString CGridFormatterMoMM::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  if (row < kMoMMMonths) {
    return GetMonthCellText(col, row);
  }
  if (row == kMoMMTotalRow) {
    return GetTotalCellText(col);
  }
  // Only rows 13 to 15 get this far, so the default of both switches is the row with CFs.
  const aeolyx_engine_lib::CVizadivaMoMM& unit = *m_pnsMoMM;
  if (col == kMoMMResultLabelColumn) {
    switch (row) {
      case kSimpleMeanRow:
        return QStringLiteral("Simple mean:");
      case kMoMMSansCFsRow:
        return QStringLiteral("MoMM without CFs:");
      default:
        return QStringLiteral("MoMM with CFs:");
    }
  }
  // Without valid points the labels remain but their values are left empty.
  if (col != kMoMMMeanColumn || unit.GetTotalValidPoints() == 0) {
    return {};
  }
  switch (row) {
    case kSimpleMeanRow:
      return MoMMNumber(unit.GetSimpleMean(), unit.m_iDecimals);
    case kMoMMSansCFsRow:
      return MoMMNumber(unit.GetMoMM(), unit.m_iDecimals);
    default:
      return MoMMNumber(unit.GetMoMMWithCF(), unit.m_iDecimals);
  }
}

int CGridFormatterMoMM::GetAlignment(int col, int row) const {
  if (col < 0 || row < 0) {
    return 36;
  }
  // Column 3 holds the factors in the month rows, so the row must be checked too before a cell is
  // aligned as a label.
  return col == kMoMMResultLabelColumn && row > kMoMMTotalRow ? 1 : 2;
}

void CGridFormatterMoMM::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  for (int row : {kSimpleMeanRow, kMoMMSansCFsRow, kMoMMWithCFsRow}) {
    // The label runs over column 4, which is empty in these rows, up to the value in column 5.
    ranges.push_back({kMoMMResultLabelColumn, row, kMoMMResultLabelColumn + 1, row});
  }
}

platform::ColorRef CGridFormatterMoMM::GetBackgroundColor(int col, int row) const {
  // Comes before the test for the mean column, so that column's total gets the plain totals
  // colour. The totals of size and size x mean take a paler tint of the result without CFs, those
  // that include the factor a paler tint of the one with CFs.
  if (row == kMoMMTotalRow && col >= 0) {
    if (col == 0 || col == 6) {
      return utilities::LightenColor(m_crMoMMSansCFs, kMoMMTotalsLightening);
    }
    if (col == 4 || col == 7) {
      return utilities::LightenColor(m_crMoMMWithCFs, kMoMMTotalsLightening);
    }
    return m_crTotals;
  }
  if (col == kMoMMMeanColumn) {
    switch (row) {
      case kSimpleMeanRow:
        return m_crSimpleMean;
      case kMoMMSansCFsRow:
        return m_crMoMMSansCFs;
      case kMoMMWithCFsRow:
        return m_crMoMMWithCFs;
      default:
        break;
    }
  }
  return CGridFormatterBasic::GetBackgroundColor(col, row);
}

}  // namespace ui
