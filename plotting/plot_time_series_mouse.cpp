/*
 * Turns mouse drags into a selected time range and draws that range as an inverted band. A press
 * stores its time and pixel, moves past a threshold update the selection, and the release either
 * asks the owner to zoom, leaves the band standing, or reports a clicked time step. The selection
 * and its visible flag are shared by the mouse handlers and the painting code. Linked plots
 * receive the same range when linking is on. Painting works on a copy of the off-screen image, so
 * the stored picture stays unmarked.
 */
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "plotting/plot_time_series.h"

namespace plotting {

namespace {

// A drag starts this far (horizontally) from the press point.
constexpr int kDragThreshold = 4;
// A pointer this far outside the plot area cancels the drag.
constexpr int kCancelMargin = 2;

}  // namespace

aeolyx_engine_lib::SDateTime MPlotTimeSeries::PointToTime(platform::SDrawPoint point) const {
  return XToTime(PixelToX(point.x));
}

void MPlotTimeSeries::OnPlotLButtonDown(unsigned nFlags, platform::SDrawPoint point) {
  // With snapping on, a drag can start only while there is still room to zoom in.
  if (!m_bSnapSelection || CanZoomIn()) {
    m_dtPress = PointToTime(point);
    m_ptPress = point;
    m_bDragging = true;
  }
  m_ptLastMouse = point;
  m_pToolTip->TrackCursor(m_aToolTipSegments, point);
  if (m_bPointSelection) {
    MPlotCurvilinear::OnPlotLButtonDown(nFlags, point);
  }
}

void MPlotTimeSeries::OnPlotMouseMove(unsigned nFlags, platform::SDrawPoint point) {
  if (!m_bDragging || m_series.empty()) {
    MPlotCurvilinear::OnPlotMouseMove(nFlags, point);
    return;
  }
  // Only horizontal distance counts: from a press at x = 100, 103 is ignored and 104 selects. The
  // test runs on every move, so coming back within the threshold leaves the last selection as it
  // was.
  if (std::abs(point.x - m_ptPress.x) < kDragThreshold) {
    return;
  }
  m_bSelectionShown = true;
  for (MPlotCartesian* pLinked : m_linkedPlots) {
    pLinked->ShowMarkedRange(m_bLinkSelection);
  }
  const platform::SDrawPoint& p = point;
  const platform::SPixelRect& r = m_rcPlot;
  // The margin itself still belongs to the plot: with the left edge at 50, x = 48 goes on
  // selecting and 47 cancels.
  if (p.x < r.nLeft - kCancelMargin || p.x > r.nRight + kCancelMargin || p.y < r.nTop - kCancelMargin ||
      p.y > r.nBottom + kCancelMargin) {
    m_bDragging = false;
    m_bSelectionShown = false;
    if (m_bLinkSelection) {
      for (MPlotCartesian* pLinked : m_linkedPlots) {
        pLinked->ShowMarkedRange(false);
      }
    }
    // ShowMarkedRange only sets a flag, so the repaint that removes the bands has to be requested
    // separately, after the flags are cleared.
    update();
    for (MPlotCartesian* pLinked : m_linkedPlots) {
      pLinked->update();
    }
    if (m_pOwner != nullptr) {
      m_pOwner->OnMarkedRangeChanged();
    }
    return;
  }
  SetSelection(m_dtPress, PointToTime(point));
  UpdateMarkedRanges();
}

void MPlotTimeSeries::OnPlotLButtonUp(unsigned nFlags, platform::SDrawPoint point) {
  if (!m_series.empty()) {
    const aeolyx_engine_lib::SDateTime t = PointToTime(point);
    if (m_bSelectionShown) {
      // The range is set once more from the release point, as moves within the threshold did not
      // update it.
      SetSelection(m_dtPress, t);
      if (m_bReportSelection) {
        if (m_pOwner != nullptr) {
          m_pOwner->OnZoomToMarkedRange();
        }
      } else {
        UpdateMarkedRanges();
        if (m_pOwner != nullptr) {
          m_pOwner->OnMarkedRangeChanged();
        }
      }
    } else if (m_pOwner != nullptr) {
      m_pOwner->OnTimeClicked(GetTimeStepStart(t));
    }
  }
  m_bDragging = false;
  if (m_bReportSelection) {
    // The band is cleared only after the owner was told to zoom, so the owner still finds the
    // selection in place.
    m_bSelectionShown = false;
    if (m_bLinkSelection) {
      for (MPlotCartesian* pLinked : m_linkedPlots) {
        pLinked->ShowMarkedRange(false);
      }
    }
    update();
  }
  if (m_bPointSelection) {
    MPlotCurvilinear::OnPlotLButtonUp(nFlags, point);
  }
}

void MPlotTimeSeries::SetSelection(const aeolyx_engine_lib::SDateTime& a, const aeolyx_engine_lib::SDateTime& b) {
  // A drag to the left gives an end before the press time, so the two are put in order before
  // snapping or storing.
  const bool ordered = !date_time_functions::IsBefore(b, a);
  const aeolyx_engine_lib::SDateTime& start = ordered ? a : b;
  const aeolyx_engine_lib::SDateTime& end = ordered ? b : a;
  m_drSelection = m_bSnapSelection ? AlignToStep(start, end, m_iMinorTickInterval)
                                   : aeolyx_engine_lib::CDateRange(start, end);
  for (MPlotCartesian* pLinked : m_linkedPlots) {
    if (!m_bLinkSelection) {
      pLinked->ShowMarkedRange(false);
    } else if (auto* pTimeSeries = dynamic_cast<MPlotTimeSeries*>(pLinked)) {
      // A linked time series plot takes the dates directly; other plots get x values, which pass
      // through float.
      pTimeSeries->SetMarkedDateRange(m_drSelection);
    } else {
      pLinked->SetMarkedRange(TimeToX(m_drSelection.GetStart()), TimeToX(m_drSelection.GetEnd()));
    }
  }
}

void MPlotTimeSeries::UpdateMarkedRanges() {
  update();
  if (m_bLinkSelection) {
    for (MPlotCartesian* pLinked : m_linkedPlots) {
      pLinked->update();
    }
  }
}

// The range is not passed on to this plot's own linked plots, so two plots linked to each other do
// not call back and forth. An invalid start hides the band.
void MPlotTimeSeries::SetMarkedDateRange(const aeolyx_engine_lib::CDateRange& range) {
  m_drSelection = range;
  ShowMarkedRange(range.GetStart().IsValid());
}

void MPlotTimeSeries::SetMarkedRange(float fFrom, float fTo) {
  SetMarkedDateRange(aeolyx_engine_lib::CDateRange(XToTime(std::min(fFrom, fTo)), XToTime(std::max(fFrom, fTo))));
}

void MPlotTimeSeries::ShowMarkedRange(bool bShow) { m_bSelectionShown = bShow; }

void MPlotTimeSeries::DrawMarkedRange(platform::CDrawContext& dc) { InvertSelectionBand(dc); }

void MPlotTimeSeries::InvertSelectionBand(platform::CDrawContext& dc) const {
  if (!m_bSelectionShown || !m_drSelection.GetStart().IsValid()) {
    return;
  }
  const int x1 = XToPixel(TimeToX(m_drSelection.GetStart()));
  const int x2 = XToPixel(TimeToX(m_drSelection.GetEnd()));
  // Inverting twice restores the original pixels, so the band must be applied once to a fresh
  // picture.
  dc.InvertRect({std::min(x1, x2), m_rcPlot.nTop - 1, std::max(x1, x2), m_rcPlot.nBottom});
}

QImage MPlotTimeSeries::ComposeMarkedRange() const {
  const QImage* pOffScreen = GetOffScreenImage();
  if (!m_bSelectionShown || pOffScreen == nullptr || pOffScreen->isNull()) {
    return {};
  }
  QImage copy = pOffScreen->copy();
  {
    // The inner scope ends the draw context before the image is returned.
    platform::CDrawContext dc(copy);
    InvertSelectionBand(dc);
  }
  return copy;
}

void MPlotTimeSeries::paintEvent(QPaintEvent* pEvent) {
  // The base class paints first, as the band image would otherwise be covered.
  MPlotCurvilinear::paintEvent(pEvent);
  const QImage band = ComposeMarkedRange();
  if (band.isNull()) {
    return;
  }
  // Source and target are the same rectangle, so nothing is scaled and the axes outside it stay
  // untouched. It starts one pixel above the plot area, like the inverted band, and the extra
  // height makes up for that.
  const QRect area(m_rcPlot.nLeft, m_rcPlot.nTop - 1, m_rcPlot.Width(), m_rcPlot.Height() + 1);
  QPainter painter(this);
  painter.drawImage(area, band, area);
}

}  // namespace plotting
