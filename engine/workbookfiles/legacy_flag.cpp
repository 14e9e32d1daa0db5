/*
 * Reads one legacy flag element from a cereal XML archive into SLegacyFlag, and builds a CFlag
 * from such a record. The load checks the element's name before it touches a field, then reads the
 * children and turns every exception into a trace and a false result.
 */
#include "engine/workbookfiles/legacy_flag.h"

#include <cereal/archives/xml.hpp>
#include "engine/foundation/archive_text.h"

#include "engine/foundation/string_utilities.h"
#include "engine/foundation/xml_archive_access.h"
#include "engine/timeseries/flag.h"

namespace LegacyFileOpen {
namespace {

// The switches are read as text because they may hold words as well as digits; "1" is accepted
// here, other spellings are left to XmlTextToBool.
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
  try {
    // Goes through a local, so a failure in this group of reads leaves m_iColor as it was. The
    // cast keeps the bits: 4294967295 is stored as -1, and ToFlag's cast back gives 4294967295
    // again.
    std::uint32_t color = 0;
    ar(cereal::make_nvp("flag_id", m_iID), cereal::make_nvp("flag_name", m_sName),
       cereal::make_nvp("flag_description", m_sDescription), cereal::make_nvp("flag_color", color));
    m_iColor = static_cast<std::int32_t>(color);
    m_bDisplayInTimeSeriesGraphs = LoadLegacyBool(ar, "display_in_time_series_graph") ? 1 : 0;
    m_bIncludeInCalculations = LoadLegacyBool(ar, "include_in_calculations") ? 1 : 0;
    return true;
  } catch (const cereal::Exception& e) {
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

// The numeric m_iID is not carried over. The source path is no constructor argument here and is
// set afterwards.
aeolyx_engine_lib::CFlag ToFlag(const SLegacyFlag& legacy) {
  aeolyx_engine_lib::CFlag flag(legacy.m_sName, static_cast<std::uint32_t>(legacy.m_iColor),
                                legacy.m_bDisplayInTimeSeriesGraphs != 0, legacy.m_bIncludeInCalculations != 0,
                                legacy.m_sDescription);
  flag.m_sSourcePath = legacy.m_sSourcePath;
  return flag;
}

}  // namespace LegacyFileOpen
