// A shown curvilinear plot lays out on demand: every way of reading its
// geometry after a change must answer what a plot laid out at once answers.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSize>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw_context.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using testing::kBlue;
using testing::kRed;

// The same plot with the layout made at every change, as before layouts
// waited for their paint.
class CEagerCurvilinear : public MPlotCurvilinear {
 public:
  // The flag is cleared before the plot has a series, a size or a window, so no later change can
  // leave a layout waiting. The comparison test checks this with IsLayoutPending.
  CEagerCurvilinear() { m_bLayoutOnDemand = false; }
};

// Both plots of a comparison are filled here, so they start from the same series, legend and size.
// The call to show gives the plot its window, which matters because a plot without one lays out at
// once and would have nothing to defer.
void FillShownPlot(MPlotCurvilinear& plot) {
  plot.AddXYSeries({0, 6, 12, 18, 24}, {0.11f, 0.14f, 0.2f, 0.16f, 0.12f}, kRed, "Shear", "", true, STYLE_LINE,
                   false);
  plot.AddXYSeries({0, 6, 12, 18, 24}, {5.0f, 6.5f, 7.5f, 6.0f, 5.5f}, kBlue, "Speed", "m/s", true, STYLE_LINE,
                   false);
  plot.GetSettings().m_legend.m_nPlacement = MPlotSettings::LEGEND_OUTSIDE_RIGHT;
  plot.GetSettings().m_legend.m_bShown = true;
  plot.resize(560, 380);
  plot.show();
  plot.Refresh();
}

// Answers of different types become lists of doubles, so one comparison serves all the questions.
// Pixel coordinates survive the conversion exactly.
std::vector<double> OnDemandRect(const platform::SPixelRect& r) {
  return {double(r.nLeft), double(r.nTop), double(r.nRight), double(r.nBottom)};
}

// Reduces a picture to one number so that it fits the same answer type as a rectangle or a tick
// list. The bytes of whole scan lines go into the hash, so a failure tells that the pictures
// differ but not where.
std::vector<double> OnDemandHash(const QImage& image) {
  const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), static_cast<int>(image.sizeInBytes()));
  return {double(qHash(bytes))};
}

// Compares where the labels stand and leaves out their texts.
std::vector<double> OnDemandTickPositions(const CLabeledPointArray& labels) {
  std::vector<double> values;
  for (const CLabeledPoint& point : labels.GetPoints()) {
    values.push_back(point.m_fPosition);
  }
  return values;
}

// The device takes the plot's present size, so after a resize the picture has the new dimensions
// as well as new content.
QImage OnDemandDrawn(MPlotCurvilinear& plot) {
  platform::CImageDC dc(plot.width(), plot.height());
  plot.Draw(dc);
  return dc.GetImage();
}

// The settings and the device must agree on 400 by 300, a size that differs from the window's 560
// by 380. The comparison test expects that even an export at another size leaves no layout of the
// window pending.
QImage OnDemandRendered(MPlotCurvilinear& plot) {
  MPlotExportSettings settings = plot.MakeExportImageSettings();
  settings.m_nImageWidth = 400;
  settings.m_nImageHeight = 300;
  platform::CImageDC dc(400, 300);
  plot.RenderWithSettings(dc, settings);
  return dc.GetImage();
}

// Runs 16 questions against 6 changes with a fresh pair of plots for each of the 96 combinations.
// Fresh plots are needed because the first question settles the waiting layout, and a second one
// would merely read what the first had made.
TEST(CurvilinearLayoutOnDemand, EveryGeometryQuestionAfterAChangeAnswersAsAnEagerLayout) {
  struct SChange {
    const char* what;
    std::function<void(MPlotCurvilinear&)> change;
  };
  const std::vector<SChange> changes{
      {"wider values on both axes",
       [](MPlotCurvilinear& p) {
         // The x values now run from -50 to 150 instead of 0 to 24, and the y values reach 15000,
         // so an answer from the old ranges is far off.
         p.RemoveAllSeries();
         p.AddXYSeries({-50, 0, 50, 100, 150}, {1200.5f, 2.0f, 3400.25f, 7.0f, 9.5f}, kRed, "Shear", "", true,
                       STYLE_LINE, false);
         p.AddXYSeries({-50, 0, 50, 100, 150}, {15000.0f, 6.5f, 7.5f, 6.0f, 5.5f}, kBlue, "Speed", "m/s", true,
                       STYLE_LINE, false);
         p.Refresh();
       }},
      {"a title", [](MPlotCurvilinear& p) { p.SetTitle("Daily Wind Shear Profile"); }},
      {"a new size", [](MPlotCurvilinear& p) { p.resize(430, 300); }},
      {"colour values and their scale",
       [](MPlotCurvilinear& p) {
         p.AddColorSchemeSeries({0, 6, 12, 18, 24}, {4, 8, 6, 12, 9}, nullptr, kRed, "Coded", "",
                                aeolyx_engine_lib::CTimeContext(), true);
         p.AddColorValues({-3.5f, 2.0f, 11.0f, 24.5f, 30.0f}, "Temperature");
         p.Refresh();
       }},
      {"a settings group with larger fonts and no legend",
       [](MPlotCurvilinear& p) {
         CSettingsGroupMPlotCurvilinear group = p.GetSettingsGroup();
         group.m_Plot.m_fontSizes = MPlotSettings::CFontSizeSetting(18, 16, 15, 15, 12);
         group.m_Plot.m_legend.m_bShown = false;
         p.ApplySettingsGroup(group, true, false);
       }},
      {"a month axis",
       [](MPlotCurvilinear& p) {
         p.RemoveAllSeries();
         // These are plain field writes, made before the series is added and before Refresh.
         p.m_bXIsPointIndex = true;
         p.m_bMonthAxis = true;
         p.m_nFirstMonth = 11;
         // Fourteen values are more than a year has months, so the axis must run past the end of a
         // year.
         p.AddLineSeries({4.1f, 5.2f, 6.3f, 5.9f, 4.4f, 3.8f, 3.1f, 3.5f, 4.8f, 6.2f, 7.0f, 6.6f, 5.0f, 4.0f}, kRed,
                         "Speed 80 m", "m/s");
         p.Refresh();
       }},
  };
  struct SQuestion {
    const char* what;
    std::function<std::vector<double>(MPlotCurvilinear&)> ask;
  };
  const std::vector<SQuestion> questions{
      {"plot rectangle", [](MPlotCurvilinear& p) { return OnDemandRect(p.GetPlotRect()); }},
      {"region rectangle", [](MPlotCurvilinear& p) { return OnDemandRect(p.GetRegionRect()); }},
      {"legend rectangle", [](MPlotCurvilinear& p) { return OnDemandRect(p.GetLegendRect()); }},
      {"colour scale rectangle", [](MPlotCurvilinear& p) { return OnDemandRect(p.GetColorSchemeLegendRect()); }},
      {"legend width", [](MPlotCurvilinear& p) { return std::vector<double>{double(p.GetLegendWidth())}; }},
      {"x range as drawn",
       [](MPlotCurvilinear& p) { return std::vector<double>{p.GetXMin(), p.GetXMax()}; }},
      {"x ticks", [](MPlotCurvilinear& p) { return OnDemandTickPositions(p.GetXMajorTicks()); }},
      {"x label row", [](MPlotCurvilinear& p) { return OnDemandTickPositions(p.GetXLabelRow1()); }},
      {"x to pixel", [](MPlotCurvilinear& p) { return std::vector<double>{double(p.XToPixel(12.0f))}; }},
      {"y to pixel", [](MPlotCurvilinear& p) { return std::vector<double>{double(p.YToPixel(0.15f))}; }},
      {"right axis to pixel",
       [](MPlotCurvilinear& p) { return std::vector<double>{double(p.ValueToPixelY(6.0f, false))}; }},
      {"pixel to value",
       [](MPlotCurvilinear& p) {
         return std::vector<double>{p.PixelToX(200), p.PixelToY(150)};
       }},
      {"pixel map",
       [](MPlotCurvilinear& p) {
         // The caller keeps the map as a value, so a waiting layout has to be made before the map
         // is handed out, not when it is applied.
         const SLinearPixelMap map = p.GetXPixelMap();
         return std::vector<double>{double(map(3.0f)), double(map(20.0f))};
       }},
      {"point in view",
       [](MPlotCurvilinear& p) {
         // An x of 140 lies far outside the starting data, 0 to 24, but inside the -50 to 150 of
         // the first change, so that change can turn the answer from 0 to 1.
         const float point[2] = {140.0f, 0.15f};
         return std::vector<double>{p.IsPointInView(point, true) ? 1.0 : 0.0};
       }},
      {"drawn image", [](MPlotCurvilinear& p) { return OnDemandHash(OnDemandDrawn(p)); }},
      {"exported image", [](MPlotCurvilinear& p) { return OnDemandHash(OnDemandRendered(p)); }},
  };
  for (const SQuestion& q : questions) {
    SCOPED_TRACE(q.what);
    // Kept across the changes, since a question need not react to each one: a title, for example,
    // has no bearing on the x values. One change that moves the answer is enough.
    bool bMoved = false;
    for (const SChange& c : changes) {
      SCOPED_TRACE(c.what);
      MPlotCurvilinear lazy;
      CEagerCurvilinear eager;
      FillShownPlot(lazy);
      FillShownPlot(eager);
      ASSERT_TRUE(lazy.HasWindow());
      const std::vector<double> before = q.ask(eager);
      // The answer is dropped on purpose. Asking settles the layout left from filling the plot, so
      // the pending state seen below comes from the change, and an old answer exists that could
      // wrongly be given again.
      q.ask(lazy);
      c.change(lazy);
      c.change(eager);
      // Guards the test itself: if the change had laid the plot out at once, the comparison below
      // would prove nothing about waiting layouts.
      EXPECT_TRUE(lazy.IsLayoutPending());
      EXPECT_FALSE(eager.IsLayoutPending());
      const std::vector<double> answer = q.ask(lazy);
      EXPECT_EQ(answer, q.ask(eager));
      // The question alone must have made the layout, as nothing was painted in between.
      EXPECT_FALSE(lazy.IsLayoutPending());
      bMoved = bMoved || answer != before;
    }
    // Some change moves what the question reads, so an answer from before
    // the change would have been caught.
    EXPECT_TRUE(bMoved);
  }
}

TEST(CurvilinearLayoutOnDemand, APlotWithoutAWindowOrLinkedToAnotherLaysOutAtOnce) {
  // This plot gets its dimensions from SetPlotSize and is not shown, so no paint would come to
  // make a waiting layout.
  MPlotCurvilinear windowless;
  windowless.AddLineSeries({1, 2, 3}, kRed, "A", "");
  windowless.SetPlotSize(300, 200);
  windowless.Refresh();
  EXPECT_FALSE(windowless.IsLayoutPending());

  MPlotCurvilinear master;
  MPlotCurvilinear follower;
  FillShownPlot(master);
  FillShownPlot(follower);
  master.SetTitle("Pending");
  follower.SetTitle("Pending too");
  // Without a layout waiting here, the expectations after the link would hold even if linking did
  // nothing.
  ASSERT_TRUE(master.IsLayoutPending());
  // Linking lays both out: a linked plot's layout reads the other's.
  follower.LinkToPlot(&master);
  EXPECT_FALSE(master.IsLayoutPending());
  EXPECT_FALSE(follower.IsLayoutPending());
  // From here on a change at either end, the follower's title or the master's refresh, must leave
  // neither plot waiting.
  follower.SetTitle("Linked");
  master.Refresh();
  EXPECT_FALSE(master.IsLayoutPending());
  EXPECT_FALSE(follower.IsLayoutPending());

  MPlotCurvilinear left;
  MPlotCurvilinear right;
  FillShownPlot(left);
  FillShownPlot(right);
  // The title is changed first so that linking the margins has a waiting layout to settle.
  left.SetTitle("Margins");
  MPlotCartesian::LinkMargins(left, right);
  EXPECT_FALSE(left.IsLayoutPending());
  left.Refresh();
  EXPECT_FALSE(left.IsLayoutPending());
}

// A linked plot lays out at once, so each resize of its window must cost
// one layout, and leave the layout of the new size.
TEST(CurvilinearLayoutOnDemand, AResizeOfALinkedPlotLaysItOutOnceAtItsNewSize) {
  MPlotCurvilinear master;
  testing::CLayoutCountingCurvilinear follower;
  FillShownPlot(master);
  FillShownPlot(follower);
  follower.LinkToPlot(&master);
  // The starting edge belongs to a width of 560; the loop then goes to a narrower window and a
  // wider one, so the edge has to move both times.
  int previousRight = follower.GetPlotRect().nRight;
  for (const QSize size : {QSize(500, 340), QSize(620, 410)}) {
    // Filling and linking have already made layouts, so the count starts again for each size.
    follower.m_nLayouts = 0;
    follower.resize(size);
    EXPECT_EQ(follower.m_nLayouts, 1) << size.width();
    const int right = follower.GetPlotRect().nRight;
    // One layout is not enough if it was made for the old size, so the right edge must lie within
    // the new width and differ from the last one.
    EXPECT_LT(right, size.width()) << size.width();
    EXPECT_NE(right, previousRight) << size.width();
    previousRight = right;
  }
}

TEST(CurvilinearLayoutOnDemand, ManyChangesInARowCostOneLayoutAtThePaint) {
  // The counted plot and the eager one run the same steps, which makes their pictures comparable
  // at the end.
  const auto changes = [](MPlotCurvilinear& p) {
    p.SetTitle("One");
    p.RemoveAllSeries();
    p.AddLineSeries({1, 2, 3, 4}, kRed, "A", "m/s");
    p.Refresh();
    // The plot gets its own settings back, so no value need differ, yet the call still passes
    // through the settings change and a Refresh.
    p.ApplySettingsGroup(p.GetSettingsGroup(), true, false);
    p.resize(500, 340);
  };
  testing::CLayoutCountingCurvilinear plot;
  FillShownPlot(plot);
  // Settles the layout left over from filling, so the count below covers just the changes.
  plot.GetPlotRect();
  plot.m_nLayouts = 0;
  changes(plot);
  EXPECT_EQ(plot.m_nLayouts, 0);
  // The paint lays out once and draws what an eager layout would.
  plot.grab();
  EXPECT_EQ(plot.m_nLayouts, 1);
  CEagerCurvilinear eager;
  FillShownPlot(eager);
  changes(eager);
  EXPECT_TRUE(OnDemandDrawn(plot) == OnDemandDrawn(eager));
  // Drawing to another device at the same size reuses the layout made by the paint.
  EXPECT_EQ(plot.m_nLayouts, 1);
}

}  // namespace
}  // namespace plotting
