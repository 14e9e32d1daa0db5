/*
 * Turns a help request into a page on disk and has it shown, or tells the user why that failed.
 * ShowHelp looks for the page beside one program-wide help file and falls back to that file. An
 * opener that was set gets the page; otherwise xdg-open or Qt's desktop services do. The path and
 * the opener are plain globals without a lock, so they must not be changed while a request runs.
 */
#include "widgets/dialogs/help_routine.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/foundation/system/engine_user_preferences.h"
#include "platform/desktop_web.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"

namespace ui {

namespace {
std::string g_strHelpFilePath;
std::function<void(const std::string&)> g_openHelpPage;
// Without application prompts the text is dropped, and the caller is not told.
void TellUser(const std::string& text) {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  platform::SMessageBoxRequest request;
  request.strText = text;
  request.eIcon = platform::EMessageBoxIcon::Warning;
  pPrompts->ShowMessageBox(request);
}

}  // namespace

void SetHelpPageOpener(std::function<void(const std::string& page)> open) { g_openHelpPage = std::move(open); }

void SetHelpFilePath(const std::string& path) { g_strHelpFilePath = path; }
const std::string& GetHelpFilePath() { return g_strHelpFilePath; }

// Splits the path into the folder and the name the message shows. For "/opt/app/help/index.html"
// they are "/opt/app/" and "help/index.html"; for "/opt/app/index.html" they are "/opt/app/" and
// "index.html".
std::string MakeMissingHelpFileMessage(const std::string& product, const std::string& helpFilePath,
                                       const std::string& maker) {
  std::size_t nSeparator = helpFilePath.find_last_of("/\\");
  // The pages lie in the folder "help" of the program's folder: the name
  // counts from the program's folder, where the user is sent.
  if (nSeparator != std::string::npos && nSeparator > 0) {
    // The test for a separator past position 0 keeps this subtraction from wrapping for a path
    // such as "/index.html".
    const std::size_t nFolder = helpFilePath.find_last_of("/\\", nSeparator - 1);
    const std::size_t nStart = nFolder == std::string::npos ? 0 : nFolder + 1;
    if (helpFilePath.compare(nStart, nSeparator - nStart, "help") == 0) {
      // For a relative "help/index.html" nFolder is npos, which leaves the folder empty and the
      // whole path as the name.
      nSeparator = nFolder;
    }
  }
  const std::string strFolder =
      nSeparator == std::string::npos ? std::string() : helpFilePath.substr(0, nSeparator + 1);
  const std::string strName = nSeparator == std::string::npos ? helpFilePath : helpFilePath.substr(nSeparator + 1);
  return product + " cannot find the help file, " + strName + "\n\n" +
         "If you have that file, please place it in the same folder as the " + product +
         " executable file, which is:\n\n" + strFolder + "\n\n" +
         "If you do not have that file, please reinstall the application, and contact " + maker +
         " if you need assistance.  Refer to " + "Help / About for contact information.";
}

std::string MakeUnopenedHelpPageMessage(const std::string& product, const std::string& page) {
  return product + " cannot show its help: the desktop has no program that opens web pages (no web browser, " +
         "or no xdg-open to start one).\n\nThe help page is the file:\n\n" + page +
         "\n\nOpen it in a web browser; the help starts at index.html in the same folder.";
}

// Only works out a path and does not check that the page exists; ShowHelp does. Another command, a
// missing table or an unlisted context gives the help file itself.
std::string GetHelpPageFor(const std::string& helpFilePath, unsigned command, std::uintptr_t data) {
  const std::filesystem::path folder = std::filesystem::path(helpFilePath).parent_path();
  if (command == HH_DISPLAY_INDEX) {
    return (folder / "topics.html").string();
  }
  if (command == HH_HELP_CONTEXT) {
    std::ifstream table(folder / "contexts.txt");
    std::string line;
    while (std::getline(table, line)) {
      // A line "12 intro.html" maps context 12 to that page. Reading stops at a blank, so a page
      // name cannot contain one. A line that does not start with a number is passed over, and the
      // first match wins.
      std::istringstream fields(line);
      std::uintptr_t nContext = 0;
      std::string page;
      // A page is a plain name in the folder: the table cannot lead elsewhere.
      if (fields >> nContext >> page && nContext == data && page.find_first_of("/\\") == std::string::npos) {
        return (folder / page).string();
      }
    }
  }
  return helpFilePath;
}

void ShowHelp(unsigned command, std::uintptr_t data) {
  // With an error code, is_regular_file answers false instead of throwing when a path cannot be
  // examined.
  std::error_code error;
  if (!g_strHelpFilePath.empty() && std::filesystem::is_regular_file(g_strHelpFilePath, error)) {
    std::string page = GetHelpPageFor(g_strHelpFilePath, command, data);
    if (!std::filesystem::is_regular_file(page, error)) {
      page = g_strHelpFilePath;
    }
    if (g_openHelpPage) {
      g_openHelpPage(page);
      return;
    }
    // Holds its own copy of the page, so that it still works if it is called after ShowHelp has
    // returned.
    const auto tellUnopened = [page] {
      TellUser(MakeUnopenedHelpPageMessage(aeolyx_engine_lib::GetUserPreferences().GetProductName(), page));
    };
    // On X and Wayland Qt's desktop services start xdg-open and say only
    // that it started; started here, its exit status tells whether a
    // browser took the page. Each topic is a page of its own: a browser
    // started on a file drops what follows "#".
    const QString platformName = QGuiApplication::platformName();
    // The prefix also takes in platform names such as "wayland-egl".
    const bool bFreeDesktop = platformName == QStringLiteral("xcb") || platformName.startsWith(QStringLiteral("wayland"));
    if (bFreeDesktop && platform::OpenFileThroughXdgOpen(page, tellUnopened)) {
      return;
    }
    // Reached on other platforms, and also when OpenFileThroughXdgOpen returns false.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page)))) {
      tellUnopened();
    }
    return;
  }
  // Reached when no path was set or the help file is not a regular file.
  const auto& preferences = aeolyx_engine_lib::GetUserPreferences();
  TellUser(MakeMissingHelpFileMessage(preferences.GetProductName(), g_strHelpFilePath, preferences.GetCompanyName()));
}

}  // namespace ui
