/*
 * Answers the mouse over a curvilinear plot, with tooltips for drawn data and with the selection
 * of points in plots that have colour-coded markers. For tooltips, areas in pixels are recorded
 * with their values; a tooltip event looks up the first area under the mouse, words its value and
 * falls back to a hint. For selection, a button press starts a path, moves extend it and the
 * release turns it into lists of point indices. Those lists follow the order of the shown series,
 * not the numbers of the series.
 */
#include <QEvent>
#include <QHelpEvent>
#include <QPolygon>
#include <QRegion>
#include <QString>
#include <QToolTip>
#include <algorithm>
#include <charconv>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/display/number_format.h"
#include "plotting/plot_curvilinear.h"

namespace plotting {
namespace {

// One decimal, then the units after a space ("%" straight after the
// number).
std::string ValueWithUnits(float value, const std::string& units) {
  // The largest float has 39 digits before the point, so with sign, point and one decimal it needs
  // 42 characters and 64 is enough. to_chars writes no terminating null, so the text must end at
  // result.ptr.
  char buffer[64];
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::fixed, 1);
  std::string text(buffer, result.ptr);
  if (!units.empty()) {
    text += (units == "%" ? "" : " ") + units;
  }
  return text;
}

// The left and top edges belong to the area, the right and bottom ones do not: an area from 10 to
// 30 holds 10 and 29 but not 30. Areas that share an edge thus never both claim a pixel.
bool Contains(const platform::SPixelRect& r, platform::SDrawPoint p) {
  return p.x >= r.nLeft && p.x < r.nRight && p.y >= r.nTop && p.y < r.nBottom;
}

}  // namespace

// ---- Tooltips ----

void MPlotCurvilinear::AddHotSpot(std::size_t series, std::size_t point, const platform::SPixelRect& area,
                                  float value) {
  if (series >= m_series.size()) {
    return;
  }
  const std::vector<std::int64_t>* pSteps = m_series[series].pTimeSteps.get();
  // The step stays 0 when the series has no time steps or its list is too short for this point.
  const std::int64_t step = pSteps != nullptr && point < pSteps->size() ? (*pSteps)[point] : 0;
  m_hotSpots.push_back({area, value, step, series, point});
}

// Indexes the series without a test, so the caller must have checked the spot's series number
// first, as GetToolTipText does.
std::string MPlotCurvilinear::GetHotSpotContext(const SToolTipHotSpot& spot) const {
  if (m_series[spot.nSeries].pTimeSteps != nullptr) {
    return "Time step: " + utilities::Int64ToString(spot.nTimeStep);
  }
  return m_aXLabelRow1.GetLabel(spot.nPoint, false);
}

// Returns false and leaves text as it was when no usable spot lies under the point. Where spots
// overlap, the one recorded first wins.
bool MPlotCurvilinear::GetToolTipText(platform::SDrawPoint point, std::string& text) const {
  const auto spot = std::find_if(m_hotSpots.begin(), m_hotSpots.end(),
                                 [&](const SToolTipHotSpot& s) { return Contains(s.rcArea, point); });
  if (spot == m_hotSpots.end() || spot->nSeries >= m_series.size()) {
    return false;
  }
  const std::size_t s = spot->nSeries;
  const SCartesianSeries& series = m_series[s];
  const bool bTimed = series.timeContext.GetReferenceDate().IsValid();
  const std::string time =
      bTimed ? date_time_functions::FormatDateTime(series.timeContext.GetRecordCentreTime(spot->nTimeStep),
                                                   date_time_functions::kDateStyleISO,
                                                   date_time_functions::kTimeStyleISO, ' ', false, false)
             : std::string();
  // This case comes first because the spot's value is then a colour value, which takes the colour
  // scale's title as its unit and not the unit of an axis.
  if (IsColorSchemeMarkerSeries(s)) {
    const std::string value = ValueWithUnits(spot->fValue, m_curvSettings.m_strColorLegendTitle);
    text = bTimed ? time + " (" + value + ")" : value;
    return true;
  }
  // Colour-scheme style without colour values: the time alone is told. Without a valid reference
  // date the series falls through to its value and axis units.
  if (bTimed && GetLineStyle(s) == STYLE_COLOR_SCHEME_MARKERS) {
    text = time;
    return true;
  }
  const std::string& units = series.bOnLeftAxis ? m_rectSettings.GetText(TEXT_Y_UNITS) : m_cartSettings.GetUnits();
  const std::string value = ValueWithUnits(spot->fValue, units);
  if (GetLineStyle(s) == STYLE_BARS) {
    const std::string context = GetHotSpotContext(*spot);
    text = context.empty() ? value : context + " (" + value + ")";
  } else {
    text = value;
  }
  return true;
}

// The length is counted on the QString, not on the UTF-8 bytes, so a degree sign counts once and
// the cut cannot fall between its two bytes.
std::string MPlotCurvilinear::GetNeededToolTipText(platform::SDrawPoint point) const {
  std::string text = kToolTipHint;
  std::string found;
  if (GetToolTipText(point, found)) {
    text = found;
  }
  const QString wide = QString::fromStdString(text);
  if (wide.size() > kMostToolTipCharacters) {
    return wide.left(kMostToolTipCharacters).toStdString();
  }
  return text;
}

bool MPlotCurvilinear::event(QEvent* pEvent) {
  if (pEvent->type() == QEvent::ToolTip) {
    // Every position asks anew, so the text follows the mouse.
    const QHelpEvent* pHelp = static_cast<const QHelpEvent*>(pEvent);
    const std::string text = GetNeededToolTipText({pHelp->pos().x(), pHelp->pos().y()});
    // The lookup uses the position within the window, while the tooltip is placed by the position
    // on the screen.
    QToolTip::showText(pHelp->globalPos(), QString::fromStdString(text), this);
    return true;
  }
  return MPlotCartesian::event(pEvent);
}

// ---- Point selection ----

void MPlotCurvilinear::OnPlotLButtonDown(unsigned nFlags, platform::SDrawPoint point) {
  if (!m_bPointSelection || !HasColorSchemeMarkerSeries()) {
    return;
  }
  // Without Shift or Ctrl the old selection goes at the press; with either key the new points are
  // added to it.
  if ((nFlags & (MOUSE_SHIFT | MOUSE_CONTROL)) == 0) {
    for (std::vector<std::size_t>& list : m_selectedPoints) {
      list.clear();
    }
  }
  // One list per shown series, so list i belongs to series m_shownOrder[i]. Resizing keeps the
  // lists already there.
  m_selectedPoints.resize(m_shownOrder.size());
  m_selectionPath.push_back(point);
  m_bSelecting = true;
}

void MPlotCurvilinear::OnPlotMouseMove(unsigned, platform::SDrawPoint point) {
  if (!m_bPointSelection || !HasColorSchemeMarkerSeries() || !m_bSelecting) {
    return;
  }
  m_selectionPath.push_back(point);
  // The outline is drawn over the picture as the window paints.
  update();
}

void MPlotCurvilinear::OnPlotLButtonUp(unsigned, platform::SDrawPoint) {
  if (!m_bPointSelection || !HasColorSchemeMarkerSeries() || !m_bSelecting) {
    return;
  }
  m_bSelecting = false;
  // The order matters: the selection reads the path, the callback must find the new lists, and the
  // path is cleared last so that the next press starts afresh.
  SelectPointsInPath();
  ShowSelectedPoints();
  if (m_pCallback != nullptr) {
    m_pCallback->OnPointsSelected();
  }
  m_selectionPath.clear();
  update();
}

void MPlotCurvilinear::SelectPointsInPath() {
  if (m_selectionPath.empty()) {
    return;
  }
  platform::SDrawPoint a = m_selectionPath.front();
  platform::SDrawPoint b = m_selectionPath.back();
  int shape = m_nSelectionShape;
  if (m_selectionPath.size() == 1) {
    // A click selects within a small square.
    a = {std::max(0, a.x - 3), std::max(0, a.y - 3)};
    // A click at (100, 100) gives a square from 97 to 103, which takes in pixels 97 to 102 because
    // the far edges are outside.
    b = {b.x + 3, b.y + 3};
    shape = 1;
  }
  QRegion region;
  platform::SPixelRect rect;
  switch (shape) {
    case 1:
      // The drag may run in any direction, so the corners are sorted first.
      rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
      break;
    case 2:
      region = QRegion(QPolygon({QPoint(a.x, a.y), QPoint(b.x, b.y), QPoint(b.x, a.y)}), Qt::OddEvenFill);
      break;
    case 0: {
      QPolygon polygon;
      for (const platform::SDrawPoint& p : m_selectionPath) {
        polygon << QPoint(p.x, p.y);
      }
      // Winding fill keeps parts that a path crossing itself goes round twice in the same
      // direction, which odd-even fill would leave out.
      region = QRegion(polygon, Qt::WindingFill);
      break;
    }
    default:
      return;
  }
  const auto inside = [&](platform::SDrawPoint p) { return shape == 1 ? Contains(rect, p) : region.contains(QPoint(p.x, p.y)); };
  m_selectedPoints.resize(std::max(m_selectedPoints.size(), m_shownOrder.size()));
  for (std::size_t i = 0; i < m_shownOrder.size(); ++i) {
    const std::size_t s = m_shownOrder[i];
    const SCartesianSeries& series = m_series[s];
    // A negative first index is raised to 0 before the conversion, as it would otherwise become a
    // huge unsigned number.
    for (std::size_t j = static_cast<std::size_t>(std::max<std::int64_t>(series.nFirstInView, 0)); j < GetViewEnd(s);
         ++j) {
      const float point[2] = {GetXValue(s, j), GetYValue(s, j)};
      // Points are tested at their pixels, by the axis their series uses, so the result matches
      // what the user encircled on logarithmic axes too.
      if (inside(DataToPixel(point, series.bOnLeftAxis))) {
        m_selectedPoints[i].push_back(j);
      }
    }
  }
}

}  // namespace plotting
