// The column page's templates: the dataset's stored columns saved as a
// "configuration" settings file, and such a file (or the column roster of a
// text-import settings file) applied to the dataset as one edit.

#include <QPushButton>
#include <memory>
#include <string>

#include "engine/editing/changers/configuration_files.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/dlg_select_dataset.h"
#include "ui/dataset/dlg_configure_dataset.h"
#include "ui/dataset/page_config_columns.h"

namespace ui {
namespace {

// Each entry is a description and its patterns parted by a bar, and a double bar ends the list.
// The first entry of the load filter also admits XML and JSON files; the save filter offers no
// JSON, since that format is only read here.
constexpr const char* kLoadFilter =
    "Template Files (*.aet) |*.aet;*.xml;*.json|IEA Task 43 JSON (*.json) | *.json|WRA Mast Setup (*.xml) | *.xml||";
constexpr const char* kSaveFilter = "Template Files (*.aet) |*.aet;*.xml|WRA Mast Setup (*.xml) | *.xml||";
constexpr const char* kSaveFailure = "Aeolyte failed to save the template file.";

void ShowMessage(QWidget* pParent, const std::string& text, platform::EMessageBoxIcon icon) {
  if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
    pPrompts->ShowMessageBox({pParent, text, {}, platform::EMessageBoxButtons::Ok, icon});
  }
}

bool IsKeptInFileName(char c) {
  // Plain ASCII ranges keep the answer independent of the locale. Dots, slashes and the bytes of
  // non-ASCII letters fail all of them, so no ID can bring a path or a second extension into the
  // name.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_';
}

// The dataset of the frame stands as the template: its description, type,
// location and every column in frame order.
void FillFromTemplateFrame(const aeolyx_engine_lib::CDataFrame& frame,
                           aeolyx_engine_lib::CModSettingsConfigChange& settings) {
  const aeolyx_engine_lib::SDataFrameMetadata& metadata = frame.GetMetadata();
  // An empty description is not passed on: the setting stays as it was instead of becoming an
  // empty text.
  if (!metadata.m_sSiteDescription.empty()) {
    settings.m_pDescription = metadata.m_sSiteDescription;
  }
  settings.m_pDatasetType = metadata.m_eStationType;
  settings.m_pLocation = metadata.m_location;
  // emplace() creates the list even for a frame without columns, which distinguishes an empty
  // template from no template.
  settings.m_pColumns.emplace();
  for (const aeolyx_engine_lib::CDataColumn* pColumn : frame.GetColumns()) {
    settings.m_pColumns->emplace_back(*pColumn);
  }
  // The settings still carry the edits of the selected columns. They are dropped so that the
  // template is applied alone.
  settings.m_aColumnEdits.clear();
  settings.m_eEditMode = aeolyx_engine_lib::CModSettingsConfigChange::NO_COLUMN_EDIT;
}

}  // namespace

std::string ProposedTemplateFileName(const std::string& datasetID) {
  std::string name;
  for (const char c : datasetID) {
    if (IsKeptInFileName(c)) {
      name.push_back(c);
    }
  }
  // Only the blank of the kept characters is trimmed.
  const std::size_t first = name.find_first_not_of(' ');
  // For the ID " a/b. " the characters kept are " ab ": first is 1, the last non-blank is 2, and
  // the result is "ab.aet". With nothing but blanks left, first is npos and the name is the bare
  // extension.
  name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
  return name + ".aet";
}

void CPageConfigColumns::OnSaveTemplate() {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  const std::optional<std::string> path =
      pPrompts->ChooseFileToSave({this, "Save Template", kSaveFilter, std::string(),
                                  ProposedTemplateFileName(m_dialog.GetSettings().m_idDataset)});
  if (!path) {
    return;
  }
  // Without a frame the condition below stops at its first part, before the pointer is
  // dereferenced, and the user gets the same warning as for a failed write.
  const aeolyx_engine_lib::CDataFrame* pFrame = m_dialog.GetDataFrame();
  const auto pReceiver = std::make_shared<callbacks::CQuietReceiver>();
  // A file that cannot be written is as much a failure as nothing to save.
  if (pFrame == nullptr || !aeolyx_engine_lib::SaveColumnConfigurationFile(*path, *pFrame, pReceiver) ||
      pReceiver->HasExceptions()) {
    ShowMessage(this, kSaveFailure, platform::EMessageBoxIcon::Warning);
  }
}

void CPageConfigColumns::OnLoadTemplate() {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  const std::vector<std::string> paths =
      pPrompts->ChooseFilesToOpen({this, "Load Template", kLoadFilter, std::string(), std::string()}, false);
  if (paths.empty()) {
    return;
  }
  const std::string& path = paths.front();
  aeolyx_engine_lib::CModSettingsConfigChange& settings = m_dialog.GetSettings();
  // The file's content decides, not its extension: a file holding the settings' own element is
  // read as a template, whatever it is called. Otherwise only a JSON path is tried, as a station
  // description.
  if (!aeolyx_engine_lib::FileContainsElement(path, settings.GetElementName())) {
    // A file that is neither a template nor a measurement-station
    // description changes nothing.
    if (aeolyx_engine_lib::IsJsonSettingsPath(path) && LoadTemplateDataset(path)) {
      ApplyTemplate();
    }
    return;
  }
  const auto pReceiver = std::make_shared<callbacks::CQuietReceiver>();
  if (!aeolyx_engine_lib::LoadColumnConfigurationFile(path, settings, pReceiver)) {
    std::string text = "Aeolyte could not read the template file: `" + path + "`";
    if (pReceiver->HasExceptions()) {
      text += ": " + pReceiver->GetFirstException().GetDetail();
    }
    ShowMessage(this, text, platform::EMessageBoxIcon::Warning);
    // The settings are shared by the whole dialog, so columns and source path from the failed read
    // must not reach the next edit. StoreSelectedColumns then puts the current selection back into
    // them.
    settings.m_pColumns.reset();
    settings.m_pSourceFilePath.reset();
    StoreSelectedColumns();
    return;
  }
  ApplyTemplate();
}

// The file is read into a workbook that lives only during this call; what the template needs must
// therefore be in the dialog's settings before the return. A single dataset is taken without a
// question. On false nothing has been written to the settings.
bool CPageConfigColumns::LoadTemplateDataset(const std::string& path) {
  aeolyx_engine_lib::CWorkbook workbook;
  const auto pReceiver = std::make_shared<callbacks::CQuietReceiver>();
  if (!aeolyx_engine_lib::ReadIEATask43JSONFile(path, workbook, pReceiver) || workbook.m_apDatasets.empty()) {
    ShowMessage(this, "Aeolyte did not find any templates in the JSON file.", platform::EMessageBoxIcon::Information);
    return false;
  }
  const aeolyx_engine_lib::CDataset* pTemplate = workbook.m_apDatasets.front().get();
  if (workbook.m_apDatasets.size() > 1) {
    CDlgSelectDataset dialog(&workbook, "Which dataset would you like to use as a template?", this);
    if (dialog.DoModal() != IDOK) {
      return false;
    }
    pTemplate = workbook.GetDataset(dialog.GetSelectedDatasetID());
  }
  if (pTemplate == nullptr) {
    return false;
  }
  FillFromTemplateFrame(*pTemplate->m_pDataFrame, m_dialog.GetSettings());
  return true;
}

void CPageConfigColumns::ApplyTemplate() {
  const platform::CWaitCursor wait;
  // The edit comes first, since it may put another frame in place and the list must be refilled
  // from that one. The selection is cleared under m_bListUpdating, and OnSelectionChanged is
  // called once by hand when the rows are complete.
  Apply();
  m_bListUpdating = true;
  m_pList->ClearSelection();
  m_bListUpdating = false;
  FillColumnList();
  OnSelectionChanged();
  RedrawGraphs();
}

}  // namespace ui
