#pragma once
// Flag definitions as older versions kept them in XML files (elements
// "flag_properties" or "flag" with a numeric ID and a separate name), read
// into a plain record and turned into a current flag.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"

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
  // The flag of the root's first element of an older flag file; true, with
  // the path remembered, when its ID is not 0. Never throws.
  bool ReadXMLFile(const std::string& path);

  std::uint16_t m_iID = 0;
  std::string m_sName;
  std::string m_sDescription;
  std::int32_t m_iColor = 0;  // red in the lowest byte
  std::uint8_t m_bDisplayInTimeSeriesGraphs = 0;
  std::uint8_t m_bIncludeInCalculations = 0;
  std::string m_sSourcePath;  // the file it was read from
};

// An older folder of favourite flags: one XML file per flag and a file of
// the three special-purpose flag IDs (numbers, 0 when unset).
struct SLegacyFavoriteFlags {
  // Reads "special_purpose_flag_ids" with "schema" 0, "tower_shading",
  // "invalid" and "synthesized"; false for anything else. Never throws.
  bool ReadSpecialPurposeFile(const std::string& path);
  // Creates the folder when it is missing, then reads its "*.xml" files in
  // name order: each an older flag file, else the special-purpose ID file.
  // True when a flag and the ID file were read.
  bool LoadFolder(const std::string& folder);

  std::vector<SLegacyFlag> m_aFlags;  // in file order
  std::uint16_t m_iTowerShadingID = 0;
  std::uint16_t m_iInvalidID = 0;
  std::uint16_t m_iSynthesizedID = 0;
};

}  // namespace LegacyFileOpen

namespace aeolyx_engine_lib {

// The current flag of an older record: its name, cleaned into an identifier
// (utilities::CleanIDText; empty when nothing is left), becomes the flag ID.
CFlag FlagFromLegacyFlag(const LegacyFileOpen::SLegacyFlag& legacy);

}  // namespace aeolyx_engine_lib
