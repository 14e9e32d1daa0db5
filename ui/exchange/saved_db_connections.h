#pragma once
// The user's saved database connections: one settings file per connection
// in the connections folder, named by the connection's file title; the
// copy of an earlier folder's files; the most recently used connection of
// each database dialog.

#include <string>
#include <vector>

namespace aeolyx_engine_lib {
struct SDBConnectionProperties;
}

namespace utilities {
class IProfileApplication;
}

namespace ui {

// The connections folder of the application's data folder; empty without
// an application.
std::string GetSavedConnectionsFolder();

// The name kept to letters, digits, blanks, '-' and '_', trimmed; the
// letter case stays. Titles are compared lower-cased.
std::string MakeConnectionFileTitle(const std::string& name);
std::string MakeConnectionFilePath(const std::string& folder, const std::string& name);
// The lower-cased titles of the folder's "*.xml" files.
std::vector<std::string> ListConnectionNames(const std::string& folder);

// Makes the folder, and it and the folder above it (which held an earlier
// version's files) readable by their owner alone, as the files are: the
// file names are the connections' names. Then moves the earlier files in
// (MigrateConnectionFiles).
void PrepareConnectionsFolder(const std::string& folder);

// When the folder holds no connection file, the connection files of its
// parent folder are moved into it, passwords enciphered in the current
// scheme (cleared without a user name): each earlier file is removed once
// copied (emptied where it cannot be removed); unreadable ones are left.
void MigrateConnectionFiles(const std::string& folder);

// Writes the connection under its title; false when it was not written.
bool AddConnectionFile(const std::string& folder, const aeolyx_engine_lib::SDBConnectionProperties& connection);
// Writes the edited connection under the title of its (maybe new) name,
// and only then removes the file it came from, when that is another file:
// a failed write keeps the old one.
bool ReplaceConnectionFile(const std::string& folder, const std::string& oldPath,
                           const aeolyx_engine_lib::SDBConnectionProperties& connection);

// The profile sections of the two dialogs' most recently used connection.
inline constexpr const char* kExportDialogSection = "DlgExportToDatabase";
inline constexpr const char* kImportDialogSection = "DlgImportFromDatabase";
// The name and the time (UTC, ISO 8601) under the section.
void WriteMostRecentConnection(utilities::IProfileApplication& application, const std::string& section,
                               const std::string& name);
// The import dialog's name; for the export dialog its own unless the import
// dialog used a connection more recently.
std::string ReadMostRecentConnection(const utilities::IProfileApplication& application, const std::string& section);

// The name the dialogs use with the database: when the profile says so,
// the connection's user name, or without one the "UID" typed into its
// connection string; else the application's user.
std::string GetDatabaseUserName(const aeolyx_engine_lib::SDBConnectionProperties& connection);

}  // namespace ui
