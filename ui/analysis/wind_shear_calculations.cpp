// The wind shear window's calculation step: the one unit of the current
// choice, on the settings the controls were read into.
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/settings/shear_enums.h"
#include "ui/analysis/dlg_analyze_wind_shear.h"
#include "widgets/status/popup_status.h"
#include "ui/analysis/wind_shear_choices.h"
#include "widgets/combos/combo_box_of_datasets.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaSettingsWindShear;
using aeolyx_engine_lib::EShearAggregationMethod;
using aeolyx_engine_lib::ToCode;
// The pop-up that shows a unit's progress; empty for a unit whose progress
// is not shown.
using Receiver = std::weak_ptr<callbacks::ICallbackReceiver>;

template <class TUnit>
TUnit& Reporting(TUnit& unit, const Receiver& receiver) {
  unit.SetCallbackReceiver(receiver);
  return unit;
}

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
                      const CVizadivaSettingsWindShear& settings, const Receiver& receiver) {
  switch (nVersus) {
    case VS_HEIGHT:
      Reporting(set.m_caboodle, receiver).GenerateVizadivas(workbook, settings);
      break;
    case VS_MONTH_OF_YEAR:
      Reporting(set.m_byMonthOfYearCaboodle, receiver).GenerateVizadivas(workbook, settings);
      break;
    case VS_MONTH_OF_DATASET:
      Reporting(set.m_byMonthOfDatasetCaboodle, receiver).GenerateVizadivas(workbook, settings);
      break;
    case VS_HOUR_OF_DAY:
      Reporting(set.m_byHourCaboodle, receiver).GenerateVizadivas(workbook, settings);
      break;
    default:
      Reporting(set.m_bySectorCaboodle, receiver).GenerateVizadivas(workbook, settings);
      break;
  }
}

// The two-height layers of one dataset side by side.
void GenerateLayers(SWindShearSet& set, int nVersus, const aeolyx_engine_lib::CDataFrame& frame,
                    const CVizadivaSettingsWindShear& settings, const Receiver& receiver) {
  switch (nVersus) {
    case VS_HEIGHT:
      Reporting(set.m_caboodle, receiver).GenerateVizadivasForCombinations(frame, settings);
      break;
    case VS_MONTH_OF_YEAR:
      Reporting(set.m_byMonthOfYearCaboodle, receiver).GenerateVizadivasForCombinations(frame, settings);
      break;
    case VS_MONTH_OF_DATASET:
      Reporting(set.m_byMonthOfDatasetCaboodle, receiver).GenerateVizadivasForCombinations(frame, settings);
      break;
    default:
      Reporting(set.m_byHourCaboodle, receiver).GenerateVizadivasForCombinations(frame, settings);
      break;
  }
}

// Across the datasets: the speeds' entries with their height pairs; the
// speed deviations' on a copy of their own settings, so that their display
// shows deviations.
void GenerateValmerosaCaboodle(SWindShearSet& set, bool bSD, const aeolyx_engine_lib::CWorkbook& workbook,
                               const std::vector<std::string>& datasetIDs, const CVizadivaSettingsWindShear& settings,
                               const Receiver& receiver) {
  const CVizadivaSettingsWindShear copy = MakeTimeSeriesMeanSettings(settings);
  if (bSD) {
    Reporting(set.m_bySectorTimeSeriesCaboodle, receiver).GenerateVizadivas(workbook, datasetIDs, copy);
  } else {
    Reporting(set.m_bySectorValmerosaCaboodle, receiver).GenerateVizadivas(workbook, datasetIDs, copy);
  }
}

void GenerateUnit(SWindShearSet& set, int nVersus, const aeolyx_engine_lib::CDataFrame& frame,
                  const CVizadivaSettingsWindShear& settings, const Receiver& receiver) {
  switch (nVersus) {
    case VS_HEIGHT:
      Reporting(set.m_profile, receiver).GenerateFromSettings(frame, settings);
      break;
    case VS_MONTH_OF_YEAR:
      Reporting(set.m_byMonthOfYear, receiver).GenerateFromSettings(frame, settings);
      break;
    case VS_MONTH_OF_DATASET:
      Reporting(set.m_byMonthOfDataset, receiver).Generate(frame, settings);
      break;
    case VS_HOUR_OF_DAY:
      Reporting(set.m_byHour, receiver).GenerateFromSettings(frame, settings);
      break;
    case VS_SECTOR:
      Reporting(set.m_bySector, receiver).GenerateFromSettings(frame, settings);
      break;
    case VS_DATA_COLUMN:
      Reporting(set.m_byBin, receiver).Generate(frame, settings);
      break;
    case VS_DATA_COLUMN_AND_SECTOR:
      Reporting(set.m_byBinAndSector, receiver).Generate(frame, settings);
      break;
    case VS_MONTH_AND_HOUR:
      Reporting(set.m_byMonthAndHour, receiver).Generate(frame, settings);
      break;
    case VS_YEAR_AND_MONTH:
      Reporting(set.m_byYearAndMonth, receiver).Generate(frame, settings);
      break;
    case VS_SECTOR_AND_MONTH:
      Reporting(set.m_bySectorAndMonth, receiver).Generate(frame, settings);
      break;
    default:
      Reporting(set.m_bySectorAndHour, receiver).Generate(frame, settings);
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
  if (m_pSettingsSpeed == nullptr || m_pSettingsSpeedSD == nullptr || m_pWorkbook->GetDatasetIDs(false).empty()) {
    return;
  }
  // The units' progress shows in a pop-up, gone when they are done (also
  // when one throws).
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, std::string(), false, 50);
  pStatus->SetStatusText("Analyzing shear...", false);
  const Receiver receiver = pStatus;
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
      Reporting(m_shearAndSpeedByHour, receiver).Generate(*pFrame, *m_pSettingsSpeed);
      ++m_nUnitRuns;
    }
    return;
  }
  if (nDisplay == SPEED_SHEAR_BY_LAYER && !IsAcrossDatasets()) {
    // The two-height layers the user checked, computed every time.
    if (const aeolyx_engine_lib::CDataFrame* pFrame =
            aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID())) {
      GenerateLayers(m_aSets[0], nVersus, *pFrame, *m_pSettingsSpeed, receiver);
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
                                bSD ? *m_pSettingsSpeedSD : *m_pSettingsSpeed, receiver);
      ++m_nUnitRuns;
    } else if (nVersus <= VS_SECTOR) {
      GenerateCaboodle(set, nVersus, *m_pWorkbook, bSD ? *m_pSettingsSpeedSD : *m_pSettingsSpeed, receiver);
      ++m_nUnitRuns;
    }
    return;
  }
  const aeolyx_engine_lib::CDataFrame* pFrame =
      aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID());
  if (pFrame == nullptr) {
    return;
  }
  // Of one dataset the speed deviations show the progress of their two-way
  // breakdowns only, the speeds all but that of the hourly time-series mean.
  const Receiver shown = (bSD ? nVersus >= VS_DATA_COLUMN_AND_SECTOR && nVersus <= VS_SECTOR_AND_HOUR
                              : nVersus != VS_SECTOR_AND_HOUR_VALMEROSA)
                             ? receiver
                             : Receiver();
  if (nVersus == VS_SECTOR_VALMEROSA) {
    // Computed every time.
    Reporting(set.m_bySectorValmerosa, shown)
        .Calculate(*pFrame, bSD ? MakeBreakdownSettingsSD(*m_pSettingsSpeedSD) : *m_pSettingsSpeed);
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
  GenerateUnit(set, nUnit, *pFrame, settings, shown);
  set.m_lastRun.insert_or_assign(nUnit, settings);
  ++m_nUnitRuns;
}

}  // namespace ui
