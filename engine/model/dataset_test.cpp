/*
 * Tests CDataset: its defaults, when it counts as modified, how it builds the frames of past
 * revisions, its binary record and what a copy takes over. The fixture supplies a dataset whose
 * frame has 100 ten-minute steps and one speed column. PushRevision stores that frame as a
 * revision and then changes the live values, so the tests can tell the archived state from the
 * current one. The record tests write with SaveBinary and read the bytes back into a fresh
 * dataset.
 */
#include "engine/model/dataset.h"

#include <gtest/gtest.h>

#include <cereal/details/helpers.hpp>
#include <thread>

#include "engine/foundation/engine_user_preferences.h"
#include "engine/foundation/archive_test_helpers.h"
#include "engine/foundation/general_exception.h"
#include "engine/model/data_frame_test_helpers.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::AddColumn;
using aeolyx_engine_lib::testing::AppendBytes;
using aeolyx_engine_lib::testing::AppendText;
using aeolyx_engine_lib::testing::kTenMinutes;
using aeolyx_engine_lib::testing::LoadBinary;
using aeolyx_engine_lib::testing::SaveBinary;
using aeolyx_engine_lib::testing::SetGrid;
using aeolyx_engine_lib::testing::T;

// Preferences whose disk limit can be changed between two saves. With the initial -1 the saved
// revisions keep their values, as the disk limit test expects. SetUserPreferences takes a pointer
// to the object, so it has to be unregistered before it goes out of scope.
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
    // The new column's values are 1.0; FramesOfRevisionsAreBuiltOnce reads that number back from
    // the archived frame.
    AddColumn(*m_dataset.m_pDataFrame, "Speed 80", 3, 1, 80.0f);
  }

  // A revision that keeps the current frame (with its values), pushed as
  // the top; then the current frame's values change.
  void PushRevision(float newValue) {
    CRevision revision;
    // The snapshot has to come before the values are overwritten, or the revision would hold the
    // new ones.
    revision.SnapshotFrame(*m_dataset.m_pDataFrame, true);
    m_dataset.m_revisionStack.Push(revision);
    m_dataset.m_pDataFrame->FindColumnByID("Speed 80")->m_afValues.assign(100, newValue);
  }

  CDataset m_dataset;
};

TEST_F(DatasetTest, NewDatasetDefaults) {
  const CDataset dataset;
  EXPECT_TRUE(dataset.m_bActive);
  EXPECT_TRUE(dataset.m_sDatasetID.empty());
  EXPECT_TRUE(dataset.m_revisionStack.m_aRevisions.empty());
  EXPECT_FALSE(dataset.IsModified());
  EXPECT_EQ(dataset.m_pDataFrame->m_pDataset, &dataset);
  EXPECT_EQ(dataset.m_pWorkbook, nullptr);
  // An empty ID stands for the current frame, so it is found even with an empty revision stack.
  EXPECT_TRUE(dataset.HasRevision(""));
  EXPECT_FALSE(dataset.HasRevision("rev1"));
  const CDataset next;
  // Serial numbers count up over all datasets, so another one constructed between these two would
  // break the expectation.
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
  // The equal ID is what makes the case hard: a check that compared IDs alone would take the new
  // revision for the saved one.
  EXPECT_EQ(m_dataset.m_revisionStack.m_aRevisions.back().m_idRevision, id);
  EXPECT_TRUE(m_dataset.IsModified());

  m_dataset.m_revisionStack.MarkAsSaved();
  PushRevision(4.0f);
  m_dataset.m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>();
  m_dataset.m_pDatabaseLink->m_connectionProperties.m_sDatasource = "wind";
  // The stack holds two revisions, but just the one present at the last MarkAsSaved counts as
  // being in the database.
  EXPECT_EQ(m_dataset.GetNumberOfRevisionsInDatabase(), 1);
  EXPECT_EQ(m_dataset.GetDBConnectionProperties().m_sDatasource, "wind");

  // This dataset has no revisions, so the changed mark of the link alone decides whether it is
  // modified.
  CDataset linked;
  linked.m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>();
  EXPECT_FALSE(linked.IsModified());
  linked.m_pDatabaseLink->m_bChanged = true;
  EXPECT_TRUE(linked.IsModified());
  linked.DisconnectFromDatabase();
  EXPECT_EQ(linked.m_pDatabaseLink, nullptr);
  EXPECT_TRUE(linked.GetDBConnectionProperties().m_sDatasource.empty());
}

TEST_F(DatasetTest, FramesOfRevisionsAreBuiltOnce) {
  EXPECT_EQ(m_dataset.GetDataFrame(""), m_dataset.m_pDataFrame.get());
  try {
    // An unknown ID throws instead of giving null; the ADD_FAILURE below catches a silent return.
    m_dataset.GetDataFrame("rev9");
    ADD_FAILURE();
  } catch (const callbacks::general_exception& exception) {
    EXPECT_STREQ(exception.what(), "ERROR_UNABLE_TO_FIND_DATAFRAME_ARCHIVE");
  }

  PushRevision(5.0f);
  const std::string id = m_dataset.m_revisionStack.m_aRevisions.back().m_idRevision;
  std::vector<CDataFrame*> found(4, nullptr);
  std::vector<std::thread> threads;
  // Four threads ask for the same revision at once. Each writes its own element of a vector sized
  // beforehand, so the test needs no lock. Equal pointers and a single map entry then show that
  // the frame was built once.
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
  EXPECT_EQ(found.front()->m_idRevision, id);
  // The archived frame still has the 1.0 from before the push, while the live frame has the pushed
  // 5.0.
  EXPECT_EQ(found.front()->FindColumnByID("Speed 80")->m_afValues[0], 1.0f);
  EXPECT_EQ(m_dataset.m_pDataFrame->FindColumnByID("Speed 80")->m_afValues[0], 5.0f);
}

TEST_F(DatasetTest, UserNotesNewestFirst) {
  m_dataset.m_esUserNotes.AddEvent("first note", T("2021-01-01T10:00"));
  m_dataset.m_esUserNotes.AddEvent("second note", T("2021-06-01T10:00"));
  const std::string text = m_dataset.GetUserNotesText("\n");
  // The search text includes the two line breaks that follow a note, so the position found is that
  // of a whole entry.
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

  // The expected start of the record is put together by hand: version number, epoch, ID, second
  // text and the active flag as one byte. A round trip alone would not notice a change of layout
  // made in both directions.
  std::string start;
  AppendBytes(start, std::uint16_t{0});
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
  // The back pointer has to lead to the dataset that was read into, not to the one that was saved.
  EXPECT_EQ(read.m_pDataFrame->m_pDataset, &read);
  EXPECT_EQ(read.m_pDataFrame->FindColumnByID("Speed 80")->m_afValues[0], 6.0f);
  ASSERT_EQ(read.m_revisionStack.m_aRevisions.size(), 1u);
  EXPECT_FALSE(read.IsModified());  // reading marks the history as saved

  std::string wrongEpoch = bytes;
  // The epoch text starts after 2 bytes of version number and 8 bytes of text length, so its year
  // is at offset 10.
  wrongEpoch.replace(2 + 8, 4, "1971");
  CDataset refused;
  try {
    LoadBinary(refused, wrongEpoch);
    ADD_FAILURE();
  } catch (const cereal::Exception& exception) {
    EXPECT_STREQ(exception.what(), "Epoch mismatch when deserializing dataset");
  }
  std::string newer = bytes;
  // The first byte belongs to the 16-bit version number; setting it to 1 makes the record newer
  // than the reader accepts.
  newer[0] = 1;
  EXPECT_THROW(LoadBinary(refused, newer), callbacks::general_exception);
}

TEST_F(DatasetTest, DiskLimitTrimsTheSavedCopyOnly) {
  PushRevision(7.0f);
  PushRevision(8.0f);
  CDiskLimitPreferences preferences;
  SetUserPreferences(&preferences);
  CDataset all;
  LoadBinary(all, SaveBinary(m_dataset));
  EXPECT_TRUE(all.m_revisionStack.m_aRevisions.front().m_bHasValues);

  // Far too small for the values of two revisions: the older one loses its values, the newest
  // keeps them.
  preferences.m_fLimitInMB = 0.0001f;
  CDataset trimmed;
  LoadBinary(trimmed, SaveBinary(m_dataset));
  // Unregistered before the checks, because the preferences object is local to this test.
  SetUserPreferences(nullptr);
  EXPECT_FALSE(trimmed.m_revisionStack.m_aRevisions.front().m_bHasValues);
  EXPECT_TRUE(trimmed.m_revisionStack.m_aRevisions.back().m_bHasValues);
  // Trimming applies to what is written; the dataset in memory keeps the values of its older
  // revision.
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
  // Properties are copied without the data: the source frame has a column, the copy's frame has
  // none.
  EXPECT_TRUE(copy.m_pDataFrame->GetColumns().empty());

  CFlag flag("Icing", 0, true, false, "");
  flag.m_sDatabaseID = "7";
  m_dataset.m_pDataFrame->m_flagManager.AddFlagIfNew(flag);
  m_dataset.DisconnectFromDatabase();
  // Disconnecting also reaches into the frame and clears the database IDs of its flags, while the
  // flags themselves remain.
  EXPECT_TRUE(m_dataset.m_pDataFrame->m_flagManager.FindFlag("Icing")->m_sDatabaseID.empty());
}

}  // namespace
