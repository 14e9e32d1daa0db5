/*
 * Paints calibration periods as coloured blocks on a date axis and turns mouse input into a picked
 * date, a merge request or a tooltip. Drawing, snapping and tooltips all go through GetPeriod, so
 * they agree on which events have an extent inside the calibration range. A left press stores
 * m_PickedDate and reports it. A right press stores m_iMenuRow and m_MenuDate, which colour one
 * period and wait for MergeWithPrevious. m_drCalibrationRange needs a valid start before a period
 * can appear.
 */
#include "plotting/date_range_viewer_calibration.h"

#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::CCalibrationEvent;
using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::SDateTime;

constexpr int kSnapPixels = 5;
constexpr std::size_t kMostToolTipCharacters = 79;

// Half-open test: the start belongs to the period and the end does not, so a date on the boundary
// between two adjoining periods matches the later one. An invalid date matches nothing, which
// keeps an unset pick from colouring a period.
bool Contains(const CDateRange& period, const SDateTime& t) {
  return t.IsValid() && !date_time_functions::IsBefore(t, period.GetStart()) &&
         date_time_functions::IsBefore(t, period.GetEnd());
}

}  // namespace

CDateRangeViewerCalibration::CDateRangeViewerCalibration(QWidget* pParent) : CDateRangeViewer(pParent) {
  // With no gap the row bands touch; the grey lines from DrawRows separate them instead.
  m_iRowGap = 0;
  setMouseTracking(true);
}

CDateRangeViewerCalibration::~CDateRangeViewerCalibration() = default;

void CDateRangeViewerCalibration::AddRow(const std::string& columnKey, const CCalibrationEvents& events,
                                         const std::string& name) {
  m_aCalibrationRows.push_back({columnKey, events, name});
  UpdateRange();
}

std::string CDateRangeViewerCalibration::GetRowName(int row) const {
  return m_aCalibrationRows.at(static_cast<std::size_t>(row)).m_sName;
}

// The axis follows m_drCalibrationRange and not the events, so adding a row does not widen it.
// DrawRows repeats the copy before it places anything.
void CDateRangeViewerCalibration::UpdateRange() {
  m_drShownRange = m_drCalibrationRange;
  m_drRange = m_drCalibrationRange;
  m_bRangeFixed = true;
}

// Start equal to end fails IsBefore, so a zero-length period counts as none. Callers must not use
// the period after a false result.
bool CDateRangeViewerCalibration::GetPeriod(const SCalibrationRow& row, CCalibrationEvents::const_iterator event,
                                            CDateRange& period) const {
  if (!m_drCalibrationRange.GetStart().IsValid() ||
      !row.m_events.GetEventDateRange(m_drCalibrationRange, event, period)) {
    return false;
  }
  return period.GetStart().IsValid() && period.GetEnd().IsValid() &&
         date_time_functions::IsBefore(period.GetStart(), period.GetEnd());
}

// The order of tests sets the priority: the menu mark beats the highlight class, and the pick
// matters for class 0 alone. Classes other than 0, 1 and 2 are pale yellow with or without a pick.
platform::ColorRef CDateRangeViewerCalibration::GetPeriodColor(int row, const CCalibrationEvent& event,
                                                              const CDateRange& period) const {
  if (m_bEditable && row == m_iMenuRow && Contains(period, m_MenuDate)) {
    return kMenuPeriodColor;
  }
  switch (event.m_iHighlightClass) {
    case 0:
      return Contains(period, m_PickedDate) ? kPickedPeriodColor : platform::kWhite;
    case 1:
      return kClassOneColor;
    case 2:
      return kClassTwoColor;
    default:
      return kPickedPeriodColor;
  }
}

void CDateRangeViewerCalibration::DrawRows(platform::CDrawContext& dc) {
  if (m_aCalibrationRows.empty()) {
    return;
  }
  UpdateRange();
  // Index of the last row to draw, capped by the row count: with 3 rows, first visible row 1 and 5
  // visible, min(3, 6) - 1 gives 2.
  const int last = std::min(GetRowCount(), m_iFirstVisibleRow + m_iVisibleRows) - 1;
  for (int row = m_iFirstVisibleRow; row <= last; ++row) {
    const SCalibrationRow& calibration = m_aCalibrationRows[static_cast<std::size_t>(row)];
    platform::SPixelRect background;
    // The hatching goes down first and the periods paint over it, so it stays visible where no
    // period is in effect.
    if (GetSpanRect(row, m_drShownRange.GetStart(), m_drShownRange.GetEnd(), background)) {
      dc.FillRect(background, platform::SBrush::Hatch(platform::EHatchStyle::DiagonalCross, kGridGrey));
    }
    const auto& events = calibration.m_events.GetEvents();
    for (auto it = events.begin(); it != events.end(); ++it) {
      CDateRange period;
      platform::SPixelRect rect;
      if (!GetPeriod(calibration, it, period) || !GetSpanRect(row, period.GetStart(), period.GetEnd(), rect)) {
        continue;
      }
      dc.FillSolidRect(rect, GetPeriodColor(row, it->second, period));
      const platform::SPen previous = dc.SelectPen({platform::EPenStyle::Solid, 1, kGridGrey});
      // Grey lines mark the borders between rows, so the top of the first drawn row and the bottom
      // of the last one get none.
      if (row != m_iFirstVisibleRow) {
        dc.MoveTo(rect.nLeft, rect.nTop);
        dc.LineTo(rect.nRight, rect.nTop);
      }
      if (row != last) {
        dc.MoveTo(rect.nLeft, rect.nBottom - 1);
        dc.LineTo(rect.nRight, rect.nBottom - 1);
      }
      // The black ends come after the grey lines so that they win at the corners. The returned pen
      // is ignored because previous already holds the one to restore. nRight is exclusive, so the
      // last column is nRight - 1.
      dc.SelectPen({platform::EPenStyle::Solid, 1, platform::kBlack});
      dc.MoveTo(rect.nLeft, rect.nTop);
      dc.LineTo(rect.nLeft, rect.nBottom);
      dc.MoveTo(rect.nRight - 1, rect.nTop);
      dc.LineTo(rect.nRight - 1, rect.nBottom);
      dc.SelectPen(previous);
    }
  }
  // Drawn after the rows, since their blocks would otherwise cover the line.
  if (m_PickedDate.IsValid()) {
    const int x = DateToPixel(m_PickedDate);
    const platform::SPen previous = dc.SelectPen({platform::EPenStyle::Dot, 1, kPickedLineColor});
    dc.MoveTo(x, m_rcPlot.nTop - 5);
    dc.LineTo(x, m_rcPlot.nBottom + 5);
    dc.SelectPen(previous);
  }
}

// ---- Mouse ----

void CDateRangeViewerCalibration::OnPlotLButtonDown(unsigned, platform::SDrawPoint point) {
  setFocus();
  SDateTime date = FractionToDate(PixelToX(point.x));
  bool snapped = false;
  // Snapping ignores the pointer's row and takes the first start in reach, not the nearest. With
  // starts at pixel 200 in row 0 and 204 in row 1, a click at 204 picks the date of row 0.
  for (int row = m_iFirstVisibleRow; row < m_iFirstVisibleRow + m_iVisibleRows && !snapped && row < GetRowCount(); ++row) {
    const SCalibrationRow& calibration = m_aCalibrationRows[static_cast<std::size_t>(row)];
    const auto& events = calibration.m_events.GetEvents();
    for (auto it = events.begin(); it != events.end(); ++it) {
      CDateRange period;
      if (GetPeriod(calibration, it, period) && std::abs(DateToPixel(period.GetStart()) - point.x) <= kSnapPixels) {
        date = period.GetStart();
        snapped = true;
        break;
      }
    }
  }
  // The menu mark is dropped and the pick stored before the callback, so a listener that reads the
  // viewer sees the new state.
  m_iMenuRow = -1;
  m_PickedDate = date;
  if (m_pCalibrationCallback != nullptr) {
    m_pCalibrationCallback->DatePicked(date);
  }
  update();
}

void CDateRangeViewerCalibration::OnPlotRButtonDown(unsigned, platform::SDrawPoint point) {
  setFocus();
  m_MenuDate = FractionToDate(PixelToX(point.x));
  // RowAt gives -1 in the gaps and outside, which marks no period and makes a following
  // MergeWithPrevious do nothing.
  m_iMenuRow = RowAt(point.y);
  update();
}

void CDateRangeViewerCalibration::MergeWithPrevious() {
  if (m_iMenuRow >= 0 && m_pCalibrationCallback != nullptr) {
    m_pCalibrationCallback->MergeWithPrevious(m_iMenuRow, m_MenuDate);
  }
  // Cleared even without a listener, so one right press leads to at most one merge request.
  m_iMenuRow = -1;
}

// ---- Tooltip ----

std::string CDateRangeViewerCalibration::FormatCalibrationNumber(float value) {
  // 0.04573 has order -2, giving 4 decimals and "0.0457"; 1234.7 has order 3, so 2 - 3 is raised
  // to 0 and the result is "1,235".
  const int decimals = std::max(0, 2 - utilities::GetOrderOfMagnitude(std::fabs(value)));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
  std::string text = buffer;
  utilities::InsertDigitGrouping(text, false);
  return text;
}

std::string CDateRangeViewerCalibration::GetToolTipText(platform::SDrawPoint point) const {
  const int row = RowAt(point.y);
  if (row < 0 || row >= GetRowCount()) {
    return {};
  }
  const SCalibrationRow& calibration = m_aCalibrationRows[static_cast<std::size_t>(row)];
  if (calibration.m_events.IsEmpty()) {
    return {};
  }
  // GetEventAt needs this output argument; the value is not used here.
  std::int64_t ticks = 0;
  const auto event = calibration.m_events.GetEventAt(FractionToDate(PixelToX(point.x)), ticks);
  CDateRange period;
  if (!GetPeriod(calibration, event, period)) {
    return {};
  }
  std::string text = DescribeCalibrationPeriod(period, event->second);
  if (text.size() > kMostToolTipCharacters) {
    text.resize(kMostToolTipCharacters);
  }
  return text;
}

std::string CDateRangeViewerCalibration::DescribeCalibrationPeriod(const CDateRange& period,
                                                                  const CCalibrationEvent& event) {
  std::string text =
      aeolyx_engine_lib::GetUserPreferences().FormatTimeSpan(period.GetStart(), period.GetEnd().m_tp, true, false, false);
  if (!event.m_sSerialNumber.empty()) {
    text += " SN=" + event.m_sSerialNumber;
  }
  text += " Scale=" + FormatCalibrationNumber(event.m_fScale);
  text += " Offset=" + FormatCalibrationNumber(event.m_fOffset);
  return text;
}

// Tooltip events end here and do not reach the base class. An empty text hides a tooltip still
// showing from an earlier position.
bool CDateRangeViewerCalibration::event(QEvent* pEvent) {
  if (pEvent->type() == QEvent::ToolTip) {
    const auto* pHelp = static_cast<QHelpEvent*>(pEvent);
    const std::string text = GetToolTipText({pHelp->pos().x(), pHelp->pos().y()});
    if (text.empty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(pHelp->globalPos(), QString::fromStdString(text), this);
    }
    return true;
  }
  return CDateRangeViewer::event(pEvent);
}

}  // namespace plotting
