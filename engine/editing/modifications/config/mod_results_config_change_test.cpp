/*
 * Checks the recorded answer of a configuration change on its own: when it has an effect, the
 * exact bytes of its record, how copies treat the frame, and how the steps of a session are
 * merged. FillFrame supplies a small frame with a nickname and one column, so that a frame that
 * was copied can be told from one that stayed empty.
 */
#include "engine/editing/modifications/config/mod_results_config_change.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AppendBytes;
using testing::AppendText;

void FillFrame(CDataFrame& frame, const std::string& nickname) {
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 3);
  frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = nickname;
  testing::AddColumn(frame, "S1", 3, 1, 10.0f);
}

TEST(ModResultsConfigChange, EffectComesFromTheSwitchOrTheEntries) {
  CModResultsConfigChange results;
  EXPECT_EQ(results.GetResultsType(), MOD_RESULTS_CONFIG_CHANGE);
  EXPECT_FALSE(results.HasEffect());
  results.m_bChanged = true;
  EXPECT_TRUE(results.HasEffect());
  results.m_bChanged = false;
  results.m_aEntries.push_back({"a", "b", 1});
  EXPECT_TRUE(results.HasEffect());
}

// The expected bytes are built field by field instead of by a second save, so a change of the
// layout fails here even when save and load still agree with each other.
TEST(ModResultsConfigChange, BinaryRecordHoldsTheEntriesAndTheFrame) {
  testing::CScopedPreferences preferences;
  CModResultsConfigChange results;
  results.m_iDurationNanoseconds = 42;
  results.m_bChanged = true;
  results.m_aEntries = {{"old", "new", 7}};
  FillFrame(results.m_dataFrame, "North");

  const std::string bytes = testing::SaveBinary(results);
  std::string expected;
  AppendBytes(expected, std::uint16_t{0});
  AppendBytes(expected, std::int32_t{MOD_RESULTS_CONFIG_CHANGE});
  AppendBytes(expected, std::int64_t{42});
  AppendBytes(expected, std::uint16_t{0});
  AppendBytes(expected, std::uint64_t{1});
  AppendText(expected, "old");
  AppendText(expected, "new");
  EXPECT_EQ(bytes.substr(0, expected.size()), expected);
  // What follows the entries has to be the frame's own record, byte for byte, with nothing before
  // or after it.
  EXPECT_EQ(bytes.substr(expected.size()), testing::SaveBinary(results.m_dataFrame));

  CModResultsConfigChange loaded;
  testing::LoadBinary(loaded, bytes);
  EXPECT_EQ(loaded.m_iDurationNanoseconds, 42);
  ASSERT_EQ(loaded.m_aEntries.size(), 1u);
  EXPECT_EQ(loaded.m_aEntries.front().m_sFirst, "old");
  EXPECT_EQ(loaded.m_aEntries.front().m_sSecond, "new");
  EXPECT_EQ(loaded.m_aEntries.front().m_iNumber, 0);  // not stored
  EXPECT_FALSE(loaded.m_bChanged);                    // not stored
  EXPECT_TRUE(loaded.m_dataFrame.IsEqualTo(results.m_dataFrame));

  std::string newer = bytes;
  // The results header takes 2 + 4 + 8 = 14 bytes (schema, type, duration), so index 14 is the low
  // byte of the next u16. Setting it to 1 gives a schema one above the known 0.
  newer[14] = 1;  // the schema after the results header
  try {
    testing::LoadBinary(loaded, newer);
    FAIL();
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
    EXPECT_NE(e.GetDetail().find("CModResultsConfigChange"), std::string::npos) << e.GetDetail();
  }
}

TEST(ModResultsConfigChange, CopiesHoldTheirOwnFrame) {
  testing::CScopedPreferences preferences;
  CModResultsConfigChange results;
  results.m_aEntries = {{"a", "b", 3}};
  FillFrame(results.m_dataFrame, "North");
  const std::unique_ptr<IModResults> clone = results.Clone();
  const auto& copy = static_cast<const CModResultsConfigChange&>(*clone);
  EXPECT_TRUE(copy.m_dataFrame.IsEqualTo(results.m_dataFrame));
  // Equal contents under different column addresses: the clone owns its columns and does not share
  // those of the source.
  EXPECT_NE(copy.m_dataFrame.GetColumns().front(), results.m_dataFrame.GetColumns().front());
  EXPECT_EQ(copy.m_aEntries.size(), 1u);

  // Assignment takes the duration and the entries, never the frame.
  CModResultsConfigChange assigned;
  results.m_iDurationNanoseconds = 9;
  assigned = results;
  EXPECT_EQ(assigned.m_iDurationNanoseconds, 9);
  EXPECT_EQ(assigned.m_aEntries.size(), 1u);
  EXPECT_TRUE(assigned.m_dataFrame.GetColumns().empty());
  // This object has another results type, so the assignment must throw before the cast to the
  // configuration results.
  testing::CTestModResults other(MOD_RESULTS_DULL);
  EXPECT_THROW(assigned = other, std::runtime_error);
}

TEST(ModResultsConfigChange, SessionStepsTakeTheFrameOfTheClose) {
  testing::CScopedPreferences preferences;
  CModSettingsConfigChange session;
  CModResultsConfigChange kept;
  CModResultsConfigChange step;
  step.m_bChanged = true;
  FillFrame(step.m_dataFrame, "North");

  // Three refusals: no settings, settings of another class, results of another class. The last two
  // carry the right kind numbers, which shows that the C++ type decides and not the number.
  EXPECT_FALSE(kept.MergeSessionStep(step, nullptr));
  testing::CTestModSettings foreign(MOD_KIND_CONFIG_CHANGE);
  EXPECT_FALSE(kept.MergeSessionStep(step, &foreign));
  EXPECT_FALSE(kept.MergeSessionStep(testing::CTestModResults(MOD_RESULTS_CONFIG_CHANGE), &session));

  // At step 0 the changed switch is taken over but the frame is not; the same step merged again at
  // step 4, the close, brings the frame with its nickname and column.
  session.m_iSessionStep = 0;
  EXPECT_TRUE(kept.MergeSessionStep(step, &session));
  EXPECT_TRUE(kept.m_bChanged);
  EXPECT_TRUE(kept.m_dataFrame.GetColumns().empty());
  session.m_iSessionStep = 4;
  EXPECT_TRUE(kept.MergeSessionStep(step, &session));
  EXPECT_EQ(kept.m_dataFrame.GetMetadata().m_sNickname, "North");
  EXPECT_EQ(kept.m_dataFrame.GetColumnIDs(), std::vector<std::string>{"S1"});
}

}  // namespace
}  // namespace aeolyx_engine_lib
