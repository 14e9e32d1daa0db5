/*
 * Turns the results of a power curve validity analysis into four grid tables: minimum, mean and
 * maximum per variable, the same per speed bin, and the counts and proportions of points, again
 * overall and per speed bin. Each formatter keeps a pointer to the outputs and works out a cell
 * when asked, so the outputs must outlive it. The tables per bin share one row layout and give
 * each variable a block of columns of equal width, so dividing a column by that width yields the
 * variable and the remainder its position in the block. Shared helpers then find the group of a
 * row and the record of a position. Cells outside the layout come back empty.
 */
#include "grids/formatters/power_curve_validity_tables.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity_outputs.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/modifications/power_curve_validity_settings.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

namespace engine = aeolyx_engine_lib;
using SPCVResult = engine::CVizadivaPowerCurveValidity::SVariableResult;
using SPCVGroup = engine::CVizadivaPowerCurveValidity::SValidityCounts;

// The two tints are shared by all four tables, so a column of values within or out of range looks
// the same in each.
constexpr platform::ColorRef kPCVWithinRange = platform::MakeColorRef(230, 240, 227);
constexpr platform::ColorRef kPCVOutOfRange = platform::MakeColorRef(255, 230, 230);
constexpr int kPCVTotalsDarkening = 8;
// Used for a kind of variable that has no entry in the map of decimals.
constexpr int kPCVDefaultStatisticDecimals = 2;

// Which values of a group a column shows.
enum class EPCVValues { All, WithinRange, OutOfRange };

// Returned as int because the grid's rows and columns are signed and use negative numbers for
// headings.
int CountPCVResults(const engine::CVizadivaPowerCurveValidityOutputs& outputs) {
  return static_cast<int>(outputs.m_aVariables.size());
}

// The list holds bin edges, one more than there are bins: 3.5, 4.0 and 4.5 make two bins. The test
// for an empty list keeps the count at 0 instead of -1.
int CountPCVBins(const engine::CVizadivaPowerCurveValidityOutputs& outputs) {
  return outputs.m_afSpeedBins.empty() ? 0 : static_cast<int>(outputs.m_afSpeedBins.size()) - 1;
}

// Tests both bounds before indexing, so callers may pass a heading row or a row past the last
// variable and check for null.
const SPCVResult* FindPCVResult(const engine::CVizadivaPowerCurveValidityOutputs& outputs, int index) {
  return index >= 0 && index < CountPCVResults(outputs) ? &outputs.m_aVariables[static_cast<std::size_t>(index)]
                                                        : nullptr;
}

// The kind's name, with its units in parentheses when it has any.
std::string GetPCVKindHeading(std::int32_t kind) {
  return utilities::AppendInParentheses(engine::CModSettingsFlagPowerCurveValidity::GetVariableDisplayName(kind),
                                        engine::CModSettingsFlagPowerCurveValidity::GetVariableUnits(kind));
}

QString GetPCVColumnName(const SPCVResult& result) {
  return result.m_sColumnLabel.empty() ? QStringLiteral("<calculated>") : utilities::ToCString(result.m_sColumnLabel);
}

// Bin rows, then all speed bins, then all data; null past them and for a
// bin the result has no record of.
const SPCVGroup* GetPCVGroupOfRow(const engine::CVizadivaPowerCurveValidityOutputs& outputs, const SPCVResult& result,
                                  int row) {
  // With 10 bins, rows 0 to 9 are the bins, 10 is all speed bins and 11 all data. Without bins the
  // two totals move up to rows 0 and 1, which is why they are compared before any bin is looked
  // up.
  const int bins = CountPCVBins(outputs);
  if (row == bins) {
    return &result.m_AllSpeedBins;
  }
  if (row == bins + 1) {
    return &result.m_Overall;
  }
  const auto bin = static_cast<std::size_t>(row);
  // The outputs' edges and the result's own list of bins are checked separately, because a result
  // may hold fewer bins than the edges define.
  return row >= 0 && row < bins && bin < result.m_aSpeedBins.size() ? &result.m_aSpeedBins[bin] : nullptr;
}

// Returns a reference into the group, so the group must stay alive while the record is used.
const engine::CStatsBasic& GetPCVRecord(const SPCVGroup& group, EPCVValues values) {
  switch (values) {
    case EPCVValues::WithinRange:
      return group.m_InRangeStats;
    case EPCVValues::OutOfRange:
      return group.m_ErroneousStats;
    default:
      return group.m_ValidStats;
  }
}

// Minimum, mean or maximum by `which` 0, 1, 2; empty without values.
QString GetPCVStatisticText(const engine::CStatsBasic& record, int which, int decimals) {
  if (record.m_nCount == 0) {
    return {};
  }
  // The array is indexed without a check: callers pass a remainder of 3, which is 0, 1 or 2 for
  // the columns they let through.
  const float values[] = {record.m_fMin, record.m_fMean, record.m_fMax};
  return GetFixedNumberText(values[which], decimals);
}

// A share of no point is none: blank.
QString GetPCVProportionText(std::uint64_t count, std::uint64_t possible, int decimals) {
  if (possible == 0) {
    return {};
  }
  // Converting to double first avoids both integer division and an overflow of count times 100.
  // One of three points gives 33.33 with two decimals.
  return GetFixedNumberText(static_cast<float>(static_cast<double>(count) * 100.0 / static_cast<double>(possible)),
                            decimals);
}

// "3.5 - 4.0 m/s" for the bins, then "All speed bins" and "All data".
QString GetPCVBinRowHeading(const engine::CVizadivaPowerCurveValidityOutputs& outputs, int row, int headingCol,
                            std::uint64_t decimals) {
  const int bins = CountPCVBins(outputs);
  // Row bins + 1 is the last one with a heading; heading rows and further heading columns get
  // none.
  if (headingCol != 0 || row < 0 || row > bins + 1) {
    return {};
  }
  if (row == bins) {
    return QStringLiteral("All speed bins");
  }
  if (row == bins + 1) {
    return QStringLiteral("All data");
  }
  const auto bin = static_cast<std::size_t>(row);
  const int places = static_cast<int>(decimals);
  // Bin n lies between edges n and n + 1. The upper edge exists for every row that gets here,
  // since there is one edge more than there are bins.
  return GetFixedNumberText(outputs.m_afSpeedBins[bin], places) + QStringLiteral(" - ") +
         GetFixedNumberText(outputs.m_afSpeedBins[bin + 1], places) + QStringLiteral(" m/s");
}

// "'Speed 80 m' bins" over the bin rows.
QString GetPCVSpeedBinsHeading(const engine::CVizadivaPowerCurveValidityOutputs& outputs) {
  return utilities::ToCString(utilities::EncloseInBrackets(outputs.m_sSpeedColumnLabel, '\'') + " bins");
}

// Darkens whatever colour the column already has, so a totals row keeps the within and out of
// range tints apart.
platform::ColorRef GetPCVRowColour(platform::ColorRef colour, bool totalsRow) {
  return totalsRow ? DarkenColor(colour, kPCVTotalsDarkening) : colour;
}

// Same order as the values in GetPCVStatisticText. Both are indexed with the same remainder, so a
// change to one order must be made in the other too.
const char* const kPCVStatisticNames[] = {"Min", "Mean", "Max"};

}  // namespace

// ---- Statistics --------------------------------------------------------------------

CGridFormatterPCVStats::CGridFormatterPCVStats(const engine::CVizadivaPowerCurveValidityOutputs& outputs, int decimals)
    : m_pOutputs(&outputs), m_iDecimals(decimals) {}

int CGridFormatterPCVStats::GetNumberOfRows() const { return CountPCVResults(*m_pOutputs); }

QString CGridFormatterPCVStats::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 1) {
    if (col == -1) {
      return QStringLiteral("Variable");
    }
    // Columns 1 to 9 are three groups of three, so the remainder names the statistic: column 5
    // gives 4 % 3 = 1, the mean.
    return col >= 1 && col <= 9 ? QString::fromLatin1(kPCVStatisticNames[(col - 1) % 3]) : QString();
  }
  if (headingRow != 0) {
    return {};
  }
  // A group's title belongs to its first column, 1, 4 or 7, where the range from GetMergedCells
  // begins; the other columns of the group return nothing.
  switch (col) {
    case 0:
      return QStringLiteral("Data Column");
    case 1:
      return QStringLiteral("All Data");
    case 4:
      return QStringLiteral("Within Range");
    case 7:
      return QStringLiteral("Out Of Range");
    default:
      return {};
  }
}

QString CGridFormatterPCVStats::GetRowHeadingText(int row, int headingCol) const {
  const SPCVResult* result = headingCol == 0 ? FindPCVResult(*m_pOutputs, row) : nullptr;
  return result != nullptr ? utilities::ToCString(GetPCVKindHeading(result->m_eVariable)) : QString();
}

int CGridFormatterPCVStats::GetColumnWidth(int col) const {
  if (col == -1) {
    return 150;
  }
  if (col == 0) {
    return 140;
  }
  return col >= 1 && col <= 9 ? 65 : 75;
}

int CGridFormatterPCVStats::GetAlignment(int col, int row) const {
  // Headings are decided before the columns, so the headings of the two text columns are aligned
  // like all others.
  if (row < 0) {
    return 36;
  }
  if (col == -1 || col == 0) {
    return 1;
  }
  return col >= 1 && col <= 9 ? 2 : 34;
}

QString CGridFormatterPCVStats::GetCellText(int col, int row) const {
  const SPCVResult* result = FindPCVResult(*m_pOutputs, row);
  // A null result covers heading rows and rows past the last variable; the column test keeps the
  // divisions below within the three groups.
  if (result == nullptr || col < 0 || col > 9) {
    return {};
  }
  if (col == 0) {
    return GetPCVColumnName(*result);
  }
  // The cast relies on the order All, WithinRange, OutOfRange in the enum. Column 5 gives 4 / 3 =
  // 1, the values within range, and 4 % 3 = 1, their mean.
  const auto values = static_cast<EPCVValues>((col - 1) / 3);
  return GetPCVStatisticText(GetPCVRecord(result->m_Overall, values), (col - 1) % 3, m_iDecimals);
}

void CGridFormatterPCVStats::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Rows -2 and -1 are heading rows 0 and 1. The first range joins the data column's heading
  // downwards, the others stretch each group title over its three statistics.
  ranges = {{0, -2, 0, -1}, {1, -2, 3, -2}, {4, -2, 6, -2}, {7, -2, 9, -2}};
}

platform::ColorRef CGridFormatterPCVStats::GetBackgroundColor(int col, int /*row*/) const {
  if (col >= 4 && col <= 6) {
    return kPCVWithinRange;
  }
  return col >= 7 && col <= 9 ? kPCVOutOfRange : m_crBackground;
}

// ---- Statistics per speed bin --------------------------------------------------------

CGridFormatterPCVStatsPerBin::CGridFormatterPCVStatsPerBin(const engine::CVizadivaPowerCurveValidityOutputs& outputs,
                                                           std::uint64_t columnsPerDefinition,
                                                           std::uint64_t binDecimals, std::map<int, int> decimalsByKind)
    : m_pOutputs(&outputs),
      m_nColumnsPerDefinition(columnsPerDefinition),
      m_nBinDecimals(binDecimals),
      m_mapDecimalsByKind(std::move(decimalsByKind)) {}

// The width of a block comes from the caller. Positions 0 to 8 are filled; if a block is wider,
// its remaining columns stay empty.
int CGridFormatterPCVStatsPerBin::GetNumberOfColumns() const {
  return CountPCVResults(*m_pOutputs) * static_cast<int>(m_nColumnsPerDefinition);
}

// The two extra rows are all speed bins and all data, present even when there are no bins.
int CGridFormatterPCVStatsPerBin::GetNumberOfRows() const { return CountPCVBins(*m_pOutputs) + 2; }

QString CGridFormatterPCVStatsPerBin::GetColumnHeadingText(int col, int headingRow) const {
  if (col == -1) {
    return headingRow == 2 ? GetPCVSpeedBinsHeading(*m_pOutputs) : QString();
  }
  const int stride = static_cast<int>(m_nColumnsPerDefinition);
  // With a block width of 9, column 14 is variable 1 at position 5, the maximum within range. The
  // test for a positive width prevents a division by zero, and a negative column yields no result.
  const SPCVResult* result = col >= 0 && stride > 0 ? FindPCVResult(*m_pOutputs, col / stride) : nullptr;
  const int position = stride > 0 ? col % stride : -1;
  // Must come before the switch, which uses the position as an index and reads from the result.
  if (result == nullptr || position > 8) {
    return {};
  }
  switch (headingRow) {
    case 0:
      return position == 0 ? utilities::ToCString(utilities::AppendInParentheses(
                                 engine::GetPCVVariableLabel(*result),
                                 engine::CModSettingsFlagPowerCurveValidity::GetVariableUnits(result->m_eVariable)))
                           : QString();
    case 1:
      if (position == 0) {
        return QStringLiteral("All Data");
      }
      if (position == 3) {
        return QStringLiteral("Within Range");
      }
      return position == 6 ? QStringLiteral("Out of Range") : QString();
    case 2:
      return QString::fromLatin1(kPCVStatisticNames[position % 3]);
    default:
      return {};
  }
}

QString CGridFormatterPCVStatsPerBin::GetRowHeadingText(int row, int headingCol) const {
  return GetPCVBinRowHeading(*m_pOutputs, row, headingCol, m_nBinDecimals);
}

QString CGridFormatterPCVStatsPerBin::GetCellText(int col, int row) const {
  const int stride = static_cast<int>(m_nColumnsPerDefinition);
  const SPCVResult* result = col >= 0 && stride > 0 ? FindPCVResult(*m_pOutputs, col / stride) : nullptr;
  const int position = stride > 0 ? col % stride : -1;
  // One null pointer stands for each way a cell can be empty: no such variable, a spare column of
  // the block, or a row without a record.
  const SPCVGroup* group = result != nullptr && position <= 8 ? GetPCVGroupOfRow(*m_pOutputs, *result, row) : nullptr;
  if (group == nullptr) {
    return {};
  }
  // Decimals belong to the kind of variable, so two variables of one kind share them. The result
  // is known to exist here, because a group was found in it.
  const auto found = m_mapDecimalsByKind.find(result->m_eVariable);
  const int decimals = found != m_mapDecimalsByKind.end() ? found->second : kPCVDefaultStatisticDecimals;
  return GetPCVStatisticText(GetPCVRecord(*group, static_cast<EPCVValues>(position / 3)), position % 3, decimals);
}

void CGridFormatterPCVStatsPerBin::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  const int stride = static_cast<int>(m_nColumnsPerDefinition);
  // Each block gets one range for the variable's name and three for its groups. With a width of 9
  // the second variable covers columns 9 to 17, split into 9 to 11, 12 to 14 and 15 to 17. A width
  // below 9 would make the ranges of neighbouring variables overlap.
  for (int i = 0; i < CountPCVResults(*m_pOutputs); ++i) {
    const int first = i * stride;
    ranges.push_back({first, -3, first + 8, -3});
    ranges.push_back({first, -2, first + 2, -2});
    ranges.push_back({first + 3, -2, first + 5, -2});
    ranges.push_back({first + 6, -2, first + 8, -2});
  }
}

platform::ColorRef CGridFormatterPCVStatsPerBin::GetBackgroundColor(int col, int row) const {
  const int stride = static_cast<int>(m_nColumnsPerDefinition);
  const int position = stride > 0 && col >= 0 ? col % stride : -1;
  platform::ColorRef colour = m_crBackground;
  if (position >= 3 && position <= 5) {
    colour = kPCVWithinRange;
  } else if (position >= 6 && position <= 8) {
    colour = kPCVOutOfRange;
  }
  // Rows from the number of bins onwards are the totals. Heading rows are negative and so keep the
  // plain tint.
  return GetPCVRowColour(colour, row >= CountPCVBins(*m_pOutputs));
}

// ---- Data points ----------------------------------------------------------------------

CGridFormatterPCVValidDataPoints::CGridFormatterPCVValidDataPoints(
    const engine::CVizadivaPowerCurveValidityOutputs& outputs, int percentDecimals)
    : m_pOutputs(&outputs), m_iDecimals(percentDecimals) {}

// The extra row holds the totals over all variables.
int CGridFormatterPCVValidDataPoints::GetNumberOfRows() const { return CountPCVResults(*m_pOutputs) + 1; }

QString CGridFormatterPCVValidDataPoints::GetColumnHeadingText(int col, int headingRow) const {
  static const char* const kTop[] = {"Variable", "Data", "Possible", "Within Range", "", "Out of Range", ""};
  static const char* const kBottom[] = {"Variable",       "Column",      "Data Points",   "Data Points",
                                        "Proportion (%)", "Data Points", "Proportion (%)"};
  // The tables are indexed with col + 1, so that column -1, the row heading, reads entry 0. These
  // bounds keep the index between 0 and 6.
  if (col < -1 || col > 5 || headingRow < 0 || headingRow > 1) {
    return {};
  }
  return QString::fromLatin1((headingRow == 0 ? kTop : kBottom)[col + 1]);
}

QString CGridFormatterPCVValidDataPoints::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0) {
    return {};
  }
  // The row after the last variable finds no result and is named as the totals row.
  const SPCVResult* result = FindPCVResult(*m_pOutputs, row);
  return result != nullptr ? utilities::ToCString(engine::CModSettingsFlagPowerCurveValidity::GetVariableDisplayName(
                                 result->m_eVariable))
                           : QStringLiteral("Overall");
}

int CGridFormatterPCVValidDataPoints::GetColumnWidth(int col) const {
  switch (col) {
    case -1:
      return 120;
    case 0:
      return 140;
    case 3:
    case 5:
      return 85;
    default:
      // Column -1 has its own case, so the narrow width applies to heading columns further out.
      return col < 0 ? 40 : 75;
  }
}

int CGridFormatterPCVValidDataPoints::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col == -1 || col == 0) {
    return 1;
  }
  if (col >= 1 && col <= 5) {
    return 2;
  }
  return col < 0 ? 36 : 34;
}

QString CGridFormatterPCVValidDataPoints::GetCellText(int col, int row) const {
  const int results = CountPCVResults(*m_pOutputs);
  if (col < 0 || col > 5 || row < 0 || row > results) {
    return {};
  }
  // The totals come from the outputs' own counters and are not added up from the rows above.
  if (row == results) {
    const engine::CVizadivaPowerCurveValidityOutputs& o = *m_pOutputs;
    switch (col) {
      case 1:
        return GetCountText(o.m_iPossible);
      case 2:
        return GetCountText(o.m_iWithinRange);
      case 3:
        // The divisor is the sum of points within and out of range, not the possible points, so
        // the two proportions share out 100 %. With 90 within and 10 out they read 90 and 10, even
        // if 120 points were possible.
        return GetPCVProportionText(o.m_iWithinRange, o.m_iWithinRange + o.m_iOutOfRange, m_iDecimals);
      case 4:
        return GetCountText(o.m_iOutOfRange);
      case 5:
        return GetPCVProportionText(o.m_iOutOfRange, o.m_iWithinRange + o.m_iOutOfRange, m_iDecimals);
      default:
        return {};
    }
  }
  // Cannot be null, because the row was checked against the number of variables and the totals row
  // has already returned.
  const SPCVResult& result = *FindPCVResult(*m_pOutputs, row);
  // Possible points of a variable are its valid values, and they are the divisor of both
  // proportions in the row.
  const std::uint64_t possible = result.m_Overall.m_ValidStats.m_nCount;
  const std::uint64_t within = result.m_Overall.m_InRangeStats.m_nCount;
  const std::uint64_t out = result.m_Overall.m_ErroneousStats.m_nCount;
  switch (col) {
    case 0:
      return GetPCVColumnName(result);
    case 1:
      return GetCountText(possible);
    case 2:
      return GetCountText(within);
    case 3:
      return GetPCVProportionText(within, possible, m_iDecimals);
    case 4:
      return GetCountText(out);
    default:
      return GetPCVProportionText(out, possible, m_iDecimals);
  }
}

// The columns of counts; columns 3 and 5 are proportions and column 0 is a name.
bool CGridFormatterPCVValidDataPoints::IsCountOfTheSelection(int col, int /*row*/) const {
  return col == 1 || col == 2 || col == 4;
}

void CGridFormatterPCVValidDataPoints::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Joins each pair of count and proportion under one title, which is why the second heading of
  // each pair is empty.
  ranges = {{2, -2, 3, -2}, {4, -2, 5, -2}};
}

platform::ColorRef CGridFormatterPCVValidDataPoints::GetBackgroundColor(int col, int row) const {
  platform::ColorRef colour = m_crBackground;
  if (col == 2 || col == 3) {
    colour = kPCVWithinRange;
  } else if (col == 4 || col == 5) {
    colour = kPCVOutOfRange;
  }
  return GetPCVRowColour(colour, row >= CountPCVResults(*m_pOutputs));
}

// ---- Data points per speed bin ----------------------------------------------------------

CGridFormatterPCVValidDataPointsPerBin::CGridFormatterPCVValidDataPointsPerBin(
    const engine::CVizadivaPowerCurveValidityOutputs& outputs, std::uint64_t leadingColumns,
    std::uint64_t columnsPerDefinition, std::uint64_t binDecimals, std::uint64_t percentDecimals)
    : m_pOutputs(&outputs),
      m_nLeadingColumns(leadingColumns),
      m_nColumnsPerDefinition(columnsPerDefinition),
      m_nBinDecimals(binDecimals),
      m_nPercentDecimals(percentDecimals) {}

int CGridFormatterPCVValidDataPointsPerBin::GetNumberOfColumns() const {
  // The leading columns appear once, before the first variable, so every other method subtracts
  // them before it divides by the block width.
  return CountPCVResults(*m_pOutputs) * static_cast<int>(m_nColumnsPerDefinition) + static_cast<int>(m_nLeadingColumns);
}

int CGridFormatterPCVValidDataPointsPerBin::GetNumberOfRows() const { return CountPCVBins(*m_pOutputs) + 2; }

QString CGridFormatterPCVValidDataPointsPerBin::GetColumnHeadingText(int col, int headingRow) const {
  static const char* const kLeading[] = {"Total", "Data", "Points"};
  // Indexed by position in the block, then by heading row. The empty text at position 0 of the top
  // row gives way to the variable's label further down.
  static const char* const kPositions[][3] = {{"", "Data Points", "Possible"},
                                              {"", "", "Within Range"},
                                              {"", "", "Out of Range"},
                                              {"", "Out of Range", "Proportion (%)"}};
  if (headingRow < 0 || headingRow > 2) {
    return {};
  }
  if (col == -1) {
    return headingRow == 2 ? GetPCVSpeedBinsHeading(*m_pOutputs) : QString();
  }
  const int leading = static_cast<int>(m_nLeadingColumns);
  if (col >= 0 && col < leading) {
    // The three words read downwards, one in each heading row.
    return QString::fromLatin1(kLeading[headingRow]);
  }
  const int stride = static_cast<int>(m_nColumnsPerDefinition);
  // With one leading column and a block width of 4, column 7 becomes 6: variable 1 at position 2,
  // the count out of range.
  const SPCVResult* result =
      col >= leading && stride > 0 ? FindPCVResult(*m_pOutputs, (col - leading) / stride) : nullptr;
  const int position = stride > 0 ? (col - leading) % stride : -1;
  if (result == nullptr || position > 3) {
    return {};
  }
  if (position == 0 && headingRow == 0) {
    return utilities::ToCString(engine::GetPCVVariableLabel(*result));
  }
  return QString::fromLatin1(kPositions[position][headingRow]);
}

QString CGridFormatterPCVValidDataPointsPerBin::GetRowHeadingText(int row, int headingCol) const {
  return GetPCVBinRowHeading(*m_pOutputs, row, headingCol, m_nBinDecimals);
}

int CGridFormatterPCVValidDataPointsPerBin::GetColumnWidth(int col) const {
  if (col == -1) {
    return 130;
  }
  if (col < 0) {
    return 40;
  }
  const int leading = static_cast<int>(m_nLeadingColumns);
  if (col < leading) {
    return 60;
  }
  const int stride = static_cast<int>(m_nColumnsPerDefinition);
  // Tested before the remainder is taken, so a block width of zero never becomes a divisor.
  if (col >= GetNumberOfColumns() || stride <= 0) {
    return 75;
  }
  return (col - leading) % stride == 3 ? 85 : 70;
}

QString CGridFormatterPCVValidDataPointsPerBin::GetCellText(int col, int row) const {
  const int leading = static_cast<int>(m_nLeadingColumns);
  if (col < 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // Declared outside the branches because a reference may be bound to it below. A bin without a
  // record reads its counts from here and still shows count texts, whereas the statistics per bin
  // leave such cells empty.
  const SPCVGroup noValues;
  if (col < leading) {
    // The row's time steps are taken from the first variable's group. Without a variable, or
    // without a record for the bin, the cell shows the text for 0.
    const SPCVResult* first = FindPCVResult(*m_pOutputs, 0);
    const SPCVGroup* group = first != nullptr ? GetPCVGroupOfRow(*m_pOutputs, *first, row) : nullptr;
    return GetCountText(group != nullptr ? group->m_nTimeSteps : 0);
  }
  const int stride = static_cast<int>(m_nColumnsPerDefinition);
  const SPCVResult* result = stride > 0 ? FindPCVResult(*m_pOutputs, (col - leading) / stride) : nullptr;
  const int position = stride > 0 ? (col - leading) % stride : -1;
  if (result == nullptr || position > 3) {
    return {};
  }
  const SPCVGroup* found = GetPCVGroupOfRow(*m_pOutputs, *result, row);
  // Both sides are existing objects, so the reference binds to one of them without copying a
  // group.
  const SPCVGroup& group = found != nullptr ? *found : noValues;
  const std::uint64_t possible = group.m_ValidStats.m_nCount;
  const std::uint64_t out = group.m_ErroneousStats.m_nCount;
  switch (position) {
    case 0:
      return GetCountText(possible);
    case 1:
      return GetCountText(group.m_InRangeStats.m_nCount);
    case 2:
      return GetCountText(out);
    default:
      // A bin without valid values has no proportion, and the cell stays blank instead of reading
      // 0 %.
      return GetPCVProportionText(out, possible, static_cast<int>(m_nPercentDecimals));
  }
}

bool CGridFormatterPCVValidDataPointsPerBin::IsCountOfTheSelection(int col, int /*row*/) const {
  const int leading = static_cast<int>(m_nLeadingColumns);
  const int stride = static_cast<int>(m_nColumnsPerDefinition);
  // The leading totals and positions 0 to 2 of a block are counts; position 3 is the proportion.
  return col < leading || (stride > 0 && (col - leading) % stride < 3);
}

void CGridFormatterPCVValidDataPointsPerBin::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  const int leading = static_cast<int>(m_nLeadingColumns);
  const int stride = static_cast<int>(m_nColumnsPerDefinition);
  for (int i = 0; i < CountPCVResults(*m_pOutputs); ++i) {
    const int first = leading + i * stride;
    // The variable's label spans all four columns, while the title below it spans just the three
    // counts, because the proportion has its own title in that row. With one leading column and a
    // width of 4, the second variable covers columns 5 to 8.
    ranges.push_back({first, -3, first + 3, -3});
    ranges.push_back({first, -2, first + 2, -2});
  }
}

platform::ColorRef CGridFormatterPCVValidDataPointsPerBin::GetBackgroundColor(int col, int row) const {
  const int leading = static_cast<int>(m_nLeadingColumns);
  const int stride = static_cast<int>(m_nColumnsPerDefinition);
  // Leading columns get position -1 and so keep the plain background, darkened like the rest in
  // the totals rows.
  const int position = col >= leading && stride > 0 ? (col - leading) % stride : -1;
  platform::ColorRef colour = m_crBackground;
  if (position == 1) {
    colour = kPCVWithinRange;
  } else if (position == 2 || position == 3) {
    colour = kPCVOutOfRange;
  }
  return GetPCVRowColour(colour, row >= CountPCVBins(*m_pOutputs));
}

}  // namespace ui
