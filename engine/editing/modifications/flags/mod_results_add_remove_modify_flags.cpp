/*
 * Holds the outcome of a change to flag definitions and moves it to and from a binary record. The
 * record has no field names, so save and load must go through the fields in the same order, and a
 * change to one needs the same change in the other. The two list functions share the count and
 * flag layout between the added and the removed flags.
 */
#include "engine/editing/modifications/flags/mod_results_add_remove_modify_flags.h"

#include <cereal/archives/binary.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kSchema = 0;
// A flag's record: schema, two text lengths, colour and two switches.
constexpr std::uint64_t kMinimumFlagBytes = 24;

// A change from "Ice" to "ICE" does not count, nor does a pair of empty texts.
bool ChangesID(const CModResultsAddRemoveModifyFlags::SIDChange& change) {
  return !utilities::AreEqualIgnoringCase(change.first, change.second);
}

}  // namespace

void SaveFlagList(cereal::BinaryOutputArchive& ar, const std::vector<CFlag>& flags) {
  // Cast to a fixed width so that the record does not depend on the platform's size_t.
  ar(static_cast<std::uint64_t>(flags.size()));
  for (const CFlag& flag : flags) {
    flag.save(ar);
  }
}

std::vector<CFlag> LoadFlagList(cereal::BinaryInputArchive& ar) {
  const std::uint64_t count = utilities::LoadArchiveCount(ar, kMinimumFlagBytes);
  std::vector<CFlag> flags(static_cast<std::size_t>(count));
  for (CFlag& flag : flags) {
    flag.load(ar);
  }
  return flags;
}

CModResultsAddRemoveModifyFlags::CModResultsAddRemoveModifyFlags() : IModResults(MOD_RESULTS_ADD_REMOVE_MODIFY_FLAGS) {
  Clear();
}

bool CModResultsAddRemoveModifyFlags::HasEffect() const {
  // The lists are tested just for being non-empty, so a modified flag counts even if before and
  // after are equal.
  return !m_aAddedFlags.empty() || !m_aModifiedFlags.empty() || !m_aRemovedFlags.empty() ||
         ChangesID(m_TowerShadingIDChange) || ChangesID(m_InvalidDataIDChange) || ChangesID(m_SynthesizedDataIDChange);
}

void CModResultsAddRemoveModifyFlags::save(cereal::BinaryOutputArchive& ar) const {
  ar(kSchema);
  SaveHeader(ar);
  SaveFlagList(ar, m_aAddedFlags);
  ar(static_cast<std::uint64_t>(m_aModifiedFlags.size()));
  for (const auto& [before, after] : m_aModifiedFlags) {
    before.save(ar);
    after.save(ar);
  }
  SaveFlagList(ar, m_aRemovedFlags);
  ar(m_TowerShadingIDChange.first, m_TowerShadingIDChange.second, m_InvalidDataIDChange.first,
     m_InvalidDataIDChange.second, m_SynthesizedDataIDChange.first, m_SynthesizedDataIDChange.second);
}

void CModResultsAddRemoveModifyFlags::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kSchema, "CModResultsAddRemoveModifyFlags");
  serialize(ar);
  // Lists and IDs are read into a separate object first. If reading throws partway, this object's
  // own lists and IDs are still unchanged.
  CModResultsAddRemoveModifyFlags read;
  read.m_aAddedFlags = LoadFlagList(ar);
  // Each entry is a pair of flags, so it needs at least 2 * 24 = 48 bytes.
  read.m_aModifiedFlags.resize(static_cast<std::size_t>(utilities::LoadArchiveCount(ar, 2 * kMinimumFlagBytes)));
  for (auto& [before, after] : read.m_aModifiedFlags) {
    before.load(ar);
    after.load(ar);
  }
  read.m_aRemovedFlags = LoadFlagList(ar);
  // The order must match the one in save, old ID before new ID.
  for (SIDChange* change :
       {&read.m_TowerShadingIDChange, &read.m_InvalidDataIDChange, &read.m_SynthesizedDataIDChange}) {
    utilities::LoadArchiveText(ar, change->first);
    utilities::LoadArchiveText(ar, change->second);
  }
  // Reached once the whole record has been read.
  m_aAddedFlags.swap(read.m_aAddedFlags);
  m_aModifiedFlags.swap(read.m_aModifiedFlags);
  m_aRemovedFlags.swap(read.m_aRemovedFlags);
  m_TowerShadingIDChange = read.m_TowerShadingIDChange;
  m_InvalidDataIDChange = read.m_InvalidDataIDChange;
  m_SynthesizedDataIDChange = read.m_SynthesizedDataIDChange;
}

std::unique_ptr<IModResults> CModResultsAddRemoveModifyFlags::Clone() const {
  return std::make_unique<CModResultsAddRemoveModifyFlags>(*this);
}

void CModResultsAddRemoveModifyFlags::Clear() {
  m_aAddedFlags.clear();
  m_aModifiedFlags.clear();
  m_aRemovedFlags.clear();
  m_TowerShadingIDChange = {};
  m_InvalidDataIDChange = {};
  m_SynthesizedDataIDChange = {};
}

void CModResultsAddRemoveModifyFlags::AddModifiedFlag(const CFlag& before, const CFlag& after) {
  m_aModifiedFlags.emplace_back(before, after);
}

}  // namespace aeolyx_engine_lib
