/*
 * Checks a list of per-column records through its lookups, its binary form and the refusal of
 * bytes it must not accept. Sample supplies one small list that most of the tests share. The
 * layout test builds its expected bytes by hand, so the reader and the writer cannot agree on a
 * wrong layout unnoticed. The damage test feeds hand-made byte strings to an empty object and
 * compares the error key.
 */
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AppendBytes;
using testing::AppendText;

// Two IDs differ only in case, and the records hold one, two and no statistics, so a lookup that
// ignored case or a mixed-up list would show in the tests.
CModResultsNewDataColumns Sample() {
  CModResultsNewDataColumns results;
  CStatsDataColumn statistics;
  statistics.m_nCount = 3;
  results.AddResults("WS80", 3, 1, "Speed 80", "m/s", statistics);
  results.AddResults("ws80", 3, 2, "SD 80", "m/s", std::vector<CStatsDataColumn>{statistics, statistics});
  results.AddResults("Dir80", 5, 1, "Dir 80", "deg", std::vector<CStatsDataColumn>{});
  return results;
}

TEST(ModResultsNewDataColumns, Queries) {
  CModResultsNewDataColumns results = Sample();
  EXPECT_EQ(results.GetResultsType(), MOD_RESULTS_NEW_DATA_COLUMNS);
  EXPECT_TRUE(results.HasEffect());
  EXPECT_TRUE(results.HasResults("ws80"));
  EXPECT_FALSE(results.HasResults("WS8"));
  EXPECT_EQ(results.GetResults("ws80").m_sLabel, "SD 80");  // IDs compared exactly
  EXPECT_EQ(results.GetResults("WS80").m_aStatistics.size(), 1u);
  try {
    results.GetResults("Ws80");
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "No results for column ID in CModResultsNewDataColumns::GetResults");
  }
  // Type 0 switches off the subtype as well: 2 is passed, yet WS80 and Dir80 with subtype 1 are
  // returned too, in the order they were added.
  EXPECT_EQ(results.GetColumnIDs(0, 2), (std::vector<std::string>{"WS80", "ws80", "Dir80"}));
  EXPECT_EQ(results.GetColumnIDs(3, 2), std::vector<std::string>{"ws80"});
  EXPECT_TRUE(results.GetColumnIDs(4, 1).empty());
  EXPECT_EQ(results.Clone()->HasEffect(), true);
  results.Clear(8);
  EXPECT_FALSE(results.HasEffect());
  EXPECT_GE(results.m_aResults.capacity(), 8u);
}

// Scaled values keep their statistics before and after: the first and the
// last record; a single record is both.
TEST(ModResultsNewDataColumns, FinalAndIntermediateStatistics) {
  CModResultsNewDataColumns results;
  CStatsDataColumn before;
  before.m_fMean = 6.0f;
  CStatsDataColumn after;
  after.m_fMean = 6.6f;
  results.AddResults("S", 3, 1, "S", "m/s", std::vector<CStatsDataColumn>{before, after});
  results.AddResults("One", 3, 1, "One", "m/s", before);
  results.AddResults("None", 3, 1, "None", "m/s", std::vector<CStatsDataColumn>{});
  EXPECT_EQ(results.GetFinalStats("S").m_fMean, 6.6f);
  EXPECT_EQ(results.GetIntermediateStats("S").m_fMean, 6.0f);
  // The addresses are compared, not the values: with one statistics entry, first and last must be
  // the same stored element, returned by reference.
  EXPECT_EQ(&results.GetFinalStats("One"), &results.GetIntermediateStats("One"));
  // Three ways to have no answer give one message: "None" has a record with an empty statistics
  // list, "s" differs from "S" by case, and the empty ID has no record.
  for (const char* id : {"None", "s", ""}) {
    try {
      results.GetFinalStats(id);
      ADD_FAILURE() << id;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "No results for column ID in CModResultsNewDataColumns::GetFinalStats");
    }
    try {
      results.GetIntermediateStats(id);
      ADD_FAILURE() << id;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "No results for column ID in CModResultsNewDataColumns::GetIntermediateStats");
    }
  }
}

TEST(ModResultsNewDataColumns, RecordHasNoHeader) {
  CModResultsNewDataColumns results;
  // Set to a value other than zero so that a duration slipping into the bytes would break the
  // comparison below.
  results.m_iDurationNanoseconds = 99;
  results.AddResults("A1", 3, 1, "L", "m/s", std::vector<CStatsDataColumn>{});
  std::string expected;
  AppendBytes(expected, std::uint16_t{10});
  AppendBytes(expected, std::uint64_t{1});
  AppendBytes(expected, std::uint16_t{10});
  AppendText(expected, "A1");
  AppendBytes(expected, std::int32_t{3});
  AppendBytes(expected, std::int32_t{1});
  AppendText(expected, "L");
  AppendText(expected, "m/s");
  // An empty statistics list is still written, as a count of zero.
  AppendBytes(expected, std::uint64_t{0});
  EXPECT_EQ(testing::SaveBinary(results), expected);

  // Reading keeps the duration of the object read into and replaces the records.
  CModResultsNewDataColumns read = Sample();
  read.m_iDurationNanoseconds = 5;
  testing::LoadBinary(read, expected);
  EXPECT_EQ(read.m_iDurationNanoseconds, 5);
  EXPECT_EQ(read.GetColumnIDs(0, 0), std::vector<std::string>{"A1"});

  // The object still holds the record A1 here. Equal bytes after reading and saving again prove
  // that it is gone and that each written field came back.
  const std::string full = testing::SaveBinary(Sample());
  testing::LoadBinary(read, full);
  EXPECT_EQ(testing::SaveBinary(read), full);
  EXPECT_EQ(read.GetResults("ws80").m_aStatistics[1].m_nCount, 3u);
}

TEST(ModResultsNewDataColumns, DamagedAndNewerRecords) {
  struct SCase {
    const char* m_szName;
    std::string m_sBytes;
    const char* m_szKey;
  };
  // Announces 2^50 records with no byte behind the count, so the count must be refused before room
  // is made for it.
  std::string hugeCount;
  AppendBytes(hugeCount, std::uint16_t{10});
  AppendBytes(hugeCount, std::uint64_t{1} << 50);
  std::string hugeStatistics;
  AppendBytes(hugeStatistics, std::uint16_t{10});
  AppendBytes(hugeStatistics, std::uint64_t{1});
  AppendBytes(hugeStatistics, std::uint16_t{10});
  AppendText(hugeStatistics, "A");
  // One 64-bit zero stands for two fields, the 32-bit type and the 32-bit subtype.
  AppendBytes(hugeStatistics, std::int64_t{0});
  AppendText(hugeStatistics, "");
  AppendText(hugeStatistics, "");
  AppendBytes(hugeStatistics, std::uint64_t{1} << 40);
  std::string newer;
  // Nothing follows the version, so it has to be judged before the count is read; otherwise the
  // error would be the one for damage.
  AppendBytes(newer, std::uint16_t{11});
  std::string newerRecord;
  AppendBytes(newerRecord, std::uint16_t{10});
  AppendBytes(newerRecord, std::uint64_t{1});
  AppendBytes(newerRecord, std::uint16_t{11});
  // With its version of 2 bytes the record has 42 bytes, enough for two numbers, three empty texts
  // and a zero count. The record count is therefore plausible, and the record's own version is
  // what gets refused.
  newerRecord += std::string(40, '\0');
  for (const SCase& c : {SCase{"count", hugeCount, "ERROR_LFO_AEOLYX_DAMAGED"},
                         SCase{"statistics", hugeStatistics, "ERROR_LFO_AEOLYX_DAMAGED"},
                         SCase{"newer", newer, "ERROR_OPEN_V5_SCHEMA_TOO_RECENT"},
                         SCase{"newer record", newerRecord, "ERROR_OPEN_V5_SCHEMA_TOO_RECENT"}}) {
    SCOPED_TRACE(c.m_szName);
    CModResultsNewDataColumns read;
    try {
      testing::LoadBinary(read, c.m_sBytes);
      FAIL();
    } catch (const callbacks::general_exception& error) {
      EXPECT_EQ(std::string(error.what()), c.m_szKey);
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
