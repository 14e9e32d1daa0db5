/*
 * Exercises MPlot without a window. The plot tests set fields and settings on a CTestPlot, whose
 * overrides hand them to the base class and count its calls, then read the resulting rectangles or
 * draw into a CRecordingDC and examine the records. Expected text widths are measured with the
 * font the plot should use, so no font's pixel widths are written into the tests. Ticks, value
 * ranges, text fitting and markers are static functions and are called directly. A
 * CScriptedPlotDialogs registers itself when built and unregisters when destroyed, so it must be
 * alive while a menu or command that needs a dialog runs.
 */
#include "plotting/plot.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "plotting/plot_test_helpers.h"
#include "widgets/application_services_test_helper.h"

namespace plotting {
namespace {

using platform::SDrawRecord;
using platform::SPixelRect;
using testing::CScriptedPlotDialogs;
using testing::CTestPlot;

TEST(Plot, SizesAreRaisedToTenPixelsAndAPlotWithoutWindowTakesAHundred) {
  struct SCase {
    int cx, cy, width, height;
  };
  // Each side is raised by itself: 5 x 300 becomes 10 x 300, and zero or negative sizes also end
  // at 10. SetPlotSize still answers true when it had to raise a value.
  for (const SCase& c : {SCase{5, 300, 10, 300}, SCase{10, 10, 10, 10}, SCase{-4, 0, 10, 10}}) {
    CTestPlot plot;
    EXPECT_TRUE(plot.SetPlotSize(c.cx, c.cy));
    EXPECT_EQ(plot.GetPlotWidth(), c.width) << c.cx << " x " << c.cy;
    EXPECT_EQ(plot.GetPlotHeight(), c.height) << c.cx << " x " << c.cy;
    EXPECT_EQ(plot.GetFullRect(), (SPixelRect{0, 0, c.width, c.height}));
  }
  // Without a window, a plot that has no size yet takes 100 x 100.
  CTestPlot plot;
  // -1 marks a plot whose size was never set. UpdatePlotSize fills in 100 x 100 only in that
  // state, so the later 50 x 50 must survive a second call.
  EXPECT_EQ(plot.GetPlotWidth(), -1);
  plot.UpdatePlotSize();
  EXPECT_EQ(plot.GetPlotWidth(), 100);
  EXPECT_EQ(plot.GetPlotHeight(), 100);
  plot.SetPlotSize(50, 50);
  plot.UpdatePlotSize();
  EXPECT_EQ(plot.GetPlotWidth(), 50);
  EXPECT_EQ(plot.GetPlotHeight(), 50);
}

TEST(Plot, TheTitleShowsOnlyFromItsMinimumSizeAndSetsTheTopMargin) {
  struct SCase {
    int cx, cy;
    bool bHidden;
    bool bShown;
    int topMargin;
  };
  // Both limits are exclusive: the title needs a width above 70 and a height above 50, so 71 x 51
  // shows it while 70 x 200 and 71 x 50 do not. A shown title raises the top margin from 3 to 18,
  // which moves the top of the plot area from 6 to 21.
  const std::vector<SCase> cases{
      {70, 200, false, false, 3}, {71, 51, false, true, 3 + 13 + 2}, {71, 50, false, false, 3},
      {300, 200, true, false, 3},
  };
  for (const SCase& c : cases) {
    CTestPlot plot;
    plot.m_strTitle = "Wind speed";
    plot.SetTitleHidden(c.bHidden);
    plot.SetPlotSize(c.cx, c.cy);
    EXPECT_EQ(plot.IsTitleShown(), c.bShown) << c.cx << " x " << c.cy;
    EXPECT_EQ(plot.GetTopMargin(), c.topMargin) << c.cx << " x " << c.cy;
    EXPECT_EQ(plot.GetPlotRect().nTop, 3 + c.topMargin);
  }
}

TEST(Plot, ThePlotAreaKeepsItsMinimumWidthAndHeight) {
  CTestPlot plot;
  // With the legend off, only the margins and the fixed insets decide the rectangle.
  plot.GetSettings().m_legend.m_bShown = false;
  plot.m_nLeftMargin = 50;
  plot.m_nRightMargin = 50;
  // The margins leave less than nothing here: the left edge is 2 + 50 = 52, while the right one
  // would be 60 - 4 - 50 = 6. The minimum width of 40 is kept and the area runs to 92. In height,
  // 20 - 3 - 6 = 11 is raised to 24.
  plot.SetPlotSize(60, 20);
  const SPixelRect area = plot.GetPlotRect();
  EXPECT_EQ(area.nLeft, 2 + 50);
  EXPECT_EQ(area.Width(), 40);  // beyond the window's right edge
  EXPECT_EQ(area.Height(), 24);
  plot.m_nLeftMargin = plot.m_nRightMargin = 0;
  plot.SetPlotSize(300, 200);
  // Without margins the insets remain: 2 on the left, 3 plus the top margin of 3 above, 4 on the
  // right and 3 below.
  EXPECT_EQ(plot.GetPlotRect(), (SPixelRect{2, 6, 296, 197}));
}

TEST(Plot, TheLegendIsShownByItsSwitchModeAndEntries) {
  struct SCase {
    bool bShown;
    int mode;
    int entries;
    bool bOutput;
    bool expected;
  };
  // The switch overrules every mode. With multiple channels the count alone decides, so a single
  // entry stays hidden even in output, and the export mode shows the legend only while rendering.
  const std::vector<SCase> cases{
      {true, MPlotSettings::LEGEND_ALWAYS, 0, false, true},
      {true, MPlotSettings::LEGEND_WITH_MULTIPLE_CHANNELS, 1, false, false},
      {true, MPlotSettings::LEGEND_WITH_MULTIPLE_CHANNELS, 1, true, false},
      {true, MPlotSettings::LEGEND_WITH_MULTIPLE_CHANNELS, 2, false, true},
      {true, MPlotSettings::LEGEND_ONLY_ON_EXPORT, 3, false, false},
      {true, MPlotSettings::LEGEND_ONLY_ON_EXPORT, 3, true, true},
      {false, MPlotSettings::LEGEND_ALWAYS, 3, true, false},
      {false, MPlotSettings::LEGEND_ONLY_ON_EXPORT, 3, true, false},
  };
  for (const SCase& c : cases) {
    CTestPlot plot;
    plot.GetSettings().m_legend.m_bShown = c.bShown;
    plot.GetSettings().m_legend.m_nMode = c.mode;
    for (int i = 0; i < c.entries; ++i) {
      plot.AddEntry("Series " + std::to_string(i), 0);
    }
    plot.SetPlotSize(300, 200);
    bool bShown = plot.IsLegendShown();
    if (c.bOutput) {
      // Rendering asks the legend while it draws.
      platform::CRecordingDC dc;
      // A recorded text is proof of the legend, because this plot has no title and its Draw writes
      // nothing but the legend. That works only for cases with entries, so the case without any
      // asks IsLegendShown instead.
      plot.Render(dc);
      bShown = !dc.GetTexts().empty();
    }
    EXPECT_EQ(bShown, c.expected) << c.bShown << " mode " << c.mode << " entries " << c.entries;
  }
}

// Three entries whose labels measure w0, w1 and w2 in the legend font.
class PlotLegend : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* label : {"Speed 80 m", "Direction 78 m", "TI"}) {
      m_plot.AddEntry(label, platform::MakeColorRef(200, 0, 0));
      // Measured in the font size the legend starts with, in the order of the entries, so that
      // m_widths[i] belongs to m_entries[i].
      m_widths.push_back(platform::MeasureText(PlotFont(11, false), label).cx);
    }
  }
  CTestPlot m_plot;
  std::vector<int> m_widths;
};

// The entries and the font size are changed directly, with no call that tells the plot about it.
// Widths kept from an earlier query must therefore not be returned once a label, the font size or
// the number of entries differs.
TEST_F(PlotLegend, TheMeasuredWidthsFollowTheLabelsAndTheirSize) {
  EXPECT_EQ(m_plot.GetLegendTextWidths(), m_widths);
  m_plot.m_entries[2].m_strLabel = "Turbulence intensity";
  EXPECT_EQ(m_plot.GetLegendTextWidths()[2], platform::MeasureText(PlotFont(11, false), "Turbulence intensity").cx);
  m_plot.GetSettings().m_fontSizes.m_nLegendText = 15;
  EXPECT_EQ(m_plot.GetLegendTextWidths()[0], platform::MeasureText(PlotFont(15, false), "Speed 80 m").cx);
  m_plot.m_entries.pop_back();
  EXPECT_EQ(m_plot.GetLegendTextWidths().size(), 2u);
}

TEST_F(PlotLegend, SizeAndPositionFollowThePlacementAndTheMeasuredLabels) {
  const int widest = std::max({m_widths[0], m_widths[1], m_widths[2]});
  // Integer arithmetic: 11 * 6 = 66, and 66 / 5 gives 13.
  const int rowHeight = 11 * 6 / 5;
  EXPECT_EQ(rowHeight, 13);
  // A column is as wide as its widest entry: 12 for the symbol, 6 for the gap, the label and 5 to
  // spare.
  const int columnWidth = 12 + 6 + widest + 5;
  // In a row each entry takes 18 for symbol and gap, its own label width and 12 after it, the last
  // entry included.
  const int rowWidth = 3 * (18 + 12) + m_widths[0] + m_widths[1] + m_widths[2];
  // 0 is the column right of the plot, 1 the row below it, and 2 to 5 are the corners inside the
  // area, clockwise from the top left. 6 stands for a value outside these, which gives an empty
  // legend at the origin.
  for (int placement = 0; placement <= 6; ++placement) {
    m_plot.GetSettings().m_legend.m_nPlacement = placement;
    m_plot.SetPlotSize(400, 300);
    const platform::SDrawSize size = m_plot.GetLegendSize();
    const SPixelRect region = m_plot.GetRegionRect();
    const SPixelRect area = m_plot.GetPlotRect();
    const SPixelRect legend = m_plot.GetLegendRect();
    EXPECT_EQ(m_plot.GetLegendTextWidths(), m_widths);
    int x = 0;
    int y = 0;
    platform::SDrawSize expected{columnWidth, 3 * rowHeight};
    switch (placement) {
      case 0:
        // Only this placement takes width from the plot: the region ends a column and a gap of 6
        // earlier than its usual 400 - 4.
        EXPECT_EQ(region.nRight, 400 - 4 - (columnWidth + 6));
        x = region.nRight + 6;
        y = area.nTop;
        break;
      case 1:
        expected = {rowWidth, rowHeight};
        // The row is centred on the plot area, not on the window, so uneven margins shift it along
        // with the area.
        x = (area.nRight - rowWidth + area.nLeft) / 2;
        y = region.nBottom + 3;
        break;
      case 2:
        x = area.nLeft + 12;
        y = area.nTop + 6;
        break;
      case 3:
        x = area.nRight - 12 - columnWidth;
        y = area.nTop + 6;
        break;
      case 4:
        x = area.nRight - 12 - columnWidth;
        // The inner corners keep 12 pixels from the sides and 6 from the top or bottom. Three rows
        // are 39 high, so the legend starts 45 above the area's lower edge.
        y = area.nBottom - 6 - 3 * rowHeight;
        break;
      case 5:
        x = area.nLeft + 12;
        y = area.nBottom - 6 - 3 * rowHeight;
        break;
      default:
        expected = {0, 0};
        break;
    }
    EXPECT_EQ(size.cx, expected.cx) << "placement " << placement;
    EXPECT_EQ(size.cy, expected.cy) << "placement " << placement;
    EXPECT_EQ(legend, (SPixelRect{x, y, x + expected.cx, y + expected.cy})) << "placement " << placement;
    // GetLegendWidth is the width withheld from the region, not the width of the legend itself, so
    // it is 0 for a legend below or inside the plot.
    EXPECT_EQ(m_plot.GetLegendWidth(), placement == 0 ? columnWidth + 6 : 0) << "placement " << placement;
    if (placement != 0) {
      EXPECT_EQ(region.nRight, 400 - 4);
    }
  }
}

TEST_F(PlotLegend, EntriesStandOnTheirRowsWithTheirSymbols) {
  m_plot.m_entries[1].m_nSymbol = MPlot::CLegendEntry::SYMBOL_PIN;
  m_plot.m_entries[2].m_nSymbol = 2;
  // One placement of each sort: a column beside the plot, a row below it and a column inside the
  // area.
  for (int placement : {0, 1, 4}) {
    m_plot.GetSettings().m_legend.m_nPlacement = placement;
    m_plot.SetPlotSize(400, 300);
    platform::CRecordingDC dc;
    m_plot.Draw(dc);
    const SPixelRect legend = m_plot.GetLegendRect();
    std::vector<SDrawRecord> lines, pins, boxes, texts;
    // Sorts the records by kind but keeps their drawing order within each list. Kinds without a
    // list of their own also go to lines, so lines[0] is the first entry's symbol only because
    // that entry is drawn first.
    for (const SDrawRecord& r : dc.GetRecords()) {
      (r.eKind == SDrawRecord::EKind::Line        ? lines
       : r.eKind == SDrawRecord::EKind::Ellipse   ? pins
       : r.eKind == SDrawRecord::EKind::Rectangle ? boxes
       : r.eKind == SDrawRecord::EKind::Text      ? texts
                                                  : lines)
          .push_back(r);
    }
    ASSERT_EQ(texts.size(), 3u) << placement;
    // A white box only inside the plot area.
    ASSERT_EQ(boxes.size(), placement == 4 ? 1u : 0u);
    if (placement == 4) {
      // The box reaches 6 pixels past the legend at the sides and 3 above and below.
      EXPECT_EQ(boxes[0].rect, (SPixelRect{legend.nLeft - 6, legend.nTop - 3, legend.nRight + 6, legend.nBottom + 3}));
      EXPECT_EQ(boxes[0].state.brush.color, platform::MakeColorRef(255, 255, 255));
    }
    // The line symbol of the first entry (the pin is a line and a head).
    const SDrawRecord& symbol = lines[0];
    // The bottom of the first row, one row height of 13 below the legend's top. Labels are aligned
    // by their bottom edge, so this is also the y of their text.
    const int baseline = legend.nTop + 13;
    EXPECT_EQ(symbol.points[0].x, legend.nLeft);
    // The line crosses the row 7 pixels above its bottom: 5 for half the symbol height of 10, and
    // 2 more.
    EXPECT_EQ(symbol.points[0].y, baseline - 10 / 2 - 2);
    EXPECT_EQ(symbol.points[1].x, legend.nLeft + 12);
    EXPECT_EQ(symbol.state.pen.nWidth, 3);
    EXPECT_EQ(symbol.state.pen.color, platform::MakeColorRef(200, 0, 0));
    EXPECT_EQ(texts[0].points[0].x, legend.nLeft + 18);
    EXPECT_EQ(texts[0].points[0].y, baseline);
    EXPECT_EQ(texts[0].state.nTextAlign, platform::TA_BOTTOM | platform::TA_LEFT);
    // One pin, leaning right from 4 pixels left of the symbol's middle.
    ASSERT_EQ(pins.size(), 1u);
    // The second entry of a row begins after the first one's 18 + m_widths[0] + 12. In a column it
    // begins at the legend's left edge, one row further down.
    const int pinX = placement == 1 ? legend.nLeft + 30 + m_widths[0] + 6 - 4 : legend.nLeft + 6 - 4;
    const int pinBaseline = placement == 1 ? baseline : baseline + 13;
    // The head is a circle of radius 4 around a point 5 right of the pin's foot and 10 above the
    // baseline. In a column the foot is at nLeft + 2, so the head spans nLeft + 3 to nLeft + 11.
    EXPECT_EQ(pins[0].rect, (SPixelRect{pinX + 5 - 4, pinBaseline - 10 - 4, pinX + 5 + 4, pinBaseline - 10 + 4}));
    EXPECT_EQ(pins[0].state.brush.color, platform::MakeColorRef(200, 0, 0));
    if (placement == 1) {
      EXPECT_EQ(texts[1].points[0].x, legend.nLeft + 30 + m_widths[0] + 18);
      EXPECT_EQ(texts[2].points[0].y, baseline);
    } else {
      EXPECT_EQ(texts[2].points[0].y, baseline + 26);
    }
  }
}

TEST(Plot, TheContextMenuOffersWhatThePlotCanDo) {
  struct SCase {
    bool bCanEdit;
    bool bCanMerge;
    bool bDialogs;
    std::vector<std::string> items;  // "-" a separator, "(x)" disabled
  };
  // Without registered dialogs the entries that open one stay in the menu but are disabled. A plot
  // that cannot be edited loses Properties and Export Data together with their separators, while
  // merging depends on its own flag alone.
  const std::vector<SCase> cases{
      {true, false, false, {"(Properties...)", "-", "&Copy Bitmap", "(Export &Image...)", "-", "E&xport Data..."}},
      {true, true, true,
       {"Properties...", "-", "&Copy Bitmap", "Export &Image...", "-", "E&xport Data...", "&Merge With Previous"}},
      {false, false, true, {"&Copy Bitmap", "Export &Image..."}},
      {false, true, false, {"&Copy Bitmap", "(Export &Image...)", "&Merge With Previous"}},
  };
  for (const SCase& c : cases) {
    // Held by pointer so that the dialogs are registered only in the cases that ask for them, and
    // unregistered again before the next case builds its menu.
    std::unique_ptr<CScriptedPlotDialogs> pDialogs;
    if (c.bDialogs) {
      pDialogs = std::make_unique<CScriptedPlotDialogs>();
    }
    CTestPlot plot;
    plot.m_bCanEdit = c.bCanEdit;
    plot.m_bCanMerge = c.bCanMerge;
    const std::unique_ptr<QMenu> pMenu = plot.CreateContextMenu();
    ASSERT_NE(pMenu, nullptr);
    std::vector<std::string> items;
    for (const QAction* pAction : pMenu->actions()) {
      const std::string text = pAction->isSeparator() ? "-" : pAction->text().toStdString();
      // The brackets put the enabled state into the text, so one comparison covers order, wording
      // and state.
      items.push_back(pAction->isEnabled() ? text : "(" + text + ")");
    }
    EXPECT_EQ(items, c.items) << c.bCanEdit << c.bCanMerge << c.bDialogs;
  }
  CTestPlot plot;
  // Resource 0 means no menu at all, not an empty one, so callers must be ready for a null
  // pointer.
  plot.SetContextMenuResource(0);
  EXPECT_EQ(plot.CreateContextMenu(), nullptr);
}

TEST(Plot, PropertiesApplySaveAndShowTheSettingsOnlyWhenConfirmed) {
  CTestPlot plot;
  plot.SetPlotSize(200, 100);
  // Without a dialog nothing happens.
  plot.OnCommand(ID_MPLOT_PROPERTIES);
  EXPECT_EQ(plot.m_nSaves, 0);
  // From here to the end of the test the command finds a dialog, since the constructor registers
  // it.
  CScriptedPlotDialogs dialogs;
  // The same edit runs on both passes. As it changes only the copies, the scheme must still be 0
  // after the cancelled pass and become 9 only after the confirmed one.
  dialogs.m_edit = [](SPlotSettingsCopies& copies) { copies.general.m_nColorScheme = 9; };
  dialogs.m_bConfirm = false;
  plot.OnCommand(ID_MPLOT_PROPERTIES);
  EXPECT_EQ(dialogs.m_nSettingsDialogs, 1);
  EXPECT_EQ(plot.GetSettings().m_nColorScheme, 0);
  EXPECT_EQ(plot.m_nSettingsChanges, 0);
  EXPECT_EQ(plot.m_nSaves, 0);
  dialogs.m_bConfirm = true;
  plot.OnCommand(ID_MPLOT_PROPERTIES);
  EXPECT_EQ(plot.GetSettings().m_nColorScheme, 9);
  // The counters run over the whole test, so 1 also shows that neither the command without a
  // dialog nor the cancelled one reported or saved anything.
  EXPECT_EQ(plot.m_nSettingsChanges, 1);
  EXPECT_EQ(plot.m_nSaves, 1);
}

TEST(Plot, TheSettingsNameNamesTheProfileSectionAndLoadsIt) {
  CTestPlot plot;
  EXPECT_FALSE(plot.HasSettingsName());
  plot.SetSettingsName("WindRose");
  EXPECT_TRUE(plot.HasSettingsName());
  EXPECT_EQ(plot.GetSettingsSection(), "PlotSettings\\WindRose");
  // Setting the name loads the settings at once, so fields set beforehand may be replaced by the
  // stored ones.
  EXPECT_EQ(plot.m_nLoads, 1);
  std::vector<std::string> names;
  plot.GetColorSchemeNames(names);
  ASSERT_EQ(names.size(), 14u);
  EXPECT_EQ(names.front(), "Rainbow");
  EXPECT_EQ(names.back(), "Coarse Greyscale");
  plot.GetSettings().m_nColorScheme = 7;
  plot.GetSettings().m_bInvertedScheme = true;
  EXPECT_EQ(plot.GetSchemeColor(0, SCHEME_BOTH_SIGNS), platform::MakeColorRef(0x04, 0x1A, 0x39));
}

TEST(PlotTicks, ValuesOfFixedAndAutomaticStepsAndDecades) {
  using V = std::vector<float>;
  struct SCase {
    const char* what;
    float min, max;
    bool log, fixed;
    float major, minor;
    V majors, minors;
  };
  // Linear ticks start at the first multiple of the step inside the range: -2.3 with a step of 1
  // starts at -2. Minor ticks that fall on a major one are left out, so 5 is missing between 4 and
  // 6. Over decades they are kept, and 10 and 100 stand in both lists.
  const std::vector<SCase> cases{
      {"fixed 5 and 1", 0, 10, false, true, 5, 1, {0, 5, 10}, {1, 2, 3, 4, 6, 7, 8, 9}},
      {"start beyond the minimum", -2.3f, 2.3f, false, true, 1, 0.5f, {-2, -1, 0, 1, 2}, {-1.5f, -0.5f, 0.5f, 1.5f}},
      {"start on the minimum", -2.5f, 2.5f, false, true, 1, 0.5f, {-2, -1, 0, 1, 2},
       {-2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f}},
      {"automatic steps", 0, 100, false, false, 0, 0, {0, 20, 40, 60, 80, 100},
       {10, 30, 50, 70, 90}},
      {"decades", 1, 1000, true, false, 0, 0, {1, 10, 100, 1000},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 200, 300, 400, 500, 600, 700, 800, 900}},
      {"less than two decades", 2, 50, true, false, 0, 0, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20}, {}},
      // The bounded loop: no minor ticks, majors from their own step.
      {"a minor step of 0", 0, 10, false, true, 5, 0, {0, 5, 10}, {}},
      {"a negative minor step", 0, 10, false, true, 5, -1, {0, 5, 10}, {}},
      {"far too many minor ticks", 0, 1e6f, false, true, 5e5f, 0.001f, {0, 5e5f, 1e6f}, {}},
      {"far too many of either", 0, 1e9f, false, true, 1e-3f, 1e-4f, {}, {}},
      {"no range to step", std::numeric_limits<float>::quiet_NaN(), 1, false, true, 1, 0.5f, {}, {}},
  };
  for (const SCase& c : cases) {
    // The outputs start with a stray value to show that they are replaced and not appended to,
    // which matters most where no ticks are expected.
    V majors{99.0f};
    V minors{99.0f};
    MPlot::ComputeTickValues(c.min, c.max, majors, minors, c.log, c.fixed, c.major, c.minor);
    // The sizes must agree before the loops below, which index the expected lists by the position
    // in the computed ones.
    ASSERT_EQ(majors.size(), c.majors.size()) << c.what;
    ASSERT_EQ(minors.size(), c.minors.size()) << c.what;
    for (std::size_t i = 0; i < majors.size(); ++i) {
      // The tolerance grows with the value, as float rounding does: 0.1 at 1000, but never less
      // than 0.0001 near zero.
      EXPECT_NEAR(majors[i], c.majors[i], 1e-4f * std::max(1.0f, std::fabs(c.majors[i]))) << c.what << " " << i;
    }
    for (std::size_t i = 0; i < minors.size(); ++i) {
      EXPECT_NEAR(minors[i], c.minors[i], 1e-4f * std::max(1.0f, std::fabs(c.minors[i]))) << c.what << " " << i;
    }
  }
}

TEST(PlotHelpers, ValueRangesTextFittingAndMarkers) {
  // The number that marks a missing value. It is excluded by equality and not as a lower limit, so
  // real values below it, such as -2e6, still count.
  constexpr float M = -999999.0f;
  struct SRange {
    std::vector<float> values;
    bool found;
    float min, max;
  };
  for (const SRange& c : {SRange{{-999999.0f, 3, -999999.0f, 1, 7}, true, 1, 7}, SRange{{-999999.0f}, false, 0, 1},
                          SRange{{}, false, 0, 1}, SRange{{-2.5f}, true, -2.5f, -2.5f},
                          // A NaN after the first value counts for neither bound.
                          SRange{{3, std::nanf(""), -999999.0f, 1}, true, 1, 3},
                          // Nor a NaN first, nor NaNs and missing values among the lanes of a long list.
                          SRange{{std::nanf(""), 3, 1}, true, 1, 3},
                          SRange{{2, 5, std::nanf(""), M, 4, M, 3, 8, -1, std::nanf(""), 6}, true, -1, 8},
                          SRange{{M, M, M, M, M, M, M, M, 7}, true, 7, 7},
                          SRange{std::vector<float>(9, M), false, 0, 1},
                          // Values under the missing value itself, alone and beside higher ones.
                          SRange{{-2e6f, M, -3e6f, M, M, -2.5e6f, M, M, M, std::nanf("")}, true, -3e6f, -2e6f},
                          SRange{{-2e6f, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, 4}, true, -2e6f, 4}}) {
    // Both start at 5 to show that a list without valid values is given the range 0 to 1, and does
    // not leave the caller's numbers in place.
    float min = 5.0f;
    float max = 5.0f;
    EXPECT_EQ(MPlot::GetValueRange(c.values, min, max), c.found);
    EXPECT_EQ(min, c.min);
    EXPECT_EQ(max, c.max);
  }
  // Long lists run through every lane of the side-by-side accumulators and
  // the tail: the lowest and highest value at each position, lengths about
  // a block of sixteen and of the wide blocks of 32, missing values and
  // NaNs among them, each against a plain pass.
  for (const std::size_t length : {16u, 17u, 31u, 36u, 67u, 128u, 131u, 165u}) {
    for (std::size_t at = 0; at < length; ++at) {
      std::vector<float> values(length);
      for (std::size_t j = 0; j < length; ++j) {
        // Filler between 0 and 10 with gaps: index 2 is NaN, index 3 is missing and index 4 gives
        // 148 % 11 = 5.
        values[j] = j % 5 == 3 ? M : j % 7 == 2 ? std::nanf("") : static_cast<float>((j * 37) % 11);
      }
      // The extremes lie outside the filler and move in from opposite ends. In an odd length they
      // meet: with 17 values and at = 8 the high value overwrites the low one, and the minimum
      // comes from the filler. That is why a plain pass supplies the expected bounds.
      values[at] = -40.0f - static_cast<float>(at);
      values[length - 1 - at] = 90.0f + static_cast<float>(at);
      float plainLo = std::numeric_limits<float>::infinity();
      float plainHi = -plainLo;
      for (const float v : values) {
        // A NaN is unequal to everything, M included, so it needs a test of its own.
        if (v != M && !std::isnan(v)) {
          plainLo = std::min(plainLo, v);
          plainHi = std::max(plainHi, v);
        }
      }
      float min = 0.0f;
      float max = 0.0f;
      ASSERT_TRUE(MPlot::GetValueRange(values, min, max));
      EXPECT_EQ(min, plainLo) << length << " " << at;
      EXPECT_EQ(max, plainHi) << length << " " << at;
    }
  }
  // A run whose values are all valid gives its bounds; one missing value
  // or NaN anywhere, in a lane or in the tail, gives false.
  for (const std::size_t length : {1u, 5u, 16u, 23u, 64u, 70u}) {
    std::vector<float> values(length);
    for (std::size_t j = 0; j < length; ++j) {
      // Values from -8 to 8, all valid and far from the missing marker.
      values[j] = static_cast<float>((j * 53) % 17) - 8.0f;
    }
    const auto [plainLo, plainHi] = std::minmax_element(values.begin(), values.end());
    float min = 0.0f;
    float max = 0.0f;
    ASSERT_TRUE(MPlot::GetRangeIfAllValid(values.data(), values.data() + length, min, max)) << length;
    EXPECT_EQ(min, *plainLo) << length;
    EXPECT_EQ(max, *plainHi) << length;
    for (std::size_t at = 0; at < length; ++at) {
      for (const float bad : {M, std::nanf("")}) {
        // A fresh copy each time, so that exactly one position is bad. It also leaves values
        // unchanged, into which plainLo and plainHi point.
        std::vector<float> marred = values;
        marred[at] = bad;
        // Only the answer is checked: after false, min and max are not to be relied on.
        EXPECT_FALSE(MPlot::GetRangeIfAllValid(marred.data(), marred.data() + length, min, max)) << length << " " << at;
      }
    }
  }
  {
    const std::vector<float> one{2.0f};
    float min = 0.0f;
    float max = 0.0f;
    // Equal pointers make an empty run, which has no bounds and gives false although its pointer
    // is valid.
    EXPECT_FALSE(MPlot::GetRangeIfAllValid(one.data(), one.data(), min, max));
  }
  platform::CRecordingDC dc;
  // The font must be selected before measuring, because the widths here and in FitTextToWidth
  // depend on it.
  dc.SelectFont(PlotFont(11, false));
  const int full = dc.GetTextExtent("Wind speed").cx;
  // The text must be narrower than the width, not equal to it: full + 1 keeps it whole, while full
  // already costs the last letter.
  EXPECT_EQ(MPlot::FitTextToWidth(dc, "Wind speed", full + 1), "Wind speed");
  const std::string fitted = MPlot::FitTextToWidth(dc, "Wind speed", full);
  EXPECT_EQ(fitted, "Wind spee");
  EXPECT_EQ(MPlot::FitTextToWidth(dc, "Wind speed", 0), "");
  // The degree sign takes two bytes in UTF-8. Shortening must drop a whole character, as cutting a
  // single byte would leave a broken one.
  EXPECT_EQ(MPlot::FitTextToWidth(dc, "\u00B0\u00B0", dc.GetTextExtent("\u00B0\u00B0").cx), "\u00B0");

  MPlot::DrawMarker(dc, {50, 50}, 3, 5);
  MPlot::DrawMarker(dc, {50, 50}, 8, 3);
  MPlot::DrawMarker(dc, {50, 50}, 6, 2);
  const std::vector<SDrawRecord>& r = dc.GetRecords();
  // One record for the triangle, two for the strokes of the cross and one for the square, which
  // fixes the indices used below.
  ASSERT_EQ(r.size(), 4u);
  // The triangle's apex 6 pixels up (5.77), its base 3 pixels down (2.89).
  EXPECT_EQ(r[0].points.size(), 3u);
  EXPECT_EQ(r[0].points[0].y, 44);
  EXPECT_EQ(r[0].points[1].y, 53);
  EXPECT_EQ(r[0].points[1].x, 55);
  // The cross's two strokes.
  EXPECT_EQ(r[1].points[0].x, 48);
  EXPECT_EQ(r[1].points[1].x, 53);
  EXPECT_EQ(r[2].points[0].y, 52);
  // A square.
  EXPECT_EQ(r[3].points.size(), 4u);
  EXPECT_EQ(r[3].points[0].x, 52);
  EXPECT_EQ(r[3].points[0].y, 48);
}

TEST(PlotHelpers, TheBusyMessageStandsInABoxAtTheMiddle) {
  CTestPlot plot;
  plot.SetPlotSize(300, 200);
  platform::CRecordingDC dc;
  std::string text;
  // The text is passed in empty and comes back holding the default message, which is then used for
  // measuring and searching.
  plot.DrawBusyMessage(dc, text);
  EXPECT_EQ(text, "Please wait...");
  const platform::SDrawSize size = platform::MeasureText(PlotFont(13, false), text);
  const SDrawRecord* pText = testing::FindText(dc, text);
  ASSERT_NE(pText, nullptr);
  EXPECT_EQ(pText->state.nTextAlign, platform::TA_BASELINE | platform::TA_CENTER);
  const std::vector<SDrawRecord>& r = dc.GetRecords();
  ASSERT_GE(r.size(), 2u);
  // The first record covers the whole plot, and the box is drawn over it before the text.
  EXPECT_EQ(r[0].rect, (SPixelRect{0, 0, 300, 200}));
  // Padding of 8 at the sides and 6 above and below. Halving first and then adding the full size
  // keeps the padding equal for odd sizes: a text 81 wide gives 102 to 199, which is 81 + 16.
  const SPixelRect box{150 - size.cx / 2 - 8, 100 - size.cy / 2 - 6, 150 - size.cx / 2 + size.cx + 8,
                       100 - size.cy / 2 + size.cy + 6};
  EXPECT_EQ(r[1].rect, box);
  EXPECT_EQ(pText->points[0].x, (box.nLeft + box.nRight) / 2);
  // The text hangs on its baseline, so that line lies 5 pixels below the middle to make the
  // letters look centred.
  EXPECT_EQ(pText->points[0].y, (box.nTop + box.nBottom) / 2 + 5);
}

}  // namespace
}  // namespace plotting
