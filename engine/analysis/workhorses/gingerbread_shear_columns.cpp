// The generated time-series shear columns of a data frame: one exponent and
// one roughness value per time step, for a set of speed columns and for
// each of their two-height combinations.

#include <algorithm>
#include <sstream>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/workhorses/gingerbread_column_container.h"
#include "engine/analysis/workhorses/time_series_shear_columns.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "platform/debug_output.h"

namespace aeolyx_engine_lib {
namespace {

void PrepareColumn(CDataColumn& column, const std::string& id, std::int32_t units) {
  const CDataColumnChangerForOrphans changer(column);
  column.GetIDForWriting(changer.WriteKey()) = id;
  column.GetTypeForWriting(changer.WriteKey()) = ToCode(EMeasurementType::SHEAR_SPD);
  column.GetSubtypeForWriting(changer.WriteKey()) = ToCode(EMeasurementSubtype::MEAN);
  column.GetUnitsForWriting(changer.WriteKey()).m_iUnits = units;
}

// The exponent and roughness of each step; missing throughout when the
// speeds give no fit.
void FillShearColumns(const std::vector<CDataColumn*>& speeds, const CVizadivaSettingsWindShear& settings,
                      std::size_t steps, CDataColumn& exponent, CDataColumn& roughness) {
  CDataColumnChangerForSettingDataPoints(exponent).FillValues(steps, MissingValue);
  CDataColumnChangerForSettingDataPoints(roughness).FillValues(steps, MissingValue);
  CalculateTimeSeriesShearColumns(speeds, settings, &exponent, &roughness, {});
}

void GetHeightSpan(const std::vector<CDataColumn*>& columns, float& highest, float& lowest) {
  highest = 0.0f;
  lowest = 0.0f;
  if (columns.empty()) {
    return;
  }
  const auto [low, high] = std::minmax_element(columns.begin(), columns.end(), [](const CDataColumn* a, const CDataColumn* b) {
    return a->GetHeightInMetres() < b->GetHeightInMetres();
  });
  highest = (*high)->GetHeightInMetres();
  lowest = (*low)->GetHeightInMetres();
}

}  // namespace

bool CGingerbreadColumnContainer::SShearColumnKey::operator==(const SShearColumnKey& other) const {
  return m_bVeerFilter == other.m_bVeerFilter && m_asColumnIDs == other.m_asColumnIDs &&
         m_iMeasurementType == other.m_iMeasurementType && m_iSubtype == other.m_iSubtype &&
         m_flagCriterion == other.m_flagCriterion && m_iConcurrencyMode == other.m_iConcurrencyMode &&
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
  key.m_iConcurrencyMode = settings.m_FilterCriteria.m_concurrency.m_iMode;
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

  const std::size_t steps = frame.GetNumberOfTimeSteps();
  auto entry = std::make_unique<SShearColumnEntry>();
  GetHeightSpan(columns, entry->m_fHighestHeight, entry->m_fLowestHeight);
  PrepareColumn(entry->m_exponentColumn, "Power Law Exponent", ToCode(EUnit::UNITLESS));
  PrepareColumn(entry->m_roughnessColumn, "Surface Roughness", ToCode(EUnit::METRES));
  FillShearColumns(columns, settings, steps, entry->m_exponentColumn, entry->m_roughnessColumn);
  if (settings.m_bCalculateTwoHeightColumnCombinations && settings.m_paaTwoHeightColumnCombinations != nullptr) {
    for (const std::vector<std::string>& combination : *settings.m_paaTwoHeightColumnCombinations) {
      SHeightPairEntry& pair = entry->m_aHeightPairs.emplace_back();
      const std::vector<CDataColumn*> pairColumns = frame.FindColumnsByIDs(combination);
      GetHeightSpan(pairColumns, pair.m_fHighestHeight, pair.m_fLowestHeight);
      PrepareColumn(pair.m_exponentColumn, "Power Law Exponent", ToCode(EUnit::UNITLESS));
      PrepareColumn(pair.m_roughnessColumn, "Surface Roughness", ToCode(EUnit::METRES));
      FillShearColumns(pairColumns, settings, steps, pair.m_exponentColumn, pair.m_roughnessColumn);
    }
  }
  entry->m_key = std::move(key);
  m_aShearEntries.push_back(std::move(entry));
  return m_aShearEntries.size() - 1;
}

}  // namespace aeolyx_engine_lib
