#include "ui/plots/plot_effective_turbulence_by_speed.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace ui {
namespace effective_turbulence_test {

using aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing;
using aeolyx_engine_lib::CVizadivaTurbineSpacing;
using aeolyx_engine_lib::EIECTurbulenceCategory;
using plotting::MPlotCurvilinear;

constexpr platform::ColorRef kGreen = platform::MakeColorRef(41, 163, 41);
constexpr platform::ColorRef kRed = platform::MakeColorRef(204, 51, 51);
constexpr platform::ColorRef kFailingBand = platform::MakeColorRef(255, 230, 230);
constexpr platform::ColorRef kPassingBand = platform::MakeColorRef(255, 255, 230);

// The normal turbulence model's representative TI, written out.
double RepresentativeTI(double iref, double speed) { return iref * (0.75 + 5.6 / speed); }

// Four sectors with speed bins at 5 to 15 m/s, ten steps in each bin of
// 5 to 14 m/s, none at 15 m/s but one in sector 3 (a bin of 0.25 % of all
// steps, below the 1 % that counts). Every bin's effective TI is 0.9 of the
// category A curve except: sector 1 at 10 m/s and 12 m/s (1.5 times: fails),
// sector 2 at 5 m/s (1.5 times, but below the tested speeds), sector 3 at
// 15 m/s (1.5 times, but too rare).
struct SFixture {
  aeolyx_engine_lib::CWorkbook workbook;
  CVizadivaTurbineSpacing result;

  explicit SFixture(bool withSettings = true, float exceedance = 0.0f) {
    aeolyx_engine_lib::CDataset& dataset = aeolyx_engine_lib::testing::AddDataset(workbook, "Mast", nullptr, 0);
    if (withSettings) {
      result.m_pSettings = std::make_unique<CVizadivaSettingsTurbineSpacing>(*dataset.m_pDataFrame);
      CVizadivaSettingsTurbineSpacing& settings = *result.m_pSettings;
      settings.m_nSectors = 4;
      settings.m_fMinSpeed = 7.0f;
      settings.m_fMaxSpeed = 25.0f;
      settings.m_fMinFrequency = 1.0f;
      settings.m_eIECCategory = EIECTurbulenceCategory::A;
      settings.m_fAllowableExceedance = exceedance;
    }
    for (int s = 0; s < 4; ++s) {
      CVizadivaTurbineSpacing::CSectorData& sector = result.m_aSectors.emplace_back();
      for (int speed = 5; speed <= 15; ++speed) {
        CVizadivaTurbineSpacing::CSectorData::SSpeedBin& bin = sector.m_aSpeedBins.emplace_back();
        bin.m_fMidpoint = static_cast<float>(speed);
        bin.m_turbulence.m_nCount = speed < 15 ? 10 : (s == 3 ? 1 : 0);
        const bool high = (s == 1 && (speed == 10 || speed == 12)) || (s == 2 && speed == 5) || (s == 3 && speed == 15);
        bin.m_fEffectiveTI = static_cast<float>((high ? 1.5 : 0.9) * RepresentativeTI(0.16, speed));
      }
    }
  }
};

std::vector<float> Speeds(const MPlotCurvilinear& plot, std::size_t series) { return plot.GetXValueList(series); }

TEST(EffectiveTurbulencePlot, BinsOverTheLimitWhereTheyCountAreMarked) {
  struct SCase {
    std::int32_t sector;
    platform::ColorRef band;
    std::vector<std::string> points;  // names of the point series
    std::vector<float> failing;       // speeds of the red points
    std::size_t shown;                // bins with steps
  };
  const SCase cases[] = {
      {0, kPassingBand, {"Actual Effective TI"}, {}, 10},
      {1, kFailingBand, {"Actual Effective TI (compliant)", "Actual Effective TI (noncompliant)"}, {10.0f, 12.0f}, 10},
      // Over the limit below the tested speeds, or in too rare a bin.
      {2, kPassingBand, {"Actual Effective TI"}, {}, 10},
      {3, kPassingBand, {"Actual Effective TI"}, {}, 11},
  };
  SFixture fixture;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.sector);
    CPlotEffectiveTurbulenceBySpeed host;
    host.SetData(fixture.result, c.sector);
    const MPlotCurvilinear& plot = host.GetCurvilinearPlot();
    ASSERT_EQ(plot.GetSeriesCount(), 1 + c.points.size());
    EXPECT_EQ(plot.GetSeriesLabel(0), "IEC Category A Rep. TI");
    EXPECT_EQ(plot.GetSeriesColor(0), platform::kBlack);
    ASSERT_EQ(plot.GetHighlightBands().size(), 1u);
    EXPECT_EQ(plot.GetHighlightBands()[0].crColor, c.band);
    EXPECT_FLOAT_EQ(plot.GetHighlightBands()[0].fXFrom, 7.0f);
    EXPECT_FLOAT_EQ(plot.GetHighlightBands()[0].fXTo, 25.0f);
    std::size_t drawn = 0;
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_EQ(plot.GetSeriesLabel(1 + i), c.points[i]);
      EXPECT_EQ(plot.GetLineStyle(1 + i), plotting::STYLE_MARKERS);
      EXPECT_EQ(plot.GetCurvilinearSettings().m_channels[1 + i].m_iMarkerSize, 6);
      drawn += plot.GetXValueList(1 + i).size();
    }
    EXPECT_EQ(plot.GetSeriesColor(1), kGreen);
    EXPECT_EQ(drawn, c.shown);
    if (!c.failing.empty()) {
      EXPECT_EQ(plot.GetSeriesColor(2), kRed);
      EXPECT_EQ(Speeds(plot, 2), c.failing);
    }
  }
}

// The category curve over sector 0's speeds, and the raised limit beside
// it named by the exceedance.
TEST(EffectiveTurbulencePlot, TheCategoryCurveAndTheRaisedLimit) {
  struct SCase {
    float exceedance;
    const char* limitName;  // empty: no limit series
  };
  for (const SCase& c : {SCase{0.0f, ""}, SCase{10.0f, "IEC Category A Rep. TI +10%"},
                         SCase{-5.0f, "IEC Category A Rep. TI -5%"}}) {
    SCOPED_TRACE(c.exceedance);
    SFixture fixture(true, c.exceedance);
    CPlotEffectiveTurbulenceBySpeed host;
    host.SetData(fixture.result, 0);
    const MPlotCurvilinear& plot = host.GetCurvilinearPlot();
    const std::vector<float>& speeds = plot.GetXValueList(0);
    ASSERT_EQ(speeds.size(), 101u);
    EXPECT_FLOAT_EQ(speeds.front(), 5.0f);
    EXPECT_FLOAT_EQ(speeds.back(), 15.0f);
    for (std::size_t j = 0; j < speeds.size(); ++j) {
      EXPECT_NEAR(plot.GetRawYValue(0, j), RepresentativeTI(0.16, speeds[j]), 1e-6) << j;
    }
    const bool hasLimit = *c.limitName != '\0';
    ASSERT_EQ(plot.GetSeriesLabel(1) == c.limitName, hasLimit);
    if (hasLimit) {
      EXPECT_EQ(plot.GetSeriesColor(1), platform::MakeColorRef(164, 164, 164));
      for (std::size_t j = 0; j < speeds.size(); ++j) {
        EXPECT_NEAR(plot.GetRawYValue(1, j), (1.0 + c.exceedance / 100.0) * RepresentativeTI(0.16, speeds[j]), 1e-6);
      }
    }
    // Sector 0 of 4 in the default naming, by compass points.
    EXPECT_EQ(plot.GetTitle(), "Turbulence Intensity N");
  }
}

// No settings: the A+ curve (the unit gives its Iref alone then), no limit, no band and every bin with steps
// as one series; an unset minimum speed tests no bin.
TEST(EffectiveTurbulencePlot, WithoutSettingsOrSpeedRangeNothingFails) {
  SFixture bare(false);
  CPlotEffectiveTurbulenceBySpeed host;
  host.SetData(bare.result, 1);
  const MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.GetSeriesLabel(0), "IEC Category A+ Rep. TI");
  EXPECT_EQ(plot.GetXValueList(0).size(), 101u);
  EXPECT_EQ(plot.GetSeriesLabel(1), "Actual Effective TI");
  EXPECT_EQ(plot.GetXValueList(1).size(), 10u);
  EXPECT_TRUE(plot.GetHighlightBands().empty());
  EXPECT_EQ(plot.GetTitle(), "Turbulence Intensity");

  SFixture unset;
  unset.result.m_pSettings->m_fMinSpeed = -1.0f;
  host.SetData(unset.result, 1);
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.GetSeriesLabel(1), "Actual Effective TI");
  EXPECT_TRUE(plot.GetHighlightBands().empty());
}

TEST(EffectiveTurbulencePlot, ASectorOutsideTheResultEmptiesThePlot) {
  SFixture fixture;
  CPlotEffectiveTurbulenceBySpeed host;
  host.SetData(fixture.result, 1);
  const std::string title = host.GetCurvilinearPlot().GetTitle();
  for (const std::int32_t sector : {-1, 4}) {
    host.SetData(fixture.result, sector);
    EXPECT_EQ(host.GetCurvilinearPlot().GetSeriesCount(), 0u) << sector;
    EXPECT_EQ(host.GetCurvilinearPlot().GetTitle(), title) << sector;
  }
}

}  // namespace effective_turbulence_test
}  // namespace ui
