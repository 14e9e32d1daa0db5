/*
 * Checks the joint-distribution surface from the matrix it holds to the pixels it draws. MakeUnit
 * turns a count function into a table with edges, rows and a grand total, which the tests pass to
 * SetData. The table is indexed by x bin first and the plot's matrix by y bin first, so several
 * checks are laid out to expose a swap. Others reuse one plot for several builds, to show what is
 * replaced and what the user keeps.
 */
#include "ui/plots/plot_jpd_surface.h"

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/base/statistics_by_two_bins.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "platform/draw_context.h"
#include "platform/recording_draw_context.h"

namespace ui {
namespace jpd_surface_test {

using aeolyx_engine_lib::CVizadivaStatisticsByTwoBins;

// Here count is the number of edges, one more than the bins. Each edge is worked out from the
// start instead of from its neighbour, so rounding does not build up. Three edges from 0 with
// width 2 are 0, 2 and 4; a count of 0 gives an empty list.
std::vector<float> Edges(std::size_t count, float start, float width) {
  std::vector<float> edges;
  for (std::size_t k = 0; k < count; ++k) {
    edges.push_back(start + width * static_cast<float>(k));
  }
  return edges;
}

// x (primary) bin i and y (secondary) bin j hold count(i, j) steps; the
// grand total is their sum unless given.
CVizadivaStatisticsByTwoBins MakeUnit(std::size_t xBins, std::size_t yBins,
                                      const std::function<std::uint64_t(std::size_t, std::size_t)>& count) {
  CVizadivaStatisticsByTwoBins unit;
  unit.m_Primary.m_sLabel = "Speed 80 m";
  unit.m_Primary.m_iUnits = 0;
  unit.m_Primary.m_sUnitsLabel = "m/s";
  // With no bins this still yields one edge, which bounds nothing.
  unit.m_Primary.m_afEdges = Edges(xBins + 1, 0.0f, 2.0f);
  unit.m_Secondary.m_sLabel = "TI 80 m";
  unit.m_Secondary.m_afEdges = Edges(yBins + 1, 0.0f, 0.05f);
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < xBins; ++i) {
    auto& row = unit.m_aRows.emplace_back();
    for (std::size_t j = 0; j < yBins; ++j) {
      row.m_aCells.emplace_back().m_nCount = count(i, j);
      total += count(i, j);
    }
  }
  // The totals per y bin are only sized, not filled; the grand total below is what SetData divides
  // by, and a zero there leaves the plot without cells.
  unit.m_Totals.m_aCells.resize(yBins);
  unit.m_Totals.m_Total.m_nCount = total;
  return unit;
}

TEST(JPDSurface, RowsAreYBinsAndCellsShowCountsOrShares) {
  // Every cell distinct, so that a swapped index shows.
  const auto count = [](std::size_t i, std::size_t j) { return static_cast<std::uint64_t>(1 + i + 20 * j); };
  // Twelve by eight, so that exchanged dimensions fail the size checks too. The counts add up to
  // 7,344; the last cell (i = 11, j = 7) holds 152 of them, about 2.07 %.
  const CVizadivaStatisticsByTwoBins unit = MakeUnit(12, 8, count);
  const double total = static_cast<double>(unit.m_Totals.m_Total.m_nCount);
  // 7 is no defined mode and must show counts. The braces turn the enumerators into int, so that
  // the list has a single element type.
  for (int mode : {int{CPlotJPDSurface::MODE_COUNTS}, int{CPlotJPDSurface::MODE_PERCENTAGES}, 7}) {
    SCOPED_TRACE(mode);
    CPlotJPDSurface plot;
    plot.SetData(unit, mode);
    ASSERT_EQ(plot.m_values.GetRowCount(), 8u);
    ASSERT_EQ(plot.m_values.GetColumnCount(), 12u);
    const bool percent = mode == CPlotJPDSurface::MODE_PERCENTAGES;
    for (std::size_t j = 0; j < 8; ++j) {
      for (std::size_t i = 0; i < 12; ++i) {
        const double expected = percent ? static_cast<double>(count(i, j)) * 100.0 / total : count(i, j);
        ASSERT_NEAR(plot.m_values(j, i), expected, 1e-4) << i << " " << j;
      }
    }
    EXPECT_EQ(plot.m_surfaceSettings.m_strLegendTitle, percent ? "%" : "");
    EXPECT_EQ(plot.m_aXEdges, unit.m_Primary.m_afEdges);
    EXPECT_EQ(plot.m_aYEdges, unit.m_Secondary.m_afEdges);
    const plotting::MPlotRectangularSettings& texts = plot.GetRectangularSettings();
    EXPECT_EQ(texts.GetText(plotting::TEXT_X_TITLE), "Speed 80 m");
    EXPECT_EQ(texts.GetText(plotting::TEXT_X_UNITS), "m/s");
    EXPECT_EQ(texts.GetText(plotting::TEXT_Y_TITLE), "TI 80 m");
    EXPECT_EQ(texts.GetText(plotting::TEXT_Y_UNITS), "");
  }

  // 25 of 1,000 steps: 2.5 % or 25; of no step at all no cell in either
  // mode, where zeros would read as counted (the axes stay).
  CVizadivaStatisticsByTwoBins small = MakeUnit(2, 2, [](std::size_t i, std::size_t j) { return i == 1 && j == 0 ? 25u : 0u; });
  // Replaces the sum of 25 that MakeUnit stored. Dividing by the sum of the cells would give 100
  // %, so the check tells the two divisors apart.
  small.m_Totals.m_Total.m_nCount = 1000;
  CPlotJPDSurface plot;
  plot.SetData(small, CPlotJPDSurface::MODE_PERCENTAGES);
  EXPECT_FLOAT_EQ(plot.m_values(0, 1), 2.5f);
  plot.SetData(small, CPlotJPDSurface::MODE_COUNTS);
  EXPECT_FLOAT_EQ(plot.m_values(0, 1), 25.0f);
  const CVizadivaStatisticsByTwoBins none = MakeUnit(2, 2, [](std::size_t, std::size_t) { return 0u; });
  for (int mode : {int{CPlotJPDSurface::MODE_COUNTS}, int{CPlotJPDSurface::MODE_PERCENTAGES}}) {
    // The plot still holds the 2 by 2 matrix of the build before, so this also shows that old
    // cells are dropped.
    plot.SetData(none, mode);
    EXPECT_EQ(plot.m_values.GetRowCount() * plot.m_values.GetColumnCount(), 0u) << mode;
    EXPECT_EQ(plot.m_aXEdges, none.m_Primary.m_afEdges) << mode;
  }
}

// Drawn: the one filled cell lies over its x and its y bin, the others
// share the colour of no steps.
TEST(JPDSurface, TheFilledCellIsDrawnOverItsBins) {
  // The filled cell is in the last column and the first row of an uneven table, so a transposed
  // drawing would put its colour elsewhere.
  const CVizadivaStatisticsByTwoBins unit =
      MakeUnit(3, 2, [](std::size_t i, std::size_t j) { return i == 2 && j == 0 ? 50u : 0u; });
  CPlotJPDSurface plot;
  plot.SetData(unit, CPlotJPDSurface::MODE_PERCENTAGES);
  plot.SetPlotSize(500, 400);
  // The size was set after SetData had done its own refresh, so the plot is laid out again before
  // it is drawn and its pixel positions are read.
  plot.Refresh();
  platform::CImageDC dc(500, 400);
  plot.Render(dc);
  const QImage& image = dc.PeekImage();
  // Takes the pixel halfway between a cell's edges, using the plot's own conversion so that no
  // margin is assumed, and staying away from the cell's borders.
  const auto centre = [&](std::size_t i, std::size_t j) {
    const int x = (plot.XToPixel(plot.m_aXEdges[i]) + plot.XToPixel(plot.m_aXEdges[i + 1])) / 2;
    const int y = (plot.YToPixel(plot.m_aYEdges[j]) + plot.YToPixel(plot.m_aYEdges[j + 1])) / 2;
    return image.pixel(x, y);
  };
  const QRgb empty = centre(0, 0);
  EXPECT_NE(centre(2, 0), empty);
  // Filled, not left blank: the table is not laid across the bins.
  EXPECT_NE(centre(2, 0), qRgb(255, 255, 255));
  // The remaining four of the six cells; (0, 0) supplied the reference colour and (2, 0) is the
  // filled one.
  for (const auto& [i, j] : {std::pair{1u, 0u}, {0u, 1u}, {1u, 1u}, {2u, 1u}}) {
    EXPECT_EQ(centre(i, j), empty) << i << " " << j;
  }
}

TEST(JPDSurface, TheUsersSchemeStaysWhileAxesAndZUnitsFollowTheBuild) {
  const auto ones = [](std::size_t, std::size_t) { return std::uint64_t{1}; };
  CPlotJPDSurface plot;
  plot.SetData(MakeUnit(12, 8, ones), CPlotJPDSurface::MODE_COUNTS);
  // The user picks a scheme, fixes other axis ends and types a title.
  plot.GetSettings().m_nColorScheme = 5;
  plot.GetSettings().m_bInvertedScheme = true;
  // This reference stays bound to the plot's settings, so the checks in the loop see what each
  // later build leaves there.
  plotting::MPlotRectangularSettings& settings = plot.GetRectangularSettings();
  // SetData applies the saved settings again near its end, which would bring back these ends if
  // the axes were not fixed to the edges after that.
  settings.xAxis.minimum = 4.0f;
  settings.yAxis.maximum = 9.0f;
  settings.m_astrUserTexts[plotting::TEXT_TITLE] = "Site A";

  // Counts to percentages and back: the legend names what the cells show.
  for (int mode : {CPlotJPDSurface::MODE_PERCENTAGES, CPlotJPDSurface::MODE_COUNTS,
                   CPlotJPDSurface::MODE_PERCENTAGES}) {
    SCOPED_TRACE(mode);
    // Fewer bins than in the first build: the ends must move from 24 to 20 and from 0.4 to 0.3, so
    // leftover values would show.
    plot.SetData(MakeUnit(10, 6, ones), mode);
    EXPECT_EQ(plot.m_surfaceSettings.m_strLegendTitle, mode == CPlotJPDSurface::MODE_PERCENTAGES ? "%" : "");
    EXPECT_EQ(plot.GetSettings().m_nColorScheme, 5);
    EXPECT_TRUE(plot.GetSettings().m_bInvertedScheme);
    EXPECT_EQ(settings.GetText(plotting::TEXT_TITLE), "Site A");
    EXPECT_TRUE(settings.xAxis.fixedMinimum && settings.xAxis.fixedMaximum);
    EXPECT_FLOAT_EQ(settings.xAxis.minimum, 0.0f);
    EXPECT_FLOAT_EQ(settings.xAxis.maximum, 20.0f);
    EXPECT_TRUE(settings.yAxis.fixedMinimum && settings.yAxis.fixedMaximum);
    EXPECT_FLOAT_EQ(settings.yAxis.minimum, 0.0f);
    EXPECT_FLOAT_EQ(settings.yAxis.maximum, 0.3f);
  }
}

TEST(JPDSurface, OneBinScalesItsAxisAutomaticallyAndNoneLeavesAnEmptyMatrix) {
  struct SCase {
    std::size_t xEdges;
    std::size_t columns;
  };
  for (const SCase& c : {SCase{2, 1}, SCase{1, 0}, SCase{0, 0}}) {
    SCOPED_TRACE(c.xEdges);
    CVizadivaStatisticsByTwoBins unit = MakeUnit(c.columns, 4, [](std::size_t, std::size_t) { return 3u; });
    // Replaces the edges from MakeUnit, which makes at least one, so that a list with no edge at
    // all can be tried.
    unit.m_Primary.m_afEdges = Edges(c.xEdges, 5.0f, 1.0f);
    CPlotJPDSurface plot;
    // Set beforehand, so that the check below proves that SetData clears it.
    plot.GetRectangularSettings().xAxis.fixedInterval = true;
    plot.SetData(unit, CPlotJPDSurface::MODE_COUNTS);
    EXPECT_EQ(plot.m_values.GetColumnCount(), c.columns);
    const plotting::MPlotAxis& x = plot.GetRectangularSettings().xAxis;
    EXPECT_FALSE(x.fixedMinimum || x.fixedMaximum || x.fixedInterval);
    // The y axis has four bins and stays fixed, as each axis is judged by its own edges.
    EXPECT_TRUE(plot.GetRectangularSettings().yAxis.fixedMaximum);
    // Drawn all the same: axes without cells.
    plot.SetPlotSize(400, 300);
    plot.Refresh();
    platform::CRecordingDC dc;
    plot.Draw(dc);
  }
}

}  // namespace jpd_surface_test
}  // namespace ui
