// The read-only result grids: the representative year and the flag-rule
// results.

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "engine/foundation/display/number_format.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/views/data_column_spy.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "grids/grid_flag_rule_results.h"
#include "grids/grid_representative_year_dataset.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using namespace aeolyx_engine_lib;
using ui::testing::CGridHost;

// Supplies an hourly frame with a MEAN and an SD column, so that tests can compare how the grid
// treats the two. The step count is left to each test, since it decides whether the calendar is
// written: 8760 hours get one, 8784 don't.
class RepresentativeYearGrid : public ::testing::Test {
 protected:
  // Adds both columns at each call, so a test calls it once. Only the first mean value is set
  // here, which takes at least one step.
  CDataFrame& MakeFrame(std::uint64_t steps) {
    aeolyx_engine_lib::testing::SetGrid(m_frame, "2021-01-01T00:00+00:00", kMicrosecondsPerHour, steps);
    CDataColumn& mean = aeolyx_engine_lib::testing::AddColumn(m_frame, "WS80", ToCode(EMeasurementType::HWS),
                                                              ToCode(EMeasurementSubtype::MEAN));
    mean.GetValuesForWriting(TestWriteKey())[0] = 1234.567f;
    aeolyx_engine_lib::testing::AddColumn(m_frame, "WS80_SD", ToCode(EMeasurementType::HWS),
                                          ToCode(EMeasurementSubtype::SD));
    return m_frame;
  }
  CGridRepresentativeYearDataset& Grid() { return m_host.Grid(); }

  // Members are destroyed in reverse order, so the host and its grid go before the frame that
  // filled the grid.
  CDataFrame m_frame;
  CGridHost<CGridRepresentativeYearDataset> m_host{700, 400};
};

TEST_F(RepresentativeYearGrid, WritesTheCalendarOfAYearOf365Days) {
  m_host.Create().Fill(MakeFrame(8760));
  struct SCase {
    int index;
    const char* hour;
    const char* month;
    const char* day;
    const char* time;
  };
  // The row index counts from 0 and the hour from 1. March starts at index (31 + 28) * 24 = 1416,
  // so 1415 is the last hour of February 28; 24 * 31 + 5 = 749 is hour 750, five hours into
  // February 1.
  const SCase cases[] = {{0, "1", "1", "1", "00:00"},
                         {8759, "8760", "12", "31", "23:00"},
                         {1416, "1417", "3", "1", "00:00"},
                         {1415, "1416", "2", "28", "23:00"},
                         {24 * 31 + 5, "750", "2", "1", "05:00"}};
  for (const SCase& c : cases) {
    EXPECT_EQ(Grid().GetText(-1, c.index), QString::fromLatin1(c.hour)) << c.index;
    EXPECT_EQ(Grid().GetText(0, c.index), QString::fromLatin1(c.month)) << c.index;
    EXPECT_EQ(Grid().GetText(1, c.index), QString::fromLatin1(c.day)) << c.index;
    EXPECT_EQ(Grid().GetText(2, c.index), QString::fromLatin1(c.time)) << c.index;
  }
  EXPECT_EQ(Grid().GetText(-1, -1), QStringLiteral("Hour"));
  EXPECT_EQ(Grid().GetText(2, -1), QStringLiteral("Time"));
  EXPECT_EQ(Grid().GetColumnWidth(-1), 35);
  EXPECT_EQ(Grid().GetColumnWidth(2), 65);
  EXPECT_EQ(Grid().FitFlexibleColumnsToWidth(), 1);  // every width is fixed
}

TEST_F(RepresentativeYearGrid, ShowsEachColumnTintedByItsTypeWhenAMean) {
  m_host.Create().Fill(MakeFrame(8760));
  // Month, day and time take columns 0 to 2, which leaves 3 and 4 for the two data columns.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 5);
  const CDataColumn& mean = *m_frame.FindColumnByID("WS80");
  EXPECT_EQ(Grid().GetText(3, -1), QString::fromStdString(mean.GetLabel(false)));
  EXPECT_EQ(Grid().GetColumnWidth(3), 150);
  const int decimals = mean.GetSpy().GetDisplayDecimalPlaces();
  EXPECT_EQ(Grid().GetText(3, 0), QString::fromStdString(utilities::FloatToString(
                                      1234.567f, utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals, true)));
  // The text begins with 1,23 whether it is rounded to 1,235 or keeps decimals, so this checks
  // only the thousands comma.
  EXPECT_TRUE(Grid().GetText(3, 0).startsWith(QStringLiteral("1,23")));
  EXPECT_EQ(Grid().GetCell(3, 100).GetBackColor(), GetMeasurementTypeColor(EMeasurementType::HWS));
  EXPECT_EQ(Grid().GetCell(4, 100).GetBackColor(), kEditableRowColor);
  EXPECT_EQ(Grid().GetCell(4, 100).GetAlignment(), platform::gridkit::UG_ALIGNRIGHT);
  EXPECT_FALSE(Grid().IsEditable());
}

TEST_F(RepresentativeYearGrid, LeavesOnlyTheHourNumbersForALeapYear) {
  // 366 * 24 = 8784 steps don't fit the calendar of 365 days.
  m_host.Create().Fill(MakeFrame(8784));
  EXPECT_EQ(Grid().GetText(-1, 8759), QStringLiteral("8760"));
  // IsRowEmpty looks at the data columns alone, so the hour in the row heading doesn't count.
  EXPECT_TRUE(Grid().IsRowEmpty(0));
  EXPECT_TRUE(Grid().IsRowEmpty(8759));
}

TEST(FlagRuleResultsGrid, JoinsEachDatasetOverTheRowsOfItsRules) {
  CGridHost<CGridFlagRuleResults> host(600, 300);
  CGridFlagRuleResults& grid = host.Grid();
  // Results set without a window aren't kept: after Create the grid still has no rows.
  grid.SetResults({{"ignored", {{"r", 1, 1}}}});  // no window yet
  host.Create();
  EXPECT_EQ(grid.GetNumberOfRows(), 0);
  grid.SetResults({{"Mast A", {{"Icing", 52560, 0}, {"Range", 1234567, 12}, {"Spikes", 3, 3}}},
                   {"Mast B", {{"Icing", 10, 5}, {"Range", 0, 0}}},
                   {"Mast C", {{"Icing", 1, 1}}}});
  ASSERT_EQ(grid.GetNumberOfRows(), 6);
  // The first join spans the two heading rows of Flag Rule. The others cover rows 0 to 2, 3 to 4
  // and 5, one per dataset, so a dataset with a single rule gets a join as well.
  const std::vector<platform::gridkit::SUGRange> joins{{0, -2, 0, -1}, {-1, 0, -1, 2}, {-1, 3, -1, 4}, {-1, 5, -1, 5}};
  EXPECT_EQ(grid.GetJoins(), joins);
  EXPECT_EQ(grid.GetTableText(false),
            QStringLiteral("\tFlag Rule\tTime Steps Caught\tData Points\n"
                           "Dataset\t\tby Search Criteria\tNewly Flagged\n"
                           "Mast A\tIcing\t52,560\t0\n\tRange\t1,234,567\t12\n\tSpikes\t3\t3\n"
                           "Mast B\tIcing\t10\t5\n\tRange\t0\t0\nMast C\tIcing\t1\t1"));
  EXPECT_EQ(grid.GetCell(-1, 3).GetAlignment(), platform::gridkit::UG_ALIGNLEFT | platform::gridkit::UG_ALIGNVCENTER);
  EXPECT_EQ(grid.GetCell(2, 0).GetAlignment(), platform::gridkit::UG_ALIGNRIGHT);
  EXPECT_EQ(grid.GetCell(0, 0).GetAlignment(), platform::gridkit::UG_ALIGNLEFT);
  EXPECT_FALSE(grid.CanEditCell(1, 1));
  // No heading text is cut.
  const QFontMetrics metrics(grid.GetQFont(-1));
  for (const auto& [col, row] : {std::pair{1, -2}, std::pair{1, -1}, std::pair{2, -2}, std::pair{2, -1}}) {
    // Measuring with the grid's own font makes the check hold for whichever font the platform
    // supplies.
    EXPECT_GT(grid.GetColumnWidth(col), metrics.horizontalAdvance(grid.GetText(col, row)) + 4) << col << row;
  }

  grid.SetResults({});
  EXPECT_EQ(grid.GetNumberOfRows(), 0);
  // Only the heading join is left; the dataset joins have to go with their rows.
  EXPECT_EQ(grid.GetJoins().size(), 1u);
  EXPECT_EQ(grid.GetText(1, -2), QStringLiteral("Time Steps Caught"));
}

}  // namespace
}  // namespace ui
