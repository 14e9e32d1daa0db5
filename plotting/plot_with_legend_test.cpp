/*
 * Checks the legend column, and its form in rows under the plot, on real Qt widgets: positions,
 * paging, label widths, clicks, styles and repainting. Most cases go through one helper that adds
 * the series, creates the window, makes the check boxes and lays them out in that order before
 * showing the parent. The expected positions are written out from the window's default sizes, such
 * as 16 pixels per row and 3 at the right edge, so a change to those defaults must be carried over
 * here. Text widths depend on the font in use and are therefore measured at run time.
 */
#include "plotting/plot_with_legend.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "plotting/plot_curvilinear_with_legend.h"
#include "plotting/plot_polar_rose_with_legend.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using platform::ColorRef;
using platform::MakeColorRef;

using testing::kBlue;
using testing::kGreen;

// A legend window of n line series in a client area of 400 x `height`.
class CWindow {
 public:
  // The series go in before CreateLegendButtons, which makes one check box per entry it finds. The
  // parent must be shown too, since isVisible is false for a child of a hidden widget and a
  // visibility check would then mean nothing.
  CWindow(std::size_t n, int height, const std::string& units = "m/s") {
    m_parent.resize(400, height);
    for (std::size_t i = 0; i < n; ++i) {
      m_window.GetCurvilinearPlot().AddLineSeries({1, 2}, i == 0 ? kBlue : kGreen, "Series " + std::to_string(i),
                                                    units);
    }
    m_window.Create(&m_parent, {0, 0, 400, height});
    m_window.CreateLegendButtons();
    m_window.RecalcLayout();
    m_parent.show();
  }
  MPlotCurvilinearWithLegend& operator*() { return m_window; }
  MPlotCurvilinearWithLegend* operator->() { return &m_window; }

 private:
  // Declared before the window so that it is destroyed after it. The window becomes its child in
  // Create, and a QWidget deletes the children it still has, which would be wrong for a member.
  QWidget m_parent;
  MPlotCurvilinearWithLegend m_window;
};

TEST(PlotWithLegend, TheColumnHoldsTheRowsThatFitAndPagesTheRest) {
  {
    // A single entry is below the default mode's minimum of two, so the column takes no width and
    // the plot gets all but the right margin of 3.
    CWindow one(1, 300);
    EXPECT_EQ(one->GetColumnWidth(), 0);
    EXPECT_EQ(one->GetButtonWidth(), 0);
    EXPECT_EQ(one->GetPlot().width(), 400 - 3);
    EXPECT_EQ(one->GetLegendButton(0)->width(), 0);
    EXPECT_FALSE(one->GetLegendButton(0)->isVisible()) << "no room, so not shown";
  }
  {
    // Ten rows end at 5 + 10 * 16 = 165, well inside 300, so the paging buttons stay hidden.
    CWindow ten(10, 300);
    EXPECT_EQ(ten->GetVisibleCount(), 10);
    EXPECT_FALSE(ten->IsScrolling());
    EXPECT_FALSE(ten->GetScrollUpButton()->isVisible());
    EXPECT_EQ(ten->GetLegendButton(0)->y(), 5);
    EXPECT_EQ(ten->GetLegendButton(9)->y(), 5 + 9 * 16);
  }
  CWindow thirty(30, 300);
  EXPECT_TRUE(thirty->IsScrolling());
  // Rows start at 18, under the upper button. Sixteen end at 18 + 16 * 16 = 274, above the lower
  // button at 279; a seventeenth would end at 290 and overlap it.
  EXPECT_EQ(thirty->GetVisibleCount(), 16);
  EXPECT_EQ(thirty->GetLegendButton(0)->y(), 16 + 2);
  EXPECT_TRUE(thirty->GetScrollUpButton()->isVisible());
  EXPECT_FALSE(thirty->GetScrollUpButton()->isEnabled());
  EXPECT_TRUE(thirty->GetScrollDownButton()->isEnabled());
  EXPECT_EQ(thirty->GetScrollDownButton()->y(), 279);
  EXPECT_TRUE(thirty->GetLegendButton(15)->isVisible());
  EXPECT_FALSE(thirty->GetLegendButton(16)->isVisible());
  QTest::mouseClick(thirty->GetScrollDownButton(), Qt::LeftButton);
  // Paging stops at the last full page: 30 entries less 16 visible gives 14, not 16, so no empty
  // rows appear at the end.
  EXPECT_EQ(thirty->GetFirstVisible(), 14);
  EXPECT_FALSE(thirty->GetLegendButton(13)->isVisible());
  EXPECT_TRUE(thirty->GetLegendButton(29)->isVisible());
  EXPECT_FALSE(thirty->GetScrollDownButton()->isEnabled());
  EXPECT_TRUE(thirty->GetScrollUpButton()->isEnabled());
  // A page back from 14 would pass the start, so the first index stops at 0.
  thirty->ScrollUp();
  EXPECT_EQ(thirty->GetFirstVisible(), 0);
}

TEST(PlotWithLegend, TheColumnIsAsWideAsTheWidestLabel) {
  CWindow window(3, 300);
  int widest = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    widest = std::max(widest, platform::MeasureText(MPlotWithLegend::LegendFont(), "Series " + std::to_string(i)).cx);
  }
  // The label with its box, or what the box itself needs when more.
  int button = widest + 25;
  for (std::size_t i = 0; i < 3; ++i) {
    button = std::max(button, window->GetLegendButton(i)->sizeHint().width());
  }
  // Bounds the style's own size hint to one pixel over the label plus 25, so the maximum above
  // cannot hide a far too wide button.
  EXPECT_LE(button, widest + 26);
  EXPECT_EQ(window->GetButtonWidth(), button);
  // The 19 is the sample line of 11, the gap of 5 after it and the column gap of 3.
  EXPECT_EQ(window->GetColumnWidth(), button + 19);
  EXPECT_EQ(window->GetPlot().width(), 400 - 3 - button - 19);
  EXPECT_EQ(window->GetLegendButton(0)->x(), window->GetPlot().width() + 11 + 5 + 3);
  EXPECT_EQ(window->GetLegendButton(2)->text().toStdString(), "Series 2");
  EXPECT_TRUE(window->GetLegendButton(2)->isChecked());
}

TEST(PlotWithLegend, EveryCheckBoxShowsItsWholeLabel) {
  QWidget parent;
  parent.resize(600, 300);
  MPlotCurvilinearWithLegend window;
  for (const char* szLabel : {"Spd 80m A to Spd 80m B", "Spd 60m A to Spd 60m B", "Wide Wide Wide Wide Wide"}) {
    window.GetCurvilinearPlot().AddLineSeries({1, 2}, kBlue, szLabel, "m/s");
  }
  window.Create(&parent, {0, 0, 600, 300});
  window.CreateLegendButtons();
  window.RecalcLayout();
  parent.show();
  for (std::size_t i = 0; i < window.GetLegendButtonCount(); ++i) {
    const QCheckBox& button = *window.GetLegendButton(i);
    // The size hint is the width Qt asks for to draw box and text uncut, so anything narrower
    // would clip the label.
    EXPECT_GE(button.width(), button.sizeHint().width()) << button.text().toStdString();
  }
}

// With the rows-below rule, the algorithms' long names in windows of a
// summary's third and of a whole pane: the column stays beside where the
// plot keeps its share of the width, else the names go under the plot,
// paged where they would take more than a third of the height. Either way
// the plot keeps most of the window, the legend never meets the plot's
// data rectangle and every name shows whole.
TEST(PlotWithLegend, NarrowWindowsPutTheirLegendUnderThePlot) {
  struct SCase {
    int nWidth;
    int nHeight;
    std::size_t nSeries;
    bool bBelow;
    bool bPaged;
  };
  // The plot's share of 60 percent is 720 pixels of 1200 but 240 of 400, so the same long names
  // fit beside it only in the wide window.
  const SCase cases[] = {{1200, 500, 4, false, false},
                         {400, 450, 4, true, false},
                         {400, 450, 8, true, false},
                         {260, 300, 8, true, true},
                         {250, 200, 4, true, true}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.nWidth) + " x " + std::to_string(c.nHeight) + ", " + std::to_string(c.nSeries));
    QWidget parent;
    parent.resize(c.nWidth, c.nHeight);
    MPlotCurvilinearWithLegend window;
    // Off by default, and set before Create because Create already does a first layout.
    window.SetRowsBelowWhenNarrow(true);
    for (std::size_t i = 0; i < c.nSeries; ++i) {
      window.GetCurvilinearPlot().AddLineSeries({1, 2, 3}, i % 2 == 0 ? kBlue : kGreen,
                                                "Linear Least Squares " + std::to_string(i) + " (LLS)", "m/s");
    }
    window.Create(&parent, {0, 0, c.nWidth, c.nHeight});
    window.CreateLegendButtons();
    window.RecalcLayout();
    parent.show();
    // Lets the events posted by showing the parent run before any geometry is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.IsLegendBelow(), c.bBelow);
    EXPECT_EQ(window.IsScrolling(), c.bPaged);
    const QRect plot = window.GetPlot().geometry();
    const platform::SPixelRect data = window.GetPlot().GetPlotRect();
    // GetPlotRect counts from the plot's own corner, so it is moved by the plot's position before
    // it is compared with the legend, which is in window coordinates.
    const QRect dataInWindow(plot.left() + data.nLeft, plot.top() + data.nTop, data.Width(), data.Height());
    const QRect legend = window.GetLegendArea();
    ASSERT_FALSE(legend.isEmpty());
    EXPECT_FALSE(legend.intersects(plot)) << "the legend beside or under the plot, never on it";
    EXPECT_FALSE(legend.intersects(dataInWindow));
    EXPECT_TRUE(QRect(0, 0, c.nWidth, c.nHeight).contains(legend));
    EXPECT_GE(plot.width() * 100, c.nWidth * MPlotWithLegend::kLeastPlotPercentBeside);
    // For a height of 300 the right side is 582, so the plot must be at least 194 high: two thirds
    // of the window less 6 pixels.
    EXPECT_GE(plot.height() * 3, c.nHeight * 2 - 3 * 6) << "the rows take at most a third";
    EXPECT_GT(data.Width(), 0);
    EXPECT_GT(data.Height(), 0);
    for (std::size_t i = 0; i < window.GetLegendButtonCount(); ++i) {
      const QCheckBox& button = *window.GetLegendButton(i);
      // Entries on other pages are hidden and need no usable width, so they are passed over.
      if (!button.isHidden()) {
        EXPECT_GE(button.width(), button.sizeHint().width()) << button.text().toStdString();
      }
    }
    if (c.bPaged) {
      // Paged to the end, the last name shows.
      while (window.GetScrollDownButton()->isEnabled()) {
        // The loop ends only because the button is disabled on the last page; a layout that left
        // it enabled there would hang the test.
        window.ScrollDown();
      }
      EXPECT_FALSE(window.GetLegendButton(c.nSeries - 1)->isHidden());
      EXPECT_FALSE(window.GetLegendArea().intersects(window.GetPlot().geometry()));
    }
  }
}

TEST(PlotWithLegend, ACheckBoxTogglesItsSeriesInTheLinkedWindowsAndTellsTheOwnerOnce) {
  CWindow first(4, 300);
  CWindow second(4, 300);
  CWindow third(4, 300);
  first->AddLinkedWindow(&*second);
  first->AddLinkedWindow(&*third);
  int calls = 0;
  first->SetOwnerCallback([&] { ++calls; });
  QCheckBox* pBox = first->GetLegendButton(3);
  // Clicks near the left end, over the box itself, rather than at the widget's centre, which is
  // the default position.
  QTest::mouseClick(pBox, Qt::LeftButton, Qt::NoModifier, QPoint(6, pBox->height() / 2));
  for (CWindow* pWindow : {&first, &second, &third}) {
    EXPECT_FALSE((*pWindow)->GetCurvilinearPlot().GetSeries()[3].bShown);
    EXPECT_TRUE((*pWindow)->GetCurvilinearPlot().GetSeries()[2].bShown);
  }
  // Three windows changed, yet the owner hears of it once, after the linked windows have followed.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(pBox->isChecked());
}

TEST(PlotWithLegend, ASeriesThatCannotBeShownHasItsCheckBoxDisabledAndOneShownSeriesTitlesTheAxis) {
  CWindow window(2, 300);
  MPlotCurvilinear& plot = window->GetCurvilinearPlot();
  plot.AddSeries(STYLE_LINE, {1, 2}, kBlue, "Direction", "\u00B0", true, false);
  plot.AddSeries(STYLE_LINE, {1, 2}, kBlue, "Humidity", "%", false, false);
  // The set of series grew from two to four, so the check boxes are made again; before this,
  // indices 2 and 3 have none.
  window->CreateLegendButtons();
  window->RecalcLayout();
  EXPECT_TRUE(window->GetLegendButton(2)->isEnabled());
  EXPECT_FALSE(window->GetLegendButton(3)->isEnabled());
  // These two clicks hide series 1 and 2, which leaves series 0 alone to give the y axis its
  // title.
  window->ClickLegendButton(1);
  window->ClickLegendButton(2);
  EXPECT_EQ(plot.GetShownOrder(), (std::vector<std::size_t>{0}));
  EXPECT_EQ(plot.GetRectangularSettings().GetText(TEXT_Y_TITLE), "Series 0");
  // Enabled by the clicks alone, with no further call to CreateLegendButtons or RecalcLayout.
  EXPECT_TRUE(window->GetLegendButton(3)->isEnabled());
  // The plot's own legend is drawn only in its images.
  EXPECT_EQ(plot.GetSettings().m_legend.m_nMode, MPlotSettings::LEGEND_ONLY_ON_EXPORT);
  EXPECT_FALSE(plot.IsLegendShown());
}

using testing::CPaintCounter;

TEST(PlotWithLegend, TheWholeWindowPaintsAgainAfterTheSettingsDialog) {
  CWindow window(2, 300);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
  CPaintCounter counter;
  window->installEventFilter(&counter);
  QCoreApplication::processEvents();
  counter.m_nPaints = 0;
  const QCheckBox* pBox = window->GetLegendButton(0);
  // The sample line is 11 long and ends 5 left of the check box, so stepping back 5 and 5 again
  // lands near its middle, at half the row's height.
  const QPoint sample(pBox->x() - 5 - 5, pBox->y() + pBox->height() / 2);
  const auto sampleColor = [&] {
    const QImage image = window->grab().toImage();
    return testing::PixelAt(image, sample.x(), sample.y());
  };
  EXPECT_EQ(sampleColor(), kBlue);
  testing::CScriptedPlotDialogs dialogs;
  // Plays the user's part in the dialog: it edits the copies handed to it, giving the first series
  // a colour and switching that colour on.
  dialogs.m_edit = [](SPlotSettingsCopies& copies) {
    copies.curvilinear->m_channels[0].m_crUserColor = MakeColorRef(200, 100, 0);
    copies.curvilinear->m_channels[0].m_bUserColor = true;
  };
  ASSERT_TRUE(window->GetCurvilinearPlot().ShowSettingsDialog());
  // Qt posts repaints rather than painting at once, so the queue must run before the result is
  // looked at.
  QCoreApplication::processEvents();
  EXPECT_GE(counter.m_nPaints, 1);
  window->removeEventFilter(&counter);
  EXPECT_EQ(sampleColor(), MakeColorRef(200, 100, 0));
}

TEST(PlotWithLegend, StylesReachTheHostedPlot) {
  MPlotCurvilinearWithLegend curvilinear;
  MPlotRoseWithLegend rose;
  // The casts give both pointers one type, without which the braced list could not be deduced.
  // Neither window has been created, so styles must work before Create.
  for (MPlotWithLegend* pWindow : {static_cast<MPlotWithLegend*>(&curvilinear), static_cast<MPlotWithLegend*>(&rose)}) {
    pWindow->SetAnalysisStyle();
    // Taken once and read again after the second style, so both styles must act on the same plot
    // object.
    const MPlot& plot = pWindow->GetPlot();
    EXPECT_TRUE(plot.GetSettings().m_fontSizes == MPlotSettings::CFontSizeSetting(12, 11, 10, 12, 11));
    EXPECT_EQ(plot.GetMinorTickLength(), 1);
    EXPECT_EQ(plot.GetMajorTickLength(), 3);
    pWindow->SetLibraryStyle();
    EXPECT_TRUE(plot.GetSettings().m_fontSizes == MPlotSettings::CFontSizeSetting(13, 11, 10, 13, 11));
    EXPECT_EQ(plot.GetMinorTickLength(), 2);
    EXPECT_EQ(plot.GetMajorTickLength(), 4);
  }
}

}  // namespace
}  // namespace plotting
