#pragma once
// One data column as the database describes it, and the translation of
// the database's type and subtype codes into the engine's, which depends on
// the interface revision that introduced each code.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

class CDataColumn;

struct SDBColumnProperties {
  std::string m_strColumnID;  // trimmed of control characters and blanks
  std::int32_t m_iType = 2;
  std::int32_t m_iSubtype = 1;
  double m_dHeight = 0;  // in the dataset's height units
  std::string m_strLabel;
  std::string m_strVerboseLabel;
  std::string m_strUnits;
  // The units text ended at a NUL character: what is left of it does not
  // decide the column's type.
  bool m_bUnitsCutAtNul = false;
  bool m_bVisible = true;
  std::int32_t m_iColor = 0;
  // The family; for a quality column of revision 3 on, the database IDs of
  // the columns it describes, separated by commas.
  std::string m_strGroupID;
  CDataColumn* m_pColumn = nullptr;  // the frame's column made of it; not owned
};

// The engine's measurement type of a database type code.
std::int32_t TranslateDatabaseColumnType(std::int32_t databaseType, std::uint64_t revision);
// Subtype 5 marks a turbulence-intensity mean: it changes the type as well.
void ApplyDatabaseColumnSubtype(std::int32_t databaseSubtype, std::int32_t& type, std::int32_t& subtype);
// The database's codes of an engine type and subtype, for the export.
std::int32_t DatabaseColumnTypeCode(std::int32_t type, std::uint64_t revision);
std::int32_t DatabaseColumnSubtypeCode(std::int32_t subtype);
// Codes 1 to 32 and 127 removed at both ends.
std::string TrimDatabaseText(const std::string& text);
// The pieces of a family text that lists database IDs, split at commas and
// trimmed; empty pieces stay.
std::vector<std::string> SplitFamilyText(const std::string& family);

// The speed column the user picked for a vane travels in the family text
// that the vane and its statistics share: the speed's database ID, a
// comma, the vane's column ID ("K1,Dir78mS"); a vane the user left without
// a speed has nothing before the comma (",Dir78mS"), which no database ID
// is. No other column has that family, so a reader that groups columns by
// their family text finds the vane's family as before, and one that reads
// no speed from it weighs the vane with the nearest speed, as before; the
// import reads the speed back from a family that ends in the vane's own
// ID. Family texts are lists from interface revision 3 on, the vanes' too.
bool VaneFamiliesNameSpeeds(std::uint64_t revision);
// An empty speed ID gives the family of a vane without a speed.
std::string VaneFamilyText(const std::string& speedDatabaseID, const std::string& vaneColumnID);
// The speed's database ID the family names for the vane of that column ID,
// empty when it names no speed for the vane; nothing when the family is
// not of that form.
std::optional<std::string> SpeedOfVaneFamily(const std::string& family, const std::string& vaneColumnID);

}  // namespace aeolyx_engine_lib
