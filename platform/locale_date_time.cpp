#include "platform/locale_date_time.h"

#include <langinfo.h>

#include <cstdlib>

#include <vector>

namespace platform {
namespace {

// A picture cut into conversions ("%-d", "%Ey") and the literal runs
// between them; "%%", "%n" and "%t" stay literal text.
struct SToken {
  std::string m_sText;
  char m_cConversion = 0;  // 0 for literal text
};

std::vector<SToken> Tokenise(std::string_view picture) {
  std::vector<SToken> tokens;
  std::size_t i = 0;
  const auto appendLiteral = [&tokens](std::string_view text) {
    if (tokens.empty() || tokens.back().m_cConversion != 0) {
      tokens.push_back({});
    }
    tokens.back().m_sText += text;
  };
  while (i < picture.size()) {
    if (picture[i] != '%') {
      appendLiteral(picture.substr(i, 1));
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    while (j < picture.size() && std::string_view("_-0^#").find(picture[j]) != std::string_view::npos) {
      ++j;
    }
    while (j < picture.size() && picture[j] >= '0' && picture[j] <= '9') {
      ++j;
    }
    if (j < picture.size() && (picture[j] == 'E' || picture[j] == 'O')) {
      ++j;
    }
    if (j >= picture.size()) {
      appendLiteral(picture.substr(i));
      break;
    }
    const char c = picture[j];
    if (c == '%' || c == 'n' || c == 't') {
      appendLiteral(picture.substr(i, j + 1 - i));
    } else {
      tokens.push_back({std::string(picture.substr(i, j + 1 - i)), c});
    }
    i = j + 1;
  }
  return tokens;
}

bool IsDateConversion(char c) { return std::string_view("aAbBhdemyYCDFxjuwGgVUW").find(c) != std::string_view::npos; }

bool IsPunctuation(std::string_view text) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) {
      return false;
    }
  }
  return true;
}

std::string Join(const std::vector<SToken>& tokens) {
  std::string text;
  for (const SToken& t : tokens) {
    text += t.m_sText;
  }
  return text;
}

// Full names and an unpadded day, as long dates are written.
std::string LongForm(const SToken& t) {
  std::string text = t.m_sText;
  const bool plain = text.size() == 2;
  switch (t.m_cConversion) {
    case 'a': text.back() = 'A'; break;
    case 'b':
    case 'h': text.back() = 'B'; break;
    case 'e':
      if (plain) {
        text = "%-e";
      }
      break;
    default: break;
  }
  return text;
}

// The name of the locale the environment gives the dates (LC_ALL, LC_TIME,
// LANG, the first that is set); "C" when none is.
std::string EnvironmentTimeLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      return value;
    }
  }
  return "C";
}

// The C locale under any of its names, with or without a character set.
bool IsCLocaleName(std::string_view name) {
  return name == "C" || name == "POSIX" || name.starts_with("C.") || name.starts_with("C@");
}

std::string LocaleText(nl_item item, locale_t loc) {
  const char* text = ::nl_langinfo_l(item, loc);
  return text != nullptr ? std::string(text) : std::string();
}

}  // namespace

std::string DeriveShortTimePicture(std::string_view timePicture, std::string_view amPmPicture) {
  std::vector<SToken> spelt;
  for (const SToken& t : Tokenise(timePicture)) {
    if (t.m_cConversion == 'T') {
      for (SToken& part : Tokenise("%H:%M:%S")) {
        spelt.push_back(std::move(part));
      }
    } else if (t.m_cConversion == 'r') {
      for (SToken& part : Tokenise(amPmPicture.empty() ? "%I:%M:%S %p" : amPmPicture)) {
        spelt.push_back(std::move(part));
      }
    } else {
      spelt.push_back(t);
    }
  }
  std::vector<SToken> tokens;
  for (std::size_t i = 0; i < spelt.size(); ++i) {
    if (spelt[i].m_cConversion != 'S') {
      tokens.push_back(spelt[i]);
      continue;
    }
    // A punctuation separator before the seconds goes with them ("%M:%S");
    // otherwise the text after them is their unit ("%M分%S秒").
    if (!tokens.empty() && tokens.back().m_cConversion == 0 && IsPunctuation(tokens.back().m_sText)) {
      tokens.pop_back();
    } else if (i + 1 < spelt.size() && spelt[i + 1].m_cConversion == 0) {
      ++i;
    }
  }
  return Join(tokens);
}

std::string DeriveLongDatePicture(std::string_view dateTimePicture, std::string_view dateFallback) {
  const std::vector<SToken> tokens = Tokenise(dateTimePicture);
  std::string picture;
  std::string pending;  // the separator after the last date conversion
  bool seenConversion = false;
  bool seenDate = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const SToken& t = tokens[i];
    if (t.m_cConversion == 0) {
      if (!seenConversion) {
        picture += t.m_sText;
      }
      continue;
    }
    seenConversion = true;
    if (!IsDateConversion(t.m_cConversion)) {
      continue;
    }
    picture += pending;
    picture += LongForm(t);
    seenDate = true;
    pending = i + 1 < tokens.size() && tokens[i + 1].m_cConversion == 0 ? tokens[i + 1].m_sText : std::string();
  }
  if (!seenDate) {
    return std::string(dateFallback);
  }
  const std::size_t end = pending.find_last_not_of(' ');
  picture += pending.substr(0, end == std::string::npos ? 0 : end + 1);
  return picture;
}

CLocaleDateTimeFormatter::CLocaleDateTimeFormatter(const char* localeName)
    : m_locale(::newlocale(LC_TIME_MASK, localeName, static_cast<locale_t>(nullptr))) {
  const bool fellBack = m_locale == static_cast<locale_t>(nullptr);
  if (fellBack) {
    m_locale = ::newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
  }
  if (m_locale == static_cast<locale_t>(nullptr)) {
    // Without any locale object the pictures of "C" still serve with the
    // process's own locale.
    m_pictures = {"%m/%d/%y", "%A %B %-e %Y", "%H:%M", "%H:%M:%S"};
  } else {
    m_pictures.m_sShortDate = LocaleText(D_FMT, m_locale);
    m_pictures.m_sLongDate = DeriveLongDatePicture(LocaleText(_DATE_FMT, m_locale), m_pictures.m_sShortDate);
    m_pictures.m_sLongTime = LocaleText(T_FMT, m_locale);
    m_pictures.m_sShortTime = DeriveShortTimePicture(m_pictures.m_sLongTime, LocaleText(T_FMT_AMPM, m_locale));
  }
  // A user without regional settings (or without the locale they name)
  // reads ISO 8601 dates: the C locale's month-first "01/09/16" is read as
  // the first of September by half the world.
  if (*localeName == '\0' && (fellBack || IsCLocaleName(EnvironmentTimeLocaleName()))) {
    m_pictures.m_sShortDate = "%Y-%m-%d";
  }
}

CLocaleDateTimeFormatter::~CLocaleDateTimeFormatter() {
  if (m_locale != static_cast<locale_t>(nullptr)) {
    ::freelocale(m_locale);
  }
}

std::string CLocaleDateTimeFormatter::Format(const std::tm& fields, const std::string& picture,
                                             std::size_t maxBytes) const {
  std::string buffer(maxBytes + 1, '\0');
  const std::size_t n = m_locale != static_cast<locale_t>(nullptr)
                            ? ::strftime_l(buffer.data(), buffer.size(), picture.c_str(), &fields, m_locale)
                            : std::strftime(buffer.data(), buffer.size(), picture.c_str(), &fields);
  buffer.resize(n);
  return buffer;
}

const CLocaleDateTimeFormatter& CLocaleDateTimeFormatter::User() {
  static const CLocaleDateTimeFormatter user("");
  return user;
}

const CLocaleDateTimeFormatter& CLocaleDateTimeFormatter::Classic() {
  static const CLocaleDateTimeFormatter classic("C");
  return classic;
}

}  // namespace platform
