// Each method makes its relation from its own least concurrent pairs, and
// the adjustment asks it: January 2020, hourly, a target against a
// reference that keeps its speed (or its direction, or its temperature) at
// the first hours only.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include <cereal/archives/binary.hpp>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_properties_methods.h"
#include "engine/analysis/statistics/base/statistics_test_preferences.h"
#include "engine/analysis/statistics/longterm/lta_stats_package.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/mcp_methods.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;


// The reference's first speeds and the target's at the same hours; every
// speed lies above the speed sort's low end (half their mean).
constexpr float kReferenceSpeeds[] = {6.0f, 8.0f, 7.0f, 10.0f, 9.0f, 5.0f};
constexpr float kTargetSpeeds[] = {5.0f, 7.0f, 8.0f, 9.0f, 6.0f, 7.0f};

class LeastPairs : public ::testing::Test {
 protected:
  static constexpr std::size_t kHours = 31 * 24;

  void SetUp() override {
    for (const char* id : {"A", "M"}) {
      CDataFrame& frame = *testing::AddDataset(m_workbook, id, nullptr, 0).m_pDataFrame;
      testing::SetGrid(frame, "2020-01-01T00:00:00Z", kMicrosecondsPerHour, kHours);
      std::vector<float>& speed =
          AddColumn(frame, "WS", ToCode(EMeasurementType::HWS), 1, 80.0f).GetValuesForWriting(TestWriteKey());
      std::vector<float>& direction =
          AddColumn(frame, "WD", ToCode(EMeasurementType::WD), 1, 78.0f).GetValuesForWriting(TestWriteKey());
      CDataColumn& thermometer = AddColumn(frame, "T", ToCode(EMeasurementType::TMP), 1, 80.0f);
      thermometer.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::DEGREES_CELSIUS);
      std::vector<float>& temperature = thermometer.GetValuesForWriting(TestWriteKey());
      for (std::size_t i = 0; i < kHours; ++i) {
        speed[i] = 5.0f + static_cast<float>(i % 5);
        direction[i] = 10.0f * static_cast<float>(i % 7);
        temperature[i] = 10.0f + static_cast<float>(i % 3);
      }
    }
    std::vector<float>& target = Values("A", "WS");
    std::copy(std::begin(kTargetSpeeds), std::end(kTargetSpeeds), target.begin());
    auto adjustment = std::make_unique<CLongTermAdjustment>(&m_workbook);
    m_pAdjustment = adjustment.get();
    m_workbook.m_apAdjustments.push_back(std::move(adjustment));
    m_pAdjustment->SetOnsiteDatasetID("A");
    m_pAdjustment->SetReferenceOption(CReferenceOption(EReferenceOption::DATASET, "M", kNoReferenceAdjustmentID));
  }

  std::vector<float>& Values(const char* dataset, const char* column) {
    return m_workbook.GetDataset(dataset)->m_pDataFrame->FindColumnByID(column)->GetValuesForWriting(TestWriteKey());
  }

  // The reference keeps the column's values at the first `pairs` hours
  // only (its speeds those of kReferenceSpeeds, repeated).
  void KeepReference(const char* column, std::size_t pairs) {
    std::vector<float>& values = Values("M", column);
    for (std::size_t i = 0; i < pairs; ++i) {
      values[i] = std::string(column) == "WS" ? kReferenceSpeeds[i % std::size(kReferenceSpeeds)]
                                               : Values("A", column)[i] + 1.0f;
    }
    std::fill(values.begin() + static_cast<std::ptrdiff_t>(pairs), values.end(), MissingValue);
    { CDataFrameChangerComplete finish(*m_workbook.GetDataset("M")->m_pDataFrame); }
    m_pAdjustment->FlushCaches();
  }

  // The adjustment's only speed algorithm, the one that synthesises.
  CMCPAlgorithm& UseSpeedAlgorithm(EMCPAlgorithm method) {
    m_pAdjustment->m_apSpeedAlgorithms.clear();
    m_pAdjustment->AddSpeedAlgorithm(CreateMCPAlgorithm(method));
    m_pAdjustment->m_nSynthesisAlgorithmIndex = 0;
    return *m_pAdjustment->m_apSpeedAlgorithms.front();
  }

  const testing::CStatisticsTestPreferences m_preferences{true};
  CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
};

// Every registered method makes its relation from its least pairs on and
// none from one fewer, with the reason: below any relation's least the
// adjustment's, between that and a method's own the method's. The Weibull
// fit's least is a division's at hourly steps of comparison (24), below
// which it would extend by the identity; at them it fits a relation of its
// own. The extension by each method refuses below its least and is made at
// it.
TEST_F(LeastPairs, EveryRegisteredMethodAsksItsOwnLeastPairs) {
  ASSERT_EQ(m_pAdjustment->GetSpeedLeastPerDivision(), 24);
  for (const SMCPMethod& method : kMCPMethods) {
    SCOPED_TRACE(std::string(method.m_sDisplayName));
    ASSERT_GE(method.m_nLeastPairs, kLeastPairsOfARelation);
    const std::size_t least = GetMCPAlgorithmLeastPairs(method.m_eAlgorithm, 24);
    EXPECT_EQ(least, method.m_eAlgorithm == EMCPAlgorithm::WEIBULL_FIT ? 24u : method.m_nLeastPairs);
    for (const std::size_t pairs : {least - 1, least}) {
      SCOPED_TRACE(pairs);
      KeepReference("WS", pairs);
      ASSERT_EQ(m_pAdjustment->CountConcurrentPairs(ToCode(EMeasurementType::HWS)), pairs);
      CMCPAlgorithm& algorithm = UseSpeedAlgorithm(method.m_eAlgorithm);
      const bool made = pairs >= least;
      EXPECT_EQ(GetMCPRelationOutcome(method.m_eAlgorithm, pairs, 24).IsMade(), made);
      const std::string why = m_pAdjustment->GetWhyNotFitted(algorithm, ToCode(EMeasurementType::HWS));
      const std::string expected = made                              ? ""
                                   : pairs < kLeastPairsOfARelation ? kTooFewConcurrentStepsKey
                                                                    : GetMCPTooFewPairsKey(method.m_eAlgorithm);
      EXPECT_EQ(why, expected);
      EXPECT_EQ(why.empty(), made);
      if (method.m_eAlgorithm == EMCPAlgorithm::CONSTANT_OFFSET) {
        continue;  // a direction method, never one of speed
      }
      CWorkbookChangerLTA(m_workbook).SetDateRangeExtended(m_pAdjustment->GetID(),
                                                            CLongTermAdjustment::EXTENSION_BY_MCP);
      const auto receiver = std::make_shared<callbacks::CQuietReceiver>();
      EXPECT_EQ(CWorkbookChangerLTA(m_workbook, receiver).SynthesizeData(m_pAdjustment->GetID()), made);
      EXPECT_EQ(m_pAdjustment->m_outputs.m_pExtendedDataset != nullptr, made);
    }
  }
}

// Every registered method over kinds of nothing, 48 shared hours of each
// unless too few: a reference of one speed (constant, or calm) relates no
// change to the target, and every method, the adjustment itself first,
// refuses it with the reason of no spread; three pairs are too few for
// any. Neither is synthesised. An onsite anemometer stuck at 8 m/s beside
// a reference that varies is either refused with the method's reason (a
// Weibull distribution of one speed has no solution) or extended to its
// own level: every extended speed's mean is 8 m/s (NumPy's mean of the
// onsite speeds), never a level of a curve fitted to nothing.
TEST_F(LeastPairs, EveryRegisteredMethodRefusesAReferenceWithoutSpread) {
  const struct {
    const char* m_szKind;
    float m_fReference;  // a constant reference's speed; below 0 one that varies
    std::size_t m_nPairs;
    float m_fOnsite;  // a stuck onsite speed; below 0 one that varies
    const char* m_szAdjustmentReason;
    const char* m_szMethodReason;  // null: the method's own, or none
  } kinds[] = {
      {"a constant reference", 5.0f, 48, -1.0f, kReferenceWithoutSpreadKey, kReferenceWithoutSpreadKey},
      {"a calm reference", 0.0f, 48, -1.0f, kReferenceWithoutSpreadKey, kReferenceWithoutSpreadKey},
      {"a constant onsite", -1.0f, 48, 8.0f, "", nullptr},
      {"too few pairs", -1.0f, 3, -1.0f, kTooFewConcurrentStepsKey, kTooFewConcurrentStepsKey},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.m_szKind);
    KeepReference("WS", kind.m_nPairs);
    if (kind.m_fReference >= 0.0f) {
      std::fill_n(Values("M", "WS").begin(), kind.m_nPairs, kind.m_fReference);
    }
    std::vector<float>& onsite = Values("A", "WS");
    for (std::size_t i = 0; i < onsite.size(); ++i) {
      onsite[i] = kind.m_fOnsite >= 0.0f ? kind.m_fOnsite
                                         : (i < std::size(kTargetSpeeds) ? kTargetSpeeds[i]
                                                                         : 5.0f + static_cast<float>(i % 5));
    }
    for (const char* id : {"A", "M"}) {
      CDataFrameChangerComplete finish(*m_workbook.GetDataset(id)->m_pDataFrame);
    }
    m_pAdjustment->FlushCaches();
    ASSERT_EQ(m_pAdjustment->CountConcurrentPairs(ToCode(EMeasurementType::HWS)), kind.m_nPairs);
    EXPECT_EQ(m_pAdjustment->GetWhyNotAdjustable(), kind.m_szAdjustmentReason);
    for (const SMCPMethod& method : kMCPMethods) {
      SCOPED_TRACE(std::string(method.m_sDisplayName));
      CMCPAlgorithm& algorithm = UseSpeedAlgorithm(method.m_eAlgorithm);
      const std::string why = m_pAdjustment->GetWhyNotSynthesizable();
      if (kind.m_szMethodReason != nullptr) {
        EXPECT_EQ(why, kind.m_szMethodReason);
      } else if (!why.empty()) {
        EXPECT_EQ(why, GetMCPNotFittedKey(method.m_eAlgorithm));
      }
      EXPECT_EQ(m_pAdjustment->GetWhyNotFitted(algorithm, ToCode(EMeasurementType::HWS)), why);
      EXPECT_EQ(m_pAdjustment->GetWhyNotTestable(), why);
      if (method.m_eAlgorithm == EMCPAlgorithm::CONSTANT_OFFSET) {
        continue;  // a direction method, never one of speed
      }
      CWorkbookChangerLTA(m_workbook).SetDateRangeExtended(m_pAdjustment->GetID(),
                                                            CLongTermAdjustment::EXTENSION_BY_MCP);
      const auto receiver = std::make_shared<callbacks::CQuietReceiver>();
      const bool synthesised = CWorkbookChangerLTA(m_workbook, receiver).SynthesizeData(m_pAdjustment->GetID());
      EXPECT_EQ(synthesised, why.empty());
      if (!synthesised) {
        const std::vector<callbacks::general_exception> reports = receiver->GetExceptions();
        EXPECT_TRUE(std::any_of(reports.begin(), reports.end(),
                                [&why](const auto& report) { return std::string(report.what()) == why; }));
        EXPECT_EQ(m_pAdjustment->m_outputs.m_pExtendedDataset, nullptr);
        continue;
      }
      ASSERT_NE(m_pAdjustment->m_outputs.m_pExtendedDataset, nullptr);
      const CDataColumn* speed = m_pAdjustment->m_outputs.m_pExtendedDataset->m_pDataFrame->FindColumnByID(
          m_pAdjustment->m_outputs.GetExtendedColumnID(ToCode(EMeasurementType::HWS)));
      ASSERT_NE(speed, nullptr);
      double sum = 0.0;
      std::size_t count = 0;
      for (const float value : speed->GetValues()) {
        if (value != MissingValue) {
          ASSERT_TRUE(std::isfinite(value));
          sum += value;
          ++count;
        }
      }
      ASSERT_GE(count, kind.m_nPairs);
      EXPECT_NEAR(sum / static_cast<double>(count), kind.m_fOnsite, 0.01 * kind.m_fOnsite);
    }
  }
}

// The Weibull fit of its least pairs (24 at hourly steps) is its own: the
// target's and the reference's distributions by maximum likelihood, as
// SciPy's weibull_min.fit (location 0) gives them, and the power law
// between them (exponent k_r / k_t, scale A_t / A_r ^ exponent); of 23 it
// makes none.
TEST_F(LeastPairs, TheWeibullFitTakesADivisionsLeastPairs) {
  // weibull_min.fit(values, floc=0) of the first 24 hours.
  constexpr float kReferenceK = 5.033063f;
  constexpr float kReferenceA = 8.182920f;
  constexpr float kTargetK = 6.027230f;
  constexpr float kTargetA = 7.550462f;
  KeepReference("WS", 24);
  UseSpeedAlgorithm(EMCPAlgorithm::WEIBULL_FIT);
  CWorkbookChangerLTA(m_workbook).SetDateRangeExtended(m_pAdjustment->GetID(), CLongTermAdjustment::EXTENSION_BY_MCP);
  ASSERT_TRUE(CWorkbookChangerLTA(m_workbook).SynthesizeData(m_pAdjustment->GetID()));
  const auto& weibull =
      dynamic_cast<const CMCPAlgorithmPropertiesWeibullFit&>(m_pAdjustment->m_apSpeedAlgorithms[0]->GetProperties());
  const CMCPCurveFitWeibull& fit = weibull.GetOverallFit();
  EXPECT_NEAR(fit.m_reference.m_fK, kReferenceK, 5e-3f);
  EXPECT_NEAR(fit.m_reference.m_fA, kReferenceA, 2e-3f);
  EXPECT_NEAR(fit.m_onsite.m_fK, kTargetK, 5e-3f);
  EXPECT_NEAR(fit.m_onsite.m_fA, kTargetA, 2e-3f);
  EXPECT_NEAR(fit.m_fExponent, kReferenceK / kTargetK, 1e-3f);
  EXPECT_NEAR(fit.m_fScale, kTargetA / std::pow(kReferenceA, kReferenceK / kTargetK), 1e-3f);
}

// An onsite anemometer that read 0 through the 30 shared hours (iced,
// say): enough pairs for the Weibull fit, but no target distribution to
// fit, whose scale of 0 would extend every step at 0 m/s. The synthesis,
// the tests and the extension refuse with the method's own reason, asked
// after the fit, also once the fit was forgotten (it is made again to be
// asked); the same hours of speeds above 0 make the relation.
TEST_F(LeastPairs, TheWeibullFitOfATargetOfNoSpeedIsRefused) {
  const std::string key = GetMCPNotFittedKey(EMCPAlgorithm::WEIBULL_FIT);
  ASSERT_FALSE(key.empty());
  KeepReference("WS", 30);
  for (const bool zero : {true, false}) {
    SCOPED_TRACE(zero ? "a target of 0" : "a target above 0");
    std::vector<float>& target = Values("A", "WS");
    for (std::size_t i = 0; i < 30; ++i) {
      target[i] = zero ? 0.0f : kTargetSpeeds[i % std::size(kTargetSpeeds)];
    }
    { CDataFrameChangerComplete finish(*m_workbook.GetDataset("A")->m_pDataFrame); }
    m_pAdjustment->FlushCaches();
    ASSERT_EQ(m_pAdjustment->CountConcurrentPairs(ToCode(EMeasurementType::HWS)), 30u);
    CMCPAlgorithm& algorithm = UseSpeedAlgorithm(EMCPAlgorithm::WEIBULL_FIT);
    const std::string why = zero ? key : "";
    EXPECT_EQ(m_pAdjustment->GetWhyNotAdjustable(), "");
    EXPECT_EQ(m_pAdjustment->GetWhyNotFitted(algorithm, ToCode(EMeasurementType::HWS)), why);
    m_pAdjustment->ResetAlgorithmFits();
    ASSERT_EQ(algorithm.GetDataPackage(), nullptr);
    EXPECT_EQ(m_pAdjustment->GetWhyNotSynthesizable(), why);
    EXPECT_EQ(m_pAdjustment->GetWhyNotTestable(), why);
    CWorkbookChangerLTA(m_workbook).SetDateRangeExtended(m_pAdjustment->GetID(),
                                                          CLongTermAdjustment::EXTENSION_BY_MCP);
    const auto receiver = std::make_shared<callbacks::CQuietReceiver>();
    EXPECT_EQ(CWorkbookChangerLTA(m_workbook, receiver).SynthesizeData(m_pAdjustment->GetID()), !zero);
    const std::vector<callbacks::general_exception> reports = receiver->GetExceptions();
    EXPECT_EQ(std::any_of(reports.begin(), reports.end(),
                          [&key](const auto& report) { return std::string(report.what()) == key; }),
              zero);
    EXPECT_EQ(m_pAdjustment->m_outputs.m_pExtendedDataset == nullptr, zero);
  }
}

// Four or five pairs let the adjustment be made, but the speed sort would
// only repeat the reference's speeds (y = x): its synthesis, its tests and
// its extension refuse with the method's reason, the scaling's line does
// not; so do eight pairs of which five lie above the speed sort's low-speed
// end (half the references' mean, 3.34 m/s), as its line is fitted above it
// alone. From six pairs above it the synthesis is made by the speed sort's
// own line, numpy's of the sorted pairs above the end rotated onto their
// mean point, with no intercept: slope 0.92528 and R2 -0.39010 of the
// unsorted pairs for the six of kReferenceSpeeds (end 3.75 m/s), 0.89820
// and 0.94061 for eight of which six lie above 3.71875 m/s.
TEST_F(LeastPairs, TheSpeedSortTakesSixPairsAboveItsLowSpeedEnd) {
  constexpr float kEightTargets[] = {2.0f, 2.5f, 6.0f, 8.0f, 9.0f, 10.0f, 11.0f, 7.0f};
  const std::vector<float> six(std::begin(kReferenceSpeeds), std::end(kReferenceSpeeds));
  const struct {
    std::vector<float> m_afReferences;
    std::vector<float> m_afTargets;
    bool m_bMade;
    float m_fEnd;
    float m_fSlope;
    float m_fR2;
  } cases[] = {
      {{six.begin(), six.begin() + 4}, {std::begin(kTargetSpeeds), std::begin(kTargetSpeeds) + 4}, false, 0, 0, 0},
      {{six.begin(), six.begin() + 5}, {std::begin(kTargetSpeeds), std::begin(kTargetSpeeds) + 5}, false, 0, 0, 0},
      {six, {std::begin(kTargetSpeeds), std::end(kTargetSpeeds)}, true, 3.75f, 0.9252798f, -0.3901030f},
      {{1.0f, 1.5f, 2.0f, 9.0f, 10.0f, 11.0f, 12.0f, 7.0f}, {std::begin(kEightTargets), std::end(kEightTargets)}, false,
       0, 0, 0},
      {{1.0f, 1.5f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 7.0f}, {std::begin(kEightTargets), std::end(kEightTargets)}, true,
       3.71875f, 0.8981989f, 0.9406060f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.m_afReferences.size() << " pairs, made " << c.m_bMade);
    std::copy(c.m_afTargets.begin(), c.m_afTargets.end(), Values("A", "WS").begin());
    { CDataFrameChangerComplete finish(*m_workbook.GetDataset("A")->m_pDataFrame); }
    std::vector<float>& reference = Values("M", "WS");
    std::fill(reference.begin(), reference.end(), MissingValue);
    std::copy(c.m_afReferences.begin(), c.m_afReferences.end(), reference.begin());
    { CDataFrameChangerComplete finish(*m_workbook.GetDataset("M")->m_pDataFrame); }
    m_pAdjustment->FlushCaches();
    ASSERT_EQ(m_pAdjustment->CountConcurrentPairs(ToCode(EMeasurementType::HWS)), c.m_afReferences.size());
    UseSpeedAlgorithm(EMCPAlgorithm::SPEEDSORT);
    EXPECT_EQ(m_pAdjustment->GetWhyNotAdjustable(), "");
    const std::string why = c.m_bMade ? "" : GetMCPTooFewPairsKey(EMCPAlgorithm::SPEEDSORT);
    EXPECT_EQ(m_pAdjustment->GetWhyNotSynthesizable(), why);
    EXPECT_EQ(m_pAdjustment->GetWhyNotTestable(), why);
    CWorkbookChangerLTA(m_workbook).SetDateRangeExtended(m_pAdjustment->GetID(),
                                                          CLongTermAdjustment::EXTENSION_BY_MCP);
    const auto receiver = std::make_shared<callbacks::CQuietReceiver>();
    const bool synthesised = CWorkbookChangerLTA(m_workbook, receiver).SynthesizeData(m_pAdjustment->GetID());
    EXPECT_EQ(synthesised, c.m_bMade);
    const std::vector<callbacks::general_exception> reports = receiver->GetExceptions();
    EXPECT_EQ(std::any_of(reports.begin(), reports.end(),
                          [&why](const auto& report) { return std::string(report.what()) == why; }),
              !synthesised);
    if (!synthesised) {
      EXPECT_EQ(m_pAdjustment->m_outputs.m_pExtendedDataset, nullptr);
      continue;
    }
    const auto& sorted =
        dynamic_cast<const CMCPAlgorithmPropertiesSpeedSort&>(m_pAdjustment->m_apSpeedAlgorithms[0]->GetProperties());
    const CMCPCurveFitSS& fit = sorted.GetOverallFit();
    EXPECT_NEAR(fit.m_fTransitionSpeed, c.m_fEnd, 1e-5f);
    EXPECT_NEAR(fit.m_upper.m_fSlope, c.m_fSlope, 1e-5f);
    EXPECT_NEAR(fit.m_upper.m_fIntercept, 0.0f, 1e-5f);
    EXPECT_NEAR(fit.m_upper.m_fR2, c.m_fR2, 1e-4f);
  }
}

// Beside a full month of speed pairs, a temperature shared at three hours
// makes no relation and no long-term temperature, with the reason, at no
// height either (the onsite one over the concurrent steps, 11 degrees and a
// little below, would read as adjusted); from four it is the line's at the
// reference's long-term level, which
// least squares puts at the mean of the four paired onsite temperatures
// (9, 10, 9, 11: 9.75 degrees; three would give 9.33).
TEST_F(LeastPairs, TheTemperatureTakesFourPairs) {
  constexpr float kFirstTemperatures[] = {9.0f, 10.0f, 9.0f, 11.0f};
  std::copy(std::begin(kFirstTemperatures), std::end(kFirstTemperatures), Values("A", "T").begin());
  SLongTermAdjustmentStats stats;
  stats.m_package.m_afHeights = {80.0f};
  stats.m_package.m_fSpeedHeight = 80.0f;
  stats.m_package.m_fTemperatureHeight = 80.0f;
  for (const std::size_t pairs : {3u, 4u}) {
    SCOPED_TRACE(pairs);
    KeepReference("T", pairs);
    ASSERT_EQ(m_pAdjustment->CountConcurrentPairs(ToCode(EMeasurementType::TMP)), pairs);
    ASSERT_EQ(m_pAdjustment->GetWhyNotAdjustable(), "");
    ASSERT_TRUE(m_pAdjustment->CalculateLongTermSpeedStatsByHeight(stats));
    ASSERT_TRUE(m_pAdjustment->CalculateLongTermTemperatureStatsByHeight(stats));
    const SLTAStatsPackage& package = stats.m_package;
    const float longTerm = package.m_targetLongTermTemperature.GetMoMM(true);
    ASSERT_EQ(package.m_aTemperatureAtHeights.size(), 1u);
    if (pairs < kLeastConcurrentPairs) {
      // In the temperature's own words, beside a speed relation that was made.
      EXPECT_EQ(stats.m_sTemperatureNotAdjustedKey, GetRelationPairsReasons(ToCode(EMeasurementType::TMP)).m_szTooFew);
      EXPECT_EQ(stats.m_sTemperatureNotAdjustedKey, std::string("WARNING_LTA_TOO_FEW_CONCURRENT_TEMPERATURE_STEPS"));
      EXPECT_GT(package.m_targetTemperature.GetMoMM(true), 10.9f);
      EXPECT_EQ(package.m_targetLongTermTemperature.m_nCount, 0u);
      EXPECT_EQ(package.m_aTemperatureAtHeights[0].m_nCount, 0u);
    } else {
      EXPECT_EQ(stats.m_sTemperatureNotAdjustedKey, "");
      EXPECT_NEAR(longTerm, 9.75f, 1e-3f);
      EXPECT_NEAR(package.m_aTemperatureAtHeights[0].GetMoMM(true), 9.75f, 1e-3f);
    }
  }
}

// Beside a full month of speed pairs, a direction shared at three hours
// makes no relation, and the extension predicts no direction by it; from
// four it does.
TEST_F(LeastPairs, TheDirectionTakesFourPairs) {
  UseSpeedAlgorithm(EMCPAlgorithm::LINEAR_LEAST_SQUARES);
  for (const std::size_t pairs : {3u, 4u}) {
    SCOPED_TRACE(pairs);
    KeepReference("WD", pairs);
    ASSERT_EQ(m_pAdjustment->CountConcurrentPairs(ToCode(EMeasurementType::WD)), pairs);
    ASSERT_NE(m_pAdjustment->m_pDirectionAlgorithm, nullptr);
    const bool made = pairs >= kLeastConcurrentPairs;
    EXPECT_EQ(
        m_pAdjustment->GetWhyNotFitted(*m_pAdjustment->m_pDirectionAlgorithm, ToCode(EMeasurementType::WD)).empty(),
        made);
    CWorkbookChangerLTA(m_workbook).SetDateRangeExtended(m_pAdjustment->GetID(),
                                                          CLongTermAdjustment::EXTENSION_BY_MCP);
    ASSERT_TRUE(CWorkbookChangerLTA(m_workbook).SynthesizeData(m_pAdjustment->GetID()));
    EXPECT_EQ(m_pAdjustment->m_outputs.m_mapAlgorithmDescriptions.count(ToCode(EMeasurementType::WD)), made ? 1u : 0u);
    EXPECT_EQ(m_pAdjustment->m_outputs.m_mapAlgorithmDescriptions.count(ToCode(EMeasurementType::HWS)), 1u);
  }
}

// A step of comparison derived for one reference is derived again for the
// next: an ordinary reference's 60 minutes become a long-term reference
// dataset's 1,440, and back. A step the user chose stays at a change of
// reference the new reference allows (no coarser step of its own), and
// stays chosen through the workbook's record; one read from a record of
// before it was kept is derived again; a reference of a coarser step takes
// its derived one, no longer chosen.
TEST_F(LeastPairs, TheUsersTimeStepOfComparisonStaysAcrossReferences) {
  CDataFrame& longTerm = *testing::AddDataset(m_workbook, "L", nullptr, 0).m_pDataFrame;
  testing::SetGrid(longTerm, "2020-01-01T00:00:00Z", kMicrosecondsPerHour, kHours);
  AddColumn(longTerm, "WS", ToCode(EMeasurementType::HWS), 1, 80.0f)
      .GetValuesForWriting(TestWriteKey())
      .assign(kHours, 6.0f);
  m_workbook.SetLongTermReferenceDatasets({"L"}, true);
  EXPECT_EQ(m_pAdjustment->m_nTimeStepOfComparisonMinutes, 60);
  EXPECT_FALSE(m_pAdjustment->m_bTimeStepOfComparisonChosen);
  EXPECT_TRUE(m_pAdjustment->SetReferenceOption(CReferenceOption(EReferenceOption::DATASET, "L", kNoReferenceAdjustmentID)));
  EXPECT_EQ(m_pAdjustment->m_nTimeStepOfComparisonMinutes, 1440);
  EXPECT_TRUE(m_pAdjustment->SetReferenceOption(CReferenceOption(EReferenceOption::DATASET, "M", kNoReferenceAdjustmentID)));
  EXPECT_EQ(m_pAdjustment->m_nTimeStepOfComparisonMinutes, 60);
  ASSERT_TRUE(m_pAdjustment->SetTimeStepOfComparison(120));
  EXPECT_TRUE(m_pAdjustment->m_bTimeStepOfComparisonChosen);
  EXPECT_TRUE(m_pAdjustment->SetReferenceOption(CReferenceOption(EReferenceOption::DATASET, "L", kNoReferenceAdjustmentID)));
  EXPECT_EQ(m_pAdjustment->m_nTimeStepOfComparisonMinutes, 120);
  EXPECT_TRUE(m_pAdjustment->m_bTimeStepOfComparisonChosen);
  {
    // Through the record, and through a record of schema 4 (the same
    // without its last byte).
    std::stringstream bytes;
    {
      cereal::BinaryOutputArchive ar(bytes);
      m_pAdjustment->save(ar);
    }
    for (const bool older : {false, true}) {
      SCOPED_TRACE(older);
      std::string record = bytes.str();
      if (older) {
        record.pop_back();
        const std::uint16_t schema = 4;
        std::memcpy(record.data(), &schema, sizeof schema);
      }
      CLongTermAdjustment read(&m_workbook);
      std::stringstream in(record);
      cereal::BinaryInputArchive ar(in);
      read.load(ar);
      EXPECT_EQ(read.m_nTimeStepOfComparisonMinutes, 120);
      EXPECT_EQ(read.m_bTimeStepOfComparisonChosen, !older);
      EXPECT_TRUE(read.SetReferenceOption(CReferenceOption(EReferenceOption::DATASET, "M", kNoReferenceAdjustmentID)));
      EXPECT_EQ(read.m_nTimeStepOfComparisonMinutes, older ? 60 : 120);
    }
  }
  ASSERT_TRUE(m_pAdjustment->SetReferenceOption(CReferenceOption(EReferenceOption::DATASET, "M", kNoReferenceAdjustmentID)));

  CDataFrame& hourly = *testing::AddDataset(m_workbook, "H", nullptr, 0).m_pDataFrame;
  testing::SetGrid(hourly, "2020-01-01T00:00:00Z", kMicrosecondsPerHour, kHours);
  AddColumn(hourly, "WS", ToCode(EMeasurementType::HWS), 1, 80.0f)
      .GetValuesForWriting(TestWriteKey())
      .assign(kHours, 6.0f);
  CDataFrame& daily = *testing::AddDataset(m_workbook, "D", nullptr, 0).m_pDataFrame;
  testing::SetGrid(daily, "2020-01-01T00:00:00Z", 24 * kMicrosecondsPerHour, 31);
  AddColumn(daily, "WS", ToCode(EMeasurementType::HWS), 1, 80.0f).GetValuesForWriting(TestWriteKey()).assign(31, 6.0f);

  ASSERT_TRUE(m_pAdjustment->SetTimeStepOfComparison(180));
  EXPECT_TRUE(m_pAdjustment->SetReferenceOption(CReferenceOption(EReferenceOption::DATASET, "H", kNoReferenceAdjustmentID)));
  EXPECT_EQ(m_pAdjustment->m_nTimeStepOfComparisonMinutes, 180);
  EXPECT_TRUE(m_pAdjustment->SetReferenceOption(CReferenceOption(EReferenceOption::DATASET, "M", kNoReferenceAdjustmentID)));
  EXPECT_EQ(m_pAdjustment->m_nTimeStepOfComparisonMinutes, 180);
  EXPECT_TRUE(m_pAdjustment->SetReferenceOption(CReferenceOption(EReferenceOption::DATASET, "D", kNoReferenceAdjustmentID)));
  EXPECT_FALSE(m_pAdjustment->AllowsTimeStepOfComparison(180));
  EXPECT_EQ(m_pAdjustment->m_nTimeStepOfComparisonMinutes, 60);
  EXPECT_FALSE(m_pAdjustment->m_bTimeStepOfComparisonChosen);
}

}  // namespace
}  // namespace aeolyx_engine_lib
