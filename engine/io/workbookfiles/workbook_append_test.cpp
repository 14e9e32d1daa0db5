// Appending files to a dataset of the workbook: a real logger file cut in
// parts and appended gives what importing it whole gives; conflicts,
// refusals and cancellation leave the dataset as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/modifications/append/append_progress.h"
#include "engine/editing/modifications/append/mod_results_append_files.h"
#include "engine/editing/modifications/append/mod_settings_append.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;

// Answers the append questions from a list (then with `m_iLaterAnswer`)
// and keeps what it was asked.
class CAppendReviewer : public callbacks::IAppendCallback {
 public:
  // Each text is kept, matching or not, so a test can search m_asTexts afterwards. The count goes
  // down only for texts that begin with m_sCancelAt, because && stops before the decrement
  // otherwise. With m_iCancelAfter at 2, the first match leaves 1 and the second reaches 0 and
  // requests the cancel; further matches go below 0 and request nothing more.
  void SetStatusText(const std::string& text, bool /*flag*/) override {
    m_asTexts.push_back(text);
    if (!m_sCancelAt.empty() && text.rfind(m_sCancelAt, 0) == 0 && --m_iCancelAfter == 0) {
      RequestCancel();
    }
  }
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  // Records the question first, then writes the test's settings into the query if asked to, then
  // picks the answer by the question's position. Without m_bChangeSettings the query is left as it
  // came, so the settings of the request stand.
  int ReviewAppendSettings(SAppendSettingsQuery& query) override {
    m_asAskedFiles.push_back(file_functions::GetFileNameFromPath(query.m_sFilePath));
    m_aRemaining.push_back(query.m_nRemainingFiles);
    if (m_bChangeSettings) {
      query.m_appendSettings = m_newSettings;
      query.m_bApplyToRemainingFiles = m_bApplyToAll;
      query.m_bStoreAsDatasetDefaults = m_bKeep;
    }
    // The file was already pushed above, so size() - 1 is this question's index: the first
    // question reads m_aiAnswers[0]. Once the list is used up, m_iLaterAnswer is returned.
    const std::size_t asked = m_asAskedFiles.size() - 1;
    return asked < m_aiAnswers.size() ? m_aiAnswers[asked] : m_iLaterAnswer;
  }

  // By default the first question is confirmed and a second one gets m_iLaterAnswer, so a test
  // that expects further questions to be confirmed has to set one of the two.
  std::vector<int> m_aiAnswers{RETRY_WITH_SETTINGS};
  int m_iLaterAnswer = 0;
  bool m_bChangeSettings = false;
  bool m_bApplyToAll = false;
  bool m_bKeep = false;
  SAeolyxAppendSettings m_newSettings;
  std::vector<std::string> m_asAskedFiles;
  std::vector<std::int64_t> m_aRemaining;
  std::vector<std::string> m_asTexts;
  std::string m_sCancelAt;  // the user stops at the m_iCancelAfter-th text that starts so
  // Counted down by SetStatusText, so it is used up by a run. It has to start at 1 or more: from 0
  // the first match gives -1 and the cancel is not requested.
  int m_iCancelAfter = 1;

 private:
  // Set when the receiver is constructed, so the owner is the thread that made it, here the thread
  // of the test.
  std::thread::id m_owner = std::this_thread::get_id();
};

using aeolyx_engine_lib::testing::TestDataPath;

// Binary mode with getline removes just the '\n'. A '\r' before it stays in the line, and
// WritePart puts the '\n' back, so the parts keep the line ends of the source file. A file that
// cannot be opened gives an empty list.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    lines.push_back(line);
  }
  return lines;
}

// The heading line and the data lines [first, last) of the lines.
std::string WritePart(const std::string& folder, const std::string& name, const std::vector<std::string>& lines,
                      std::size_t first, std::size_t last) {
  // No separator is put between the two, so the folder has to end with one.
  const std::string path = folder + name;
  std::ofstream file(path, std::ios::binary);
  file << lines.front() << "\n";
  // Index 0 is the heading, so data begins at 1. The range is half open: parts [1, 100) and [100,
  // 140) meet without sharing or losing a line. A last beyond the end is cut to the number of
  // lines.
  for (std::size_t i = first; i < last && i < lines.size(); ++i) {
    file << lines[i] << "\n";
  }
  return path;
}

std::string WriteText(const std::string& folder, const std::string& name, const std::string& text) {
  const std::string path = folder + name;
  // The stream is a temporary that is closed at the end of this statement, so the file is complete
  // before its path is returned.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// The target may be left out: an append without one makes its dataset from the first file, as
// ManyFilesWithoutATargetBecomeOneDataset checks.
CWorkbookSettingsAddData AppendRequest(std::int32_t mode, std::vector<std::string> files,
                                       const std::string& target = {}) {
  CWorkbookSettingsAddData request;
  request.m_iMode = mode;
  request.m_asFiles = std::move(files);
  request.m_idTargetDataset = target;
  return request;
}

// Imports the file as the workbook's one dataset and answers it.
CDataset& ImportOne(CWorkbook& workbook, const std::string& path) {
  // The import gets a receiver of its own, so its texts and questions do not mix with those a test
  // counts on its own reviewer.
  auto receiver = std::make_shared<CAppendReviewer>();
  AddDataToWorkbook(workbook, AppendRequest(CWorkbookSettingsAddData::MODE_ADD, {path}), receiver);
  // An ASSERT cannot stand here, since it returns without a value and this function returns a
  // reference. The dataset stays the workbook's, so the reference must not outlive the workbook.
  EXPECT_EQ(workbook.GetAllDatasets().size(), 1u);
  return *workbook.GetAllDatasets().front();
}

// Values are compared exactly, without a tolerance, which works because both sides are read from
// the same text. A failed ASSERT leaves this helper but not the calling test.
void ExpectSameData(const CDataFrame& actual, const CDataFrame& expected) {
  EXPECT_TRUE(date_time_functions::AreEqual(actual.GetReferenceDate(), expected.GetReferenceDate()));
  ASSERT_EQ(actual.GetNumberOfTimeSteps(), expected.GetNumberOfTimeSteps());
  // Equal IDs in equal order are what let the loop below pair the columns of both frames by index.
  ASSERT_EQ(actual.GetColumnIDs(), expected.GetColumnIDs());
  for (std::size_t c = 0; c < expected.GetColumns().size(); ++c) {
    SCOPED_TRACE(expected.GetColumns()[c]->GetID());
    EXPECT_EQ(actual.GetColumns()[c]->GetValues(), expected.GetColumns()[c]->GetValues());
  }
}

// The test framework builds a new fixture for each test, so every test has its own folder and its
// own import of the whole file to compare with.
class AppendFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    m_asLines = ReadLines(TestDataPath("generic/mast_10min_demo.csv"));
    // The tests cut the lines at fixed places up to 140. A shorter or unreadable demo file ends
    // the test here instead of giving empty parts further on.
    ASSERT_GT(m_asLines.size(), 150u);
    ImportOne(m_whole, TestDataPath("generic/mast_10min_demo.csv"));
  }

  const CDataFrame& Whole() const { return *m_whole.GetAllDatasets().front()->m_pDataFrame; }

  file_functions::CTemporaryFolder m_folder{"aeolyte_append_"};
  std::vector<std::string> m_asLines;
  CWorkbook m_whole;
};

TEST_F(AppendFiles, ALoggerFileAppendedInPartsEqualsTheWholeFile) {
  const std::size_t cut = 100;
  const std::string first = WritePart(m_folder.GetPath(), "part_a.csv", m_asLines, 1, cut);
  const std::string second = WritePart(m_folder.GetPath(), "part_b.csv", m_asLines, cut, 140);
  const std::string third = WritePart(m_folder.GetPath(), "part_c.csv", m_asLines, 140, m_asLines.size());
  CWorkbook workbook;
  CDataset& master = ImportOne(workbook, first);
  // Counted after the import, so that whatever revisions the import left are not taken for the
  // append's.
  const std::size_t revisions = master.m_revisionStack.m_aRevisions.size();

  auto reviewer = std::make_shared<CAppendReviewer>();
  const auto results = AddDataToWorkbook(
      workbook, AppendRequest(CWorkbookSettingsAddData::MODE_APPEND, {second, third}, master.m_sDatasetID), reviewer);
  EXPECT_TRUE(results->m_sErrorKey.empty()) << results->m_sErrorKey;
  ASSERT_EQ(results->m_aAppendResults.size(), 2u);
  for (const CAppendResult& result : results->m_aAppendResults) {
    EXPECT_TRUE(result.m_eStatus == RESULT_STATUS_SUCCESS || result.m_eStatus == RESULT_STATUS_SUCCESS_WITH_WARNINGS)
        << result.m_sFileName << " " << result.m_sErrorKey << " " << result.m_sErrorDetail;
  }
  EXPECT_EQ(results->m_aAppendResults[0].m_nTimeSteps, 40);
  // Only the first file is put to the user before it is appended.
  EXPECT_EQ(reviewer->m_asAskedFiles, std::vector<std::string>{"part_b.csv"});
  // When part_b.csv is put to the user, part_c.csv is the one file still to come.
  EXPECT_EQ(reviewer->m_aRemaining, std::vector<std::int64_t>{1});
  ExpectSameData(*master.m_pDataFrame, Whole());
  // Both files together make a single revision, not one for each file.
  EXPECT_EQ(master.m_revisionStack.m_aRevisions.size(), revisions + 1);
  EXPECT_TRUE(workbook.IsModified());
}

TEST_F(AppendFiles, AnEarlierFileGrowsTheDatasetAtItsStart) {
  const std::string late = WritePart(m_folder.GetPath(), "late.csv", m_asLines, 60, m_asLines.size());
  const std::string early = WritePart(m_folder.GetPath(), "early.csv", m_asLines, 1, 60);
  CWorkbook workbook;
  CDataset& master = ImportOne(workbook, late);
  auto reviewer = std::make_shared<CAppendReviewer>();
  const auto results = AddDataToWorkbook(
      workbook, AppendRequest(CWorkbookSettingsAddData::MODE_APPEND, {early}, master.m_sDatasetID), reviewer);
  ASSERT_EQ(results->m_aAppendResults.size(), 1u);
  EXPECT_NE(results->m_aAppendResults[0].m_eStatus, RESULT_STATUS_FAILED) << results->m_aAppendResults[0].m_sErrorKey;
  // The comparison covers the reference date and the order of the values, so the earlier rows have
  // to end up in front and not merely be present.
  ExpectSameData(*master.m_pDataFrame, Whole());
}

TEST_F(AppendFiles, OverlappingDataStopsOrIsSettledByTheOption) {
  const std::string first = WritePart(m_folder.GetPath(), "first.csv", m_asLines, 1, 100);
  const std::string overlapping = WritePart(m_folder.GetPath(), "overlap.csv", m_asLines, 90, m_asLines.size());
  CWorkbook workbook;
  CDataset& master = ImportOne(workbook, first);
  // A copy, not a reference: it has to keep the old values while the append works on the frame.
  const std::vector<float> before = master.m_pDataFrame->GetColumns().front()->GetValues();
  const std::size_t revisions = master.m_revisionStack.m_aRevisions.size();

  // Stop on overlap (the default): nothing changes.
  auto reviewer = std::make_shared<CAppendReviewer>();
  const auto stopped = AddDataToWorkbook(
      workbook, AppendRequest(CWorkbookSettingsAddData::MODE_APPEND, {overlapping}, master.m_sDatasetID), reviewer);
  ASSERT_EQ(stopped->m_aAppendResults.size(), 1u);
  EXPECT_EQ(stopped->m_aAppendResults[0].m_sErrorKey, "ERROR_APPEND_TIME_SERIES_DATA_OVERLAPPED");
  EXPECT_EQ(stopped->GetStatus(), RESULT_STATUS_FAILED);
  EXPECT_EQ(master.m_pDataFrame->GetColumns().front()->GetValues(), before);
  EXPECT_EQ(master.m_revisionStack.m_aRevisions.size(), revisions);
  // Asked before the append, then again about the conflict.
  EXPECT_EQ(reviewer->m_asAskedFiles.size(), 2u);

  // The user answers the conflict with "take the appended data".
  CWorkbookSettingsAddData request =
      AppendRequest(CWorkbookSettingsAddData::MODE_APPEND, {overlapping}, master.m_sDatasetID);
  // The option goes in with the request here. The reviewer just confirms the first question and
  // leaves the query's settings alone. The stopped run above left the dataset at its 99 steps, so
  // this run meets the same overlap.
  request.m_appendSettings.m_conflictResolutionSettings.m_timeSeriesData.m_eOption =
      ETimeSeriesDataConflictOption::USE_APPENDED;
  const auto settled = AddDataToWorkbook(workbook, request, std::make_shared<CAppendReviewer>());
  ASSERT_EQ(settled->m_aAppendResults.size(), 1u);
  const CAppendResult& result = settled->m_aAppendResults[0];
  EXPECT_EQ(result.m_eStatus, RESULT_STATUS_SUCCESS_WITH_WARNINGS) << result.m_sErrorKey;
  ASSERT_FALSE(result.m_aWarnings.empty());
  // The overlapping lines hold the same values on both sides, so the data alone cannot show which
  // side was taken; the warning's key does.
  EXPECT_EQ(result.m_aWarnings.front().m_sKey, "WARNING_TIME_SERIES_DATA_CONFLICT_MASTER_OVERWRITTEN");
  // Equality with the whole import also shows that the ten shared steps were not doubled.
  ExpectSameData(*master.m_pDataFrame, Whole());
}

TEST_F(AppendFiles, TheUserMayChangeTheSettingsSkipOrCancel) {
  const std::string first = WritePart(m_folder.GetPath(), "first.csv", m_asLines, 1, 100);
  const std::string overlapping = WritePart(m_folder.GetPath(), "overlap.csv", m_asLines, 90, 120);
  const std::string later = WritePart(m_folder.GetPath(), "later.csv", m_asLines, 110, m_asLines.size());
  CWorkbook workbook;
  CDataset& master = ImportOne(workbook, first);
  const std::vector<float> before = master.m_pDataFrame->GetColumns().front()->GetValues();

  // New settings for this and every later file, kept as the dataset's.
  auto reviewer = std::make_shared<CAppendReviewer>();
  reviewer->m_bChangeSettings = true;
  reviewer->m_bApplyToAll = true;
  reviewer->m_bKeep = true;
  reviewer->m_newSettings.m_conflictResolutionSettings.m_timeSeriesData.m_eOption =
      ETimeSeriesDataConflictOption::USE_MASTER;
  auto results = AddDataToWorkbook(
      workbook, AppendRequest(CWorkbookSettingsAddData::MODE_APPEND, {overlapping, later}, master.m_sDatasetID),
      reviewer);
  ASSERT_EQ(results->m_aAppendResults.size(), 2u);
  EXPECT_EQ(results->m_aAppendResults[0].m_eStatus, RESULT_STATUS_SUCCESS_WITH_WARNINGS);
  EXPECT_EQ(results->m_aAppendResults[1].m_eStatus, RESULT_STATUS_SUCCESS_WITH_WARNINGS);
  // A second question would mean that the new settings were not carried over to later.csv or did
  // not settle its overlap.
  EXPECT_EQ(reviewer->m_asAskedFiles.size(), 1u);
  // Kept settings are found on the data frame, which may have none, so this is checked before they
  // are read.
  ASSERT_TRUE(master.m_pDataFrame->GetAppendSettings());
  EXPECT_EQ(master.m_pDataFrame->GetAppendSettings()->m_conflictResolutionSettings.m_timeSeriesData.m_eOption,
            ETimeSeriesDataConflictOption::USE_MASTER);
  ExpectSameData(*master.m_pDataFrame, Whole());

  // Cancelling from the question leaves the dataset and one cancelled result.
  CWorkbook other;
  CDataset& untouched = ImportOne(other, first);
  auto canceller = std::make_shared<CAppendReviewer>();
  // The first question is confirmed and the second cancels, so the run is under way before it is
  // called off.
  canceller->m_aiAnswers = {callbacks::IAppendCallback::RETRY_WITH_SETTINGS, callbacks::IAppendCallback::CANCEL_APPEND};
  const std::string gap = WritePart(m_folder.GetPath(), "gap.csv", m_asLines, 120, m_asLines.size());
  results = AddDataToWorkbook(
      other, AppendRequest(CWorkbookSettingsAddData::MODE_APPEND, {gap, overlapping}, untouched.m_sDatasetID),
      canceller);
  EXPECT_EQ(results->m_sErrorKey, "ERROR_APPEND_PROCESS_CANCELLED");
  ASSERT_EQ(results->m_aAppendResults.size(), 1u);
  EXPECT_EQ(results->m_aAppendResults[0].m_eStatus, RESULT_STATUS_CANCELLED);
  // The values in before come from the other workbook, but were taken ahead of its append and from
  // the same first.csv, so they hold for this dataset too.
  EXPECT_EQ(untouched.m_pDataFrame->GetColumns().front()->GetValues(), before);
  EXPECT_EQ(untouched.m_pDataFrame->GetNumberOfTimeSteps(), static_cast<std::int64_t>(before.size()));

  // Skipping the first file appends only the second; a receiver that
  // cannot answer cancels.
  auto skipper = std::make_shared<CAppendReviewer>();
  // The first question skips overlap.csv; whatever is asked after that is confirmed through
  // m_iLaterAnswer.
  skipper->m_aiAnswers = {callbacks::IAppendCallback::SKIP_FILE};
  skipper->m_iLaterAnswer = callbacks::IAppendCallback::RETRY_WITH_SETTINGS;
  results = AddDataToWorkbook(
      other, AppendRequest(CWorkbookSettingsAddData::MODE_APPEND, {overlapping, gap}, untouched.m_sDatasetID), skipper);
  ASSERT_EQ(results->m_aAppendResults.size(), 2u);
  EXPECT_EQ(results->m_aAppendResults[0].m_eStatus, RESULT_STATUS_SKIPPED);
  EXPECT_NE(results->m_aAppendResults[1].m_eStatus, RESULT_STATUS_FAILED);
  EXPECT_EQ(untouched.m_pDataFrame->GetNumberOfTimeSteps(), Whole().GetNumberOfTimeSteps());
}

TEST_F(AppendFiles, ManyFilesWithoutATargetBecomeOneDataset) {
  const std::string first = WritePart(m_folder.GetPath(), "part_a.csv", m_asLines, 1, 80);
  const std::string second = WritePart(m_folder.GetPath(), "part_b.csv", m_asLines, 80, m_asLines.size());
  CWorkbook workbook;
  const auto results =
      AddDataToWorkbook(workbook, AppendRequest(CWorkbookSettingsAddData::MODE_APPEND, {first, second}),
                        std::make_shared<CAppendReviewer>());
  EXPECT_TRUE(results->m_sErrorKey.empty()) << results->m_sErrorKey;
  // The first file is imported as a new dataset and the second appended to it, hence one result of
  // each kind. The dataset takes its ID from the first file's name.
  EXPECT_EQ(results->m_aImportResults.size(), 1u);
  EXPECT_EQ(results->m_aAppendResults.size(), 1u);
  ASSERT_EQ(workbook.GetDatasetIDs(false), std::vector<std::string>{"part_a"});
  ExpectSameData(*workbook.GetAllDatasets().front()->m_pDataFrame, Whole());
}

TEST_F(AppendFiles, CancellingDuringALaterFileLeavesTheDatasetAsItWas) {
  const std::string first = WritePart(m_folder.GetPath(), "part_a.csv", m_asLines, 1, 60);
  const std::string second = WritePart(m_folder.GetPath(), "part_b.csv", m_asLines, 60, 120);
  const std::string third = WritePart(m_folder.GetPath(), "part_c.csv", m_asLines, 120, m_asLines.size());
  CWorkbook workbook;
  CDataset& master = ImportOne(workbook, first);
  const std::vector<float> before = master.m_pDataFrame->GetColumns().front()->GetValues();
  const std::size_t revisions = master.m_revisionStack.m_aRevisions.size();
  auto reviewer = std::make_shared<CAppendReviewer>();
  // Compared with the start of the status texts word for word. If that wording changes, no cancel
  // is requested and the checks below fail. The import of part_a.csv reported to another receiver
  // and does not count.
  reviewer->m_sCancelAt = "File import succeeded";
  reviewer->m_iCancelAfter = 2;  // once the second file is read, the first being appended
  const auto results = AddDataToWorkbook(
      workbook, AppendRequest(CWorkbookSettingsAddData::MODE_APPEND, {second, third}, master.m_sDatasetID), reviewer);
  EXPECT_EQ(results->m_sErrorKey, "ERROR_APPEND_PROCESS_CANCELLED");
  EXPECT_EQ(results->GetStatus(), RESULT_STATUS_CANCELLED);
  // part_b.csv was already read when the cancel came, but none of its rows may show: the files of
  // one request take effect together or not at all.
  EXPECT_EQ(master.m_pDataFrame->GetColumns().front()->GetValues(), before);
  EXPECT_EQ(master.m_revisionStack.m_aRevisions.size(), revisions);
}

TEST_F(AppendFiles, AFrameInMemoryIsAppendedAsAFileIs) {
  CWorkbook first;
  CDataset& master = ImportOne(first, WritePart(m_folder.GetPath(), "first.csv", m_asLines, 1, 100));
  CWorkbook second;
  const CDataset& source = ImportOne(second, WritePart(m_folder.GetPath(), "second.csv", m_asLines, 100, m_asLines.size()));
  const std::size_t revisions = master.m_revisionStack.m_aRevisions.size();

  CModSettingsAppendExistingDataframe settings;
  settings.m_idDataset = master.m_sDatasetID;
  // A plain pointer into the second workbook, which has to live until the modification has been
  // applied.
  settings.m_pSourceDataFrame = source.m_pDataFrame.get();
  settings.m_sSourceName = "second part";
  auto reviewer = std::make_shared<CAppendReviewer>();
  std::shared_ptr<IModResults> applied;
  {
    // The inner block destroys the changer before the dataset is checked; the results are declared
    // outside so that they outlast it.
    CDatasetChanger changer(master);
    applied = changer.ApplyModification(settings, reviewer);
  }
  // The changer answers with the general results type, so the cast also checks that an append was
  // run. The pointer is valid as long as applied holds the object.
  const auto* results = dynamic_cast<const CModResultsAppendFiles*>(applied.get());
  ASSERT_NE(results, nullptr);
  ASSERT_EQ(results->m_aFileResults.size(), 1u);
  EXPECT_EQ(results->m_aFileResults[0].m_sFileName, "second part");
  EXPECT_TRUE(results->TookEffect()) << results->m_aFileResults[0].m_sErrorKey;
  // A frame in memory is appended without a question, unlike the first file of a list.
  EXPECT_TRUE(reviewer->m_asAskedFiles.empty());
  ExpectSameData(*master.m_pDataFrame, Whole());
  EXPECT_EQ(master.m_revisionStack.m_aRevisions.size(), revisions + 1);
  // The text uses `second`, while the file result above uses the source name "second part": the
  // two settings of the name must not be mixed up.
  EXPECT_NE(std::find(reviewer->m_asTexts.begin(), reviewer->m_asTexts.end(),
                      "Appending `second` to `first`..."),
            reviewer->m_asTexts.end());
}

TEST(AppendRunner, RequestsThatCannotRunGiveTheirOutcome) {
  CWorkbook workbook;
  auto owned = std::make_unique<CDataset>();
  owned->m_sDatasetID = "mast";
  // The dataset is reached through the pointer AddDataset returns, not through owned, which was
  // handed over.
  CDataset& dataset = *workbook.AddDataset(owned);
  CDataFrame& frame = *dataset.m_pDataFrame;
  // Nothing in this test writes a.csv, so the outcomes expected below must not depend on reading
  // it.
  CModSettingsAppend files({"a.csv"}, CTextFileReadSettings(), SAeolyxAppendSettings());
  CModSettingsAppendExistingDataframe other;

  CDatasetChanger lonely(dataset);  // no receiver: nobody could confirm the settings
  const auto cancelled = std::dynamic_pointer_cast<CModResultsAppendFiles>(lonely.AppendFiles(files, frame));
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(cancelled->GetStatus(), RESULT_STATUS_CANCELLED);

  const auto reviewer = std::make_shared<CAppendReviewer>();
  CDatasetChanger changer(dataset);
  changer.SetCallbackReceiver(reviewer);
  // Each row pairs settings with the method they are given to. The first two hand over settings of
  // the wrong kind. The third has the right kind for AppendDataFrame, but no source frame was set
  // in it.
  const struct {
    IModSettings* settings;
    bool files;
    const char* key;
  } cases[] = {{&other, true, "ERROR_APPEND_PROCESS_FAILED"},
               {&files, false, "FAILED_TO_CREATE_CModSettingsAppend"},
               {&other, false, "FAILED_TO_CREATE_CModSettingsAppend"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const std::shared_ptr<IModResults> ran =
        c.files ? changer.AppendFiles(*c.settings, frame) : changer.AppendDataFrame(*c.settings, frame);
    const auto results = std::dynamic_pointer_cast<CModResultsAppendFiles>(ran);
    ASSERT_TRUE(results);
    // A refused request still gives one file result, which is where its error key is found.
    ASSERT_EQ(results->m_aFileResults.size(), 1u);
    EXPECT_EQ(results->m_aFileResults[0].m_sErrorKey, c.key);
    EXPECT_EQ(results->GetStatus(), RESULT_STATUS_FAILED);
  }
  // Settings made without files reach AppendFiles with the right type, so the empty list is what
  // gets refused.
  CModSettingsAppend none;
  const auto empty = std::dynamic_pointer_cast<CModResultsAppendFiles>(changer.AppendFiles(none, frame));
  // The null check comes first, so a failed cast is reported here and not dereferenced.
  ASSERT_TRUE(empty && empty->m_aFileResults.size() == 1u);
  EXPECT_EQ(empty->m_aFileResults[0].m_sErrorKey, "ERROR_APPEND_NO_FILES");
}

TEST(AppendHandMadeFiles, ColumnsWithoutAMasterAreLeftOutOrAdded) {
  const file_functions::CTemporaryFolder folder("aeolyte_append_columns_");
  const std::string master = WriteText(folder.GetPath(), "master.csv",
                                       "Timestamp,Spd80mN\n"
                                       "09/01/16 00:00,5.1\n09/01/16 00:10,5.2\n09/01/16 00:20,5.3\n");
  // Continues the master's ten-minute steps at 00:30 and brings T2m, a column the master does not
  // have.
  const std::string appended = WriteText(folder.GetPath(), "appended.csv",
                                         "Timestamp,Spd80mN,T2m\n"
                                         "09/01/16 00:30,6.1,11.5\n09/01/16 00:40,6.2,11.6\n");
  for (const bool addColumns : {false, true}) {
    SCOPED_TRACE(addColumns);
    // An append changes the dataset, so each pass imports the master anew; the files themselves
    // can be shared.
    CWorkbook workbook;
    CDataset& dataset = ImportOne(workbook, master);
    CWorkbookSettingsAddData request =
        AppendRequest(CWorkbookSettingsAddData::MODE_APPEND, {appended}, dataset.m_sDatasetID);
    request.m_appendSettings.m_conflictResolutionSettings.m_dataColumnRoster
        .m_bLetAutogeneratedLinksAddMasterDataColumns = addColumns;
    const auto results = AddDataToWorkbook(workbook, request, std::make_shared<CAppendReviewer>());
    ASSERT_EQ(results->m_aAppendResults.size(), 1u);
    const CAppendResult& result = results->m_aAppendResults[0];
    EXPECT_NE(result.m_eStatus, RESULT_STATUS_FAILED) << result.m_sErrorKey << " " << result.m_sErrorDetail;
    const CDataFrame& frame = *dataset.m_pDataFrame;
    // Three steps of the master and two appended ones, whether or not the new column is added.
    EXPECT_EQ(frame.GetNumberOfTimeSteps(), 5);
    const CDataColumn* speed = frame.FindColumnByID("Spd80mN");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->GetValues(), (std::vector<float>{5.1f, 5.2f, 5.3f, 6.1f, 6.2f}));
    const CDataColumn* temperature = frame.FindColumnByID("T2m");
    if (!addColumns) {
      EXPECT_EQ(temperature, nullptr);
      continue;
    }
    ASSERT_NE(temperature, nullptr);
    // The added column has to be as long as the others, so the three steps before the append are
    // filled with MissingValue. This comparison needs that value to be equal to itself.
    EXPECT_EQ(temperature->GetValues(), (std::vector<float>{MissingValue, MissingValue, MissingValue, 11.5f, 11.6f}));
    ASSERT_FALSE(result.m_aWarnings.empty());
    EXPECT_EQ(result.m_aWarnings.back().m_sKey, "WARNING_DB_COLUMN_ROSTER_SETTING_ADDING_COLUMN");
  }
}

TEST(AppendHandMadeFiles, AnotherTimeStepCannotBeAppendedAndChangesNothing) {
  const file_functions::CTemporaryFolder folder("aeolyte_append_step_");
  const std::string master = WriteText(folder.GetPath(), "master.csv",
                                       "Timestamp,Spd80mN\n"
                                       "09/01/16 00:00,5.1\n09/01/16 00:10,5.2\n09/01/16 00:20,5.3\n");
  // Starts at 01:00, after the master's last step at 00:20, so no time is in both files; what
  // differs is the step, 60 minutes against 10.
  const std::string hourly = WriteText(folder.GetPath(), "hourly.csv",
                                       "Timestamp,Spd80mN\n"
                                       "09/01/16 01:00,6.1\n09/01/16 02:00,6.2\n09/01/16 03:00,6.3\n");
  CWorkbook workbook;
  CDataset& dataset = ImportOne(workbook, master);
  const auto results =
      AddDataToWorkbook(workbook, AppendRequest(CWorkbookSettingsAddData::MODE_APPEND, {hourly}, dataset.m_sDatasetID),
                        std::make_shared<CAppendReviewer>());
  ASSERT_EQ(results->m_aAppendResults.size(), 1u);
  const CAppendResult& result = results->m_aAppendResults[0];
  EXPECT_EQ(result.m_sErrorKey, "ERROR_APPEND_CONFLICT_RESOLUTION_ERROR");
  // The particular conflicts follow this opening, so it is searched for and not compared whole.
  EXPECT_NE(result.m_sErrorDetail.find("There were unresolvable conflicts: "), std::string::npos);
  EXPECT_EQ(dataset.m_pDataFrame->GetNumberOfTimeSteps(), 3);
  EXPECT_EQ(results->GetStatus(), RESULT_STATUS_FAILED);
}

}  // namespace
