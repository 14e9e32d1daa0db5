#pragma once
// One of the wind shear window's two sets of units, the mean speed shear or
// the speed deviation shear: the profile against height and its breakdowns
// of one dataset, the side-by-side entries across datasets, and the plots
// that show them.

#include <map>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_bin.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_calendar.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_hour.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector_and_time.h"
#include "engine/analysis/statistics/shear/wind_shear_valmerosa.h"

namespace ui {

class CPlotWindShearByBin;
class CPlotWindShearByBinAndSector;
class CPlotWindShearByHour;
class CPlotWindShearByMonthAndHour;
class CPlotWindShearByMonthOfDataset;
class CPlotWindShearByMonthOfYear;
class CPlotWindShearBySector;
class CPlotWindShearBySectorAndHour;
class CPlotWindShearBySectorAndMonth;
class CPlotWindShearByYearAndMonth;
class CPlotWindShearProfile;
class CPlotWindShearProfileByMonthOfYear;

struct SWindShearSet {
  aeolyx_engine_lib::CVizadivaWindShearProfile m_profile;
  aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYear m_byMonthOfYear;
  aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDataset m_byMonthOfDataset;
  aeolyx_engine_lib::CVizadivaWindShearProfileByHour m_byHour;
  aeolyx_engine_lib::CVizadivaWindShearProfileBySector m_bySector;
  aeolyx_engine_lib::CVizadivaWindShearProfileByBin m_byBin;
  aeolyx_engine_lib::CVizadivaWindShearProfileByBinAndSector m_byBinAndSector;
  aeolyx_engine_lib::CVizadivaWindShearProfileByMonthAndHour m_byMonthAndHour;
  aeolyx_engine_lib::CVizadivaWindShearProfileByYearAndMonth m_byYearAndMonth;
  aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndMonth m_bySectorAndMonth;
  aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndHour m_bySectorAndHour;
  // The sector breakdowns of the time-series mean shear with the veer and
  // every-sensor exclusions.
  aeolyx_engine_lib::CVizadivaWindShearProfileBySectorValmerosa m_bySectorValmerosa;
  aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndHourValmerosa m_bySectorAndHourValmerosa;
  aeolyx_engine_lib::CVizadivaWindShearProfileCaboodle m_caboodle;
  aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYearCaboodle m_byMonthOfYearCaboodle;
  aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDatasetCaboodle m_byMonthOfDatasetCaboodle;
  aeolyx_engine_lib::CVizadivaWindShearProfileByHourCaboodle m_byHourCaboodle;
  aeolyx_engine_lib::CVizadivaWindShearProfileBySectorCaboodle m_bySectorCaboodle;
  // Across datasets, of the time-series mean shear: the speeds' with their
  // height pairs, the speed deviations' as plain sector entries.
  aeolyx_engine_lib::CVizadivaWindShearProfileBySectorValmerosaCaboodle m_bySectorValmerosaCaboodle;
  aeolyx_engine_lib::CVizadivaWindShearProfileBySectorCaboodle m_bySectorTimeSeriesCaboodle;
  // The settings each unit of one dataset last ran on, by the versus choice
  // that runs it (the monthly profiles side by side share the month
  // breakdown's): a run on equal settings is skipped.
  std::map<int, aeolyx_engine_lib::CVizadivaSettingsWindShear> m_lastRun;

  CPlotWindShearProfile* m_pPlotProfile = nullptr;
  CPlotWindShearByMonthOfYear* m_pPlotByMonthOfYear = nullptr;
  CPlotWindShearByMonthOfDataset* m_pPlotByMonthOfDataset = nullptr;
  CPlotWindShearByHour* m_pPlotByHour = nullptr;
  CPlotWindShearBySector* m_pPlotBySector = nullptr;
  CPlotWindShearByBin* m_pPlotByBin = nullptr;
  CPlotWindShearByBinAndSector* m_pPlotByBinAndSector = nullptr;
  CPlotWindShearByMonthAndHour* m_pPlotByMonthAndHour = nullptr;
  CPlotWindShearByYearAndMonth* m_pPlotByYearAndMonth = nullptr;
  CPlotWindShearBySectorAndMonth* m_pPlotBySectorAndMonth = nullptr;
  CPlotWindShearBySectorAndHour* m_pPlotBySectorAndHour = nullptr;
  CPlotWindShearProfileByMonthOfYear* m_pPlotProfileByMonthOfYear = nullptr;
};

}  // namespace ui
