/*
 * Works out mean shear by direction sector from the shear of each time step, for the whole profile
 * and again for each height pair. Calculate adapts a copy of the settings, generates the overall
 * result, then takes the list of pairs from the frame's shear column and repeats the sector run
 * for each. The Caboodle class runs Calculate over the datasets of a workbook.
 */
#include "engine/analysis/statistics/shear/wind_shear_valmerosa.h"

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/workhorses/gingerbread_column_container.h"
#include "engine/vocabulary/settings/shear_enums.h"

namespace aeolyx_engine_lib {

CVizadivaWindShearProfileBySectorValmerosa::SVizadivaForHeightPair::~SVizadivaForHeightPair() = default;

// The transmitter base is built anew, so the callback state of the source is not passed on.
CVizadivaWindShearProfileBySectorValmerosa::CVizadivaWindShearProfileBySectorValmerosa(
    const CVizadivaWindShearProfileBySectorValmerosa& other)
    : callbacks::CCallbackTransmitter(), m_BySector(other.m_BySector), m_aHeightPairs(other.m_aHeightPairs) {}

// Only the results are assigned; the target keeps its own callback state.
CVizadivaWindShearProfileBySectorValmerosa& CVizadivaWindShearProfileBySectorValmerosa::operator=(
    const CVizadivaWindShearProfileBySectorValmerosa& other) {
  if (&other != this) {
    m_BySector = other.m_BySector;
    m_aHeightPairs = other.m_aHeightPairs;
  }
  return *this;
}

CVizadivaWindShearProfileBySectorValmerosa::~CVizadivaWindShearProfileBySectorValmerosa() = default;

bool CVizadivaWindShearProfileBySectorValmerosa::Calculate(const CDataFrame& frame,
                                                           const CVizadivaSettingsWindShear& settings) {
  // The changes go into a copy, so the caller's settings stay as they were and their own
  // aggregation method has no effect here.
  CVizadivaSettingsWindShear timeSeries(settings);
  timeSeries.m_eShearAggregationMethod = ToCode(EShearAggregationMethod::TIME_SERIES_MEAN);
  timeSeries.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = false;
  timeSeries.m_bEnforceAdditionalFilterCriteria = true;
  m_BySector.GenerateFromSettings(frame, timeSeries);

  CGingerbreadColumnContainer& container = GetGingerbreadColumnContainer(frame);
  const CGingerbreadColumnContainer::SShearColumnEntry& entry =
      container.GetShearEntry(container.GetOrCreateShearColumn(timeSeries));
  // Results of an earlier call are dropped, so the list matches the pairs of this frame.
  m_aHeightPairs.clear();
  m_aHeightPairs.reserve(entry.m_aHeightPairs.size());
  for (std::size_t i = 0; i < entry.m_aHeightPairs.size(); ++i) {
    // Every column is measured; only the time-series shear differs between
    // the pairs.
    CVizadivaSettingsWindShear pair(timeSeries);
    // The index counts within the entry's pairs, which come from these same settings, so result i
    // belongs to pair i.
    pair.m_iSpecificHeightPair = static_cast<std::int32_t>(i);
    SVizadivaForHeightPair& computed = m_aHeightPairs.emplace_back();
    computed.m_BySector.GenerateFromSettings(frame, pair);
    computed.m_fUpperHeight = entry.m_aHeightPairs[i].m_fHighestHeightInMetres;
    computed.m_fLowerHeight = entry.m_aHeightPairs[i].m_fLowestHeightInMetres;
  }
  return true;
}

CVizadivaWindShearProfileBySectorValmerosaCaboodle::~CVizadivaWindShearProfileBySectorValmerosaCaboodle() = default;

bool CVizadivaWindShearProfileBySectorValmerosaCaboodle::GenerateVizadivas(
    const CWorkbook& workbook, const std::vector<std::string>& datasetIDs, const CVizadivaSettingsWindShear& settings) {
  // The directions are looked up first, then the overload below does the work.
  return GenerateVizadivas(workbook, GetDatasetDirections(workbook, datasetIDs, settings), settings);
}

bool CVizadivaWindShearProfileBySectorValmerosaCaboodle::GenerateVizadivas(
    const CWorkbook& workbook, const std::vector<DatasetDirection>& datasets,
    const CVizadivaSettingsWindShear& settings) {
  // The lambda receives the settings as GenerateEntries passes them for the dataset, not the ones
  // given above.
  return GenerateEntries(workbook, datasets, true, settings,
                         [](CVizadivaWindShearProfileBySectorValmerosa& unit, const CDataFrame& frame,
                            const CVizadivaSettingsWindShear& own) { return unit.Calculate(frame, own); });
}

}  // namespace aeolyx_engine_lib
