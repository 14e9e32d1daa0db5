/*
 * Stores, copies and compares settings that carry a complete flag-rule list, leaving the list's
 * own format and comparison to its manager class. Schema and common part come before the list in
 * both directions.
 */
#include "engine/editing/modifications/flags/mod_settings_flag_rules.h"

#include <cereal/archives/binary.hpp>
#include <typeinfo>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kFlagRulesSchema = 10;

}  // namespace

CModSettingsAddRemoveModifyFlagRules::CModSettingsAddRemoveModifyFlagRules()
    : IModSettings(MOD_KIND_ADD_REMOVE_MODIFY_FLAG_RULES) {}

CModSettingsAddRemoveModifyFlagRules::~CModSettingsAddRemoveModifyFlagRules() = default;

void CModSettingsAddRemoveModifyFlagRules::save(cereal::BinaryOutputArchive& ar) const {
  ar(kFlagRulesSchema);
  SaveCommon(ar);
  m_rules.save(ar);
}

// The parts must be read in the order of save, as the binary form carries no names.
void CModSettingsAddRemoveModifyFlagRules::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kFlagRulesSchema, "CModSettingsAddRemoveModifyFlagRules");
  serialize(ar);
  m_rules.load(ar);
}

std::unique_ptr<IModSettings> CModSettingsAddRemoveModifyFlagRules::Clone() const {
  return std::make_unique<CModSettingsAddRemoveModifyFlagRules>(*this);
}

// The order of the conditions matters: the cast in the last one is valid because the type was
// compared first.
bool CModSettingsAddRemoveModifyFlagRules::IsEqualTo(const IModSettings& other) const {
  return typeid(other) == typeid(*this) && IModSettings::operator==(other) &&
         m_rules == static_cast<const CModSettingsAddRemoveModifyFlagRules&>(other).m_rules;
}

}  // namespace aeolyx_engine_lib
