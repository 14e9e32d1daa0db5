#pragma once
// The program's date and time pickers. The date picker can be limited to
// the period of the data: whatever the user types or picks outside it is
// pulled back to the nearest bound. The time picker's spin arrows step by
// one for the first two seconds of a press, then by two, more slowly than
// the framework's accelerating default.

#include <QDateTimeEdit>
#include <QElapsedTimer>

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

 private:
  void OnDateTimeChanged(const QDateTime& value);

  QDateTime m_dtMinimum;
  QDateTime m_dtMaximum;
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
