/*
 * Asks the user for a path through the application's prompts and hands it to the caller's
 * function, which does the actual reading or writing. Missing prompts, a cancelled choice and a
 * failed callback all return false, but only the failed callback brings up a warning.
 */
#include "ui/revise/revise_settings_files.h"

#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "ui/revise/dlg_revise.h"

namespace ui {
namespace {

constexpr const char* kDefaultExtension = "xml";

void ShowFailure(CDlgRevise& dialog, platform::IUserPrompts& prompts, const std::string& text) {
  prompts.ShowMessageBox(
      {&dialog, text, {}, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
}

}  // namespace

// Label and pattern alternate between single bars, and the double bar ends the list. Without JSON
// that leaves two entries, XML and all files.
std::string GetReviseSettingsFileFilter(const SReviseSettingsFileKind& kind) {
  return kind.bOffersJson ? "XML Files (*.xml)|*.xml|JSON Files (*.json)|*.json|All Files (*.*)|*.*||"
                          : "XML Files (*.xml)|*.xml|All Files (*.*)|*.*||";
}

bool ExportReviseSettingsFile(CDlgRevise& dialog, const SReviseSettingsFileKind& kind,
                              const std::function<bool(const std::string& path)>& write) {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return false;
  }
  // The suggested name and default extension stay XML even when the kind offers JSON; the user
  // gets JSON by choosing it.
  const std::optional<std::string> path = pPrompts->ChooseFileToSave(
      {&dialog, kind.bOffersJson ? "Export Settings" : "Export XML", GetReviseSettingsFileFilter(kind),
       kDefaultExtension, dialog.MakeDefaultSettingsFileName(kind.strTopic, kDefaultExtension)});
  if (!path || path->empty()) {
    return false;
  }
  if (!write(*path)) {
    ShowFailure(dialog, *pPrompts, kind.strExportFailure);
    return false;
  }
  return true;
}

bool ImportReviseSettingsFile(CDlgRevise& dialog, const SReviseSettingsFileKind& kind,
                              const std::function<bool(const std::string& path)>& read) {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return false;
  }
  const std::vector<std::string> paths = pPrompts->ChooseFilesToOpen(
      {&dialog, kind.bOffersJson ? "Import Settings" : "Import XML", GetReviseSettingsFileFilter(kind),
       kDefaultExtension, {}},
      false);
  // An empty first path counts as a cancel, so the reader is not called with it.
  if (paths.empty() || paths.front().empty()) {
    return false;
  }
  if (!read(paths.front())) {
    ShowFailure(dialog, *pPrompts, kind.strImportFailure);
    return false;
  }
  return true;
}

}  // namespace ui
