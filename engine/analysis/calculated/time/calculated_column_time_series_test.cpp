/*
 * Checks the three time-axis kinds on small frames whose results can be worked out by hand. Each
 * test builds a frame with a source column X and an output column, may flag some steps, sets a
 * definition's members and compares the whole output. The helper Calculate makes X the source on
 * each call, so tests of a missing source call the definition directly. Expected values M stand
 * for missing.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/analysis/calculated/time/calculated_column_definition_time_series.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/moving_average.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using namespace testing;
using Floats = std::vector<float>;
using aeolyx_engine_lib::testing_support::M;

class TimeSeriesKinds : public ::testing::Test {
 protected:
  // A new frame of the source X and the output.
  void MakeFrame(const char* start, std::int64_t step, const Floats& values, std::int32_t type = 3) {
    // A second call replaces the frame, and with it the columns and flags of the first, so the two
    // column pointers are set afresh below. The pointer to X is taken before Out is added and so
    // relies on the frame keeping its columns in place.
    m_pFrame = std::make_unique<CDataFrame>();
    CDataFrame& frame = *m_pFrame;
    SetGrid(frame, start, step, values.size());
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0x119FFF, false, false, ""));
    CDataColumn& source = AddColumn(frame, "X", type, 1);
    source.GetValuesForWriting(TestWriteKey()) = values;
    m_pSource = &source;
    m_pOut = &AddColumn(frame, "Out", 0, 0);
  }
  // Both ends are included: Flag(4, 5) marks two steps. MakeFrame must have run first, as it adds
  // the flag and sets the source pointer.
  void Flag(std::int64_t first, std::int64_t last) {
    m_pSource->GetFlaggedSegmentsForWriting(TestWriteKey())
        .SetChain("Icing", CSegmentChain(*m_pFrame, CSegment(first, last)));
  }
  // Returns a copy, so a result stays as it was when a later call writes to the same output
  // column.
  Floats Calculate(CCalculatedColumnDefinition& definition) {
    definition.SetFirstSourceColumnID("X");
    EXPECT_TRUE(definition.Calculate(*m_pOut, {}));
    return m_pOut->GetValues();
  }

  std::unique_ptr<CDataFrame> m_pFrame;
  CDataColumn* m_pSource = nullptr;
  CDataColumn* m_pOut = nullptr;
};

// The value at index i is i + 1, so a full central window averages to the value at its centre.
Floats Ramp(int count) {
  Floats values;
  for (int i = 1; i <= count; ++i) {
    values.push_back(static_cast<float>(i));
  }
  return values;
}

TEST_F(TimeSeriesKinds, MovingAverageWindowsAtBothEnds) {
  MakeFrame("2020-01-01T00:00", kTenMinutes, Ramp(12));
  CCalculatedColumnDefinitionMovingAverage average;
  average.m_eAlignment = 0;
  // The first full window of 9 ends at index 8 and averages 1 to 9, which is 5. Index 7 has 8 of 9
  // values, 89 %, and is still missing because its window reaches before the record.
  EXPECT_EQ(Calculate(average), (Floats{M, M, M, M, M, M, M, M, 5.0f, 6.0f, 7.0f, 8.0f}));
  // Central: the first four windows reach before the record; at the end the
  // cut windows of 8 and 7 steps hold 75 % of 9, those of 6 and 5 do not.
  average.m_eAlignment = 1;
  // Index 8 averages 5 to 12, which is 8.5, and index 9 averages 6 to 12, which is 9. Index 10 has
  // 6 of 9 values, 67 %, and is missing.
  EXPECT_EQ(Calculate(average), (Floats{M, M, M, M, 5.0f, 6.0f, 7.0f, 8.0f, 8.5f, 9.0f, M, M}));
  // Flagged values leave the window; coverage counts the whole window.
  Flag(4, 5);
  average.m_fMinimumRecovery = 70.0f;
  const Floats flagged = Calculate(average);
  // The window at index 4 spans the values 1 to 9 without the flagged 5 and 6, so 7 of 9 steps
  // remain, 78 %, and the mean is 34 / 7.
  EXPECT_EQ(flagged[4], (1.0f + 2 + 3 + 4 + 7 + 8 + 9) / 7.0f);
  EXPECT_EQ(flagged[2], M);

  std::int32_t status = 0;
  average.m_iWindowSize = 8;
  EXPECT_FALSE(average.CheckInputs(*m_pFrame, status));
  EXPECT_EQ(status, 21);
  average.m_eAlignment = 0;
  EXPECT_TRUE(average.CheckInputs(*m_pFrame, status));
}

TEST_F(TimeSeriesKinds, MovingAverageOfTheColumn) {
  MakeFrame("2020-01-01T00:00", kTenMinutes, {M, M, M, 4.0f, 5.0f, 6.0f});
  const CFilterCriterionFlag flags(*m_pFrame);
  // The -1 marks the vector: a successful call must replace it, and the refused call with a window
  // of 0 further down must leave it alone.
  Floats averages{-1.0f};
  // A window without a valid value gives none, even at 0 % coverage.
  ASSERT_TRUE(m_pSource->CalculateMovingAverage(flags, {0, 2, 0.0f}, averages));
  EXPECT_EQ(averages, (Floats{M, M, M, 4.0f, 4.5f, 5.5f}));
  // A centred window of even length is widened by one.
  ASSERT_TRUE(m_pSource->CalculateMovingAverage(flags, {1, 2, 0.0f}, averages));
  // With 3 steps, index 2 sees two missing values and 4, giving 4; index 4 averages 4, 5 and 6.
  // The last window is cut to 5 and 6 and gives 5.5.
  EXPECT_EQ(averages, (Floats{M, M, 4.0f, 4.5f, 5.0f, 5.5f}));
  averages = {-1.0f};
  EXPECT_FALSE(m_pSource->CalculateMovingAverage(flags, {0, 0, 0.0f}, averages));
  EXPECT_EQ(averages, Floats{-1.0f});
  CDataColumn orphan;
  EXPECT_FALSE(orphan.CalculateMovingAverage(flags, {0, 3, 0.0f}, averages));
}

TEST_F(TimeSeriesKinds, ANumberThatIsNoNumberMakesTheDefinitionInvalid) {
  MakeFrame("2020-01-01T00:00", kTenMinutes, Ramp(12));
  CCalculatedColumnDefinitionAccumulation accumulation;
  CCalculatedColumnDefinitionMovingAverage average;
  for (CCalculatedColumnDefinition* pDefinition : std::initializer_list<CCalculatedColumnDefinition*>{&accumulation, &average}) {
    // Both definitions first pass with a source set, so the failure further down can come from the
    // NaN alone.
    pDefinition->SetFirstSourceColumnID("X");
    std::int32_t status = 0;
    EXPECT_TRUE(pDefinition->CheckInputs(*m_pFrame, status)) << pDefinition->m_iTypeCode;
  }
  accumulation.m_fScaleFactor = std::numeric_limits<float>::quiet_NaN();
  average.m_fMinimumRecovery = std::numeric_limits<float>::quiet_NaN();
  for (const CCalculatedColumnDefinition* pDefinition :
       std::initializer_list<const CCalculatedColumnDefinition*>{&accumulation, &average}) {
    std::int32_t status = 0;
    EXPECT_FALSE(pDefinition->CheckInputs(*m_pFrame, status)) << pDefinition->m_iTypeCode;
    EXPECT_EQ(status, 2) << pDefinition->m_iTypeCode;
  }
}

TEST_F(TimeSeriesKinds, AccumulationRestartsWithEachPeriod) {
  // Hourly steps whose centres cross midnight into a new year.
  MakeFrame("2020-12-31T22:00", kMicrosecondsPerHour, {1.0f, 1.0f, 1.0f, 1.0f});
  CCalculatedColumnDefinitionAccumulation sum;
  // The centres are 22:30, 23:30, 00:30 and 01:30. The hour differs at each step, while day, month
  // and year all change between the second and third, hence the same 1, 2, 1, 2 for them. Period 9
  // is outside the enum and does not restart; weeks have a test of their own.
  const struct {
    std::int32_t m_ePeriod;
    Floats m_afExpected;
  } cases[] = {
      {0, {1, 1, 1, 1}}, {1, {1, 2, 1, 2}}, {3, {1, 2, 1, 2}}, {4, {1, 2, 1, 2}}, {9, {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    sum.m_ePeriod = c.m_ePeriod;
    EXPECT_EQ(Calculate(sum), c.m_afExpected) << c.m_ePeriod;
  }
  // Missing and flagged values add nothing and the sum goes on; the scale
  // applies to every value.
  m_pSource->GetValuesForWriting(TestWriteKey())[0] = M;
  Flag(2, 2);
  m_pFrame->ClearCache(1);  // as a changer would
  sum.m_ePeriod = 9;
  sum.m_fScaleFactor = 2.0f;
  // With scale 2 the contributions are 0 for the missing step, 2, 0 for the flagged step and 2.
  EXPECT_EQ(Calculate(sum), (Floats{0, 2, 2, 4}));
  // Without a source every step is 0.
  sum.ClearInputs();
  // Called directly, because the helper would set X as the source again.
  ASSERT_TRUE(sum.Calculate(*m_pOut, {}));
  EXPECT_EQ(m_pOut->GetValues(), (Floats{0, 0, 0, 0}));
}

TEST_F(TimeSeriesKinds, DailyAccumulationOfTenMinuteSteps) {
  // 22:00 to 01:50: the step stamped 00:00 (centre 00:05) starts a new day.
  MakeFrame("2020-02-28T22:00", kTenMinutes, Floats(24, 1.0f));
  CCalculatedColumnDefinitionAccumulation sum;
  const Floats values = Calculate(sum);
  // Twelve steps from 22:00 to 23:50 fill the first day and twelve from 00:00 to 01:50 the second,
  // so both runs end at 12.
  EXPECT_EQ(values[11], 12.0f);
  EXPECT_EQ(values[12], 1.0f);
  EXPECT_EQ(values[23], 12.0f);
}

TEST_F(TimeSeriesKinds, WeeksBeginOnTheChosenDayAcrossALeapDay) {
  // Daily steps from Monday 24 February 2020 over 29 February.
  MakeFrame("2020-02-24T00:00", kMicrosecondsPerDay, Floats(14, 1.0f));
  CCalculatedColumnDefinitionAccumulation sum;
  sum.m_ePeriod = CCalculatedColumnDefinitionAccumulation::WEEKLY;
  // Index 5 is 29 February and index 6 is 1 March. With weeks from Monday the sum runs on to 7
  // through both, so neither the leap day nor the new month restarts it.
  const struct {
    std::int64_t m_iWeekStart;
    Floats m_afExpected;
  } cases[] = {
      {0, {1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7}},  // Monday
      {2, {1, 2, 1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5}},  // Wednesday
      {5, {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 6, 7, 1, 2}},  // Saturday 29 February
      {6, {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 7, 1}},  // Sunday
  };
  for (const auto& c : cases) {
    sum.m_iWeekStart = c.m_iWeekStart;
    EXPECT_EQ(Calculate(sum), c.m_afExpected) << c.m_iWeekStart;
  }
}

TEST_F(TimeSeriesKinds, FirstDifferenceAfterGapsAndAcrossNorth) {
  MakeFrame("2020-01-01T00:00", kTenMinutes, {5.0f, 7.0f, M, 8.0f, 9.0f, 12.0f, 20.0f});
  Flag(5, 5);
  CCalculatedColumnDefinitionFirstDifference difference;
  // The missing value at index 2 also empties index 3, and the flagged step 5 also empties index
  // 6, although 20 itself is valid.
  EXPECT_EQ(Calculate(difference), (Floats{M, 2.0f, M, M, 1.0f, M, M}));

  // A mean direction turns the shorter way, clockwise positive.
  MakeFrame("2020-01-01T00:00", kTenMinutes, {350.0f, 10.0f, 340.0f, 160.0f, 350.0f}, 5);
  // From 10 to 340 the raw 330 becomes -30, from 340 to 160 the half turn stays -180, and from 160
  // to 350 the raw 190 becomes -170.
  EXPECT_EQ(Calculate(difference), (Floats{M, 20.0f, -30.0f, -180.0f, -170.0f}));

  std::int32_t status = 0;
  CCalculatedColumnDefinitionFirstDifference unset;
  EXPECT_FALSE(unset.CheckInputs(*m_pFrame, status));
  EXPECT_EQ(status, 5);
  EXPECT_FALSE(unset.Calculate(*m_pOut, {}));
  // X was added before Out, so it is the first visible column and becomes the source.
  unset.InitialiseForDataFrame(*m_pFrame);
  EXPECT_EQ(unset.GetFirstSourceColumn(*m_pFrame), m_pSource);
}

}  // namespace
}  // namespace aeolyx_engine_lib
