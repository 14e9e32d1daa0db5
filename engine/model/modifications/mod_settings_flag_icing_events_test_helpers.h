#pragma once
// Icing settings for tests and benchmarks: a dataset's columns "T" and
// "RH", the flags "Ice formation" and "Ice presence" (both applied), and
// the columns of that dataset to flag. Tests only.

#include <string>
#include <vector>

#include "engine/model/modifications/mod_settings_flag_icing_events.h"

namespace aeolyx_engine_lib::testing {

inline CModSettingsFlagIcingEvents MakeIcingSettings(const std::string& datasetID,
                                                     const std::vector<std::string>& columnsToFlag) {
  CModSettingsFlagIcingEvents settings;
  settings.m_idDataset = datasetID;
  settings.m_kTemperatureColumn = TriKey(datasetID, "", "T");
  settings.m_kRelativeHumidityColumn = TriKey(datasetID, "", "RH");
  settings.m_idIceFormationFlag = "Ice formation";
  settings.m_idIcePresenceFlag = "Ice presence";
  settings.m_bApplyIcePresenceFlag = true;
  for (const std::string& column : columnsToFlag) {
    settings.m_akColumnsToFlag.push_back(TriKey(datasetID, "", column));
  }
  return settings;
}

}  // namespace aeolyx_engine_lib::testing
