/*
 * Lays out a grid that compares wind turbines by their output results, with one row per turbine
 * or, with curtailment, three. AddTurbine stores a name and the addresses of the results, and
 * nothing is worked out until the grid asks for a cell. GetCellText then splits the row into a
 * turbine and a variant, and GetFigure maps the column to its figure for plain and difference
 * cells alike. The curtailment flag given to the constructor drives the row count, headings,
 * widths and merged ranges, so these have to change together. Data columns keep the numbers 0 to
 * 14 in both modes.
 */
#include "grids/formatters/turbine_output_comparison_summary_table.h"

#include <algorithm>
#include <array>

#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace ui {

using aeolyx_engine_lib::CVizadivaWindTurbineOutput;
using aeolyx_engine_lib::STurbineOutputResults;

namespace {

// Columns -2 and -1, then 0 to 14; 0 marks a column hidden without
// curtailment.
constexpr std::array<int, 17> kWidths = {220, 120, 85, 70, 85, 70, 85, 85, 85, 70, 70, 75, 80, 52, 75, 80, 52};
// One entry per data column, starting at 0. The -1 entries sit at the count columns 0, 2, 4, 5 and
// 6, which GetCellText prints as whole numbers and returns before it reads this array.
constexpr std::array<int, 15> kDecimals = {-1, 2, -1, 2, -1, -1, -1, 2, 2, 1, 0, 2, 1, 0, 2};

bool IsCurtailmentOnlyColumn(int col) { return col == -1 || (col >= 2 && col <= 5); }

}  // namespace

// Without curtailment the single heading column is shown as -1, but headings, widths and alignment
// all know the names as -2, so -1 becomes -2. Data columns pass through unchanged, and with
// curtailment so does every column.
int CGridFormatterWindTurbineOutputComparisonSummary::AsTwoHeadingColumns(int col) const {
  return !m_bCurtailment && col == -1 ? -2 : col;
}

CGridFormatterWindTurbineOutputComparisonSummary::CGridFormatterWindTurbineOutputComparisonSummary(bool curtailment)
    : m_bCurtailment(curtailment) {}

void CGridFormatterWindTurbineOutputComparisonSummary::AddTurbine(const QString& name,
                                                                   const CVizadivaWindTurbineOutput& results) {
  // One unit serves as both variants. A table without curtailment reads only the first of the two
  // pointers.
  AddTurbine(name, results, results);
}

void CGridFormatterWindTurbineOutputComparisonSummary::AddTurbine(const QString& name,
                                                                   const CVizadivaWindTurbineOutput& withoutCurtailment,
                                                                   const CVizadivaWindTurbineOutput& withCurtailment) {
  // Has to run before the push_back below, because the empty list is what marks the first turbine.
  // A label of "m/s" becomes "(m/s)". Later turbines neither change it nor are converted to it, so
  // all of them must share one speed unit.
  if (m_aEntries.empty()) {
    const QString label = GetUnitsTextOrLabel(withoutCurtailment.m_iSpeedUnits, withoutCurtailment.m_strSpeedUnits);
    m_sSpeedUnits = QString::fromStdString(utilities::EncloseInBrackets(label.toStdString(), '('));
  }
  m_aEntries.push_back({name, &withoutCurtailment, &withCurtailment});
}

int CGridFormatterWindTurbineOutputComparisonSummary::GetNumberOfRows() const {
  return static_cast<int>(m_aEntries.size()) * GetRowsPerEntry();
}

QString CGridFormatterWindTurbineOutputComparisonSummary::GetColumnHeadingText(int shownCol, int headingRow) const {
  // "Turbine" heads the names (column -2); the variant column beside them,
  // there with curtailment only, has no heading of its own.
  const bool c = m_bCurtailment;
  const int col = AsTwoHeadingColumns(shownCol);
  // Heading rows count from 0 at the top here, while GetMergedCells numbers the same three rows -3
  // to -1.
  switch (headingRow) {
    case 0:
      switch (col) {
        case -2: return QStringLiteral("Turbine");
        case 0: return QStringLiteral("Hub Height Wind Speed");
        case 4: return QStringLiteral("Turbine Output Time Series");
        // With curtailment this cell lies inside the merged heading that starts at column 4.
        // Without it columns 4 and 5 have zero width, so column 6 carries a heading of its own.
        case 6: return c ? QString() : QStringLiteral("Turbine Output");
        case 7: return QStringLiteral("Percentage Of Time At");
        case 9: return QStringLiteral("Simple Mean");
        case 12: return QStringLiteral("Mean of Monthly Means");
        default: return {};
      }
    case 1:
      switch (col) {
        case -2: return QStringLiteral("Turbine");
        case 0: return c ? QStringLiteral("All Valid") : QStringLiteral("Valid");
        case 1: return c ? QString() : QStringLiteral("Mean");
        case 2: return QStringLiteral("Uncurtailed");
        case 4: return QStringLiteral("Valid Time Steps");
        case 6: return c ? QString() : QStringLiteral("Valid");
        case 7: return QStringLiteral("Zero");
        case 8: return QStringLiteral("Rated");
        case 9:
        case 12: return QStringLiteral("Net Power");
        case 10:
        case 13: return QStringLiteral("Net AEP");
        case 11:
        case 14: return QStringLiteral("NCF");
        default: return {};
      }
    case 2:
      switch (col) {
        case -2: return QStringLiteral("Turbine");
        case 0:
        case 2: return QStringLiteral("Time Steps");
        case 1: return c ? QStringLiteral("Mean ") + m_sSpeedUnits : m_sSpeedUnits;
        case 3: return QStringLiteral("Mean ") + m_sSpeedUnits;
        case 4: return QStringLiteral("Curtailed");
        case 5: return QStringLiteral("Uncurtailed");
        case 6: return c ? QStringLiteral("Total") : QStringLiteral("Time Steps");
        case 7: return QStringLiteral("Power");
        case 8: return QStringLiteral(" Power");
        case 9: return QStringLiteral(" (kW)");
        case 10: return QStringLiteral(" (kWh/yr)");
        case 11:
        case 14: return QStringLiteral("(%)");
        case 12: return QStringLiteral("(kW)");
        case 13: return QStringLiteral("(kWh/yr)");
        default: return {};
      }
    default:
      return {};
  }
}

QString CGridFormatterWindTurbineOutputComparisonSummary::GetRowHeadingText(int row, int headingCol) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const int k = GetRowsPerEntry();
  // Heading columns count from the left: 0 the name, 1 the variant.
  if (headingCol == 0) {
    // Each row of a turbine returns the same name; with curtailment GetMergedCells joins the three
    // cells into one.
    return m_aEntries[static_cast<std::size_t>(row / k)].m_sName;
  }
  if (headingCol != 1 || !m_bCurtailment) {
    return {};
  }
  switch (row % k) {
    case 0: return QStringLiteral("Without Curtailment");
    case 1: return QStringLiteral("With Curtailment");
    default: return QStringLiteral("Difference");
  }
}

int CGridFormatterWindTurbineOutputComparisonSummary::GetColumnWidth(int shownCol) const {
  // Tested on the shown number, before the mapping, because the number of heading columns depends
  // on the mode. It also keeps the index into kWidths below within 0 to 16.
  if (shownCol < -GetNumberOfRowHeadingColumns() || shownCol >= GetNumberOfColumns()) {
    return CGridFormatterBasic::GetColumnWidth(shownCol);
  }
  const int col = AsTwoHeadingColumns(shownCol);
  if (!m_bCurtailment && IsCurtailmentOnlyColumn(col)) {
    return 0;
  }
  // The offset of 2 puts the names at index 0. Shown column -1 gives 220 without curtailment,
  // where it maps to -2, and 120 with it.
  return kWidths[static_cast<std::size_t>(col + 2)];
}

// Counts become floats here so that the difference row can treat every column alike. For an
// unknown column the result is false and the value is left as it was.
bool CGridFormatterWindTurbineOutputComparisonSummary::GetFigure(const CVizadivaWindTurbineOutput& unit, int col,
                                                                 float& value) {
  const STurbineOutputResults& r = unit.m_Results;
  switch (col) {
    case 0: value = static_cast<float>(r.m_SpeedStats.m_nCount); return true;
    case 1: value = r.m_SpeedStats.m_fMean; return true;
    case 2: value = static_cast<float>(r.m_UncurtailedSpeedStats.m_nCount); return true;
    case 3: value = r.m_UncurtailedSpeedStats.m_fMean; return true;
    case 4: value = static_cast<float>(r.m_nCurtailedTimeSteps); return true;
    case 5: value = r.GetValue(STurbineOutputResults::UNCURTAILED_TIME_STEPS); return true;
    case 6: value = static_cast<float>(r.m_PowerStats.m_nCount); return true;
    case 7: value = r.m_fPercentTimeAtZeroPower; return true;
    case 8: value = r.m_fPercentTimeAtRatedPower; return true;
    case 9: value = r.m_fNetMeanPower; return true;
    case 10: value = r.m_fNetAnnualEnergy; return true;
    case 11: value = r.m_fNetCapacityFactor; return true;
    case 12: value = r.m_fMoMMNetMeanPower; return true;
    case 13: value = r.m_fMoMMNetAnnualEnergy; return true;
    case 14: value = r.m_fMoMMNetCapacityFactor; return true;
    default: return false;
  }
}

QString CGridFormatterWindTurbineOutputComparisonSummary::GetCellText(int col, int row) const {
  if (row < 0 || row >= GetNumberOfRows() || col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  const int k = GetRowsPerEntry();
  const SSummaryEntry& entry = m_aEntries[static_cast<std::size_t>(row / k)];
  // With three rows per turbine, row 4 gives 4 / 3 = 1, the second turbine, and 4 % 3 = 1, its row
  // with curtailment. Without curtailment the variant is always 0.
  const int variant = row % k;
  // The number of valid output steps decides whether figures are shown, for the speed means as
  // well as for the power columns.
  const auto counts = [](const STurbineOutputResults& r) { return r.m_PowerStats.m_nCount; };
  if (variant == 2) {
    float w = 0.0f;
    float c = 0.0f;
    GetFigure(*entry.m_pWithout, col, w);
    GetFigure(*entry.m_pWith, col, c);
    // No change can be computed against nothing: "n/a" rather than a
    // 0.00% that would read as no change.
    if (!(w > 0.0f) || c == aeolyx_engine_lib::MissingValue || counts(entry.m_pWithout->m_Results) == 0 ||
        counts(entry.m_pWith->m_Results) == 0) {
      return QStringLiteral("n/a");
    }
    // The change is relative to the figure without curtailment: 800 kW falling to 774 kW gives -26
    // * 100 / 800 = -3.25%.
    return GetFixedNumberText((c - w) * 100.0f / w, 2) + QStringLiteral("%");
  }
  const CVizadivaWindTurbineOutput& unit = variant == 0 ? *entry.m_pWithout : *entry.m_pWith;
  const STurbineOutputResults& r = unit.m_Results;
  // Counts are printed from the integers, since a float holds every whole number exactly only up
  // to 16,777,216. They also return ahead of the "n/a" test below, so a turbine without valid
  // steps shows 0 in these columns.
  switch (col) {
    case 0: return GetCountText(r.m_SpeedStats.m_nCount);
    case 2: return GetCountText(r.m_UncurtailedSpeedStats.m_nCount);
    case 4: return GetCountText(r.m_nCurtailedTimeSteps);
    case 5:
      // Comparing before subtracting gives 0, not a negative or wrapped number, when the curtailed
      // steps exceed the valid ones. With 1000 valid and 100 curtailed steps the cell shows 900.
      return GetCountText(r.m_PowerStats.m_nCount > r.m_nCurtailedTimeSteps
                              ? r.m_PowerStats.m_nCount - r.m_nCurtailedTimeSteps
                              : 0);
    case 6: return GetCountText(r.m_PowerStats.m_nCount);
    default: break;
  }
  float value = 0.0f;
  GetFigure(unit, col, value);
  if (counts(r) == 0 || value == aeolyx_engine_lib::MissingValue) {
    return QStringLiteral("n/a");
  }
  return GetFixedNumberText(value, kDecimals[static_cast<std::size_t>(col)]);
}

QString CGridFormatterWindTurbineOutputComparisonSummary::GetCellTooltip(int col, int /*row*/) const {
  // Needs no column mapping, as data columns have the same numbers in both modes. The row is
  // ignored, which lets the column headings reuse these texts.
  switch (col) {
    case 7: return QStringLiteral("Percentage of time spent at zero power output");
    case 8: return QStringLiteral("Percentage of time spent at rated power output");
    case 9: return QStringLiteral("Simple mean of net (after losses) power output");
    case 10: return QStringLiteral("Mean net power output times 8760 hrs/yr");
    case 11: return QStringLiteral("Mean net power output divided by rated power output");
    default: return {};
  }
}

int CGridFormatterWindTurbineOutputComparisonSummary::GetAlignment(int shownCol, int row) const {
  // Heading rows are handled first, so the heading above the names is aligned like the other
  // headings and not like a name.
  if (row < 0) {
    return 36;
  }
  const int col = AsTwoHeadingColumns(shownCol);
  if (col == -2) {
    return 33;
  }
  return col == -1 ? 1 : 2;
}

void CGridFormatterWindTurbineOutputComparisonSummary::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Each range is start column, start row, end column, end row, with both ends included. The
  // second turbine's name therefore covers rows 3 to 5 of column -2.
  ranges.clear();
  if (m_bCurtailment) {
    for (int i = 0; i < static_cast<int>(m_aEntries.size()); ++i) {
      ranges.push_back({-2, 3 * i, -2, 3 * i + 2});
    }
  }
  // The speed heading spans columns 0 to 3 in both modes; without curtailment columns 2 and 3 in
  // it have zero width.
  ranges.push_back({0, -3, 3, -3});
  if (m_bCurtailment) {
    ranges.push_back({0, -2, 1, -2});
    ranges.push_back({2, -2, 3, -2});
    ranges.push_back({4, -3, 6, -3});
    ranges.push_back({4, -2, 6, -2});
  }
  ranges.push_back({7, -3, 8, -3});
  ranges.push_back({9, -3, 11, -3});
  ranges.push_back({12, -3, 14, -3});
}

platform::ColorRef CGridFormatterWindTurbineOutputComparisonSummary::GetBackgroundColor(int col, int row) const {
  // Only data cells of the difference rows are tinted; the heading cells beside them, with
  // negative columns, keep the normal background.
  const bool difference = m_bCurtailment && row >= 0 && col >= 0 && row < GetNumberOfRows() && row % 3 == 2;
  return difference ? m_crHighlight : m_crBackground;
}

}  // namespace ui
