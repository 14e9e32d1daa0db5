/*
 * Translates column types and subtypes between the database's codes and the engine's, and reads
 * and writes the texts that go with them. The two type tables mirror each other row by row, so a
 * code written at some revision reads back as the same type at that revision; a row changed in one
 * needs the same change in the other. Family texts are split or matched at commas, with the pieces
 * trimmed by the same function as other database text.
 */
#include "engine/io/database/db_column_properties.h"

#include <array>

namespace aeolyx_engine_lib {

std::int32_t TranslateDatabaseColumnType(std::int32_t databaseType, std::uint64_t revision) {
  struct SEntry {
    std::int32_t m_iDatabase;
    std::int32_t m_iEngine;
    std::uint64_t m_nFromRevision;  // before it, the fallback
    std::int32_t m_iFallback;
  };
  // Code 6 reads as 8 from revision 2 on and as 1 before it; code 7 at revision 5 still reads as
  // 2.
  static constexpr std::array<SEntry, 15> kTable{{{1, 3, 0, 3},
                                                  {2, 4, 0, 4},
                                                  {3, 5, 0, 5},
                                                  {4, 6, 0, 6},
                                                  {5, 7, 0, 7},
                                                  {6, 8, 2, 1},
                                                  {7, 10, 6, 2},
                                                  {8, 16, 6, 2},
                                                  {9, 11, 6, 2},
                                                  {10, 9, 2, 2},
                                                  {11, 12, 6, 2},
                                                  {12, 15, 6, 2},
                                                  {13, 14, 6, 2},
                                                  {14, 17, 6, 2},
                                                  {100, 1, 2, 2}}};
  for (const SEntry& entry : kTable) {
    if (entry.m_iDatabase == databaseType) {
      return revision >= entry.m_nFromRevision ? entry.m_iEngine : entry.m_iFallback;
    }
  }
  // A code without a row, such as 0, 15 or the export's 1000, ends up here.
  return 2;
}

// The type passed in stays unless the subtype is 5, so it has to be translated beforehand: a
// translation stored afterwards would overwrite the 10.
void ApplyDatabaseColumnSubtype(std::int32_t databaseSubtype, std::int32_t& type, std::int32_t& subtype) {
  if (databaseSubtype >= 1 && databaseSubtype <= 4) {
    subtype = databaseSubtype;
  } else if (databaseSubtype == 5) {
    type = 10;
    subtype = 1;
  } else {
    subtype = 1;
  }
}

std::int32_t DatabaseColumnTypeCode(std::int32_t type, std::uint64_t revision) {
  // Types the interface learnt at revision 6; before it they are "other".
  struct SEntry {
    std::int32_t m_iEngine;
    std::int32_t m_iDatabase;
    std::uint64_t m_nFromRevision;
  };
  static constexpr std::array<SEntry, 15> kTable{{{3, 1, 0},
                                                  {4, 2, 0},
                                                  {5, 3, 0},
                                                  {6, 4, 0},
                                                  {7, 5, 0},
                                                  {8, 6, 2},
                                                  {9, 10, 2},
                                                  {10, 7, 6},
                                                  {11, 9, 6},
                                                  {12, 11, 6},
                                                  {14, 13, 6},
                                                  {15, 12, 6},
                                                  {16, 8, 6},
                                                  {17, 14, 6},
                                                  {1, 100, 2}}};
  // Before revision 2 the import reads code 6 as type 1, so 6 is what brings the type back; the
  // table would give 1000, which reads back as 2.
  if (type == 1 && revision < 2) return 6;
  for (const SEntry& entry : kTable) {
    if (entry.m_iEngine == type) return revision >= entry.m_nFromRevision ? entry.m_iDatabase : 1000;
  }
  // Types 2 and 13 have no row and come here at every revision.
  return 1000;
}

std::int32_t DatabaseColumnSubtypeCode(std::int32_t subtype) {
  return subtype >= 2 && subtype <= 4 ? subtype : 1;
}

std::string TrimDatabaseText(const std::string& text) {
  // Taken as unsigned so that UTF-8 bytes above 127 do not turn negative. A NUL is not trimmed.
  const auto trimmed = [](unsigned char c) { return (c >= 1 && c <= 32) || c == 127; };
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && trimmed(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && trimmed(static_cast<unsigned char>(text[last - 1]))) --last;
  return text.substr(first, last - first);
}

std::vector<std::string> SplitFamilyText(const std::string& family) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  // The bound includes the size itself, so an empty family gives one empty piece and "A," gives
  // "A" and an empty one.
  while (from <= family.size()) {
    std::size_t comma = family.find(',', from);
    if (comma == std::string::npos) comma = family.size();
    pieces.push_back(TrimDatabaseText(family.substr(from, comma - from)));
    from = comma + 1;
  }
  return pieces;
}

bool VaneFamiliesNameSpeeds(std::uint64_t revision) { return revision >= 3; }

std::string VaneFamilyText(const std::string& speedDatabaseID, const std::string& vaneColumnID) {
  return speedDatabaseID + "," + vaneColumnID;
}

std::optional<std::string> SpeedOfVaneFamily(const std::string& family, const std::string& vaneColumnID) {
  // The comma belongs to the ending, so that "K1,XDir78mS" does not pass for a family of the vane
  // "Dir78mS".
  const std::string ending = "," + vaneColumnID;
  // With an empty vane ID the ending would be a bare comma and match unrelated texts. The size is
  // tested before the subtraction below, which would wrap around on a shorter family.
  if (vaneColumnID.empty() || family.size() < ending.size() ||
      family.compare(family.size() - ending.size(), ending.size(), ending) != 0) {
    return std::nullopt;
  }
  // Cutting from the end keeps commas inside the speed's ID: "K,1,Dir78mS" gives "K,1". An empty
  // result says that the vane has no speed, unlike nullopt, which says nothing about it.
  return TrimDatabaseText(family.substr(0, family.size() - ending.size()));
}

}  // namespace aeolyx_engine_lib
