#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/gapfill/markov_transition_matrix.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/reconstruction_test_helpers.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;
using Indices = std::vector<std::int64_t>;

CSegmentChain Chain(const CDataFrame& frame, const std::vector<CSegment>& segments) {
  CSegmentChain chain(frame);
  for (const CSegment& segment : segments) {
    chain.AppendSegment(segment);
  }
  return chain;
}

// The matrix of the frame's column over its valid steps, as the filling
// builds it.
std::unique_ptr<CMarkovTransitionMatrix> MatrixOf(const CDataFrame& frame, const CSegmentChain& valid) {
  auto matrix = std::make_unique<CMarkovTransitionMatrix>(&frame, "V", &valid);
  matrix->Clear();
  matrix->Compute();
  matrix->FillCumulative();
  return matrix;
}

// The chain alone on the column's values as they stand (every value not
// missing feeds it), written back into the column.
CSegmentChain FillByChain(CDataFrame& frame, const CSegmentChain& gaps, std::int32_t& seed) {
  CDataColumn& column = *frame.FindColumnByID("V");
  Floats values = column.GetValues();
  std::vector<bool> valid(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    valid[i] = values[i] != MissingValue;
  }
  const CSegmentChain filled = CWorkhorseReconstruction::FillGapsInValues(frame, valid, gaps, values, seed);
  column.GetValuesForWriting(TestWriteKey()) = values;
  return filled;
}

// Columns of 10 x ((i / period) % levels): with period 1 the chain passes
// deterministically from state to state (0 -> 10 -> 20 -> 0), with
// period 3 it stays in its state two times in three. A filled value lies
// in the bin (a hundredth of the range wide) from the given lower edge.
TEST(MarkovChainFilling, GapsFollowTheChainFromTheirNeighbours) {
  struct Case {
    const char* name;
    int period;
    int levels;
    CSegment gap;
    Floats expectedLowerEdges;
  };
  const Case cases[] = {
      // The end state (0, after step 9) is out of reach: the paths are all
      // alike and the first is kept.
      {"between two valid steps", 1, 3, CSegment(7, 8), {10.0f, 20.0f - 0.2f}},
      {"at the end, no step after", 1, 3, CSegment(27, 29), {0.0f, 10.0f, 20.0f - 0.2f}},
      // One step between two equal states: a path stops as soon as it
      // ends in the state after the gap.
      {"one step between equal states", 3, 2, CSegment(1, 1), {0.0f}},
      {"one step between different states", 3, 2, CSegment(2, 2), {10.0f - 0.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::int32_t start : {-17, -5000, -987654}) {
      auto frame = testing::MakeGapFillingFrame(30);
      Floats values(30);
      for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] =
            10.0f * static_cast<float>((i / static_cast<std::size_t>(c.period)) % static_cast<std::size_t>(c.levels));
      }
      for (std::int64_t i = c.gap.m_iFirst; i <= c.gap.m_iLast; ++i) {
        values[static_cast<std::size_t>(i)] = MissingValue;
      }
      testing::AddValuesColumn(*frame, "V", 3, 1, 80.0f, values);
      std::int32_t seed = start;
      const CSegmentChain filled = FillByChain(*frame, Chain(*frame, {c.gap}), seed);
      EXPECT_EQ(filled.GetSegments(), std::vector<CSegment>{c.gap});
      const float width = 10.0f * static_cast<float>(c.levels - 1) / 100.0f;
      const Floats& after = frame->FindColumnByID("V")->GetValues();
      for (std::size_t k = 0; k < c.expectedLowerEdges.size(); ++k) {
        const float value = after[static_cast<std::size_t>(c.gap.m_iFirst) + k];
        EXPECT_GE(value, c.expectedLowerEdges[k]) << start << " " << k;
        EXPECT_LE(value, c.expectedLowerEdges[k] + width * 1.001f) << start << " " << k;
      }
      EXPECT_NE(seed, start);
    }
  }
}

TEST(MarkovChainFilling, AGapAtTheStartBurnsInAndStaysWithinTheStates) {
  // 0 and 10 alternate after the gap (states 0 and 99). The path starts
  // from a random value in the range (a state without transitions passes
  // to the nearest that has some) and alternates after the burn-in.
  for (const std::int32_t start : {-1, -99, -123456}) {
    auto frame = testing::MakeGapFillingFrame(40);
    Floats values(40);
    for (std::size_t i = 0; i < values.size(); ++i) {
      values[i] = i < 5 ? MissingValue : 10.0f * static_cast<float>(i % 2);
    }
    testing::AddValuesColumn(*frame, "V", 3, 1, 80.0f, values);
    std::int32_t seed = start;
    ASSERT_EQ(FillByChain(*frame, Chain(*frame, {CSegment(0, 4)}), seed).GetNumberOfTimeSteps(), 5);
    const Floats& after = frame->FindColumnByID("V")->GetValues();
    for (std::size_t i = 0; i < 5; ++i) {
      const bool low = after[i] >= 0.0f && after[i] <= 0.1f;
      const bool high = after[i] >= 9.9f && after[i] <= 10.0f;
      EXPECT_TRUE(low || high) << start << " step " << i << " " << after[i];
      if (i > 0) {
        EXPECT_NE(after[i] < 5.0f, after[i - 1] < 5.0f) << start << " step " << i;
      }
    }
  }
}

TEST(MarkovChainFilling, ALongFilledStretchHasTheMatrixTransitionFrequencies) {
  // Three levels (states 0, 50 and 99) drawn from a known chain, then
  // 20,000 steps to fill at the end.
  constexpr std::size_t kMeasured = 20000;
  constexpr std::size_t kSteps = 2 * kMeasured;
  const double p[3][3] = {{0.7, 0.3, 0.0}, {0.2, 0.5, 0.3}, {0.0, 0.4, 0.6}};
  std::mt19937 generator(5);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  auto frame = testing::MakeGapFillingFrame(kSteps);
  Floats values(kSteps, MissingValue);
  int level = 0;
  for (std::size_t i = 0; i < kMeasured; ++i) {
    values[i] = 5.0f * static_cast<float>(level);
    const double u = uniform(generator);
    level = u < p[level][0] ? 0 : (u < p[level][0] + p[level][1] ? 1 : 2);
  }
  testing::AddValuesColumn(*frame, "V", 3, 1, 80.0f, values);
  std::int32_t seed = -2024;
  const CSegmentChain filled = FillByChain(*frame, Chain(*frame, {CSegment(kMeasured, kSteps - 1)}), seed);
  ASSERT_EQ(filled.GetNumberOfTimeSteps(), static_cast<std::int64_t>(kMeasured));

  const CSegmentChain valid = Chain(*frame, {CSegment(0, kMeasured - 1)});
  const auto matrix = MatrixOf(*frame, valid);
  const Floats& after = frame->FindColumnByID("V")->GetValues();
  double counts[3][3] = {};
  double totals[3] = {};
  const auto levelOf = [&](float v) { return (matrix->GetState(v) + 1) / 50; };
  for (std::size_t i = kMeasured; i + 1 < kSteps; ++i) {
    const std::size_t from = levelOf(after[i]);
    ++counts[from][levelOf(after[i + 1])];
    ++totals[from];
  }
  const std::size_t states[3] = {0, 50, 99};
  for (std::size_t a = 0; a < 3; ++a) {
    for (std::size_t b = 0; b < 3; ++b) {
      // About 6,000 transitions leave each level: a standard error under
      // 0.007.
      EXPECT_NEAR(counts[a][b] / totals[a], matrix->GetProbability(states[a], states[b]), 0.03) << a << b;
      EXPECT_NEAR(matrix->GetProbability(states[a], states[b]), p[a][b], 0.03) << a << b;
    }
  }
}

// Forty hourly days from 1 January of a value with a daily cycle, 0.5 +
// 0.3 cos(2 pi (h - 3) / 24), and a little scatter, the last twenty days
// to fill: the filled hours keep the cycle (in February, whose cells hold
// no data, by the hours of every month), where the chain alone would give
// each hour about the same mean. Measured steps stay as they were; the
// filled ones lose their flags.
TEST(MarkovBasedFilling, TheFilledStepsKeepTheMonthByHourProfile) {
  constexpr std::size_t kDays = 40;
  constexpr std::size_t kSteps = kDays * 24;
  constexpr std::size_t kFirstFilled = 20 * 24;
  auto frame = testing::MakeGapFillingFrame(kSteps);
  testing::SetGrid(*frame, "2020-01-01T00:00", kMicrosecondsPerHour, kSteps);
  const auto cycle = [](std::size_t hour) {
    return 0.5 + 0.3 * std::cos(2.0 * 3.14159265358979 * (static_cast<double>(hour) - 3.0) / 24.0);
  };
  Floats values(kSteps, MissingValue);
  for (std::size_t i = 0; i < kFirstFilled; ++i) {
    values[i] = static_cast<float>(cycle(i % 24) + 0.05 * std::sin(static_cast<double>(i * i % 97) * 0.37));
  }
  CDataColumn& column = testing::AddValuesColumn(*frame, "V", 3, 1, 80.0f, values);
  column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(*frame, CSegment(500, 510)));
  CDataFrameChangerReconstruction changer(*frame);
  SReconstructionResultsIntraDataset results;
  std::int32_t seed = -99;
  ASSERT_EQ(CWorkhorseReconstruction::FillGapsMarkovBased(changer, "V", Chain(*frame, {CSegment(kFirstFilled, kSteps - 1)}),
                                                          results, seed),
            static_cast<std::int64_t>(kSteps - kFirstFilled));
  const Floats& after = frame->FindColumnByID("V")->GetValues();
  EXPECT_TRUE(std::equal(values.begin(), values.begin() + kFirstFilled, after.begin()));
  std::vector<double> sums(24, 0.0);
  for (std::size_t i = kFirstFilled; i < kSteps; ++i) {
    sums[i % 24] += after[i];
  }
  for (std::size_t hour = 0; hour < 24; ++hour) {
    EXPECT_NEAR(sums[hour] / (kDays - 20), cycle(hour), 0.06) << "hour " << hour;
  }
  EXPECT_EQ(results.m_iKind, 2);
  EXPECT_EQ(results.m_statsInserted.m_nCount, kSteps - kFirstFilled);
  EXPECT_TRUE(frame->FindColumnByID("V")->GetFlaggedSegments().GetFlagsAtIndex(505).empty());
  // Nothing to fill, or no such column: nothing changes.
  std::int32_t unused = -5;
  EXPECT_EQ(CWorkhorseReconstruction::FillGapsMarkovBased(changer, "V", CSegmentChain(*frame), results, unused), 0);
  EXPECT_EQ(CWorkhorseReconstruction::FillGapsMarkovBased(changer, "None", Chain(*frame, {CSegment(0, 3)}), results,
                                                          unused),
            0);
  EXPECT_EQ(unused, -5);
}

// Three days of ten-minute speeds with a daily cycle and irregular
// scatter, missing at two gaps and iced over the second.
class MarkovReconstruction : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kSteps = 432;

  static CDataFrame& Build(CWorkbook& workbook, std::uint64_t steps = kSteps) {
    CDataFrame& frame = *testing::AddDataset(workbook, "Mast", "2021-03-01T00:00:00Z", steps).m_pDataFrame;
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0x119FFF, false, false, ""));
    CDataColumn& speed = testing::AddColumn(frame, "V", ToCode(EMeasurementType::HWS), 1, 80.0f);
    Floats& values = speed.GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < steps; ++i) {
      values[i] = 7.0f + 3.0f * std::sin(static_cast<float>(i) * 0.0436f) +
                  1.3f * std::sin(static_cast<float>(i * i % 97) * 0.37f);
    }
    for (std::size_t i = 100; i < 130; ++i) {
      values[i] = MissingValue;
    }
    speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(frame, CSegment(300, 310)));
    return frame;
  }

  static CSegmentChain ToFill(const CDataFrame& frame) {
    return Chain(frame, {CSegment(100, 129), CSegment(300, 310)});
  }
};

TEST_F(MarkovReconstruction, FillsOnlyTheGapsAndRepeatsWithTheSeed) {
  Floats first;
  std::int32_t firstSeed = 0;
  for (int run = 0; run < 2; ++run) {
    CWorkbook workbook;
    CDataFrame& frame = Build(workbook);
    const Floats before = frame.FindColumnByID("V")->GetValues();
    CDataFrameChangerReconstruction changer(frame);
    SReconstructionResultsIntraDataset results;
    std::int32_t seed = -4711;
    ASSERT_EQ(CWorkhorseReconstruction().ReconstructByMarkovChain(changer, "V", ToFill(frame), results, seed), 41);
    const Floats& after = frame.FindColumnByID("V")->GetValues();
    // Measured values keep their bits: a round trip through the seasonal
    // profile would move them.
    for (std::size_t i = 0; i < kSteps; ++i) {
      const bool gap = (i >= 100 && i < 130) || (i >= 300 && i <= 310);
      if (!gap) {
        ASSERT_EQ(std::memcmp(&after[i], &before[i], sizeof(float)), 0) << "step " << i;
      } else {
        EXPECT_NE(after[i], MissingValue) << "step " << i;
        EXPECT_GT(after[i], 2.0f) << "step " << i;
        EXPECT_LT(after[i], 12.0f) << "step " << i;
      }
    }
    EXPECT_EQ(results.m_iKind, 2);
    EXPECT_EQ(results.m_filledSteps.GetSegments(), (std::vector<CSegment>{CSegment(100, 129), CSegment(300, 310)}));
    EXPECT_EQ(results.m_statsInserted.m_nCount, 41u);
    EXPECT_EQ(results.m_statsBefore.m_nCount, kSteps - 41);
    EXPECT_EQ(results.m_statsAfter.m_nCount, kSteps);
    EXPECT_TRUE(frame.FindColumnByID("V")->GetFlaggedSegments().GetFlagsAtIndex(305).empty());
    if (run == 0) {
      first = after;
      firstSeed = seed;
    } else {
      EXPECT_EQ(after, first);
      EXPECT_EQ(seed, firstSeed);
    }
  }
}

TEST_F(MarkovReconstruction, ALongColumnConvertedInRangesOnEveryCore) {
  // A quarter of a year: the conversion to season-free values runs in
  // ranges of steps at once, and the gaps lie in the first, across the
  // border of two and in the last. Measured steps keep their bits (a range
  // converted into the column would move them), filled ones lie within the
  // measured values, and a second run repeats the first bit for bit.
  constexpr std::uint64_t kLongSteps = 91 * 144;
  const CSegment gaps[] = {CSegment(100, 129), CSegment(8180, 8210), CSegment(13000, 13020)};
  Floats first;
  for (int run = 0; run < 2; ++run) {
    CWorkbook workbook;
    CDataFrame& frame = Build(workbook, kLongSteps);
    CSegmentChain toFill(frame);
    {
      Floats& values = frame.FindColumnByID("V")->GetValuesForWriting(TestWriteKey());
      for (const CSegment& gap : gaps) {
        std::fill(values.begin() + gap.m_iFirst, values.begin() + gap.m_iLast + 1, MissingValue);
      }
    }
    // The iced steps (300 to 310, in the first range) are filled too.
    for (const CSegment& gap : {gaps[0], CSegment(300, 310), gaps[1], gaps[2]}) {
      toFill.AppendSegment(gap);
    }
    const Floats before = frame.FindColumnByID("V")->GetValues();
    Floats measured;
    std::copy_if(before.begin(), before.end(), std::back_inserter(measured), [](float v) { return v != MissingValue; });
    const auto [low, high] = std::minmax_element(measured.begin(), measured.end());
    CDataFrameChangerReconstruction changer(frame);
    SReconstructionResultsIntraDataset results;
    std::int32_t seed = -4711;
    ASSERT_EQ(CWorkhorseReconstruction().ReconstructByMarkovChain(changer, "V", toFill, results, seed),
              toFill.GetNumberOfTimeSteps());
    const Floats& after = frame.FindColumnByID("V")->GetValues();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      if (!toFill.ContainsTimeStep(static_cast<std::int64_t>(i))) {
        ASSERT_EQ(std::memcmp(&after[i], &before[i], sizeof(float)), 0) << "step " << i;
      } else {
        ASSERT_GE(after[i], *low - 0.5f) << "step " << i;
        ASSERT_LE(after[i], *high + 0.5f) << "step " << i;
      }
    }
    if (run == 0) {
      first = after;
    } else {
      EXPECT_EQ(std::memcmp(after.data(), first.data(), after.size() * sizeof(float)), 0);
    }
  }
}

TEST_F(MarkovReconstruction, AConstantColumnFillsWithItsValue) {
  CWorkbook workbook;
  CDataFrame& frame = Build(workbook);
  {
    Floats& values = frame.FindColumnByID("V")->GetValuesForWriting(TestWriteKey());
    for (float& v : values) {
      v = v == MissingValue ? v : 6.5f;
    }
  }
  CDataFrameChangerReconstruction changer(frame);
  SReconstructionResultsIntraDataset results;
  std::int32_t seed = -3;
  ASSERT_EQ(CWorkhorseReconstruction().ReconstructByMarkovChain(changer, "V", ToFill(frame), results, seed), 41);
  for (const float v : frame.FindColumnByID("V")->GetValues()) {
    EXPECT_FLOAT_EQ(v, 6.5f);
  }
}

// Cancels once a task of the name starts.
class CCancelAtTask final : public callbacks::ICallbackReceiver {
 public:
  explicit CCancelAtTask(std::string task) : m_sTask(std::move(task)) {}
  void SetStatusText(const std::string& /*text*/, bool /*flag*/) override {}
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  void OnTaskStarted() override {
    for (const callbacks::STaskEntry& entry : GetTaskStack()) {
      if (entry.m_sTaskName == m_sTask) {
        RequestCancel();
      }
    }
  }

 private:
  std::string m_sTask;
  std::thread::id m_owner = std::this_thread::get_id();
};

TEST_F(MarkovReconstruction, NothingChangesForAnEmptyChainAMissingColumnOrACancel) {
  CWorkbook workbook;
  CDataFrame& frame = Build(workbook);
  const Floats before = frame.FindColumnByID("V")->GetValues();
  CDataFrameChangerReconstruction changer(frame);
  SReconstructionResultsIntraDataset results;
  std::int32_t seed = -3;
  CWorkhorseReconstruction workhorse;
  EXPECT_EQ(workhorse.ReconstructByMarkovChain(changer, "V", CSegmentChain(frame), results, seed), 0);
  EXPECT_EQ(workhorse.ReconstructByMarkovChain(changer, "None", ToFill(frame), results, seed), 0);
  // A cancel heard while the path is drawn, after the profile: a path
  // handed over half made would write season-free values into the column.
  const auto receiver = std::make_shared<CCancelAtTask>("MarkovChain");
  workhorse.SetCallbackReceiver(receiver);
  EXPECT_EQ(workhorse.ReconstructByMarkovChain(changer, "V", ToFill(frame), results, seed), 0);
  EXPECT_TRUE(receiver->IsCancelRequested());
  EXPECT_EQ(frame.FindColumnByID("V")->GetFlaggedSegments().GetChain("Icing").GetNumberOfTimeSteps(), 11);
  EXPECT_EQ(frame.FindColumnByID("V")->GetValues(), before);
  EXPECT_TRUE(results.m_filledSteps.IsEmpty());
  EXPECT_EQ(seed, -3);
}

}  // namespace
}  // namespace aeolyx_engine_lib
