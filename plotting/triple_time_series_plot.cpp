/*
 * Moves three time-series panes as one and keeps the scroll bar and zoom buttons in line with
 * them. Bar actions and arrow keys end in ScrollPanes, while the buttons, wheel and zoom keys end
 * in ZoomToSpan. The lower pane is the reference: spans, steps, scroll position and the range
 * reported to the owner are read from it. The scroll page and maximum are recomputed in
 * UpdateScrollBar alone, so after a zoom GetScrollLimit is out of date until that has run. The
 * owner hears of a new view only after the panes have moved.
 */
#include "plotting/triple_time_series_plot.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "engine/foundation/dates/time_units.h"
#include "platform/wait_cursor.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/smart_controls.h"
#include "widgets/program_icons.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::kTicksPerDay;
using aeolyx_engine_lib::kTicksPerMicrosecond;
using aeolyx_engine_lib::kTicksPerSecond;
using aeolyx_engine_lib::SDateTime;
using date_time_functions::AddTicks;
using date_time_functions::GetDifference;

// Qt reports wheel rotation in eighths of a degree, and a common mouse wheel turns 15 degrees per
// notch: 15 * 8 = 120.
constexpr int kWheelNotch = 120;

// A range without a valid start counts as length 0, so callers can do arithmetic on the result
// without testing for an empty plot.
std::int64_t SpanOf(const CDateRange& range) { return range.GetStart().IsValid() ? range.GetLengthInTicks() : 0; }

}  // namespace

// Built once, on the first call, and shared by all plots. The order must stay ascending: ZoomIn
// walks it backwards and ZoomOut forwards, and both stop at the first level that fits.
const std::vector<std::int64_t>& CTripleTimeSeriesPlot::GetZoomSpans() {
  static const std::vector<std::int64_t> spans = [] {
    std::vector<std::int64_t> s;
    for (const std::int64_t seconds : {1, 3, 5, 10, 30, 60, 120, 240, 600, 1800, 3600, 10800, 21600, 43200}) {
      s.push_back(seconds * kTicksPerSecond);
    }
    for (const std::int64_t days : {1, 2, 3, 4, 5, 6, 7, 14, 21, 30, 60, 90, 180, 365, 730, 1095, 1460, 1825, 3650,
                                    7300, 10950, 18250, 27375, 36500, 73000}) {
      s.push_back(days * kTicksPerDay);
    }
    return s;
  }();
  return spans;
}

CTripleTimeSeriesPlot::CTripleTimeSeriesPlot(QWidget* pParent) : QWidget(pParent), m_panel(this) {
  // Without this the panel's clicks, marks and series events would not reach the handlers at the
  // end of this class.
  m_panel.m_pCallback = this;
  ui::SetControlID(m_panel, 1000);
  m_pScrollBar = new QScrollBar(Qt::Horizontal, this);
  ui::SetControlID(*m_pScrollBar, kScrollBarID);
  // Arrow keys belong to the plot, not to the bar.
  m_pScrollBar->setFocusPolicy(Qt::NoFocus);
  // Qt emits actionTriggered for user actions and not for setValue, so moving the bar from code
  // cannot come back here as a scroll.
  QObject::connect(m_pScrollBar, &QScrollBar::actionTriggered, this, [this](int action) {
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub:
        OnHScroll(SCROLL_LINE_LEFT, 0);
        break;
      case QAbstractSlider::SliderSingleStepAdd:
        OnHScroll(SCROLL_LINE_RIGHT, 0);
        break;
      case QAbstractSlider::SliderPageStepSub:
        OnHScroll(SCROLL_PAGE_LEFT, 0);
        break;
      case QAbstractSlider::SliderPageStepAdd:
        OnHScroll(SCROLL_PAGE_RIGHT, 0);
        break;
      case QAbstractSlider::SliderToMinimum:
        OnHScroll(SCROLL_TOP, 0);
        break;
      case QAbstractSlider::SliderToMaximum:
        OnHScroll(SCROLL_BOTTOM, 0);
        break;
      case QAbstractSlider::SliderMove:
        // Qt has already moved sliderPosition when this signal arrives, but value() still holds
        // the old position.
        OnHScroll(SCROLL_THUMB_TRACK, m_pScrollBar->sliderPosition());
        break;
      default:
        break;
    }
  });
  ui::CSmartToolTipCtrl tips;
  const auto button = [this, &tips](int nID, int nIcon, const char* text, const char* tip) {
    auto* pButton = new QPushButton(QString::fromUtf8(text), this);
    ui::SetControlID(*pButton, nID);
    pButton->setFocusPolicy(Qt::NoFocus);
    const QPixmap icon = ui::LoadProgramIcon(nIcon);
    // The text is only the fallback for an icon that could not be loaded.
    if (!icon.isNull()) {
      pButton->setIcon(icon);
      pButton->setText(QString());
    }
    tips.AddTool(pButton, tip);
    return pButton;
  };
  m_pZoomIn = button(kZoomInID, ui::IDI_ZOOM_IN, "-", "Zoom in");
  m_pZoomOut = button(kZoomOutID, ui::IDI_ZOOM_OUT, "+", "Zoom out");
  m_pZoomAll = button(kZoomAllID, ui::IDI_ZOOM_ALL, "", "Zoom to show all data");
  QObject::connect(m_pZoomIn, &QPushButton::clicked, this, [this] { ZoomIn(); });
  QObject::connect(m_pZoomOut, &QPushButton::clicked, this, [this] { ZoomOut(); });
  QObject::connect(m_pZoomAll, &QPushButton::clicked, this, [this] { ZoomAll(); });
  setFocusPolicy(Qt::StrongFocus);
  RecalcLayout();
  UpdateScrollBar();
}

// The bar and the buttons are deleted by QWidget as children. The panel is a member: it is
// destroyed before the base class and leaves the child list by itself, so it is not deleted twice.
CTripleTimeSeriesPlot::~CTripleTimeSeriesPlot() = default;

// ---- Layout ----

void CTripleTimeSeriesPlot::RecalcLayout() {
  const int right = width();
  const int bottom = height();
  // The panel gets its size first, because the plot edges read below belong to a pane inside it. A
  // window lower than the strip gives the panel height 0, not a negative one.
  m_panel.setGeometry(0, 0, right, std::max(0, bottom - kStripHeight));
  const MPlotTimeSeriesWithCommonData& lower = GetLowerPane();
  const platform::SPixelRect& plot = lower.GetPlotRect();
  const int xl = lower.mapTo(this, QPoint(plot.nLeft, 0)).x();
  const int xp = lower.mapTo(this, QPoint(plot.nRight, 0)).x();
  // The bar ends at the plot's right edge unless the buttons need more room. They take 3 * 18 + 2
  // = 56 pixels: in a width of 800, a plot edge at 780 moves the bar's end to 744, while an edge
  // at 700 stays.
  const int xr = right - std::max(right - xp, 3 * kButtonWidth + 2);
  m_pScrollBar->setGeometry(xl, bottom - 16, std::max(1, xr - xl), 16);
  m_pZoomIn->setGeometry(xr + 1, bottom - kButtonHeight, kButtonWidth, kButtonHeight);
  m_pZoomOut->setGeometry(xr + 1 + kButtonWidth, bottom - kButtonHeight, kButtonWidth, kButtonHeight);
  m_pZoomAll->setGeometry(xr + 1 + 2 * kButtonWidth, bottom - kButtonHeight, kButtonWidth, kButtonHeight);
}

void CTripleTimeSeriesPlot::resizeEvent(QResizeEvent* pEvent) {
  QWidget::resizeEvent(pEvent);
  RecalcLayout();
}

// Call this after any change of zoom or data. Steps come in microseconds and spans in ticks, hence
// the conversions; a step below 1 is raised to 1 so that the divisions cannot fail.
void CTripleTimeSeriesPlot::UpdateScrollBar() {
  const MPlotTimeSeriesWithCommonData& lower = GetLowerPane();
  const std::int64_t view = SpanOf(lower.GetViewRange());
  const std::int64_t data = SpanOf(lower.GetDataRange());
  const std::int64_t step = std::max<std::int64_t>(1, lower.GetScrollStep()) * kTicksPerMicrosecond;
  const std::int64_t current =
      std::max<std::int64_t>(1, lower.m_bPageScrolling ? lower.GetPageStep() : lower.GetScrollStep()) *
      kTicksPerMicrosecond;
  m_nScrollPage = view / current;
  // With 100 s of data, a view of 10 s and a step of 1 s, the page is 10, the maximum 91 and
  // GetScrollLimit gives 82.
  m_nScrollMaximum = (data - view) / step + 1;
  {
    const QSignalBlocker blocker(m_pScrollBar);
    // The limit turns negative when the view covers the data, so the bar's range is held at 0. The
    // range must be set before the value, which Qt clamps to the current range.
    m_pScrollBar->setRange(0, static_cast<int>(std::max<std::int64_t>(0, GetScrollLimit())));
    m_pScrollBar->setPageStep(static_cast<int>(std::max<std::int64_t>(1, m_nScrollPage)));
    m_pScrollBar->setValue(static_cast<int>(lower.GetScrollPosition()));
  }
  RecalcLayout();
  m_pZoomIn->setEnabled(lower.CanZoomIn());
  m_pZoomOut->setEnabled(lower.CanZoomOut());
  m_pZoomAll->setEnabled(lower.CanZoomOut());
}

// ---- Scrolling ----

void CTripleTimeSeriesPlot::ShowDataEnd() {
  const MPlotTimeSeriesWithCommonData& lower = GetLowerPane();
  // Placed by time and not by step number, so the view is asked to end on the last data even when
  // that is no whole number of steps away.
  const SDateTime start = AddTicks(lower.GetDataRange().GetEnd(), -SpanOf(lower.GetViewRange()));
  for (int pane = 0; pane < CTripleTSPlotWithLegend::kPanes; ++pane) {
    m_panel.GetPane(pane).SetViewStart(start);
  }
}

void CTripleTimeSeriesPlot::SetPanesToPosition(std::int64_t position) {
  for (int pane = 0; pane < CTripleTSPlotWithLegend::kPanes; ++pane) {
    m_panel.GetPane(pane).SetScrollPosition(position);
  }
}

// Moves and repaints the panes without telling the owner; OnHScroll and keyPressEvent do that
// afterwards. The position matters for SCROLL_THUMB_TRACK only.
void CTripleTimeSeriesPlot::ScrollPanes(EScrollCode code, std::int64_t position) {
  const platform::CWaitCursor wait;
  for (int pane = 0; pane < CTripleTSPlotWithLegend::kPanes; ++pane) {
    MPlotTimeSeriesWithCommonData& p = m_panel.GetPane(pane);
    switch (code) {
      case SCROLL_LINE_LEFT:
        p.ScrollBack();
        break;
      case SCROLL_LINE_RIGHT:
        p.ScrollForward();
        break;
      case SCROLL_PAGE_LEFT:
        p.PageBack();
        break;
      case SCROLL_PAGE_RIGHT:
        // The next page begins where this one ends: a view from 10:00 to 12:00 is followed by one
        // starting at 12:00.
        p.SetViewStart(p.GetViewRange().GetEnd());
        break;
      case SCROLL_TOP:
        p.SetViewStart(p.GetDataRange().GetStart());
        break;
      default:
        break;
    }
  }
  if (code == SCROLL_THUMB_TRACK) {
    // The last thumb position stands for the end of the data, not for a step number.
    if (position == GetScrollLimit()) {
      ShowDataEnd();
    } else {
      SetPanesToPosition(position);
    }
  } else if (code == SCROLL_BOTTOM) {
    ShowDataEnd();
  }
  for (int pane = 0; pane < CTripleTSPlotWithLegend::kPanes; ++pane) {
    m_panel.GetPane(pane).update();
  }
  // The bar is set from where the lower pane really ended up, without signals to anyone listening
  // to it.
  const QSignalBlocker blocker(m_pScrollBar);
  m_pScrollBar->setValue(static_cast<int>(GetLowerPane().GetScrollPosition()));
}

void CTripleTimeSeriesPlot::TellVisibleRange() {
  if (m_pOwner != nullptr) {
    m_pOwner->OnVisibleRangeChanged(GetLowerPane().GetViewRange());
  }
}

void CTripleTimeSeriesPlot::OnHScroll(EScrollCode code, std::int64_t position) {
  ScrollPanes(code, position);
  if (code != SCROLL_END) {
    TellVisibleRange();
  }
}

void CTripleTimeSeriesPlot::keyPressEvent(QKeyEvent* pEvent) {
  const bool shift = (pEvent->modifiers() & Qt::ShiftModifier) != 0;
  const bool ctrl = (pEvent->modifiers() & Qt::ControlModifier) != 0;
  for (int pane = 0; pane < CTripleTSPlotWithLegend::kPanes; ++pane) {
    // Set on every key press, before any movement. The flag stays until the next key press, and
    // UpdateScrollBar and CentreOnTime choose their step by it.
    m_panel.GetPane(pane).m_bPageScrolling = ctrl;
  }
  switch (pEvent->key()) {
    case Qt::Key_Right:
    case Qt::Key_Left: {
      EScrollCode code = SCROLL_LINE_RIGHT;
      if (pEvent->key() == Qt::Key_Right) {
        // Ctrl+Right without Shift remains a line scroll, with page scrolling switched on above.
        code = shift && ctrl ? SCROLL_BOTTOM : shift ? SCROLL_PAGE_RIGHT : SCROLL_LINE_RIGHT;
      } else {
        code = ctrl ? SCROLL_TOP : shift ? SCROLL_PAGE_LEFT : SCROLL_LINE_LEFT;
      }
      ScrollPanes(code, 0);
      TellVisibleRange();
      break;
    }
    case Qt::Key_Up:
    case Qt::Key_Plus:
      ZoomIn();
      break;
    case Qt::Key_Down:
    case Qt::Key_Minus:
      ZoomOut();
      break;
    default:
      QWidget::keyPressEvent(pEvent);
      // Leaves without accepting, so the base class decides whether the key goes on to the parent.
      return;
  }
  pEvent->accept();
}

// A movement of the wheel zooms once per whole notch: small movements (a
// touchpad's) add up until they make one, and a movement away from the user
// only ever zooms in.
void CTripleTimeSeriesPlot::wheelEvent(QWheelEvent* pEvent) {
  const int delta = pEvent->angleDelta().y();
  // A turn in the other direction starts afresh: with 80 left over, a movement of -60 gives -60
  // and not 20.
  if ((delta > 0) != (m_nWheelRemainder > 0) && m_nWheelRemainder != 0) {
    m_nWheelRemainder = 0;
  }
  m_nWheelRemainder += delta;
  // One event can hold several notches: 300 zooms in twice and keeps 60.
  while (m_nWheelRemainder >= kWheelNotch) {
    m_nWheelRemainder -= kWheelNotch;
    ZoomIn();
  }
  while (m_nWheelRemainder <= -kWheelNotch) {
    m_nWheelRemainder += kWheelNotch;
    ZoomOut();
  }
  pEvent->accept();
}

// ---- Zooming ----

void CTripleTimeSeriesPlot::ZoomToSpan(std::int64_t spanTicks) {
  bool changed = false;
  {
    // The inner scope ends the wait cursor before the owner is called, whose handler may take its
    // own time.
    const platform::CWaitCursor wait;
    changed = m_panel.ZoomToSpan(spanTicks);
    UpdateScrollBar();
    update();
  }
  if (changed) {
    TellVisibleRange();
  }
}

void CTripleTimeSeriesPlot::ZoomIn() {
  const MPlotTimeSeriesWithCommonData& lower = GetLowerPane();
  if (!lower.CanZoomIn()) {
    return;
  }
  const std::int64_t span = SpanOf(lower.GetViewRange());
  const std::vector<std::int64_t>& spans = GetZoomSpans();
  std::int64_t next = span / 2;
  for (auto it = spans.rbegin(); it != spans.rend(); ++it) {
    // The first hit from the top is the largest level clearly below the view. The 5 percent margin
    // passes over a level the view nearly has: 610 s / 1.05 is about 581 s, so the next span is
    // 240 s, not 600 s. Below the ladder the span is halved.
    if (static_cast<float>(span) / 1.05f > static_cast<float>(*it)) {
      next = *it;
      break;
    }
  }
  ZoomToSpan(next);
}

void CTripleTimeSeriesPlot::ZoomOut() {
  const MPlotTimeSeriesWithCommonData& lower = GetLowerPane();
  if (!lower.CanZoomOut()) {
    return;
  }
  const std::int64_t span = SpanOf(lower.GetViewRange());
  std::int64_t next = 2 * span;
  for (const std::int64_t level : GetZoomSpans()) {
    // The same margin upwards: 580 s * 1.05 is 609 s, so the next span is 1800 s, not 600 s.
    // Beyond the last level the span doubles.
    if (static_cast<float>(level) > static_cast<float>(span) * 1.05f) {
      next = level;
      break;
    }
  }
  ZoomToSpan(next);
}

void CTripleTimeSeriesPlot::ZoomAll() { ZoomToSpan(SpanOf(GetLowerPane().GetDataRange())); }

bool CTripleTimeSeriesPlot::ZoomToDateRange(const CDateRange& range) {
  const platform::CWaitCursor wait;
  const bool changed = m_panel.ZoomToSpan(SpanOf(range));
  // The new zoom changes the scroll limit, so it must be recomputed before the comparison below.
  // The second call, after the move, brings the bar to the new position.
  UpdateScrollBar();
  const std::int64_t i = m_panel.GetStepIndex(range.GetStart());
  if (i == GetScrollLimit()) {
    ShowDataEnd();
  } else {
    SetPanesToPosition(i);
  }
  UpdateScrollBar();
  update();
  return changed;
}

void CTripleTimeSeriesPlot::ShowDateRange(const CDateRange& range) {
  const MPlotTimeSeriesWithCommonData& lower = GetLowerPane();
  const std::int64_t length = SpanOf(range);
  const CDateRange& view = lower.GetViewRange();
  // A view from 10:00 to 12:00 and a range from 11:30 to 12:30: the range is shorter but sticks
  // out, so the view is centred on 12:00. A range as long as the view takes the zoom below.
  if (length < SpanOf(view)) {
    const auto inside = [&view](const SDateTime& t) {
      return !date_time_functions::IsBefore(t, view.GetStart()) && !date_time_functions::IsBefore(view.GetEnd(), t);
    };
    if (!inside(range.GetStart()) || !inside(range.GetEnd())) {
      CentreOnTime(AddTicks(range.GetStart(), length / 2));
    }
    return;
  }
  const SDateTime start = AddTicks(range.GetStart(), -kTicksPerDay);
  ZoomToDateRange(CDateRange(start, AddTicks(range.GetEnd(), kTicksPerDay)));
}

void CTripleTimeSeriesPlot::CentreOnTime(const SDateTime& t) {
  const MPlotTimeSeriesWithCommonData& lower = GetLowerPane();
  const std::int64_t current =
      std::max<std::int64_t>(1, lower.m_bPageScrolling ? lower.GetPageStep() : lower.GetScrollStep()) *
      kTicksPerMicrosecond;
  // Half a view is taken off in steps: index 100 with a view of 60 steps gives position 70. Near
  // the start of the data the result is held at 0, and the time then lies left of the centre.
  const std::int64_t p =
      std::max<std::int64_t>(m_panel.GetStepIndex(t) - (SpanOf(lower.GetViewRange()) / 2) / current, 0);
  {
    const platform::CWaitCursor wait;
    if (p != GetScrollLimit()) {
      SetPanesToPosition(p);
    } else {
      ShowDataEnd();
    }
  }
  UpdateScrollBar();
  update();
}

void CTripleTimeSeriesPlot::ZoomToMarkedRange() {
  ZoomToDateRange(m_panel.GetMarkedRange());
  // The owner is told whether or not the zoom changed anything, since the panes may have moved all
  // the same.
  TellVisibleRange();
}

// ---- The panel's interface ----

void CTripleTimeSeriesPlot::OnTimeClicked(const SDateTime& stepStart) {
  // The owner is optional; without one the panel's events end here.
  if (m_pOwner != nullptr) {
    m_pOwner->OnTimeClicked(stepStart);
  }
}

void CTripleTimeSeriesPlot::OnMarkedRangeChanged() {
  if (m_pOwner != nullptr) {
    m_pOwner->OnMarkedRangeChanged();
  }
}

// Carried out here and not passed on: the owner learns of it through OnVisibleRangeChanged.
void CTripleTimeSeriesPlot::OnZoomToMarkedRange() { ZoomToMarkedRange(); }

void CTripleTimeSeriesPlot::OnSeriesShown(std::uint64_t channel) {
  if (m_pOwner != nullptr) {
    m_pOwner->OnSeriesShown(channel);
  }
}

void CTripleTimeSeriesPlot::OnSeriesHiding(std::uint64_t channel) {
  if (m_pOwner != nullptr) {
    m_pOwner->OnSeriesHiding(channel);
  }
}

void CTripleTimeSeriesPlot::OnSeriesHidden(std::uint64_t channel) {
  if (m_pOwner != nullptr) {
    m_pOwner->OnSeriesHidden(channel);
  }
}

void CTripleTimeSeriesPlot::OnPanesCleared() {
  if (m_pOwner != nullptr) {
    m_pOwner->OnPanesCleared();
  }
}

void CTripleTimeSeriesPlot::ClearPanes() {
  m_panel.ClearPanes();
  // Told after the panel has been emptied, so an owner that looks at the panes in its handler does
  // not find the old series.
  OnPanesCleared();
}

}  // namespace plotting
