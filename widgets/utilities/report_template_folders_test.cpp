#include "widgets/utilities/report_template_folders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/held_environment_variable_test_helper.h"
#include "widgets/ui_test_helpers.h"

namespace {

// The user's folder first, then the program's folder in each machine data
// folder, whatever separators the data folder ends in.
TEST(ReportTemplateFolders, UserFolderFirstThenTheMachineFolders) {
  std::vector<std::vector<std::string>> found;
  {
    const platform::testing::CHeldEnvironmentVariable dataDirs("XDG_DATA_DIRS", "/opt/site/share:/usr/share/");
    for (const char* folder : {"/home/u/.local/share/Aeolyte", "/home/u/.local/share/Aeolyte/"}) {
      found.push_back(utilities::GetReportTemplateFolders(ui::testing::CMemoryProfileApplication(folder)));
    }
  }
  const std::vector<std::string> expected{"/home/u/.local/share/Aeolyte/Reports", "/opt/site/share/Aeolyte/Reports",
                                          "/usr/share/Aeolyte/Reports"};
  for (const std::vector<std::string>& folders : found) {
    EXPECT_EQ(folders, expected);
  }
}

}  // namespace
