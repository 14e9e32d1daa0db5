/*
 * Builds inflow-angle results by hand, without running an analysis, and checks what the speed,
 * month and hour plots make of them. FillBin writes each figure as a formula of its period and
 * pair, and Expected repeats the same formulas, so the two must change together. SResults joins
 * settings and bins into one result per kind of period. The tests pass these results to SetData
 * and read the curvilinear plot back, with ExpectSeries doing the comparison that the three kinds
 * share.
 */
#include "ui/plots/plot_inflow_angle_by_period.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbulence/vizadiva_inflow_angle.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace ui {
namespace inflow_angle_by_period_test {

using aeolyx_engine_lib::CVizadivaInflowAngle;
using aeolyx_engine_lib::CVizadivaInflowAngleBin;
using aeolyx_engine_lib::MissingValue;
using plotting::MPlotCurvilinear;

constexpr platform::ColorRef kFirstColor = platform::MakeColorRef(200, 40, 40);
constexpr platform::ColorRef kSecondColor = platform::MakeColorRef(40, 40, 200);

// Two sensor pairs, named after their vertical sensors.
void SetPairs(CVizadivaInflowAngle& result, const aeolyx_engine_lib::CDataFrame& frame, std::size_t pairs = 2) {
  // The settings must exist before the loop, which appends its pairs through this pointer.
  result.m_pSettings = std::make_unique<aeolyx_engine_lib::CVizadivaSettingsInflowAngle>(frame);
  // Both arrays hold two entries, so pairs may be 0, 1 or 2; a larger number would read past their
  // ends.
  const char* labels[] = {"VWS 80 m", "VWS 60 m"};
  const platform::ColorRef colors[] = {kFirstColor, kSecondColor};
  for (std::size_t i = 0; i < pairs; ++i) {
    aeolyx_engine_lib::CVizadivaSettingsInflowAngle::CSensorPair& pair =
        result.m_pSettings->m_aSensorPairs.emplace_back();
    pair.m_sHWSLabel = "HWS";
    pair.m_sVWSLabel = labels[i];
    // The colour is cast to a signed integer here, and ExpectSeries expects the original ColorRef
    // back from the plot.
    pair.m_iVWSColor = static_cast<std::int32_t>(colors[i]);
  }
}

// Period p, pair c: count 100 p + c, horizontal p + c, vertical
// 0.1 (p - c), angle p - 10 c.
void FillBin(CVizadivaInflowAngleBin& bin, std::size_t p, std::size_t pairs) {
  // The four lists grow in step, so index c means the same pair in each. Entries are appended, so
  // a bin that already holds figures must be cleared first. For p = 3 and c = 1 the bin gets count
  // 301, horizontal 4, vertical 0.2 and angle -7.
  for (std::size_t c = 0; c < pairs; ++c) {
    const auto fp = static_cast<float>(p);
    const auto fc = static_cast<float>(c);
    bin.m_anCounts.push_back(100 * p + c);
    bin.m_afFirstMeans.push_back(fp + fc);
    bin.m_afSecondMeans.push_back(0.1f * (fp - fc));
    bin.m_afAngles.push_back(fp - 10.0f * fc);
  }
}

float Expected(std::int32_t quantity, std::size_t p, std::size_t c) {
  const auto fp = static_cast<float>(p);
  const auto fc = static_cast<float>(c);
  switch (quantity) {
    case 0:
      return fp + fc;
    case 1:
      return 0.1f * (fp - fc);
    case 2:
      return fp - 10.0f * fc;
    // Any quantity other than 0 to 2 means the count, so quantity 9 at p = 14, c = 1 gives 1401
    // just as quantity 3 does.
    default:
      return static_cast<float>(100 * p + c);
  }
}

struct SResults {
  // Declared first and so destroyed last: the settings of the three results are built from a data
  // frame added to this workbook.
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CVizadivaInflowAngleBySpeed bySpeed;
  aeolyx_engine_lib::CVizadivaInflowAngleByMonth byMonth;
  aeolyx_engine_lib::CVizadivaInflowAngleByHour byHour;

  explicit SResults(std::size_t pairs = 2) {
    const aeolyx_engine_lib::CDataFrame& frame =
        *aeolyx_engine_lib::testing::AddDataset(workbook, "Mast", nullptr, 0).m_pDataFrame;
    SetPairs(bySpeed, frame, pairs);
    SetPairs(byMonth, frame, pairs);
    SetPairs(byHour, frame, pairs);
    // Speed bins are appended and need a centre, p + 0.5; the month and hour bins are already
    // there and are filled by index.
    for (std::size_t p = 0; p < 15; ++p) {
      aeolyx_engine_lib::CVizadivaInflowAngleBySpeedBin& bin = bySpeed.m_aBins.emplace_back();
      bin.m_fCentre = static_cast<float>(p) + 0.5f;
      FillBin(bin, p, pairs);
    }
    for (std::size_t p = 0; p < 12; ++p) {
      FillBin(byMonth.m_aBins[p], p, pairs);
    }
    for (std::size_t p = 0; p < 24; ++p) {
      FillBin(byHour.m_aBins[p], p, pairs);
    }
  }
};

void ExpectSeries(const MPlotCurvilinear& plot, std::int32_t quantity, std::size_t periods) {
  // The size checks are assertions because the indexing below relies on them. A failed one leaves
  // this function only, so the calling test carries on with its next plot.
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  for (std::size_t c = 0; c < 2; ++c) {
    EXPECT_EQ(plot.GetSeriesLabel(c), c == 0 ? "VWS 80 m" : "VWS 60 m");
    EXPECT_EQ(plot.GetSeriesColor(c), c == 0 ? kFirstColor : kSecondColor);
    EXPECT_EQ(plot.GetLineStyle(c), plotting::STYLE_LINE);
    ASSERT_EQ(plot.GetYValueList(c).size(), periods);
    for (std::size_t p = 0; p < periods; ++p) {
      EXPECT_FLOAT_EQ(plot.GetRawYValue(c, p), Expected(quantity, p, c)) << c << " " << p;
    }
  }
}

TEST(InflowAnglePlots, EachQuantityWithItsTextsOverSpeedsMonthsAndHours) {
  struct SCase {
    std::int32_t quantity;
    const char* title;
    const char* axis;
  };
  const SCase cases[] = {
      {0, "Mean Horizontal Wind Speed", "Mean Horizontal Wind Speed (m/s)"},
      {1, "Mean Vertical Wind Speed", "Mean Vertical Wind Speed (m/s)"},
      {2, "Mean Inflow Angle", "Mean Inflow Angle (\u00b0)"},
      {3, "Number of Time Steps", "Number of Time Steps"},
      {9, "Number of Time Steps", "Number of Time Steps"},
  };
  const SResults results;
  for (const SCase& c : cases) {
    // Names the quantity in each failure message, as the same checks run for all five cases.
    SCOPED_TRACE(c.quantity);
    CPlotInflowAngleBySpeed bySpeed;
    bySpeed.SetData(results.bySpeed, c.quantity);
    CPlotInflowAngleByMonth byMonth;
    byMonth.SetData(results.byMonth, c.quantity);
    CPlotInflowAngleByHour byHour;
    byHour.SetData(results.byHour, c.quantity);
    for (MPlotCurvilinear* plot :
         {&bySpeed.GetCurvilinearPlot(), &byMonth.GetCurvilinearPlot(), &byHour.GetCurvilinearPlot()}) {
      EXPECT_EQ(plot->GetTitle(), c.title);
      EXPECT_EQ(plot->GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), c.axis);
    }
    ExpectSeries(bySpeed.GetCurvilinearPlot(), c.quantity, 15);
    ExpectSeries(byMonth.GetCurvilinearPlot(), c.quantity, 12);
    ExpectSeries(byHour.GetCurvilinearPlot(), c.quantity, 24);
  }
}

TEST(InflowAnglePlots, SpeedsAtBinCentresMonthsOnTheMonthAxisHoursFixedToTheDay) {
  const SResults results;
  CPlotInflowAngleBySpeed bySpeed;
  bySpeed.SetData(results.bySpeed, 2);
  // Read from the second series, to show that its points lie at the bin centres too.
  const std::vector<float>& speeds = bySpeed.GetCurvilinearPlot().GetXValueList(1);
  ASSERT_EQ(speeds.size(), 15u);
  EXPECT_FLOAT_EQ(speeds.front(), 0.5f);
  EXPECT_FLOAT_EQ(speeds.back(), 14.5f);
  EXPECT_EQ(bySpeed.GetCurvilinearPlot().GetRectangularSettings().GetText(plotting::TEXT_X_UNITS), "m/s");

  CPlotInflowAngleByMonth byMonth;
  byMonth.SetData(results.byMonth, 2);
  const MPlotCurvilinear& months = byMonth.GetCurvilinearPlot();
  EXPECT_TRUE(months.m_bMonthAxis);
  // With no x values of their own, the months take their positions from the month axis, so the
  // check below asks for a single position instead of a list.
  EXPECT_FALSE(months.HasOwnXValues());
  // January sits in the middle of the first month.
  EXPECT_FLOAT_EQ(months.GetXValue(0, 0), 0.5f);

  // Counts in the thousands keep the hour axis at the day.
  CPlotInflowAngleByHour byHour;
  // Quantity 3 gives values up to 2301 (hour 23, second pair), far beyond the 0 to 24 that the x
  // range must keep.
  byHour.SetData(results.byHour, 3);
  const MPlotCurvilinear& hours = byHour.GetCurvilinearPlot();
  const std::vector<float>& middles = hours.GetXValueList(0);
  ASSERT_EQ(middles.size(), 24u);
  EXPECT_FLOAT_EQ(middles.front(), 0.5f);
  EXPECT_FLOAT_EQ(middles.back(), 23.5f);
  EXPECT_FLOAT_EQ(hours.GetXMin(), 0.0f);
  EXPECT_FLOAT_EQ(hours.GetXMax(), 24.0f);
  EXPECT_EQ(hours.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), "Hour of Day");
}

TEST(InflowAnglePlots, NoSensorPairsGiveAnEmptyPlotWithItsTitles) {
  // The bins exist here but hold empty lists, and the settings were given no pair.
  const SResults results(0);
  CPlotInflowAngleByHour byHour;
  byHour.SetData(results.byHour, 2);
  EXPECT_EQ(byHour.GetCurvilinearPlot().GetSeriesCount(), 0u);
  EXPECT_EQ(byHour.GetCurvilinearPlot().GetTitle(), "Mean Inflow Angle");
  // This result has been through neither SetPairs nor FillBin, and SetData must still cope with
  // it.
  aeolyx_engine_lib::CVizadivaInflowAngleBySpeed unset;
  CPlotInflowAngleBySpeed bySpeed;
  bySpeed.SetData(unset, 0);
  EXPECT_EQ(bySpeed.GetCurvilinearPlot().GetSeriesCount(), 0u);
}

// A month holding figures of the first pair only leaves a gap in the
// second pair's line, which keeps one value per month.
TEST(InflowAnglePlots, APeriodShortOfAPairIsAGapInItsLine) {
  SResults results;
  for (std::size_t month : {3u, 7u}) {
    CVizadivaInflowAngleBin& bin = results.byMonth.m_aBins[month];
    // FillBin appends, so without clearing, the old figure of the second pair would stay at index
    // 1 and no gap would arise.
    bin.Clear();
    FillBin(bin, month, 1);
  }
  // One measured figure and one count: a missing count must also become a gap and not a zero.
  for (const std::int32_t quantity : {2, 3}) {
    SCOPED_TRACE(quantity);
    CPlotInflowAngleByMonth byMonth;
    byMonth.SetData(results.byMonth, quantity);
    const MPlotCurvilinear& plot = byMonth.GetCurvilinearPlot();
    ASSERT_EQ(plot.GetYValueList(1).size(), 12u);
    for (std::size_t p = 0; p < 12; ++p) {
      const bool gap = p == 3 || p == 7;
      // Exact comparison works for both branches, since the angles and counts are whole numbers;
      // month 4 of the second pair, for example, expects an angle of -6 or a count of 401.
      EXPECT_EQ(plot.GetRawYValue(1, p), gap ? MissingValue : Expected(quantity, p, 1)) << p;
      EXPECT_EQ(plot.HasValueAt(1, p), !gap) << p;
      EXPECT_FLOAT_EQ(plot.GetRawYValue(0, p), Expected(quantity, p, 0)) << p;
    }
  }
}

}  // namespace inflow_angle_by_period_test
}  // namespace ui
