#pragma once
// The datasets a long-term adjustment offers to save on their own: its
// extended dataset, or a copy of its target scaled to the long-term level.
// Each goes alone into a new workbook built here, written by the workbook
// saver; the document's workbook is only read.

#include <memory>
#include <string>

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CLongTermAdjustment;
struct SDatasetScaleSettingsBase;

// False, writing nothing, without an extended dataset; else the saver's
// result.
bool SaveExtendedDatasetAsWorkbook(const CLongTermAdjustment& adjustment, const std::string& path,
                                   const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
// The target's own frame under "<target ID>_Scaled", with its flag set
// completed (the special-purpose flags and a definition for every flag
// its columns carry), its speed (and temperature) mean columns scaled by
// the settings, with the variation the user chose, when the adjustment has
// concurrent data of the quantity (for speed, enough pairs that an
// adjustment is made from them). The scaling reports to the adjustment's
// receiver, the saving to the given one. False, writing nothing, without
// the target frame or for monthly factors that are not twelve
// ("ERROR_FAILED_TO_MODIFY_DATASET"); else the saver's result.
bool SaveScaledDatasetAsWorkbook(const CLongTermAdjustment& adjustment, const SDatasetScaleSettingsBase& settings,
                                 const std::string& path,
                                 const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

}  // namespace aeolyx_engine_lib
