/*
 * Keeps one data frame's flag definitions in a list and answers which of them its columns carry
 * and which count in calculations. The queries on carried flags start from the frame's columns,
 * match each column to the frame by frame number and then ask its flagged segments. The steps
 * without a flag have no list entry of their own by default, so a pseudo-flag is built for them on
 * request. Additions go through the case-insensitive lookup, while loading replaces the whole list
 * at once.
 */
#include "engine/workbook/flag_manager.h"

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archive_text.h"

#include "engine/foundation/archive_schema.h"
#include "engine/foundation/string_utilities.h"
#include "engine/modifications/data_frame.h"
#include "engine/timeseries/data_column.h"

namespace aeolyx_engine_lib {
namespace {

// All three channels are equal (0x40, 64 of 255), so the grey is the same whichever order the
// channels are read in.
constexpr std::uint32_t kUnflaggedDataColor = 0x404040;

}  // namespace

CFlagManager& CFlagManager::operator=(const CFlagManager& other) {
  if (&other != this) {
    m_aFlags = other.m_aFlags;
    m_SpecialPurposeFlagIDs = other.m_SpecialPurposeFlagIDs;
  }
  return *this;
}

CFlagManager::~CFlagManager() = default;

void CFlagManager::Clear() {
  m_aFlags.clear();
  m_SpecialPurposeFlagIDs = SSpecialPurposeFlagIDs{};
}

// The owning frame takes no part, so managers of two different frames can be equal.
bool CFlagManager::operator==(const CFlagManager& other) const {
  return m_aFlags == other.m_aFlags && m_SpecialPurposeFlagIDs == other.m_SpecialPurposeFlagIDs;
}

// The pointer leads into m_aFlags: adding a flag, clearing, assigning or loading can leave it
// dangling, so use it before any such change.
const CFlag* CFlagManager::FindFlag(const std::string& flagID) const {
  for (const CFlag& flag : m_aFlags) {
    if (utilities::AreEqualIgnoringCase(flag.m_sFlagID, flagID)) {
      return &flag;
    }
  }
  return nullptr;
}

bool CFlagManager::AddFlagIfNew(const CFlag& flag) {
  if (flag.m_sFlagID.empty() || HasFlag(flag.m_sFlagID)) {
    return false;
  }
  m_aFlags.push_back(flag);
  return true;
}

std::vector<const CDataColumn*> CFlagManager::GetFrameColumns() const {
  std::vector<const CDataColumn*> columns;
  if (m_pDataFrame != nullptr) {
    for (const std::unique_ptr<CDataColumn>& column : m_pDataFrame->m_apColumns) {
      columns.push_back(column.get());
    }
  }
  return columns;
}

std::vector<CFlag> CFlagManager::GetFlagsInColumns(const std::vector<const CDataColumn*>& columns,
                                                   bool withUnflagged) const {
  std::vector<CFlag> flags;
  if (withUnflagged) {
    flags.push_back(GetUnflaggedDataFlag());
  }
  // The outer loop runs over the flags, which keeps list order, and the break adds a flag once
  // however many columns carry it. Without an owning frame no column can match.
  for (const CFlag& flag : m_aFlags) {
    for (const CDataColumn* column : columns) {
      if (column != nullptr && column->m_pDataFrame != nullptr && m_pDataFrame != nullptr &&
          column->m_pDataFrame->m_nFrameNumber == m_pDataFrame->m_nFrameNumber &&
          column->m_flaggedSegments.HasFlaggedSteps(flag.m_sFlagID)) {
        flags.push_back(flag);
        break;
      }
    }
  }
  return flags;
}

std::set<std::string> CFlagManager::GetFlagIDsIncludedInCalculations(bool onlyInColumns, bool withUnflagged) const {
  std::set<std::string> ids;
  // The pseudo-flag is not requested here because it is built as included and would get in
  // regardless of `withUnflagged`; its ID is inserted below instead.
  const std::vector<CFlag> flags = onlyInColumns ? GetFlagsInColumns(GetFrameColumns(), false) : m_aFlags;
  for (const CFlag& flag : flags) {
    if (flag.m_bIncludeInCalculations) {
      ids.insert(flag.m_sFlagID);
    }
  }
  if (withUnflagged) {
    ids.insert(UnflaggedDataFlagID);
  }
  return ids;
}

std::set<std::string> CFlagManager::GetFlagIDsExcludedFromCalculations() const {
  std::set<std::string> ids;
  for (const CFlag& flag : GetFlagsInColumns(GetFrameColumns(), false)) {
    if (!flag.m_bIncludeInCalculations) {
      ids.insert(flag.m_sFlagID);
    }
  }
  return ids;
}

CFlag CFlagManager::GetUnflaggedDataFlag() const {
  std::uint32_t color = kUnflaggedDataColor;
  // Only the colour is taken from a stored flag; shown and included stay true whatever that flag
  // says.
  for (const CFlag& flag : m_aFlags) {
    if (flag.m_sFlagID == UnflaggedDataFlagID) {
      color = flag.m_iColor;
      break;
    }
  }
  return CFlag(UnflaggedDataFlagID, color, true, true, {});
}

void CFlagManager::save(cereal::BinaryOutputArchive& ar) const {
  // The order of the values must match load(), since the binary form has no field names to
  // resynchronise on.
  ar(std::uint16_t{1}, std::uint16_t{1}, m_SpecialPurposeFlagIDs.m_idTowerShading,
     m_SpecialPurposeFlagIDs.m_idInvalidData, m_SpecialPurposeFlagIDs.m_idSynthesizedData,
     static_cast<std::uint64_t>(m_aFlags.size()));
  for (const CFlag& flag : m_aFlags) {
    flag.save(ar);
  }
}

void CFlagManager::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 1, "flag manager");
  std::uint16_t second = 0;
  SSpecialPurposeFlagIDs ids;
  std::uint64_t count = 0;
  ar(second, ids.m_idTowerShading, ids.m_idInvalidData, ids.m_idSynthesizedData, count);
  // Everything is read into locals and swapped in last, so an exception midway leaves the present
  // flags and IDs untouched.
  std::vector<CFlag> flags;
  for (std::uint64_t i = 0; i < count; ++i) {
    CFlag flag;
    flag.load(ar);
    flags.push_back(std::move(flag));
  }
  m_aFlags.swap(flags);
  m_SpecialPurposeFlagIDs = std::move(ids);
}

void CFlagManager::ClearDatabaseIDs() {
  for (CFlag& flag : m_aFlags) {
    flag.m_sDatabaseID.clear();
  }
}

}  // namespace aeolyx_engine_lib
