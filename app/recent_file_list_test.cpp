/*
 * Checks order, size limit and path handling in memory, then a round trip through the profile
 * store, where a second store and list read back what the first pair wrote.
 */
#include "app/recent_file_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/profile_store.h"
#include "platform/scratch_user_home_test_helper.h"

namespace {

TEST(RecentFileList, KeepsTheEightNewestNewestFirstWithoutRepeats) {
  CRecentFileList list(8);
  for (int i = 1; i <= 10; ++i) {
    list.Add("/data/site" + std::to_string(i) + ".aeolyx");
  }
  // Ten paths went into eight places, so site1 and site2 have fallen off.
  ASSERT_EQ(list.GetCount(), 8u);
  EXPECT_EQ(list.GetEntry(0), "/data/site10.aeolyx");
  EXPECT_EQ(list.GetEntry(7), "/data/site3.aeolyx");
  EXPECT_EQ(list.GetEntry(8), "");

  // Opening a listed file again moves it to the top.
  list.Add("/data/site5.aeolyx");
  EXPECT_EQ(list.GetCount(), 8u);
  EXPECT_EQ(list.GetEntry(0), "/data/site5.aeolyx");
  EXPECT_EQ(list.GetEntry(1), "/data/site10.aeolyx");
  // site5 stood at index 5, so only the five entries above it shift down and site3 stays last.
  EXPECT_EQ(list.GetEntry(7), "/data/site3.aeolyx");

  list.Add("");
  EXPECT_EQ(list.GetEntry(0), "/data/site5.aeolyx");
  list.Remove(0);
  EXPECT_EQ(list.GetEntry(0), "/data/site10.aeolyx");
  EXPECT_EQ(list.GetCount(), 7u);
}

TEST(RecentFileList, RelativePathsAreMadeAbsolute) {
  CRecentFileList list(8);
  list.Add("work/../site.aeolyx");
  // The "work/.." part cancels by text alone, so no such folder has to exist.
  EXPECT_EQ(list.GetEntry(0), (std::filesystem::current_path() / "site.aeolyx").string());
}

TEST(RecentFileList, PersistsAsNumberedFileValues) {
  const platform::testing::CScratchUserHome home("recent_files_");
  ASSERT_FALSE(home.GetPath().empty());
  {
    platform::CProfileStore store("ZK Zuderuveve", "Aeolyte");
    CRecentFileList list(8);
    list.Add("/data/a.aeolyx");
    list.Add("/data/b.aeolyx");
    list.WriteList(store);
    EXPECT_EQ(store.ReadProfileString("Recent File List", "File1", ""), "/data/b.aeolyx");
    EXPECT_EQ(store.ReadProfileString("Recent File List", "File2", ""), "/data/a.aeolyx");

    // A shorter list removes the values beyond it.
    list.Remove(1);
    list.WriteList(store);
    // The default "none" tells a removed value from one stored empty.
    EXPECT_EQ(store.ReadProfileString("Recent File List", "File2", "none"), "none");
  }
  // The first store is destroyed by now, so the entry must come from what it left behind.
  platform::CProfileStore store("ZK Zuderuveve", "Aeolyte");
  CRecentFileList list(8);
  list.ReadList(store);
  ASSERT_EQ(list.GetCount(), 1u);
  EXPECT_EQ(list.GetEntry(0), "/data/b.aeolyx");
}

}  // namespace
