#include "widgets/combos/aeolyx_date_time_ctrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimeZone>

#include "engine/vocabulary/time/date_range.h"
#include "widgets/utilities/date_picker_helpers.h"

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

  // The same period again, after bounds set otherwise, limits as before.
  picker.SetDateRangeFromPeriod(aeolyx_engine_lib::CDateRange(engine(At(2020, 3, 1, 10)), engine(At(2020, 3, 31))));
  EXPECT_EQ(picker.GetMinimumDate(), At(2020, 3, 1));
  EXPECT_EQ(picker.GetMaximumDate(), At(2020, 3, 31));
  picker.SetDateRangeFromPeriod(aeolyx_engine_lib::CDateRange(engine(At(2020, 3, 2)), engine(At(2020, 3, 31))));
  EXPECT_EQ(picker.GetMinimumDate(), At(2020, 3, 2)) << "another period sets its own bounds";
}

// A program's set is pulled into the range before the picker takes it: the
// listeners hear once, and only the value shown; a set of the value held
// is not announced again.
TEST(AeolyxDateCtrl, AProgramsSetIsAnnouncedOnceAndOnlyInsideTheRange) {
  CAeolyxDateCtrl picker;
  picker.setDateTime(At(2020, 3, 10));
  picker.SetDateRange(At(2020, 3, 1, 10), At(2020, 3, 31, 18, 30));
  struct SCase {
    const char* szWhat;
    QDateTime set;
    std::vector<QDateTime> heard;
  };
  const std::vector<SCase> cases{
      {"before the range", At(2019, 12, 24), {At(2020, 3, 1)}},
      {"the bound again, set as itself", At(2020, 3, 1), {}},
      {"after the range", At(2021, 1, 1), {At(2020, 4, 1)}},
      {"after the range again", At(2022, 6, 6), {}},
      {"inside", At(2020, 3, 15, 6), {At(2020, 3, 15, 6)}},
      {"the same instant on another clock", QDateTime(QDate(2020, 3, 15), QTime(8, 0), QTimeZone(7200)), {}},
      {"invalid", QDateTime(), {}},
  };
  for (const SCase& c : cases) {
    QSignalSpy changes(&picker, &QDateTimeEdit::dateTimeChanged);
    picker.setDateTime(c.set);
    std::vector<QDateTime> heard;
    for (const QList<QVariant>& arguments : changes) {
      heard.push_back(arguments.front().toDateTime());
    }
    EXPECT_EQ(heard, c.heard) << c.szWhat;
    EXPECT_EQ(picker.dateTime(), c.heard.empty() ? picker.dateTime() : c.heard.back()) << c.szWhat;
  }
  // A set through the framework's class is still pulled back afterwards.
  static_cast<QDateTimeEdit&>(picker).setDateTime(At(2030, 1, 1));
  EXPECT_EQ(picker.dateTime(), At(2020, 4, 1));
}

// After sets whose texts differ in length, the sections the user steps are
// still the ones under the cursor, and the text is the program locale's.
TEST(AeolyxDateCtrl, SectionsFollowTheTextOfEachSet) {
  CAeolyxDateCtrl picker;
  picker.show();
  for (const QDateTime& value : {At(2010, 10, 29), At(2010, 5, 1), At(2011, 12, 31), At(2010, 5, 1)}) {
    picker.setDateTime(value);
    EXPECT_EQ(picker.text(), QLocale().toString(value.date(), QLocale().dateFormat(QLocale::ShortFormat)));
  }
  struct SCase {
    QDateTimeEdit::Section section;
    QDateTime after;
  };
  for (const SCase& c : {SCase{QDateTimeEdit::DaySection, At(2010, 5, 2)},
                         SCase{QDateTimeEdit::MonthSection, At(2010, 6, 1)},
                         SCase{QDateTimeEdit::YearSection, At(2011, 5, 1)}}) {
    picker.setDateTime(At(2010, 5, 1));
    picker.setCurrentSection(c.section);
    picker.stepBy(1);
    EXPECT_EQ(picker.dateTime(), c.after) << picker.sectionText(c.section).toStdString();
    EXPECT_EQ(picker.currentSection(), c.section);
  }
  // The month names the picker reads are those the program writes.
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(picker.locale().monthName(month, QLocale::ShortFormat), QLocale().monthName(month, QLocale::ShortFormat));
  }
}

// The pickers' own font setting asks only for unshaped text: family and
// size still come from their window.
TEST(AeolyxDateCtrl, PickersKeepTheirWindowsFont) {
  QWidget window;
  QFont large(window.font());
  large.setPointSize(large.pointSize() + 7);
  large.setItalic(true);
  window.setFont(large);
  auto* pDate = new CAeolyxDateCtrl(&window);
  auto* pTime = new CAeolyxTimeCtrl(&window);
  for (const QDateTimeEdit* pPicker : {static_cast<QDateTimeEdit*>(pDate), static_cast<QDateTimeEdit*>(pTime)}) {
    EXPECT_EQ(pPicker->font().pointSize(), large.pointSize());
    EXPECT_EQ(pPicker->font().family(), large.family());
    EXPECT_TRUE(pPicker->font().italic());
  }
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
