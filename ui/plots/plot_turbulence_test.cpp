/*
 * Feeds hand-made turbulence units to the plots by period, speed and height and reads back series,
 * colours, visibility, titles and axis ranges. The helpers build bins from a few raw values whose
 * mean is easy to work out, so the expected numbers can be checked by hand. Windows with a legend
 * are examined through the plot they host, bare plots directly, and both must give the same
 * result. Several tests fill one plot repeatedly, which also shows that nothing of an earlier fill
 * is left among the series.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbulence/turbulence_by_height_caboodle.h"
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"
#include "engine/foundation/display/colors.h"
#include "platform/draw_context.h"
#include "ui/plots/plot_turbulence_by_height.h"
#include "ui/plots/plot_turbulence_by_period.h"
#include "ui/plots/plot_turbulence_by_speed.h"

namespace ui {
namespace turbulence_plot_test {

using aeolyx_engine_lib::CVizadivaTurbulenceBin;

// The statistics' colours are written out again because the plots keep theirs in unnamed
// namespaces; a change there has to be repeated here.
constexpr platform::ColorRef kPeak = platform::MakeColorRef(240, 86, 32);
constexpr platform::ColorRef kRepresentative = platform::MakeColorRef(60, 54, 142);
constexpr platform::ColorRef kMean = platform::MakeColorRef(115, 192, 60);
// Colours unlike those of the statistics, so that a series drawn in the wrong one is noticed.
constexpr platform::ColorRef kFirstColumn = platform::MakeColorRef(10, 20, 30);
constexpr platform::ColorRef kSecondColumn = platform::MakeColorRef(200, 100, 0);

// Lets the bin compute its own statistics from raw values, so the tests rely on the same count,
// mean and SD as the plots.
CVizadivaTurbulenceBin MakeBin(const std::vector<float>& values) {
  CVizadivaTurbulenceBin bin;
  bin.Compute(values);
  return bin;
}

// A column whose bin k holds TIs around 0.1 + k / 100.
template <class TCaboodle>
void AddEntry(TCaboodle& caboodle, const std::string& label, platform::ColorRef color, const std::string& filter) {
  auto& entry = caboodle.m_aEntries.emplace_back();
  entry.m_sLabel = label;
  entry.m_iColor = static_cast<std::int32_t>(color);
  entry.m_turbulence.m_sFilterDescription = filter;
  // Fills the bins the unit already has and adds none, so it suits hours and months; sector units
  // start without bins and get theirs in the tests.
  for (std::size_t k = 0; k < entry.m_turbulence.m_aBins.size(); ++k) {
    // Bin 3 gets 0.11, 0.13 and 0.15, with a mean of 0.13. Each bin has its own mean, so a shift
    // by one bin would show.
    const float ti = 0.1f + static_cast<float>(k) / 100.0f;
    entry.m_turbulence.m_aBins[k] = MakeBin({ti - 0.02f, ti, ti + 0.02f});
  }
}

bool IsShown(const plotting::MPlotCurvilinear& plot, std::size_t series) {
  // The plot lists the indexes of its shown series, so a hidden one is recognised by its absence.
  const auto& shown = plot.GetShownOrder();
  return std::find(shown.begin(), shown.end(), series) != shown.end();
}

// What a test expects of one series; its place in the list is the series index.
struct SExpectedSeries {
  const char* m_szName;
  platform::ColorRef m_crColor;
  bool m_bShown;
};

void ExpectSeries(const plotting::MPlotCurvilinear& plot, const std::vector<SExpectedSeries>& expected) {
  // A wrong count leaves this helper at once, so the loop never asks the plot for a series it
  // lacks. The calling test itself goes on.
  ASSERT_EQ(plot.GetSeriesCount(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(plot.GetSeriesLabel(i), expected[i].m_szName);
    EXPECT_EQ(plot.GetSeriesColor(i), expected[i].m_crColor);
    EXPECT_EQ(IsShown(plot, i), expected[i].m_bShown);
    // TI has no unit, so the units stay blank.
    EXPECT_EQ(plot.GetSeriesUnits(i), "");
  }
}

// Covers window and bare plot, one column by hour and two by month, with one table of
// expectations.
TEST(TurbulenceByPeriodPlots, OneColumnShowsThreeStatisticsSeveralTheirRepresentativeTI) {
  aeolyx_engine_lib::CVizadivaTurbulenceByHourCaboodle oneHour;
  // A filter text is joined to the title after a comma; the empty one used for the months must
  // leave the title without a comma.
  AddEntry(oneHour, "WS80", kFirstColumn, "Flags excluded");
  aeolyx_engine_lib::CVizadivaTurbulenceByMonthCaboodle twoMonths;
  AddEntry(twoMonths, "WS80", kFirstColumn, "");
  AddEntry(twoMonths, "WS60", kSecondColumn, "");

  CPlotTurbulenceByHour byHour;
  CPlotTurbulenceByHourNoLegends bareHour;
  CPlotTurbulenceByMonth byMonth;
  CPlotTurbulenceByMonthNoLegends bareMonth;
  byHour.SetData(oneHour);
  bareHour.SetData(oneHour);
  byMonth.SetData(twoMonths);
  bareMonth.SetData(twoMonths);
  const std::vector<SExpectedSeries> single = {
      {"Peak TI", kPeak, false}, {"Representative TI", kRepresentative, true}, {"Mean TI", kMean, true}};
  const std::vector<SExpectedSeries> several = {{"WS80", kFirstColumn, true}, {"WS60", kSecondColumn, true}};
  // Holds pointers only, so the plots and both lists have to outlive the table.
  struct {
    const plotting::MPlotCurvilinear* m_pPlot;
    const std::vector<SExpectedSeries>* m_pSeries;
    const char* m_szYTitle;
    const char* m_szTitle;
  } const cases[] = {
      {&byHour.GetCurvilinearPlot(), &single, "Turbulence Intensity", "Turbulence Intensity, Flags excluded"},
      {&bareHour, &single, "Turbulence Intensity", "Turbulence Intensity, Flags excluded"},
      {&byMonth.GetCurvilinearPlot(), &several, "Representative TI", "Turbulence Intensity"},
      {&bareMonth, &several, "Representative TI", "Turbulence Intensity"},
  };
  for (const auto& c : cases) {
    // Names the case in a failure message, as all four run through the same checks.
    SCOPED_TRACE(c.m_szTitle + std::string(" ") + c.m_szYTitle);
    ExpectSeries(*c.m_pPlot, *c.m_pSeries);
    const auto& texts = c.m_pPlot->GetRectangularSettings().m_astrDefaultTexts;
    EXPECT_EQ(texts[plotting::TEXT_Y_TITLE], c.m_szYTitle);
    EXPECT_EQ(texts[plotting::TEXT_TITLE], c.m_szTitle);
    EXPECT_TRUE(c.m_pPlot->GetRectangularSettings().yAxis.fixedMinimum);
  }
  const plotting::MPlotCurvilinear& hours = byHour.GetCurvilinearPlot();
  // Bin 3 covers the hour from 3 to 4 and is drawn at its middle.
  EXPECT_FLOAT_EQ(hours.GetXValue(1, 3), 3.5f);
  // From AddEntry: 0.1 + 3 / 100.
  EXPECT_NEAR(hours.GetRawYValue(2, 3), 0.13f, 1e-6f);  // the mean
  EXPECT_EQ(hours.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE], "Hour of Day");
  EXPECT_FLOAT_EQ(hours.GetRectangularSettings().xAxis.maximum, 24.0f);
  EXPECT_TRUE(bareMonth.m_bMonthAxis);
  EXPECT_EQ(bareMonth.GetYValueList(1).size(), 12u);

  // An empty caboodle leaves an empty plot.
  bareMonth.SetData(aeolyx_engine_lib::CVizadivaTurbulenceByMonthCaboodle());
  // The plot held two series before this fill, so a count of 0 shows that they were removed.
  EXPECT_EQ(bareMonth.GetSeriesCount(), 0u);
  EXPECT_EQ(bareMonth.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE], "Turbulence Intensity");
}

TEST(TurbulenceByPeriodPlots, RosesTitleTheViewAndSkipUnitsWithoutSectors) {
  aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle caboodle;
  // Takes the number of sectors, so that a unit without any can be made too.
  const auto addSectors = [&](const std::string& label, platform::ColorRef color, std::size_t sectors) {
    auto& entry = caboodle.m_aEntries.emplace_back();
    entry.m_sLabel = label;
    entry.m_iColor = static_cast<std::int32_t>(color);
    entry.m_turbulence.m_sFilterDescription = "Night";
    for (std::size_t s = 0; s < sectors; ++s) {
      // The three numbers after the statistics can stay 0, because the rose is given the values
      // alone and no positions.
      entry.m_turbulence.m_aBins.push_back({MakeBin({0.1f, 0.2f}), 0.0f, 0.0f, 0.0f});
    }
  };
  addSectors("WS80", kFirstColumn, 8);
  CPlotTurbulenceBySector withLegend;
  CPlotTurbulenceBySectorNoLegends bare;
  withLegend.SetData(caboodle);
  bare.SetData(caboodle);
  // Both roses are seen through their common base, so one loop checks them alike.
  const std::vector<const plotting::MPlotRose*> roses = {&withLegend.GetRose(), &bare};
  for (const plotting::MPlotRose* rose : roses) {
    ASSERT_EQ(rose->GetSeriesCount(), 3u);
    EXPECT_EQ(rose->GetPolarSettings().m_strTitle, "Turbulence Intensity, Night");
    // Series 0 is the peak, present but hidden until it is asked for.
    EXPECT_FALSE(rose->GetData().m_series[0].m_bShown);
    EXPECT_EQ(rose->GetData().m_series[1].m_values.size(), 8u);
    EXPECT_EQ(rose->GetRoseSettings().m_channels[2].m_sName, "Mean TI");
    EXPECT_EQ(rose->GetRoseSettings().m_channels[2].m_eSeriesKind, plotting::ROSE_LINE);
  }
  EXPECT_EQ(withLegend.GetRose().GetSettings().m_legend.m_nMode, plotting::MPlotSettings::LEGEND_ONLY_ON_EXPORT);
  // The second entry has no sectors and adds no line, yet it counts as a column: the rose changes
  // from three statistics to one line named WS80, and the title changes with it.
  addSectors("WS60", kSecondColumn, 0);
  bare.SetData(caboodle);
  ASSERT_EQ(bare.GetSeriesCount(), 1u);
  EXPECT_EQ(bare.GetRoseSettings().m_channels[0].m_sName, "WS80");
  EXPECT_EQ(bare.GetPolarSettings().m_strTitle, "Representative TI, Night");
  bare.SetData(aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle());
  // No entries is not the same as one entry, so the title names the representative TI; without a
  // filter text nothing follows it.
  EXPECT_EQ(bare.GetPolarSettings().m_strTitle, "Representative TI");
}

// Checks that the single layout at the end of SetData is complete: computing range and layout once
// more must change neither the numbers nor a single pixel.
TEST(TurbulenceByPeriodPlots, ARoseBuiltLineByLineIsLaidOutAsWhenLaidOutAgain) {
  // Both cases end with three lines, once the statistics of one column with the peak hidden, once
  // three columns all shown.
  for (const std::size_t columns : {std::size_t{1}, std::size_t{3}}) {
    SCOPED_TRACE(columns);
    aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle caboodle;
    for (std::size_t c = 0; c < columns; ++c) {
      auto& entry = caboodle.m_aEntries.emplace_back();
      // Gives WS40, WS60 and WS80.
      entry.m_sLabel = "WS" + std::to_string(40 + 20 * c);
      entry.m_iColor = static_cast<std::int32_t>(c == 0 ? kFirstColumn : kSecondColumn);
      for (std::size_t s = 0; s < 12; ++s) {
        // Rises with the sector and shifts by 0.03 per column: from 0.08 to 0.19 in the first and
        // from 0.14 to 0.25 in the third.
        const float ti = 0.08f + 0.01f * static_cast<float>(s + 3 * c);
        // The mean is `ti` and the peak one and a half times that, so the lines of one column lie
        // apart.
        entry.m_turbulence.m_aBins.push_back({MakeBin({ti, 1.5f * ti, 0.5f * ti}), 0.0f, 0.0f, 0.0f});
      }
    }
    CPlotTurbulenceBySector withLegend;
    CPlotTurbulenceBySectorNoLegends bare;
    // A braced list needs one pointer type for all its elements, hence the cast of the derived
    // rose.
    for (plotting::MPlotRose* rose : {&withLegend.GetRose(), static_cast<plotting::MPlotRose*>(&bare)}) {
      // Set before the data, so that the layout made by SetData is already the one for this size.
      rose->SetPlotSize(420, 420);
    }
    withLegend.SetData(caboodle);
    bare.SetData(caboodle);
    for (plotting::MPlotRose* rose : {&withLegend.GetRose(), static_cast<plotting::MPlotRose*>(&bare)}) {
      // Range, rectangle and image are taken before anything is computed again; later they would
      // only be compared with themselves.
      const float radialMax = rose->GetRadialMax();
      const platform::SPixelRect laidOut = rose->GetPlotRect();
      platform::CImageDC built(420, 420);
      rose->Render(built);
      rose->RecomputeRadialRange();
      rose->RecalcLayout();
      platform::CImageDC again(420, 420);
      rose->Render(again);
      EXPECT_EQ(rose->GetRadialMax(), radialMax);
      EXPECT_EQ(rose->GetPlotRect(), laidOut);
      EXPECT_TRUE(built.GetImage() == again.GetImage());
    }
  }
}

// Speed bins 1 m/s wide from 4 m/s.
void AddSpeedEntry(aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle& caboodle, const std::string& label,
                   platform::ColorRef color, std::size_t bins) {
  // Label and colour go into the unit because the speed plot reads them there.
  auto& entry = caboodle.m_aEntries.emplace_back();
  entry.m_sLabel = label;
  entry.m_turbulence.m_sLabel = label;
  entry.m_turbulence.m_iColor = static_cast<std::int32_t>(color);
  for (std::size_t k = 0; k < bins; ++k) {
    const float start = 4.0f + static_cast<float>(k);
    // Each bin has the mean 0.16 and four values, which gives the standard error a root of 2. The
    // numbers after it are start, end and middle; ten bins end at 14 m/s.
    entry.m_turbulence.m_aBins.push_back({MakeBin({0.10f, 0.14f, 0.18f, 0.22f}), start, start + 1.0f, start + 0.5f});
  }
}

TEST(TurbulenceBySpeedPlot, CategoryCurvesFollowTheNormalTurbulenceModel) {
  CPlotTurbulenceBySpeed plot;
  // Called without any data: the curves depend on the largest speed alone.
  plot.ComputeIECCategoryCurves(25.0f);
  ASSERT_EQ(plot.m_afCategorySpeeds.size(), 500u);
  EXPECT_FLOAT_EQ(plot.m_afCategorySpeeds.front(), 1.0f);
  // 1 + 499 * 24 / 500, one step of 0.048 below 25.
  EXPECT_NEAR(plot.m_afCategorySpeeds.back(), 24.952f, 1e-4f);
  // At 1 m/s the bracket of the model is 0.75 + 5.6 = 6.35; times 0.18 for A+ it gives 1.143,
  // times 0.12 for C 0.762.
  EXPECT_NEAR(plot.m_aafCategoryTIs[0].front(), 1.143f, 5e-4f);
  EXPECT_NEAR(plot.m_aafCategoryTIs[3].front(), 0.762f, 5e-4f);
  // Point 250 lies halfway, at 1 + 250 * 24 / 500 = 13 m/s.
  const float v = plot.m_afCategorySpeeds[250];
  EXPECT_NEAR(plot.m_aafCategoryTIs[2][250], 0.14f * (0.75f + 5.6f / v), 1e-6f);
  // The categories darken from C to A+ around the base colour.
  const auto lightness = [](platform::ColorRef c) { return (utilities::RGBToHSL(c) >> 16) & 0xFF; };
  EXPECT_LT(lightness(plot.m_acrCategoryColors[0]), lightness(plot.m_acrCategoryColors[1]));
  EXPECT_LT(lightness(plot.m_acrCategoryColors[2]), lightness(plot.m_acrCategoryColors[3]));
}

// Switches one plot between its views and from one column to two and to none, so each fill also
// has to undo the one before it.
TEST(TurbulenceBySpeedPlot, StatisticsAndCategoryViewsOfOneAndOfSeveralColumns) {
  aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle one;
  AddSpeedEntry(one, "WS80", kFirstColumn, 10);
  CPlotTurbulenceBySpeed plot;
  // Refers to the plot inside the window, so it shows the state after each later SetData.
  plotting::MPlotCurvilinear& hosted = plot.GetCurvilinearPlot();
  hosted.SetPlotSize(600, 400);
  plot.SetData(one, false);
  // Peak, representative, mean and the band of the standard error, in this order.
  ASSERT_EQ(hosted.GetSeriesCount(), 4u);
  EXPECT_FALSE(IsShown(hosted, 0));
  EXPECT_EQ(hosted.GetSeriesLabel(3), "Std Error");
  EXPECT_EQ(hosted.GetLineStyle(3), plotting::STYLE_HATCHED_BAND);
  // A light green: the mean's hue at lightness 220 (a conversion may lose
  // one unit).
  EXPECT_NEAR(static_cast<double>((utilities::RGBToHSL(hosted.GetSeriesColor(3)) >> 16) & 0xFF), 220.0, 1.0);
  // One standard error: the SD of 0.10 ... 0.22 over the root of 4.
  const float error = 0.0516398f / 2.0f;
  // The band's lower edge in the first bin, 0.16 - 0.0258 = 0.1342. The SD is the sample one: the
  // squared deviations sum to 0.008 and are divided by 3.
  EXPECT_NEAR(hosted.GetRawYValue(3, 0), 0.16f - error, 1e-5f);
  // Bin 2 runs from 6 to 7 m/s and is drawn at its middle.
  EXPECT_FLOAT_EQ(hosted.GetXValue(1, 2), 6.5f);
  EXPECT_FLOAT_EQ(hosted.GetRectangularSettings().xAxis.maximum, 14.0f);
  EXPECT_EQ(hosted.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE], "Turbulence Intensity");

  plot.SetData(one, true);
  // The representative TI and four categories; peak, mean and band are left out of this view.
  ASSERT_EQ(hosted.GetSeriesCount(), 5u);
  EXPECT_EQ(hosted.GetSeriesLabel(0), "Representative TI");
  EXPECT_EQ(hosted.GetSeriesLabel(1), "IEC Category A+");
  EXPECT_EQ(hosted.GetSeriesLabel(4), "IEC Category C");
  // Series 0 is the column, so category k is series k + 1.
  EXPECT_EQ(hosted.GetSeriesColor(4), plot.m_acrCategoryColors[3]);
  // The standard's categories stand without data, the data's series not.
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(hosted.GetCurvilinearSettings().m_channels[i].m_bStandsWithoutData, i >= 1) << i;
  }
  EXPECT_FLOAT_EQ(hosted.GetRectangularSettings().yAxis.maximum, 1.0f);
  // The curves reach towards the last bin edge of 14 m/s, so the last point is at 13.974.
  EXPECT_NEAR(plot.m_afCategorySpeeds.back(), 1.0f + 499.0f * 13.0f / 500.0f, 1e-4f);

  // The legend follows the entries and a click shows a hidden series.
  plot.SetData(one, false);
  // The data are set once before and once after the window is shown, so the refresh runs in both
  // states.
  plot.show();
  plot.SetData(one, false);
  EXPECT_FALSE(IsShown(hosted, 0));
  // Button 0 belongs to series 0, the peak, which the fill has just left hidden.
  plot.OnLegendButton(0);
  EXPECT_TRUE(IsShown(hosted, 0));

  aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle two;
  AddSpeedEntry(two, "WS80", kFirstColumn, 10);
  AddSpeedEntry(two, "WS60", kSecondColumn, 12);
  plot.SetData(two, true);
  // With two columns the categories move up to series 2 to 5, since the columns are added first.
  EXPECT_EQ(hosted.GetSeriesLabel(0), "WS80");
  EXPECT_EQ(hosted.GetSeriesColor(1), kSecondColumn);
  EXPECT_EQ(hosted.GetSeriesLabel(2), "IEC Category A+");
  // The longer column decides: 12 bins from 4 m/s end at 16.
  EXPECT_FLOAT_EQ(hosted.GetRectangularSettings().xAxis.maximum, 16.0f);
  EXPECT_EQ(hosted.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE], "Representative TI");

  plot.SetData(aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle(), false);
  EXPECT_EQ(hosted.GetSeriesCount(), 0u);
  EXPECT_FLOAT_EQ(hosted.GetRectangularSettings().xAxis.maximum, 0.0f);
}

// Levels whose mean TI follows 0.5 (h - offset)^-0.2.
aeolyx_engine_lib::STurbulenceByHeightOfDataset MakeMast(const std::string& name, platform::ColorRef color,
                                                         const std::vector<float>& heights, float offset) {
  aeolyx_engine_lib::STurbulenceByHeightOfDataset mast;
  mast.m_sNickname = name;
  mast.m_iColor = static_cast<std::int32_t>(color);
  for (const float height : heights) {
    auto& level = mast.m_AllSpeeds.m_aEntries.emplace_back();
    level.m_fHeightInMetres = height;
    // Each height must lie above the offset, as a negative base has no real value at this
    // exponent. At 40 m without offset the TI is about 0.239.
    const float ti = 0.5f * std::pow(height - offset, -0.2f);
    // Two equal values make the mean exactly the law's value.
    level.m_Bin = MakeBin({ti, ti});
  }
  // The fit is entered by hand with the numbers that made the levels, so the test checks the
  // drawing of the curve and not the fitting.
  auto& fit = mast.m_AllSpeeds.m_TIProfileFit;
  fit.m_bValid = true;
  fit.m_fParameter = -0.2f;
  fit.m_fCoefficient = 0.5f;
  fit.m_fDisplacementHeight = offset;
  return mast;
}

TEST(TurbulenceByHeightPlot, LevelsAndTheFittedCurveCutAtOneAndAHalfTheLargestMean) {
  aeolyx_engine_lib::CVizadivaTurbulenceByHeightCaboodle caboodle;
  caboodle.m_aDatasets.push_back(MakeMast("Mast A", kFirstColumn, {40.0f, 60.0f, 80.0f}, 0.0f));
  // Differs from Mast A on purpose in two ways: its top level is above 100 m, which extends the
  // curve, and its offset of 20 m cuts the curve off below.
  caboodle.m_aDatasets.push_back(MakeMast("Mast B", kSecondColumn, {30.0f, 120.0f}, 20.0f));
  caboodle.m_aDatasets.emplace_back();  // no levels: nothing
  CPlotTurbulenceByHeight plot;
  plot.SetPlotSize(500, 500);
  for (const plotting::MPlotAxis* axis : {&plot.GetRectangularSettings().xAxis, &plot.GetRectangularSettings().yAxis,
                                          &plot.GetCartesianSettings().m_axis}) {
    EXPECT_TRUE(axis->fixedMinimum);
    EXPECT_EQ(axis->minimum, 0.0f);
  }
  plot.SetData(caboodle);
  // Markers and curve for each of two masts: 0 and 1 are Mast A, 2 and 3 Mast B.
  ASSERT_EQ(plot.GetSeriesCount(), 4u);
  // The markers have no name; name and exponent are on the curve.
  EXPECT_EQ(plot.GetSeriesLabel(0), "");
  EXPECT_TRUE(plot.HasMarkers(0));
  EXPECT_EQ(plot.GetSeriesColor(0), kFirstColumn);
  EXPECT_EQ(plot.GetSeriesLabel(1), "Mast A (alpha = -0.200)");
  EXPECT_EQ(plot.GetSeriesColor(3), kSecondColumn);
  EXPECT_EQ(plot.GetSeriesUnits(1), "m");

  // Mast A: every 0.2 m up to 100 m while below 1.5 times the 40 m mean.
  const float cutOff = 1.5f * 0.5f * std::pow(40.0f, -0.2f);
  // Height is the y value and TI the x value in this plot, so the heights come from the y list.
  const std::vector<float>& heightsA = plot.GetYValueList(1);
  ASSERT_FALSE(heightsA.empty());
  EXPECT_FLOAT_EQ(heightsA.back(), 100.0f);
  const float lowest = std::pow(cutOff / 0.5f, -5.0f);  // where the law meets the cut-off
  // The law meets the cut-off at 40 / 1.5^5 = 5.27 m, so the first multiple of 0.2 m above it is
  // 5.4. The tolerance allows one step either way.
  EXPECT_NEAR(heightsA.front(), 0.2f * std::ceil(lowest / 0.2f + 1e-3f), 0.21f);
  EXPECT_NEAR(heightsA[1] - heightsA[0], 0.2f, 1e-4f);
  for (const float ti : plot.GetXValueList(1)) {
    ASSERT_LT(ti, cutOff);
  }
  // Mast B: up to its 120 m level every 0.24 m, and no point at or below
  // the 20 m offset, where the law has no value.
  const std::vector<float>& heightsB = plot.GetYValueList(3);
  ASSERT_FALSE(heightsB.empty());
  // The step is a 500th of the top: 100 m gives 0.2 and 120 m gives 0.24.
  EXPECT_NEAR(heightsB.back(), 120.0f, 1e-3f);
  EXPECT_GT(heightsB.front(), 20.0f);
  for (const float ti : plot.GetXValueList(3)) {
    ASSERT_GT(ti, 0.0f);
  }
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE],
            "Mean Turbulence Intensity vs Height");

  // Exponents with three significant digits.
  const std::pair<float, const char*> exponents[] = {{0.05f, "Mast A (alpha = 0.0500)"},
                                                     {1.5f, "Mast A (alpha = 1.50)"}};
  for (const auto& [exponent, name] : exponents) {
    // Only the exponent changes, and the coefficient stays; the name is all that is checked here.
    caboodle.m_aDatasets[0].m_AllSpeeds.m_TIProfileFit.m_fParameter = exponent;
    plot.SetData(caboodle);
    EXPECT_EQ(plot.GetSeriesLabel(1), name);
  }
  // Without a fit only the levels show.
  caboodle.m_aDatasets[0].m_AllSpeeds.m_TIProfileFit.m_bValid = false;
  plot.SetData(caboodle);
  // Mast A keeps its markers and loses its curve, Mast B keeps both.
  EXPECT_EQ(plot.GetSeriesCount(), 3u);
  platform::CImageDC dc(500, 500);
  // Nothing is compared; drawing with a mast without a fit and one without levels just has to run
  // through.
  plot.Draw(dc);
}

}  // namespace turbulence_plot_test
}  // namespace ui
