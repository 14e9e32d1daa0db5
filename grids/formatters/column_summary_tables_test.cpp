/*
 * Checks the three column-summary formatters, both asked directly and read back from a hosted
 * grid. One group of tests uses units filled by hand, where each number is chosen to show one rule
 * of formatting or of empty cells. The other generates units from demo masts, a made mast of two
 * vanes and a logger export, and compares the grid with the engine's own statistics of the same
 * columns. The installed preferences set the decimals of the recovery column for the whole
 * fixture.
 */
#include "grids/formatters/column_summary_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/summaries/data_channel_summary.h"
#include "engine/analysis/statistics/summaries/data_columns_summary.h"
#include "engine/analysis/statistics/summaries/environmental_summary.h"
#include "engine/foundation/display/number_format.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_finder.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/vane_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "platform/scratch_locale_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CStatsDataColumn;
using aeolyx_engine_lib::CVizadivaDataChannelSummary;
using aeolyx_engine_lib::CVizadivaDataColumns;
using aeolyx_engine_lib::CVizadivaEnvironmentalSummary;
using aeolyx_engine_lib::MissingValue;
using aeolyx_engine_lib::SColumnSummary;
using testing::CGridHost;
using testing::SCellCase;

// The decimals of the recovery column.
class CTablePreferences final : public testing::CInstalledTablePreferences {
 public:
  // The formatter asks for this whenever it writes a recovery, so a test can change the member
  // between two calls.
  std::int32_t GetDecimalsDRR() const override { return m_iDecimalsDRR; }

  std::int32_t m_iDecimalsDRR = 2;
};

// The count of valid values comes before the possible steps. Statistics are left at their
// defaults, so a test sets those it wants to see.
SColumnSummary SummaryRow(const std::string& label, std::int32_t units, std::uint64_t count, std::uint64_t possible) {
  SColumnSummary row;
  row.m_sLabel = label;
  row.m_iUnits = units;
  row.m_Stats.m_nCount = count;
  row.m_Stats.m_nPossibleTimeSteps = possible;
  return row;
}

// A speed with 1000 of 1440 steps, a column without values and one in
// units the vocabulary does not know whose median the engine holds as
// missing.
CVizadivaDataColumns MadeDataColumns() {
  CVizadivaDataColumns unit;
  SColumnSummary speed = SummaryRow("WS 80m", 2, 1000, 1440);
  speed.m_sHeight = "80";
  // Differs from white and from the second row's colour, so a mixed-up row would be noticed.
  speed.m_iColor = 0x00C0FF;
  speed.m_iDecimals = 2;
  CStatsDataColumn& s = speed.m_Stats;
  s.m_fMean = 7.1234f;
  // The two means of monthly means differ, so that the text tells which one was picked: "7.20" or
  // "7.10".
  s.m_fMoMMWithCFs = 7.2f;
  s.m_fMoMMSansCFs = 7.1f;
  s.m_fMedian = 7.0f;
  s.m_fMin = 0.4f;
  s.m_fMax = 20.5f;
  s.m_fSD = 2.25f;
  unit.m_aRows.push_back(speed);

  // Possible steps but no values: the recovery is a real "0.00", while each statistic must be
  // empty.
  SColumnSummary empty = SummaryRow("T", 2, 0, 1440);
  empty.m_iColor = 0xFFFFFF;
  unit.m_aRows.push_back(empty);

  // The reverse case, 10 values and no possible steps: the statistics show and the recovery is
  // empty.
  SColumnSummary own = SummaryRow("Counter", 0, 10, 0);
  // Units code 0 with its own text makes the label "kn" appear.
  own.m_sUnitsText = "kn";
  own.m_iDecimals = 1;
  // Negative and above a thousand, to check sign and separator together: "-1,234.5".
  own.m_Stats.m_fMean = -1234.5f;
  own.m_Stats.m_fMin = -2000.0f;
  // A true zero, which must show as "0.0" next to the missing median, which must not show.
  own.m_Stats.m_fMax = 0.0f;
  own.m_Stats.m_fMedian = MissingValue;
  unit.m_aRows.push_back(own);
  return unit;
}

// Shared by the tests of all three formatters, not only by those of the data columns.
class DataColumnsTable : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  // Declared before the host, so it is constructed before the grid and destroyed after it.
  CTablePreferences m_preferences;
  CGridHost<CGridFormattedData> m_host{900, 400};
};

TEST_F(DataColumnsTable, CellsOfMadeRows) {
  const CVizadivaDataColumns unit = MadeDataColumns();
  CGridFormatterDataColumns formatter(unit, true, true);
  Grid().DisplayFormatter(formatter, false);
  const std::vector<SCellCase> cases = {
      {0, 0, "WS 80m"}, {1, 0, "m/s"},  {2, 0, "80"},   {3, 0, "1,440"},  {4, 0, "1,000"},     {5, 0, "69.44"},
      {6, 0, "7.12"},   {7, 0, "7.20"}, {8, 0, "7.00"}, {9, 0, "0.40"},   {10, 0, "20.50"},    {11, 0, "2.25"},
      // No values: counts 0, recovery 0, statistics empty.
      {3, 1, "1,440"},  {4, 1, "0"},    {5, 1, "0.00"}, {6, 1, ""},       {7, 1, ""},          {8, 1, ""},
      {9, 1, ""},       {10, 1, ""},    {11, 1, ""},
      // Its own units label; no possible steps give no recovery (it read
      // 0.00); a missing median stays empty while a real zero shows.
      {1, 2, "kn"},     {3, 2, "0"},    {4, 2, "10"},   {5, 2, ""},   {6, 2, "-1,234.5"},  {8, 2, ""},
      {9, 2, "-2,000.0"}, {10, 2, "0.0"}, {11, 2, "0.0"},
  };
  // Each text is asked of the formatter and read from the grid, which separates a wrong text from
  // one lost on the way into the grid.
  for (const SCellCase& c : cases) {
    EXPECT_EQ(formatter.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_EQ(Grid().GetText(-1, 2), QStringLiteral("3"));
  // The unit has rows 0 to 2, so row 3 has no number.
  EXPECT_EQ(formatter.GetRowHeadingText(3, 0), QString());

  // The same unit without completeness factors: only the flag differs, and the mean changes from
  // 7.20 to 7.10.
  CGridFormatterDataColumns sans(unit, true, false);
  EXPECT_EQ(sans.GetCellText(7, 0), QStringLiteral("7.10"));

  // 1000 of 1440 is 69.4444 percent, so three decimals give "69.444" and none give "69".
  m_preferences.m_iDecimalsDRR = 3;
  // The grid is filled again before it is read; the check at no decimals asks the formatter itself
  // and needs no display.
  Grid().DisplayFormatter(formatter, false);
  EXPECT_EQ(Grid().GetText(5, 0), QStringLiteral("69.444"));
  m_preferences.m_iDecimalsDRR = 0;
  EXPECT_EQ(formatter.GetCellText(5, 0), QStringLiteral("69"));
}

TEST_F(DataColumnsTable, HeadingsSpansAlignmentWidthsAndColours) {
  const CVizadivaDataColumns unit = MadeDataColumns();
  CGridFormatterDataColumns formatter(unit, true, true);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfHeadingRows(), 2);
  const std::vector<SCellCase> headings = {
      {0, -2, "Data Column Properties"}, {0, -1, "Label"}, {2, -1, "Height"}, {3, -2, "Possible"},
      {4, -2, "Valid"}, {4, -1, "Data Points"}, {5, -2, "DRR"}, {5, -1, "(%)"},
      {6, -2, "Statistical Summary"}, {7, -1, "MoMM"}, {11, -1, "Std. Dev."},
  };
  for (const SCellCase& c : headings) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // The formatter's heading row 1 is the grid's row -1.
  EXPECT_EQ(formatter.GetColumnHeadingText(-1, 1), QStringLiteral("#"));
  EXPECT_EQ(formatter.GetColumnHeadingText(-1, 0), QString());
  // Empty because the merged "Statistical Summary" of column 6 covers this place.
  EXPECT_EQ(formatter.GetColumnHeadingText(7, 0), QString());
  // The columns end at 11, so 12 has no heading.
  EXPECT_EQ(formatter.GetColumnHeadingText(12, 1), QString());

  // Starts with a range of its own to prove that the formatter clears the vector instead of adding
  // to it.
  std::vector<SCellRange> ranges = {{1, 1, 2, 2}};
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 2, -2}, {6, -2, 11, -2}}));
  // Looks for each range among the grid's joins, whatever their order there.
  for (const SCellRange& range : ranges) {
    EXPECT_NE(std::find(Grid().GetJoins().begin(), Grid().GetJoins().end(), range), Grid().GetJoins().end());
  }

  EXPECT_EQ(Grid().GetColumnWidth(-1), 30);
  EXPECT_EQ(Grid().GetColumnWidth(0), 180);
  EXPECT_EQ(Grid().GetColumnWidth(11), 60);
  // Height is the last of the text columns and possible steps the first of the numbers, so this
  // pair checks the border between the two alignments.
  EXPECT_EQ(Grid().GetCell(2, 0).GetAlignment(), 1);
  EXPECT_EQ(Grid().GetCell(3, 0).GetAlignment(), 34);
  EXPECT_EQ(Grid().GetCell(6, -2).GetAlignment(), 36);
  EXPECT_EQ(Grid().GetCell(-1, 1).GetAlignment(), 36);

  // Read in the last column, to show that the colour reaches across the row.
  EXPECT_EQ(Grid().GetCell(11, 0).GetBackColor(), 0x00C0FFu);
  EXPECT_EQ(Grid().GetCell(0, 1).GetBackColor(), 0xFFFFFFu);
  // The same unit without row colours, where the coloured first row must fall back to the
  // formatter's background.
  CGridFormatterDataColumns plain(unit, false, true);
  Grid().DisplayFormatter(plain, false);
  EXPECT_EQ(Grid().GetCell(11, 0).GetBackColor(), plain.m_crBackground);

  const std::string html = formatter.GetHTMLTable(8);
  // Columns 6 to 11 are six, hence the span.
  EXPECT_NE(html.find("colspan='6'"), std::string::npos);
  EXPECT_NE(html.find(">Statistical Summary</th>"), std::string::npos);
  EXPECT_NE(Grid().GetTableHTML(false).find("-1,234.5"), std::string::npos);
  const QStringList lines = Grid().GetTableText(false).split(QLatin1Char('\n'));
  // Two heading lines and three rows, with no empty line after the last.
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(lines[2].toStdString(), "1\tWS 80m\tm/s\t80\t1,440\t1,000\t69.44\t7.12\t7.20\t7.00\t0.40\t20.50\t2.25");
}

TEST_F(DataColumnsTable, NumbersKeepTheirSeparatorsUnderADecimalCommaLocale) {
  const platform::testing::CScratchLocale german("de_DE");
  // A machine that cannot build the locale skips the test instead of failing it.
  if (!german.IsReady()) {
    GTEST_SKIP() << "localedef could not compile de_DE (package locales)";
  }
  // Without this check a refused locale would let the test pass without having tried a decimal
  // comma.
  ASSERT_NE(std::setlocale(LC_ALL, german.GetName().c_str()), nullptr);
  const CVizadivaDataColumns unit = MadeDataColumns();
  CGridFormatterDataColumns formatter(unit, true, true);
  const std::vector<SCellCase> cases = {{3, 0, "1,440"}, {5, 0, "69.44"}, {6, 2, "-1,234.5"}};
  std::vector<std::string> texts;
  for (const SCellCase& c : cases) {
    // The texts are only collected here and compared after the locale is back, so the comparisons
    // themselves do not run under the German one.
    texts.push_back(formatter.GetCellText(c.col, c.row).toStdString());
  }
  // The locale belongs to the whole process, so it is set back before anything else runs.
  std::setlocale(LC_ALL, "C");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(texts[i], cases[i].text);
  }
}

TEST_F(DataColumnsTable, AnEmptyUnitHasOnlyItsHeadings) {
  // Never generated, so it holds no rows.
  const CVizadivaDataColumns unit;
  CGridFormatterDataColumns formatter(unit, true, true);
  Grid().DisplayFormatter(formatter, false);
  EXPECT_EQ(Grid().GetNumberOfRows(), 0);
  EXPECT_EQ(Grid().GetNumberOfHeadingRows(), 2);
  // Row 0 does not exist either, and asking for it must give an empty text instead of reading past
  // the end.
  EXPECT_EQ(formatter.GetCellText(0, 0), QString());
  EXPECT_NE(Grid().GetTableHTML(false).find("Statistical Summary"), std::string::npos);
}

// The column of the frame whose label the row shows.
const aeolyx_engine_lib::CDataColumn* FindByLabel(const aeolyx_engine_lib::CDataFrame& frame, const std::string& label) {
  // Gives the first column with the label. Where labels repeat, it cannot tell the columns apart.
  for (const aeolyx_engine_lib::CDataColumn* candidate : frame.GetColumns()) {
    if (candidate->GetLabel(false) == label) {
      return candidate;
    }
  }
  // Callers must check for null before they use the column.
  return nullptr;
}

// Writes the expected number with the same conversion as the formatter, so comparisons with it
// test which figure and how many decimals were chosen. The separators are covered by the literal
// texts of the made rows.
QString FixedText(float value, int decimals) {
  return QString::fromStdString(utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals, true));
}

// The demo mast's columns: every row equals the engine's own statistics of
// the column under the dataset's filter.
TEST_F(DataColumnsTable, RowsOfTheDemoMastsEqualTheEngineStatistics) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  for (const char* id : {"mast_10min_demo", "toa5_mast_demo"}) {
    const aeolyx_engine_lib::CDataFrame& frame = *workbook.FindDataset(id)->m_pDataFrame;
    aeolyx_engine_lib::CVizadivaSettings settings;
    settings.m_idDataset = id;
    // The same criteria go to the unit and to the statistics fetched below; with others the two
    // sides would describe different values.
    settings.m_FilterCriteria = aeolyx_engine_lib::CFilterCriteria(frame);
    CVizadivaDataColumns unit;
    ASSERT_TRUE(unit.Generate(workbook, settings)) << id;
    CGridFormatterDataColumns formatter(unit, true, true);
    Grid().DisplayFormatter(formatter, false);
    ASSERT_EQ(Grid().GetNumberOfRows(), static_cast<int>(unit.m_aRows.size())) << id;
    // Repeats the search for visible columns in display order, so that entry r belongs to row r of
    // the unit.
    const std::vector<aeolyx_engine_lib::CDataColumn*> visible =
        aeolyx_engine_lib::CColumnFinderDF(&frame).FindColumns(aeolyx_engine_lib::CColumnExpression(
            id, aeolyx_engine_lib::STypeSubtypeKey(), aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
            aeolyx_engine_lib::EColumnOriginFilter::ANY, aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER));
    // Guards the pairing by position in the loop below.
    ASSERT_EQ(visible.size(), unit.m_aRows.size());
    // Counts the rows that had statistics to compare, since a mast whose rows were all empty would
    // otherwise pass.
    int withValues = 0;
    for (int r = 0; r < Grid().GetNumberOfRows(); ++r) {
      const SColumnSummary& row = unit.m_aRows[static_cast<std::size_t>(r)];
      // Labels may repeat within a frame: the row's own column, in the order the
      // unit lists them.
      const aeolyx_engine_lib::CDataColumn* column = visible.at(static_cast<std::size_t>(r));
      // Stops at the first row whose column is not the expected one, before its statistics are
      // compared.
      ASSERT_EQ(column->GetLabel(false), row.m_sLabel);
      const CStatsDataColumn stats =
          *aeolyx_engine_lib::GetCachedStatsOfColumn(*column, settings.m_FilterCriteria, true);
      EXPECT_EQ(Grid().GetText(0, r), QString::fromStdString(column->GetLabel(false)));
      EXPECT_EQ(Grid().GetText(3, r), QString::fromStdString(utilities::UInt64ToString(stats.m_nPossibleTimeSteps, true)));
      EXPECT_EQ(Grid().GetText(4, r), QString::fromStdString(utilities::UInt64ToString(stats.m_nCount, true)));
      // The 2 is the fixture's default number of recovery decimals, which this test leaves alone.
      EXPECT_EQ(Grid().GetText(5, r), FixedText(stats.GetDataRecoveryRate(), 2));
      // Without values the statistics must be empty, so there is no number to compare.
      if (stats.m_nCount > 0) {
        ++withValues;
        EXPECT_EQ(Grid().GetText(6, r), FixedText(stats.m_fMean, row.m_iDecimals)) << row.m_sLabel;
        // True here matches the completeness flag the formatter was made with.
        EXPECT_EQ(Grid().GetText(7, r), FixedText(stats.GetMoMM(true), row.m_iDecimals)) << row.m_sLabel;
        EXPECT_EQ(Grid().GetText(11, r), FixedText(stats.m_fSD, row.m_iDecimals)) << row.m_sLabel;
      } else {
        EXPECT_EQ(Grid().GetText(6, r), QString());
      }
    }
    EXPECT_GT(withValues, 0) << id;
  }
}

// Two vanes over a fortnight, each weighted by its own speed: the one whose
// speed is missing at every step has its count, spread and extremes but no
// mean nor mean of monthly means (empty, not "0.0", which is north); the
// other has both.
TEST_F(DataColumnsTable, NoMeanOfAVaneWithoutItsSpeed) {
  namespace model = aeolyx_engine_lib::testing;
  aeolyx_engine_lib::CWorkbook workbook;
  const aeolyx_engine_lib::CDataFrame& frame = model::AddMastOfTwoVanes(workbook, 190.0f, 210.0f);
  // Pairs each vane with whether its mean can be known; the other expectations in the loop are the
  // same for both.
  const struct {
    const char* m_szVane;
    bool m_bMean;
  } vanes[] = {{model::kVaneWithoutItsSpeed, false}, {model::kVaneWithItsSpeed, true}};
  aeolyx_engine_lib::CVizadivaSettings settings;
  settings.m_idDataset = "Mast";
  settings.m_FilterCriteria = aeolyx_engine_lib::CFilterCriteria(frame);
  CVizadivaDataColumns unit;
  ASSERT_TRUE(unit.Generate(workbook, settings));
  CGridFormatterDataColumns formatter(unit, true, true);
  Grid().DisplayFormatter(formatter, false);
  for (const auto& vane : vanes) {
    SCOPED_TRACE(vane.m_szVane);
    // Stays -1 if no row has the vane's label, which the assertion after the loop catches before
    // the row is used as an index.
    int row = -1;
    for (int r = 0; r < Grid().GetNumberOfRows(); ++r) {
      row = Grid().GetText(0, r) == QString::fromLatin1(vane.m_szVane) ? r : row;
    }
    ASSERT_GE(row, 0);
    const int decimals = unit.m_aRows[static_cast<std::size_t>(row)].m_iDecimals;
    // 200 lies midway between the vane's two directions, 190 and 210. For the vane without its
    // speed an empty text is expected.
    const QString mean = vane.m_bMean ? FixedText(200.0f, decimals) : QString();
    // A fortnight at 144 steps a day: 14 times 144 is 2,016. The vane without its speed has them
    // all too.
    EXPECT_EQ(Grid().GetText(4, row).toStdString(), "2,016");
    EXPECT_EQ(Grid().GetText(6, row), mean);  // mean
    EXPECT_EQ(Grid().GetText(7, row), mean);  // mean of monthly means
    EXPECT_EQ(Grid().GetText(9, row), FixedText(190.0f, decimals));  // the least value
    EXPECT_FALSE(Grid().GetText(11, row).isEmpty());                   // the spread
  }
}

CVizadivaDataChannelSummary MadeChannels(bool calibrated) {
  CVizadivaDataChannelSummary unit;
  CVizadivaDataChannelSummary::SDataChannelRecord vane;
  // Assigns only the base part of the record, with 0 values of 144 steps. It must come before the
  // lines below, because it would overwrite the units text, height and colour they set.
  static_cast<SColumnSummary&>(vane) = SummaryRow("Dir 78m", 0, 0, 144);
  vane.m_sUnitsText = "deg";
  vane.m_sHeight = "78";
  vane.m_iColor = 0x80FF80;
  // The two numbers show with five decimals, as "0.76543" and "0.35000".
  vane.m_fScale = 0.76543f;
  vane.m_fOffset = 0.35f;
  vane.m_fBoomOrientation = 270.0f;
  vane.m_sSerialNumber = "SN-1";
  unit.m_aChannels.push_back(vane);
  // Only the two flags follow the argument; scale, offset and boom keep their numbers. Empty cells
  // in the uncalibrated case therefore come from the flags and not from missing values.
  unit.m_bHasCalibration = calibrated;
  unit.m_bHasBoomOrientations = calibrated;
  return unit;
}

TEST_F(DataColumnsTable, ChannelSummaryWithAndWithoutCalibrations) {
  struct SCase {
    bool calibrated;
    const char* scale;
    const char* offset;
    const char* boom;
  };
  // The serial number is expected in both cases, since it does not depend on the calibration
  // flags.
  for (const SCase& c : {SCase{true, "0.76543", "0.35000", "270.0\xC2\xB0"}, SCase{false, "", "", ""}}) {
    const CVizadivaDataChannelSummary unit = MadeChannels(c.calibrated);
    CGridFormatterDataChannelSummary formatter(unit, true, true);
    Grid().DisplayFormatter(formatter, false);
    // With 0 of 144 steps the recovery reads "0.00", while mean and mean of monthly means are
    // empty.
    const std::vector<SCellCase> cells = {{0, 0, "Dir 78m"}, {1, 0, "78"}, {2, 0, "0.00"}, {3, 0, ""},
                                          {4, 0, ""},        {5, 0, "deg"}, {6, 0, "SN-1"}, {7, 0, c.scale},
                                          {8, 0, c.offset},  {9, 0, c.boom}};
    for (const SCellCase& cell : cells) {
      EXPECT_EQ(Grid().GetText(cell.col, cell.row).toStdString(), cell.text) << cell.col << " " << c.calibrated;
    }
  }
}

TEST_F(DataColumnsTable, ChannelSummaryHeadingsAndSpans) {
  const CVizadivaDataChannelSummary unit = MadeChannels(true);
  CGridFormatterDataChannelSummary formatter(unit, true, true);
  Grid().DisplayFormatter(formatter, false);
  // This table has its mark in the upper heading row, the data-columns table in the lower one.
  EXPECT_EQ(formatter.GetColumnHeadingText(-1, 0), QStringLiteral("#"));
  EXPECT_EQ(formatter.GetColumnHeadingText(-1, 1), QString());
  const std::vector<SCellCase> headings = {{0, -2, "Data Channel"}, {2, -2, "DRR"},  {2, -1, "(%)"},
                                           {6, -2, "Serial No."},   {9, -2, "Boom"}, {9, -1, "Orientation"}};
  for (const SCellCase& c : headings) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // Ten columns less the two with a second heading line.
  ASSERT_EQ(ranges.size(), 8u);
  EXPECT_EQ(ranges.front(), (SCellRange{0, -2, 0, -1}));
  // A merge over "DRR" or "Boom" would hide the "(%)" or "Orientation" below it, so neither column
  // may start a range.
  EXPECT_EQ(std::count_if(ranges.begin(), ranges.end(), [](const SCellRange& r) { return r.m_iStartCol == 2; }), 0);
  EXPECT_EQ(std::count_if(ranges.begin(), ranges.end(), [](const SCellRange& r) { return r.m_iStartCol == 9; }), 0);
  struct SWidth {
    int col;
    int width;
  };
  for (const SWidth& w : {SWidth{-1, 25}, SWidth{0, 180}, SWidth{1, 45}, SWidth{2, 85}, SWidth{4, 65},
                          SWidth{5, 70}, SWidth{6, 80}, SWidth{8, 75}, SWidth{9, 85}}) {
    EXPECT_EQ(Grid().GetColumnWidth(w.col), w.width) << w.col;
  }
  // Row numbers, texts, numbers and headings each have their own alignment code in this table.
  EXPECT_EQ(Grid().GetCell(-1, 0).GetAlignment(), 4);
  EXPECT_EQ(Grid().GetCell(5, 0).GetAlignment(), 1);
  EXPECT_EQ(Grid().GetCell(7, 0).GetAlignment(), 2);
  EXPECT_EQ(Grid().GetCell(7, -1).GetAlignment(), 36);
  EXPECT_EQ(Grid().GetCell(9, 0).GetBackColor(), 0x80FF80u);
  // The vertical merges must reach the HTML page as well, as cells two rows high.
  EXPECT_NE(formatter.GetHTMLTable(8).find("rowspan='2'"), std::string::npos);
}

// The logger export's channels carry serial numbers and slopes: the table
// shows the unit's sensor details and the engine's statistics.
TEST_F(DataColumnsTable, ChannelsOfTheLoggerExportEqualTheEngine) {
  aeolyx_engine_lib::CWorkbook workbook;
  const aeolyx_engine_lib::CDataset& dataset =
      testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kLoggerExportFile));
  const aeolyx_engine_lib::CVizadivaSettings settings(dataset);
  CVizadivaDataChannelSummary unit;
  ASSERT_TRUE(unit.Generate(workbook, settings));
  // Without calibrations the scale cells would be empty and the slope below could not be checked.
  ASSERT_TRUE(unit.m_bHasCalibration);
  CGridFormatterDataChannelSummary formatter(unit, true, true);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), static_cast<int>(unit.m_aChannels.size()));
  // The serial number is plain text and must show unchanged, whatever it looks like.
  EXPECT_EQ(Grid().GetText(6, 0).toStdString(), "2020-02-09");
  // Five decimals keep the last zero of the slope.
  EXPECT_EQ(Grid().GetText(7, 0).toStdString(), "0.09350");
  for (int r = 0; r < Grid().GetNumberOfRows(); ++r) {
    const auto& channel = unit.m_aChannels[static_cast<std::size_t>(r)];
    // Finds the channel's column by its label, so the comparison relies on labels that do not
    // repeat among the channels.
    const aeolyx_engine_lib::CDataColumn* column = FindByLabel(*dataset.m_pDataFrame, channel.m_sLabel);
    ASSERT_NE(column, nullptr) << channel.m_sLabel;
    const CStatsDataColumn stats = *aeolyx_engine_lib::GetCachedStatsOfColumn(*column, settings.m_FilterCriteria, true);
    EXPECT_EQ(Grid().GetText(0, r), QString::fromStdString(column->GetLabel(false)));
    EXPECT_EQ(Grid().GetText(2, r), FixedText(stats.GetDataRecoveryRate(), 2));
    // A channel without values is expected to have an empty mean, not "0.0".
    EXPECT_EQ(Grid().GetText(3, r), stats.m_nCount > 0 ? FixedText(stats.m_fMean, channel.m_iDecimals) : QString());
    EXPECT_EQ(Grid().GetText(6, r).toStdString(), channel.m_sSerialNumber);
  }
}

// A temperature in its own units with a mean in the thousands, a pressure
// without a column, a humidity whose values are all missing at height 0,
// and an air density at a negative height without a decimals preference.
CVizadivaEnvironmentalSummary MadeEnvironment() {
  CVizadivaEnvironmentalSummary unit;
  unit.m_iHeightUnits = 23;  // metres
  auto& temperature = unit.m_Temperature;
  // A filled key is what gives the record a column; the pressure below gets none.
  temperature.m_kColumn = {"Mast", "", "T"};
  temperature.m_iUnits = 0;
  temperature.m_sUnitsText = "degC";
  // Above a thousand, so the separator shows in the height: "1,500".
  temperature.m_fHeight = 1500.0f;
  temperature.m_iDecimals = 1;
  temperature.m_iColor = 0x4040FF;
  temperature.m_Stats.m_nCount = 10;
  temperature.m_Stats.m_fMean = 1234.5f;
  // At one decimal the two means read "12.3" and "11.7", so the text tells which was used.
  temperature.m_Stats.m_fMoMMWithCFs = 12.26f;
  temperature.m_Stats.m_fMoMMSansCFs = 11.74f;
  temperature.m_Stats.m_fMin = -3.0f;
  temperature.m_Stats.m_fMax = 2000.0f;
  // Only units are set, to show that the row keeps its heading "Pressure (hPa)" although its cells
  // are empty.
  unit.m_Pressure.m_iUnits = 18;  // hPa
  unit.m_Humidity.m_kColumn = {"Mast", "", "RH"};
  // The lowest height that still shows, as "0"; the air density at -1 is on the other side of the
  // limit.
  unit.m_Humidity.m_fHeight = 0.0f;
  unit.m_AirDensity.m_kColumn = {"Mast", "", "Rho"};
  unit.m_AirDensity.m_fHeight = -1.0f;
  unit.m_AirDensity.m_iDecimals = -1;
  // One value is enough for the mean to be known; at 0 the cell would be empty and the decimals
  // could not be seen.
  unit.m_AirDensity.m_Stats.m_nCount = 1;
  unit.m_AirDensity.m_Stats.m_fMean = 1.225f;
  return unit;
}

TEST_F(DataColumnsTable, EnvironmentalSummaryCellsAndHeadings) {
  // Not const, because a column is added to it further down.
  CVizadivaEnvironmentalSummary unit = MadeEnvironment();
  CGridFormatterEnvironmentalSummary formatter(unit, true, true);
  Grid().DisplayFormatter(formatter, false);
  // Four rows, since the energy-weighted density has no column yet.
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  const std::vector<SCellCase> cells = {
      {0, -1, "Height  (m)"}, {1, -1, "Mean"},   {-1, -1, "Variable"},
      {-1, 0, "Temperature (degC)"}, {-1, 1, "Pressure (hPa)"}, {-1, 2, "RH (%)"},
      {-1, 3, "Air Density (kg/m\xC2\xB3)"},
      {0, 0, "1,500"}, {1, 0, "1,234.5"}, {2, 0, "12.3"}, {3, 0, "-3.0"}, {4, 0, "2,000.0"},
      // No column: its heading in the default units and empty cells.
      {0, 1, ""}, {1, 1, ""}, {4, 1, ""},
      // Values all missing: the height shows, the statistics do not.
      {0, 2, "0"}, {1, 2, ""},
      // A negative height is empty; no decimals preference writes six.
      {0, 3, ""}, {1, 3, "1.225000"},
  };
  for (const SCellCase& c : cells) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(2, 0), QStringLiteral("Mean of monthly means"));
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(3, 0), QString());
  // A second formatter on the same unit, with only the completeness flag changed.
  EXPECT_EQ(CGridFormatterEnvironmentalSummary(unit, true, false).GetCellText(2, 0), QStringLiteral("11.7"));
  EXPECT_EQ(Grid().GetCell(-1, 0).GetAlignment(), 1);
  EXPECT_EQ(Grid().GetCell(1, 0).GetAlignment(), 2);
  EXPECT_EQ(Grid().GetCell(1, -1).GetAlignment(), 36);
  EXPECT_EQ(Grid().GetColumnWidth(-1), 230);
  EXPECT_EQ(Grid().GetCell(1, 0).GetBackColor(), 0x4040FFu);
  // The pressure record sets no colour, and its row reads as white.
  EXPECT_EQ(Grid().GetCell(1, 1).GetBackColor(), 0xFFFFFFu);

  // The formatter was made before this change and still shows it, because it points to the unit.
  // The grid has to be displayed again to get the fifth row.
  unit.m_EnergyWeightedAirDensity.m_kColumn = {"Mast", "", "EWAD"};
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 5);
  EXPECT_EQ(Grid().GetText(-1, 4).toStdString(), "Energy-Weighted Air Density (kg/m\xC2\xB3)");
}

TEST_F(DataColumnsTable, EnvironmentOfTheDemoMastEqualsTheEngine) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataset& dataset = *workbook.FindDataset("toa5_mast_demo");
  const aeolyx_engine_lib::CVizadivaSettings settings(dataset);
  CVizadivaEnvironmentalSummary unit;
  ASSERT_TRUE(unit.Generate(workbook, settings));
  // The test reads the temperature row, so the mast must have a temperature column.
  ASSERT_TRUE(unit.m_Temperature.HasColumn());
  CGridFormatterEnvironmentalSummary formatter(unit, true, true);
  Grid().DisplayFormatter(formatter, false);
  // Looks up the very column the unit chose, by its identifier and not by its label.
  const aeolyx_engine_lib::CDataColumn& column =
      *dataset.m_pDataFrame->FindColumnByID(unit.m_Temperature.m_kColumn.m_sColumnID);
  const CStatsDataColumn stats = *aeolyx_engine_lib::GetCachedStatsOfColumn(column, settings.m_FilterCriteria, false);
  // With no values the cells would be empty and could not equal the numbers written below.
  ASSERT_GT(stats.m_nCount, 0u);
  EXPECT_EQ(Grid().GetText(1, 0), FixedText(stats.m_fMean, unit.m_Temperature.m_iDecimals));
  EXPECT_EQ(Grid().GetText(3, 0), FixedText(stats.m_fMin, unit.m_Temperature.m_iDecimals));
  EXPECT_EQ(Grid().GetText(4, 0), FixedText(stats.m_fMax, unit.m_Temperature.m_iDecimals));
  // True matches the completeness flag given to the formatter above.
  EXPECT_EQ(Grid().GetText(2, 0), FixedText(stats.GetMoMM(true), unit.m_Temperature.m_iDecimals));
}

}  // namespace
}  // namespace ui
