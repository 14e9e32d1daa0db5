#include "plotting/plot_aggregated.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/recording_draw_context.h"
#include "plotting/plot_aggregated_curvilinear.h"
#include "plotting/plot_aggregated_rose.h"
#include "plotting/plot_polar_rose.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using platform::CRecordingDC;
using platform::SDrawRecord;
using platform::SPixelRect;
using testing::CTestPlot;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;

// An aggregated plot that is only laid out and drawn.
class CTestAggregated : public MPlotAggregatedPlot {
 public:
  bool ShowSettingsDialog() override { return false; }
};

std::shared_ptr<CTestPlot> TitledPlot(const std::string& title) {
  auto pPlot = std::make_shared<CTestPlot>();
  pPlot->m_strTitle = title;
  // The series name carries the plot's title, so a recorded text tells which sub-plot it came
  // from.
  pPlot->AddEntry(title + " series", kRed);
  return pPlot;
}

TEST(AggregatedPlotTest, CellsAreAsLargeAsTheWindowAllows) {
  struct SCase {
    int n, width, height;
    const char* title;
    std::vector<SPixelRect> cells;
  };
  // The best cell sizes decide each case. Four plots in 400x400 score 100, 200, 133 and 100 for
  // one to four columns, so two columns win. Three in 600x200 score 66, 100 and 200, which gives
  // one row, starting at 15 below the title band. Three in 100x500 score 100, 50 and 33, which
  // gives one column with edges at 166 and 333.
  const SCase cases[] = {
      {4, 800, 300, "", {{0, 0, 200, 300}, {200, 0, 400, 300}, {400, 0, 600, 300}, {600, 0, 800, 300}}},
      {4, 400, 400, "", {{0, 0, 200, 200}, {200, 0, 400, 200}, {0, 200, 200, 400}, {200, 200, 400, 400}}},
      {3, 600, 200, "Roses", {{0, 15, 200, 200}, {200, 15, 400, 200}, {400, 15, 600, 200}}},
      {3, 100, 500, "", {{0, 0, 100, 166}, {0, 166, 100, 333}, {0, 333, 100, 500}}},
  };
  for (const SCase& c : cases) {
    CTestAggregated plot;
    // Without the legend there is no band at the bottom, so the cells reach down to the window's
    // full height.
    plot.GetSettings().m_legend.m_bShown = false;
    plot.SetTitleText(c.title);
    for (int i = 0; i < c.n; ++i) {
      plot.AddSubPlot(TitledPlot("P" + std::to_string(i)));
    }
    plot.SetPlotSize(c.width, c.height);
    // The rectangles are compared without any drawing, so setting the size alone has to bring the
    // layout up to date.
    EXPECT_EQ(plot.GetSubPlotRects(), c.cells) << c.n << " in " << c.width << "x" << c.height;
  }
}

TEST(AggregatedPlotTest, BandsThatLeaveNoRoomGiveCellsOfNoHeight) {
  CTestAggregated plot;
  plot.GetSettings().m_legend.m_bShown = false;
  plot.SetTitleText("Title");
  plot.AddSubPlot(TitledPlot("A"));
  // The title band is the smaller of 12 and 15, so it takes the whole window and the cell height
  // comes out as zero.
  plot.SetPlotSize(100, 12);
  EXPECT_EQ(plot.GetTitleRect(), (SPixelRect{0, 0, 100, 12}));
  // The legend band as well: nothing is left for the cells.
  plot.GetSettings().m_legend.m_bShown = true;
  plot.GetSettings().m_legend.m_nMode = MPlotSettings::LEGEND_ALWAYS;
  // The title takes 15 of the 30, and the legend band takes the legend's height plus 10. A legend
  // of 5 or more therefore uses up the rest, and the lower bound in RecalcLayout turns a negative
  // remainder into zero.
  plot.SetPlotSize(100, 30);
  ASSERT_EQ(plot.GetSubPlotRects().size(), 1u);
  EXPECT_EQ(plot.GetSubPlotRects()[0].Height(), 0);
  EXPECT_GE(plot.GetSubPlotRects()[0].nTop, 0);
}

// Sub-plots as child windows of a shown aggregated plot.
class AggregatedDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_plot.GetSettings().m_legend.m_bShown = true;
    m_plot.GetSettings().m_legend.m_nMode = MPlotSettings::LEGEND_ALWAYS;
    m_plot.SetTitleText("All masts");
    for (const char* title : {"Mast A", "Mast B", "Mast C"}) {
      auto pPlot = TitledPlot(title);
      // Draw skips sub-plots without a window, so each is made a child of the aggregated plot. The
      // child then has two owners, the Qt parent and the shared pointer; the pointer, a member,
      // goes before the QWidget base does, and the deleted child takes itself off its parent's
      // list.
      pPlot->setParent(&m_plot);
      m_plot.AddSubPlot(pPlot);
    }
    m_plot.resize(600, 300);
    m_plot.show();
    m_plot.SetPlotSize(600, 300);
  }

  CTestAggregated m_plot;
};

TEST_F(AggregatedDrawingTest, EachSubPlotDrawsInItsCellAndTheSelectedOneGivesTheLegend) {
  const platform::SDrawSize legend = [&] {
    // Measured the way the layout does it: legend on, size read, legend off again. Left on, the
    // flag would spoil the check at the end of the test.
    MPlot& selected = *m_plot.GetSubPlots()[0];
    selected.GetSettings().m_legend.m_bShown = true;
    const platform::SDrawSize size = selected.GetLegendSize();
    selected.GetSettings().m_legend.m_bShown = false;
    return size;
  }();
  ASSERT_GT(legend.cy, 0);
  // The extra 10 is the margin the layout adds to the legend's height.
  EXPECT_EQ(m_plot.GetLegendBand(), (SPixelRect{0, 300 - legend.cy - 10, 600, 300}));
  CRecordingDC dc;
  m_plot.Draw(dc);
  std::vector<int> origins;
  for (const SDrawRecord& r : dc.GetRecords()) {
    if (r.eKind == SDrawRecord::EKind::Origin) {
      // Only x is kept. Three columns of 200 give 0, 200 and 400 on the way in, each followed by 0
      // on the way back.
      origins.push_back(r.points[0].x);
    }
  }
  // Into each cell and back.
  EXPECT_EQ(origins, (std::vector<int>{0, 0, 200, 0, 400, 0}));
  // Draw also moves the child window itself to its cell; the 15 is the height of the title band.
  EXPECT_EQ(m_plot.GetSubPlots()[1]->geometry(), QRect(200, 15, 200, m_plot.GetSubPlotRects()[1].Height()));
  // The common legend lists the selected plot's series once; the other
  // sub-plots draw no legend of their own.
  EXPECT_EQ(testing::TextsOf(dc), (std::vector<std::string>{"All masts", "Mast A series"}));
  const SDrawRecord* pLabel = testing::FindText(dc, "Mast A series");
  EXPECT_GE(pLabel->points[0].y, 300 - legend.cy - 10);
  // Draw switches the selected plot's legend on for the common one and has to switch it off again.
  EXPECT_FALSE(m_plot.GetSubPlots()[0]->GetSettings().m_legend.m_bShown);
}

TEST_F(AggregatedDrawingTest, AnExportWithoutTheCommonTitleKeepsTheSubPlotTitlesAndDropsTheirLegends) {
  // The sub-plots draw their title through their legend here: CTestPlot
  // draws only its legend, so none of their texts may appear.
  MPlotExportSettings record = m_plot.MakeExportImageSettings();
  record.m_bShowPlotTitle = false;
  // The record asks for a legend, yet Draw turns it off in each sub-plot's copy, so the series of
  // Mast B must not show up.
  record.m_bShowPlotLegend = true;
  CRecordingDC dc;
  m_plot.RenderWithSettings(dc, record);
  const std::vector<std::string> texts = testing::TextsOf(dc);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "All masts"), 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Mast B series"), 0);
  // The title is cleared only for the length of the export and has to be back afterwards.
  EXPECT_EQ(m_plot.GetTitle(), "All masts");
}

TEST_F(AggregatedDrawingTest, SubPlotsWithoutAWindowAreNotDrawn) {
  auto pLoose = TitledPlot("Loose");
  pLoose->GetSettings().m_legend.m_bShown = true;
  // Growing to four keeps the three masts and adds an empty slot, which the next call fills
  // without changing the selection.
  m_plot.SetSubPlotCount(4);
  m_plot.SetSubPlot(3, pLoose, false);
  m_plot.SetPlotSize(600, 300);
  // Screen drawing and export reach the sub-plots by different calls, but the same test in Draw
  // skips the loose one in both.
  for (const bool bExport : {false, true}) {
    CRecordingDC dc;
    if (bExport) {
      m_plot.Render(dc);
    } else {
      m_plot.Draw(dc);
    }
    std::size_t origins = 0;
    for (const SDrawRecord& r : dc.GetRecords()) {
      origins += r.eKind == SDrawRecord::EKind::Origin ? 1 : 0;
    }
    // Three sub-plots with a window each move the origin twice, into the cell and back; a drawn
    // fourth would make it eight.
    EXPECT_EQ(origins, 3u * 2u) << bExport;
  }
}

// ---- Curvilinear sub-plots ----

std::shared_ptr<testing::CTestCurvilinear> Curve(const std::vector<float>& y, const std::string& corner) {
  auto pPlot = std::make_shared<testing::CTestCurvilinear>();
  pPlot->AddLineSeries(y, kBlue, "Ratio", "");
  pPlot->GetRectangularSettings().m_astrDefaultTexts[TEXT_CORNER_TOP_LEFT] = corner;
  // A title unlike the common one lets the dialog test see whether the borrowed default text was
  // put back.
  pPlot->GetRectangularSettings().m_astrDefaultTexts[TEXT_TITLE] = "Own title";
  pPlot->SetPlotSize(300, 200);
  pPlot->Refresh();
  return pPlot;
}

TEST(AggregatedCurvilinearTest, LinkedSubPlotsShowTheSelectedOnesJoinedRanges) {
  MPlotAggregatedPlotCurvilinear plot;
  const auto a = Curve({1, 2, 3}, "A");
  // The extremes are spread over the group: this curve has the most points and the highest value,
  // 8, while the third has the lowest, -3. The selected curve alone would only span 1 to 3.
  const auto b = Curve({0.5f, 8, 2, 4, 1}, "B");
  const auto c = Curve({-3, 1}, "C");
  plot.SetSubPlots({a, b, c});
  EXPECT_EQ(plot.GetSelected(), 0);
  // Every curve was already refreshed when it was made, so the data ranges are known here and the
  // order of this loop does not matter.
  for (const auto& p : {a, b, c}) {
    p->Refresh();
  }
  for (const auto& p : {b, c}) {
    EXPECT_EQ(p->GetYMin(), a->GetYMin());
    EXPECT_EQ(p->GetYMax(), a->GetYMax());
    EXPECT_EQ(p->GetXMax(), a->GetXMax());
  }
  EXPECT_LE(a->GetYMin(), -3.0f);
  EXPECT_GE(a->GetYMax(), 8.0f);
  plot.UnlinkSubPlotAxes();
  c->Refresh();
  // On its own again, the curve has a highest value of 1, so its axis must end near that and below
  // the group's 8.
  EXPECT_GT(c->GetYMax(), 0.9f);
  EXPECT_LT(c->GetYMax(), 8.0f);
}

// Sub-plots filled but never refreshed, as a window builds them: one
// refresh of the group must give every one the range of all, wherever the
// extremes lie (a sub-plot refreshed before the others had worked out
// their data ranges would miss theirs).
TEST(AggregatedCurvilinearTest, RefreshedSubPlotsShowTheJoinedRangesWhicheverHoldsTheExtremes) {
  const std::vector<float> kWide = {-3, 8, 2};
  const std::vector<float> kNarrow = {1, 2, 1.5f};
  // The wide curve takes each position in turn. At 0 it is the selected sub-plot itself; at 1 or 2
  // its range from -3 to 8 belongs to a sub-plot that is refreshed after the selected one.
  for (std::size_t wide = 0; wide < 3; ++wide) {
    MPlotAggregatedPlotCurvilinear plot;
    std::vector<std::shared_ptr<testing::CTestCurvilinear>> curves;
    std::vector<std::shared_ptr<MPlot>> plots;
    for (std::size_t i = 0; i < 3; ++i) {
      auto pCurve = std::make_shared<testing::CTestCurvilinear>();
      pCurve->AddLineSeries(i == wide ? kWide : kNarrow, kBlue, "Ratio", "");
      pCurve->SetPlotSize(300, 200);
      curves.push_back(pCurve);
      plots.push_back(pCurve);
    }
    plot.SetSubPlots(plots);
    plot.RefreshSubPlots();
    for (const auto& pCurve : curves) {
      EXPECT_LE(pCurve->GetYMin(), -3.0f) << wide;
      EXPECT_GE(pCurve->GetYMax(), 8.0f) << wide;
      // Besides covering the extremes, each axis must equal that of curve 0, the selected one.
      EXPECT_EQ(pCurve->GetYMin(), curves[0]->GetYMin()) << wide;
      EXPECT_EQ(pCurve->GetYMax(), curves[0]->GetYMax()) << wide;
    }
  }
}

TEST(AggregatedCurvilinearTest, TheDialogsSettingsGoToEverySubPlotOnOkAndNowhereOnCancel) {
  MPlotAggregatedPlotCurvilinear plot;
  plot.SetTitleText("Ratios");
  const auto a = Curve({1, 2, 3}, "A");
  const auto b = Curve({1, 2}, "B");
  plot.SetSubPlots({a, b});
  testing::CScriptedPlotDialogs dialogs;
  std::string shownTitle;
  // The same edit runs in both rounds and only the answer differs, so whatever changes after the
  // first round has leaked out of a cancelled dialog.
  dialogs.m_edit = [&](SPlotSettingsCopies& copies) {
    shownTitle = copies.rectangular->GetText(TEXT_TITLE);
    copies.rectangular->m_astrUserTexts[TEXT_TITLE] = "New title";
    copies.general.m_fontSizes.m_nGraphTitle = 21;
  };
  dialogs.m_bConfirm = false;
  EXPECT_FALSE(plot.ShowSettingsDialog());
  // The dialog has to show the common title rather than the sub-plot's own.
  EXPECT_EQ(shownTitle, "Ratios");
  EXPECT_EQ(plot.GetTitle(), "Ratios");
  EXPECT_NE(b->GetSettings().m_fontSizes.m_nGraphTitle, 21);
  // The borrowed default title must be back after a cancel as well.
  EXPECT_EQ(a->GetRectangularSettings().m_astrDefaultTexts[TEXT_TITLE], "Own title");
  dialogs.m_bConfirm = true;
  EXPECT_TRUE(plot.ShowSettingsDialog());
  EXPECT_EQ(plot.GetTitle(), "New title");
  // On OK the aggregated plot takes over the selected one's appearance, which its own title is
  // then drawn with.
  EXPECT_EQ(plot.GetSettings().m_fontSizes.m_nGraphTitle, 21);
  EXPECT_EQ(b->GetSettings().m_fontSizes.m_nGraphTitle, 21);
  EXPECT_EQ(b->GetRectangularSettings().m_astrDefaultTexts[TEXT_CORNER_TOP_LEFT], "B");
  EXPECT_EQ(a->GetRectangularSettings().m_astrDefaultTexts[TEXT_TITLE], "Own title");
}

TEST(AggregatedCurvilinearTest, TheExportWritesEachTableUnderItsCornerLabel) {
  MPlotAggregatedPlotCurvilinear plot;
  const auto a = Curve({1, 2}, "Mast A");
  const auto b = Curve({3, 4}, "Mast B");
  plot.SetSubPlots({a, b});
  const std::string folder = platform::CreateUniqueTempFolder("aeolyte_aggregated_export");
  ASSERT_TRUE(plot.ExportDataToTextFile(folder + "all.txt"));
  ASSERT_TRUE(a->ExportDataToTextFile(folder + "a.txt"));
  ASSERT_TRUE(b->ExportDataToTextFile(folder + "b.txt"));
  // The expected text is built from the exports of the single plots: label, blank line, table and
  // one closing line break for each.
  EXPECT_EQ(testing::ReadTextFile(folder + "all.txt"),
            "Mast A\n\n" + testing::ReadTextFile(folder + "a.txt") + "\nMast B\n\n" + testing::ReadTextFile(folder + "b.txt") + "\n");
  // An output stream does not create folders, so opening a file in one that does not exist fails
  // and the export reports it.
  EXPECT_FALSE(plot.ExportDataToTextFile(folder + "missing/all.txt"));
  std::error_code error;
  // The overload with an error code does not throw when files cannot be removed, so cleaning up
  // cannot fail the test.
  std::filesystem::remove_all(folder, error);
}

// ---- Rose sub-plots ----

std::shared_ptr<MPlotRose> Rose(const std::vector<float>& values, const std::string& heading, bool shown = true) {
  auto pRose = std::make_shared<MPlotRose>();
  pRose->GetPolarSettings().m_strCornerHeading = heading;
  // The unit is there for the export test, which expects it in brackets behind each column
  // heading.
  pRose->GetPolarSettings().m_strRadialUnits = "%";
  pRose->AddSeries(values, kGreen, "Frequency", shown);
  pRose->SetPlotSize(300, 300);
  return pRose;
}

TEST(AggregatedRoseTest, LinkedRosesShareOneRadialRange) {
  MPlotAggregatedRose plot;
  const auto a = Rose({1, 2, 3, 4}, "A");
  // The 20 lies in the rose that is not selected, so the first one can only reach it through the
  // shared scale.
  const auto b = Rose({1, 20, 3, 4}, "B");
  plot.AddRoseSubPlot(a);
  plot.AddRoseSubPlot(b);
  for (const auto& p : {a, b}) {
    p->RecomputeRadialRange();
  }
  EXPECT_GE(a->GetRadialMax(), 20.0f);
  EXPECT_EQ(a->GetRadialMax(), b->GetRadialMax());
  // A hidden series must no longer count. What remains is the first rose's peak of 4, so both
  // ranges have to fall below 10.
  b->SetSeriesShown(0, false);
  for (const auto& p : {a, b}) {
    p->RecomputeRadialRange();
  }
  EXPECT_LT(a->GetRadialMax(), 10.0f);
  EXPECT_EQ(a->GetRadialMax(), b->GetRadialMax());
  plot.UnlinkRoseScales();
  // The 20 is shown again but the roses are no longer linked, so the first one's range must stay
  // small.
  b->SetSeriesShown(0, true);
  a->RecomputeRadialRange();
  EXPECT_LT(a->GetRadialMax(), 10.0f);
}

TEST(AggregatedRoseTest, TheDialogsSettingsGoToEveryRoseOnOkAndNowhereOnCancel) {
  MPlotAggregatedRose plot;
  plot.SetTitleText("Roses");
  const auto a = Rose({1, 2, 3, 4}, "A");
  const auto b = Rose({1, 2, 3, 4}, "B");
  b->GetPolarSettings().m_strTitle = "Rose B";
  plot.SetSubPlots({a, b});
  testing::CScriptedPlotDialogs dialogs;
  dialogs.m_edit = [&](SPlotSettingsCopies& copies) {
    copies.polar->m_nInnerHolePercent = 50;
    // The edit goes into the override, while the common title was lent through m_strTitle; the new
    // title is therefore read back through GetTitle.
    copies.polar->m_strTitleOverride = "Edited";
    copies.rose->m_channels[0].m_eSeriesKind = ROSE_BARS;
  };
  dialogs.m_bConfirm = false;
  EXPECT_FALSE(plot.ShowSettingsDialog());
  // The edit sets 50, so 20 here shows that the cancelled change did not reach the other rose.
  EXPECT_EQ(b->GetPolarSettings().m_nInnerHolePercent, 20);
  EXPECT_EQ(plot.GetTitle(), "Roses");
  dialogs.m_bConfirm = true;
  EXPECT_TRUE(plot.ShowSettingsDialog());
  EXPECT_EQ(plot.GetTitle(), "Edited");
  EXPECT_EQ(b->GetPolarSettings().m_nInnerHolePercent, 50);
  EXPECT_EQ(b->GetRoseSettings().m_channels[0].m_eSeriesKind, ROSE_BARS);
  // The whole polar block was copied over from the first rose, whose heading is A, so B can only
  // come from the text written back afterwards.
  EXPECT_EQ(b->GetPolarSettings().m_strCornerHeading, "B");
  EXPECT_EQ(b->GetPolarSettings().m_strTitle, "Rose B");
}

TEST(AggregatedRoseTest, TheExportPutsEveryShownFirstSeriesInOneTable) {
  MPlotAggregatedRose plot;
  // Sixteen values make sectors of 22.5 degrees. Each nonzero or missing value sits in a row of
  // its own, so a shifted column or row would show in the expected lines.
  std::vector<float> small(16, 0.0f);
  std::vector<float> medium(16, 0.0f);
  std::vector<float> large(16, 0.0f);
  small[1] = 0.8f;
  medium[0] = 12.5f;
  medium[2] = MPlotPolar::kMissing;
  large[3] = 150.0f;
  const auto a = Rose(medium, "A");
  // With an empty heading, the column has to fall back to the rose's title.
  const auto b = Rose(small, "");
  b->GetPolarSettings().m_strTitle = "Rose B";
  const auto c = Rose(large, "C");
  // A rose whose only series is hidden must get no column.
  const auto hidden = Rose(large, "Hidden", false);
  plot.SetSubPlots({a, b, c, hidden});
  const std::string folder = platform::CreateUniqueTempFolder("aeolyte_aggregated_rose");
  ASSERT_TRUE(plot.ExportDataToTextFile(folder + "roses.txt"));
  const std::string text = testing::ReadTextFile(folder + "roses.txt");
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "Direction Sector Midpoint (\xC2\xB0)\tA (%)\tRose B (%)\tC (%)");
  std::getline(lines, line);
  // Three decimals apply to all columns because the rose peaking at 0.8 needs them; those peaking
  // at 12.5 and 150 would need fewer.
  EXPECT_EQ(line, "0.0\t12.500\t0.000\t0.000");
  std::getline(lines, line);
  EXPECT_EQ(line, "22.5\t0.000\t0.800\t0.000");
  std::getline(lines, line);
  // The missing value leaves nothing between two tabs, so the later columns stay where they
  // belong.
  EXPECT_EQ(line, "45.0\t\t0.000\t0.000");
  // Three data rows have been read above; the loop counts the rest, which must add up to one row
  // per sector.
  std::size_t rows = 3;
  while (std::getline(lines, line)) {
    ++rows;
  }
  EXPECT_EQ(rows, 16u);
  // The selected rose holding two series: refused, the file left empty.
  a->AddSeries(medium, kRed, "Energy", true);
  EXPECT_FALSE(plot.ExportDataToTextFile(folder + "roses.txt"));
  EXPECT_EQ(testing::ReadTextFile(folder + "roses.txt"), "");
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}

}  // namespace
}  // namespace plotting
