#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "platform/files.h"
#include "platform/profile_store.h"
#include "platform/scratch_user_home_test_helper.h"

namespace {

const char* const kUserFolders[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                                    "XDG_RUNTIME_DIR"};

std::string ProfilePath() { return platform::GetProfileFilePath("ZK Zuderuveve", "Aeolyte"); }

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// The test program's main gives the run folders of its own: two programs
// run side by side (two shards, the optimized tree beside the sanitizer
// tree) never share a profile or the toolkit's settings file, and the
// user's own are never touched. A scratch home hands those folders back
// when it ends, not the user's.
TEST(RunFolders, TheUsersFoldersLieInTheRunsOwnTemporaryFolder) {
  const std::string temp = platform::TempFolder();
  ASSERT_NE(temp, "/tmp/") << "the run has a temporary folder of its own";
  for (const char* szName : kUserFolders) {
    const char* szValue = ::getenv(szName);
    ASSERT_NE(szValue, nullptr) << szName;
    EXPECT_TRUE(StartsWith(szValue, temp)) << szName << " = " << szValue;
  }
  EXPECT_TRUE(StartsWith(ProfilePath(), temp)) << ProfilePath();

  const std::string before = ProfilePath();
  {
    const platform::testing::CScratchUserHome home("run_folders_");
    ASSERT_FALSE(home.GetPath().empty());
    EXPECT_TRUE(StartsWith(ProfilePath(), home.GetPath())) << ProfilePath();
  }
  EXPECT_EQ(ProfilePath(), before) << "the scratch home gave the run's folder back";
}

}  // namespace
