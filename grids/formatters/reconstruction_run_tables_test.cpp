/*
 * Checks the summary, per-column and flow tables of a gap filling against a small workbook and a
 * run record written by hand, so no filling is computed here. The fixture builds four datasets and
 * the record of what was filled in three of them. The tests hand both to a formatter and read it
 * back through a grid, as HTML or by calling it directly. Where the grid is asked, negative
 * columns and rows address the headings; direct calls for heading text count from 0. Several tests
 * change the workbook or the record first, then build a new formatter on the result.
 */
#include "grids/formatters/reconstruction_run_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/gapfill/vizadiva_reconstruction_flows.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CStatsDataColumn;
using aeolyx_engine_lib::CWorkbookResultsReconstruction;
using aeolyx_engine_lib::TestWriteKey;
using aeolyx_engine_lib::TriKey;
using testing::CGridHost;
using testing::MakeColumnStats;
using testing::SCellCase;

// Both the length of each dataset and the denominator of every recovery rate: 700 valid steps show
// as 70.00%. Changing it changes all expected percentages.
constexpr std::uint64_t kRunSteps = 1000;

// The extremes hang on the mean, 5 below and 10 above, so expected cells can be worked out from
// it: a mean of 6 gives a minimum of 1 and a maximum of 16.
CStatsDataColumn RunStats(std::uint64_t count, float mean, float k) {
  CStatsDataColumn stats = MakeColumnStats(count, mean, mean - 5.0f, mean + 10.0f);
  stats.m_nPossibleTimeSteps = kRunSteps;
  stats.m_Weibull.m_fK = k;
  return stats;
}

// Datasets A, Full, B and C in this order; Full lacks nothing, so the
// shading alternates over A, B and C. A's speed WS was filled by an MCP fit
// on B (100 steps, R² 0.9), then by Markov (50 steps), then by a pattern
// that found nothing; A's WS2, B's speed and C's temperature each by one
// step within their dataset.
class ReconstructionRunTables : public ::testing::Test {
 protected:
  // The stations must exist before the record is written, because Steps() looks up dataset A and
  // builds its chains on that frame.
  void SetUp() override {
    m_host.Create();
    AddStation("A", "Mast A", {{"WS", 3, "m/s"}, {"WS2", 3, "m/s"}});
    AddStation("Full", "", {{"F", 3, "m/s"}});
    // Closes the one gap AddStation left, so Full has nothing to fill and must drop out of the
    // shading.
    m_workbook.FindDataset("Full")->m_pDataFrame->FindColumnByID("F")->GetValuesForWriting(TestWriteKey())[0] = 1.0f;
    AddStation("B", "Mast B", {{"WSB", 3, "m/s"}});
    AddStation("C", "Mast C", {{"T", 8, "C"}});

    aeolyx_engine_lib::CReconstructionResultsForOneDestinationColumn ws;
    ws.m_key = TriKey("A", "", "WS");
    ws.m_kind = {3, 1};
    aeolyx_engine_lib::SReconstructionResultsMCPBased mcp;
    // The figures are set by hand and not derived from one another: the table's change of the mean
    // is 6.25 - 6.0 = 0.25 from these values, not a mean weighted by the 700 and 100 counts.
    mcp.m_statsBefore = RunStats(700, 6.0f, 2.0f);
    mcp.m_statsInserted = RunStats(100, 7.5f, 2.0f);
    mcp.m_statsAfter = RunStats(800, 6.25f, 2.1f);
    mcp.m_filledSteps = Steps(0, 99);
    mcp.m_rSquared = {0.9f, 500};
    mcp.m_sourceDataset = {"B", "Mast B"};
    mcp.m_sSourceColumnLabel = "Mast B~WSB";
    ws.m_aMCPBasedResults.push_back(mcp);
    // Each step starts from the figures the previous one ended with, 700 to 800 to 850, which is
    // what lets the summary take 850 - 700 = 150 inserted points over the whole column.
    ws.m_aIntraDatasetResults.push_back(IntraStep(2, RunStats(800, 6.25f, 2.1f), RunStats(850, 6.5f, 2.2f), 100, 149));
    // The negative range gives an empty chain, so this step stays in the record but gets no row in
    // the detailed table.
    ws.m_aIntraDatasetResults.push_back(IntraStep(0, RunStats(850, 6.5f, 2.2f), RunStats(850, 6.5f, 2.2f), -1, -1));
    // Both of A's columns go in through this reference before the next dataset is added, since
    // adding an entry could move the stored ones and leave the reference dangling.
    aeolyx_engine_lib::CModResultsReconstruction& a = m_run.FindOrAddDatasetResults({"A", "Mast A"});
    a.m_aDestinationColumns.push_back(ws);
    a.m_aDestinationColumns.push_back(
        Destination("A", "WS2", 3, IntraStep(0, RunStats(900, 5.0f, 1.8f), RunStats(950, 5.5f, 1.9f), 0, 49)));
    m_run.FindOrAddDatasetResults({"B", "Mast B"})
        .m_aDestinationColumns.push_back(
            Destination("B", "WSB", 3, IntraStep(1, RunStats(600, 7.0f, 2.0f), RunStats(610, 7.0f, 2.0f), 0, 9)));
    // C is added last, and tests rely on that order: they drop the temperature with pop_back() and
    // pick C as index 2 and A as index 0.
    m_run.FindOrAddDatasetResults({"C", "Mast C"})
        .m_aDestinationColumns.push_back(
            Destination("C", "T", 8, IntraStep(2, RunStats(990, 12.0f, 3.0f), RunStats(1000, 12.0f, 3.0f), 0, 9)));
  }

  struct SColumn {
    const char* id;
    std::int32_t type;
    const char* units;
  };
  // Each column misses its first step.
  void AddStation(const char* id, const char* nickname, const std::vector<SColumn>& columns) {
    aeolyx_engine_lib::CDataFrame& frame =
        *aeolyx_engine_lib::testing::AddDataset(m_workbook, id, "2020-01-01T00:00:00Z", kRunSteps).m_pDataFrame;
    frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = nickname;
    for (const SColumn& c : columns) {
      aeolyx_engine_lib::CDataColumn& column = aeolyx_engine_lib::testing::AddColumn(frame, c.id, c.type, 1, 80.0f);
      column.GetUnitsForWriting(TestWriteKey()) = {0, c.units};
      // This gap is what makes a dataset count as having something to fill. A test that writes a
      // value to index 0 takes the column out of that count.
      column.GetValuesForWriting(TestWriteKey())[0] = aeolyx_engine_lib::MissingValue;
    }
  }
  // Both ends are included, so 0 to 99 is 100 steps; a negative first gives an empty chain. Steps
  // of B and C are also built on A's frame, which fits them because every dataset gets the same
  // start and length.
  aeolyx_engine_lib::CSegmentChain Steps(std::int64_t first, std::int64_t last) const {
    const aeolyx_engine_lib::CDataFrame& frame = *m_workbook.FindDataset("A")->m_pDataFrame;
    return first < 0 ? aeolyx_engine_lib::CSegmentChain() : aeolyx_engine_lib::CSegmentChain(frame, {first, last});
  }
  // A kind of 2 is shown as "Markov" in the detailed table. With a negative range the step has an
  // empty chain and its inserted figures keep their defaults.
  aeolyx_engine_lib::SReconstructionResultsIntraDataset IntraStep(std::int32_t kind, const CStatsDataColumn& before,
                                                                  const CStatsDataColumn& after, std::int64_t first,
                                                                  std::int64_t last) const {
    aeolyx_engine_lib::SReconstructionResultsIntraDataset step;
    step.m_iKind = kind;
    step.m_statsBefore = before;
    step.m_statsAfter = after;
    step.m_filledSteps = Steps(first, last);
    if (first >= 0) {
      // Plus one because both ends count: 100 to 149 gives 50 inserted values. Their mean is
      // simply taken from the figures after the step.
      step.m_statsInserted = RunStats(static_cast<std::uint64_t>(last - first + 1), after.m_fMean, 2.0f);
    }
    return step;
  }
  // With a single step the column's before and after both come from it: WS2 goes from 900 to 950,
  // so its summary row shows 50 inserted points.
  static aeolyx_engine_lib::CReconstructionResultsForOneDestinationColumn Destination(
      const char* dataset, const char* id, std::int32_t type,
      const aeolyx_engine_lib::SReconstructionResultsIntraDataset& step) {
    aeolyx_engine_lib::CReconstructionResultsForOneDestinationColumn record;
    record.m_key = TriKey(dataset, "", id);
    record.m_kind = {type, 1};
    record.m_aIntraDatasetResults.push_back(step);
    return record;
  }
  CGridFormattedData& Grid() { return m_host.Grid(); }
  // Goes through the grid, so a formatter must have been displayed first. Column -1 is the
  // innermost row heading and row -1 the lowest heading row; a failure prints the column and row.
  void ExpectCells(const std::vector<SCellCase>& cells) {
    for (const SCellCase& c : cells) {
      EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
    }
  }

  // Members are built in this order and destroyed in reverse, so the preferences are in place
  // before the workbook and the grid, and the grid goes before the workbook.
  testing::CInstalledTablePreferences m_preferences;
  aeolyx_engine_lib::CWorkbook m_workbook;
  CWorkbookResultsReconstruction m_run;
  CGridHost<CGridFormattedData> m_host{1600, 300};
};

// One row per destination column, dataset by dataset: before from the first
// step, after from the last even when it inserted nothing; the Weibull
// shape only for the mean speeds.
TEST_F(ReconstructionRunTables, SummaryRowsPerDestinationColumn) {
  CGridFormatterReconstructionResultsSummary formatter(m_workbook, &m_run);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  // Columns come in threes: before, after, change. For WS the counts are 700, 850 and 150, the
  // rates 70%, 85% and 15%, the means 6.0, 6.5 and 0.5. Row 3 is the temperature, whose Weibull
  // cells stay empty though its figures hold a shape.
  ExpectCells({{-2, 0, "Mast A"},
               {-1, 0, "WS"},
               {-1, 1, "WS2"},
               {-2, 2, "Mast B"},
               {-1, 3, "T"},
               {0, 0, "700"},
               {1, 0, "850"},
               {2, 0, "150"},
               {3, 0, "70.00%"},
               {5, 0, "15.00%"},
               {6, 0, "6.0000"},
               {7, 0, "6.5000"},
               {8, 0, "0.5000"},
               {15, 0, "2.000"},
               {16, 0, "2.200"},
               {17, 0, "0.200"},
               {2, 1, "50"},
               {16, 2, "2.000"},
               {15, 3, ""},
               {17, 3, ""},
               {7, 3, "12.0000"},
               {-2, -2, ""},
               {-2, -1, ""},
               {-1, -2, "Data Column"},
               {-1, -1, "Data Column"},
               {0, -2, "Valid Data Points"},
               {6, -1, "Before"},
               {17, -1, "Change"}});
  // Column 7 is the middle of its group of three, and both its heading rows give the same tooltip
  // as its cells. Row headings have none.
  for (const int row : {-2, -1, 0, 3}) {
    EXPECT_EQ(formatter.GetCellTooltip(7, row).toStdString(), "Value after reconstruction") << row;
    EXPECT_TRUE(formatter.GetCellTooltip(-2, row).isEmpty()) << row;
  }
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // Each range reads left, top, right, bottom, and the order of the list is compared too. A's two
  // rows share one dataset cell; B and C have one row each and are still listed.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 2, -2},
                                             {3, -2, 5, -2},
                                             {6, -2, 8, -2},
                                             {9, -2, 11, -2},
                                             {12, -2, 14, -2},
                                             {15, -2, 17, -2},
                                             {-2, 0, -2, 1},
                                             {-2, 2, -2, 2},
                                             {-2, 3, -2, 3}}));
  for (const auto& [col, width] : std::vector<std::pair<int, int>>{{-2, 60}, {-1, 90}, {0, 60}, {4, 55}, {16, 55}}) {
    EXPECT_EQ(formatter.GetColumnWidth(col), width) << col;
  }
  EXPECT_EQ(formatter.GetAlignment(-2, 0), 36);
  EXPECT_EQ(formatter.GetAlignment(-1, 0), 1);
  EXPECT_EQ(formatter.GetAlignment(3, 0), 34);
}

// Units stand in the headings only when every destination column has the
// same: here a temperature is filled beside the speeds.
TEST_F(ReconstructionRunTables, SummaryUnitsOnlyForOneQuantity) {
  // Works on a copy. Without its last dataset, C, only the three speed columns remain, so the
  // units agree and appear.
  CWorkbookResultsReconstruction speedsOnly = m_run;
  speedsOnly.m_aDatasetResults.pop_back();
  // The odd quantity now comes first and the speeds after it, so the mismatch has to be found
  // whichever column sets the units. An empty run and a null one must give headings without units
  // as well.
  CWorkbookResultsReconstruction temperatureFirst;
  temperatureFirst.m_aDatasetResults = {m_run.m_aDatasetResults[2], m_run.m_aDatasetResults[0]};
  const CWorkbookResultsReconstruction none;
  struct SCase {
    const CWorkbookResultsReconstruction* results;
    const char* mean;
    const char* max;
  };
  for (const SCase& c :
       {SCase{&m_run, "Mean", "Max"}, SCase{&speedsOnly, "Mean (m/s)", "Max (m/s)"},
        SCase{&temperatureFirst, "Mean", "Max"}, SCase{&none, "Mean", "Max"}, SCase{nullptr, "Mean", "Max"}}) {
    CGridFormatterReconstructionResultsSummary formatter(m_workbook, c.results);
    EXPECT_EQ(formatter.GetColumnHeadingText(6, 0).toStdString(), c.mean);
    // Swaps the four letters of "Mean" for "Min" and keeps any units behind them: "Mean (m/s)"
    // becomes "Min (m/s)".
    EXPECT_EQ(formatter.GetColumnHeadingText(9, 0).toStdString(), std::string(c.mean).replace(0, 4, "Min"));
    EXPECT_EQ(formatter.GetColumnHeadingText(12, 0).toStdString(), c.max);
    EXPECT_EQ(formatter.GetColumnHeadingText(3, 0).toStdString(), "DRR (%)");
  }
}

// B stands second among the datasets with something to fill (Full lacks
// nothing and is left out), so its row is drawn darker; A's and C's are not.
TEST_F(ReconstructionRunTables, SummaryShadesEveryOtherDatasetWithSomethingToFill) {
  CGridFormatterReconstructionResultsSummary formatter(m_workbook, &m_run);
  const platform::ColorRef white = platform::MakeColorRef(255, 255, 255);
  const platform::ColorRef speed = aeolyx_engine_lib::GetMeasurementTypeColor(aeolyx_engine_lib::EMeasurementType::HWS);
  // Type 8 is the one SetUp gives C's column T.
  const platform::ColorRef temperature =
      aeolyx_engine_lib::GetMeasurementTypeColor(static_cast<aeolyx_engine_lib::EMeasurementType>(8));
  struct SColour {
    int col;
    int row;
    platform::ColorRef color;
  };
  // The before cells are white and the change cells take the colour of the measurement type;
  // darkening applies to either. A, B and C stand at positions 0, 1 and 2, so only B is darkened.
  // Were Full counted, B would move to position 2 and stay white, and C would be darkened instead.
  for (const SColour& c : {SColour{0, 0, white}, SColour{2, 1, speed}, SColour{0, 2, DarkenColor(white, 8)},
                           SColour{5, 2, DarkenColor(speed, 8)}, SColour{0, 3, white}, SColour{8, 3, temperature}}) {
    EXPECT_EQ(formatter.GetBackgroundColor(c.col, c.row), c.color) << c.col << ", " << c.row;
  }
  // Once A lacks nothing, B stands first and C second.
  for (const char* id : {"WS", "WS2"}) {
    m_workbook.FindDataset("A")->m_pDataFrame->FindColumnByID(id)->GetValuesForWriting(TestWriteKey())[0] = 1.0f;
  }
  // The values were written directly into the columns after a formatter had already been built on
  // this workbook, so cached results of the frame are dropped before gaps are looked for again.
  m_workbook.FindDataset("A")->m_pDataFrame->ClearCache(1);
  // A new formatter is needed because each one stores its own list of datasets with something to
  // fill.
  CGridFormatterReconstructionResultsSummary again(m_workbook, &m_run);
  EXPECT_EQ(again.GetBackgroundColor(0, 2), white);
  EXPECT_EQ(again.GetBackgroundColor(0, 3), DarkenColor(white, 8));
  // A, now counted after the two others, stands at an even position.
  EXPECT_EQ(again.GetBackgroundColor(0, 0), white);
}

// The steps that inserted data, MCP fits first, counted up; R² only for the
// fit; the pattern step that found nothing left out.
TEST_F(ReconstructionRunTables, DetailedStepsOfOneColumn) {
  CGridFormatterReconstructionResultsDetailed formatter(m_workbook, m_run, TriKey("A", "", "WS"));
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 2);
  // The cumulative count runs down the rows, 100 and then 100 + 50 = 150. For the fit the rate
  // rises from 70% to 80%, a change of 10%. The minimum and maximum show only before and inserted:
  // 6 - 5 = 1 and 7.5 - 5 = 2.5, then 16 and 17.5.
  ExpectCells({{-1, 0, "MCP from Mast B~WSB"},
               {-1, 1, "Markov"},
               {0, 0, "0.900"},
               {0, 1, ""},
               {1, 0, "100"},
               {2, 0, "100"},
               {1, 1, "50"},
               {2, 1, "150"},
               {3, 0, "700"},
               {4, 0, "800"},
               {5, 0, "70.00%"},
               {6, 0, "80.00%"},
               {7, 0, "10.00%"},
               {8, 0, "6.0000"},
               {9, 0, "7.5000"},
               {10, 0, "6.2500"},
               {11, 0, "0.2500"},
               {12, 0, "1.0000"},
               {13, 0, "2.5000"},
               {14, 0, "16.0000"},
               {15, 0, "17.5000"},
               {-1, -2, "Source"},
               {-1, -1, "Source"},
               {0, -2, "R2"},
               {1, -2, "Inserted Time Steps"},
               {1, -1, "Incremental"},
               {2, -1, "Cumulative"},
               {3, -2, "Valid Time Steps"},
               {5, -2, "Data Recovery Rate"},
               {8, -2, "Mean (m/s)"},
               {9, -1, "Inserted"},
               {11, -1, "Change"},
               {12, -2, "Min (m/s)"},
               {14, -2, "Max (m/s)"},
               {15, -1, "Inserted"}});
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // R2 has no subheadings, so its heading spans both heading rows; the other groups span only
  // their columns in the upper row.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 0, -1},
                                             {1, -2, 2, -2},
                                             {3, -2, 4, -2},
                                             {5, -2, 7, -2},
                                             {8, -2, 11, -2},
                                             {12, -2, 13, -2},
                                             {14, -2, 15, -2}}));
  for (const auto& [col, width] : std::vector<std::pair<int, int>>{{-1, 190}, {0, 60}, {2, 70}, {7, 70}, {8, 60}}) {
    EXPECT_EQ(formatter.GetColumnWidth(col), width) << col;
  }
  EXPECT_EQ(formatter.GetAlignment(3, 1), 2);
  EXPECT_EQ(formatter.GetAlignment(-1, 1), 1);
}

// A column whose steps inserted nothing has no rows; a column gone from the
// workbook, or one the run did not fill, shows nothing.
TEST_F(ReconstructionRunTables, DetailedWithoutStepsOrColumn) {
  // Index 1 is WS2. Emptying the chain alone removes the row, though the step's inserted figures
  // still say 50 values: the filled steps decide whether a step inserted anything.
  m_run.FindDatasetResults("A")->m_aDestinationColumns[1].m_aIntraDatasetResults.front().m_filledSteps =
      aeolyx_engine_lib::CSegmentChain();
  EXPECT_EQ(CGridFormatterReconstructionResultsDetailed(m_workbook, m_run, TriKey("A", "", "WS2")).GetNumberOfRows(),
            0);
  EXPECT_EQ(CGridFormatterReconstructionResultsDetailed(m_workbook, m_run, TriKey("Z", "", "WS")).GetNumberOfRows(), 0);
  CWorkbookResultsReconstruction renamed = m_run;
  // The run keeps a step for a column the workbook does not have. The row therefore still counts,
  // but its texts are empty and the heading loses its units.
  renamed.FindDatasetResults("B")->m_aDestinationColumns[0].m_key = TriKey("B", "", "Gone");
  const CGridFormatterReconstructionResultsDetailed gone(m_workbook, renamed, TriKey("B", "", "Gone"));
  ASSERT_EQ(gone.GetNumberOfRows(), 1);
  EXPECT_TRUE(gone.GetCellText(1, 0).isEmpty());
  EXPECT_TRUE(gone.GetRowHeadingText(0, 0).isEmpty());
  EXPECT_EQ(gone.GetColumnHeadingText(8, 0).toStdString(), "Mean");
}

// Nicknames, labels and the fits' source names come from imported files.
TEST_F(ReconstructionRunTables, NamesFromFilesEscapedInHTML) {
  // Only the workbook's nickname changes, while the run still holds "Mast A"; the summary must
  // show the workbook's name. The label of a fit's source, by contrast, comes from the run's
  // record.
  m_workbook.FindDataset("A")->m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_sNickname = "<b>A</b>";
  m_run.FindDatasetResults("A")->m_aDestinationColumns[0].m_aMCPBasedResults[0].m_sSourceColumnLabel =
      "B & <i>WSB</i>";
  const std::string summary = CGridFormatterReconstructionResultsSummary(m_workbook, &m_run).GetHTMLTable(9);
  EXPECT_NE(summary.find("&lt;b&gt;A&lt;/b&gt;"), std::string::npos);
  // Looks for the tag together with the A behind it, so a bold tag belonging to the table's own
  // markup would not fail the check.
  EXPECT_EQ(summary.find("<b>A"), std::string::npos);
  const std::string steps =
      CGridFormatterReconstructionResultsDetailed(m_workbook, m_run, TriKey("A", "", "WS")).GetHTMLTable(9);
  EXPECT_NE(steps.find("MCP from B &amp; &lt;i&gt;WSB&lt;/i&gt;"), std::string::npos);
  EXPECT_EQ(steps.find("<i>"), std::string::npos);
}

// Rows are the source datasets and each destination has a block of one
// column per filled type and a total: B gave A 100 speed steps.
TEST_F(ReconstructionRunTables, FlowsFromSourcesIntoDestinations) {
  aeolyx_engine_lib::CVizadivaReconstructionFlows flows;
  ASSERT_TRUE(flows.Calculate(&m_run));
  CGridFormatterReconstructionFlows formatter(flows);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  // Three destinations times one type plus a total makes 6. Temperature adds no column although
  // C's was filled: that step worked within its dataset, so nothing flowed from a source.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 6);
  // Row 1 is source B, and columns 0 and 1 are A's speed and total. A's own Markov step of 50 does
  // not appear as a flow from A into A, so row 0 holds zeros.
  ExpectCells({{0, 1, "100"},
               {1, 1, "100"},
               {0, 0, "0"},
               {3, 0, "0"},
               {1, 0, "0"},
               {5, 2, "0"},
               {-1, -3, "Source Dataset"},
               {0, -3, "Destination Dataset"},
               {2, -2, "INCOMPLETE"},
               {1, -1, "Total"},
               {0, -1, "INCOMPLETE"},
               {-1, 0, "INCOMPLETE"}});
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -3, 5, -3}, {0, -2, 1, -2}, {2, -2, 3, -2}, {4, -2, 5, -2}}));
  // Blocks are two columns wide, so column 3 is the total of the second block (3 % 2 = 1) and
  // column 2 is its speed.
  EXPECT_EQ(formatter.GetBackgroundColor(3, 0), formatter.m_crHighlight);
  EXPECT_EQ(formatter.GetBackgroundColor(2, 0), formatter.m_crBackground);
  EXPECT_EQ(formatter.GetColumnWidth(-1), 200);
  EXPECT_EQ(formatter.GetColumnWidth(1), 70);
  EXPECT_EQ(formatter.GetColumnWidth(2), 65);

  // Never calculated, so it has no datasets and no types. The block width is still 1, for the
  // total, which keeps the division in the test for total columns valid.
  const aeolyx_engine_lib::CVizadivaReconstructionFlows empty;
  const CGridFormatterReconstructionFlows none(empty);
  EXPECT_EQ(none.GetNumberOfRows(), 0);
  EXPECT_EQ(none.GetNumberOfColumns(), 0);
  // Filled first so that the empty table has something to remove: GetMergedCells must replace what
  // the vector held, not append to it.
  formatter.GetMergedCells(ranges);
  none.GetMergedCells(ranges);
  EXPECT_TRUE(ranges.empty());
}

}  // namespace
}  // namespace ui
