#pragma once
// What executing flag rules did (results type 7): under the name of each
// executed rule (or tower-shading rule, or icing flagging) the record of
// every column it flagged.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/flags/flag_rule_results.h"
#include "engine/model/modifications/mod_settings.h"

namespace aeolyx_engine_lib {

class CModResultsExecuteFlagRules final : public IModResults {
 public:
  // One line of the summary: the rule's name, the steps that met it (the
  // union of its records' requested chains) and the data points it newly
  // flagged (added up over its records, so a step newly flagged on two
  // columns counts twice).
  struct SSummary {
    std::string m_sName;
    std::int64_t m_nStepsMeetingRule = 0;
    std::int64_t m_nNewlyFlagged = 0;
  };

  CModResultsExecuteFlagRules();
  CModResultsExecuteFlagRules(const CModResultsExecuteFlagRules&) = default;
  CModResultsExecuteFlagRules& operator=(const CModResultsExecuteFlagRules&) = default;

  // Some record newly flagged a step.
  bool HasEffect() const override;
  // u16 schema 1, the results header, the u64 number of keys and for each
  // key its text, the u64 number of records and each record (u16 schema 0,
  // column ID, requested chain, newly flagged chain). A stored schema 0
  // holds no map.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModResults> Clone() const override;

  // One line per key, in key order.
  std::vector<SSummary> GetSummary() const;
  // The newly flagged data points of every key together.
  std::int64_t CountNewlyFlagged() const;

  std::map<std::string, std::vector<CFlagRuleResults>> m_mapResults;
};

}  // namespace aeolyx_engine_lib
