#pragma once
// Dates and times in the user's regional style, written with the pictures
// (strftime patterns) of the environment's locale (LC_ALL / LC_TIME / LANG)
// without changing the process-wide locale; and fixed patterns written in
// the classic "C" locale, so that exported files never depend on the user.

#include <locale.h>

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace platform {

struct SLocaleDateTimePictures {
  std::string m_sShortDate;  // the locale's date format: "%m/%d/%y"
  std::string m_sLongDate;   // the date part of its date(1) format: "%A %B %-e %Y"
  std::string m_sShortTime;  // its time format without seconds: "%H:%M"
  std::string m_sLongTime;   // its time format: "%H:%M:%S"
};

class CLocaleDateTimeFormatter {
 public:
  // An empty name is the user's environment; a locale the system does not
  // have falls back to "C". The user's environment without a locale of its
  // own (C or POSIX, or one the system does not have) writes short dates in
  // ISO 8601 ("%Y-%m-%d").
  explicit CLocaleDateTimeFormatter(const char* localeName);
  ~CLocaleDateTimeFormatter();
  CLocaleDateTimeFormatter(const CLocaleDateTimeFormatter&) = delete;
  CLocaleDateTimeFormatter& operator=(const CLocaleDateTimeFormatter&) = delete;

  const SLocaleDateTimePictures& GetPictures() const { return m_pictures; }
  // The fields written with the picture; empty when the text would be
  // longer than maxBytes.
  std::string Format(const std::tm& fields, const std::string& picture, std::size_t maxBytes) const;

  // Built once, shared by every thread (the formatter is read-only).
  static const CLocaleDateTimeFormatter& User();
  static const CLocaleDateTimeFormatter& Classic();

 private:
  locale_t m_locale;
  SLocaleDateTimePictures m_pictures;
};

// The locale's time picture without its seconds (and the separator before
// them); "%T" and "%r" are spelt out first, "%r" as amPmPicture.
std::string DeriveShortTimePicture(std::string_view timePicture, std::string_view amPmPicture);
// The date conversions of a date-and-time picture with their separators,
// names written in full and the day without padding; dateFallback when the
// picture holds no date.
std::string DeriveLongDatePicture(std::string_view dateTimePicture, std::string_view dateFallback);

}  // namespace platform
