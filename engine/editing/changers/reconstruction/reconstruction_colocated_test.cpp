/*
 * Exercises the filling of one column's gaps from sensors at nearly the same height, and from a
 * line fitted per wind-direction sector. A fill test builds a small frame, adds the destination
 * and source columns, flags some steps, and then makes the status collection that holds the
 * destination's gaps over a period. The workhorse reads those gaps, writes values through the
 * changer and takes the written steps out of the gaps. The outcome is checked in four places that
 * must agree: the returned count, the caller's chain, the gaps left in the status and the column's
 * values. The first test differs: it checks only which sensors are chosen, and writes nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/reconstruction_test_helpers.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

using CStatusCollection = CWorkhorseReconstruction::CColumnStatusCollection;
using Floats = std::vector<float>;
using Indices = std::vector<std::int64_t>;
using testing::AddValuesColumn;
using testing::FlagSteps;
using testing::MakeGapFillingFrame;

TEST(ColocatedSensors, SameHeightWithinTheThresholdOtherThanItself) {
  const auto frame = MakeGapFillingFrame(2);
  const Floats two{1, 1};
  // The heights 80, 80.5 and 79.5 are exact in a float, so the differences of A and C are exactly
  // 0.5 and can test equality with the threshold; B differs by about 0.6 and passes only at 1.0.
  const CDataColumn& destination = AddValuesColumn(*frame, "D", 3, 1, 80.0f, two);
  const CDataColumn& a = AddValuesColumn(*frame, "A", 3, 1, 80.5f, two);
  const CDataColumn& b = AddValuesColumn(*frame, "B", 3, 1, 80.6f, two);
  const CDataColumn& c = AddValuesColumn(*frame, "C", 3, 1, 79.5f, two);
  // Calculated from the destination: never a source for it.
  CDataColumn& derived = AddValuesColumn(*frame, "E", 3, 1, 80.0f, two);
  testing::MakeCalculated(derived, 1);
  derived.GetCalculatorForWriting(TestWriteKey())->GetDefinition()->SetFirstSourceColumnID("D");
  const struct {
    float threshold;
    std::vector<std::string> colocated;
  } cases[] = {
      {0.5f, {"A", "C"}},  // a difference equal to the threshold counts
      {0.4f, {}},
      {1.0f, {"A", "B", "C"}},
  };
  for (const auto& k : cases) {
    frame->GetMetadataForWriting(TestWriteKey()).m_fColocationThreshold = k.threshold;
    // The candidates include the destination itself and A twice. The expected lists name A once
    // and leave the destination out, in the order in which the candidates were given.
    EXPECT_EQ(CWorkhorseReconstruction::FindColocatedSensors(*frame, destination, {&destination, &a, &derived, &b, &c, &a}),
              k.colocated)
        << k.threshold;
  }
}

TEST(ColocatedSensors, CopyOneOrAverageSeveralMeanDirectionsAsVectors) {
  // Step 0: two sensors; 1: one; 2: none; 3: one of two iced.
  const Floats first{350, 20, MissingValue, 40};
  const Floats second{10, MissingValue, MissingValue, 50};
  const struct {
    std::int32_t type, subtype;
    Floats expected;
  } cases[] = {
      {5, 1, {0, 20, MissingValue, 50}},  // mean directions: the unit-vector mean
      {5, 2, {180, 20, MissingValue, 50}},  // their spreads: plainly
      {3, 1, {180, 20, MissingValue, 50}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.type << "/" << k.subtype);
    const auto frame = MakeGapFillingFrame(4);
    AddValuesColumn(*frame, "D", k.type, k.subtype, 80.0f, {MissingValue, MissingValue, MissingValue, MissingValue});
    AddValuesColumn(*frame, "A", k.type, k.subtype, 80.0f, first);
    AddValuesColumn(*frame, "B", k.type, k.subtype, 80.0f, second);
    // An iced value gives nothing.
    FlagSteps(*frame->FindColumnByID("A"), "Icing", {3});
    const CSegmentChain period(*frame, CSegment(0, 3));
    // In ReconstructDataset the fourth argument is the setting m_bReplaceFlaggedData, and the last
    // tells whether the period begins before the record ends. Here flagged data are not to be
    // replaced, and the period covers the whole frame.
    CStatusCollection statuses(*frame, {"D"}, {"A", "B"}, false, period, true);
    CDataFrameChangerReconstruction changer(*frame);
    CWorkhorseReconstruction workhorse;
    CSegmentChain filled;
    EXPECT_EQ(workhorse.ReconstructFromColocatedSensors(changer, "D", {"A", "B"}, statuses, filled), 3);
    EXPECT_EQ(filled.GetTimeStepIndices(), (Indices{0, 1, 3}));
    EXPECT_EQ(statuses.GetColumnStatus("D")->m_pGaps->GetTimeStepIndices(), Indices{2});
    const Floats& values = frame->FindColumnByID("D")->GetValues();
    for (std::size_t i = 0; i < values.size(); ++i) {
      // The remainder compares angles around the circle: a vector mean that comes out as 359.9999
      // instead of 0 differs by only 0.0001. At step 2 both sides hold the missing value, and the
      // difference is 0.
      EXPECT_NEAR(std::remainder(values[i] - k.expected[i], 360.0f), 0.0f, 1e-3f) << "step " << i;
    }
  }
}

// The steps written leave the gaps as runs, and land in an output chain
// anchored elsewhere on the frame's grid at that chain's own indices; with
// every gap written, the chain holds the gaps' runs and none is left.
TEST(ColocatedSensors, WrittenRunsLeaveTheGapsAndJoinTheCallersChain) {
  const float m = MissingValue;
  using Segments = std::vector<CSegment>;
  // In the first row the sensor covers gap steps 1, 2, 4 and 7, which makes the count 4; step 6
  // keeps its 7 although the sensor reads 1 there. In the second row the sensor's 9s stand at
  // measured steps, so a 9 in the result would mean that a measured value was overwritten.
  const struct {
    Floats destination, sensor;
    std::int64_t count;
    Segments written, left;
    Floats after;
  } cases[] = {
      {{m, m, m, m, m, m, 7, m}, {m, 2, 3, m, 5, m, 1, 9}, 4, {{1, 2}, {4, 4}, {7, 7}}, {{0, 0}, {3, 3}, {5, 5}},
       {m, 2, 3, m, 5, m, 7, 9}},
      {{m, m, 3, m, m, m, 7, m}, {1, 2, 9, 4, 5, 6, 9, 8}, 6, {{0, 1}, {3, 5}, {7, 7}}, {},
       {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const auto& c : cases) {
    for (const std::int64_t anchor : {0, 1, -2}) {
      SCOPED_TRACE(::testing::Message() << c.count << " written, anchor " << anchor);
      const auto frame = MakeGapFillingFrame(8);
      AddValuesColumn(*frame, "D", 3, 1, 80.0f, c.destination);
      AddValuesColumn(*frame, "A", 3, 1, 80.0f, c.sensor);
      const CSegmentChain period(*frame, CSegment(0, 7));
      CStatusCollection statuses(*frame, {"D"}, {"A"}, false, period, true);
      CDataFrameChangerReconstruction changer(*frame);
      CWorkhorseReconstruction workhorse;
      CSegmentChain filled(*frame);
      // The chain's index 0 now stands for the frame's step `anchor`, so frame step i has index i
      // - anchor in the chain. With anchor -2 the run 1 to 2 becomes 3 to 4; with anchor 1 the run
      // 0 to 1 becomes -1 to 0.
      filled.SetReferenceDate(date_time_functions::GetTimeStamp(*frame, anchor, 0));
      filled.AddTimeStep(40);  // emptied first
      ASSERT_EQ(workhorse.ReconstructFromColocatedSensors(changer, "D", {"A"}, statuses, filled), c.count);
      Segments shifted = c.written;
      for (CSegment& run : shifted) {
        run = CSegment(run.m_iFirst - anchor, run.m_iLast - anchor);
      }
      EXPECT_EQ(filled.GetSegments(), shifted);
      // The gaps are compared without a shift: the status keeps them on the frame's own indices,
      // whatever the anchor of the caller's chain.
      EXPECT_EQ(statuses.GetColumnStatus("D")->m_pGaps->GetSegments(), c.left);
      EXPECT_EQ(frame->FindColumnByID("D")->GetValues(), c.after);
    }
  }
}

// A long record with gaps and icing scattered differently in the column
// and in each of three sensors: every gap step holds the plain mean (in
// sensor order) of the sensors valid there, the others keep their values,
// and the gaps left are exactly the steps no sensor covers.
TEST(ColocatedSensors, EachGapStepOfALongRecordHoldsTheMeanOfItsValidSensors) {
  constexpr std::size_t kSteps = 3000;
  const float m = MissingValue;
  // A fixed start gives the same record on every run. The unsigned arithmetic wraps at 32 bits by
  // definition, so the sequence does not depend on the platform.
  std::uint32_t state = 12345;
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    // The shift leaves 24 bits, which a float holds exactly; dividing by 2 to the 24th gives a
    // value from 0 up to but not including 1.
    return static_cast<float>(state >> 8) / 16777216.0f;
  };
  const auto frame = MakeGapFillingFrame(kSteps);
  Floats destination(kSteps);
  Floats sensors[3] = {Floats(kSteps), Floats(kSteps), Floats(kSteps)};
  for (std::size_t i = 0; i < kSteps; ++i) {
    // Gaps in runs of one to a few steps, and one long gap.
    destination[i] = (i % 7 == 3 || i % 11 < 2 || (i > 1000 && i < 1400)) ? m : 4.0f + next();
    for (std::size_t s = 0; s < 3; ++s) {
      // A value is drawn even where the sensor then misses the step, so changing a sensor's gap
      // pattern does not shift the values drawn after it.
      const float v = 5.0f + 3.0f * next();
      // Each sensor misses steps at its own period and offset: A at 0, 13, 26, B at 9, 23, C at 5,
      // 20. B also misses 1201 to 1299, inside the destination's long gap, which lets some steps
      // go without any sensor: at 1235 all three are missing.
      sensors[s][i] = (i + 5 * s) % (13 + s) == 0 || (s == 1 && i > 1200 && i < 1300) ? m : v;
    }
  }
  AddValuesColumn(*frame, "D", 3, 1, 80.0f, destination);
  const char* ids[3] = {"A", "B", "C"};
  for (std::size_t s = 0; s < 3; ++s) {
    AddValuesColumn(*frame, ids[s], 3, 1, 80.0f, sensors[s]);
  }
  std::vector<std::int64_t> iced;
  for (std::int64_t i = 17; i < static_cast<std::int64_t>(kSteps); i += 19) {
    iced.push_back(i);
  }
  FlagSteps(*frame->FindColumnByID("C"), "Icing", iced);
  const auto isIced = [&](std::size_t i) { return std::find(iced.begin(), iced.end(), i) != iced.end(); };

  const CSegmentChain period(*frame, CSegment(0, static_cast<std::int64_t>(kSteps) - 1));
  CStatusCollection statuses(*frame, {"D"}, {"A", "B", "C"}, false, period, true);
  CDataFrameChangerReconstruction changer(*frame);
  CWorkhorseReconstruction workhorse;
  CSegmentChain filled;
  const std::int64_t count = workhorse.ReconstructFromColocatedSensors(changer, "D", {"A", "B", "C"}, statuses, filled);

  Floats expected = destination;
  Indices expectedFilled;
  Indices expectedLeft;
  for (std::size_t i = 0; i < kSteps; ++i) {
    if (destination[i] != m) {
      continue;
    }
    float sum = 0.0f;
    std::size_t n = 0;
    for (std::size_t s = 0; s < 3; ++s) {
      if (sensors[s][i] != m && !(s == 2 && isIced(i))) {
        // The sum runs in sensor order and in single precision because the values are compared
        // exactly below; adding in another order could change the last bit.
        sum += sensors[s][i];
        ++n;
      }
    }
    if (n == 0) {
      expectedLeft.push_back(static_cast<std::int64_t>(i));
      continue;
    }
    expected[i] = sum / static_cast<float>(n);
    expectedFilled.push_back(static_cast<std::int64_t>(i));
  }
  // Without an uncovered step, the comparison of the remaining gaps would only show that an empty
  // list is empty.
  ASSERT_FALSE(expectedLeft.empty());
  EXPECT_EQ(count, static_cast<std::int64_t>(expectedFilled.size()));
  EXPECT_EQ(filled.GetTimeStepIndices(), expectedFilled);
  EXPECT_EQ(statuses.GetColumnStatus("D")->m_pGaps->GetTimeStepIndices(), expectedLeft);
  const Floats& values = frame->FindColumnByID("D")->GetValues();
  for (std::size_t i = 0; i < kSteps; ++i) {
    ASSERT_EQ(values[i], expected[i]) << "step " << i;
  }
}

TEST(ColocatedSensors, NothingToFillFromNoSensorsOrAMissingColumn) {
  const auto frame = MakeGapFillingFrame(2);
  AddValuesColumn(*frame, "D", 3, 1, 80.0f, {MissingValue, 4});
  const CSegmentChain period(*frame, CSegment(0, 1));
  CStatusCollection statuses(*frame, {"D"}, {}, false, period, true);
  CDataFrameChangerReconstruction changer(*frame);
  CWorkhorseReconstruction workhorse;
  CSegmentChain filled;
  EXPECT_EQ(workhorse.ReconstructFromColocatedSensors(changer, "D", {}, statuses, filled), 0);
  // "X" is in neither the frame nor the statuses. It stands in for the destination here and for
  // the regression's source in the next call; both must return 0 and leave the gap at step 0
  // alone.
  EXPECT_EQ(workhorse.ReconstructFromColocatedSensors(changer, "X", {"D"}, statuses, filled), 0);
  EXPECT_EQ(workhorse.ReconstructBySectorRegression(changer, "D", "X", statuses, filled), 0);
  EXPECT_EQ(statuses.GetColumnStatus("D")->m_pGaps->GetTimeStepIndices(), Indices{0});
  EXPECT_EQ(frame->FindColumnByID("D")->GetValues(), (Floats{MissingValue, 4}));
}

TEST(SectorRegression, FillsFromTheLineOfEachUsableSector) {
  // Steps 0-29 blow from 90 degrees, 30-59 from 180. The destination
  // follows 1.1 x + 0.3 with a little noise over steps 0-24 (25 concurrent
  // steps) and 2 x over 30-44 (only 15); its gaps are 25-29 and 45-59.
  const auto frame = MakeGapFillingFrame(60);
  Floats direction(60, 90.0f);
  Floats source(60);
  Floats destination(60, MissingValue);
  for (int i = 0; i < 60; ++i) {
    source[i] = 4.0f + 0.25f * static_cast<float>(i);
    if (i >= 30) {
      direction[i] = 180.0f;
    }
    if (i < 25) {
      destination[i] = 1.1f * source[i] + 0.3f + (i % 2 == 0 ? 0.05f : -0.04f);
    } else if (i >= 30 && i < 45) {
      destination[i] = 2.0f * source[i];
    }
  }
  // The line gives about -5.2 at this source value, and the expected value at step 29 is 0: the
  // prediction is raised to zero and still counts as filled.
  source[29] = -5.0f;  // predicts below 0
  AddValuesColumn(*frame, "WD", 5, 1, 80.0f, direction);
  CDataColumn& sourceColumn = AddValuesColumn(*frame, "SRC", 3, 1, 80.0f, source);
  AddValuesColumn(*frame, "DST", 3, 1, 80.0f, destination);
  // Tower-shaded source data still count; iced ones do not.
  FlagSteps(sourceColumn, "Shade", {28});
  // Step 27 has a source value, but the icing flag excludes it, so it stays a gap between filled
  // steps.
  FlagSteps(sourceColumn, "Icing", {27});
  const CSegmentChain period(*frame, CSegment(0, 59));
  CStatusCollection statuses(*frame, {"DST"}, {"SRC"}, false, period, true);
  CDataFrameChangerReconstruction changer(*frame);
  CWorkhorseReconstruction workhorse;
  const auto receiver = std::make_shared<callbacks::CQuietReceiver>();
  workhorse.SetCallbackReceiver(receiver);
  const std::string logPath = ::testing::TempDir() + "sector_regression.log";
  ASSERT_TRUE(workhorse.OpenLogFile(logPath));
  CSegmentChain filled;
  ASSERT_EQ(workhorse.ReconstructBySectorRegression(changer, "DST", "SRC", statuses, filled), 4);
  // The log is closed before it is read, since text still buffered might not be in the file yet.
  workhorse.CloseLogFile();
  std::ifstream logFile(logPath);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
  // With 72 sectors each spans 5 degrees, so the winds from 90 and 180 degrees fall into different
  // sectors and are fitted apart.
  EXPECT_NE(log.find("Reconstructed 4 time steps from 72-sector regression with '"), std::string::npos) << log;
  EXPECT_NE(log.find("\tSector Midpoint (deg)\tIntercept\tSlope\tR2"), std::string::npos) << log;
  EXPECT_EQ(filled.GetTimeStepIndices(), (Indices{25, 26, 28, 29}));
  // Besides the iced step, all of 45 to 59 stay missing: the 15 concurrent steps of the 180 degree
  // sector are too few for a line, while the 25 of the other sector are enough.
  Indices left{27};
  for (std::int64_t i = 45; i < 60; ++i) {
    left.push_back(i);
  }
  EXPECT_EQ(statuses.GetColumnStatus("DST")->m_pGaps->GetTimeStepIndices(), left);
  // The total-least-squares line of the 25 pairs, computed independently
  // at development time: slope 1.1003097, intercept 0.3046322.
  const struct {
    std::size_t step;
    float value;
  } expected[] = {{25, 11.582807f}, {26, 11.857884f}, {27, MissingValue},
                  {28, 12.408039f}, {29, 0.0f},       {45, MissingValue}};
  const Floats& values = frame->FindColumnByID("DST")->GetValues();
  for (const auto& e : expected) {
    EXPECT_NEAR(values[e.step], e.value, 2e-4f) << "step " << e.step;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
