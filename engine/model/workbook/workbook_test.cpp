/*
 * Tests CWorkbook from two sides: its dataset list held in memory and its binary record. The
 * in-memory tests fill a workbook through Add and then check naming, lookups, moves between
 * workbooks and the long-term reference selection. The record tests either save a workbook and
 * load it into a fresh one, or build bytes by hand with RecordStart and AppendTimePoint, so that a
 * change in field order or width shows up as a mismatch. The last test feeds text streams to the
 * check of the file header that precedes the binary part.
 */
#include "engine/model/workbook/workbook.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::AddColumn;
using aeolyx_engine_lib::testing::AppendBytes;
using aeolyx_engine_lib::testing::AppendText;
using aeolyx_engine_lib::testing::kTenMinutes;
using aeolyx_engine_lib::testing::LoadBinary;
using aeolyx_engine_lib::testing::SaveBinary;
using aeolyx_engine_lib::testing::SetGrid;
using aeolyx_engine_lib::testing_support::T;

// The text that AppendTimePoint writes after the ticks. It belongs to an invalid time point as
// well, as EmptyWorkbookBytes expects.
constexpr const char* kEpoch = "1970-01-01T00:00";

// The database link is created just for a non-empty key, so a test that passes no key gets a
// dataset that cannot clash on one.
std::unique_ptr<CDataset> MakeDataset(const std::string& id, const std::string& databaseKey = "") {
  auto dataset = std::make_unique<CDataset>();
  dataset->m_sDatasetID = id;
  if (!databaseKey.empty()) {
    dataset->m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>();
    dataset->m_pDatabaseLink->m_sDatabaseKey = databaseKey;
  }
  return dataset;
}

// The workbook takes ownership on success and the returned pointer merely refers to its dataset.
// If the workbook refuses, the result is nullptr and the dataset dies with the local pointer here;
// a test that needs the refused dataset must call AddDataset itself.
CDataset* Add(CWorkbook& workbook, const std::string& id, const std::string& databaseKey = "") {
  std::unique_ptr<CDataset> dataset = MakeDataset(id, databaseKey);
  return workbook.AddDataset(dataset);
}

void AppendTimePoint(std::string& bytes, bool valid, std::int64_t ticks) {
  AppendBytes(bytes, static_cast<std::uint8_t>(valid));
  AppendBytes(bytes, ticks);
  AppendText(bytes, kEpoch);
}

// A record of the given schema with no datasets and no adjustments; the
// caller appends what that schema holds after them.
std::string RecordStart(std::uint16_t schema) {
  std::string bytes;
  AppendBytes(bytes, schema);
  // The dataset count comes first, the adjustment count second. RefusedRecords writes the same
  // start by hand to put a 1 in the second place.
  AppendBytes(bytes, std::uint64_t{0});
  AppendBytes(bytes, std::uint64_t{0});
  return bytes;
}

// The suffix search ignores case: the third request, "Mast", clashes with "Mast", then "Mast (1)"
// clashes with the existing "mast (1)", so it ends at "Mast (2)". The spelling of the request is
// kept.
TEST(Workbook, UniqueDatasetIDsIgnoreCaseAndCleanTheRequest) {
  CWorkbook workbook;
  EXPECT_EQ(Add(workbook, "Mast")->m_sDatasetID, "Mast");
  EXPECT_EQ(Add(workbook, "mast")->m_sDatasetID, "mast (1)");
  EXPECT_EQ(Add(workbook, "Mast")->m_sDatasetID, "Mast (2)");
  // These two occupy the fallback name and its first suffix, so a request with nothing usable in
  // it must come out as "Dataset (2)".
  Add(workbook, "Dataset");
  Add(workbook, "Dataset (1)");
  Add(workbook, "Mast [7]");

  // Outer blanks and punctuation are stripped and an inner tab is dropped. An ID that already ends
  // in a bracketed number has that number counted up, "Mast [7]" to "Mast [8]", instead of gaining
  // a second suffix.
  const struct {
    const char* requested;
    const char* expected;
  } cases[] = {
      {"  ==Mast--", "Mast (3)"},
      {"***", "Dataset (2)"},
      {"", "Dataset (2)"},
      {"-", "Dataset (2)"},
      {"Mast [7]", "Mast [8]"},
      {"_Lidar\t2_", "Lidar2"},
      {"--North--", "North"},
      {"M\xFCller", "Dataset (2)"},  // not UTF-8
      {"Sodar.", "Sodar"},
  };
  // Asking for a unique ID reserves nothing: several rows expect the same "Dataset (2)", which
  // holds because no dataset is added between the calls.
  for (const auto& c : cases) {
    EXPECT_EQ(workbook.MakeUniqueDatasetID(c.requested), c.expected) << c.requested;
  }
}

// Availability is judged without regard to case, while GetDataset and GetIndexOfDataset want the
// exact spelling. "MAST" is therefore both unavailable as a new ID and not found as an existing
// one.
TEST(Workbook, AvailabilityAndLookups) {
  CWorkbook workbook;
  Add(workbook, "Mast");
  Add(workbook, "Lidar")->m_bActive = false;
  // No dataset has this ID; it is refused for its own sake, as is the blank one on the next line.
  EXPECT_FALSE(workbook.IsDatasetIDAvailable("*"));
  EXPECT_FALSE(workbook.IsDatasetIDAvailable(" \t "));
  EXPECT_FALSE(workbook.IsDatasetIDAvailable("MAST"));
  EXPECT_TRUE(workbook.IsDatasetIDAvailable("Sodar"));
  // The first argument is the present ID of the dataset being renamed. Its own name does not block
  // it, so a change of case or outer blanks passes, but "lidar" clashes with another dataset.
  EXPECT_TRUE(workbook.IsValidNewDatasetID("Mast", " Mast "));
  EXPECT_TRUE(workbook.IsValidNewDatasetID("Mast", "MAST"));
  EXPECT_FALSE(workbook.IsValidNewDatasetID("Mast", "lidar"));
  EXPECT_FALSE(workbook.IsValidNewDatasetID("Mast", "  "));

  EXPECT_EQ(workbook.GetDataset("MAST"), nullptr);
  EXPECT_EQ(workbook.GetDataset(""), nullptr);
  EXPECT_EQ(workbook.GetIndexOfDataset("Lidar"), 1);
  EXPECT_EQ(workbook.GetIndexOfDataset("lidar"), -1);
  EXPECT_EQ(workbook.GetFirstDataset()->m_sDatasetID, "Mast");
  // With true the list is limited to active datasets, and Lidar was switched off above.
  EXPECT_EQ(workbook.GetDatasetIDs(true), std::vector<std::string>{"Mast"});
  // Unknown IDs are skipped without leaving a nullptr in the result, and the order follows the
  // request, not the workbook: Lidar comes first although Mast was added first.
  EXPECT_EQ(workbook.GetDatasets({"Lidar", "None", "Mast"}).size(), 2u);
  EXPECT_EQ(workbook.GetDatasets({"Lidar", "None", "Mast"}).front()->m_sDatasetID, "Lidar");
  EXPECT_EQ(workbook.GetAllDatasets().size(), 2u);
  EXPECT_EQ(workbook.GetDataset("Mast")->m_pWorkbook, &workbook);
  EXPECT_TRUE(workbook.AreFlagsEqualInAllDatasets());
  EXPECT_TRUE(workbook.AreFlagRulesEqualInAllDatasets());
  // One rule in one dataset is enough to make the rule sets unequal.
  workbook.GetDataset("Lidar")->m_flagRuleManager.m_aRules.emplace_back();
  EXPECT_FALSE(workbook.AreFlagRulesEqualInAllDatasets());
}

TEST(Workbook, ColumnsAreFoundByKeyInTheirRevision) {
  CWorkbook workbook;
  CDataset* dataset = Add(workbook, "Mast");
  SetGrid(*dataset->m_pDataFrame, "2020-01-01T00:00:00", kTenMinutes, 6);
  AddColumn(*dataset->m_pDataFrame, "Speed 80", 3, 1, 80.0f);
  // The middle part of the key names a revision; empty means the dataset's current frame.
  EXPECT_NE(workbook.GetDataColumn(TriKey("Mast", "", "Speed 80")), nullptr);
  EXPECT_EQ(workbook.GetDataColumn(TriKey("Mast", "rev1", "Speed 80")), nullptr);  // no such revision
  EXPECT_EQ(workbook.GetDataColumn(TriKey("MAST", "", "Speed 80")), nullptr);
  EXPECT_EQ(workbook.GetDataColumns({TriKey("Mast", "", "Speed 80"), TriKey("Mast", "", "None")}).size(), 1u);

  CRevision revision;
  revision.SnapshotFrame(*dataset->m_pDataFrame, true);
  dataset->m_revisionStack.Push(revision);
  // The ID is read from the stack after the push, not from the local revision.
  const std::string id = dataset->m_revisionStack.m_aRevisions.back().m_idRevision;
  EXPECT_NE(workbook.GetDataColumn(TriKey("Mast", id, "Speed 80")), nullptr);
  // Three bytes cannot be read as a frame. The lookup must answer nullptr for such a snapshot and
  // must not let an exception out.
  CRevision damaged;
  damaged.m_frameSnapshot = std::vector<std::uint8_t>{1, 2, 3};
  damaged.m_bHasValues = true;
  dataset->m_revisionStack.Push(damaged);
  EXPECT_EQ(workbook.GetDataColumn(TriKey("Mast", dataset->m_revisionStack.m_aRevisions.back().m_idRevision,
                                          "Speed 80")),
            nullptr);
}

// A database key may occur once in a workbook, whatever the dataset IDs are. A refused dataset
// stays with whoever offered it, both for a single add and for a move of a whole list.
TEST(Workbook, DatabaseKeysAreAddedOnceAndMovesKeepTheRefused) {
  CWorkbook workbook;
  ASSERT_NE(Add(workbook, "A", "key-1"), nullptr);
  std::unique_ptr<CDataset> duplicate = MakeDataset("B", "key-1");
  EXPECT_EQ(workbook.AddDataset(duplicate), nullptr);
  ASSERT_NE(duplicate, nullptr);  // the caller still owns it
  EXPECT_EQ(workbook.m_apDatasets.size(), 1u);

  // Each dataset takes a different path: "a" clashes with "A" by name and is renamed, "X" clashes
  // by key and is refused, "C" moves unchanged. The returned IDs are the ones in the target, hence
  // "a (1)".
  CWorkbook source;
  Add(source, "a");
  Add(source, "X", "key-1");
  Add(source, "C", "key-2");
  EXPECT_EQ(workbook.MoveDatasetsFrom(source), (std::vector<std::string>{"a (1)", "C"}));
  ASSERT_EQ(source.m_apDatasets.size(), 1u);
  EXPECT_EQ(source.m_apDatasets.front()->m_sDatasetID, "X");
  // The back pointer must follow the move, or the dataset would still point at the source
  // workbook.
  EXPECT_EQ(workbook.GetDataset("a (1)")->m_pWorkbook, &workbook);
}

// SetLongTermReferenceDatasets returns whether the selection changed. The order of the request
// does not matter: the same two IDs swapged round count as no change.
TEST(Workbook, ReferenceDatasetsAndTheirAddenda) {
  CWorkbook workbook;
  Add(workbook, "Mast");
  Add(workbook, "ERA5");
  Add(workbook, "MERRA2");
  EXPECT_TRUE(workbook.SetLongTermReferenceDatasets({"MERRA2", "ERA5"}, false));
  EXPECT_EQ(workbook.GetLongTermReferenceDatasetIDs(), (std::vector<std::string>{"ERA5", "MERRA2"}));
  EXPECT_FALSE(workbook.SetLongTermReferenceDatasets({"ERA5", "MERRA2"}, false));
  // The first call did change the selection, but with false as its second argument it leaves the
  // workbook unmarked. The call with true below sets both the chosen switch and the modified
  // state.
  EXPECT_FALSE(workbook.m_bWorkbookChangedSinceLastFileSave);
  EXPECT_TRUE(workbook.SetLongTermReferenceDatasets({"ERA5"}, true));
  EXPECT_TRUE(workbook.m_bLongTermReferenceDatasetsChosen);
  EXPECT_TRUE(workbook.IsModified());
  EXPECT_FALSE(workbook.IsLongTermReferenceDataset("MERRA2"));
  EXPECT_EQ(workbook.m_mapDatasetAddenda.size(), 2u);  // cleared, not erased

  // Index 1 is ERA5. Erasing straight from the vector bypasses the workbook, so its addendum goes
  // only when ReactToChangeInListOfDatasets is called. The one left is MERRA2's, which is no
  // longer a reference, so the ID list is empty.
  workbook.m_apDatasets.erase(workbook.m_apDatasets.begin() + 1);
  workbook.ReactToChangeInListOfDatasets();
  EXPECT_EQ(workbook.m_mapDatasetAddenda.size(), 1u);
  EXPECT_TRUE(workbook.GetLongTermReferenceDatasetIDs().empty());

  STimePoint start{true, 42};
  EXPECT_TRUE(workbook.SetLongTermDataStart(start));
  EXPECT_FALSE(workbook.SetLongTermDataStart(start));
}

// Preferences whose ignore switch a test can flip between two workbooks. The date is a fixed 77
// ticks, easy to recognise in the result.
class CIgnoreBeforePreferences final : public IEngineLibUserPreferences {
 public:
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {"Product", "1.0", 0}; }
  bool GetIgnoreLTALTDataBefore() const override { return m_bIgnore; }
  SDateTime GetIgnoreLTALTDataBeforeDate() const override { return SDateTime::FromTicks(77); }
  bool m_bIgnore = false;
};

// The preference is read when a workbook is constructed, so each expectation builds a new one
// after the switch is set.
TEST(Workbook, LongTermStartFollowsTheIgnorePreference) {
  CIgnoreBeforePreferences preferences;
  SetUserPreferences(&preferences);
  EXPECT_FALSE(CWorkbook().m_tLongTermDataStart.m_bValid);
  preferences.m_bIgnore = true;
  EXPECT_EQ(CWorkbook().m_tLongTermDataStart, (STimePoint{true, 77}));
  // The preferences live on this test's stack; the global pointer must be reset before they go, or
  // later tests would construct workbooks through a dangling pointer.
  SetUserPreferences(nullptr);
  // Serial numbers rise by one per construction, so no other workbook may be made between these
  // two.
  const CWorkbook first;
  const CWorkbook second;
  EXPECT_EQ(second.m_nSerialNumber, first.m_nSerialNumber + 1);
}

// After the two counts, schema 17 holds the number of addenda, the chosen switch and two time
// points. Comparing whole strings pins the order and width of each field.
TEST(WorkbookRecord, EmptyWorkbookBytes) {
  std::string expected = RecordStart(17);
  AppendBytes(expected, std::uint64_t{0});
  AppendBytes(expected, std::uint8_t{0});
  AppendTimePoint(expected, false, 0);
  AppendTimePoint(expected, false, 0);
  EXPECT_EQ(SaveBinary(CWorkbook()), expected);
}

TEST(WorkbookRecord, RoundTripInMemory) {
  CWorkbook workbook;
  CDataset* mast = Add(workbook, "Mast");
  SetGrid(*mast->m_pDataFrame, "2020-01-01T00:00:00", kTenMinutes, 6);
  // One value differs from what the column was filled with, so the check after loading proves that
  // the values themselves were stored.
  AddColumn(*mast->m_pDataFrame, "Speed 80", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey())[2] = 7.5f;
  mast->m_sText = "older text";
  mast->m_esUserNotes.AddEvent("checked", T("2021-02-03T04:05"));
  CFlagRuleDefinition rule;
  rule.m_idFlag = "Icing";
  rule.SetColumnsToFlag({"Speed 80"});
  mast->m_flagRuleManager.AddRule(rule);
  Add(workbook, "ERA5")->m_bActive = false;
  workbook.SetLongTermReferenceDatasets({"ERA5"}, true);
  // Set to a value that the default cannot supply, so the end time must come from the record.
  workbook.SetLongTermDataEnd(STimePoint{true, 123456789});

  const std::string bytes = SaveBinary(workbook);
  CWorkbook read;
  LoadBinary(read, bytes);
  EXPECT_EQ(read.GetDatasetIDs(false), (std::vector<std::string>{"Mast", "ERA5"}));
  EXPECT_EQ(read.GetDatasetIDs(true), std::vector<std::string>{"Mast"});
  const CDataset* readMast = read.GetDataset("Mast");
  EXPECT_EQ(readMast->m_pWorkbook, &read);
  EXPECT_EQ(readMast->m_sText, "older text");
  EXPECT_TRUE(readMast->m_esUserNotes == mast->m_esUserNotes);
  EXPECT_TRUE(readMast->m_flagRuleManager == mast->m_flagRuleManager);
  const CDataColumn* speed = read.GetDataColumn(TriKey("Mast", "", "Speed 80"));
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->GetValues()[2], 7.5f);
  EXPECT_TRUE(read.IsLongTermReferenceDataset("ERA5"));
  EXPECT_TRUE(read.m_bLongTermReferenceDatasetsChosen);
  EXPECT_EQ(read.m_tLongTermDataEnd, (STimePoint{true, 123456789}));
  // Saving the loaded workbook again must give identical bytes, which also covers stored fields
  // without an expectation of their own.
  EXPECT_EQ(SaveBinary(read), bytes);
}

TEST(WorkbookRecord, DatasetIDsThatDifferInCaseLoadApart) {
  CWorkbook workbook;
  Add(workbook, "Mast");
  // Assigning the field directly avoids the renaming that AddDataset would do. On loading, the
  // first dataset keeps its ID and the later one gets the suffix.
  Add(workbook, "Other")->m_sDatasetID = "MAST";  // as an older program could write
  CWorkbook read;
  LoadBinary(read, SaveBinary(workbook));
  EXPECT_EQ(read.GetDatasetIDs(false), (std::vector<std::string>{"Mast", "MAST (1)"}));
}

TEST(WorkbookRecord, OlderSchemas) {
  // Schema 14: the reference IDs and the chosen switch.
  std::string bytes = RecordStart(14);
  // The count of IDs, then the IDs themselves; this schema has no addenda, so loading must turn
  // each ID into a reference entry.
  AppendBytes(bytes, std::uint64_t{2});
  AppendText(bytes, "ERA5");
  AppendText(bytes, "MERRA2");
  AppendBytes(bytes, std::uint8_t{1});
  CWorkbook fourteen;
  LoadBinary(fourteen, bytes);
  EXPECT_TRUE(fourteen.IsLongTermReferenceDataset("ERA5"));
  EXPECT_TRUE(fourteen.IsLongTermReferenceDataset("MERRA2"));
  EXPECT_TRUE(fourteen.m_bLongTermReferenceDatasetsChosen);
  // The record ends before any time point, so the end stays invalid.
  EXPECT_FALSE(fourteen.m_tLongTermDataEnd.m_bValid);

  CWorkbook thirteen;
  // Schema 13 stops after the two counts. Loading must not try to read reference data beyond them.
  LoadBinary(thirteen, RecordStart(13));
  EXPECT_TRUE(thirteen.m_mapDatasetAddenda.empty());

  // Schema 15 with an addendum of schema 0, which carries a date range.
  bytes = RecordStart(15);
  // One addendum: its dataset ID, its own schema number, the reference switch and then the range.
  AppendBytes(bytes, std::uint64_t{1});
  AppendText(bytes, "ERA5");
  AppendBytes(bytes, std::uint16_t{0});
  AppendBytes(bytes, std::uint8_t{1});
  CDateRange range(T("2020-01-01T00:00"), T("2021-01-01T00:00"));
  // The range is written by its own save, so this test does not depend on how a range is laid out.
  std::string rangeBytes = SaveBinary(COptionalDateRange(range));
  bytes += rangeBytes;
  AppendBytes(bytes, std::uint8_t{0});
  CWorkbook fifteen;
  LoadBinary(fifteen, bytes);
  EXPECT_TRUE(fifteen.IsLongTermReferenceDataset("ERA5"));
}

TEST(WorkbookRecord, RefusedRecords) {
  // Loads into a fresh workbook and expects an exception whose text is exactly the key. An
  // exception of another type is not caught here and fails the test.
  const auto expectKey = [](const std::string& bytes, const char* key) {
    CWorkbook workbook;
    try {
      LoadBinary(workbook, bytes);
      ADD_FAILURE() << key << " was not thrown";
    } catch (const callbacks::general_exception& exception) {
      EXPECT_STREQ(exception.what(), key);
    }
  };
  // One above the 17 that SaveBinary writes, and refused on the number alone.
  expectKey(RecordStart(18), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");

  // The workbook's schema is accepted here; it is the addendum's own schema, 2, that is too
  // recent. Both levels report the same key.
  std::string bytes = RecordStart(17);
  AppendBytes(bytes, std::uint64_t{1});
  AppendText(bytes, "ERA5");
  AppendBytes(bytes, std::uint16_t{2});
  expectKey(bytes, "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");

  // Built by hand because RecordStart fixes the adjustment count at 0.
  bytes.clear();
  AppendBytes(bytes, std::uint16_t{17});
  AppendBytes(bytes, std::uint64_t{0});
  AppendBytes(bytes, std::uint64_t{1});
  // Room for one adjustment's record; the model alone has no maker of
  // adjustments to read it into.
  bytes.append(18, '\0');
  expectKey(bytes, "ERROR_OPEN_LONG_TERM_ADJUSTMENTS_NOT_SUPPORTED");
}

// The lines are the magic text, a version of three parts and the format number, each closed by a
// line break. The number is compared by value, so "0007" equals 7, but trailing letters as in "7a"
// are refused. What follows the third line is not looked at.
TEST(WorkbookFileHeader, AcceptsOnlyThreeValidLines) {
  SWorkbookFileHeader expected;
  expected.m_sMagicText = "AEOLYX WORKBOOK";
  expected.m_usFormatNumber = 7;
  const struct {
    const char* text;
    bool accepted;
  } cases[] = {
      {"AEOLYX WORKBOOK\n5.2.10\n7\nbinary", true},
      {"AEOLYX WORKBOOK\n5.2.10\n0007\n", true},
      {"AEOLYX WORKBOOK\n1.2\n7\n", false},
      {"AEOLYX WORKBOOK\n5.2.10\n7a\n", false},
      {"AEOLYX WORKBOOK\n5.2.10\n8\n", false},
      {"AEOLYX WORKBOOK\n5.2.10\n\n", false},
      {"AEOLYX WORKBOOKS\n5.2.10\n7\n", false},
      {"AEOLYX WORK", false},
      {"AEOLYX WORKBOOK\n5.2.10", false},
      {"AEOLYX WORKBOOK\n1234567890.1234567890.1234567890\n7\n", false},
      {"", false},
  };
  for (const auto& c : cases) {
    std::istringstream stream(c.text);
    // Without clearing this bit first, each read in ReadFileHeader would fail and even the valid
    // rows would be refused.
    stream.setstate(std::ios::failbit);  // the check starts afresh
    const std::unique_ptr<SWorkbookFileHeader> header = CWorkbook::ReadFileHeader(stream, expected);
    EXPECT_EQ(header != nullptr, c.accepted) << c.text;
    if (header) {
      EXPECT_EQ(header->m_sMagicText, expected.m_sMagicText);
      EXPECT_EQ(header->m_sVersionText, "5.2.10");
      // The format number in the text is checked against the expected 7 but is not carried into
      // the returned header.
      EXPECT_EQ(header->m_usFormatNumber, 0);
    }
  }
}

}  // namespace
