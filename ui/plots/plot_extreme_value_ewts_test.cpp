#include "ui/plots/plot_extreme_value_ewts.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "engine/analysis/statistics/extremes/extreme_wind_ewts.h"
#include "platform/draw_context.h"
#include "plotting/plot_test_helpers.h"

namespace ui {
namespace extreme_value_ewts_test {

using aeolyx_engine_lib::CVizadivaExtremeWindEWTS;

// The three ratio curves from k = 1 to 2.5, the site at `k` of 1000
// speeds.
CVizadivaExtremeWindEWTS MakeResult(float k) {
  CVizadivaExtremeWindEWTS result;
  result.m_fWeibullK = k;
  result.m_nCount = 1000;
  result.m_fCurveKStart = 1.0f;
  result.m_fCurveKEnd = 2.5f;
  for (int i = 0; i <= 150; ++i) {
    const float gridK = 1.0f + 0.01f * static_cast<float>(i);
    result.m_afCurveK.push_back(gridK);
    result.m_afRatioExact.push_back(static_cast<float>(CVizadivaExtremeWindEWTS::RatioExact(gridK)));
    result.m_afRatioGumbel.push_back(static_cast<float>(CVizadivaExtremeWindEWTS::RatioGumbel(gridK)));
    result.m_afRatioDavenport.push_back(static_cast<float>(CVizadivaExtremeWindEWTS::RatioDavenport(gridK)));
  }
  return result;
}

TEST(ExtremeValueEWTSPlot, ThreeRatioCurvesOverTheKRangeAndTheSitesLine) {
  const CVizadivaExtremeWindEWTS result = MakeResult(1.8f);
  CPlotExtremeValueEWTS plot;
  plot.SetData(result);
  ASSERT_EQ(plot.GetSeriesCount(), 4u);
  struct SCurve {
    const char* name;
    platform::ColorRef color;
    const std::vector<float>& values;
  };
  const SCurve curves[] = {{"Exact", platform::MakeColorRef(115, 192, 60), result.m_afRatioExact},
                           {"Gumbel", platform::MakeColorRef(240, 86, 32), result.m_afRatioGumbel},
                           {"Davenport", platform::MakeColorRef(60, 54, 142), result.m_afRatioDavenport}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(curves[i].name);
    EXPECT_EQ(plot.GetSeriesLabel(i), curves[i].name);
    EXPECT_EQ(plot.GetSeriesColor(i), curves[i].color);
    EXPECT_EQ(plot.GetLineStyle(i), plotting::STYLE_LINE);
    EXPECT_EQ(plot.GetXValueList(i), result.m_afCurveK);
    EXPECT_EQ(plot.GetYValueList(i), curves[i].values);
  }
  // The curves differ, else one colour would hide the others.
  EXPECT_NE(result.m_afRatioExact, result.m_afRatioGumbel);
  EXPECT_NE(result.m_afRatioGumbel, result.m_afRatioDavenport);
  EXPECT_EQ(plot.GetSeriesLabel(3), "");
  // The method's curves stand without data; the site's line is of them.
  const std::vector<plotting::CChannelPropertiesMPlot>& channels = plot.GetCurvilinearSettings().m_channels;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(channels[i].m_bStandsWithoutData, i < 3) << i;
  }
  EXPECT_EQ(plot.GetSeriesColor(3), platform::kBlack);
  EXPECT_EQ(plot.GetXValueList(3), (std::vector<float>{1.8f, 1.8f}));
  EXPECT_EQ(plot.GetYValueList(3), (std::vector<float>{0.0f, 14.0f}));
  EXPECT_FLOAT_EQ(plot.GetXMin(), 1.0f);
  EXPECT_FLOAT_EQ(plot.GetXMax(), 2.5f);
  EXPECT_FLOAT_EQ(plot.GetYMin(), 0.0f);
  EXPECT_FLOAT_EQ(plot.GetYMax(), 14.0f);
  const plotting::MPlotRectangularSettings& texts = plot.GetRectangularSettings();
  EXPECT_EQ(texts.GetText(plotting::TEXT_X_TITLE), "Weibull k");
  EXPECT_EQ(texts.GetText(plotting::TEXT_Y_TITLE), "Vref / Vave");
  EXPECT_EQ(plot.GetTitle(), "");
}

// Drawn: the site's line runs black over the plot's full height at its k.
TEST(ExtremeValueEWTSPlot, TheSitesLineIsDrawnOverTheFullHeight) {
  CPlotExtremeValueEWTS plot;
  plot.SetPlotSize(600, 400);
  plot.SetData(MakeResult(1.8f));
  platform::CImageDC dc(600, 400);
  plot.Draw(dc);
  const QImage image = dc.GetImage();
  const platform::SDrawPoint bottom = plot.DataToPixelXY(1.8f, 0.5f, true);
  const platform::SDrawPoint top = plot.DataToPixelXY(1.8f, 13.5f, true);
  for (const platform::SDrawPoint& p : {bottom, top}) {
    bool black = false;
    for (int dx = -1; dx <= 1; ++dx) {
      black = black || plotting::testing::PixelAt(image, p.x + dx, p.y) == platform::kBlack;
    }
    EXPECT_TRUE(black) << p.x << "," << p.y;
  }
}

// Of no speed counted (a filter that lets no step through, where k is 0)
// the method's curves stay and no site's line is drawn.
TEST(ExtremeValueEWTSPlot, NoSitesLineOfNoSpeed) {
  for (const float k : {0.0f, 1.8f}) {
    CVizadivaExtremeWindEWTS result = MakeResult(k);
    result.m_nCount = 0;
    CPlotExtremeValueEWTS plot;
    plot.SetData(result);
    ASSERT_EQ(plot.GetSeriesCount(), 3u) << k;
    EXPECT_EQ(plot.GetSeriesLabel(2), "Davenport");
    EXPECT_EQ(plot.GetYValueList(0), result.m_afRatioExact);
  }
}

// Curves not computed: the k range still fixes the axis, and only the
// site's line is drawn; a site k beyond the range lies off the axis.
TEST(ExtremeValueEWTSPlot, EmptyCurvesKeepTheRangeAndTheLine) {
  CVizadivaExtremeWindEWTS result;
  result.m_fWeibullK = 3.1f;
  result.m_nCount = 100;
  result.m_fCurveKStart = 1.5f;
  result.m_fCurveKEnd = 3.0f;
  CPlotExtremeValueEWTS plot;
  plot.SetData(result);
  ASSERT_EQ(plot.GetSeriesCount(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(plot.GetYValueList(i).empty()) << i;
  }
  EXPECT_FLOAT_EQ(plot.GetXMin(), 1.5f);
  EXPECT_FLOAT_EQ(plot.GetXMax(), 3.0f);
  EXPECT_GT(plot.GetXValueList(3).front(), plot.GetXMax());
}

}  // namespace extreme_value_ewts_test
}  // namespace ui
