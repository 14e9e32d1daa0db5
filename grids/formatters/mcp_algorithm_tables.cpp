/*
 * Turns the fits an MCP algorithm holds into table cells. The base class maps a row number to a
 * sector, time of day and year division, asks the algorithm whether that division holds its own
 * relation, and falls back to the overall one where it does not. It also supplies the counts, row
 * headings, colours and division merges. Each derived table adds its column descriptions, the
 * fitted value of a column, the column of the R2 and the merges of its headings, and these four
 * must agree on the column numbers. The settings and properties are read through pointers at each
 * call, so a table shows their present state.
 */
#include "grids/formatters/mcp_algorithm_tables.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_properties_methods.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::CMCPDivision;

namespace {

// Stands behind the fitted cells of a row that shows the overall fit; GetTextColor gives those
// cells black text.
constexpr platform::ColorRef kThinDivisionBack = platform::MakeColorRef(255, 0, 0);

// The row heading's sector names: compass points where the count has
// them, else ranges.
constexpr aeolyx_engine_lib::SSectorLabelOptions kSectorStyle{0, true};

}  // namespace

// ---- The shared part ----------------------------------------------------------------

int CGridFormatterMCP::GetNumberOfSectorEntries() const {
  // Fastest-running dimension: neighbouring rows differ in their sector entry first.
  return static_cast<int>(GetAlgorithmProperties().GetNumberOfSectorDivisions());
}

// Without sector entries this is 0, and so is the number of times of day that depends on it, so
// the table then has no division rows.
int CGridFormatterMCP::GetNumberOfYearDivisions() const {
  return GetNumberOfSectorEntries() > 0 ? static_cast<int>(GetAlgorithmProperties().GetNumberOfYearDivisions()) : 0;
}

int CGridFormatterMCP::GetNumberOfTimesOfDay() const {
  return GetNumberOfYearDivisions() > 0 ? static_cast<int>(GetAlgorithmProperties().GetNumberOfTimeOfDayDivisions())
                                        : 0;
}

// With 13 sector entries, 2 times of day and 4 year divisions this is 104.
int CGridFormatterMCP::GetNumberOfDivisionRows() const {
  return GetNumberOfSectorEntries() * GetNumberOfTimesOfDay() * GetNumberOfYearDivisions();
}

// A single division already is the whole record, so it gets no All row. 104 divisions give 105
// rows, and 1 gives 1.
int CGridFormatterMCP::GetNumberOfRows() const {
  const int divisions = GetNumberOfDivisionRows();
  return divisions > 1 ? divisions + 1 : divisions;
}

// The All row follows the last division: row 104 when rows 0 to 103 are divisions.
bool CGridFormatterMCP::IsAllRow(int row) const {
  return GetNumberOfDivisionRows() > 1 && row == GetNumberOfDivisionRows();
}

// This and the next two methods undo row = (year * times + time) * sectors + sector. They need a
// division row: the divisor is 0 in a table without sector entries, and the All row would give a
// year division past the last, so callers test for both first.
int CGridFormatterMCP::GetYearDivisionIndex(int row) const {
  return row / (GetNumberOfSectorEntries() * GetNumberOfTimesOfDay());
}

// With 3 sectors and 2 times a year block has 6 rows. Row 10 lies in year division 1, 4 rows into
// its block, and 4 / 3 gives time of day 1.
int CGridFormatterMCP::GetTimeOfDayIndex(int row) const {
  const int sectors = GetNumberOfSectorEntries();
  return row % (sectors * GetNumberOfTimesOfDay()) / sectors;
}

// Row 10 of the same example has 4 % 3 = 1, the second sector of its time of day.
int CGridFormatterMCP::GetSectorIndex(int row) const {
  const int sectors = GetNumberOfSectorEntries();
  return row % (sectors * GetNumberOfTimesOfDay()) % sectors;
}

// The entry after the direction sectors is the division below the cutoff: with 12 direction
// sectors, indices 0 to 11 are sectors and index 12 sets the last flag.
CMCPDivision CGridFormatterMCP::GetDivision(int row) const {
  const std::uint64_t directionSectors = m_pSettings->m_nDirectionSectors;
  const int sector = GetSectorIndex(row);
  return {directionSectors, sector, GetYearDivisionIndex(row), GetTimeOfDayIndex(row),
          static_cast<std::uint64_t>(sector) == directionSectors};
}

// The algorithm decides whether the division holds its own relation, given the method and the
// minimum of steps. If not, the sector becomes -1, which HasOwnFit takes as the sign of the
// fallback.
CMCPDivision CGridFormatterMCP::GetFittedDivision(int row) const {
  CMCPDivision division = GetDivision(row);
  if (!GetAlgorithmProperties().HoldsOwnRelation(division, GetMethod(), m_pSettings->m_nMinimumTimeStepsPerDivision)) {
    division.m_iSector = -1;
    division.m_iYearDivision = -1;
  }
  return division;
}

// The entry below the cutoff counts as its own whatever its number of points, so it is not
// coloured as a fallback.
bool CGridFormatterMCP::HasOwnFit(int row) const {
  return static_cast<std::uint64_t>(GetSectorIndex(row)) == m_pSettings->m_nDirectionSectors ||
         GetFittedDivision(row).m_iSector >= 0;
}

// Heading columns 0, 1 and 2 are the table columns -3, -2 and -1.
QString CGridFormatterMCP::GetRowHeadingText(int row, int headingCol) const {
  if (row < 0 || row >= GetNumberOfRows() || headingCol < 0 || headingCol > 2) {
    return {};
  }
  // Tested before the indices are worked out, as this row belongs to no division. All three
  // heading columns give the same text because AddDivisionMerges joins them into one cell.
  if (IsAllRow(row)) {
    return QStringLiteral("All");
  }
  const auto& properties = GetAlgorithmProperties();
  switch (headingCol) {
    case 0:
      return utilities::ToCString(properties.GetYearDivisionLabel(GetYearDivisionIndex(row)));
    case 1:
      return utilities::ToCString(properties.GetTimeOfDayDivisionLabel(GetTimeOfDayIndex(row)));
    default:
      return utilities::ToCString(properties.GetSectorDivisionLabel(GetSectorIndex(row), kSectorStyle));
  }
}

// A dimension with a single entry gets width 0: its column stays in the numbering but is not seen.
int CGridFormatterMCP::GetDivisionColumnWidth(int col) const {
  switch (col) {
    case -1:
      return GetNumberOfSectorEntries() > 1 ? 80 : 0;
    case -2:
      return GetNumberOfTimesOfDay() > 1 ? 70 : 0;
    default:
      return GetNumberOfYearDivisions() > 1 ? 70 : 0;
  }
}

// Only the last of the three heading rows carries the scheme's name.
QString CGridFormatterMCP::GetDivisionHeading(int col, int headingRow) const {
  if (col >= 0 || headingRow != 2) {
    return {};
  }
  // By year division, time of day and sector, each divided (bit set) or not.
  static constexpr std::array<const char*, 8> kSchemes = {
      "no divisions",          "Sector",
      "Time of Day",           "Time of Day and Sector",
      "Year Division",         "Year Division and Sector",
      "Year & Time of Day Div.", "Year, Time of Day, and Sector Division",
  };
  // The year division counts 4, the time of day 2 and the sector 1. Year and sector divided
  // without the time of day give 5, "Year Division and Sector". The order of the names above
  // depends on these weights.
  const int scheme = (GetNumberOfYearDivisions() > 1 ? 4 : 0) + (GetNumberOfTimesOfDay() > 1 ? 2 : 0) +
                     (GetNumberOfSectorEntries() > 1 ? 1 : 0);
  return QString::fromLatin1(kSchemes[static_cast<std::size_t>(scheme)]);
}

QString CGridFormatterMCP::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 2 || col >= GetNumberOfColumns()) {
    return {};
  }
  // Negative columns must leave here, before the index is converted to an unsigned type.
  if (col < 0) {
    return GetDivisionHeading(col, headingRow);
  }
  return QString::fromLatin1(GetColumns()[static_cast<std::size_t>(col)].m_asHeadings[headingRow]);
}

int CGridFormatterMCP::GetColumnWidth(int col) const {
  if (col < 0) {
    return GetDivisionColumnWidth(col);
  }
  // A column past the last gets a width of 75.
  return col < GetNumberOfColumns() ? GetColumns()[static_cast<std::size_t>(col)].m_iWidth : 75;
}

QString CGridFormatterMCP::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto& properties = GetAlgorithmProperties();
  // The All row must be dealt with before GetDivision, which needs a division row.
  if (IsAllRow(row)) {
    if (col == 0) {
      return GetCountText(properties.GetOverallData().GetCount());
    }
    // Index -1 in each dimension stands for the overall data, as in the fallback.
    const CMCPDivision overall{m_pSettings->m_nDirectionSectors, -1, -1, -1, false};
    // The cells' R2 weighted by their pairs: an R2 of the whole record's
    // pairs, none below two.
    return col == GetR2Column() && !m_bWithoutFit && HasFitFor(overall)
               ? GetFigureText(
                     properties.GetRelationOutcome(overall, GetMethod(), m_pSettings->m_nMinimumTimeStepsPerDivision),
                     properties.GetWeightedR2(), 3)
               : QString();
  }
  // The count is taken from the row's own division even when its fit is replaced, so a reader can
  // see how few points it had.
  if (col == 0) {
    return GetCountText(properties.GetDivisionData(GetDivision(row)).GetCount());
  }
  // From here on the cell belongs to the division whose fit is shown, which may be the overall
  // one.
  const CMCPDivision fitted = GetFittedDivision(row);
  // A fit of fewer pairs than a line needs is none, whatever figures the
  // algorithm holds for it.
  if (m_bWithoutFit || !HasFitFor(fitted)) {
    return {};
  }
  // The outcome is asked for the same division as the value, so a replaced row is judged by the
  // overall relation and not by its own few points.
  return GetFigureText(
      properties.GetRelationOutcome(fitted, GetMethod(), m_pSettings->m_nMinimumTimeStepsPerDivision),
      GetFitValue(col, fitted), GetColumns()[static_cast<std::size_t>(col)].m_iDecimals);
}

// A range is left column, top row, right column, bottom row. With 3 sectors and 2 times, year
// division 1 joins rows 6 to 11 in column -3, and its times of day join rows 6 to 8 and 9 to 11 in
// column -2.
void CGridFormatterMCP::AddDivisionMerges(std::vector<SCellRange>& ranges) const {
  const int sectors = GetNumberOfSectorEntries();
  const int times = GetNumberOfTimesOfDay();
  const int block = sectors * times;
  for (int y = 0; y < GetNumberOfYearDivisions(); ++y) {
    ranges.push_back({-3, y * block, -3, y * block + block - 1});
    for (int t = 0; t < times; ++t) {
      const int first = y * block + t * sectors;
      ranges.push_back({-2, first, -2, first + sectors - 1});
    }
  }
  // More than one row means there is an All row, since a single division adds none.
  if (GetNumberOfRows() > 1) {
    const int last = GetNumberOfRows() - 1;
    ranges.push_back({-3, last, -1, last});
  }
}

// Replaces whatever the caller's list held.
void CGridFormatterMCP::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  AddHeadingMerges(ranges);
  AddDivisionMerges(ranges);
}

platform::ColorRef CGridFormatterMCP::GetTextColor(int col, int row) const {
  // The All row and rows outside the table are ruled out before HasOwnFit, which needs a division
  // row. Column 0 is left out because its count is always the row's own.
  if (row >= 0 && row < GetNumberOfRows() && !IsAllRow(row) && col > 0 && !HasOwnFit(row)) {
    return platform::MakeColorRef(0, 0, 0);
  }
  return m_crText;
}

platform::ColorRef CGridFormatterMCP::GetBackgroundColor(int col, int row) const {
  // Comes before the test of the column, so the All row's headings are highlighted too.
  if (IsAllRow(row)) {
    return m_crHighlight;
  }
  // The order matters: rows outside the table are caught before HasOwnFit divides by the number of
  // sectors.
  if (row < 0 || col <= 0 || row >= GetNumberOfRows() || HasOwnFit(row)) {
    return m_crBackground;
  }
  return kThinDivisionBack;
}

// ---- Linear -------------------------------------------------------------------------

CGridFormatterMCPLinear::CGridFormatterMCPLinear(const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
                                                 const aeolyx_engine_lib::CMCPAlgorithmPropertiesLinear& properties)
    : CGridFormatterMCP(settings, properties), m_pLinear(&properties) {}

// Column n from 1 on takes entry n - 1 of the values in GetFitValue, so both lists must keep the
// same order. The array is static, so the returned span stays valid after the call.
std::span<const SMCPColumn> CGridFormatterMCPLinear::GetColumns() const {
  static constexpr std::array<SMCPColumn, 4> kColumns = {{
      {50, {"Time", "Steps", ""}, 0},
      {60, {"Best-fit", "Intercept", ""}, 3},
      {60, {"", "Slope", ""}, 3},
      {40, {"R2", "", ""}, 3},
  }};
  return kColumns;
}

// Only the intercept carries units, those of the target; a series without units leaves the cell
// empty instead of showing empty brackets.
QString CGridFormatterMCPLinear::GetColumnHeadingText(int col, int headingRow) const {
  if (col == 1 && headingRow == 2) {
    const std::string units = aeolyx_engine_lib::GetDomainPreferences().GetUnitsText(m_pLinear->GetTargetUnits());
    return units.empty() ? QString() : QStringLiteral("(") + QString::fromStdString(units) + QLatin1Char(')');
  }
  return CGridFormatterMCP::GetColumnHeadingText(col, headingRow);
}

// Called for columns 1 to 3 only: column 0, the count, is handled by the base class.
float CGridFormatterMCPLinear::GetFitValue(int col, const CMCPDivision& division) const {
  const auto& line = m_pLinear->GetFitFor(division).m_regression;
  const std::array<float, 3> values = {line.m_fIntercept, line.m_fSlope, line.m_fR2};
  return values[static_cast<std::size_t>(col - 1)];
}

// The base class also asks this for the overall division, so a failed overall regression empties
// the R2 of the All row and the fitted cells of rows that fell back to it.
bool CGridFormatterMCPLinear::HasFitFor(const CMCPDivision& division) const {
  // Below the cutoff the line through the origin is the rule, not a fit.
  return division.m_bBelowCutoff || m_pLinear->GetFitFor(division).m_regression.m_bValid;
}

// Heading rows are numbered -3 to -1 from the top. "Best-fit" spans the intercept and the slope,
// and "R2" takes the full height of its column.
void CGridFormatterMCPLinear::AddHeadingMerges(std::vector<SCellRange>& ranges) const {
  ranges.push_back({1, -3, 2, -3});
  ranges.push_back({3, -3, 3, -1});
}

// ---- Bulk speed ratio ---------------------------------------------------------------

CGridFormatterMCPBulkSpeedRatio::CGridFormatterMCPBulkSpeedRatio(
    const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
    const aeolyx_engine_lib::CMCPAlgorithmPropertiesBulkRatio& properties)
    : CGridFormatterMCP(settings, properties), m_pBulkRatio(&properties) {}

std::span<const SMCPColumn> CGridFormatterMCPBulkSpeedRatio::GetColumns() const {
  static constexpr std::array<SMCPColumn, 5> kColumns = {{
      {50, {"Time", "Steps", ""}, 0},
      {60, {"Mean wind speed", "Target", "(m/s)"}, 2},
      {60, {"", "Reference", "(m/s)"}, 2},
      {50, {"Best-fit", "Slope", ""}, 3},
      {40, {"R2", "", ""}, 3},
  }};
  return kColumns;
}

// The heading rows are tested first, so the corner above the row headings is aligned like a
// heading.
int CGridFormatterMCPBulkSpeedRatio::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 4 : 2;
}

// The ratio of the two means is shown under "Slope".
float CGridFormatterMCPBulkSpeedRatio::GetFitValue(int col, const CMCPDivision& division) const {
  const auto& fit = m_pBulkRatio->GetFitFor(division);
  const std::array<float, 4> values = {fit.m_fOnsiteMean, fit.m_fReferenceMean, fit.GetRatio(), fit.m_fR2};
  return values[static_cast<std::size_t>(col - 1)];
}

// The means share a heading over columns 1 and 2; the slope keeps its own cells.
void CGridFormatterMCPBulkSpeedRatio::AddHeadingMerges(std::vector<SCellRange>& ranges) const {
  ranges.push_back({1, -3, 2, -3});
  ranges.push_back({4, -3, 4, -1});
}

// ---- Variance ratio -----------------------------------------------------------------

CGridFormatterMCPVarianceRatio::CGridFormatterMCPVarianceRatio(
    const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
    const aeolyx_engine_lib::CMCPAlgorithmPropertiesVarianceRatio& properties, bool showUncertainty)
    : CGridFormatterMCP(settings, properties), m_bShowUncertainty(showUncertainty), m_pVarianceRatio(&properties) {}

// The three uncertainty columns come last, so leaving them out moves no other column and the R2
// stays in column 7. The flag is read at each call, so a change to it changes the number of
// columns.
std::span<const SMCPColumn> CGridFormatterMCPVarianceRatio::GetColumns() const {
  static constexpr std::array<SMCPColumn, 11> kColumns = {{
      {50, {"Time", "Steps", ""}, 0},
      {40, {"Target", "Mean", "(m/s)"}, 2},
      {35, {"", "SD", "(m/s)"}, 2},
      {40, {"Reference", "Mean", "(m/s)"}, 2},
      {35, {"", "SD", "(m/s)"}, 2},
      {50, {"Best-fit", "Intercept", "(m/s)"}, 3},
      {40, {"", "Slope", ""}, 3},
      {40, {"R2", "", ""}, 3},
      {50, {"Uncertainty", "Intercept", "(m/s)"}, 3},
      {50, {"", "Slope", ""}, 3},
      {55, {"", "Prediction", "(%)"}, 1},
  }};
  return std::span<const SMCPColumn>(kColumns).first(m_bShowUncertainty ? 11 : 8);
}

// Columns 1 to 7 come from the fit itself; 8 to 10 are worked out by the properties on request,
// and only when such a column is asked for.
float CGridFormatterMCPVarianceRatio::GetFitValue(int col, const CMCPDivision& division) const {
  const auto& fit = m_pVarianceRatio->GetFitFor(division);
  switch (col) {
    case 8:
      return m_pVarianceRatio->GetInterceptStandardError(division);
    case 9: {
      // The standard error of a slope is the root mean square error over the root of the
      // reference's sum of squares: 0.5 and 400 give 0.5 / 20 = 0.025. A sum of 0 gives 0 instead
      // of a division by zero.
      const float squares = m_pVarianceRatio->GetReferenceSumOfSquares(division);
      return squares > 0.0f ? m_pVarianceRatio->GetRootMeanSquareError(division) / std::sqrt(squares) : 0.0f;
    }
    case 10:
      // A fraction of 0.032 becomes 3.2, for the heading's percent.
      return m_pVarianceRatio->GetRelativePredictionUncertainty(division) * 100.0f;
    default: {
      const std::array<float, 7> values = {fit.m_fOnsiteMean,       fit.m_fOnsiteSD,     fit.m_fReferenceMean,
                                           fit.m_fReferenceSD,      fit.m_line.m_fIntercept, fit.m_line.m_fSlope,
                                           fit.m_line.m_fR2};
      return values[static_cast<std::size_t>(col - 1)];
    }
  }
}

// Target, reference and best-fit each span a pair of columns.
void CGridFormatterMCPVarianceRatio::AddHeadingMerges(std::vector<SCellRange>& ranges) const {
  ranges.push_back({1, -3, 2, -3});
  ranges.push_back({3, -3, 4, -3});
  ranges.push_back({5, -3, 6, -3});
  ranges.push_back({7, -3, 7, -1});
}

// ---- Speed sort ---------------------------------------------------------------------

CGridFormatterMCPSpeedSort::CGridFormatterMCPSpeedSort(
    const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
    const aeolyx_engine_lib::CMCPAlgorithmPropertiesSpeedSort& properties)
    : CGridFormatterMCP(settings, properties), m_pSpeedSort(&properties) {}

// The R2 is not the last column here: the transition speed follows it.
std::span<const SMCPColumn> CGridFormatterMCPSpeedSort::GetColumns() const {
  static constexpr std::array<SMCPColumn, 5> kColumns = {{
      {50, {"Time", "Steps", ""}, 0},
      {50, {"Best-fit", "Intercept", "(m/s)"}, 3},
      {45, {"", "Slope", ""}, 3},
      {40, {"R2", "", ""}, 3},
      {50, {"Transition", "speed", "(m/s)"}, 3},
  }};
  return kColumns;
}

// Leaves the time-of-day and year columns without a heading; the sector column still gets the
// scheme's name from the base class.
QString CGridFormatterMCPSpeedSort::GetColumnHeadingText(int col, int headingRow) const {
  if (col == -2 || col == -3) {
    return {};
  }
  return CGridFormatterMCP::GetColumnHeadingText(col, headingRow);
}

// The intercept, slope and R2 are those of the upper line; the fit's other parts are not shown,
// apart from the transition speed.
float CGridFormatterMCPSpeedSort::GetFitValue(int col, const CMCPDivision& division) const {
  const auto& fit = m_pSpeedSort->GetFitFor(division);
  const std::array<float, 4> values = {fit.m_upper.m_fIntercept, fit.m_upper.m_fSlope, fit.m_upper.m_fR2,
                                       fit.m_fTransitionSpeed};
  return values[static_cast<std::size_t>(col - 1)];
}

// The transition speed needs no merge, as its heading fills all three rows.
void CGridFormatterMCPSpeedSort::AddHeadingMerges(std::vector<SCellRange>& ranges) const {
  ranges.push_back({1, -3, 2, -3});
  ranges.push_back({3, -3, 3, -1});
}

// ---- Weibull fit --------------------------------------------------------------------

CGridFormatterMCPWeibullFit::CGridFormatterMCPWeibullFit(
    const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
    const aeolyx_engine_lib::CMCPAlgorithmPropertiesWeibullFit& properties)
    : CGridFormatterMCP(settings, properties), m_pWeibullFit(&properties) {}

std::span<const SMCPColumn> CGridFormatterMCPWeibullFit::GetColumns() const {
  static constexpr std::array<SMCPColumn, 8> kColumns = {{
      {50, {"Time", "Steps", ""}, 0},
      {35, {"Target", "k", ""}, 2},
      {38, {"", "A", "(m/s)"}, 2},
      {35, {"Reference", "k", ""}, 2},
      {38, {"", "A", "(m/s)"}, 2},
      {45, {"Best-fit", "Scale", ""}, 3},
      {55, {"", "Exponent", ""}, 3},
      {40, {"R2", "", ""}, 3},
  }};
  return kColumns;
}

// Target values first, then reference values, then the scale, exponent and R2 that relate the two,
// in the order of the columns above.
float CGridFormatterMCPWeibullFit::GetFitValue(int col, const CMCPDivision& division) const {
  const auto& fit = m_pWeibullFit->GetFitFor(division);
  const std::array<float, 7> values = {fit.m_onsite.m_fK,    fit.m_onsite.m_fA, fit.m_reference.m_fK,
                                       fit.m_reference.m_fA, fit.m_fScale,      fit.m_fExponent,
                                       fit.m_fR2};
  return values[static_cast<std::size_t>(col - 1)];
}

void CGridFormatterMCPWeibullFit::AddHeadingMerges(std::vector<SCellRange>& ranges) const {
  ranges.push_back({1, -3, 2, -3});
  ranges.push_back({3, -3, 4, -3});
  ranges.push_back({5, -3, 6, -3});
  ranges.push_back({7, -3, 7, -1});
}

}  // namespace ui
