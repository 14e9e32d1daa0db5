#pragma once
// The wind shear window's units of the direction change with height (veer)
// and of the mean speed and direction together (the hodograph) of one
// dataset, with the plots that show them.

#include <map>
#include <memory>

#include "engine/analysis/statistics/profiles/vizadiva_hodograph_data.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/statistics/profiles/wind_veer_breakdowns.h"
#include "engine/analysis/statistics/profiles/wind_veer_profile.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"

namespace ui {

class CPlotHodograph;
class CPlotWindVeerByBin;
class CPlotWindVeerByHour;
class CPlotWindVeerByMonth;
class CPlotWindVeerByMonthAndHour;
class CPlotWindVeerBySector;
class CPlotWindVeerProfile;

struct SWindVeerSet {
  aeolyx_engine_lib::CVizadivaWindVeerProfile m_profile;
  aeolyx_engine_lib::CVizadivaWindVeerProfileByMonth m_byMonth;
  aeolyx_engine_lib::CVizadivaWindVeerProfileByHour m_byHour;
  aeolyx_engine_lib::CVizadivaWindVeerProfileBySector m_bySector;
  aeolyx_engine_lib::CVizadivaWindVeerProfileByBin m_byBin;
  aeolyx_engine_lib::CVizadivaWindVeerProfileByMonthAndHour m_byMonthAndHour;
  // The settings each veer unit last ran on, by versus choice.
  std::map<int, aeolyx_engine_lib::CVizadivaSettingsWindVeer> m_lastRun;

  // The speed profile beside the directions, with the settings it last ran
  // on, and the points of both.
  aeolyx_engine_lib::CVizadivaWindShearProfile m_speedProfile;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaSettingsWindShear> m_pSpeedProfileSettings;
  aeolyx_engine_lib::CVizadivaHodographData m_hodograph;

  CPlotWindVeerProfile* m_pPlotProfile = nullptr;
  CPlotWindVeerByMonth* m_pPlotByMonth = nullptr;
  CPlotWindVeerByHour* m_pPlotByHour = nullptr;
  CPlotWindVeerBySector* m_pPlotBySector = nullptr;
  CPlotWindVeerByBin* m_pPlotByBin = nullptr;
  CPlotWindVeerByMonthAndHour* m_pPlotByMonthAndHour = nullptr;
  CPlotHodograph* m_pPlotHodograph = nullptr;
};

}  // namespace ui
