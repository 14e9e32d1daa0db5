#pragma once
// The answer of a change of a dataset's flag-rule list (results type 9):
// the rules the new list added, the current forms of the rules it changed,
// and the rules it removed, matched by their flag IDs.

#include <memory>
#include <vector>

#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/modifications/mod_settings.h"

namespace aeolyx_engine_lib {

class CModResultsAddRemoveModifyFlagRules final : public IModResults {
 public:
  CModResultsAddRemoveModifyFlagRules();
  CModResultsAddRemoveModifyFlagRules(const CModResultsAddRemoveModifyFlagRules&) = default;
  CModResultsAddRemoveModifyFlagRules& operator=(const CModResultsAddRemoveModifyFlagRules&) = default;
  ~CModResultsAddRemoveModifyFlagRules() override;

  // A rule was added, changed or removed.
  bool HasEffect() const override;
  // u16 schema 0 ("CModResultsAddRemoveModifyFlagRules"), the results
  // header, then the added, changed and removed rules as definition lists.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModResults> Clone() const override;

  std::vector<CFlagRuleDefinition> m_aAddedRules;
  std::vector<CFlagRuleDefinition> m_aChangedRules;
  std::vector<CFlagRuleDefinition> m_aRemovedRules;
};

}  // namespace aeolyx_engine_lib
