/*
 * Keeps the models and groups of the turbine library in memory and writes changes back to their
 * files. Load reads both turbine folders, then the groups; turbine files the reader turns down are
 * set aside with their reasons, which the functions at the end put into words. Turbines and groups
 * go by their position in the vectors, so an index may no longer fit after something is erased or
 * loaded again. An entry holds a file name, and a turbine's also its folder key; the full path is
 * put together on each use and so follows the folder settings.
 */
#include "ui/turbines/turbine_library.h"

#include <algorithm>
#include <functional>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/vocabulary/turbines/turbine_file.h"
#include "engine/vocabulary/turbines/turbine_model_checks.h"
#include "platform/files.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/utilities/profile_functions.h"
#include "ui/turbines/shipped_turbines.h"

namespace ui {
namespace {

std::string GetDataFolder() {
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  return pApplication != nullptr ? utilities::GetCommonAppDataFolder(*pApplication) : std::string();
}

// The folder with this system's separator at its end.
std::string Slashed(const std::string& folder) {
  // An empty folder stays empty, so that a bare file name does not turn into a path from the root;
  // "a" becomes "a/", and "a/" stays as it is.
  return folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

std::string InFolder(const std::string& folder, const std::string& fileName) { return Slashed(folder) + fileName; }

// The file part of a unique path in the folder for the name.
std::string UniqueFileName(const std::string& folder, const std::string& fileName) {
  // The disk decides what is taken, so a name is occupied only once its file is written: with
  // "A.xml" there, the next "A.xml" becomes "A (1).xml".
  return file_functions::GetFileNameFromPath(file_functions::GetUniqueFilePath(Slashed(folder), fileName));
}

}  // namespace

std::string CTurbineLibrary::GetUserTurbineFolder() {
  const std::string defaultFolder = GetDataFolder() + "/WindTurbines/User";
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  return pApplication != nullptr
             ? utilities::ReadProfileString(*pApplication, "Folders", "UserTurbineFolder", defaultFolder)
             : defaultFolder;
}

std::string CTurbineLibrary::GetTurbineFolder(const std::string& folderKey) {
  return folderKey == kUserFolderKey ? GetUserTurbineFolder() : GetDataFolder() + "/WindTurbines/Installed";
}

std::string CTurbineLibrary::GetTurbineGroupsFolder() { return GetDataFolder() + "/WindTurbines/TurbineGroups"; }

void CTurbineLibrary::Load() {
  // Only the turbines count here: a library with groups but no turbines reads everything again,
  // and LoadGroups then drops groups that were not saved.
  if (!m_aTurbines.empty()) {
    return;
  }
  // LoadTurbinesFromFolder only appends, so the refusals of the last load have to go first, or
  // Reload would list them twice.
  m_aRefusedFiles.clear();
  for (const char* szKey : {kInstalledFolderKey, kUserFolderKey}) {
    LoadTurbinesFromFolder(szKey);
  }
  LoadGroups();
}

void CTurbineLibrary::Reload() {
  // Emptying the turbines is what gets Load past its early return. The groups are read anew as
  // well, so unsaved changes to them are lost.
  m_aTurbines.clear();
  Load();
}

void CTurbineLibrary::LoadTurbinesFromFolder(const std::string& folderKey) {
  const std::string folder = GetTurbineFolder(folderKey);
  file_functions::CreateDirectoryPath(folder);
  for (const std::string& path : file_functions::FindFiles(folder, "*.wtp")) {
    STurbineLibraryEntry entry;
    if (std::optional<SRefusedTurbineFile> refused = LoadTurbineFileWithReason(path, entry.m_properties)) {
      m_aRefusedFiles.push_back(std::move(*refused));
    } else {
      entry.m_strFileName = file_functions::GetFileNameFromPath(path);
      entry.m_strFolder = folderKey;
      m_aTurbines.push_back(std::move(entry));
    }
  }
}

void CTurbineLibrary::LoadGroups() {
  const std::string folder = GetTurbineGroupsFolder();
  file_functions::CreateDirectoryPath(folder);
  m_aGroups.clear();
  m_aGroups.reserve(10);
  for (const std::string& path : file_functions::FindFiles(folder, "*.xml")) {
    STurbineGroupEntry entry;
    if (entry.m_group.LoadFromFile(path)) {
      entry.m_strFileName = file_functions::GetFileNameFromPath(path);
      m_aGroups.push_back(std::move(entry));
    }
  }
}

std::string CTurbineLibrary::GetTurbineFilePath(std::size_t index) const {
  const STurbineLibraryEntry& entry = m_aTurbines[index];
  return InFolder(GetTurbineFolder(entry.m_strFolder), entry.m_strFileName);
}

std::int64_t CTurbineLibrary::AddTurbine(aeolyx_engine_lib::CTurbineProperties& properties,
                                         const std::string& folderKey) {
  // Throws before the folder is made or the dates are stamped, so a refused model leaves the disk,
  // the library and the caller's object as they were.
  aeolyx_engine_lib::CheckTurbineModel(properties);
  const std::string folder = GetTurbineFolder(folderKey);
  file_functions::CreateDirectoryPath(folder);
  const std::string path = InFolder(folder, UniqueFileName(folder, MakeLibraryFileName(properties.GetFileName())));
  properties.m_dtCreated = aeolyx_engine_lib::SDateTime::Now();
  properties.m_dtLastModified = properties.m_dtCreated;
  // The entry is added only after the file is written, so a failed save leaves no turbine without
  // a file. The caller's properties keep the new dates even then.
  if (!aeolyx_engine_lib::SaveToXMLFile(path, properties, {})) {
    return -1;
  }
  m_aTurbines.push_back({properties, file_functions::GetFileNameFromPath(path), folderKey});
  return static_cast<std::int64_t>(m_aTurbines.size()) - 1;
}

bool CTurbineLibrary::ReplaceTurbine(std::size_t index, const aeolyx_engine_lib::CTurbineProperties& properties) {
  aeolyx_engine_lib::CheckTurbineModel(properties);
  aeolyx_engine_lib::CTurbineProperties& stored = m_aTurbines[index].m_properties;
  stored = properties;
  stored.m_dtLastModified = aeolyx_engine_lib::SDateTime::Now();
  // The assignment above also took over the caller's creation date, so it is filled in only when
  // that model carried none.
  if (!stored.m_dtCreated.IsValid()) {
    stored.m_dtCreated = stored.m_dtLastModified;
  }
  return aeolyx_engine_lib::SaveToXMLFile(GetTurbineFilePath(index), stored, {});
}

// Works in two passes: the files go first, while all indices still hold, then the turbines whose
// files are gone leave the groups and the vector. The indices returned are positions from before
// the erasing.
std::vector<std::size_t> CTurbineLibrary::DeleteTurbines(const std::vector<std::size_t>& indices) {
  std::vector<std::size_t> kept;
  std::vector<std::size_t> gone;
  for (const std::size_t index : indices) {
    const std::string path = GetTurbineFilePath(index);
    // A file that was gone already leaves the library as a deleted one.
    if (file_functions::RemoveFile(path) || (!platform::IsFile(path) && !platform::IsDirectory(path))) {
      gone.push_back(index);
    } else {
      kept.push_back(index);
    }
  }
  // From the highest index down, since an erase moves the later turbines: for 2 and 5, erasing 2
  // first would move turbine 5 to 4, and the next erase would hit the wrong one.
  std::sort(gone.begin(), gone.end(), std::greater<>());
  for (const std::size_t index : gone) {
    // A reference into the vector, so whatever needs the file name or the key has to come before
    // the erase at the end of the loop.
    const STurbineLibraryEntry& turbine = m_aTurbines[index];
    if (turbine.m_strFolder == kInstalledFolderKey) {
      RememberDeletedInstalledTurbine(turbine.m_strFileName);
    }
    for (STurbineGroupEntry& group : m_aGroups) {
      const int nEntry = group.m_group.FindEntry(turbine.m_strFileName, turbine.m_strFolder);
      if (nEntry >= 0) {
        group.m_group.RemoveEntry(static_cast<std::size_t>(nEntry));
      }
    }
    m_aTurbines.erase(m_aTurbines.begin() + static_cast<std::ptrdiff_t>(index));
  }
  return kept;
}

int CTurbineLibrary::FindTurbine(const std::string& fileName, const std::string& folderKey) const {
  for (std::size_t i = 0; i < m_aTurbines.size(); ++i) {
    if (m_aTurbines[i].m_strFileName == fileName && m_aTurbines[i].m_strFolder == folderKey) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int CTurbineLibrary::FindMatchingTurbine(const aeolyx_engine_lib::CTurbineProperties& properties) const {
  for (std::size_t i = 0; i < m_aTurbines.size(); ++i) {
    if (m_aTurbines[i].m_properties == properties) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool IsSameTurbineName(const std::string& first, const std::string& second) {
  std::string a = utilities::Trim(first, " ");
  std::string b = utilities::Trim(second, " ");
  utilities::ToLowerCase(a);
  utilities::ToLowerCase(b);
  return a == b;
}

bool CTurbineLibrary::ContainsTurbineName(const std::string& name) const {
  return std::any_of(m_aTurbines.begin(), m_aTurbines.end(), [&name](const STurbineLibraryEntry& entry) {
    return IsSameTurbineName(entry.m_properties.m_strDescription, name);
  });
}

// Compares exactly, unlike ContainsTurbineName, so a name can be contained in another letter case
// and still not be found here.
int CTurbineLibrary::FindTurbineByName(const std::string& name) const {
  for (std::size_t i = 0; i < m_aTurbines.size(); ++i) {
    if (m_aTurbines[i].m_properties.m_strDescription == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The empty file name marks the group as never saved: RenameGroup then leaves the disk alone, and
// SaveGroups picks a name on the first write.
void CTurbineLibrary::AddGroup(const std::string& name) { m_aGroups.push_back({CTurbineGroup(name), {}}); }

void CTurbineLibrary::RenameGroup(std::size_t index, const std::string& name) {
  STurbineGroupEntry& entry = m_aGroups[index];
  entry.m_group.SetName(name);
  if (entry.m_strFileName.empty()) {
    return;
  }
  const std::string folder = GetTurbineGroupsFolder();
  const std::string newFile = UniqueFileName(folder, entry.m_group.GetGroupFileName());
  // The entry takes the new file name only when the move worked, so it keeps naming the file that
  // is there. The name inside the moved file changes only with SaveGroups.
  if (platform::MoveFileReplacing(InFolder(folder, entry.m_strFileName), InFolder(folder, newFile))) {
    entry.m_strFileName = newFile;
  }
}

void CTurbineLibrary::DeleteGroup(std::size_t index) {
  if (index >= m_aGroups.size()) {
    return;
  }
  if (!m_aGroups[index].m_strFileName.empty()) {
    file_functions::RemoveFile(InFolder(GetTurbineGroupsFolder(), m_aGroups[index].m_strFileName));
  }
  m_aGroups.erase(m_aGroups.begin() + static_cast<std::ptrdiff_t>(index));
}

void CTurbineLibrary::SaveGroups() {
  const std::string folder = GetTurbineGroupsFolder();
  file_functions::CreateDirectoryPath(folder);
  for (STurbineGroupEntry& entry : m_aGroups) {
    if (entry.m_strFileName.empty()) {
      // Each group is named and written before the next is looked at, so of two new groups called
      // "Site A" the second finds the first one's file and becomes "Site A (1).xml".
      entry.m_strFileName = UniqueFileName(folder, entry.m_group.GetGroupFileName());
    }
    aeolyx_engine_lib::SaveToXMLFile(InFolder(folder, entry.m_strFileName), entry.m_group, {});
  }
}

bool CTurbineLibrary::HasGroupNamed(const std::string& name) const {
  const std::string trimmed = utilities::Trim(name, " ");
  return std::any_of(m_aGroups.begin(), m_aGroups.end(), [&trimmed](const STurbineGroupEntry& entry) {
    // Letter case counts here, unlike in IsSameTurbineName.
    return utilities::Trim(entry.m_group.GetName(), " ") == trimmed;
  });
}

std::optional<SRefusedTurbineFile> LoadTurbineFileWithReason(const std::string& path,
                                                             aeolyx_engine_lib::CTurbineProperties& model) {
  auto receiver = std::make_shared<callbacks::CQuietReceiver>();
  if (aeolyx_engine_lib::LoadTurbineFile(path, model, receiver)) {
    return std::nullopt;
  }
  const std::vector<callbacks::general_exception> reasons = receiver->GetExceptions();
  // The last reported reason is taken. When the reader failed without reporting one, a general
  // parse error with the path stands in, so a refusal comes with a reason in either case.
  return SRefusedTurbineFile{
      path, reasons.empty() ? callbacks::general_exception("ERROR_XML_FILE_FAILED_TO_PARSE_FILE", path, 3)
                            : reasons.back()};
}

std::string DescribeRefusedTurbineFile(const SRefusedTurbineFile& refused) {
  const std::string detail = refused.m_reason.GetDetail();
  // A reason that only names the file says nothing the file's line does not.
  const bool onlyThePath = detail == refused.m_strPath || detail == "`" + refused.m_strPath + "`";
  // Where the detail is just the path, bare or in backquotes, the text ends with the "File:" line;
  // otherwise the detail follows on a line of its own.
  return GetExceptionSentence(refused.m_reason) + "\nFile: " + refused.m_strPath + (onlyThePath ? "" : "\n" + detail);
}

std::string DescribeRefusedTurbineFiles(const CTurbineLibrary& library) {
  std::string text;
  for (const SRefusedTurbineFile& refused : library.GetRefusedFiles()) {
    text += (text.empty() ? "" : "\n\n") + DescribeRefusedTurbineFile(refused);
  }
  return text;
}

void ShowRefusedTurbineFiles(QWidget* pParent, const CTurbineLibrary& library) {
  const std::string refused = DescribeRefusedTurbineFiles(library);
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (refused.empty() || pPrompts == nullptr) {
    return;
  }
  pPrompts->ShowMessageBox({pParent,
                            "These turbine files were not read; they stay in their folders as they are, and the "
                            "library lists them once they are mended.\n\n" +
                                refused,
                            {},
                            platform::EMessageBoxButtons::Ok,
                            platform::EMessageBoxIcon::Warning});
}

}  // namespace ui
