/*
 * Runs the append reporter against a recording window and checks the results it files, the rows
 * and texts it sends and the answer it passes on. One test walks three files from Begin to the
 * end, one feeds a table of import outcomes through TakeImportResult, and one runs after the
 * receiver has been destroyed. The result list lives outside the reporter, so it can be inspected
 * after the reporter is gone.
 */
#include "engine/editing/modifications/append/append_progress.h"

#include <gtest/gtest.h>

namespace aeolyx_engine_lib {
namespace {

using callbacks::CProgressReporterAppendFiles;

// Stands in for the append status window by recording what it is told. Being an IAppendCallback,
// it is also found by the cast in AskUser.
class CAppendWindow final : public callbacks::IAppendCallback {
 public:
  void SetStatusText(const std::string& text, bool) override { m_asStatus.push_back(text); }
  std::thread::id GetOwnerThreadId() const override { return std::this_thread::get_id(); }
  void ReportItemSummary(const std::vector<std::array<std::string, 3>>& rows) override {
    // Rows of successive reports are joined, so the total shows how many files were summed up.
    m_aRows.insert(m_aRows.end(), rows.begin(), rows.end());
  }
  int ReviewAppendSettings(SAppendSettingsQuery& query) override {
    m_sAskedPath = query.m_sFilePath;
    m_nRemaining = query.m_nRemainingFiles;
    // Differs from the cancel that AskUser gives without a reviewer, so receiving it proves that
    // the window was asked.
    return SKIP_FILE;
  }
  std::vector<std::string> m_asStatus;
  std::vector<std::array<std::string, 3>> m_aRows;
  std::string m_sAskedPath;
  std::int64_t m_nRemaining = -1;
};

// Sets just the path; the append settings of each file stay at their defaults.
std::vector<SFileNameWithAppendSettings> Files(std::initializer_list<const char*> paths) {
  std::vector<SFileNameWithAppendSettings> files;
  for (const char* path : paths) {
    files.emplace_back().m_sFilePath = path;
  }
  return files;
}

TEST(AppendProgress, WalksTheFilesKeepingOneResultEach) {
  const auto window = std::make_shared<CAppendWindow>();
  // Needs a name of its own, because the reporter keeps a reference to the list.
  const auto files = Files({"a.txt", "b.txt", "c.txt"});
  CAppendFileResultList results;
  {
    // Lives in an inner block so that its destruction, which takes the task off the window's
    // stack, can be checked afterwards.
    CProgressReporterAppendFiles reporter(window, files, results);
    ASSERT_EQ(window->GetTaskStack().size(), 1u);
    EXPECT_EQ(window->GetTaskStack().front().m_sTaskName, "Appending files");
    // Step names count from zero: index 2 is the third path.
    EXPECT_EQ(window->GetTaskStack().front().GetStepName(2), "c.txt");
    reporter.Begin();
    ASSERT_EQ(results.m_aFileResults.size(), 1u);
    EXPECT_EQ(results.m_aFileResults[0].m_sFileName, "a.txt");

    // Has to be set before NextFile, which reads the current result for its summary row.
    reporter.GetCurrentResult()->m_nTimeSteps = 12345;
    reporter.GetCurrentResult()->AddWarning("WARNING_A", "x");
    reporter.NextFile();
    EXPECT_EQ(window->GetTaskStack().front().m_nStep, 1u);
    // The warning goes in before the error so that the row for b.txt shows whether the error takes
    // precedence.
    reporter.GetCurrentResult()->AddWarning("WARNING_B", "");
    reporter.GetCurrentResult()->SetError("ERROR_C", "");
    SAppendSettingsQuery query;
    query.m_sFilePath = "b.txt";
    EXPECT_EQ(reporter.AskUser(query), callbacks::IAppendCallback::SKIP_FILE);
    EXPECT_EQ(window->m_sAskedPath, "b.txt");
    reporter.NextFile();
    // Leaves the third and last file: its row is sent, but no fourth result is opened, so the
    // summary that follows is empty.
    reporter.NextFile();
    EXPECT_TRUE(reporter.GetCurrentSummary().empty());
  }
  EXPECT_TRUE(window->GetTaskStack().empty());
  ASSERT_EQ(results.m_aFileResults.size(), 3u);
  ASSERT_EQ(window->m_aRows.size(), 3u);
  EXPECT_EQ(window->m_aRows[0][1], "WARNING_A");
  EXPECT_EQ(window->m_aRows[0][2], "12,345");
  EXPECT_EQ(window->m_aRows[1][1], "ERROR_C");  // the error, not the earlier warning
  // No step count was set for b.txt, so it is still unknown and the cell stays empty.
  EXPECT_EQ(window->m_aRows[1][2], "");
}

// Each case names an import status, a dataset count, whether the file goes on to be appended and
// the warnings expected on its result, in order. The import's own warnings are passed in every
// case but may appear only at the status with warnings.
TEST(AppendProgress, ImportOutcomes) {
  const auto window = std::make_shared<CAppendWindow>();
  const auto files = Files({"dir/a.txt"});
  const std::vector<SErrorOrWarningMessage> warnings{{"WARNING_IMPORT_X", "d"}};
  struct SCase {
    EResultStatus status;
    std::size_t datasets;
    bool goesOn;
    std::vector<std::string> warningKeys;
  };
  const std::vector<SCase> cases{
      {RESULT_STATUS_SUCCESS, 1, true, {}},
      {RESULT_STATUS_SUCCESS, 3, true, {"WARNING_IMPORT_INGORED_EXTRA_TIMESERIES_IN_FILE"}},
      // Extra datasets are reported also when the import warned itself.
      {RESULT_STATUS_SUCCESS_WITH_WARNINGS, 2, true,
       {"WARNING_IMPORT_X", "WARNING_IMPORT_INGORED_EXTRA_TIMESERIES_IN_FILE"}},
      {RESULT_STATUS_SUCCESS, 0, false, {}},
      {RESULT_STATUS_FAILED, 2, false, {}},
      {RESULT_STATUS_CANCELLED, 1, false, {}},
  };
  for (const SCase& c : cases) {
    CAppendFileResultList results;
    // The window is shared by all cases, so texts of the previous one must go.
    window->m_asStatus.clear();
    // Each case has its own result list, so Begin's entry is at index 0.
    CProgressReporterAppendFiles reporter(window, files, results);
    reporter.Begin();
    EXPECT_EQ(reporter.TakeImportResult(c.status, "dir/a.txt", "ERROR_IMPORT_Y", "e", warnings, c.datasets), c.goesOn);
    const CAppendResult& result = results.m_aFileResults[0];
    std::vector<std::string> keys;
    for (const SErrorOrWarningMessage& warning : result.m_aWarnings) {
      keys.push_back(warning.m_sKey);
    }
    EXPECT_EQ(keys, c.warningKeys) << c.status << " " << c.datasets;
    // The added warning raises a plain success: status 1 with 3 datasets ends as status 2. Without
    // warnings the status stays as passed in.
    EXPECT_EQ(result.m_eStatus, c.warningKeys.empty() ? c.status : RESULT_STATUS_SUCCESS_WITH_WARNINGS);
    // The error key is passed in every case but kept for the failed one alone.
    EXPECT_EQ(result.m_sErrorKey, c.status == RESULT_STATUS_FAILED ? "ERROR_IMPORT_Y" : "");
    // A status text is due exactly when the last warning is the one about extra datasets; the
    // failed import with 2 datasets stays silent.
    EXPECT_EQ(window->m_asStatus.empty(), c.warningKeys.empty() || c.warningKeys.back().find("INGORED") == std::string::npos);
  }

  CAppendFileResultList results;
  CProgressReporterAppendFiles reporter(window, files, results);
  reporter.Begin();
  reporter.SetCurrentImportMissing("dir/a.txt");
  EXPECT_EQ(results.m_aFileResults[0].m_sErrorKey, "ERROR_IMPORT_UNKNOWN");
}

TEST(AppendProgress, WithoutReceiverTheRunCancels) {
  const auto files = Files({"a.txt", "b.txt"});
  CAppendFileResultList results;
  // Outlives the window, which is destroyed at the end of the block below, so the reporter starts
  // with an expired receiver.
  std::weak_ptr<callbacks::ICallbackReceiver> gone;
  {
    const auto window = std::make_shared<CAppendWindow>();
    gone = window;
  }
  CProgressReporterAppendFiles reporter(gone, files, results);
  reporter.Begin();
  SAppendSettingsQuery query;
  EXPECT_EQ(reporter.AskUser(query), callbacks::IAppendCallback::CANCEL_APPEND);
  // Moving on needs no receiver: the second file still gets its result.
  reporter.NextFile();
  EXPECT_EQ(results.m_aFileResults.size(), 2u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
