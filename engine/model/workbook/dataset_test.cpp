#include "engine/model/workbook/dataset.h"

#include <gtest/gtest.h>

#include <cereal/details/helpers.hpp>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/workbook/linked_record_facts.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"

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

class CDiskLimitPreferences final : public IEngineLibUserPreferences {
 public:
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {"Product", "1.0", 0}; }
  float GetUndoStorageLimitDiskInMB() const override { return m_fLimitInMB; }
  float m_fLimitInMB = -1.0f;
};

class DatasetTest : public ::testing::Test {
 protected:
  DatasetTest() {
    m_dataset.m_sDatasetID = "Mast";
    SetGrid(*m_dataset.m_pDataFrame, "2020-01-01T00:00:00", kTenMinutes, 100);
    AddColumn(*m_dataset.m_pDataFrame, "Speed 80", 3, 1, 80.0f);
  }

  // A revision that keeps the current frame (with its values), pushed as
  // the top; then the current frame's values change.
  void PushRevision(float newValue) {
    CRevision revision;
    revision.SnapshotFrame(*m_dataset.m_pDataFrame, true);
    m_dataset.m_revisionStack.Push(revision);
    m_dataset.m_pDataFrame->FindColumnByID("Speed 80")->GetValuesForWriting(TestWriteKey()).assign(100, newValue);
  }

  CDataset m_dataset;
};

TEST_F(DatasetTest, NewDatasetDefaults) {
  const CDataset dataset;
  EXPECT_TRUE(dataset.m_bActive);
  EXPECT_TRUE(dataset.m_sDatasetID.empty());
  EXPECT_TRUE(dataset.m_revisionStack.m_aRevisions.empty());
  EXPECT_FALSE(dataset.IsModified());
  EXPECT_EQ(dataset.m_pDataFrame->GetDataset(), &dataset);
  EXPECT_EQ(dataset.m_pWorkbook, nullptr);
  EXPECT_TRUE(dataset.HasRevision(""));
  EXPECT_FALSE(dataset.HasRevision("rev1"));
  const CDataset next;
  EXPECT_EQ(next.m_nSerialNumber, dataset.m_nSerialNumber + 1);
}

TEST_F(DatasetTest, ModifiedUntilSavedAndByTheDatabaseLink) {
  PushRevision(2.0f);
  EXPECT_TRUE(m_dataset.IsModified());
  m_dataset.m_revisionStack.MarkAsSaved();
  EXPECT_FALSE(m_dataset.IsModified());
  EXPECT_EQ(m_dataset.GetNumberOfRevisionsInDatabase(), 0);  // no link

  // An undone revision and a new one take the same ID but not the GUID.
  const std::string id = m_dataset.m_revisionStack.m_aRevisions.back().m_idRevision;
  m_dataset.m_revisionStack.m_aRevisions.pop_back();
  PushRevision(3.0f);
  EXPECT_EQ(m_dataset.m_revisionStack.m_aRevisions.back().m_idRevision, id);
  EXPECT_TRUE(m_dataset.IsModified());

  m_dataset.m_revisionStack.MarkAsSaved();
  const std::vector<std::string> exported = m_dataset.m_revisionStack.GetRevisionGUIDs();
  PushRevision(4.0f);
  m_dataset.m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>();
  m_dataset.m_pDatabaseLink->m_connectionProperties.m_sDatasource = "wind";
  EXPECT_EQ(m_dataset.GetNumberOfRevisionsInDatabase(), 0) << "the link holds no revision";
  m_dataset.m_pDatabaseLink->m_asRevisionsInDatabase = exported;
  EXPECT_EQ(m_dataset.GetNumberOfRevisionsInDatabase(), 1);
  EXPECT_TRUE(m_dataset.IsChangedSinceExport());
  EXPECT_EQ(m_dataset.GetDBConnectionProperties().m_sDatasource, "wind");

  CDataset linked;
  linked.m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>();
  EXPECT_FALSE(linked.IsModified());
  linked.m_pDatabaseLink->m_bChanged = true;
  EXPECT_TRUE(linked.IsModified());
  linked.DisconnectFromDatabase();
  EXPECT_EQ(linked.m_pDatabaseLink, nullptr);
  EXPECT_TRUE(linked.GetDBConnectionProperties().m_sDatasource.empty());
}

// The link's database is what its connection names, not the
// connection's name or description.
TEST_F(DatasetTest, LinkToADatabaseDatasetNeedsAConnectionToTheSameDatabase) {
  SDBConnectionProperties connection;
  connection.m_sName = "Archive";
  connection.m_sDatasource = "wind";
  SDBConnectionProperties unnamed = connection;
  unnamed.m_sName.clear();
  SDBConnectionProperties other = connection;
  other.m_sDatasource = "solar";
  SDBConnectionProperties readElsewhere = connection;
  readElsewhere.m_sFilePath = "/elsewhere/archive.xml";
  readElsewhere.m_iVersion = 1;
  // The link keeps no password; the user's saved connection has one.
  SDBConnectionProperties withPassword = connection;
  withPassword.m_sPassword = "enciphered";
  SDBConnectionProperties renamed = connection;
  renamed.m_sName = "Archive, renamed";
  renamed.m_sDescription = "edited";
  SDBConnectionProperties otherUser = connection;
  otherUser.m_sUserName = "reviewer";
  const std::vector<std::string> ids = {"D-1", "D-7"};
  struct SCase {
    std::string key;  // empty: no link
    bool linked;
    SDBConnectionProperties asked;
    std::vector<std::string> ids;
    bool expected;
    // What the link recorded and the connection reached: nothing known for
    // an older link or where no connection is open.
    SReachedDatabase recorded{};
    SReachedDatabase reached{};
  };
  const SReachedDatabase wind{"db via TCP/IP", "wind", "analyst"};
  const SReachedDatabase moved{"db via TCP/IP", "solar", "analyst"};
  const SCase cases[] = {
      {"D-7", true, connection, ids, true},
      {"D-7", true, readElsewhere, ids, true},
      {"D-7", true, withPassword, ids, true},
      {"D-2", true, connection, ids, false},
      {"d-7", true, connection, ids, false},
      {"D-7", true, other, ids, false},
      {"D-7", true, renamed, ids, true},
      {"D-7", true, otherUser, ids, false},
      {"D-7", true, connection, {}, false},
      {"", true, connection, {"D-1", ""}, false},
      {"D-7", false, connection, ids, false},
      {"D-7", true, connection, ids, true, wind, wind},
      {"D-7", true, connection, ids, false, wind, moved},
      // Another string whose driver reports every name the link recorded
      // is the way back to the record; the export still checks the record.
      {"D-7", true, other, ids, true, wind, wind},
      {"D-7", true, other, ids, false, wind, moved},
      {"D-7", true, connection, ids, true, {}, moved},
      {"D-7", true, connection, ids, true, wind, {}},
  };
  for (const auto& c : cases) {
    CDataset dataset;
    if (c.linked) {
      dataset.m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>();
      dataset.m_pDatabaseLink->m_sDatabaseKey = c.key;
      dataset.m_pDatabaseLink->m_connectionProperties = connection;
      dataset.m_pDatabaseLink->m_reachedDatabase = c.recorded;
    }
    EXPECT_EQ(dataset.IsLinkedToDatabaseDataset(c.asked, c.reached, c.ids), c.expected)
        << c.key << " " << c.recorded.m_sDatabase << " " << c.reached.m_sDatabase;
  }
  // Without a name the connection is none the user saved.
  CDataset unnamedLink;
  unnamedLink.m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>();
  unnamedLink.m_pDatabaseLink->m_sDatabaseKey = "D-1";
  unnamedLink.m_pDatabaseLink->m_connectionProperties = unnamed;
  EXPECT_FALSE(unnamedLink.IsLinkedToDatabaseDataset(unnamed, {}, ids));
}

TEST_F(DatasetTest, FramesOfRevisionsAreBuiltOnce) {
  EXPECT_EQ(m_dataset.GetDataFrame(""), m_dataset.m_pDataFrame.get());
  try {
    m_dataset.GetDataFrame("rev9");
    ADD_FAILURE();
  } catch (const callbacks::general_exception& exception) {
    EXPECT_STREQ(exception.what(), "ERROR_UNABLE_TO_FIND_DATAFRAME_ARCHIVE");
  }

  PushRevision(5.0f);
  const std::string id = m_dataset.m_revisionStack.m_aRevisions.back().m_idRevision;
  std::vector<CDataFrame*> found(4, nullptr);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < found.size(); ++i) {
    threads.emplace_back([this, &found, &id, i] { found[i] = m_dataset.GetDataFrame(id); });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (CDataFrame* frame : found) {
    EXPECT_EQ(frame, found.front());
  }
  ASSERT_NE(found.front(), m_dataset.m_pDataFrame.get());
  EXPECT_EQ(m_dataset.m_mapArchivedDataFrames.size(), 1u);
  EXPECT_EQ(found.front()->GetRevisionID(), id);
  EXPECT_EQ(found.front()->FindColumnByID("Speed 80")->GetValues()[0], 1.0f);
  EXPECT_EQ(m_dataset.m_pDataFrame->FindColumnByID("Speed 80")->GetValues()[0], 5.0f);
}

TEST_F(DatasetTest, UserNotesNewestFirst) {
  m_dataset.m_esUserNotes.AddEvent("first note", T("2021-01-01T10:00"));
  m_dataset.m_esUserNotes.AddEvent("second note", T("2021-06-01T10:00"));
  const std::string text = m_dataset.GetUserNotesText("\n");
  const std::size_t second = text.find("second note\n\n");
  const std::size_t first = text.find("first note\n\n");
  ASSERT_NE(second, std::string::npos);
  ASSERT_NE(first, std::string::npos);
  EXPECT_LT(second, first);
  EXPECT_NE(text.find(" ------------------------------------------------------------------------\nfirst note"),
            std::string::npos);
}

TEST_F(DatasetTest, RecordRoundTripDropsEmptyNotes) {
  m_dataset.m_sText = "second text";
  m_dataset.m_bActive = false;
  m_dataset.m_esReviewerEvents.AddEvent("reviewer", T("2021-01-01T00:00"));
  m_dataset.m_esUserNotes.AddEvent("", T("2021-01-02T00:00"));
  m_dataset.m_esUserNotes.AddEvent("kept", T("2021-01-03T00:00"));
  PushRevision(6.0f);
  const std::string bytes = SaveBinary(m_dataset);

  std::string start;
  AppendBytes(start, std::uint16_t{1});
  AppendText(start, "1970-01-01T00:00:00");
  AppendText(start, "Mast");
  AppendText(start, "second text");
  AppendBytes(start, std::uint8_t{0});
  EXPECT_EQ(bytes.substr(0, start.size()), start);

  CDataset read;
  LoadBinary(read, bytes);
  EXPECT_EQ(read.m_sDatasetID, "Mast");
  EXPECT_EQ(read.m_sText, "second text");
  EXPECT_FALSE(read.m_bActive);
  EXPECT_TRUE(read.m_esReviewerEvents == m_dataset.m_esReviewerEvents);
  ASSERT_EQ(read.m_esUserNotes.GetNumberOfEvents(), 1u);
  EXPECT_EQ(read.m_esUserNotes.GetEvents().begin()->second, "kept");
  EXPECT_EQ(read.m_pDataFrame->GetDataset(), &read);
  EXPECT_EQ(read.m_pDataFrame->FindColumnByID("Speed 80")->GetValues()[0], 6.0f);
  ASSERT_EQ(read.m_revisionStack.m_aRevisions.size(), 1u);
  EXPECT_FALSE(read.IsModified());  // reading marks the history as saved

  std::string wrongEpoch = bytes;
  wrongEpoch.replace(2 + 8, 4, "1971");
  CDataset refused;
  try {
    LoadBinary(refused, wrongEpoch);
    ADD_FAILURE();
  } catch (const cereal::Exception& exception) {
    EXPECT_STREQ(exception.what(), "Epoch mismatch when deserializing dataset");
  }
  std::string newer = bytes;
  newer[0] = 3;
  EXPECT_THROW(LoadBinary(refused, newer), callbacks::general_exception);
}

// A dataset linked to a database keeps the link through its record, so
// that a workbook saved after an export updates the same database record
// when reopened: the key, switches, connection (without its password),
// counts and marks, and the database IDs of its columns and flags. The
// record of a dataset without a link stays the older schema, and an older
// record reads without a link.
TEST_F(DatasetTest, RecordKeepsTheDatabaseLink) {
  CDataFrame& frame = *m_dataset.m_pDataFrame;
  AddColumn(frame, "Dir 78", 5, 1, 78.0f);
  frame.FindColumnByID("Speed 80")->GetDatabaseIDForWriting(TestWriteKey()) = "C17";
  CFlag icing("Icing", 0x00ff00, true, false, "Ice");
  icing.m_sDatabaseID = "F3";
  frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(icing);
  frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Local", 0x0000ff, true, false, "Not sent"));
  SDatasetDatabaseLink link;
  link.m_sDatabaseKey = "D-42";
  link.m_abDatabasePermissions[2] = false;
  link.m_connectionProperties.m_eConnectionType = EConnectionStringType::USER_DEFINED;
  link.m_connectionProperties.m_sName = "Site server";
  link.m_connectionProperties.m_sDescription = "the office's";
  link.m_connectionProperties.m_sDatasource = "DRIVER=x;SERVER=y";
  link.m_connectionProperties.m_sUserName = "analyst";
  link.m_connectionProperties.m_sPassword = "enciphered";
  link.m_asRevisionsInDatabase = {"guid one", "guid two", "guid three"};
  link.m_iDatabaseInterfaceRevision = 8;
  link.m_bWholePeriod = false;
  link.m_bChanged = true;
  m_dataset.m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>(link);
  const std::string bytes = SaveBinary(m_dataset);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes.find("enciphered"), std::string::npos) << "no password in the file";

  CDataset read;
  LoadBinary(read, bytes);
  ASSERT_NE(read.m_pDatabaseLink, nullptr);
  const SDatasetDatabaseLink& kept = *read.m_pDatabaseLink;
  EXPECT_EQ(kept.m_sDatabaseKey, "D-42");
  EXPECT_EQ(kept.m_abDatabasePermissions, link.m_abDatabasePermissions);
  EXPECT_TRUE(IsSameConnectionIgnoringPassword(kept.m_connectionProperties, link.m_connectionProperties));
  EXPECT_TRUE(kept.m_connectionProperties.m_sPassword.empty());
  EXPECT_EQ(kept.m_asRevisionsInDatabase, link.m_asRevisionsInDatabase);
  EXPECT_EQ(kept.m_iDatabaseInterfaceRevision, 8);
  EXPECT_TRUE(kept.m_bEnabled);
  EXPECT_FALSE(kept.m_bWholePeriod);
  EXPECT_TRUE(kept.m_bChanged);
  EXPECT_EQ(read.m_pDataFrame->FindColumnByID("Speed 80")->GetDatabaseID(), "C17");
  EXPECT_EQ(read.m_pDataFrame->FindColumnByID("Dir 78")->GetDatabaseID(), "");
  EXPECT_EQ(read.m_pDataFrame->GetFlagManager().FindFlag("Icing")->m_sDatabaseID, "F3");
  EXPECT_EQ(read.m_pDataFrame->GetFlagManager().FindFlag("Local")->m_sDatabaseID, "");

  m_dataset.DisconnectFromDatabase();
  const std::string unlinked = SaveBinary(m_dataset);
  EXPECT_EQ(unlinked[0], 1);
  CDataset older;
  older.m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>(link);
  LoadBinary(older, unlinked);
  EXPECT_EQ(older.m_pDatabaseLink, nullptr);
}

// The first link records kept one mark for the file and the database: the
// count's first revisions of the history in the file are those the
// database holds, so a revision saved after the exchange is still sent.
// Saving writes that older layout wherever it says the same (no GUIDs, so
// that an older release opens the file), the newer one only where the
// database's revisions are not the history's first ones.
TEST_F(DatasetTest, TheLinkIsWrittenInTheOlderLayoutWhereverItSaysTheSame) {
  PushRevision(2.0f);
  PushRevision(3.0f);
  const std::vector<std::string> guids = m_dataset.m_revisionStack.GetRevisionGUIDs();
  const auto head = [](std::uint16_t schema) {
    std::string bytes;
    AppendBytes(bytes, schema);
    AppendText(bytes, "D-7");
    return bytes;
  };
  const auto list = [](const std::vector<std::string>& held) {
    std::string bytes;
    AppendBytes(bytes, static_cast<std::uint64_t>(held.size()));
    for (const std::string& guid : held) AppendText(bytes, guid);
    return bytes;
  };
  const struct {
    const char* m_szCase;
    std::vector<std::string> m_asInDatabase;
    std::uint16_t m_iSchema;
  } cases[] = {
      {"none sent", {}, 1},
      {"the first", {guids.front()}, 1},
      {"all", guids, 1},
      {"the second alone", {guids.back()}, 2},
      {"one since undone", {guids.front(), "undone revision"}, 2},
      {"more than the history", {guids.front(), guids.back(), "third"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szCase);
    m_dataset.m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>();
    m_dataset.m_pDatabaseLink->m_sDatabaseKey = "D-7";
    m_dataset.m_pDatabaseLink->m_asRevisionsInDatabase = c.m_asInDatabase;
    const std::string bytes = SaveBinary(m_dataset);
    EXPECT_NE(bytes.rfind(head(c.m_iSchema)), std::string::npos);
    EXPECT_EQ(bytes.rfind(head(c.m_iSchema == 1 ? 2 : 1)), std::string::npos);
    if (!c.m_asInDatabase.empty()) {
      EXPECT_EQ(bytes.find(list(c.m_asInDatabase)) != std::string::npos, c.m_iSchema == 2);
    }

    CDataset read;
    LoadBinary(read, bytes);
    ASSERT_NE(read.m_pDatabaseLink, nullptr);
    EXPECT_EQ(read.m_pDatabaseLink->m_asRevisionsInDatabase, c.m_asInDatabase);
    EXPECT_EQ(SaveBinary(read), bytes);
  }

  CDataset read;
  m_dataset.m_pDatabaseLink->m_asRevisionsInDatabase = {guids.front()};
  LoadBinary(read, SaveBinary(m_dataset));
  EXPECT_EQ(read.GetNumberOfRevisionsInDatabase(), 1);
  EXPECT_TRUE(read.IsChangedSinceExport());
  read.m_revisionStack.MarkAsSaved();
  EXPECT_FALSE(read.IsModified());
  EXPECT_TRUE(read.IsChangedSinceExport()) << "the file's mark is not the database's";
  read.m_pDatabaseLink->m_asRevisionsInDatabase = guids;
  EXPECT_FALSE(read.IsChangedSinceExport());
}

// What the driver reached when the link was made goes through the file in
// the layout an older release reads: pairs of the column list for columns
// no frame has, which that release passes over. A link that knows nothing
// reached, and one whose frame holds a column of such an ID, write the
// list as before.
TEST_F(DatasetTest, TheLinkKeepsWhatTheDriverReachedInTheOlderLayout) {
  m_dataset.m_pDataFrame->FindColumnByID("Speed 80")->GetDatabaseIDForWriting(TestWriteKey()) = "C17";
  m_dataset.m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>();
  m_dataset.m_pDatabaseLink->m_sDatabaseKey = "D-9";
  const std::string before = SaveBinary(m_dataset);
  const auto columnList = [](const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string bytes;
    AppendBytes(bytes, static_cast<std::uint64_t>(pairs.size()));
    for (const auto& [id, databaseID] : pairs) {
      AppendText(bytes, id);
      AppendText(bytes, databaseID);
    }
    return bytes;
  };
  const std::string older = columnList({{"Speed 80", "C17"}});
  ASSERT_EQ(before.find(older), before.rfind(older));
  ASSERT_NE(before.find(older), std::string::npos);

  const SReachedDatabase reached{"db.example via TCP/IP", "wind_a", "analyst"};
  m_dataset.m_pDatabaseLink->m_reachedDatabase = reached;
  const std::string bytes = SaveBinary(m_dataset);
  std::string expected = before;
  expected.replace(before.find(older), older.size(),
                   columnList({{"Speed 80", "C17"},
                               {"\x01reached server", reached.m_sServer},
                               {"\x01reached database", reached.m_sDatabase},
                               {"\x01reached user", reached.m_sUser}}));
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(bytes[0], 2);

  CDataset read;
  LoadBinary(read, bytes);
  ASSERT_NE(read.m_pDatabaseLink, nullptr);
  EXPECT_EQ(read.m_pDatabaseLink->m_reachedDatabase, reached);
  EXPECT_EQ(read.m_pDataFrame->FindColumnByID("Speed 80")->GetDatabaseID(), "C17");
  EXPECT_EQ(SaveBinary(read), bytes);

  CDataset unknown;
  LoadBinary(unknown, before);
  ASSERT_NE(unknown.m_pDatabaseLink, nullptr);
  EXPECT_FALSE(unknown.m_pDatabaseLink->m_reachedDatabase.IsKnown());

  // No valid ID begins with a control character; a damaged file's may.
  EXPECT_FALSE(m_dataset.m_pDataFrame->FindColumnByID("Speed 80")->SetID("\x01reached server"));
  m_dataset.m_pDataFrame->FindColumnByID("Speed 80")->GetIDForWriting(TestWriteKey()) = "\x01reached server";
  const std::string clash = SaveBinary(m_dataset);
  EXPECT_NE(clash.find(columnList({{"\x01reached server", "C17"}})), std::string::npos);
  CDataset clashRead;
  LoadBinary(clashRead, clash);
  EXPECT_FALSE(clashRead.m_pDatabaseLink->m_reachedDatabase.IsKnown());
  EXPECT_EQ(clashRead.m_pDataFrame->FindColumnByID("\x01reached server")->GetDatabaseID(), "C17");
}

// The server's own answers and the record's facts travel the same way:
// read back whole, and passed over by a release that knows them not.
TEST_F(DatasetTest, TheLinkKeepsTheServerAndTheRecordItTellsItsRecordBy) {
  m_dataset.m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>();
  SDatasetDatabaseLink& link = *m_dataset.m_pDatabaseLink;
  link.m_sDatabaseKey = "X-12";
  link.m_reachedDatabase.m_sServer = "127.0.0.1 via TCP/IP";
  link.m_reachedDatabase.m_sDatabase = "wind_a";
  link.m_reachedDatabase.m_sUser = "u_a";
  link.m_reachedDatabase.m_sServerHost = "db1";
  link.m_reachedDatabase.m_sServerPort = "3307";
  link.m_reachedDatabase.m_sServerDatabase = "wind_a";
  link.m_reachedDatabase.m_sServerAccount = "u_a@%";
  link.m_recordFacts.m_bKnown = true;
  link.m_recordFacts.m_sName = "t8";
  link.m_recordFacts.m_nTimeStep = 600'000'000;
  link.m_recordFacts.m_columns = {{"C1", 80}};
  link.m_recordFacts.m_history = {{13, "ada", 6}};
  link.m_reachedDatabase.m_sServerIdentity = "fXdYp7ZWAMMBm0PUMZFJoAcM0o0=";
  link.m_recordFacts.m_nPoints = 21'600;
  link.m_mapExchangedValues = {{"C1", 0xfedcba9876543210u}, {"C 2;=x", 0}};
  const std::string bytes = SaveBinary(m_dataset);
  EXPECT_NE(bytes.find("\x01reached server port"), std::string::npos);
  EXPECT_NE(bytes.find("\x01reached record"), std::string::npos);
  EXPECT_NE(bytes.find("\x01reached record points"), std::string::npos);
  CDataset read;
  LoadBinary(read, bytes);
  ASSERT_NE(read.m_pDatabaseLink, nullptr);
  EXPECT_EQ(read.m_pDatabaseLink->m_reachedDatabase, link.m_reachedDatabase);
  EXPECT_EQ(read.m_pDatabaseLink->m_recordFacts, link.m_recordFacts);
  EXPECT_EQ(read.m_pDatabaseLink->m_mapExchangedValues, link.m_mapExchangedValues);
  EXPECT_EQ(SaveBinary(read), bytes);

  // A link saved before the points were counted keeps its other facts and
  // reads its count as not recorded.
  link.m_recordFacts.m_nPoints.reset();
  const std::string older = SaveBinary(m_dataset);
  EXPECT_EQ(older.find("\x01reached record points"), std::string::npos);
  CDataset readOlder;
  LoadBinary(readOlder, older);
  ASSERT_NE(readOlder.m_pDatabaseLink, nullptr);
  EXPECT_TRUE(readOlder.m_pDatabaseLink->m_recordFacts.m_bKnown);
  EXPECT_FALSE(readOlder.m_pDatabaseLink->m_recordFacts.m_nPoints.has_value());
  EXPECT_EQ(readOlder.m_pDatabaseLink->m_recordFacts, link.m_recordFacts);

  // Facts of a form this release cannot read (a newer release's, a damaged
  // file's) are kept as they came, the count beside them, and written back.
  link.m_recordFacts.m_nPoints = 21'600;
  const std::string known = LinkedRecordFactsText(link.m_recordFacts);
  std::string newer = SaveBinary(m_dataset);
  const std::size_t at = newer.find(known);
  ASSERT_NE(at, std::string::npos);
  newer[at] = static_cast<char>(newer[at] + 1);
  CDataset readNewer;
  LoadBinary(readNewer, newer);
  ASSERT_NE(readNewer.m_pDatabaseLink, nullptr);
  EXPECT_FALSE(readNewer.m_pDatabaseLink->m_recordFacts.m_bKnown);
  EXPECT_FALSE(readNewer.m_pDatabaseLink->m_sUnreadRecordFacts.empty());
  EXPECT_EQ(readNewer.m_pDatabaseLink->m_recordFacts.m_nPoints, 21'600);
  EXPECT_EQ(SaveBinary(readNewer), newer);
}

TEST_F(DatasetTest, DiskLimitTrimsTheSavedCopyOnly) {
  PushRevision(7.0f);
  PushRevision(8.0f);
  CDiskLimitPreferences preferences;
  SetUserPreferences(&preferences);
  CDataset all;
  LoadBinary(all, SaveBinary(m_dataset));
  EXPECT_TRUE(all.m_revisionStack.m_aRevisions.front().m_bHasValues);

  preferences.m_fLimitInMB = 0.0001f;
  CDataset trimmed;
  LoadBinary(trimmed, SaveBinary(m_dataset));
  SetUserPreferences(nullptr);
  EXPECT_FALSE(trimmed.m_revisionStack.m_aRevisions.front().m_bHasValues);
  EXPECT_TRUE(trimmed.m_revisionStack.m_aRevisions.back().m_bHasValues);
  EXPECT_TRUE(m_dataset.m_revisionStack.m_aRevisions.front().m_bHasValues);
}

TEST_F(DatasetTest, CopiedPropertiesAndDatabaseLink) {
  m_dataset.m_sText = "text";
  m_dataset.m_flagRuleManager.m_aRules.emplace_back().m_idFlag = "Icing";
  m_dataset.m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>();
  CDataset copy;
  copy.CopyPropertiesFrom(m_dataset);
  EXPECT_EQ(copy.m_sDatasetID, "Mast");
  EXPECT_EQ(copy.m_sText, "text");
  EXPECT_TRUE(copy.m_flagRuleManager == m_dataset.m_flagRuleManager);
  EXPECT_EQ(copy.m_pDatabaseLink, nullptr);  // the link names no database entry
  m_dataset.m_pDatabaseLink->m_sDatabaseKey = "42";
  copy.CopyPropertiesFrom(m_dataset);
  ASSERT_NE(copy.m_pDatabaseLink, nullptr);
  EXPECT_EQ(copy.m_pDatabaseLink->m_sDatabaseKey, "42");
  EXPECT_TRUE(copy.m_pDataFrame->GetColumns().empty());

  CFlag flag("Icing", 0, true, false, "");
  flag.m_sDatabaseID = "7";
  m_dataset.m_pDataFrame->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(flag);
  m_dataset.DisconnectFromDatabase();
  EXPECT_TRUE(m_dataset.m_pDataFrame->GetFlagManager().FindFlag("Icing")->m_sDatabaseID.empty());
}

// Making a frame on a grid can read other datasets' frames on that grid (a
// calculated column or condition naming their columns). Here A's reads B's
// and B's reads A's; each making records whether it got the frame it read.
struct SCrossReading {
  std::map<const CDataset*, CDataset*> m_mapReads;
  int m_nMakersToStart = 0;  // each making waits until that many have started
  std::atomic<int> m_nStarted{0};
  std::mutex m_mutex;
  std::vector<bool> m_abGotFrame;
};
SCrossReading* g_pCrossReading = nullptr;

std::unique_ptr<CDataFrame> ReadOtherThenResample(CDataset& dataset, const ITimeContext& grid,
                                                  const std::weak_ptr<callbacks::ICallbackReceiver>&) {
  SCrossReading& reading = *g_pCrossReading;
  ++reading.m_nStarted;
  while (reading.m_nStarted.load() < reading.m_nMakersToStart) {
    std::this_thread::yield();
  }
  const bool got = reading.m_mapReads.at(&dataset)->GetResampledDataFrame(grid) != nullptr;
  {
    const std::lock_guard lock(reading.m_mutex);
    reading.m_abGotFrame.push_back(got);
  }
  auto frame = std::make_unique<CDataFrame>(&dataset);
  SetGrid(*frame, "2020-01-01T00:00:00", kMicrosecondsPerHour, 24);
  return frame;
}

// A circle of frames that read each other is broken rather than waited out:
// on one thread the inner request for A's frame (made meanwhile) gets none;
// on two threads that make A's and B's frames at once, the second to ask
// for the other's frame gets none, the first waits for it. Both frames are
// made once and kept either way. Run under ThreadSanitizer by
// scripts/tsan.
TEST(ResampledFramesOfDatasets, ThatReadEachOtherAreMadeWithoutWaitingInACircle) {
  const CTimeContext hourly(T("2020-01-01T00:00:00"), kMicrosecondsPerHour);
  for (const int threads : {1, 2}) {
    CDataset a;
    CDataset b;
    SetGrid(*a.m_pDataFrame, "2020-01-01T00:00:00", kTenMinutes, 144);
    SetGrid(*b.m_pDataFrame, "2020-01-01T00:00:00", kTenMinutes, 144);
    SCrossReading reading;
    reading.m_mapReads = {{&a, &b}, {&b, &a}};
    reading.m_nMakersToStart = threads;
    g_pCrossReading = &reading;
    RegisterDataFrameResampler(&ReadOtherThenResample);
    CDataFrame* frameOfA = nullptr;
    CDataFrame* frameOfB = nullptr;
    if (threads == 1) {
      frameOfA = a.GetResampledDataFrame(hourly);
      EXPECT_EQ(reading.m_abGotFrame, (std::vector<bool>{false, true}));  // B's making asked for A's first
      frameOfB = b.GetResampledDataFrame(hourly);
    } else {
      std::thread makerOfA([&] { frameOfA = a.GetResampledDataFrame(hourly); });
      std::thread makerOfB([&] { frameOfB = b.GetResampledDataFrame(hourly); });
      makerOfA.join();
      makerOfB.join();
      ASSERT_EQ(reading.m_abGotFrame.size(), 2u);
      EXPECT_NE(reading.m_abGotFrame[0], reading.m_abGotFrame[1]);
    }
    RegisterDataFrameResampler(nullptr);
    g_pCrossReading = nullptr;
    ASSERT_NE(frameOfA, nullptr) << threads;
    ASSERT_NE(frameOfB, nullptr) << threads;
    EXPECT_EQ(reading.m_nStarted.load(), 2) << threads;
    EXPECT_EQ(a.GetResampledDataFrame(hourly), frameOfA);
    EXPECT_EQ(b.GetResampledDataFrame(hourly), frameOfB);
    EXPECT_EQ(frameOfA->GetTimeStep(), kMicrosecondsPerHour);
  }
}

}  // namespace
