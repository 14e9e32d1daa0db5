#pragma once
// The user interface's library of wind-turbine models and turbine groups.
// Models are turbine files (".wtp") in two folders, the turbines that come
// with the program ("Installed") and the user's own ("User", which the user
// may move on the options sheet); groups are group files in a third. Every
// window that offers turbines owns a library and loads it once, or again
// before a choice another window may have changed meanwhile; turbines
// and groups are named by their index here, and list rows carry it.
// Nothing is written unless asked. A file that cannot be read is left on
// disk as it is and kept, with the reason, among the refused files, which
// the windows show; a turbine is written only when the reader would take
// it again.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/turbines/turbine_properties.h"
#include "ui/turbines/turbine_group.h"

class QWidget;

namespace ui {

struct STurbineLibraryEntry {
  aeolyx_engine_lib::CTurbineProperties m_properties;
  std::string m_strFileName;  // without folder
  std::string m_strFolder;    // the folder key
};

// A turbine file of a library folder that the reader refused, and why.
struct SRefusedTurbineFile {
  std::string m_strPath;
  callbacks::general_exception m_reason;
};

struct STurbineGroupEntry {
  CTurbineGroup m_group;
  std::string m_strFileName;  // without folder; empty until first saved
};

// Two turbine names are one when they agree once trimmed of blanks and
// regardless of letter case: "Alpha" and "ALPHA" side by side would be
// told apart by nobody, and their files clash where names ignore case.
bool IsSameTurbineName(const std::string& first, const std::string& second);

class CTurbineLibrary {
 public:
  static constexpr const char* kUserFolderKey = "User";
  static constexpr const char* kInstalledFolderKey = "Installed";

  // "Folders" / "UserTurbineFolder", else the data folder's
  // "WindTurbines/User".
  static std::string GetUserTurbineFolder();
  // The user folder for the key "User" (exactly), else the installed one.
  static std::string GetTurbineFolder(const std::string& folderKey);
  static std::string GetTurbineGroupsFolder();

  // The turbines of both folders (Installed first) and the groups; does
  // nothing when turbines are loaded already. Missing folders are made.
  void Load();
  // The turbines and groups as the folders hold them now: another window
  // may have added, changed or deleted some since the last load.
  void Reload();
  // Appends the readable turbine files of one folder, and the others to the
  // refused files.
  void LoadTurbinesFromFolder(const std::string& folderKey);
  // Replaces the groups by the readable group files.
  void LoadGroups();

  const std::vector<STurbineLibraryEntry>& GetTurbines() const { return m_aTurbines; }
  const std::vector<STurbineGroupEntry>& GetGroups() const { return m_aGroups; }
  const std::vector<SRefusedTurbineFile>& GetRefusedFiles() const { return m_aRefusedFiles; }
  // Entries change through the group itself; SaveGroups writes them.
  CTurbineGroup& GetGroup(std::size_t index) { return m_aGroups[index].m_group; }

  // The index must be valid.
  std::string GetTurbineFilePath(std::size_t index) const;
  // Stamps both dates of the properties and writes them to a new file of
  // the folder named after the turbine (with a copy counter when taken);
  // the new index, or -1 (nothing added) when the file cannot be written.
  // A model the reader would refuse throws the model check's exception
  // (aeolyx_engine_lib::CheckTurbineModel), nothing written or added.
  std::int64_t AddTurbine(aeolyx_engine_lib::CTurbineProperties& properties, const std::string& folderKey);
  // Replaces a turbine's model and rewrites its file under its old name;
  // false when the file cannot be written (the model is replaced anyway,
  // until the library loads again). A model the reader would refuse throws
  // as AddTurbine does, the turbine and its file unchanged.
  bool ReplaceTurbine(std::size_t index, const aeolyx_engine_lib::CTurbineProperties& properties);
  // Deletes the turbines' files and takes from the library and from each
  // group (one entry each) those whose file is gone. A turbine whose file
  // cannot be deleted stays, in its groups too; their indices, in the
  // order given, are returned. Indices valid and distinct. A deleted
  // Installed file is remembered, so that it is not installed again.
  std::vector<std::size_t> DeleteTurbines(const std::vector<std::size_t>& indices);
  // By file name and folder key (exact); -1 when none.
  int FindTurbine(const std::string& fileName, const std::string& folderKey) const;
  // By the model's equality; -1 when none.
  int FindMatchingTurbine(const aeolyx_engine_lib::CTurbineProperties& properties) const;
  // Whether a turbine's name is the text's (IsSameTurbineName).
  bool ContainsTurbineName(const std::string& name) const;
  // By exact name; Installed turbines load first and win.
  int FindTurbineByName(const std::string& name) const;

  // A group of that name, no entries and no file yet.
  void AddGroup(const std::string& name);
  // Renames the group and moves its file to the new name's file; when the
  // move fails (a group never saved) the file name stays.
  void RenameGroup(std::size_t index, const std::string& name);
  // Deletes the group's file and the group; nothing past the groups.
  void DeleteGroup(std::size_t index);
  // Writes every group to its file, naming the files of new groups.
  void SaveGroups();
  // Whether a group's name equals the text, both trimmed of blanks.
  bool HasGroupNamed(const std::string& name) const;

 private:
  std::vector<STurbineLibraryEntry> m_aTurbines;
  std::vector<STurbineGroupEntry> m_aGroups;
  std::vector<SRefusedTurbineFile> m_aRefusedFiles;
};

// Reads a turbine file into the model; the reason when it does not read
// (the model then unchanged), nothing when it did.
std::optional<SRefusedTurbineFile> LoadTurbineFileWithReason(const std::string& path,
                                                             aeolyx_engine_lib::CTurbineProperties& model);
// Why a turbine file was not read: the key's sentence, the file and the
// detail (the field and its value).
std::string DescribeRefusedTurbineFile(const SRefusedTurbineFile& refused);
// DescribeRefusedTurbineFile of each refused file of the library, a blank
// line between; empty when none.
std::string DescribeRefusedTurbineFiles(const CTurbineLibrary& library);
// One message of the library's refused files, when there are any, so that
// no file is left out without a word.
void ShowRefusedTurbineFiles(QWidget* pParent, const CTurbineLibrary& library);

}  // namespace ui
