/*
 * Checks the layout, the scaling and the drawing of rectangular plots through a small subclass
 * that supplies a fixed data range. A typical test sets texts and settings, calls SetPlotSize to
 * lay the plot out, draws into a CRecordingDC and compares the recorded lines and texts with
 * positions worked out from GetPlotRect. Settings changed after that need a Refresh before the
 * margins are checked again. Text widths are measured with the same fonts the plot uses, so the
 * expectations hold no fixed text widths.
 */
#include "plotting/plot_rectangular.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using platform::SDrawRecord;
using platform::SPixelRect;

constexpr platform::ColorRef kMajorGrid = platform::MakeColorRef(210, 210, 210);

// A rectangular plot of a data rectangle, drawing its axes and texts.
class CTestRectangular : public MPlotRectangular {
 public:
  CTestRectangular(float x0, float x1, float y0, float y1) : m_x0(x0), m_x1(x1), m_y0(y0), m_y1(y1) {}

  void GetDataXRange(float& min, float& max) const override {
    min = m_x0;
    max = m_x1;
  }
  void GetDataYRange(float& min, float& max) const override {
    min = m_y0;
    max = m_y1;
  }
  // The grid comes first because it fills the plot area; the texts then lie on top.
  void Draw(platform::CDrawContext& dc) override {
    DrawAxesAndGrid(dc, false);
    DrawTickLabels(dc);
    DrawTitles(dc);
    if (m_bCopyHintShown) {
      DrawCopyHint(dc);
    }
  }
  // The order matters: ranges produce the ticks, the ticks have the labels to be measured, and the
  // margins computed last need the measured widths.
  void UpdateLayout() override {
    CalcXRangeAndTicks();
    CalcYRangeAndTicks();
    MeasureTickLabels();
    RecalcLayout();
  }
  void Refresh() override { UpdateLayout(); }
  void LoadSettings() override {}
  void SaveSettings() override {}
  bool ExportDataToTextFile(const std::string&) override { return false; }
  bool ShowSettingsDialog() override { return false; }

  // Replaces the default texts without laying the plot out, so callers follow up with SetPlotSize
  // or Refresh when margins matter. Leaving out the last argument clears an earlier title.
  void SetTexts(const std::string& xTitle, const std::string& xUnits, const std::string& yTitle,
                const std::string& title = "") {
    m_rectSettings.m_astrDefaultTexts[TEXT_X_TITLE] = xTitle;
    m_rectSettings.m_astrDefaultTexts[TEXT_X_UNITS] = xUnits;
    m_rectSettings.m_astrDefaultTexts[TEXT_Y_TITLE] = yTitle;
    m_rectSettings.m_astrDefaultTexts[TEXT_TITLE] = title;
  }
  void Fix(MPlotAxis& axis, float min, float max) {
    axis.fixedMinimum = axis.fixedMaximum = true;
    axis.minimum = min;
    axis.maximum = max;
  }
  // Measures in the plain font of size 10, the one the y tick labels are drawn in under the
  // default style, so that a test can predict the left margin. Without major ticks the result is
  // 0.
  int WidestYLabel() const {
    int widest = 0;
    for (const CLabeledPoint& p : m_aYMajorTicks.GetPoints()) {
      widest = std::max(widest, platform::MeasureText(PlotFont(10, false), p.m_sLabel).cx);
    }
    return widest;
  }

  float m_x0, m_x1, m_y0, m_y1;
};

// Picks lines by pen colour alone and keeps the order in which they were drawn. Passing kMajorGrid
// also yields the one-to-one line, which shares that pen, and 0 yields the black lines.
std::vector<SDrawRecord> LinesOf(const platform::CRecordingDC& dc, platform::ColorRef color) {
  std::vector<SDrawRecord> lines;
  for (const SDrawRecord& r : dc.GetRecords()) {
    if (r.eKind == SDrawRecord::EKind::Line && r.state.pen.color == color) {
      lines.push_back(r);
    }
  }
  return lines;
}

TEST(RectangularPlot, MarginsMakeRoomForLabelsTitlesAndTicks) {
  CTestRectangular plot(0, 10, 0, 10);
  plot.SetTexts("Time", "h", "Speed");
  plot.SetPlotSize(300, 200);
  EXPECT_EQ(plot.GetXAxisTitle(), "Time (h)");
  // Major tick length 4, number font 10 and minor tick length 2 make 16. The bottom margin adds
  // the axis title's font size of 11, which gives 27, and the plot area then ends at 200 - 3 - 27
  // = 170.
  EXPECT_EQ(plot.GetXLabelRowsHeight(), 4 + 10 + 2);
  EXPECT_EQ(plot.GetBottomMargin(), 4 + 10 + 2 + 11);
  EXPECT_EQ(plot.GetTopMargin(), 3 + 2);
  EXPECT_EQ(plot.GetLeftMargin(), 5 + 11 + plot.WidestYLabel() + 1 + 4);
  EXPECT_EQ(plot.GetPlotRect().nBottom, 200 - 3 - 27);
  EXPECT_EQ(plot.GetPlotRect().nLeft, 2 + plot.GetLeftMargin());
  plot.SetTexts("Time", "h", "Speed", "Wind");
  plot.Refresh();
  // The title adds its font size of 13 to the top margin.
  EXPECT_EQ(plot.GetTopMargin(), 3 + 2 + 13);
  // Hidden axes keep their room to 2 pixels below and none on the left.
  plot.SetHideAxes(true, true);
  plot.Refresh();
  EXPECT_EQ(plot.GetBottomMargin(), 2);
  EXPECT_EQ(plot.GetLeftMargin(), 0);
  // A wide first label on the left edge hangs out by half its width.
  CTestRectangular wide(1e6f, 2e6f, 0, 1);
  // With the y axis hidden, its labels and title ask for no room, so the overhang of the first x
  // label alone decides the left margin.
  wide.SetHideAxes(false, true);
  wide.SetPlotSize(400, 200);
  const int firstLabel = platform::MeasureText(PlotFont(10, false), wide.GetXMajorTicks().GetPoints()[0].m_sLabel).cx;
  EXPECT_EQ(wide.GetXMajorTicks().GetPoints()[0].m_sLabel, "1,000,000");
  EXPECT_EQ(wide.GetLeftMargin(), firstLabel / 2);
  // Small windows drop the texts, then the ticks.
  CTestRectangular small(0, 10, 0, 10);
  small.SetTexts("Time", "", "Speed");
  // At 80 by 45 the ticks and the y title are gone while the x axis text remains. The later size
  // of 40 by 200 shows that a narrow window loses that text however tall it is.
  small.SetPlotSize(80, 45);
  EXPECT_TRUE(small.IsXAxisTextShown());
  EXPECT_FALSE(small.AreXTicksShown());
  EXPECT_FALSE(small.AreYTicksShown());
  EXPECT_FALSE(small.IsYAxisTitleShown());
  small.SetPlotSize(40, 200);
  EXPECT_FALSE(small.IsXAxisTextShown());
}

TEST(RectangularPlot, AxisTitlesJoinTitleAndUnits) {
  struct SCase {
    const char* title;
    const char* units;
    const char* user;
    const char* expected;
  };
  // Units without a title give an empty text rather than a lone bracket, and a user title replaces
  // the default title but keeps the units.
  const std::vector<SCase> cases{{"Speed", "m/s", "", "Speed (m/s)"},
                                 {"Speed", "", "", "Speed"},
                                 {"", "m/s", "", ""},
                                 {"Speed", "m/s", "Hub speed", "Hub speed (m/s)"}};
  for (const SCase& c : cases) {
    CTestRectangular plot(0, 1, 0, 1);
    plot.SetTexts("", "", c.title);
    plot.GetRectangularSettings().m_astrDefaultTexts[TEXT_Y_UNITS] = c.units;
    plot.GetRectangularSettings().m_astrUserTexts[TEXT_Y_TITLE] = c.user;
    EXPECT_EQ(plot.GetYAxisTitle(), c.expected);
  }
}

TEST(RectangularPlot, ValuesMapToPixelsLinearLogarithmicAndReversed) {
  struct SCase {
    float v, lo, hi;
    int p0, p1;
    bool log, reverse;
    int pixel;
  };
  // Reversed, the value 2 lies a fifth of the way back from 500, at 500 - 80 = 420. On the
  // logarithmic scale from 1 to 1000 the value 10 is one decade of three, so pixel 100 of 300. The
  // value -5 lands at -100, as nothing is clamped to the range, and a range of no width maps to
  // the first pixel instead of dividing by zero.
  const std::vector<SCase> cases{
      {5, 0, 10, 100, 500, false, false, 300}, {2, 0, 10, 100, 500, false, true, 420},
      {10, 1, 1000, 0, 300, true, false, 100}, {100, 1, 1000, 0, 300, true, false, 200},
      {-5, 0, 10, 100, 500, false, false, -100}, {3, 3, 3, 100, 500, false, false, 100},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(MPlotRectangular::ValueToPixel(c.v, c.lo, c.hi, c.p0, c.p1, c.log, c.reverse), c.pixel) << c.v;
  }
  for (bool bLog : {false, true}) {
    CTestRectangular plot(1, 1000, 1, 1000);
    plot.GetRectangularSettings().xAxis.logarithmic = bLog;
    plot.GetRectangularSettings().yAxis.logarithmic = bLog;
    // Both ends are fixed so that the edges of the plot area stand for exactly 1 and 1000, not for
    // automatic limits.
    plot.Fix(plot.GetRectangularSettings().xAxis, 1, 1000);
    plot.Fix(plot.GetRectangularSettings().yAxis, 1, 1000);
    plot.SetPlotSize(400, 300);
    const SPixelRect r = plot.GetPlotRect();
    EXPECT_EQ(plot.XToPixel(1), r.nLeft);
    EXPECT_EQ(plot.XToPixel(1000), r.nRight);
    EXPECT_FLOAT_EQ(plot.PixelToX(r.nLeft), 1.0f);
    EXPECT_NEAR(plot.PixelToX(r.nRight), 1000.0f, 0.01f);
    // The middle of the axis is the mean of the ends on a linear scale, 1001 / 2 = 500.5, and the
    // root of their product on a logarithmic one. The tolerances allow for the middle being
    // rounded to a whole pixel.
    const float mid = bLog ? 31.6227766f : 500.5f;
    EXPECT_NEAR(plot.PixelToX((r.nLeft + r.nRight) / 2), mid, bLog ? 0.5f : 2.0f) << bLog;
    EXPECT_NEAR(plot.PixelToY(r.nBottom), 1.0f, 1e-4f);
    plot.SetReverseX(true);
    EXPECT_EQ(plot.XToPixel(1), r.nRight);
    EXPECT_EQ(plot.XToPixel(1000), r.nLeft);
    // The way back ignores the reversal.
    EXPECT_FLOAT_EQ(plot.PixelToX(r.nLeft), 1.0f);
  }
}

TEST(RectangularPlot, AFixedEndOfZeroOnALogarithmicAxisIsNotUsed) {
  CTestRectangular plot(1, 10, 0.5f, 250);
  MPlotAxis& y = plot.GetRectangularSettings().yAxis;
  y.logarithmic = true;
  y.fixedMinimum = true;
  y.minimum = 0;
  plot.SetPlotSize(300, 200);
  // Zero has no logarithm, so the limits come from the data, widened to whole decades: 0.5 goes
  // down to 0.1 and 250 up to 1000. The setting itself must stay as entered, which the checks on y
  // further down confirm.
  EXPECT_FLOAT_EQ(plot.GetYMin(), 0.1f);
  EXPECT_FLOAT_EQ(plot.GetYMax(), 1000.0f);
  const int row = plot.YToPixel(1.0f);
  EXPECT_GT(row, plot.GetPlotRect().nTop);
  EXPECT_LT(row, plot.GetPlotRect().nBottom);
  EXPECT_TRUE(y.fixedMinimum);
  EXPECT_EQ(y.minimum, 0.0f);
  // Decades as major ticks.
  std::vector<float> majors;
  for (const CLabeledPoint& p : plot.GetYMajorTicks().GetPoints()) {
    majors.push_back(p.m_fPosition);
  }
  // These are 0.1, 1, 10, 100 and 1000.
  EXPECT_EQ(majors.size(), 5u);
}

TEST(RectangularPlot, TicksFollowFixedIntervalsAndLinkedPlotsShowTheUnionOfTheirRanges) {
  CTestRectangular plot(0, 10, 0, 10);
  MPlotAxis& y = plot.GetRectangularSettings().yAxis;
  y.fixedInterval = true;
  y.majorInterval = 2.5f;
  y.minorInterval = 0.5f;
  plot.SetPlotSize(300, 200);
  std::vector<std::string> labels;
  for (const CLabeledPoint& p : plot.GetYMajorTicks().GetPoints()) {
    labels.push_back(p.m_sLabel);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"0.0", "2.5", "5.0", "7.5", "10.0"}));
  // From 0 to 10 in steps of 0.5 there are 21 positions; the 5 that carry major ticks are left
  // out, so 16 remain.
  EXPECT_EQ(plot.GetYMinorTicks().GetSize(), 16u);
  EXPECT_FALSE(plot.GetYMinorTicks().HasAnyLabel());

  CTestRectangular master(0, 5, 0, 1);
  CTestRectangular first(0, 8, 0, 1);
  CTestRectangular second(2, 12, 0, 1);
  first.LinkToPlot(&master);
  second.LinkToPlot(&master);
  // Linking the same plot twice must act as linking it once: the single Unlink further down has to
  // be enough to drop its range.
  second.LinkToPlot(&master);
  for (CTestRectangular* p : {&master, &first, &second}) {
    p->SetPlotSize(300, 200);
    // The ranges 0 to 5, 0 to 8 and 2 to 12 join to 0 to 12. The master is checked before the
    // other two have been given a size, so the union has to come from their data and not from
    // their layout.
    EXPECT_EQ(p->GetXMin(), 0.0f);
    EXPECT_EQ(p->GetXMax(), 12.0f);
  }
  second.Unlink();
  master.Refresh();
  EXPECT_EQ(master.GetXMax(), 8.0f);
  // Afterwards the plots stand alone: the first shows its own 8, and the master returns to 5.
  master.UnlinkAll();
  first.Refresh();
  EXPECT_EQ(first.GetXMax(), 8.0f);
  master.Refresh();
  EXPECT_EQ(master.GetXMax(), 5.0f);
}

TEST(RectangularPlot, ValuesWithUnitsTakeTheirUnitsForm) {
  struct SCase {
    float value;
    int digits;
    const char* units;
    const char* text;
  };
  // The digits count significant places, yet whole digits are not dropped: 1234.5678 at 3 digits
  // becomes 1,235. A dollar sign goes in front, with the rest of its unit behind the number; kW
  // and kWh follow the number; years and kWh/yr are left out.
  const std::vector<SCase> cases{
      {1234.5678f, 3, "$", "$ 1,235"},   {2.5f, 3, "kW", "2.5 kW"},           {0.012345f, 3, "", "0.0123"},
      {-1234.5f, 5, "$/yr", "$ -1,234.5/yr"}, {1500.0f, 4, "years", "1,500"}, {12.0f, 3, "kWh", "12 kWh"},
      {12.0f, 3, "kWh/yr", "12"},
  };
  CTestRectangular plot(0, 1, 0, 1);
  for (const SCase& c : cases) {
    EXPECT_EQ(plot.FormatValueWithUnits(c.value, c.digits, c.units), c.text);
  }
}

TEST(RectangularPlot, TickLabelsAndTitlesStandWhereTheirAlignmentSays) {
  CTestRectangular plot(0, 10, 0, 10);
  plot.SetTexts("Time", "h", "Speed", "Wind");
  plot.SetPlotSize(300, 200);
  platform::CRecordingDC dc;
  plot.Draw(dc);
  const SPixelRect r = plot.GetPlotRect();
  struct SCase {
    std::string text;
    int x, y;
    unsigned align;
    int size;
    bool bold;
    int escapement;
  };
  // The offsets follow from the default style. X labels start a major tick length of 4 below the
  // plot area. Y labels end 1 + 4 + 1 = 6 pixels left of it and are raised by 10 / 2 + 2 = 7. The
  // title stands its gap of 3 and its font size of 13 above, and the x axis title lies 16 below,
  // under the label rows.
  const std::vector<SCase> cases{
      {"0", plot.XToPixel(0), r.nBottom + 4, platform::TA_CENTER | platform::TA_TOP, 10, false, 0},
      {"10", plot.XToPixel(10), r.nBottom + 4, platform::TA_CENTER | platform::TA_TOP, 10, false, 0},
      {"4", r.nLeft - 6, plot.YToPixel(4) - 7, platform::TA_RIGHT | platform::TA_TOP, 10, false, 0},
      {"Wind", (r.nLeft + r.nRight) / 2, r.nTop - 3 - 13, platform::TA_CENTER | platform::TA_TOP, 13, true, 0},
      {"Speed", 2, (r.nTop + r.nBottom) / 2, platform::TA_CENTER | platform::TA_TOP, 11, true, 900},
      {"Time (h)", (r.nLeft + r.nRight) / 2, r.nBottom + 16, platform::TA_CENTER | platform::TA_TOP, 11, true, 0},
  };
  for (const SCase& c : cases) {
    std::vector<const SDrawRecord*> found;
    for (const SDrawRecord& record : dc.GetRecords()) {
      if (record.eKind == SDrawRecord::EKind::Text && record.text == c.text && record.points[0].x == c.x &&
          record.points[0].y == c.y) {
        found.push_back(&record);
      }
    }
    // Exactly one match is required, so a text drawn twice on the same spot fails as well as a
    // missing one. The position is part of the search because both axes have labels such as 0 and
    // 10.
    ASSERT_EQ(found.size(), 1u) << c.text << " at " << c.x << "," << c.y;
    EXPECT_EQ(found[0]->state.nTextAlign, c.align) << c.text;
    // Font heights are negative, as in GDI, where that sign asks for a character height instead of
    // a cell height.
    EXPECT_EQ(found[0]->state.font.nHeight, -c.size) << c.text;
    EXPECT_EQ(found[0]->state.font.bBold, c.bold) << c.text;
    EXPECT_EQ(found[0]->state.font.nEscapement, c.escapement) << c.text;
  }
}

// A title too wide for the plot area takes the plot's whole width and then
// a smaller font before it is cut; one too wide even so is cut last, in the
// smallest font allowed.
TEST(RectangularPlot, ATitleWiderThanThePlotAreaShrinksBeforeItIsCut) {
  CTestRectangular plot(0, 10, 0, 10);
  plot.SetPlotSize(300, 200);
  const int plotWidth = plot.GetPlotRect().Width();
  std::string wide = "W";
  // Grows the title until it is more than 10 pixels too wide for the plot area at full size. The
  // assertion after the loop makes sure that it is narrower than the window at size 11.
  while (platform::MeasureText(PlotFont(13, true), wide).cx <= plotWidth + 10) {
    wide += "w";
  }
  ASSERT_LT(platform::MeasureText(PlotFont(11, true), wide).cx, 300);
  struct SCase {
    std::string title;
    bool whole;
    int smallestSize;
    int largestSize;
  };
  // The first title has to survive whole at a size from 11 to 13. The second, 200 letters long, is
  // too wide at any size, so it must end at the limit of (2 * 13 + 2) / 3 = 9 and be cut there.
  for (const SCase& c : {SCase{wide, true, 11, 13}, SCase{std::string(200, 'W'), false, 9, 9}}) {
    SCOPED_TRACE(c.title.size());
    plot.SetTexts("Time", "h", "Speed", c.title);
    platform::CRecordingDC dc;
    plot.Draw(dc);
    const SDrawRecord* drawn = nullptr;
    for (const SDrawRecord& record : dc.GetRecords()) {
      if (record.eKind == SDrawRecord::EKind::Text && record.text.rfind("W", 0) == 0) {
        drawn = &record;
      }
    }
    ASSERT_NE(drawn, nullptr);
    // Both titles are wider than the plot area, so they are centred on the whole region and not on
    // the area itself.
    EXPECT_EQ(drawn->points[0].x, (plot.GetRegionRect().nLeft + plot.GetRegionRect().nRight) / 2);
    EXPECT_EQ(drawn->text == c.title, c.whole);
    EXPECT_LE(-drawn->state.font.nHeight, c.largestSize);
    EXPECT_GE(-drawn->state.font.nHeight, c.smallestSize);
  }
}

// Down a plot of shrinking height the y axis title is drawn whole: in its
// own font, then a smaller one, then on two lines, each line shorter than
// the axis and left of the tick labels; only a title too long for two lines
// in the smallest font is cut.
TEST(RectangularPlot, TheYAxisTitleIsDrawnWholeOnAShortAxis) {
  const std::string title = "MBE in Speed (m/s)";
  const auto width = [](int size, const std::string& text) {
    return platform::MeasureText(PlotFont(size, true), text).cx;
  };
  std::set<std::pair<int, std::size_t>> shapes;  // font size, lines
  // Small steps in height let the sweep pass through each form of the title, with a new plot every
  // time so that nothing carries over.
  for (int height = 220; height >= 64; height -= 3) {
    SCOPED_TRACE(height);
    CTestRectangular plot(0, 10, 0, 10);
    plot.SetTexts("Time", "h", "MBE in Speed", "");
    plot.GetRectangularSettings().m_astrDefaultTexts[TEXT_Y_UNITS] = "m/s";
    plot.SetPlotSize(300, height);
    ASSERT_TRUE(plot.IsYAxisTitleShown());
    platform::CRecordingDC dc;
    plot.Draw(dc);
    const SPixelRect r = plot.GetPlotRect();
    std::vector<const SDrawRecord*> lines;
    int tickLabelsLeft = r.nLeft;
    for (const SDrawRecord& record : dc.GetRecords()) {
      if (record.eKind != SDrawRecord::EKind::Text) {
        continue;
      }
      // No custom labels are set, so text turned by 900 tenths of a degree can only be the y axis
      // title. Right aligned text belongs to the y tick labels, whose left edge is the anchor
      // minus the text width.
      if (record.state.font.nEscapement == 900) {
        lines.push_back(&record);
      } else if (record.state.nTextAlign == (platform::TA_RIGHT | platform::TA_TOP)) {
        tickLabelsLeft =
            std::min(tickLabelsLeft, record.points[0].x - platform::MeasureText(record.state.font, record.text).cx);
      }
    }
    ASSERT_FALSE(lines.empty());
    ASSERT_LE(lines.size(), 2u);
    const int size = -lines[0]->state.font.nHeight;
    shapes.insert({size, lines.size()});
    std::string joined;
    for (const SDrawRecord* line : lines) {
      EXPECT_EQ(-line->state.font.nHeight, size);
      EXPECT_LT(width(size, line->text), r.Height()) << line->text;
      EXPECT_EQ(line->points[0].y, (r.nTop + r.nBottom) / 2);
      // For upright text the font size extends to the right of x, so x + size is the side facing
      // the tick labels.
      EXPECT_LE(line->points[0].x + size, tickLabelsLeft) << line->text << " runs into the tick labels";
      joined += (joined.empty() ? "" : " ") + line->text;
    }
    EXPECT_GE(size, 10);
    EXPECT_LE(size, 11);
    if (lines.size() == 2) {
      EXPECT_GT(lines[1]->points[0].x, lines[0]->points[0].x + size) << "the lines overlap";
    }
    // Independently: the title fits the axis on two lines in the smallest
    // font wherever its longer half does.
    if (std::max(width(10, "MBE in"), width(10, "Speed (m/s)")) < r.Height()) {
      EXPECT_EQ(joined, title);
    }
  }
  const std::set<std::pair<int, std::size_t>> expected{{11, 1}, {10, 1}, {11, 2}, {10, 2}};
  // std::includes needs sorted input, which std::set provides.
  EXPECT_TRUE(std::includes(shapes.begin(), shapes.end(), expected.begin(), expected.end()))
      << "the sweep passes every form of the title";
}

TEST(RectangularPlot, GridLinesStayInsideThePlotAreaAndTheDiagonalSpansTheSharedTicks) {
  CTestRectangular plot(0, 10, 2, 8);
  // Fixing y at 2 to 8 while x runs from 0 to 10 makes the shared ticks differ from the x range,
  // so a diagonal that follows only the x axis would fail.
  plot.Fix(plot.GetRectangularSettings().yAxis, 2, 8);
  plot.GetRectangularSettings().showOneToOneLine = true;
  plot.SetPlotSize(300, 200);
  platform::CRecordingDC dc;
  plot.Draw(dc);
  const SPixelRect r = plot.GetPlotRect();
  int vertical = 0;
  bool bDiagonal = false;
  for (const SDrawRecord& line : LinesOf(dc, kMajorGrid)) {
    const auto& p = line.points;
    if (p[0].x == p[1].x) {
      ++vertical;
      EXPECT_GT(p[0].x, r.nLeft);
      EXPECT_LT(p[0].x, r.nRight);
    } else if (p[0].y != p[1].y) {
      bDiagonal = true;
      EXPECT_EQ(p[0].x, plot.XToPixel(2));
      EXPECT_EQ(p[0].y, plot.YToPixel(2));
      EXPECT_EQ(p[1].x, plot.XToPixel(8));
      EXPECT_EQ(p[1].y, plot.YToPixel(8));
    } else {
      EXPECT_GT(p[0].y, r.nTop);
      EXPECT_LT(p[0].y, r.nBottom);
    }
  }
  // x ticks 0 to 10 in twos: the grid skips the two at the edges.
  EXPECT_EQ(plot.GetXMajorTicks().GetSize(), 6u);
  EXPECT_EQ(vertical, 4);
  EXPECT_TRUE(bDiagonal);
  // A hidden x axis keeps its grid lines and loses its marks and texts.
  plot.SetHideAxes(true, false);
  plot.Refresh();
  platform::CRecordingDC hidden;
  plot.Draw(hidden);
  // The y axis stops at 8, so the text 10 could only come from the x axis.
  EXPECT_EQ(testing::FindText(hidden, "10"), nullptr);
  EXPECT_FALSE(LinesOf(hidden, kMajorGrid).empty());
  for (const SDrawRecord& line : LinesOf(hidden, 0)) {
    EXPECT_LE(line.points[0].y, plot.GetPlotRect().nBottom + 1) << "an x tick mark";
  }
}

TEST(RectangularPlot, CustomLabelsKeepTheirOrderAndStackTheirTexts) {
  CTestRectangular plot(0, 100, 0, 10);
  plot.Fix(plot.GetRectangularSettings().xAxis, 0, 100);
  plot.AddCustomAxisLabel(1, "one");
  plot.AddCustomAxisLabel(3, "three");
  plot.AddCustomYAxisLabel(2, 50, "two");
  std::vector<float> yValues;
  for (const SCustomAxisLabel& l : plot.m_yCustomLabels) {
    yValues.push_back(l.fValue);
  }
  // The y labels were added as 1, 3, 2 and are kept from high to low; the x labels below are kept
  // from low to high.
  EXPECT_EQ(yValues, (std::vector<float>{3, 2, 1}));
  plot.m_yCustomLabels.clear();
  plot.AddCustomXAxisLabel(60, 5, "far");
  plot.AddCustomXAxisLabel(10, 5, "first");
  plot.AddCustomXAxisLabel(10.5f, 5, "second");
  plot.AddCustomXAxisLabel(200, 5, "outside");
  plot.AddCustomXAxisLabel(30, "");
  std::vector<float> xValues;
  for (const SCustomAxisLabel& l : plot.m_xCustomLabels) {
    xValues.push_back(l.fValue);
  }
  EXPECT_EQ(xValues, (std::vector<float>{10, 10.5f, 30, 60, 200}));
  plot.SetPlotSize(600, 300);
  platform::CRecordingDC dc;
  // Called directly and not through Draw, so the record holds no frame, ticks or titles beside the
  // custom lines and texts.
  plot.DrawCustomAxisLabels(dc);
  const std::vector<std::string> texts = testing::TextsOf(dc);
  ASSERT_EQ(texts, (std::vector<std::string>{"first", "second", "far"}));
  const std::vector<SDrawRecord> records = dc.GetTexts();
  const int b0 = plot.GetPlotRect().nBottom - 1;
  const int firstWidth = platform::MeasureText(PlotFont(10, false, 900), "first").cx;
  EXPECT_EQ(records[0].points[0].y, b0);
  // The values 10 and 10.5 are less than 3 pixels apart in a window 600 wide, so the second text
  // starts 20 pixels above the end of the first. The value 60 is far more than 75 pixels away and
  // starts at the bottom again.
  EXPECT_EQ(records[1].points[0].y, b0 - firstWidth - 20);
  EXPECT_EQ(records[2].points[0].y, b0);
  EXPECT_EQ(records[0].state.font.nEscapement, 900);
  // The lines rise to their extent on the y axis; one without an extent
  // crosses the whole plot.
  std::vector<SDrawRecord> lines = LinesOf(dc, 0);
  // The lines belong to 10, 10.5, 30 and 60. The label at 30 has no text but keeps its line, and
  // 200 lies outside the axis.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].points[1].y, plot.YToPixel(5));
  EXPECT_EQ(lines[2].points[0].x, plot.XToPixel(30));
  EXPECT_EQ(lines[2].points[1].y, plot.GetPlotRect().nTop);
}

TEST(RectangularPlot, TheCopyHintShortensAndGoesAsTheWindowNarrows) {
  // From wide to narrow: the long hint, then the short one, then none.
  std::vector<int> seen;
  for (int width = 900; width >= 100; width -= 4) {
    CTestRectangular plot(0, 10, 0, 10);
    plot.SetTexts("A fairly long axis title", "units", "Speed");
    plot.SetCopyHintShown(true);
    plot.SetPlotSize(width, 300);
    platform::CRecordingDC dc;
    plot.Draw(dc);
    int hint = 0;
    if (const SDrawRecord* p = testing::FindText(dc, MPlotRectangular::kCopyHintLong)) {
      hint = 2;
      EXPECT_EQ(p->points[0].x, 3);
      EXPECT_EQ(p->points[0].y, 300 - 15);
    } else if (testing::FindText(dc, MPlotRectangular::kCopyHintShort) != nullptr) {
      hint = 1;
    }
    // Only changes are stored, so the expected 2, 1, 0 also proves that a narrower window does not
    // bring a longer hint back.
    if (seen.empty() || seen.back() != hint) {
      seen.push_back(hint);
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 1, 0}));
}

TEST(RectangularPlot, DiamondsGrowAtTheCornersOfTheGrid) {
  CTestRectangular plot(0, 10, 0, 10);
  plot.SetPlotSize(300, 200);
  const SPixelRect r = plot.GetPlotRect();
  const platform::SDrawPoint middle{(r.nLeft + r.nRight) / 2, (r.nTop + r.nBottom) / 2};
  platform::CRecordingDC dc;
  // In a grid of 3 by 3, column 0 and row 0 make a corner, so size 6 grows to 6 * 5 / 3 = 10.
  // Column 1 of the same row lies on the border but is no corner and stays at 6.
  plot.DrawDiamondMarker(dc, middle, 0, 0, 3, 3, 6);
  plot.DrawDiamondMarker(dc, middle, 1, 0, 3, 3, 6);
  plot.DrawDiamondMarker(dc, {r.nLeft, r.nTop}, 0, 0, 3, 3, 6);
  plot.DrawDiamondMarker(dc, middle, 1, 1, 3, 3, 0);
  const std::vector<SDrawRecord>& records = dc.GetRecords();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].points[0].x, middle.x - 10);
  EXPECT_EQ(records[1].points[0].x, middle.x - 6);
  // Kept inside the plot area.
  EXPECT_EQ(records[2].points[0].x, r.nLeft);
  // Vertices run left, bottom, right, top, so index 3 is the upper one, held at the top edge.
  EXPECT_EQ(records[2].points[3].y, r.nTop);
  EXPECT_EQ(records[3].eKind, SDrawRecord::EKind::SetPixel);
}

TEST(RectangularPlot, AnalysisAndLibraryStylesSetFontsAndTicksThatTheLayoutUses) {
  struct SCase {
    bool analysis;
    MPlotSettings::CFontSizeSetting fonts;
    int minorTick;
    int majorTick;
  };
  const SCase cases[] = {
      {true, {12, 11, 10, 12, 11}, 1, 3},
      {false, {13, 11, 10, 13, 11}, 2, 4},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.analysis ? "analysis" : "library");
    CTestRectangular plot(0, 10, 0, 10);
    plot.SetTexts("Time", "h", "Speed", "Wind");
    // Start from the other look so that each call is seen to change it.
    if (c.analysis) {
      plot.SetLibraryStyle();
      plot.SetAnalysisStyle();
    } else {
      plot.SetAnalysisStyle();
      plot.SetLibraryStyle();
    }
    plot.SetPlotSize(300, 200);
    EXPECT_TRUE(plot.GetSettings().m_fontSizes == c.fonts);
    EXPECT_EQ(plot.GetMinorTickLength(), c.minorTick);
    EXPECT_EQ(plot.GetMajorTickLength(), c.majorTick);
    // The tick lengths and the title's font size make the margins.
    EXPECT_EQ(plot.GetXLabelRowsHeight(), c.majorTick + c.fonts.m_nAxisNumbers + c.minorTick);
    EXPECT_EQ(plot.GetTopMargin(), 3 + 2 + c.fonts.m_nGraphTitle);
  }
}

TEST(RectangularPlot, SetTitleLaysOutAtTheOwnersSizeAndYieldsToAUserTitle) {
  CTestRectangular plot(0, 10, 0, 10);
  plot.SetTexts("Time", "h", "Speed");
  plot.SetPlotSize(300, 200);
  const int untitledTop = plot.GetPlotRect().nTop;
  // No refresh: setting the title lays the plot out again, at its size.
  plot.SetTitle("Report title");
  EXPECT_EQ(plot.GetTitle(), "Report title");
  EXPECT_EQ(plot.GetPlotWidth(), 300);
  EXPECT_EQ(plot.GetPlotHeight(), 200);
  // The title band is as high as the title font, 13 in the default style.
  EXPECT_EQ(plot.GetPlotRect().nTop, untitledTop + 13);
  // A typed title wins over every later default and comes back as
  // the shown title once it is cleared.
  plot.GetRectangularSettings().m_astrUserTexts[TEXT_TITLE] = "Mine";
  // The default is replaced even while the typed title hides it, which is why it appears as soon
  // as the typed one is cleared.
  plot.SetTitle("Next default");
  EXPECT_EQ(plot.GetTitle(), "Mine");
  plot.GetRectangularSettings().m_astrUserTexts[TEXT_TITLE].clear();
  EXPECT_EQ(plot.GetTitle(), "Next default");
  // Clearing the title gives its band back.
  plot.SetTitle("");
  EXPECT_EQ(plot.GetPlotRect().nTop, untitledTop);
  // A plot that never had a size gets the window-less default.
  CTestRectangular unsized(0, 10, 0, 10);
  unsized.SetTitle("Wind");
  EXPECT_EQ(unsized.GetPlotWidth(), 100);
  EXPECT_EQ(unsized.GetPlotHeight(), 100);
}

}  // namespace
}  // namespace plotting
