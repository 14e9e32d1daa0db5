/*
 * Checks the filling of missing standard deviations from modelled turbulence intensities, together
 * with the noise generator behind it. The fixture builds a small frame in which the SD column is
 * speed times intensity except at chosen steps, so the expected fills can be worked out by hand.
 * Its tests put that frame behind a changer, run the workhorse on the same five steps and compare
 * the SD values and flags, and in part the results object. The noise test stands apart and looks
 * at the statistics of a long series.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;
using Indices = std::vector<std::int64_t>;

TEST(AutocorrelatedNoise, UnitVarianceAndTheGivenLagOneCorrelation) {
  for (const float rho : {0.0f, 0.5f, 0.9f}) {
    SCOPED_TRACE(rho);
    // With 200000 values the sampling error of an uncorrelated lag-one estimate is about 1 /
    // sqrt(200000) = 0.002, so the 0.02 tolerance below leaves ample room. A much shorter series
    // would make the check unreliable.
    const Floats noise = MakeAutocorrelatedNoise(200000, rho, -3828);
    // The series starts at exactly zero instead of at a random draw. One such value has no visible
    // effect on the variance of a series this long.
    EXPECT_EQ(noise.front(), 0.0f);
    EXPECT_EQ(noise, MakeAutocorrelatedNoise(200000, rho, -3828));
    double sum = 0.0;
    double squares = 0.0;
    double lagged = 0.0;
    for (std::size_t j = 0; j < noise.size(); ++j) {
      sum += noise[j];
      squares += static_cast<double>(noise[j]) * noise[j];
      // The first value has no predecessor and adds nothing. The products are not centred on the
      // mean, which works because the mean is close to zero.
      lagged += j > 0 ? static_cast<double>(noise[j]) * noise[j - 1] : 0.0;
    }
    const double n = static_cast<double>(noise.size());
    const double variance = squares / n - (sum / n) * (sum / n);
    // Unscaled innovations would give 1 / (1 - rho^2): 5.3 at 0.9.
    EXPECT_NEAR(variance, 1.0, 0.1);
    EXPECT_NEAR(lagged / n / variance, rho, 0.02);
  }
  EXPECT_NE(MakeAutocorrelatedNoise(100, 0.5f, -3828), MakeAutocorrelatedNoise(100, 0.5f, -77));
  // No correlation to speak of: white noise, never NaN.
  for (const float rho : {1.0f, std::nanf("")}) {
    const Floats noise = MakeAutocorrelatedNoise(100, rho, -3828);
    EXPECT_TRUE(std::all_of(noise.begin(), noise.end(), [](float v) { return std::isfinite(v); }));
  }
}

// Two days of ten-minute steps: mean speeds 6 to 10 m/s in turn (missing
// at step 20), a turbulence-intensity column and the speeds' standard
// deviation, missing at the gaps 11, 20, 32 and 43 and iced at 54.
class TurbulenceModelFilling : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kSteps = 288;

  // The returned frame belongs to the workbook, which must outlive it. The TI column exists either
  // way; withTI only decides whether the speed is linked to it.
  CDataFrame& Build(CWorkbook& workbook, bool withTI, float (*intensityAt)(std::size_t)) {
    CDataFrame& frame = *testing::AddDataset(workbook, "Mast", "2021-03-01T00:00:00Z", kSteps).m_pDataFrame;
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0x119FFF, false, false, ""));
    CDataColumn& speed = testing::AddColumn(frame, "WS", ToCode(EMeasurementType::HWS), 1, 80.0f);
    CDataColumn& ti = testing::AddColumn(frame, "TI", ToCode(EMeasurementType::TI), 1, 80.0f);
    CDataColumn& sd = testing::AddColumn(frame, "SD", ToCode(EMeasurementType::HWS), 2, 80.0f);
    Floats& speeds = speed.GetValuesForWriting(TestWriteKey());
    Floats& intensities = ti.GetValuesForWriting(TestWriteKey());
    Floats& deviations = sd.GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < kSteps; ++i) {
      // The speed follows from i % 5: steps 11, 32, 43 and 54 have 7, 8, 9 and 10 m/s, which gives
      // 0.84, 0.96, 1.08 and 1.2 at an intensity of 0.12.
      speeds[i] = 6.0f + static_cast<float>(i % 5);
      intensities[i] = intensityAt(i);
      deviations[i] = speeds[i] * intensities[i];
    }
    // Blanked after the loop, so that the missing marker never enters a product.
    speeds[20] = MissingValue;
    for (const std::size_t gap : {11, 20, 32, 43}) {
      deviations[gap] = MissingValue;
    }
    // Step 54 keeps its value and is only flagged, so a refill there shows in the flag and the
    // list of filled steps.
    sd.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(frame, CSegment(54, 54)));
    testing::Link(sd, speed, 1);
    if (withTI) {
      testing::Link(speed, ti, 6);
    }
    return frame;
  }

  static CSegmentChain ToFill(const CDataFrame& frame) {
    CSegmentChain chain(frame);
    for (const std::int64_t i : {11, 20, 32, 43, 54}) {
      chain.AddTimeStep(i);
    }
    return chain;
  }

  static float Steady(std::size_t) { return 0.12f; }
  // Alternates around a mean of 0.12, so unlike Steady it has a spread for the noise to act on.
  static float Gusty(std::size_t i) { return i % 2 == 0 ? 0.08f : 0.16f; }
};

TEST_F(TurbulenceModelFilling, MeanSpeedTimesTheModelledIntensity) {
  CWorkbook workbook;
  CDataFrame& frame = Build(workbook, true, Steady);
  CDataFrameChangerReconstruction changer(frame);
  CWorkhorseReconstruction workhorse;
  SReconstructionResultsIntraDataset results;
  // Five steps are requested, but only four have a mean speed to multiply.
  ASSERT_EQ(workhorse.ReconstructSDFromTurbulenceModel(changer, "SD", ToFill(frame), results), 4);
  // A steady intensity of 0.12 has no spread, so the noise adds nothing:
  // 0.12 x the mean speed. Step 20 has no mean and stays a gap.
  const Floats& values = frame.FindColumnByID("SD")->GetValues();
  const struct {
    std::size_t step;
    float value;
  } expected[] = {{11, 0.84f}, {20, MissingValue}, {32, 0.96f}, {43, 1.08f}, {54, 1.2f}};
  for (const auto& e : expected) {
    EXPECT_NEAR(values[e.step], e.value, 1e-4f) << "step " << e.step;
  }
  EXPECT_EQ(results.m_iKind, 4);
  EXPECT_EQ(results.m_filledSteps.GetTimeStepIndices(), (Indices{11, 32, 43, 54}));
  EXPECT_EQ(results.m_statsInserted.m_nCount, 4u);
  EXPECT_TRUE(frame.FindColumnByID("SD")->GetFlaggedSegments().GetFlagsAtIndex(54).empty());
}

// Two separate workbooks and two fresh workhorses must give identical floats. Gusty matters here:
// with Steady the noise would vanish and the comparison would prove nothing about it.
TEST_F(TurbulenceModelFilling, NoiseRepeatsFromCallToCall) {
  CWorkbook first;
  CWorkbook second;
  CDataFrame& a = Build(first, true, Gusty);
  CDataFrame& b = Build(second, true, Gusty);
  for (CDataFrame* frame : {&a, &b}) {
    CDataFrameChangerReconstruction changer(*frame);
    SReconstructionResultsIntraDataset results;
    EXPECT_EQ(CWorkhorseReconstruction().ReconstructSDFromTurbulenceModel(changer, "SD", ToFill(*frame), results), 4);
  }
  EXPECT_EQ(a.FindColumnByID("SD")->GetValues(), b.FindColumnByID("SD")->GetValues());
}

// Asks for cancellation once the model is built, before any value is kept.
class CCancelAfterModel final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string&, bool) override {}
  std::thread::id GetOwnerThreadId() const override { return std::this_thread::get_id(); }
  void OnTaskFinished(const callbacks::CProgressTask&) override { RequestCancel(); }
};

TEST_F(TurbulenceModelFilling, NothingChangesWithoutIntensitiesOrWhenCancelled) {
  // The loop value also serves as withTI. The first round has no linked intensities to build a
  // model from; the second has them, so that there is a fill to cancel.
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel);
    CWorkbook workbook;
    CDataFrame& frame = Build(workbook, cancel, Steady);
    const Floats before = frame.FindColumnByID("SD")->GetValues();
    CDataFrameChangerReconstruction changer(frame);
    CWorkhorseReconstruction workhorse;
    const auto receiver = std::make_shared<CCancelAfterModel>();
    workhorse.SetCallbackReceiver(receiver);
    SReconstructionResultsIntraDataset results;
    EXPECT_EQ(workhorse.ReconstructSDFromTurbulenceModel(changer, "SD", ToFill(frame), results), 0);
    EXPECT_EQ(frame.FindColumnByID("SD")->GetValues(), before);
    EXPECT_TRUE(results.m_filledSteps.IsEmpty());
    // The flag must survive as well as the values: an abandoned fill may not clear it.
    EXPECT_FALSE(frame.FindColumnByID("SD")->GetFlaggedSegments().GetFlagsAtIndex(54).empty());
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
