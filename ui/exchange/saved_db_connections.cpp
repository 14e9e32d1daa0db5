/*
 * Keeps saved database connections as XML files and remembers in the application's profile which
 * one was used last. A connection's name is reduced to a file title, which gives the path that
 * adding and replacing write to. Preparing the folder creates it, narrows its permissions and then
 * migrates files from the folder above. The last used name is stored with a time for each dialog,
 * and the export dialog compares the two times to choose between the names.
 */
#include "ui/exchange/saved_db_connections.h"

#include <QDateTime>
#include <QString>

#include <filesystem>
#include <fstream>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/database/db_connection_file.h"
#include "engine/vocabulary/import/db_connection_properties.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {
namespace {

// Both dialogs use the same two keys, each under its own section. Another spelling would no longer
// find what existing profiles hold.
constexpr const char* kEntryName = "MostRecentlyUsedConnection";
constexpr const char* kEntryTime = "MostRecentlyUsedConnectionTime";

// Plain ASCII ranges, independent of the locale. Slashes and dots fail the test, so a title stays
// a single file name without an extension; the bytes of a non-ASCII UTF-8 letter fail it too.
bool IsTitleCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
         c == '_';
}

std::string TitleOfFile(const std::string& path) {
  std::string name = file_functions::GetFileNameWithExtension(path);
  // Only the last extension goes: "a.b.xml" becomes "a.b".
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) {
    name.erase(dot);
  }
  return name;
}

// Works on the text alone: "/data/connections" gives "/data". The folder must come without a
// trailing slash, as "/data/connections/" would give the folder itself; a name without a slash is
// returned unchanged.
std::string ParentFolder(const std::string& folder) {
  const std::size_t slash = folder.find_last_of('/');
  return slash == std::string::npos ? folder : folder.substr(0, slash);
}

QString NowAsIsoText() {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const QTime time = now.time();
  QString format = QStringLiteral("yyyy-MM-ddTHH:mm");
  // Parts that are zero are left off the end: 12:30:00.000 is written as 12:30, 12:30:05.000 as
  // 12:30:05 and 12:30:00.250 as 12:30:00.250.
  if (time.second() != 0 || time.msec() != 0) {
    format += time.msec() != 0 ? QStringLiteral(":ss.zzz") : QStringLiteral(":ss");
  }
  return now.toString(format);
}

QDateTime ParseIsoText(const std::string& text) {
  QDateTime time = QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs);
  // The stored text carries no zone and is parsed as local time. This relabels it as UTC without
  // shifting the hours, matching NowAsIsoText. Empty or malformed text gives an invalid time,
  // which the caller has to test for.
  time.setTimeSpec(Qt::UTC);
  return time;
}

}  // namespace

std::string GetSavedConnectionsFolder() {
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  return pApplication != nullptr ? utilities::GetDBConnectionsFolder(*pApplication) : std::string();
}

// Filters first and trims afterwards, so blanks laid bare by a dropped character go as well: "
// Wind/DB #1 " is filtered to " WindDB 1 " and trimmed to "WindDB 1". A name with no kept
// character besides blanks gives an empty title.
std::string MakeConnectionFileTitle(const std::string& name) {
  std::string title;
  for (const char c : name) {
    if (IsTitleCharacter(c)) {
      title += c;
    }
  }
  // Only blanks of the kept characters lie in the trimmed range.
  const std::size_t first = title.find_first_not_of(' ');
  if (first == std::string::npos) {
    return {};
  }
  return title.substr(first, title.find_last_not_of(' ') - first + 1);
}

std::string MakeConnectionFilePath(const std::string& folder, const std::string& name) {
  return folder + "/" + MakeConnectionFileTitle(name) + ".xml";
}

std::vector<std::string> ListConnectionNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& path : file_functions::FindFiles(folder, "*.xml")) {
    std::string title = TitleOfFile(path);
    utilities::ToLowerCase(title);
    names.push_back(std::move(title));
  }
  return names;
}

// The folder has to exist before its permissions can be set, and they are set before the migration
// so that the copies land in a folder already closed to others.
void PrepareConnectionsFolder(const std::string& folder) {
  file_functions::CreateDirectoryPath(folder);
  for (const std::string& path : {folder, ParentFolder(folder)}) {
    std::error_code ignored;
    // Replacing, rather than adding, is what drops the rights of group and others. The error code
    // overload keeps a refused change from throwing, and the migration still runs.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                 ignored);
  }
  MigrateConnectionFiles(folder);
}

void MigrateConnectionFiles(const std::string& folder) {
  // One connection file is enough to skip the migration, so later runs do not overwrite
  // connections the user has since edited.
  if (!file_functions::FindFiles(folder, "*.xml").empty()) {
    return;
  }
  for (const std::string& path : file_functions::FindFiles(ParentFolder(folder), "*.xml")) {
    aeolyx_engine_lib::SDBConnectionProperties connection;
    // Reading enciphers any stored form anew, and clears a password
    // without a user name.
    if (aeolyx_engine_lib::LoadDBConnectionFile(path, connection, {}) &&
        aeolyx_engine_lib::SaveDBConnectionFile(folder + "/" + file_functions::GetFileNameWithExtension(path),
                                                connection, {})) {
      // The earlier file may hold the password in an earlier form, or
      // plain: once copied, it goes (emptied where it cannot be removed).
      if (!file_functions::RemoveFile(path)) {
        std::ofstream(path, std::ios::trunc);
      }
    }
  }
}

bool AddConnectionFile(const std::string& folder, const aeolyx_engine_lib::SDBConnectionProperties& connection) {
  return aeolyx_engine_lib::SaveDBConnectionFile(MakeConnectionFilePath(folder, connection.m_sName), connection, {});
}

bool ReplaceConnectionFile(const std::string& folder, const std::string& oldPath,
                           const aeolyx_engine_lib::SDBConnectionProperties& connection) {
  const std::string path = MakeConnectionFilePath(folder, connection.m_sName);
  if (!aeolyx_engine_lib::SaveDBConnectionFile(path, connection, {})) {
    return false;
  }
  // Renaming "A" to "B" writes B.xml and then removes A.xml. When only the password changed, both
  // paths are equal and the file just written must stay.
  if (!oldPath.empty() && oldPath != path) {
    file_functions::RemoveFile(oldPath);
  }
  return true;
}

// Name and time belong together: ReadMostRecentConnection weighs the dialogs by the time, so a
// name stored without it could not win for the import dialog.
void WriteMostRecentConnection(utilities::IProfileApplication& application, const std::string& section,
                               const std::string& name) {
  utilities::WriteProfileString(application, section, kEntryName, name);
  utilities::WriteProfileString(application, section, kEntryTime, NowAsIsoText().toStdString());
}

std::string ReadMostRecentConnection(const utilities::IProfileApplication& application, const std::string& section) {
  const std::string importName = utilities::ReadProfileString(application, kImportDialogSection, kEntryName, "");
  if (section == kImportDialogSection) {
    return importName;
  }
  const std::string exportName = utilities::ReadProfileString(application, kExportDialogSection, kEntryName, "");
  const QDateTime exportTime =
      ParseIsoText(utilities::ReadProfileString(application, kExportDialogSection, kEntryTime, ""));
  const QDateTime importTime =
      ParseIsoText(utilities::ReadProfileString(application, kImportDialogSection, kEntryTime, ""));
  // The import name wins only when both times are valid and its own is strictly later: export at
  // 10:00 and import at 11:00 gives the import name. Equal times, or one missing, leave the export
  // dialog its own name, which may be empty.
  if (exportTime.isValid() && importTime.isValid() && exportTime < importTime) {
    return importName;
  }
  return exportName;
}

std::string GetDatabaseUserName(const aeolyx_engine_lib::SDBConnectionProperties& connection) {
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  // Without an application there is no profile to ask, and the connection's name is tried as if
  // the profile had said yes. An empty name falls through to the user preferences.
  if (pApplication == nullptr || utilities::GetUseDatabaseUserName(*pApplication)) {
    // The login the server knows the user by, which owns what an export
    // writes: the one the connection sends.
    const std::string sent = aeolyx_engine_lib::ConnectionUserName(connection);
    if (!sent.empty()) return sent;
  }
  return aeolyx_engine_lib::GetUserPreferences().GetUserName();
}

}  // namespace ui
