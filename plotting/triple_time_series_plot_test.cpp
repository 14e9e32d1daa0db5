// The triple time-series viewer: its frame (layout, zoom ladder, keys,
// wheel, scroll bar, buttons, owner calls), its three-pane panel (pane
// heights, axis decoration, visibility notices, flag entries, marked range,
// settings) and its loading of real logger files.
#include "plotting/triple_time_series_plot.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"
#include "widgets/controls/small_controls.h"
#include "plotting/date_range_viewer_test_helpers.h"
#include "plotting/plot_test_helpers.h"
#include "plotting/triple_plot_graph_data.h"
#include "widgets/controls/color_controls.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "widgets/utilities/graph_data_object.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::kTicksPerDay;
using aeolyx_engine_lib::kTicksPerHour;
using aeolyx_engine_lib::kTicksPerSecond;
using aeolyx_engine_lib::SDateTime;
using date_time_functions::AddTicks;
using date_time_functions::GetDifference;
using testing::At;
using Pane = CTripleTSPlotWithLegend::EPane;

// Ten minutes are 600 seconds, hence 600,000,000. Data steps are given in microseconds while view
// spans are compared in ticks, so this constant goes into Record and Load, and not into ViewSpan.
constexpr std::int64_t kTenMinutes = 600'000'000;  // microseconds

// `count` steps of `stepMicroseconds` from 2020-01-01, a slow sine.
ui::SGraphDataSeries Record(const std::string& name, std::int64_t count, std::int64_t stepMicroseconds,
                            const std::string& units = "m/s") {
  // The values are 5 + 3 sin(i / 100), so they stay between 2 and 8 and one wave takes about 628
  // steps. Tests that need channels apart from each other rely on this narrow band and add an
  // offset to it.
  ui::SGraphDataSeries record;
  record.m_sLabel = name;
  record.m_sUnits = units;
  record.m_crColor = testing::kBlue;
  record.m_timeContext = aeolyx_engine_lib::CTimeContext(At(2020, 1, 1), stepMicroseconds);
  std::vector<float> values(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    values[static_cast<std::size_t>(i)] = 5.0f + 3.0f * std::sin(static_cast<float>(i) * 0.01f);
  }
  record.SetValues(std::move(values));
  // Both ends of a segment count as part of it, so the last index is count - 1: a record of 1440
  // steps is covered by 0 to 1439. One segment over the whole length means the line has no gaps.
  record.m_segments = aeolyx_engine_lib::CSegmentChain(record.m_timeContext, aeolyx_engine_lib::CSegment(0, count - 1));
  return record;
}

std::int64_t Span(const CDateRange& range) { return range.GetLengthInTicks(); }

// Counts what the owner hears.
class COwner : public CTripleTimeSeriesPlot::ICallbackTripleTimeSeriesPlot {
 public:
  // Range changes go into a counter and not into m_calls, so that tests can compare the list of
  // channel and pane calls exactly without scrolls and zooms showing up in it.
  void OnVisibleRangeChanged(const CDateRange& range) override {
    ++m_nRangeChanges;
    m_last = range;
  }
  void OnTimeClicked(const SDateTime&) override { m_calls.push_back("clicked"); }
  void OnMarkedRangeChanged() override { m_calls.push_back("marked"); }
  void OnPanesCleared() override { m_calls.push_back("cleared"); }
  void OnSeriesShown(std::uint64_t k) override { m_calls.push_back("shown " + std::to_string(k)); }
  void OnSeriesHiding(std::uint64_t k) override { m_calls.push_back("hiding " + std::to_string(k)); }
  void OnSeriesHidden(std::uint64_t k) override { m_calls.push_back("hidden " + std::to_string(k)); }
  int m_nRangeChanges = 0;
  CDateRange m_last;
  std::vector<std::string> m_calls;
};

// Each test gets a new viewer of 900 by 600 pixels with a recording owner attached. Load supplies
// synthetic channels, ViewSpan sets a starting zoom and Wheel sends a real Qt event; the tests
// then read the lower pane's view range or the calls the owner recorded.
class TripleTimeSeriesPlot : public ::testing::Test {
 protected:
  // One channel shown in the lower pane, of so many steps.
  void Load(std::int64_t count, std::int64_t step, std::size_t channels = 1) {
    ui::CGraphDataObject graph;
    for (std::size_t k = 0; k < channels; ++k) {
      graph.m_aSeries.push_back(Record("S" + std::to_string(k), count, step));
      // Channel 0 alone starts out shown, whatever the number of channels. Tests that load two or
      // three channels therefore begin with just the lower pane open and tick the others
      // themselves.
      graph.m_aSeries.back().m_bInitiallyShown = k == 0;
    }
    m_plot.ClearPanes();
    // The hand-over takes the value arrays out of the graph object, so a graph is built anew for
    // each load and not kept for a second one.
    m_plot.ShowGraphData(graph);
  }
  MPlotTimeSeriesWithCommonData& Lower() { return m_plot.GetLowerPane(); }
  const CDateRange& View() { return Lower().GetViewRange(); }
  void ViewSpan(std::int64_t ticks) {
    // This zooms the panel directly, past the viewer's own ZoomIn and ZoomOut. The scroll bar is
    // therefore brought into line by a separate call, otherwise its range would still belong to
    // the previous span.
    m_plot.GetPanel().ZoomToSpan(ticks);
    m_plot.UpdateScrollBar();
  }
  void Wheel(int delta) {
    // The angle delta is the fourth argument and the pixel delta before it stays empty, so the
    // viewer sees an ordinary mouse wheel, where Qt counts 120 for a notch. sendEvent delivers at
    // once, so the view can be checked straight after the call.
    QWheelEvent event(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&m_plot, &event);
  }

  CTripleTimeSeriesPlot m_plot;
  COwner m_owner;

  void SetUp() override {
    // The layout test computes with exactly this size, and the legend test needs a width of which
    // a quarter is less than its long name.
    m_plot.resize(900, 600);
    m_plot.show();
    // The owner is attached last, so nothing raised while the viewer is sized and first shown is
    // recorded. The viewer holds a plain pointer to it.
    m_plot.m_pOwner = &m_owner;
  }
};

TEST_F(TripleTimeSeriesPlot, TheScrollBarLinesUpUnderTheTimeAxisWithTheButtonsAtItsEnd) {
  Load(1440, kTenMinutes);
  m_plot.RecalcLayout();
  // The panel gives up the lowest 17 pixel rows and ends at 583. The buttons fill all 17 rows,
  // while the bar takes 16 and starts one row lower, at 584.
  EXPECT_EQ(m_plot.GetPanel().geometry(), QRect(0, 0, 900, 600 - 17));
  const QRect bar = m_plot.GetScrollBar()->geometry();
  const platform::SPixelRect& plot = Lower().GetPlotRect();
  // The plot rectangle is in the lower pane's own coordinates, so it has to be mapped to the
  // viewer before comparing. The bar starts where the time axis starts, which moves with the width
  // of the value labels.
  EXPECT_EQ(bar.left(), Lower().mapTo(&m_plot, QPoint(plot.nLeft, 0)).x());
  EXPECT_EQ(bar.top(), 600 - 16);
  EXPECT_EQ(bar.height(), 16);
  // QRect::right() is one less than left plus width, so the edge is computed by hand. From there
  // three buttons of 18 pixels follow after a gap of one: they start at xr + 1, xr + 19 and xr +
  // 37 and end at xr + 55, which fits into the 56 pixels checked next.
  const int xr = bar.left() + bar.width();
  EXPECT_GE(900 - xr, 56);
  EXPECT_EQ(m_plot.GetZoomInButton()->geometry(), QRect(xr + 1, 600 - 17, 18, 17));
  EXPECT_EQ(m_plot.GetZoomOutButton()->geometry().left(), xr + 19);
  EXPECT_EQ(m_plot.GetZoomAllButton()->geometry().left(), xr + 37);
}

// The ladder skips a level equal to the span: 5 % margin.
TEST_F(TripleTimeSeriesPlot, ZoomWalksTheLadderAndEqualSpansMoveToTheNextLevel) {
  // Most cases use 20 days of data (20 * 144 ten-minute steps) so that a 14-day view still fits.
  // The seconds cases use 3600 steps of 0.1 s, six minutes in all. A span on a level moves to its
  // neighbour; one between levels, such as 8 days, goes to 7 days inwards and 14 days outwards.
  const struct {
    const char* m_pszCase;
    std::int64_t m_nSteps, m_nStep;  // the data
    std::int64_t m_nFrom;
    bool m_bIn;
    std::int64_t m_nTo;
  } cases[] = {
      {"one day in", 20 * 144, kTenMinutes, kTicksPerDay, true, 12 * kTicksPerHour},
      {"one day out", 20 * 144, kTenMinutes, kTicksPerDay, false, 2 * kTicksPerDay},
      {"between levels in", 20 * 144, kTenMinutes, 8 * kTicksPerDay, true, 7 * kTicksPerDay},
      {"between levels out", 20 * 144, kTenMinutes, 8 * kTicksPerDay, false, 14 * kTicksPerDay},
      {"seconds in", 3600, 100'000, 30 * kTicksPerSecond, true, 10 * kTicksPerSecond},
      {"seconds out", 3600, 100'000, 10 * kTicksPerSecond, false, 30 * kTicksPerSecond},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_pszCase);
    Load(c.m_nSteps, c.m_nStep);
    ViewSpan(c.m_nFrom);
    // The zoom result means something only if the start is exact. A span the data could not hold
    // would be cut to the data's length, and the case would then test another level.
    ASSERT_EQ(Span(View()), c.m_nFrom);
    c.m_bIn ? m_plot.ZoomIn() : m_plot.ZoomOut();
    EXPECT_EQ(Span(View()), c.m_nTo);
    // All three panes move together.
    EXPECT_EQ(Span(m_plot.GetPanel().GetPane(Pane::PANE_UPPER).GetViewRange()), c.m_nTo);
  }
  // Above the ladder: twice the span.
  Load(150'000, 86'400'000'000);
  // Beyond the last level the span doubles. The data is 150,000 steps of one day, so that the
  // doubled view of 144,000 days still fits and is not limited by the data.
  ViewSpan(72'000 * kTicksPerDay);
  m_plot.ZoomOut();
  EXPECT_EQ(Span(View()), 144'000 * kTicksPerDay);
}

TEST_F(TripleTimeSeriesPlot, KeysScrollByStepPageViewOrToTheEnds) {
  Load(20 * 144, kTenMinutes);
  const SDateTime dataStart = Lower().GetDataRange().GetStart();
  const SDateTime dataEnd = Lower().GetDataRange().GetEnd();
  // The move is a multiple of the scroll step, except that 9 and -9 stand for a whole view length
  // forwards or back. Ctrl with Left is left out of the table because it jumps to the start of the
  // data; it is checked after the loop.
  const struct {
    const char* m_pszCase;
    Qt::Key m_eKey;
    Qt::KeyboardModifiers m_modifiers;
    int m_nMove;  // 0 stay, 1 step, 4 page steps, 9 the view's length
  } cases[] = {
      {"right", Qt::Key_Right, Qt::NoModifier, 1},
      {"left", Qt::Key_Left, Qt::NoModifier, -1},
      {"ctrl right: a coarse step", Qt::Key_Right, Qt::ControlModifier, 4},
      {"shift right: a view", Qt::Key_Right, Qt::ShiftModifier, 9},
      {"shift left: a view back", Qt::Key_Left, Qt::ShiftModifier, -9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_pszCase);
    ViewSpan(2 * kTicksPerDay);
    // The data runs from 1 to 21 January. Centring two days on the 10th leaves room on both sides,
    // so that even a move by a whole view is not cut off at an end of the data.
    m_plot.CentreOnTime(At(2020, 1, 10));
    const SDateTime before = View().GetStart();
    // The factor 10 converts the scroll step into the ticks in which GetDifference and
    // GetLengthInTicks count. The step is read after zooming because it belongs to the current
    // view.
    const std::int64_t step = Lower().GetScrollStep() * 10;
    const std::int64_t span = Span(View());
    const int changes = m_owner.m_nRangeChanges;
    QTest::keyClick(&m_plot, c.m_eKey, c.m_modifiers);
    const std::int64_t expected = c.m_nMove == 9 ? span : c.m_nMove == -9 ? -span : c.m_nMove * step;
    EXPECT_EQ(GetDifference(View().GetStart(), before), expected);
    EXPECT_EQ(Span(View()), span);
    // One key press must raise exactly one call. An owner that redraws on each call would
    // otherwise do its work twice for a single move.
    EXPECT_EQ(m_owner.m_nRangeChanges, changes + 1);
  }
  // Ctrl+Left goes to the start; Shift+Ctrl+Right to the end.
  QTest::keyClick(&m_plot, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(GetDifference(View().GetStart(), dataStart), 0);
  QTest::keyClick(&m_plot, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(GetDifference(View().GetEnd(), dataEnd), 0);
  // Up, + zoom in; Down, - zoom out.
  ViewSpan(2 * kTicksPerDay);
  // The four keys walk down two levels and back up again: 2 days, 1 day, 12 hours, 1 day, 2 days.
  // Ending where it began shows that zooming in and out uses the same levels.
  QTest::keyClick(&m_plot, Qt::Key_Up);
  EXPECT_EQ(Span(View()), kTicksPerDay);
  QTest::keyClick(&m_plot, Qt::Key_Plus);
  EXPECT_EQ(Span(View()), 12 * kTicksPerHour);
  QTest::keyClick(&m_plot, Qt::Key_Down);
  QTest::keyClick(&m_plot, Qt::Key_Minus);
  EXPECT_EQ(Span(View()), 2 * kTicksPerDay);
}

// Wheel deltas add up to whole notches; a movement away from the user never
// zooms out, however small its steps.
TEST_F(TripleTimeSeriesPlot, TheWheelZoomsByWholeNotches) {
  Load(20 * 144, kTenMinutes);
  // Small deltas are collected until they make 120: four times 30 is one notch forward, three
  // times -40 one notch back. A change of direction drops what was collected: after -100, the
  // deltas 100 and 20 make a full notch forward, where a plain sum would be 20 and would not zoom.
  const struct {
    const char* m_pszCase;
    std::vector<int> m_anDeltas;
    std::int64_t m_nSpan;  // from 2 days
  } cases[] = {
      {"a notch forward", {120}, kTicksPerDay},
      {"a notch back", {-120}, 3 * kTicksPerDay},
      {"less than a notch forward", {30}, 2 * kTicksPerDay},
      {"a touchpad's small steps forward", {30, 30, 30, 30}, kTicksPerDay},
      {"small steps back", {-40, -40, -40}, 3 * kTicksPerDay},
      {"back and forth cancel nothing out", {-100, 100, 20}, kTicksPerDay},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_pszCase);
    ViewSpan(2 * kTicksPerDay);
    // A delta of 1 against the coming direction is far too small to zoom, but it makes the viewer
    // drop its remainder. Without it the 30 left over by the third case would count towards the
    // fourth.
    Wheel(c.m_anDeltas.front() > 0 ? -1 : 1);  // reset the remainder
    for (const int delta : c.m_anDeltas) {
      Wheel(delta);
    }
    EXPECT_EQ(Span(View()), c.m_nSpan);
  }
}

TEST_F(TripleTimeSeriesPlot, TheThumbAtItsRightmostShowsTheDataEnd) {
  // Seven extra steps make the data 20 days, 1 hour and 10 minutes long, so its end does not fall
  // on a whole day.
  Load(20 * 144 + 7, kTenMinutes);
  ViewSpan(3 * kTicksPerDay);
  const std::int64_t limit = m_plot.GetScrollLimit();
  EXPECT_EQ(m_plot.GetScrollBar()->maximum(), limit);
  // At its last position the thumb ties the view to the end of the data and not to a multiple of
  // the scroll step. Otherwise a remainder shorter than one step could not be reached with the
  // scroll bar.
  m_plot.OnHScroll(CTripleTimeSeriesPlot::SCROLL_THUMB_TRACK, limit);
  EXPECT_EQ(GetDifference(View().GetEnd(), Lower().GetDataRange().GetEnd()), 0);
  // One position before: whole scroll steps from the start.
  m_plot.OnHScroll(CTripleTimeSeriesPlot::SCROLL_THUMB_TRACK, limit - 1);
  // Below the limit, position p starts the view p scroll steps after the data start. The factor 10
  // converts the step to ticks.
  EXPECT_EQ(GetDifference(View().GetStart(), Lower().GetDataRange().GetStart()),
            (limit - 1) * Lower().GetScrollStep() * 10);
  // The end of a scroll action tells nobody.
  const int changes = m_owner.m_nRangeChanges;
  // The thumb movements before it have already reported their ranges. A report here too would make
  // the owner handle the same range twice.
  m_plot.OnHScroll(CTripleTimeSeriesPlot::SCROLL_END, 0);
  EXPECT_EQ(m_owner.m_nRangeChanges, changes);
}

TEST_F(TripleTimeSeriesPlot, ShowDateRangeKeepsAVisibleRangeAndZoomsOutToALongerOne) {
  Load(30 * 144, kTenMinutes);
  ViewSpan(4 * kTicksPerDay);
  // The view now covers 13 to 17 January. The next range, from one to five hours after the view's
  // start, lies wholly inside it, while the later ones start on 25 and on 5 January.
  m_plot.CentreOnTime(At(2020, 1, 15));
  const CDateRange before = View();
  // Inside the view: nothing moves.
  m_plot.ShowDateRange(CDateRange(AddTicks(before.GetStart(), kTicksPerHour), AddTicks(before.GetStart(), 5 * kTicksPerHour)));
  EXPECT_TRUE(View() == before);
  // Outside but shorter: centred on it.
  m_plot.ShowDateRange(CDateRange(At(2020, 1, 25), At(2020, 1, 25, 6)));
  // The middle of 00:00 to 06:00 is 03:00. The tolerance is one scroll step, since the view need
  // not be centred to the tick.
  EXPECT_LT(std::llabs(GetDifference(View().GetMidpoint(), At(2020, 1, 25, 3))), Lower().GetScrollStep() * 10);
  // Longer than the view: the range and a day on each side.
  m_plot.ShowDateRange(CDateRange(At(2020, 1, 5), At(2020, 1, 12)));
  // The range of 5 to 12 January is seven days long and does not fit into the four-day view. A day
  // is added on each side, so the view becomes 4 to 13 January, nine days.
  EXPECT_EQ(GetDifference(View().GetStart(), At(2020, 1, 4)), 0);
  EXPECT_EQ(GetDifference(View().GetEnd(), At(2020, 1, 13)), 0);
}

TEST_F(TripleTimeSeriesPlot, ButtonsFollowTheLowerPaneAndADisabledOneTellsNobody) {
  Load(5 * 144, kTenMinutes);
  // With the whole data in view there is nothing left to zoom out to, so zoom out and zoom all are
  // both disabled.
  m_plot.ZoomAll();
  EXPECT_TRUE(m_plot.GetZoomInButton()->isEnabled());
  EXPECT_FALSE(m_plot.GetZoomOutButton()->isEnabled());
  EXPECT_FALSE(m_plot.GetZoomAllButton()->isEnabled());
  const int changes = m_owner.m_nRangeChanges;
  QTest::mouseClick(m_plot.GetZoomOutButton(), Qt::LeftButton);
  // The method is also called directly because keys and wheel do not go through the button. It has
  // to respect the limit by itself and stay silent when the view does not change.
  m_plot.ZoomOut();
  EXPECT_EQ(m_owner.m_nRangeChanges, changes);
  // One zoom, one call; the buttons follow.
  QTest::mouseClick(m_plot.GetZoomInButton(), Qt::LeftButton);
  EXPECT_EQ(m_owner.m_nRangeChanges, changes + 1);
  // The range passed to the owner must be the final one. An owner that sets other views from it
  // would otherwise be out of step with this viewer.
  EXPECT_TRUE(m_owner.m_last == View());
  EXPECT_TRUE(m_plot.GetZoomAllButton()->isEnabled());
  // Without an owner nothing is raised, and nothing breaks.
  m_plot.m_pOwner = nullptr;
  m_plot.ZoomAll();
  QTest::keyClick(&m_plot, Qt::Key_Right);
  m_plot.ClearPanes();
  EXPECT_EQ(m_owner.m_nRangeChanges, changes + 1);
}

// ---- The panel ----

TEST_F(TripleTimeSeriesPlot, PanesShareTheHeightByShownChannelsAndTheLowestCarriesTheAxis) {
  Load(144, kTenMinutes, 3);
  CTripleTSPlotWithLegend& panel = m_plot.GetPanel();
  // Channel 0 is shown in the lower pane from the load and channel 1 now in the upper one. The
  // middle pane shows no channel and gets no height, so the other two share the panel by halves.
  panel.SetChannelVisible(Pane::PANE_UPPER, 1, true, true);
  panel.RecalcLayout();
  const int height = panel.height();
  const MPlotTimeSeriesWithCommonData& upper = panel.GetPane(Pane::PANE_UPPER);
  const MPlotTimeSeriesWithCommonData& middle = panel.GetPane(Pane::PANE_MIDDLE);
  const MPlotTimeSeriesWithCommonData& lower = panel.GetPane(Pane::PANE_LOWER);
  EXPECT_EQ(upper.geometry().top(), 0);
  EXPECT_EQ(upper.height(), height / 2);
  EXPECT_EQ(middle.height(), 0);
  EXPECT_EQ(lower.geometry().top(), height / 2);
  // QRect::bottom() is the last row inside, so one is added to compare with the height. With an
  // odd height the spare row goes to the lower pane: 583 rows give 291 above and 292 below.
  EXPECT_EQ(lower.geometry().bottom() + 1, height);
  EXPECT_FALSE(upper.AreXTicksShown());
  EXPECT_TRUE(lower.AreXTicksShown());
  EXPECT_EQ(lower.GetRectangularSettings().m_astrDefaultTexts[TEXT_CORNER_BOTTOM_RIGHT], "UTC");
  EXPECT_EQ(upper.GetRectangularSettings().m_astrDefaultTexts[TEXT_CORNER_BOTTOM_RIGHT], "");
  // All three: thirds.
  panel.SetChannelVisible(Pane::PANE_MIDDLE, 2, true, true);
  panel.RecalcLayout();
  EXPECT_EQ(middle.geometry().top(), height / 3);
  // The lower pane is measured from the bottom, so the spare rows of the division go to the middle
  // pane. With 583 rows the panes start at 0, 194 and 389 and are 194, 195 and 194 rows high.
  EXPECT_EQ(lower.geometry().top(), height - height / 3);
  // None: the lower pane takes it all.
  for (const auto& [pane, channel] : {std::pair{0, 1}, {1, 2}, {2, 0}}) {
    // Each pair is a pane and the one channel shown in it so far. With all three hidden the lower
    // pane stays open at full height, so the panel is never without a time axis.
    panel.SetChannelVisible(pane, static_cast<std::uint64_t>(channel), false, true);
  }
  panel.RecalcLayout();
  EXPECT_EQ(lower.height(), height);
  EXPECT_EQ(upper.height(), 0);
}

TEST_F(TripleTimeSeriesPlot, TheLegendTakesAtMostAQuarterOfTheWidth) {
  ui::CGraphDataObject graph;
  graph.m_aSeries.push_back(Record(std::string(120, 'W'), 144, kTenMinutes));
  m_plot.ShowGraphData(graph);
  CTripleTSPlotWithLegend& panel = m_plot.GetPanel();
  // Without this the test could pass for a legend that simply asks for less. The 120 wide letters
  // make the wanted width exceed the limit, so that the limit decides.
  ASSERT_GT(panel.GetLegend().GetRequiredWidth(), panel.width() / 4);
  EXPECT_EQ(panel.GetLegend().width(), panel.width() / 4);
  // The panes get what is left after the legend and 16 further pixels: for a panel 900 wide that
  // is 900 - 16 - 225 = 659.
  EXPECT_EQ(panel.GetPane(Pane::PANE_LOWER).width(), panel.width() - 16 - panel.width() / 4);
}

TEST_F(TripleTimeSeriesPlot, ChannelNoticesComeOnlyWhenTheLastPaneLetsAChannelGo) {
  Load(144, kTenMinutes, 2);
  CTripleTSPlotWithLegend& panel = m_plot.GetPanel();
  // The load raises calls of its own, so the list is emptied before comparing it exactly.
  m_owner.m_calls.clear();
  panel.SetChannelVisible(Pane::PANE_UPPER, 1, true, true);
  panel.SetChannelVisible(Pane::PANE_LOWER, 1, true, true);
  panel.SetChannelVisible(Pane::PANE_UPPER, 1, false, true);
  panel.SetChannelVisible(Pane::PANE_LOWER, 1, false, true);
  // Four switches give three calls. The upper pane brings channel 1 in; showing it in the lower
  // pane too is no news, and hiding it above is none either while the lower pane still has it. The
  // last hiding gives two calls, one before and one after the channel goes.
  EXPECT_EQ(m_owner.m_calls, (std::vector<std::string>{"shown 1", "hiding 1", "hidden 1"}));
  EXPECT_EQ(panel.GetShownChannels(), std::vector<std::uint64_t>{0});
  // A click on the legend toggles the pane's own state.
  m_owner.m_calls.clear();
  // The box is set to unchecked and false is passed along, yet the channel ends up shown. The
  // handler goes by what the pane shows at that moment, which was nothing, switches that over and
  // then sets the box to match.
  panel.GetLegend().GetRowBox(1, Pane::PANE_MIDDLE)->setChecked(false);
  panel.OnChannelShownInPane(Pane::PANE_MIDDLE, 1, false);
  EXPECT_TRUE(panel.GetPane(Pane::PANE_MIDDLE).GetSeries()[1].bShown);
  EXPECT_TRUE(panel.GetLegend().GetRowBox(1, Pane::PANE_MIDDLE)->isChecked());
  EXPECT_EQ(m_owner.m_calls, std::vector<std::string>{"shown 1"});
}

TEST_F(TripleTimeSeriesPlot, ALegendClickHidesTheChannelsLineAndASecondBringsItBack) {
  // More channels than the legend shows at once, each in a colour of its
  // own and a band of its own: the clicked row lies below the first page.
  constexpr std::size_t kChannels = 60;
  constexpr std::uint64_t kClicked = 50;
  // The red part is 4 * k, at most 236 for channel 59, so it stays within a byte and no two
  // channels share a colour. A colour counted in the image therefore belongs to one channel.
  const auto colour = [](std::size_t k) { return platform::MakeColorRef(static_cast<int>(4 * k), 90, 200); };
  ui::CGraphDataObject graph;
  for (std::size_t k = 0; k < kChannels; ++k) {
    ui::SGraphDataSeries record = Record("S" + std::to_string(k), 720, kTenMinutes);
    std::vector<float> values = record.GetValues();
    for (float& v : values) {
      // The sine stays between 2 and 8, so channel k runs between 10k + 2 and 10k + 8. Channel 50
      // has 502 to 508 to itself, no line crosses another, and a count of zero really means a
      // hidden line.
      v += 10.0f * static_cast<float>(k);
    }
    record.SetValues(std::move(values));
    record.m_crColor = colour(k);
    record.m_bInitiallyShown = true;
    graph.m_aSeries.push_back(std::move(record));
  }
  m_plot.ShowGraphData(graph);
  CTripleTSPlotWithLegend& panel = m_plot.GetPanel();
  CTriplePlotLegend& legend = panel.GetLegend();
  // The click has to hit a row that appears after scrolling, where the mapping from control to
  // channel depends on the scroll position. On a larger first page the test would miss that.
  ASSERT_GT(kClicked, static_cast<std::uint64_t>(legend.GetVisibleRowCount()));
  // The pane is drawn anew into its own image for every count, so the result reflects the pane's
  // current state and not what is on the screen. Pixels must match the colour exactly, and those
  // outside the plot rectangle, such as axis labels, are left out.
  const auto pixelsOf = [&](platform::ColorRef wanted) {
    MPlotTimeSeriesWithCommonData& lower = panel.GetPane(Pane::PANE_LOWER);
    platform::CImageDC dc(lower.width(), lower.height());
    lower.Draw(dc);
    const QImage image = dc.GetImage();
    const platform::SPixelRect& area = lower.GetPlotRect();
    int count = 0;
    for (int y = area.nTop; y < area.nBottom; ++y) {
      for (int x = area.nLeft; x < area.nRight; ++x) {
        count += testing::PixelAt(image, x, y) == wanted ? 1 : 0;
      }
    }
    return count;
  };
  EXPECT_GT(pixelsOf(colour(kClicked)), 100);
  // Scrolling to row 48 puts row 50 just below the top of the legend. Its box is fetched after
  // that, and the two assertions make sure that the click goes to a visible, ticked control.
  legend.OnVScroll(CTriplePlotLegend::SCROLL_THUMB, static_cast<int>(kClicked) - 2);
  ui::CColorButton* pBox = legend.GetRowBox(kClicked, Pane::PANE_LOWER);
  ASSERT_TRUE(pBox->isVisible());
  ASSERT_TRUE(pBox->isChecked());
  QTest::mouseClick(pBox, Qt::LeftButton, {}, QPoint(8, 8));
  EXPECT_FALSE(pBox->isChecked());
  EXPECT_EQ(pixelsOf(colour(kClicked)), 0);
  // Its neighbours keep their lines.
  EXPECT_GT(pixelsOf(colour(kClicked - 1)), 100);
  EXPECT_GT(pixelsOf(colour(kClicked + 1)), 100);
  QTest::mouseClick(pBox, Qt::LeftButton, {}, QPoint(8, 8));
  EXPECT_TRUE(pBox->isChecked());
  EXPECT_GT(pixelsOf(colour(kClicked)), 100);
}

TEST_F(TripleTimeSeriesPlot, AFlagNameGivesOneEntryThatSwitchesItsMarksEverywhere) {
  ui::CGraphDataObject graph;
  for (const char* name : {"A", "B"}) {
    graph.m_aSeries.push_back(Record(name, 144, kTenMinutes));
    ui::SGraphDataSeries& record = graph.m_aSeries.back();
    record.m_markup.Add("Icing", testing::kRed, testing::kRed,
                        aeolyx_engine_lib::CSegmentChain(record.m_timeContext, aeolyx_engine_lib::CSegment(3, 9)));
    // Series B gets "Icing" a second time, in another colour. Four marks with two names give two
    // entries, so the name alone decides which entry a mark belongs to.
    record.m_markup.Add(std::string(name) == "A" ? "Tower" : "Icing", testing::kGreen, testing::kGreen,
                        aeolyx_engine_lib::CSegmentChain(record.m_timeContext, aeolyx_engine_lib::CSegment(20, 21)));
  }
  m_plot.ShowGraphData(graph);
  CTripleTSPlotWithLegend& panel = m_plot.GetPanel();
  ASSERT_EQ(panel.GetFlagEntries().size(), 2u);
  EXPECT_EQ(panel.GetFlagEntries()[0].m_sText, "Icing");
  EXPECT_EQ(panel.GetFlagEntries()[1].m_sText, "Tower");
  panel.SetFlagVisible(0, false);
  for (int pane = 0; pane < 3; ++pane) {
    for (std::size_t channel = 0; channel < 2; ++channel) {
      for (const auto& object : panel.GetPane(pane).GetColumnMarkupConst(channel)->GetObjects()) {
        // The switch works on the marks of all panes, including those that show no channel at the
        // moment, so a channel ticked there later comes up with the right marks. "Tower" must stay
        // shown throughout.
        EXPECT_EQ(object.m_bShown, object.m_strLabel != "Icing") << pane << " " << channel;
      }
    }
  }
  EXPECT_EQ(panel.GetLegend().GetShownFlags(), std::vector<int>{1});
  // The shown switch survives as a visibility setting.
  const MPlotTripleTSVisibilitySettings settings = panel.GetVisibilitySettings();
  // The settings store flags by name and not by entry index, so they still fit when a later load
  // lists the flags in another order.
  EXPECT_FALSE(settings.m_commonSeries.IsShown("Icing"));
  EXPECT_TRUE(settings.m_commonSeries.IsShown("Tower"));
}

// Series whose marks of one flag arrive shown and hidden: the flag's entry
// and every one of its marks take the state of the last series' mark; the
// other flag keeps its own.
TEST_F(TripleTimeSeriesPlot, AFlagShownInSomeSeriesTakesTheStateOfItsLastMark) {
  // The three series get the states first, opposite of last, last. For {true, false} that is
  // shown, shown, hidden, and everything ends hidden; for {false, false} it is hidden, shown,
  // hidden, again hidden. Rules such as "the first decides" or "shown if one is shown" would fail
  // here.
  const struct {
    bool first;
    bool last;
  } cases[] = {{true, false}, {false, true}, {false, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + std::to_string(c.last));
    ui::CGraphDataObject graph;
    // The middle one differs from the last: the last decides.
    for (const bool shown : {c.first, !c.last, c.last}) {
      graph.m_aSeries.push_back(Record("S" + std::to_string(graph.m_aSeries.size()), 144, kTenMinutes));
      ui::SGraphDataSeries& record = graph.m_aSeries.back();
      record.m_markup.Add("Icing", testing::kRed, testing::kRed,
                          aeolyx_engine_lib::CSegmentChain(record.m_timeContext, aeolyx_engine_lib::CSegment(3, 9)));
      record.m_markup.GetObjects().back().m_bShown = shown;
      record.m_markup.Add("Tower", testing::kGreen, testing::kGreen,
                          aeolyx_engine_lib::CSegmentChain(record.m_timeContext, aeolyx_engine_lib::CSegment(20, 21)));
    }
    // The cases load on top of each other without clearing the panes, so a flag state left over
    // from the case before would show up as well.
    m_plot.ShowGraphData(graph);
    CTripleTSPlotWithLegend& panel = m_plot.GetPanel();
    ASSERT_EQ(panel.GetFlagEntries().size(), 2u);
    for (int pane = 0; pane < 3; ++pane) {
      for (std::size_t channel = 0; channel < 3; ++channel) {
        for (const auto& object : panel.GetPane(pane).GetColumnMarkupConst(channel)->GetObjects()) {
          EXPECT_EQ(object.m_bShown, object.m_strLabel == "Tower" || c.last) << pane << " " << channel;
        }
      }
    }
    std::vector<int> shownFlags = panel.GetLegend().GetShownFlags();  // a set: its order means nothing
    std::sort(shownFlags.begin(), shownFlags.end());
    EXPECT_EQ(shownFlags, c.last ? (std::vector<int>{0, 1}) : (std::vector<int>{1}));
  }
}

TEST_F(TripleTimeSeriesPlot, AMarkedRangeGoesIntoAShowingPaneOrTheLowerOne) {
  Load(144, kTenMinutes, 2);
  CTripleTSPlotWithLegend& panel = m_plot.GetPanel();
  const CDateRange range(At(2020, 1, 1, 3), At(2020, 1, 1, 5));
  // Now no pane shows a channel. The range still has to be kept somewhere, so it goes to the lower
  // pane, which stays open in that state.
  panel.SetChannelVisible(Pane::PANE_LOWER, 0, false, true);
  std::int32_t state = 7;
  panel.SetMarkedRange(range, state);
  EXPECT_TRUE(panel.GetPane(Pane::PANE_LOWER).IsSelectionShown());
  EXPECT_TRUE(panel.GetMarkedRange() == range);
  // Only the upper pane shows: it gets the range, the others none.
  panel.SetChannelVisible(Pane::PANE_UPPER, 1, true, true);
  panel.SetMarkedRange(range, state);
  EXPECT_TRUE(panel.GetPane(Pane::PANE_UPPER).IsSelectionShown());
  // Setting the range again moves it: the upper pane takes it over and the lower one lets its own
  // go. GetMarkedRange finds it in whichever pane holds it, so callers need not know the pane.
  EXPECT_FALSE(panel.GetPane(Pane::PANE_LOWER).IsSelectionShown());
  EXPECT_TRUE(panel.GetMarkedRange() == range);
}

TEST_F(TripleTimeSeriesPlot, ShadedRangesColoursAndUnitTitlesReachEveryPane) {
  Load(144, kTenMinutes, 2);
  CTripleTSPlotWithLegend& panel = m_plot.GetPanel();
  const std::vector<CDateRange> ranges = {CDateRange(At(2020, 1, 1, 2), At(2020, 1, 1, 4))};
  // One range with two colours does not match up, and the call is then ignored as a whole. The
  // next call has one colour for one range and is accepted.
  panel.SetShadedRanges(ranges, {testing::kGreen, testing::kRed});
  EXPECT_TRUE(panel.GetPane(Pane::PANE_MIDDLE).m_aHighlightedRanges.empty());
  panel.SetShadedRanges(ranges, {testing::kGreen});
  panel.SetChannelColours({testing::kRed, testing::kGreen});
  panel.AddAxisTitleForUnits("m/s", "Wind speed");
  panel.SetChannelVisible(Pane::PANE_LOWER, 1, true, true);
  for (int pane = 0; pane < 3; ++pane) {
    const MPlotTimeSeriesWithCommonData& p = panel.GetPane(pane);
    EXPECT_TRUE(p.m_bShowDateRangeBands);
    ASSERT_EQ(p.m_aHighlightedRanges.size(), 1u);
    EXPECT_EQ(p.GetSeriesColor(1), testing::kGreen);
  }
  // The title is found through the units "m/s" that Record gives every channel by default. rfind
  // with position 0 tests for a beginning, so text after "Wind speed" is allowed.
  EXPECT_EQ(panel.GetPane(Pane::PANE_LOWER).GetYAxisTitle().rfind("Wind speed", 0), 0u)
      << panel.GetPane(Pane::PANE_LOWER).GetYAxisTitle();
}

// ---- Loading real files ----

class TripleTimeSeriesPlotFiles : public TripleTimeSeriesPlot {
 protected:
  // A second import adds a dataset to the same workbook. Tests keep the returned reference across
  // it, so datasets must stay where they are while the workbook grows.
  aeolyx_engine_lib::CDataset& Import(const std::string& file) {
    return ui::testing::ImportAsDataset(m_workbook, aeolyx_engine_lib::testing::TestDataPath(file));
  }
  std::vector<std::string> ChannelNames() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < m_plot.GetPanel().GetChannelCount(); ++i) {
      names.push_back(m_plot.GetPanel().GetLegend().GetChannelName(i));
    }
    return names;
  }
  // The first column of the frame with this ID.
  static aeolyx_engine_lib::CDataColumn& Column(aeolyx_engine_lib::CDataset& dataset, const std::string& id) {
    aeolyx_engine_lib::CDataColumn* pColumn = dataset.m_pDataFrame->FindColumnByID(id);
    EXPECT_NE(pColumn, nullptr) << id;
    return *pColumn;
  }
  aeolyx_engine_lib::CWorkbook m_workbook;
  // Settings without saved choices. Tests that restore a look pass the result of
  // GetVisibilitySettings instead.
  MPlotTripleTSVisibilitySettings m_visibility;
};

TEST_F(TripleTimeSeriesPlotFiles, ChannelNamesCarryTheFrameOnlyWithSeveralDatasets) {
  aeolyx_engine_lib::CDataset& mast = Import("generic/mast_10min_demo.csv");
  m_plot.ShowWorkbook(m_workbook, nullptr, m_visibility, {}, "", false);
  const std::vector<std::string> one = ChannelNames();
  ASSERT_FALSE(one.empty());
  // With a single dataset the short label is enough. As soon as there are two, every label carries
  // its frame, since both may have a column of the same name.
  EXPECT_EQ(one.front(), Column(mast, "Spd80mN").GetLabel(false));
  Import("campbell/toa5_mast_demo.csv");
  m_plot.ShowWorkbook(m_workbook, nullptr, m_visibility, {}, "", false);
  const std::vector<std::string> two = ChannelNames();
  EXPECT_GT(two.size(), one.size());
  EXPECT_EQ(two.front(), Column(mast, "Spd80mN").GetLabel(true));
  EXPECT_NE(two.front(), one.front());
  // One heading per dataset, at its first channel.
  const auto& rows = m_plot.GetPanel().GetLegend().GetRows();
  EXPECT_EQ(rows[0].m_eKind, CTriplePlotLegend::CLegendSlot::KIND_HEADING);
  // Headings take rows of their own: row 0 is the first heading, rows 1 to one.size() are its
  // channels, and the second heading follows at one.size() + 1. Row numbers and channel numbers
  // therefore differ.
  EXPECT_EQ(rows[one.size() + 1].m_eKind, CTriplePlotLegend::CLegendSlot::KIND_HEADING);
  // The list has not been emptied since SetUp, so its first entry comes from the first load: the
  // owner hears of the clearing before it hears of new channels.
  EXPECT_EQ(m_owner.m_calls.front(), "cleared");
}

// The status text and one progress step per dataset or per column reach a
// receiver that listens.
class CLoadingReceiver final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& text, bool) override { m_texts.push_back(text); }
  // The receiver names the thread it was created on. The test also loads on that thread, so its
  // lists need no locking.
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  void OnTaskFinished(const callbacks::CProgressTask& task) override {
    m_tasks.push_back(task.GetTaskName());
  }
  std::vector<std::string> m_texts;
  std::vector<std::string> m_tasks;
  std::thread::id m_owner = std::this_thread::get_id();
};

TEST_F(TripleTimeSeriesPlotFiles, LoadingTellsAListeningReceiver) {
  aeolyx_engine_lib::CDataset& mast = Import("generic/mast_10min_demo.csv");
  auto receiver = std::make_shared<CLoadingReceiver>();
  m_plot.ShowWorkbook(m_workbook, nullptr, m_visibility, receiver, "", false);
  EXPECT_EQ(receiver->m_texts, std::vector<std::string>{"Constructing time series graph"});
  m_plot.ShowDataFrame(*mast.m_pDataFrame, m_visibility, receiver, false);
  // There is one finished task for each of the two loads, the workbook's and the frame's. The
  // steps inside a task do not appear in this list.
  EXPECT_EQ(receiver->m_tasks, (std::vector<std::string>{"Adding data to time series graph",
                                                         "Adding data to time series graph"}));
  // Nobody listening is fine too.
  m_plot.ShowWorkbook(m_workbook, nullptr, m_visibility, {}, "", false);
  EXPECT_GT(m_plot.GetPanel().GetChannelCount(), 0u);
}

TEST_F(TripleTimeSeriesPlotFiles, CategoriesGoToMeanColumnsByType) {
  aeolyx_engine_lib::CDataset& mast = Import("generic/mast_10min_demo.csv");
  m_plot.ShowDataFrame(*mast.m_pDataFrame, m_visibility, {}, true);
  const CTriplePlotLegend& legend = m_plot.GetPanel().GetLegend();
  const std::vector<std::string> names = ChannelNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const aeolyx_engine_lib::CDataColumn* pColumn = mast.m_pDataFrame->GetColumns()[i];
    // AssignTypeCategory answers -1 when no category fits, but the legend stores category numbers
    // from 0, so such columns end up in category 0. Channel i is column i of the frame here.
    EXPECT_EQ(legend.GetChannelCategory(i), std::max(0, AssignTypeCategory(pColumn->GetType(), pColumn->GetSubtype())))
        << names[i];
  }
  const struct {
    // The category depends on both numbers: type 3 gives category 2 with subtype 1, but -1 with
    // subtypes 2 and 4. Type 23 has no category even with subtype 1.
    std::int32_t m_iType, m_iSubtype, m_iCategory;
  } cases[] = {{3, 1, 2}, {5, 1, 3}, {6, 1, 4}, {9, 1, 1}, {1, 1, 6}, {13, 1, 13}, {22, 1, 22},
               {23, 1, -1}, {3, 2, -1}, {3, 4, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(AssignTypeCategory(c.m_iType, c.m_iSubtype), c.m_iCategory) << c.m_iType << "/" << c.m_iSubtype;
  }
  // A type code alone, whatever the subtype; 0 where no category groups it.
  const struct {
    // Unlike the function above, this one answers 0 and not -1 when nothing fits, so its result
    // can be used as an index without a check. Negative and unknown types give 0 as well.
    std::int32_t m_iType, m_iChannel;
  } channels[] = {{3, 2}, {5, 3}, {9, 1}, {12, 5}, {2, 7}, {11, 12}, {13, 13}, {22, 22}, {23, 0}, {0, 0}, {-3, 0}};
  for (const auto& c : channels) {
    EXPECT_EQ(ColumnTypeToTripleTSChannel(c.m_iType), c.m_iChannel) << c.m_iType;
  }
  // The frame's heading with its dataset.
  EXPECT_EQ(legend.GetHeadingButton(0)->GetCaption(),
            mast.m_pDataFrame->GetMetadata().m_sNickname + " (" + mast.m_sDatasetID + ")");
}

TEST_F(TripleTimeSeriesPlotFiles, AHighlightedDatasetLiesOverTheOthersInGrey) {
  aeolyx_engine_lib::CDataset& mast = Import("generic/mast_10min_demo.csv");
  aeolyx_engine_lib::CDataset& other = Import("campbell/toa5_mast_demo.csv");
  aeolyx_engine_lib::CDataFrame& frame = *mast.m_pDataFrame;
  frame.GetFlagManagerForWriting(aeolyx_engine_lib::TestWriteKey())
      .AddFlagIfNew(aeolyx_engine_lib::CFlag("Rime on cups", 0x0000FF, true, false, ""));
  Column(mast, "Spd80mN")
      .GetFlaggedSegmentsForWriting(aeolyx_engine_lib::TestWriteKey())
      .SetChain("Rime on cups", aeolyx_engine_lib::CSegmentChain(frame, aeolyx_engine_lib::CSegment(4, 8)));
  m_plot.ShowWorkbook(m_workbook, nullptr, m_visibility, {}, other.m_sDatasetID, false);
  CTripleTSPlotWithLegend& panel = m_plot.GetPanel();
  const std::size_t mastColumns = frame.GetColumns().size();
  // The reference is taken once and read again after each reload below, so a load refills the
  // panes and does not replace them.
  const MPlotTimeSeriesWithCommonData& lower = panel.GetPane(Pane::PANE_LOWER);
  EXPECT_EQ(lower.GetSeriesColor(0), 0xD1D1D1u);
  // Channels follow the order of the datasets, so index mastColumns is the first channel of the
  // second dataset, the highlighted one.
  EXPECT_NE(lower.GetSeriesColor(mastColumns), 0xD1D1D1u);
  const ui::CDataColumnMarkup* pMarkup = lower.GetColumnMarkupConst(0);
  ASSERT_EQ(pMarkup->GetObjects().size(), 1u);
  EXPECT_EQ(pMarkup->GetObjects()[0].m_crPrimary, 0x0000FFu);
  // A mark keeps the flag's own colour as its first colour, while the second turns grey with its
  // dataset. That way flags stay recognisable on a greyed line.
  EXPECT_EQ(pMarkup->GetObjects()[0].m_crSecondary, 0xD1D1D1u);
  // Shades of the dataset's colour, darker to lighter.
  m_plot.ShowWorkbook(m_workbook, nullptr, m_visibility, {}, "", true);
  const std::vector<std::uint32_t> shades =
      utilities::GetColorShades(frame.GetMetadata().m_crColor, mastColumns);
  EXPECT_EQ(lower.GetSeriesColor(0), shades.front());
  EXPECT_EQ(lower.GetSeriesColor(mastColumns - 1), shades.back());
  // Flags and colours again, in the same channel order.
  const std::vector<std::string> names = ChannelNames();
  // The highlight moves to the first dataset without a full load. Its mark gets the flag colour
  // back and the other dataset turns grey, while channel order and names must stay as they were,
  // since colours and marks are assigned by index.
  m_plot.UpdateWorkbookFlags(m_workbook, nullptr, {}, mast.m_sDatasetID, false);
  EXPECT_EQ(ChannelNames(), names);
  EXPECT_EQ(lower.GetSeriesColor(mastColumns), 0xD1D1D1u);
  EXPECT_EQ(lower.GetColumnMarkupConst(0)->GetObjects()[0].m_crSecondary, 0x0000FFu);
}

// A flag hidden in graphs gives no marks and its steps are not drawn; flag
// IDs match the frame's flags ignoring case.
TEST_F(TripleTimeSeriesPlotFiles, FlagsShownInGraphsMarkHiddenOnesCutTheLine) {
  aeolyx_engine_lib::CDataset& mast = Import("generic/mast_10min_demo.csv");
  aeolyx_engine_lib::CDataFrame& frame = *mast.m_pDataFrame;
  aeolyx_engine_lib::CFlagManager& flags = frame.GetFlagManagerForWriting(aeolyx_engine_lib::TestWriteKey());
  flags.AddFlagIfNew(aeolyx_engine_lib::CFlag("Tower", 0x00FF00, true, false, ""));
  flags.AddFlagIfNew(aeolyx_engine_lib::CFlag("Hidden", 0xFF0000, false, false, ""));
  auto& chains = Column(mast, "Spd60mN").GetFlaggedSegmentsForWriting(aeolyx_engine_lib::TestWriteKey());
  // The chain is stored as "TOWER" while the flag is called "Tower". The two still belong
  // together, and the mark takes its label from the chain's spelling.
  chains.SetChain("TOWER", aeolyx_engine_lib::CSegmentChain(frame, aeolyx_engine_lib::CSegment(10, 12)));
  chains.SetChain("Hidden", aeolyx_engine_lib::CSegmentChain(frame, aeolyx_engine_lib::CSegment(30, 39)));
  const std::vector<const aeolyx_engine_lib::CDataColumn*> columns = {&Column(mast, "Spd60mN"), &Column(mast, "Spd40mN")};
  m_plot.ShowColumns(columns, m_visibility, true);
  const MPlotTimeSeriesWithCommonData& lower = m_plot.GetLowerPane();
  const ui::CDataColumnMarkup* pMarkup = lower.GetColumnMarkupConst(0);
  ASSERT_EQ(pMarkup->GetObjects().size(), 1u);
  EXPECT_EQ(pMarkup->GetObjects()[0].m_strLabel, "TOWER");
  const aeolyx_engine_lib::CSegmentChain& drawn = lower.GetSeriesSegmentChain(0);
  // Step 11 lies under "Tower", which is shown in graphs: it is marked and the line goes on. Steps
  // 30 to 39 lie under the hidden flag and are cut out, both ends included, and the line resumes
  // at 40.
  EXPECT_TRUE(drawn.ContainsTimeStep(11));
  EXPECT_FALSE(drawn.ContainsTimeStep(30));
  EXPECT_FALSE(drawn.ContainsTimeStep(39));
  EXPECT_TRUE(drawn.ContainsTimeStep(40));
  // The cut belongs to the flagged column. The second column has no flags and keeps its line
  // through the same steps.
  EXPECT_TRUE(lower.GetSeriesSegmentChain(1).ContainsTimeStep(35));
  // Asked for, the hidden flag marks too.
  ui::CDataColumnMarkup all;
  BuildFlagMarkup(Column(mast, "Spd60mN"), all, true, false);
  EXPECT_EQ(all.GetObjects().size(), 2u);
}

TEST_F(TripleTimeSeriesPlotFiles, ColumnsOfTwoFramesGetAHeadingEachAndAnEmptyListChangesNothing) {
  aeolyx_engine_lib::CDataset& mast = Import("generic/mast_10min_demo.csv");
  aeolyx_engine_lib::CDataset& other = Import("campbell/toa5_mast_demo.csv");
  const std::vector<const aeolyx_engine_lib::CDataColumn*> columns = {
      mast.m_pDataFrame->GetColumns()[0], mast.m_pDataFrame->GetColumns()[1], other.m_pDataFrame->GetColumns()[0]};
  m_plot.ShowColumns(columns, m_visibility, false);
  const CTriplePlotLegend& legend = m_plot.GetPanel().GetLegend();
  std::string kinds;
  for (const auto& slot : legend.GetRows()) {
    kinds += slot.m_eKind == CTriplePlotLegend::CLegendSlot::KIND_HEADING ? 'H' : 'c';
  }
  // H is a heading and c a channel. A new heading starts where the frame changes in the list: two
  // columns of the first frame, then one of the second.
  EXPECT_EQ(kinds, "HccHc");
  EXPECT_EQ(legend.GetCategoryCount(), 0u);
  m_owner.m_calls.clear();
  m_plot.ShowColumns({}, m_visibility, true);
  m_plot.ShowNamedColumns({}, m_visibility);
  // An empty list is turned down before anything is cleared, so the owner hears nothing and the
  // three channels of the last load remain.
  EXPECT_TRUE(m_owner.m_calls.empty());
  EXPECT_EQ(m_plot.GetPanel().GetChannelCount(), 3u);
}

// What the panes draw is a figure of the selection until the window says
// it draws the records as measured, and again after each load: a
// synthesis or a reconstruction shown here is judged as drawn from what
// the filter let through.
TEST_F(TripleTimeSeriesPlotFiles, ChannelsStandWithoutDataOnlyWhileTheWindowMarksThemAsMeasured) {
  aeolyx_engine_lib::CDataset& mast = Import("generic/mast_10min_demo.csv");
  const std::vector<const aeolyx_engine_lib::CDataColumn*> columns = {mast.m_pDataFrame->GetColumns()[0],
                                                                      mast.m_pDataFrame->GetColumns()[1]};
  // The lambda collects the mark from every channel of every pane, hidden ones included. A pane
  // that was forgotten when marking would show up as a differing entry.
  const auto marks = [this] {
    std::vector<bool> marked;
    for (int nPane = 0; nPane < CTripleTSPlotWithLegend::kPanes; ++nPane) {
      const auto& channels = m_plot.GetPanel().GetPane(nPane).GetCurvilinearSettings().m_channels;
      for (const CChannelPropertiesMPlot& channel : channels) {
        marked.push_back(channel.m_bStandsWithoutData);
      }
    }
    return marked;
  };
  m_plot.ShowColumns(columns, m_visibility, true);
  // Two empty vectors would compare equal and the check below would say nothing, so there must be
  // channels first.
  ASSERT_FALSE(marks().empty());
  EXPECT_EQ(marks(), std::vector<bool>(marks().size(), false));
  m_plot.MarkChannelsAsMeasured();
  EXPECT_EQ(marks(), std::vector<bool>(marks().size(), true));
  m_plot.ShowNamedColumns({{columns[0], "first", 0}}, m_visibility);
  ASSERT_FALSE(marks().empty());
  EXPECT_EQ(marks(), std::vector<bool>(marks().size(), false));
}

TEST_F(TripleTimeSeriesPlotFiles, PaneSettingsAndVisibilitySurviveAReload) {
  aeolyx_engine_lib::CDataset& mast = Import("generic/mast_10min_demo.csv");
  m_plot.ShowDataFrame(*mast.m_pDataFrame, m_visibility, {}, false);
  CTripleTSPlotWithLegend& panel = m_plot.GetPanel();
  panel.SetChannelVisible(Pane::PANE_UPPER, 2, true, true);
  panel.SetChannelVisible(Pane::PANE_LOWER, 3, true, true);
  panel.GetPane(Pane::PANE_MIDDLE).GetSettings().m_crBackground = 0x123456;
  // The settings are taken after all changes, because they are a copy of the state at that moment
  // and do not follow later ones.
  const MPlotTripleTSVisibilitySettings saved = panel.GetVisibilitySettings();
  m_plot.ShowDataFrame(*mast.m_pDataFrame, saved, {}, false);
  EXPECT_TRUE(panel.GetPane(Pane::PANE_UPPER).GetSeries()[2].bShown);
  EXPECT_TRUE(panel.GetPane(Pane::PANE_LOWER).GetSeries()[3].bShown);
  // Visibility is kept per pane: channel 2 was shown in the upper pane and must not turn up in the
  // lower one. The legend's box has to agree with the pane after the reload.
  EXPECT_FALSE(panel.GetPane(Pane::PANE_LOWER).GetSeries()[2].bShown);
  EXPECT_EQ(panel.GetPane(Pane::PANE_MIDDLE).GetSettings().m_crBackground, 0x123456u);
  EXPECT_TRUE(panel.GetLegend().GetRowBox(2, Pane::PANE_UPPER)->isChecked());
}

// A workbook shown with saved settings is laid out once, as a fresh layout
// and refresh would lay it out, and a reload draws it again the same: panes,
// legend rows, headings and colours.
TEST_F(TripleTimeSeriesPlotFiles, AWorkbookShownWithSettingsLooksAsLaidOutAfreshAndTheSameOnAReload) {
  Import("generic/mast_10min_demo.csv");
  Import("campbell/toa5_mast_demo.csv");
  m_plot.ShowWorkbook(m_workbook, nullptr, m_visibility, {}, "", false);
  CTripleTSPlotWithLegend& panel = m_plot.GetPanel();
  panel.SetChannelVisible(Pane::PANE_UPPER, 2, true, true);
  panel.SetChannelVisible(Pane::PANE_MIDDLE, 5, true, true);
  panel.SetChannelVisible(Pane::PANE_LOWER, 0, false, true);
  const MPlotTripleTSVisibilitySettings saved = panel.GetVisibilitySettings();
  // Another look in between, so the reload has something to undo.
  m_plot.ShowWorkbook(m_workbook, nullptr, m_visibility, {}, "", true);
  m_plot.ShowWorkbook(m_workbook, nullptr, saved, {}, "", false);
  // The comparison by image covers the upper and the middle pane only if they are open, so their
  // heights are checked first.
  ASSERT_GT(panel.GetPane(Pane::PANE_UPPER).height(), 0);
  ASSERT_GT(panel.GetPane(Pane::PANE_MIDDLE).height(), 0);
  const QImage shown = panel.grab().toImage();
  panel.RefreshPlots();
  panel.RecalcLayout();
  // A second refresh and layout must change no pixel. A difference would mean that the load had
  // stopped before its layout was settled, for instance with margins still from an earlier pass.
  EXPECT_EQ(panel.grab().toImage(), shown);
  m_plot.ShowWorkbook(m_workbook, nullptr, saved, {}, "", false);
  EXPECT_EQ(panel.grab().toImage(), shown);
}

// Columns to draw but none ticked: the one pane shown says how to draw
// them instead of showing empty axes; a ticked column takes the text away.
TEST_F(TripleTimeSeriesPlotFiles, WithNoColumnTickedThePaneSaysHowToDrawOne) {
  Import("generic/mast_10min_demo.csv");
  m_plot.ShowWorkbook(m_workbook, nullptr, m_visibility, {}, "", false);
  CTripleTSPlotWithLegend& panel = m_plot.GetPanel();
  for (int pane = Pane::PANE_UPPER; pane <= Pane::PANE_LOWER; ++pane) {
    // The list is copied, because hiding a channel changes the pane's own list while the loop runs
    // over it.
    const std::vector<std::size_t> shown = panel.GetPane(pane).GetShownOrder();
    for (const std::size_t channel : shown) {
      panel.SetChannelVisible(pane, channel, false, true);
    }
  }
  const plotting::MPlot& lower = panel.GetPane(Pane::PANE_LOWER);
  EXPECT_NE(lower.GetNothingToShowReason().find("tick a column"), std::string::npos);
  panel.SetChannelVisible(Pane::PANE_MIDDLE, 1, true, true);
  // The ticked column is in the middle pane, yet the lower pane loses its text. The hint depends
  // on all three panes together and comes back when the last column is unticked.
  EXPECT_TRUE(lower.GetNothingToShowReason().empty());
  panel.SetChannelVisible(Pane::PANE_MIDDLE, 1, false, true);
  EXPECT_FALSE(lower.GetNothingToShowReason().empty());
}

// Each loading hands every pane each channel's own values and the range of
// them, missing values left out: checked against the columns themselves.
TEST_F(TripleTimeSeriesPlotFiles, EachChannelHasItsColumnsValuesAndTheirRange) {
  aeolyx_engine_lib::CDataset& mast = Import("generic/mast_10min_demo.csv");
  aeolyx_engine_lib::CDataset& other = Import("campbell/toa5_mast_demo.csv");
  // A column without a value gets the empty range, 0 to 1.
  std::vector<float>& empty =
      Column(mast, "Spd40mN").GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
  // -999999 is the marker for a missing value. Filling the column before the loads gives every one
  // of the three checks a channel without a single usable value.
  std::fill(empty.begin(), empty.end(), -999999.0f);
  std::vector<const aeolyx_engine_lib::CDataColumn*> all;
  for (const aeolyx_engine_lib::CDataset* pDataset : {&mast, &other}) {
    for (const aeolyx_engine_lib::CDataColumn* pColumn : pDataset->m_pDataFrame->GetColumns()) {
      all.push_back(pColumn);
    }
  }
  // The channels of a workbook or a frame are found by their names and
  // values (two columns may share a name); a list keeps its order.
  const auto check = [&](const char* what, bool withFrames, bool inListOrder) {
    CTripleTSPlotWithLegend& panel = m_plot.GetPanel();
    ASSERT_GT(panel.GetChannelCount(), 1u) << what;
    bool metEmpty = false;
    for (std::size_t i = 0; i < panel.GetChannelCount(); ++i) {
      const std::string name = panel.GetLegend().GetChannelName(i);
      // The order of channels need not match the list built here, so the column is searched by
      // label and values together. A label alone could hit the wrong one of two columns with the
      // same name.
      const auto found =
          inListOrder ? all.begin() + static_cast<std::ptrdiff_t>(i)
                      : std::find_if(all.begin(), all.end(), [&](const aeolyx_engine_lib::CDataColumn* pColumn) {
                          return pColumn->GetLabel(withFrames) == name &&
                                 pColumn->GetValues() == panel.GetPane(Pane::PANE_LOWER).GetYValueList(i);
                        });
      ASSERT_NE(found, all.end()) << what << " " << name;
      const std::vector<float>& values = (*found)->GetValues();
      float lo = std::numeric_limits<float>::infinity();
      // Starting from plus and minus infinity, lo stays above hi if no usable value turns up. That
      // is how a column without data is recognised and given the range 0 to 1; an ordinary column
      // has lo at or below hi.
      float hi = -lo;
      for (const float v : values) {
        if (v != -999999.0f && !std::isnan(v)) {
          lo = std::min(lo, v);
          hi = std::max(hi, v);
        }
      }
      if (lo > hi) {
        metEmpty = true;
        lo = 0.0f;
        hi = 1.0f;
      }
      for (int pane = 0; pane < CTripleTSPlotWithLegend::kPanes; ++pane) {
        const MPlotTimeSeriesWithCommonData& p = panel.GetPane(pane);
        EXPECT_EQ(p.GetYValueList(i), values) << what << " " << name;
        EXPECT_EQ(p.GetSeries()[i].fDataMin, lo) << what << " " << name << " pane " << pane;
        EXPECT_EQ(p.GetSeries()[i].fDataMax, hi) << what << " " << name << " pane " << pane;
      }
    }
    // Makes sure that the column without values was among the channels, otherwise its special
    // range would have gone unchecked.
    EXPECT_TRUE(metEmpty) << what;
  };
  m_plot.ShowWorkbook(m_workbook, nullptr, m_visibility, {}, "", false);
  check("workbook", true, false);
  m_plot.ShowDataFrame(*mast.m_pDataFrame, m_visibility, {}, true);
  check("frame", false, false);
  m_plot.ShowColumns(all, m_visibility, true);
  ASSERT_EQ(m_plot.GetPanel().GetChannelCount(), all.size());
  check("columns", true, true);
}

// The panes read the columns' own arrays. Each way of writing a shown
// column gives the column new values while the panes keep drawing the old
// ones (nothing written into an array they share), until the reload shows
// the new ones.
TEST_F(TripleTimeSeriesPlotFiles, AWriteToAShownColumnReachesThePanesOnlyByTheReload) {
  aeolyx_engine_lib::CDataset& mast = Import("generic/mast_10min_demo.csv");
  // Each writer is a column and one way of changing it. The lambdas capture nothing, so they
  // convert to plain function pointers, and each way gets its own column so that one failing does
  // not hide another.
  struct SWriter {
    const char* m_szColumn;
    void (*m_pfWrite)(aeolyx_engine_lib::CDataColumn&);
  };
  const SWriter writers[] = {
      {"Spd80mN",
       [](aeolyx_engine_lib::CDataColumn& c) {
         aeolyx_engine_lib::CDataColumnChangerForSettingDataPoints changer(c);
         changer.GetValues()[3] += 5.0f;
       }},
      {"Spd60mN",
       [](aeolyx_engine_lib::CDataColumn& c) {
         aeolyx_engine_lib::CDataColumnChangerForConfigChanges(c).ScaleUsableValues(2.0f);
       }},
      {"Spd40mN",
       [](aeolyx_engine_lib::CDataColumn& c) {
         aeolyx_engine_lib::CDataColumnChangerForConfigChanges(c).FillValues(c.GetValues().size(), 1.5f);
       }},
      {"T2m",
       [](aeolyx_engine_lib::CDataColumn& c) {
         c.GetValuesForWriting(aeolyx_engine_lib::TestWriteKey())[0] = -40.0f;
       }},
  };
  m_plot.ShowWorkbook(m_workbook, nullptr, m_visibility, {}, "", false);
  CTripleTSPlotWithLegend& panel = m_plot.GetPanel();
  const auto channelOf = [&](const aeolyx_engine_lib::CDataColumn& column) {
    for (std::size_t i = 0; i < panel.GetChannelCount(); ++i) {
      if (panel.GetLegend().GetChannelName(i) == column.GetLabel(false)) {
        return i;
      }
    }
    ADD_FAILURE() << column.GetID();
    return std::size_t{0};
  };
  std::vector<std::vector<float>> before;
  for (const SWriter& w : writers) {
    const aeolyx_engine_lib::CDataColumn& column = Column(mast, w.m_szColumn);
    const std::vector<float>& shown = panel.GetPane(Pane::PANE_LOWER).GetYValueList(channelOf(column));
    // Equal addresses show that the pane and the column use one array. This is what makes the test
    // meaningful: a pane with its own copy could not notice a write at all.
    EXPECT_EQ(shown.data(), column.GetValues().data()) << w.m_szColumn << ": shared, not copied";
    // This makes a real copy of the values. A reference into the shared array could change along
    // with it and would then prove nothing.
    before.push_back(shown);
  }
  for (const SWriter& w : writers) {
    w.m_pfWrite(Column(mast, w.m_szColumn));
  }
  for (std::size_t k = 0; k < std::size(writers); ++k) {
    const aeolyx_engine_lib::CDataColumn& column = Column(mast, writers[k].m_szColumn);
    // First the column itself must have changed, then the panes must still hold the old values.
    // Both are possible together only if the writer gives the column a new array before it changes
    // anything.
    ASSERT_NE(column.GetValues(), before[k]) << writers[k].m_szColumn << ": the writer wrote";
    for (int pane = 0; pane < CTripleTSPlotWithLegend::kPanes; ++pane) {
      EXPECT_EQ(panel.GetPane(pane).GetYValueList(channelOf(column)), before[k]) << writers[k].m_szColumn;
    }
  }
  m_plot.ShowWorkbook(m_workbook, nullptr, m_visibility, {}, "", false);
  for (const SWriter& w : writers) {
    const aeolyx_engine_lib::CDataColumn& column = Column(mast, w.m_szColumn);
    EXPECT_EQ(panel.GetPane(Pane::PANE_LOWER).GetYValueList(channelOf(column)), column.GetValues()) << w.m_szColumn;
  }
}

// The panes share their left margin whatever the order of their layouts: a
// load whose lower pane's labels grow wider than the last load's moves the
// upper pane's plot area with it.
TEST_F(TripleTimeSeriesPlotFiles, PanesLineUpWhenTheLowerPanesLabelsGrowOnAReload) {
  aeolyx_engine_lib::CDataset& mast = Import("generic/mast_10min_demo.csv");
  for (float& v : Column(mast, "Spd40mN").GetValuesForWriting(aeolyx_engine_lib::TestWriteKey())) {
    // Multiplying makes the axis labels several digits wider. Missing values keep their marker,
    // since a scaled marker would count as an ordinary value and distort the axis.
    v = v == -999999.0f ? v : 123456.0f * v;
  }
  m_plot.ShowWorkbook(m_workbook, nullptr, m_visibility, {}, "", false);
  CTripleTSPlotWithLegend& panel = m_plot.GetPanel();
  const std::vector<std::string> names = ChannelNames();
  const auto wide = static_cast<std::uint64_t>(
      std::find(names.begin(), names.end(), Column(mast, "Spd40mN").GetLabel(false)) - names.begin());
  const auto narrow = static_cast<std::uint64_t>(
      std::find(names.begin(), names.end(), Column(mast, "Spd80mN").GetLabel(false)) - names.begin());
  // A failed search gives names.size(), so these two checks catch a missing column before its
  // index is used.
  ASSERT_LT(wide, names.size());
  ASSERT_LT(narrow, names.size());
  // Shown settings: the narrow channel alone in the lower pane, then the
  // narrow one above the wide one.
  for (std::uint64_t i = 0; i < names.size(); ++i) {
    panel.SetChannelVisible(Pane::PANE_LOWER, i, i == narrow, false);
  }
  const MPlotTripleTSVisibilitySettings narrowBelow = panel.GetVisibilitySettings();
  panel.SetChannelVisible(Pane::PANE_UPPER, narrow, true, false);
  panel.SetChannelVisible(Pane::PANE_LOWER, narrow, false, false);
  panel.SetChannelVisible(Pane::PANE_LOWER, wide, true, false);
  const MPlotTripleTSVisibilitySettings wideBelow = panel.GetVisibilitySettings();
  // The order of the two loads matters. The narrow labels come first, so that the panes hold a
  // small margin when the second load needs a larger one; an upper pane that kept the old margin
  // would then be out of line.
  m_plot.ShowWorkbook(m_workbook, nullptr, narrowBelow, {}, "", false);
  const int narrowLeft = panel.GetPane(Pane::PANE_LOWER).GetPlotRect().nLeft;
  m_plot.ShowWorkbook(m_workbook, nullptr, wideBelow, {}, "", false);
  const int wideLeft = panel.GetPane(Pane::PANE_LOWER).GetPlotRect().nLeft;
  // The labels must really have grown, otherwise the panes would line up whether or not the margin
  // is shared.
  ASSERT_GT(wideLeft, narrowLeft);
  EXPECT_EQ(panel.GetPane(Pane::PANE_UPPER).GetPlotRect().nLeft, wideLeft);
  EXPECT_EQ(panel.GetPane(Pane::PANE_UPPER).GetPlotRect().nRight, panel.GetPane(Pane::PANE_LOWER).GetPlotRect().nRight);
}

// What the legend shows: each shown control's text (boxes none), place and
// check state, top to bottom.
std::vector<std::string> ShownLegend(CTripleTimeSeriesPlot& plot) {
  std::vector<std::pair<std::pair<int, int>, std::string>> shown;
  for (const QWidget* pWidget : plot.GetPanel().GetLegend().findChildren<QWidget*>()) {
    if (!pWidget->isVisible()) {
      // Controls from an earlier, longer list may still exist but be hidden. What counts is what
      // the user sees.
      continue;
    }
    std::string text;
    if (const auto* pLabel = dynamic_cast<const ui::CColorStatic*>(pWidget)) {
      text = pLabel->text().toStdString();
    } else if (const auto* pHeading = dynamic_cast<const CBevelLineButton*>(pWidget)) {
      text = "heading " + pHeading->GetCaption() + (pHeading->isChecked() ? " on" : " off");
    } else if (const auto* pBox = dynamic_cast<const ui::CColorButton*>(pWidget)) {
      text = std::string("box ") + (pBox->isChecked() ? "on" : "off") + (pBox->isEnabled() ? "" : " disabled");
    } else {
      text = "other";
    }
    const QRect r = pWidget->geometry();
    // Top comes before left in the sort key, so the list reads row by row, and the order in which
    // the controls were created does not affect the comparison.
    shown.push_back({{r.top(), r.left()},
                     text + " @" + std::to_string(r.left()) + "," + std::to_string(r.top()) + " " +
                         std::to_string(r.width()) + "x" + std::to_string(r.height())});
  }
  std::sort(shown.begin(), shown.end());
  std::vector<std::string> texts;
  for (const auto& entry : shown) {
    texts.push_back(entry.second);
  }
  return texts;
}

// A viewer loaded again shows the legend a fresh viewer shows for the same
// workbook: after a workbook of other columns, after one with fewer rows,
// and after the same workbook again.
TEST_F(TripleTimeSeriesPlotFiles, AReloadShowsTheLegendOfAFreshViewer) {
  Import("generic/mast_10min_demo.csv");
  Import("campbell/toa5_mast_demo.csv");
  aeolyx_engine_lib::CWorkbook single;
  ui::testing::ImportAsDataset(single, aeolyx_engine_lib::testing::TestDataPath("campbell/toa5_mast_demo.csv"));
  const auto fresh = [this](const aeolyx_engine_lib::CWorkbook& workbook) {
    CTripleTimeSeriesPlot plot;
    // Positions and sizes are part of the compared text, so both viewers need the same size.
    plot.resize(m_plot.size());
    plot.show();
    plot.ShowWorkbook(workbook, nullptr, m_visibility, {}, "", false);
    return ShownLegend(plot);
  };
  const std::vector<std::string> both = fresh(m_workbook);
  const std::vector<std::string> one = fresh(single);
  ASSERT_NE(both, one);
  // The sequence covers each kind of reload: two datasets, then fewer rows, the same again, more
  // rows, and the same again. Controls left over or missing after any of them would differ from
  // the fresh viewer.
  for (const auto* pWorkbook : {&m_workbook, &single, &single, &m_workbook, &m_workbook}) {
    m_plot.ShowWorkbook(*pWorkbook, nullptr, m_visibility, {}, "", false);
    EXPECT_EQ(ShownLegend(m_plot), pWorkbook == &single ? one : both) << (pWorkbook == &single ? "one" : "both");
  }
  // A load of prepared records after a workbook shows only their rows.
  ui::CGraphDataObject graph;
  graph.m_aSeries.push_back(Record("Prepared", 500, kTenMinutes));
  m_plot.ClearPanes();
  m_plot.ShowGraphData(graph);
  const std::vector<std::string> prepared = ShownLegend(m_plot);
  // A single prepared record has one name and no dataset, so apart from the boxes there is one
  // control and no heading. The boxes stand to the left of the name and therefore come first in
  // the list.
  EXPECT_EQ(std::count_if(prepared.begin(), prepared.end(),
                          [](const std::string& t) { return t.rfind("box", 0) != 0; }),
            1);
  EXPECT_EQ(prepared.front().rfind("box", 0), 0u);
  EXPECT_NE(std::find_if(prepared.begin(), prepared.end(),
                         [](const std::string& t) { return t.rfind("Prepared @", 0) == 0; }),
            prepared.end());
}

TEST_F(TripleTimeSeriesPlotFiles, ARecordWithoutATimeGridEndsTheHandOver) {
  aeolyx_engine_lib::CDataset& mast = Import("generic/mast_10min_demo.csv");
  ui::CGraphDataObject graph;
  ui::AddColumn(graph, Column(mast, "Spd80mN"));
  ui::AddColumn(graph, Column(mast, "Spd60mN"));
  // A default time context has no grid, so values cannot be placed in time. The hand-over stops at
  // this record and does not skip it: the third record is valid but is not taken either, and one
  // channel remains.
  graph.m_aSeries[1].m_timeContext = aeolyx_engine_lib::CTimeContext();
  ui::AddColumn(graph, Column(mast, "Spd40mN"));
  m_plot.ClearPanes();
  m_plot.ShowGraphData(graph);
  EXPECT_EQ(m_plot.GetPanel().GetChannelCount(), 1u);
  // The block takes the values over; the records after the stop keep theirs.
  EXPECT_EQ(graph.m_aSeries[0].m_pValues, nullptr);
  EXPECT_NE(graph.m_aSeries[2].m_pValues, nullptr);
}

}  // namespace
}  // namespace plotting
