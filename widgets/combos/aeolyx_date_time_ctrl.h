#pragma once
// The program's date and time pickers. The date picker can be limited to
// the period of the data: whatever the user types or picks outside it is
// pulled back to the nearest bound. The time picker's spin arrows step by
// one for the first two seconds of a press, then by two, more slowly than
// the framework's accelerating default.
//
// The date picker's calendar is made only when it first opens: until then
// setting a date touches neither the calendar nor its month names.
//
// Both pickers read and write their text with a fixed copy of the
// program's locale when the copy writes dates exactly as the program's
// locale does (parsing a date back then does not ask the system for every
// month name), and draw it without text shaping, which dates never need.

#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <algorithm>
#include <optional>

#include "engine/vocabulary/time/date_range.h"

class QChildEvent;

namespace ui {

class CAeolyxDateCtrl : public QDateTimeEdit {
 public:
  explicit CAeolyxDateCtrl(QWidget* pParent = nullptr);

  // The bounds become midnight of the day of `from` and the midnight after
  // `to` (its own day when it is midnight); a null or invalid bound does
  // not limit. The current value stays until the user's next change.
  void SetDateRange(const QDateTime& from, const QDateTime& to);
  void SetDateRangeFromPeriod(const aeolyx_engine_lib::CDateRange& period);

  const QDateTime& GetMinimumDate() const { return m_dtMinimum; }
  const QDateTime& GetMaximumDate() const { return m_dtMaximum; }

  // The framework's set, pulled into the range first, so that a value
  // outside it is shown and announced once, as its bound; a set of the
  // value the picker holds does nothing (and keeps what the user is
  // typing). Calls through the framework's class bypass this and are
  // pulled back after the set.
  void setDateTime(const QDateTime& value);

  // The framework's hints with the room its line edit keeps inside either
  // side of the text, which they leave out: the widest date keeps its last
  // pixel and the cursor.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void childEvent(QChildEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void OnDateTimeChanged(const QDateTime& value);
  // The value pulled to the nearest bound; an invalid value unchanged.
  QDateTime ClampToRange(const QDateTime& value) const;
  // The calendar's own settings, once, as it first shows.
  void PrepareCalendar();

  QDateTime m_dtMinimum;
  QDateTime m_dtMaximum;
  // The period the bounds were last set from; none after bounds set
  // otherwise.
  std::optional<aeolyx_engine_lib::CDateRange> m_boundsPeriod;
  bool m_bCalendarPrepared = false;
};

class CAeolyxTimeCtrl : public QDateTimeEdit {
 public:
  explicit CAeolyxTimeCtrl(QWidget* pParent = nullptr);

  // Steps per arrow after holding the arrow for that long.
  static int GetStepForHeldMilliseconds(qint64 heldMilliseconds);

  // How long the present press has been held; 0 when nothing is held.
  qint64 GetHeldMilliseconds() const;

  // The minutes an arrow steps while the minutes are chosen (1 unless
  // set): a dataset's own time step.
  void SetMinuteStep(int nMinutes) { m_nMinuteStep = std::max(1, nMinutes); }

  void stepBy(int steps) override;

 protected:
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void keyReleaseEvent(QKeyEvent* pEvent) override;

 private:
  QElapsedTimer m_pressTimer;
  int m_nMinuteStep = 1;
};

}  // namespace ui
