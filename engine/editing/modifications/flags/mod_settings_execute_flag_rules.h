#pragma once
// The modification that executes flag rules on a dataset (kind 100002):
// the rules in the order they run and the period they are limited to. The
// flags that an import sets on a logger's marker values are settings of
// this kind too.

#include <memory>
#include <vector>

#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CModSettingsExecuteFlagRules final : public IModSettings {
 public:
  CModSettingsExecuteFlagRules();
  CModSettingsExecuteFlagRules(const CModSettingsExecuteFlagRules&) = default;

  // u16 schema 10, the common part, the rule definitions, the date range.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  bool IsEqualTo(const IModSettings& other) const override;

  std::vector<CFlagRuleDefinition> m_aRules;
  // Unset: the whole data frame.
  COptionalDateRange m_dateRange;
};

}  // namespace aeolyx_engine_lib
