/*
 * Checks the LTA revision table against a real engine adjustment whose statistics are overwritten
 * with hand-picked figures, so expected cells can be worked out on paper. The fixture builds the
 * workbook, the adjustment and a grid host; each test then changes the statistics, heights or
 * preference and asks the table for texts, merged ranges and colours. The table is given a
 * workbook and an adjustment ID and reads the statistics when asked, so several tests change them
 * after constructing it. Some tests show the table in the grid first, others query it directly.
 */
#include "grids/formatters/lta_revision_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/longterm/lta_stats_package.h"
#include "engine/analysis/statistics/shear_model/wind_shear_profile_composite.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/foundation/display/number_format.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CStatsDataColumn;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::SLTAStatsPackage;

// The choice of the mean of monthly means the table reads.
class CRevisionTablePreferences final : public testing::CInstalledTablePreferences {
 public:
  // Read back through the installed preferences, so a test can flip m_bFractional in its body and
  // the table's next text follows it.
  bool GetMoMMUseFractionalCompletenessFactors() const override { return m_bFractional; }
  bool m_bFractional = true;
};

// The two means differ on purpose in most of the fixture's figures, so a cell that reads the wrong
// one shows a different number. The simple mean m_fMean is left alone.
CStatsDataColumn MoMMStats(std::uint64_t count, float withFactors, float withoutFactors) {
  CStatsDataColumn stats;
  stats.m_nCount = count;
  stats.m_fMoMMWithCFs = withFactors;
  stats.m_fMoMMSansCFs = withoutFactors;
  return stats;
}

// The engine's adjustment of the test pair (a speed at 80 m on a reference
// at 50 m) with a temperature at 2 m, its statistics then set to figures
// whose changes have closed forms.
class LTARevisionTable : public ::testing::Test {
 protected:
  void SetUp() override {
    m_host.Create();
    const auto pair = aeolyx_engine_lib::testing::AddSpeedPair(m_workbook, [](std::size_t i) {
      return 20.0f + static_cast<float>(i % 7);
    });
    aeolyx_engine_lib::testing::AddColumn(*pair.m_pTarget, "T", 6, 1, 2.0f);
    m_pAdjustment = pair.m_pAdjustment;
    // A reference, not a copy: the assignments below must land in the adjustment itself, because
    // the table looks the adjustment up by ID.
    SLTAStatsPackage& package = m_pAdjustment->GetZKLTAStats().m_package;
    package.m_referenceLongTermSpeed = MoMMStats(96, 6.0f, 6.1f);
    package.m_targetSpeed = MoMMStats(576, 7.4f, 7.45f);
    package.m_targetConcurrentSpeed = MoMMStats(570, 7.5f, 7.6f);
    package.m_targetLongTermSpeed = MoMMStats(1234567, 7.2f, 7.6f);
    package.m_referenceLongTermTemperature = MoMMStats(96, 9.0f, 9.0f);
    package.m_targetTemperature = MoMMStats(576, 10.0f, 10.0f);
    package.m_targetLongTermTemperature = MoMMStats(576, 11.0f, 10.0f);
  }

  // The three vectors are parallel, with index k as one height, so they are resized together. The
  // speed 7.8 is 4 % above the concurrent 7.5, which gives the round change the tests expect.
  void SetHeights(const std::vector<float>& heights) {
    SLTAStatsPackage& package = m_pAdjustment->GetZKLTAStats().m_package;
    package.m_afHeights = heights;
    package.m_aSpeedAtHeights.assign(heights.size(), MoMMStats(100, 7.8f, 7.8f));
    package.m_aTemperatureAtHeights.assign(heights.size(), MoMMStats(100, 9.5f, 9.5f));
  }

  // Declared first, so it is constructed before the workbook and destroyed after it.
  CRevisionTablePreferences m_preferences;
  CWorkbook m_workbook;
  aeolyx_engine_lib::CLongTermAdjustment* m_pAdjustment = nullptr;
  testing::CGridHost<CGridFormattedData> m_host{600, 400};
};

// Rows 0 to 3 are the speed block and rows 4 to 6 the temperature block, which has no concurrent
// row.
TEST_F(LTARevisionTable, SevenRowsWithoutExtrapolation) {
  CGridFormatterReviseLTAHWSTMP table(m_workbook, m_pAdjustment->GetID(), false);
  m_host.Grid().DisplayFormatter(table, false);
  ASSERT_EQ(m_host.Grid().GetNumberOfRows(), 7);
  ASSERT_EQ(m_host.Grid().GetNumberOfColumns(), 4);
  const std::vector<const char*> headings = {"Reference", "80m orig.", "80m conc.", "80m LTA",
                                             "Reference", "2m orig.",  "2m LTA"};
  for (int row = 0; row < 7; ++row) {
    EXPECT_EQ(table.GetRowHeadingText(row, 1).toStdString(), headings[static_cast<std::size_t>(row)]) << row;
    // Column 0 holds the shear exponent, which only extrapolated rows carry, so it is blank in all
    // seven rows here.
    EXPECT_EQ(table.GetCellText(0, row), QString()) << row;
  }
  EXPECT_EQ(table.GetRowHeadingText(0, 0), QStringLiteral("WS (m/s)"));
  EXPECT_EQ(table.GetRowHeadingText(1, 0), QString());
  EXPECT_EQ(table.GetRowHeadingText(4, 0).toStdString(), "T (\u00b0C)");
  // Each case is column, row, text. The last two, column 4 and row 7, lie just outside the 4 by 7
  // table and must read as blank.
  const std::vector<testing::SCellCase> cases = {
      // Speed: -4 % from the concurrent 7.5 to the adjusted 7.2.
      {1, 0, "6.000"}, {2, 0, ""}, {3, 0, "96"}, {2, 1, ""}, {2, 2, ""}, {1, 3, "7.200"}, {2, 3, "-4.000%"},
      {3, 3, "1,234,567"},
      // Temperature: (284.15 - 283.15) x 100 / 283.15 on the kelvin scale.
      {1, 4, "9.00"}, {2, 5, ""}, {1, 6, "11.00"}, {2, 6, "0.353%"}, {3, 6, "576"},
      {4, 0, ""}, {0, 7, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // Ranges are first column, first row, last column, last row. Column -2 is the outer heading
  // column, so each quantity's name spans its own block of rows.
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{-2, 0, -2, 3}, {-2, 4, -2, 6}}));
  EXPECT_EQ(table.GetColumnHeadingText(-1, 0), QStringLiteral("Value"));
  EXPECT_EQ(table.GetColumnHeadingText(3, 0), QStringLiteral("Time Steps"));
}

TEST_F(LTARevisionTable, ExtrapolatedRowsCarryTheirHeightExponentAndShade) {
  // 57.5 checks that a fraction is kept, 1500 that thousands are grouped.
  SetHeights({57.5f, 80.0f, 1500.0f});
  CGridFormatterReviseLTAHWSTMP table(m_workbook, m_pAdjustment->GetID(), true);
  m_host.Grid().DisplayFormatter(table, false);
  // Seven basic rows plus one speed and one temperature row for each of the three heights: 7 + 2 x
  // 3 = 13.
  ASSERT_EQ(table.GetNumberOfRows(), 13);
  const std::vector<const char*> heights = {"57.5m", "80m", "1,500m"};
  const auto profile = m_workbook.GetDataset("A")->m_pDataFrame->GetSpy().GetShearProfileComposite();
  for (std::size_t k = 0; k < heights.size(); ++k) {
    // Speed rows for the heights follow the four basic ones, at 4 to 6. The temperature block then
    // starts at 7 with three basic rows, so its heights begin at 10.
    const int speedRow = 4 + static_cast<int>(k);
    const int temperatureRow = 10 + static_cast<int>(k);
    EXPECT_EQ(table.GetRowHeadingText(speedRow, 1).toStdString(), std::string(heights[k]) + " extrap.");
    EXPECT_EQ(table.GetRowHeadingText(temperatureRow, 1).toStdString(), std::string(heights[k]) + " extrap.");
    // The expected exponent comes from the target dataset's own profile at the same height, so the
    // test holds no fixed figure for it.
    const float exponent = profile->GetExponentAtHeight(table.GetExtrapolationHeights()[k].m_fHeight);
    EXPECT_EQ(table.GetCellText(0, speedRow).toStdString(),
              utilities::FloatToString(exponent, utilities::FLOAT_TEXT_FIXED_DECIMALS, 3, true));
    EXPECT_EQ(table.GetCellText(0, temperatureRow), QString());
    // (7.8 - 7.5) x 100 / 7.5 = 4: the base is the concurrent speed, not the original 7.4.
    EXPECT_EQ(table.GetCellText(2, speedRow).toStdString(), "4.000%");
    EXPECT_EQ(table.GetBackgroundColor(1, speedRow), 0xB3FFFFu);
  }
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{-2, 0, -2, 6}, {-2, 7, -2, 12}}));
  EXPECT_EQ(table.GetRowHeadingText(7, 0).toStdString(), "T (\u00b0C)");
  // The change bases are darker; the others keep the block colour, also an
  // extrapolated row without data.
  const platform::ColorRef speed = table.GetBackgroundColor(0, 0);
  const platform::ColorRef temperature = table.GetBackgroundColor(0, 7);
  // Row 2 is the concurrent speed and row 8 the original temperature, the figures the changes are
  // measured from.
  EXPECT_EQ(table.GetBackgroundColor(1, 2), DarkenColor(speed, 8));
  EXPECT_EQ(table.GetBackgroundColor(1, 8), DarkenColor(temperature, 8));
  EXPECT_EQ(table.GetBackgroundColor(1, 3), speed);
  EXPECT_EQ(table.GetBackgroundColor(-2, 9), temperature);
  // A count of 0 marks the height as having no data. The table already exists, so this also shows
  // that it reads the count afresh.
  m_pAdjustment->GetZKLTAStats().m_package.m_aSpeedAtHeights[0].m_nCount = 0;
  EXPECT_EQ(table.GetBackgroundColor(1, 4), speed);
  EXPECT_EQ(table.GetCellText(1, 4), QString());
  EXPECT_EQ(table.GetCellText(2, 4), QString());
}

// A long-term speed of 0 (a forced target of 0, a profile that reads 0 at
// a height) is no target: the synthesis leaves those speeds unscaled, so
// the table shows neither 0 nor -100 % for them; their steps, the
// exponents and the temperatures stay.
TEST_F(LTARevisionTable, ASpeedTargetOfZeroShowsNoScaledFigure) {
  // Two heights give 7 + 2 x 2 = 11 rows. The temperature block starts at row 6, so row 8 is its
  // adjusted row.
  SetHeights({57.5f, 80.0f});
  SLTAStatsPackage& package = m_pAdjustment->GetZKLTAStats().m_package;
  package.m_targetLongTermSpeed = MoMMStats(570, 0.0f, 0.0f);
  package.m_aSpeedAtHeights[0] = MoMMStats(100, 0.0f, 0.0f);
  CGridFormatterReviseLTAHWSTMP table(m_workbook, m_pAdjustment->GetID(), true);
  m_host.Grid().DisplayFormatter(table, false);
  ASSERT_EQ(table.GetNumberOfRows(), 11);
  const std::vector<testing::SCellCase> cases = {
      {1, 3, ""}, {2, 3, ""}, {3, 3, "570"},  {1, 4, ""},      {2, 4, ""},
      {3, 4, "100"}, {1, 5, "7.800"}, {2, 5, "4.000%"}, {1, 2, "7.500"}, {1, 8, "11.00"},
  };
  // Read through the grid here, so the blanks are checked as the grid delivers them.
  for (const auto& c : cases) {
    EXPECT_EQ(m_host.Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_NE(table.GetCellText(0, 4), QString());
}

TEST_F(LTARevisionTable, EqualOrZeroBasesAndARemovedAdjustmentLeaveTheChangeEmpty) {
  SLTAStatsPackage& package = m_pAdjustment->GetZKLTAStats().m_package;
  const CGridFormatterReviseLTAHWSTMP table(m_workbook, m_pAdjustment->GetID(), false);
  package.m_targetLongTermSpeed = package.m_targetConcurrentSpeed;
  // 7.5 against 7.5: an unchanged speed gives an empty cell, not 0 %.
  EXPECT_EQ(table.GetCellText(2, 3), QString());
  package.m_targetConcurrentSpeed = MoMMStats(570, 0.0f, 0.0f);
  // A base of 0 has no percent change, so the cell stays empty instead of dividing by zero.
  EXPECT_EQ(table.GetCellText(2, 3), QString());
  // The ID the table holds now matches nothing. The package reference above must not be used from
  // here on.
  m_workbook.m_apAdjustments.clear();
  m_pAdjustment = nullptr;
  EXPECT_EQ(table.GetCellText(1, 3), QString());
  EXPECT_EQ(table.GetCellText(3, 3), QStringLiteral("0"));
  // With no adjustment there are no heights, so asking for extrapolation still gives seven rows,
  // and the height part of the heading is empty.
  const CGridFormatterReviseLTAHWSTMP gone(m_workbook, 12345, true);
  EXPECT_EQ(gone.GetNumberOfRows(), 7);
  EXPECT_EQ(gone.GetRowHeadingText(1, 1), QStringLiteral(" orig."));
}

TEST_F(LTARevisionTable, WithoutCompletenessFactorsShowsAndComparesThePlainMeans) {
  // Concurrent and adjusted speed are both 7.6 without the factors, and both temperatures are
  // 10.0, so the two changes vanish although they exist with the factors.
  m_preferences.m_bFractional = false;
  const CGridFormatterReviseLTAHWSTMP table(m_workbook, m_pAdjustment->GetID(), false);
  EXPECT_EQ(table.GetCellText(1, 3).toStdString(), "7.600");
  EXPECT_EQ(table.GetCellText(2, 3), QString());
  EXPECT_EQ(table.GetCellText(2, 6).toStdString(), "");
}

}  // namespace
}  // namespace ui
