/*
 * Runs whole requests through AddDataToWorkbook, mostly on sample measurement files, and checks
 * what the workbook, the results and the receiver hold afterwards. The receiver records the status
 * texts and tasks and plays the user: it can cancel at a given text, pick a nickname or colour, or
 * edit the dataset while it is being configured. Some tests chain requests, so that an import is
 * saved as a workbook file and opened again, or a second file joins a workbook that already holds
 * data. Where a test passes no receiver, nothing is configured and the results alone tell what
 * happened.
 */
#include "engine/io/workbookfiles/workbook_add_data.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/workbookfiles/legacy/legacy_workbook_test_writer.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace {

using namespace aeolyx_engine_lib;

// Plays the program's window and its user. A test sets the picks, the edits, the answer and the
// cancel text before the request starts and reads the recorded lists after it; with all of them
// left at their defaults the receiver changes nothing and a request runs through.
class CReceiver : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& text, bool /*flag*/) override {
    m_asTexts.push_back(text);
    // Each text goes into both lists: m_asTexts holds the texts alone, m_asEvents their order
    // among the tasks that were started.
    m_asEvents.push_back(text);
    // Searching backwards from position 0 can match only at the start of the text, so a longer
    // text that begins with m_sCancelAt cancels too. The empty default has to be excluded, because
    // an empty string matches every text and would cancel at the first one.
    if (!m_sCancelAt.empty() && text.rfind(m_sCancelAt, 0) == 0) {
      RequestCancel();
    }
  }
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  // Relies on the started task being on the stack already when this is called, so that back() is
  // that task and not the one around it.
  void OnTaskStarted() override { m_asEvents.push_back("task " + GetTaskStack().back().m_sTaskName); }
  void ConfigureDataset(CWorkbook& workbook, std::string& errorKey, int page) override {
    // Counted before anything is edited. Two files configured one by one give {1, 0} twice; files
    // shown together would give a count of 2.
    m_aConfigured.emplace_back(workbook.GetDatasetIDs(false).size(), page);
    for (CDataset* dataset : workbook.GetAllDatasets()) {
      SDataFrameMetadata& metadata = dataset->m_pDataFrame->GetMetadataForWriting(TestWriteKey());
      // Recorded before the picks below are applied, so m_aShown holds what the import offered and
      // not what the user made of it.
      m_aShown.push_back({metadata.m_sNickname, metadata.m_iNicknameSourceLevel, metadata.m_crColor,
                          metadata.m_iColorSourceLevel});
      // What the user picks in the dialog.
      if (m_pChosenNickname) {
        // The level goes in with the value: the tests read it back to tell a pick from a nickname
        // or colour that was assigned automatically.
        metadata.SetNickname(*m_pChosenNickname, SDataFrameMetadata::SET_EXPLICITLY);
      }
      if (m_pChosenColor) {
        metadata.SetColor(*m_pChosenColor, SDataFrameMetadata::SET_EXPLICITLY);
      }
      // Comes last, so a test's own edits find the picked nickname and colour already in place.
      if (m_configure) {
        m_configure(*dataset);
      }
    }
    // Assigned even when the answer is empty, which replaces any key passed in and lets the import
    // go on. With "ERROR_IMPORT_CANCELLED" the file ends as cancelled.
    errorKey = m_sConfigurationAnswer;
  }

  // A dataset's nickname and colour as the configuration sees them.
  struct SShown {
    std::string m_sNickname;
    std::int32_t m_iNicknameLevel = 0;
    std::uint32_t m_crColor = 0;
    std::int32_t m_iColorLevel = 0;
    // Compares all four members, so a test can compare a whole list of shown states at once.
    bool operator==(const SShown&) const = default;
  };

  std::vector<std::string> m_asTexts;
  std::vector<std::string> m_asEvents;  // status texts and "task <name>" in order
  std::vector<std::pair<std::size_t, int>> m_aConfigured;  // datasets shown, page
  std::vector<SShown> m_aShown;
  // Unset means that the user picks nothing. Because the pick is optional rather than marked by a
  // special value, every string and every colour, 0 included, can be a pick.
  std::optional<std::string> m_pChosenNickname;
  std::optional<std::uint32_t> m_pChosenColor;
  std::function<void(CDataset&)> m_configure;  // the changes the user makes in the dialog
  std::string m_sConfigurationAnswer;
  std::string m_sCancelAt;  // the start of a status text at which the user stops

 private:
  // Taken when the receiver is constructed, so the thread that creates it counts as its owner; in
  // these tests that is the thread running the test.
  std::thread::id m_owner = std::this_thread::get_id();
};

using aeolyx_engine_lib::testing::TestDataPath;

// The order is part of the contract: tests choose files by index and expect the datasets in this
// order. Index 0 arrives as "toa5_mast_demo", 1 as "mast_10min_demo" and 2 as "Tech Services
// test", an ID that does not come from the file's name.
const std::vector<std::string>& RealFiles() {
  static const std::vector<std::string> files{TestDataPath("campbell/toa5_mast_demo.csv"),
                                              TestDataPath("generic/mast_10min_demo.csv"),
                                              TestDataPath("nrg/004310_2022-03-17_06.10_000836_meas.txt")};
  return files;
}

// Leaves the database request null and the text and append settings at their defaults, so the
// result is a plain request of files until a test changes more of it.
CWorkbookSettingsAddData Request(std::int32_t mode, std::vector<std::string> files) {
  CWorkbookSettingsAddData request;
  request.m_iMode = mode;
  request.m_asFiles = std::move(files);
  return request;
}

TEST(AddDataToWorkbook, AddsOneDatasetPerFileInFileOrder) {
  auto receiver = std::make_shared<CReceiver>();
  CWorkbook workbook;
  const auto results = AddDataToWorkbook(workbook, Request(CWorkbookSettingsAddData::MODE_ADD, RealFiles()), receiver);
  ASSERT_EQ(results->m_aImportResults.size(), 3u);
  EXPECT_TRUE(results->m_sErrorKey.empty());
  // The sample files may bring warnings, so both kinds of success pass; what has to hold is that
  // no file failed and none was cancelled.
  EXPECT_TRUE(results->GetStatus() == RESULT_STATUS_SUCCESS ||
              results->GetStatus() == RESULT_STATUS_SUCCESS_WITH_WARNINGS);
  EXPECT_EQ(workbook.GetDatasetIDs(false),
            (std::vector<std::string>{"toa5_mast_demo", "mast_10min_demo", "Tech Services test"}));
  EXPECT_FALSE(results->m_bOpenedAsWorkbook);
  EXPECT_EQ(receiver->m_asTexts.front(), "Adding 3 files");
  // An empty stack means that every task the request started was also ended.
  EXPECT_TRUE(receiver->GetTaskStack().empty());
}

// The real files imported, saved as a workbook file and opened again: the
// open task recognises the workbook file and nothing is lost.
TEST(AddDataToWorkbook, OpensASavedWorkbookFileWithEveryValue) {
  auto receiver = std::make_shared<CReceiver>();
  CWorkbook imported;
  AddDataToWorkbook(imported, Request(CWorkbookSettingsAddData::MODE_ADD, RealFiles()), receiver);
  ASSERT_EQ(imported.GetDatasetIDs(false).size(), 3u);
  // The `true` is expected back as m_bLongTermReferenceDatasetsChosen, so the file has to carry
  // both the list and the fact that it was chosen.
  ASSERT_TRUE(imported.SetLongTermReferenceDatasets({"mast_10min_demo"}, true));
  // A type no guess gives: the file keeps the one it was saved with.
  imported.GetDataset("mast_10min_demo")->m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_eStationType =
      static_cast<std::int32_t>(EDatasetType::MS);
  ASSERT_TRUE(imported.SetLongTermDataStart(STimePoint{true, 630'000'000'000'000'000}));
  const file_functions::CTemporaryFolder folder("aeolyte_open_");
  const std::string path = folder.GetPath() + "site.aeolyx";
  ASSERT_TRUE(
      SWorkbookSaver().SaveWorkbook(path, imported, MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo())));

  CWorkbook opened;
  const auto results = AddDataToWorkbook(opened, Request(CWorkbookSettingsAddData::MODE_OPEN, {path}), receiver);
  EXPECT_TRUE(results->m_bOpenedAsWorkbook);
  EXPECT_TRUE(results->m_sErrorKey.empty());
  // Asserted rather than expected, because the loop below looks up every ID of the import in the
  // opened workbook and uses the dataset without checking for null.
  ASSERT_EQ(opened.GetDatasetIDs(false), imported.GetDatasetIDs(false));
  EXPECT_FALSE(opened.IsModified());
  // What the workbook keeps about its datasets comes along.
  EXPECT_EQ(opened.GetLongTermReferenceDatasetIDs(), std::vector<std::string>{"mast_10min_demo"});
  EXPECT_TRUE(opened.m_bLongTermReferenceDatasetsChosen);
  EXPECT_EQ(opened.m_tLongTermDataStart.m_iTicks, 630'000'000'000'000'000);
  ASSERT_TRUE(opened.m_pFileHeader);
  for (const std::string& id : imported.GetDatasetIDs(false)) {
    SCOPED_TRACE(id);
    const CDataFrame& before = *imported.GetDataset(id)->m_pDataFrame;
    const CDataFrame& after = *opened.GetDataset(id)->m_pDataFrame;
    EXPECT_EQ(after.GetMetadata().m_eStationType, before.GetMetadata().m_eStationType);
    // The loop below reads both column lists with the same index, so unequal counts have to end
    // the test here; otherwise it would read past the end of the shorter list.
    ASSERT_EQ(after.GetColumns().size(), before.GetColumns().size());
    EXPECT_EQ(after.GetNumberOfTimeSteps(), before.GetNumberOfTimeSteps());
    // The automatic calculated columns of the import travel with the rest.
    std::size_t calculated = 0;
    for (std::size_t c = 0; c < before.GetColumns().size(); ++c) {
      const CDataColumn& was = *before.GetColumns()[c];
      const CDataColumn& is = *after.GetColumns()[c];
      SCOPED_TRACE(was.GetID());
      EXPECT_EQ(is.GetID(), was.GetID());
      EXPECT_EQ(is.IsCalculated(), was.IsCalculated());
      // Floats are compared exactly, so the way through the file may not round a single value. A
      // NaN would fail here too, since it is not equal to itself.
      EXPECT_EQ(is.GetValues(), was.GetValues());
      EXPECT_TRUE(is.GetFlaggedSegments() == was.GetFlaggedSegments());
      calculated += was.IsCalculated() ? 1 : 0;
    }
    // Keeps the comparison above from passing for want of anything to compare: each dataset must
    // hold at least one calculated column for the check to say that such columns survive.
    EXPECT_GT(calculated, 0u);
  }

  // A workbook file cut short is damaged, never read as text.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
  CWorkbook damaged;
  const auto failed = AddDataToWorkbook(damaged, Request(CWorkbookSettingsAddData::MODE_OPEN, {path}), receiver);
  ASSERT_EQ(failed->m_aImportResults.size(), 1u);
  EXPECT_EQ(failed->m_aImportResults[0].m_sErrorKey, "ERROR_LFO_AEOLYX_DAMAGED");
  EXPECT_TRUE(damaged.GetDatasetIDs(false).empty());
  // The caller can still tell which version wrote the damaged file.
  ASSERT_TRUE(damaged.m_pFileHeader);
  // The half that is left still yields the version text, so the header reaches the workbook
  // although no dataset does.
  EXPECT_EQ(damaged.m_pFileHeader->m_sVersionText, opened.m_pFileHeader->m_sVersionText);

  // A measurement file opened, or a file added to a workbook that holds
  // data, leaves the workbook modified.
  CWorkbook text;
  AddDataToWorkbook(text, Request(CWorkbookSettingsAddData::MODE_OPEN, {RealFiles()[1]}), receiver);
  EXPECT_TRUE(text.IsModified());
  // `opened` was checked to be unmodified after its own request and has not changed since, so the
  // flag can only come from the file added here.
  AddDataToWorkbook(opened, Request(CWorkbookSettingsAddData::MODE_ADD, {RealFiles()[1]}), receiver);
  EXPECT_TRUE(opened.m_bWorkbookChangedSinceLastFileSave);
}

// An open read into a workbook of its own replaces an emptied one: the
// target is then as the open left the source, unmodified for a workbook
// file and modified for a measurement file.
TEST(AddDataToWorkbook, AnOpenReadApartTakesOverAnEmptiedWorkbook) {
  auto receiver = std::make_shared<CReceiver>();
  CWorkbook imported;
  AddDataToWorkbook(imported, Request(CWorkbookSettingsAddData::MODE_ADD, RealFiles()), receiver);
  ASSERT_TRUE(imported.SetLongTermReferenceDatasets({"mast_10min_demo"}, true));
  const file_functions::CTemporaryFolder folder("aeolyte_take_over_");
  const std::string path = folder.GetPath() + "site.aeolyx";
  ASSERT_TRUE(
      SWorkbookSaver().SaveWorkbook(path, imported, MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo())));

  struct SCase {
    std::string m_sFile;
    bool m_bModified;
  };
  for (const SCase& c : {SCase{path, false}, SCase{RealFiles()[0], true}}) {
    SCOPED_TRACE(c.m_sFile);
    CWorkbook target;
    // The target starts with a dataset of another file, so the ID check further down also shows
    // that nothing of the old content remains.
    AddDataToWorkbook(target, Request(CWorkbookSettingsAddData::MODE_ADD, {RealFiles()[2]}), receiver);
    CWorkbook incoming;
    AddDataToWorkbook(incoming, Request(CWorkbookSettingsAddData::MODE_OPEN, {c.m_sFile}), receiver);
    // Noted before the take-over, which leaves `incoming` empty. `first` keeps the address of a
    // dataset, so that the move can be told from a copy.
    const std::vector<std::string> read = incoming.GetDatasetIDs(false);
    const std::vector<std::string> reference = incoming.GetLongTermReferenceDatasetIDs();
    const CDataset* first = incoming.GetAllDatasets().front();
    {
      // The changer goes out of scope before the checks, so whatever its end does to the target,
      // the modified state included, is part of what they see.
      CWorkbookChanger changer(target);
      changer.EmptyWorkbook();
      TakeOverWorkbook(target, incoming);
    }
    EXPECT_EQ(target.GetDatasetIDs(false), read);
    // The same address shows that the dataset itself changed hands. Its back pointer has to change
    // with it, or the dataset would go on naming `incoming` as its workbook.
    EXPECT_EQ(target.GetAllDatasets().front(), first);
    EXPECT_EQ(target.GetAllDatasets().front()->m_pWorkbook, &target);
    EXPECT_EQ(target.GetLongTermReferenceDatasetIDs(), reference);
    EXPECT_EQ(target.IsModified(), c.m_bModified);
    // A file header exists exactly when a workbook file was read: the saved workbook is unmodified
    // and has one, the measurement file is modified and has none.
    EXPECT_EQ(target.m_pFileHeader != nullptr, !c.m_bModified);
    EXPECT_TRUE(incoming.GetAllDatasets().empty());
  }
}

// A file named as a workbook that holds no workbook: damaged, unless it is
// empty or an older workbook, which opens into a dataset.
TEST(AddDataToWorkbook, AWorkbookNamedFileIsAWorkbookAnOlderOneOrDamaged) {
  // The escape stands in a literal of its own because a hex escape takes in every hex digit that
  // follows: written as one literal, the "A" and "e" of the product word would become part of the
  // number. The case with the cut product word splits its literal for the same reason.
  const std::string olderStart = std::string("\x07") + "Aeolyte" + std::string(20, '\x01');
  // compressBound gives the largest size zlib can need for this input, so compress cannot run out
  // of room. It writes the true length into compressedSize, and the resize below cuts off the
  // unused zero bytes, which would otherwise end up in the file.
  std::string compressed(compressBound(olderStart.size()), '\0');
  uLongf compressedSize = compressed.size();
  ASSERT_EQ(compress(reinterpret_cast<Bytef*>(compressed.data()), &compressedSize,
                     reinterpret_cast<const Bytef*>(olderStart.data()), olderStart.size()),
            Z_OK);
  compressed.resize(compressedSize);
  // Zero bytes would end a plain C string, so the first is added as a char and the next literal is
  // passed with its length of 4. With "junk" after them, the compressed bytes begin at offset 12.
  const std::string container = std::string("akz") + '\0' + std::string("\x1c\0\0\0", 4) + "junk" + compressed;
  const std::string olderWorkbook =
      LegacyFileOpen::testing::WorkbookBytes(LegacyFileOpen::testing::ConvertibleWorkbookContents());
  std::string randomBytes;
  // A fixed formula instead of a random generator, so every run writes the same bytes: i = 0 gives
  // 13, and i = 1 gives 7932 % 251 = 151.
  for (int i = 0; i < 4096; ++i) {
    randomBytes.push_back(static_cast<char>((i * 7919 + 13) % 251));
  }
  // An empty m_szKey marks a case that has to open; any other key is the error expected on the
  // file's result.
  struct SCase {
    const char* m_szName;
    std::string m_sBytes;
    const char* m_szKey;
  };
  // The text case is a readable table of times and speeds. Under a name ending in ".aeolyx" it
  // still counts as a damaged workbook and does not arrive as a dataset.
  const SCase cases[] = {
      {"random bytes", randomBytes, "ERROR_LFO_AEOLYX_DAMAGED"},
      {"empty", "", "ERROR_IMPORT_FILE_EMPTY"},
      {"a header cut short", "Aeolyte\n5.2", "ERROR_LFO_AEOLYX_DAMAGED"},
      {"text", "Time,Speed\n2020-01-01 00:00,5\n2020-01-01 00:10,6\n", "ERROR_LFO_AEOLYX_DAMAGED"},
      {"an older product word cut short", "\x07"
                                           "Aeol",
       "ERROR_LFO_AEOLYX_DAMAGED"},
      {"an older workbook's start", olderStart, "ERROR_LFO_AEOLYX_DAMAGED"},
      {"an older workbook's start compressed", container, "ERROR_LFO_AEOLYX_DAMAGED"},
      {"an older workbook", olderWorkbook, ""},
      {"an older workbook compressed", LegacyFileOpen::testing::Container(olderWorkbook), ""},
  };
  const file_functions::CTemporaryFolder folder("aeolyte_named_workbook_");
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    const std::string path = folder.GetPath() + "site.aeolyx";
    // The stream is a temporary that closes at the end of the statement, so the bytes are written
    // out before the request reads the file. Truncating matters because all cases use the same
    // path: the rest of a longer earlier case would otherwise stay behind.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.m_sBytes;
    CWorkbook workbook;
    const auto results =
        AddDataToWorkbook(workbook, Request(CWorkbookSettingsAddData::MODE_OPEN, {path}), std::make_shared<CReceiver>());
    ASSERT_EQ(results->m_aImportResults.size(), 1u);
    EXPECT_EQ(results->m_aImportResults[0].m_sErrorKey, c.m_szKey);
    // The first character of an empty key is the terminator, so the cases without an error expect
    // exactly one dataset and the others none.
    EXPECT_EQ(workbook.GetAllDatasets().size(), *c.m_szKey == '\0' ? 1U : 0U);
  }
}

// A workbook file whose frame breaks the frame's rules (here a statistic
// column without its mean column) is repaired as it is opened.
TEST(AddDataToWorkbook, OpeningRepairsAnInconsistentFrame) {
  auto receiver = std::make_shared<CReceiver>();
  CWorkbook imported;
  AddDataToWorkbook(imported, Request(CWorkbookSettingsAddData::MODE_ADD, {RealFiles()[1]}), receiver);
  ASSERT_EQ(imported.GetDatasetIDs(false).size(), 1u);
  CDataFrame& frame = *imported.GetFirstDataset()->m_pDataFrame;
  auto lonely = std::make_unique<CDataColumn>();
  lonely->GetIDForWriting(TestWriteKey()) = "Lonely SD";
  lonely->GetTypeForWriting(TestWriteKey()) = 5;
  lonely->GetSubtypeForWriting(TestWriteKey()) = 2;
  lonely->GetUnitsForWriting(TestWriteKey()).m_iUnits = 16;
  // One value for each time step, all of them 2.0, so that the values are easy to recognise in the
  // opened workbook.
  lonely->GetValuesForWriting(TestWriteKey()).assign(static_cast<std::size_t>(frame.GetNumberOfTimeSteps()), 2.0f);
  lonely->GetDataFrameForWriting(TestWriteKey()) = &frame;
  // The move leaves `lonely` null, so every field of the column has to be set before this line.
  frame.GetColumnSlotsForWriting(TestWriteKey()).push_back(std::move(lonely));
  // Makes sure that the frame really breaks a rule before it is saved; otherwise the test would
  // pass without any repair having taken place.
  ASSERT_FALSE(frame.IsConsistent());
  const file_functions::CTemporaryFolder folder("aeolyte_repair_");
  const std::string path = folder.GetPath() + "broken.aeolyx";
  ASSERT_TRUE(
      SWorkbookSaver().SaveWorkbook(path, imported, MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo())));

  CWorkbook opened;
  const auto results = AddDataToWorkbook(opened, Request(CWorkbookSettingsAddData::MODE_OPEN, {path}), receiver);
  EXPECT_TRUE(results->m_bOpenedAsWorkbook);
  EXPECT_TRUE(results->m_sErrorKey.empty());
  ASSERT_EQ(opened.GetDatasetIDs(false), imported.GetDatasetIDs(false));
  const CDataFrame& repaired = *opened.GetFirstDataset()->m_pDataFrame;
  EXPECT_TRUE(repaired.IsConsistent());
  // The column and its values stay; it is no longer a statistic of a
  // column it does not have.
  const CDataColumn* column = repaired.FindColumnByID("Lonely SD");
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->GetValues(), std::vector<float>(static_cast<std::size_t>(frame.GetNumberOfTimeSteps()), 2.0f));
  // Saved with type 5 and subtype 2, the column comes back with 2 and 1: the repair classifies it
  // anew instead of dropping it.
  EXPECT_EQ(column->GetType(), 2);
  EXPECT_EQ(column->GetSubtype(), 1);
  // `frame` is still the unrepaired frame of the import, so equal counts also show that the repair
  // added no mean column to go with the statistic.
  EXPECT_EQ(repaired.GetColumns().size(), frame.GetColumns().size());
}

// The missing file comes first, so the test also shows that a failure does not stop the files
// after it. The results keep both files in the order of the request, while the workbook receives
// only the dataset of the second.
TEST(AddDataToWorkbook, AFailedFileLeavesNoDatasetAndTheOthersArrive) {
  auto receiver = std::make_shared<CReceiver>();
  CWorkbook workbook;
  const auto results = AddDataToWorkbook(
      workbook, Request(CWorkbookSettingsAddData::MODE_ADD, {TestDataPath("missing.csv"), RealFiles()[1]}), receiver);
  ASSERT_EQ(results->m_aImportResults.size(), 2u);
  EXPECT_EQ(results->m_aImportResults[0].m_sErrorKey, "ERROR_IMPORT_COULD_NOT_OPEN_FILE");
  EXPECT_TRUE(results->m_aImportResults[1].HasEffect());
  EXPECT_EQ(workbook.GetDatasetIDs(false), std::vector<std::string>{"mast_10min_demo"});
}

// Files added to an open workbook: the new datasets get colours and
// nicknames of their own beside what the user chose, and every dataset
// ends with the same flags and rules and computed calculated columns.
// Without a receiver, what the import changed or left out still reaches the
// file's results, and a file whose stamps would fill a hundred steps a row
// fails with its reason.
TEST(AddDataToWorkbook, ResultsTellWhatTheImportLeftOutWithoutAReceiver) {
  CWorkbook workbook;
  const auto results = AddDataToWorkbook(
      workbook, Request(CWorkbookSettingsAddData::MODE_ADD, {TestDataPath("generic/rows_with_problems.csv")}), nullptr);
  ASSERT_EQ(results->m_aImportResults.size(), 1u);
  const CModResultsFileImport& read = results->m_aImportResults.front();
  EXPECT_EQ(read.m_iStatus, CModResultsFileImport::STATUS_SUCCESS_WITH_WARNINGS);
  // The keys are collected in a set because only their presence is asked for: the order of the
  // warnings, repeated ones and further ones make no difference.
  std::set<std::string> keys;
  for (const SErrorOrWarningMessage& warning : read.m_aWarnings) {
    keys.insert(warning.m_sKey);
  }
  for (const char* key :
       {"WARNING_IMPORT_ROWS_WITH_UNREADABLE_TIME_STAMP_SKIPPED", "WARNING_IMPORT_ROWS_WITH_EXTRA_FIELDS_LEFT_OUT",
        "WARNING_IMPORT_ROWS_WITH_MISSING_FIELDS", "WARNING_IMPORT_VALUES_NOT_FINITE_READ_AS_MISSING"}) {
    EXPECT_TRUE(keys.contains(key)) << key;
  }
  EXPECT_EQ(workbook.GetDatasetIDs(false), std::vector<std::string>{"rows_with_problems"});

  CWorkbookSettingsAddData request =
      Request(CWorkbookSettingsAddData::MODE_ADD, {TestDataPath("generic/stamp_years_off.csv")});
  // What the program's document allows: stamps sorted, gaps up to 1825 days.
  CTimeSeriesConfigParameters& config = request.m_textFileReadSettings.m_timeSeriesConfig;
  config.m_bSortOutOfOrderTimeStamps.Set(true, EHowValueZidSet::BY_USER);
  // Both limits amount to the 1825 days named above: 1825 × 144 steps a day = 262,800 steps, and
  // 1825 × 86,400 seconds = 157,680,000 seconds, given in microseconds.
  config.m_iMaxMissingTimeSteps.Set(262'800, EHowValueZidSet::BY_USER);
  config.m_maxGapDuration.Set(157'680'000'000'000, EHowValueZidSet::BY_USER);
  CWorkbook other;
  const auto failed = AddDataToWorkbook(other, request, nullptr);
  ASSERT_EQ(failed->m_aImportResults.size(), 1u);
  // With sorting on and the gap limits raised this far, what refuses the file is the check on how
  // much the dataset would grow, and no dataset is left behind.
  EXPECT_EQ(failed->m_aImportResults.front().m_sErrorKey, "ERROR_IMPORT_GAPS_WOULD_GROW_DATASET_HUNDREDFOLD");
  EXPECT_TRUE(other.GetDatasetIDs(false).empty());
}

// Stamps that mark the end of their interval start the dataset one step
// before the file's first stamp.
TEST(AddDataToWorkbook, EndOfIntervalStampsStartOneStepEarlier) {
  CWorkbook workbook;
  AddDataToWorkbook(workbook,
                    Request(CWorkbookSettingsAddData::MODE_ADD, {TestDataPath("generic/end_of_interval.csv")}), nullptr);
  ASSERT_EQ(workbook.GetAllDatasets().size(), 1u);
  const CDataFrame& frame = *workbook.GetAllDatasets().front()->m_pDataFrame;
  // Midnight lies one step before the file's first stamp. Were the stamps read as the start of
  // their interval, the frame would begin at that first stamp instead.
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(frame.GetReferenceDate()), "2021-03-04T00:00");
  EXPECT_EQ(frame.GetNumberOfTimeSteps(), 24);
}

TEST(AddDataToWorkbook, DatasetsAddedToAnOpenWorkbookAreSetUpWithTheOthers) {
  auto receiver = std::make_shared<CReceiver>();
  CWorkbook workbook;
  AddDataToWorkbook(workbook, Request(CWorkbookSettingsAddData::MODE_ADD, {RealFiles()[0]}), receiver);
  ASSERT_EQ(workbook.GetDatasetIDs(false).size(), 1u);
  // This reference is used again after the second request, so the checks on `first` depend on
  // added datasets leaving the frame of the existing one in place.
  SDataFrameMetadata& first = workbook.GetFirstDataset()->m_pDataFrame->GetMetadataForWriting(TestWriteKey());
  first.SetNickname("Mine", SDataFrameMetadata::SET_EXPLICITLY);
  first.SetColor(0x0000FF, SDataFrameMetadata::SET_EXPLICITLY);
  // Cleared by hand, so that the flag found after the second request can only have been set by
  // that request.
  workbook.m_bWorkbookChangedSinceLastFileSave = false;
  // The searches further down take the first match, so events left over from the first request
  // would hide the order within the second.
  receiver->m_asEvents.clear();

  AddDataToWorkbook(workbook, Request(CWorkbookSettingsAddData::MODE_ADD, {RealFiles()[1], RealFiles()[2]}), receiver);
  const std::vector<std::string> ids = workbook.GetDatasetIDs(false);
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_TRUE(workbook.m_bWorkbookChangedSinceLastFileSave);
  EXPECT_EQ(first.m_sNickname, "Mine");
  EXPECT_EQ(first.m_crColor, 0x0000FFu);
  // Both sets start with the user's own choices and gain one entry for each new dataset. A size of
  // 3 at the end means that no two datasets share a nickname or a colour.
  std::set<std::string> nicknames{first.m_sNickname};
  std::set<std::uint32_t> colours{first.m_crColor};
  // Starts at 1 because index 0 is the dataset that was there before, whose nickname and colour
  // are already in the sets.
  for (std::size_t i = 1; i < ids.size(); ++i) {
    const SDataFrameMetadata& metadata = workbook.GetDataset(ids[i])->m_pDataFrame->GetMetadata();
    EXPECT_LE(metadata.m_sNickname.size(), 8u) << metadata.m_sNickname;
    EXPECT_EQ(metadata.m_iColorSourceLevel, SDataFrameMetadata::LEVEL_1);
    nicknames.insert(metadata.m_sNickname);
    colours.insert(metadata.m_crColor);
  }
  EXPECT_EQ(nicknames.size(), 3u);
  EXPECT_EQ(colours.size(), 3u);
  EXPECT_TRUE(workbook.AreFlagsEqualInAllDatasets());
  EXPECT_TRUE(workbook.AreFlagRulesEqualInAllDatasets());
  EXPECT_TRUE(workbook.GetSpy().AreCalculatedColumnsReady());
  // The nicknames come after the move and before the columns are
  // calculated across the workbook.
  const auto& events = receiver->m_asEvents;
  const auto naming = std::find(events.begin(), events.end(), "Assigning dataset nicknames...");
  const auto calculation = std::find(events.begin(), events.end(), "task Calculating columns in workbook");
  // Both events must have been found before their order means anything: a calculation that never
  // ran would stand at end() and still compare as later than the naming.
  ASSERT_NE(naming, events.end());
  ASSERT_NE(calculation, events.end());
  EXPECT_LT(naming, calculation);
  EXPECT_TRUE(receiver->GetTaskStack().empty());
}

TEST(AddDataToWorkbook, ACancelledRequestLeavesTheWorkbookAsItWas) {
  auto receiver = std::make_shared<CReceiver>();
  // This text comes once the first file is read, so a dataset is ready when the user stops. The
  // test shows that it does not reach the workbook and that the two files after it are not
  // started.
  receiver->m_sCancelAt = "File import succeeded";
  CWorkbook workbook;
  const auto results = AddDataToWorkbook(workbook, Request(CWorkbookSettingsAddData::MODE_ADD, RealFiles()), receiver);
  EXPECT_EQ(results->m_sErrorKey, "ERROR_IMPORT_CANCELLED");
  EXPECT_EQ(results->GetStatus(), RESULT_STATUS_CANCELLED);
  EXPECT_TRUE(workbook.GetAllDatasets().empty());
  EXPECT_EQ(results->m_aImportResults.size(), 1u);  // no file after the stop
}

TEST(AddDataToWorkbook, RequestsThatCannotRunGiveTheirKeys) {
  auto receiver = std::make_shared<CReceiver>();
  CWorkbook workbook;
  EXPECT_EQ(AddDataToWorkbook(workbook, Request(CWorkbookSettingsAddData::MODE_ADD, {}), receiver)->m_sErrorKey,
            "ERROR_IMPORT_NO_FILES");
  EXPECT_EQ(AddDataToWorkbook(workbook, Request(CWorkbookSettingsAddData::MODE_APPEND, {}), receiver)->m_sErrorKey,
            "ERROR_IMPORT_NO_FILES");

  CWorkbookSettingsAddData database = Request(CWorkbookSettingsAddData::MODE_ADD, {});
  // The file list is empty here as well, yet the key is another: once a database request is
  // present, even one without items, it decides the path and the files are not asked for.
  database.m_pDatabaseImportRequest = std::make_unique<SDatabaseImportRequest>();
  EXPECT_EQ(AddDataToWorkbook(workbook, database, receiver)->m_sErrorKey,
            "ERROR_DB_IMPORT_NO_DATASETS_IN_LIST_TO_IMPORT");
  // One item takes the request past the check for an empty list. With the connection properties
  // left at their defaults, it then ends at the connecting.
  database.m_pDatabaseImportRequest->m_aItems.push_back(MakeDatasetImportItem("17", "Mast"));
  const CWorkbookSettingsAddData copy(database);  // the database request is copied, not shared
  // Emptied before the copy is used. A copy without a database request of its own would be taken
  // for a request of files and give "ERROR_IMPORT_NO_FILES"; the connection key shows that it has
  // one.
  database.m_pDatabaseImportRequest.reset();
  EXPECT_EQ(AddDataToWorkbook(workbook, copy, receiver)->m_sErrorKey, "ERROR_DB_CONNECTING_TO_DATABASE");
  EXPECT_TRUE(workbook.GetAllDatasets().empty());

  // Opening into a workbook that holds data does nothing.
  AddDataToWorkbook(workbook, Request(CWorkbookSettingsAddData::MODE_ADD, {RealFiles()[1]}), receiver);
  const auto open =
      AddDataToWorkbook(workbook, Request(CWorkbookSettingsAddData::MODE_OPEN, {RealFiles()[0]}), receiver);
  // The status is "none" rather than a failure, and the one dataset added just before is still the
  // only one.
  EXPECT_EQ(open->GetStatus(), RESULT_STATUS_NONE);
  EXPECT_EQ(workbook.GetAllDatasets().size(), 1u);
}

// The request names no target dataset and the workbook is empty, so there is nothing to append to
// and the file becomes a dataset of its own. The status text follows the mode of the request and
// still says "Appending".
TEST(AddDataToWorkbook, ImportsTheFirstFileOfAnAppendAsANewDataset) {
  auto receiver = std::make_shared<CReceiver>();
  CWorkbook workbook;
  const auto results =
      AddDataToWorkbook(workbook, Request(CWorkbookSettingsAddData::MODE_APPEND, {RealFiles()[1]}), receiver);
  EXPECT_TRUE(results->m_sErrorKey.empty());
  EXPECT_EQ(workbook.GetDatasetIDs(false), std::vector<std::string>{"mast_10min_demo"});
  EXPECT_EQ(receiver->m_asTexts.front(), "Appending 'mast_10min_demo.csv'");
}

TEST(AddDataToWorkbook, TheUserConfiguresEachImportedFileAndMayCancel) {
  auto receiver = std::make_shared<CReceiver>();
  CWorkbook workbook;
  AddDataToWorkbook(workbook, Request(CWorkbookSettingsAddData::MODE_ADD, {RealFiles()[0], RealFiles()[1]}), receiver);
  // One pair for each file: the configuration sees a workbook with just the dataset of that file,
  // not the files read before it.
  EXPECT_EQ(receiver->m_aConfigured, (std::vector<std::pair<std::size_t, int>>{{1, 0}, {1, 0}}));

  // From here on the configuration answers with the cancel key. The file's result then counts as
  // cancelled, and so does the whole request, whose only file it is.
  receiver->m_sConfigurationAnswer = "ERROR_IMPORT_CANCELLED";
  CWorkbook other;
  const auto results =
      AddDataToWorkbook(other, Request(CWorkbookSettingsAddData::MODE_ADD, {RealFiles()[1]}), receiver);
  ASSERT_EQ(results->m_aImportResults.size(), 1u);
  EXPECT_EQ(results->m_aImportResults[0].m_iStatus, CModResultsFileImport::STATUS_CANCELLED);
  EXPECT_EQ(results->GetStatus(), RESULT_STATUS_CANCELLED);
  EXPECT_TRUE(other.GetAllDatasets().empty());
}

// Each imported dataset takes the station type its import format tells,
// else the one its columns suggest: masts of speeds at several heights are
// tubular up to 80.1 m and lattice above, remote sensors and modelled
// series take their kind from their format. The configuration that follows
// the import may choose another, which stays.
TEST(AddDataToWorkbook, ImportedDatasetsTakeTheStationTypeTheirFormatOrColumnsTell) {
  const struct {
    const char* m_szFile;
    EDatasetType m_eType;
  } cases[] = {
      {"campbell/toa5_mast_demo.csv", EDatasetType::TMT},       // speeds up to 80 m, format of no kind
      {"generic/mast_10min_demo.csv", EDatasetType::TMT},       // the same, as plain text
      {"nrg/004310_2022-03-17_06.10_000836_meas.txt", EDatasetType::LMT},  // a mast logger's, up to 85 m
      {"import_formats/aq500/sodar.txt", EDatasetType::SODAR},
      {"import_formats/remote_sensing/triton.txt", EDatasetType::SODAR},
      {"import_formats/windcube/windcube2.txt", EDatasetType::LIDAR},
      {"import_formats/remote_sensing/spidar.txt", EDatasetType::LIDAR},
      {"import_formats/modelled_series/vortex.txt", EDatasetType::MDL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szFile);
    CWorkbook workbook;
    AddDataToWorkbook(workbook, Request(CWorkbookSettingsAddData::MODE_ADD, {TestDataPath(c.m_szFile)}),
                      std::make_shared<CReceiver>());
    ASSERT_EQ(workbook.GetAllDatasets().size(), 1u);
    EXPECT_EQ(workbook.GetFirstDataset()->m_pDataFrame->GetMetadata().m_eStationType,
              static_cast<std::int32_t>(c.m_eType));
  }
  auto receiver = std::make_shared<CReceiver>();
  // The table above expects TMT for this same file, so MS at the end can only come from the
  // configuration; a type guessed again after it would bring TMT back.
  receiver->m_configure = [](CDataset& dataset) {
    dataset.m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_eStationType =
        static_cast<std::int32_t>(EDatasetType::MS);
  };
  CWorkbook configured;
  AddDataToWorkbook(configured, Request(CWorkbookSettingsAddData::MODE_ADD, {RealFiles()[1]}), receiver);
  ASSERT_EQ(configured.GetAllDatasets().size(), 1u);
  EXPECT_EQ(configured.GetFirstDataset()->m_pDataFrame->GetMetadata().m_eStationType,
            static_cast<std::int32_t>(EDatasetType::MS));
}

// Reads from a finished dataset the same four values that the receiver records during the
// configuration. The braces fill SShown by position, so the order here, in ConfigureDataset and in
// the struct has to stay the same.
CReceiver::SShown Shown(const CDataset& dataset) {
  const SDataFrameMetadata& metadata = dataset.m_pDataFrame->GetMetadata();
  return {metadata.m_sNickname, metadata.m_iNicknameSourceLevel, metadata.m_crColor, metadata.m_iColorSourceLevel};
}

// The configuration shows the dataset under an automatic nickname and in
// an automatic colour, the ones an import into an empty workbook keeps.
TEST(AddDataToWorkbook, TheConfigurationSeesTheDatasetsNicknameAndColour) {
  auto receiver = std::make_shared<CReceiver>();
  CWorkbook workbook;
  AddDataToWorkbook(workbook, Request(CWorkbookSettingsAddData::MODE_ADD, {RealFiles()[1]}), receiver);
  ASSERT_EQ(workbook.GetAllDatasets().size(), 1u);
  const CReceiver::SShown kept = Shown(*workbook.GetFirstDataset());
  EXPECT_FALSE(kept.m_sNickname.empty());
  // The nickname is compared with itself, so this fixes only the two levels and the colour, which
  // is the one given out when no other is taken. The check after it demands that the configuration
  // showed exactly what the workbook keeps.
  EXPECT_EQ(kept, (CReceiver::SShown{kept.m_sNickname, SDataFrameMetadata::LEVEL_1, utilities::GetMostDistinctColor({}),
                                     SDataFrameMetadata::LEVEL_1}));
  EXPECT_EQ(receiver->m_aShown, std::vector<CReceiver::SShown>{kept});
}

// What the workbook holds after the import is what the set-up among its
// datasets assigns, as without a configuration; only a nickname or colour
// picked during the configuration stays.
TEST(AddDataToWorkbook, TheWorkbookKeepsOnlyTheNicknameAndColourPickedInTheConfiguration) {
  struct SCase {
    const char* m_pWhy;
    std::optional<std::string> m_pNickname;
    std::optional<std::uint32_t> m_pColor;
  };
  const SCase cases[] = {
      {"nothing picked", std::nullopt, std::nullopt},
      {"nickname picked", "Mast A", std::nullopt},
      {"colour picked", std::nullopt, 0x00FF00u},
  };
  // Beside a dataset whose colour is the first automatic one, the new one's
  // automatic colour is another than the configuration showed.
  const std::uint32_t taken = utilities::GetMostDistinctColor({});
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_pWhy);
    // Both runs of a case take the same steps, so a difference between them comes from the
    // receiver alone. The first file is added without a receiver, which leaves a single entry in
    // m_aShown, that of the second file.
    const auto Import = [](const std::shared_ptr<CReceiver>& receiver, CWorkbook& workbook) {
      AddDataToWorkbook(workbook, Request(CWorkbookSettingsAddData::MODE_ADD, {RealFiles()[0]}), nullptr);
      workbook.GetFirstDataset()->m_pDataFrame->GetMetadataForWriting(TestWriteKey())
          .SetColor(utilities::GetMostDistinctColor({}), SDataFrameMetadata::SET_EXPLICITLY);
      AddDataToWorkbook(workbook, Request(CWorkbookSettingsAddData::MODE_ADD, {RealFiles()[1]}), receiver);
      // The dataset belongs to the workbook passed in, so the pointer is good only while that
      // workbook lives. The callers assert that it is not null before they read from it.
      return workbook.GetDataset("mast_10min_demo");
    };
    CWorkbook unconfigured;
    const CDataset* plain = Import(nullptr, unconfigured);
    auto receiver = std::make_shared<CReceiver>();
    receiver->m_pChosenNickname = c.m_pNickname;
    receiver->m_pChosenColor = c.m_pColor;
    CWorkbook configured;
    const CDataset* dataset = Import(receiver, configured);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(dataset, nullptr);
    ASSERT_EQ(receiver->m_aShown.size(), 1u);
    // The file is configured apart from the target's datasets, so it is shown in the first
    // automatic colour although the target already uses it.
    EXPECT_EQ(receiver->m_aShown[0].m_crColor, taken);

    const CReceiver::SShown automatic = Shown(*plain);
    EXPECT_NE(automatic.m_crColor, taken);
    const CReceiver::SShown kept = Shown(*dataset);
    // With "Mast A" picked, that name has to stay; with no pick, the nickname has to be the one
    // the run without a receiver gave.
    EXPECT_EQ(kept.m_sNickname, c.m_pNickname.value_or(automatic.m_sNickname));
    EXPECT_EQ(kept.m_iNicknameLevel, c.m_pNickname ? SDataFrameMetadata::SET_EXPLICITLY : automatic.m_iNicknameLevel);
    EXPECT_EQ(kept.m_iColorLevel, c.m_pColor ? SDataFrameMetadata::SET_EXPLICITLY : SDataFrameMetadata::LEVEL_1);
    if (c.m_pColor) {
      EXPECT_EQ(kept.m_crColor, *c.m_pColor);
    } else {
      // Without a pick, the colour seen in the configuration must not survive the move, since the
      // dataset beside it already has that colour.
      EXPECT_NE(kept.m_crColor, taken);
    }
  }
}

// The configuration dialog of the import may give the dataset its pressure
// column: the warning that the air density uses the standard atmosphere's
// pressure is decided after it, and the density then reads the barometer.
TEST(AddDataToWorkbook, TheStandardPressureWarningFollowsTheConfiguration) {
  const auto importGeneric = [](const std::function<void(CDataset&)>& configure, CWorkbook& workbook) {
    auto receiver = std::make_shared<CReceiver>();
    receiver->m_configure = configure;
    const auto results =
        AddDataToWorkbook(workbook, Request(CWorkbookSettingsAddData::MODE_ADD, {RealFiles()[1]}), receiver);
    EXPECT_EQ(results->m_aImportResults.size(), 1u);
    // The count above is only expected, as a gtest assertion returns no value and would not
    // compile in a lambda that returns a bool. at(0) therefore guards the empty list by throwing.
    const auto& warnings = results->m_aImportResults.at(0).m_aWarnings;
    return std::any_of(warnings.begin(), warnings.end(), [](const SErrorOrWarningMessage& warning) {
      return warning.m_sKey == "WARNING_IMPORT_AIR_DENSITY_FROM_STANDARD_PRESSURE";
    });
  };
  const auto density = [](const CWorkbook& workbook) {
    const CDataColumn* column = workbook.GetFirstDataset()->m_pDataFrame->FindColumnByID("Air Density");
    return column != nullptr ? column->GetValues() : std::vector<float>{};
  };
  CWorkbook standard;
  // The braces make an empty function, which the receiver skips, so this run shows the import
  // without any edit.
  EXPECT_TRUE(importGeneric({}, standard)) << "the barometer comes as another quantity";

  // What the dialog applies when the user makes P2m a pressure in mbar.
  const auto makePressure = [](CDataset& dataset) {
    // Applies one change at a time: the common fields are filled first, `item` then sets the
    // single property to change, and the changer applies it to the dataset at once.
    const auto edit = [&dataset](const std::function<void(CModSettingsConfigChange&)>& item) {
      CModSettingsConfigChange settings;
      settings.Reset(&dataset, true);
      SColumnEdit column;
      // The old and the new ID are the same, so the edit does not rename the column, and later
      // lookups still find "P2m".
      column.m_idOld = "P2m";
      column.m_idNew = "P2m";
      settings.m_aColumnEdits.push_back(std::move(column));
      settings.m_eEditMode = CModSettingsConfigChange::SINGLE_COLUMN_EDIT;
      settings.m_iSessionStep = kSessionStepClose;
      item(settings);
      CDatasetChanger changer(dataset);
      // A failed assertion leaves only this lambda: the test is marked as failed, but the import
      // around it goes on.
      ASSERT_NE(changer.ApplyModification(settings, {}), nullptr);
    };
    // Two modifications in a row, the type before the units, so that the millibars are set on a
    // column that is already a pressure.
    edit([](CModSettingsConfigChange& s) { s.m_pColumnType = ToCode(EMeasurementType::PRES); });
    edit([](CModSettingsConfigChange& s) { s.m_pUnits = SUnits{ToCode(EUnit::MILLIBARS), {}}; });
  };
  CWorkbook measured;
  EXPECT_FALSE(importGeneric(makePressure, measured));
  // Confirms that the edit took hold, so that the missing warning is explained by a pressure
  // column and not by something else.
  ASSERT_EQ(measured.GetFirstDataset()->m_pDataFrame->FindColumnByID("P2m")->GetMeasurementType(),
            EMeasurementType::PRES);
  // Both runs read the same file and differ only in the edit of P2m, so a change in the density
  // values comes from the pressure used.
  EXPECT_NE(density(measured), density(standard)) << "the density reads the barometer";
}

}  // namespace
