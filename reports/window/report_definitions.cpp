/*
 * Loads report definitions from template folders and from two definitions built into the program
 * as Qt resources, handing each to the caller as an owned object. A listing keeps the folder
 * templates first and appends a built-in when no loaded template carries its file name. A lookup
 * by name walks the folders in order and falls back on the same built-in loader. That loader goes
 * through a temporary file, so both sources pass through the definition's own LoadFile.
 */
#include "reports/window/report_definitions.h"

#include <QFile>
#include <algorithm>
#include <fstream>

#include "engine/foundation/files/file_functions.h"
#include "engine/vocabulary/reports/report_templates.h"
#include "widgets/utilities/profile_functions.h"
#include "widgets/utilities/report_template_folders.h"

namespace ui {
namespace {

const char* const kBuiltInNames[] = {kOverviewReportFileName, kSiteSuitabilityReportFileName};

// Splits at the last slash or backslash, so "a/b\c.xml" gives "c.xml"; a bare name comes back
// whole.
std::string FileNameOf(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

std::unique_ptr<aeolyx_engine_lib::CReportDefinition> LoadBuiltInReportDefinition(const std::string& fileName) {
  // Checked before the name becomes part of a resource path and a disk path, so just the two known
  // names get that far.
  if (std::find(std::begin(kBuiltInNames), std::end(kBuiltInNames), fileName) == std::end(kBuiltInNames)) {
    return nullptr;
  }
  QFile resource(QStringLiteral(":/reports/") + QString::fromStdString(fileName));
  if (!resource.open(QIODevice::ReadOnly)) {
    return nullptr;
  }
  const QByteArray bytes = resource.readAll();
  // The definition reader reads files, with their bounds.
  file_functions::CTemporaryFolder folder("report_definition");
  if (folder.GetPath().empty()) {
    return nullptr;
  }
  const std::string path = folder.GetPath() + fileName;
  {
    // The inner block closes the stream, which flushes its buffer, before LoadFile opens the same
    // path.
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.constData(), bytes.size());
    if (!file) {
      return nullptr;
    }
  }
  auto pDefinition = std::make_unique<aeolyx_engine_lib::CReportDefinition>();
  if (!pDefinition->LoadFile(path)) {
    return nullptr;
  }
  // It has no folder of its own: the name alone, which names no logo file.
  pDefinition->m_strFilePath = fileName;
  return pDefinition;
}

std::vector<std::unique_ptr<aeolyx_engine_lib::CReportDefinition>> LoadReportDefinitions(
    const std::vector<std::string>& folders, std::vector<aeolyx_engine_lib::SRefusedReportTemplate>* refused) {
  std::vector<std::unique_ptr<aeolyx_engine_lib::CReportDefinition>> definitions =
      aeolyx_engine_lib::LoadReportTemplates(folders, refused);
  for (const char* szName : kBuiltInNames) {
    // Matches exact file names, not titles, and only among templates that loaded: a refused file
    // of the same name leaves the built-in listed.
    const bool bReplaced = std::any_of(definitions.begin(), definitions.end(), [szName](const auto& pDefinition) {
      return FileNameOf(pDefinition->m_strFilePath) == szName;
    });
    if (!bReplaced) {
      if (auto pBuiltIn = LoadBuiltInReportDefinition(szName)) {
        definitions.push_back(std::move(pBuiltIn));
      }
    }
  }
  return definitions;
}

std::unique_ptr<aeolyx_engine_lib::CReportDefinition> FindReportDefinition(const std::vector<std::string>& folders,
                                                                           const std::string& fileName) {
  for (const std::string& folder : folders) {
    const std::string path = folder + "/" + fileName;
    // A file that exists but fails to load does not end the search: if the first folder's copy is
    // unreadable, the second folder's is tried.
    if (file_functions::FileExists(path)) {
      auto pDefinition = std::make_unique<aeolyx_engine_lib::CReportDefinition>();
      if (pDefinition->LoadFile(path)) {
        return pDefinition;
      }
    }
  }
  return LoadBuiltInReportDefinition(fileName);
}

std::vector<std::string> GetProgramReportFolders() {
  // With no application the list is empty, which leaves callers just the built-in definitions.
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  return pApplication != nullptr ? utilities::GetReportTemplateFolders(*pApplication) : std::vector<std::string>();
}

}  // namespace ui
