#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/statistics/base/statistics_test_preferences.h"
#include "engine/analysis/statistics/longterm/lta_stats_package.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// January and February 2020, hourly: the target's speed 5 to 9 m/s at 80 m and a
// thermometer at 80 m of 10 to 12 degrees Celsius, against a reference of
// the same hours; no shear model, so every height keeps the long-term
// figures of the reference height.
class LongTermTargets : public ::testing::Test {
 protected:
  static constexpr std::size_t kJanuaryHours = 31 * 24;
  static constexpr std::size_t kHours = kJanuaryHours + 29 * 24;

  void SetUp() override {
    for (const char* id : {"A", "M"}) {
      CDataFrame& frame = *testing::AddDataset(m_workbook, id, nullptr, 0).m_pDataFrame;
      testing::SetGrid(frame, "2020-01-01T00:00:00Z", kMicrosecondsPerHour, kHours);
      std::vector<float>& speed = AddColumn(frame, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
      AddColumn(frame, "WD", 5, 1, 78.0f);
      CDataColumn& thermometer = AddColumn(frame, "T", 6, 1, 80.0f);
      thermometer.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::DEGREES_CELSIUS);
      std::vector<float>& temperature = thermometer.GetValuesForWriting(TestWriteKey());
      for (std::size_t i = 0; i < kHours; ++i) {
        speed[i] = 5.0f + static_cast<float>(i % 5);
        temperature[i] = 10.0f + static_cast<float>(i % 3);
      }
    }
    auto adjustment = std::make_unique<CLongTermAdjustment>(&m_workbook);
    m_pAdjustment = adjustment.get();
    m_workbook.m_apAdjustments.push_back(std::move(adjustment));
    m_pAdjustment->SetOnsiteDatasetID("A");
    m_pAdjustment->SetReferenceOption(CReferenceOption(EReferenceOption::DATASET, "M", kNoReferenceAdjustmentID));
    m_stats.m_package.m_afHeights = {80.0f, 100.0f, 120.0f};
    m_stats.m_package.m_fSpeedHeight = 80.0f;
    m_stats.m_package.m_fTemperatureHeight = 80.0f;
  }

  const testing::CStatisticsTestPreferences m_preferences{true};
  CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
  SLongTermAdjustmentStats m_stats;
};

// The user's long-term target raises the concurrent figures to it, means
// of monthly means included; without a shear profile every height keeps
// them.
TEST_F(LongTermTargets, SpeedRaisedToTheTargetAtEveryHeight) {
  m_pAdjustment->m_pPathwayInputs->m_speedTargetOverride = COptionalFloat(8.4f, true);
  ASSERT_TRUE(m_pAdjustment->CalculateLongTermSpeedStatsByHeight(m_stats));
  const SLTAStatsPackage& package = m_stats.m_package;
  ASSERT_NE(m_stats.m_pConcurrentChain, nullptr);
  EXPECT_EQ(m_stats.m_pConcurrentChain->GetNumberOfTimeSteps(), static_cast<std::int64_t>(kHours));
  EXPECT_EQ(package.m_targetConcurrentSpeed.m_nCount, kHours);
  EXPECT_NEAR(package.m_targetConcurrentSpeed.m_fMean, 7.0f, 0.01f);
  const float factor = 8.4f / package.m_targetConcurrentSpeed.GetMoMM(true);
  EXPECT_NEAR(package.m_targetLongTermSpeed.GetMoMM(true), 8.4f, 1e-4f);
  EXPECT_NEAR(package.m_targetLongTermSpeed.m_fMean, package.m_targetConcurrentSpeed.m_fMean * factor, 1e-4f);
  EXPECT_NEAR(package.m_targetLongTermSpeed.m_fMax, 9.0f * factor, 1e-4f);
  ASSERT_EQ(package.m_aSpeedAtHeights.size(), 3u);
  for (const CStatsDataColumn& atHeight : package.m_aSpeedAtHeights) {
    EXPECT_TRUE(atHeight == package.m_targetLongTermSpeed);
  }
  // Without the reference's frame nothing is made.
  m_pAdjustment->SetReferenceOption(CReferenceOption(EReferenceOption::DATASET, "Gone", kNoReferenceAdjustmentID));
  EXPECT_FALSE(m_pAdjustment->CalculateLongTermSpeedStatsByHeight(m_stats));
}

// One concurrent step makes no temperature fit, and no long-term
// temperature at any height: neither the concurrent one, which would read
// as adjusted, nor the 0 of a line that was not fitted; nor is the speed
// adjusted from one pair.
TEST_F(LongTermTargets, OnePairMakesNoLongTermFigure) {
  for (const char* id : {"A", "M"}) {
    CDataFrame& frame = *m_workbook.GetDataset(id)->m_pDataFrame;
    for (const char* column : {"WS", "T"}) {
      std::vector<float>& values = frame.FindColumnByID(column)->GetValuesForWriting(TestWriteKey());
      std::fill(values.begin() + 1, values.end(), MissingValue);
    }
  }
  m_pAdjustment->FlushCaches();
  ASSERT_TRUE(m_pAdjustment->CalculateLongTermSpeedStatsByHeight(m_stats));
  ASSERT_TRUE(m_pAdjustment->CalculateLongTermTemperatureStatsByHeight(m_stats));
  const SLTAStatsPackage& package = m_stats.m_package;
  EXPECT_EQ(m_stats.m_sNotAdjustedKey, kTooFewConcurrentStepsKey);
  EXPECT_EQ(package.m_targetLongTermSpeed.m_nCount, 0u);
  EXPECT_EQ(m_stats.m_sTemperatureNotAdjustedKey, std::string("WARNING_LTA_TOO_FEW_CONCURRENT_TEMPERATURE_STEPS"));
  EXPECT_GT(package.m_targetTemperature.m_nCount, 0u);
  EXPECT_EQ(package.m_targetLongTermTemperature.m_nCount, 0u);
  ASSERT_EQ(package.m_aTemperatureAtHeights.size(), package.m_afHeights.size());
  for (const CStatsDataColumn& height : package.m_aTemperatureAtHeights) {
    EXPECT_EQ(height.m_nCount, 0u);
  }
}

// The least data an adjustment is made from: the reference's speed kept at
// the first n hours only (4, 6, 5 and 9 m/s against the target's 5, 6, 7
// and 8). Below four pairs none is made, with the reason, asked for a
// target of the user's or not; from four on the figures are the fit's:
// numpy's polyfit of those pairs gives slope 0.5 and intercept 3.5 (R2
// 0.7), so the reference's long-term 6 m/s (January's mean of those four)
// makes a long-term 6.5 m/s at every height.
TEST_F(LongTermTargets, AnAdjustmentTakesFourConcurrentPairs) {
  constexpr float kReference[] = {4.0f, 6.0f, 5.0f, 9.0f};
  const struct {
    std::size_t m_nPairs;
    const char* m_szReason;
  } cases[] = {{0, kNoConcurrentStepKey},
               {1, kTooFewConcurrentStepsKey},
               {2, kTooFewConcurrentStepsKey},
               {3, kTooFewConcurrentStepsKey},
               {4, ""}};
  for (const auto& c : cases) {
    for (const bool forced : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.m_nPairs << " pairs, forced " << forced);
      CDataFrame& reference = *m_workbook.GetDataset("M")->m_pDataFrame;
      std::vector<float>& speed = reference.FindColumnByID("WS")->GetValuesForWriting(TestWriteKey());
      std::fill(speed.begin(), speed.end(), MissingValue);
      std::copy(kReference, kReference + c.m_nPairs, speed.begin());
      { CDataFrameChangerComplete finish(reference); }
      m_pAdjustment->FlushCaches();
      m_pAdjustment->m_pPathwayInputs->m_speedTargetOverride = COptionalFloat(forced ? 8.4f : -999999.0f, forced);
      EXPECT_EQ(m_pAdjustment->CountConcurrentPairs(3), c.m_nPairs);
      EXPECT_EQ(m_pAdjustment->GetWhyNotAdjustable(), c.m_szReason);
      ASSERT_TRUE(m_pAdjustment->CalculateLongTermSpeedStatsByHeight(m_stats));
      EXPECT_EQ(m_stats.m_sNotAdjustedKey, c.m_szReason);
      const SLTAStatsPackage& package = m_stats.m_package;
      ASSERT_EQ(package.m_aSpeedAtHeights.size(), 3u);
      if (c.m_nPairs < kLeastConcurrentPairs) {
        EXPECT_EQ(package.m_targetLongTermSpeed.m_nCount, 0u);
        for (const CStatsDataColumn& height : package.m_aSpeedAtHeights) {
          EXPECT_FALSE(IsSpeedTarget(GetPreferredMoMM(height)));
        }
        std::vector<float> heights;
        std::vector<float> speeds;
        EXPECT_FALSE(m_pAdjustment->GetLongTermSpeedsAtHeights(heights, speeds));
        continue;
      }
      const CRegressionResultsBasic& fit = dynamic_cast<const CMCPAlgorithmPropertiesLinear&>(
                                               m_pAdjustment->m_zkSpeedAlgorithm.GetProperties())
                                               .GetOverallFit()
                                               .m_regression;
      EXPECT_NEAR(fit.m_fSlope, 0.5f, 1e-5f);
      EXPECT_NEAR(fit.m_fIntercept, 3.5f, 1e-5f);
      EXPECT_NEAR(fit.m_fR2, 0.7f, 1e-5f);
      EXPECT_NEAR(package.m_referenceLongTermSpeed.GetMoMM(true), 6.0f, 1e-5f);
      const float longTerm = forced ? 8.4f : 6.5f;
      EXPECT_NEAR(package.m_targetLongTermSpeed.GetMoMM(true), longTerm, 1e-4f);
      for (const CStatsDataColumn& height : package.m_aSpeedAtHeights) {
        EXPECT_NEAR(height.GetMoMM(true), longTerm, 1e-4f);
      }
    }
  }
}

// A reference that shares no step with the target makes no adjustment,
// asked for a target of the user's or not: the figures say why and hold
// no long-term speed at any height (the target's own months are no
// long-term level), and no target speed is taken from them.
TEST_F(LongTermTargets, NoConcurrentStepMakesNoAdjustment) {
  CDataFrame& later = *testing::AddDataset(m_workbook, "L", nullptr, 0).m_pDataFrame;
  testing::SetGrid(later, "2023-01-01T00:00:00Z", kMicrosecondsPerHour, kHours);
  AddColumn(later, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()).assign(kHours, 6.0f);
  m_pAdjustment->SetReferenceOption(CReferenceOption(EReferenceOption::DATASET, "L", kNoReferenceAdjustmentID));
  ASSERT_FALSE(m_pAdjustment->HasConcurrentData(3));
  for (const bool forced : {false, true}) {
    SCOPED_TRACE(forced);
    m_pAdjustment->m_pPathwayInputs->m_speedTargetOverride = COptionalFloat(forced ? 8.4f : -999999.0f, forced);
    ASSERT_TRUE(m_pAdjustment->CalculateLongTermSpeedStatsByHeight(m_stats));
    EXPECT_EQ(m_stats.m_sNotAdjustedKey, kNoConcurrentStepKey);
    const SLTAStatsPackage& package = m_stats.m_package;
    EXPECT_GT(package.m_targetSpeed.m_nCount, 0u);
    EXPECT_EQ(package.m_targetLongTermSpeed.m_nCount, 0u);
    EXPECT_FALSE(IsSpeedTarget(GetPreferredMoMM(package.m_targetLongTermSpeed)));
    ASSERT_EQ(package.m_aSpeedAtHeights.size(), 3u);
    for (const CStatsDataColumn& height : package.m_aSpeedAtHeights) {
      EXPECT_EQ(height.m_nCount, 0u);
      EXPECT_FALSE(IsSpeedTarget(GetPreferredMoMM(height)));
    }
  }
  m_pAdjustment->m_pPathwayInputs->m_speedTargetOverride = COptionalFloat(-999999.0f, false);
  m_pAdjustment->RecalculateScalingTargets();
  EXPECT_EQ(m_pAdjustment->m_pPathwayInputs->m_speedTargetOverride.m_fValue, -999999.0f);
  m_pAdjustment->m_pPathwayInputs->m_speedTargetOverride.m_bIsSet = true;
  EXPECT_EQ(m_pAdjustment->GetLTATargetSpeed(), -999999.0f);
  // The same reference over the target's months makes it again.
  m_pAdjustment->SetReferenceOption(CReferenceOption(EReferenceOption::DATASET, "M", kNoReferenceAdjustmentID));
  m_pAdjustment->m_pPathwayInputs->m_speedTargetOverride = COptionalFloat(-999999.0f, false);
  ASSERT_TRUE(m_pAdjustment->CalculateLongTermSpeedStatsByHeight(m_stats));
  EXPECT_TRUE(m_stats.m_sNotAdjustedKey.empty());
  EXPECT_TRUE(IsSpeedTarget(GetPreferredMoMM(m_stats.m_package.m_targetLongTermSpeed)));
}

// The comparison page's date range narrows what the page shows, not the
// targets: the figures keep every step of the target's record.
TEST_F(LongTermTargets, TheComparisonRangeLeavesTheTargetsAlone) {
  m_pAdjustment->SetComparisonDateRange(testing_support::R("2020-01-01T00:00:00Z", "2020-01-11T00:00:00Z"));
  m_pAdjustment->m_comparisonDateRange = COptionalDateRange(m_pAdjustment->m_comparisonDateRange.GetRange(), true);
  ASSERT_TRUE(m_pAdjustment->CalculateLongTermSpeedStatsByHeight(m_stats));
  ASSERT_TRUE(m_pAdjustment->CalculateLongTermTemperatureStatsByHeight(m_stats));
  ASSERT_NE(m_stats.m_pConcurrentChain, nullptr);
  EXPECT_EQ(m_stats.m_pConcurrentChain->GetNumberOfTimeSteps(), static_cast<std::int64_t>(kHours));
  EXPECT_EQ(m_stats.m_package.m_targetConcurrentSpeed.m_nCount, kHours);
  EXPECT_EQ(m_stats.m_package.m_targetTemperature.m_nCount, kHours);
}

// A month the user left out of the selection is no part of the concurrent
// figures or the factor: February, 2 m/s and 3 degrees above January,
// leaves them when only January is selected.
TEST_F(LongTermTargets, DeselectedMonthsLeaveTheFigures) {
  CDataFrame& target = *m_workbook.GetDataset("A")->m_pDataFrame;
  std::vector<float>& speed = target.FindColumnByID("WS")->GetValuesForWriting(TestWriteKey());
  std::vector<float>& temperature = target.FindColumnByID("T")->GetValuesForWriting(TestWriteKey());
  for (std::size_t i = kJanuaryHours; i < kHours; ++i) {
    speed[i] += 2.0f;
    temperature[i] += 3.0f;
  }
  { CDataFrameChangerComplete finish(target); }
  m_pAdjustment->FlushCaches();
  m_pAdjustment->m_pPathwayInputs->m_speedTargetOverride = COptionalFloat(8.4f, true);
  constexpr float kBoth = 7.0f + 2.0f * 696 / 1440;
  const struct {
    const char* m_sCase;
    std::vector<CYearMonth> m_aMonths;
    std::size_t m_nSteps;
    float m_fSpeed;
    float m_fTemperature;
  } cases[] = {
      {"both months", {CYearMonth(2020, 1), CYearMonth(2020, 2)}, kHours, kBoth, 11.0f + 3.0f * 696 / 1440},
      {"January alone", {CYearMonth(2020, 1)}, kJanuaryHours, 7.0f, 11.0f},
      {"none selected: all", {}, kHours, kBoth, 11.0f + 3.0f * 696 / 1440}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sCase);
    CYearMonthArray months;
    months.m_aMonths = c.m_aMonths;
    m_pAdjustment->SetSelectedMonths(months);
    ASSERT_TRUE(m_pAdjustment->CalculateLongTermSpeedStatsByHeight(m_stats));
    ASSERT_TRUE(m_pAdjustment->CalculateLongTermTemperatureStatsByHeight(m_stats));
    const SLTAStatsPackage& package = m_stats.m_package;
    EXPECT_EQ(m_stats.m_pConcurrentChain->GetNumberOfTimeSteps(), static_cast<std::int64_t>(c.m_nSteps));
    EXPECT_EQ(package.m_targetConcurrentSpeed.m_nCount, c.m_nSteps);
    EXPECT_NEAR(package.m_targetConcurrentSpeed.m_fMean, c.m_fSpeed, 5e-3f);  // January: 6.997
    EXPECT_NEAR(package.m_targetLongTermSpeed.GetMoMM(true), 8.4f, 1e-4f);
    const CStatsDataColumn& concurrent = package.m_targetConcurrentSpeed;
    EXPECT_NEAR(package.m_targetLongTermSpeed.m_fMean, 8.4f * concurrent.m_fMean / concurrent.GetMoMM(true), 1e-3f);
    EXPECT_EQ(package.m_targetTemperature.m_nCount, c.m_nSteps);
    EXPECT_NEAR(package.m_targetTemperature.m_fMean, c.m_fTemperature, 1e-3f);
  }
}

// With a shear model, each height takes the long-term figures times the
// model's speed ratio to the reference height. A second anemometer at 40 m
// reads the 80 m speed times (40 / 80)^0.2, so the ratios are (h / 80)^0.2
// (computed apart: 1.25^0.2 and 1.5^0.2); the reference height gives 1.
// A profile that fails (the layer above 90 m anchored on a column the
// frame lacks) leaves every height at the long-term figures: the failed
// layer must not scale them by its missing value.
TEST_F(LongTermTargets, ShearModelCarriesTheSpeedToEachHeight) {
  CDataFrame& target = *m_workbook.GetDataset("A")->m_pDataFrame;
  const std::vector<float> atEighty = target.FindColumnByID("WS")->GetValues();
  std::vector<float>& atForty = AddColumn(target, "WS40", 3, 1, 40.0f).GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < kHours; ++i) {
    atForty[i] = atEighty[i] * 0.8705505632961241f;  // 0.5^0.2
  }
  const struct {
    const char* m_sCase;
    bool m_bUnanchoredUpperLayer;
    float m_afRatios[3];
  } cases[] = {{"power law of 40 and 80 m", false, {1.0f, 1.0456395525912732f, 1.0844717711976986f}},
               {"upper layer without its anchor", true, {1.0f, 1.0f, 1.0f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sCase);
    CShearModel& model = target.GetShearModel();
    model.InitialiseForDataFrame(target);
    if (c.m_bUnanchoredUpperLayer) {
      ASSERT_TRUE(model.AddHeightLayer(90.0f));
      model.GetHeightLayers()[1].m_basis.m_iKind = CShearModel::CExtrapolationBasis::SPECIFIC;
      model.GetHeightLayers()[1].m_basis.m_idColumn = "Gone";
    }
    { CDataFrameChangerComplete finish(target); }
    m_pAdjustment->FlushCaches();
    ASSERT_TRUE(m_pAdjustment->CalculateLongTermSpeedStatsByHeight(m_stats));
    const SLTAStatsPackage& package = m_stats.m_package;
    ASSERT_EQ(package.m_aSpeedAtHeights.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(package.m_afHeights[i]);
      const CStatsDataColumn& atHeight = package.m_aSpeedAtHeights[i];
      const CStatsDataColumn& longTerm = package.m_targetLongTermSpeed;
      EXPECT_NEAR(atHeight.m_fMean, longTerm.m_fMean * c.m_afRatios[i], 1e-4f);
      EXPECT_NEAR(atHeight.m_fMax, longTerm.m_fMax * c.m_afRatios[i], 1e-4f);
      EXPECT_NEAR(atHeight.GetMoMM(true), longTerm.GetMoMM(true) * c.m_afRatios[i], 1e-4f);
    }
    EXPECT_TRUE(package.m_aSpeedAtHeights[0] == package.m_targetLongTermSpeed);
  }
}

// The gradient moves each height's temperature by its sign: 0.13 degrees
// for 20 m at 0.65 per 100 m.
TEST_F(LongTermTargets, TemperatureFollowsTheGradient) {
  for (const float gradient : {-0.65f, 0.65f}) {
    SCOPED_TRACE(gradient);
    m_pAdjustment->m_pPathwayInputs->m_fTemperatureGradient = gradient;
    ASSERT_TRUE(m_pAdjustment->CalculateLongTermTemperatureStatsByHeight(m_stats));
    const std::vector<CStatsDataColumn>& heights = m_stats.m_package.m_aTemperatureAtHeights;
    ASSERT_EQ(heights.size(), 3u);
    EXPECT_NEAR(heights[0].m_fMean, m_stats.m_package.m_targetLongTermTemperature.m_fMean, 1e-5f);
    EXPECT_NEAR(heights[1].m_fMean - heights[0].m_fMean, gradient * 0.2f, 1e-4f);
    EXPECT_NEAR(heights[2].m_fMax - heights[0].m_fMax, gradient * 0.4f, 1e-4f);
    EXPECT_EQ(heights[1].m_iUnits, ToCode(EUnit::DEGREES_CELSIUS));
  }
}

// A thermometer whose units do not convert to kelvin fails the operation
// rather than spreading NaN into the figures.
TEST_F(LongTermTargets, UnitsThatDoNotConvertFail) {
  m_workbook.GetDataset("A")->m_pDataFrame->FindColumnByID("T")->GetUnitsForWriting(TestWriteKey()).m_iUnits =
      ToCode(EUnit::METRES_PER_SECOND);
  // As a change through the changers does: the frame's caches and the
  // adjustment's figures go.
  { CDataFrameChangerComplete finish(*m_workbook.GetDataset("A")->m_pDataFrame); }
  m_pAdjustment->FlushCaches();
  EXPECT_FALSE(m_pAdjustment->CalculateLongTermTemperatureStatsByHeight(m_stats));
}

// Each height's new speed column meets its target; a column whose mean is
// 0 is scaled by 1, and columns that are not one per height stay.
TEST_F(LongTermTargets, NewColumnsMeetTheirHeightsTargets) {
  CDataFrame& frame = *m_workbook.GetDataset("A")->m_pDataFrame;
  AddColumn(frame, "New80", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()).assign(kHours, 4.0f);
  AddColumn(frame, "New100", 3, 1, 100.0f).GetValuesForWriting(TestWriteKey()).assign(kHours, 0.0f);
  AddColumn(frame, "New120", 3, 1, 120.0f).GetValuesForWriting(TestWriteKey()).assign(kHours, 2.0f);
  AddColumn(frame, "NewT", 6, 1, 80.0f).GetValuesForWriting(TestWriteKey()).assign(kHours, 5.0f);
  CModResultsNewDataColumns columns;
  for (const auto& [id, type] : {std::pair{"New80", 3}, std::pair{"New100", 3}, std::pair{"New120", 3},
                                 std::pair{"NewT", 6}}) {
    CModResultsNewDataColumns::CDataColumnResults result;
    result.m_idColumn = id;
    result.m_iType = type;
    result.m_iSubtype = 1;
    columns.m_aResults.push_back(result);
  }
  SLTAStatsPackage& package = m_stats.m_package;
  package.m_aSpeedAtHeights.assign(3, CStatsDataColumn());
  for (std::size_t i = 0; i < 3; ++i) {
    package.m_aSpeedAtHeights[i].m_fMoMMWithCFs = 6.0f + static_cast<float>(i);
  }
  package.m_aTemperatureAtHeights.assign(3, CStatsDataColumn());
  CModResultsBeforeAndAfter results;
  EXPECT_TRUE(ScaleNewColumnsToLongTermTargets(m_stats, columns, frame, results, {}));
  EXPECT_FLOAT_EQ(frame.FindColumnByID("New80")->GetValues()[0], 6.0f);
  EXPECT_FLOAT_EQ(frame.FindColumnByID("New100")->GetValues()[0], 0.0f);
  EXPECT_FLOAT_EQ(frame.FindColumnByID("New120")->GetValues()[0], 8.0f);
  EXPECT_FLOAT_EQ(frame.FindColumnByID("NewT")->GetValues()[0], 5.0f);
}

// A height whose target is 0 has none (a shear profile that reads 0 there,
// a forced target of 0), nor one of a temperature not made (too few
// pairs), whose empty figure reads 0 degrees: its new columns keep their
// synthesised level rather than fall to 0 (-100 %) or to the kelvin ratio
// of 0 degrees; the other heights meet theirs (temperatures as the ratio
// of the target to the synthesised level in kelvin).
TEST_F(LongTermTargets, NoTargetLeavesTheNewColumnsAsSynthesised) {
  CDataFrame& frame = *m_workbook.GetDataset("A")->m_pDataFrame;
  SLTAStatsPackage& package = m_stats.m_package;
  package.m_aSpeedAtHeights.assign(3, CStatsDataColumn());
  package.m_aTemperatureAtHeights.assign(3, CStatsDataColumn());
  const float targets[] = {6.0f, 0.0f, 8.0f};
  const float expected[] = {6.0f, 4.0f, 8.0f};
  const std::uint64_t temperatureCounts[] = {1, 0, 1};
  const float temperatureTargets[] = {15.0f, 0.0f, 10.0f};
  const float expectedTemperatures[] = {5.0f * 288.15f / 278.15f, 5.0f, 5.0f * 283.15f / 278.15f};
  CModResultsNewDataColumns columns;
  for (std::size_t i = 0; i < 3; ++i) {
    const float height = package.m_afHeights[i];
    package.m_aSpeedAtHeights[i].m_fMoMMWithCFs = targets[i];
    package.m_aTemperatureAtHeights[i].m_nCount = temperatureCounts[i];
    package.m_aTemperatureAtHeights[i].m_fMoMMWithCFs = temperatureTargets[i];
    const std::string id = "New" + std::to_string(static_cast<int>(height));
    AddColumn(frame, id, 3, 1, height).GetValuesForWriting(TestWriteKey()).assign(kHours, 4.0f);
    AddColumn(frame, id + "T", 6, 1, height).GetValuesForWriting(TestWriteKey()).assign(kHours, 5.0f);
    for (const auto& [column, type] : {std::pair{id, 3}, std::pair{id + "T", 6}}) {
      CModResultsNewDataColumns::CDataColumnResults result;
      result.m_idColumn = column;
      result.m_iType = type;
      result.m_iSubtype = 1;
      columns.m_aResults.push_back(result);
    }
  }
  CModResultsBeforeAndAfter results;
  EXPECT_TRUE(ScaleNewColumnsToLongTermTargets(m_stats, columns, frame, results, {}));
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(frame.FindColumnByID(columns.m_aResults[2 * i].m_idColumn)->GetValues()[0], expected[i]) << i;
    EXPECT_NEAR(frame.FindColumnByID(columns.m_aResults[2 * i + 1].m_idColumn)->GetValues()[0],
                expectedTemperatures[i], 1e-4f)
        << i;
  }
}

// A new speed's SD column takes the factor of its height's mean, so that
// the turbulence intensity computed from the two is the synthesised one,
// scaled or not.
TEST_F(LongTermTargets, NewSDsTakeTheirMeansFactorSoTheTIStays) {
  CDataFrame& frame = *m_workbook.GetDataset("A")->m_pDataFrame;
  CModResultsNewDataColumns columns;
  for (const float height : m_stats.m_package.m_afHeights) {
    const std::string mean = "New" + std::to_string(static_cast<int>(height));
    CDataColumn& speed = AddColumn(frame, mean, 3, 1, height);
    CDataColumn& deviation = AddColumn(frame, mean + " SD", 3, 2, height);
    std::vector<float>& speeds = speed.GetValuesForWriting(TestWriteKey());
    std::vector<float>& deviations = deviation.GetValuesForWriting(TestWriteKey());
    speeds.resize(kHours);
    deviations.resize(kHours);
    for (std::size_t i = 0; i < kHours; ++i) {
      speeds[i] = 4.0f + static_cast<float>(i % 3);
      deviations[i] = 0.4f + 0.1f * static_cast<float>(i % 2);
    }
    for (CDataColumn* column : {&speed, &deviation}) {
      column->GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::VISIBLE;
      column->GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
    }
    ASSERT_TRUE(speed.AddLink(LINK_TO_STATISTIC, &deviation, true));
    for (const auto& [id, subtype] : {std::pair{mean, 1}, std::pair{mean + " SD", 2}}) {
      CModResultsNewDataColumns::CDataColumnResults result;
      result.m_idColumn = id;
      result.m_iType = 3;
      result.m_iSubtype = subtype;
      columns.m_aResults.push_back(result);
    }
  }
  {
    CDataFrameChangerComplete changer(frame);
    ASSERT_TRUE(changer.CreateAutomaticCalculatedColumns());
  }
  CDataFrameChangerDoNothingOnDestruction(frame).RecalculateStaleCalculatedColumns();
  SLTAStatsPackage& package = m_stats.m_package;
  package.m_aSpeedAtHeights.assign(3, CStatsDataColumn());
  for (std::size_t i = 0; i < 3; ++i) {
    package.m_aSpeedAtHeights[i].m_fMoMMWithCFs = 4.5f + static_cast<float>(i);  // x0.9, x1.1, x1.3
  }
  package.m_aTemperatureAtHeights.assign(3, CStatsDataColumn());
  std::vector<std::vector<float>> intensities;
  for (const auto& result : columns.m_aResults) {
    if (result.m_iSubtype == 1) {
      const CDataColumn* intensity = frame.FindColumnByID(result.m_idColumn)->GetLinkedColumn(LINK_TO_CALCULATED_TI);
      ASSERT_NE(intensity, nullptr) << result.m_idColumn;
      intensities.push_back(intensity->GetValues());
      EXPECT_NEAR(intensities.back()[1], 0.5f / 5.0f, 1e-6f) << result.m_idColumn;
    }
  }
  CModResultsBeforeAndAfter results;
  EXPECT_TRUE(ScaleNewColumnsToLongTermTargets(m_stats, columns, frame, results, {}));
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string mean = columns.m_aResults[2 * i].m_idColumn;
    SCOPED_TRACE(mean);
    const float factor = (4.5f + static_cast<float>(i)) / 5.0f;
    EXPECT_NEAR(frame.FindColumnByID(mean)->GetValues()[1], 5.0f * factor, 1e-5f);
    EXPECT_NEAR(frame.FindColumnByID(mean + " SD")->GetValues()[1], 0.5f * factor, 1e-5f);
    const std::vector<float>& after = frame.FindColumnByID(mean)->GetLinkedColumn(LINK_TO_CALCULATED_TI)->GetValues();
    ASSERT_EQ(after.size(), intensities[i].size());
    for (std::size_t step = 0; step < after.size(); ++step) {
      ASSERT_NEAR(after[step], intensities[i][step], 1e-6f) << "step " << step;
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
