#include "engine/io/workbookfiles/history_record_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <sstream>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/modifications/revision_stack.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using LegacyFileOpen::CLegacyDataModification;
using LegacyFileOpen::kLegacyDateNull;
using LegacyFileOpen::kLegacyDateValid;
using testing::SaveBinary;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

CLegacyDataModification FullRecord(std::int32_t kind) {
  CLegacyDataModification record;
  record.m_nType = kind;
  record.m_sText1 = "North 60m|South 60m";
  record.m_sText2 = "Removed icing in J\xc3\xa4nner";
  record.m_dtModified = {kLegacyDateValid, 41000.75};
  record.m_sUser = "Ren\xc3\xa9";
  record.m_dtStart = {kLegacyDateValid, 40000.25};
  record.m_dtEnd = {kLegacyDateNull, 0.0};
  record.m_nTimeSteps = 144;
  record.m_asDataColumns = {"North 60m", "South 60m"};
  record.m_nExtra = 7;
  record.m_afValues = {1.5f, -0.25f};
  record.m_asFileRecords = {"a.csv"};
  record.m_acPackedData = {1, 2, 3, 4};
  return record;
}

CRevision BlobRevision() {
  CRevision revision;
  revision.m_iSettingsKind = 100005;
  revision.m_idRevision = "rev9";
  revision.m_sDescription = "from the database";
  revision.m_sUserName = "db user";
  revision.m_dtCreated = SDateTime::FromTicks(1'600'000'000LL * kTicksPerSecond);
  revision.m_abSettingsSnapshot = {9, 8, 7};
  return revision;
}

// A receiver with a log, so that the conversions' log lines can be read.
struct SLoggedReceiver {
  std::shared_ptr<testing::CSaveReceiver> receiver = std::make_shared<testing::CSaveReceiver>();
  std::filesystem::path path;

  SLoggedReceiver() {
    path = std::filesystem::temp_directory_path() /
           ("history_conversion_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log");
    EXPECT_TRUE(receiver->OpenLogFile(path.u16string(), false));
  }
  ~SLoggedReceiver() {
    if (receiver->HasLogFile()) {
      receiver->CloseLogFile();
    }
    std::filesystem::remove(path);
  }
  std::string Log() {
    receiver->FlushLog();
    std::ifstream in(path, std::ios_base::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST(HistoryRecordConversionTest, FieldsOrBlobByKind) {
  const std::string blob = SaveBinary(BlobRevision());
  struct SCase {
    std::int32_t kind;
    std::string blob;
    bool fromBlob;
  };
  const SCase cases[] = {
      {1100, blob, false}, {1102, blob, false}, {1103, blob, false}, {1105, blob, false},
      {1117, blob, false}, {1124, blob, false}, {2000, blob, false}, {100005, "", false},
      {100005, blob, true}, {3, blob, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    CLegacyDataModification record = FullRecord(c.kind);
    record.m_acPackedData = Bytes(c.blob);
    const CRevision revision = RevisionFromLegacyModification(record, {});
    if (c.fromBlob) {
      EXPECT_EQ(SaveBinary(revision), blob);
      continue;
    }
    EXPECT_EQ(revision.m_iSettingsKind, c.kind);
    EXPECT_EQ(revision.m_idRevision, "rev");
    EXPECT_EQ(revision.m_sUserName, record.m_sUser);
    EXPECT_EQ(revision.m_sDescription, record.m_sText2);
    ASSERT_NE(revision.m_pOlderRecord, nullptr);
    EXPECT_EQ(*revision.m_pOlderRecord, Bytes(SaveBinary(record)));
  }
}

TEST(HistoryRecordConversionTest, DayCountsBecomeWholeSecondsSince1970) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct SCase {
    double days;
    std::int32_t status;  // not consulted
    bool valid;
    std::int64_t ticks;
  };
  const SCase cases[] = {
      {25569.5, kLegacyDateValid, true, 432'000'000'000},
      {25569.5, kLegacyDateNull, true, 432'000'000'000},
      {25569.0 + 1.4 / 86400.0, kLegacyDateValid, true, 1 * kTicksPerSecond},
      {25569.0 + 1.6 / 86400.0, kLegacyDateValid, true, 2 * kTicksPerSecond},
      {0.0, kLegacyDateValid, true, -2'209'161'600LL * kTicksPerSecond},
      {nan, kLegacyDateValid, false, 0},
      {std::numeric_limits<double>::infinity(), kLegacyDateValid, false, 0},
      {1.0e300, kLegacyDateValid, false, 0},
      {-1.0e300, kLegacyDateValid, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days);
    CLegacyDataModification record;
    record.m_nType = 1100;
    record.m_dtModified = {c.status, c.days};
    const CRevision revision = RevisionFromLegacyModification(record, {});
    EXPECT_EQ(revision.m_dtCreated.IsValid(), c.valid);
    EXPECT_FALSE(revision.m_dtCreated.HasOffset());
    if (c.valid) {
      EXPECT_EQ(revision.m_dtCreated.GetTicks(), c.ticks);
    }
  }
}

TEST(HistoryRecordConversionTest, TextsThatAreNotUtf8BecomeEmpty) {
  CLegacyDataModification record = FullRecord(1102);
  record.m_sUser = "bad \xff\xfe user";
  record.m_sText2 = "cut \xc3";
  const CRevision revision = RevisionFromLegacyModification(record, {});
  EXPECT_EQ(revision.m_sUserName, "");
  EXPECT_EQ(revision.m_sDescription, "");
}

TEST(HistoryRecordConversionTest, RecordComesBackByteForByte) {
  for (const std::int32_t kind : {1117, 106, 100005}) {
    SCOPED_TRACE(kind);
    CLegacyDataModification record = FullRecord(kind);
    if (!IsPlainLegacyModificationKind(kind)) {
      record.m_acPackedData.clear();
    }
    const CRevision revision = RevisionFromLegacyModification(record, {});
    // The revision goes through a workbook save in between.
    CRevision reread;
    testing::LoadBinary(reread, SaveBinary(revision));
    EXPECT_EQ(SaveBinary(LegacyModificationFromRevision(reread, {})), SaveBinary(record));
  }
}

TEST(HistoryRecordConversionTest, RevisionWithoutRecordTravelsAsItsBlob) {
  struct SCase {
    std::int64_t ticks;
    bool valid;
    double days;
    std::int32_t status;
  };
  const SCase cases[] = {
      {432'000'000'000, true, 25569.5, kLegacyDateValid},
      {432'000'000'000 + kTicksPerSecond / 2, true, 25569.5 + 1.0 / 86400.0, kLegacyDateValid},
      {432'000'000'000 + kTicksPerSecond / 2 - 1, true, 25569.5, kLegacyDateValid},
      {-kTicksPerSecond / 2, true, 25569.0 - 1.0 / 86400.0, kLegacyDateValid},
      {0, false, 25569.0, kLegacyDateNull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ticks);
    CRevision revision = BlobRevision();
    revision.m_dtCreated = SDateTime(std::nullopt, STimePoint{c.valid, c.ticks});
    const CLegacyDataModification record = LegacyModificationFromRevision(revision, {});
    EXPECT_EQ(record.m_nType, 100005);
    EXPECT_EQ(record.m_sUser, "db user");
    EXPECT_EQ(record.m_sText2, "from the database");
    EXPECT_DOUBLE_EQ(record.m_dtModified.m_dDays, c.days);
    EXPECT_EQ(record.m_dtModified.m_iStatus, c.status);
    EXPECT_EQ(record.m_acPackedData, Bytes(SaveBinary(revision)));
    EXPECT_EQ(SaveBinary(RevisionFromLegacyModification(record, {})), SaveBinary(revision));
  }
}

std::string TooRecent(const std::string& bytes) {
  std::string newer = bytes;
  newer[0] = '\x63';
  newer[1] = '\0';
  return newer;
}

TEST(HistoryRecordConversionTest, BadBlobsAreReportedNotThrown) {
  const std::string blob = SaveBinary(BlobRevision());
  struct SCase {
    std::string blob;
    std::string line;
  };
  const SCase cases[] = {
      {TooRecent(blob),
       "Failed to deserialize the `The 'CRevision' class had an archive schema too recent for this version of "
       "Aeolyte` object in the database blob because its schema was too recent."},
      // The checked reader refuses a blob cut within the settings'
      // snapshot (one of its three bytes left) with its own key.
      {blob.substr(0, blob.size() - 12),
       "General exception when trying to translate a database blob into a CRevision."},
  };
  for (const auto& c : cases) {
    SLoggedReceiver logged;
    CLegacyDataModification record = FullRecord(100005);
    record.m_acPackedData = Bytes(c.blob);
    const CRevision revision = RevisionFromLegacyModification(record, logged.receiver);
    EXPECT_TRUE(logged.receiver->HasExceptions());
    EXPECT_NE(logged.Log().find(c.line), std::string::npos) << logged.Log();
    // Read as far as the blob went: the kind came first.
    EXPECT_EQ(revision.m_iSettingsKind, 100005);
  }
}

TEST(HistoryRecordConversionTest, BadRecordSnapshotsAreReportedNotThrown) {
  const std::string record = SaveBinary(FullRecord(1100));
  struct SCase {
    std::string snapshot;
    std::string line;
  };
  const SCase cases[] = {
      {TooRecent(record), "Failed to deserialize blob from database because a class schema was too recent."},
  };
  for (const auto& c : cases) {
    SLoggedReceiver logged;
    CRevision revision;
    revision.m_pOlderRecord = std::make_unique<std::vector<std::uint8_t>>(Bytes(c.snapshot));
    const CLegacyDataModification converted = LegacyModificationFromRevision(revision, logged.receiver);
    EXPECT_TRUE(logged.receiver->HasExceptions());
    EXPECT_NE(logged.Log().find(c.line), std::string::npos) << logged.Log();
    EXPECT_EQ(converted.m_nType, 0);
  }
  // A cut snapshot is not the program's own failure: it is ignored, and
  // the record keeps what was read.
  CRevision revision;
  revision.m_pOlderRecord = std::make_unique<std::vector<std::uint8_t>>(Bytes(record.substr(0, 10)));
  EXPECT_EQ(LegacyModificationFromRevision(revision, {}).m_nType, 1100);
}

// The history page offers the categories of a dataset's revisions, those
// converted from older records among them, each once and in order.
TEST(HistoryRecordConversionTest, CategoriesOfCurrentAndOlderRevisions) {
  const struct {
    const char* name;
    std::vector<std::int32_t> olderKinds;
    std::vector<std::int32_t> currentKinds;
    std::set<std::int32_t> categories;
  } cases[] = {
      {"older only", {106, 117, 1117, 305}, {}, {2, 9, 15}},
      {"older and current of one category", {108}, {MOD_KIND_TIME_SHIFT}, {10}},
      {"mixed", {1102, 316, 2000}, {MOD_KIND_TIME_SHIFT}, {5, 10, 20, 22}},
      {"a kind of no category", {999}, {}, {0}},
      {"none", {}, {}, {}},
  };
  for (const auto& c : cases) {
    CRevisionStack stack;
    for (const std::int32_t kind : c.olderKinds) {
      CLegacyDataModification record;
      record.m_nType = kind;
      stack.m_aRevisions.push_back(RevisionFromLegacyModification(record, {}));
    }
    for (const std::int32_t kind : c.currentKinds) {
      CRevision revision;
      revision.m_iSettingsKind = kind;
      stack.m_aRevisions.push_back(std::move(revision));
    }
    EXPECT_EQ(stack.GetModificationCategories(), c.categories) << c.name;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
