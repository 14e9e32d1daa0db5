#pragma once
// The program's date and time pickers. The date picker can be limited to
// the period of the data: whatever the user types or picks outside it is
// pulled back to the nearest bound. The time picker's spin arrows step by
// one for the first two seconds of a press, then by two, more slowly than
// the framework's accelerating default.
//
// The date picker's calendar is made only when it first opens: until then
// setting a date touches neither the calendar nor its month names.

#include <QDateTimeEdit>
#include <QElapsedTimer>

class QChildEvent;

namespace aeolyx_engine_lib {
class CDateRange;
}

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

 protected:
  void childEvent(QChildEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void OnDateTimeChanged(const QDateTime& value);
  // The calendar's own settings, once, as it first shows.
  void PrepareCalendar();

  QDateTime m_dtMinimum;
  QDateTime m_dtMaximum;
  bool m_bCalendarPrepared = false;
};

class CAeolyxTimeCtrl : public QDateTimeEdit {
 public:
  explicit CAeolyxTimeCtrl(QWidget* pParent = nullptr);

  // Steps per arrow after holding the arrow for that long.
  static int GetStepForHeldMilliseconds(qint64 heldMilliseconds);

  // How long the present press has been held; 0 when nothing is held.
  qint64 GetHeldMilliseconds() const;

  void stepBy(int steps) override;

 protected:
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void keyReleaseEvent(QKeyEvent* pEvent) override;

 private:
  QElapsedTimer m_pressTimer;
};

}  // namespace ui
