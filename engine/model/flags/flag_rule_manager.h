#pragma once
// The flag rules of one dataset, numbered by family IDs from 16 upwards.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/model/flags/flag_rule_definition.h"

namespace aeolyx_engine_lib {

class CModResultsAddRemoveModifyFlagRules;

class CFlagRuleManager {
 public:
  CFlagRuleManager() = default;
  CFlagRuleManager(const CFlagRuleManager&) = default;
  CFlagRuleManager& operator=(const CFlagRuleManager&) = default;
  virtual ~CFlagRuleManager();

  // The same number of rules with, position by position, the same family
  // ID and equal definitions.
  bool operator==(const CFlagRuleManager& other) const;

  // Appends a copy numbered with the next family ID and returns that ID; 0,
  // adding nothing, when an equal rule is held.
  std::int32_t AddRule(const CFlagRuleDefinition& rule);
  // Appends copies of the other's rules that are not held; a copy whose
  // family ID is taken or 0 is renumbered. True when one was added.
  bool MergeRules(const CFlagRuleManager& other);
  // One more than the largest family ID; 16 for an empty list.
  std::int32_t GetNextFamilyID() const;
  // The distinct flag IDs the rules set (exact text).
  std::set<std::string> GetFlagIDs() const;

  // This list holds the current rules, `other` the new ones; rules are
  // matched by their flag IDs (any letter case), rules of one flag by their
  // order among the rules of that flag. Fills the results with the
  // new rules without a current match (added), the current forms of rules
  // whose match differs in family ID or definition (changed) and the current
  // rules without a new match (removed); all empty for equal lists.
  void CompareWith(const CFlagRuleManager& other, CModResultsAddRemoveModifyFlagRules& results) const;

  // u16 schema 0 (read, not checked), then the list of definitions.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  std::vector<CFlagRuleDefinition> m_aRules;
};

}  // namespace aeolyx_engine_lib
