// Synthesis from the layer's lookup table: the parameter of each step comes
// from its month, hour and (for sector tables) direction.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/analysis/statistics/profiles/vertical_profile.h"
#include "engine/analysis/workhorses/time_series_shear_columns.h"
#include "engine/editing/modifications/extrapolation/shear_parameter_source.h"
#include "engine/editing/modifications/extrapolation/ve_settings_types.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation_steps.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// What a step's formula sees.
struct SStep {
  std::size_t m_nIndex;
  float m_fAnchorValue;
  float m_fParameter;
};

// The walk every lookup routine shares: the anchor's valid steps in order,
// the direction gate of sector tables, the table's parameter of the step,
// progress and cancellation. `formula` gives the value of a step (missing
// allowed). A step whose table has no value is missing: the table's marker
// is no parameter.
template <class TFormula>
std::int32_t WalkAnchor(const callbacks::CCallbackTransmitter& transmitter, const char* taskName,
                        CDataFrame& frame, CVESettingsType& settings, std::size_t layer, CDataColumn& column,
                        TFormula formula) {
  if (layer >= settings.layers.size()) {
    return CWorkhorseVerticalExtrapolation::NOTHING_TO_WORK_FROM;
  }
  const CDataColumn* anchor = frame.FindColumnByID(settings.layers[layer].column_from_which_to_extrapolate);
  if (anchor == nullptr) {
    return CWorkhorseVerticalExtrapolation::NOTHING_TO_WORK_FROM;
  }
  const CSegmentChain chain = GetFilteredSegmentChain(frame, {anchor->GetID()}, CFilterCriteria(frame));
  CStepTableLookup table(frame, settings, layer);
  const std::vector<std::int64_t> steps = chain.GetTimeStepIndices();
  callbacks::CProgressTask progress(transmitter.GetReceiver(), taskName, steps.size(), 100);
  if (transmitter.IsCancelled()) {
    return CWorkhorseVerticalExtrapolation::CANCELLED;
  }
  const std::vector<float>& anchorValues = anchor->GetValues();
  CDataColumnChangerForSettingDataPoints changer(column);
  std::vector<float>& values = changer.GetValues();
  for (const std::int64_t step : steps) {
    const auto i = static_cast<std::size_t>(step);
    if (i < values.size() && i < anchorValues.size()) {
      float parameter = 0.0f;
      values[i] = table.Lookup(step, parameter) ? formula(SStep{i, anchorValues[i], parameter}) : MissingValue;
    }
    progress.Step();
    if (transmitter.IsCancelled()) {
      return CWorkhorseVerticalExtrapolation::CANCELLED;
    }
  }
  return CWorkhorseVerticalExtrapolation::DONE;
}

}  // namespace

std::size_t CWorkhorseVerticalExtrapolation::SelectLayer(CDataFrame& frame, float height) {
  const std::vector<CShearModel::CHeightLayer>& layers = frame.GetShearModel().GetHeightLayers();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].m_fUpperHeight >= height) {
      return i;
    }
  }
  return layers.empty() ? 0 : layers.size() - 1;
}

std::int32_t CWorkhorseVerticalExtrapolation::SynthesizeHWSByLookupTable(CDataFrame& frame, float height,
                                                                         CVESettingsTypeSpeed& settings,
                                                                         CDataColumn& column) const {
  const std::size_t layer = SelectLayer(frame, height);
  const float target = ToMetres(frame, height);
  const float configured = frame.GetMetadata().m_displacementHeightSettings.GetDisplacementHeight();
  const CDataColumn* displacementColumn = FindDisplacementHeightColumn(frame);
  const bool power = settings.shear_law != EShearLaw::LOG_LAW;
  const float anchorHeight = AnchorHeight(frame, settings, layer);
  return WalkAnchor(*this, "SynthesizeHWSByLookupTable", frame, settings, layer, column, [&](const SStep& step) {
    float d = configured;
    if (displacementColumn != nullptr && step.m_nIndex < displacementColumn->GetValues().size() &&
        displacementColumn->GetValues()[step.m_nIndex] != MissingValue) {
      d = displacementColumn->GetValues()[step.m_nIndex];
    }
    if (power) {
      return PowerLaw(step.m_fAnchorValue, step.m_fParameter, anchorHeight, target, d);
    }
    const float roughness = std::max(step.m_fParameter, 1e-9f);
    if (!HasLogLawSolution(roughness, anchorHeight, target, d)) {
      return MissingValue;
    }
    return ExtrapolateSpeedByLogLaw(roughness, step.m_fAnchorValue, anchorHeight, target, d);
  });
}

std::int32_t CWorkhorseVerticalExtrapolation::SynthesizeSDByLookupTable(CDataFrame& frame, float height,
                                                                        CVESettingsType& settings,
                                                                        CDataColumn& column) const {
  const float target = ToMetres(frame, height);
  const float d = frame.GetMetadata().m_displacementHeightSettings.GetDisplacementHeight();
  const float anchorHeight = AnchorHeight(frame, settings, 0);
  return WalkAnchor(*this, "SynthesizeSDByLookupTable", frame, settings, 0, column, [&](const SStep& step) {
    return PowerLaw(step.m_fAnchorValue, step.m_fParameter, anchorHeight, target, d);
  });
}

std::int32_t CWorkhorseVerticalExtrapolation::SynthesizeWDByLookupTable(CDataFrame& frame, float height,
                                                                        CVESettingsType& settings,
                                                                        CDataColumn& column) const {
  const float target = ToMetres(frame, height);
  const float anchorHeight = AnchorHeight(frame, settings, 0);
  return WalkAnchor(*this, "SynthesizeWDByLookupTable", frame, settings, 0, column, [&](const SStep& step) {
    return utilities::NormalizeDirection(step.m_fAnchorValue + (target - anchorHeight) * step.m_fParameter / 100.0f);
  });
}

std::int32_t CWorkhorseVerticalExtrapolation::SynthesizeTemperatureByLookupTable(CDataFrame& frame, float height,
                                                                                 CVESettingsType& settings,
                                                                                 CDataColumn& column) const {
  const float target = ToMetres(frame, height);
  const float anchorHeight = AnchorHeight(frame, settings, 0);
  return WalkAnchor(*this, "SynthesizeTemperatureByLookupTable", frame, settings, 0, column, [&](const SStep& step) {
    return step.m_fAnchorValue + (target - anchorHeight) * step.m_fParameter / 100.0f;
  });
}

}  // namespace aeolyx_engine_lib
