// The generated time-series shear columns of a data frame: one exponent and
// one roughness value per time step, for a set of speed columns and for
// each of their two-height combinations.

#include <sstream>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/workhorses/gingerbread_column_container.h"
#include "engine/analysis/workhorses/time_series_shear_columns.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/debug_output.h"

namespace aeolyx_engine_lib {
namespace {

CGingerbreadColumnContainer::SShearColumnKey MakeKey(const CVizadivaSettingsWindShear& settings,
                                                     const std::vector<CDataColumn*>& columns) {
  CGingerbreadColumnContainer::SShearColumnKey key;
  key.m_bVeerFilter = settings.IsMaxVeerEnforced();
  key.m_asColumnIDs = GetColumnIDs(columns);
  key.m_iMeasurementType = ToCode(EMeasurementType::HWS);
  key.m_iSubtype = settings.m_eColumnSubtype;
  key.m_flagCriterion = settings.m_FilterCriteria.m_flagCriterion;
  key.m_iConcurrencyMode = settings.m_FilterCriteria.m_concurrency.m_iMode;
  key.m_ofDisplacementHeightOverride = settings.m_ofDisplacementHeightOverride;
  return key;
}

// The exponent alone of the columns at every step, kept unbound to the
// frame: missing throughout when the speeds give no fit.
std::unique_ptr<CGingerbreadColumnContainer::SPowerLawColumnEntry> MakeExponentEntry(
    const CDataFrame& frame, const CVizadivaSettingsWindShear& settings, const std::vector<CDataColumn*>& columns,
    CGingerbreadColumnContainer::SShearColumnKey key) {
  auto entry = std::make_unique<CGingerbreadColumnContainer::SPowerLawColumnEntry>();
  CDataColumn& exponent = entry->m_exponentColumn;
  {
    CDataColumnChangerForOrphans changer(exponent);
    changer.SetColumnID("Power Law Exponent");
    changer.SetUseAutomaticColour(false);
    exponent.SetCustomColor(SShearParameterColumns::PowerLawExponentColour);
  }
  CDataColumnChangerForSettingDataPoints(exponent).FillValues(frame.GetNumberOfTimeSteps(), MissingValue);
  CalculateTimeSeriesShearColumns(columns, settings, &exponent, nullptr, {});
  entry->m_key = std::move(key);
  return entry;
}

}  // namespace

bool CGingerbreadColumnContainer::SShearColumnKey::operator==(const SShearColumnKey& other) const {
  return m_bVeerFilter == other.m_bVeerFilter && m_asColumnIDs == other.m_asColumnIDs &&
         m_iMeasurementType == other.m_iMeasurementType && m_iSubtype == other.m_iSubtype &&
         m_flagCriterion == other.m_flagCriterion && m_iConcurrencyMode == other.m_iConcurrencyMode &&
         m_ofDisplacementHeightOverride == other.m_ofDisplacementHeightOverride;
}

const SShearParameterColumns& CGingerbreadColumnContainer::SShearColumnEntry::GetPairForHeightPair(
    std::int32_t index) const {
  if (index >= 0 && static_cast<std::size_t>(index) < m_aHeightPairs.size()) {
    return m_aHeightPairs[static_cast<std::size_t>(index)];
  }
  return *this;
}

const CGingerbreadColumnContainer::SShearColumnEntry& CGingerbreadColumnContainer::GetShearEntry(
    std::size_t index) const {
  const std::lock_guard lock(m_shearMutex);
  return *m_aShearEntries.at(index);
}

std::size_t CGingerbreadColumnContainer::GetOrCreateShearColumn(const CVizadivaSettingsWindShear& settings,
                                                                EShearParameters parameters) {
  const CDataFrame& frame = *m_pDataFrame;
  const std::vector<CDataColumn*> columns = CDataFrameQuery(&frame).GetColumnsByKeys(settings.m_akColumnsFromWhichToCalculate);
  SShearColumnKey key = MakeKey(settings, columns);

  // Made under the lock: two analyses asking at once must not make two.
  const std::lock_guard lock(m_shearMutex);
  for (std::size_t i = 0; i < m_aShearEntries.size(); ++i) {
    if (m_aShearEntries[i]->m_key == key && m_aShearEntries[i]->Holds(parameters)) {
      return i;
    }
  }
  std::ostringstream description;
  settings.Describe(&frame, description);
  platform::WriteDebugOutput("Generating a time series shear column using the following settings:\n\n" +
                             description.str());

  auto entry = std::make_unique<SShearColumnEntry>();
  entry->Build(frame, settings, columns, parameters);
  if (settings.m_bCalculateTwoHeightColumnCombinations && settings.m_paaTwoHeightColumnCombinations != nullptr) {
    // Reserved: a built pair's columns stay where they were built.
    entry->m_aHeightPairs.reserve(settings.m_paaTwoHeightColumnCombinations->size());
    for (const std::vector<std::string>& combination : *settings.m_paaTwoHeightColumnCombinations) {
      entry->m_aHeightPairs.emplace_back().Build(frame, settings, frame.FindColumnsByIDs(combination), parameters);
    }
  }
  entry->m_key = std::move(key);
  if (entry->m_key.m_bVeerFilter) {
    entry->CalculateVeerColumn(frame);
  }
  m_aShearEntries.push_back(std::move(entry));
  return m_aShearEntries.size() - 1;
}

const CGingerbreadColumnContainer::SPowerLawColumnEntry& CGingerbreadColumnContainer::GetPowerLawEntry(
    std::size_t index) const {
  const std::lock_guard lock(m_powerLawMutex);
  return *m_aPowerLawEntries.at(index);
}

std::size_t CGingerbreadColumnContainer::GetOrCreatePowerLawColumn(const CVizadivaSettingsWindShear& settings) {
  const CDataFrame& frame = *m_pDataFrame;
  const std::vector<CDataColumn*> columns =
      CDataFrameQuery(&frame).GetColumnsByKeys(settings.m_akColumnsFromWhichToCalculate);
  SShearColumnKey key = MakeKey(settings, columns);

  // Made under the lock: two analyses asking at once must not make two.
  const std::lock_guard lock(m_powerLawMutex);
  for (std::size_t i = 0; i < m_aPowerLawEntries.size(); ++i) {
    const SShearColumnKey& other = m_aPowerLawEntries[i]->m_key;
    if (other.m_asColumnIDs == key.m_asColumnIDs && other.m_flagCriterion == key.m_flagCriterion) {
      return i;
    }
  }
  m_aPowerLawEntries.push_back(MakeExponentEntry(frame, settings, columns, std::move(key)));
  return m_aPowerLawEntries.size() - 1;
}

const CGingerbreadColumnContainer::SPowerLawColumnEntry& CGingerbreadColumnContainer::GetSpeedSDShearEntry(
    std::size_t index) const {
  const std::lock_guard lock(m_speedSDShearMutex);
  return *m_aSpeedSDShearEntries.at(index);
}

std::size_t CGingerbreadColumnContainer::GetOrCreateSpeedSDShearColumn(const CVizadivaSettingsWindShear& settings) {
  const CDataFrame& frame = *m_pDataFrame;
  const std::vector<CDataColumn*> columns =
      CDataFrameQuery(&frame).GetColumnsByKeys(settings.m_akColumnsFromWhichToCalculate);
  SShearColumnKey key = MakeKey(settings, columns);

  // Made under the lock: two analyses asking at once must not make two.
  const std::lock_guard lock(m_speedSDShearMutex);
  for (std::size_t i = 0; i < m_aSpeedSDShearEntries.size(); ++i) {
    if (m_aSpeedSDShearEntries[i]->m_key == key) {
      return i;
    }
  }
  m_aSpeedSDShearEntries.push_back(MakeExponentEntry(frame, settings, columns, std::move(key)));
  return m_aSpeedSDShearEntries.size() - 1;
}

}  // namespace aeolyx_engine_lib
