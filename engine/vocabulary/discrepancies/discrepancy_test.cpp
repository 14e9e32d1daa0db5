/*
 * Pins down two things that other code relies on: the display text of each listed state number,
 * and the byte layout of a stored discrepancy. The layout test writes one discrepancy into a
 * string stream, checks size and first and last bytes, then loads those bytes into a used object
 * and finally loads a copy with an altered schema number.
 */
#include "engine/vocabulary/discrepancies/discrepancy.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>

#include <sstream>

#include "engine/foundation/system/general_exception.h"

namespace {

using namespace aeolyx_engine_lib;

TEST(Discrepancy, StateTexts) {
  // The number 7 is no known state. It gives an empty text just as 11 and 12 do, so an empty text
  // does not tell an unknown state from those two.
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "<na>"},           {10, "Discrepancy"},    {11, ""},           {12, ""},
      {100, "Conflict"},     {110, "Resolved-LHS"},  {111, "Resolved-RHS"}, {112, "Resolved-Other"},
      {140, "Unresolved"},   {150, "Unresolvable"},  {500, "DB rev 8"},  {7, ""}};
  for (const auto& [state, text] : cases) {
    EXPECT_EQ(GetDiscrepancyStateText(state), text) << state;
  }
}

TEST(Discrepancy, BinaryFormLeavesTheNoteOut) {
  CDiscrepancy discrepancy(CDiscrepancy::COLUMN_PROPERTIES, "WS", "Units", "m/s", "mph", CDiscrepancy::CONFLICT);
  discrepancy.m_sNote = "checked";
  discrepancy.m_bMarked = true;
  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    discrepancy.save(ar);
  }
  const std::string bytes = out.str();
  // u16 schema, i32 kind, four texts with u64 lengths, i32 state, u8 switch.
  EXPECT_EQ(bytes.size(), 2u + 4u + (8 + 2) + (8 + 5) + (8 + 3) + (8 + 3) + 4u + 1u);
  // The explicit length 6 is needed because the literal holds zero bytes, at which a plain C
  // string would end. The kind 3 shows up as 3, 0, 0, 0, that is, low byte first.
  EXPECT_EQ(bytes.substr(0, 6), std::string("\0\0\3\0\0\0", 6));
  EXPECT_EQ(bytes.back(), '\1');

  CDiscrepancy loaded;
  // A note set beforehand shows that load clears it, since the stored bytes hold none.
  loaded.m_sNote = "stale";
  std::istringstream in(bytes);
  cereal::BinaryInputArchive ar(in);
  loaded.load(ar);
  EXPECT_EQ(loaded.m_eKind, 3);
  EXPECT_EQ(loaded.m_sObject, "WS");
  EXPECT_EQ(loaded.m_sProperty, "Units");
  EXPECT_EQ(loaded.m_sLHS, "m/s");
  EXPECT_EQ(loaded.m_sRHS, "mph");
  EXPECT_EQ(loaded.m_eState, 100);
  EXPECT_TRUE(loaded.m_bMarked);
  EXPECT_TRUE(loaded.m_sNote.empty());

  std::string newer = bytes;
  // Byte 0 is the low byte of the u16 schema, so the schema becomes 1 and load must refuse it.
  newer[0] = 1;
  std::istringstream newerIn(newer);
  cereal::BinaryInputArchive newerAr(newerIn);
  EXPECT_THROW(loaded.load(newerAr), callbacks::general_exception);
}

}  // namespace
