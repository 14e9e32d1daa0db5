/*
 * Checks the record of what a change of flag definitions did: when it has an effect, and that its
 * content survives saving, loading, cloning and clearing. The first test fills one object step by
 * step and reads its bytes into a second one; the other damages saved bytes and expects loading to
 * throw.
 */
#include "engine/editing/modifications/flags/mod_results_add_remove_modify_flags.h"

#include <gtest/gtest.h>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/system/general_exception.h"

namespace aeolyx_engine_lib {
namespace {

TEST(ModResultsAddRemoveModifyFlags, EffectAndRecord) {
  CModResultsAddRemoveModifyFlags results;
  EXPECT_FALSE(results.HasEffect());
  // A change of letter case alone is no change of a special-purpose ID.
  results.m_InvalidDataIDChange = {"Invalid", "INVALID"};
  EXPECT_FALSE(results.HasEffect());
  results.m_SynthesizedDataIDChange = {"Gap fill", "Synthesized"};
  EXPECT_TRUE(results.HasEffect());
  results.m_aAddedFlags.push_back(CFlag("Icing", 0x123456, true, false, "ice"));
  results.AddModifiedFlag(CFlag("Old", 1, true, true, ""), CFlag("New", 2, false, true, "renamed"));
  results.m_aRemovedFlags.push_back(CFlag("Birds", 3, true, true, ""));
  results.m_iDurationNanoseconds = 42;

  CModResultsAddRemoveModifyFlags read;
  testing::LoadBinary(read, testing::SaveBinary(results));
  EXPECT_EQ(read.m_iDurationNanoseconds, 42);
  ASSERT_EQ(read.m_aAddedFlags.size(), 1u);
  EXPECT_TRUE(read.m_aAddedFlags[0] == results.m_aAddedFlags[0]);
  ASSERT_EQ(read.m_aModifiedFlags.size(), 1u);
  // The first element of the pair is the old flag, the second the new one.
  EXPECT_TRUE(read.m_aModifiedFlags[0].second == results.m_aModifiedFlags[0].second);
  EXPECT_EQ(read.m_aRemovedFlags[0].m_sFlagID, "Birds");
  EXPECT_EQ(read.m_SynthesizedDataIDChange, results.m_SynthesizedDataIDChange);
  EXPECT_EQ(read.m_InvalidDataIDChange, results.m_InvalidDataIDChange);
  EXPECT_TRUE(read.Clone()->HasEffect());

  read.Clear();
  EXPECT_FALSE(read.HasEffect());
  // Clear must empty the ID changes as well as the flag lists, since a changed ID pair alone gave
  // an effect above.
  EXPECT_TRUE(read.m_SynthesizedDataIDChange.first.empty());
}

TEST(ModResultsAddRemoveModifyFlags, DamagedCountsAndNewerSchemasAreRefused) {
  CModResultsAddRemoveModifyFlags results;
  std::string bytes = testing::SaveBinary(results);
  std::string newer = bytes;
  // The record opens with its schema, so a new first byte is enough to make it a newer one.
  newer[0] = 1;
  CModResultsAddRemoveModifyFlags read;
  EXPECT_THROW(testing::LoadBinary(read, newer), callbacks::general_exception);
  // The added flags' count (after the schema and the header) claims more
  // flags than the bytes hold.
  const std::size_t countAt = bytes.size() - 3 * 8 - 6 * 8;
  // The count starts 72 bytes before the end, which leaves 64 bytes after its own eight: too few
  // for 100 flags.
  bytes[countAt] = 100;
  EXPECT_THROW(testing::LoadBinary(read, bytes), callbacks::general_exception);
}

}  // namespace
}  // namespace aeolyx_engine_lib
