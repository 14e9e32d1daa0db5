// The wind shear window's calculation step: the one unit of the current
// choice, on the settings the controls were read into.
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/settings/shear_enums.h"
#include "ui/analysis/dlg_analyze_wind_shear.h"
#include "ui/analysis/wind_shear_choices.h"
#include "ui/common/combos/combo_box_of_datasets.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaSettingsWindShear;
using aeolyx_engine_lib::EShearAggregationMethod;
using aeolyx_engine_lib::ToCode;

// The speed deviations' breakdowns average their profiles: the method of
// moments profile is taken as the plain mean there.
CVizadivaSettingsWindShear MakeBreakdownSettingsSD(const CVizadivaSettingsWindShear& settings) {
  CVizadivaSettingsWindShear copy(settings);
  if (copy.m_eShearAggregationMethod == ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MOMM)) {
    copy.m_eShearAggregationMethod = ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MEAN);
  }
  return copy;
}

// The sector breakdowns of the time-series mean shear run on the time-series
// mean, without the minimum speed at the target height.
CVizadivaSettingsWindShear MakeTimeSeriesMeanSettings(const CVizadivaSettingsWindShear& settings) {
  CVizadivaSettingsWindShear copy(settings);
  copy.m_eShearAggregationMethod = ToCode(EShearAggregationMethod::TIME_SERIES_MEAN);
  copy.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = false;
  return copy;
}

// Across datasets: the entries of every dataset, run every time.
void GenerateCaboodle(SWindShearSet& set, int nVersus, const aeolyx_engine_lib::CWorkbook& workbook,
                      const CVizadivaSettingsWindShear& settings) {
  switch (nVersus) {
    case VS_HEIGHT:
      set.m_caboodle.GenerateVizadivas(workbook, settings);
      break;
    case VS_MONTH_OF_YEAR:
      set.m_byMonthOfYearCaboodle.GenerateVizadivas(workbook, settings);
      break;
    case VS_MONTH_OF_DATASET:
      set.m_byMonthOfDatasetCaboodle.GenerateVizadivas(workbook, settings);
      break;
    case VS_HOUR_OF_DAY:
      set.m_byHourCaboodle.GenerateVizadivas(workbook, settings);
      break;
    default:
      set.m_bySectorCaboodle.GenerateVizadivas(workbook, settings);
      break;
  }
}

// The two-height layers of one dataset side by side.
void GenerateLayers(SWindShearSet& set, int nVersus, const aeolyx_engine_lib::CDataFrame& frame,
                    const CVizadivaSettingsWindShear& settings) {
  switch (nVersus) {
    case VS_HEIGHT:
      set.m_caboodle.GenerateVizadivasForCombinations(frame, settings);
      break;
    case VS_MONTH_OF_YEAR:
      set.m_byMonthOfYearCaboodle.GenerateVizadivasForCombinations(frame, settings);
      break;
    case VS_MONTH_OF_DATASET:
      set.m_byMonthOfDatasetCaboodle.GenerateVizadivasForCombinations(frame, settings);
      break;
    default:
      set.m_byHourCaboodle.GenerateVizadivasForCombinations(frame, settings);
      break;
  }
}

// Across the datasets: the speeds' entries with their height pairs; the
// speed deviations' on a copy of their own settings, so that their display
// shows deviations.
void GenerateValmerosaCaboodle(SWindShearSet& set, bool bSD, const aeolyx_engine_lib::CWorkbook& workbook,
                               const std::vector<std::string>& datasetIDs, const CVizadivaSettingsWindShear& settings) {
  const CVizadivaSettingsWindShear copy = MakeTimeSeriesMeanSettings(settings);
  if (bSD) {
    set.m_bySectorTimeSeriesCaboodle.GenerateVizadivas(workbook, datasetIDs, copy);
  } else {
    set.m_bySectorValmerosaCaboodle.GenerateVizadivas(workbook, datasetIDs, copy);
  }
}

void GenerateUnit(SWindShearSet& set, int nVersus, const aeolyx_engine_lib::CDataFrame& frame,
                  const CVizadivaSettingsWindShear& settings) {
  switch (nVersus) {
    case VS_HEIGHT:
      set.m_profile.GenerateFromSettings(frame, settings);
      break;
    case VS_MONTH_OF_YEAR:
      set.m_byMonthOfYear.GenerateFromSettings(frame, settings);
      break;
    case VS_MONTH_OF_DATASET:
      set.m_byMonthOfDataset.Generate(frame, settings);
      break;
    case VS_HOUR_OF_DAY:
      set.m_byHour.GenerateFromSettings(frame, settings);
      break;
    case VS_SECTOR:
      set.m_bySector.GenerateFromSettings(frame, settings);
      break;
    case VS_DATA_COLUMN:
      set.m_byBin.Generate(frame, settings);
      break;
    case VS_DATA_COLUMN_AND_SECTOR:
      set.m_byBinAndSector.Generate(frame, settings);
      break;
    case VS_MONTH_AND_HOUR:
      set.m_byMonthAndHour.Generate(frame, settings);
      break;
    case VS_YEAR_AND_MONTH:
      set.m_byYearAndMonth.Generate(frame, settings);
      break;
    case VS_SECTOR_AND_MONTH:
      set.m_bySectorAndMonth.Generate(frame, settings);
      break;
    default:
      set.m_bySectorAndHour.Generate(frame, settings);
      break;
  }
}

// The choice whose unit serves the versus choice (the sector-and-hour
// breakdown of the time-series mean has the plain hourly profiles beside it).
int GetUnitVersus(int nVersus) {
  switch (nVersus) {
    case VS_HEIGHT_AND_MONTH:
      return VS_MONTH_OF_YEAR;
    case VS_SECTOR_AND_HOUR_VALMEROSA:
      return VS_HOUR_OF_DAY;
    default:
      return nVersus;
  }
}

}  // namespace

const CVizadivaSettingsWindShear* CDlgAnalyzeWindShear::GetLastRunSettings(bool bSD, int nVersus) const {
  const SWindShearSet& set = GetSet(bSD);
  const auto it = set.m_lastRun.find(GetUnitVersus(nVersus));
  return it != set.m_lastRun.end() ? &it->second : nullptr;
}

void CDlgAnalyzeWindShear::AnalyzeShear() {
  if (m_pSettingsSpeed == nullptr || m_pSettingsSpeedSD == nullptr) {
    return;
  }
  const int nDisplay = GetDisplay();
  const int nVersus = GetVersus();
  if ((nDisplay == DIRECTION_SHEAR || nDisplay == SPEED_AND_DIRECTION_SHEAR) && !IsAcrossDatasets()) {
    if (const aeolyx_engine_lib::CDataFrame* pFrame =
            aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID())) {
      AnalyzeVeer(*pFrame);
    }
    return;
  }
  if (IsWindShearFrequencyDisplay(nDisplay)) {
    // Computed every time from the generated series, made once.
    AnalyzeFrequency();
    return;
  }
  if (nDisplay == SHEAR_AND_SPEED_BY_HOUR && !IsAcrossDatasets()) {
    // Computed every time.
    if (const aeolyx_engine_lib::CDataFrame* pFrame =
            aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID())) {
      m_shearAndSpeedByHour.Generate(*pFrame, *m_pSettingsSpeed);
      ++m_nUnitRuns;
    }
    return;
  }
  if (nDisplay == SPEED_SHEAR_BY_LAYER && !IsAcrossDatasets()) {
    // The two-height layers the user checked, computed every time.
    if (const aeolyx_engine_lib::CDataFrame* pFrame =
            aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID())) {
      GenerateLayers(m_aSets[0], nVersus, *pFrame, *m_pSettingsSpeed);
      ++m_nUnitRuns;
    }
    return;
  }
  if ((nDisplay != SPEED_SHEAR && nDisplay != SPEED_SD_SHEAR) || nVersus < VS_HEIGHT ||
      nVersus > VS_SECTOR_AND_HOUR_VALMEROSA) {
    return;
  }
  const bool bSD = nDisplay == SPEED_SD_SHEAR;
  SWindShearSet& set = m_aSets[bSD ? 1 : 0];
  if (IsAcrossDatasets()) {
    if (nVersus == VS_SECTOR_VALMEROSA) {
      GenerateValmerosaCaboodle(set, bSD, *m_pWorkbook, GetDatasetIDsForCombo(),
                                bSD ? *m_pSettingsSpeedSD : *m_pSettingsSpeed);
      ++m_nUnitRuns;
    } else if (nVersus <= VS_SECTOR) {
      GenerateCaboodle(set, nVersus, *m_pWorkbook, bSD ? *m_pSettingsSpeedSD : *m_pSettingsSpeed);
      ++m_nUnitRuns;
    }
    return;
  }
  const aeolyx_engine_lib::CDataFrame* pFrame =
      aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID());
  if (pFrame == nullptr) {
    return;
  }
  if (nVersus == VS_SECTOR_VALMEROSA) {
    // Computed every time.
    set.m_bySectorValmerosa.Calculate(*pFrame, bSD ? MakeBreakdownSettingsSD(*m_pSettingsSpeedSD) : *m_pSettingsSpeed);
    ++m_nUnitRuns;
    return;
  }
  if (nVersus == VS_SECTOR_AND_HOUR_VALMEROSA) {
    // Every time, then the plain hourly profiles beside it unless unchanged.
    set.m_bySectorAndHourValmerosa.Generate(*pFrame, *m_pSettingsSpeed);
    ++m_nUnitRuns;
  }
  // Against height the speed deviations keep their own method.
  const CVizadivaSettingsWindShear settings = !bSD                   ? *m_pSettingsSpeed
                                              : nVersus == VS_HEIGHT ? *m_pSettingsSpeedSD
                                                                     : MakeBreakdownSettingsSD(*m_pSettingsSpeedSD);
  // A unit whose last settings equal these holds their results already.
  const int nUnit = GetUnitVersus(nVersus);
  const auto it = set.m_lastRun.find(nUnit);
  if (it != set.m_lastRun.end() && it->second == settings) {
    return;
  }
  GenerateUnit(set, nUnit, *pFrame, settings);
  set.m_lastRun.insert_or_assign(nUnit, settings);
  ++m_nUnitRuns;
}

}  // namespace ui
