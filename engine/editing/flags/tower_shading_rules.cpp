/*
 * Binds tower-shading settings to the columns of one frame and returns the resulting rules as
 * values, without writing a flag. The mode picks one of two paths: sensors give sectors with their
 * own date ranges, and any other mode goes through the sensor pairs, whose rules span the whole
 * frame. Entries that are switched off or whose columns the frame lacks are skipped silently, so
 * an empty result is normal.
 */
#include "engine/editing/flags/tower_shading_rules.h"

#include "engine/editing/modifications/flags/mod_settings_flag_tower_shading.h"
#include "engine/editing/modifications/flags/tower_shading_sectors.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"

namespace aeolyx_engine_lib {

std::vector<STowerShadingRuleInstance> CreateTowerShadingRuleInstances(CDataFrame& frame,
                                                                       const CModSettingsFlagTowerShading& settings) {
  std::vector<STowerShadingRuleInstance> rules;
  if (settings.m_iMode == CModSettingsFlagTowerShading::SENSORS) {
    for (const CModSettingsFlagTowerShading::CSensorData& sensor : settings.m_aSensors) {
      CDataColumn* speed = frame.FindColumnByID(sensor.m_idSpeedColumn);
      CDataColumn* direction = frame.FindColumnByID(sensor.m_idDirectionColumn);
      if (!sensor.m_bGenerateFlagRules || speed == nullptr || direction == nullptr) {
        continue;
      }
      for (const SShadedSectorAndDateRange& sector : sensor.GetShadedSectors()) {
        rules.push_back({CFlagRuleInstance(speed, direction, sector.m_fStart, sector.m_fEnd, settings.m_idFlag),
                         sector.m_dateRange});
      }
    }
    return rules;
  }
  // Only the pair path asks for the flag; the sensors path has already returned.
  if (!frame.GetFlagManager().HasFlag(settings.m_idFlag)) {
    return rules;
  }
  const CDateRange whole = frame.GetDateRange();
  for (const auto& pair : settings.m_apSensorPairs) {
    CDataColumn* direction = frame.FindColumnByID(pair->m_idDirectionColumn);
    if (!pair->m_bGenerateFlagRules || direction == nullptr) {
      continue;
    }
    // m_id refers to the pair's own string, so this table must not outlive the iteration. Both
    // rows use the pair's one direction column.
    const struct {
      const std::string& m_id;
      float m_fCentre;
      std::int32_t m_iWidth;
    } anemometers[] = {{pair->m_idSpeedColumnA, pair->m_fSensorAShadedSectorCenter, pair->m_iSensorAShadedSectorWidth},
                       {pair->m_idSpeedColumnB, pair->m_fSensorBShadedSectorCenter, pair->m_iSensorBShadedSectorWidth}};
    for (const auto& anemometer : anemometers) {
      CDataColumn* speed = frame.FindColumnByID(anemometer.m_id);
      // Skips this anemometer alone: with a width of 0 for A and valid values for B, the pair
      // still gives B's rule.
      if (anemometer.m_iWidth <= 0 || !IsShadedSectorCentre(anemometer.m_fCentre) || speed == nullptr) {
        continue;
      }
      const SShadedSector sector = GetShadedSectorAround(anemometer.m_fCentre, static_cast<float>(anemometer.m_iWidth));
      rules.push_back({CFlagRuleInstance(speed, direction, sector.m_fStart, sector.m_fEnd, settings.m_idFlag), whole});
    }
  }
  return rules;
}

}  // namespace aeolyx_engine_lib
