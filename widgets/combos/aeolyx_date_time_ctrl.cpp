#include "widgets/combos/aeolyx_date_time_ctrl.h"

#include <QCalendarWidget>
#include <QChildEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLocale>
#include <QTextCharFormat>
#include <QTimeZone>

#include "engine/vocabulary/time/date_range.h"
#include "widgets/utilities/date_picker_helpers.h"

namespace ui {

namespace {

QDateTime MidnightOf(const QDateTime& value) { return QDateTime(value.date(), QTime(0, 0), QTimeZone::utc()); }

// Whether two locales write and read dates and times alike: the short date
// format, every month and day name, the day-period texts and the digits.
bool WritesDatesAlike(const QLocale& a, const QLocale& b) {
  if (a.dateFormat(QLocale::ShortFormat) != b.dateFormat(QLocale::ShortFormat) || a.amText() != b.amText() ||
      a.pmText() != b.pmText() || a.zeroDigit() != b.zeroDigit() || a.textDirection() != b.textDirection()) {
    return false;
  }
  for (const QLocale::FormatType format : {QLocale::LongFormat, QLocale::ShortFormat, QLocale::NarrowFormat}) {
    for (int n = 1; n <= 12; ++n) {
      if (a.monthName(n, format) != b.monthName(n, format) ||
          a.standaloneMonthName(n, format) != b.standaloneMonthName(n, format)) {
        return false;
      }
    }
    for (int n = 1; n <= 7; ++n) {
      if (a.dayName(n, format) != b.dayName(n, format) ||
          a.standaloneDayName(n, format) != b.standaloneDayName(n, format)) {
        return false;
      }
    }
  }
  return true;
}

// The locale the pickers read and write with: the program's locale made
// again from its name when that copy writes dates alike (the system's
// locale answers each month name through a locked query, the copy from
// its tables), else the program's locale itself. Checked again only when
// the program's locale changes.
QLocale PickerLocale() {
  thread_local QLocale program;
  thread_local QLocale chosen;
  thread_local bool bChosen = false;
  const QLocale current;
  if (!bChosen || current != program) {
    program = current;
    const QLocale copy(current.name());
    chosen = WritesDatesAlike(current, copy) ? copy : current;
    bChosen = true;
  }
  return chosen;
}

// The locale above, and a font without text shaping: a date or a time is
// plain text, and shaping it is most of what drawing a new value costs.
void PrepareTextOfPicker(QDateTimeEdit& picker) {
  picker.setLocale(PickerLocale());
  QFont unshaped;
  unshaped.setStyleStrategy(QFont::PreferNoShaping);
  picker.setFont(unshaped);
}

// QLineEdit's inner margin on either side of its text.
constexpr int kLineEditTextMargins = 2 * 2;

}  // namespace

CAeolyxDateCtrl::CAeolyxDateCtrl(QWidget* pParent) : QDateTimeEdit(pParent) {
  setTimeSpec(Qt::UTC);
  PrepareTextOfPicker(*this);
  setDisplayFormat(locale().dateFormat(QLocale::ShortFormat));
  setCalendarPopup(true);
  connect(this, &QDateTimeEdit::dateTimeChanged, this, &CAeolyxDateCtrl::OnDateTimeChanged);
}

QSize CAeolyxDateCtrl::sizeHint() const { return QDateTimeEdit::sizeHint() + QSize(kLineEditTextMargins, 0); }

QSize CAeolyxDateCtrl::minimumSizeHint() const {
  return QDateTimeEdit::minimumSizeHint() + QSize(kLineEditTextMargins, 0);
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
  if (pEvent->type() == QEvent::Show && !m_bCalendarPrepared && static_cast<QWidget*>(pWatched)->isWindow()) {
    PrepareCalendar();
  }
  return QDateTimeEdit::eventFilter(pWatched, pEvent);
}

void CAeolyxDateCtrl::PrepareCalendar() {
  m_bCalendarPrepared = true;
  QCalendarWidget* pCalendar = calendarWidget();
  // Neither today's mark nor a jump to today: the data's period matters.
  pCalendar->setDateTextFormat(QDate::currentDate(), pCalendar->dateTextFormat(QDate()));
  // A date picked in the calendar gives the keyboard back to the picker.
  connect(pCalendar, &QCalendarWidget::clicked, this, [this] { setFocus(); });
}

void CAeolyxDateCtrl::SetDateRange(const QDateTime& from, const QDateTime& to) {
  m_boundsPeriod.reset();
  m_dtMinimum = from.isValid() ? MidnightOf(from) : QDateTime();
  m_dtMaximum = to.isValid() ? MidnightOf(to) : QDateTime();
  if (to.isValid() && to.time() != QTime(0, 0)) {
    m_dtMaximum = m_dtMaximum.addDays(1);
  }
}

void CAeolyxDateCtrl::SetDateRangeFromPeriod(const aeolyx_engine_lib::CDateRange& period) {
  // The filter panels limit their pickers to the same period on every
  // load: converting it again was most of what a load cost.
  if (m_boundsPeriod.has_value() && *m_boundsPeriod == period) {
    return;
  }
  SetDateRange(utilities::ToPickerDateTime(period.GetStart()), utilities::ToPickerDateTime(period.GetEnd()));
  m_boundsPeriod = period;
}

QDateTime CAeolyxDateCtrl::ClampToRange(const QDateTime& value) const {
  if (!value.isValid()) {
    return value;
  }
  if (m_dtMinimum.isValid() && value < m_dtMinimum) {
    return m_dtMinimum;
  }
  if (m_dtMaximum.isValid() && value > m_dtMaximum) {
    return m_dtMaximum;
  }
  return value;
}

void CAeolyxDateCtrl::setDateTime(const QDateTime& value) {
  const QDateTime clamped = ClampToRange(value);
  if (!clamped.isValid() || clamped == dateTime()) {
    return;
  }
  QDateTimeEdit::setDateTime(clamped);
}

// What the user typed, stepped or picked, and sets through the framework's
// class.
void CAeolyxDateCtrl::OnDateTimeChanged(const QDateTime& value) {
  const QDateTime clamped = ClampToRange(value);
  if (clamped != value) {
    QDateTimeEdit::setDateTime(clamped);
  }
}

CAeolyxTimeCtrl::CAeolyxTimeCtrl(QWidget* pParent) : QDateTimeEdit(pParent) {
  setTimeSpec(Qt::UTC);
  PrepareTextOfPicker(*this);
  setDisplayFormat("HH:mm");
  setAccelerated(false);
}

int CAeolyxTimeCtrl::GetStepForHeldMilliseconds(qint64 heldMilliseconds) { return heldMilliseconds >= 2000 ? 2 : 1; }

qint64 CAeolyxTimeCtrl::GetHeldMilliseconds() const { return m_pressTimer.isValid() ? m_pressTimer.elapsed() : 0; }

void CAeolyxTimeCtrl::stepBy(int steps) {
  const int nUnit = currentSection() == QDateTimeEdit::MinuteSection ? m_nMinuteStep : 1;
  QDateTimeEdit::stepBy(steps * nUnit * GetStepForHeldMilliseconds(GetHeldMilliseconds()));
}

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
  if (!pEvent->isAutoRepeat()) {
    m_pressTimer.start();
  }
  QDateTimeEdit::keyPressEvent(pEvent);
}

void CAeolyxTimeCtrl::keyReleaseEvent(QKeyEvent* pEvent) {
  if (!pEvent->isAutoRepeat()) {
    m_pressTimer.invalidate();
  }
  QDateTimeEdit::keyReleaseEvent(pEvent);
}

}  // namespace ui
