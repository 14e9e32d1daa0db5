#include "widgets/utilities/report_template_folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "widgets/ui_test_helpers.h"

namespace {

// The user's folder first, then the program's folder in each machine data
// folder, whatever separators the data folder ends in.
TEST(ReportTemplateFolders, UserFolderFirstThenTheMachineFolders) {
  const char* before = ::getenv("XDG_DATA_DIRS");
  const std::string saved = before != nullptr ? before : "";
  ::setenv("XDG_DATA_DIRS", "/opt/site/share:/usr/share/", 1);
  std::vector<std::vector<std::string>> found;
  for (const char* folder : {"/home/u/.local/share/Aeolyte", "/home/u/.local/share/Aeolyte/"}) {
    found.push_back(utilities::GetReportTemplateFolders(ui::testing::CMemoryProfileApplication(folder)));
  }
  before != nullptr ? ::setenv("XDG_DATA_DIRS", saved.c_str(), 1) : ::unsetenv("XDG_DATA_DIRS");
  const std::vector<std::string> expected{"/home/u/.local/share/Aeolyte/Reports", "/opt/site/share/Aeolyte/Reports",
                                          "/usr/share/Aeolyte/Reports"};
  for (const std::vector<std::string>& folders : found) {
    EXPECT_EQ(folders, expected);
  }
}

}  // namespace
