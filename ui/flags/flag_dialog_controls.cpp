/*
 * Stands between the flag dialogs and two application-wide services, the prompts and the profile.
 * Both are fetched again on every call, so a dialog may run with neither installed: warnings are
 * then dropped, file choices come back empty and integers keep the caller's default. An empty path
 * therefore has two causes that callers cannot tell apart.
 */
#include "ui/flags/flag_dialog_controls.h"

#include <QLabel>
#include <vector>

#include "engine/foundation/display/number_format.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {
namespace {

// Pairs of description and pattern split by single bars, with a double bar as the end; both file
// choosers share it.
constexpr const char* kXmlFilter = "XML Files (*.xml)|*.xml|All Files (*.*)|*.*||";

}  // namespace

QLabel* MakeFlagDialogLabel(QWidget* pParent, int nID, const char* text) {
  // The parent, when there is one, owns the label and deletes it.
  auto* pLabel = new QLabel(QString::fromUtf8(text), pParent);
  if (nID != 0) {
    SetControlID(*pLabel, nID);
  }
  return pLabel;
}

void ShowFlagDialogWarning(QWidget* pParent, const std::string& text) {
  if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
    pPrompts->ShowMessageBox({pParent, text, {}, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
  }
}

std::string GetDeleteFlagRulesQuestion(const std::vector<std::string>& names) {
  const std::string start = "Are you sure you want to delete ";
  // Only a single name is quoted; front() is reached with exactly one element, so an empty list
  // takes the counting branch instead.
  return names.size() == 1 ? start + "'" + names.front() + "'?"
                           : start + "these " +
                                 utilities::FloatToString(static_cast<float>(names.size()),
                                                          utilities::FLOAT_TEXT_FIXED_DECIMALS, 0, true) +
                                 " flag rules?";
}

std::string ChooseFlagXmlFileToOpen(QWidget* pParent) {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return {};
  }
  const std::vector<std::string> paths =
      pPrompts->ChooseFilesToOpen({pParent, "Import XML", kXmlFilter, "xml", {}}, false);
  // Only the first path counts, and an empty list becomes an empty string.
  return paths.empty() ? std::string() : paths.front();
}

std::string ChooseFlagXmlFileToSave(QWidget* pParent, const std::string& proposedName) {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return {};
  }
  return pPrompts->ChooseFileToSave({pParent, "Export XML", kXmlFilter, "xml", proposedName}).value_or(std::string());
}

std::int32_t ReadFlagWindowInt(const char* section, const std::string& entry, std::int32_t defaultValue) {
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  return pApplication == nullptr ? defaultValue
                                 : utilities::ReadProfileInt(*pApplication, section, entry, defaultValue);
}

void WriteFlagWindowInt(const char* section, const std::string& entry, std::int32_t value) {
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    utilities::WriteProfileInt(*pApplication, section, entry, value);
  }
}

}  // namespace ui
