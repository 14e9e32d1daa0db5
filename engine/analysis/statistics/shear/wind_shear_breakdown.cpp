/*
 * Gives the shear breakdowns their common steps: choosing the frame to read, computing one profile
 * and turning fitted profiles into plain numbers. A breakdown first gets its frame and column
 * pairs from GetShearFrameOnFilterGrid, then passes both to MakeShearProfile with settings
 * narrowed to a division. The frame and the pairs must stay together, as the pairs point to
 * columns of that frame. The functions ending in Or then read the fits and put the fallback where
 * a fit is not valid.
 */
#include "engine/analysis/statistics/shear/wind_shear_breakdown.h"

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/segment_chain_split.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
// The division brings its own trailing space: "hourly" with the SD subtype gives "Analyzing hourly
// SD shear".
std::string GetShearStatusText(const CVizadivaSettingsWindShear& settings, const std::string& division) {
  const std::string prefix = division.empty() ? "Analyzing " : "Analyzing " + division + " ";
  return prefix + (settings.m_eColumnSubtype == ToCode(EMeasurementSubtype::SD) ? "SD shear" : "shear");
}

// The receiver is set before Generate so that the computation can report to it. No failure is
// returned; a caller sees it in the profile's measurements or fit.
CVizadivaWindShearProfile MakeShearProfile(const CDataFrame& frame, const ShearColumnPairs& pairs,
                                           const CVizadivaSettingsWindShear& settings,
                                           const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  CVizadivaWindShearProfile profile;
  profile.Clear();
  profile.SetCallbackReceiver(receiver);
  profile.Generate(frame, pairs, settings);
  return profile;
}

SShearFrameOnGrid GetShearFrameOnFilterGrid(const CDataFrame& frame, const ShearColumnPairs& pairs,
                                            const CVizadivaSettingsWindShear& settings,
                                            const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataFrame* onGrid = GetFrameOnFilterGrid(frame, settings.m_FilterCriteria, receiver);
  if (onGrid == nullptr) {
    // A null frame with no pairs, which callers must check before they read the frame.
    return {};
  }
  // Compared by address: the same frame means that the pairs already point to the right columns.
  if (onGrid == &frame) {
    return {&frame, pairs};
  }
  // The given pairs point to columns on the old grid, whose step numbers mean other times, so they
  // are exchanged for the columns of the new frame.
  return {onGrid, GetColumnsOfFrame(*onGrid, pairs)};
}

SShearFrameOnGrid GetShearFrameOnFilterGrid(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings,
                                            const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  return GetShearFrameOnFilterGrid(frame, settings.GetColumnsWithSelection(frame), settings, receiver);
}

// The power law has its own pair of methods, HasValidShearParameters and GetShearParameters;
// m_fParameter is the exponent there.
float GetPowerLawExponentOr(const CVizadivaWindShearProfile& profile, float fallback) {
  return profile.HasValidShearParameters() ? profile.GetShearParameters().m_fParameter : fallback;
}

// The log law is read through the other pair of methods, where m_fParameter is the roughness
// length. Mixing the pairs would check one fit and return the other's value.
float GetRoughnessLengthOr(const CVizadivaWindShearProfile& profile, float fallback) {
  return profile.AreShearParametersValid() ? profile.LookUpShearParameters().m_fParameter : fallback;
}

// Gives one value for each profile in the same order, so an index still names its division when
// some fits are not valid.
std::vector<float> GetPowerLawExponentsOr(std::span<const CVizadivaWindShearProfile> profiles, float fallback) {
  std::vector<float> exponents;
  exponents.reserve(profiles.size());
  for (const CVizadivaWindShearProfile& profile : profiles) {
    exponents.push_back(GetPowerLawExponentOr(profile, fallback));
  }
  return exponents;
}

std::vector<float> GetRoughnessLengthsOr(std::span<const CVizadivaWindShearProfile> profiles, float fallback) {
  std::vector<float> lengths;
  lengths.reserve(profiles.size());
  for (const CVizadivaWindShearProfile& profile : profiles) {
    lengths.push_back(GetRoughnessLengthOr(profile, fallback));
  }
  return lengths;
}

}  // namespace aeolyx_engine_lib
