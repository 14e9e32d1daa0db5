/*
 * Saves the settings of a long-term adjustment to a text archive and loads them back. Each
 * function gives the shared settings-file routine one callback for XML and one for JSON, and
 * passes on its success or failure. Both take the root element's name from the adjustment itself,
 * so a saved file is looked up under the name it was written with.
 */
#include "engine/editing/modifications/longterm/long_term_adjustment_file.h"

#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_settings_file.h"
#include "engine/foundation/archives/xml_settings_file.h"

namespace aeolyx_engine_lib {

bool SaveLongTermAdjustmentFile(const std::string& path, const CLongTermAdjustment& adjustment,
                                const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  return SaveTextArchiveFile(
      path, adjustment.GetElementName(), [&](cereal::XMLOutputArchive& ar) { WriteSettingsXML(adjustment, ar); },
      [&](cereal::JSONOutputArchive& ar) { WriteSettingsJSON(adjustment, ar); }, receiver);
}

bool LoadLongTermAdjustmentFile(const std::string& path, CLongTermAdjustment& adjustment,
                                const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  return LoadTextArchiveFile(
      path, adjustment.GetElementName(), [&](cereal::XMLInputArchive& ar) { ReadSettingsXML(adjustment, ar); },
      [&](cereal::JSONInputArchive& ar) { ReadSettingsJSON(adjustment, ar); }, receiver);
}

}  // namespace aeolyx_engine_lib
