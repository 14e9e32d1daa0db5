#pragma once
// The definition of one flag: a named marker that the user or a flag rule
// attaches to time steps of data columns (the columns keep the flagged steps
// per flag ID). Flag managers, favourite-flag libraries, dialogs and the
// workbook readers create, compare and copy these values.

#include <cstdint>
#include <string>

#include "engine/foundation/archive_fwd.h"
#include "engine/foundation/xml_class.h"

namespace aeolyx_engine_lib {

class CFlag : public cereal::IAeolyxXMLclass {
 public:
  // Empty ID, black, drawn in time-series graphs, not included in
  // calculations.
  CFlag() = default;
  CFlag(const CFlag& other);
  CFlag(const std::string& id, std::uint32_t color, bool drawnInTimeSeriesGraphs, bool includedInCalculations,
        const std::string& description);
  CFlag& operator=(const CFlag& other);
  ~CFlag() override;

  // Everything but the description back to the defaults.
  void Reset();
  void SetFlagID(const std::string& id);
  // ID, database ID, description, colour and both switches; the source path
  // does not count.
  bool operator==(const CFlag& other) const;

  // "flag_id", "flag_description", "flag_color" (unsigned decimal),
  // "display_in_time_series_graphs", "include_in_calculations".
  const char* GetElementName() const override { return "FlagProperties"; }
  void save(cereal::XMLOutputArchive& ar) const override;
  // Never throws: a failure leaves an empty flag ID, which callers test.
  void load(cereal::XMLInputArchive& ar) override;
  // u16 schema 2, ID, description, colour (u32), both switches (u8).
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  std::string m_sFlagID;       // also the display name; unique in a dataset
  std::uint32_t m_iColor = 0;  // red in the lowest byte
  std::string m_sDescription;
  bool m_bDisplayInTimeSeriesGraphs = true;
  bool m_bIncludeInCalculations = false;
  std::string m_sDatabaseID;
  std::string m_sSourcePath;  // the file the definition was last loaded from
};

}  // namespace aeolyx_engine_lib
