/*
 * Exercises the box plot by drawing it into a recording device context and searching the records
 * for polygons, lines, ellipses, rectangles and text. Series get distinct fill colours, which is
 * how a recorded polygon is traced back to its series. The layout tests set the size and call
 * Refresh before they compare positions, because expected pixels come from the plot's own mapping.
 * Other tests compare the text export as a string, drive the settings dialog with a script, and
 * read the profile after a plot is destroyed.
 */
#include "plotting/plot_boxplot.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/vocabulary/columns/missing_value.h"
#include "platform/profile_store.h"
#include "plotting/plot_test_helpers.h"
#include "widgets/application_services_test_helper.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::MissingValue;
using platform::ColorRef;
using platform::SDrawRecord;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;

// The thirteenth entry labels the annual box, which is why Monthly makes 13 boxes by default.
const char* const kMonths[] = {"January", "February",  "March",   "April",    "May",      "June", "July",
                               "August",  "September", "October", "November", "December", "Year"};

// A box from its five levels, lowest first, with its range.
CBoxplotBox Box(float min, float p25, float median, float p75, float max, ColorRef fill, std::uint64_t count = 10) {
  CBoxplotBox box;
  box.nCount = count;
  box.fMinimum = min;
  box.fLowerQuartile = p25;
  box.fMedian = median;
  box.fUpperQuartile = p75;
  box.fMaximum = max;
  box.crFill = fill;
  // The range ends are computed last because they depend on the levels set above. A test that
  // changes a level or an outlier list afterwards has to recompute them or set them itself.
  box.ComputeRangeMaximum();
  box.ComputeRangeMinimum();
  return box;
}

// `count` monthly boxes around `level`, labelled by month.
MPlotBoxplotData Monthly(const std::string& name, const std::string& units, ColorRef fill, float level,
                         std::size_t count = 13) {
  std::vector<CBoxplotBox> boxes;
  // With level 10 the five levels are 6, 8, 10, 12 and 14, the numbers that the range and export
  // checks rely on.
  for (std::size_t i = 0; i < count; ++i) {
    CBoxplotBox box = Box(level - 4, level - 2, level, level + 2, level + 4, fill);
    // The labels repeat after 13, so a series of 25 boxes has January again at index 13. The text
    // export ignores these labels and names its rows by index.
    box.strLabel = kMonths[i % 13];
    boxes.push_back(box);
  }
  return MPlotBoxplotData(boxes, name, units);
}

// Sizes the plot so that each category is `width` pixels wide.
void SizeForCategoryWidth(MPlotBoxplot& plot, int categories, int width) {
  // A trial layout at 900 pixels shows how much width the margins take. That amount is then added
  // to the wanted graph width: 13 categories of 60 pixels need 780 plus the margins.
  plot.SetPlotSize(900, 400);
  plot.Refresh();
  const int margins = 900 - plot.GetPlotRect().Width();
  plot.SetPlotSize(categories * width + margins, 400);
  plot.Refresh();
  // Catches margins that changed between the two layouts. A failed ASSERT here leaves just this
  // helper, and the calling test goes on.
  ASSERT_EQ(plot.GetPlotRect().Width(), categories * width);
}

// Gathers the polygons of one fill in the order they were drawn. Boxes that were not drawn leave
// no gap, so a position in the result equals the category index just when nothing was skipped.
std::vector<SDrawRecord> BoxesIn(const platform::CRecordingDC& dc, ColorRef fill) {
  std::vector<SDrawRecord> boxes;
  for (const SDrawRecord& r : dc.GetRecords()) {
    if (r.eKind == SDrawRecord::EKind::Polygon && r.state.brush.color == fill) {
      boxes.push_back(r);
    }
  }
  return boxes;
}

// Points 0 and 2 are taken as corners on opposite sides of the box, so their mean x is its centre,
// rounded by integer division.
int CentreOf(const SDrawRecord& polygon) { return (polygon.points[0].x + polygon.points[2].x) / 2; }

TEST(BoxPlot, BoxesSitBesideEachOtherByBarThicknessAndSeriesCount) {
  struct SCase {
    int series, thickness, categoryWidth;
    std::vector<int> offsets;  // of each series' box centre from the category centre
    int halfWidth;
  };
  // In the second case the boxes reach from -25 to -1 and from 0 to 24 around the category centre,
  // so two series at thickness 10 fill the 50 pixels without overlapping. In the first, the single
  // box reaches from -8 to 10.
  const SCase cases[] = {
      {1, 3, 60, {1}, 9},
      {2, 10, 50, {-13, 12}, 12},
  };
  const ColorRef fills[] = {kRed, kBlue};
  for (const SCase& c : cases) {
    MPlotBoxplot plot;
    for (int n = 0; n < c.series; ++n) {
      plot.AddData(Monthly("S" + std::to_string(n), "m/s", fills[n], 10.0f));
    }
    plot.GetBoxplotSettings().m_nBarThickness = c.thickness;
    SizeForCategoryWidth(plot, 13, c.categoryWidth);
    platform::CRecordingDC dc;
    plot.DrawForOutput(dc);
    for (int n = 0; n < c.series; ++n) {
      const std::vector<SDrawRecord> boxes = BoxesIn(dc, fills[n]);
      ASSERT_EQ(boxes.size(), 13u);
      // The first, middle and last categories are enough to show an offset that drifts along the
      // axis.
      for (int i : {0, 6, 12}) {
        const SDrawRecord& box = boxes[static_cast<std::size_t>(i)];
        // Category i covers i to i + 1 on the x axis, so its centre is at i + 0.5.
        EXPECT_EQ(CentreOf(box), plot.XToPixel(i + 0.5f) + c.offsets[static_cast<std::size_t>(n)])
            << c.series << " series, box " << i;
        EXPECT_EQ(box.points[2].x - box.points[0].x, 2 * c.halfWidth);
        // Outlined in the channel's border colour, black by default.
        EXPECT_EQ(box.state.pen.color, platform::kBlack);
      }
    }
    if (c.series == 2) {
      // The first series is drawn last, on top.
      std::size_t firstRed = 0;
      std::size_t firstBlue = 0;
      const std::vector<SDrawRecord>& records = dc.GetRecords();
      // Walks backwards so that the last write for a colour is its earliest record. Testing before
      // the decrement keeps the unsigned index from wrapping below zero.
      for (std::size_t k = records.size(); k-- > 0;) {
        if (records[k].eKind == SDrawRecord::EKind::Polygon) {
          (records[k].state.brush.color == kRed ? firstRed : firstBlue) = k;
        }
      }
      // Records are in drawing order, so a later first red polygon means red is painted over blue.
      EXPECT_LT(firstBlue, firstRed);
    }
  }
}

TEST(BoxPlot, EmptyBoxesAndBoxesReachingOutOfViewAreNotDrawnAtAll) {
  // Four boxes, one case apiece: 0 is ordinary, 1 is empty, 2 has a maximum beyond the axis and 3
  // is nearly flat.
  MPlotBoxplotData data = Monthly("Speed", "m/s", kRed, 10.0f, 4);
  data.m_boxes[1].nCount = 0;
  data.m_boxes[2].fMaximum = 40.0f;  // above the fixed range
  // 12.5 lies well inside the fixed range of 0 to 20, so a missing ellipse shows that the whole
  // box was skipped and not just the part out of view.
  data.m_boxes[2].aUpperOutliers = {12.5f};
  data.m_boxes[3].fLowerQuartile = 9.9f;  // quartiles a pixel or so apart
  data.m_boxes[3].fUpperQuartile = 10.1f;
  MPlotBoxplot plot;
  plot.AddData(data);
  MPlotAxis& y = plot.GetRectangularSettings().yAxis;
  // Without fixed limits the axis could stretch to take in the maximum of 40, and box 2 would no
  // longer be out of view.
  y.fixedMinimum = y.fixedMaximum = true;
  y.minimum = 0.0f;
  y.maximum = 20.0f;
  plot.SetPlotSize(500, 200);
  plot.Refresh();
  platform::CRecordingDC dc;
  plot.DrawForOutput(dc);
  const std::vector<SDrawRecord> boxes = BoxesIn(dc, kRed);
  // Boxes 0 and 3 remain, so boxes[1] below is category 3.
  ASSERT_EQ(boxes.size(), 2u);
  std::size_t ellipses = 0;
  for (const SDrawRecord& r : dc.GetRecords()) {
    ellipses += r.eKind == SDrawRecord::EKind::Ellipse ? 1 : 0;
  }
  EXPECT_EQ(ellipses, 0u);  // box 2's outlier went with it
  // Median lines: two for the tall box 0, one for the flat box 3.
  const auto medianLines = [&](const SDrawRecord& box) {
    int lines = 0;
    for (const SDrawRecord& r : dc.GetRecords()) {
      // A median line runs exactly from the box's left edge to its right edge; lines with other
      // end points are not counted.
      if (r.eKind == SDrawRecord::EKind::Line && r.points[0].x == box.points[0].x && r.points[1].x == box.points[2].x) {
        ++lines;
      }
    }
    return lines;
  };
  EXPECT_EQ(medianLines(boxes[0]), 2);
  EXPECT_EQ(medianLines(boxes[1]), 1);
}

TEST(BoxPlot, TheKeyIsOutlinedGreyForABlackFirstSeriesAndKeepsItsPlaceInsideTheGraph) {
  struct SCase {
    ColorRef fill;
    ColorRef outline;
  };
  // A fill of 0 is black, and a black outline could not be told from it, hence the grey. The green
  // series keeps the black outline.
  for (const SCase& c : {SCase{0, platform::MakeColorRef(128, 128, 128)}, SCase{kGreen, platform::kBlack}}) {
    MPlotBoxplot plot;
    plot.AddData(Monthly("Speed", "m/s", c.fill, 10.0f));
    plot.SetPlotSize(700, 400);
    plot.Refresh();
    const int F = plot.GetSettings().m_fontSizes.m_nLegendText;
    const platform::SPixelRect key = plot.GetKeyRect();
    // The key scales with the legend font. For a font of 12 it is 72 wide and 66 high and starts
    // 16 pixels below the legend, 84 / 5 being cut to 16.
    EXPECT_EQ(key.Width(), 6 * F);
    EXPECT_EQ(key.Height(), 11 * F / 2);
    EXPECT_EQ(key.nLeft, plot.GetLegendRect().nLeft);
    EXPECT_EQ(key.nTop, 7 * F / 5 + plot.GetLegendRect().nBottom);
    platform::CRecordingDC dc;
    plot.DrawForOutput(dc);
    const SDrawRecord* pMax = testing::FindText(dc, "max");
    ASSERT_NE(pMax, nullptr);
    EXPECT_EQ(pMax->points[0].x, key.nLeft + 13);
    EXPECT_EQ(pMax->points[0].y, key.nTop + F / 2);
    for (const char* label : {"P75", "median", "P25", "min"}) {
      EXPECT_NE(testing::FindText(dc, label), nullptr) << label;
    }
    bool bOutline = false;
    for (const SDrawRecord& r : dc.GetRecords()) {
      // The key's frame is recognised by sharing the key's left edge. The flag makes the test fail
      // if no such rectangle exists, when the colour checks inside would not run at all.
      if (r.eKind == SDrawRecord::EKind::Rectangle && r.rect.nLeft == key.nLeft) {
        bOutline = true;
        EXPECT_EQ(r.state.pen.color, c.outline);
        EXPECT_EQ(r.state.brush.color, c.fill);
      }
    }
    EXPECT_TRUE(bOutline);
    // Inside the graph the key stays where the last layout put it.
    plot.GetSettings().m_legend.m_nPlacement = MPlotSettings::LEGEND_INSIDE_TOP_LEFT;
    plot.SetPlotSize(500, 300);
    EXPECT_EQ(plot.GetKeyRect(), key);
  }
}

TEST(BoxPlot, AddedSeriesNameTheAxesAndLabelTheCategories) {
  MPlotBoxplot plot;
  // A series without boxes is dropped on adding: it takes no index and sets no axis text.
  plot.AddData(MPlotBoxplotData({}, "Nothing", "x"));
  EXPECT_EQ(plot.GetSeriesCount(), 0u);
  EXPECT_TRUE(plot.GetSeries().empty());
  plot.AddData(Monthly("Speed 80 m", "m/s", kRed, 10.0f));
  plot.AddData(Monthly("Speed 60 m", "m/s", kBlue, 9.0f));
  // Both speed series share the left axis, and its title follows the one added last.
  EXPECT_EQ(plot.GetRectangularSettings().GetText(TEXT_Y_TITLE), "Speed 60 m");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(TEXT_Y_UNITS), "m/s");
  // The units differ from those of the left axis, so this series goes to the right one and leaves
  // the left title alone.
  plot.AddData(Monthly("Temperature", "°C", kGreen, 20.0f));
  ASSERT_EQ(plot.GetShownOrder(), (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_FALSE(plot.GetSeries()[2].bOnLeftAxis);
  EXPECT_EQ(plot.GetRectangularSettings().GetText(TEXT_Y_TITLE), "Speed 60 m");
  // 10 - 4 and 10 + 4, the outer levels that Monthly builds.
  EXPECT_EQ(plot.GetSeries()[0].fDataMin, 6.0f);
  EXPECT_EQ(plot.GetSeries()[0].fDataMax, 14.0f);
  EXPECT_EQ(plot.GetSeriesColor(1), kBlue);
  // Fixed x limits do not apply: the categories span the axis.
  MPlotAxis& x = plot.GetRectangularSettings().xAxis;
  x.fixedMinimum = x.fixedMaximum = true;
  x.minimum = 3.0f;
  x.maximum = 5.0f;
  plot.SetPlotSize(800, 400);
  plot.Refresh();
  // Thirteen categories of width 1 give 0 to 13, whatever the fixed limits of 3 and 5 say.
  EXPECT_EQ(plot.GetXMin(), 0.0f);
  EXPECT_EQ(plot.GetXMax(), 13.0f);
  ASSERT_EQ(plot.GetXMajorTicks().GetSize(), 13u);
  // Ticks stand at the start of their categories, so the last one is at 12 and not 13.
  EXPECT_EQ(plot.GetXMajorTicks().GetPoints()[12].m_fPosition, 12.0f);
  // The third series is drawn against the right axis's range.
  platform::CRecordingDC dc;
  plot.DrawForOutput(dc);
  const std::vector<SDrawRecord> boxes = BoxesIn(dc, kGreen);
  ASSERT_EQ(boxes.size(), 13u);
  // 22 is the upper quartile of a box around 20, and false selects the right axis for the mapping.
  EXPECT_EQ(boxes[0].points[1].y, plot.ValueToPixelY(22.0f, false));
}

TEST(BoxPlot, CategoryLabelsGiveTheirFirstLetterAsTheShortText) {
  // Two boxes: one with a long label to shorten, and one whose label is a single letter already.
  MPlotBoxplotData data = Monthly("Speed", "m/s", kRed, 10.0f, 2);
  data.m_boxes[1].strLabel = "X";
  MPlotBoxplot plot;
  plot.AddData(data);
  plot.SetPlotSize(400, 300);
  plot.Refresh();
  platform::CRecordingDC dc;
  plot.DrawForOutput(dc);
  EXPECT_NE(testing::FindText(dc, "January"), nullptr);
  EXPECT_NE(testing::FindText(dc, "X"), nullptr);
  plot.SetPlotSize(60, 300);  // too narrow for "January"
  platform::CRecordingDC narrow;
  plot.DrawForOutput(narrow);
  EXPECT_EQ(testing::FindText(narrow, "January"), nullptr);
  EXPECT_NE(testing::FindText(narrow, "J"), nullptr);
}

TEST(BoxPlot, TheTextExportWritesAMonthlyTablePerShownSeries) {
  MPlotBoxplot plot;
  plot.GetRectangularSettings().m_astrDefaultTexts[TEXT_TITLE] = "Monthly speeds";
  MPlotBoxplotData data = Monthly("Speed 80 m", "m/s", kRed, 10.0f, 3);
  // The levels are deliberately out of order. They are formatting cases: a small fraction,
  // rounding, a thousands separator and a negative number.
  data.m_boxes[0] = Box(0.04f, 5.5f, 12.3456f, 1500.25f, -12.3f, kRed);
  data.m_boxes[0].fRangeMax = 12.3f;  // the series' largest value
  // A missing median blanks one cell of the Feb row, while the zero count below blanks the five
  // cells of the Mar row.
  data.m_boxes[1].fMedian = MissingValue;
  data.m_boxes[2].nCount = 0;
  for (CBoxplotBox& box : data.m_boxes) {
    // Boxes 1 and 2 would otherwise bring a range maximum of 14. The cap lets 12.3 decide the
    // precision, and the printed levels do not change: Feb still ends in 14.
    box.fRangeMax = std::min(box.fRangeMax, 12.3f);
  }
  plot.AddData(data);
  std::ostringstream one;
  plot.WriteDataText(one);
  EXPECT_EQ(one.str(),
            "Monthly speeds\n\n"
            "Month\tMinimum\tDaily low\tAverage\tDaily high\tMaximum\n"
            "\tm/s\tm/s\tm/s\tm/s\tm/s\n"
            "Jan\t0.04\t5.5\t12.35\t1,500\t-12.3\n"
            "Feb\t6\t8\t\t12\t14\n"
            "Mar\t\t\t\t\t\n");

  // Two series: each block under its label; the second on the right axis
  // takes its units from there, the user's text first.
  plot.AddData(Monthly("Temperature", "°C", kBlue, 20.0f, 25));
  plot.GetCartesianSettings().m_strUserUnits = "deg C";
  std::ostringstream two;
  plot.WriteDataText(two);
  const std::string text = two.str();
  // Searching backwards from position 0 can match just there, so this checks that the text begins
  // with the label.
  EXPECT_EQ(text.rfind("Speed 80 m\n\n", 0), 0u);
  const std::size_t second = text.find("Temperature\n\n");
  ASSERT_NE(second, std::string::npos);
  std::istringstream lines(text.substr(second));
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) {
    rows.push_back(line);
  }
  // The four lines before the data are the label, a blank line, the column heads and the units, so
  // the first box is rows[4].
  ASSERT_EQ(rows.size(), 4u + 25u);
  EXPECT_EQ(rows[3], "\tdeg C\tdeg C\tdeg C\tdeg C\tdeg C");
  EXPECT_EQ(rows[4].substr(0, 4), "Jan\t");
  EXPECT_EQ(rows[4 + 12].substr(0, 4), "Ann\t");
  // The annual row takes up index 12 without shifting the months after it: index 13 is Feb, and
  // Jan comes back at index 24.
  EXPECT_EQ(rows[4 + 13].substr(0, 4), "Feb\t");
  EXPECT_EQ(rows[4 + 23].substr(0, 4), "Dec\t");
  EXPECT_EQ(rows[4 + 24].substr(0, 4), "Jan\t");
  EXPECT_EQ(rows[4], "Jan\t16\t18\t20\t22\t24");

  MPlotBoxplot empty;
  std::ostringstream none;
  // With no shown series there is no block, so not even a heading is written.
  empty.WriteDataText(none);
  EXPECT_EQ(none.str(), "");
}

TEST(BoxPlot, TheSettingsDialogAppliesOnlyMatchingChannelsAndTellsTheListenerOnOk) {
  struct SListener : IBoxplotSettingsListener {
    void OnBoxplotSettingsChanged() override { ++m_nCalls; }
    int m_nCalls = 0;
  };
  struct SCase {
    bool bConfirm;
    bool bDropChannel;
    bool bApplied;
    bool bNotified;
  };
  // Cancelled, confirmed, and confirmed with a channel missing. The last case applies nothing yet
  // still notifies, because the listener is told of the confirmation and not of a change.
  const SCase cases[] = {{false, false, false, false}, {true, false, true, true}, {true, true, false, true}};
  for (const SCase& c : cases) {
    testing::CScriptedPlotDialogs dialogs;
    dialogs.m_bConfirm = c.bConfirm;
    dialogs.m_edit = [&c](SPlotSettingsCopies& copies) {
      ASSERT_TRUE(copies.boxplot.has_value());
      copies.boxplot->m_nBarThickness = 7;
      copies.boxplot->m_channels[0].m_crBorderColor = kGreen;
      copies.general.m_crBackground = kBlue;
      if (c.bDropChannel) {
        // Leaves one channel for two series, so the whole edit is refused, the new background
        // colour included.
        copies.boxplot->m_channels.pop_back();
      }
    };
    SListener listener;
    MPlotBoxplot plot;
    plot.SetSettingsListener(&listener);
    plot.AddData(Monthly("Speed", "m/s", kRed, 10.0f));
    plot.AddData(Monthly("Gust", "m/s", kBlue, 12.0f));
    plot.SetPlotSize(600, 300);
    plot.Refresh();
    EXPECT_EQ(plot.ShowSettingsDialog(), c.bConfirm);
    EXPECT_EQ(plot.GetBoxplotSettings().m_nBarThickness, c.bApplied ? 7 : 3);
    EXPECT_EQ(plot.GetBoxplotSettings().m_channels[0].m_crBorderColor, c.bApplied ? kGreen : 0);
    EXPECT_EQ(plot.GetSettings().m_crBackground, c.bApplied ? kBlue : platform::kWhite);
    EXPECT_EQ(listener.m_nCalls, c.bNotified ? 1 : 0);
  }
}

TEST(BoxPlot, OnlyTheBarThicknessIsKeptInTheProfile) {
  ui::testing::CTestApplicationServices services;
  {
    // The inner scope matters: the thickness reaches the profile when this plot is destroyed,
    // before the profile is read below.
    MPlotBoxplot plot;
    plot.SetSettingsName("Box");
    EXPECT_EQ(plot.GetBoxplotSettings().m_nBarThickness, 3);  // nothing stored yet
    plot.GetBoxplotSettings().m_nBarThickness = 9;
    plot.GetRectangularSettings().xAxis.minorGridlines = false;
  }
  platform::CProfileStore& profile = services.Profile();
  EXPECT_EQ(profile.ReadProfileInt("PlotSettings\\Box", "BarThickness", -1), 9);
  // Getting the fallback of -1 back shows that no gridline entry was written, although the switch
  // was changed.
  EXPECT_EQ(profile.ReadProfileInt("PlotSettings\\Box", "XMinorGridlines", -1), -1);
  MPlotBoxplot loaded;
  loaded.SetSettingsName("Box");
  EXPECT_EQ(loaded.GetBoxplotSettings().m_nBarThickness, 9);
}

TEST(BoxPlot, TheRangeEndsTakeTheFarthestSingleValue) {
  CBoxplotBox box = Box(1, 2, 3, 4, 5, kRed);
  EXPECT_EQ(box.fRangeMax, 5.0f);
  EXPECT_EQ(box.fRangeMin, 1.0f);
  box.aUpperOutliers = {6.0f, 5.5f};
  box.aUpperExtremes = {9.0f};
  box.aLowerOutliers = {0.5f};
  // The farthest value stands first in this list and last among the upper ones, so neither end can
  // pass by taking a fixed position.
  box.aLowerExtremes = {-3.0f, -1.0f};
  box.ComputeRangeMaximum();
  box.ComputeRangeMinimum();
  EXPECT_EQ(box.fRangeMax, 9.0f);
  EXPECT_EQ(box.fRangeMin, -3.0f);
}

}  // namespace
}  // namespace plotting
