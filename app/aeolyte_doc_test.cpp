/*
 * Runs the document against a started application and recording windows, and checks both what
 * happens to the workbook and what the user would have seen. The fixture gives each test its own
 * application, windows and document. Window calls pile up in lists, so a test reads the newest
 * entry with back() and clears the messages between steps. Questions get preset answers, and one
 * left unset acts as a dismissed dialog. A derived fixture fills the workbook with four bare
 * datasets for the list operations, and the last test opens real data files one after another in
 * the same document.
 */
#include "app/aeolyte_doc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/app_test_helpers.h"
#include "app/dropped_files.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/flags/flag_segments_settings.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/workbookfiles/workbook_add_data_request.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/settings/reference_option.h"
#include "platform/file_size_limit_test_helper.h"

namespace {

using app_testing::CampbellFile;
using app_testing::CStartedApp;
using app_testing::GenericFile;

// Keeps all the texts it was sent, in order, so a test can check both the first (what was
// announced) and the last (what came of it). The thread that creates it is the one it names as its
// owner.
class CStatusWindow : public callbacks::ICallbackReceiver {
 public:
  explicit CStatusWindow(std::string kind = {}) : m_sKind(std::move(kind)) {}
  void SetStatusText(const std::string& text, bool /*flag*/) override { m_asTexts.push_back(text); }
  std::thread::id GetOwnerThreadId() const override { return m_owner; }

  std::string m_sKind;
  std::vector<std::string> m_asTexts;

 private:
  std::thread::id m_owner = std::this_thread::get_id();
};

// The program's windows as the document sees them: what it shows is kept,
// and the questions get the answers the test sets.
class CRecordingWindows : public IDocumentWindows {
 public:
  // Clearing the status bar is recorded too, as an empty text; a test that expects a cleared bar
  // looks for "" at the end.
  void ShowFrameStatusText(const std::string& text) override { m_asFrameStatus.push_back(text); }
  void ShowMessageBox(const std::string& text, EMessageIcon icon) override { m_aMessages.emplace_back(text, icon); }
  EMessageAnswer AskYesNoCancel(const std::string& text) override {
    m_asQuestions.push_back(text);
    return m_eAnswer;
  }
  void OnTitleChanged(const std::string& title) override { m_sTitle = title; }
  void PostDatasetListChanged() override { ++m_nDatasetListChanged; }
  // The kind put in front shows whether the document asked for an append window or the ordinary
  // one. The list shares ownership, so the texts can still be read after the document has let go
  // of the window.
  std::shared_ptr<callbacks::ICallbackReceiver> CreateStatusWindow(bool forAppend) override {
    auto window = std::make_shared<CStatusWindow>(forAppend ? "append: " : "splash: ");
    m_apStatusWindows.push_back(window);
    return window;
  }
  // Each status window's kind and the first text it showed.
  std::vector<std::string> StatusWindows() const {
    std::vector<std::string> shown;
    for (const auto& window : m_apStatusWindows) {
      shown.push_back(window->m_sKind + (window->m_asTexts.empty() ? "" : window->m_asTexts.front()));
    }
    return shown;
  }
  // Must not be null: OnSaveDocument takes the errors of a failed save from this object and shows
  // a message only if there is one. It is not recorded, since the tests look at the message.
  std::shared_ptr<callbacks::ICallbackReceiver> CreateSaveStatusPopUp() override {
    return std::make_shared<CStatusWindow>();
  }
  // With no answer set this returns nothing, which DoSave takes for a dismissed dialog. A request
  // for a copy is marked in the recorded path.
  std::optional<std::string> PromptForSavePath(const std::string& proposedPath, bool saveCopy) override {
    m_asProposedPaths.push_back(proposedPath + (saveCopy ? " (copy)" : ""));
    return m_oSavePathAnswer;
  }
  // Records only how many files were asked about. Until a test fills m_destination, the reply is
  // that nothing was chosen.
  SDataDestination AskDataDestination(const aeolyx_engine_lib::CWorkbook& /*workbook*/, EAddFilesRequest /*request*/,
                                      const std::vector<std::string>& files) override {
    m_aAskedFileCounts.push_back(files.size());
    return m_destination;
  }
  void OnWorkbookReset() override { ++m_nResets; }
  void OnFlagsKeptUnderNewIDs(const std::vector<std::pair<std::string, std::string>>& /*keptIDs*/) override {}
  // The same object is handed to each changer, so the texts of several operations follow one
  // another in one list.
  std::shared_ptr<callbacks::ICallbackReceiver> GetFrameStatusUpdater() override { return m_pFrameStatusUpdater; }

  std::vector<std::string> m_asFrameStatus;
  std::vector<std::pair<std::string, EMessageIcon>> m_aMessages;
  std::vector<std::string> m_asQuestions;
  EMessageAnswer m_eAnswer = EMessageAnswer::Cancel;
  std::string m_sTitle;
  int m_nDatasetListChanged = 0;
  std::vector<std::shared_ptr<CStatusWindow>> m_apStatusWindows;
  std::vector<std::string> m_asProposedPaths;
  std::optional<std::string> m_oSavePathAnswer;
  std::vector<std::size_t> m_aAskedFileCounts;
  SDataDestination m_destination;
  int m_nResets = 0;
  std::shared_ptr<CStatusWindow> m_pFrameStatusUpdater = std::make_shared<CStatusWindow>();
};

class AeolyteDocTest : public ::testing::Test {
 protected:
  // A workbook file of the Campbell logger file, saved by a document.
  std::string SavedWorkbook(const std::string& name) {
    // This document has no windows, so m_windows records nothing of the preparation. It also means
    // that DoSave has to manage without a prompt: had one been needed, it would have returned
    // false.
    CAeolyteDoc document(m_started.App());
    EXPECT_TRUE(document.OpenDocumentFile(CampbellFile(), false));
    const std::string path = m_started.Path(name);
    // Saving with `replace` puts the path on the application's recent-file list, which the tests
    // that count entries have to allow for.
    EXPECT_TRUE(document.DoSave(path, true));
    return path;
  }
  // The message of an open of a file without a barometer (the generic mast
  // file): its air density stands on the standard pressure. The only one
  // shown; taken off the record.
  void TakeTheStandardPressureMessage() {
    // An ASSERT leaves only this function and not the calling test. It still protects the front()
    // calls below from an empty list.
    ASSERT_EQ(m_windows.m_aMessages.size(), 1u);
    // Searched for and not compared, because the message also carries a headline and the warning's
    // detail.
    EXPECT_NE(m_windows.m_aMessages.front().first.find(app_testing::StandardPressureSentence()), std::string::npos)
        << m_windows.m_aMessages.front().first;
    EXPECT_EQ(m_windows.m_aMessages.front().second, EMessageIcon::Information);
    m_windows.m_aMessages.clear();
  }
  std::size_t RecentFileCount() { return m_started.App().GetRecentFileList()->GetCount(); }
  std::string NewestRecentFile() { return m_started.App().GetRecentFileList()->GetEntry(0); }

  CStartedApp m_started;
  CRecordingWindows m_windows;
  // Declared after the windows and therefore destroyed before them: the document holds a plain
  // pointer to m_windows, which must outlive it.
  CAeolyteDoc m_document{m_started.App(), &m_windows};
};

TEST_F(AeolyteDocTest, OpensALoggerFileIntoANewWorkbookAndSavesIt) {
  ASSERT_TRUE(m_document.OpenDocumentFile(CampbellFile(), true));
  // The dataset is named after the file without its extension, while the title keeps the
  // extension.
  EXPECT_EQ(m_document.GetWorkbook().GetDatasetIDs(false), std::vector<std::string>{"toa5_mast_demo"});
  EXPECT_EQ(m_document.GetTitle(), "toa5_mast_demo.csv");
  EXPECT_EQ(NewestRecentFile(), CampbellFile());
  // One reset, and further down one posted list change: both come from OpenFiles after the
  // exchange. A second post would mean that RunAddData had announced the separate workbook as
  // well.
  EXPECT_EQ(m_windows.m_nResets, 1);
  EXPECT_EQ(m_windows.StatusWindows(), std::vector<std::string>{"splash: Opening 'toa5_mast_demo.csv'"});
  // rfind with position 0 tests the start of the text only; the time at its end differs from run
  // to run.
  EXPECT_EQ(m_windows.m_asFrameStatus.back().rfind("Successfully opened 'toa5_mast_demo.csv' in ", 0), 0u);
  EXPECT_EQ(m_windows.m_nDatasetListChanged, 1);
  // A freshly opened measurement file counts as modified, because its data are not in any workbook
  // file yet.
  EXPECT_TRUE(m_document.IsModified());
  EXPECT_TRUE(m_document.OnUpdateFileSave());

  // File > Save on a measurement file proposes the workbook of that name.
  const std::string csvFolder = CampbellFile().substr(0, CampbellFile().rfind('/') + 1);
  // No answer is set yet, so the prompt counts as dismissed: the proposal is recorded, nothing is
  // written, and the document stays modified.
  EXPECT_FALSE(m_document.DoSave(m_document.GetPathName(), true));
  EXPECT_EQ(m_windows.m_asProposedPaths, std::vector<std::string>{csvFolder + "toa5_mast_demo.aeolyx"});
  EXPECT_TRUE(m_document.IsModified());

  const std::string saved = m_started.Path("site.aeolyx");
  m_windows.m_oSavePathAnswer = saved;
  ASSERT_TRUE(m_document.DoSave(m_document.GetPathName(), true));
  EXPECT_TRUE(std::filesystem::exists(saved));
  // The document has moved from the measurement file to the workbook, so the next save goes there.
  EXPECT_EQ(m_document.GetPathName(), saved);
  EXPECT_EQ(NewestRecentFile(), saved);
  EXPECT_FALSE(m_document.IsModified());
  EXPECT_FALSE(m_document.OnUpdateFileSave());

  // The saved workbook opens with its dataset and nothing to save.
  CAeolyteDoc reopened(m_started.App(), &m_windows);
  // The second document shares the windows, so their lists now hold the calls of both; the checks
  // below look only at the document itself.
  ASSERT_TRUE(reopened.OpenDocumentFile(saved, false));
  EXPECT_EQ(reopened.GetWorkbook().GetDatasetIDs(false), std::vector<std::string>{"toa5_mast_demo"});
  EXPECT_FALSE(reopened.IsModified());
  EXPECT_EQ(reopened.GetPathName(), saved);
}

TEST_F(AeolyteDocTest, AMissingFileOrAFolderIsReportedAndLeavesTheWorkbook) {
  ASSERT_TRUE(m_document.OpenDocumentFile(GenericFile(), false));
  const std::string path = m_document.GetPathName();
  // The empty name gives the test folder itself, which exists but is not a file.
  for (const std::string& missing : {m_started.Path("none.aeolyx"), m_started.Path("")}) {
    EXPECT_FALSE(m_document.OpenDocumentFile(missing, true));
    // The generic file's own open has already left a message about its air density, so the newest
    // one is checked and not the first.
    ASSERT_FALSE(m_windows.m_aMessages.empty());
    EXPECT_EQ(m_windows.m_aMessages.back().first, "Could not find the file: `" + missing + "`");
    EXPECT_EQ(m_windows.m_aMessages.back().second, EMessageIcon::Information);
  }
  EXPECT_EQ(m_document.GetWorkbook().GetDatasetIDs(false), std::vector<std::string>{"mast_10min_demo"});
  EXPECT_EQ(m_document.GetPathName(), path);
  // Both failed opens asked for an entry on the list. It stays empty because the path is recorded
  // only after a successful open, and the first open did not ask for one.
  EXPECT_EQ(RecentFileCount(), 0u);
}

TEST_F(AeolyteDocTest, AddsFilesAsNewDatasetsAndAsksForADestinationFromFiveFilesOn) {
  ASSERT_TRUE(m_document.AddFiles(EAddFilesRequest::Add, {GenericFile(), CampbellFile()}, {}));
  // Datasets follow the order in which the files were given.
  EXPECT_EQ(m_document.GetWorkbook().GetDatasetIDs(false),
            (std::vector<std::string>{"mast_10min_demo", "toa5_mast_demo"}));
  EXPECT_EQ(m_windows.StatusWindows(), std::vector<std::string>{"splash: Adding 2 files"});
  EXPECT_TRUE(m_windows.m_aAskedFileCounts.empty());

  // Five files: the user chooses; cancelling runs nothing.
  const std::vector<std::string> five(5, GenericFile());
  // The same file five times is enough, since only the length of the list is tested.
  EXPECT_FALSE(m_document.AddFiles(EAddFilesRequest::Add, five, {}));
  EXPECT_FALSE(m_document.AddFiles(EAddFilesRequest::Open, five, {}));
  EXPECT_FALSE(m_document.AddFiles(EAddFilesRequest::AskDestination, {GenericFile()}, {}));
  // Two requests reached the limit of five; the third asked for the dialog itself, which then
  // comes up even for one file.
  EXPECT_EQ(m_windows.m_aAskedFileCounts, (std::vector<std::size_t>{5, 5, 1}));
  // Still the single window of the first add: the three dismissed requests ended before one was
  // created.
  EXPECT_EQ(m_windows.StatusWindows().size(), 1u);
  // The cancelled open left the workbook as it was.
  EXPECT_EQ(m_document.GetWorkbook().GetDatasetIDs(false),
            (std::vector<std::string>{"mast_10min_demo", "toa5_mast_demo"}));

  // From here on the dialog answers with a plain add and no target dataset.
  m_windows.m_destination = {true, aeolyx_engine_lib::CWorkbookSettingsAddData::MODE_ADD, {}};
  EXPECT_TRUE(m_document.AddFiles(EAddFilesRequest::AskDestination, {GenericFile(), CampbellFile()}, {}));
  // 2 + 2 = 4: files that are already in the workbook come in again as further datasets and
  // replace nothing.
  EXPECT_EQ(m_document.GetWorkbook().GetDatasetIDs(false).size(), 4u);
}

TEST_F(AeolyteDocTest, AppendingToADatasetNeverAsksAndAnnouncesItsTarget) {
  ASSERT_TRUE(m_document.AddFiles(EAddFilesRequest::Add, {GenericFile()}, {}));
  TakeTheStandardPressureMessage();
  const std::vector<std::string> five(5, GenericFile());
  // The result is left unchecked, because this test is about the announcement and the missing
  // question. Five files would have brought up the dialog for any request without a target.
  m_document.AddFiles(EAddFilesRequest::AppendToDataset, five, "mast_10min_demo");
  EXPECT_TRUE(m_windows.m_aAskedFileCounts.empty());
  EXPECT_EQ(m_windows.StatusWindows().back(), "append: Appending 5 files onto 'mast_10min_demo'");
  // The append's own dialog reports the outcome: no message box, only the
  // summary's headline in the status bar and the status window.
  EXPECT_TRUE(m_windows.m_aMessages.empty());
  EXPECT_FALSE(m_windows.m_asFrameStatus.back().empty());
  // RunAddData sends the same headline to the status bar and to the status window, so the last
  // texts of the two must agree.
  EXPECT_EQ(m_windows.m_apStatusWindows.back()->m_asTexts.back(), m_windows.m_asFrameStatus.back());
  // An append adds no dataset, whatever its outcome.
  EXPECT_EQ(m_document.GetWorkbook().GetDatasetIDs(false), std::vector<std::string>{"mast_10min_demo"});
}

TEST_F(AeolyteDocTest, FileOpenAndAddDatasetsNameTheDocumentAfterTheFirstFile) {
  CAeolyteApp& app = m_started.App();
  // Goes through the application, which picks the document's name; AddFiles by itself leaves the
  // path alone.
  ASSERT_TRUE(app.AddChosenDatasets(m_document, {GenericFile(), CampbellFile()}));
  EXPECT_EQ(m_document.GetPathName(), GenericFile());
  EXPECT_EQ(NewestRecentFile(), GenericFile());
  // A workbook that held data keeps its name.
  ASSERT_TRUE(app.AddChosenDatasets(m_document, {CampbellFile()}));
  // 2 + 1 = 3: the workbook was added to and not replaced, which is why its name stays.
  EXPECT_EQ(m_document.GetWorkbook().GetDatasetIDs(false).size(), 3u);
  EXPECT_EQ(m_document.GetPathName(), GenericFile());

  ASSERT_TRUE(app.OpenChosenFiles(m_document, {CampbellFile(), GenericFile()}));
  // An open replaces all three datasets by the two chosen, in the chosen order.
  EXPECT_EQ(m_document.GetWorkbook().GetDatasetIDs(false),
            (std::vector<std::string>{"toa5_mast_demo", "mast_10min_demo"}));
  EXPECT_EQ(m_document.GetPathName(), CampbellFile());
  EXPECT_EQ(NewestRecentFile(), CampbellFile());
  // Only the files that gave the document its name are listed, one from the first add and one from
  // the open; the files chosen after them are not.
  EXPECT_EQ(RecentFileCount(), 2u);

  // Nothing chosen: nothing changes.
  EXPECT_FALSE(app.OpenChosenFiles(m_document, {}));
  EXPECT_EQ(m_document.GetWorkbook().GetDatasetIDs(false).size(), 2u);
}

TEST_F(AeolyteDocTest, AddDataSettingsCarryTheUsersTimeSeriesOptions) {
  using aeolyx_engine_lib::EHowValueZidSet;
  const auto settings = m_document.MakeAddDataSettings({"/d/a.csv", "/d/b.csv"});
  EXPECT_EQ(settings.m_asFiles, (std::vector<std::string>{"/d/a.csv", "/d/b.csv"}));
  EXPECT_EQ(settings.m_textFileReadSettings.m_sFilePath, "/d/a.csv");
  EXPECT_EQ(settings.m_textFileReadSettings.m_sOriginalFilePath, "/d/a.csv");
  const auto& series = settings.m_textFileReadSettings.m_timeSeriesConfig;
  EXPECT_TRUE(series.m_bSortOutOfOrderTimeStamps.value);
  EXPECT_EQ(series.m_eRepeatedTimeStamps.value, aeolyx_engine_lib::ERepeatedTimestamps::AVERAGE);
  // The limits are written out as numbers because the constants are private to the document's
  // source file. Changing one there has to be confirmed here.
  EXPECT_EQ(series.m_iMaxMissingTimeSteps.value, 262800);
  EXPECT_EQ(series.m_maxGapDuration.value, 157680000000000);
  for (EHowValueZidSet how :
       {series.m_bSortOutOfOrderTimeStamps.how_value_zid_set, series.m_eRepeatedTimeStamps.how_value_zid_set,
        series.m_iMaxMissingTimeSteps.how_value_zid_set, series.m_maxGapDuration.how_value_zid_set}) {
    // The mark matters as much as the value: it records the option as the user's own choice.
    EXPECT_EQ(how, EHowValueZidSet::BY_USER);
  }
  // Without files there is no first file to name, and the call must still go through.
  EXPECT_TRUE(m_document.MakeAddDataSettings({}).m_textFileReadSettings.m_sFilePath.empty());
}

TEST_F(AeolyteDocTest, AConvertedWorkbookIsSavedUnderANewName) {
  const std::string site = SavedWorkbook("site.aeolyx");
  const std::string upper = SavedWorkbook("upper.AEOLYX");
  ASSERT_TRUE(m_document.OpenDocumentFile(site, false));
  // Not modified by the load: the name stays.
  EXPECT_FALSE(m_document.UpdatePathForConvertedFile(site));
  EXPECT_EQ(m_document.GetPathName(), site);

  // What a load that converted an older file leaves.
  m_document.GetWorkbook().m_bWorkbookChangedSinceLastFileSave = true;
  // The workbook counts as modified now, so this refusal can only come from the name: this path
  // yields no converted one.
  EXPECT_FALSE(m_document.UpdatePathForConvertedFile(upper));
  const std::size_t recent = RecentFileCount();
  EXPECT_TRUE(m_document.UpdatePathForConvertedFile(site));
  EXPECT_EQ(m_document.GetPathName(), m_started.Path("site_v5.aeolyx"));
  // site_v5.aeolyx has not been written yet, so the path changes without a new entry on the list.
  EXPECT_EQ(RecentFileCount(), recent);
  // When the new name exists already, it also goes on the recent-file list.
  std::ofstream(m_started.Path("site_v5.aeolyx")) << "older save";
  // Works from the path passed in and not from the document's current one, so the same call
  // arrives at the same name again.
  EXPECT_TRUE(m_document.UpdatePathForConvertedFile(site));
  EXPECT_EQ(NewestRecentFile(), m_started.Path("site_v5.aeolyx"));
  // Only the name has changed; the original file is still there.
  EXPECT_TRUE(std::filesystem::exists(site));
}

TEST_F(AeolyteDocTest, AFailedSaveIsReportedAndKeepsTheFileItWasToReplace) {
  ASSERT_TRUE(m_document.OpenDocumentFile(CampbellFile(), false));
  const std::string target = m_started.Path("kept.aeolyx");
  std::ofstream(target) << "an earlier file";
  m_windows.m_oSavePathAnswer = target;
  {
    // The limit is far too small for this workbook, so writing breaks off. It ends with the block,
    // which lets the copy further down be written.
    const platform::testing::CFileSizeLimit full(64);
    // An empty path makes this a save-as, and the preset answer leads it to the existing file.
    EXPECT_FALSE(m_document.DoSave({}, true));
  }
  // Exactly one, from the failed save: this logger file has a barometer and opens without a
  // message.
  ASSERT_EQ(m_windows.m_aMessages.size(), 1u);
  EXPECT_EQ(m_windows.m_aMessages[0].first.rfind("Aeolyte could not save the workbook.", 0), 0u)
      << m_windows.m_aMessages[0].first;
  std::stringstream kept;
  kept << std::ifstream(target).rdbuf();
  // The earlier content must survive, because the saver swaps in a new file only once it is
  // complete.
  EXPECT_EQ(kept.str(), "an earlier file");
  EXPECT_TRUE(m_document.IsModified());
  EXPECT_EQ(m_document.GetPathName(), CampbellFile());

  // A copy saves without becoming the document's path.
  ASSERT_TRUE(m_document.DoSave(m_started.Path("copy.aeolyx"), false));
  EXPECT_EQ(m_document.GetPathName(), CampbellFile());
  // Saving a copy records the saved state as well, although path and title stay with the original.
  EXPECT_FALSE(m_document.IsModified());
}

TEST_F(AeolyteDocTest, NewDocumentIsEmptyAndUntitled) {
  ASSERT_TRUE(m_document.OpenDocumentFile(GenericFile(), false));
  ASSERT_TRUE(m_document.OnNewDocument());
  EXPECT_TRUE(m_document.GetWorkbook().GetDatasetIDs(false).empty());
  // Emptying the workbook must not itself count as a change, or the next open would ask about
  // saving nothing.
  EXPECT_FALSE(m_document.IsModified());
  EXPECT_EQ(m_document.GetPathName(), "");
  EXPECT_EQ(m_document.GetTitle(), "Untitled");
  // A save-as proposes the title.
  EXPECT_FALSE(m_document.DoSave({}, true));
  EXPECT_EQ(m_windows.m_asProposedPaths.back(), "Untitled.aeolyx");
}

// What belonged to a workbook does not come into the next: File > Open
// of a logger file after a saved workbook holding a long-term adjustment
// and period lists no adjustment and an open period, and so does File >
// New (they once listed the old adjustment, which then correlated the
// reference with itself).
TEST_F(AeolyteDocTest, TheNextWorkbookCarriesNoLongTermAdjustmentOrPeriod) {
  using namespace aeolyx_engine_lib;
  // One reference serves the whole test: opens and resets change the content of the document's
  // workbook, never the object itself.
  aeolyx_engine_lib::CWorkbook& workbook = m_document.GetWorkbook();
  // An untouched workbook supplies the default period, so the test does not depend on what those
  // defaults are.
  const CWorkbook fresh;
  const auto expectNothingOfTheOld = [&](const char* after) {
    EXPECT_TRUE(workbook.m_apAdjustments.empty()) << after;
    EXPECT_EQ(workbook.m_tLongTermDataStart, fresh.m_tLongTermDataStart) << after;
    EXPECT_EQ(workbook.m_tLongTermDataEnd, fresh.m_tLongTermDataEnd) << after;
    EXPECT_TRUE(workbook.GetLongTermReferenceDatasetIDs().empty()) << after;
  };
  ASSERT_TRUE(m_document.OpenDocumentFile(CampbellFile(), false));
  ASSERT_TRUE(m_document.AddFiles(EAddFilesRequest::Add, {GenericFile()}, {}));
  const std::vector<std::string> ids = workbook.GetDatasetIDs(false);
  ASSERT_EQ(ids.size(), 2u);
  // The first dataset is adjusted, with the second as its reference.
  CWorkbookChangerLTA(workbook).AddAdjustment(ids[0], CReferenceOption(EReferenceOption::DATASET, ids[1], 0));
  ASSERT_EQ(workbook.m_apAdjustments.size(), 1u);
  ASSERT_TRUE(workbook.SetLongTermReferenceDatasets({ids[1]}, true));
  ASSERT_TRUE(workbook.SetLongTermDataEnd(STimePoint{true, 1000 * kTicksPerMinute}));
  const std::string saved = m_started.Path("adjusted.aeolyx");
  ASSERT_TRUE(m_document.DoSave(saved, true));

  // Both passes start by loading the saved workbook again and checking that it holds an adjustment
  // and an end date; without that the emptiness checks would prove nothing.
  for (const bool reopenFirst : {true, false}) {
    ASSERT_TRUE(m_document.OpenDocumentFile(saved, false));
    ASSERT_EQ(workbook.m_apAdjustments.size(), 1u) << "the saved workbook holds it";
    ASSERT_TRUE(workbook.m_tLongTermDataEnd.m_bValid);
    if (reopenFirst) {
      ASSERT_TRUE(m_document.OpenDocumentFile(CampbellFile(), false));
      EXPECT_EQ(workbook.GetDatasetIDs(false), std::vector<std::string>{"toa5_mast_demo"});
      expectNothingOfTheOld("File > Open");
    } else {
      ASSERT_TRUE(m_document.OnNewDocument());
      expectNothingOfTheOld("File > New");
    }
  }
}

class AeolyteDocDatasetListTest : public AeolyteDocTest {
 protected:
  // The datasets are pushed straight into the workbook and not through a changer, so it still
  // counts as unmodified when a test begins. The tests rely on that when they check that a refused
  // move changes nothing.
  AeolyteDocDatasetListTest() {
    for (const char* id : {"A", "B", "C", "D"}) {
      auto dataset = std::make_unique<aeolyx_engine_lib::CDataset>(&m_document.GetWorkbook());
      dataset->m_sDatasetID = id;
      m_document.GetWorkbook().m_apDatasets.push_back(std::move(dataset));
    }
  }
  std::vector<std::string> Order() const { return m_document.GetWorkbook().GetDatasetIDs(false); }
};

TEST_F(AeolyteDocDatasetListTest, MovesADatasetOnePlace) {
  struct SCase {
    bool up;
    std::string id;
    bool moved;
    std::vector<std::string> order;
  };
  // The rows build on each other: each starts from the order the row before it left. B goes to the
  // front and is refused there, then takes three steps down to the end and is refused again.
  // Moving B down in A, B, C, D puts C in B's place and gives A, C, B, D. The last row shows that
  // IDs are case-sensitive, and the empty ID is turned away before a changer exists.
  const SCase cases[] = {
      {true, "B", true, {"B", "A", "C", "D"}},   {true, "B", false, {"B", "A", "C", "D"}},
      {false, "B", true, {"A", "B", "C", "D"}},  {false, "B", true, {"A", "C", "B", "D"}},
      {false, "B", true, {"A", "C", "D", "B"}},  {false, "B", false, {"A", "C", "D", "B"}},
      {true, "A", false, {"A", "C", "D", "B"}},  {true, "", false, {"A", "C", "D", "B"}},
      {false, "b", false, {"A", "C", "D", "B"}},
  };
  for (const SCase& c : cases) {
    const bool moved = c.up ? m_document.MoveDatasetUp(c.id) : m_document.MoveDatasetDown(c.id);
    EXPECT_EQ(moved, c.moved) << c.id;
    EXPECT_EQ(Order(), c.order) << c.id;
  }
  const std::vector<std::string>& texts = m_windows.m_pFrameStatusUpdater->m_asTexts;
  EXPECT_EQ(texts.front(), "Moving 'B' up in workbook...");
  // Three moves and the refused one at the end of the list: the text goes out before the dataset
  // is looked up. The row for 'b' has a text of its own and is not counted.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Moving 'B' down in workbook..."), 4);
  EXPECT_EQ(m_windows.m_asFrameStatus.back(), "");
  EXPECT_TRUE(m_document.IsModified());
  // The callers tell the windows.
  EXPECT_EQ(m_windows.m_nDatasetListChanged, 0);
}

TEST_F(AeolyteDocDatasetListTest, MovesSeveralDatasetsToATarget) {
  EXPECT_FALSE(m_document.MoveDatasets({}, "D"));
  EXPECT_FALSE(m_document.MoveDatasets({"A"}, ""));
  // An unknown target gets as far as the changer and is refused there, while the two calls above
  // return before one is made.
  EXPECT_FALSE(m_document.MoveDatasets({"A"}, "X"));
  // Opening a changer that then moves nothing must leave the workbook unmodified.
  EXPECT_FALSE(m_document.IsModified());
  EXPECT_TRUE(m_document.MoveDatasets({"B", "A"}, "D"));
  // The moved datasets end up behind D, because they came from in front of it, and keep their
  // order in the list (A, B) and not the order in which they were named (B, A).
  EXPECT_EQ(Order(), (std::vector<std::string>{"C", "D", "A", "B"}));
  EXPECT_EQ(m_windows.m_pFrameStatusUpdater->m_asTexts.front(), "Moving datasets...");
  EXPECT_EQ(m_windows.m_asFrameStatus.back(), "");
}

TEST_F(AeolyteDocDatasetListTest, RemovesDatasetsAndNamesTheRest) {
  EXPECT_FALSE(m_document.RemoveDatasets({"X"}));
  // One hit is enough for true, and the unknown X in the middle must not keep D from being
  // removed.
  EXPECT_TRUE(m_document.RemoveDatasets({"B", "X", "D"}));
  EXPECT_EQ(Order(), (std::vector<std::string>{"A", "C"}));
  EXPECT_TRUE(m_document.IsModified());
  // The changer's end gives the datasets their nicknames.
  EXPECT_EQ(m_document.GetWorkbook().GetDataset("C")->m_pDataFrame->GetMetadata().m_sNickname, "C");
  EXPECT_EQ(m_windows.m_asFrameStatus.back(), "");
  m_document.ResetWorkbook();
  EXPECT_TRUE(Order().empty());
  EXPECT_FALSE(m_document.IsModified());
  // Only ResetWorkbook tells the windows; the two removals left that to their caller.
  EXPECT_EQ(m_windows.m_nResets, 1);
}

// A flag segments file as the program writes it is recognised when dropped
// and flags the dataset it names, with the flags it defines.
TEST_F(AeolyteDocTest, AppliesADroppedFlagSegmentsFile) {
  using namespace aeolyx_engine_lib;
  ASSERT_TRUE(m_document.OpenDocumentFile(GenericFile(), false));
  TakeTheStandardPressureMessage();
  // The references to dataset and frame stay good throughout, because a flag segments file changes
  // the dataset in place.
  CDataset& dataset = *m_document.GetWorkbook().m_apDatasets.front();
  const CDataFrame& frame = *dataset.m_pDataFrame;
  const std::string columnID = frame.GetColumns().front()->GetID();
  const std::size_t revisions = dataset.m_revisionStack.m_aRevisions.size();

  // Writes a real file with the program's own export, so reading and writing are tested against
  // each other. The instruction flags one column over the segment from 1 to 2, and the dataset ID
  // is a parameter so that one case can name a dataset that does not exist.
  const auto writeFile = [this, &frame, &columnID](const std::string& name, const std::string& datasetID) {
    CModSettingsFlagSegments settings;
    settings.m_idDataset = datasetID;
    CSegmentChain steps(frame, CSegment(1, 2));
    settings.SetPendingInstruction(SFlagInstruction("Bird", FLAG_INSTRUCTION_APPLY, {columnID}, steps));
    const std::string path = m_started.Path(name);
    EXPECT_TRUE(settings.ExportXMLFile(path, {CFlag("Bird", 255, true, false, "Birds on the boom")}));
    return path;
  };

  const std::string path = writeFile("birds.xml", dataset.m_sDatasetID);
  EXPECT_EQ(ClassifyDroppedFile(path), EDroppedFileKind::FlagSegments);
  ASSERT_TRUE(m_document.ApplyFlagSegmentsFile(path));
  EXPECT_TRUE(m_windows.m_aMessages.empty());
  const CFlag* bird = frame.GetFlagManager().FindFlag("Bird");
  ASSERT_NE(bird, nullptr);
  // The description can only have come from the definition in the file, not from the instruction
  // that uses the flag.
  EXPECT_EQ(bird->m_sDescription, "Birds on the boom");
  const CDataColumn& column = *frame.FindColumnByID(columnID);
  // Index 0 lies before the segment and stays free; index 1 is its start and carries the flag.
  EXPECT_TRUE(column.GetFlaggedSegments().GetFlagsAtIndex(0).empty());
  EXPECT_EQ(column.GetFlaggedSegments().GetFlagsAtIndex(1), std::set<std::string>{"Bird"});
  // Defining the flag and applying it together make one revision, so a single step covers the
  // whole file.
  EXPECT_EQ(dataset.m_revisionStack.m_aRevisions.size(), revisions + 1);

  struct SCase {
    std::string m_sPath;
    const char* m_sMessage;
  };
  // Cut off in the middle of a tag, so it is not well-formed XML. The missing.xml of the next case
  // is never written.
  std::ofstream(m_started.Path("broken.xml")) << "<virarurar><flag_segments";
  const SCase failures[] = {
      {m_started.Path("broken.xml"), "Failed to parse flag segments XML file."},
      {m_started.Path("missing.xml"), "Failed to parse flag segments XML file."},
      {writeFile("other.xml", "Another dataset"), "XML file did not specify a dataset in this workbook."},
  };
  for (const SCase& c : failures) {
    SCOPED_TRACE(c.m_sPath);
    // Cleared for each case, so that the count of one belongs to this case alone.
    m_windows.m_aMessages.clear();
    EXPECT_FALSE(m_document.ApplyFlagSegmentsFile(c.m_sPath));
    ASSERT_EQ(m_windows.m_aMessages.size(), 1u);
    EXPECT_EQ(m_windows.m_aMessages.front().first, c.m_sMessage);
  }
  // Still the one revision of the good file: none of the failures added another.
  EXPECT_EQ(dataset.m_revisionStack.m_aRevisions.size(), revisions + 1);
}

// A dropped IEA Task 43 file gives the dataset at its position the
// location's ID, nickname and column configuration; a file that cannot be
// read shows why and changes nothing.
TEST_F(AeolyteDocTest, AppliesADroppedTask43File) {
  using namespace aeolyx_engine_lib;
  ASSERT_TRUE(m_document.OpenDocumentFile(GenericFile(), false));
  TakeTheStandardPressureMessage();
  // Left open after a comma, so that the organization can be put between this part and the
  // location or be left out. The two files differ in nothing else.
  const std::string header = R"({"author": "A", "date": "2024-01-01", "version": "1.1", )";
  const std::string location = R"("measurement_location": [{"name": "Hill", "latitude_ddeg": 1, "longitude_ddeg": 2,
      "measurement_station_type_id": "mast", "notes": "", "update_at": "", "measurement_point": [
      {"name": "WS80", "measurement_type_id": "wind_speed", "height_m": 81.5, "logger_measurement_config": [
        {"slope": 0.05, "offset": 0.2, "measurement_units_id": "m/s", "date_from": "2015-03-01T00:00:00",
         "column_name": [{"column_name": "WS80_Avg", "statistic_type_id": "avg"}]}]}]}]})";
  const std::string broken = m_started.Path("no_organisation.json");
  std::ofstream(broken) << header << location;
  const std::string before = m_document.GetWorkbook().m_apDatasets.front()->m_sDatasetID;
  EXPECT_FALSE(m_document.ApplyTask43File(broken));
  ASSERT_EQ(m_windows.m_aMessages.size(), 1u);
  // Only a part of the message is compared; the wording around it may differ.
  EXPECT_NE(m_windows.m_aMessages.front().first.find("The 'organisation' node is a mandatory part"), std::string::npos)
      << m_windows.m_aMessages.front().first;
  // The ID is compared because a successful file would have changed it to the location's name.
  EXPECT_EQ(m_document.GetWorkbook().m_apDatasets.front()->m_sDatasetID, before);

  const std::string path = m_started.Path("site.json");
  std::ofstream(path) << header << R"("organization": "O", )" << location;
  EXPECT_EQ(ClassifyDroppedFile(path), EDroppedFileKind::Task43);
  m_windows.m_aMessages.clear();
  ASSERT_TRUE(m_document.ApplyTask43File(path));
  EXPECT_TRUE(m_windows.m_aMessages.empty());
  const CDataset& dataset = *m_document.GetWorkbook().m_apDatasets.front();
  // The file has one location and the workbook one dataset, so position 0 meets position 0; the
  // old ID plays no part in the match.
  EXPECT_EQ(dataset.m_sDatasetID, "Hill");
  EXPECT_EQ(dataset.m_pDataFrame->GetMetadata().m_sNickname, "Hill");
  const CDataColumn& first = *dataset.m_pDataFrame->GetColumns().front();
  // The column takes its ID from the file's column_name entry (WS80_Avg) and not from the name of
  // the measurement point (WS80).
  EXPECT_EQ(first.GetID(), "WS80_Avg");
  EXPECT_FLOAT_EQ(first.GetHeightInMetres(), 81.5f);
  EXPECT_TRUE(m_document.IsModified());
}

// Start-up with a window opens the newest recent workbook, or the one
// named on the command line; what cannot be opened gives an empty workbook,
// except a named file, which ends the start.
TEST(StartupWorkbook, ReopensTheLastOrTheNamedWorkbook) {
  // Each block starts an application of its own, which is gone before the next one starts.
  std::string site;
  {
    CStartedApp started;
    CAeolyteDoc document(started.App());
    ASSERT_TRUE(document.OpenDocumentFile(CampbellFile(), false));
    site = started.Path("site.aeolyx");
    ASSERT_TRUE(document.DoSave(site, true));
    // The save put the path on the list, although the open before it had asked for no entry.
    ASSERT_EQ(started.App().GetRecentFileList()->GetEntry(0), site);

    CAeolyteDoc reopened(started.App());
    ASSERT_TRUE(started.App().OpenStartupWorkbook(reopened, CAeolyteApp::EStartupBranch::REOPEN_LAST_WORKBOOK));
    EXPECT_EQ(reopened.GetPathName(), site);
    EXPECT_EQ(reopened.GetWorkbook().GetDatasetIDs(false).size(), 1u);

    // The entry is still on the list but its file is gone. Start-up then succeeds with an empty,
    // unnamed workbook.
    std::filesystem::remove(site);
    CAeolyteDoc empty(started.App());
    ASSERT_TRUE(started.App().OpenStartupWorkbook(empty, CAeolyteApp::EStartupBranch::REOPEN_LAST_WORKBOOK));
    EXPECT_TRUE(empty.GetWorkbook().GetDatasetIDs(false).empty());
    EXPECT_EQ(empty.GetPathName(), "");
  }
  {
    CStartedApp started({GenericFile()});
    // A file on the command line selects this branch, which the test then passes on as the program
    // would.
    ASSERT_EQ(started.Branch(), CAeolyteApp::EStartupBranch::OPEN_NAMED_FILE);
    CAeolyteDoc named(started.App());
    ASSERT_TRUE(started.App().OpenStartupWorkbook(named, started.Branch()));
    EXPECT_EQ(named.GetPathName(), GenericFile());
    EXPECT_EQ(started.App().GetRecentFileList()->GetEntry(0), GenericFile());
  }
  {
    CStartedApp started({"/nowhere/site.aeolyx"});
    CAeolyteDoc named(started.App());
    // The opposite of the vanished recent file: a file the user named must open, or the start
    // fails.
    EXPECT_FALSE(started.App().OpenStartupWorkbook(named, started.Branch()));
  }
}

// What the user is told after opening each real file: the status bar's text
// (also the status window's last), and the message of warnings and failures.
TEST_F(AeolyteDocTest, SummarisesTheOpenOfEachRealFile) {
  // One file each: the sentence of its error or first warning, and the
  // warning's detail, which only the message shows.
  struct SProblem {
    const char* m_szFile;
    bool m_bFailed;
    std::string m_sSentence;
    std::string m_sWarningDetail;
  };
  // A failed file shows its sentence and nothing after it; a warned one adds the detail in
  // brackets, in the message only. In stamp_years_off.csv the 157837 steps are below the limit of
  // 262800, yet the file is refused, because they exceed a hundred times its 30 rows, which is
  // 3000.
  const std::vector<SProblem> problems = {
      {"import_formats/spreadsheet/too_many_cells.xlsx", true,
       "Unknown error while converting the data file. 'too_many_cells.xlsx'", ""},
      {"import_formats/spreadsheet/declared_too_large.xlsx", true,
       "Unknown error while converting the data file. 'declared_too_large.xlsx'", ""},
      {"import_formats/spreadsheet/inflates_past_declared.xlsx", true,
       "Unknown error while converting the data file. 'inflates_past_declared.xlsx'", ""},
      {"import_formats/wind_iris/DATA.CSV", false,
       "Lines at a distance that the first time stamp does not have were left out",
       "1 lines at a distance that the first time stamp does not have, or has once only, were left out"},
      {"reliability/workbook_file/displacement_height_unchecked_count.aeolyx", true,
       "The Aeolyte file appears to be damaged.", ""},
      {"reliability/workbook_file/displacement_height_oom_fuzzed.aeolyx", true,
       "The Aeolyte file appears to be damaged.", ""},
      {"reliability/measurement_file/gap_limit_of_a_step_of_decades.txt", true,
       "Failed to import file because gaps exceeded maximum allowable size.", ""},
      {"import_formats/ndf/mast.ndf", false,
       "Time stamps that the file gives more than once became one time step each, holding the values of their last "
       "row or record",
       "1 time stamp repeated, the first 2020-01-01 00:00:00; 1 record merged into them"},
      {"generic/rows_with_problems.csv", false, "Rows whose time stamp could not be read were left out",
       "2 rows, lines 4, 6; the first: 2021-13-04 00:20,5.3,182,10.3"},
      {"generic/stamp_years_off.csv", true,
       "Filling the gaps between the time stamps would make the dataset more than a hundred times as long as the "
       "file has rows; a time stamp far from the others is likely wrong. '30 rows would fill 157837 time steps; "
       "the largest gap runs from 2018-03-04T02:50 to 2021-03-04T00:00'",
       ""},
      {"netcdf/three_channels_two_datasets.nc", true, "Failed to import the binary data file.", ""},
  };
  struct SExpected {
    std::string m_sFile;
    // "<time>" stands for the time the open took.
    std::string m_sStatusBar;
    std::string m_sMessage;  // empty: no message box
    bool m_bMessageGoesOn = false;  // the message starts with m_sMessage
    EMessageIcon m_eIcon = EMessageIcon::Information;
  };
  std::vector<SExpected> expected;
  for (const SProblem& problem : problems) {
    const std::string file = problem.m_szFile;
    // The texts name the file without its folder: import_formats/ndf/mast.ndf appears as
    // 'mast.ndf'.
    const std::string quoted = "'" + file.substr(file.rfind('/') + 1) + "'";
    // The headline depends on the outcome alone. The status bar puts the sentence behind it on one
    // line, the message below it after a blank line.
    const std::string headline =
        problem.m_bFailed ? "Failed to open " + quoted : "Encountered a warning while opening " + quoted;
    const std::string detail = problem.m_sWarningDetail.empty() ? "" : " (" + problem.m_sWarningDetail + ")";
    // A file's warnings are listed each on its line: the message goes on
    // with those after the first (a missing barometer).
    expected.push_back({file, headline + ": " + problem.m_sSentence,
                        headline + ":\r\n\r\n" + problem.m_sSentence + detail + "\r\n", !problem.m_bFailed,
                        problem.m_bFailed ? EMessageIcon::Warning : EMessageIcon::Information});
  }
  // Files without a barometer: their air density stands on the standard
  // pressure, the one warning of their open; the message goes on with the
  // warning's detail, the datasets and their density columns.
  for (const char* warned : {
           "import_formats/meteo32/SITE01.ROW",
           "import_formats/meteo32/meteo32_processed.txt",
           "import_formats/spreadsheet/book.xls",
           "import_formats/spreadsheet/book.xlsx",
           "import_formats/modelled_series/bkr_vmm.txt",
           "import_formats/modelled_series/windpro.txt",
           "import_formats/modelled_series/vortex.txt",
           "import_formats/modelled_series/windsim.tws",
           "import_formats/c99/buoy_2012.C99",
           "import_formats/windcube/windcube2.txt",
           "import_formats/windcube/windcube1.txt",
           "import_formats/layoutra/mast_mm.csv",
           "import_formats/sentinel/asc_wind_table.txt",
           "import_formats/sentinel/vbar.txt",
           "import_formats/sentinel/dewi.txt",
           "import_formats/sentinel/gsod.txt",
           "import_formats/sentinel/edf.txt",
           "import_formats/sentinel/breeze.txt",
           "import_formats/remote_sensing/triton.txt",
           "import_formats/remote_sensing/lid2.txt",
           "import_formats/remote_sensing/spidar.txt",
           "import_formats/remote_sensing/art.txt",
           "import_formats/kintech/orbit_site.wnd",
           "import_formats/kintech/zenith_site.wnd",
           "import_formats/nomad/nomad2_export.csv",
           "import_formats/nomad/nomad_fixed_width.txt",
           "generic/end_of_interval.csv",
           "generic/blank_line_after_labels.csv",
           "generic/mast_10min_demo.csv",
           "campbell/toa5_arrays_and_units.csv",
       }) {
    const std::string name = std::string(warned).substr(std::string(warned).rfind('/') + 1);
    const std::string headline = "Encountered a warning while opening '" + name + "'";
    const std::string sentence = app_testing::StandardPressureSentence();
    // Ends with the opening bracket: the detail behind it names datasets and columns and differs
    // from file to file, so only the start is compared.
    expected.push_back({warned, headline + ": " + sentence, headline + ":\r\n\r\n" + sentence + " (", true});
  }
  // Workbooks, files whose barometer the density reads, and files without
  // wind speeds.
  for (const char* clean : {
           "import_formats/aeso/AESO_metered_volumes_20240105.csv",
           "import_formats/sentinel/station.rep",
           "import_formats/aq500/sodar.txt",
           "nrg/004310_2022-03-17_06.10_000836_meas.txt",
           "nrg/cloud_export_utc_stamps.txt",
           "workbooks/toa5_mast_demo.aeolyx",
           "workbooks/nrg_symphoniepro_meas.aeolyx",
           "workbooks/mast_10min_demo.aeolyx",
           "campbell/toa5_mast_demo.csv",
       }) {
    const std::string name = std::string(clean).substr(std::string(clean).rfind('/') + 1);
    // An empty message stands for no message box at all: a plain success is told in the status bar
    // only.
    expected.push_back({clean, "Successfully opened '" + name + "' in <time>.", ""});
  }
  for (const SExpected& file : expected) {
    SCOPED_TRACE(file.m_sFile);
    m_windows.m_aMessages.clear();
    // The result is ignored because part of the files are meant to fail. All of them go through
    // the same document, so a failed open is followed by the next file without a reset.
    m_document.OpenDocumentFile(app_testing::TestDataPath(file.m_sFile), false);
    std::string statusBar = m_windows.m_asFrameStatus.back();
    // Cuts at the last " in ", so "Successfully opened 'a.csv' in 2 s." becomes "Successfully
    // opened 'a.csv' in <time>." Texts of failures and warnings hold no time and are compared as
    // they are.
    if (const std::size_t in = statusBar.rfind(" in ");
        statusBar.starts_with("Successfully") && in != std::string::npos) {
      statusBar = statusBar.substr(0, in) + " in <time>.";
    }
    EXPECT_EQ(statusBar, file.m_sStatusBar);
    // Compares the two original texts, with the real time in both.
    EXPECT_EQ(m_windows.m_apStatusWindows.back()->m_asTexts.back(), m_windows.m_asFrameStatus.back());
    if (file.m_sMessage.empty()) {
      EXPECT_TRUE(m_windows.m_aMessages.empty());
    } else {
      ASSERT_EQ(m_windows.m_aMessages.size(), 1u);
      const std::string& message = m_windows.m_aMessages.front().first;
      // A message that goes on is cut to the expected length first; the others must match to the
      // last character, so an extra line would show up.
      EXPECT_EQ(file.m_bMessageGoesOn ? message.substr(0, file.m_sMessage.size()) : message, file.m_sMessage);
      EXPECT_EQ(m_windows.m_aMessages.front().second, file.m_eIcon);
    }
  }
}

}  // namespace
