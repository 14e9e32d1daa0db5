/*
 * Checks that a filter's contents, its cached hash and its binary record stay in step. Most tests
 * start from one richly filled filter, change or reload it, and compare it by equality and by hash
 * with a copy or a fresh filter. The hash is computed on request and kept, so many tests ask for
 * it before a change in order to have an old value that must not come back. Record tests turn
 * current bytes into older or newer ones by editing the leading schema number and cutting the
 * tail, which ties them to the exact field order. The remaining tests cover grids, the
 * intersection of segment chains and the date range a filter yields over data.
 */
#include "engine/model/filters/filter_criteria.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/time/time_grid.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::LoadBinary;
using aeolyx_engine_lib::testing::SaveBinary;

// Ticks of 100 ns counted from 1970: 1'577'836'800 seconds times 10'000'000. Time steps and times
// of day further down are in microseconds instead, so the two must not be mixed.
constexpr std::int64_t k2020 = 15'778'368'000'000'000;  // 2020-01-01 00:00

// Builds a range from a day offset and a length, not from two offsets: Days(10, 30) starts on 11
// January 2020 and ends at day 40, which is 10 February 00:00.
CDateRange Days(std::int64_t firstDay, std::int64_t days) {
  return CDateRange(SDateTime::FromTicks(k2020 + firstDay * 24 * kTicksPerHour),
                    SDateTime::FromTicks(k2020 + (firstDay + days) * 24 * kTicksPerHour));
}

// Fills every part of the filter with values that differ from the defaults, so that a part lost by
// a reset, a copy or a load shows up. Several tests depend on details set here: the single
// required column is the last item of the record, and no hash has been asked for when the filter
// is returned.
CFilterCriteria MakeFilter() {
  CFilterCriterionFlag flags;
  flags.m_bApply = true;
  flags.m_setSelectedFlagIDs = {"<Unflagged data>", "Synthesized"};
  flags.m_setExcludedFlagIDs = {"Icing"};
  CFilterCriteria filter(flags);
  CFilterCriterionTime& time = filter.GetTimeCriterionForChange();
  time.m_dateRangeFilter.m_iDateMode = 2;
  time.m_dateRangeFilter.m_customRange = Days(10, 30);
  time.m_yearMonths.m_aMonths = {CYearMonth(2020, 1), CYearMonth(2020, 2)};
  // Times of day are microseconds since midnight, so this is 06:00. The end of the window stays
  // unset.
  time.m_iTimeOfDayStart = 6 * 3'600'000'000LL;
  // The last month stays unset, which the hash reads as the first month again, here November
  // alone.
  time.m_iFirstMonth = 11;
  filter.m_sectorCriteria.m_aSectors.push_back({});
  filter.m_sectorCriteria.m_aSectors.back().m_iSector = 3;
  filter.m_sectorCriteria.m_aSectors.back().m_nSectors = 16;
  filter.m_sectorCriteria.m_aSectors.back().m_kDirectionColumn = TriKey("D1", "", "Dir 80");
  CFilterCriterionData data;
  data.m_iComparison = CFilterCriterionData::BETWEEN;
  // The first limit is above the second on purpose: with wrapping on, the range runs from 350 over
  // the wrap point to 10.
  data.m_fFirstLimit = 350.0f;
  data.m_fSecondLimit = 10.0f;
  data.m_bWrap = true;
  data.m_kColumn = TriKey("D1", "", "Dir 60");
  filter.m_aDataCriteria.push_back(data);
  filter.m_concurrency.m_iMode = CConcurrencyRequirement::ACROSS_DATASETS;
  filter.m_concurrency.m_aMeasurementTypes = {3, 5};
  const CTimeContext grid(SDateTime::FromTicks(k2020), kMicrosecondsPerTenMinutes);
  // Segment ends are inclusive, so this run has 39 steps and the one added next has two. The chain
  // brings the grid along: the filter has none of its own until the chain is set.
  CSegmentChain chain(grid, CSegment(2, 40));
  chain.Or(CSegmentChain(grid, CSegment(60, 61)));
  filter.SetSegmentChain(chain);
  filter.SetRequiredValidDataColumn(TriKey("D1", "", "Spd 80"));
  return filter;
}

TEST(FilterCriteria, DefaultsAndReset) {
  CFilterCriteria filter;
  EXPECT_EQ(filter.m_iDataRequirement, CFilterCriteria::VALID_VALUES);
  EXPECT_TRUE(filter.GetRequiredValidDataColumns().empty());
  EXPECT_FALSE(filter.HasCachedHash());
  EXPECT_EQ(filter.GetSegmentChain(), nullptr);

  CFilterCriteria full = MakeFilter();
  // Moved off its default first, since otherwise the check after the reset would hold even if the
  // reset left the field alone.
  full.m_iDataRequirement = CFilterCriteria::NO_REQUIREMENT;
  // A copy of the grid taken before the reset, to compare with what the filter still has
  // afterwards.
  const CTimeContext grid = full.GetTimeContext();
  // Only the side effect matters: it leaves a cached hash for Reset to drop.
  full.GetHash();
  full.Reset();
  EXPECT_FALSE(full.HasCachedHash());
  EXPECT_EQ(full.m_iDataRequirement, CFilterCriteria::VALID_VALUES);
  EXPECT_FALSE(full.m_flagCriterion.m_bApply);
  EXPECT_TRUE(full.m_flagCriterion.m_setSelectedFlagIDs.empty());
  EXPECT_TRUE(full.m_aDataCriteria.empty());
  EXPECT_TRUE(full.m_sectorCriteria.m_aSectors.empty());
  EXPECT_EQ(full.GetSegmentChain(), nullptr);
  EXPECT_EQ(full.GetTimeCriterion().m_iTimeOfDayStart, -1);
  EXPECT_EQ(full.GetTimeCriterion().m_dateRangeFilter.m_iDateMode, 0);
  EXPECT_TRUE(full.GetTimeCriterion().m_dateRangeFilter.m_customRange == Days(10, 30));  // ranges stay
  EXPECT_EQ(full.m_concurrency.m_iMode, 0);
  // The grid and the required columns stay.
  EXPECT_TRUE(date_time_functions::AreTimeContextsIdentical(full.GetTimeContext(), grid));
  EXPECT_EQ(full.GetRequiredValidDataColumns(), std::vector<TriKey>{TriKey("D1", "", "Spd 80")});
}

TEST(FilterCriteria, TimeCriterionForChange) {
  CFilterCriteria filter = MakeFilter();
  EXPECT_FALSE(filter.HasCachedHash());
  const std::uint64_t hash = filter.GetHash();
  EXPECT_TRUE(filter.HasCachedHash());
  CFilterCriterionTime& time = filter.GetTimeCriterionForChange();
  // Addresses are compared because equal values would also pass for a copy, and writes to a copy
  // would never reach the filter.
  EXPECT_EQ(&time, &filter.GetTimeCriterion());  // the part itself, not a copy
  // Handing out the writable reference already drops the hash, before anything is written through
  // it.
  EXPECT_FALSE(filter.HasCachedHash());
  filter.GetTimeCriterionForChange();
  EXPECT_FALSE(filter.HasCachedHash());
  EXPECT_EQ(filter.GetHash(), hash);  // nothing changed: the same value again
  // This write goes through a reference obtained before the hash was cached again, so no accessor
  // call announces it. The next GetHash must notice it all the same.
  time.m_iWeekday = 2;
  EXPECT_NE(filter.GetHash(), hash);
}

TEST(FilterCriteria, ChangesThroughAKeptTimeReferenceNeverServeAStaleHash) {
  // A caller that keeps the reference and asks for the hash in between must
  // still get the hash of the filter as it now is.
  CFilterCriteria filter = MakeFilter();
  CFilterCriterionTime& time = filter.GetTimeCriterionForChange();
  const std::uint64_t before = filter.GetHash();
  // Moves the range by one day, from days 10 to 40 to days 11 to 41. Date mode 2 makes the custom
  // range the active one, so the hash has to follow.
  time.m_dateRangeFilter.m_customRange = Days(11, 30);
  const std::uint64_t after = filter.GetHash();
  EXPECT_NE(after, before);
  CFilterCriteria fresh = filter;  // computes from scratch
  EXPECT_EQ(fresh.GetHash(), after);

  // The preceding hash stays valid here, which gives the following change of the window end a
  // known value to differ from.
  time.m_iHour = 6;  // not part of the hash
  EXPECT_EQ(filter.GetHash(), after);
  time.m_iTimeOfDayEnd = 9 * 3'600'000'000LL;
  EXPECT_NE(filter.GetHash(), after);
}

TEST(FilterCriteria, RequiredValidDataColumn) {
  CFilterCriteria filter;
  filter.SetRequiredValidDataColumn(TriKey("D1", "", "Spd 80"));
  EXPECT_EQ(filter.GetRequiredValidDataColumns().size(), 1u);

  CFilterCriteria three = MakeFilter();
  // The setter replaces the list and does not append: the column "Spd 80" from MakeFilter is gone
  // afterwards and "A" is the only entry.
  three.SetRequiredValidDataColumn(TriKey("D1", "", "A"));
  const CFilterCriteria copyBefore = three;
  const std::uint64_t hash = three.GetHash();
  three.SetRequiredValidDataColumn(TriKey("D1", "", "A"));  // the same key again
  // The setter drops the cached hash even when the key is already there. That costs a
  // recomputation but gives the same value, as the checks below show.
  EXPECT_FALSE(three.HasCachedHash());
  EXPECT_TRUE(three == copyBefore);
  EXPECT_EQ(three.GetHash(), hash);

  // An entry of the filter's own list as the key.
  three.SetRequiredValidDataColumn(three.GetRequiredValidDataColumns().front());
  // The argument came from the very list that the setter replaces, so the key has to outlive the
  // old contents. Losing it would leave something other than "A" here.
  EXPECT_EQ(three.GetRequiredValidDataColumns(), std::vector<TriKey>{TriKey("D1", "", "A")});
  three.SetRequiredValidDataColumn(TriKey());  // an empty key is stored like any other
  // An empty key does not clear the list: one entry remains. ClearRequiredValidDataColumns is the
  // call that empties it.
  EXPECT_EQ(three.GetRequiredValidDataColumns(), std::vector<TriKey>{TriKey()});
  EXPECT_NE(three.GetHash(), hash);

  three.SetRequiredValidDataColumn(TriKey("D2", "R1", "B"));
  const CFilterCriteria copy = three;
  EXPECT_FALSE(copy.HasCachedHash());
  EXPECT_EQ(copy.GetRequiredValidDataColumns(), std::vector<TriKey>{TriKey("D2", "R1", "B")});
  EXPECT_TRUE(copy == three);

  // Caches a hash again, so that the check after the clearing has something to see dropped.
  three.GetHash();
  three.ClearRequiredValidDataColumns();
  EXPECT_FALSE(three.HasCachedHash());
  EXPECT_TRUE(three.GetRequiredValidDataColumns().empty());
}

TEST(FilterCriteria, EveryPartChangesTheHash) {
  const CFilterCriteria base = MakeFilter();
  const std::uint64_t hash = base.GetHash();
  EXPECT_EQ(CFilterCriteria(base).GetHash(), hash);  // a copy hashes alike
  EXPECT_NE(CFilterCriteria().GetHash(), hash);

  // One copy per part of the filter, each changed in a single place below. A new part of the
  // filter that counts for its identity needs a further entry here, and the size has to grow with
  // it.
  std::vector<CFilterCriteria> variants(10, base);
  variants[0].m_flagCriterion.m_setExcludedFlagIDs.insert("Invalid");
  variants[1].GetTimeCriterionForChange().m_yearMonths.m_aMonths.pop_back();
  variants[2].m_sectorCriteria.m_aSectors.back().m_iSector = 4;
  variants[3].m_iDataRequirement = CFilterCriteria::MISSING_VALUES;
  // 6'000'000'000 ticks are ten minutes, exactly one step, so the owned chain can still be read on
  // the shifted grid. If the grid were refused, the hash would stay the same and the loop would
  // report index 4.
  variants[4].SetTimeContext(CTimeContext(SDateTime::FromTicks(k2020 + 6'000'000'000), kMicrosecondsPerTenMinutes));
  variants[5].m_aDataCriteria.back().m_fSecondLimit = 11.0f;
  variants[6].SetSegmentChain(
      CSegmentChain(CTimeContext(SDateTime::FromTicks(k2020), kMicrosecondsPerTenMinutes), CSegment(2, 41)));
  variants[7].m_concurrency.m_aMeasurementTypes.push_back(6);
  variants[8].SetRequiredValidDataColumn(TriKey("D1", "", "Spd 60"));
  variants[9].m_flagCriterion.m_bAllColumns = false;
  for (std::size_t i = 0; i < variants.size(); ++i) {
    EXPECT_NE(variants[i].GetHash(), hash) << i;
    // Equality and hash are checked together, since a part that only one of them looked at would
    // let two filters differ by one measure and agree by the other.
    EXPECT_FALSE(variants[i] == base) << i;
  }

  // The hour limit is neither compared nor hashed.
  CFilterCriteria hour = base;
  hour.GetTimeCriterionForChange().m_iHour = 7;
  EXPECT_TRUE(hour == base);
  EXPECT_EQ(hour.GetHash(), hash);
}

TEST(FilterCriteria, HashIsSafeToAskFromSeveralThreads) {
  const CFilterCriteria filter = MakeFilter();
  // The expected value is computed on a temporary copy, so the shared filter has not been asked
  // yet. The threads may then meet in the first computation and not merely read a finished value.
  const std::uint64_t expected = CFilterCriteria(filter).GetHash();
  std::vector<std::thread> threads;
  // Sized before the threads start: each thread writes its own element and the vector never
  // reallocates while they run.
  std::vector<std::uint64_t> hashes(8);
  for (std::size_t i = 0; i < hashes.size(); ++i) {
    threads.emplace_back([&filter, &hashes, i] { hashes[i] = filter.GetHash(); });
  }
  for (std::thread& thread : threads) {
    // All threads must be joined before the results are read, and before the filter and the vector
    // they refer to go out of scope.
    thread.join();
  }
  for (const std::uint64_t hash : hashes) {
    EXPECT_EQ(hash, expected);
  }
}

TEST(FilterCriteria, GridsAndOwnedChains) {
  CFilterCriteria filter;
  const CTimeContext grid(SDateTime::FromTicks(k2020), kMicrosecondsPerTenMinutes);
  // The return value tells whether the grid was changed, so the same call a second time gives
  // false.
  EXPECT_TRUE(filter.SetTimeContext(grid));
  EXPECT_FALSE(filter.SetTimeContext(grid));  // already the filter's grid
  // A chain on a grid that does not match the filter's leaves it unchanged.
  filter.SetSegmentChain(
      CSegmentChain(CTimeContext(SDateTime::FromTicks(k2020), 2 * kMicrosecondsPerTenMinutes), CSegment(0, 3)));
  EXPECT_EQ(filter.GetSegmentChain(), nullptr);
  filter.SetSegmentChain(CSegmentChain(grid, CSegment(0, 3)));
  // An ASSERT and not an EXPECT, because the next line dereferences the pointer. Steps 0 to 3
  // count as four, both ends included.
  ASSERT_NE(filter.GetSegmentChain(), nullptr);
  EXPECT_EQ(filter.GetSegmentChain()->GetNumberOfTimeSteps(), 4);
  // The owned chain keeps grids that it cannot be read on away.
  EXPECT_FALSE(filter.SetTimeContext(CTimeContext(SDateTime::FromTicks(k2020), 3 * kMicrosecondsPerTenMinutes)));
}

// The hash of a filter cut by a chain, asked without the cut, is the hash
// the cut filter has: with and without an owned chain, a grid of its own,
// and chains the cut takes in, narrows by, or leaves out for their grid.
TEST(FilterCriteria, HashesOfCutsAreTheHashesOfTheCutFilters) {
  const CTimeContext grid(SDateTime::FromTicks(k2020), kMicrosecondsPerTenMinutes);
  // Steps of 30 minutes against 10: chains on this grid do not match the filters on the fine grid,
  // and the other way round.
  const CTimeContext coarse(SDateTime::FromTicks(k2020), 3 * kMicrosecondsPerTenMinutes);
  CFilterCriteria onGrid;
  onGrid.SetTimeContext(grid);
  CFilterCriteria onCoarseGrid;
  onCoarseGrid.SetTimeContext(coarse);
  const std::pair<const char*, CFilterCriteria> filters[] = {
      {"default", CFilterCriteria()},
      {"every part", MakeFilter()},
      {"own grid", onGrid},
      {"coarse grid", onCoarseGrid},
      {"own chain", CFilterCriteria(CSegmentChain(grid, CSegment(5, 40)))},
      {"own chain without grid", CFilterCriteria(CSegmentChain::FromIndexText("1,3|8"))},
  };
  // Steps 0 to 10 and 30 to 70. Cutting the owned chain 5 to 40 with them leaves 5 to 10 and 30 to
  // 40, so a single segment becomes two.
  CSegmentChain runs(grid, CSegment(0, 10));
  runs.Or(CSegmentChain(grid, CSegment(30, 70)));
  const std::pair<const char*, CSegmentChain> chains[] = {
      {"empty", CSegmentChain(grid)},
      {"two runs", runs},
      {"one step", CSegmentChain(grid, CSegment(61, 61))},
      {"another grid", CSegmentChain(coarse, CSegment(0, 4))},
      {"none without grid", CSegmentChain()},
      {"none on another grid", CSegmentChain(coarse)},
  };
  for (const auto& [filterName, filter] : filters) {
    // Twice over: the parts kept from earlier chains serve later ones.
    CFilterCriteria::CAndedHashes hashes(filter);
    // One hash object answers twelve calls per filter, six chains in each of two rounds. In the
    // second round, a part kept for the wrong chain would show as a differing hash.
    for (int round = 0; round < 2; ++round) {
      for (const auto& [chainName, chain] : chains) {
        // A new copy for each chain, because AndSegmentChain narrows the filter in place and the
        // cuts would otherwise pile up.
        CFilterCriteria anded(filter);
        anded.AndSegmentChain(chain);
        EXPECT_EQ(hashes.Get(chain), anded.GetHash()) << filterName << " / " << chainName << " / " << round;
      }
    }
  }
}

TEST(FilterCriteria, BinaryFormRoundTrips) {
  const CFilterCriteria written = MakeFilter();
  const std::string bytes = SaveBinary(written);
  // The record opens with its schema number, 2, as a little-endian 16-bit value. The length is
  // passed explicitly because a plain C string would end at the zero byte.
  EXPECT_EQ(bytes.substr(0, 2), std::string("\x02\0", 2));
  CFilterCriteria read = MakeFilter();
  // Gives the target a cached hash, which the load has to drop along with the old contents.
  read.GetHash();
  LoadBinary(read, bytes);
  EXPECT_FALSE(read.HasCachedHash());
  EXPECT_TRUE(read == written);
  EXPECT_EQ(read.GetHash(), written.GetHash());
  // The required columns are the record's last item.
  EXPECT_EQ(bytes.substr(bytes.size() - 8 - 2 - 10 - 8 - 14), std::string("\x01\0\0\0\0\0\0\0" "\0\0", 10) +
                                                                  std::string("\x02\0\0\0\0\0\0\0" "D1", 10) +
                                                                  std::string(8, '\0') +
                                                                  std::string("\x06\0\0\0\0\0\0\0" "Spd 80", 14));

  // A record without an owned chain leaves none behind.
  CFilterCriteria noChain;
  // The target still owns the chain from the first load, so this shows that loading replaces the
  // chain even when the record holds none.
  LoadBinary(read, SaveBinary(noChain));
  EXPECT_EQ(read.GetSegmentChain(), nullptr);
  EXPECT_TRUE(read == noChain);
}

// The state every load of an owned filter starts from.
TEST(FilterCriteria, NewFilterState) {
  const CFilterCriteria filter;
  EXPECT_FALSE(filter.m_flagCriterion.m_bApply);
  EXPECT_TRUE(filter.m_flagCriterion.m_setSelectedFlagIDs.empty());
  EXPECT_TRUE(filter.m_flagCriterion.m_setExcludedFlagIDs.empty());
  EXPECT_TRUE(filter.GetTimeCriterion() == CFilterCriterionTime());
  EXPECT_EQ(filter.GetTimeCriterion().m_dateRangeFilter.m_iDateMode, 0);
  // The value -1 stands for an unset limit. Zero could not, since a time of day of 0 is midnight.
  EXPECT_EQ(filter.GetTimeCriterion().m_iWeekday, -1);
  EXPECT_EQ(filter.GetTimeCriterion().m_iTimeOfDayStart, -1);
  EXPECT_TRUE(filter.m_sectorCriteria.m_aSectors.empty());
  EXPECT_TRUE(filter.m_aDataCriteria.empty());
  // Evaluated alone it keeps the steps where every analysed column has a
  // value, on the data's own grid (no resampling).
  EXPECT_EQ(filter.m_iDataRequirement, CFilterCriteria::VALID_VALUES);
  // An invalid reference date together with a time step of 0 is how a filter without a grid looks.
  EXPECT_FALSE(filter.GetTimeContext().GetReferenceDate().IsValid());
  EXPECT_EQ(filter.GetTimeContext().GetTimeStep(), 0);
  EXPECT_EQ(filter.GetSegmentChain(), nullptr);
  EXPECT_EQ(filter.m_concurrency.m_iMode, CConcurrencyRequirement::NONE);
  EXPECT_TRUE(filter.m_concurrency.m_aMeasurementTypes.empty());
  EXPECT_TRUE(filter.GetRequiredValidDataColumns().empty());
}

// Gives the two free functions for optional filters the save and load members that the archive
// helpers need. The label passed to the load turns up in the error for a wrong record. If that
// load throws, the assignment never happens and the holder keeps the filter it had.
struct SOptionalFilterHolder {
  void save(cereal::BinaryOutputArchive& ar) const { SaveOptionalFilterCriteria(ar, m_pFilter.get()); }
  void load(cereal::BinaryInputArchive& ar) { m_pFilter = LoadOptionalFilterCriteria(ar, "holder"); }
  std::unique_ptr<CFilterCriteria> m_pFilter;
};

TEST(FilterCriteria, OptionalOwnedFilter) {
  SOptionalFilterHolder absent;
  const std::string none = SaveBinary(absent);
  EXPECT_EQ(none, std::string(4, '\0'));
  SOptionalFilterHolder read;
  // The holder starts with a filter, so the null pointer after the load shows that an absent
  // record removes an existing one.
  read.m_pFilter = std::make_unique<CFilterCriteria>(MakeFilter());
  LoadBinary(read, none);
  EXPECT_EQ(read.m_pFilter, nullptr);

  SOptionalFilterHolder present;
  present.m_pFilter = std::make_unique<CFilterCriteria>(MakeFilter());
  const std::string bytes = SaveBinary(present);
  // Five bytes come before the filter's own record: a 32-bit tag, 0x40000000 in little-endian
  // order, and a byte of 1. An absent filter is the zero tag alone, without that byte.
  EXPECT_EQ(bytes.substr(0, 5), std::string("\0\0\0\x40\x01", 5));
  LoadBinary(read, bytes);
  ASSERT_NE(read.m_pFilter, nullptr);
  EXPECT_TRUE(*read.m_pFilter == *present.m_pFilter);

  // A record of a schema-0 filter keeps the new filter's (empty) required
  // columns.
  const CFilterCriteria plain;
  std::string older = bytes.substr(0, 5) + SaveBinary(plain);
  // Index 5 is the first byte behind the prefix, the low byte of the schema number. Cutting eight
  // bytes from the end then removes the 64-bit count of the required columns, which is 0 for a
  // plain filter and so has no keys after it.
  older[5] = 0;
  older.resize(older.size() - 8);
  LoadBinary(read, older);
  ASSERT_NE(read.m_pFilter, nullptr);
  EXPECT_TRUE(*read.m_pFilter == plain);

  std::string otherClass = bytes;
  // Changes the tag from 0x40000000 to 0x40000001, which the load must refuse.
  otherClass[0] = 1;
  try {
    LoadBinary(read, otherClass);
    FAIL() << "a record of another class was read";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("holder"), std::string::npos);
  }
}

TEST(FilterCriteria, OlderAndNewerRecords) {
  const CFilterCriteria written = MakeFilter();
  std::string older = SaveBinary(written);
  older[0] = 0;  // schema 0: no required columns stored
  // Cuts the 42 bytes of the required columns: 8 for the count, 2 for the key's schema, 10 for
  // "D1" with its length, 8 for the empty revision and 14 for "Spd 80" with its length. The sum
  // must change if the required column in MakeFilter does.
  older.resize(older.size() - (8 + 2 + 10 + 8 + 14));
  CFilterCriteria target;
  // The target gets a column of its own, because a schema 0 record leaves the list as it was and
  // does not empty it.
  target.SetRequiredValidDataColumn(TriKey("D9", "", "Kept"));
  LoadBinary(target, older);
  EXPECT_EQ(target.GetRequiredValidDataColumns(), std::vector<TriKey>{TriKey("D9", "", "Kept")});
  EXPECT_TRUE(target.m_flagCriterion == written.m_flagCriterion);

  std::string newer = SaveBinary(written);
  // One above the current schema number, 2. The copy taken next shows that the record is refused
  // before any part of the target is overwritten.
  newer[0] = 3;
  const CFilterCriteria before = target;
  try {
    LoadBinary(target, newer);
    FAIL();
  } catch (const callbacks::general_exception& e) {
    EXPECT_EQ(e.GetDetail(), "The 'filter criteria' class had an archive schema too recent for this version of Aeolyte");
  }
  EXPECT_TRUE(target == before);
}

TEST(FilterCriterionTime, UnsetLimitsHashAsTheirMeaning) {
  // An unset window end is the start plus one hour; an unset last month is
  // the first month.
  CFilterCriteria unset;
  CFilterCriteria explicitEnds;
  // With the end unset, the window is 23:00 plus one hour, which is 24:00 and wraps to 0. The
  // other filter states that 0 outright, so both hash alike.
  unset.GetTimeCriterionForChange().m_iTimeOfDayStart = 23 * 3'600'000'000LL;
  unset.GetTimeCriterionForChange().m_iFirstMonth = 4;
  explicitEnds.GetTimeCriterionForChange().m_iTimeOfDayStart = 23 * 3'600'000'000LL;
  explicitEnds.GetTimeCriterionForChange().m_iTimeOfDayEnd = 0;  // midnight, over the day's end
  explicitEnds.GetTimeCriterionForChange().m_iFirstMonth = 4;
  explicitEnds.GetTimeCriterionForChange().m_iLastMonth = 4;
  EXPECT_EQ(unset.GetHash(), explicitEnds.GetHash());
  // Equality compares the stored fields, where -1 and 0 differ. Equal hashes therefore do not
  // imply that two filters compare equal.
  EXPECT_FALSE(unset == explicitEnds);

  // Only the active range counts: the custom range in date modes other than 3.
  CFilterCriteria custom;
  // Date mode is still 0 here, so the second range is stored but has no influence on the hash.
  custom.GetTimeCriterionForChange().m_dateRangeFilter.m_secondRange = Days(1, 2);
  EXPECT_EQ(custom.GetHash(), CFilterCriteria().GetHash());
  custom.GetTimeCriterionForChange().m_dateRangeFilter.m_iDateMode = 3;
  EXPECT_NE(custom.GetHash(), CFilterCriteria().GetHash());
}

TEST(FilterCriterionTime, BinaryFormAndSchemaZero) {
  CFilterCriterionTime written = MakeFilter().GetTimeCriterion();
  written.m_iWeekday = 6;
  written.m_iHour = 6;
  written.m_iLastMonth = 2;
  CFilterCriterionTime read;
  LoadBinary(read, SaveBinary(written));
  EXPECT_TRUE(read == written);
  EXPECT_EQ(read.m_iHour, 6);

  std::string older = SaveBinary(written);
  older[0] = 0;
  // The two month limits are the last fields, each a 64-bit integer, so 16 bytes go. The written
  // values 11 and 2 go with them, and the unset value -1 is expected after the load.
  older.resize(older.size() - 16);  // schema 0 has no month limits
  CFilterCriterionTime reset;
  LoadBinary(reset, older);
  EXPECT_EQ(reset.m_iFirstMonth, -1);
  EXPECT_EQ(reset.m_iLastMonth, -1);
  EXPECT_EQ(reset.m_iWeekday, 6);
  EXPECT_TRUE(reset.m_yearMonths == written.m_yearMonths);
}

TEST(FilterCriterionData, BinaryFormAndSchemaZero) {
  CFilterCriterionData written;
  written.m_iComparison = CFilterCriterionData::AT_MOST;
  written.m_fFirstLimit = 25.0f;
  written.m_bDatasetLevel = true;
  // A dataset-level criterion names only the dataset; the revision and the column stay empty.
  written.m_kColumn = TriKey("D1", "", "");
  CFilterCriterionData read;
  LoadBinary(read, SaveBinary(written));
  EXPECT_TRUE(read == written);

  std::string older = SaveBinary(written);
  older[0] = 0;
  // The switch is the record's last field and takes one byte. It was written as true, so the false
  // after loading cannot come from the record.
  older.pop_back();  // schema 0 has no dataset-level switch
  CFilterCriterionData fromOlder;
  LoadBinary(fromOlder, older);
  EXPECT_FALSE(fromOlder.m_bDatasetLevel);
  EXPECT_EQ(fromOlder.m_fFirstLimit, 25.0f);
}

TEST(FilterCriteria, DirectChangesNeverServeAStaleHash) {
  // Holders change the public parts directly; a hash kept from before must
  // never be served for the changed filter.
  CFilterCriteria filter = MakeFilter();
  const std::vector<std::function<void(CFilterCriteria&)>> changes = {
      [](CFilterCriteria& f) { f.m_flagCriterion.m_setSelectedFlagIDs.insert("Invalid"); },
      [](CFilterCriteria& f) { f.m_flagCriterion.m_bApply = false; },
      [](CFilterCriteria& f) { f.m_sectorCriteria.m_aSectors.front().m_nSectors = 12; },
      [](CFilterCriteria& f) { f.m_aDataCriteria.front().m_fFirstLimit = 340.0f; },
      [](CFilterCriteria& f) { f.m_iDataRequirement = CFilterCriteria::NO_REQUIREMENT; },
      [](CFilterCriteria& f) { f.m_concurrency.m_iMode = CConcurrencyRequirement::WITHIN_DATASETS; },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    // The hash is asked for before each change so that an old value is cached. The changes build
    // on one another in the same filter, and comparing with a copy's hash checks the whole
    // accumulated state, not only that something moved.
    const std::uint64_t before = filter.GetHash();
    changes[i](filter);
    const std::uint64_t after = filter.GetHash();
    EXPECT_NE(after, before) << i;
    EXPECT_EQ(after, CFilterCriteria(filter).GetHash()) << i;  // the hash of the filter as it now is
  }
}

TEST(FilterCriteria, DataCriteriaAndReferencedColumns) {
  CFilterCriteria filter;
  const TriKey speed("D1", "", "Spd");
  const TriKey direction("D1", "", "Dir");
  // Each adding call returns the index of its new criterion, which the checks below use to find
  // it.
  EXPECT_EQ(filter.AddDataCriterionAtLeast(speed, 4.0f), 0u);
  EXPECT_EQ(filter.AddDataCriterionNotEqual(speed, 0.0f), 1u);
  EXPECT_EQ(filter.AddDataCriterionBetween(direction, 350.0f, 10.0f, true), 2u);
  EXPECT_EQ(filter.m_aDataCriteria[0].m_iComparison, CFilterCriterionData::AT_LEAST);
  EXPECT_EQ(filter.m_aDataCriteria[1].m_iComparison, CFilterCriterionData::NOT_EQUAL_TO);
  EXPECT_EQ(filter.m_aDataCriteria[2].m_iComparison, CFilterCriterionData::BETWEEN);
  EXPECT_TRUE(filter.m_aDataCriteria[2].m_bWrap);
  EXPECT_EQ(filter.m_aDataCriteria[2].m_fSecondLimit, 10.0f);

  const std::uint64_t hash = filter.GetHash();
  filter.SetDatasetVeerLimit("D2", 20.0f);
  EXPECT_NE(filter.GetHash(), hash);
  filter.SetDatasetVeerLimit("D2", 25.0f);  // the same criterion again
  // Three added criteria plus one for the veer limit. A second limit for the same dataset
  // overwrites the first, 20 with 25, where appending would give five entries.
  ASSERT_EQ(filter.m_aDataCriteria.size(), 4u);
  const CFilterCriterionData& veer = filter.m_aDataCriteria[3];
  EXPECT_TRUE(veer.m_bDatasetLevel);
  EXPECT_TRUE(veer.m_bWrap);
  EXPECT_EQ(veer.m_iComparison, CFilterCriterionData::AT_MOST);
  EXPECT_EQ(veer.m_fFirstLimit, 25.0f);
  EXPECT_TRUE(veer.m_kColumn == TriKey("D2", "", ""));

  // The sector reuses the direction column that the third criterion already reads, and two
  // criteria share the speed column. With the required column, five uses come down to three keys.
  filter.m_sectorCriteria.m_aSectors.resize(1);
  filter.m_sectorCriteria.m_aSectors[0].m_kDirectionColumn = direction;
  filter.SetRequiredValidDataColumn(TriKey("D1", "", "Tmp"));
  // Each column once; the veer criterion reads no keyed column.
  EXPECT_EQ(filter.GetReferencedColumnKeys(), (std::vector<TriKey>{direction, speed, TriKey("D1", "", "Tmp")}));

  filter.ClearDataCriteria();
  EXPECT_TRUE(filter.m_aDataCriteria.empty());
}

TEST(FilterCriteria, IntersectingOwnedChains) {
  const CTimeContext grid(SDateTime::FromTicks(k2020), kMicrosecondsPerTenMinutes);
  // A filter built from a chain takes over the chain's grid, so later chains on the same grid can
  // be intersected without setting it first.
  CFilterCriteria filter(CSegmentChain(grid, CSegment(0, 9)));
  EXPECT_TRUE(date_time_functions::AreTimeContextsIdentical(filter.GetTimeContext(), grid));
  filter.AndSegmentChain(CSegmentChain(grid, CSegment(5, 20)));
  // Steps 0 to 9 and 5 to 20 share 5 to 9, both ends included.
  EXPECT_EQ(filter.GetSegmentChain()->GetSegments(), std::vector<CSegment>{CSegment(5, 9)});
  // A chain on a grid that is not the filter's is ignored.
  const CTimeContext hourly(SDateTime::FromTicks(k2020), 6 * kMicrosecondsPerTenMinutes);
  filter.AndSegmentChain(CSegmentChain(hourly, CSegment(0, 0)));
  EXPECT_EQ(filter.GetSegmentChain()->GetSegments(), std::vector<CSegment>{CSegment(5, 9)});

  // The hour at index 0 covers the ten-minute steps 0 to 5. Had the chain been resampled, only
  // step 5 would be left; the unchanged 5 to 9 shows that the reanchoring call ignores a chain of
  // another step length too.
  filter.AndSegmentChainReanchored(CSegmentChain(hourly, CSegment(0, 0)));
  EXPECT_EQ(filter.GetSegmentChain()->GetSegments(), std::vector<CSegment>{CSegment(5, 9)});
  filter.AndSegmentChainReanchored(CSegmentChain(grid, CSegment(8, 30)));
  EXPECT_EQ(filter.GetSegmentChain()->GetSegments(), std::vector<CSegment>{CSegment(8, 9)});

  // A chain of no step, without grid or on another one, leaves no step
  // (a cut by it is never ignored); the filter keeps its grid. So too for
  // a filter with a grid and no owned chain.
  CFilterCriteria gridOnly;
  gridOnly.SetTimeContext(grid);
  // Runs through eight combinations: a filter with and without an owned chain, an empty chain
  // without a grid and on the hourly one, and both ways to intersect. Each works on its own copy.
  for (const CFilterCriteria& cut : {filter, gridOnly}) {
    for (const CSegmentChain& none : {CSegmentChain(), CSegmentChain(hourly)}) {
      for (const bool reanchoring : {false, true}) {
        CFilterCriteria narrowed(cut);
        if (reanchoring) {
          narrowed.AndSegmentChainReanchored(none);
        } else {
          narrowed.AndSegmentChain(none);
        }
        const std::string trace = std::to_string(none.GetTimeStep()) + (reanchoring ? " reanchoring" : "");
        // The filter with only a grid has no chain at first, so the cut must create an empty one.
        // A null pointer would mean no restriction, the opposite of selecting nothing.
        ASSERT_NE(narrowed.GetSegmentChain(), nullptr) << trace;
        EXPECT_TRUE(narrowed.GetSegmentChain()->IsEmpty()) << trace;
        // The empty chain has to sit on the filter's grid, not on the hourly one it was cut with.
        EXPECT_TRUE(date_time_functions::AreTimeContextsIdentical(*narrowed.GetSegmentChain(), grid)) << trace;
        EXPECT_TRUE(date_time_functions::AreTimeContextsIdentical(narrowed.GetTimeContext(), grid)) << trace;
      }
    }
  }
  // So too for a filter whose own chain has no grid: nothing to resample.
  for (const bool reanchoring : {false, true}) {
    CFilterCriteria withoutGrid(CSegmentChain::FromIndexText("1,3|8"));
    ASSERT_FALSE(withoutGrid.GetSegmentChain()->HasTimeGrid());
    if (reanchoring) {
      withoutGrid.AndSegmentChainReanchored(CSegmentChain(hourly));
    } else {
      withoutGrid.AndSegmentChain(CSegmentChain(hourly));
    }
    EXPECT_TRUE(withoutGrid.GetSegmentChain()->IsEmpty()) << reanchoring;
  }
}

TEST(FilterCriteria, WorkbookWithoutDatasets) {
  const CWorkbook workbook;
  const CFilterCriteria filter(workbook);
  EXPECT_FALSE(filter.GetTimeCriterion().m_dateRangeFilter.m_customRange.GetStart().IsValid());
  // Built from a workbook, the filter has the flag criterion switched on, while a default-built
  // filter has it off.
  EXPECT_TRUE(filter.m_flagCriterion.m_bApply);
  EXPECT_EQ(filter.m_flagCriterion.m_setSelectedFlagIDs.size(), 0u);
  EXPECT_FALSE(filter.GetDateRangeForWorkbook(workbook, {}).GetStart().IsValid());
}

TEST(FilterCriteria, DateRangeOverAFrame) {
  // Two datasets of ten-minute steps: days 0 to 10 and days 5 to 20.
  CWorkbook workbook;
  // A day has 144 steps of ten minutes, so this dataset covers ten days. The reference to its
  // frame is used to the end of the test and must stay valid while the second dataset is added.
  CDataFrame& first = *aeolyx_engine_lib::testing::AddDataset(workbook, "A", "2020-01-01T00:00:00Z", 10 * 144)
                           .m_pDataFrame;
  aeolyx_engine_lib::testing::AddDataset(workbook, "B", "2020-01-06T00:00:00Z", 15 * 144);
  // Compares both ends as ticks, so a failure prints the two numbers. Each call asks for the range
  // anew, because the filter changes between the calls.
  const auto expectRange = [&first](const CFilterCriteria& filter, const CDateRange& expected) {
    const CDateRange range = filter.GetDateRange(first);
    EXPECT_EQ(range.GetStart().GetTicks(), expected.GetStart().GetTicks());
    EXPECT_EQ(range.GetEnd().GetTicks(), expected.GetEnd().GetTicks());
  };
  CFilterCriteria filter(first);
  expectRange(filter, Days(0, 10));
  // The selection: February is not in the record; January's days are.
  filter.GetTimeCriterionForChange().SetMonth(1);
  expectRange(filter, Days(0, 10));
  // Steps 144 to 287 are exactly the second day, and the segment's end is inclusive, hence the
  // minus one. The range itself ends at the start of the next day.
  filter.SetSegmentChain(CSegmentChain(first, CSegment(144, 2 * 144 - 1)));
  expectRange(filter, Days(1, 1));
  // Nothing selected: the custom range in date mode 2, else the record.
  filter.GetTimeCriterionForChange().SetMonth(2);
  expectRange(filter, Days(0, 10));
  filter.GetTimeCriterionForChange().m_dateRangeFilter.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
  // Runs from day 3 to day 5. February is still set and matches no step of the record, so the
  // range comes from the date mode and not from selected steps.
  filter.GetTimeCriterionForChange().m_dateRangeFilter.m_customRange = Days(3, 2);
  expectRange(filter, Days(3, 2));
  // The overlap of the workbook's active datasets.
  filter.GetTimeCriterionForChange().m_dateRangeFilter.m_iDateMode =
      CFilterCriterionTime::CDateRangeFilter::OVERLAP_PERIOD;
  // Days 0 to 10 and 5 to 20 overlap from day 5 to day 10, which is a start of 5 and a length of
  // 5.
  expectRange(filter, Days(5, 5));
}

// Builds the expected record field by field, independent of the filter's own save code. A round
// trip would not notice a reordered or resized field as long as save and load changed together,
// but records already stored would no longer load.
TEST(FilterCriteria, ExactBytes) {
  using aeolyx_engine_lib::testing::AppendBytes;
  using aeolyx_engine_lib::testing::SaveBinary;
  CFilterCriteria filter;
  filter.m_flagCriterion.m_bApply = true;
  filter.m_flagCriterion.m_setExcludedFlagIDs = {"Icing"};
  filter.m_sectorCriteria.m_aSectors.resize(1);
  filter.m_sectorCriteria.m_aSectors[0].m_iSector = 3;
  filter.m_sectorCriteria.m_aSectors[0].m_nSectors = 16;
  filter.m_sectorCriteria.m_aSectors[0].m_kDirectionColumn = TriKey("D", "", "WD");
  filter.AddDataCriterionAtLeast(TriKey("D", "R", "WS"), 4.0f);
  filter.m_concurrency.m_aMeasurementTypes = {3};

  // A string is written as a 64-bit length and its bytes, without a terminator: "Icing" takes 8 +
  // 5 = 13 bytes.
  const auto text = [](std::string& bytes, const std::string& value) {
    AppendBytes(bytes, static_cast<std::uint64_t>(value.size()));
    bytes += value;
  };
  // A key is its own schema number, 0, and then dataset, revision and column in this order. Empty
  // parts still take their eight length bytes.
  const auto key = [&text](std::string& bytes, const TriKey& k) {
    AppendBytes(bytes, std::uint16_t{0});
    text(bytes, k.m_sDatasetID);
    text(bytes, k.m_sRevisionID);
    text(bytes, k.m_sColumnID);
  };
  std::string expected;
  AppendBytes(expected, std::uint16_t{2});
  // Flags: block schema, apply, all columns, selected, excluded.
  AppendBytes(expected, std::uint16_t{0});
  AppendBytes(expected, std::uint8_t{1});
  // The filter above never sets this switch, so the 1 is its default.
  AppendBytes(expected, std::uint8_t{1});
  AppendBytes(expected, std::uint64_t{0});
  AppendBytes(expected, std::uint64_t{1});
  text(expected, "Icing");
  // Time: schemas, mode, both ranges, the year/month list, the limits.
  AppendBytes(expected, std::uint16_t{1});
  AppendBytes(expected, std::uint16_t{1});
  AppendBytes(expected, std::int32_t{0});
  expected += SaveBinary(CDateRange()) + SaveBinary(CDateRange());
  AppendBytes(expected, std::uint16_t{0});
  AppendBytes(expected, std::uint64_t{0});
  AppendBytes(expected, std::int64_t{-1});
  AppendBytes(expected, std::int64_t{-1});
  AppendBytes(expected, std::int32_t{-1});
  // The last two of these five are the first and last month, the 16 bytes that a schema 0 record
  // lacks.
  for (int i = 0; i < 5; ++i) {
    AppendBytes(expected, std::int64_t{-1});
  }
  // Sectors.
  AppendBytes(expected, std::uint16_t{0});
  AppendBytes(expected, std::uint64_t{1});
  AppendBytes(expected, std::uint16_t{0});
  AppendBytes(expected, std::uint64_t{3});
  AppendBytes(expected, std::uint64_t{16});
  key(expected, TriKey("D", "", "WD"));
  // Data criteria.
  AppendBytes(expected, std::uint64_t{1});
  AppendBytes(expected, std::uint16_t{1});
  // The stored number of the AT_LEAST comparison. Renumbering the comparisons would change the
  // meaning of existing records.
  AppendBytes(expected, std::int32_t{3});
  AppendBytes(expected, 4.0f);
  // Only one limit was given, so the second is written with its unset value.
  AppendBytes(expected, -999999.0f);
  AppendBytes(expected, std::uint8_t{0});
  key(expected, TriKey("D", "R", "WS"));
  // The dataset-level switch comes after the key, at the very end, which is what lets the schema 0
  // test remove it by dropping one byte.
  AppendBytes(expected, std::uint8_t{0});
  // Data requirement, grid, no owned chain, concurrency, required columns.
  AppendBytes(expected, std::int32_t{1});
  expected += SaveBinary(CTimeContext());
  // A zero byte stands for the missing chain, and nothing else is written for it.
  AppendBytes(expected, std::uint8_t{0});
  AppendBytes(expected, std::uint16_t{0});
  AppendBytes(expected, std::int32_t{0});
  AppendBytes(expected, std::uint64_t{1});
  AppendBytes(expected, std::int32_t{3});
  // The count of required columns closes the record even when it is zero; a schema 0 record ends
  // before it.
  AppendBytes(expected, std::uint64_t{0});
  EXPECT_EQ(SaveBinary(filter), expected);
}

}  // namespace
