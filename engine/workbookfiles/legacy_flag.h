#pragma once
// Flag definitions as older versions kept them in XML files (elements
// "flag_properties" or "flag" with a numeric ID and a separate name), read
// into a plain record and turned into a current flag.

#include <cstdint>
#include <string>

#include "engine/foundation/archive_fwd.h"

namespace aeolyx_engine_lib {
class CFlag;
}  // namespace aeolyx_engine_lib

namespace LegacyFileOpen {

struct SLegacyFlag {
  // Reads the element the archive stands on: "flag_id" (number),
  // "flag_name", "flag_description", "flag_color", then the switches
  // "display_in_time_series_graph" and "include_in_calculations" ("yes",
  // "true" or "1" in any case). Another element name changes nothing. Never
  // throws: a failure is traced and keeps what was read so far. True when
  // every child was read.
  bool LoadFromLegacyXML(cereal::XMLInputArchive& ar);

  std::uint16_t m_iID = 0;
  std::string m_sName;
  std::string m_sDescription;
  std::int32_t m_iColor = 0;  // red in the lowest byte
  std::uint8_t m_bDisplayInTimeSeriesGraphs = 0;
  std::uint8_t m_bIncludeInCalculations = 0;
  std::string m_sSourcePath;  // the file it was read from
};

// The current flag: the legacy name becomes the flag ID.
aeolyx_engine_lib::CFlag ToFlag(const SLegacyFlag& legacy);

}  // namespace LegacyFileOpen
