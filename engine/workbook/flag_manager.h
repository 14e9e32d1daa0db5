#pragma once
// The flags of one data frame: the definitions of the flags that its
// columns may carry and the IDs of the three special-purpose flags that the
// engine applies itself. Flagged time steps live in the columns. Two flag
// IDs name the same flag when they are equal ignoring letter case.

#include <set>
#include <string>
#include <vector>

#include "engine/foundation/archive_fwd.h"
#include "engine/timeseries/flag.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;

// The reserved ID that stands for the time steps that carry no flag.
inline constexpr const char* UnflaggedDataFlagID = "<Unflagged data>";

struct SSpecialPurposeFlagIDs {
  std::string m_idTowerShading;
  std::string m_idInvalidData;
  std::string m_idSynthesizedData;

  // Exact comparison.
  friend bool operator==(const SSpecialPurposeFlagIDs&, const SSpecialPurposeFlagIDs&) = default;
};

class CFlagManager {
 public:
  explicit CFlagManager(const CDataFrame* frame) : m_pDataFrame(frame) {}
  CFlagManager(const CFlagManager&) = delete;
  // Copies the flags and the special-purpose IDs; the owning frame stays.
  CFlagManager& operator=(const CFlagManager& other);
  virtual ~CFlagManager();

  // No flags, three empty IDs.
  void Clear();
  // Equal flag lists (element by element) and the same three IDs.
  bool operator==(const CFlagManager& other) const;

  const std::vector<CFlag>& GetFlagList() const { return m_aFlags; }
  const SSpecialPurposeFlagIDs& GetSpecialPurposeFlagIDs() const { return m_SpecialPurposeFlagIDs; }
  bool HasFlag(const std::string& flagID) const { return FindFlag(flagID) != nullptr; }
  // nullptr when no flag has the ID.
  const CFlag* FindFlag(const std::string& flagID) const;
  // Appends a copy when the ID is not empty and not present.
  bool AddFlagIfNew(const CFlag& flag);
  // Forgets the flags' identifiers in a database the dataset left.
  void ClearDatabaseIDs();

  // The flags, in list order, that at least one of the columns (of this
  // frame, told apart from columns of other frames by the frame number)
  // carries on some step; with `withUnflagged` the unflagged pseudo-flag
  // first.
  std::vector<CFlag> GetFlagsInColumns(const std::vector<const CDataColumn*>& columns, bool withUnflagged) const;
  // Every flag ID whose flag counts in calculations (only those carried by
  // the frame's columns with `onlyInColumns`), with "<Unflagged data>" when
  // asked.
  std::set<std::string> GetFlagIDsIncludedInCalculations(bool onlyInColumns, bool withUnflagged) const;
  // The IDs of the flags carried by the frame's columns that do not count in
  // calculations.
  std::set<std::string> GetFlagIDsExcludedFromCalculations() const;
  // The pseudo-flag of the unflagged steps: shown, included in
  // calculations, dark grey unless a stored flag of that ID gives a colour.
  CFlag GetUnflaggedDataFlag() const;

  // u16 schema 1 ("flag manager"), a second u16 1 (not checked), the three
  // special-purpose IDs, then the flags (u64 count, each in its binary form).
  // Reading replaces the flags and the IDs.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

 private:
  std::vector<const CDataColumn*> GetFrameColumns() const;

  const CDataFrame* m_pDataFrame;  // the owner; never owned
  std::vector<CFlag> m_aFlags;
  SSpecialPurposeFlagIDs m_SpecialPurposeFlagIDs;
};

}  // namespace aeolyx_engine_lib
