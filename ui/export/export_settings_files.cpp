/*
 * Writes export settings to a file and reads them back through the engine's text archives; saving
 * lets exceptions through to the caller, while loading turns standard ones into false.
 */
#include "ui/export/export_settings_files.h"

#include <exception>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/export/export_settings.h"

namespace ui {

bool SaveExportSettingsFile(const std::string& path, const aeolyx_engine_lib::SFileExportSettings& settings,
                            const std::shared_ptr<callbacks::ICallbackReceiver>& receiver) {
  return aeolyx_engine_lib::SaveTextArchiveFile(path, settings, receiver);
}

bool LoadExportSettingsFile(const std::string& path, aeolyx_engine_lib::SFileExportSettings& settings,
                            const std::shared_ptr<callbacks::ICallbackReceiver>& receiver) {
  aeolyx_engine_lib::SFileExportSettings read;
  // A failed read shows as false or as an exception; both end as false, so callers need one test.
  try {
    if (!aeolyx_engine_lib::LoadTextArchiveFile(path, read, receiver)) {
      return false;
    }
  } catch (const std::exception&) {
    // A file that names no export kind, or one the archives cannot read.
    return false;
  }
  settings = std::move(read);
  return true;
}

}  // namespace ui
