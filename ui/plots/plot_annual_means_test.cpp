/*
 * Feeds CPlotAnnualMeans with known functions of time and checks the curves it draws. SPeriods
 * prepares both inputs together: it fills the periods from a function of the decimal year, then
 * runs the trend tests on the series those periods give. As the functions are straight, kinked or
 * stepped, the end points of the fitted lines are known in advance. The tests read positions, raw
 * values, colours and titles back through GetCurvilinearPlot, first for the two SetData forms and
 * then for series added one by one.
 */
#include "ui/plots/plot_annual_means.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/longterm/vizadiva_trend_tests.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_quarterly.h"

namespace ui {
namespace annual_means_test {

using aeolyx_engine_lib::CVizadivaPeriodStats;
using aeolyx_engine_lib::CVizadivaTrendTests;

// The raw y value of a period that is a gap.
constexpr float kMissing = -999999.0f;
// Floats near 2000 are about 0.00012 apart. Times 12 months a year that is about 0.0015 on the
// period scale, so converted positions cannot be compared much more tightly.
constexpr float kTolerance = 2e-3f;
constexpr platform::ColorRef kBlue = platform::MakeColorRef(0, 0, 220);

// Periods from a first one on, each filled with a value of its decimal
// year; the listed periods fall below the coverage.
struct SPeriods {
  // The first period counts from 0 within its year, and later ones may run into the next: year
  // 2012 with first 2 reaches index 12 at the eleventh period, which is January 2013. Entries of
  // the sparse list are positions from 0 and must be below the count.
  SPeriods(std::unique_ptr<CVizadivaPeriodStats> unit, std::int32_t year, std::int32_t first, std::size_t count,
           float (*value)(float), std::vector<std::size_t> sparse = {})
      : m_pUnit(std::move(unit)) {
    // The argument has already been moved from, so the body has to work through the member.
    m_pUnit->ResizePeriods(count, 600000000);
    const std::int32_t perYear = m_pUnit->m_nPeriodKind == CVizadivaPeriodStats::MONTHS     ? 12
                                 : m_pUnit->m_nPeriodKind == CVizadivaPeriodStats::QUARTERS ? 4
                                                                                            : 1;
    for (std::size_t i = 0; i < count; ++i) {
      auto& period = m_pUnit->m_Periods[i];
      const std::int32_t index = first + static_cast<std::int32_t>(i);
      period.m_nYear = year + index / perYear;
      if (perYear == 12) {
        period.m_nMonth = index % 12 + 1;
      } else if (perYear == 4) {
        // Quarters are stored from 0, unlike the months, which are stored from 1.
        period.m_nQuarter = index % 4;
      }
      period.m_Stats.m_nCount = 10;
      // The calendar fields have to be set before this, as the decimal year depends on them.
      period.m_Stats.m_fMean = value(period.GetDecimalYear());
      period.m_fDataCoverage = 100.0f;
    }
    for (std::size_t i : sparse) {
      // Only the coverage drops while count and mean stay, so it is the minimum coverage alone
      // that turns the period into a gap.
      m_pUnit->m_Periods[i].m_fDataCoverage = 10.0f;
    }
    std::vector<float> x;
    std::vector<float> y;
    // The same minimum as the tests pass to the plot, so that the fits and the drawn data rest on
    // the same periods.
    m_pUnit->GetSeries(80.0f, x, y);
    const std::int32_t kind = perYear == 12  ? aeolyx_engine_lib::TREND_PERIOD_MONTHLY
                              : perYear == 4 ? aeolyx_engine_lib::TREND_PERIOD_QUARTERLY
                                             : aeolyx_engine_lib::TREND_PERIOD_ANNUAL;
    // The kind given here is the one the plot takes from the trend tests to choose its axis and
    // title.
    m_trends.Generate(x, y, 0, kind);
  }
  std::unique_ptr<CVizadivaPeriodStats> m_pUnit;
  CVizadivaTrendTests m_trends;
};

// Has the value 3 at 2000, so 2001.5 gives 3.75. The points lie exactly on a line, so the linear
// fit must return that line even with a period left out.
float Rising(float x) { return 3.0f + 0.5f * (x - 2000.0f); }

TEST(AnnualMeansPlot, PeriodMeansWithTheLinearFitOnThePeriodScale) {
  struct SCase {
    const char* name;
    // A factory, because SPeriods takes ownership of the unit and needs a new one for each case.
    std::function<std::unique_ptr<CVizadivaPeriodStats>()> make;
    std::int32_t year;
    std::int32_t first;
    std::size_t count;
    const char* title;
    const char* axis;
    std::int32_t firstMonth;
    std::int32_t firstQuarter;
    // The middle of the last period, which is the count minus 0.5.
    float lastX;
  };
  const SCase cases[] = {
      {"years", [] { return std::make_unique<aeolyx_engine_lib::CVizadivaPeriodStatsAnnual>(); }, 2001, 0, 10,
       "Annual Means of 'WS 80 m'", "Annual Mean", -1, -1, 9.5f},
      // March 2012 to February 2013.
      {"months", [] { return std::make_unique<aeolyx_engine_lib::CVizadivaPeriodStatsMonthly>(); }, 2012, 2, 12,
       "Monthly Means of 'WS 80 m'", "Monthly Mean", 3, -1, 11.5f},
      // The third quarter of 2010 to the fourth of 2011: the plot counts
      // quarters from 1.
      {"quarters", [] { return std::make_unique<aeolyx_engine_lib::CVizadivaPeriodStatsQuarterly>(); }, 2010, 2, 6,
       "Quarterly Means of 'WS 80 m'", "Quarterly Mean", -1, 3, 5.5f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The second period is the sparse one, so the first and last still have data and the fit spans
    // the whole axis.
    SPeriods periods(c.make(), c.year, c.first, c.count, Rising, {1});
    CPlotAnnualMeans plot;
    ASSERT_TRUE(plot.Create(nullptr, {0, 0, 600, 400}));
    plot.SetData(*periods.m_pUnit, periods.m_trends, "WS 80 m", "m/s", kBlue, 80.0f);
    const plotting::MPlotCurvilinear& curves = plot.GetCurvilinearPlot();
    ASSERT_EQ(curves.GetSeriesCount(), 2u);
    EXPECT_EQ(curves.m_nFirstYear, c.year);
    EXPECT_EQ(curves.m_nFirstMonth, c.firstMonth);
    EXPECT_EQ(curves.m_nFirstQuarter, c.firstQuarter);
    EXPECT_EQ(curves.GetTitle(), c.title);
    EXPECT_EQ(curves.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), c.axis);
    // The data at the period middles, the sparse period a gap.
    EXPECT_EQ(curves.GetSeriesLabel(0), "Data");
    EXPECT_EQ(curves.GetSeriesColor(0), kBlue);
    EXPECT_FLOAT_EQ(curves.GetXValue(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(curves.GetXValue(0, c.count - 1), c.lastX);
    EXPECT_FLOAT_EQ(curves.GetRawYValue(0, 1), kMissing);
    const auto& data = curves.GetCurvilinearSettings().m_channels[0];
    EXPECT_EQ(data.m_eSeriesKind, plotting::STYLE_LINE_AND_MARKERS);
    EXPECT_EQ(data.m_iMarkerSize, 5);
    EXPECT_EQ(data.m_iMarkerType, 1);
    // The fit recovers the line through the means, from the first period
    // to the last.
    EXPECT_EQ(curves.GetSeriesLabel(1), "Linear Fit");
    EXPECT_EQ(curves.GetSeriesColor(1), platform::ColorRef{0});
    EXPECT_EQ(curves.GetSeriesUnits(1), "m/s");
    const std::vector<float>& fitX = curves.GetXValueList(1);
    // A straight line is drawn from its two ends alone.
    ASSERT_EQ(fitX.size(), 2u);
    EXPECT_NEAR(fitX[0], 0.5f, kTolerance);
    EXPECT_NEAR(fitX[1], c.lastX, kTolerance);
    // The table leaves -1 for a number that does not apply, so whichever is positive tells the
    // kind.
    const float perYear = c.firstMonth > 0 ? 12.0f : (c.firstQuarter > 0 ? 4.0f : 1.0f);
    const float firstYear = periods.m_pUnit->m_Periods.front().GetDecimalYear();
    EXPECT_NEAR(curves.GetRawYValue(1, 0), Rising(firstYear), 1e-3f);
    // Goes back from a position to the decimal year. In the annual case (9.5 - 0.5) / 1 is 9 years
    // after 2001.5, and Rising gives 8.25 at 2010.5.
    EXPECT_NEAR(curves.GetRawYValue(1, 1), Rising(firstYear + (c.lastX - 0.5f) / perYear), 1e-3f);
    EXPECT_EQ(plot.GetLegendButtonCount(), 2u);
  }
}

TEST(AnnualMeansPlot, NoValidRegressionLeavesTheDataAlone) {
  // One period with data: no line can be fitted.
  SPeriods periods(std::make_unique<aeolyx_engine_lib::CVizadivaPeriodStatsAnnual>(), 2001, 0, 3, Rising, {0, 2});
  CPlotAnnualMeans plot;
  plot.SetData(*periods.m_pUnit, periods.m_trends, "WS", "m/s", kBlue, 80.0f);
  ASSERT_EQ(plot.GetCurvilinearPlot().GetSeriesCount(), 1u);
  EXPECT_EQ(plot.GetCurvilinearPlot().GetSeriesLabel(0), "Data");
  // Nothing at all clears the plot and keeps the titles.
  plot.SetData(aeolyx_engine_lib::CVizadivaPeriodStatsAnnual(), periods.m_trends, "Other", "m/s", kBlue, 80.0f);
  EXPECT_EQ(plot.GetCurvilinearPlot().GetSeriesCount(), 0u);
  EXPECT_EQ(plot.GetCurvilinearPlot().GetTitle(), "Annual Means of 'WS'");
}

// Twenty years, 1991 to 2010: rising by 0.1 a year to 2000 and by 0.4 a
// year from there, continuously.
float Kinked(float x) { return x <= 2000.5f ? 5.0f + 0.1f * (x - 1991.5f) : 5.9f + 0.4f * (x - 2000.5f); }
// Flat at 5 to 2000 and flat at 8 from 2001.
float Stepped(float x) { return x < 2001.0f ? 5.0f : 8.0f; }

TEST(AnnualMeansPlot, TrendTestsWithTheirSolowAndEasterlingPetersonLines) {
  SPeriods kinked(std::make_unique<aeolyx_engine_lib::CVizadivaPeriodStatsAnnual>(), 1991, 0, 20, Kinked);
  CPlotAnnualMeans plot;
  plot.SetData(kinked.m_trends, "WS 80 m", "m/s", kBlue);
  const plotting::MPlotCurvilinear& curves = plot.GetCurvilinearPlot();
  // Only a lower bound, because an Easterling-Peterson line may follow the Solow line for these
  // data; the test does not depend on it.
  ASSERT_GE(curves.GetSeriesCount(), 2u);
  EXPECT_EQ(curves.GetTitle(), "Annual Means of 'WS 80 m'");
  EXPECT_EQ(curves.GetCurvilinearSettings().m_channels[0].m_eSeriesKind, plotting::STYLE_MARKERS);
  EXPECT_EQ(curves.GetCurvilinearSettings().m_channels[0].m_iMarkerSize, 5);
  // The two pieces are the two lines the data follow, joined at the kink.
  ASSERT_EQ(curves.GetSeriesLabel(1), "Solow Fit");
  EXPECT_EQ(curves.GetSeriesColor(1), platform::MakeColorRef(153, 131, 169));
  const std::vector<float>& solowX = curves.GetXValueList(1);
  // Start, kink and end. The axis begins at 1991, so the kink at 2000.5 lies at 9.5.
  ASSERT_EQ(solowX.size(), 3u);
  EXPECT_NEAR(solowX[0], 0.5f, kTolerance);
  EXPECT_NEAR(solowX[1], 9.5f, kTolerance);
  EXPECT_NEAR(solowX[2], 19.5f, kTolerance);
  EXPECT_NEAR(curves.GetRawYValue(1, 0), 5.0f, 1e-3f);
  EXPECT_NEAR(curves.GetRawYValue(1, 1), 5.9f, 1e-3f);
  EXPECT_NEAR(curves.GetRawYValue(1, 2), 9.9f, 1e-3f);

  SPeriods stepped(std::make_unique<aeolyx_engine_lib::CVizadivaPeriodStatsAnnual>(), 1991, 0, 20, Stepped);
  // A break put on the first year draws no Solow line; the E-P line stays.
  auto& solow = stepped.m_trends.m_SolowTest;
  // A negative index would turn into a huge one in the cast that follows, so the test has to stop
  // here.
  ASSERT_GE(solow.m_iBestCandidate, 0);
  solow.m_aCandidates[static_cast<std::size_t>(solow.m_iBestCandidate)].m_fBreakX = 1991.5f;
  plot.SetData(stepped.m_trends, "WS 80 m", "m/s", kBlue);
  // The series of the first SetData must be gone, which leaves the data and a single line.
  ASSERT_EQ(curves.GetSeriesCount(), 2u);
  ASSERT_EQ(curves.GetSeriesLabel(1), "E-P Fit");
  EXPECT_EQ(curves.GetSeriesColor(1), platform::MakeColorRef(101, 170, 119));
  // Each side of the step is flat at its level; the break lies between
  // 2000 and 2001, a gap between the lines.
  const std::vector<float>& x = curves.GetXValueList(1);
  // Two points for each flat line and one without a value between them, which keeps the lines from
  // being joined.
  ASSERT_EQ(x.size(), 5u);
  EXPECT_NEAR(x[0], 0.5f, kTolerance);
  EXPECT_NEAR(x[4], 19.5f, kTolerance);
  // The first line may end anywhere from the last low year, 2000.5, to the first high one, 2001.5.
  EXPECT_GE(x[1], 9.5f - kTolerance);
  EXPECT_LE(x[1], 10.5f + kTolerance);
  EXPECT_NEAR(curves.GetRawYValue(1, 0), 5.0f, 1e-3f);
  EXPECT_NEAR(curves.GetRawYValue(1, 1), 5.0f, 1e-3f);
  EXPECT_FALSE(curves.HasValueAt(1, 2));
  EXPECT_NEAR(curves.GetRawYValue(1, 3), 8.0f, 1e-3f);
  EXPECT_NEAR(curves.GetRawYValue(1, 4), 8.0f, 1e-3f);
}

TEST(AnnualMeansPlot, AddedSeriesFollowTheCalendarModeOfThePlot) {
  SPeriods stepped(std::make_unique<aeolyx_engine_lib::CVizadivaPeriodStatsAnnual>(), 1991, 0, 20, Stepped);
  const auto& easterlingPeterson = stepped.m_trends.m_EasterlingPetersonTest;
  // Without a calendar mode the line has no scale and is left out.
  CPlotAnnualMeans bare;
  bare.AddEasterlingPetersonFit(easterlingPeterson, "m/s");
  EXPECT_EQ(bare.GetCurvilinearPlot().GetSeriesCount(), 0u);

  CPlotAnnualMeans plot;
  const plotting::MPlotCurvilinear& curves = plot.GetCurvilinearPlot();
  // Has to come first, because it sets the year mode from which the fitted line gets its scale.
  plot.AddPeriodMeansSeries(*stepped.m_pUnit, "Means", "m/s", 80.0f);
  plot.AddEasterlingPetersonFit(easterlingPeterson, "m/s");
  ASSERT_EQ(curves.GetSeriesCount(), 2u);
  EXPECT_TRUE(curves.m_bYearAxis);
  EXPECT_EQ(curves.m_nFirstYear, 1991);
  EXPECT_EQ(curves.GetSeriesColor(0), platform::MakeColorRef(31, 119, 180));
  // This series is converted from decimal years instead of numbered, hence the tolerance.
  EXPECT_NEAR(curves.GetXValue(0, 0), 0.5f, kTolerance);
  EXPECT_EQ(curves.GetSeriesLabel(1), "E-P Fit");
  // Black here, whereas the SetData form for trend tests draws the same fit in a colour of its
  // own.
  EXPECT_EQ(curves.GetSeriesColor(1), platform::ColorRef{0});
  EXPECT_NEAR(curves.GetXValueList(1).back(), 19.5f, kTolerance);

  // Quarterly values set the quarter mode, and a second series keeps it.
  CPlotAnnualMeans quarters;
  const plotting::MPlotCurvilinear& quarterCurves = quarters.GetCurvilinearPlot();
  // 0.625 * 4 = 2.5 is truncated to 2, so the axis begins with quarter 3 and its origin is 2010.5.
  quarters.AddQuarterlySeries({2010.625f, 2010.875f, 2011.125f}, {1, 2, 3}, "Q", "m/s", kBlue);
  // Taken alone, this value would start the axis at 2011 and lie at 0.5. The 2.5 expected below
  // shows that the origin of the first call is kept.
  quarters.AddQuarterlySeries({2011.125f}, {3}, "Later", "m/s", kBlue);
  EXPECT_TRUE(quarterCurves.m_bQuarterAxis);
  EXPECT_EQ(quarterCurves.m_nFirstYear, 2010);
  EXPECT_EQ(quarterCurves.m_nFirstQuarter, 3);
  EXPECT_NEAR(quarterCurves.GetXValue(0, 2), 2.5f, kTolerance);
  EXPECT_NEAR(quarterCurves.GetXValue(1, 0), 2.5f, kTolerance);
}

}  // namespace annual_means_test
}  // namespace ui
