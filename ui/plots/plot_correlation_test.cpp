/*
 * Checks the correlation plots by reading back the series, colours, texts and axis limits they
 * hold after SetData. The units are filled by hand and no analysis is run, so each expected value
 * can be traced to an input in the same test. The by-sector tests share FillSectors, and two of
 * them call SetData repeatedly on one plot to see which of the user's edits survive. The distance
 * test makes a new plot for each minimum count, so no case inherits another's settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/correlation/correlation_by_sector.h"
#include "engine/analysis/statistics/correlation/correlation_matrix.h"
#include "engine/analysis/statistics/correlation/correlation_pairs.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "ui/plots/plot_correlation_by_sector.h"
#include "ui/plots/plot_correlation_vs_distance.h"

namespace ui {
namespace correlation_test {

using aeolyx_engine_lib::CRSquared;
using aeolyx_engine_lib::CVizadivaCorrelationBySector;
using aeolyx_engine_lib::CVizadivaCorrelationMatrix;
using aeolyx_engine_lib::MissingValue;
using aeolyx_engine_lib::TriKey;

// The colour the by-sector line and rose give their series until the user chooses another.
constexpr platform::ColorRef kRed = platform::MakeColorRef(255, 0, 0);

// Sector i has r^2 0.5 + i / 100 over 20 pairs, except sector 2, which
// has only 4 (below the rose's minimum of 5).
void FillSectors(CVizadivaCorrelationBySector& unit, std::size_t sectors, const std::string& filter) {
  // With 12 sectors the values run from 0.50 to 0.61 and no two are alike, so a shifted or swapped
  // sector fails the comparison.
  for (std::size_t i = 0; i < sectors; ++i) {
    unit.m_aSectors.emplace_back(0.5f + static_cast<float>(i) / 100.0f, i == 2 ? 4u : 20u);
  }
  // An empty text leaves m_pFilter as the unit made it, which is how the tests get a title without
  // a filter.
  if (!filter.empty()) {
    unit.m_pFilter = std::make_unique<aeolyx_engine_lib::SDescribedFilter>();
    unit.m_pFilter->m_sDescription = filter;
  }
}

TEST(CorrelationBySectorPlot, EverySectorOnTheLineClosedAtNorth) {
  CVizadivaCorrelationBySector unit;
  FillSectors(unit, 12, "");
  CPlotCorrelationBySector host;
  host.SetData(unit, "Label");
  const plotting::MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  ASSERT_EQ(plot.GetSeriesCount(), 1u);
  EXPECT_EQ(plot.GetSeriesLabel(0), "Label");
  EXPECT_EQ(plot.GetSeriesColor(0), kRed);
  EXPECT_EQ(plot.GetLineStyle(0), plotting::STYLE_LINE);
  const std::vector<float>& x = plot.GetXValueList(0);
  // Twelve midpoints 30 degrees apart, 0 to 330, and one closing point.
  ASSERT_EQ(x.size(), 13u);
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_FLOAT_EQ(x[i], 30.0f * static_cast<float>(i)) << i;
    // The sector with too few pairs is on the line all the same.
    EXPECT_FLOAT_EQ(plot.GetRawYValue(0, i), 0.5f + static_cast<float>(i) / 100.0f) << i;
  }
  // The closing point repeats the 0.5 of sector 0 at 360, so the line reaches the end of the fixed
  // axis instead of stopping at 330.
  EXPECT_FLOAT_EQ(x[12], 360.0f);
  EXPECT_FLOAT_EQ(plot.GetRawYValue(0, 12), 0.5f);
  const plotting::MPlotRectangularSettings& texts = plot.GetRectangularSettings();
  EXPECT_EQ(plot.GetTitle(), "Correlation By Sector");
  EXPECT_EQ(texts.GetText(plotting::TEXT_Y_TITLE), "r\u00b2");
  EXPECT_EQ(texts.GetText(plotting::TEXT_X_TITLE), "Sector Midpoint");
  EXPECT_TRUE(texts.xAxis.fixedMinimum && texts.xAxis.fixedMaximum);
  EXPECT_FLOAT_EQ(texts.xAxis.maximum, 360.0f);
}

TEST(CorrelationBySectorPlot, TheFilterInTheTitleAndTheUsersEditsKept) {
  CVizadivaCorrelationBySector unit;
  FillSectors(unit, 8, "Icing removed");
  CPlotCorrelationBySector host;
  host.SetData(unit, "Label");
  plotting::MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  EXPECT_EQ(plot.GetTitle(), "Correlation By Sector, Icing removed");
  constexpr platform::ColorRef kBlue = platform::MakeColorRef(0, 0, 200);
  // The edits are made between two SetData calls with the same unit, so any change afterwards
  // comes from the rebuild and not from new data.
  plot.SetSeriesUserColor(0, kBlue);
  plot.GetRectangularSettings().m_astrUserTexts[plotting::TEXT_Y_TITLE] = "Agreement";
  host.SetData(unit, "Label");
  ASSERT_EQ(plot.GetSeriesCount(), 1u);
  EXPECT_EQ(plot.GetSeriesColor(0), kBlue);
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Agreement");

  // Without sectors: no points, the titles stay.
  host.SetData(CVizadivaCorrelationBySector(), "Label");
  // Passes with no series at all as well as with series that hold no points.
  for (std::size_t i = 0; i < plot.GetSeriesCount(); ++i) {
    EXPECT_TRUE(plot.GetXValueList(i).empty()) << i;
  }
  EXPECT_EQ(plot.GetTitle(), "Correlation By Sector");
}

TEST(CorrelationBySectorRose, SectorsWithTooFewPairsAreLeftOut) {
  CVizadivaCorrelationBySector unit;
  FillSectors(unit, 12, "");
  CPlotCorrelationBySectorRose rose;
  rose.SetData(unit, "Label");
  ASSERT_EQ(rose.GetSeriesCount(), 1u);
  const std::vector<float>& values = rose.GetData().m_series[0].m_values;
  // Still one value per sector: leaving a sector out must not move the ones after it. Unlike the
  // line, the rose gets no closing point.
  ASSERT_EQ(values.size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) {
    // Sector 2 would be 0.52, but its 4 pairs are below 5, so its place holds the missing value.
    // The comparison needs MissingValue to be an ordinary number, as NaN never equals itself.
    EXPECT_FLOAT_EQ(values[i], i == 2 ? MissingValue : 0.5f + static_cast<float>(i) / 100.0f) << i;
  }
  const plotting::CChannelPropertiesMPlotRose& channel = rose.GetRoseSettings().m_channels[0];
  EXPECT_EQ(channel.GetText(), "Label");
  EXPECT_EQ(channel.GetColor(), kRed);
  EXPECT_EQ(channel.m_sUnits, "");
  const plotting::MPlotPolarSettings& polar = rose.GetPolarSettings();
  EXPECT_EQ(polar.GetTitleText(), "Correlation (r\u00b2) By Sector");
  EXPECT_TRUE(polar.m_radialAxis.fixedMinimum && polar.m_radialAxis.fixedMaximum);
  EXPECT_FLOAT_EQ(polar.m_radialAxis.maximum, 1.0f);

  // The user's colour comes back; without sectors the rose is empty.
  constexpr platform::ColorRef kGreen = platform::MakeColorRef(0, 150, 0);
  // Colour and flag are set together, directly in the channel; the line's test goes through
  // SetSeriesUserColor instead.
  rose.GetRoseSettings().m_channels[0].m_crUserColor = kGreen;
  rose.GetRoseSettings().m_channels[0].m_bUserColor = true;
  rose.SetData(unit, "Label");
  ASSERT_EQ(rose.GetSeriesCount(), 1u);
  EXPECT_EQ(rose.GetRoseSettings().m_channels[0].GetColor(), kGreen);
  rose.SetData(CVizadivaCorrelationBySector(), "Label");
  EXPECT_EQ(rose.GetSeriesCount(), 0u);
  EXPECT_EQ(rose.GetPolarSettings().GetTitleText(), "Correlation (r\u00b2) By Sector");
}

TEST(CorrelationVsDistancePlot, PairsBelowTheMinimumAreLeftOut) {
  // Three columns: pairs A-B (12 km, 1,500 steps), A-C (30 km, 999 steps)
  // and B-C (45 km, 1,000 steps).
  const TriKey a("d1", "r", "A");
  const TriKey b("d2", "r", "B");
  const TriKey c("d3", "r", "C");
  CVizadivaCorrelationMatrix unit;
  // The time step is in microseconds: 600,000,000 is 600 seconds, the "10-min" expected in the
  // titles below.
  unit.m_TimeContext = aeolyx_engine_lib::CTimeContext(aeolyx_engine_lib::SDateTime(), 600'000'000);
  auto add = [&](const TriKey& row, const TriKey& column, float r2, std::uint64_t count, float km) {
    aeolyx_engine_lib::SCorrelationMatrixEntry& entry = unit.m_lEntries.emplace_back();
    entry.m_kRow = row;
    entry.m_kColumn = column;
    entry.m_RSquared = CRSquared(r2, count);
    entry.m_fDistanceKm = km;
  };
  // The entries of a column with itself have 2,000 steps, enough for the minimums 0 and 1,000, yet
  // no case expects their points at distance 0.
  add(a, a, 1.0f, 2000, 0.0f);
  add(a, b, 0.9f, 1500, 12.0f);
  add(a, c, 0.8f, 999, 30.0f);
  add(b, b, 1.0f, 2000, 0.0f);
  add(b, c, 0.7f, 1000, 45.0f);
  add(c, c, 1.0f, 2000, 0.0f);

  struct SCase {
    std::uint64_t minimum;
    std::vector<float> distances;
    std::vector<float> rSquared;
    const char* note;
  };
  // The minimum is inclusive: at 1,000, B-C with exactly 1,000 steps stays and A-C with 999 goes.
  // At 0 all three pairs stay, at 5,000 none does.
  const SCase cases[] = {
      {1000, {12.0f, 45.0f}, {0.9f, 0.7f}, "Minimum 1,000 timesteps"},
      {0, {12.0f, 30.0f, 45.0f}, {0.9f, 0.8f, 0.7f}, "Minimum 0 timesteps"},
      {5000, {}, {}, "Minimum 5,000 timesteps"},
  };
  for (const SCase& sc : cases) {
    SCOPED_TRACE(sc.minimum);
    CPlotCorrelationVsDistance plot;
    plot.SetData(unit, {a, b, c}, sc.minimum);
    // Holds for the minimum of 5,000 too: without pairs there is still one series, with empty
    // lists.
    ASSERT_EQ(plot.GetSeriesCount(), 1u);
    EXPECT_EQ(plot.GetLineStyle(0), plotting::STYLE_MARKERS);
    EXPECT_EQ(plot.GetSeriesColor(0), platform::MakeColorRef(255, 128, 0));
    EXPECT_EQ(plot.GetXValueList(0), sc.distances);
    EXPECT_EQ(plot.GetYValueList(0), sc.rSquared);
    const plotting::MPlotRectangularSettings& texts = plot.GetRectangularSettings();
    EXPECT_EQ(plot.GetTitle(), "10-min Correlation vs. Distance");
    EXPECT_EQ(texts.GetText(plotting::TEXT_Y_TITLE), "10-min R2");
    EXPECT_EQ(texts.GetText(plotting::TEXT_X_TITLE), "Separation Distance");
    EXPECT_EQ(texts.GetText(plotting::TEXT_X_UNITS), "km");
    EXPECT_EQ(texts.GetText(plotting::TEXT_CORNER_TOP_RIGHT), sc.note);
    EXPECT_TRUE(texts.xAxis.fixedMinimum && texts.yAxis.fixedMinimum);
    // Only the lower ends are fixed; the upper ends must stay free to follow the pairs.
    EXPECT_FALSE(texts.xAxis.fixedMaximum || texts.yAxis.fixedMaximum);
  }
}

}  // namespace correlation_test
}  // namespace ui
