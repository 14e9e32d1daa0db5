// The generated time-series shear columns of a data frame: one exponent and
// one roughness value per time step, for a set of speed columns and for
// each of their two-height combinations.

#include <algorithm>
#include <sstream>

#include "engine/model/data_frame.h"
#include "engine/analysis/statistics/vertical_profile.h"
#include "engine/analysis/statistics/vizadiva_settings_wind_shear.h"
#include "engine/model/data_column.h"
#include "engine/model/data_frame_query.h"
#include "engine/vocabulary/missing_value.h"
#include "engine/analysis/workhorses/gingerbread_column_container.h"
#include "platform/debug_output.h"
#include "engine/vocabulary/unit_codes.h"
#include "engine/vocabulary/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

struct SSpeedInput {
  const CDataColumn* m_pColumn = nullptr;
  float m_fHeight = 0.0f;  // metres
};

std::vector<SSpeedInput> GetInputs(const std::vector<CDataColumn*>& columns) {
  std::vector<SSpeedInput> inputs;
  for (const CDataColumn* column : columns) {
    inputs.push_back({column, column->GetHeightInMetres()});
  }
  return inputs;
}

void PrepareColumn(CDataColumn& column, const std::string& id, std::int32_t units, std::size_t steps) {
  column.m_idColumn = id;
  column.m_iType = ToCode(EMeasurementType::SHEAR_SPD);
  column.m_iSubtype = ToCode(EMeasurementSubtype::MEAN);
  column.m_units.m_iUnits = units;
  column.m_afValues.assign(steps, MissingValue);
}

// Per step, both laws fitted to the speeds valid at the step.
void FillShearColumns(const std::vector<SSpeedInput>& inputs, std::int32_t subtype, float tolerance,
                      const std::vector<float>& displacements, CDataColumn& exponent, CDataColumn& roughness) {
  CVerticalProfileSpeed profile(tolerance);
  profile.m_Observations.m_iSubtype = subtype;
  for (std::size_t step = 0; step < displacements.size(); ++step) {
    profile.m_Observations.m_aObservations.clear();
    profile.m_Observations.m_fDisplacementHeight = displacements[step];
    for (const SSpeedInput& input : inputs) {
      const std::vector<float>& values = input.m_pColumn->m_afValues;
      if (step < values.size() && values[step] != MissingValue) {
        profile.m_Observations.m_aObservations.emplace_back(input.m_fHeight, values[step]);
      }
    }
    if (profile.m_Observations.m_aObservations.size() < 2) {
      continue;
    }
    profile.CombineObservationsAtEqualHeights();
    const CShearParametersSpeed power = profile.FitPowerLaw();
    if (power.m_bValid) {
      exponent.m_afValues[step] = power.m_fParameter;
    }
    const CShearParametersSpeed log = profile.FitLogLaw();
    if (log.m_bValid) {
      roughness.m_afValues[step] = log.m_fParameter;
    }
  }
}

void GetHeightSpan(const std::vector<SSpeedInput>& inputs, float& highest, float& lowest) {
  highest = 0.0f;
  lowest = 0.0f;
  if (inputs.empty()) {
    return;
  }
  const auto [low, high] = std::minmax_element(
      inputs.begin(), inputs.end(), [](const SSpeedInput& a, const SSpeedInput& b) { return a.m_fHeight < b.m_fHeight; });
  highest = high->m_fHeight;
  lowest = low->m_fHeight;
}

}  // namespace

bool CGingerbreadColumnContainer::SShearColumnKey::operator==(const SShearColumnKey& other) const {
  return m_bVeerFilter == other.m_bVeerFilter && m_asColumnIDs == other.m_asColumnIDs &&
         m_iMeasurementType == other.m_iMeasurementType && m_iSubtype == other.m_iSubtype &&
         m_flagCriterion == other.m_flagCriterion &&
         m_ofDisplacementHeightOverride == other.m_ofDisplacementHeightOverride;
}

const CGingerbreadColumnContainer::SShearColumnEntry& CGingerbreadColumnContainer::GetShearEntry(
    std::size_t index) const {
  const std::lock_guard lock(m_shearMutex);
  return *m_aShearEntries.at(index);
}

std::size_t CGingerbreadColumnContainer::GetOrCreateShearColumn(const CVizadivaSettingsWindShear& settings) {
  const CDataFrame& frame = *m_pDataFrame;
  const std::vector<CDataColumn*> columns = CDataFrameQuery(&frame).GetColumnsByKeys(settings.m_akColumnsFromWhichToCalculate);
  SShearColumnKey key;
  key.m_bVeerFilter = settings.IsMaxVeerEnforced();
  key.m_asColumnIDs = GetColumnIDs(columns);
  key.m_iMeasurementType = ToCode(EMeasurementType::HWS);
  key.m_iSubtype = settings.m_eColumnSubtype;
  key.m_flagCriterion = settings.m_FilterCriteria.m_flagCriterion;
  key.m_ofDisplacementHeightOverride = settings.m_ofDisplacementHeightOverride;

  // Made under the lock: two analyses asking at once must not make two.
  const std::lock_guard lock(m_shearMutex);
  for (std::size_t i = 0; i < m_aShearEntries.size(); ++i) {
    if (m_aShearEntries[i]->m_key == key) {
      return i;
    }
  }
  std::ostringstream description;
  settings.Describe(&frame, description);
  platform::WriteDebugOutput("Generating a time series shear column using the following settings:\n\n" +
                             description.str());

  const std::size_t steps = frame.m_nTimeSteps;
  const std::vector<float> displacements =
      settings.m_ofDisplacementHeightOverride.m_bIsSet
          ? std::vector<float>(steps, settings.m_ofDisplacementHeightOverride.m_fValue)
          : frame.m_metadata.m_displacementHeightSettings.GetHeightsPerTimeStep(frame);
  const float tolerance = frame.m_metadata.m_fColocationThreshold;

  auto entry = std::make_unique<SShearColumnEntry>();
  const std::vector<SSpeedInput> inputs = GetInputs(columns);
  GetHeightSpan(inputs, entry->m_fHighestHeight, entry->m_fLowestHeight);
  PrepareColumn(entry->m_exponentColumn, "Power Law Exponent", ToCode(EUnit::UNITLESS), steps);
  PrepareColumn(entry->m_roughnessColumn, "Surface Roughness", ToCode(EUnit::METRES), steps);
  FillShearColumns(inputs, settings.m_eColumnSubtype, tolerance, displacements, entry->m_exponentColumn,
                   entry->m_roughnessColumn);
  if (settings.m_bCalculateTwoHeightColumnCombinations && settings.m_paaTwoHeightColumnCombinations != nullptr) {
    for (const std::vector<std::string>& combination : *settings.m_paaTwoHeightColumnCombinations) {
      SHeightPairEntry& pair = entry->m_aHeightPairs.emplace_back();
      const std::vector<SSpeedInput> pairInputs = GetInputs(frame.FindColumnsByIDs(combination));
      GetHeightSpan(pairInputs, pair.m_fHighestHeight, pair.m_fLowestHeight);
      PrepareColumn(pair.m_exponentColumn, "Power Law Exponent", ToCode(EUnit::UNITLESS), steps);
      PrepareColumn(pair.m_roughnessColumn, "Surface Roughness", ToCode(EUnit::METRES), steps);
      FillShearColumns(pairInputs, settings.m_eColumnSubtype, tolerance, displacements, pair.m_exponentColumn,
                       pair.m_roughnessColumn);
    }
  }
  entry->m_key = std::move(key);
  m_aShearEntries.push_back(std::move(entry));
  return m_aShearEntries.size() - 1;
}

}  // namespace aeolyx_engine_lib
