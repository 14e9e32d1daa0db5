#pragma once
// The export dialog's settings files: one page's export settings in an XML
// settings document, or in JSON when the path's extension says "json" (in
// any letter case).

#include <memory>
#include <string>

namespace aeolyx_engine_lib {
struct SFileExportSettings;
}

namespace callbacks {
class ICallbackReceiver;
}

namespace ui {

// False when the file could not be written.
bool SaveExportSettingsFile(const std::string& path, const aeolyx_engine_lib::SFileExportSettings& settings,
                            const std::shared_ptr<callbacks::ICallbackReceiver>& receiver = {});
// The file is read into scratch settings first: `settings` changes only
// when the whole file read.
bool LoadExportSettingsFile(const std::string& path, aeolyx_engine_lib::SFileExportSettings& settings,
                            const std::shared_ptr<callbacks::ICallbackReceiver>& receiver = {});

}  // namespace ui
