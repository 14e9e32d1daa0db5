/*
 * Checks the moving average in two ways: smoothing a twelve-value column against fixed tables, and
 * averaging a long record against windows summed afresh. Both put missing and flagged steps into
 * the data, and a filter criterion built from the frame must keep these out of the sums. Smoothing
 * overwrites the column, so each of its cases builds a new frame, while the plain calculation
 * writes to a separate vector and can reuse one column for all its cases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/moving_average.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;
using aeolyx_engine_lib::testing_support::M;

// Twelve values, one missing (7) and two flagged (3, 4): the smoothing
// skips all three.
const Floats kValues{3, 1, 4, 1, 5, 9, 2, M, 5, 3, 5, 8};

// Centred averages of kValues over its valid steps by a plain window loop
// at development time, per window length.
const Floats kSmoothedOver3{M, 2.6666667f, 2.5f, 4.0f, 9.0f, 5.5f, 5.5f, 3.5f, 4.0f, 4.3333335f, 5.3333335f, 6.5f};
// Step 2 averages steps 0..4 without the flagged 3 and 4: (3 + 1 + 4) / 3 = 2.6666667. At the end
// the window is cut: step 11 has only 3, 5 and 8, which gives 5.3333335.
const Floats kSmoothedOver5{M,     M,     2.6666667f, 4.6666665f, 5.0f,      5.5f,
                            5.3333335f, 4.75f, 3.75f, 5.25f, 5.25f, 5.3333335f};
// The first three steps stay missing because their windows reach before the record. Step 7, itself
// missing, is filled from its neighbours: (9 + 2 + 5 + 3 + 5) / 5 = 4.8.
const Floats kSmoothedOver7{M, M, M, 3.8f, 4.0f, 5.0f, 4.75f, 4.8f, 5.3333335f, 4.6f, 5.25f, 5.25f};

// The values and flags are the same for any time step, so between cases only the window's length
// in steps can change the result.
std::unique_ptr<CDataFrame> MakeFrame(std::int64_t step) {
  auto frame = std::make_unique<CDataFrame>();
  SetGrid(*frame, "2020-01-01T00:00", step, kValues.size());
  frame->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0x119FFF, false, false, ""));
  CDataColumn& column = AddColumn(*frame, "X", 3, 1);
  column.GetValuesForWriting(TestWriteKey()) = kValues;
  // Flagged steps keep their values 1 and 5, so an average that ignored the flag would differ from
  // the tables.
  column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(*frame, CSegment(3, 4)));
  return frame;
}

TEST(SmoothByMovingAverage, WindowInStepsFollowsTheTimeStep) {
  // Hours times steps per hour gives the window: below 2.999 steps it is refused, otherwise it is
  // rounded to a whole number, and an even number is widened by one because the window is centred.
  // So 0.05 h at 80 steps an hour is 4 and becomes 5, and 3.6 steps round to 4 and also become 5.
  const struct {
    std::int64_t step;
    float hours;
    const Floats* expected;  // null: refused, values unchanged
  } cases[] = {
      {kMicrosecondsPerTenMinutes, 0.4f, nullptr},  // 2.4 steps
      {kMicrosecondsPerTenMinutes, 0.5f, &kSmoothedOver3},
      {kMicrosecondsPerTenMinutes, 0.75f, &kSmoothedOver5},  // 4.5 rounds up
      {kMicrosecondsPerTenMinutes, 1.0f, &kSmoothedOver7},   // 6 widened to 7
      // Steps under a minute and between 30 and 90 s: 80 and 360 steps an
      // hour, not 60 / whole minutes.
      {45 * kMicrosecondsPerSecond, 0.05f, &kSmoothedOver5},  // 4 steps
      {45 * kMicrosecondsPerSecond, 0.03f, nullptr},          // 2.4 steps
      {10 * kMicrosecondsPerSecond, 0.01f, &kSmoothedOver5},  // 3.6 steps
      {10 * kMicrosecondsPerSecond, 0.0125f, &kSmoothedOver5},  // 4.5 steps
      {kMicrosecondsPerHour, 3.0f, &kSmoothedOver3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.step << " us, " << c.hours << " h");
    const auto frame = MakeFrame(c.step);
    CDataColumn& column = *frame->FindColumnByID("X");
    const bool smoothed = column.SmoothByMovingAverage(CFilterCriterionFlag(*frame), c.hours);
    EXPECT_EQ(smoothed, c.expected != nullptr);
    // A refusal must leave the column as it was, so the original values are expected then.
    const Floats& expected = c.expected != nullptr ? *c.expected : kValues;
    ASSERT_EQ(column.GetValues().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // The missing value is an ordinary float that equals itself, so this check also covers steps
      // that must stay missing.
      EXPECT_FLOAT_EQ(column.GetValues()[i], expected[i]) << "step " << i;
    }
  }
}

// The frame serves only to build the criterion. One hour would be long enough on its grid, so the
// refusal comes from the column having no frame of its own.
TEST(SmoothByMovingAverage, ColumnWithoutFrameIsRefused) {
  CDataColumn orphan;
  orphan.GetValuesForWriting(TestWriteKey()) = kValues;
  const auto frame = MakeFrame(kMicrosecondsPerTenMinutes);
  EXPECT_FALSE(orphan.SmoothByMovingAverage(CFilterCriterionFlag(*frame), 1.0f));
  EXPECT_EQ(orphan.GetValues().size(), kValues.size());
}

}  // namespace
}  // namespace aeolyx_engine_lib

// A long record with gaps shorter and longer than the window, a flagged
// stretch and single missing steps: every average against its window
// summed afresh (valid steps only, the coverage against the whole window,
// nothing where the window reaches before the first step), centred and
// trailing, for windows short and long against the gaps.
TEST(CalculateMovingAverage, EachAverageIsItsWindowsMean) {
  // Far longer than the widest window of 145, so most steps lie where one step enters and one
  // leaves, and both ends are covered as well.
  constexpr std::int64_t kSteps = 600;
  auto frame = std::make_unique<CDataFrame>();
  SetGrid(*frame, "2020-01-01T00:00", kMicrosecondsPerTenMinutes, kSteps);
  frame->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0x119FFF, false, false, ""));
  CDataColumn& column = AddColumn(*frame, "X", 3, 1);
  Floats values(kSteps);
  for (std::int64_t i = 0; i < kSteps; ++i) {
    // Gaps of 3 steps, of 60 steps, of single steps every 37 and of the last 10 steps. The 60-step
    // gap empties the windows of 7, 9 and 25 but not those of 144 and 145.
    const bool gap = (i >= 100 && i < 103) || (i >= 200 && i < 260) || i % 37 == 5 || i >= 590;
    // Repeatable values between 5.0 and 15.0 that vary from step to step, so a window shifted by
    // one step would show.
    values[static_cast<std::size_t>(i)] = gap ? M : 5.0f + static_cast<float>((i * 7919) % 101) / 10.0f;
  }
  column.GetValuesForWriting(TestWriteKey()) = values;
  // These steps hold values, so only the flag keeps them out.
  column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(*frame, CSegment(400, 430)));
  // Also rejects steps outside the record, so the loop below may run a window past either end.
  const auto usable = [&](std::int64_t k) {
    return k >= 0 && k < kSteps && values[static_cast<std::size_t>(k)] != M && !(k >= 400 && k <= 430);
  };
  // Alignment 1 is centred and 0 is trailing. The coverage needs 4 valid steps of 7, 19 of 25 and
  // 6 of 9; at 0.01 percent a single valid step is enough.
  const struct {
    std::int32_t m_iAlignment;
    std::int32_t m_iWindow;
    float m_fCoverage;
  } cases[] = {{1, 7, 50.0f}, {1, 25, 75.0f}, {1, 145, 0.01f}, {0, 9, 60.0f}, {0, 144, 0.01f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.m_iAlignment << " " << c.m_iWindow << " " << c.m_fCoverage);
    Floats averages;
    ASSERT_TRUE(column.CalculateMovingAverage(CFilterCriterionFlag(*frame),
                                              SMovingAverageSettings{c.m_iAlignment, c.m_iWindow, c.m_fCoverage},
                                              averages));
    ASSERT_EQ(averages.size(), values.size());
    // Widens an even centred window to the next odd length, as the calculation does; a trailing
    // window keeps its length.
    const std::int64_t window = c.m_iAlignment == 1 ? (c.m_iWindow | 1) : c.m_iWindow;
    // A centred window of 7 has 3 steps on each side; a trailing one of 9 has the 8 steps before
    // and none after.
    const std::int64_t before = c.m_iAlignment == 1 ? window / 2 : window - 1;
    const std::int64_t after = c.m_iAlignment == 1 ? window / 2 : 0;
    for (std::int64_t i = 0; i < kSteps; ++i) {
      double sum = 0.0;
      std::int64_t n = 0;
      for (std::int64_t k = i - before; k <= i + after; ++k) {
        if (usable(k)) {
          sum += values[static_cast<std::size_t>(k)];
          ++n;
        }
      }
      // The share is taken of the full window even where the record's end cuts it. The test for n
      // > 0 keeps an empty window from being divided by zero.
      const bool written = i >= before && n > 0 && 100.0 * static_cast<double>(n) / static_cast<double>(window) >=
                                                      c.m_fCoverage;
      const float average = averages[static_cast<std::size_t>(i)];
      if (!written) {
        EXPECT_EQ(average, M) << "step " << i;
      } else {
        // A tolerance is needed because the sliding sum adds and subtracts values, and may round
        // differently from a fresh sum, and the result is stored as float.
        EXPECT_NEAR(average, sum / static_cast<double>(n), 1e-5) << "step " << i;
      }
    }
  }
}
