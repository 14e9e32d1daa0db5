#include "widgets/dialogs/help_routine.h"

#include <QDesktopServices>
#include <QUrl>

#include <filesystem>

#include "engine/foundation/system/engine_user_preferences.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"

namespace ui {

namespace {
std::string g_strHelpFilePath;
}  // namespace

void SetHelpFilePath(const std::string& path) { g_strHelpFilePath = path; }
const std::string& GetHelpFilePath() { return g_strHelpFilePath; }

std::string MakeMissingHelpFileMessage(const std::string& product, const std::string& helpFilePath,
                                       const std::string& maker) {
  const std::size_t nSeparator = helpFilePath.find_last_of("/\\");
  const std::string strFolder =
      nSeparator == std::string::npos ? std::string() : helpFilePath.substr(0, nSeparator + 1);
  const std::string strName = nSeparator == std::string::npos ? helpFilePath : helpFilePath.substr(nSeparator + 1);
  return product + " cannot find the help file, " + strName + "\n\n" +
         "If you have that file, please place it in the same folder as the " + product +
         " executable file, which is:\n\n" + strFolder + "\n\n" +
         "If you do not have that file, please reinstall the application, and contact " + maker +
         " if you need assistance.  Refer to " + "Help / About for contact information.";
}

void ShowHelp(unsigned /*command*/, std::uintptr_t /*data*/) {
  std::error_code error;
  if (!g_strHelpFilePath.empty() && std::filesystem::is_regular_file(g_strHelpFilePath, error)) {
    // The desktop's viewer opens the file at its start; it takes no topic.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(g_strHelpFilePath)));
    return;
  }
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  const auto& preferences = aeolyx_engine_lib::GetUserPreferences();
  platform::SMessageBoxRequest request;
  request.strText =
      MakeMissingHelpFileMessage(preferences.GetProductName(), g_strHelpFilePath, preferences.GetCompanyName());
  request.eIcon = platform::EMessageBoxIcon::Warning;
  pPrompts->ShowMessageBox(request);
}

}  // namespace ui
