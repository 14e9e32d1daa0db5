/*
 * Checks the flag manager in two settings: inside a data frame, where columns decide which flags
 * are in use, and detached with a null frame, where only the list and its binary form matter. The
 * first test builds two frames with equal grids, so that nothing but the frame itself tells their
 * columns apart. The second sends one manager through copying, writing, reading and clearing.
 */
#include "engine/workbook/flag_manager.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>

#include <sstream>

#include "engine/foundation/general_exception.h"
#include "engine/modifications/data_frame_test_helpers.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

TEST(FlagManager, FlagsInColumnsOfItsOwnFrame) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 10);
  CFlagManager& manager = frame.m_flagManager;
  EXPECT_TRUE(manager.AddFlagIfNew(CFlag("Icing", 0x119FFF, true, false, "")));
  EXPECT_TRUE(manager.AddFlagIfNew(CFlag("Synthesized", 0xA3DCBA, true, true, "")));
  EXPECT_TRUE(manager.AddFlagIfNew(CFlag("Invalid", 0xC5DAE0, false, false, "")));
  EXPECT_FALSE(manager.AddFlagIfNew(CFlag("ICING", 0, true, true, "")));  // the same flag
  EXPECT_FALSE(manager.AddFlagIfNew(CFlag("", 0, true, true, "")));
  EXPECT_TRUE(manager.HasFlag("invalid"));

  CDataColumn& speed = AddColumn(frame, "WS", 3, 1);
  speed.m_flaggedSegments.SetChain("Icing", CSegmentChain(frame, CSegment(2, 3)));
  // A column of another frame with the same flag does not count.
  CDataFrame other;
  SetGrid(other, "2020-01-01T00:00", kTenMinutes, 10);
  CDataColumn& foreign = AddColumn(other, "WS", 3, 1);
  foreign.m_flaggedSegments.SetChain("Invalid", CSegmentChain(other, CSegment(0, 0)));

  // Two entries result: the pseudo-flag, which comes first, and "Icing". "Synthesized" is on no
  // column, and "Invalid" is only on the foreign one.
  const std::vector<CFlag> inColumns = manager.GetFlagsInColumns({&speed, &foreign}, true);
  ASSERT_EQ(inColumns.size(), 2u);
  EXPECT_EQ(inColumns[0].m_sFlagID, UnflaggedDataFlagID);
  EXPECT_EQ(inColumns[0].m_iColor, 0x404040u);
  EXPECT_TRUE(inColumns[0].m_bIncludeInCalculations);
  EXPECT_EQ(inColumns[1].m_sFlagID, "Icing");

  // With `onlyInColumns` false the whole list is consulted, so "Synthesized" counts although no
  // column carries it.
  EXPECT_EQ(manager.GetFlagIDsIncludedInCalculations(false, true),
            (std::set<std::string>{"<Unflagged data>", "Synthesized"}));
  // "Invalid" does not count in calculations either, but it is missing here because no column of
  // this frame carries it.
  EXPECT_EQ(manager.GetFlagIDsExcludedFromCalculations(), std::set<std::string>{"Icing"});

  manager.AddFlagIfNew(CFlag(UnflaggedDataFlagID, 0x00FF00, true, true, ""));
  EXPECT_EQ(manager.GetUnflaggedDataFlag().m_iColor, 0x00FF00u);
}

TEST(FlagManager, CopyCompareClearAndBinaryForm) {
  CFlagManager manager(nullptr);
  manager.AddFlagIfNew(CFlag("Icing", 0x119FFF, true, false, "ice on the cups"));
  manager.AddFlagIfNew(CFlag("Tower shading", 0x6F0FFF, true, false, ""));
  CFlagManager copy(nullptr);
  copy = manager;
  EXPECT_TRUE(copy == manager);
  copy.AddFlagIfNew(CFlag("Low quality", 0, true, false, ""));
  EXPECT_FALSE(copy == manager);

  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    manager.save(ar);
  }
  const std::string bytes = out.str();
  // The explicit length 4 is needed: without it the literal would end at its first zero byte. The
  // bytes are the two u16 values 1 and 1, low byte first.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\1\0\1\0", 4));
  CFlagManager loaded(nullptr);
  // This flag must be gone after the load, which shows that reading replaces the list and does not
  // append.
  loaded.AddFlagIfNew(CFlag("Old", 0, true, false, ""));
  {
    std::istringstream in(bytes);
    cereal::BinaryInputArchive ar(in);
    loaded.load(ar);
  }
  EXPECT_TRUE(loaded == manager);
  EXPECT_EQ(loaded.GetFlagList()[0].m_sDescription, "ice on the cups");

  std::string newer = bytes;
  // Raises the low byte of the leading schema number from 1 to 2, which the schema check at the
  // start of load() refuses.
  newer[0] = 2;
  std::istringstream in(newer);
  cereal::BinaryInputArchive ar(in);
  EXPECT_THROW(loaded.load(ar), callbacks::general_exception);

  manager.Clear();
  EXPECT_TRUE(manager.GetFlagList().empty());
  EXPECT_EQ(manager.GetSpecialPurposeFlagIDs(), SSpecialPurposeFlagIDs{});
}

}  // namespace
