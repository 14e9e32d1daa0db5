/*
 * Checks the Cartesian plot base through a small concrete plot, CTestCartesian, whose series are
 * plain lists of values placed at x 0, 1, 2 and so on. The tests follow one path: add series, set
 * a size, refresh to compute ranges and layout, then query the plot or draw it. Drawing goes
 * either to an image, whose pixels are compared, or to a recording context, whose list of
 * operations is searched. Expected positions are mostly computed from the plot's own rectangle and
 * mapping functions, so they hold whatever margins the layout chooses.
 */
#include "plotting/plot_cartesian.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/profile_store.h"
#include "plotting/plot_test_helpers.h"
#include "widgets/application_services_test_helper.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::TriKey;
using platform::ColorRef;
using platform::MakeColorRef;
using platform::SDrawRecord;
using platform::SPixelRect;
using testing::CTestCartesian;
using testing::PixelAt;
using testing::STestSeries;

using platform::kWhite;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;

STestSeries Series(const std::string& label, const std::string& units, std::vector<float> values = {1, 2, 3},
                   ColorRef color = kRed) {
  return {label, units, color, std::move(values)};
}

// Follows the axis lists through a sequence of showing, hiding and removing, where each step
// builds on the state the last one left. The first units shown take the left axis and the next
// different ones the right.
TEST(CartesianPlot, SeriesGoOnTheLeftOrRightAxisByTheirUnits) {
  CTestCartesian plot;
  plot.AddTestSeries(Series("Speed", "m/s"), true, TriKey("D1", "", "S"));
  plot.AddTestSeries(Series("Direction", "\u00B0"), true, TriKey("D1", "", "D"));
  EXPECT_EQ(plot.GetLeftAxisSeries(), (std::vector<std::size_t>{0}));
  EXPECT_EQ(plot.GetRightAxisSeries(), (std::vector<std::size_t>{1}));
  EXPECT_EQ(plot.GetRectangularSettings().GetText(TEXT_Y_UNITS), "m/s");
  EXPECT_EQ(plot.GetCartesianSettings().GetUnits(), "\u00B0");
  EXPECT_TRUE(plot.HasShownRightAxisSeries());
  // A third kind of units cannot be shown without replacing the right's.
  plot.AddTestSeries(Series("Humidity", "%"), false, TriKey("D1", "", "H"));
  // This one is hidden too, but its units match the left axis, so it could be shown at once.
  plot.AddTestSeries(Series("Gust", "m/s"), false);
  EXPECT_FALSE(plot.CanShowSeries(2));
  EXPECT_TRUE(plot.CanShowSeries(3));
  // SetSeriesVisible does not consult CanShowSeries: the series is shown all the same, joins the
  // right axis in second place and changes that axis's automatic units to its own.
  plot.SetSeriesVisible(2, true);
  EXPECT_EQ(plot.GetRightAxisSeries(), (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(plot.GetCartesianSettings().m_strAutoUnits, "%");
  EXPECT_FALSE(plot.GetSeries()[2].bOnLeftAxis);
  EXPECT_EQ(plot.GetSeries()[2].nRightPlace, 1);
  EXPECT_EQ(plot.GetShownOrder(), (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(plot.GetShownKeys().size(), 3u);
  // Hiding the only left series moves the right's series to the left.
  plot.SetSeriesVisible(0, false);
  EXPECT_EQ(plot.GetLeftAxisSeries(), (std::vector<std::size_t>{1, 2}));
  EXPECT_TRUE(plot.GetRightAxisSeries().empty());
  EXPECT_FALSE(plot.HasShownRightAxisSeries());
  EXPECT_EQ(plot.GetRectangularSettings().GetText(TEXT_Y_UNITS), "%");
  EXPECT_TRUE(plot.GetSeries()[1].bOnLeftAxis);
  // The keys follow the shown series, so hiding series 0 has dropped the key that ended in "S".
  EXPECT_EQ(plot.GetShownKeys(), (std::vector<TriKey>{TriKey("D1", "", "D"), TriKey("D1", "", "H")}));
  // Without right-axis series anything may be shown.
  EXPECT_TRUE(plot.CanShowSeries(3));
  // The order before was 1, 2. Moving 1 to the end makes it the last drawn and so the topmost.
  plot.BringSeriesToFront(1);
  EXPECT_EQ(plot.GetShownOrder(), (std::vector<std::size_t>{2, 1}));
  plot.RemoveAllSeries();
  EXPECT_TRUE(plot.GetShownOrder().empty());
  // The two keys of the series that were still shown outlive the removal, while the shown order is
  // emptied.
  EXPECT_EQ(plot.GetShownKeys().size(), 2u);
  EXPECT_TRUE(plot.CanShowSeries(0));
}

// With one series on an axis its label is the title. A second one of the same units leaves no
// single label to use, and the title becomes one space rather than an empty text.
TEST(CartesianPlot, AutomaticAxisTitlesFollowTheShownSeriesAndTheUnitsTable) {
  CTestCartesian plot;
  plot.SetAutoAxisTitles(true);
  plot.AddUnitTitle("", "Power Law Exponent");
  plot.AddTestSeries(Series("Speed 80 m", "m/s"));
  EXPECT_EQ(plot.GetRectangularSettings().GetText(TEXT_Y_TITLE), "Speed 80 m");
  plot.AddTestSeries(Series("Speed 60 m", "m/s"));
  EXPECT_EQ(plot.GetRectangularSettings().GetText(TEXT_Y_TITLE), " ");
  // Empty units are units of their own: they differ from "m/s", so this series goes to the right
  // axis, and the units table has a title for them.
  plot.AddTestSeries(Series("Alpha", ""));
  EXPECT_EQ(plot.GetCartesianSettings().m_strAutoTitle, "Power Law Exponent");
  // A single space counts as a title set by the user, so it hides the automatic one.
  plot.GetCartesianSettings().m_strUserTitle = " ";
  EXPECT_EQ(plot.GetCartesianSettings().GetTitle(), " ");
}

TEST(CartesianPlot, DataRangesOfBothAxesComeFromTheShownSeries) {
  CTestCartesian plot;
  // The starting 5s show that the call writes both values even when there is no series.
  float min = 5;
  float max = 5;
  plot.GetDataYRange(min, max);
  EXPECT_EQ(min, 0.0f);
  EXPECT_EQ(max, 1.0f);
  // The range expected below is 2 to 7, so the -999999 must be left out of it; the hidden Gust,
  // with 30 and 31, must not widen it either.
  plot.AddTestSeries(Series("Speed", "m/s", {2, -999999.0f, 7}));
  plot.AddTestSeries(Series("Temperature", "C", {-5, 25}));
  plot.AddTestSeries(Series("Gust", "m/s", {30, 31}), false);
  plot.SetPlotSize(400, 300);
  plot.Refresh();
  plot.GetDataYRange(min, max);
  EXPECT_EQ(min, 2.0f);
  EXPECT_EQ(max, 7.0f);
  EXPECT_EQ(plot.GetRightMin(), -5.0f);
  EXPECT_EQ(plot.GetRightMax(), 25.0f);
  EXPECT_FALSE(plot.GetRightAxisLabels().IsEmpty());
  // The right axis stays linear whatever its switch says.
  plot.GetCartesianSettings().m_axis.logarithmic = true;
  plot.Refresh();
  EXPECT_EQ(plot.GetRightMin(), -5.0f);
}

// A plot of x 0 to 10, y 0 to 10 on the left and 0 to 100 on the right.
class CartesianView : public ::testing::Test {
 protected:
  // Eleven values stretch the x axis to 10, and the last one sets the left maximum. The second
  // series has only two points but raises the right maximum to 100. The assertions stop a test
  // here if the axes came out otherwise, since its expected numbers would then mean nothing.
  void SetUp() override {
    m_plot.AddTestSeries(Series("Speed", "m/s", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10}));
    m_plot.AddTestSeries(Series("Share", "%", {0, 100}));
    m_plot.SetPlotSize(400, 300);
    m_plot.Refresh();
    ASSERT_EQ(m_plot.GetXMax(), 10.0f);
    ASSERT_EQ(m_plot.GetYMax(), 10.0f);
    ASSERT_EQ(m_plot.GetRightMax(), 100.0f);
  }
  CTestCartesian m_plot;
};

// The tolerance is a share of each range. For x and the left axis it is 0.01, so 10.005 is in view
// and 10.02 is not; for the right axis it is 0.1, so 100.05 is in and 100.2 is not. The value 50
// is out of view on the left although the right axis would show it.
TEST_F(CartesianView, PointsAreInViewWithinAThousandthOfTheRanges) {
  struct SCase {
    float x, y;
    bool left;
    bool inView;
  };
  const std::vector<SCase> cases{
      {5, 5, true, true},        {10.005f, 5, true, true},  {10.02f, 5, true, false}, {-0.005f, 0, true, true},
      {5, 10.005f, true, true},  {5, 10.02f, true, false},  {5, 100.05f, false, true}, {5, 100.2f, false, false},
      {5, 50, true, false},      {5, -0.005f, true, true},
  };
  for (const SCase& c : cases) {
    const float point[2] = {c.x, c.y};
    EXPECT_EQ(m_plot.IsPointInView(point, c.left), c.inView) << c.x << "," << c.y << " left " << c.left;
  }
  const SPixelRect r = m_plot.GetPlotRect();
  // The maximum of either axis lies on the top row of the plot area, and 50 of 100 on the right is
  // level with 5 of 10 on the left.
  EXPECT_EQ(m_plot.DataToPixelXY(10, 10, true).y, r.nTop);
  EXPECT_EQ(m_plot.DataToPixelXY(0, 100, false).y, r.nTop);
  EXPECT_EQ(m_plot.ValueToPixelY(50, false), m_plot.ValueToPixelY(5, true));
}

TEST_F(CartesianView, SegmentsAreClippedToTheVisibleBandOfTheirAxis) {
  struct SCase {
    float from[2], to[2];
    bool visible;
    float outFrom[2], outTo[2];
  };
  // The visible band is the left range 0 to 10 widened at both ends by a thousandth of its length.
  const float lo = -0.01f;
  const float hi = 10.01f;
  // Cut ends are found by linear interpolation. From (0, -10) to (2, 30) y rises 40 over 2 in x,
  // so the segment enters at x 9.99 * 2 / 40 = 0.4995 and leaves at 20.01 * 2 / 40 = 1.0005. In
  // the last two cases both ends lie on the same side of the band: the result is false, and each
  // end keeps its x and is moved to the nearer edge.
  const std::vector<SCase> cases{
      {{1, 2}, {3, 4}, true, {1, 2}, {3, 4}},
      {{0, -10}, {2, 30}, true, {0 + (lo + 10) * 2 / 40, lo}, {0 + (hi + 10) * 2 / 40, hi}},
      {{2, 30}, {4, 5}, true, {2 + (hi - 30) * 2 / -25, hi}, {4, 5}},
      {{1, 5}, {2, -5}, true, {1, 5}, {1 + (lo - 5) / -10, lo}},
      {{1, -5}, {2, -6}, false, {1, lo}, {2, lo}},
      {{1, 15}, {2, 16}, false, {1, hi}, {2, hi}},
  };
  for (const SCase& c : cases) {
    float outFrom[2] = {};
    float outTo[2] = {};
    EXPECT_EQ(m_plot.ClipSegmentToView(c.from, c.to, outFrom, outTo, true), c.visible) << c.from[1] << " " << c.to[1];
    for (int k = 0; k < 2; ++k) {
      EXPECT_NEAR(outFrom[k], c.outFrom[k], 1e-4f) << c.from[1] << " " << c.to[1];
      EXPECT_NEAR(outTo[k], c.outTo[k], 1e-4f) << c.from[1] << " " << c.to[1];
    }
  }
  // An end beyond the x range: not drawn, nothing written.
  const float from[2] = {-1, 5};
  const float to[2] = {5, 5};
  // The 7s are markers: they must survive a call that writes nothing.
  float outFrom[2] = {7, 7};
  float outTo[2] = {7, 7};
  EXPECT_FALSE(m_plot.ClipSegmentToView(from, to, outFrom, outTo, true));
  EXPECT_EQ(outFrom[0], 7.0f);
}

// The second plot is given longer tick labels, a longer series label and a right axis, so that it
// needs more room on both sides. The first must then take over its margins and legend width.
TEST(CartesianPlot, LinkedPlotsShareTheirMarginsAndTheirLegendColumn) {
  CTestCartesian narrow;
  CTestCartesian wide;
  narrow.AddTestSeries(Series("a", "m/s", {0, 1}));
  wide.AddTestSeries(Series("A much longer label", "m/s", {0, 100000}));
  wide.AddTestSeries(Series("b", "%", {0, 1000000}));
  narrow.LinkMarginsWith(wide);
  narrow.SetPlotSize(500, 200);
  wide.SetPlotSize(500, 200);
  narrow.Refresh();
  wide.Refresh();
  // The first refresh of the narrow plot came before the wide one had measured its labels. Only
  // this second one can pick up the final widths.
  narrow.Refresh();
  EXPECT_GT(wide.GetOwnLeftMargin(), narrow.GetOwnLeftMargin());
  EXPECT_GT(wide.GetOwnRightMargin(), narrow.GetOwnRightMargin());
  EXPECT_EQ(narrow.GetLeftMargin(), wide.GetLeftMargin());
  EXPECT_EQ(narrow.GetRightMargin(), wide.GetRightMargin());
  EXPECT_EQ(narrow.GetLegendWidth(), wide.GetLegendWidth());
  EXPECT_EQ(narrow.GetPlotRect().nLeft, wide.GetPlotRect().nLeft);
  EXPECT_EQ(narrow.GetPlotRect().nRight, wide.GetPlotRect().nRight);
  // The legend column: the widest legend of the two, and a gap.
  EXPECT_EQ(wide.GetLegendWidth(), wide.GetLegendSize().cx + 6);
}

TEST(CartesianPlot, TheGridSwitchesAreKeptInTheProfile) {
  // Stands before the plots so that it outlives them: a plot writes to the profile in its
  // destructor.
  ui::testing::CTestApplicationServices services;
  {
    CTestCartesian plot;
    plot.SetSettingsName("Test");
    MPlotRectangularSettings& settings = plot.GetRectangularSettings();
    settings.xAxis.minorGridlines = false;
    settings.yAxis.majorGridlines = false;
  }  // saved as the plot goes
  platform::CProfileStore& profile = services.Profile();
  // The fallback of -1 tells a missing entry from a stored 0 or 1.
  EXPECT_EQ(profile.ReadProfileInt("PlotSettings\\Test", "XMajorGridlines", -1), 1);
  EXPECT_EQ(profile.ReadProfileInt("PlotSettings\\Test", "XMinorGridlines", -1), 0);
  profile.WriteProfileInt("PlotSettings\\Test", "YMinorGridlines", 2);
  CTestCartesian plot;
  plot.SetSettingsName("Test");
  const MPlotRectangularSettings& settings = plot.GetRectangularSettings();
  EXPECT_TRUE(settings.xAxis.majorGridlines);
  EXPECT_FALSE(settings.xAxis.minorGridlines);
  EXPECT_FALSE(settings.yAxis.majorGridlines);
  EXPECT_FALSE(settings.yAxis.minorGridlines);  // a stored 2 is not on
  // Settings are kept under the plot's settings name, so another name finds nothing stored and
  // starts with its grid lines on.
  CTestCartesian fresh;
  fresh.SetSettingsName("Other");
  EXPECT_TRUE(fresh.GetRectangularSettings().yAxis.minorGridlines);
}

// A rendered plot: x and y 0 to 10 with major ticks every 2 and minor ones
// every 1, on a pale plot area, a band and a legend of two entries.
class CartesianPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    m_plot.AddTestSeries(Series("Speed", "m/s", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, kBlue));
    m_plot.AddTestSeries(Series("Gust", "m/s", {0, 10}, kGreen));
    m_plot.GetSettings().m_crBackground = kPale;
    // Inside the plot area the legend is drawn over the fill, and its pixels can be tested in the
    // same image.
    m_plot.GetSettings().m_legend.m_nPlacement = MPlotSettings::LEGEND_INSIDE_TOP_LEFT;
    SHighlightBand band;
    band.bXRange = true;
    // The band lies strictly between the grid lines at 6 and 7, so a probe at 6.5 meets no line.
    band.fXFrom = 6.2f;
    band.fXTo = 6.8f;
    band.crColor = kRed;
    m_plot.SetHighlightBand(band);
    m_plot.SetPlotSize(400, 300);
    m_plot.Refresh();
    platform::CImageDC dc(400, 300);
    m_plot.Draw(dc);
    m_image = dc.GetImage();
  }
  static constexpr ColorRef kPale = MakeColorRef(255, 255, 224);
  CTestCartesian m_plot;
  QImage m_image;
};

TEST_F(CartesianPixels, BackgroundFillGridFrameBandAndLegendStandAtTheirPixels) {
  const SPixelRect r = m_plot.GetPlotRect();
  // At y 4.5 the first series is crossed at x 4.5 and the steep second one near 0.45, so the
  // probes below, at 1.5, 3, 4 and 6.5, hit neither.
  const int row = m_plot.YToPixel(4.5f);  // between grid lines, above the series
  struct SCase {
    const char* what;
    int x, y;
    ColorRef color;
  };
  // The frame lies one pixel outside the plot rectangle. At its right edge, x 10, there is a major
  // tick but no grid line, so the fill colour must show there.
  const std::vector<SCase> cases{
      {"background", 1, 1, kWhite},
      {"fill", m_plot.XToPixel(1.5f), row, kPale},
      {"major grid", m_plot.XToPixel(4), row, MakeColorRef(210, 210, 210)},
      {"minor grid", m_plot.XToPixel(3), row, MakeColorRef(244, 244, 244)},
      {"no grid at the edge", r.nRight, row, kPale},
      {"frame left", r.nLeft - 1, row, 0},
      {"frame top", m_plot.XToPixel(7.5f), r.nTop - 1, 0},
      {"frame right", r.nRight + 1, row, 0},
      {"band", m_plot.XToPixel(6.5f), row, kRed},
      {"tick mark", m_plot.XToPixel(4), r.nBottom + 2, 0},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(PixelAt(m_image, c.x, c.y), c.color) << c.what << " at " << c.x << "," << c.y;
  }
  // The legend's white box and its first line symbol in the series colour.
  const SPixelRect legend = m_plot.GetLegendRect();
  // This comes to 6 pixels below the legend's top. The second entry's symbol is 13 rows further
  // down.
  const int symbolRow = legend.nTop + 13 - 10 / 2 - 2;
  EXPECT_EQ(PixelAt(m_image, legend.nLeft + 6, symbolRow), kBlue);
  EXPECT_EQ(PixelAt(m_image, legend.nLeft + 6, symbolRow + 13), kGreen);
  // The white box and its black border reach beyond the legend rectangle: 3 pixels to the left is
  // still box, 6 pixels is border.
  EXPECT_EQ(PixelAt(m_image, legend.nLeft - 3, legend.nTop), kWhite);
  EXPECT_EQ(PixelAt(m_image, legend.nLeft - 6, legend.nTop), 0);
}

// Runs once with and once without double buffering, since both ways of painting must give the same
// picture as a direct Draw.
TEST(CartesianPlot, AsAChildWindowItSizesItselfAndPaintsLikeItsImage) {
  for (bool bDoubleBuffered : {false, true}) {
    QWidget parent;
    parent.resize(420, 320);
    // The parent widget owns the plot from setParent on and deletes it at the end of each pass.
    auto* pPlot = new CTestCartesian;
    pPlot->setParent(&parent);
    pPlot->SetDoubleBuffered(bDoubleBuffered);
    pPlot->AddTestSeries(Series("Speed", "m/s", {0, 4, 10}, kBlue));
    // The refresh comes before the plot has its geometry and its window, so the layout used for
    // painting must follow from the later size.
    pPlot->Refresh();
    pPlot->setGeometry(10, 10, 400, 300);
    EXPECT_FALSE(pPlot->HasWindow());
    parent.show();
    ASSERT_TRUE(pPlot->HasWindow());
    EXPECT_EQ(pPlot->GetPlotWidth(), 400);
    EXPECT_EQ(pPlot->GetPlotHeight(), 300);
    const QImage painted = pPlot->grab().toImage().convertToFormat(QImage::Format_RGB32);
    platform::CImageDC dc(400, 300);
    pPlot->Draw(dc);
    const QImage drawn = dc.GetImage();
    const SPixelRect r = pPlot->GetPlotRect();
    // The plot area and what is in it are the same pixels; around it the
    // window shows its face colour.
    for (int y = r.nTop - 1; y <= r.nBottom + 1; y += 7) {
      for (int x = r.nLeft - 1; x <= r.nRight + 1; x += 5) {
        ASSERT_EQ(PixelAt(painted, x, y), PixelAt(drawn, x, y)) << x << "," << y << " buffered " << bDoubleBuffered;
      }
    }
    // Pixel 0, 0 is compared with the palette instead of the drawn image, because only the window
    // fills its surroundings with the face colour.
    EXPECT_EQ(PixelAt(painted, 0, 0), MakeColorRef(pPlot->palette().color(QPalette::Button).red(),
                                                   pPlot->palette().color(QPalette::Button).green(),
                                                   pPlot->palette().color(QPalette::Button).blue()));
    // A new size lays the plot out again.
    pPlot->resize(300, 200);
    EXPECT_EQ(pPlot->GetPlotWidth(), 300);
    EXPECT_LT(pPlot->GetPlotRect().nRight, 300);
  }
}

// Each case lists the x spans that must be shaded, one polygon for each, in drawing order. An
// empty list means that the band must draw nothing.
TEST(CartesianLayers, BandsWrapThroughThreeSixtyAndAreCutToThePlotArea) {
  struct SCase {
    const char* what;
    SHighlightBand band;
    std::vector<std::pair<float, float>> parts;  // x from and to of each shaded part
  };
  const std::vector<SCase> cases{
      {"wrapping", {true, 300, 60, false, 0, 0, kRed}, {{300, 360}, {0, 60}}},
      {"wrapping with a y range", {true, 300, 60, true, 0, 1, kRed}, {}},
      {"left of the axis", {true, -50, -10, false, 0, 0, kRed}, {}},
      {"overlapping the left edge", {true, -50, 100, false, 0, 0, kRed}, {{0, 100}}},
      {"no x range", {false, 0, 0, false, 0, 0, kRed}, {{0, 360}}},
  };
  for (const SCase& c : cases) {
    CTestCartesian plot;
    plot.AddTestSeries(Series("Direction", "\u00B0", {0, 360}));
    MPlotAxis& x = plot.GetRectangularSettings().xAxis;
    // The two values sit at x 0 and 1, so the axis has to be fixed to reach from 0 to 360.
    x.fixedMinimum = x.fixedMaximum = true;
    x.minimum = 0;
    x.maximum = 360;
    plot.SetHighlightBand(c.band);
    plot.SetPlotSize(400, 300);
    plot.Refresh();
    platform::CRecordingDC dc;
    // Calling the layer alone keeps polygons of other layers out of the record.
    plot.DrawHighlightBands(dc);
    std::vector<SDrawRecord> polygons;
    for (const SDrawRecord& r : dc.GetRecords()) {
      if (r.eKind == SDrawRecord::EKind::Polygon) {
        polygons.push_back(r);
      }
    }
    ASSERT_EQ(polygons.size(), c.parts.size()) << c.what;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
      // Point 0 is the top left corner, 1 the top right and 2 the bottom right. For the band from
      // -50 to 100 the left corner must stand at 0, the edge of the plot area.
      EXPECT_EQ(polygons[i].points[0].x, plot.XToPixel(c.parts[i].first)) << c.what;
      EXPECT_EQ(polygons[i].points[1].x, plot.XToPixel(c.parts[i].second)) << c.what;
      EXPECT_EQ(polygons[i].points[0].y, plot.GetPlotRect().nTop) << c.what;
      EXPECT_EQ(polygons[i].points[2].y, plot.GetPlotRect().nBottom) << c.what;
      EXPECT_EQ(polygons[i].state.brush.color, kRed);
      EXPECT_EQ(polygons[i].state.pen.color, kRed);
    }
  }
}

TEST(CartesianLayers, TheRightAxisTitleAndTheCornerTexts) {
  struct SCase {
    const char* title;
    const char* units;
    const char* expected;  // empty: no right title
  };
  const std::vector<SCase> cases{{"Ratio", "", "Ratio"}, {"Ratio", "%", "Ratio (%)"}, {"", "%", ""}};
  for (const SCase& c : cases) {
    CTestCartesian plot;
    plot.AddTestSeries(Series("Speed", "m/s"));
    plot.AddTestSeries(Series("Mass", "kg"));
    plot.GetCartesianSettings().m_strUserTitle = c.title;
    plot.GetCartesianSettings().m_strUserUnits = c.units;
    // Adding the second series set automatic units; they are cleared so that the case without user
    // units really has none.
    plot.GetCartesianSettings().m_strAutoUnits.clear();
    plot.GetRectangularSettings().m_astrDefaultTexts[TEXT_CORNER_TOP_LEFT_SECOND] = "second line";
    plot.GetRectangularSettings().m_astrDefaultTexts[TEXT_CORNER_BOTTOM_RIGHT] = "n = 10";
    plot.SetPlotSize(400, 300);
    plot.Refresh();
    platform::CRecordingDC dc;
    plot.Draw(dc);
    const SPixelRect r = plot.GetPlotRect();
    const SDrawRecord* pTitle = std::string(c.expected).empty() ? nullptr : testing::FindText(dc, c.expected);
    if (pTitle != nullptr) {
      // The title stands its font size, 11, in from the right edge of the 400 wide plot.
      EXPECT_EQ(pTitle->points[0].x, 400 - 11);
      EXPECT_EQ(pTitle->points[0].y, (r.nTop + r.nBottom) / 2);
      EXPECT_EQ(pTitle->state.font.nEscapement, 900);
    } else {
      EXPECT_TRUE(std::string(c.expected).empty()) << c.title;
      // When no title is expected, no text of any kind may stand in the title's column.
      for (const SDrawRecord& text : dc.GetTexts()) {
        EXPECT_NE(text.points[0].x, 400 - 11) << text.text;
      }
    }
    // The second corner line needs the first.
    EXPECT_EQ(testing::FindText(dc, "second line"), nullptr);
    const SDrawRecord* pCorner = testing::FindText(dc, "n = 10");
    ASSERT_NE(pCorner, nullptr);
    EXPECT_EQ(pCorner->points[0].x, r.nRight - 4);
    // The text is aligned by its top, so it starts its font size of 10 and 2 more pixels above the
    // bottom edge.
    EXPECT_EQ(pCorner->points[0].y, r.nBottom - 10 - 2);
    EXPECT_EQ(pCorner->state.nTextAlign, platform::TA_RIGHT | platform::TA_TOP);
    EXPECT_TRUE(pCorner->state.font.bBold);
  }
}

TEST(CartesianLayers, TheWatermarkNeedsRoomAndItsModeTheBoxAndTheNoteTheirTexts) {
  QImage mark(30, 20, QImage::Format_RGB32);
  mark.fill(Qt::gray);
  struct SCase {
    int width, height, mode;
    bool bOutput;
    bool drawn;
  };
  // Mode 2 draws the mark on a plain Draw, mode 1 only through Render, and mode 0 not even there.
  // The last case has mode 2 but is only 160 wide, which leaves a plot area too narrow for the
  // mark.
  const std::vector<SCase> cases{{400, 300, 2, false, true}, {400, 300, 1, false, false}, {400, 300, 1, true, true},
                                 {400, 300, 0, true, false}, {160, 360, 2, false, false}};
  for (const SCase& c : cases) {
    CTestCartesian plot;
    plot.AddTestSeries(Series("Speed", "m/s"));
    plot.SetWatermark(c.mode, mark);
    plot.SetPlotSize(c.width, c.height);
    plot.Refresh();
    platform::CRecordingDC dc;
    if (c.bOutput) {
      plot.Render(dc);
    } else {
      plot.Draw(dc);
    }
    std::vector<SDrawRecord> images;
    for (const SDrawRecord& r : dc.GetRecords()) {
      if (r.eKind == SDrawRecord::EKind::Image) {
        images.push_back(r);
      }
    }
    ASSERT_EQ(images.size(), c.drawn ? 1u : 0u) << c.width << " mode " << c.mode;
    if (c.drawn) {
      const SPixelRect r = plot.GetPlotRect();
      // The mark of 30 by 20 sits in the bottom right corner of the plot area, unscaled.
      EXPECT_EQ(images[0].rect, (SPixelRect{r.nRight - 30, r.nBottom - 20, r.nRight, r.nBottom}));
      EXPECT_EQ(images[0].eOperation, platform::ERasterOperation::And);
    }
  }
  CTestCartesian plot;
  plot.AddTestSeries(Series("Speed", "m/s"));
  plot.SetBoxLines({"a = 1", "b = 2"}, {10, 20, 90, 80});
  plot.SetPlotNote("Filtered");
  plot.SetPlotSize(400, 300);
  plot.Refresh();
  platform::CRecordingDC dc;
  plot.Draw(dc);
  const SDrawRecord* pHeading = testing::FindText(dc, "Fixed");
  const SDrawRecord* pSecond = testing::FindText(dc, "b = 2");
  const SDrawRecord* pNote = testing::FindText(dc, "Filtered");
  // Stops before the pointers are used if one of the texts was not drawn.
  ASSERT_TRUE(pHeading && pSecond && pNote);
  // The heading is centred between the box's edges, 10 and 90; the second line is down by the gap,
  // the heading size and one line spacing.
  EXPECT_EQ(pHeading->points[0].x, 50);
  EXPECT_EQ(pSecond->points[0].y, 20 + 6 + 13 + 15);
  EXPECT_EQ(pNote->points[0].x, plot.GetPlotRect().nLeft + 2);
  EXPECT_EQ(pNote->state.eBkMode, platform::EBackgroundMode::Opaque);
  // The box widens the legend column.
  EXPECT_GE(plot.GetLegendWidth(), platform::MeasureText(PlotFont(10, false), "a = 1").cx + 12);
}

TEST(CartesianPlot, TheLegendListsTheShownSeriesWithLabels) {
  CTestCartesian plot;
  plot.AddTestSeries(Series("Speed", "m/s", {1, 2}, kBlue));
  plot.AddTestSeries(Series("", "m/s"));
  plot.AddTestSeries(Series("Gust", "m/s"), false);
  std::vector<MPlot::CLegendEntry> entries;
  std::vector<int> listed;
  plot.GetLegendEntries(entries, listed);
  // Each series has an entry, shown or not, so an entry's index is the series' index. Only the
  // first is listed: the second has no label and the third is hidden.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(listed, (std::vector<int>{0}));
  EXPECT_EQ(entries[0].m_crColor, kBlue);
  EXPECT_TRUE(entries[0].m_bShown);
  EXPECT_FALSE(entries[2].m_bShown);
  EXPECT_EQ(entries[2].m_strLabel, "Gust");
}

TEST(CartesianPlot, SettingsHandedToTheDialogComeBackOnlyWhenConfirmed) {
  testing::CScriptedPlotDialogs dialogs;
  CTestCartesian plot;
  plot.AddTestSeries(Series("Speed", "m/s", {0, 10}));
  plot.AddTestSeries(Series("Share", "%", {0, 1}));
  plot.SetPlotSize(400, 300);
  plot.Refresh();
  bool bRightAxisHanded = false;
  // Stands in for the user's edits in the dialog. It changes only the copies it is handed, and is
  // run by both commands below.
  dialogs.m_edit = [&](SPlotSettingsCopies& copies) {
    bRightAxisHanded = copies.bRightAxisShown;
    ASSERT_TRUE(copies.rectangular && copies.cartesian);
    copies.rectangular->yAxis.fixedMaximum = true;
    copies.rectangular->yAxis.maximum = 50;
    copies.cartesian->m_strUserTitle = "Share of time";
  };
  // The first command is not confirmed, so the edited copies are dropped and the plot keeps its
  // range and its empty title.
  dialogs.m_bConfirm = false;
  plot.OnCommand(ID_MPLOT_PROPERTIES);
  EXPECT_EQ(plot.GetYMax(), 10.0f);
  EXPECT_EQ(plot.GetCartesianSettings().GetTitle(), "");
  // The same edits, now confirmed, reach the plot: the left maximum goes from 10 to the fixed 50.
  dialogs.m_bConfirm = true;
  plot.OnCommand(ID_MPLOT_PROPERTIES);
  EXPECT_TRUE(bRightAxisHanded);
  EXPECT_EQ(plot.GetYMax(), 50.0f);
  EXPECT_EQ(plot.GetCartesianSettings().GetTitle(), "Share of time");
  // The dialog opens with the ranges on screen.
  plot.StoreRangesInAxisSettings();
  EXPECT_EQ(plot.GetCartesianSettings().m_axis.maximum, plot.GetRightMax());
  // Resetting also releases the maximum fixed through the dialog, so the axis goes back to
  // following its data.
  plot.ResetAxisRanges();
  EXPECT_FALSE(plot.GetRectangularSettings().yAxis.fixedMaximum);
}

}  // namespace
}  // namespace plotting
