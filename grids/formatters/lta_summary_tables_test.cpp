/*
 * Checks the projection summary and the validation spreadsheet against texts that can be traced by
 * hand. The fixture builds a workbook with one target, one reference and two adjustments between
 * them, then writes speeds and heights straight into each adjustment's statistics package, while
 * the regression follows from the recorded speeds. Each test builds tables from a list of
 * adjustment IDs and compares what they return. Some tests change the workbook after a table is
 * built and ask the same table again, since the tables read the adjustments when a text is wanted,
 * not when they are constructed.
 */
#include "grids/formatters/lta_summary_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/longterm/lta_stats_package.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/editing/modifications/longterm/zk_pathway_inputs.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CStatsDataColumn;
using aeolyx_engine_lib::SLTAStatsPackage;

// The reference "M" hourly, 4 to 8 m/s; the target "A" every ten minutes
// at twice its reference hour plus 1 m/s, in km/h: the hourly fit of the
// target as recorded on the reference is y = 7.2x + 3.6 exactly.
float TargetSpeed(std::size_t step) {
  // Six ten-minute steps share one reference hour, and the hours repeat every five. Step 13 falls
  // in hour 2, so the reference is 6 m/s.
  const float reference = 4.0f + static_cast<float>((step / 6) % 5);
  // For 6 m/s this gives 3.6 * 13 = 46.8 km/h, the same as 7.2 * 6 + 3.6 on the fitted line.
  return 3.6f * (2.0f * reference + 1.0f);
}

// Builds statistics whose figures can be told apart in a cell.
CStatsDataColumn MoMM(std::uint64_t count, float value) {
  // The figure passed here lies 0.5 below the MoMM, so a cell that takes the wrong one shows
  // another text: for a MoMM of 0 the spreadsheet expects -0.500000 in column 16 and 0.000000 in
  // column 17.
  CStatsDataColumn stats = testing::MakeColumnStats(count, value - 0.5f, 0.0f, 20.0f);
  // Both forms of the MoMM get the same value, so the expected texts do not depend on which one a
  // table reads.
  stats.m_fMoMMWithCFs = value;
  stats.m_fMoMMSansCFs = value;
  // Twice the count makes the share of steps present one half, the 50.000% expected in the
  // spreadsheet.
  stats.m_nPossibleTimeSteps = 2 * count;
  return stats;
}

// Two adjustments of the same dataset pair that differ in their heights and in the onsite speed
// before adjustment. The first has two heights and a speed of 0, the second four heights and a
// speed of 7.
class LTASummaryTables : public ::testing::Test {
 protected:
  // The figures are set last, once both adjustments exist and have their IDs.
  void SetUp() override {
    m_host.Create();
    const auto pair = aeolyx_engine_lib::testing::AddSpeedPair(m_workbook, TargetSpeed);
    pair.m_pTarget->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_sNickname = "Mast A";
    pair.m_pReference->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_sNickname = "Reanalysis";
    m_pFirst = pair.m_pAdjustment;
    m_pSecond = &aeolyx_engine_lib::testing::AddAdjustment(m_workbook, "A", "M");
    // The tables find adjustments by ID, so the two must differ.
    m_pSecond->SetID(m_pFirst->GetID() + 1);
    SetFigures(*m_pFirst, {80.0f, 100.0f}, 0.0f);
    SetFigures(*m_pSecond, {60.0f, 80.0f, 100.0f, 120.0f}, 7.0f);
  }

  // Overwrites the package's heights and speeds, so a second call replaces the first one's
  // figures. The long-term speed is 7.7 for both adjustments: from 7.0 before, that is a change of
  // 10.000%, and from 0 there is no percentage to give.
  static void SetFigures(CLongTermAdjustment& adjustment, const std::vector<float>& heights, float before) {
    SLTAStatsPackage& package = adjustment.GetZKLTAStats().m_package;
    package.m_afHeights = heights;
    package.m_aSpeedAtHeights.clear();
    // The speed at a height is a tenth of the height, so 80 m reads 8.000000 and 120 m reads
    // 12.000000. A cell that mixes up two heights is seen at once.
    for (const float height : heights) {
      package.m_aSpeedAtHeights.push_back(MoMM(100, height / 10.0f));
    }
    package.m_referenceLongTermSpeed = MoMM(96, 6.25f);
    package.m_targetSpeed = MoMM(576, before);
    package.m_targetLongTermSpeed = MoMM(576, 7.7f);
    package.m_turbulenceAt15 = testing::MakeColumnStats(12, 0.121f, 0.0f, 1.0f);
    package.m_turbulenceAt15.m_fSD = 0.034f;
  }

  // The order here is the order of the columns in the summary and of the rows in the spreadsheet.
  std::vector<std::int64_t> IDs() const { return {m_pFirst->GetID(), m_pSecond->GetID()}; }

  // Declared first, so the preferences are in place before the workbook and the grid are
  // constructed and are destroyed after them.
  testing::CInstalledTablePreferences m_preferences;
  aeolyx_engine_lib::CWorkbook m_workbook;
  CLongTermAdjustment* m_pFirst = nullptr;
  CLongTermAdjustment* m_pSecond = nullptr;
  testing::CGridHost<CGridFormattedData> m_host{900, 500};
};

// The row count follows the adjustment with the most heights: 18 fixed rows and three for each of
// four heights make 30. Height n, counted from 0, starts at row 18 + 3n with its height, then its
// exponent, then its speed, so the fourth height's speed is in row 29. The first adjustment has
// two heights and stays blank from row 24 on. Column 2 is one past the last.
TEST_F(LTASummaryTables, ProjectionSummaryOneColumnPerAdjustment) {
  CGridFormatterLTASpeedProjectionSummary table(m_workbook, IDs());
  m_host.Grid().DisplayFormatter(table, false);
  ASSERT_EQ(m_host.Grid().GetNumberOfColumns(), 2);
  ASSERT_EQ(m_host.Grid().GetNumberOfRows(), 30);
  const std::vector<testing::SCellCase> cases = {
      {0, 0, "Reanalysis"}, {0, 5, "Single"},   {0, 6, "6.250000"}, {0, 8, "7.200"}, {0, 9, "3.600"},
      {0, 10, "1.000"},     {0, 13, "80.0"},    {0, 14, "7.700000"}, {0, 15, ""}, {1, 15, "10.000%"},
      {0, 18, "80.0"},      {0, 20, "8.000000"}, {0, 23, "10.000000"}, {0, 24, ""},     {0, 29, ""},
      {1, 27, "120.0"},     {1, 29, "12.000000"}, {2, 0, ""},
  };
  // No change in percent of an onsite MoMM of 0 (the first's): blank, where
  // 0.000% would read as no change.
  for (const auto& c : cases) {
    EXPECT_EQ(table.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // The fit's steps are the concurrent hours.
  EXPECT_EQ(table.GetCellText(0, 7).toStdString(), "96");
  // These two cells need only hold some text; their wording is not fixed here.
  EXPECT_FALSE(table.GetCellText(0, 1).isEmpty());
  EXPECT_FALSE(table.GetCellText(0, 2).isEmpty());
  EXPECT_EQ(table.GetColumnHeadingText(-1, 0).toStdString(), "Onsite Dataset");
  EXPECT_EQ(table.GetColumnHeadingText(1, 0).toStdString(), "Mast A");
  EXPECT_EQ(table.GetRowHeadingText(27, 0).toStdString(), "Hub Height 4 (m)");
  EXPECT_EQ(table.GetRowHeadingText(28, 0).toStdString(), "Specified Shear Exponent for HH4");
  EXPECT_EQ(table.GetRowHeadingText(29, 0).toStdString(), "Onsite LT MoMM Spd @ HH4 (m/s)");
  // Row 30 is one past the last, which gives an empty text.
  EXPECT_EQ(table.GetRowHeadingText(30, 0), QString());
  // Row -1 asks for the column heading's tooltip.
  EXPECT_EQ(table.GetCellTooltip(0, -1).toStdString(), "Nickname of onsite dataset");
  EXPECT_EQ(table.GetCellTooltip(1, 7).toStdString(), "Number of time steps from which regression was calculated");
  EXPECT_EQ(table.GetCellTooltip(0, 4), QString());
  // The fixed rows are white, then the blocks of three alternate, the first shaded: rows 18 to 20
  // shaded, 21 to 23 white.
  EXPECT_EQ(table.GetBackgroundColor(0, 17), 0xFFFFFFu);
  EXPECT_EQ(table.GetBackgroundColor(0, 18), 0xFAFAFAu);
  EXPECT_EQ(table.GetBackgroundColor(1, 20), 0xFAFAFAu);
  EXPECT_EQ(table.GetBackgroundColor(0, 21), 0xFFFFFFu);
  EXPECT_EQ(table.GetColumnWidth(-1), 210);
  EXPECT_EQ(table.GetColumnWidth(1), 190);
  EXPECT_EQ(table.GetAlignment(0, 3), 4);
  EXPECT_EQ(table.GetAlignment(-1, 3), 1);
}

// Covers an override of the speed target, adjustments of another kind and an adjustment that is
// gone.
TEST_F(LTASummaryTables, ForcedRegressionsOtherKindsAndRemovedAdjustments) {
  m_pSecond->m_pPathwayInputs->m_speedTargetOverride.m_bIsSet = true;
  m_pSecond->m_pPathwayInputs->m_speedTargetOverride.m_fValue = 7.25f;
  const CGridFormatterLTASpeedProjectionSummary table(m_workbook, IDs());
  EXPECT_EQ(table.GetCellText(1, 5).toStdString(), "Forced");
  // A forced target uses no regression, so its steps and fit figures show a dash, not the figures
  // of a fit that was not applied.
  for (int row = 7; row <= 10; ++row) {
    EXPECT_EQ(table.GetCellText(1, row).toStdString(), "-") << row;
  }
  const CGridFormatterLTAValidationSpreadsheet sheet(m_workbook, IDs());
  EXPECT_EQ(sheet.GetCellText(10, 1).toStdString(), "-");
  EXPECT_EQ(sheet.GetCellText(12, 1).toStdString(), "-");
  // The regression column names the forced speed, while the adjustment without an override keeps
  // its fitted line.
  EXPECT_EQ(sheet.GetCellText(11, 1).toStdString(), "Scaled to simple mean of 7.250");
  EXPECT_EQ(sheet.GetCellText(11, 0).toStdString(), "y = 7.200x + 3.600");

  // Adjustments of the other kind are left out; none at all: the fixed
  // rows and columns alone.
  m_pFirst->m_eMethod = CLongTermAdjustment::EXTENSION_BY_MCP;
  m_pSecond->m_eMethod = CLongTermAdjustment::EXTENSION_BY_MCP;
  // The kind is tested at construction: this new table leaves both out, while the earlier one
  // still has its two columns further down.
  const CGridFormatterLTASpeedProjectionSummary none(m_workbook, IDs());
  EXPECT_EQ(none.GetNumberOfColumns(), 0);
  EXPECT_EQ(none.GetNumberOfRows(), 18);
  const CGridFormatterLTAValidationSpreadsheet noRows(m_workbook, IDs());
  EXPECT_EQ(noRows.GetNumberOfRows(), 0);
  EXPECT_EQ(noRows.GetNumberOfColumns(), 25);

  // An adjustment removed after construction keeps its column, empty.
  m_workbook.m_apAdjustments.erase(m_workbook.m_apAdjustments.begin());
  EXPECT_EQ(table.GetNumberOfColumns(), 2);
  EXPECT_EQ(table.GetColumnHeadingText(0, 0), QString());
  EXPECT_EQ(table.GetCellText(0, 0), QString());
  // The second column keeps its place, as the removed adjustment's column does not close up.
  EXPECT_EQ(table.GetColumnHeadingText(1, 0).toStdString(), "Mast A");
}

// A long-term speed of 0 is no target (the synthesis leaves the speeds
// unscaled): neither table shows it as a scaled figure or a -100 % change;
// a height that keeps its target shows it.
TEST_F(LTASummaryTables, ASpeedTargetOfZeroShowsNoScaledFigure) {
  // Index 0 is the second adjustment's 60 m height; its 80 m height keeps 8 m/s.
  SLTAStatsPackage& package = m_pSecond->GetZKLTAStats().m_package;
  package.m_targetLongTermSpeed = MoMM(576, 0.0f);
  package.m_aSpeedAtHeights[0] = MoMM(100, 0.0f);
  const CGridFormatterLTASpeedProjectionSummary table(m_workbook, IDs());
  const CGridFormatterLTAValidationSpreadsheet sheet(m_workbook, IDs());
  const std::vector<testing::SCellCase> cases = {
      {1, 14, ""}, {1, 15, ""}, {1, 20, ""}, {1, 23, "8.000000"}, {0, 14, "7.700000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // The spreadsheet's heights start at column 25, so the first two speeds are in columns 27 and
  // 30.
  EXPECT_EQ(sheet.GetCellText(19, 1), QString());
  EXPECT_EQ(sheet.GetCellText(27, 1), QString());
  EXPECT_EQ(sheet.GetCellText(30, 1).toStdString(), "8.000000");
  EXPECT_EQ(sheet.GetCellText(19, 0).toStdString(), "7.700000");
}

// An onsite location never given has no coordinates and no UTM position;
// once given, every form shows.
TEST_F(LTASummaryTables, ValidationSpreadsheetOfALocationNeverGiven) {
  aeolyx_engine_lib::CLocation& location =
      m_workbook.GetDataset("A")->m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_location;
  // A default location stands for one never given. It is assigned in place, so the reference taken
  // above still refers to the dataset's own location.
  location = aeolyx_engine_lib::CLocation();
  const CGridFormatterLTAValidationSpreadsheet sheet(m_workbook, {m_pFirst->GetID()});
  for (const int col : {1, 2, 3, 4, 6}) {
    EXPECT_EQ(sheet.GetCellText(col, 0).toStdString(), "unknown") << col;
  }
  // Zero degrees is a real position once it is given. The sheet built before this call must show
  // it. Longitude 0 lies 3 degrees west of the central meridian of zone 31, whose easting is
  // 500000 m, hence the easting of 166021.4.
  location.SetLatitudeLongitude(0.0, 0.0);
  const std::vector<testing::SCellCase> cases = {
      {1, 0, "N 0.000000"}, {2, 0, "E 0.000000"}, {3, 0, "166021.4"}, {4, 0, "0.0"}, {6, 0, "31N"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sheet.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
}

TEST_F(LTASummaryTables, ValidationSpreadsheetOneRowPerAdjustment) {
  aeolyx_engine_lib::CLocation& location =
      m_workbook.GetDataset("A")->m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_location;
  // 1000 feet are 304.8 m, shown as 305.
  location.SetElevation(1000.0f, ToCode(aeolyx_engine_lib::EUnit::FEET));
  location.m_UTM.m_iEllipsoid = 23;
  // A third adjustment, not shown, refers to the first.
  CLongTermAdjustment& third = aeolyx_engine_lib::testing::AddAdjustment(m_workbook, "A", "M");
  third.SetID(m_pFirst->GetID() + 2);
  third.SetReferenceOption(aeolyx_engine_lib::CReferenceOption(aeolyx_engine_lib::EReferenceOption::ADJUSTMENT, "",
                                                               static_cast<std::uint64_t>(m_pFirst->GetID())));
  const CGridFormatterLTAValidationSpreadsheet sheet(m_workbook, {m_pFirst->GetID()});
  CGridFormatterLTAValidationSpreadsheet both(m_workbook, IDs());
  m_host.Grid().DisplayFormatter(both, false);
  // 25 fixed columns and three for each of four heights.
  ASSERT_EQ(both.GetNumberOfColumns(), 37);
  // The first adjustment's two heights end at column 30, so column 31 is blank for it, while
  // column 36 holds the second's speed at 120 m. Its speed before adjustment is 0, so column 17
  // shows 0.000000.
  const std::vector<testing::SCellCase> cases = {
      {0, 0, "Mast A"}, {5, 0, "<unknown>"}, {7, 0, "305"},         {8, 0, "Reanalysis"}, {9, 0, "Y"},
      {12, 0, "1.000"}, {13, 0, ""},         {14, 0, "80.0"},       {16, 0, "-0.500000"}, {17, 0, "0.000000"},
      {18, 0, "50.000%"}, {19, 0, "7.700000"}, {20, 0, "0.000000"}, {23, 0, "0.121"},     {24, 0, "0.034"},
      {25, 0, "80.0"},  {27, 0, "8.000000"}, {31, 0, ""},           {36, 1, "12.000000"},  {9, 1, "N"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(both.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // An elevation never given is not known, not 0.
  location.ClearElevation();
  EXPECT_EQ(CGridFormatterLTAValidationSpreadsheet(m_workbook, IDs()).GetCellText(7, 0).toStdString(), "unknown");
  EXPECT_EQ(both.GetNumberOfRowHeadingColumns(), 0);
  EXPECT_EQ(both.GetColumnHeadingText(26, 0).toStdString(), "Specified Shear Exp. for HH1");
  // Columns 28 to 30 are the second height's block: height, exponent and speed, each with its own
  // width.
  EXPECT_EQ(both.GetColumnWidth(28), 100);
  EXPECT_EQ(both.GetColumnWidth(29), 160);
  EXPECT_EQ(both.GetColumnWidth(30), 195);
  // There are no row heading columns, so column -1 takes no width.
  EXPECT_EQ(both.GetColumnWidth(-1), 0);
  EXPECT_EQ(both.GetAlignment(9, 0), 4);
  EXPECT_EQ(both.GetAlignment(11, 0), 1);
  EXPECT_EQ(both.GetAlignment(12, 0), 2);
  EXPECT_EQ(both.GetCellTooltip(9, -1).toStdString(), "Is the reference dataset a met mast?");
  EXPECT_EQ(both.GetBackgroundColor(24, 0), 0xFFFFFFu);
  EXPECT_EQ(both.GetBackgroundColor(25, 0), 0xFAFAFAu);
  EXPECT_EQ(both.GetBackgroundColor(28, 1), 0xFFFFFFu);
  // Only the sheet's own adjustments count: with the first alone it has 25 + 3 * 2 columns,
  // although the workbook holds one with four heights.
  EXPECT_EQ(sheet.GetNumberOfColumns(), 31);
}

}  // namespace
}  // namespace ui
