/*
 * Exercises each way of filling the shear profile plot: from a frame with settings, from a
 * finished profile, from profiles side by side and from layered models. Most data come from a mast
 * whose January speeds follow one exact power law, so expected speeds can be computed in the test
 * instead of being stored. Hand-made fits cover what such a mast cannot give, such as an invalid
 * law or a displacement below zero. The plot's flags and its fit law are read during a fill, so
 * the tests set them before SetData.
 */
#include "ui/plots/plot_wind_shear_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/wind_shear_breakdown_test_helpers.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear_model/wind_shear_composite_caboodle.h"
#include "engine/model/workbook/workbook.h"

namespace ui {
namespace wind_shear_profile_test {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CShearModel;
using aeolyx_engine_lib::CVizadivaSettingsWindShear;
using aeolyx_engine_lib::CVizadivaWindShearProfile;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::testing::AddShearMastDataset;
using aeolyx_engine_lib::testing::EShearDivision;

constexpr platform::ColorRef kMeasured = platform::MakeColorRef(77, 133, 189);
constexpr platform::ColorRef kPowerLaw = platform::MakeColorRef(124, 170, 45);
constexpr platform::ColorRef kLogLaw = platform::MakeColorRef(203, 99, 24);
constexpr platform::ColorRef kRed = platform::MakeColorRef(220, 0, 0);
constexpr float kPreferredTop = 100.0f;  // the preference's default

// Every step of January follows v = 3 z^0.1 at 40, 60 and 80 m.
CDataFrame& AddJanuaryMast(CWorkbook& workbook, const std::string& id, std::uint32_t color,
                           const std::vector<float>& heights = {40.0f, 60.0f, 80.0f}) {
  CDataFrame& frame = AddShearMastDataset(workbook, id, EShearDivision::MONTH, 0.0f, "2021-01-01T00:00:00Z", 48, heights);
  // The colour is kept in the frame's metadata, and the side-by-side test expects to find it again
  // on both series of the dataset.
  frame.GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_crColor = color;
  return frame;
}

// A profile without measurements whose method-2 fits are as given.
CVizadivaWindShearProfile MakeFits(bool powerValid, float alpha, bool logValid, float z0, float displacement = 0.0f) {
  // With no measurements in it, the profile serves the fit texts and the titles; SetData draws
  // neither law from it, however valid the fits are.
  CVizadivaWindShearProfile profile;
  CVizadivaWindShearProfile::SShearParameterPair pair;
  pair.m_PowerLaw.m_bValid = powerValid;
  pair.m_PowerLaw.m_fParameter = alpha;
  pair.m_PowerLaw.m_fCoefficient = 3.0f;
  pair.m_PowerLaw.m_fDisplacementHeight = displacement;
  pair.m_LogLaw.m_bValid = logValid;
  pair.m_LogLaw.m_fParameter = z0;
  pair.m_LogLaw.m_fCoefficient = 1.0f;
  pair.m_LogLaw.m_fDisplacementHeight = displacement;
  profile.SetShearParameters(2, pair);
  return profile;
}

// Reads one coordinate of every point in a series, in stored order: the heights from the vertical
// axis or the speeds from the horizontal one.
std::vector<float> Column(const CPlotWindShearProfile& plot, std::size_t series, bool heights) {
  std::vector<float> values;
  for (std::size_t j = 0; j < plot.GetXValueList(series).size(); ++j) {
    values.push_back(heights ? plot.GetRawYValue(series, j) : plot.GetXValue(series, j));
  }
  return values;
}

TEST(WindShearProfilePlot, OneProfileShowsItsMeasurementsAndBothLawsUpToThePreferredHeight) {
  CWorkbook workbook;
  CDataFrame& frame = AddJanuaryMast(workbook, "M", 0x2040F0u);
  CPlotWindShearProfile plot;
  plot.SetPlotSize(500, 400);
  plot.m_bShowFitParameters = true;
  plot.SetData(frame, aeolyx_engine_lib::testing::MakeMastSettings(frame));
  ASSERT_EQ(plot.GetSeriesCount(), 3u);
  EXPECT_EQ(plot.GetSeriesLabel(0), "Measured data");
  EXPECT_EQ(plot.GetSeriesColor(0), kMeasured);
  EXPECT_EQ(plot.GetSeriesUnits(0), "m");
  // The measurements come highest first, so index 0 is the 80 m point, where the law gives 3 *
  // 80^0.1, about 4.65 m/s.
  EXPECT_EQ(Column(plot, 0, true), (std::vector<float>{80.0f, 60.0f, 40.0f}));
  EXPECT_NEAR(plot.GetXValue(0, 0), 3.0f * std::pow(80.0f, 0.1f), 1e-4f);
  EXPECT_EQ(plot.GetSeriesLabel(1), "Power law fit (alpha = 0.100)");
  EXPECT_EQ(plot.GetSeriesColor(1), kPowerLaw);
  EXPECT_EQ(plot.GetSeriesLabel(2).rfind("Log law fit (z0 = ", 0), 0u);
  EXPECT_EQ(plot.GetSeriesColor(2), kLogLaw);
  const auto& channels = plot.GetCurvilinearSettings().m_channels;
  ASSERT_EQ(channels.size(), 3u);
  EXPECT_EQ(channels[0].m_eSeriesKind, plotting::STYLE_MARKERS);
  EXPECT_TRUE(channels[0].m_bBorder);
  // Series 0 holds the markers; 1 and 2 are the power and log law lines.
  for (std::size_t i : {1u, 2u}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(channels[i].m_eSeriesKind, plotting::STYLE_LINE);
    EXPECT_TRUE(channels[i].m_bExcludedFromApplyToAll);
    EXPECT_FALSE(channels[i].m_bBorder);
    // Each law reaches the preferred height, above the highest measurement.
    const std::vector<float> heights = Column(plot, i, true);
    ASSERT_EQ(heights.size(), 200u);
    EXPECT_FLOAT_EQ(heights.back(), kPreferredTop);
  }
  // The power law goes through the measurements of an exact power law.
  const std::vector<float> speeds = Column(plot, 1, false);
  // At 100 m the law gives 3 * 100^0.1, about 4.75 m/s, which checks the part of the curve that
  // runs on above the highest measurement at 80 m.
  EXPECT_NEAR(speeds.back(), 3.0f * std::pow(kPreferredTop, 0.1f), 1e-3f);
  // The frame asks for the profile of monthly means; one month of an exact
  // law gives the same values.
  EXPECT_EQ(plot.GetTitle(), "Vertical Wind Shear Profile (MoMM profile)");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), "Mean Wind Speed");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_UNITS), "m/s");
  EXPECT_TRUE(plot.GetRectangularSettings().yAxis.fixedMinimum);
  EXPECT_FLOAT_EQ(plot.GetRectangularSettings().yAxis.minimum, 0.0f);
  EXPECT_TRUE(plot.GetRectangularSettings().xAxis.fixedMinimum);

  // A refill keeps the user's colour; without fit texts the names are plain.
  plot.SetSeriesUserColor(0, kRed);
  plot.m_bShowFitParameters = false;
  // The same plot is filled again rather than a new one, because what is tested is that a series
  // colour set by the user survives the series being rebuilt.
  plot.SetData(frame, aeolyx_engine_lib::testing::MakeMastSettings(frame));
  EXPECT_EQ(plot.GetSeriesColor(0), kRed);
  EXPECT_EQ(plot.GetSeriesLabel(1), "Power law fit");
  EXPECT_EQ(plot.GetSeriesLabel(2), "Log law fit");
}

TEST(WindShearProfilePlot, FitTextsShowThreeSignificantDigits) {
  struct SCase {
    float value;
    const char* power;
    const char* log;
  };
  CPlotWindShearProfile plot;
  // Leading zeros do not count as digits, so 0.0123 keeps four decimals while 0.1432 is cut to
  // three. Zero is written with two decimals, and a large number keeps its whole part, grouped by
  // thousands: 12345.6 becomes 12,346.
  for (const SCase& c : {SCase{0.1432f, " (alpha = 0.143)", " (z0 = 0.143 m)"},
                         SCase{0.0123f, " (alpha = 0.0123)", " (z0 = 0.0123 m)"},
                         SCase{0.0f, " (alpha = 0.00)", " (z0 = 0.00 m)"},
                         SCase{123.4f, " (alpha = 123)", " (z0 = 123 m)"},
                         SCase{12345.6f, " (alpha = 12,346)", " (z0 = 12,346 m)"}}) {
    SCOPED_TRACE(c.value);
    const CVizadivaWindShearProfile profile = MakeFits(true, c.value, true, c.value);
    plot.m_bShowFitParameters = true;
    EXPECT_EQ(plot.GetPowerLawFitText(profile), c.power);
    EXPECT_EQ(plot.GetLogLawFitText(profile), c.log);
    plot.m_bShowFitParameters = false;
    EXPECT_EQ(plot.GetPowerLawFitText(profile), "");
    EXPECT_EQ(plot.GetLogLawFitText(profile), "");
  }
  plot.m_bShowFitParameters = true;
  // Each text depends on its own law's validity: here the other law is valid, and the text must
  // still be empty.
  EXPECT_EQ(plot.GetPowerLawFitText(MakeFits(false, 0.2f, true, 0.1f)), "");
  EXPECT_EQ(plot.GetLogLawFitText(MakeFits(true, 0.2f, false, 0.1f)), "");
}

TEST(WindShearProfilePlot, AProfileWithoutMeasurementsGivesTitlesOnly) {
  struct SCase {
    float displacement;
    bool fixedMinimum;
  };
  // The two cases differ only in the displacement height. At 0 the height axis starts at a fixed
  // zero; at -2 the profile reaches below the ground, and a fixed zero would cut that part off.
  for (const SCase& c : {SCase{0.0f, true}, SCase{-2.0f, false}}) {
    SCOPED_TRACE(c.displacement);
    CPlotWindShearProfile plot;
    plot.SetPlotSize(400, 300);
    // Both are switched on beforehand so that the outcome shows either way: kept in the first
    // case, cleared in the second.
    plot.GetRectangularSettings().yAxis.fixedMaximum = true;
    plot.GetRectangularSettings().yAxis.fixedInterval = true;
    plot.SetData(MakeFits(true, 0.2f, false, 0.0f, c.displacement));
    EXPECT_EQ(plot.GetSeriesCount(), 0u);
    EXPECT_EQ(plot.GetTitle(), "Vertical Wind Shear Profile (mean profile)");
    EXPECT_EQ(plot.GetRectangularSettings().yAxis.fixedMinimum, c.fixedMinimum);
    // Below the ground the whole height axis is automatic.
    EXPECT_EQ(plot.GetRectangularSettings().yAxis.fixedMaximum, c.fixedMinimum);
    EXPECT_EQ(plot.GetRectangularSettings().yAxis.fixedInterval, c.fixedMinimum);
  }
}

TEST(WindShearProfilePlot, OnlyAValidLawIsDrawnAndDeviationProfilesAreNamedSo) {
  CWorkbook workbook;
  CDataFrame& frame = AddJanuaryMast(workbook, "M", 0x2040F0u);
  CVizadivaSettingsWindShear settings = aeolyx_engine_lib::testing::MakeMastSettings(frame);
  settings.m_eColumnSubtype = static_cast<std::int32_t>(aeolyx_engine_lib::EMeasurementSubtype::SD);
  CVizadivaWindShearProfile profile;
  profile.Generate(frame, aeolyx_engine_lib::testing::MakeMastSettings(frame).GetColumnsWithSelection(frame),
                   aeolyx_engine_lib::testing::MakeMastSettings(frame));
  // Swapped in after Generate, so the measurements still come from the unaltered mast settings
  // while the titles follow the deviation subtype.
  profile.SetSettings(settings);
  // The power law fails, the log law holds.
  CVizadivaWindShearProfile::SShearParameterPair fits;
  fits.m_LogLaw.m_bValid = true;
  fits.m_LogLaw.m_fParameter = 0.05f;
  fits.m_LogLaw.m_fCoefficient = 1.0f;
  // Stored under the aggregation method that the settings name, so these fits take the place of
  // the generated ones and the power law line disappears.
  profile.SetShearParameters(settings.m_eShearAggregationMethod, fits);
  profile.m_sName = "Mast M";
  CPlotWindShearProfile plot;
  plot.SetPlotSize(400, 300);
  plot.SetData(profile);
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.GetSeriesLabel(0), "Measured data");
  EXPECT_EQ(plot.GetSeriesLabel(1), "Log law fit");
  EXPECT_EQ(plot.GetTitle(), "Speed Standard Deviation vs. Height (MoMM profile), Mast M");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), "Speed Standard Deviation");
}

TEST(WindShearProfilePlot, ProfilesSideBySideNameTheirFitInTheirColours) {
  CWorkbook workbook;
  AddJanuaryMast(workbook, "A", 0x2040F0u);
  // B reaches 120 m, above the preferred top of 100, while A stops at 80, so the two curves must
  // end at different heights.
  AddJanuaryMast(workbook, "B", 0x10A010u, {40.0f, 60.0f, 120.0f});
  CVizadivaSettingsWindShear settings(workbook, {"A", "B"}, 1);
  settings.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = false;
  aeolyx_engine_lib::CVizadivaWindShearProfileCaboodle caboodle;
  ASSERT_TRUE(caboodle.GenerateVizadivas(workbook, {"A", "Nope", "B"}, settings));
  // The unknown dataset still takes an entry of its own, so entries and drawn datasets differ in
  // number.
  ASSERT_EQ(caboodle.GetNumberOfVizadivas(), 3u);
  struct SCase {
    int law;
    const char* nameOfA;  // its beginning
    std::size_t curvePoints;
  };
  // m_bShowFitParameters stays off here, yet the names carry the fit, so this fill does not depend
  // on that flag. Law 2 is neither of the two: the names are plain and the line series remain, but
  // without points.
  for (const SCase& c : {SCase{1, "A (alpha = 0.100)", 200}, SCase{0, "A (z0 = 0.00253", 200}, SCase{2, "A", 0}}) {
    SCOPED_TRACE(c.law);
    CPlotWindShearProfile plot;
    plot.SetPlotSize(500, 400);
    plot.m_iFitLaw = c.law;
    plot.SetData(caboodle);
    // Two datasets with a marker and a line series each: A takes 0 and 1, B takes 2 and 3.
    ASSERT_EQ(plot.GetSeriesCount(), 4u);  // nothing for the missing dataset
    EXPECT_EQ(plot.GetSeriesLabel(0).rfind(c.nameOfA, 0), 0u) << plot.GetSeriesLabel(0);
    // The line has no name of its own; the entry's name and fit are on the markers before it.
    EXPECT_EQ(plot.GetSeriesLabel(1), "");
    EXPECT_EQ(plot.GetSeriesColor(0), platform::ColorRef{0x2040F0u});
    EXPECT_EQ(plot.GetSeriesColor(1), platform::ColorRef{0x2040F0u});
    EXPECT_EQ(plot.GetSeriesColor(2), platform::ColorRef{0x10A010u});
    EXPECT_EQ(plot.GetXValueList(1).size(), c.curvePoints);
    const std::vector<float> heightsOfB = Column(plot, 3, true);
    ASSERT_EQ(heightsOfB.size(), c.curvePoints);
    if (c.curvePoints != 0) {
      // B's highest measurement lies above the preferred height.
      EXPECT_FLOAT_EQ(Column(plot, 1, true).back(), kPreferredTop);
      // A curve ends at the larger of the preferred height and the entry's highest measurement:
      // 100 for A with 80, 120 for B.
      EXPECT_FLOAT_EQ(heightsOfB.back(), 120.0f);
    }
    EXPECT_EQ(plot.GetTitle().rfind("Vertical Wind Shear Profile", 0), 0u);
    EXPECT_NE(plot.GetTitle().find(caboodle.m_sFilterDescription), std::string::npos);
  }
  // A set with nothing measured adds nothing and keeps the title.
  CPlotWindShearProfile plot;
  plot.SetPlotSize(500, 400);
  plot.SetTitle("Before");
  aeolyx_engine_lib::CVizadivaWindShearProfileCaboodle missing;
  missing.GenerateVizadivas(workbook, {"Nope"}, settings);
  // The title set above must survive, so a fill without measurements may not touch it.
  plot.SetData(missing);
  EXPECT_EQ(plot.GetSeriesCount(), 0u);
  EXPECT_EQ(plot.GetTitle(), "Before");
}

TEST(WindShearProfilePlot, LayeredModelsShowTheirLayersAndTheSelectedOne) {
  CWorkbook workbook;
  CDataFrame& frame = AddJanuaryMast(workbook, "A", 0x2040F0u);
  CShearModel model;
  model.InitialiseForDataFrame(frame);
  model.AddHeightLayer(40.0f);
  model.AddHeightLayer();
  // Both sides of the shared boundary are moved to 50 m, so that the two layers still meet without
  // a gap or an overlap.
  model.GetHeightLayers()[0].m_fUpperHeight = 50.0f;
  model.GetHeightLayers()[1].m_fLowerHeight = 50.0f;
  aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle caboodle;
  caboodle.GenerateVizadivas(workbook, {{"A", model}, {"Nope", model}});
  const std::vector<float> boundaries = caboodle.GetCommonLayerBoundaries();
  ASSERT_EQ(boundaries.size(), 4u);
  struct SCase {
    int selected;
    std::size_t bands;
  };
  // Layer 1 is selected in the first case and gives three bands. A negative layer gives no bands
  // at all, but the boundary lines checked below must be there in both cases.
  for (const SCase& c : {SCase{1, 3}, SCase{-1, 0}}) {
    SCOPED_TRACE(c.selected);
    CPlotWindShearProfile plot;
    plot.SetPlotSize(500, 400);
    for (int twice = 0; twice < 2; ++twice) {  // a refill replaces bands and lines
      plot.SetData(caboodle, c.selected);
    }
    const auto& bands = plot.GetHighlightBands();
    ASSERT_EQ(bands.size(), c.bands);
    EXPECT_EQ(plot.AreBandsShown(), c.bands != 0);
    for (std::size_t i = 0; i < bands.size(); ++i) {
      EXPECT_TRUE(bands[i].bYRange);
      EXPECT_FLOAT_EQ(bands[i].fYFrom, boundaries[i]);
      EXPECT_FLOAT_EQ(bands[i].fYTo, boundaries[i + 1]);
      // Four boundaries enclose three bands, band i running from boundary i to i + 1. Only the
      // band of the selected layer, 1, gets the yellowish tint; the others are near white.
      EXPECT_EQ(bands[i].crColor, i == 1 ? platform::MakeColorRef(251, 251, 232) : platform::MakeColorRef(252, 252, 252));
    }
    ASSERT_EQ(plot.m_yCustomLabels.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      // The labels run downwards: i = 0, 1, 2 read boundaries 3, 2 and 1. Boundary 0, the lowest,
      // has no line.
      EXPECT_FLOAT_EQ(plot.m_yCustomLabels[i].fValue, boundaries[3 - i]);  // highest first
    }
    ASSERT_EQ(plot.GetSeriesCount(), 2u);  // the unknown dataset has no measurements
    EXPECT_EQ(plot.GetSeriesLabel(0), "A");
    // Each layer's measurements at their heights, on the mast's law.
    const std::vector<float> heights = Column(plot, 0, true);
    // Entry 0 is dataset A, so each of its measurements must appear as exactly one marker.
    ASSERT_EQ(heights.size(), caboodle.m_aVizadivas[0].m_Vizadiva.GetMeasurements().size());
    for (std::size_t j = 0; j < heights.size(); ++j) {
      EXPECT_NEAR(plot.GetXValue(0, j), 3.0f * std::pow(heights[j], 0.1f), 1e-4f) << heights[j];
    }
    const std::vector<float> curve = Column(plot, 1, true);
    // The modelled curve has 201 points, one more than the 200 of the fitted laws in the other
    // fills.
    ASSERT_EQ(curve.size(), 201u);
    EXPECT_FLOAT_EQ(curve.back(), boundaries.back());  // the model's display top, above 100 m
    EXPECT_EQ(plot.GetTitle().rfind("Modeled Shear Profile", 0), 0u);
  }
}

}  // namespace wind_shear_profile_test
}  // namespace ui
