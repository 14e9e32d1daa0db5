#pragma once
// The modification that replaces a dataset's flag-rule list (kind 100004):
// the complete new list. The dataset changer swaps it in when it differs
// and records the difference (CFlagRuleManager::CompareWith).

#include <memory>

#include "engine/model/flags/flag_rule_manager.h"
#include "engine/model/modifications/mod_settings.h"

namespace aeolyx_engine_lib {

class CModSettingsAddRemoveModifyFlagRules final : public IModSettings {
 public:
  CModSettingsAddRemoveModifyFlagRules();
  CModSettingsAddRemoveModifyFlagRules(const CModSettingsAddRemoveModifyFlagRules&) = default;
  ~CModSettingsAddRemoveModifyFlagRules() override;

  // u16 schema 10 ("CModSettingsAddRemoveModifyFlagRules"), the common
  // part, then the rule list.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  bool IsEqualTo(const IModSettings& other) const override;

  CFlagRuleManager m_rules;
};

}  // namespace aeolyx_engine_lib
