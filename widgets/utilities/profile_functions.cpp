/*
 * Stands between UTF-8 callers and the application's profile: section names, entries and texts
 * pass one UTF-8 check on the way in, and texts read back pass it again on the way out. The named
 * settings are built on the integer calls and the connections folder on the trimmed data folder.
 * Machine-wide strings take a separate path, in which an export file is opened and scanned line by
 * line at each call, with nothing kept between calls. The profile calls work on the application
 * passed to them, not on the installed pointer.
 */
#include "widgets/utilities/profile_functions.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"

namespace utilities {

namespace {

// Held without ownership: replacing the pointer deletes nothing, so the object must outlive its
// use through here.
IProfileApplication* g_pProfileApplication = nullptr;

// What the profile receives of a text that is not UTF-8: nothing.
std::string Checked(const std::string& text) {
  // An empty conversion of a non-empty text is taken as invalid UTF-8; the empty text is let
  // through first, since its conversion is no sign of an error.
  return text.empty() || !WCharFromUTF8(text).empty() ? text : std::string();
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only ASCII letters are folded, whatever the locale; the bytes of other UTF-8 characters must
    // match exactly.
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) {
      return false;
    }
  }
  return true;
}

// A quoted text of a registry export at `pos` (on its opening quote), with
// its escapes undone; `pos` moves past the closing quote.
std::optional<std::string> ReadQuoted(std::string_view line, std::size_t& pos) {
  if (pos >= line.size() || line[pos] != '"') {
    return std::nullopt;
  }
  std::string text;
  for (++pos; pos < line.size(); ++pos) {
    const char c = line[pos];
    if (c == '"') {
      ++pos;
      return text;
    }
    if (c == '\\' && pos + 1 < line.size()) {
      ++pos;
    }
    text += line[pos];
  }
  return std::nullopt;
}

std::string_view TrimmedLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
    line.remove_suffix(1);
  }
  // EF BB BF is the UTF-8 byte order mark, which can stand before the first line of a file.
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t' || line.front() == '\xEF' ||
                           line.front() == '\xBB' || line.front() == '\xBF')) {
    line.remove_prefix(1);
  }
  return line;
}

}  // namespace

void SetProfileApplication(IProfileApplication* pApplication) { g_pProfileApplication = pApplication; }

IProfileApplication* GetProfileApplication() { return g_pProfileApplication; }

std::int32_t ReadProfileInt(const IProfileApplication& application, const std::string& section,
                            const std::string& entry, std::int32_t defaultValue) {
  return application.GetProfileInt(Checked(section), Checked(entry), defaultValue);
}

bool WriteProfileInt(IProfileApplication& application, const std::string& section, const std::string& entry,
                     std::int32_t value) {
  return application.WriteProfileInt(Checked(section), Checked(entry), value);
}

bool WriteProfileDouble(IProfileApplication& application, const std::string& section, const std::string& entry,
                        float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%6.4e", static_cast<double>(value));
  return application.WriteProfileString(Checked(section), Checked(entry), text);
}

std::string ReadProfileString(const IProfileApplication& application, const std::string& section,
                              const std::string& entry, const std::string& defaultValue) {
  return Checked(application.GetProfileString(Checked(section), Checked(entry), Checked(defaultValue)));
}

bool WriteProfileString(IProfileApplication& application, const std::string& section, const std::string& entry,
                        const std::string& value) {
  return application.WriteProfileString(Checked(section), Checked(entry), Checked(value));
}

std::string GetLocalMachineRegistryFile() {
  const char* dirs = std::getenv("XDG_CONFIG_DIRS");
  // Only the first folder counts: "/a:/b" gives "/a", and a list that starts with a colon gives an
  // empty text and so the fallback.
  std::string first = dirs != nullptr ? std::string(dirs).substr(0, std::string(dirs).find(':')) : std::string();
  if (first.empty()) {
    first = "/etc/xdg";
  }
  return first + "/" + aeolyx_engine_lib::GetUserPreferences().GetProductName() + "/local_machine.reg";
}

std::string ReadLocalMachineString(const std::string& keyPath, const std::string& valueName,
                                   const std::string& defaultValue) {
  std::ifstream file(GetLocalMachineRegistryFile(), std::ios::binary);
  const std::string wantedKey = "HKEY_LOCAL_MACHINE\\" + keyPath;
  bool inKey = false;
  std::string rawLine;
  while (std::getline(file, rawLine)) {
    const std::string_view line = TrimmedLine(rawLine);
    if (!line.empty() && line.front() == '[') {
      // For a line of just "[" the last character is not "]", so the test ends before size() - 2
      // could wrap below zero.
      inKey = line.back() == ']' && EqualsIgnoringCase(line.substr(1, line.size() - 2), wantedKey);
      continue;
    }
    if (!inKey || line.empty()) {
      continue;
    }
    std::size_t pos = 0;
    std::optional<std::string> name;
    // The export format writes a key's unnamed value as @ without quotes; an empty valueName asks
    // for it.
    if (line.front() == '@') {
      name = std::string();
      pos = 1;
    } else {
      name = ReadQuoted(line, pos);
    }
    if (!name || pos >= line.size() || line[pos] != '=' || !EqualsIgnoringCase(*name, valueName)) {
      continue;
    }
    ++pos;
    // Only a quoted value is a string value; dword:, hex: and the others
    // are not.
    const std::optional<std::string> value = ReadQuoted(line, pos);
    // The first entry with the wanted name decides: if it is no string, later lines are not looked
    // at.
    if (!value) {
      return defaultValue;
    }
    const std::u16string wide = WCharFromUTF8(*value);
    // The value and its terminating zero in a buffer of 1024 bytes.
    if ((!value->empty() && wide.empty()) || (wide.size() + 1) * sizeof(char16_t) > 1024) {
      return defaultValue;
    }
    return *value;
  }
  return defaultValue;
}

std::string GetCommonAppDataFolder(const IProfileApplication& application) {
  std::string folder = application.GetDataFolder();
  // The size test keeps the root folder "/" from becoming an empty text.
  while (folder.size() > 1 && folder.back() == '/') {
    folder.pop_back();
  }
  return folder;
}

bool GetUseDatabaseUserName(const IProfileApplication& application) {
  return ReadProfileInt(application, "Settings", "UseDatabaseUserName", 1) == 1;
}

bool ReadConfirmCancelInFlagWindows(const IProfileApplication& application) {
  return ReadProfileInt(application, "Settings", "ConfirmCancelInFlagWindows", 1) == 1;
}

void WriteConfirmCancelInFlagWindows(IProfileApplication& application, bool confirm) {
  WriteProfileInt(application, "Settings", "ConfirmCancelInFlagWindows", confirm ? 1 : 0);
}

std::string GetDBConnectionsFolder(const IProfileApplication& application) {
  return GetCommonAppDataFolder(application) + "/DBConnections/v5";
}

}  // namespace utilities
