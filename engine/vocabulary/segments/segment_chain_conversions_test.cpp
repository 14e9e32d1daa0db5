/*
 * Checks how a chain of time steps is converted to another step length, and how it is cut,
 * shifted, inverted, masked and measured against a window of time. Each test writes a chain as
 * inclusive step ranges counted from a reference date, applies one operation and compares the
 * ranges that result. The conversion tests run in a fixture that installs a coverage threshold
 * through a global setting and removes it afterwards; the window tests run without it.
 */
#include <gtest/gtest.h>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"

namespace {

using namespace aeolyx_engine_lib;
using date_time_functions::FormatISO8601DateTime;
using date_time_functions::ParseISO8601DateTime;
using Segments = std::vector<CSegment>;

using aeolyx_engine_lib::testing_support::R;
using aeolyx_engine_lib::testing_support::T;
// Step k of a grid starts k step lengths after the reference: with ten-minute steps from 00:00,
// step 3 is 00:30 to 00:40.
CTimeContext Grid(const char* reference, std::int64_t step) { return CTimeContext(T(reference), step); }

// A refused segment is reported as a failure, but the chain is still returned: gtest's ASSERT
// macros cannot be used in a function that returns a value.
CSegmentChain Chain(const char* reference, const Segments& segments, std::int64_t step = kMicrosecondsPerTenMinutes) {
  CSegmentChain chain(Grid(reference, step));
  for (const CSegment& segment : segments) {
    EXPECT_TRUE(chain.AppendSegment(segment));
  }
  return chain;
}

// The application's answer for the coverage of steps up to a day.
class CCoverage75 final : public IEngineLibUserPreferences {
 public:
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {}; }
  // In percent of the coarser step: of 60 minutes, 50 covered ones (83 %) are enough and 40 (67 %)
  // are not.
  float GetDownsampleMinDataCoverage3Hour() const override { return 75.0f; }
};

class SegmentChainConversion : public testing::Test {
 protected:
  // The setting holds a pointer to a member of the fixture, so TearDown has to clear it before the
  // fixture is destroyed.
  void SetUp() override { SetUserPreferences(&m_preferences); }
  void TearDown() override { SetUserPreferences(nullptr); }

 private:
  CCoverage75 m_preferences;
};

TEST_F(SegmentChainConversion, ToACoarserStepByCoverage) {
  // Hour 0: 5 of 6 steps (83 %); hour 1: 4 of 6 (67 %); hour 2: all.
  CSegmentChain chain = Chain("2020-01-01T00:00Z", {{0, 4}, {6, 9}, {12, 17}});
  EXPECT_TRUE(chain.ConvertToTimeContext(Grid("2000-01-01T00:00Z", kMicrosecondsPerHour)));
  EXPECT_EQ(chain.GetTimeStep(), kMicrosecondsPerHour);
  // The target's reference lies twenty years earlier and only fixes where hours begin; the result
  // counts from a date near its own steps.
  EXPECT_EQ(FormatISO8601DateTime(chain.GetReferenceDate()), "2020-01-01T00:00Z");
  EXPECT_EQ(chain.GetSegments(), (Segments{{0, 0}, {2, 2}}));

  CSegmentChain offGrid = Chain("2020-01-01T00:05Z", {{0, 4}});  // 00:05 to 00:55
  EXPECT_TRUE(offGrid.ConvertToTimeContext(Grid("2000-01-01T00:00Z", kMicrosecondsPerHour)));
  EXPECT_EQ(offGrid.GetSegments(), (Segments{{0, 0}}));  // 50 of 60 minutes
  // 00:05 to 00:45 covers 40 of 60 minutes. Losing every step still counts as a successful
  // conversion.
  CSegmentChain short40 = Chain("2020-01-01T00:05Z", {{0, 3}});
  EXPECT_TRUE(short40.ConvertToTimeContext(Grid("2000-01-01T00:00Z", kMicrosecondsPerHour)));
  EXPECT_TRUE(short40.IsEmpty());
}

TEST_F(SegmentChainConversion, ToANestedFinerStep) {
  CSegmentChain chain = Chain("2020-01-01T00:00Z", {{0, 0}, {2, 2}}, kMicrosecondsPerHour);
  EXPECT_TRUE(chain.ConvertToTimeContext(Grid("2020-01-01T00:00Z", kMicrosecondsPerTenMinutes)));
  // Hour 0 becomes steps 0 to 5 and hour 2 becomes steps 12 to 17, six finer steps for each hour.
  EXPECT_EQ(chain.GetSegments(), (Segments{{0, 5}, {12, 17}}));
  // Steps before the reference date take part as well.
  CSegmentChain negative = Chain("2020-01-01T00:00Z", {{-1, -1}}, kMicrosecondsPerHour);
  EXPECT_TRUE(negative.ConvertToTimeContext(Grid("2020-01-01T00:00Z", 30 * kMicrosecondsPerMinute)));
  EXPECT_EQ(negative.GetSegments(), (Segments{{0, 1}}));
  // Hour -1 is 23:00 to 00:00. The reference moves back to 23:00, so its two half hours are
  // numbered 0 and 1 rather than -2 and -1.
  EXPECT_EQ(FormatISO8601DateTime(negative.GetReferenceDate()), "2019-12-31T23:00Z");
}

TEST_F(SegmentChainConversion, ToAFinerStepThatDoesNotNest) {
  // Hours at :00; targets of 40 minutes at :00, :40, :20 ...
  CSegmentChain chain = Chain("2020-01-01T00:00Z", {{0, 0}}, kMicrosecondsPerHour);
  EXPECT_TRUE(chain.ConvertToTimeContext(Grid("2020-01-01T00:00Z", 40 * kMicrosecondsPerMinute)));
  // 00:00-00:40 inside; 00:40-01:20 has 20 of 40 minutes (50 %, below 75 %).
  EXPECT_EQ(chain.GetSegments(), (Segments{{0, 0}}));
  CSegmentChain twoHours = Chain("2020-01-01T00:00Z", {{0, 1}}, kMicrosecondsPerHour);
  EXPECT_TRUE(twoHours.ConvertToTimeContext(Grid("2020-01-01T00:00Z", 40 * kMicrosecondsPerMinute)));
  // Three targets of 40 minutes fill the 120 minutes exactly. The middle one, 00:40 to 01:20,
  // takes 20 minutes from each source hour, so coverage has to be summed across source steps.
  EXPECT_EQ(twoHours.GetSegments(), (Segments{{0, 2}}));
}

TEST_F(SegmentChainConversion, CompatibleEmptyAndGridlessChains) {
  CSegmentChain chain = Chain("2020-01-01T00:00Z", {{3, 4}});
  EXPECT_TRUE(chain.ConvertToTimeContext(Grid("2020-01-01T05:00Z", kMicrosecondsPerTenMinutes)));
  // 05:00 lies 30 whole steps after 00:00, so both contexts describe the same grid. The chain
  // keeps its own reference and numbering instead of becoming -27 to -26.
  EXPECT_EQ(chain.GetSegments(), (Segments{{3, 4}}));
  EXPECT_EQ(FormatISO8601DateTime(chain.GetReferenceDate()), "2020-01-01T00:00Z");
  CSegmentChain empty(Grid("2020-01-01T00:00Z", kMicrosecondsPerTenMinutes));
  EXPECT_TRUE(empty.ConvertToTimeContext(Grid("2020-01-01T00:00Z", kMicrosecondsPerHour)));
  // Without steps there is nothing to convert, yet the new step length must be taken over.
  EXPECT_EQ(empty.GetTimeStep(), kMicrosecondsPerHour);
  CSegmentChain gridless;
  // A default-constructed chain has no grid to convert from, so the call reports failure.
  EXPECT_FALSE(gridless.ConvertToTimeContext(Grid("2020-01-01T00:00Z", kMicrosecondsPerHour)));
}

TEST(SegmentChainWindows, StepsWithinASpan) {
  const CSegmentChain chain = Chain("2020-01-01T00:00Z", {{0, 9}});
  // Only steps that lie wholly inside count: step 0 starts before 00:05 and step 5 ends after
  // 00:55, which leaves 00:10 to 00:50.
  EXPECT_EQ(chain.GetStepsWithinTimeSpan(R("2020-01-01T00:05Z", "2020-01-01T00:55Z")).GetSegments(),
            (Segments{{1, 4}}));
  // With the offset removed the span is 00:10Z to 00:30Z.
  EXPECT_EQ(chain.GetStepsWithinTimeSpan(R("2020-01-01T01:10+01:00", "2020-01-01T01:30+01:00")).GetSegments(),
            (Segments{{1, 2}}));
  // The span is as long as a step but straddles two of them and contains neither.
  EXPECT_TRUE(chain.GetStepsWithinTimeSpan(R("2020-01-01T00:05Z", "2020-01-01T00:15Z")).IsEmpty());
  EXPECT_TRUE(chain.GetStepsWithinTimeSpan(CDateRange()).IsEmpty());
}

TEST(SegmentChainWindows, ShiftTimeSteps) {
  // Covers steps 0 to 5 of the chains below.
  const CSmartSegment window(Grid("2020-01-01T00:00Z", kMicrosecondsPerTenMinutes), 6);
  CSegmentChain chain = Chain("2020-01-01T00:00Z", {{0, 2}});
  chain.ShiftTimeSteps(window, 2);
  EXPECT_EQ(chain.GetSegments(), (Segments{{2, 4}}));
  // What lay at the destination beyond the window is replaced.
  CSegmentChain crowded = Chain("2020-01-01T00:00Z", {{0, 1}, {6, 7}, {10, 10}});
  crowded.ShiftTimeSteps(window, 3);
  // The window's steps 0 to 5 land on 3 to 8. That clears steps 6 and 7, while step 10 lies beyond
  // the destination and stays.
  EXPECT_EQ(crowded.GetSegments(), (Segments{{3, 4}, {10, 10}}));
  // A window written in another offset is read in the chain's.
  CSegmentChain elsewhere = Chain("2020-01-01T00:00Z", {{0, 2}});
  elsewhere.ShiftTimeSteps(CSmartSegment(Grid("2020-01-01T01:00+01:00", kMicrosecondsPerTenMinutes), 6), -1);
  EXPECT_EQ(elsewhere.GetSegments(), (Segments{{-1, 1}}));
  // A window on another grid moves nothing.
  CSegmentChain untouched = Chain("2020-01-01T00:00Z", {{0, 2}});
  untouched.ShiftTimeSteps(CSmartSegment(Grid("2020-01-01T00:05Z", kMicrosecondsPerTenMinutes), 6), 2);
  EXPECT_EQ(untouched.GetSegments(), (Segments{{0, 2}}));
}

TEST(SegmentChainWindows, InvertWithinWindow) {
  const CSmartSegment window(Grid("2020-01-01T01:00Z", kMicrosecondsPerTenMinutes), 6);  // chain steps 6..11
  CSegmentChain chain = Chain("2020-01-01T00:00Z", {{0, 7}, {9, 9}, {20, 21}});
  chain.InvertWithinWindow(window);
  // Inside the window steps 6, 7 and 9 were set, so 8, 10 and 11 remain. Steps outside it are
  // dropped, not kept: 0 to 5 and 20 to 21 are gone.
  EXPECT_EQ(chain.GetSegments(), (Segments{{8, 8}, {10, 11}}));
  CSegmentChain empty(Grid("2020-01-01T00:00Z", kMicrosecondsPerTenMinutes));
  empty.InvertWithinWindow(window);
  EXPECT_EQ(empty.GetSegments(), (Segments{{6, 11}}));
  CSegmentChain gridless;
  gridless.InvertWithinWindow(window);
  // A chain without a grid adopts the window's, so the same hour is numbered from 0 instead of 6.
  EXPECT_EQ(gridless.GetSegments(), (Segments{{0, 5}}));
  EXPECT_EQ(FormatISO8601DateTime(gridless.GetReferenceDate()), "2020-01-01T01:00Z");
}

TEST(SegmentChainWindows, MasksSmartSegmentsAndOverlaps) {
  const CSegmentChain chain = Chain("2020-01-01T00:00Z", {{-1, 1}, {4, 4}});
  EXPECT_EQ(chain.GetTimeStepMask(CSmartSegment(Grid("2020-01-01T00:00Z", kMicrosecondsPerTenMinutes), 5)),
            (std::vector<bool>{true, true, false, false, true}));
  // The window starts at chain step 3, so the mask describes steps 3, 4 and 5.
  EXPECT_EQ(chain.GetTimeStepMask(CSmartSegment(Grid("2020-01-01T00:30Z", kMicrosecondsPerTenMinutes), 3)),
            (std::vector<bool>{false, true, false}));
  // A window off the chain's grid gives an empty mask, which differs from a mask of false entries.
  EXPECT_TRUE(chain.GetTimeStepMask(CSmartSegment(Grid("2020-01-01T00:05Z", kMicrosecondsPerTenMinutes), 3)).empty());

  const CSmartSegment extent = chain.GetSmartSegment();
  EXPECT_EQ(FormatISO8601DateTime(extent.GetStart()), "2019-12-31T23:50Z");
  // The extent runs from step -1 to step 4 and includes the gap at 2 and 3.
  EXPECT_EQ(extent.GetNumberOfTimeSteps(), 6);
  EXPECT_EQ(
      CSegmentChain(Grid("2020-01-01T00:00Z", kMicrosecondsPerTenMinutes)).GetSmartSegment().GetNumberOfTimeSteps(), 0);

  CSegmentChain united = chain;
  EXPECT_TRUE(united.OrSmartSegment(CSmartSegment(Grid("2020-01-01T00:20Z", kMicrosecondsPerTenMinutes), 2)));
  // The added steps 2 and 3 close the gap, and the three runs merge into one.
  EXPECT_EQ(united.GetSegments(), (Segments{{-1, 4}}));

  EXPECT_TRUE(chain.Overlaps(Chain("2020-01-01T00:20Z", {{0, 0}})));  // in the gap, inside the extent
  EXPECT_FALSE(chain.Overlaps(Chain("2020-01-01T00:50Z", {{0, 0}})));
  // 00:25 falls inside the extent, but the grids differ by five minutes, and chains on different
  // grids do not overlap here.
  EXPECT_FALSE(chain.Overlaps(Chain("2020-01-01T00:25Z", {{0, 0}})));
}

TEST(SegmentChainWindows, Hours) {
  EXPECT_FLOAT_EQ(Chain("2020-01-01T00:00Z", {{0, 35}}).GetNumberOfHours(), 6.0f);
  // 80 steps of 45 seconds are 3600 seconds.
  EXPECT_FLOAT_EQ(Chain("2020-01-01T00:00Z", {{0, 79}}, 45'000'000).GetNumberOfHours(), 1.0f);
  const CSegmentChain a = Chain("2020-01-01T00:00Z", {{0, 8}});                  // 00:00 to 01:30
  const CSegmentChain b = Chain("2020-01-01T01:00Z", {{0, 1}}, kMicrosecondsPerHour);  // 01:00 to 03:00
  // Unlike Overlaps, this compares times rather than step numbers, so the chains may differ in
  // step length and offset. The shared time is 01:00 to 01:30.
  EXPECT_FLOAT_EQ(GetOverlapInHours(a, b), 0.5f);
  const CSegmentChain c = Chain("2020-01-01T00:00Z", {{0, 0}, {3, 5}, {9, 9}});  // 0-10, 30-60, 90-100
  const CSegmentChain d = Chain("2020-01-01T00:05Z", {{0, 4}, {8, 8}});          // 05-55, 85-95
  // 05-10, 30-55 and 90-95 are shared: one run of d meets two runs of c, and each meeting is
  // counted.
  EXPECT_FLOAT_EQ(GetOverlapInHours(c, d), (5.0f + 25.0f + 5.0f) / 60.0f);
  EXPECT_FLOAT_EQ(GetOverlapInHours(CSegmentChain(), d), 0.0f);
}

}  // namespace
