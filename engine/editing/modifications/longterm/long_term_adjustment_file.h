#pragma once
// A long-term adjustment read from its own settings file, XML or JSON by
// the path's extension.

#include <memory>
#include <string>

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CLongTermAdjustment;

// Fills the adjustment, made by the caller for its workbook, from the
// file's "long_term_adjustment" element. False, after the settings-file
// frame has reported why to the receiver, when the file does not open or
// its content is damaged; the adjustment is then as it was.
// Writes the adjustment's settings as the file's "long_term_adjustment"
// element, JSON when the path ends in ".json", else XML. False, after
// reporting to the receiver, when the file cannot be written.
bool SaveLongTermAdjustmentFile(const std::string& path, const CLongTermAdjustment& adjustment,
                                const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
bool LoadLongTermAdjustmentFile(const std::string& path, CLongTermAdjustment& adjustment,
                                const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

}  // namespace aeolyx_engine_lib
