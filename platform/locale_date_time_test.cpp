#include "platform/locale_date_time.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/scratch_locale_test_helper.h"

// The leak checker's switches, present when the program runs under it (the
// test's own code is compiled without the sanitizers).
extern "C" {
__attribute__((weak)) void __lsan_disable();
__attribute__((weak)) void __lsan_enable();
}

namespace {

// Keeps the leak checker from counting what is allocated while it lives.
class CLeakCheckPause {
 public:
  CLeakCheckPause() {
    if (__lsan_disable != nullptr) {
      __lsan_disable();
    }
  }
  ~CLeakCheckPause() {
    if (__lsan_enable != nullptr) {
      __lsan_enable();
    }
  }
  CLeakCheckPause(const CLeakCheckPause&) = delete;
  CLeakCheckPause& operator=(const CLeakCheckPause&) = delete;
};

using platform::CLocaleDateTimeFormatter;

std::tm DayOf(int year, int month, int day, int weekday) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_wday = weekday;
  return t;
}

std::tm Sunday1March2015() {
  std::tm t = DayOf(2015, 3, 1, 0);
  t.tm_hour = 14;
  t.tm_min = 5;
  t.tm_sec = 9;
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

// The environment's locale variables set as a test needs them while it
// lives; each unset when null.
class CLocaleEnvironment {
 public:
  CLocaleEnvironment(const char* all, const char* time, const char* lang) {
    Set("LC_ALL", all);
    Set("LC_TIME", time);
    Set("LANG", lang);
  }
  CLocaleEnvironment(const CLocaleEnvironment&) = delete;
  CLocaleEnvironment& operator=(const CLocaleEnvironment&) = delete;
  ~CLocaleEnvironment() {
    for (const auto& [variable, value] : m_kept) {
      if (value) {
        ::setenv(variable, value->c_str(), 1);
      } else {
        ::unsetenv(variable);
      }
    }
  }

 private:
  void Set(const char* variable, const char* value) {
    const char* kept = std::getenv(variable);
    m_kept.emplace_back(variable, kept != nullptr ? std::optional<std::string>(kept) : std::nullopt);
    if (value != nullptr) {
      ::setenv(variable, value, 1);
    } else {
      ::unsetenv(variable);
    }
  }

  std::vector<std::pair<const char*, std::optional<std::string>>> m_kept;
};

std::string UsersShortDate() {
  const CLocaleDateTimeFormatter user("");
  return user.Format(DayOf(2016, 1, 9, 6), user.GetPictures().m_sShortDate, 250);
}

// A user without regional settings reads ISO 8601 dates; one with them,
// the short date of their locale.
TEST(LocaleDateTime, TheUsersShortDateIsTheirLocalesOrElseISO8601) {
  struct SCase {
    const char* m_szAll;
    const char* m_szTime;
    const char* m_szLang;
  };
  for (const SCase& c : {SCase{"C", nullptr, nullptr}, SCase{"POSIX", nullptr, nullptr},
                         SCase{"C.UTF-8", nullptr, "de_DE.UTF-8"}, SCase{nullptr, "C", nullptr},
                         SCase{nullptr, nullptr, nullptr}, SCase{"xx_NOWHERE.UTF-8", nullptr, nullptr}}) {
    SCOPED_TRACE(std::string(c.m_szAll ? c.m_szAll : "-") + " " + (c.m_szTime ? c.m_szTime : "-"));
    const CLocaleEnvironment environment(c.m_szAll, c.m_szTime, c.m_szLang);
    EXPECT_EQ(UsersShortDate(), "2016-01-09");
  }
  // A named C locale keeps its own picture: fixed formats rely on it.
  EXPECT_EQ(CLocaleDateTimeFormatter("C").GetPictures().m_sShortDate, "%m/%d/%y");

  struct SRegional {
    const char* m_szSource;
    const char* m_szDate;
  };
  for (const SRegional& r : {SRegional{"en_US", "01/09/2016"}, SRegional{"en_GB", "09/01/16"}}) {
    SCOPED_TRACE(r.m_szSource);
    // glibc's newlocale keeps the search list it makes of LOCPATH.
    const CLeakCheckPause keptSearchList;
    const CLocaleEnvironment environment(nullptr, nullptr, nullptr);
    const platform::testing::CScratchLocale locale(r.m_szSource);
    ASSERT_TRUE(locale.IsReady()) << "localedef could not compile " << r.m_szSource << " (package locales)";
    EXPECT_EQ(UsersShortDate(), r.m_szDate);
  }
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
