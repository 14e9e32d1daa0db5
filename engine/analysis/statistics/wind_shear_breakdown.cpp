#include "engine/analysis/statistics/wind_shear_breakdown.h"

#include "engine/analysis/statistics/vizadiva_settings_wind_shear.h"
#include "engine/model/data_frame.h"
#include "engine/model/data_frame_query.h"
#include "engine/model/data_column.h"
#include "engine/model/dataset.h"
#include "engine/model/filter_criteria.h"
#include "engine/model/filtered_segment_chain.h"
#include "engine/model/segment_chain_split.h"
#include "engine/model/workbook.h"
#include "engine/vocabulary/measurement_codes.h"

namespace aeolyx_engine_lib {
std::string GetShearStatusText(const CVizadivaSettingsWindShear& settings, const std::string& division) {
  const std::string prefix = division.empty() ? "Analyzing " : "Analyzing " + division + " ";
  return prefix + (settings.m_eColumnSubtype == ToCode(EMeasurementSubtype::SD) ? "SD shear" : "shear");
}

CVizadivaSettingsWindShear LimitToChain(const CVizadivaSettingsWindShear& settings, const CSegmentChain& chain) {
  CVizadivaSettingsWindShear limited(settings);
  limited.m_FilterCriteria.SetSegmentChain(chain);
  return limited;
}

void RemoveSectorCriteria(CVizadivaSettingsWindShear& settings) {
  settings.m_FilterCriteria.m_sectorCriteria.m_aSectors.clear();
}

void SetFilterMonth(CVizadivaSettingsWindShear& settings, std::int64_t month) {
  settings.m_FilterCriteria.GetTimeCriterionForChange().SetMonth(month);
}

void SetFilterYear(CVizadivaSettingsWindShear& settings, std::int64_t year) {
  settings.m_FilterCriteria.GetTimeCriterionForChange().SetYear(year);
}

void SetFilterHour(CVizadivaSettingsWindShear& settings, std::int64_t hour) {
  settings.m_FilterCriteria.GetTimeCriterionForChange().SetHour(hour);
}

CVizadivaWindShearProfile MakeShearProfile(const CDataFrame& frame, const ShearColumnPairs& pairs,
                                           const CVizadivaSettingsWindShear& settings,
                                           const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  CVizadivaWindShearProfile profile;
  profile.Clear();
  profile.SetCallbackReceiver(receiver);
  profile.Generate(frame, pairs, settings);
  return profile;
}

float GetPowerLawExponentOr(const CVizadivaWindShearProfile& profile, float fallback) {
  return profile.HasValidShearParameters() ? profile.GetShearParameters().m_fParameter : fallback;
}

float GetRoughnessLengthOr(const CVizadivaWindShearProfile& profile, float fallback) {
  return profile.AreShearParametersValid() ? profile.LookUpShearParameters().m_fParameter : fallback;
}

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

bool SplitByDirectionSectors(const CDataFrame& frame, const TriKey& directionColumn, const CFilterCriteria& filter,
                             std::uint64_t sectors, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver,
                             CSegmentChain& withDirection, std::vector<CSegmentChain>& sectorChains) {
  // The direction column's steps in the filter's period with its flags,
  // split in one pass into those with a direction from 0 up to but
  // excluding 360 and their sectors. The value conditions are left to the
  // profiles, which apply the whole filter to their division's steps: so no
  // pass over the record tests them for the split alone.
  CFilterCriteria withoutConditions(filter);
  withoutConditions.ClearDataCriteria();
  withoutConditions.m_sectorCriteria.m_aSectors.clear();
  CSegmentChain filtered;
  const CDataColumn* column = nullptr;
  if (CDataFrameQuery(&frame).AreKeysOfThisDataset({directionColumn})) {
    filtered = GetFilteredSegmentChain(frame, {directionColumn.m_sColumnID}, withoutConditions, receiver);
    column = frame.FindColumnByID(directionColumn.m_sColumnID);
  } else {
    const CWorkbook* workbook = frame.GetDataset() != nullptr ? frame.GetDataset()->m_pWorkbook : nullptr;
    if (workbook == nullptr) {
      return false;
    }
    filtered = GetFilteredSegmentChainForKeys(*workbook, {directionColumn}, withoutConditions, receiver);
    column = workbook->GetResampledDataColumn(directionColumn, filtered);
  }
  if (column == nullptr) {
    withDirection = CSegmentChain(static_cast<const ITimeContext&>(filtered));
    sectorChains.clear();
    return true;
  }
  SplitSegmentChainByDirection(*column, filtered, sectors, withDirection, sectorChains);
  return true;
}

}  // namespace aeolyx_engine_lib
