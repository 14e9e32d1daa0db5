#include "platform/locale_date_time.h"

#include <gtest/gtest.h>

namespace {

using platform::CLocaleDateTimeFormatter;

std::tm Sunday1March2015() {
  std::tm t{};
  t.tm_year = 115;
  t.tm_mon = 2;
  t.tm_mday = 1;
  t.tm_hour = 14;
  t.tm_min = 5;
  t.tm_sec = 9;
  t.tm_wday = 0;
  return t;
}

TEST(LocaleDateTime, ClassicPicturesAndTexts) {
  const CLocaleDateTimeFormatter& c = CLocaleDateTimeFormatter::Classic();
  const platform::SLocaleDateTimePictures& p = c.GetPictures();
  EXPECT_EQ(p.m_sShortDate, "%m/%d/%y");
  EXPECT_EQ(p.m_sLongDate, "%A %B %-e %Y");
  EXPECT_EQ(p.m_sShortTime, "%H:%M");
  EXPECT_EQ(p.m_sLongTime, "%H:%M:%S");
  const std::tm t = Sunday1March2015();
  EXPECT_EQ(c.Format(t, p.m_sShortDate, 250), "03/01/15");
  EXPECT_EQ(c.Format(t, p.m_sLongDate, 250), "Sunday March 1 2015");
  EXPECT_EQ(c.Format(t, p.m_sShortTime, 250), "14:05");
  EXPECT_EQ(c.Format(t, p.m_sLongTime, 250), "14:05:09");
  // Too long for the limit: nothing rather than a cut text.
  EXPECT_EQ(c.Format(t, "%Y-%m-%d", 10), "2015-03-01");
  EXPECT_EQ(c.Format(t, "%Y-%m-%d", 9), "");
}

TEST(LocaleDateTime, UnknownLocaleFallsBackToClassic) {
  const CLocaleDateTimeFormatter unknown("xx_NOWHERE.UTF-8");
  EXPECT_EQ(unknown.GetPictures().m_sShortDate, "%m/%d/%y");
  EXPECT_EQ(unknown.Format(Sunday1March2015(), "%A", 250), "Sunday");
}

TEST(LocaleDateTime, ShortTimeDropsTheSeconds) {
  struct Case {
    const char* picture;
    const char* shortPicture;
  };
  const Case cases[] = {
      {"%H:%M:%S", "%H:%M"},
      {"%T", "%H:%M"},
      {"%r", "%I:%M %p"},
      {"%H.%M.%S Uhr", "%H.%M Uhr"},
      {"%H時%M分%S秒", "%H時%M分"},
      {"%Hh%Mm%Ss", "%Hh%Mm"},
      {"%-H:%M", "%-H:%M"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::DeriveShortTimePicture(c.picture, "%I:%M:%S %p"), c.shortPicture) << c.picture;
  }
  EXPECT_EQ(platform::DeriveShortTimePicture("%r", "%p %I:%M:%S"), "%p %I:%M");
}

TEST(LocaleDateTime, LongDateKeepsTheDateOfTheDateTimePicture) {
  struct Case {
    const char* picture;
    const char* longPicture;
  };
  const Case cases[] = {
      {"%a %b %e %r %Z %Y", "%A %B %-e %Y"},
      {"%a %-d. %b %H:%M:%S %Z %Y", "%A %-d. %B %Y"},
      {"%Y年 %b %e日 %A %H:%M:%S %Z", "%Y年 %B %-e日 %A"},
      {"%Y. %m. %d. (%a) %p %I:%M:%S %Z", "%Y. %m. %d. (%A)"},
      {"%H:%M", "%x"},  // no date: the fallback
      {"", "%x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::DeriveLongDatePicture(c.picture, "%x"), c.longPicture) << c.picture;
  }
}

}  // namespace
