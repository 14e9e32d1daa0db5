#pragma once
// The answer of a change of a dataset's flag-rule list (results type 9):
// the rules the new list added, the current forms of the rules it changed,
// and the rules it removed, matched by their flag IDs; and the whole list
// as it was before, which the undo gives back.

#include <memory>
#include <optional>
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
  // u16 schema 1 ("CModResultsAddRemoveModifyFlagRules"), the results
  // header, the added, changed and removed rules as definition lists, then
  // a byte saying whether the earlier list follows, and that list. Schema 0
  // records end after the removed rules: they hold no earlier list.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModResults> Clone() const override;

  std::vector<CFlagRuleDefinition> m_aAddedRules;
  std::vector<CFlagRuleDefinition> m_aChangedRules;
  std::vector<CFlagRuleDefinition> m_aRemovedRules;
  // The dataset's list before the change, in its order; none in a record
  // written before lists were kept.
  std::optional<std::vector<CFlagRuleDefinition>> m_oaEarlierRules;
};

}  // namespace aeolyx_engine_lib
