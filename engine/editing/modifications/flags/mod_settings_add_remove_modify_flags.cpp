/*
 * Stores, copies and compares the settings that change a dataset's flag definitions, and lets a
 * workbook-wide change treat its per-dataset copies as one. Saving and loading walk the same
 * sequence of schema, common part, rename pairs and flags, so a change to one needs the same
 * change to the other. The workbook form owns its elements and hands out pointers to them.
 */
#include "engine/editing/modifications/flags/mod_settings_add_remove_modify_flags.h"

#include <cereal/archives/binary.hpp>
#include <typeinfo>

#include "engine/editing/modifications/flags/mod_results_add_remove_modify_flags.h"
#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kFlagEditsSchema = 11;
constexpr std::uint16_t kPairSchema = 1;
// A rename pair: its schema and two text lengths.
constexpr std::uint64_t kMinimumPairBytes = 18;

}  // namespace

CModSettingsAddRemoveModifyFlags::CModSettingsAddRemoveModifyFlags() : IModSettings(MOD_KIND_ADD_REMOVE_MODIFY_FLAGS) {}

void CModSettingsAddRemoveModifyFlags::save(cereal::BinaryOutputArchive& ar) const {
  ar(kFlagEditsSchema);
  SaveCommon(ar);
  ar(static_cast<std::uint64_t>(m_modification.m_aRenames.size()));
  for (const auto& [oldID, newID] : m_modification.m_aRenames) {
    ar(kPairSchema, oldID, newID);
  }
  SaveFlagList(ar, m_modification.m_aFlags);
}

// The new content is gathered in a local and moved in last, so a throw while reading pairs or
// flags leaves m_modification as it was.
void CModSettingsAddRemoveModifyFlags::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kFlagEditsSchema, "CModSettingsAddRemoveModifyFlags");
  serialize(ar);
  SFlagModification read;
  // A pair takes at least 2 + 8 + 8 bytes, which bounds the count before memory is set aside: 36
  // remaining bytes can hold two pairs at most.
  read.m_aRenames.resize(static_cast<std::size_t>(utilities::LoadArchiveCount(ar, kMinimumPairBytes)));
  for (auto& [oldID, newID] : read.m_aRenames) {
    std::uint16_t pairSchema = 0;
    ar(pairSchema, oldID, newID);
  }
  read.m_aFlags = LoadFlagList(ar);
  // This also resets the special-purpose IDs, which the local never received.
  m_modification = std::move(read);
}

std::unique_ptr<IModSettings> CModSettingsAddRemoveModifyFlags::Clone() const {
  return std::make_unique<CModSettingsAddRemoveModifyFlags>(*this);
}

// The exact type is compared first, which makes the cast below valid. The special-purpose IDs
// count too, so settings that have them differ from their own stored and reloaded record.
bool CModSettingsAddRemoveModifyFlags::IsEqualTo(const IModSettings& other) const {
  if (typeid(other) != typeid(*this) || !IModSettings::operator==(other)) {
    return false;
  }
  const SFlagModification& theirs = static_cast<const CModSettingsAddRemoveModifyFlags&>(other).m_modification;
  return m_modification.m_aRenames == theirs.m_aRenames && m_modification.m_aFlags == theirs.m_aFlags &&
         m_modification.m_SpecialPurposeFlagIDs == theirs.m_SpecialPurposeFlagIDs;
}

std::int32_t CWorkbookSettingsModifyFlags::GetModificationKind() const {
  // All elements are of one class, so the first speaks for the list; an empty list has kind 0.
  return m_aSettings.empty() ? 0 : m_aSettings.front().GetKind();
}

// The pointers lead into m_aSettings and dangle once that vector reallocates or is destroyed.
std::vector<IModSettings*> CWorkbookSettingsModifyFlags::GetModSettings() {
  std::vector<IModSettings*> settings;
  for (CModSettingsAddRemoveModifyFlags& element : m_aSettings) {
    settings.push_back(&element);
  }
  return settings;
}

void CWorkbookSettingsModifyFlags::SetSessionStep(std::int32_t step) {
  for (CModSettingsAddRemoveModifyFlags& element : m_aSettings) {
    element.m_iSessionStep = step;
  }
}

}  // namespace aeolyx_engine_lib
