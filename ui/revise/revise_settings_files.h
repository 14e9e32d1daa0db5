#pragma once
// The settings-file buttons of the Revise dialogs: export asks for a path
// and writes the dialog's settings object there; import asks for a file
// and reads a fresh object from it, which the dialog takes over only when
// reading succeeded. XML or JSON follows the chosen path's extension. The
// engine's readers bound what they read; nothing read names a path.

#include <functional>
#include <optional>
#include <string>

#include "engine/foundation/archives/xml_settings_file.h"

namespace ui {

class CDlgRevise;

// What a dialog's settings files are called and what the user is told.
struct SReviseSettingsFileKind {
  std::string strTopic;  // of the default file name: "ScaleAndOffset"
  bool bOffersJson = false;
  std::string strImportFailure = "Unable to import file.";
  std::string strExportFailure = "Failed to export file.";
};

// "XML Files (*.xml)|*.xml|..." with JSON when the kind offers it.
std::string GetReviseSettingsFileFilter(const SReviseSettingsFileKind& kind);

// The save dialog, then the writer on the chosen path; the failure
// sentence when the writer fails. False when nothing was written.
bool ExportReviseSettingsFile(CDlgRevise& dialog, const SReviseSettingsFileKind& kind,
                              const std::function<bool(const std::string& path)>& write);
// The open dialog, then the reader on the chosen path; the failure
// sentence when the reader fails. False when nothing was read.
bool ImportReviseSettingsFile(CDlgRevise& dialog, const SReviseSettingsFileKind& kind,
                              const std::function<bool(const std::string& path)>& read);

// The same for the engine's text-archive settings classes.
template <class T>
bool ExportTextArchiveSettings(CDlgRevise& dialog, const SReviseSettingsFileKind& kind, const T& settings) {
  return ExportReviseSettingsFile(dialog, kind, [&settings](const std::string& path) {
    return aeolyx_engine_lib::SaveTextArchiveFile(path, settings, {});
  });
}
// A default object read from the file; none when the user cancelled or
// reading failed (a partly read object is thrown away).
template <class T>
std::optional<T> ImportTextArchiveSettings(CDlgRevise& dialog, const SReviseSettingsFileKind& kind) {
  T loaded;
  if (!ImportReviseSettingsFile(dialog, kind, [&loaded](const std::string& path) {
        return aeolyx_engine_lib::LoadTextArchiveFile(path, loaded, {});
      })) {
    return std::nullopt;
  }
  return loaded;
}

// The same for the settings classes that write their own XML.
template <class T>
bool ExportXmlSettings(CDlgRevise& dialog, const SReviseSettingsFileKind& kind, const T& settings) {
  return ExportReviseSettingsFile(dialog, kind, [&settings](const std::string& path) {
    return aeolyx_engine_lib::SaveToXMLFile(path, settings, {});
  });
}
template <class T>
std::optional<T> ImportXmlSettings(CDlgRevise& dialog, const SReviseSettingsFileKind& kind) {
  T loaded;
  if (!ImportReviseSettingsFile(dialog, kind, [&loaded](const std::string& path) {
        return aeolyx_engine_lib::LoadFromXMLFile(path, loaded, {});
      })) {
    return std::nullopt;
  }
  return loaded;
}

}  // namespace ui
