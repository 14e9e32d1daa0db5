#include "engine/model/append/append_result.h"

#include <gtest/gtest.h>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/system/general_exception.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AppendBytes;
using testing::AppendText;

constexpr EResultStatus S1 = RESULT_STATUS_SUCCESS;
constexpr EResultStatus S2 = RESULT_STATUS_SUCCESS_WITH_WARNINGS;
constexpr EResultStatus S3 = RESULT_STATUS_CANCELLED;
constexpr EResultStatus S4 = RESULT_STATUS_SKIPPED;
constexpr EResultStatus S5 = RESULT_STATUS_FAILED;

// An empty discrepancy list as the binary archive holds it.
void AppendEmptyDiscrepancies(std::string& bytes) {
  AppendBytes(bytes, std::uint16_t{0});
  AppendBytes(bytes, std::uint64_t{0});
  AppendBytes(bytes, std::uint8_t{0});
}

TEST(AppendResult, WarningsGatherPerKey) {
  CAppendResult result("a.txt");
  EXPECT_EQ(result.m_eStatus, S1);
  EXPECT_EQ(result.m_nTimeSteps, -1);
  result.AddWarning("W_A", "a");
  result.AddWarning("W_A", "b\tc");
  result.AddWarning("W_A", "");
  result.AddWarning("W_B", "");
  result.AddWarning("W_B", "x");
  EXPECT_EQ(result.m_eStatus, S2);
  EXPECT_EQ(result.m_aWarnings, (std::vector<SErrorOrWarningMessage>{{"W_A", "a\tbc"}, {"W_B", "x"}}));

  for (const EResultStatus kept : {S3, S4}) {
    CAppendResult other;
    other.m_eStatus = kept;
    other.AddWarning("W_A", "a");
    EXPECT_EQ(other.m_eStatus, kept);
    EXPECT_EQ(other.m_aWarnings.size(), 1u);
  }

  result.SetError("ERROR_X", "col");
  EXPECT_TRUE(result.m_aWarnings.empty());
  result.AddWarning("W_C", "c");
  EXPECT_EQ(result.m_eStatus, S5);
  EXPECT_TRUE(result.m_aWarnings.empty());

  result.m_nTimeSteps = 12;
  result.m_bMasterChanged = true;
  result.Reset();
  EXPECT_EQ(result.m_eStatus, S1);
  EXPECT_TRUE(result.m_sErrorKey.empty());
  EXPECT_EQ(result.m_nTimeSteps, 12);
  EXPECT_TRUE(result.m_bMasterChanged);
  EXPECT_EQ(result.m_sFileName, "a.txt");
}

TEST(AppendResult, TextsThatAreNotKeysAreKept) {
  struct SCase {
    const char* text;
    bool error;  // as an error: key or kept as a warning
    SErrorOrWarningMessage expected;
  };
  const std::vector<SCase> cases{
      {"ERROR_APPEND_NO_FILES", true, {}},
      {"Disk full", true, {"ERROR_APPEND_PROCESS_FAILED", "Disk full"}},
      {"", true, {"ERROR_APPEND_PROCESS_FAILED", ""}},
      {"WARNING_X2", false, {"WARNING_X2", ""}},
      {"WARNING x", false, {"WARNING_APPEND_UNKNOWN", "WARNING x"}},
  };
  for (const SCase& c : cases) {
    CAppendResult result;
    if (c.error) {
      result.SetErrorFromText(c.text);
    } else {
      result.AddWarningFromText(c.text);
    }
    if (c.expected.m_sKey.empty()) {
      EXPECT_EQ(result.m_eStatus, S5) << c.text;
      EXPECT_EQ(result.m_sErrorKey, c.text);
    } else {
      EXPECT_EQ(result.m_eStatus, S2) << c.text;
      EXPECT_EQ(result.m_aWarnings, std::vector<SErrorOrWarningMessage>{c.expected}) << c.text;
    }
  }
}

TEST(AppendResult, ListStatus) {
  const std::vector<std::pair<std::vector<EResultStatus>, EResultStatus>> cases{
      {{}, S5}, {{S1, S1}, S1}, {{S3}, S3}, {{S1, S3}, S2}, {{S3, S3}, S5}, {{S4}, S5}, {{S4, S1}, S2}, {{S5, S2}, S2}};
  for (const auto& [statuses, expected] : cases) {
    CAppendFileResultList list;
    for (const EResultStatus status : statuses) {
      list.m_aFileResults.emplace_back().m_eStatus = status;
    }
    EXPECT_EQ(list.GetStatus(), expected) << ::testing::PrintToString(statuses);
    EXPECT_EQ(list.TookEffect(), expected == S1 || expected == S2);
  }

  CAppendFileResultList list;
  list.SetErrorOnLastFile("ERROR_APPEND_NO_FILES");
  ASSERT_EQ(list.m_aFileResults.size(), 1u);
  EXPECT_TRUE(list.m_aFileResults[0].m_sFileName.empty());
  EXPECT_EQ(list.m_aFileResults[0].m_sErrorKey, "ERROR_APPEND_NO_FILES");
  EXPECT_FALSE(list.ChangedExistingData());
  list.m_aFileResults.emplace_back("b").m_bMasterChanged = true;
  list.m_aFileResults.emplace_back("c");
  EXPECT_TRUE(list.ChangedExistingData());
  list.SetCancelled();
  ASSERT_EQ(list.m_aFileResults.size(), 1u);
  EXPECT_EQ(list.m_aFileResults[0].m_eStatus, S3);
  EXPECT_TRUE(list.m_aFileResults[0].m_sFileName.empty());
}

TEST(AppendResult, AddDataStatus) {
  const std::vector<std::tuple<std::vector<EResultStatus>, std::string, EResultStatus>> parts{
      {{}, "", RESULT_STATUS_NONE}, {{S1, S1}, "ERROR_X", S2}, {{S1, S1}, "", S1}, {{S2, S3}, "", S3},
      {{S5, S1}, "", S5},           {{S4, S2}, "", S2},        {{S4}, "", S5},     {{S3, S1}, "", S2}};
  for (const auto& [statuses, key, expected] : parts) {
    EXPECT_EQ(GetPartStatus(statuses, key), expected) << ::testing::PrintToString(statuses) << key;
  }
  EXPECT_EQ(GetAddDataStatus({S1}, {S1}, "ERROR_IMPORT_CANCELLED"), S3);
  EXPECT_EQ(GetAddDataStatus({}, {}, "ERROR_APPEND_PROCESS_CANCELLED"), S3);
  EXPECT_EQ(GetAddDataStatus({S2}, {S5}, ""), S5);
  EXPECT_EQ(GetAddDataStatus({S5}, {S1}, ""), S5);
  EXPECT_EQ(GetAddDataStatus({S1}, {}, ""), S1);
  EXPECT_EQ(GetAddDataStatus({}, {S4}, ""), S5);
  EXPECT_EQ(GetAddDataStatus({}, {}, ""), RESULT_STATUS_NONE);
}

TEST(AppendResult, BinaryRecordRoundTrip) {
  CAppendResult result("a.txt");
  result.m_nTimeSteps = 144;
  result.AddWarning("W_A", "a");
  result.m_discrepancies.AddDiscrepancy(4, "WS80", "1 day of overlap", "WS80", "Speed", 100);
  result.m_bMasterChanged = true;
  const std::string bytes = testing::SaveBinary(result);
  std::string start;
  AppendBytes(start, std::uint16_t{3});
  AppendText(start, "a.txt");
  AppendBytes(start, std::int32_t{2});
  AppendBytes(start, std::int32_t{144});
  EXPECT_EQ(bytes.substr(0, start.size()), start);
  EXPECT_EQ(bytes.back(), '\x01');

  CAppendResult read;
  testing::LoadBinary(read, bytes);
  EXPECT_EQ(read.m_sFileName, "a.txt");
  EXPECT_EQ(read.m_eStatus, S2);
  EXPECT_EQ(read.m_nTimeSteps, 144);
  EXPECT_EQ(read.m_aWarnings, result.m_aWarnings);
  EXPECT_EQ(read.m_discrepancies.GetCount(), 1u);
  EXPECT_TRUE(read.m_bMasterChanged);

  CAppendFileResultList list;
  list.m_aFileResults = {result, CAppendResult("b")};
  CAppendFileResultList readList;
  std::stringstream stream;
  {
    utilities::CBinaryOutputArchive ar(stream, true);
    list.SaveFileResults(ar);
  }
  {
    utilities::CBinaryInputArchive ar(stream);
    readList.LoadFileResults(ar);
  }
  ASSERT_EQ(readList.m_aFileResults.size(), 2u);
  EXPECT_EQ(readList.m_aFileResults[1].m_sFileName, "b");

  std::string newer;
  AppendBytes(newer, std::uint16_t{4});
  try {
    testing::LoadBinary(read, newer);
    FAIL();
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
    EXPECT_NE(e.GetDetail().find("'CAppendResult'"), std::string::npos);
  }
}

// Version 2 has no time steps.
TEST(AppendResult, OlderRecordsVersion2) {
  std::string bytes;
  AppendBytes(bytes, std::uint16_t{2});
  AppendText(bytes, "v2.txt");
  AppendBytes(bytes, std::int32_t{5});
  AppendText(bytes, "ERROR_X");
  AppendText(bytes, "detail");
  AppendEmptyDiscrepancies(bytes);
  AppendBytes(bytes, std::uint64_t{0});
  AppendBytes(bytes, std::uint8_t{0});
  CAppendResult read;
  read.m_nTimeSteps = 7;
  testing::LoadBinary(read, bytes);
  EXPECT_EQ(read.m_nTimeSteps, -1);
  EXPECT_EQ(read.m_eStatus, S5);
  EXPECT_EQ(read.m_sErrorKey, "ERROR_X");
}

// Version 1 keeps the error and the warnings as message records. A result
// that failed comes back failed without warnings; one that succeeded (no
// error key) keeps its status and warnings.
TEST(AppendResult, OlderRecordsVersion1) {
  const auto record = [](std::int32_t status, const std::string& errorKey) {
    std::string bytes;
    AppendBytes(bytes, std::uint16_t{1});
    AppendText(bytes, "v1.txt");
    AppendBytes(bytes, status);
    AppendBytes(bytes, std::uint16_t{0});
    AppendText(bytes, errorKey);
    AppendText(bytes, errorKey.empty() ? "" : "col");
    AppendEmptyDiscrepancies(bytes);
    AppendBytes(bytes, std::uint64_t{1});
    AppendBytes(bytes, std::uint16_t{0});
    AppendText(bytes, "W_A");
    AppendText(bytes, "w");
    AppendBytes(bytes, std::uint8_t{1});
    return bytes;
  };
  CAppendResult failed;
  testing::LoadBinary(failed, record(1, "ERROR_APPEND_TIME_SERIES_DATA_OVERLAPPED"));
  EXPECT_EQ(failed.m_eStatus, S5);
  EXPECT_EQ(failed.m_sErrorKey, "ERROR_APPEND_TIME_SERIES_DATA_OVERLAPPED");
  EXPECT_EQ(failed.m_sErrorDetail, "col");
  EXPECT_TRUE(failed.m_aWarnings.empty());
  EXPECT_TRUE(failed.m_bMasterChanged);

  for (const std::int32_t status : {1, 2}) {
    CAppendResult succeeded;
    testing::LoadBinary(succeeded, record(status, ""));
    EXPECT_EQ(succeeded.m_eStatus, status);
    EXPECT_TRUE(succeeded.m_sErrorKey.empty());
    EXPECT_EQ(succeeded.m_aWarnings, (std::vector<SErrorOrWarningMessage>{{"W_A", "w"}}));
  }
}

// Version 0 keeps texts. An empty error text is no error; a sentence is
// kept as a warning, as are the warning texts.
TEST(AppendResult, OlderRecordsVersion0) {
  const auto record = [](std::int32_t status, const std::string& error, const std::vector<std::string>& warnings) {
    std::string bytes;
    AppendBytes(bytes, std::uint16_t{0});
    AppendText(bytes, "v0.txt");
    AppendBytes(bytes, status);
    AppendText(bytes, error);
    AppendEmptyDiscrepancies(bytes);
    AppendBytes(bytes, static_cast<std::uint64_t>(warnings.size()));
    for (const std::string& text : warnings) {
      AppendText(bytes, text);
    }
    AppendBytes(bytes, std::uint8_t{0});
    return bytes;
  };
  CAppendResult read;
  testing::LoadBinary(read, record(1, "", {}));
  EXPECT_EQ(read.m_eStatus, S1);
  EXPECT_TRUE(read.m_aWarnings.empty());

  testing::LoadBinary(read, record(1, "", {"WARNING_A", "merged with gaps"}));
  EXPECT_EQ(read.m_eStatus, S2);
  EXPECT_EQ(read.m_aWarnings,
            (std::vector<SErrorOrWarningMessage>{{"WARNING_A", ""}, {"WARNING_APPEND_UNKNOWN", "merged with gaps"}}));

  testing::LoadBinary(read, record(5, "ERROR_IMPORT_UNKNOWN", {"WARNING_A"}));
  EXPECT_EQ(read.m_eStatus, S5);
  EXPECT_EQ(read.m_sErrorKey, "ERROR_IMPORT_UNKNOWN");
  EXPECT_TRUE(read.m_aWarnings.empty());

  testing::LoadBinary(read, record(5, "could not read", {}));
  EXPECT_EQ(read.m_eStatus, S5);
  EXPECT_EQ(read.m_sErrorKey, "ERROR_APPEND_PROCESS_FAILED");
  EXPECT_EQ(read.m_sErrorDetail, "could not read");

  testing::LoadBinary(read, record(1, "could not read", {}));
  EXPECT_EQ(read.m_eStatus, S2);
  EXPECT_EQ(read.m_aWarnings, (std::vector<SErrorOrWarningMessage>{{"ERROR_APPEND_PROCESS_FAILED", "could not read"}}));

  std::string damaged = record(1, "", {"WARNING_A"});
  damaged.resize(damaged.size() - 6);
  EXPECT_ANY_THROW(testing::LoadBinary(read, damaged));
}

}  // namespace
}  // namespace aeolyx_engine_lib
