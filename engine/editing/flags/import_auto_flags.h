#pragma once
// Flags that an import sets at once on the values a logger writes in place
// of data (error codes, icing or tower-shading markers): one flag rule per
// marker value, applied to the new dataset as one modification.

#include <memory>
#include <vector>

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CDataset;
class CFlagManager;
class CModSettingsExecuteFlagRules;
class IModResults;
class IModSettings;

struct SImportAutoFlagValues {
  std::vector<float> m_afInvalidData;
  std::vector<float> m_afIcing;
  std::vector<float> m_afTowerShading;
};

// One rule per value, in order: "Auto-flag Invalid on Import" with the
// manager's invalid-data flag, "Auto-flag Icing on Import" with "Icing",
// "Auto-flag Tower Shading on Import" with the manager's tower-shading
// flag. Each flags, in every visible column, the single steps whose value
// equals its value. Null when there is no value at all.
std::unique_ptr<CModSettingsExecuteFlagRules> CreateImportAutoFlagSettings(const CFlagManager& flags,
                                                                          const SImportAutoFlagValues& values);

// The settings applied to the dataset as a modification made during an
// import (session step 4) through a dataset changer; what it answered.
std::shared_ptr<IModResults> ApplyImportAutoFlags(CDataset& dataset, IModSettings& settings,
                                                  const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

}  // namespace aeolyx_engine_lib
