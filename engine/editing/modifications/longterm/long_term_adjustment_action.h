#pragma once
// What a long-term adjustment's settings file asks to be done with the
// result: scale the on-site dataset with the scale settings, or export
// the extended dataset to a file.

#include <cstdint>
#include <map>
#include <string>

#include "engine/editing/modifications/longterm/dataset_scale_settings.h"

namespace aeolyx_engine_lib {

struct SAction {
  enum EType : std::int32_t { SCALE_ONSITE_DATASET = 0, EXPORT_EXTENDED_DATASET = 1 };

  SAction() = default;
  SAction(const SAction&) = default;
  SAction& operator=(const SAction&) = default;
  virtual ~SAction();

  EType m_eType = SCALE_ONSITE_DATASET;
  std::string m_sExportFilename;
  SDatasetScaleSettingsBase m_scaleSettings;
  std::map<EType, std::string> m_mapTypeNames{{SCALE_ONSITE_DATASET, "SCALE_ONSITE_DATASET"},
                                              {EXPORT_EXTENDED_DATASET, "EXPORT_EXTENDED_DATASET"}};
};

}  // namespace aeolyx_engine_lib
