// The XML and JSON settings files: the input's first byte chooses a reader
// (and with it the file's extension), the rest is the file. Every reader
// answers false or the engine's key, whatever the bytes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/editing/changers/configuration_files.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/flags/flag_segments_settings.h"
#include "engine/editing/modifications/values/delete_data_settings.h"
#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/export/export_settings.h"
#include "engine/model/append/append_settings.h"
#include "engine/model/display/column_display_settings.h"
#include "engine/model/flags/favorite_flag_manager.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/turbines/turbine_file.h"
#include "engine/vocabulary/turbines/turbine_properties.h"
#include "fuzz/scratch_file.h"

namespace {

using namespace aeolyx_engine_lib;

// One selectable reader: the scratch file's name, whose extension goes with the format, and the
// call that loads that file.
struct SReader {
  const char* m_sFileName;
  std::function<void(const std::string& path)> m_read;
};

// Each run fills a new T, so nothing read from one input carries over to the next. The loader's
// result is dropped, since a refusal is a valid answer to arbitrary bytes.
template <typename T>
SReader TextArchiveReader(const char* fileName) {
  return {fileName, [](const std::string& path) {
            T settings;
            LoadTextArchiveFile(path, settings, {});
          }};
}

// The empty receiver can't be locked, so LoadFromXMLFile traces its failures and reports them to
// nobody.
template <typename T>
SReader XmlReader(const char* fileName) {
  return {fileName, [](const std::string& path) {
            T settings;
            LoadFromXMLFile(path, settings, {});
          }};
}

// The list is built on the first call and kept for the whole process. An entry's position decides
// which first bytes select it, so inserting, removing or reordering entries, and even appending
// one, changes the reader that stored inputs reach.
const std::vector<SReader>& Readers() {
  static const std::vector<SReader> readers = {
      TextArchiveReader<SFileExportSettings>("export.xml"),
      TextArchiveReader<SFileExportSettings>("export.json"),
      TextArchiveReader<SAeolyxAppendSettings>("append.aas"),
      TextArchiveReader<SAeolyxAppendSettings>("append.json"),
      TextArchiveReader<CModSettingsDeleteData>("delete.xml"),
      TextArchiveReader<CModSettingsDeleteData>("delete.json"),
      XmlReader<CColumnDisplaySettings>("display.xml"),
      XmlReader<CTextFileReadSettings>("import.xml"),
      XmlReader<CModSettingsCalibration>("calibration.xml"),
      {"configuration.xml",
       [](const std::string& path) {
         // Loaders whose calls don't fit the two templates get a lambda of their own, again with
         // new objects for each run.
         CModSettingsConfigChange settings;
         LoadColumnConfigurationFile(path, settings, {});
       }},
      {"task43.json",
       [](const std::string& path) {
         CWorkbook workbook;
         ReadIEATask43JSONFile(path, workbook, {});
       }},
      {"segments.xml",
       [](const std::string& path) {
         // The segments reader also takes a list of flags, which starts empty here.
         CModSettingsFlagSegments settings;
         std::vector<CFlag> flags;
         settings.ImportXMLFile(path, flags);
       }},
      {"flag.xml", [](const std::string& path) { CFlag().LoadFromFile(path); }},
      {"rule.xml",
       [](const std::string& path) {
         CFlag flag;
         CFlagRuleDefinition().ImportXMLFile(path, flag);
       }},
      {"special.xml",
       [](const std::string& path) {
         SSpecialPurposeFlagIDs ids;
         LoadSpecialPurposeFlagIDsFromFile(ids, path);
       }},
      TextArchiveReader<CModSettingsVerticalExtrapolation>("extrapolation.xml"),
      TextArchiveReader<CModSettingsVerticalExtrapolation>("extrapolation.json"),
      {"turbine.wtp",
       [](const std::string& path) {
         CTurbineProperties turbine;
         LoadTurbineFile(path, turbine, {});
       }},
  };
  return readers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Without a first byte there is nothing to choose a reader by, and size - 1 below would wrap
  // around.
  if (size == 0) {
    return 0;
  }
  // With the 18 readers listed, a first byte of 20 gives index 2, the "append.aas" reader.
  const SReader& reader = Readers()[data[0] % Readers().size()];
  // The selecting byte is left out of the file, so an input of one byte tests the reader on an
  // empty file.
  const std::string path = aeolyx_fuzz::WriteScratchFile(reader.m_sFileName, data + 1, size - 1);
  // The engine's own exception is an accepted answer. Any other type escapes from the target and
  // shows up as a failure of this input.
  try {
    reader.m_read(path);
  } catch (const callbacks::general_exception&) {
  }
  return 0;
}
