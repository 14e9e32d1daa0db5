/*
 * Checks that a mark-up entry stays independent of the chain it was made from and of its own
 * copies, and that clearing leaves an empty list with room for the next filling. The chains are
 * small ones on a fixed grid, so they can be compared as whole values.
 */
#include "widgets/utilities/data_column_markup.h"

#include <gtest/gtest.h>

#include "engine/vocabulary/time/time_context.h"

namespace {

using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CTimeContext;
using aeolyx_engine_lib::SDateTime;

// The grid step is in microseconds: 600,000,000 is 600 seconds, or ten minutes.
CSegmentChain TenMinuteChain(std::int64_t first, std::int64_t last) {
  const CTimeContext grid(SDateTime::FromTicks(0), 600'000'000);
  return CSegmentChain(grid, CSegment(first, last));
}

TEST(DataColumnMarkup, AnEntryKeepsItsOwnCopyOfTheChainAndStartsShown) {
  ui::CDataColumnMarkup markup;
  CSegmentChain chain = TenMinuteChain(3, 5);
  markup.Add("ICE", platform::MakeColorRef(0, 0, 255), platform::MakeColorRef(209, 209, 209), chain);
  // Changing the source after the entry was added would show up in the entry if it merely referred
  // to this chain.
  chain.AddTimeStep(9);
  chain.AppendSegment(CSegment(20, 30));

  ASSERT_EQ(markup.GetObjects().size(), 1u);
  const ui::CDataColumnMarkup::CDataColumnMarkupObject& entry = markup.GetObjects()[0];
  EXPECT_EQ(entry.m_strLabel, "ICE");
  EXPECT_EQ(entry.m_crPrimary, platform::MakeColorRef(0, 0, 255));
  EXPECT_EQ(entry.m_crSecondary, platform::MakeColorRef(209, 209, 209));
  EXPECT_TRUE(entry.m_bShown);
  EXPECT_TRUE(entry.m_chain == TenMinuteChain(3, 5));

  // A copied entry does not follow the original either.
  ui::CDataColumnMarkup::CDataColumnMarkupObject copy = entry;
  markup.GetObjects()[0].m_chain.AddTimeStep(40);
  EXPECT_TRUE(copy.m_chain == TenMinuteChain(3, 5));
}

TEST(DataColumnMarkup, ClearDropsTheEntriesAndKeepsTheReservedRoom) {
  // Clearing must reserve the room both for a list never filled and for one that already held
  // entries.
  for (const std::size_t entriesBefore : {std::size_t{0}, std::size_t{3}}) {
    ui::CDataColumnMarkup markup;
    for (std::size_t i = 0; i < entriesBefore; ++i) {
      markup.Add("F" + std::to_string(i), 0, 0, TenMinuteChain(0, 1));
    }
    markup.Clear(8);
    EXPECT_TRUE(markup.GetObjects().empty()) << entriesBefore;
    EXPECT_GE(markup.GetObjects().capacity(), 8u) << entriesBefore;
    // Taken after the clearing; an unchanged address after eight additions shows that no
    // reallocation took place.
    const auto* room = markup.GetObjects().data();
    for (int i = 0; i < 8; ++i) {
      markup.Add("G", 0, 0, TenMinuteChain(i, i));
    }
    // Filling the reserved room does not move the entries.
    EXPECT_EQ(markup.GetObjects().data(), room) << entriesBefore;
  }
}

}  // namespace
