/*
 * Checks which values, gaps, titles and axis settings the plots of aggregated means derive from a
 * result. MakeYears and MakeMonths build small results by hand through FillPeriods, a test hands
 * them to SetData, and the curves are then read back through GetCurvilinearPlot. ExpectValues
 * compares a series with a list that has one entry per calendar period from the start of the date
 * range. One sample column has a sparse period and the other starts late, so gaps from low
 * coverage and gaps from absent records are both covered.
 */
#include "ui/plots/plot_aggregated_means.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/periods/annual_means_caboodle.h"
#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace ui {
namespace aggregated_means_test {

using aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle;
using aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle;
using aeolyx_engine_lib::CVizadivaPeriodStats;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;
using aeolyx_engine_lib::testing_support::R;

// What GetRawYValue returns for a period that is a gap; the expected lists use it to hold the
// place of such a period.
constexpr float kMissing = -999999.0f;

// A period of a unit: its calendar fields, mean, count and coverage.
struct SPeriod {
  std::int32_t year;
  std::int32_t month;  // -1 for a year
  float mean;
  // The defaults describe a complete period: 100 records at 100 percent give 100 possible steps. A
  // case therefore spells out count and coverage only for a sparse period.
  std::uint64_t count = 100;
  float coverage = 100.0f;
};

// Gives the unit one record per listed period, in list order, and none for periods left out. The
// possible steps follow from count and coverage: 50 records at 50 percent make 50 * 100 / 50 = 100
// steps. The coverage has to be above zero, as it is the divisor.
void FillPeriods(CVizadivaPeriodStats& unit, std::int32_t type, const std::vector<SPeriod>& periods, float total) {
  unit.m_eMeasurementType = type;
  unit.ResizePeriods(periods.size(), 600000000);
  for (std::size_t i = 0; i < periods.size(); ++i) {
    auto& period = unit.m_Periods[i];
    period.m_nYear = periods[i].year;
    period.m_nMonth = periods[i].month;
    period.m_Stats.m_nCount = periods[i].count;
    period.m_Stats.m_fMean = periods[i].mean;
    period.m_fDataCoverage = periods[i].coverage;
    // The recovery reads the count against the possible steps.
    period.m_Stats.m_nPossibleTimeSteps =
        static_cast<std::uint64_t>(static_cast<float>(periods[i].count) * 100.0f / periods[i].coverage);
  }
  // The long-term mean by which the normalized annual and monthly values are divided: with a total
  // of 4, a mean of 5 is expected at 1.25.
  unit.m_Total.m_Stats.m_fMean = total;
  unit.m_Total.m_Stats.m_nCount = 1;
}

// 2018 to 2020: "A" has 2018, a 2019 below the coverage and 2020; "B"
// lacks 2018.
CVizadivaAnnualMeansCaboodle MakeYears(std::int32_t type) {
  CVizadivaAnnualMeansCaboodle result;
  result.m_eColumnType = type;
  // The end is exclusive, so the range holds the three years 2018, 2019 and 2020.
  result.m_DateRange = R("2018-01-01T00:00", "2021-01-01T00:00");
  // The 2019 record of A has a mean of 7 but a coverage of 50, so it must come out as a gap and
  // not as a value.
  result.m_fMinDataCoverage = 80.0f;
  result.m_sUnits = "m/s";
  result.m_aVizadivas.resize(2);
  FillPeriods(result.m_aVizadivas[0].m_Unit, type, {{2018, -1, 6.0f}, {2019, -1, 7.0f, 50, 50.0f}, {2020, -1, 8.0f}},
              7.0f);
  // B's first record belongs to the second year of the range. Its 5.0 is expected at 1.5, so the
  // plot has to place records by their year and not by their index.
  FillPeriods(result.m_aVizadivas[1].m_Unit, type, {{2019, -1, 5.0f}, {2020, -1, 4.0f}}, 4.0f);
  result.m_aVizadivas[0].m_sLabel = "A";
  result.m_aVizadivas[0].m_iColor = 0x0000FF;
  result.m_aVizadivas[1].m_sLabel = "B";
  result.m_aVizadivas[1].m_iColor = 0x00FF00;
  return result;
}

// Position i + 0.5 is the middle of the i-th period, so a list also pins where each period lies,
// gaps included. Values past the end of the list are not looked at. A failed ASSERT_LT leaves only
// this helper; the calling test goes on.
void ExpectValues(const plotting::MPlotCurvilinear& plot, std::size_t series, const std::vector<float>& values) {
  ASSERT_LT(series, plot.GetSeriesCount());
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_FLOAT_EQ(plot.GetXValue(series, i), static_cast<float>(i) + 0.5f) << i;
    EXPECT_FLOAT_EQ(plot.GetRawYValue(series, i), values[i]) << "series " << series << " period " << i;
  }
}

// Covers both annual plots with the same two columns, then a rebuild of the normalized one from a
// result without columns.
TEST(AggregatedMeansPlot, AnnualMeansAndTheirNormalizedFormPerYearOfTheRange) {
  CPlotAggregatedAnnualMeans annual;
  ASSERT_TRUE(annual.Create(nullptr, {0, 0, 600, 400}));
  annual.SetData(MakeYears(ToCode(EMeasurementType::HWS)));
  const plotting::MPlotCurvilinear& plot = annual.GetCurvilinearPlot();
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  ExpectValues(plot, 0, {6.0f, kMissing, 8.0f});
  ExpectValues(plot, 1, {kMissing, 5.0f, 4.0f});
  EXPECT_EQ(plot.GetSeriesLabel(1), "B");
  EXPECT_EQ(plot.GetSeriesColor(1), platform::ColorRef{0x00FF00});
  EXPECT_EQ(plot.GetSeriesUnits(0), "m/s");
  EXPECT_TRUE(plot.m_bYearAxis);
  EXPECT_EQ(plot.m_nFirstYear, 2018);
  EXPECT_EQ(annual.GetLegendButtonCount(), 2u);
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Annual Mean Wind Speed");
  EXPECT_EQ(plot.GetSettings().m_legend.m_nPlacement, plotting::MPlotSettings::LEGEND_INSIDE_BOTTOM_LEFT);
  // The line at 1 belongs to the ratio plots; plain means have none.
  EXPECT_TRUE(plot.m_yCustomLabels.empty());

  CPlotAggregatedNormalizedAnnualMeans normalized;
  normalized.SetData(MakeYears(ToCode(EMeasurementType::HWS)));
  // Taken once and read again after the second SetData, so the reference has to follow the
  // rebuild.
  const plotting::MPlotCurvilinear& ratios = normalized.GetCurvilinearPlot();
  // Each column is divided by its own total, A by 7 and B by 4, which gives B 5 / 4 = 1.25 and 4 /
  // 4 = 1. A gap stays the missing value and is not divided.
  ExpectValues(ratios, 0, {6.0f / 7.0f, kMissing, 8.0f / 7.0f});
  ExpectValues(ratios, 1, {kMissing, 1.25f, 1.0f});
  EXPECT_EQ(ratios.GetSeriesUnits(0), "");
  // The line at 1 stays single across rebuilds, also when nothing is drawn.
  CVizadivaAnnualMeansCaboodle empty = MakeYears(ToCode(EMeasurementType::HWS));
  // The column type stays set, so the title is still expected to name it although no series is
  // left.
  empty.m_aVizadivas.clear();
  normalized.SetData(empty);
  EXPECT_EQ(ratios.GetSeriesCount(), 0u);
  ASSERT_EQ(ratios.m_yCustomLabels.size(), 1u);
  EXPECT_FLOAT_EQ(ratios.m_yCustomLabels[0].fValue, 1.0f);
  EXPECT_EQ(ratios.GetTitle(), "Normalized Annual Mean Wind Speeds");
}

// The same plot is filled twice with different types, so the second SetData also has to undo the
// zero minimum that the first one brought.
TEST(AggregatedMeansPlot, AnnualSpeedsStartAtZeroAndOtherTypesFollowTheData) {
  CPlotAggregatedAnnualMeans annual;
  plotting::MPlotCurvilinear& plot = annual.GetCurvilinearPlot();
  // This plot is filled without a call to Create, so it gets its size here before the axis limits
  // are read.
  plot.SetPlotSize(500, 300);
  annual.SetData(MakeYears(ToCode(EMeasurementType::HWS)));
  EXPECT_FLOAT_EQ(plot.GetYMin(), 0.0f);
  // Many years still mark every point.
  CVizadivaAnnualMeansCaboodle many = MakeYears(ToCode(EMeasurementType::TMP));
  // The range now holds 41 years, with records for the last three only; the 38 years before them
  // are gaps.
  many.m_DateRange = R("1980-01-01T00:00", "2021-01-01T00:00");
  // A fixed maximum left on the axis must not survive the rebuild. With it the axis would reach
  // 100, while the drawn means lie between 4 and 8.
  plot.GetRectangularSettings().yAxis.fixedMaximum = true;
  plot.GetRectangularSettings().yAxis.maximum = 100.0f;
  annual.SetData(many);
  EXPECT_FALSE(plot.GetRectangularSettings().yAxis.fixedMinimum);
  EXPECT_FALSE(plot.GetRectangularSettings().yAxis.fixedMaximum);
  EXPECT_GT(plot.GetYMin(), 0.0f);
  EXPECT_LT(plot.GetYMax(), 100.0f);
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.m_nFirstYear, 1980);
  for (const auto& channel : plot.GetCurvilinearSettings().m_channels) {
    EXPECT_EQ(channel.m_eSeriesKind, plotting::STYLE_LINE_AND_MARKERS);
    EXPECT_EQ(channel.m_iMarkerSize, 5);
  }
}

// January to March 2020 by default: "A" has January (5), a February below
// the coverage (6) and March (7), rolling means 10, 11, 12; "B" only March.
CVizadivaMonthlyMeansCaboodle MakeMonths(std::int32_t type, const char* end = "2020-04-01T00:00") {
  // A later end adds calendar months without records, which lengthens the time axis but leaves the
  // drawn values as they are.
  CVizadivaMonthlyMeansCaboodle result;
  result.m_eColumnType = type;
  result.m_DateRange = R("2020-01-01T00:00", end);
  result.m_fMinDataCoverage = 80.0f;
  result.m_sUnits = "m/s";
  result.m_aVizadivas.resize(2);
  auto& a = result.m_aVizadivas[0].m_Unit;
  FillPeriods(a, type, {{2020, 1, 5.0f}, {2020, 2, 6.0f, 40, 40.0f}, {2020, 3, 7.0f}}, 5.0f);
  // One entry per record of A. February has a rolling mean of 11, yet its coverage of 40 is below
  // 80, so the rolling plots must leave it out too. B gets no such lists and is expected to show
  // nothing but gaps there.
  a.m_afRollingMeans = {10.0f, 11.0f, 12.0f};
  a.m_afRollingMeanRatios = {1.0f, 1.1f, 1.2f};
  FillPeriods(result.m_aVizadivas[1].m_Unit, type, {{2020, 3, 2.0f}}, 2.0f);
  result.m_aVizadivas[0].m_sLabel = "A";
  result.m_aVizadivas[1].m_sLabel = "B";
  return result;
}

TEST(AggregatedMeansPlot, MonthlyFormsDrawTheirValuesWithGaps) {
  struct SCase {
    const char* name;
    // Fills one of the plots below and returns its curves. The lambdas spell out the reference as
    // their return type, because a deduced type would be a plot by value and the caller would not
    // get the plot that was filled.
    std::function<const plotting::MPlotCurvilinear&(const CVizadivaMonthlyMeansCaboodle&)> build;
    std::vector<float> a;
    std::vector<float> b;
    const char* units;
    bool lineAtOne;
  };
  // Declared ahead of the table because the lambdas capture these plots by reference and the
  // returned curves belong to them.
  CPlotAggregatedMonthlyMeans means;
  CPlotAggregatedMonthlyMeans recovery;
  CPlotAggregatedNormalizedMonthlyMeans normalized;
  CPlotAggregated12MonthRollingMeans rolling;
  CPlotAggregatedNormalized12MonthRollingMeans rollingRatios;
  const SCase cases[] = {
      {"means",
       [&](const CVizadivaMonthlyMeansCaboodle& r) -> const plotting::MPlotCurvilinear& {
         means.SetData(r, false);
         return means.GetCurvilinearPlot();
       },
       {5.0f, kMissing, 7.0f},
       {kMissing, kMissing, 2.0f},
       "m/s",
       false},
      {"recovery",
       [&](const CVizadivaMonthlyMeansCaboodle& r) -> const plotting::MPlotCurvilinear& {
         // January has 100 records for 100 possible steps, hence 100 percent. February is a gap
         // here as well and not a 40, because the minimum coverage applies to the recovery too.
         recovery.SetData(r, true);
         return recovery.GetCurvilinearPlot();
       },
       {100.0f, kMissing, 100.0f},
       {kMissing, kMissing, 100.0f},
       "%",
       false},
      {"normalized",
       [&](const CVizadivaMonthlyMeansCaboodle& r) -> const plotting::MPlotCurvilinear& {
         // A's total is 5, so March becomes 7 / 5 = 1.4; B's single mean equals its total and
         // gives 1.
         normalized.SetData(r);
         return normalized.GetCurvilinearPlot();
       },
       {1.0f, kMissing, 1.4f},
       {kMissing, kMissing, 1.0f},
       "m/s",
       true},
      {"rolling",
       [&](const CVizadivaMonthlyMeansCaboodle& r) -> const plotting::MPlotCurvilinear& {
         rolling.SetData(r);
         return rolling.GetCurvilinearPlot();
       },
       {10.0f, kMissing, 12.0f},
       {kMissing, kMissing, kMissing},
       "m/s",
       false},
      {"rolling ratios",
       [&](const CVizadivaMonthlyMeansCaboodle& r) -> const plotting::MPlotCurvilinear& {
         // The expected ratios are those stored in the result. Dividing the rolling mean by the
         // total would give 10 / 5 = 2 for January instead of 1.
         rollingRatios.SetData(r);
         return rollingRatios.GetCurvilinearPlot();
       },
       {1.0f, kMissing, 1.2f},
       {kMissing, kMissing, kMissing},
       "m/s",
       true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const plotting::MPlotCurvilinear& plot = c.build(MakeMonths(ToCode(EMeasurementType::HWS)));
    ASSERT_EQ(plot.GetSeriesCount(), 2u);
    ExpectValues(plot, 0, c.a);
    ExpectValues(plot, 1, c.b);
    EXPECT_EQ(plot.GetSeriesUnits(0), c.units);
    EXPECT_EQ(plot.m_yCustomLabels.size(), c.lineAtOne ? 1u : 0u);
    EXPECT_TRUE(plot.m_bMonthAxis);
    EXPECT_EQ(plot.m_nFirstMonth, 1);
    EXPECT_EQ(plot.m_nFirstYear, 2020);
  }
}

// The two ranges lie on either side of the limit: 3 * 12 + 11 = 47 months are still marked, 4 * 12
// = 48 are a plain line. The length of the date range decides, since both cases hold the same few
// records.
TEST(AggregatedMeansPlot, MonthlyPointsAreMarkedOverFewerThanFourYears) {
  struct SCase {
    const char* end;
    std::size_t months;
    std::int32_t kind;
  };
  const SCase cases[] = {
      {"2023-12-01T00:00", 47, plotting::STYLE_LINE_AND_MARKERS},
      {"2024-01-01T00:00", 48, plotting::STYLE_LINE},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.months);
    CPlotAggregatedMonthlyMeans plot;
    plot.SetData(MakeMonths(ToCode(EMeasurementType::HWS), c.end), false);
    const plotting::MPlotCurvilinear& curves = plot.GetCurvilinearPlot();
    ASSERT_EQ(curves.GetSeriesCount(), 2u);
    // One position per month of the range, gaps included, although A has just three records.
    EXPECT_EQ(curves.GetXValueList(0).size(), c.months);
    for (const auto& channel : curves.GetCurvilinearSettings().m_channels) {
      EXPECT_EQ(channel.m_eSeriesKind, c.kind);
      if (c.kind == plotting::STYLE_LINE_AND_MARKERS) {
        EXPECT_EQ(channel.m_iMarkerSize, 5);
      }
    }
  }
}

// Type 0 stands for a column without a type name and gets the general wording. In this table the
// recovery plot has wording of its own for type 0 only.
TEST(AggregatedMeansPlot, AxisAndTitleNameTheColumnsType) {
  struct SCase {
    std::int32_t type;
    const char* annual;
    const char* normalizedMonthly;
    const char* recovery;
    const char* rolling;
  };
  const SCase cases[] = {
      {ToCode(EMeasurementType::HWS), "Annual Mean Wind Speed", "Normalized Monthly Mean Wind Speeds",
       "Monthly Mean Wind Speed", "12-Month Rolling Mean Wind Speed"},
      {ToCode(EMeasurementType::WD), "Annual Vector Mean Direction", "Normalized Monthly Vector Mean Directions",
       "Monthly Vector Mean Direction", "12-Month Rolling Vector Mean Direction"},
      {ToCode(EMeasurementType::PRES), "Annual Mean Air Pressure", "Normalized Monthly Mean Air Pressures",
       "Monthly Mean Air Pressure", "12-Month Rolling Mean Air Pressure"},
      {0, "Annual Means", "Normalized Monthly Means", "Data Recovery Rate", "12-Month Rolling Mean"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.annual);
    CPlotAggregatedAnnualMeans annual;
    annual.SetData(MakeYears(c.type));
    CPlotAggregatedNormalizedMonthlyMeans normalized;
    normalized.SetData(MakeMonths(c.type));
    CPlotAggregatedMonthlyMeans recovery;
    recovery.SetData(MakeMonths(c.type), true);
    CPlotAggregated12MonthRollingMeans rolling;
    rolling.SetData(MakeMonths(c.type));
    // The pointers stay valid because the four plots live until the end of the loop body.
    const std::pair<const plotting::MPlotCurvilinear*, const char*> expected[] = {
        {&annual.GetCurvilinearPlot(), c.annual},
        {&normalized.GetCurvilinearPlot(), c.normalizedMonthly},
        {&recovery.GetCurvilinearPlot(), c.recovery},
        {&rolling.GetCurvilinearPlot(), c.rolling},
    };
    for (const auto& [plot, text] : expected) {
      EXPECT_EQ(plot->GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), text);
      EXPECT_EQ(plot->GetTitle(), text);
    }
  }
  // The result's caption follows the label in the title.
  CVizadivaMonthlyMeansCaboodle captioned = MakeMonths(ToCode(EMeasurementType::HWS));
  captioned.m_sDescription = "Mast 1";
  CPlotAggregatedMonthlyMeans plot;
  // The title a plot has before its first SetData names no type.
  EXPECT_EQ(plot.GetCurvilinearPlot().GetTitle(), "Monthly Means");
  plot.SetData(captioned, false);
  EXPECT_EQ(plot.GetCurvilinearPlot().GetTitle(), "Monthly Mean Wind Speed, Mast 1");
}

}  // namespace aggregated_means_test
}  // namespace ui
