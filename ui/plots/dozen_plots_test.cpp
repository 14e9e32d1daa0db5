/*
 * Checks the panel's grid, legend, texts and shared settings by reading its geometry and by
 * recording what it draws instead of looking at pixels. The tests first add channels and set
 * labels, then lay the panel out, because the layout depends on both. Expected places are worked
 * out from literal sizes such as the 20 pixel title band and the 13 pixel legend row, so changing
 * those constants in the panel means changing them here. Text widths are measured at run time,
 * which keeps the tests independent of the installed fonts.
 */
#include "ui/plots/dozen_plots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording_draw_context.h"
#include "plotting/plot.h"

namespace ui {
namespace dozen_plots_test {

constexpr platform::ColorRef kBlue = platform::MakeColorRef(0, 0, 220);
constexpr platform::ColorRef kRed = platform::MakeColorRef(220, 0, 0);
// The client height the plots do not get: the bottom margin, the title
// band and the x axis text.
constexpr int kTextBands = 3 + 20 + 12;

// 13 series of 24 hourly values: month m at hour h holds base + m + h / 100.
std::vector<std::vector<float>> MakeDozen(float base, std::size_t series = CDozenPlots::kPlots) {
  std::vector<std::vector<float>> dozen(series, std::vector<float>(CDozenPlots::kHours));
  for (std::size_t m = 0; m < series; ++m) {
    for (std::size_t h = 0; h < CDozenPlots::kHours; ++h) {
      // With base 5, month 2 at hour 5 holds 7.05, so a plot that received another month's series,
      // or shifted hours, would show a different value.
      dozen[m][h] = base + static_cast<float>(m) + static_cast<float>(h) / 100.0f;
    }
  }
  return dozen;
}

void Lay(CDozenPlots& panel, int plotAreaWidth, int plotAreaHeight) {
  // The plot area gets exactly the requested size only with an x axis label, no y axis label and
  // no legend taking room; otherwise it comes out smaller by their share.
  panel.resize(plotAreaWidth, plotAreaHeight + kTextBands);
  // Qt holds back the resize event of a widget that isn't shown, so the layout is asked for
  // directly.
  panel.RecalcLayout();
}

TEST(DozenPlots, ColumnsFollowTheShapeOfThePlotArea) {
  struct SCase {
    int width;
    int height;
    int columns;
  };
  // Width over height over 0.4, rounded, gives 5, 15, 1, 3 and 6 for these shapes; 5 is lowered to
  // 4 and 15 is capped at 12.
  for (const SCase& c : {SCase{800, 400, 4}, SCase{1200, 200, 12}, SCase{300, 600, 1}, SCase{400, 400, 3},
                         SCase{700, 300, 6}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    CDozenPlots panel;
    ASSERT_TRUE(panel.AddChannel(MakeDozen(5.0f), kBlue, "WS 80 m", "m/s"));
    Lay(panel, c.width, c.height);
    EXPECT_EQ(panel.GetPlotArea().Width(), c.width);
    EXPECT_EQ(panel.GetPlotArea().Height(), c.height);
    EXPECT_EQ(panel.GetColumnCount(), c.columns);
    // Whole-number division as in the panel: 700 by 300 in 6 columns makes plots of 116 by 150.
    const int plotWidth = c.width / c.columns;
    const int plotHeight = c.height / (12 / c.columns);
    for (std::size_t i = 0; i < CDozenPlots::kMonths; ++i) {
      const QRect place = panel.GetPlot(i).geometry();
      EXPECT_EQ(place.left(), static_cast<int>(i) % c.columns * plotWidth) << i;
      // The first row starts below the title band of 20 pixels.
      EXPECT_EQ(place.top(), 20 + static_cast<int>(i) / c.columns * plotHeight) << i;
      EXPECT_EQ(place.width(), plotWidth);
      EXPECT_EQ(place.height(), plotHeight);
    }
    // The panel itself is never shown, so visibility would be false for every plot; isHidden tells
    // whether this one was hidden explicitly.
    EXPECT_TRUE(panel.GetPlot(12).isHidden());
  }
}

// Two channels are added so that the legend appears too and its place above the year's plot can be
// checked.
TEST(DozenPlots, TheYearTakesAColumnOfItsOwnInTheLastRow) {
  CDozenPlots panel;
  panel.m_bShowYear = true;
  ASSERT_TRUE(panel.AddChannel(MakeDozen(5.0f), kBlue, "WS 80 m", "m/s"));
  ASSERT_TRUE(panel.AddChannel(MakeDozen(4.0f), kRed, "WS 60 m", "m/s"));
  Lay(panel, 800, 400);
  // With the year the legend sits in the year's column, not beside the plots.
  EXPECT_EQ(panel.GetPlotArea().Width(), 800);
  // The column count is chosen from the full width of 800, before the year's column is counted in.
  ASSERT_EQ(panel.GetColumnCount(), 4);
  const QRect year = panel.GetPlot(12).geometry();
  // Four month columns and the year's share the width: 800 / 5 = 160.
  EXPECT_EQ(year.width(), 160);
  // QRect's right is the last pixel inside, so one more gives the edge.
  EXPECT_EQ(year.right() + 1, 800);
  // Twelve months in 4 columns make 3 rows of 400 / 3 = 133 pixels, and the third starts at 20 +
  // 266 = 286.
  EXPECT_EQ(year.top(), 20 + 2 * 133);
  EXPECT_FALSE(panel.GetPlot(12).isHidden());
  EXPECT_EQ(panel.GetPlot(3).geometry().left(), 3 * 160);
  const platform::SPixelRect& legend = panel.GetLegendArea();
  // The legend starts 2 pixels below the top of the plot area.
  EXPECT_EQ(legend.nTop, 22);
  EXPECT_EQ(legend.Height(), 2 * 13);
  EXPECT_EQ(legend.nRight, 800 - (160 - legend.Width()) / 2);
}

TEST(DozenPlots, EachChannelIsALineInEveryPlotAndAListOfTwelveIsRefused) {
  CDozenPlots panel;
  // Twelve series lack the year's. The checks that follow make sure that the refusal comes before
  // any plot or the legend has been touched.
  EXPECT_FALSE(panel.AddChannel(MakeDozen(5.0f, 12), kBlue, "WS 80 m", "m/s"));
  EXPECT_EQ(panel.GetChannelCount(), 0u);
  EXPECT_EQ(panel.GetPlot(0).GetSeriesCount(), 0u);
  ASSERT_TRUE(panel.AddChannel(MakeDozen(5.0f), kBlue, "WS 80 m", "m/s"));
  EXPECT_EQ(panel.m_sYUnits, "m/s");
  for (std::size_t m = 0; m < CDozenPlots::kPlots; ++m) {
    SCOPED_TRACE(m);
    const plotting::MPlotCurvilinear& plot = panel.GetPlot(m);
    ASSERT_EQ(plot.GetSeriesCount(), 1u);
    // The points lie at the middle of the hours, while the axis still ends at 24.
    EXPECT_FLOAT_EQ(plot.GetXValue(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(plot.GetXValue(0, 23), 23.5f);
    // Comparing the last hour in every plot shows that series m went to plot m.
    EXPECT_FLOAT_EQ(plot.GetRawYValue(0, 23), 5.0f + static_cast<float>(m) + 0.23f);
    EXPECT_EQ(plot.GetCurvilinearSettings().m_channels[0].m_eSeriesKind, plotting::STYLE_LINE);
    EXPECT_TRUE(plot.GetRectangularSettings().xAxis.fixedMaximum);
    EXPECT_FLOAT_EQ(plot.GetRectangularSettings().xAxis.maximum, 24.0f);
    EXPECT_FALSE(plot.GetSettings().m_legend.m_bShown);
  }
  EXPECT_EQ(panel.GetPlot(0).GetRectangularSettings().GetText(plotting::TEXT_CORNER_TOP_LEFT), "Jan");
  EXPECT_EQ(panel.GetPlot(11).GetRectangularSettings().GetText(plotting::TEXT_CORNER_TOP_LEFT), "Dec");
  EXPECT_EQ(panel.GetPlot(12).GetRectangularSettings().GetText(plotting::TEXT_CORNER_TOP_LEFT), "Annual");
}

TEST(DozenPlots, TheLegendAppearsFromTwoChannelsInItsLayout) {
  const std::vector<std::string> names = {"WS 80 m", "WS 60 m"};
  // Measured with the legend's own font; another size would give widths that the layout doesn't
  // use.
  const int widest = std::max(platform::MeasureText(plotting::PlotFont(11, false), names[0]).cx,
                              platform::MeasureText(plotting::PlotFont(11, false), names[1]).cx);
  // One channel: no legend and no room kept for it.
  CDozenPlots single;
  ASSERT_TRUE(single.AddChannel(MakeDozen(5.0f), kBlue, names[0], "m/s"));
  Lay(single, 800, 400);
  EXPECT_EQ(single.GetPlotArea().Width(), 800);
  EXPECT_EQ(single.GetLegendArea().Width(), 0);
  // The recorder keeps each drawing call with its text, points and pen, so the absence of the name
  // can be checked as well.
  platform::CRecordingDC alone;
  single.DrawTexts(alone);
  for (const platform::SDrawRecord& text : alone.GetTexts()) {
    EXPECT_NE(text.text, names[0]);
  }

  struct SCase {
    int layout;
    int areaWidth;
    int areaHeight;
    std::vector<int> baselines;  // of the names, below the legend's top
  };
  // For each name the row reserves three gaps of 3, a line of 11 and the measured text.
  const int rowWidth = 2 * (3 * 3 + 11) + platform::MeasureText(plotting::PlotFont(11, false), names[0]).cx +
                       platform::MeasureText(plotting::PlotFont(11, false), names[1]).cx;
  // A column narrows the plots by 14 plus the widest name; a row leaves the width alone and takes
  // 3 + 13 pixels of height. The baselines differ too: 13 and 26 in a column, 13 for both in a
  // row.
  for (const SCase& c : {SCase{CDozenPlots::LEGEND_COLUMN, 800 - (11 + 3 + widest), 400, {13, 26}},
                         SCase{CDozenPlots::LEGEND_ROW, 800, 400 - 3 - 13, {13, 13}}}) {
    SCOPED_TRACE(c.layout);
    CDozenPlots panel;
    panel.m_nLegendLayout = c.layout;
    panel.AddChannel(MakeDozen(5.0f), kBlue, names[0], "m/s");
    panel.AddChannel(MakeDozen(4.0f), kRed, names[1], "m/s");
    Lay(panel, 800, 400);
    EXPECT_EQ(panel.GetPlotArea().Width(), c.areaWidth);
    EXPECT_EQ(panel.GetPlotArea().Height(), c.areaHeight);
    const platform::SPixelRect& legend = panel.GetLegendArea();
    EXPECT_EQ(legend.Width(), c.layout == CDozenPlots::LEGEND_COLUMN ? 11 + 3 + widest : rowWidth);
    platform::CRecordingDC dc;
    panel.DrawTexts(dc);
    std::vector<int> baselines;
    std::vector<platform::ColorRef> lines;
    for (const platform::SDrawRecord& record : dc.GetRecords()) {
      // The axis text is recorded as well, so only the two channel names are picked out.
      if (record.eKind == platform::SDrawRecord::EKind::Text && (record.text == names[0] || record.text == names[1])) {
        // Taken relative to the legend's top, the baselines don't depend on where the layout put
        // it.
        baselines.push_back(record.points[0].y - legend.nTop);
      }
      if (record.eKind == platform::SDrawRecord::EKind::Line) {
        lines.push_back(record.state.pen.color);
      }
    }
    EXPECT_EQ(baselines, c.baselines);
    // The legend's samples are the only lines the panel draws itself, one per channel in the order
    // they were added.
    EXPECT_EQ(lines, (std::vector<platform::ColorRef>{kBlue, kRed}));
  }
}

TEST(DozenPlots, TextsThatDoNotFitAreLeftOut) {
  const std::string title = "Mean Wind Speed by Month and Hour";
  const int titleWidth = platform::MeasureText(plotting::PlotFont(12, true), title).cx;
  struct SCase {
    int areaWidth;
    bool shown;
  };
  // The title needs more than its width plus 185, so 180 is too little and 186 is just enough.
  for (const SCase& c : {SCase{titleWidth + 180, false}, SCase{titleWidth + 186, true}}) {
    SCOPED_TRACE(c.areaWidth);
    CDozenPlots panel;
    panel.m_sTitle = title;
    panel.m_sYAxisLabel = "Mean Wind Speed";
    panel.AddChannel(MakeDozen(5.0f), kBlue, "WS 80 m", "m/s");
    // The y axis text takes its band on the left.
    panel.resize(c.areaWidth + 14, 60 + kTextBands);
    panel.RecalcLayout();
    // The cases only mean something if the area really has the intended width, so this is made
    // certain first.
    ASSERT_EQ(panel.GetPlotArea().Width(), c.areaWidth);
    EXPECT_EQ(panel.IsTitleShown(), c.shown);
    // 60 pixels are too few for "Mean Wind Speed (m/s)" upright.
    EXPECT_FALSE(panel.IsYAxisTextShown());
    platform::CRecordingDC dc;
    panel.DrawTexts(dc);
    std::vector<std::string> texts;
    for (const platform::SDrawRecord& record : dc.GetTexts()) {
      texts.push_back(record.text);
    }
    // The x axis text is drawn in both cases, and without units it has no brackets. The single
    // channel brings no legend names.
    std::vector<std::string> expected = {"Hour"};
    if (c.shown) {
      // The title is drawn before the x axis text, and the comparison below depends on that order.
      expected.insert(expected.begin(), title);
    }
    EXPECT_EQ(texts, expected);
  }
  // An override replaces the title; a y axis text that fits is drawn.
  CDozenPlots panel;
  panel.m_sTitle = "Long title";
  panel.m_sTitleOverride = "Other";
  panel.m_sXUnits = "LST";
  panel.m_sYAxisLabel = "Mean";
  panel.AddChannel(MakeDozen(5.0f), kBlue, "WS 80 m", "m/s");
  Lay(panel, 800, 400);
  platform::CRecordingDC dc;
  panel.DrawTexts(dc);
  std::vector<std::string> texts;
  for (const platform::SDrawRecord& record : dc.GetTexts()) {
    texts.push_back(record.text);
  }
  // The texts appear in drawing order: y axis, title, x axis. The y units come from the channel,
  // the x units from the member set above.
  EXPECT_EQ(texts, (std::vector<std::string>{"Mean (m/s)", "Other", "Hour (LST)"}));
}

// Plot 3 is changed directly and the callback is then called by hand, in place of the plot
// reporting its own change.
TEST(DozenPlots, SettingsChangedInOnePlotGoToAllThirteen) {
  CDozenPlots panel;
  panel.AddChannel(MakeDozen(5.0f), kBlue, "WS 80 m", "m/s");
  Lay(panel, 800, 400);
  int told = 0;
  panel.SetOwnerCallback([&told] { ++told; });
  plotting::MPlotCurvilinear& changed = panel.GetPlot(3);
  changed.GetCurvilinearSettings().m_channels[0].m_iLineWidth = 5;
  changed.GetRectangularSettings().yAxis.fixedMaximum = true;
  changed.GetRectangularSettings().yAxis.maximum = 30.0f;
  panel.OnPlotSettingsChangedAt(3);
  // The owner hears once for the whole change, not once per plot.
  EXPECT_EQ(told, 1);
  for (std::size_t m = 0; m < CDozenPlots::kPlots; ++m) {
    SCOPED_TRACE(m);
    const plotting::MPlotCurvilinear& plot = panel.GetPlot(m);
    EXPECT_EQ(plot.GetCurvilinearSettings().m_channels[0].m_iLineWidth, 5);
    EXPECT_TRUE(plot.GetRectangularSettings().yAxis.fixedMaximum);
    // Reading the plot's actual maximum shows that the new range was applied as well as stored.
    EXPECT_FLOAT_EQ(plot.GetYMax(), 30.0f);
  }
  // Each plot keeps its own month.
  EXPECT_EQ(panel.GetPlot(0).GetRectangularSettings().GetText(plotting::TEXT_CORNER_TOP_LEFT), "Jan");
  // The year's plot has no month, so its label is checked separately.
  EXPECT_EQ(panel.GetPlot(12).GetRectangularSettings().GetText(plotting::TEXT_CORNER_TOP_LEFT), "Annual");
}

}  // namespace dozen_plots_test
}  // namespace ui
