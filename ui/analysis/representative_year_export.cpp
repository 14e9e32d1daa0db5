// The representative year window's ways out: the preview of the text
// export, the text export and, for master users, the year saved as a
// workbook file.

#include <QPlainTextEdit>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/analysis/statistics/gapfill/vizadiva_representative_year_comparison.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "ui/analysis/dlg_analyze_representative_year.h"
#include "widgets/application_services.h"

namespace ui {
namespace {

constexpr const char* kNotReady = "File is not yet ready for export";
constexpr const char* kExportFailed = "Aeolyte could not export the file.";
constexpr const char* kPreviewFileName = "RepresentativeYearExport.txt";

}  // namespace

// Gives an empty string while the preview folder has not been made, or when making it left it
// without a path, and callers take that as "no preview". The file name is appended without a
// separator, so the folder's path has to end in one.
std::string CDlgAnalyzeRepresentativeYear::GetExportPreviewPath() const {
  return m_upPreviewFolder != nullptr && !m_upPreviewFolder->GetPath().empty()
             ? m_upPreviewFolder->GetPath() + kPreviewFileName
             : std::string();
}

void CDlgAnalyzeRepresentativeYear::LoadExportPreview() {
  const platform::CWaitCursor wait;
  // Cleared before the checks, so that each early return below leaves an empty preview instead of
  // the text of an earlier year.
  m_pedtPreview->clear();
  if (m_upComparison == nullptr || m_upComparison->m_bNeedsGeneration) {
    return;
  }
  // A folder of the window's own, for this user only: a fixed name in the
  // shared temporary folder could be taken over or read by another user.
  if (m_upPreviewFolder == nullptr) {
    // Made once and kept in the member, so later loads write to the same path again.
    m_upPreviewFolder = std::make_unique<file_functions::CTemporaryFolder>("aeolyte_representative_year");
  }
  const std::string path = GetExportPreviewPath();
  if (path.empty() || !m_upComparison->ExportToTextFile(path)) {
    return;
  }
  std::ifstream file(path);
  QString text;
  std::string line;
  // The count is tested before getline, so reading stops at kPreviewLines without fetching a line
  // more. A shorter export ends the loop through getline.
  for (int nLines = 0; nLines < kPreviewLines && std::getline(file, line); ++nLines) {
    text += QString::fromStdString(line) + QLatin1Char('\n');
  }
  m_pedtPreview->setPlainText(text);
}

std::optional<std::string> CDlgAnalyzeRepresentativeYear::ChooseExportPath(const std::string& filter,
                                                                           const std::string& extension) {
  // Both exports pass through here, so neither asks for a path before a year exists.
  if (m_upComparison == nullptr || !m_upComparison->HasRepresentativeYear()) {
    Warn(kNotReady);
    return std::nullopt;
  }
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return std::nullopt;
  }
  // The proposed name joins the dataset's ID and the extension: ID "Mast" with "txt" gives
  // "Mast_RepresentativeYear.txt".
  std::optional<std::string> path = pPrompts->ChooseFileToSave(
      {this, {}, filter, extension, m_upComparison->m_sDatasetID + "_RepresentativeYear." + extension});
  // An empty path counts as a cancel too, so a caller that gets a value can write to it without
  // testing it again.
  if (!path.has_value() || path->empty()) {
    return std::nullopt;
  }
  return path;
}

void CDlgAnalyzeRepresentativeYear::OnExportToTextFile() {
  const std::optional<std::string> path = ChooseExportPath("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", "txt");
  if (!path.has_value()) {
    return;
  }
  // Set after the prompt has closed, so the wait cursor covers the writing and not the user's
  // choice of a file.
  const platform::CWaitCursor wait;
  if (m_upComparison == nullptr || !m_upComparison->ExportToTextFile(*path)) {
    Warn(kExportFailed);
  }
}

void CDlgAnalyzeRepresentativeYear::OnSaveDatasetFile() {
  const std::optional<std::string> path =
      ChooseExportPath("Aeolyx Files (*.aeolyx)|*.aeolyx|All Files (*.*)|*.*||", "aeolyx");
  if (!path.has_value()) {
    return;
  }
  const platform::CWaitCursor wait;
  // The saver works on the comparison's own workbook, which holds the generated year, not on the
  // workbook the window was opened for.
  aeolyx_engine_lib::SWorkbookSaver saver(std::make_shared<callbacks::CQuietReceiver>());
  if (!saver.SaveWorkbook(*path, m_upComparison->m_Workbook,
                          aeolyx_engine_lib::MakeWorkbookFileHeader(
                              aeolyx_engine_lib::GetUserPreferences().GetFileCreatorInfo()))) {
    Warn(kExportFailed);
  }
}

}  // namespace ui
