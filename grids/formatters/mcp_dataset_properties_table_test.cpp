// The properties of each side of an adjustment made from the demo mast of
// the test data against a reference on the mast's own grid.
#include "grids/formatters/mcp_dataset_properties_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/longterm/data_frame_stats.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/demo_mast_adjustment_test_helpers.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace mcp_dataset_properties_table_test {

using aeolyx_engine_lib::CLongTermAdjustment;
namespace lta = aeolyx_engine_lib::testing;

// Uses the same date and time styles as the table's cells and leaves out the zone, so the texts
// can be compared directly.
std::string DateText(const aeolyx_engine_lib::SDateTime& value) {
  return date_time_functions::FormatDateTime(value, 2, 3, ' ', false, false);
}

// GoogleTest makes a new fixture object for each test, so a test may change the workbook or the
// adjustment without affecting the next one.
class MCPDataSetProperties : public testing::CFormattedGridTest {
 protected:
  void SetUp() override {
    CFormattedGridTest::SetUp();
    m_made = lta::AddDemoMastAdjustment(m_workbook);
    // A fatal failure in SetUp keeps the test body from running, so Adjustment() can dereference
    // the pointer without a check of its own.
    ASSERT_NE(m_made.m_pAdjustment, nullptr);
  }
  CLongTermAdjustment& Adjustment() { return *m_made.m_pAdjustment; }
  // Asks the adjustment for the same results block the table reads. The tests therefore check
  // which block a cell uses and how it is formatted, not the statistics themselves.
  const aeolyx_engine_lib::CDataFrameStats& Stats(std::int32_t side, std::int32_t frame, std::int32_t period,
                                                  bool filtered) {
    return Adjustment().GetResultsBlock(side, frame, period, filtered).GetDataFrameStats(Adjustment());
  }

  aeolyx_engine_lib::CWorkbook m_workbook;
  lta::SDemoMastAdjustment m_made;
};

// Covers headings, texts, colours and merged cells of the onsite table in one pass, partly through
// the displayed grid and partly by asking the formatter directly.
TEST_F(MCPDataSetProperties, OnsiteSideUnfiltered) {
  CGridFormatterMCPDataSetProperties table(&m_workbook, Adjustment().GetID(), CLongTermAdjustment::TARGET, false);
  Grid().DisplayFormatter(table, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 14);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 3);
  // The heading's zone must come from the UTC offset of this start, whichever dates the columns
  // show.
  const aeolyx_engine_lib::SDateTime start = m_made.m_pOnsite->GetDateRange().GetStart();
  EXPECT_EQ(table.GetColumnHeadingText(0, 0).toStdString(),
            "Entire Period " + date_time_functions::GetTimeZoneText(start.m_oiUTCOffsetMinutes, true));
  EXPECT_EQ(table.GetColumnHeadingText(2, 0).toStdString(), "Concurrent Period");
  EXPECT_EQ(table.GetColumnHeadingText(-1, 1).toStdString(), "Onsite Dataset\n 'mast'");
  EXPECT_EQ(table.GetColumnHeadingText(0, 1).toStdString(), "Original");
  EXPECT_EQ(table.GetColumnHeadingText(1, 1).toStdString(), "Processed");
  // The three sensors stand at different heights, so a label built from the wrong column would
  // show up here.
  const std::vector<std::pair<int, std::string>> groups = {
      {0, "Period of record"}, {3, "Time step"}, {4, "Speed @ 80 m"}, {9, "Dir. @ 78 m"}, {11, "Temp. @ 2 m"}};
  for (const auto& [row, text] : groups) {
    EXPECT_EQ(table.GetRowHeadingText(row, 0).toStdString(), text) << row;
  }
  EXPECT_EQ(table.GetRowHeadingText(8, 1).toStdString(), "Weibull k");

  // The mast's own grid: its whole record, and the engine's figures.
  const aeolyx_engine_lib::CDateRange range =
      aeolyx_engine_lib::CWorkbookQuery(&m_workbook).GetEffectiveDateRange(*m_made.m_pOnsite);
  // These match the table's columns: own frame with period 0 is column 0, comparison frame with
  // period 1 is column 2.
  const aeolyx_engine_lib::CDataFrameStats& own = Stats(0, CLongTermAdjustment::OWN_FRAME, 0, false);
  const aeolyx_engine_lib::CDataFrameStats& concurrent = Stats(0, CLongTermAdjustment::COMPARISON_FRAME, 1, false);
  const int speedDecimals = aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS();
  const bool factors = aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors();
  // Each entry is column, row, text. The c_str() pointers belong to temporaries that live until
  // the end of the full expression, so the list has to stay inside the call and not be moved to a
  // variable.
  ExpectTexts({
      {0, 0, DateText(range.GetStart()).c_str()},
      {0, 1, DateText(range.GetEnd()).c_str()},
      {0, 3, "10 min"},
      {0, 4, GetCountText(own.m_speedStats.m_nCount).toStdString().c_str()},
      {0, 5, (GetFixedNumberText(own.m_speedStats.m_fMean, speedDecimals) + " m/s").toStdString().c_str()},
      {0, 6, (GetFixedNumberText(own.m_speedStats.GetMoMM(factors), speedDecimals) + " m/s").toStdString().c_str()},
      {0, 8, GetFixedNumberText(own.m_speedStats.m_Weibull.m_fK, 3).toStdString().c_str()},
      {0, 9, GetCountText(static_cast<std::uint64_t>(own.m_nDirectionCount)).toStdString().c_str()},
      {0, 12,
       (GetFixedNumberText(own.m_temperatureStats.m_fMean,
                           aeolyx_engine_lib::GetUserPreferences().GetDecimalsTemperature()) +
        QString::fromUtf8(" \u00b0C"))
           .toStdString()
           .c_str()},
      {2, 4, GetCountText(concurrent.m_speedStats.m_nCount).toStdString().c_str()},
  });
  // Makes sure the comparisons above had data behind them: with a count of 0 the table would leave
  // the speed rows blank.
  EXPECT_GT(own.m_speedStats.m_nCount, 100u);
  // Repeats the table's own arithmetic, the tick difference times 100, shown in years with the
  // same arguments.
  EXPECT_EQ(Grid().GetText(0, 2).toStdString(),
            aeolyx_engine_lib::GetUserPreferences().FormatDurationInUnit(
                date_time_functions::GetDifference(range.GetEnd(), range.GetStart()) * 100, 1, 1, true));
  // The tooltip adds the zone to the date, so the plain date is searched for within it. Rows other
  // than start and end have no tooltip.
  EXPECT_NE(table.GetCellTooltip(0, 0).toStdString().find(DateText(range.GetStart())), std::string::npos);
  EXPECT_EQ(table.GetCellTooltip(0, 3), QString());

  // The processed entire period a shade darker, by quantity.
  const platform::ColorRef speed = platform::MakeColorRef(231, 243, 254);
  // Entries are column, row, text colour, background. Cell (1, 0) is white darkened by 4, hence
  // 251, and (1, 5) is the speed colour darkened by the same step. Rows 10 and 13 are the last of
  // their groups and so check where the groups end.
  ExpectColors({{0, 0, testing::kBlackText, testing::kWhiteCell},
                {1, 0, testing::kBlackText, platform::MakeColorRef(251, 251, 251)},
                {2, 0, testing::kBlackText, testing::kWhiteCell},
                {0, 5, testing::kBlackText, speed},
                {1, 5, testing::kBlackText, DarkenColor(speed, 4)},
                {2, 10, testing::kBlackText, platform::MakeColorRef(230, 240, 227)},
                {2, 13, testing::kBlackText, platform::MakeColorRef(255, 236, 236)}});
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  EXPECT_EQ(ranges.size(), 6u);
  // The merged group labels and the statistic names must also reach the plain text and HTML forms
  // of the table.
  EXPECT_NE(Grid().GetTableText(false).indexOf(QStringLiteral("Period of record")), -1);
  EXPECT_NE(table.GetHTMLTable(8).find("Weibull A"), std::string::npos);
}

// The mast's vane weighted by a speed missing at every step: its steps
// counted, but no mean direction, which reads empty (not a lone "°").
TEST_F(MCPDataSetProperties, AVaneWithoutItsWeightingSpeedHasNoMeanDirection) {
  aeolyx_engine_lib::CDataFrame& onsite = *m_made.m_pOnsite;
  // A speed column at 78 m, filled with the missing value for as many entries as the frame has
  // time steps.
  lta::AddColumn(onsite, "WSnone", 3, 1, 78.0f)
      .GetValuesForWriting(aeolyx_engine_lib::TestWriteKey())
      .assign(onsite.GetNumberOfTimeSteps(), aeolyx_engine_lib::MissingValue);
  // Names that column as the vane's associated speed; insert_or_assign also replaces an
  // association that is already there.
  onsite.FindColumnByID("Dir78mS")
      ->GetColumnExpressionsForWriting(aeolyx_engine_lib::TestWriteKey())
      .insert_or_assign(aeolyx_engine_lib::ASSOCIATED_HWS_COLUMN, lta::ExpressionNaming("WSnone"));
  // Cleared after both edits and before the first statistics are asked for, so that they are
  // worked out from the changed columns.
  onsite.ClearCache(0);
  const CGridFormatterMCPDataSetProperties table(&m_workbook, Adjustment().GetID(), CLongTermAdjustment::TARGET, false);
  const aeolyx_engine_lib::CDataFrameStats& own = Stats(0, CLongTermAdjustment::OWN_FRAME, 0, false);
  // Without counted steps the whole direction group would be blank, and the empty mean below would
  // prove nothing.
  ASSERT_GT(own.m_nDirectionCount, 0);
  EXPECT_FALSE(own.GetKnownDirectionMean().has_value());
  // The count stays visible in row 9 while row 10 is empty, which shows that the two cells are
  // decided separately.
  EXPECT_EQ(table.GetCellText(0, 9).toStdString(),
            GetCountText(static_cast<std::uint64_t>(own.m_nDirectionCount)).toStdString());
  EXPECT_EQ(table.GetCellText(0, 10), QString());
}

// The filter applied: the periods of the columns lie within it.
TEST_F(MCPDataSetProperties, FilteredByTheAdjustmentsDateRange) {
  // The filter begins where the concurrent period begins, so it overlaps the range of each column.
  const aeolyx_engine_lib::CDateRange whole = Adjustment().GetConcurrentDateRange(false);
  // The end lies 6 x 36,000,000,000 = 216,000,000,000 ticks after the start, which is six hours at
  // 100 ns a tick.
  const aeolyx_engine_lib::CDateRange first(whole.GetStart(),
                                            date_time_functions::AddTicks(whole.GetStart(), 6 * 36'000'000'000LL));
  Adjustment().SetComparisonDateRange(first);
  // The table looks at this field and clips its dates only when it is set, hence the flag true
  // beside the range.
  Adjustment().m_comparisonDateRange = aeolyx_engine_lib::COptionalDateRange(first, true);
  CGridFormatterMCPDataSetProperties filtered(&m_workbook, Adjustment().GetID(), CLongTermAdjustment::TARGET, true);
  EXPECT_EQ(filtered.GetRowHeadingText(0, 0).toStdString(), "Filtered period");
  // All three columns must end at the filter's end, although their ranges come from different
  // frames and periods.
  for (int col = 0; col < 3; ++col) {
    EXPECT_EQ(filtered.GetCellText(col, 1).toStdString(), DateText(first.GetEnd())) << col;
  }
  const aeolyx_engine_lib::CDataFrameStats& stats = Stats(0, CLongTermAdjustment::OWN_FRAME, 0, true);
  EXPECT_EQ(filtered.GetCellText(0, 4), GetCountText(stats.m_speedStats.m_nCount));
  // The filter has to reach the statistics as well as the dates, so fewer steps are counted than
  // in the unfiltered block.
  EXPECT_LT(stats.m_speedStats.m_nCount, Stats(0, CLongTermAdjustment::OWN_FRAME, 0, false).m_speedStats.m_nCount);
  // Made while the filter was off, a table ignores it.
  CGridFormatterMCPDataSetProperties whole_(&m_workbook, Adjustment().GetID(), CLongTermAdjustment::TARGET, false);
  // The adjustment still has its range set here; the table passes it over because its own flag,
  // fixed at construction, is false.
  EXPECT_EQ(whole_.GetRowHeadingText(0, 0).toStdString(), "Period of record");
  EXPECT_NE(whole_.GetCellText(0, 1).toStdString(), DateText(first.GetEnd()));
}

// The reference's table names it; its thermometer in °F keeps its unit.
TEST_F(MCPDataSetProperties, ReferenceSideWithATemperatureInFahrenheit) {
  // Changed before the table is made, because the constructor takes the units text once and would
  // not notice a later change.
  m_made.m_pReference->FindColumnByID("T")->GetUnitsForWriting(aeolyx_engine_lib::TestWriteKey()).m_iUnits =
      aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::DEGREES_FAHRENHEIT);
  CGridFormatterMCPDataSetProperties table(&m_workbook, Adjustment().GetID(), CLongTermAdjustment::REFERENCE, false);
  // Compares only the beginning, up to the line break; the dataset's name follows it.
  EXPECT_TRUE(table.GetColumnHeadingText(-1, 1).startsWith(QStringLiteral("Reference Dataset\n")));
  EXPECT_TRUE(table.GetColumnHeadingText(0, 0).startsWith(QStringLiteral("Entire Period ")));
  // Mean and MoMM, rows 12 and 13, must both carry the unit, with the space that parts it from the
  // number.
  EXPECT_TRUE(table.GetCellText(0, 12).endsWith(QString::fromUtf8(" \u00b0F")))
      << table.GetCellText(0, 12).toStdString();
  EXPECT_TRUE(table.GetCellText(0, 13).endsWith(QString::fromUtf8(" \u00b0F")));
  EXPECT_EQ(table.GetRowHeadingText(4, 0).toStdString(), "Speed @ 50 m");
}

// An ID the workbook lacks: empty cells, the labels all the same.
TEST_F(MCPDataSetProperties, UnknownAdjustment) {
  // The constructor already has to manage without an adjustment here, since it collects the
  // heights, units and title.
  CGridFormatterMCPDataSetProperties table(&m_workbook, 9999, CLongTermAdjustment::TARGET, false);
  for (int row = 0; row < 14; ++row) {
    EXPECT_EQ(table.GetCellText(0, row), QString()) << row;
  }
  EXPECT_EQ(table.GetCellTooltip(0, 0), QString());
  // With no column to give a height the label drops the "@" part, and the title below ends at its
  // line break.
  EXPECT_EQ(table.GetRowHeadingText(4, 0).toStdString(), "Speed");
  EXPECT_EQ(table.GetColumnHeadingText(-1, 1).toStdString(), "Onsite Dataset\n");
}

}  // namespace mcp_dataset_properties_table_test
}  // namespace ui
