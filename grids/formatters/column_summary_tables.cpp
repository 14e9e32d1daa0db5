/*
 * Turns the engine's summaries of data columns, data channels and environmental quantities into
 * the texts, widths, alignments, merges and colours a grid asks for cell by cell. Each formatter
 * keeps only a pointer to its unit and two flags and works out each answer on request, so a
 * changed unit or preference shows at the next request. The helpers at the top settle for the
 * tables when a figure is left empty. Heading texts are asked with heading rows 0 and 1, while
 * alignments and merges name the same rows -2 and -1.
 */
#include "grids/formatters/column_summary_tables.h"

#include <array>
#include <string>
#include <vector>

#include "engine/analysis/statistics/summaries/data_channel_summary.h"
#include "engine/analysis/statistics/summaries/data_columns_summary.h"
#include "engine/analysis/statistics/summaries/environmental_summary.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/known_statistics.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CStatsDataColumn;
using aeolyx_engine_lib::SColumnSummary;

// The merge of the upper heading starts here, so it must match the place of "Statistical Summary"
// in the headings below.
constexpr int kFirstStatisticColumn = 6;

// Upper and lower heading of every column.
constexpr std::array<std::array<const char*, 2>, 12> kDataColumnsHeadings = {{
    {"Data Column Properties", "Label"},
    {"", "Units"},
    {"", "Height"},
    {"Possible", "Data Points"},
    {"Valid", "Data Points"},
    {"DRR", "(%)"},
    {"Statistical Summary", "Mean"},
    {"", "MoMM"},
    {"", "Median"},
    {"", "Min"},
    {"", "Max"},
    {"", "Std. Dev."},
}};

// A statistic over no values, one the engine holds as missing or one not
// made (a direction's mean without its speed) is an empty cell.
QString StatisticText(const CStatsDataColumn& stats, float value, int decimals) {
  // Needed besides the count: a column of 10 values can still lack its median, and the engine's
  // marker must not be printed as a number. A real 0 goes on and shows as "0.0" at one decimal.
  if (value == aeolyx_engine_lib::MissingValue) {
    return {};
  }
  // The count goes along with the value, so that a figure over 0 values becomes an empty cell.
  return GetFigureText(aeolyx_engine_lib::GetKnownFigure(value, stats.m_nCount), decimals);
}

// Heading rows 0 and 1 of the channel table; every heading without a
// second row spans both.
constexpr std::array<std::array<const char*, 2>, 10> kDataChannelHeadings = {{
    {"Data Channel", ""},
    {"Height", ""},
    {"DRR", "(%)"},
    {"Mean", ""},
    {"MoMM", ""},
    {"Units", ""},
    {"Serial No.", ""},
    {"Scale", ""},
    {"Offset", ""},
    {"Boom", "Orientation"},
}};

// Takes heading arrays of different lengths and checks the column against the one it is given:
// column 10 has a heading among the data columns but is past the end of the channel table.
QString HeadingText(const auto& headings, int col, int headingRow) {
  if (col < 0 || col >= static_cast<int>(headings.size()) || headingRow < 0 || headingRow > 1) {
    return {};
  }
  // The headings are plain ASCII. A UTF-8 character such as a superscript would come out wrong
  // through this conversion.
  return QString::fromLatin1(headings[static_cast<std::size_t>(col)][static_cast<std::size_t>(headingRow)]);
}

// The row number, grouped, for the rows the table has.
QString RowNumberText(int row, int headingCol, int rows) {
  // There is one heading column, so a further one gets no number.
  if (headingCol != 0 || row < 0 || row >= rows) {
    return {};
  }
  // Rows count from 0 and are shown from 1: row 0 reads "1", row 1499 reads "1,500".
  return utilities::ToCString(utilities::IntToString(row + 1, true));
}

// None of no possible step.
QString RecoveryText(const CStatsDataColumn& stats) {
  // Keeps two cases apart: no possible step leaves the cell empty, while 0 valid of 1440 possible
  // steps is a true recovery of "0.00".
  if (stats.m_nPossibleTimeSteps == 0) {
    return {};
  }
  // The decimals are read from the preferences at each call. 1000 of 1440 steps give "69.44" at
  // two decimals and "69" at none.
  return utilities::ToCString(utilities::FloatToString(stats.GetDataRecoveryRate(), utilities::FLOAT_TEXT_FIXED_DECIMALS,
                                                       aeolyx_engine_lib::GetUserPreferences().GetDecimalsDRR(), true));
}

// The row's own colour when rows are coloured and the row exists.
template <class TRow>
platform::ColorRef RowColor(bool colorRows, const std::vector<TRow>& rows, int row, platform::ColorRef fallback) {
  // Heading rows are negative and fall through to the fallback. The column plays no part, so the
  // row number takes the row's colour as well.
  if (colorRows && row >= 0 && row < static_cast<int>(rows.size())) {
    return static_cast<platform::ColorRef>(rows[static_cast<std::size_t>(row)].m_iColor);
  }
  return fallback;
}

}  // namespace

CGridFormatterDataColumns::CGridFormatterDataColumns(const aeolyx_engine_lib::CVizadivaDataColumns& unit,
                                                     bool colorRows, bool momMWithCompletenessFactors)
    : m_pnsDataColumns(&unit), m_bColorRows(colorRows), m_bMoMMWithCompletenessFactors(momMWithCompletenessFactors) {}

// Counted anew at each call, and the bound that the row heading and the cell text check against.
int CGridFormatterDataColumns::GetNumberOfRows() const { return static_cast<int>(m_pnsDataColumns->m_aRows.size()); }

QString CGridFormatterDataColumns::GetColumnHeadingText(int col, int headingRow) const {
  if (col < 0) {
    // The mark stands in the lower heading row, level with the names of the columns.
    return headingRow == 1 ? QStringLiteral("#") : QString();
  }
  return HeadingText(kDataColumnsHeadings, col, headingRow);
}

QString CGridFormatterDataColumns::GetRowHeadingText(int row, int headingCol) const {
  return RowNumberText(row, headingCol, GetNumberOfRows());
}

int CGridFormatterDataColumns::GetColumnWidth(int col) const {
  if (col < 0) {
    return 30;
  }
  return col == 0 ? 180 : 60;
}

QString CGridFormatterDataColumns::GetCellText(int col, int row) const {
  // Must come before the row is used as an index; a column outside the table is caught by the
  // switch's default.
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const SColumnSummary& summary = m_pnsDataColumns->m_aRows[static_cast<std::size_t>(row)];
  const CStatsDataColumn& stats = summary.m_Stats;
  // Decimals belong to the row, so two columns of the same table can show different precision.
  const int decimals = summary.m_iDecimals;
  switch (col) {
    case 0:
      return utilities::ToCString(summary.m_sLabel);
    case 1:
      // Takes both the units code and the row's own text, for units the vocabulary has no entry
      // for, such as a counter in "kn".
      return GetUnitsTextOrLabel(summary.m_iUnits, summary.m_sUnitsText);
    case 2:
      return utilities::ToCString(summary.m_sHeight);
    case 3:
      // The two counts show a zero as "0", unlike the statistics, which stay empty without values.
      return GetCountText(stats.m_nPossibleTimeSteps);
    case 4:
      return GetCountText(stats.m_nCount);
    case 5:
      return RecoveryText(stats);
    case 6:
      return StatisticText(stats, stats.m_fMean, decimals);
    case 7:
      // The flag picks one of two stored means of monthly means, for example 7.20 with
      // completeness factors and 7.10 without.
      return StatisticText(stats, stats.GetMoMM(m_bMoMMWithCompletenessFactors), decimals);
    case 8:
      return StatisticText(stats, stats.m_fMedian, decimals);
    case 9:
      return StatisticText(stats, stats.m_fMin, decimals);
    case 10:
      return StatisticText(stats, stats.m_fMax, decimals);
    case 11:
      return StatisticText(stats, stats.m_fSD, decimals);
    default:
      return {};
  }
}

// Headings and row numbers share one code. Label, units and height are texts and take 1, the
// numbers from column 3 on take 34.
int CGridFormatterDataColumns::GetAlignment(int col, int row) const {
  if (col < 0 || row < 0) {
    return 36;
  }
  return col <= 2 ? 1 : 34;
}

void CGridFormatterDataColumns::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Ranges the caller left in the vector must not reach the grid.
  ranges.clear();
  // A range is start column, start row, end column, end row. Columns 3 to 5 are left out because
  // each has its own upper heading.
  ranges.push_back({0, -2, 2, -2});
  ranges.push_back({kFirstStatisticColumn, -2, 11, -2});
}

platform::ColorRef CGridFormatterDataColumns::GetBackgroundColor(int col, int row) const {
  return RowColor(m_bColorRows, m_pnsDataColumns->m_aRows, row, CGridFormatterBasic::GetBackgroundColor(col, row));
}

CGridFormatterDataChannelSummary::CGridFormatterDataChannelSummary(
    const aeolyx_engine_lib::CVizadivaDataChannelSummary& unit, bool colorRows, bool momMWithCompletenessFactors)
    : m_pnsDataChannelSummary(&unit),
      m_bColorRows(colorRows),
      m_bMoMMWithCompletenessFactors(momMWithCompletenessFactors) {}

int CGridFormatterDataChannelSummary::GetNumberOfRows() const {
  return static_cast<int>(m_pnsDataChannelSummary->m_aChannels.size());
}

QString CGridFormatterDataChannelSummary::GetColumnHeadingText(int col, int headingRow) const {
  if (col < 0) {
    // Here the mark goes into the upper heading row, because that is where this table's names
    // stand.
    return headingRow == 0 ? QStringLiteral("#") : QString();
  }
  return HeadingText(kDataChannelHeadings, col, headingRow);
}

QString CGridFormatterDataChannelSummary::GetRowHeadingText(int row, int headingCol) const {
  return RowNumberText(row, headingCol, GetNumberOfRows());
}

int CGridFormatterDataChannelSummary::GetColumnWidth(int col) const {
  // The cases cover all ten columns; the default serves the row numbers with 25 and gives 60 to
  // columns outside the table.
  switch (col) {
    case 0:
      return 180;
    case 1:
      return 45;
    case 2:
    case 9:
      return 85;
    case 3:
    case 4:
      return 65;
    case 5:
      return 70;
    case 6:
      return 80;
    case 7:
    case 8:
      return 75;
    default:
      return col < 0 ? 25 : 60;
  }
}

QString CGridFormatterDataChannelSummary::GetCellText(int col, int row) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // The index is kept because the scale, offset and boom texts are asked of the unit by record
  // number.
  const auto record = static_cast<std::size_t>(row);
  const aeolyx_engine_lib::CVizadivaDataChannelSummary& unit = *m_pnsDataChannelSummary;
  const aeolyx_engine_lib::CVizadivaDataChannelSummary::SDataChannelRecord& channel = unit.m_aChannels[record];
  const CStatsDataColumn& stats = channel.m_Stats;
  switch (col) {
    case 0:
      return utilities::ToCString(channel.m_sLabel);
    case 1:
      return utilities::ToCString(channel.m_sHeight);
    case 2:
      return RecoveryText(stats);
    case 3:
      return StatisticText(stats, stats.m_fMean, channel.m_iDecimals);
    case 4:
      return StatisticText(stats, stats.GetMoMM(m_bMoMMWithCompletenessFactors), channel.m_iDecimals);
    case 5:
      return GetUnitsTextOrLabel(channel.m_iUnits, channel.m_sUnitsText);
    case 6:
      return utilities::ToCString(channel.m_sSerialNumber);
    case 7:
      // The unit makes this text and the next two instead of the channel's own numbers being
      // formatted here. A unit without calibrations gives an empty scale even if the record holds
      // a number.
      return utilities::ToCString(unit.GetScaleText(record));
    case 8:
      return utilities::ToCString(unit.GetOffsetText(record));
    case 9:
      return utilities::ToCString(unit.GetBoomOrientationText(record));
    default:
      return {};
  }
}

int CGridFormatterDataChannelSummary::GetAlignment(int col, int row) const {
  // Tested before the column, so the heading above the row numbers gets 36 and not 4.
  if (row < 0) {
    return 36;
  }
  if (col < 0) {
    return 4;
  }
  return col == 0 || col == 5 || col == 6 ? 1 : 2;
}

void CGridFormatterDataChannelSummary::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  // Columns 2 and 9 are missing because their headings have a second line, "(%)" and
  // "Orientation". A heading that gains a second line must leave this list, or the merge would
  // cover it.
  for (int col : {0, 1, 3, 4, 5, 6, 7, 8}) {
    ranges.push_back({col, -2, col, -1});
  }
}

platform::ColorRef CGridFormatterDataChannelSummary::GetBackgroundColor(int col, int row) const {
  return RowColor(m_bColorRows, m_pnsDataChannelSummary->m_aChannels, row,
                  CGridFormatterBasic::GetBackgroundColor(col, row));
}

namespace {

using SQuantityRecord = aeolyx_engine_lib::CVizadivaEnvironmentalSummary::SQuantityRecord;

// Sizes the records, names and fixed units below, which must all keep the same order.
constexpr int kEnvironmentalRows = 5;

// Does no range check: callers first test the row against GetNumberOfRows. The reference points
// into the unit and lives as long as it does.
const SQuantityRecord& QuantityRecord(const aeolyx_engine_lib::CVizadivaEnvironmentalSummary& unit, int row) {
  const std::array<const SQuantityRecord*, kEnvironmentalRows> records = {
      &unit.m_Temperature, &unit.m_Pressure, &unit.m_Humidity, &unit.m_AirDensity, &unit.m_EnergyWeightedAirDensity};
  return *records[static_cast<std::size_t>(row)];
}

}  // namespace

CGridFormatterEnvironmentalSummary::CGridFormatterEnvironmentalSummary(
    const aeolyx_engine_lib::CVizadivaEnvironmentalSummary& unit, bool colorRows, bool momMWithCompletenessFactors)
    : m_pnsEnvironmentalSummary(&unit),
      m_bColorRows(colorRows),
      m_bMoMMWithCompletenessFactors(momMWithCompletenessFactors) {}

int CGridFormatterEnvironmentalSummary::GetNumberOfRows() const {
  // Only the last row can drop out, so the other rows never move. A quantity such as pressure
  // keeps its row without a column and shows empty cells.
  return m_pnsEnvironmentalSummary->m_EnergyWeightedAirDensity.HasColumn() ? kEnvironmentalRows
                                                                           : kEnvironmentalRows - 1;
}

QString CGridFormatterEnvironmentalSummary::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow != 0) {
    return {};
  }
  switch (col) {
    case 0:
      // The word keeps its blank before the parenthesis of the units.
      return utilities::ToCString(utilities::AppendInParentheses(
          "Height ", GetUnitsTextOrLabel(m_pnsEnvironmentalSummary->m_iHeightUnits, {}).toStdString()));
    case 1:
      return QStringLiteral("Mean");
    case 2:
      return QStringLiteral("MoMM");
    case 3:
      return QStringLiteral("Min");
    case 4:
      return QStringLiteral("Max");
    default:
      // The row headings sit in column -1, so their title is answered here.
      return col < 0 ? QStringLiteral("Variable") : QString();
  }
}

// Explains the two means, which are easily confused; the other columns have no tooltip.
QString CGridFormatterEnvironmentalSummary::GetColumnHeadingTooltip(int col, int headingRow) const {
  if (headingRow != 0) {
    return {};
  }
  if (col == 1) {
    return QStringLiteral("Simple mean");
  }
  return col == 2 ? QStringLiteral("Mean of monthly means") : QString();
}

QString CGridFormatterEnvironmentalSummary::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // Same order as in QuantityRecord; a change in one alone would put a name beside another
  // quantity's figures.
  static constexpr std::array<const char*, kEnvironmentalRows> kNames = {
      "Temperature", "Pressure", "RH", "Air Density", "Energy-Weighted Air Density"};
  // The first two are empty because temperature and pressure bring their own units. The bytes C2
  // B3 are the superscript three in UTF-8.
  static constexpr std::array<const char*, kEnvironmentalRows> kFixedUnits = {"", "", "%", "kg/m\xC2\xB3",
                                                                            "kg/m\xC2\xB3"};
  const SQuantityRecord& record = QuantityRecord(*m_pnsEnvironmentalSummary, row);
  const auto index = static_cast<std::size_t>(row);
  // Rows 0 and 1 take the units of their record, rows 2 to 4 the fixed ones.
  const std::string units =
      row < 2 ? GetUnitsTextOrLabel(record.m_iUnits, record.m_sUnitsText).toStdString() : kFixedUnits[index];
  return utilities::ToCString(utilities::AppendInParentheses(kNames[index], units));
}

QString CGridFormatterEnvironmentalSummary::GetCellText(int col, int row) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const SQuantityRecord& record = QuantityRecord(*m_pnsEnvironmentalSummary, row);
  const CStatsDataColumn& stats = record.m_Stats;
  switch (col) {
    case 0:
      // Written as a negated comparison so that a NaN height is left empty like a negative one. A
      // height of 0 passes and shows as "0".
      if (!record.HasColumn() || !(record.m_fHeight >= 0.0f)) {
        return {};
      }
      return utilities::ToCString(
          utilities::FloatToString(record.m_fHeight, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 4, true));
    case 1:
      // No test for a column is needed here: a record without one has no values, and StatisticText
      // leaves the cell empty.
      return StatisticText(stats, stats.m_fMean, record.m_iDecimals);
    case 2:
      return StatisticText(stats, stats.GetMoMM(m_bMoMMWithCompletenessFactors), record.m_iDecimals);
    case 3:
      return StatisticText(stats, stats.m_fMin, record.m_iDecimals);
    case 4:
      return StatisticText(stats, stats.m_fMax, record.m_iDecimals);
    default:
      return {};
  }
}

int CGridFormatterEnvironmentalSummary::GetAlignment(int col, int row) const {
  // Comes first, so that the title above the names is aligned as a heading and not as a name.
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 2;
}

platform::ColorRef CGridFormatterEnvironmentalSummary::GetBackgroundColor(int col, int row) const {
  // Unlike in the two tables above, a negative column is excluded, so the names keep the base
  // background. The row test also protects the lookup on the next line.
  if (m_bColorRows && col >= 0 && row >= 0 && row < GetNumberOfRows()) {
    return static_cast<platform::ColorRef>(QuantityRecord(*m_pnsEnvironmentalSummary, row).m_iColor);
  }
  return CGridFormatterBasic::GetBackgroundColor(col, row);
}

}  // namespace ui
