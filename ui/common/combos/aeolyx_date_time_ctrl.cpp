/*
 * Limits a date picker to a period and paces a time picker's steps by how long a press lasts. The
 * date picker corrects a value after the change, in its own change handler, instead of setting the
 * framework's limits. Its calendar is prepared through a chain of events: a child widget is added,
 * a filter watches it, and its first showing as a window triggers the preparation. The time picker
 * starts a timer at a press, drops it at the release and reads it at every step.
 */
#include "ui/common/combos/aeolyx_date_time_ctrl.h"

#include <QCalendarWidget>
#include <QChildEvent>
#include <QKeyEvent>
#include <QTextCharFormat>
#include <QTimeZone>

#include "engine/vocabulary/time/date_range.h"
#include "ui/common/utilities/date_picker_helpers.h"

namespace ui {

namespace {

// Takes the date as it stands and builds the value anew in UTC, the time specification that the
// pickers use.
QDateTime MidnightOf(const QDateTime& value) { return QDateTime(value.date(), QTime(0, 0), QTimeZone::utc()); }

}  // namespace

CAeolyxDateCtrl::CAeolyxDateCtrl(QWidget* pParent) : QDateTimeEdit(pParent) {
  setTimeSpec(Qt::UTC);
  setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
  setCalendarPopup(true);
  connect(this, &QDateTimeEdit::dateTimeChanged, this, &CAeolyxDateCtrl::OnDateTimeChanged);
}

// The framework makes the calendar's pop-up as a child window when it first
// opens it; watching the children finds it before it shows.
void CAeolyxDateCtrl::childEvent(QChildEvent* pEvent) {
  QDateTimeEdit::childEvent(pEvent);
  if (!m_bCalendarPrepared && pEvent->added() && pEvent->child()->isWidgetType()) {
    pEvent->child()->installEventFilter(this);
  }
}

bool CAeolyxDateCtrl::eventFilter(QObject* pWatched, QEvent* pEvent) {
  // Other child widgets, such as the edit field, are watched too; isWindow singles out the pop-up.
  // The cast relies on childEvent installing the filter on widgets only.
  if (pEvent->type() == QEvent::Show && !m_bCalendarPrepared && static_cast<QWidget*>(pWatched)->isWindow()) {
    PrepareCalendar();
  }
  return QDateTimeEdit::eventFilter(pWatched, pEvent);
}

void CAeolyxDateCtrl::PrepareCalendar() {
  // Set first, so that children added from here on get no filter.
  m_bCalendarPrepared = true;
  QCalendarWidget* pCalendar = calendarWidget();
  // Neither today's mark nor a jump to today: the data's period matters.
  pCalendar->setDateTextFormat(QDate::currentDate(), pCalendar->dateTextFormat(QDate()));
  // A date picked in the calendar gives the keyboard back to the picker.
  connect(pCalendar, &QCalendarWidget::clicked, this, [this] { setFocus(); });
}

void CAeolyxDateCtrl::SetDateRange(const QDateTime& from, const QDateTime& to) {
  m_dtMinimum = from.isValid() ? MidnightOf(from) : QDateTime();
  m_dtMaximum = to.isValid() ? MidnightOf(to) : QDateTime();
  // An end of 3 September 10:30 becomes 4 September 00:00, which keeps the last day's data within
  // reach; an end at midnight stays as it is.
  if (to.isValid() && to.time() != QTime(0, 0)) {
    m_dtMaximum = m_dtMaximum.addDays(1);
  }
}

void CAeolyxDateCtrl::SetDateRangeFromPeriod(const aeolyx_engine_lib::CDateRange& period) {
  SetDateRange(utilities::ToPickerDateTime(period.GetStart()), utilities::ToPickerDateTime(period.GetEnd()));
}

void CAeolyxDateCtrl::OnDateTimeChanged(const QDateTime& value) {
  if (!value.isValid()) {
    return;
  }
  if (m_dtMinimum.isValid() && value < m_dtMinimum) {
    // Setting the bound signals a change and enters this method again, now with a value equal to
    // the bound, which this check lets pass.
    setDateTime(m_dtMinimum);
    return;
  }
  if (m_dtMaximum.isValid() && value > m_dtMaximum) {
    setDateTime(m_dtMaximum);
  }
}

CAeolyxTimeCtrl::CAeolyxTimeCtrl(QWidget* pParent) : QDateTimeEdit(pParent) {
  setTimeSpec(Qt::UTC);
  setDisplayFormat("HH:mm");
  setAccelerated(false);
}

// 1999 ms still gives 1, 2000 ms gives 2.
int CAeolyxTimeCtrl::GetStepForHeldMilliseconds(qint64 heldMilliseconds) { return heldMilliseconds >= 2000 ? 2 : 1; }

qint64 CAeolyxTimeCtrl::GetHeldMilliseconds() const { return m_pressTimer.isValid() ? m_pressTimer.elapsed() : 0; }

// The factor keeps the sign: one step down after 2.5 seconds becomes -2.
void CAeolyxTimeCtrl::stepBy(int steps) { QDateTimeEdit::stepBy(steps * GetStepForHeldMilliseconds(GetHeldMilliseconds())); }

void CAeolyxTimeCtrl::mousePressEvent(QMouseEvent* pEvent) {
  m_pressTimer.start();
  QDateTimeEdit::mousePressEvent(pEvent);
}

// A released press ends the hold, so that a later wheel step is one.
void CAeolyxTimeCtrl::mouseReleaseEvent(QMouseEvent* pEvent) {
  m_pressTimer.invalidate();
  QDateTimeEdit::mouseReleaseEvent(pEvent);
}

void CAeolyxTimeCtrl::keyPressEvent(QKeyEvent* pEvent) {
  // A held key repeats its press events; restarting the timer at each would keep the hold from
  // reaching two seconds.
  if (!pEvent->isAutoRepeat()) {
    m_pressTimer.start();
  }
  QDateTimeEdit::keyPressEvent(pEvent);
}

void CAeolyxTimeCtrl::keyReleaseEvent(QKeyEvent* pEvent) {
  // Repeats can bring release events as well, which must not end the hold.
  if (!pEvent->isAutoRepeat()) {
    m_pressTimer.invalidate();
  }
  QDateTimeEdit::keyReleaseEvent(pEvent);
}

}  // namespace ui
