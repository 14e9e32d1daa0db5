// The wind shear window's veer step: the veer unit of the versus choice, or
// the speed and direction profiles behind the hodograph.
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "ui/analysis/dlg_analyze_wind_shear.h"
#include "ui/analysis/wind_shear_choices.h"

namespace ui {
namespace {

// False for a versus choice without a veer unit.
bool GenerateVeerUnit(SWindVeerSet& set, int nVersus, const aeolyx_engine_lib::CDataFrame& frame,
                      const aeolyx_engine_lib::CVizadivaSettingsWindVeer& settings) {
  switch (nVersus) {
    case VS_HEIGHT:
      set.m_profile.Generate(frame, settings);
      return true;
    case VS_MONTH_OF_YEAR:
      set.m_byMonth.Generate(frame, settings);
      return true;
    case VS_HOUR_OF_DAY:
      set.m_byHour.Generate(frame, settings);
      return true;
    case VS_SECTOR:
      set.m_bySector.Generate(frame, settings);
      return true;
    case VS_DATA_COLUMN:
      set.m_byBin.Generate(frame, settings);
      return true;
    case VS_MONTH_AND_HOUR:
      set.m_byMonthAndHour.Generate(frame, settings);
      return true;
    default:
      return false;
  }
}

}  // namespace

void CDlgAnalyzeWindShear::AnalyzeVeer(const aeolyx_engine_lib::CDataFrame& frame) {
  if (m_pSettingsVeer == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CVizadivaSettingsWindVeer& settings = *m_pSettingsVeer;
  if (GetDisplay() == SPEED_AND_DIRECTION_SHEAR) {
    // The speed profile unless unchanged, the directions every time, then
    // the points of both.
    if (m_veer.m_pSpeedProfileSettings == nullptr || !(*m_veer.m_pSpeedProfileSettings == *m_pSettingsSpeed)) {
      m_veer.m_speedProfile.GenerateFromSettings(frame, *m_pSettingsSpeed);
      m_veer.m_pSpeedProfileSettings =
          std::make_unique<aeolyx_engine_lib::CVizadivaSettingsWindShear>(*m_pSettingsSpeed);
      ++m_nUnitRuns;
    }
    m_veer.m_profile.Generate(frame, settings);
    m_veer.m_lastRun.insert_or_assign(VS_HEIGHT, settings);
    m_veer.m_hodograph.Generate(frame, m_veer.m_speedProfile, m_veer.m_profile);
    ++m_nUnitRuns;
    return;
  }
  const int nVersus = GetVersus();
  const auto it = m_veer.m_lastRun.find(nVersus);
  if (it != m_veer.m_lastRun.end() && it->second == settings) {
    return;
  }
  if (GenerateVeerUnit(m_veer, nVersus, frame, settings)) {
    m_veer.m_lastRun.insert_or_assign(nVersus, settings);
    ++m_nUnitRuns;
  }
}

}  // namespace ui
