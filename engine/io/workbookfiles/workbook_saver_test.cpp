#include "engine/io/workbookfiles/workbook_saver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "platform/file_size_limit_test_helper.h"

namespace aeolyx_engine_lib {
namespace {

using testing::CSaveReceiver;
using testing::CScratchFolder;
using testing::MakeTestWorkbook;
using testing::ReadFileBytes;
using testing::TestProgramHeader;
using testing::WriteFileBytes;

std::vector<std::string> Keys(const CSaveReceiver& receiver) {
  std::vector<std::string> keys;
  for (const callbacks::general_exception& exception : receiver.GetExceptions()) {
    keys.emplace_back(exception.what());
  }
  return keys;
}

class WorkbookSaverTest : public ::testing::Test {
 protected:
  std::shared_ptr<CSaveReceiver> m_pReceiver = std::make_shared<CSaveReceiver>();
  SWorkbookSaver m_saver{m_pReceiver};
  CScratchFolder m_folder;
  std::string m_target = m_folder.File("site.aeolyx");
};

TEST_F(WorkbookSaverTest, ReplacesTheTargetAndLeavesNothingElse) {
  WriteFileBytes(m_target, "the previous file");
  const std::unique_ptr<CWorkbook> workbook = MakeTestWorkbook();
  ASSERT_TRUE(m_saver.SaveWorkbook(m_target, *workbook, TestProgramHeader()));
  EXPECT_EQ(m_folder.CountEntries(), 1u);
  EXPECT_TRUE(Keys(*m_pReceiver).empty());
  const std::vector<std::string>& status = m_pReceiver->m_asStatus;
  ASSERT_FALSE(status.empty());
  EXPECT_EQ(status.front(), "Attempting to save (with compression) to `" + m_target + "`");
  EXPECT_NE(std::find(status.begin(), status.end(), "Compressing `site.aeolyx`..."), status.end());
  EXPECT_EQ(status.back(), "");
  EXPECT_NE(OpenWorkbookFile(m_target, TestProgramHeader()), nullptr);
}

// A save reports its progress as the bytes it has compressed, so that its
// status window can move a bar: once the file is compressed the bar stands
// near its end, never past it.
TEST_F(WorkbookSaverTest, ACompressedSaveReportsItsProgress) {
  class CProgressReceiver final : public callbacks::ICallbackReceiver {
   public:
    void SetStatusText(const std::string& text, bool /*flag*/) override {
      if (text.rfind("Saving `", 0) == 0 && !GetTaskStack().empty()) {
        m_sTask = GetTaskStack().back().m_sTaskName;
        m_fFraction = GetTaskStack().back().GetProgressFraction();
      }
    }
    std::thread::id GetOwnerThreadId() const override { return m_owner; }
    void OnProgressChanged() override { ++m_nReports; }

    std::string m_sTask;
    float m_fFraction = -1.0f;
    int m_nReports = 0;

   private:
    std::thread::id m_owner = std::this_thread::get_id();
  };
  const auto receiver = std::make_shared<CProgressReceiver>();
  const std::unique_ptr<CWorkbook> workbook = MakeTestWorkbook(200000);
  ASSERT_TRUE(SWorkbookSaver(receiver).SaveWorkbook(m_target, *workbook, TestProgramHeader()));
  EXPECT_EQ(receiver->m_sTask, "SaveWorkbook");
  EXPECT_GT(receiver->m_fFraction, 0.5f);
  EXPECT_LT(receiver->m_fFraction, 1.0f);
  EXPECT_TRUE(receiver->GetTaskStack().empty());
}

TEST_F(WorkbookSaverTest, AnEmptyPathSavesNothingAndSaysNothing) {
  EXPECT_FALSE(m_saver.SaveWorkbook("", *MakeTestWorkbook(10), TestProgramHeader()));
  EXPECT_TRUE(m_pReceiver->m_asStatus.empty());
  EXPECT_TRUE(Keys(*m_pReceiver).empty());
}

// A full disk in the middle of both attempts: the previous file stays
// whole, no working file is left, and the failure is reported once.
TEST_F(WorkbookSaverTest, AFailedWriteLeavesThePreviousFile) {
  const std::unique_ptr<CWorkbook> previous = MakeTestWorkbook(50);
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(m_target, *previous, TestProgramHeader()));
  const std::string before = ReadFileBytes(m_target);
  const std::unique_ptr<CWorkbook> bigger = MakeTestWorkbook(40000);
  {
    const platform::testing::CFileSizeLimit limit(before.size() + 100);
    EXPECT_FALSE(m_saver.SaveWorkbook(m_target, *bigger, TestProgramHeader()));
  }
  EXPECT_EQ(ReadFileBytes(m_target), before);
  EXPECT_EQ(m_folder.CountEntries(), 1u);
  EXPECT_EQ(Keys(*m_pReceiver), std::vector<std::string>{"ERROR_UNABLE_TO_SAVE_WORKBOOK"});
  // The reason for the failed write is in the key's detail, in the
  // program's words, without the name of a library.
  ASSERT_FALSE(m_pReceiver->GetExceptions().empty());
  EXPECT_EQ(m_pReceiver->GetExceptions().front().GetDetail(),
            "Could not write the workbook to `" + m_target + "`: the file would be larger than the system allows");
  const std::unique_ptr<CWorkbook> read = OpenWorkbookFile(m_target, TestProgramHeader());
  ASSERT_NE(read, nullptr);
  testing::ExpectSameWorkbook(*read, *previous);
}

// A folder that does not exist is refused with its key, naming the folder,
// and nothing is written.
TEST_F(WorkbookSaverTest, AMissingFolderIsRefusedNamingTheFolder) {
  EXPECT_FALSE(m_saver.SaveWorkbook(m_folder.File("missing\\site.aeolyx"), *MakeTestWorkbook(10),
                                    TestProgramHeader()));
  EXPECT_EQ(Keys(*m_pReceiver), std::vector<std::string>{"ERROR_SAVE_FOLDER_MISSING"});
  ASSERT_EQ(m_pReceiver->GetExceptions().size(), 1u);
  const std::string detail = m_pReceiver->GetExceptions().front().GetDetail();
  EXPECT_NE(detail.find(": the folder " + m_folder.File("missing") + " does not exist"), std::string::npos) << detail;
  EXPECT_EQ(m_folder.CountEntries(), 0u);
}

// A folder and a write-protected file are refused, each with its key,
// before anything is written; no working file is left at any attempt.
TEST_F(WorkbookSaverTest, FoldersAndWriteProtectedFilesAreRefused) {
  std::filesystem::create_directories(m_target + "/inside");
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_FALSE(m_saver.SaveWorkbook(m_target, *MakeTestWorkbook(10), TestProgramHeader()));
  }
  EXPECT_EQ(Keys(*m_pReceiver), std::vector<std::string>{"ERROR_SAVE_TARGET_IS_A_FOLDER"});
  EXPECT_EQ(m_folder.CountEntries(), 1u);

  const std::string locked = m_folder.File("locked.aeolyx");
  WriteFileBytes(locked, "the previous file");
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
  const auto receiver = std::make_shared<CSaveReceiver>();
  EXPECT_FALSE(SWorkbookSaver(receiver).SaveWorkbook(locked, *MakeTestWorkbook(10), TestProgramHeader()));
  EXPECT_EQ(Keys(*receiver), std::vector<std::string>{"ERROR_SAVE_TARGET_WRITE_PROTECTED"});
  EXPECT_EQ(ReadFileBytes(locked), "the previous file");
  EXPECT_EQ(m_folder.CountEntries(), 2u);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

}  // namespace
}  // namespace aeolyx_engine_lib
