/*
 * Checks the append results as a modification record: when they count as an effect, when they need
 * a database disconnect, and how they are stored. The storage tests build on the exact byte
 * layout, first by assembling the expected record field by field, then by altering single bytes at
 * computed offsets to see that loading throws. A change to the header or to the order of fields
 * therefore shifts these offsets too.
 */
#include "engine/editing/modifications/append/mod_results_append_files.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AppendBytes;

TEST(ModResultsAppendFiles, EffectAndDatabaseDisconnect) {
  CModResultsAppendFiles results;
  EXPECT_EQ(results.GetResultsType(), MOD_RESULTS_APPEND_FILES);
  EXPECT_FALSE(results.HasEffect());  // no file results: failed
  EXPECT_FALSE(results.NeedsDatabaseDisconnect());

  const std::vector<std::pair<EResultStatus, bool>> cases{{RESULT_STATUS_SUCCESS, true},
                                                          {RESULT_STATUS_SUCCESS_WITH_WARNINGS, true},
                                                          {RESULT_STATUS_CANCELLED, false},
                                                          {RESULT_STATUS_SKIPPED, false},
                                                          {RESULT_STATUS_FAILED, false}};
  for (const auto& [status, effect] : cases) {
    CModResultsAppendFiles one;
    one.m_aFileResults.emplace_back("a.txt").m_eStatus = status;
    EXPECT_EQ(one.HasEffect(), effect) << status;
  }

  // From here on each of the three causes of a disconnect is switched on alone, with the previous
  // one cleared first, so that none can hide another. The unchanged a.txt shows that one file's
  // change is enough.
  results.m_aFileResults.emplace_back("a.txt");
  results.m_aFileResults.emplace_back("b.txt").m_bMasterChanged = true;
  EXPECT_TRUE(results.NeedsDatabaseDisconnect());
  results.m_aFileResults[1].m_bMasterChanged = false;
  results.m_bMasterChanged = true;
  EXPECT_TRUE(results.NeedsDatabaseDisconnect());
  results.m_bMasterChanged = false;
  results.m_bDatabaseDisconnect = true;
  EXPECT_TRUE(results.NeedsDatabaseDisconnect());
}

TEST(ModResultsAppendFiles, BinaryRecord) {
  CModResultsAppendFiles results;
  results.m_iDurationNanoseconds = 42;
  results.m_aFileResults.emplace_back("a.txt").AddWarning("WARNING_X", "detail");
  results.m_aFileResults.emplace_back("b.txt").SetError("ERROR_Y", "");
  results.m_bMasterChanged = true;
  const std::string bytes = testing::SaveBinary(results);

  // The record's own schema number, the header's schema number, the results type 2, the duration
  // 42 and the count of 2 files, followed by each file result as it is saved by itself.
  std::string expected;
  AppendBytes(expected, std::uint16_t{0});
  AppendBytes(expected, std::uint16_t{0});
  AppendBytes(expected, std::int32_t{2});
  AppendBytes(expected, std::int64_t{42});
  AppendBytes(expected, std::uint64_t{2});
  for (const CAppendResult& result : results.m_aFileResults) {
    expected += testing::SaveBinary(result);
  }
  EXPECT_EQ(bytes, expected);

  CModResultsAppendFiles read;
  testing::LoadBinary(read, bytes);
  EXPECT_EQ(read.m_iDurationNanoseconds, 42);
  ASSERT_EQ(read.m_aFileResults.size(), 2u);
  EXPECT_EQ(read.m_aFileResults[0].m_aWarnings, results.m_aFileResults[0].m_aWarnings);
  EXPECT_EQ(read.m_aFileResults[1].m_sErrorKey, "ERROR_Y");
  // The record has no field for an overall status, so it follows from the file results: one file
  // with a warning and one failed give success with warnings.
  EXPECT_EQ(read.GetStatus(), RESULT_STATUS_SUCCESS_WITH_WARNINGS);
  EXPECT_FALSE(read.m_bMasterChanged);  // not stored
  // Compared as bytes, so the copy must match in every stored field.
  EXPECT_EQ(testing::SaveBinary(*read.Clone()), bytes);
}

TEST(ModResultsAppendFiles, DamagedRecords) {
  CModResultsAppendFiles results;
  results.m_aFileResults.emplace_back("a.txt");
  const std::string bytes = testing::SaveBinary(results);

  // The class name in the detail tells which level refused the record: the list itself or a file
  // result inside it.
  const auto expectTooRecent = [](const std::string& damaged, const std::string& className) {
    CModResultsAppendFiles read;
    try {
      testing::LoadBinary(read, damaged);
      // Reached only if loading did not throw.
      FAIL() << className;
    } catch (const callbacks::general_exception& e) {
      EXPECT_STREQ(e.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
      EXPECT_NE(e.GetDetail().find("'" + className + "'"), std::string::npos);
    }
  };
  std::string newer = bytes;
  // The low byte of the leading schema number: 0 becomes 1, just above the known number.
  newer[0] = 1;
  expectTooRecent(newer, "CModResultsAppendFiles");
  std::string newerResult = bytes;
  // The sum is 24: two schema numbers, type, duration and count come first, so this byte opens the
  // first file result with its own schema number.
  newerResult[2 + 2 + 4 + 8 + 8] = 4;
  expectTooRecent(newerResult, "CAppendResult");

  std::string otherType = bytes;
  // Offset 4 follows the two 2-byte schema numbers and is the low byte of the results type, which
  // turns from 2 into 4.
  otherType[4] = 4;
  CModResultsAppendFiles read;
  try {
    testing::LoadBinary(read, otherType);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Error in IModResults::serialize");
  }

  std::string hugeCount = bytes;
  // Offset 23 is the top byte of the 8-byte count at 16 to 23, so one file becomes more than 9 *
  // 10^18. Loading has to throw, whatever the exception's type.
  hugeCount[2 + 2 + 4 + 8 + 7] = 0x7F;
  EXPECT_ANY_THROW(testing::LoadBinary(read, hugeCount));
  // One byte short, so the last field read runs out of data.
  EXPECT_ANY_THROW(testing::LoadBinary(read, bytes.substr(0, bytes.size() - 1)));
}

}  // namespace
}  // namespace aeolyx_engine_lib
