/*
 * Stores, copies and compares the settings for a run of flag rules over a period. Loading reads
 * the parts in the order in which saving wrote them, schema first, because the binary form has no
 * names to find them by.
 */
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"

#include <cereal/archives/binary.hpp>
#include <typeinfo>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kExecuteFlagRulesSchema = 10;

}  // namespace

CModSettingsExecuteFlagRules::CModSettingsExecuteFlagRules() : IModSettings(MOD_KIND_EXECUTE_FLAG_RULES) {}

void CModSettingsExecuteFlagRules::save(cereal::BinaryOutputArchive& ar) const {
  ar(kExecuteFlagRulesSchema);
  SaveCommon(ar);
  SaveFlagRuleDefinitions(ar, m_aRules);
  m_dateRange.save(ar);
}

void CModSettingsExecuteFlagRules::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kExecuteFlagRulesSchema, "CModSettingsExecuteFlagRules");
  serialize(ar);
  LoadFlagRuleDefinitions(ar, m_aRules);
  m_dateRange.load(ar);
}

std::unique_ptr<IModSettings> CModSettingsExecuteFlagRules::Clone() const {
  return std::make_unique<CModSettingsExecuteFlagRules>(*this);
}

// The type check comes first and makes the cast valid. The rules are compared in sequence, so the
// same rules in another order are different settings.
bool CModSettingsExecuteFlagRules::IsEqualTo(const IModSettings& other) const {
  if (typeid(other) != typeid(*this) || !IModSettings::operator==(other)) {
    return false;
  }
  const auto& settings = static_cast<const CModSettingsExecuteFlagRules&>(other);
  // Whether the period is set is compared apart from its ends, because an unset one means the
  // whole data frame.
  return m_aRules == settings.m_aRules && m_dateRange.IsSet() == settings.m_dateRange.IsSet() &&
         m_dateRange.GetStart() == settings.m_dateRange.GetStart() &&
         m_dateRange.GetEnd() == settings.m_dateRange.GetEnd();
}

}  // namespace aeolyx_engine_lib
