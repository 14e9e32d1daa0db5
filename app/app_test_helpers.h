#pragma once
// For the shell's tests: an application object started on a scratch user
// home (profile and data folders of a new account), the repository's real
// logger files, what their opens warn of, and a scratch folder for the
// files a test writes.

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/aeolyte_app.h"
#include "app/message_catalogue.h"
#include "engine/foundation/files/file_functions.h"
#include "platform/scratch_user_home_test_helper.h"
#include "platform/scripted_user_prompts_test_helper.h"

namespace app_testing {

// The path of a file of the repository's test data.
inline std::string TestDataPath(const std::string& name) {
  const char* folder = std::getenv("AEOLYTE_TEST_DATA");
  return std::string(folder != nullptr ? folder : "testdata") + "/" + name;
}

inline const std::string& CampbellFile() {
  static const std::string path = TestDataPath("campbell/toa5_mast_demo.csv");
  return path;
}
inline const std::string& GenericFile() {
  static const std::string path = TestDataPath("generic/mast_10min_demo.csv");
  return path;
}

// Most real files have no barometer (the generic mast file among them; the
// Campbell file has one): their import warns that the air density stands
// on the standard atmosphere's pressure. The sentence of that warning.
inline std::string StandardPressureSentence() {
  return CMessageCatalogue::Get().GetMessage("WARNING_IMPORT_AIR_DENSITY_FROM_STANDARD_PRESSURE");
}
// The window tells it in one box per open, however many of the files lack
// a barometer: the user closes the box.
inline void AnswerTheStandardPressureBox(platform::CScriptedUserPrompts& prompts) {
  prompts.AnswerMessageBoxSaying(StandardPressureSentence(), platform::EPromptAnswer::Ok);
}

// An application started as the program starts with these arguments, on a
// user home of its own, and a scratch folder; both go with the fixture.
class CStartedApp {
 public:
  explicit CStartedApp(const std::vector<std::string>& arguments = {})
      : m_home("aeolyte_shell_"), m_folder("aeolyte_shell_files_"), m_pApp(std::make_unique<CAeolyteApp>()) {
    m_branch = m_pApp->InitInstance(arguments);
  }

  CAeolyteApp& App() { return *m_pApp; }
  CAeolyteApp::EStartupBranch Branch() const { return m_branch; }
  // A path in the scratch folder.
  std::string Path(const std::string& name) const { return m_folder.GetPath() + name; }

 private:
  platform::testing::CScratchUserHome m_home;
  file_functions::CTemporaryFolder m_folder;
  std::unique_ptr<CAeolyteApp> m_pApp;
  CAeolyteApp::EStartupBranch m_branch{};
};

// The window's menu of this title ("&Analyze"); null without one.
inline QMenu* MenuOf(const QMainWindow& window, const char* szTitle) {
  for (QAction* pAction : window.menuBar()->actions()) {
    if (pAction->text() == QString::fromLatin1(szTitle)) {
      return pAction->menu();
    }
  }
  return nullptr;
}

// Delivers the posted events and what they post in turn.
inline void Drain() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

}  // namespace app_testing
