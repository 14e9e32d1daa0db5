#pragma once
// For the shell's tests: an application object started on a scratch user
// home (profile and data folders of a new account), the repository's real
// logger files and a scratch folder for the files a test writes.

#include <QCoreApplication>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/aeolyte_app.h"
#include "engine/foundation/files/file_functions.h"
#include "platform/scratch_user_home_test_helper.h"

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

// Delivers the posted events and what they post in turn.
inline void Drain() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

}  // namespace app_testing
