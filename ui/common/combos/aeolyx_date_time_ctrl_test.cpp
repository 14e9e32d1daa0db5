#include "ui/common/combos/aeolyx_date_time_ctrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimeZone>

#include "engine/vocabulary/time/date_range.h"
#include "ui/common/utilities/date_picker_helpers.h"

namespace ui {
namespace {

QDateTime At(int year, int month, int day, int hour = 0, int minute = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

TEST(AeolyxDateCtrl, PullsDatesOutsideTheRangeToTheNearestBound) {
  CAeolyxDateCtrl picker;
  picker.setDateTime(At(1990, 5, 5));
  EXPECT_EQ(picker.dateTime(), At(1990, 5, 5)) << "before any range every date is accepted";

  picker.SetDateRange(At(2020, 3, 1, 10), At(2020, 3, 31, 18, 30));
  EXPECT_EQ(picker.dateTime(), At(1990, 5, 5)) << "setting the range moves nothing";
  EXPECT_EQ(picker.GetMinimumDate(), At(2020, 3, 1));
  EXPECT_EQ(picker.GetMaximumDate(), At(2020, 4, 1));
  struct SCase {
    QDateTime picked, shown;
  };
  for (const SCase& c : std::vector<SCase>{{At(2020, 2, 15), At(2020, 3, 1)},
                                           {At(2020, 4, 5), At(2020, 4, 1)},
                                           {At(2020, 3, 20), At(2020, 3, 20)},
                                           {At(2020, 4, 1), At(2020, 4, 1)}}) {
    picker.setDateTime(c.picked);
    EXPECT_EQ(picker.dateTime(), c.shown) << c.picked.toString().toStdString();
  }

  // A period from the engine ending at midnight allows its own last day only.
  const auto engine = [](const QDateTime& value) {
    return aeolyx_engine_lib::SDateTime::FromTicks(utilities::PickerDateTimeToTicks(value), 60);
  };
  picker.SetDateRangeFromPeriod(aeolyx_engine_lib::CDateRange(engine(At(2020, 3, 1, 10)), engine(At(2020, 3, 31))));
  EXPECT_EQ(picker.GetMaximumDate(), At(2020, 3, 31));
  picker.setDateTime(At(2020, 3, 31, 12));
  EXPECT_EQ(picker.dateTime(), At(2020, 3, 31));

  picker.SetDateRange(QDateTime(), At(2020, 3, 31));
  EXPECT_FALSE(picker.GetMinimumDate().isValid());
  picker.setDateTime(At(1900, 1, 2));
  EXPECT_EQ(picker.dateTime(), At(1900, 1, 2)) << "a null bound does not limit";
}

// Clicks the picker's arrow, which opens its calendar.
void OpenCalendar(CAeolyxDateCtrl& picker) {
  QStyleOptionComboBox option;
  option.initFrom(&picker);
  option.editable = true;
  option.subControls = QStyle::SC_All;
  const QRect arrow =
      picker.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &picker);
  ASSERT_TRUE(arrow.isValid());
  QTest::mouseClick(&picker, Qt::LeftButton, Qt::NoModifier, arrow.center());
}

// The calendar is made when it first opens: dates set before show in it
// all the same, without today's mark, and a date picked there gives the
// keyboard back to the picker.
TEST(AeolyxDateCtrl, TheCalendarMadeAtItsFirstOpeningShowsTheDateWithoutTodaysMark) {
  CAeolyxDateCtrl picker;
  picker.resize(160, picker.sizeHint().height());
  picker.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
  QSignalSpy changes(&picker, &QDateTimeEdit::dateTimeChanged);
  for (const QDateTime& value : {At(2020, 3, 5), At(2021, 7, 9)}) {
    picker.setDateTime(value);
  }
  EXPECT_EQ(changes.count(), 2) << "a set date is still announced";
  EXPECT_EQ(picker.text(), QLocale().toString(QDate(2021, 7, 9), QLocale().dateFormat(QLocale::ShortFormat)));
  EXPECT_EQ(picker.findChild<QCalendarWidget*>(), nullptr) << "no calendar before it opens";

  OpenCalendar(picker);
  auto* pCalendar = picker.findChild<QCalendarWidget*>();
  ASSERT_NE(pCalendar, nullptr);
  EXPECT_TRUE(pCalendar->isVisible());
  EXPECT_EQ(pCalendar->selectedDate(), QDate(2021, 7, 9));
  ASSERT_TRUE(pCalendar->dateTextFormat().contains(QDate::currentDate()));
  EXPECT_EQ(pCalendar->dateTextFormat(QDate::currentDate()), pCalendar->dateTextFormat(QDate()));

  // Once made, the calendar follows later dates.
  pCalendar->window()->hide();
  picker.setDateTime(At(2019, 1, 2));
  EXPECT_EQ(pCalendar->selectedDate(), QDate(2019, 1, 2));

  QWidget other;
  other.show();
  other.setFocus();
  QApplication::setActiveWindow(&picker);
  picker.clearFocus();
  emit pCalendar->clicked(QDate(2019, 1, 3));
  EXPECT_TRUE(picker.hasFocus());
}

TEST(AeolyxTimeCtrl, StepsByOneForTwoSecondsThenByTwo) {
  for (const auto& [held, step] : std::vector<std::pair<qint64, int>>{{0, 1}, {1999, 1}, {2000, 2}, {9000, 2}}) {
    EXPECT_EQ(CAeolyxTimeCtrl::GetStepForHeldMilliseconds(held), step) << held;
  }
  CAeolyxTimeCtrl picker;
  picker.setDateTime(At(2000, 1, 1, 10, 0));
  picker.setCurrentSection(QDateTimeEdit::MinuteSection);
  picker.stepBy(1);
  EXPECT_EQ(picker.dateTime(), At(2000, 1, 1, 10, 1));
  EXPECT_FALSE(picker.isAccelerated());

  // A press is held until its release; a wheel step long after a click
  // must not count as held.
  picker.show();
  QTest::mousePress(&picker, Qt::LeftButton);
  QTest::qWait(20);
  EXPECT_GT(picker.GetHeldMilliseconds(), 0);
  QTest::mouseRelease(&picker, Qt::LeftButton);
  QTest::qWait(20);
  EXPECT_EQ(picker.GetHeldMilliseconds(), 0);
  QTest::keyPress(&picker, Qt::Key_Up);
  QTest::qWait(20);
  EXPECT_GT(picker.GetHeldMilliseconds(), 0);
  QTest::keyRelease(&picker, Qt::Key_Up);
  EXPECT_EQ(picker.GetHeldMilliseconds(), 0);
}

}  // namespace
}  // namespace ui
