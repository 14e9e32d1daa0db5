/*
 * Reads flag records of the older XML form and converts them to current flags. LoadFolder drives
 * the reading: it tries each file as a flag through ReadXMLFile, which uses LoadFromLegacyXML, and
 * otherwise as the file of special-purpose IDs. Failures end as a false result, so one bad file
 * does not stop the rest. FlagFromLegacyFlag is a separate step that the caller takes for each
 * record.
 */
#include "engine/vocabulary/flags/legacy_flag.h"

#include <cereal/archives/xml.hpp>
#include "engine/foundation/archives/archive_text.h"

#include <algorithm>

#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/flags/flag.h"

namespace LegacyFileOpen {
namespace {

// Read as text because a switch may be stored as a word or as 1. An exception from the reading is
// left to the caller's handlers.
bool LoadLegacyBool(cereal::XMLInputArchive& ar, const char* name) {
  const std::string text = utilities::LoadXmlText(ar, name);
  return text == "1" || utilities::XmlTextToBool(text);
}

}  // namespace

bool SLegacyFlag::LoadFromLegacyXML(cereal::XMLInputArchive& ar) {
  const std::string element = utilities::GetXmlElementName(ar);
  if (element != "flag_properties" && element != "flag") {
    return false;
  }
  // Declared outside the try block, so it ends only after a handler has run, on failure as on
  // success.
  const utilities::CXmlReadScope scope(ar);
  try {
    std::uint32_t color = 0;
    // The members are filled in this order, so a bad colour leaves the ID, name and description
    // already set. The colour is read unsigned, since a value such as 4294967295 does not fit the
    // signed member; the cast keeps its bits as -1.
    ar(cereal::make_nvp("flag_id", m_iID), cereal::make_nvp("flag_name", m_sName),
       cereal::make_nvp("flag_description", m_sDescription), cereal::make_nvp("flag_color", color));
    m_iColor = static_cast<std::int32_t>(color);
    m_bDisplayInTimeSeriesGraphs = LoadLegacyBool(ar, "display_in_time_series_graph") ? 1 : 0;
    m_bIncludeInCalculations = LoadLegacyBool(ar, "include_in_calculations") ? 1 : 0;
    return true;
  } catch (const cereal::Exception& e) {
    // cereal::Exception derives from std::runtime_error, so this handler must come before the one
    // for std::exception or it would never run.
    utilities::OutputDebugText(std::string("Caught cereal::Exception in SLegacyFlag::LoadFromLegacyXML. e.what = '") +
                               e.what() + "'");
  } catch (const std::exception& e) {
    utilities::OutputDebugText(std::string("Caught std::exception in SLegacyFlag::LoadFromLegacyXML. e.what = '") +
                               e.what() + "'");
  } catch (...) {
    utilities::OutputDebugText("Caught unknown exception in SLegacyFlag::LoadFromLegacyXML.");
  }
  return false;
}

bool SLegacyFlag::ReadXMLFile(const std::string& path) {
  try {
    const auto any = [](const std::string&) { return true; };
    // The result of LoadFromLegacyXML is dropped, and the ID decides below: a record whose later
    // child failed still counts once its ID was read. This needs an ID of 0 on entry, so use a
    // fresh record for each file, as LoadFolder does.
    if (!utilities::ReadFirstXmlElement(path, any, [this](cereal::XMLInputArchive& ar) { LoadFromLegacyXML(ar); })) {
      return false;
    }
  } catch (const std::exception& e) {
    utilities::OutputDebugText("Failed to read the older flag file '" + path + "': " + e.what());
    return false;
  }
  if (m_iID == 0) {
    return false;
  }
  m_sSourcePath = path;
  return true;
}

bool SLegacyFavoriteFlags::ReadSpecialPurposeFile(const std::string& path) {
  bool known = false;
  // Read into locals first, so that a failure halfway leaves the stored IDs as they were.
  std::uint16_t towerShading = 0;
  std::uint16_t invalid = 0;
  std::uint16_t synthesized = 0;
  try {
    const auto accept = [](const std::string& element) { return element == "special_purpose_flag_ids"; };
    utilities::ReadFirstXmlElement(path, accept, [&](cereal::XMLInputArchive& ar) {
      std::int32_t schema = -1;
      ar(cereal::make_nvp("schema", schema));
      known = schema == 0;
      if (known) {
        ar(cereal::make_nvp("tower_shading", towerShading), cereal::make_nvp("invalid", invalid),
           cereal::make_nvp("synthesized", synthesized));
      }
    });
  } catch (...) {
    return false;
  }
  if (!known) {
    return false;
  }
  m_iTowerShadingID = towerShading;
  m_iInvalidID = invalid;
  m_iSynthesizedID = synthesized;
  return true;
}

bool SLegacyFavoriteFlags::LoadFolder(const std::string& folder) {
  file_functions::CreateDirectoryPath(folder);
  std::vector<std::string> paths = file_functions::FindFiles(folder, "*.xml");
  // Name order, so that the same folder reads the same on every file system.
  std::sort(paths.begin(), paths.end());
  // Only the flags are cleared. The three IDs keep their earlier values until an ID file is read,
  // and with several such files the last in name order wins.
  m_aFlags.clear();
  bool idsRead = false;
  for (const std::string& path : paths) {
    SLegacyFlag flag;
    // An ID file fails here because its element name is not a flag's, which leaves the ID at 0. A
    // file that is neither kind is skipped.
    if (flag.ReadXMLFile(path)) {
      m_aFlags.push_back(std::move(flag));
    } else if (ReadSpecialPurposeFile(path)) {
      idsRead = true;
    }
  }
  // On false, whatever was read stays in the members.
  return !m_aFlags.empty() && idsRead;
}

}  // namespace LegacyFileOpen

namespace aeolyx_engine_lib {

CFlag FlagFromLegacyFlag(const LegacyFileOpen::SLegacyFlag& legacy) {
  // The cast restores the unsigned colour, so -1 becomes 0xFFFFFFFF again. The numeric ID is not
  // carried over, so match records with the special-purpose IDs before converting them.
  CFlag flag(utilities::CleanIDText(legacy.m_sName), static_cast<std::uint32_t>(legacy.m_iColor),
             legacy.m_bDisplayInTimeSeriesGraphs != 0, legacy.m_bIncludeInCalculations != 0, legacy.m_sDescription);
  flag.m_sSourcePath = legacy.m_sSourcePath;
  return flag;
}

}  // namespace aeolyx_engine_lib
