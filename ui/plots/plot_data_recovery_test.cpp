/*
 * Runs the recovery analyses on a small mast workbook, hands each result to its plot through
 * SetData and reads titles, labels, colours, widths and values back from the plot. The expected
 * numbers follow from the mast's 87 days of ten-minute steps, 12,528 in all, which run from mid
 * November 2014 into February 2015. Series 0 is the line for everything together, so a single
 * column, month or year starts at index 1; the height plot is the exception with its one series.
 * Each test builds its own mast, and a unit must have been generated before its plot has anything
 * to draw.
 */
#include "ui/plots/plot_data_recovery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/recovery/data_recovery_by_dimension.h"
#include "engine/analysis/statistics/recovery/data_recovery_by_period.h"
#include "engine/analysis/statistics/recovery/data_recovery_test_helpers.h"
#include "engine/analysis/statistics/recovery/data_recovery_two_way.h"
#include "engine/foundation/display/colors.h"
#include "engine/model/workbook/dataset.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace data_recovery_test {

using aeolyx_engine_lib::CVizadivaSettings;
using aeolyx_engine_lib::TriKey;
using aeolyx_engine_lib::testing::CDataRecoveryMast;
using aeolyx_engine_lib::testing::kMastSteps;

// The raw y value a plot holds where a bin has no possible points. It keeps a gap apart from a
// real rate of 0 percent.
constexpr float kMissing = -999999.0f;
constexpr platform::ColorRef kRed = platform::MakeColorRef(255, 0, 0);
constexpr std::int32_t kRate = 0;
constexpr std::int32_t kValid = 1;
constexpr std::int32_t kPossible = 2;

// The mast's complete speed and its speed without every tenth step, then
// a key that names no column.
CVizadivaSettings TwoSpeedsAndAGhost(const CDataRecoveryMast& mast) {
  // The two real columns come first, so they become series 1 and 2 and the key without a column
  // becomes series 3.
  CVizadivaSettings settings = mast.Settings({"Spd80b", "Spd80"});
  settings.m_akColumns.push_back(TriKey("Mast", "", "Gone"));
  return settings;
}

// Checks that the line for everything together is 3 wide and the others 1. An empty channel list
// would pass unnoticed, so the callers assert the series count first.
void ExpectLineWidths(const plotting::MPlotCurvilinear& plot) {
  const auto& channels = plot.GetCurvilinearSettings().m_channels;
  for (std::size_t i = 0; i < channels.size(); ++i) {
    EXPECT_EQ(channels[i].m_iLineWidth, i == 0 ? 3 : 1) << i;
  }
}

// Draws one generated unit three times in the same plot, once per quantity. This shows both that
// the texts follow the quantity and that a rebuild replaces the four series instead of adding to
// them.
TEST(DataRecoveryPlot, HoursOfAllColumnsAndOfEachWithTheChosenQuantity) {
  CDataRecoveryMast mast;
  aeolyx_engine_lib::CVizadivaDataRecoveryByHour unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, TwoSpeedsAndAGhost(mast)));
  // Set after Generate, as the plot only appends this text to its title: ", All data" closes each
  // title below.
  unit.m_sFilterDescription = "All data";
  CPlotDataRecoveryByHour plot;
  ASSERT_TRUE(plot.Create(nullptr, {0, 0, 700, 400}));
  const plotting::MPlotCurvilinear& curves = plot.GetCurvilinearPlot();

  struct SCase {
    std::int32_t quantity;
    const char* title;
    const char* units;
  };
  // The order matters: the checks of possible points after the loop read what the last case left
  // in the plot.
  const SCase cases[] = {
      {kRate, "Data Recovery Rate by Hour of Day, All data", "%"},
      {kValid, "Valid Data Points by Hour of Day, All data", ""},
      {kPossible, "Possible Data Points by Hour of Day, All data", ""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.title);
    // The user's widths give way to the builder's on every build.
    if (curves.GetSeriesCount() > 1) {
      // The first pass has no series yet and skips this. In the second and third pass the width of
      // 5 must be back at 1 when ExpectLineWidths looks.
      plot.GetCurvilinearPlot().GetCurvilinearSettings().m_channels[1].m_iLineWidth = 5;
    }
    plot.SetData(unit, mast.m_workbook, c.quantity);
    // One line for all columns, two for the speeds and one for the key without a column. The
    // assertion stops the test here, because the checks below read up to index 3.
    ASSERT_EQ(curves.GetSeriesCount(), 4u);
    EXPECT_EQ(curves.GetTitle(), c.title);
    // The y title is the part of the title before " by ": "Valid Data Points by Hour of Day, All
    // data" gives "Valid Data Points".
    EXPECT_EQ(curves.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE),
              std::string(c.title).substr(0, std::string(c.title).find(" by ")));
    EXPECT_EQ(curves.GetSeriesUnits(1), c.units);
    EXPECT_EQ(curves.GetSeriesLabel(0), "All selected columns");
    EXPECT_EQ(curves.GetSeriesColor(0), platform::ColorRef{0});
    EXPECT_EQ(curves.GetSeriesLabel(1), mast.m_frame.FindColumnByID("Spd80b")->GetLabel(false));
    // The key that no longer resolves still has its line, unnamed, red.
    EXPECT_EQ(curves.GetSeriesLabel(3), "");
    EXPECT_EQ(curves.GetSeriesColor(3), kRed);
    // A point sits in the middle of its hour: hour 0 reaches from 0 to 1 and is drawn at 0.5, hour
    // 23 at 23.5.
    EXPECT_FLOAT_EQ(curves.GetXValue(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(curves.GetXValue(0, 23), 23.5f);
    ExpectLineWidths(curves);
    EXPECT_EQ(plot.GetLegendButtonCount(), 4u);
  }
  // Possible points: the steps of each hour over the 87 days, shared out
  // over the two columns found, whatever each holds.
  const float steps = static_cast<float>(kMastSteps / 24);
  // 12,528 steps over 24 hours give 522 possible points per hour and column, so the line for both
  // columns holds 1,044. The missing column adds nothing, and the gaps in Spd80 do not lower its
  // possible points.
  for (std::size_t h = 0; h < 24; ++h) {
    EXPECT_FLOAT_EQ(curves.GetRawYValue(0, h), 2.0f * steps);
    EXPECT_FLOAT_EQ(curves.GetRawYValue(1, h), steps);
    EXPECT_FLOAT_EQ(curves.GetRawYValue(2, h), steps);
  }
  // The same unit gives the rates without a new Generate, as it holds the counts and SetData picks
  // the quantity.
  plot.SetData(unit, mast.m_workbook, kRate);
  EXPECT_FLOAT_EQ(curves.GetRawYValue(1, 5), 100.0f);
  // The rate of all columns is their valid points in hour 5 over the 1,044 possible ones, not the
  // mean of the two columns' rates.
  EXPECT_FLOAT_EQ(curves.GetRawYValue(0, 5),
                  100.0f * static_cast<float>(unit.m_aHourBins[5].m_nValidDataPoints) / (2.0f * steps));
  EXPECT_LT(curves.GetRawYValue(2, 5), 100.0f);
}

// Covers calendar months that the data never reaches, then a unit that was never generated.
TEST(DataRecoveryPlot, MonthsWithoutPossiblePointsAreGapsAndAnUnrunUnitClears) {
  CDataRecoveryMast mast;
  aeolyx_engine_lib::CVizadivaDataRecoveryByMonth unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.Settings({"Spd80b"})));
  CPlotDataRecoveryByMonth plot;
  const plotting::MPlotCurvilinear& curves = plot.GetCurvilinearPlot();
  plot.SetData(unit, mast.m_workbook, kRate);
  ASSERT_EQ(curves.GetSeriesCount(), 2u);
  EXPECT_TRUE(curves.m_bMonthAxis);
  // The axis is a plain calendar year here. The plot of the dataset's own months has its first
  // month, 11, in this field instead.
  EXPECT_EQ(curves.m_nFirstMonth, -1);
  EXPECT_EQ(curves.GetTitle(), "Data Recovery Rate by Month");
  // November to February hold data; March to October are gaps.
  for (std::size_t m = 0; m < 12; ++m) {
    // The index counts from 0, so 0 and 1 are January and February, and 10 and 11 are November and
    // December.
    const bool held = m <= 1 || m >= 10;
    EXPECT_FLOAT_EQ(curves.GetRawYValue(1, m), held ? 100.0f : kMissing) << m;
    EXPECT_EQ(curves.HasValueAt(1, m), held) << m;
  }
  // A unit without results must remove the two series drawn before, so that no old data stays on
  // show.
  plot.SetData(aeolyx_engine_lib::CVizadivaDataRecoveryByMonth(), mast.m_workbook, kRate);
  EXPECT_EQ(curves.GetSeriesCount(), 0u);
}

// Checks that the points follow the dataset's period in time order, across the turn of the year,
// and not the calendar from January to December.
TEST(DataRecoveryPlot, MonthsOfTheDatasetFromItsFirstMonth) {
  CDataRecoveryMast mast;
  aeolyx_engine_lib::CVizadivaDataRecoveryByMonthOfDataSet unit;
  // The analysis takes the frame, whereas SetData below takes the workbook and finds the dataset
  // there through the first column's key.
  ASSERT_TRUE(unit.Generate(mast.m_frame, mast.Settings({"Spd80b", "Spd80"})));
  CPlotDataRecoveryByMonthOfDataSet plot;
  const plotting::MPlotCurvilinear& curves = plot.GetCurvilinearPlot();
  plot.SetData(unit, mast.m_workbook, kValid);
  ASSERT_EQ(curves.GetSeriesCount(), 3u);
  EXPECT_EQ(curves.m_nFirstMonth, 11);
  EXPECT_EQ(curves.m_nFirstYear, 2014);
  // Nov 2,304 steps, Dec and Jan 4,464, Feb 1,296.
  const std::vector<float> complete = {2304, 4464, 4464, 1296};
  // The fourth month, February 2015, has index 3 and is drawn at its middle, 3.5.
  EXPECT_FLOAT_EQ(curves.GetXValue(1, 3), 3.5f);
  for (std::size_t m = 0; m < complete.size(); ++m) {
    EXPECT_FLOAT_EQ(curves.GetRawYValue(1, m), complete[m]);
    // Valid points add up over the columns, so series 0 must be the sum of the two others in each
    // month.
    EXPECT_FLOAT_EQ(curves.GetRawYValue(0, m), complete[m] + curves.GetRawYValue(2, m));
  }
  EXPECT_EQ(curves.GetTitle(), "Valid Data Points by Month");
  // A unit whose dataset is gone draws nothing.
  unit.m_pSettings->m_akColumns = {TriKey("Elsewhere", "", "Spd80")};
  // The unit still holds its results, only its key now points to a dataset the workbook does not
  // have. SetData looks the dataset up on each call and so clears the three old series.
  plot.SetData(unit, mast.m_workbook, kValid);
  EXPECT_EQ(curves.GetSeriesCount(), 0u);
}

// Covers the two analyses with two intervals. Each plot needs a second, simpler unit for its first
// line: the one by hour for all months, the one by month for all years.
TEST(DataRecoveryPlot, MonthAndHourAndYearAndMonthDrawALinePerMonthOrYear) {
  CDataRecoveryMast mast;
  const CVizadivaSettings settings = mast.Settings({"Spd80"});
  aeolyx_engine_lib::CVizadivaDataRecoveryByMonthAndHour byMonthAndHour;
  ASSERT_TRUE(byMonthAndHour.Generate(mast.m_workbook, settings));
  aeolyx_engine_lib::CVizadivaDataRecoveryByHour byHour;
  ASSERT_TRUE(byHour.Generate(mast.m_workbook, settings));
  CPlotDataRecoveryByMonthAndHour hours;
  hours.SetData(byMonthAndHour, byHour, kRate);
  const plotting::MPlotCurvilinear& hourCurves = hours.GetCurvilinearPlot();
  // The line for all months and one for each of the twelve months, also for those without data, so
  // a month's number from 1 to 12 is its series index.
  ASSERT_EQ(hourCurves.GetSeriesCount(), 13u);
  EXPECT_EQ(hourCurves.GetSeriesLabel(0), "All months");
  EXPECT_EQ(hourCurves.GetSeriesLabel(1), "Jan");
  EXPECT_EQ(hourCurves.GetSeriesLabel(12), "Dec");
  EXPECT_EQ(hourCurves.GetSeriesColor(1), platform::MakeColorRef(15, 91, 203));
  EXPECT_EQ(hourCurves.GetSeriesColor(12), platform::MakeColorRef(175, 161, 227));
  EXPECT_FALSE(hourCurves.HasValueAt(6, 0));  // June
  EXPECT_TRUE(hourCurves.HasValueAt(1, 0));
  EXPECT_EQ(hourCurves.GetTitle(), "Data Recovery Rate vs. Hour of Day");
  ExpectLineWidths(hourCurves);

  aeolyx_engine_lib::CVizadivaDataRecoveryByYearAndMonth byYearAndMonth;
  ASSERT_TRUE(byYearAndMonth.Generate(mast.m_workbook, settings));
  aeolyx_engine_lib::CVizadivaDataRecoveryByMonth byMonth;
  ASSERT_TRUE(byMonth.Generate(mast.m_workbook, settings));
  const platform::ColorRef gold = platform::MakeColorRef(226, 181, 91);
  const platform::ColorRef darkRed = platform::MakeColorRef(192, 0, 0);
  // The gradient's ends, as its colour conversions give them.
  const std::vector<std::uint32_t> twoYears = utilities::GetColourGradient(gold, darkRed, 2);
  // The frame's span and the workbook's both reach over 2014 and 2015.
  CPlotDataRecoveryByYearAndMonth fromFrame;
  // This overload takes the years from the frame's time span, the one with the workbook from its
  // active datasets. With a single dataset both must draw the same lines.
  fromFrame.SetData(byYearAndMonth, byMonth, mast.m_frame, kRate);
  CPlotDataRecoveryByYearAndMonth fromWorkbook;
  fromWorkbook.SetData(byYearAndMonth, byMonth, mast.m_workbook, kRate);
  for (CPlotDataRecoveryByYearAndMonth* plot : {&fromFrame, &fromWorkbook}) {
    const plotting::MPlotCurvilinear& curves = plot->GetCurvilinearPlot();
    // All years, 2014 and 2015. The first year takes the gold end of the gradient, the last the
    // dark red one.
    ASSERT_EQ(curves.GetSeriesCount(), 3u);
    EXPECT_EQ(curves.GetSeriesLabel(0), "All years");
    EXPECT_EQ(curves.GetSeriesLabel(1), "2014");
    EXPECT_EQ(curves.GetSeriesLabel(2), "2015");
    EXPECT_EQ(curves.GetSeriesColor(1), twoYears[0]);
    EXPECT_EQ(curves.GetSeriesColor(2), twoYears[1]);
    // 2014 holds November and December only.
    EXPECT_FALSE(curves.HasValueAt(1, 0));
    // Index 10 is November. The line of 2014 starts there, while that of 2015 has its first value
    // at index 0, January.
    EXPECT_TRUE(curves.HasValueAt(1, 10));
    EXPECT_TRUE(curves.HasValueAt(2, 0));
  }
  // One calendar year takes the middle of the gradient; no active
  // dataset leaves the plot empty.
  aeolyx_engine_lib::CDataFrame& frame = mast.m_frame;
  // November's 2,304 steps are 16 days, so the data starts on the 15th. Cut to 30 days, or 4,320
  // steps, it ends on 14 December and lies within 2014. The units are not generated again, as the
  // span is read from the frame.
  frame.GetNumberOfTimeStepsForWriting(aeolyx_engine_lib::TestWriteKey()) = 30 * 144;
  fromFrame.SetData(byYearAndMonth, byMonth, frame, kRate);
  ASSERT_EQ(fromFrame.GetCurvilinearPlot().GetSeriesCount(), 2u);
  EXPECT_EQ(fromFrame.GetCurvilinearPlot().GetSeriesColor(1),
            static_cast<platform::ColorRef>(utilities::GetColourGradient(gold, darkRed, 3)[1]));
  // With its only dataset inactive the workbook has no span, so the three lines drawn above must
  // go.
  mast.m_workbook.GetDataset("Mast")->m_bActive = false;
  fromWorkbook.SetData(byYearAndMonth, byMonth, mast.m_workbook, kRate);
  EXPECT_EQ(fromWorkbook.GetCurvilinearPlot().GetSeriesCount(), 0u);
}

// Covers the three remaining plots: bins of another column, heights, and the rose by sector.
TEST(DataRecoveryPlot, BinsHeightsAndSectors) {
  CDataRecoveryMast mast;
  CVizadivaSettings binned = mast.Settings({"Spd80b"});
  binned.m_kBinColumn = mast.Key("Dir");
  aeolyx_engine_lib::CVizadivaDataRecoveryByBin byBin;
  ASSERT_TRUE(byBin.Generate(mast.m_workbook, binned));
  CPlotDataRecoveryByBin bins;
  bins.SetData(byBin, mast.m_workbook, kRate);
  const plotting::MPlotCurvilinear& binCurves = bins.GetCurvilinearPlot();
  ASSERT_EQ(binCurves.GetSeriesCount(), 2u);
  // The next check reads edges 1 and 2, so the test stops if the binning gave fewer than two bins.
  ASSERT_GE(byBin.m_afBinEdges.size(), 3u);
  // A bin's point lies halfway between its edges: with edges at 10 and 20 it would be at 15.
  EXPECT_FLOAT_EQ(binCurves.GetXValue(1, 1), (byBin.m_afBinEdges[1] + byBin.m_afBinEdges[2]) / 2.0f);
  EXPECT_EQ(binCurves.GetTitle(), "Data Recovery Rate vs. " + byBin.m_sBinColumnLabel);
  EXPECT_EQ(binCurves.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), byBin.m_sBinColumnLabel);

  aeolyx_engine_lib::CVizadivaDataRecoveryByHeight byHeight;
  // The columns are not given in order of height and two of them share 80 m. The plot must still
  // have one point per height, in ascending order.
  ASSERT_TRUE(byHeight.Generate(mast.m_workbook, mast.Settings({"Spd80", "Spd60", "Spd80b"})));
  CPlotDataRecoveryByHeight heights;
  heights.SetPlotSize(500, 300);
  heights.SetData(byHeight, kValid);
  // There is no separate line for all columns here, as each point already stands for the columns
  // at one height.
  ASSERT_EQ(heights.GetSeriesCount(), 1u);
  EXPECT_EQ(heights.GetXValueList(0), (std::vector<float>{60.0f, 80.0f}));
  // The iced first day at 60 m is not counted.
  EXPECT_FLOAT_EQ(heights.GetRawYValue(0, 0),
                  static_cast<float>(kMastSteps - aeolyx_engine_lib::testing::kStepsPerDay));
  EXPECT_EQ(heights.GetSeriesLabel(0), "Valid Data Points");
  EXPECT_EQ(heights.GetSeriesColor(0), platform::MakeColorRef(171, 69, 96));
  EXPECT_EQ(heights.GetTitle(), "Valid Data Points vs. Height");
  EXPECT_EQ(heights.GetRectangularSettings().GetText(plotting::TEXT_X_UNITS), byHeight.m_sHeightUnits);

  CVizadivaSettings sectored = mast.Settings({"Spd80b", "Spd80"});
  sectored.m_kWDColumn = mast.Key("Dir");
  // Each series of the rose then has four values, which keeps the list expected at the end short.
  sectored.m_iSectors = 4;
  aeolyx_engine_lib::CVizadivaDataRecoveryBySector bySector;
  ASSERT_TRUE(bySector.Generate(mast.m_workbook, sectored));
  bySector.m_sFilterDescription = "Winter";
  CPlotDataRecoveryBySector rose;
  rose.SetData(bySector, mast.m_workbook, kRate);
  const plotting::MPlotRose& roseData = rose.GetRose();
  ASSERT_EQ(roseData.GetSeriesCount(), 3u);
  // Unlike the titles by hour or month, this one does not name the interval: the filter's text
  // follows the quantity directly.
  EXPECT_EQ(roseData.GetTitle(), "Data Recovery Rate, Winter");
  EXPECT_EQ(roseData.GetPolarSettings().GetRadialUnitsText(), "%");
  const auto& channels = roseData.GetRoseSettings().m_channels;
  EXPECT_EQ(channels[0].GetText(), "All selected columns");
  // ExpectLineWidths takes a curvilinear plot, so the widths of the rose are checked here by hand
  // under the same rule.
  EXPECT_EQ(channels[0].m_iLineWidth, 3);
  EXPECT_EQ(channels[2].m_iLineWidth, 1);
  // Spd80b has a value at each step, so its rate is 100 percent in all four sectors.
  EXPECT_EQ(roseData.GetData().m_series[1].m_values, (std::vector<float>(4, 100.0f)));
}

}  // namespace data_recovery_test
}  // namespace ui
