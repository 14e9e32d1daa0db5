#pragma once
// The definition of one flag: a named marker that the user or a flag rule
// attaches to time steps of data columns (the columns keep the flagged steps
// per flag ID). Flag managers, favourite-flag libraries, dialogs and the
// workbook readers create, compare and copy these values.

#include <cstdint>
#include <string>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/foundation/archives/xml_class.h"

namespace aeolyx_engine_lib {

class CDiscrepancyList;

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
  // Read the root's first element of an XML flag file (root "virarurar")
  // and remember the path; true when a flag with an ID was read.
  // LoadFromFile takes only the current form ("FlagProperties");
  // ImportFromFile also the older one. A file that cannot be opened or
  // parsed gives false (a parse failure is traced), so that a library of
  // flag files skips it and goes on.
  bool LoadFromFile(const std::string& path);
  bool ImportFromFile(const std::string& path);

  // One discrepancy (kind 5, this flag's ID) per property in which the
  // other flag differs: description, colour and both switches (state 100),
  // database ID (state 10). The IDs are not compared.
  void FindDiscrepancies(const CFlag& other, CDiscrepancyList& discrepancies) const;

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

 private:
  bool ReadFile(const std::string& path, bool currentFormOnly);
};

}  // namespace aeolyx_engine_lib
