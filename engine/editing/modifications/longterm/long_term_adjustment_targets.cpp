// The long-term speed and temperature targets of a long-term adjustment at
// a list of heights, and the scaling of synthesised columns to them.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/statistics/longterm/lta_stats_package.h"
#include "engine/analysis/statistics/shear_model/wind_shear_profile_composite.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

namespace {

// The relation's line over all its data at the value; the value itself
// without a fitted line; nothing when the fit failed (too few concurrent
// points), whose empty line would set every target to 0.
std::optional<float> EvaluateOverallFit(const CMCPAlgorithm& algorithm, float value) {
  // This test comes before the evaluation because an algorithm of another kind passes it and
  // reaches the value's own path below.
  if (LacksFittedLine(algorithm)) {
    return std::nullopt;
  }
  // The cast tells linear algorithms from the others. A line of slope 0.5 and intercept 3.5 turns
  // a reference mean of 6 m/s into 6.5 m/s.
  const auto* linear = dynamic_cast<const CMCPAlgorithmPropertiesLinear*>(&algorithm.GetProperties());
  return linear != nullptr ? linear->GetOverallFit().Evaluate(value) : value;
}

// A user's target switched on with a value: one still at the missing
// value waits for the computed target and must not scale by it.
bool HoldsTarget(const COptionalFloat& target) { return target.m_bIsSet && target.m_fValue != -999999.0f; }

// Heights equal within a relative 1e-4, absolutely next to 0.
bool SameHeight(float a, float b) {
  // A relative tolerance shrinks to nothing next to 0, so ground level would match only an exact
  // 0; here 0 and 0.00005 are the same height.
  if (a == 0.0f || b == 0.0f) {
    return std::fabs(a - b) <= 1e-4f;
  }
  // At 80 m the tolerance is 0.008 m, enough for float rounding and far below the distance between
  // two instruments.
  return std::fabs(a - b) <= 1e-4f * std::fabs(b);
}

}  // namespace

// Answers the message key of the first reason that applies, or an empty string when the method can
// make a relation from that many pairs. Callers test for empty, so a new reason must never be an
// empty key.
std::string WhyNoAdjustmentFromPairs(std::size_t pairs, EMCPAlgorithm method, std::int64_t leastPerDivision) {
  if (GetMCPRelationOutcome(method, pairs, leastPerDivision).IsMade()) {
    return {};
  }
  // Zero is also below kLeastConcurrentPairs, so it is told apart first; otherwise sharing no step
  // would read as sharing too few.
  if (pairs == 0) {
    return kNoConcurrentStepKey;
  }
  // From kLeastConcurrentPairs on, the shortage is one of the chosen method, whose own key names
  // it.
  return pairs < kLeastConcurrentPairs ? kTooFewConcurrentStepsKey : GetMCPTooFewPairsKey(method);
}

// The answer refers into a static table, so callers may keep the reference. A type without a row
// gets the first one, which is why the speed's reasons must stay at the front.
const SRelationPairsReasons& GetRelationPairsReasons(std::int32_t type) {
  static const SRelationPairsReasons kReasons[] = {
      {ToCode(EMeasurementType::HWS), kNoConcurrentStepKey, kTooFewConcurrentStepsKey, kReferenceWithoutSpreadKey},
      {ToCode(EMeasurementType::TMP), "WARNING_LTA_NO_CONCURRENT_TEMPERATURE_STEP",
       "WARNING_LTA_TOO_FEW_CONCURRENT_TEMPERATURE_STEPS", "WARNING_LTA_REFERENCE_TEMPERATURE_WITHOUT_SPREAD"},
      {ToCode(EMeasurementType::WD), "WARNING_LTA_NO_CONCURRENT_DIRECTION_STEP",
       "WARNING_LTA_TOO_FEW_CONCURRENT_DIRECTION_STEPS", "WARNING_LTA_REFERENCE_DIRECTION_WITHOUT_SPREAD"},
  };
  const auto found = std::find_if(std::begin(kReasons), std::end(kReasons),
                                  [type](const SRelationPairsReasons& reasons) { return reasons.m_iType == type; });
  return found != std::end(kReasons) ? *found : kReasons[0];
}

// Works on the reference values themselves, not just their count, so it can also report values
// without spread. The tests run from the plainest shortage to the method's own, and an empty
// answer means that the pairs suffice.
std::string WhyNoRelationFromPairs(const std::vector<float>& references, EMCPAlgorithm method,
                                   std::int64_t leastPerDivision, std::int32_t type) {
  const SRelationPairsReasons& reasons = GetRelationPairsReasons(type);
  if (references.empty()) {
    return reasons.m_szNoStep;
  }
  if (references.size() < kLeastConcurrentPairs) {
    return reasons.m_szTooFew;
  }
  if (GetMCPRelationOutcome(method, references, leastPerDivision).GetReason() == CFigureOutcome::ENotMade::NO_SPREAD) {
    return reasons.m_szNoSpread;
  }
  // The list has passed the minimum by now, but the relation may count fewer pairs than it holds.
  // Raising the count to the minimum keeps the callee from answering with its no-step or too-few
  // keys, which are worded for speed; what is left is the method's key or an empty string.
  return WhyNoAdjustmentFromPairs(std::max(CountMCPPairsOfRelation(method, references), kLeastConcurrentPairs), method,
                                  leastPerDivision);
}

// Reports a fit that was tried and failed. Any other outcome gives an empty string, even one that
// is not made, so shortages of data have to be asked for separately, as WhyNoRelationToPredictFrom
// does.
std::string WhyNoRelationWasFitted(const CMCPAlgorithmProperties& fitted, EMCPAlgorithm method,
                                   std::int64_t leastPerDivision) {
  const CFigureOutcome outcome = fitted.GetRelationOutcome(CMCPDivision(), method, leastPerDivision);
  return outcome.GetReason() == CFigureOutcome::ENotMade::NOT_FITTED ? GetMCPNotFittedKey(method) : std::string();
}

std::string WhyNoRelationToPredictFrom(const CMCPAlgorithmProperties& fitted, EMCPAlgorithm method,
                                       std::int64_t leastPerDivision, std::int32_t type) {
  // Shortage of data is asked for first: it is the more useful reason when the fit failed because
  // of it.
  if (std::string why = WhyNoRelationFromPairs(fitted.GetOverallData().m_afReference, method, leastPerDivision, type);
      !why.empty()) {
    return why;
  }
  return WhyNoRelationWasFitted(fitted, method, leastPerDivision);
}

// False for an algorithm that is not linear: it has no line to lack, and EvaluateOverallFit then
// passes its value through.
bool LacksFittedLine(const CMCPAlgorithm& algorithm) {
  const auto* linear = dynamic_cast<const CMCPAlgorithmPropertiesLinear*>(&algorithm.GetProperties());
  return linear != nullptr && !linear->GetOverallFit().m_regression.m_bValid;
}

// Numerators and denominators of the scaling factors both come through here, so they follow the
// same user preference; mixing the two kinds of monthly mean would put a false step into every
// ratio.
float GetPreferredMoMM(const CStatsDataColumn& stats) {
  return stats.GetMoMM(GetUserPreferences().GetMoMMUseFractionalCompletenessFactors());
}

// An empty selection means all months, so the chain is added only when some are chosen. For
// January and February 2020 hourly, January alone leaves 744 steps and no selection leaves all
// 1440.
CFilterCriteria CLongTermAdjustment::GetScalingCriteria(const CDataFrame& target) const {
  CFilterCriteria criteria(target);
  if (!GetSelectedMonths().m_aMonths.empty()) {
    criteria.AndSegmentChain(GetSelectedMonthsSegmentChain());
  }
  return criteria;
}

// The pointer is borrowed from the other adjustment, which keeps ownership. It is null when the
// reference is no adjustment, is not found or holds no figures yet, and callers then turn to the
// reference's own column.
const SLongTermAdjustmentStats* CLongTermAdjustment::GetReferenceLongTermStats() const {
  if (m_referenceOption.m_eKind != EReferenceOption::ADJUSTMENT) {
    return nullptr;
  }
  const auto* other = dynamic_cast<const CLongTermAdjustment*>(FindReferenceAdjustment());
  return other != nullptr ? other->m_pZKLTAStats.get() : nullptr;
}

// The package's heights and reference height must be filled in beforehand. False means only that a
// frame or the reference dataset is absent; a target without speed or without enough pairs still
// answers true, so callers must look at m_sNotAdjustedKey and the figures.
bool CLongTermAdjustment::CalculateLongTermSpeedStatsByHeight(SLongTermAdjustmentStats& stats) {
  const CDataFrame* target = GetDataFrame(TARGET, OWN_FRAME);
  const CDataset* reference = GetReferenceDataset();
  if (target == nullptr || reference == nullptr || reference->m_pDataFrame == nullptr) {
    return false;
  }
  // The same stats object may be filled repeatedly, so a reason left from an earlier run has to go
  // before this one decides.
  stats.m_sNotAdjustedKey.clear();
  SLTAStatsPackage& package = stats.m_package;
  package.m_aSpeedAtHeights.assign(package.m_afHeights.size(), CStatsDataColumn());
  const CDataColumn* speed = GetTargetColumn(ToCode(EMeasurementType::HWS), OWN_FRAME);
  if (speed == nullptr) {
    return true;
  }
  stats.m_pConcurrentChain = std::make_unique<CSegmentChain>(static_cast<const ITimeContext&>(*target));
  const CDataFrameSpy& spy = target->GetSpy();
  package.m_targetSpeed = spy.GetColumnStats(speed->GetID(), CFilterCriteria(*target), true);
  package.m_targetSpeed.ConvertToUnits(ToCode(EUnit::METRES_PER_SECOND));

  std::vector<std::string> columns{speed->GetID()};
  if (const CDataColumn* direction = GetTargetColumn(ToCode(EMeasurementType::WD), OWN_FRAME)) {
    columns.push_back(direction->GetID());
  }
  // The comparison page's date range is a view of the figures, not a
  // period of the targets; a month the user left out is no part of them.
  *stats.m_pConcurrentChain = GetFilteredSegmentChain(*target, columns, GetScalingCriteria(*target), GetReceiver());
  package.m_targetConcurrentSpeed =
      spy.GetColumnStats(speed->GetID(), CFilterCriteria(*stats.m_pConcurrentChain), true);
  package.m_targetConcurrentSpeed.m_nPossibleTimeSteps = static_cast<std::uint64_t>(target->GetNumberOfTimeSteps());
  package.m_targetConcurrentSpeed.ConvertToUnits(ToCode(EUnit::METRES_PER_SECOND));
  package.m_targetLongTermSpeed = package.m_targetConcurrentSpeed;

  // Link 6 is preferred and link 7 is the fallback; with neither, no turbulence figure is computed
  // here.
  const CDataColumn* linked = speed->GetLinkedColumn(6);
  if (linked == nullptr) {
    linked = speed->GetLinkedColumn(7);
  }
  if (linked != nullptr) {
    // The criterion tests the speed while the figures come from the linked column. It starts from
    // the whole frame, so the month selection does not narrow the turbulence.
    CFilterCriteria between(*target);
    between.AddDataCriterionBetween(speed->GetTriKey(), kLinkedSpeedLow, kLinkedSpeedHigh, false);
    package.m_turbulenceAt15 = spy.GetColumnStats(linked->GetID(), between, true);
  }

  // When the reference is itself an adjustment, its long-term result becomes this one's reference,
  // so adjustments can be chained. That result is already in metres per second; the dataset's own
  // figures still need converting.
  if (const SLongTermAdjustmentStats* other = GetReferenceLongTermStats()) {
    package.m_referenceLongTermSpeed = other->m_package.m_targetLongTermSpeed;
  } else if (GetColumn(REFERENCE, OWN_FRAME, ToCode(EMeasurementType::HWS)) != nullptr) {
    package.m_referenceLongTermSpeed =
        GetResultsBlock(REFERENCE, COMPARISON_FRAME, 0, false).GetDataFrameStats(*this).m_speedStats;
    package.m_referenceLongTermSpeed.ConvertToUnits(ToCode(EUnit::METRES_PER_SECOND));
  }

  // Asked before the fit and before the user's target, so a forced target of 8.4 m/s cannot make
  // an adjustment out of three pairs. The target's own and concurrent figures stay filled.
  if (std::string why = GetWhyNotAdjustable(); !why.empty()) {
    // No adjustment is made: the heights keep their empty figures.
    stats.m_sNotAdjustedKey = std::move(why);
    package.m_targetLongTermSpeed = CStatsDataColumn();
    return true;
  }
  // The fit has to run first: the evaluation below reads the line it leaves in m_zkSpeedAlgorithm.
  RunZKHWSAlgorithm();
  std::optional<float> longTerm =
      EvaluateOverallFit(m_zkSpeedAlgorithm, GetPreferredMoMM(package.m_referenceLongTermSpeed));
  // The user's target replaces the fitted one, and also stands in when the fit gave nothing.
  if (m_pPathwayInputs != nullptr && HoldsTarget(m_pPathwayInputs->m_speedTargetOverride)) {
    longTerm = m_pPathwayInputs->m_speedTargetOverride.m_fValue;
  }
  const float concurrent = GetPreferredMoMM(package.m_targetConcurrentSpeed);
  // A concurrent mean of 7 m/s and a target of 8.4 give 1.2, which takes a maximum of 9 to 10.8.
  // Without a target, or with a concurrent mean of 0, the factor is 1 and the long-term figures
  // equal the concurrent ones.
  const float factor = longTerm && concurrent > 0.0f ? *longTerm / concurrent : 1.0f;
  // The means of monthly means are the targets of the scaling: they take
  // the factor with the rest.
  package.m_targetLongTermSpeed.Scale(factor);

  // A profile that failed keeps every height at the long-term figures: a
  // layer without its anchor answers the missing value, which would scale
  // the figures by a large negative ratio.
  CVizadivaWindShearProfileComposite composite;
  const CShearModel* model = target->GetExistingShearModel();
  // The profile counts only when it has a layer for each of the model's layers; one missing layer
  // discards it for all heights, not just for those it covers.
  const bool profiled = model != nullptr && composite.Generate(*target, *model) && !composite.GetLayers().empty() &&
                        composite.GetLayers().size() == model->GetHeightLayers().size();
  const float atReference = profiled ? composite.GetSpeedAtHeight(package.m_fSpeedHeight) : 0.0f;
  for (std::size_t i = 0; i < package.m_afHeights.size(); ++i) {
    // With a power law of exponent 0.2 and a reference height of 80 m, 100 m gets 1.25^0.2 =
    // 1.0456 and 80 m gets 1.
    const float ratio = profiled && atReference > 0.0f
                            ? composite.GetSpeedAtHeight(package.m_afHeights[i]) / atReference
                            : 1.0f;
    package.m_aSpeedAtHeights[i] = package.m_targetLongTermSpeed;
    package.m_aSpeedAtHeights[i].Scale(ratio);
  }
  return true;
}

// Can run without the speed calculation, but needs the heights and the temperature's reference
// height in the package. It answers false only when units do not convert to kelvin; too few pairs
// answer true with m_sTemperatureNotAdjustedKey set and empty figures.
bool CLongTermAdjustment::CalculateLongTermTemperatureStatsByHeight(SLongTermAdjustmentStats& stats) {
  SLTAStatsPackage& package = stats.m_package;
  stats.m_sTemperatureNotAdjustedKey.clear();
  package.m_aTemperatureAtHeights.assign(package.m_afHeights.size(), CStatsDataColumn());
  const CDataFrame* target = GetDataFrame(TARGET, OWN_FRAME);
  const CDataColumn* temperature = GetTargetColumn(ToCode(EMeasurementType::TMP), OWN_FRAME);
  if (target != nullptr && temperature != nullptr) {
    package.m_targetTemperature =
        target->GetSpy().GetColumnStats(temperature->GetID(), GetScalingCriteria(*target), true);
    if (const SLongTermAdjustmentStats* other = GetReferenceLongTermStats()) {
      package.m_referenceLongTermTemperature = other->m_package.m_targetLongTermTemperature;
    } else if (GetColumn(REFERENCE, OWN_FRAME, ToCode(EMeasurementType::TMP)) != nullptr) {
      package.m_referenceLongTermTemperature =
          GetResultsBlock(REFERENCE, COMPARISON_FRAME, 0, false).GetDataFrameStats(*this).m_temperatureStats;
    }
  }
  // Kept because the adjusted figures pass through kelvin and must return to the thermometer's
  // units.
  const std::int32_t units = package.m_targetTemperature.m_iUnits;
  package.m_targetLongTermTemperature = package.m_targetTemperature;
  // Temperatures shared at fewer steps than a relation is made from make
  // no long-term temperature, as speeds make no long-term speed: the
  // concurrent one would read as adjusted. The heights keep their empty
  // figures, and the new temperature columns are left as synthesised.
  if (temperature != nullptr) {
    if (std::string why = GetWhyNotFitted(m_zkTemperatureAlgorithm, ToCode(EMeasurementType::TMP)); !why.empty()) {
      stats.m_sTemperatureNotAdjustedKey = std::move(why);
      package.m_targetLongTermTemperature = CStatsDataColumn();
      return true;
    }
    RunZKTMPAlgorithm();
    std::optional<float> longTerm =
        EvaluateOverallFit(m_zkTemperatureAlgorithm, GetPreferredMoMM(package.m_referenceLongTermTemperature));
    if (m_pPathwayInputs != nullptr && HoldsTarget(m_pPathwayInputs->m_temperatureTargetOverride)) {
      longTerm = m_pPathwayInputs->m_temperatureTargetOverride.m_fValue;
    }
    SUnitConversion toKelvin;
    // Ratios of temperatures hold only from absolute zero: raising 10 to 15 degrees Celsius is a
    // factor of 288.15 / 283.15 = 1.018, not 1.5.
    if (!convert_units(units, ToCode(EUnit::KELVIN), toKelvin)) {
      ReportError(kUnitsDoNotConvertKey);
      return false;
    }
    const float current = toKelvin.Apply(GetPreferredMoMM(package.m_targetTemperature));
    // The long-term value, fitted or the user's, is read in the target column's units, as the
    // current one is.
    const float factor = longTerm && current > 0.0f ? toKelvin.Apply(*longTerm) / current : 1.0f;
    CStatsDataColumn& adjusted = package.m_targetLongTermTemperature;
    // The figures are scaled while in kelvin and converted back afterwards; scaled in Celsius they
    // would stretch away from the freezing point instead.
    if (!adjusted.ConvertToUnits(ToCode(EUnit::KELVIN))) {
      ReportError(kUnitsDoNotConvertKey);
      return false;
    }
    adjusted.Scale(factor);
    adjusted.ConvertToUnits(units);
  }
  // A difference of temperatures carries the conversion's scale only.
  SUnitConversion fromKelvin;
  // For Fahrenheit this is 1.8, for Celsius 1; applying the whole conversion would add its offset
  // to every height's difference.
  const float degreeScale = convert_units(ToCode(EUnit::KELVIN), units, fromKelvin) ? fromKelvin.m_fScale : 1.0f;
  // The gradient is in kelvin per 100 m: -0.65 with a height 40 m above the thermometer lowers the
  // figures by 0.26.
  const float gradient = m_pPathwayInputs != nullptr ? m_pPathwayInputs->m_fTemperatureGradient : 0.0f;
  for (std::size_t i = 0; i < package.m_afHeights.size(); ++i) {
    package.m_aTemperatureAtHeights[i] = package.m_targetLongTermTemperature;
    package.m_aTemperatureAtHeights[i].Offset(gradient / 100.0f *
                                              (package.m_afHeights[i] - package.m_fTemperatureHeight) * degreeScale);
  }
  return true;
}

// Needs the per-height figures of the two calculations above. Mean columns and heights are paired
// by position, so the results must list the new columns in the order of m_afHeights.
bool ScaleNewColumnsToLongTermTargets(const SLongTermAdjustmentStats& stats, const CModResultsNewDataColumns& columns,
                                      CDataFrame& frame, CModResultsBeforeAndAfter& results,
                                      const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const SLTAStatsPackage& package = stats.m_package;
  // The figures' steps when they hold any; the frame's filter otherwise.
  const auto criteriaOfFigures = [&]() {
    // Measuring the new columns over the steps of the concurrent figures keeps level and target
    // comparable.
    CFilterCriteria criteria(frame);
    if (stats.m_pConcurrentChain != nullptr) {
      criteria.SetSegmentChain(*stats.m_pConcurrentChain);
    }
    return criteria;
  };
  // The means give the heights' factors; every new speed column at a
  // height takes its factor, the SD with its mean, so that a TI computed
  // from the two keeps its value.
  std::vector<const CDataColumn*> speedMeans;
  std::vector<const CDataColumn*> speeds;
  std::vector<const CDataColumn*> temperatures;
  for (const auto& result : columns.m_aResults) {
    const CDataColumn* column = frame.FindColumnByID(result.m_idColumn);
    // A result whose column is gone also lowers the count of its type, and the one-per-height
    // tests below then leave that type unscaled.
    if (column == nullptr) {
      continue;
    }
    if (result.m_iType == ToCode(EMeasurementType::HWS)) {
      speeds.push_back(column);
      if (result.m_iSubtype == ToCode(EMeasurementSubtype::MEAN)) {
        speedMeans.push_back(column);
      }
    } else if (result.m_iType == ToCode(EMeasurementType::TMP)) {
      // Every subtype counts here, unlike for speed, so a second temperature column at a height
      // stops the scaling of temperatures.
      temperatures.push_back(column);
    }
  }
  // One unit serves all temperatures below: the new columns and the package's figures are both
  // read in that of the frame's first temperature column.
  const SUnits temperatureUnits =
      CDataFrameQuery(&frame).GetUnitsOfFirstColumnOfQuantity(GetQuantityOfColumnType(ToCode(EMeasurementType::TMP)));
  auto scaleAtHeight = [&](const std::vector<const CDataColumn*>& ofType, float height, float scale) {
    CModSettingsApplyScaleAndOffset modification;
    modification.m_constant = {scale, 0.0f};
    for (const CDataColumn* column : ofType) {
      // Columns are picked by height, not by position, which is how an SD column receives the
      // factor of its mean.
      if (SameHeight(column->GetHeight(), height)) {
        modification.m_asColumnIDs.push_back(column->GetID());
      }
    }
    if (!modification.m_asColumnIDs.empty()) {
      modification.ApplyToDataFrame(frame, results, receiver);
    }
  };
  const std::size_t heights = package.m_afHeights.size();
  for (std::size_t i = 0; i < heights; ++i) {
    const float height = package.m_afHeights[i];
    // With more or fewer mean columns than heights the positions would pair a column with the
    // wrong target, so none is scaled.
    if (speedMeans.size() == heights && i < package.m_aSpeedAtHeights.size()) {
      const float current =
          GetPreferredMoMM(frame.GetSpy().GetColumnStats(speedMeans[i]->GetID(), criteriaOfFigures(), false));
      const float target = GetPreferredMoMM(package.m_aSpeedAtHeights[i]);
      // A column averaging 4 m/s with a target of 6 takes 1.5. A mean of 0 or a height without a
      // usable target takes 1, avoiding a division by 0 and a fall to 0.
      scaleAtHeight(speeds, height, current > 0.0f && IsSpeedTarget(target) ? target / current : 1.0f);
    }
    // A height of no long-term temperature (none made) keeps the new
    // columns' level: 0 degrees is no target.
    if (temperatures.size() == heights && i < package.m_aTemperatureAtHeights.size() &&
        package.m_aTemperatureAtHeights[i].m_nCount > 0) {
      // Level and target both go to kelvin before the division: 5 degrees Celsius towards 15 gives
      // 288.15 / 278.15 = 1.036.
      const float current = utilities::ConvertUnitsOfValue(
          GetPreferredMoMM(frame.GetSpy().GetColumnStats(temperatures[i]->GetID(), criteriaOfFigures(), false)),
          temperatureUnits.m_iUnits, ToCode(EUnit::KELVIN));
      const float target = utilities::ConvertUnitsOfValue(GetPreferredMoMM(package.m_aTemperatureAtHeights[i]),
                                                          temperatureUnits.m_iUnits, ToCode(EUnit::KELVIN));
      scaleAtHeight(temperatures, height, current > 0.0f && target > 0.0f ? target / current : 1.0f);
    }
  }
  // Calculated columns such as the turbulence intensity still rest on the unscaled values, so they
  // are brought up to date once, after the last height.
  CDataFrameChangerDoNothingOnDestruction(frame).RecalculateStaleCalculatedColumns();
  return true;
}

}  // namespace aeolyx_engine_lib
