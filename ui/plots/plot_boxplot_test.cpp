/*
 * Checks the box plot from the statistics unit through to the screen and the clipboard. MakeUnit
 * builds units with known values, the tests fill a plot from them, and the results are read back
 * as boxes, texts, recorded drawing or SVG. Both groupings, monthly and by bin, are covered, as is
 * a unit without values.
 */
#include "ui/plots/plot_boxplot.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/vizadiva_boxplot.h"
#include "platform/recording_draw_context.h"
#include "platform/clipboard.h"
#include "plotting/plot_test_helpers.h"

namespace ui {
namespace boxplot_test {

using aeolyx_engine_lib::CBoxplotData;
using aeolyx_engine_lib::CVizadivaBoxplot;

constexpr platform::ColorRef kTeal = platform::MakeColorRef(89, 183, 179);
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Group g holds 1 .. 9 shifted by g, with one extreme high value in the
// first group so that its outliers are carried over.
CVizadivaBoxplot MakeUnit(const std::vector<std::string>& labels, bool byBin) {
  // Both label fields are fixed here, so the tests can expect "Speed 80 m" and "m/s" whatever
  // groups they ask for.
  CVizadivaBoxplot unit;
  unit.m_bByBin = byBin;
  unit.m_sValueLabel = "Speed 80 m";
  unit.m_sValueUnits = "m/s";
  std::vector<float> all;
  for (std::size_t g = 0; g < labels.size(); ++g) {
    std::vector<float> values;
    for (int v = 1; v <= 9; ++v) {
      // Group 0 gets 1 to 9, group 1 gets 2 to 10 and so on, which makes each box differ from its
      // neighbours and exposes a box copied from the wrong group.
      values.push_back(static_cast<float>(v + static_cast<int>(g)));
    }
    if (g == 0) {
      values.push_back(100.0f);
    }
    // emplace_back returns the new group, so its statistics are computed in place.
    unit.m_aGroups.emplace_back().Compute(labels[g], values);
    all.insert(all.end(), values.begin(), values.end());
  }
  // The plot takes an overall count of zero as having no data, so without this step no boxes would
  // be drawn.
  unit.m_Overall.Compute("All", all);
  return unit;
}

TEST(BoxplotPlot, MonthlyBoxesAndTheBoxOfAllData) {
  CVizadivaBoxplot unit = MakeUnit(std::vector<std::string>(std::begin(kMonths), std::end(kMonths)), false);
  unit.m_sFilterDescription = "Filtered: icing";
  CPlotBoxplot plot;
  plot.SetData(unit, kTeal);
  // Stops the test here if there is no series, since front() on an empty list is undefined.
  ASSERT_EQ(plot.GetData().size(), 1u);
  const std::vector<plotting::CBoxplotBox>& boxes = plot.GetData().front().m_boxes;
  // Twelve months and the box of all data, which comes last.
  ASSERT_EQ(boxes.size(), 13u);
  for (std::size_t j = 0; j < 13; ++j) {
    // The expected numbers come from the unit itself, so the loop checks the copying and not the
    // quartile arithmetic.
    const CBoxplotData& data = unit.GetBox(j);
    SCOPED_TRACE(data.m_sLabel);
    EXPECT_EQ(boxes[j].strLabel, j < 12 ? kMonths[j] : "All");
    EXPECT_EQ(boxes[j].nCount, data.m_nCount);
    EXPECT_FLOAT_EQ(boxes[j].fMinimum, data.m_fLowerWhisker);
    EXPECT_FLOAT_EQ(boxes[j].fLowerQuartile, data.m_fQ1);
    EXPECT_FLOAT_EQ(boxes[j].fMedian, data.m_fMedian);
    EXPECT_FLOAT_EQ(boxes[j].fUpperQuartile, data.m_fQ3);
    EXPECT_FLOAT_EQ(boxes[j].fMaximum, data.m_fUpperWhisker);
    EXPECT_EQ(boxes[j].aUpperExtremes, data.m_afExtremeHighOutliers);
    EXPECT_EQ(boxes[j].aUpperOutliers, data.m_afMildHighOutliers);
    EXPECT_EQ(boxes[j].crFill, kTeal);
  }
  // The outlier of January reaches the top of the value axis.
  EXPECT_EQ(boxes[0].aUpperExtremes, std::vector<float>{100.0f});
  EXPECT_FLOAT_EQ(boxes[0].fRangeMax, 100.0f);
  // February holds 2 to 10 without outliers, so its range ends at its own smallest and largest
  // values.
  EXPECT_FLOAT_EQ(boxes[1].fRangeMax, 10.0f);
  EXPECT_FLOAT_EQ(boxes[1].fRangeMin, 2.0f);
  EXPECT_EQ(plot.GetSeriesColor(0), kTeal);

  const plotting::MPlotRectangularSettings& texts = plot.GetRectangularSettings();
  EXPECT_EQ(plot.GetTitle(), "Monthly Statistics for 'Speed 80 m', Filtered: icing");
  EXPECT_EQ(texts.GetText(plotting::TEXT_Y_TITLE), "Speed 80 m");
  EXPECT_EQ(texts.GetText(plotting::TEXT_Y_UNITS), "m/s");
  // Months set no x title, so the text keeps its empty default.
  EXPECT_EQ(texts.GetText(plotting::TEXT_X_TITLE), "");

  // Without the box of all data there are twelve.
  unit.m_bShowOverall = false;
  // The same plot is filled again; a size of one shows that the earlier series was replaced and
  // not added to.
  plot.SetData(unit, kTeal);
  ASSERT_EQ(plot.GetData().size(), 1u);
  EXPECT_EQ(plot.GetData().front().m_boxes.size(), 12u);
  EXPECT_EQ(plot.GetData().front().m_boxes.back().strLabel, "Dec");
}

// One case has bin units and no filter, the other a filter and no units, so each optional part of
// the texts is seen both present and absent.
TEST(BoxplotPlot, BinsOfAnotherColumnNameTheXAxis) {
  struct SCase {
    const char* binUnits;
    const char* filter;
    const char* xTitle;
    const char* title;
  };
  const SCase cases[] = {
      {"m/s", "", "Speed 60 m (m/s)", "Statistics for 'Speed 80 m'"},
      {"", "Sector 3", "Speed 60 m", "Statistics for 'Speed 80 m', Sector 3"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.xTitle);
    CVizadivaBoxplot unit = MakeUnit({"0.0-4.0", "4.0-8.0", "8.0-12.0"}, true);
    unit.m_sBinLabel = "Speed 60 m";
    unit.m_sBinUnits = c.binUnits;
    unit.m_sFilterDescription = c.filter;
    CPlotBoxplot plot;
    plot.SetData(unit, kTeal);
    ASSERT_EQ(plot.GetData().size(), 1u);
    // Three bins and the box of all data.
    EXPECT_EQ(plot.GetData().front().m_boxes.size(), 4u);
    EXPECT_EQ(plot.GetTitle(), c.title);
    EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), c.xTitle);
  }
}

// Fills the plot once with data and then with an empty unit, to tell texts that were kept from
// texts that were reset.
TEST(BoxplotPlot, AUnitWithoutValuesLeavesNoBoxesAndTheEarlierTexts) {
  CPlotBoxplot plot;
  // Before any data: the library's look and its own defaults.
  EXPECT_EQ(plot.GetTitle(), "Monthly Statistics");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Value");
  EXPECT_EQ(plot.GetSettings().m_fontSizes.m_nGraphTitle, 13);
  EXPECT_TRUE(plot.IsCopyHintShown());

  CVizadivaBoxplot unit = MakeUnit({"Jan", "Feb"}, false);
  // This title equals the constructor's, so it is the y title, changed from "Value", that proves
  // the fill took effect.
  plot.SetBoxplotData(unit, kTeal, "Monthly Statistics");
  ASSERT_EQ(plot.GetData().size(), 1u);
  EXPECT_EQ(plot.GetTitle(), "Monthly Statistics");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Speed 80 m");

  CVizadivaBoxplot empty;
  // A label of its own makes a wrongly updated title or y axis visible, as "Other" would then
  // appear in it.
  empty.m_sValueLabel = "Other";
  plot.SetData(empty, kTeal);
  EXPECT_TRUE(plot.GetData().empty());
  EXPECT_EQ(plot.GetSeriesCount(), 0u);
  EXPECT_EQ(plot.GetTitle(), "Monthly Statistics");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Speed 80 m");
}

TEST(BoxplotPlot, TheHintIsOnScreenButNotInACopy) {
  // The hint sits left of the x axis text, so the bins' axis shows it.
  CVizadivaBoxplot unit = MakeUnit({"0.0-4.0", "4.0-8.0"}, true);
  unit.m_sBinLabel = "Speed 60 m";
  CPlotBoxplot plot;
  plot.SetData(unit, kTeal);
  // The widget and the plot are both given the size before Refresh, and the drawing is recorded
  // after that.
  plot.resize(700, 400);
  plot.SetPlotSize(700, 400);
  plot.Refresh();
  platform::CRecordingDC window;
  plot.Draw(window);
  EXPECT_NE(plotting::testing::FindText(window, plotting::MPlotRectangular::kCopyHintLong), nullptr);
  for (const char* label : {"0.0-4.0", "4.0-8.0", "All"}) {
    EXPECT_NE(plotting::testing::FindText(window, label), nullptr) << label;
  }
  plot.CopyMetafileToClipboard(nullptr);
  const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(pData, nullptr);
  const QByteArray svg = pData->data(platform::kSvgMimeType);
  // Finding the label first shows that the copy has content, so the missing hint below is not just
  // the result of empty data.
  EXPECT_TRUE(svg.contains("Speed 80 m"));
  EXPECT_FALSE(svg.contains("Right click"));
  // The setting is still on after the copy, so leaving the hint out of the copy did not switch it
  // off on screen.
  EXPECT_TRUE(plot.IsCopyHintShown());
}

}  // namespace boxplot_test
}  // namespace ui
