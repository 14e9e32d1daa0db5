// Synthesis of speeds and speed standard deviations from the profile that
// the calculation columns measure at each time step, with the lookup table
// where a step offers too little.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/profiles/vertical_profile.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/workhorses/time_series_shear_columns.h"
#include "engine/editing/modifications/extrapolation/ve_settings_types.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation_step_memo.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation_steps.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

// Where the speed and the speed-deviation synthesis differ.
struct SProfileKind {
  // Names the progress task and, with the layer, forms the memo's key. It must differ between the
  // two quantities, because both keep their steps in the same map.
  const char* m_sTaskName;
  std::int32_t m_iSubtype;
  bool m_bLogLaw;
  bool m_bSpeed;  // displacement column per step, profile above d, restriction chain, range of the settings
};

// What the layer's profile gives each step, whatever the requested height;
// null when cancelled or when there is nothing to work from (status says
// which).
std::shared_ptr<const CPreparedProfile> PrepareProfile(const callbacks::CCallbackTransmitter& transmitter,
                                                       CDataFrame& frame, CVESettingsType& settings,
                                                       std::size_t layer, const SProfileKind& kind,
                                                       std::int32_t& status) {
  // The status is set ahead of the returns it applies to: nothing to work from until the columns
  // are known, cancelled from the first cancellation check on, and done only once the visit has
  // run to its end.
  status = CWorkhorseVerticalExtrapolation::NOTHING_TO_WORK_FROM;
  if (layer >= settings.layers.size()) {
    return nullptr;
  }
  const CShearParameterSource& source = settings.layers[layer];
  const std::vector<CDataColumn*> calculation = frame.FindColumnsByIDs(source.columns_from_which_to_calculate);
  if (calculation.empty()) {
    return nullptr;
  }
  CVizadivaSettingsWindShear shear(frame, kind.m_iSubtype, false);
  shear.m_akColumnsFromWhichToCalculate = MakeTriKeys(GetColumnIDs(calculation), frame.GetDatasetID());
  // A step need not have a reading from every calculation column. The profile takes whichever are
  // valid and asks for two distinct heights.
  shear.m_FilterCriteria.m_concurrency.m_iMode = CConcurrencyRequirement::NONE;

  auto prepared = std::make_shared<CPreparedProfile>();
  const CDataColumn* anchor = source.column_from_which_to_extrapolate.empty()
                                  ? nullptr
                                  : frame.FindColumnByID(source.column_from_which_to_extrapolate);
  // An ID that finds no column counts as no anchor: the whole frame is then visited, and the value
  // has to come from the profile or from the lowest reading.
  prepared->m_pAnchor = anchor;
  prepared->m_fAnchorHeight = anchor != nullptr ? anchor->GetHeightInMetres() : -1.0f;
  const ELookupTableType type = settings.lookup_table_type;
  std::unique_ptr<CSegmentChain> restriction;
  if (kind.m_bSpeed && (type == ELookupTableType::BY_SECTOR_TS || type == ELookupTableType::BY_HOUR_AND_SECTOR_TS)) {
    // Only steps whose speeds all reach the minimum speed take part.
    CFilterCriteria filter(frame);
    const float minimum = settings.min_speed.m_bIsSet ? settings.min_speed.m_fValue : 0.0f;
    std::vector<std::string> ids = GetColumnIDs(calculation);
    for (const TriKey& key : shear.m_akColumnsFromWhichToCalculate) {
      filter.AddDataCriterionAtLeast(key, minimum);
    }
    if (frame.FindColumnByID(settings.WD_column) != nullptr) {
      ids.push_back(settings.WD_column);
    }
    restriction = std::make_unique<CSegmentChain>(GetFilteredSegmentChain(frame, ids, filter));
  }
  const CProfileColumns profileColumns(frame, calculation, restriction.get());
  prepared->m_aRuns = StepsToVisit(frame, anchor, prepared->m_nSteps);
  status = CWorkhorseVerticalExtrapolation::CANCELLED;
  if (transmitter.IsCancelled()) {
    return nullptr;
  }
  // The run reads one law's parameter only: the other is not fitted.
  const CDataColumn& parameterColumn = frame.GetSpy().GetShearColumn(kind.m_bLogLaw ? 2 : 1, shear, true);
  const std::vector<float>& parameters = parameterColumn.GetValues();
  // Wide enough to leave a parameter as it is. Deviations keep these limits unless the restriction
  // is absolute.
  float lowest = -1e8f;
  float highest = 1e8f;
  if (kind.m_bSpeed) {
    settings.GetShearParameterRange(parameterColumn, layer, lowest, highest);
  } else if (settings.shear_parameter_restriction_type == EShearParameterRestrictionType::ABSOLUTE) {
    lowest = settings.restriction_absolute_min;
    highest = settings.m_fRestrictionAbsoluteMax;
  }
  const bool restricted = settings.shear_parameter_restriction_type != EShearParameterRestrictionType::NONE;
  const float configured = frame.GetMetadata().m_displacementHeightSettings.GetDisplacementHeight();
  const CDataColumn* displacementColumn = kind.m_bSpeed ? FindDisplacementHeightColumn(frame) : nullptr;
  CStepTableLookup table(frame, settings, layer);
  CVerticalProfileSpeed profile(frame.GetMetadata().m_fColocationThreshold);
  profile.m_Observations.m_iSubtype = kind.m_iSubtype;
  const std::size_t stepCount = frame.GetNumberOfTimeSteps();
  // Indexed by k, the position within the runs, and not by frame index: if the only run covers
  // steps 5 to 7, the entry for step 6 is number 1.
  prepared->m_aSteps.resize(prepared->m_nSteps);
  const bool whole = VisitSteps(prepared->m_aRuns, [&](std::size_t k, std::size_t i) {
    // A step beyond the frame keeps its default entry, neither fitted nor served by the table, and
    // so offers no value.
    if (i >= stepCount) {
      return true;
    }
    SProfileStep& entry = prepared->m_aSteps[k];
    float d = configured;
    // The displacement column wins at each step where it has a value; its gaps fall back to the
    // configured height.
    if (displacementColumn != nullptr && i < displacementColumn->GetValues().size() &&
        displacementColumn->GetValues()[i] != MissingValue) {
      d = displacementColumn->GetValues()[i];
    }
    entry.m_fDisplacement = d;
    profile.m_Observations.m_fDisplacementHeight = kind.m_bSpeed ? d : 0.0f;
    const std::vector<CObservationAtHeight>& merged = profileColumns.Gather(profile, i);
    float n = i < parameters.size() ? parameters[i] : MissingValue;
    entry.m_bHasReading = !merged.empty();
    if (entry.m_bHasReading) {
      entry.m_fLowestValue = merged.back().m_fValue;
      entry.m_fLowestHeight = merged.back().m_fHeight;
    }
    // Two heights must be left after merging: a pair of readings at the same height counts as one
    // and sends the step to the table.
    if (merged.size() >= 2 && n != MissingValue) {
      if (restricted) {
        // std::clamp requires that its lower limit does not exceed the upper, so the limits are
        // put in order first: 0.5 held to 0.4 and 0.1 becomes 0.4.
        n = std::clamp(n, std::min(lowest, highest), std::max(lowest, highest));
      }
      entry.m_bFitted = true;
      entry.m_fParameter = n;
      // The coefficient sets the level of the profile. With an anchor, the anchor's own reading
      // does that, so none is worked out.
      if (anchor == nullptr) {
        entry.m_fCoefficient =
            kind.m_bLogLaw ? profile.GetLogLawCoefficient(n) : profile.GetPowerLawCoefficient(n);
      }
    } else if (anchor != nullptr || entry.m_bHasReading) {
      // Looked up only where there is a base to extrapolate from, the anchor or a lowest reading;
      // other steps end as missing.
      entry.m_bTable = table.Lookup(static_cast<std::int64_t>(i), entry.m_fTableParameter);
    }
    return k % kPreparedStepsPerCancelCheck != 0 || !transmitter.IsCancelled();
  });
  // Steps prepared only in part are dropped. The memo does not keep a null, so a later call
  // prepares them afresh.
  if (!whole) {
    return nullptr;
  }
  status = CWorkhorseVerticalExtrapolation::DONE;
  return prepared;
}

// Turns the prepared steps into the column for one height. Only what depends on the height is
// worked out here; parameter, displacement and fallback come from the memo or from PrepareProfile.
// Each visited step within the column is written, with MissingValue where neither profile nor
// table gives a value, while steps outside the runs are not touched.
std::int32_t SynthesizeByProfile(const callbacks::CCallbackTransmitter& transmitter, CStepFitMemo* memo,
                                 CDataFrame& frame, float height, CVESettingsType& settings, std::size_t layer,
                                 const SProfileKind& kind, CDataColumn& column) {
  // A run's other heights of the layer find the steps prepared.
  std::int32_t status = CWorkhorseVerticalExtrapolation::DONE;
  const auto prepared = CStepFitMemo::FindOrPrepare<SProfileStep>(
      memo, std::string(kind.m_sTaskName) + "/" + std::to_string(layer),
      [&] { return PrepareProfile(transmitter, frame, settings, layer, kind, status); });
  if (prepared == nullptr) {
    return status;
  }
  const float target = ToMetres(frame, height);
  const CDataColumn* anchor = prepared->m_pAnchor;
  const float anchorHeight = prepared->m_fAnchorHeight;
  const std::size_t stepTotal = prepared->m_nSteps;
  callbacks::CProgressTask progress(transmitter.GetReceiver(), kind.m_sTaskName, stepTotal, 100);
  if (transmitter.IsCancelled()) {
    return CWorkhorseVerticalExtrapolation::CANCELLED;
  }
  CDataColumnChangerForSettingDataPoints changer(column);
  std::vector<float>& values = changer.GetValues();
  const bool whole = VisitSteps(prepared->m_aRuns, [&](std::size_t k, std::size_t i) {
    if (i >= values.size()) {
      return true;
    }
    const SProfileStep& entry = prepared->m_aSteps[k];
    const float d = entry.m_fDisplacement;
    // With an anchor, the runs hold only steps where it passed the filter, so the reading taken
    // here is a valid one.
    const float anchorValue = anchor != nullptr ? anchor->GetValues()[i] : 0.0f;
    float value = MissingValue;
    if (entry.m_bFitted) {
      const float n = entry.m_fParameter;
      const float above = target - d;
      if (!kind.m_bLogLaw) {
        if (anchor != nullptr) {
          value = PowerLaw(anchorValue, n, anchorHeight, target, d);
        } else if (n < 0.0f && d >= target) {
          // Here the base is zero or negative, and a negative exponent would give infinity or even
          // a negative factor: -2 to the power -1 is -0.5.
          value = 0.0f;
        } else {
          const float p = std::pow(above, n);
          // isnormal rejects zero, infinity, NaN and subnormal figures, so a negative base with a
          // fractional exponent gives 0 instead of NaN. With an anchor it is otherwise: PowerLaw
          // hands back the anchor's reading when a height is not above the displacement.
          value = std::isnormal(p) ? entry.m_fCoefficient * p : 0.0f;
        }
      } else if (anchor != nullptr) {
        if (HasLogLawSolution(n, anchorHeight, target, d)) {
          value = ExtrapolateSpeedByLogLaw(n, anchorValue, anchorHeight, target, d);
        }
      } else {
        // The bounds keep log(z) finite. With above = 100 and z = 0.1 the value is the coefficient
        // times ln(1000), about 6.91. A height not above z would give a factor of zero or less, so
        // the value stays missing.
        const float z = std::min(20.0f, std::max(1e-20f, n));
        if (above > z) {
          value = entry.m_fCoefficient * (std::log(above) - std::log(z));
        }
      }
    } else if ((anchor != nullptr || entry.m_bHasReading) && entry.m_bTable) {
      // From the anchor, else from the lowest height measured.
      const float base = anchor != nullptr ? anchorValue : entry.m_fLowestValue;
      const float baseHeight = anchor != nullptr ? anchorHeight : entry.m_fLowestHeight;
      const float p = entry.m_fTableParameter;
      if (!kind.m_bLogLaw) {
        value = PowerLaw(base, p, baseHeight, target, d);
      } else if (HasLogLawSolution(p, baseHeight, target, d)) {
        value = ExtrapolateSpeedByLogLaw(p, base, baseHeight, target, d);
      }
    }
    values[i] = value;
    // In blocks: a report per step read the clock for every value and
    // cost a fifth of a watched run.
    if (k % kPreparedStepsPerCancelCheck == 0 || k + 1 == stepTotal) {
      progress.SetProgress(k + 1);
      return !transmitter.IsCancelled();
    }
    return true;
  });
  return whole ? CWorkhorseVerticalExtrapolation::DONE : CWorkhorseVerticalExtrapolation::CANCELLED;
}

}  // namespace

std::int32_t CWorkhorseVerticalExtrapolation::SynthesizeHWSByTimeStep(CDataFrame& frame, float height,
                                                                      CVESettingsTypeSpeed& settings,
                                                                      CDataColumn& column) const {
  // The law comes from the settings, and the layer is chosen below by the requested height in
  // metres, so different heights may use different layers and memo entries.
  const SProfileKind kind{"SynthesizeHWSByTimeStep", 1, settings.shear_law == EShearLaw::LOG_LAW, true};
  return SynthesizeByProfile(*this, m_pStepFits.get(), frame, height, settings,
                             SelectLayer(frame, ToMetres(frame, height)), kind, column);
}

std::int32_t CWorkhorseVerticalExtrapolation::SynthesizeHWSSDByTimeStep(CDataFrame& frame, float height,
                                                                        CVESettingsType& settings,
                                                                        CDataColumn& column) const {
  // Deviations take the power law and layer 0 whatever the height and the settings' law, so one
  // memo entry serves all their heights.
  const SProfileKind kind{"Synthesize HWS SD By TimeStep", 2, false, false};
  return SynthesizeByProfile(*this, m_pStepFits.get(), frame, height, settings, 0, kind, column);
}

}  // namespace aeolyx_engine_lib
