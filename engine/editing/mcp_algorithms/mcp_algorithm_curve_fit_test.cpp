#include "engine/editing/mcp_algorithms/mcp_algorithm_curve_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_linear.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_segment_chain_collection.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::CMCPMasts;

constexpr std::int64_t kStepsPerDay = 144;
constexpr std::int64_t kJuly = 181 * kStepsPerDay;  // 2021-07-01T00:00

// Four steps (the least of a relation) of every cell of 4 sectors x 2 divisions of the year x 2 of
// the day, each cell on its own exact line, and four slow steps (reference
// below the 4 m/s cutoff) in January mornings on target = 0.5 x reference.
class MCPCurveFitDivisions : public ::testing::Test {
 protected:
  MCPCurveFitDivisions() : m_masts(kJuly + 8 * kStepsPerDay) {
    m_settings.m_nDirectionSectors = 4;
    m_settings.m_nYearDivisions = 2;
    m_settings.m_nTimeOfDayDivisions = 2;
    m_settings.m_bUseCutoff = true;
    m_settings.m_fCutoffSpeed = 4.0f;
    m_settings.m_nMinimumTimeStepsPerDivision = 2;
    m_settings.m_sAbbreviation = "LLS";
    m_algorithm.SetSettings(m_settings);
    m_chain = CSegmentChain(*m_masts.m_pSite);
    for (std::int32_t s = 0; s < 4; ++s) {
      for (std::int32_t y = 0; y < 2; ++y) {
        for (std::int32_t t = 0; t < 2; ++t) {
          for (std::int64_t k = 0; k < 4; ++k) {
            // 06:00 or 18:00 plus k steps, on day s of the month.
            const std::int64_t i = y * kJuly + s * kStepsPerDay + (t == 0 ? 36 : 108) + k;
            const float r = 5.0f + static_cast<float>(k) * 2.0f;
            Set(i, r, Slope(s, y, t) * r + static_cast<float>(s), 90.0f * static_cast<float>(s));
          }
        }
      }
    }
    for (std::int64_t k = 0; k < 4; ++k) {
      Set(10 * kStepsPerDay + 36 + k, 1.0f + static_cast<float>(k) * 0.5f, 0.5f * (1.0f + static_cast<float>(k) * 0.5f),
          45.0f);
    }
  }

  static float Slope(std::int32_t s, std::int32_t y, std::int32_t t) {
    return 1.0f + static_cast<float>(s) * 0.1f + static_cast<float>(y) * 0.5f + static_cast<float>(t) * 0.25f;
  }

  void Set(std::int64_t i, float reference, float target, float direction) {
    m_masts.Reference()[static_cast<std::size_t>(i)] = reference;
    m_masts.Target()[static_cast<std::size_t>(i)] = target;
    m_masts.Direction()[static_cast<std::size_t>(i)] = direction;
    m_chain.AddTimeStep(i);
  }

  std::unique_ptr<CMCPDataPackage> Package() const {
    std::unique_ptr<CMCPDataPackage> package = m_masts.MakePackage();
    package->m_ConcurrentPeriod = m_chain;
    return package;
  }

  CMCPMasts m_masts;
  CMCPAlgorithmSettingsLinear m_settings;
  CMCPAlgorithmLinearLeastSquares m_algorithm;
  CSegmentChain m_chain;
};

TEST_F(MCPCurveFitDivisions, EveryCellGetsItsOwnLine) {
  ASSERT_TRUE(m_algorithm.Run(&m_masts.m_workbook, Package()));
  const auto& properties = static_cast<const CMCPAlgorithmPropertiesLinear&>(m_algorithm.GetProperties());
  ASSERT_EQ(properties.GetNumberOfSectorDivisions(), 5u);
  EXPECT_EQ(properties.GetNumberOfDataPoints(), 4u * 2 * 2 * 4 + 4);
  for (std::int32_t s = 0; s < 4; ++s) {
    for (std::int32_t y = 0; y < 2; ++y) {
      for (std::int32_t t = 0; t < 2; ++t) {
        const CMCPDivision cell(4, s, y, t, false);
        EXPECT_EQ(properties.GetDivisionData(cell).GetCount(), 4u);
        const CRegressionResultsBasic& line = properties.GetFitFor(cell).m_regression;
        EXPECT_NEAR(line.m_fSlope, Slope(s, y, t), 1e-5) << s << y << t;
        EXPECT_NEAR(line.m_fIntercept, static_cast<float>(s), 1e-4) << s << y << t;
      }
    }
  }
  // The slow steps: their own division, whatever their direction.
  const CMCPDivision slow(4, 4, 0, 0, false);
  EXPECT_EQ(properties.GetDivisionData(slow).GetCount(), 4u);
  EXPECT_NEAR(properties.GetFitFor(slow).m_regression.m_fSlope, 0.5f, 1e-6);

  // Predictions: the cell's line; a slow reference takes the line through
  // the origin of all data although its division holds enough pairs.
  const SDateTime julyEvening = m_masts.m_pSite->GetRecordCentreTime(kJuly + 2 * kStepsPerDay + 110);
  EXPECT_NEAR(m_algorithm.PredictValue(properties, 10.0f, 180.0f, julyEvening), Slope(2, 1, 1) * 10.0f + 2.0f, 1e-4);
  const float origin = properties.GetBelowCutoffFit().m_regression.m_fSlope;
  EXPECT_GT(origin, 1.0f);
  const SDateTime slowTime = m_masts.m_pSite->GetRecordCentreTime(10 * kStepsPerDay + 37);
  EXPECT_NEAR(m_algorithm.PredictValue(properties, 2.0f, 0.0f, slowTime), origin * 2.0f, 1e-5);
  // A batch predicts each step as alone.
  std::vector<float> batch;
  m_algorithm.PredictValues(properties, {10.0f, 2.0f}, {180.0f, 0.0f}, {julyEvening, slowTime}, batch);
  EXPECT_EQ(batch, (std::vector<float>{m_algorithm.PredictValue(properties, 10.0f, 180.0f, julyEvening),
                                       m_algorithm.PredictValue(properties, 2.0f, 0.0f, slowTime)}));
}

// A pair whose target 3 m/s is below the cutoff goes to the slow division
// even with a reference of 6 m/s; a division with fewer pairs than the
// minimum is predicted with the line of all data.
TEST_F(MCPCurveFitDivisions, SlowTargetsAndThinDivisions) {
  Set(20 * kStepsPerDay + 36, 6.0f, 3.0f, 90.0f);
  m_settings.m_nMinimumTimeStepsPerDivision = 5;
  m_algorithm.SetSettings(m_settings);
  ASSERT_TRUE(m_algorithm.Run(&m_masts.m_workbook, Package()));
  const auto& properties = static_cast<const CMCPAlgorithmPropertiesLinear&>(m_algorithm.GetProperties());
  EXPECT_EQ(properties.GetDivisionData(CMCPDivision(4, 4, 0, 0, false)).GetCount(), 5u);
  const SDateTime january = m_masts.m_pSite->GetRecordCentreTime(36);
  EXPECT_FLOAT_EQ(m_algorithm.PredictValue(properties, 10.0f, 0.0f, january),
                  properties.GetOverallFit().Evaluate(10.0f));
}

// A step at which the target or the reference is missing makes no pair.
TEST_F(MCPCurveFitDivisions, MissingValuesMakeNoPairs) {
  Set(40 * kStepsPerDay, MissingValue, 7.0f, 0.0f);
  Set(40 * kStepsPerDay + 1, 7.0f, MissingValue, 0.0f);
  ASSERT_TRUE(m_algorithm.Run(&m_masts.m_workbook, Package()));
  EXPECT_EQ(m_algorithm.GetProperties().GetNumberOfDataPoints(), 4u * 2 * 2 * 4 + 4);
  for (const float value : m_algorithm.GetProperties().GetOverallData().m_afReference) {
    EXPECT_NE(value, MissingValue);
  }
}

// A year of steps with awkward directions (edges of 17 sectors, 360 up to
// 360.001, beyond, negative, missing, NaN) and speeds about the cutoff:
// the fit puts each pair where CMCPAlgorithmSettings::GetDivision puts it,
// and Apply writes what PredictValue gives, step by step, with the slow
// steps in a division of their own or not.
TEST(MCPCurveFitWalk, DivisionsAndPredictionsAsOneStepAtATime) {
  constexpr std::int64_t kSteps = 365 * kStepsPerDay;
  const std::vector<float> awkward = {0.0f,      10.588235f, 349.41174f, 359.999f, 360.0f, 360.0005f, 360.001f,
                                      400.0f,    -0.5f,      MissingValue, std::numeric_limits<float>::quiet_NaN()};
  CMCPMasts masts(kSteps);
  for (std::int64_t i = 0; i < kSteps; ++i) {
    const auto k = static_cast<std::size_t>(i);
    masts.Reference()[k] = 2.0f + static_cast<float>(i * 7 % 13);
    masts.Target()[k] = i % 101 == 0 ? MissingValue : 1.1f * masts.Reference()[k] + static_cast<float>(i % 5) * 0.1f;
    masts.Direction()[k] = i % 3 == 0 ? awkward[static_cast<std::size_t>(i / 3) % awkward.size()]
                                      : std::fmod(static_cast<float>(i) * 37.3f, 360.0f);
  }
  for (const bool separate : {true, false}) {
    CMCPAlgorithmSettingsLinear settings;
    settings.m_nDirectionSectors = 17;
    settings.m_nYearDivisions = 12;
    settings.m_nTimeOfDayDivisions = 3;
    settings.m_bUseCutoff = true;
    settings.m_fCutoffSpeed = 4.0f;
    settings.m_bSeparateDivisionBelowCutoff = separate;
    // Some cells are too thin: their steps take the line of all data.
    settings.m_nMinimumTimeStepsPerDivision = 60;
    CMCPAlgorithmLinearLeastSquares algorithm;
    algorithm.SetSettings(settings);
    ASSERT_TRUE(algorithm.Run(&masts.m_workbook, masts.MakePackage()));
    const CMCPAlgorithmProperties& properties = algorithm.GetProperties();

    std::vector<std::uint64_t> counts(properties.GetNumberOfSectorDivisions() * 12 * 3, 0);
    std::uint64_t pairs = 0;
    for (std::int64_t i = 0; i < kSteps; ++i) {
      const auto k = static_cast<std::size_t>(i);
      if (masts.Target()[k] == MissingValue) {
        continue;
      }
      const CMCPDivision division = settings.GetDivision(masts.Reference()[k], masts.Target()[k], masts.Direction()[k],
                                                         masts.m_pSite->GetRecordCentreTime(i));
      if (const std::optional<std::size_t> cell = properties.FindCell(division)) {
        ++counts[*cell];
      }
      ++pairs;
    }
    EXPECT_EQ(properties.GetNumberOfDataPoints(), pairs) << separate;
    for (std::size_t cell = 0; cell < counts.size(); ++cell) {
      const CMCPDivision division(17, static_cast<std::int32_t>(cell / 36), static_cast<std::int32_t>(cell / 3 % 12),
                                  static_cast<std::int32_t>(cell % 3), false);
      EXPECT_EQ(properties.GetDivisionData(division).GetCount(), counts[cell]) << separate << " " << cell;
    }

    CMCPAlgorithm::ApplyResult result;
    algorithm.Apply(result, masts.m_workbook, properties, masts.Chain(0, kSteps - 1), *masts.m_pSite, "Out", false);
    EXPECT_EQ(result.m_nProcessed, static_cast<std::uint64_t>(kSteps));
    for (std::int64_t i = 0; i < kSteps; ++i) {
      const auto k = static_cast<std::size_t>(i);
      ASSERT_EQ(masts.Output()[k], algorithm.PredictValue(properties, masts.Reference()[k], masts.Direction()[k],
                                                          masts.m_pSite->GetRecordCentreTime(i)))
          << separate << " " << i;
    }
  }
}

// Apply over a chain on the site's grid into a frame that starts an hour
// later: the first six steps lie before the column and are not written,
// but count; limits bound the predictions; the mark flags exactly the
// chain's steps.
TEST(MCPCurveFitApply, LimitsPositionsAndTheSynthesizedFlag) {
  CMCPMasts masts(24);
  for (std::size_t i = 0; i < 24; ++i) {
    masts.Reference()[i] = static_cast<float>(i);
    masts.Target()[i] = 2.0f * static_cast<float>(i) - 10.0f;
  }
  CDataFrame& late = *testing::AddDataset(masts.m_workbook, "Late", "2021-01-01T01:00", 18).m_pDataFrame;
  testing::AddColumn(late, "Out", 3, 1).GetValuesForWriting(TestWriteKey()).assign(18, 1.0f);
  CFlagManager& flags = late.GetFlagManagerForWriting(TestWriteKey());
  for (const CFlag& flag : GetDefaultFlagSet()) {
    flags.AddFlagIfNew(flag);
  }
  flags.SetSpecialPurposeFlagIDs({"Tower shading", "Invalid", "Synthesized"});

  CMCPAlgorithmLinearLeastSquares algorithm;
  std::unique_ptr<CMCPDataPackage> package = masts.MakePackage(false);
  package->m_bUseLowerLimit = true;
  package->m_fLowerLimit = 0.0f;
  package->m_bUseUpperLimit = true;
  package->m_fUpperLimit = 20.0f;
  ASSERT_TRUE(algorithm.Run(&masts.m_workbook, std::move(package)));

  CMCPAlgorithm::ApplyResult result;
  algorithm.Apply(result, masts.m_workbook, algorithm.GetProperties(), masts.Chain(2, 18), late, "Out", true);
  EXPECT_EQ(result.m_iStatus, 0);
  EXPECT_EQ(result.m_nProcessed, 17u);
  const std::vector<float>& out = late.FindColumnByID("Out")->GetValues();
  // Late step k is site step k + 6; site steps 2 .. 4 predict below 0.
  std::vector<float> want(18, 1.0f);
  for (std::int64_t i = 6; i <= 18; ++i) {
    want[static_cast<std::size_t>(i - 6)] = std::clamp(2.0f * static_cast<float>(i) - 10.0f, 0.0f, 20.0f);
  }
  for (std::size_t k = 0; k < 18; ++k) {
    EXPECT_NEAR(out[k], want[k], 1e-4) << k;
  }
  const CSegmentChain* flagged = late.FindColumnByID("Out")->GetFlaggedSegments().FindChain("Synthesized");
  ASSERT_NE(flagged, nullptr);
  EXPECT_EQ(flagged->GetTimeStepIndices(), (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

  // Without limits a negative prediction is written as computed; without
  // the mark nothing more is flagged.
  package = masts.MakePackage(false);
  ASSERT_TRUE(algorithm.Run(&masts.m_workbook, std::move(package)));
  algorithm.Apply(result, masts.m_workbook, algorithm.GetProperties(), masts.Chain(6, 7), late, "Out", false);
  EXPECT_NEAR(late.FindColumnByID("Out")->GetValues()[0], 2.0f, 1e-4);

  // A step whose reference is missing is neither written, flagged nor
  // counted.
  masts.Reference()[20] = MissingValue;
  late.FindColumnByID("Out")->GetValuesForWriting(TestWriteKey())[14] = 1.0f;
  algorithm.Apply(result, masts.m_workbook, algorithm.GetProperties(), masts.Chain(19, 21), late, "Out", true);
  EXPECT_EQ(result.m_nProcessed, 2u);
  EXPECT_EQ(late.FindColumnByID("Out")->GetValues()[14], 1.0f);
  EXPECT_TRUE(late.FindColumnByID("Out")->GetFlaggedSegments().FindChain("Synthesized")->ContainsTimeStep(15));
  EXPECT_FALSE(late.FindColumnByID("Out")->GetFlaggedSegments().FindChain("Synthesized")->ContainsTimeStep(14));

  // Not possible: an unknown destination column, or no package.
  algorithm.Apply(result, masts.m_workbook, algorithm.GetProperties(), masts.Chain(6, 7), late, "None", false);
  EXPECT_EQ(result.m_iStatus, 3);
  EXPECT_EQ(result.m_nProcessed, 0u);
  CMCPAlgorithmLinearLeastSquares unfitted;
  unfitted.Apply(result, masts.m_workbook, unfitted.GetProperties(), masts.Chain(6, 7), late, "Out", false);
  EXPECT_EQ(result.m_iStatus, 3);
}

}  // namespace
}  // namespace aeolyx_engine_lib
