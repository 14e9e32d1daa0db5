/*
 * Stores and restores the outcome of a change to a flag-rule list. save and load mirror each other
 * field by field, with the base's header between the schema and the lists, and the optional
 * earlier list comes last so that schema 0 records can simply end before it.
 */
#include "engine/model/modifications/mod_results_flag_rules.h"

#include <cereal/archives/binary.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kSchema = 1;

}  // namespace

CModResultsAddRemoveModifyFlagRules::CModResultsAddRemoveModifyFlagRules()
    : IModResults(MOD_RESULTS_ADD_REMOVE_MODIFY_FLAG_RULES) {}

CModResultsAddRemoveModifyFlagRules::~CModResultsAddRemoveModifyFlagRules() = default;

// The earlier list does not count: a result holding only that list reports no effect.
bool CModResultsAddRemoveModifyFlagRules::HasEffect() const {
  return !m_aAddedRules.empty() || !m_aChangedRules.empty() || !m_aRemovedRules.empty();
}

void CModResultsAddRemoveModifyFlagRules::save(cereal::BinaryOutputArchive& ar) const {
  ar(kSchema);
  SaveHeader(ar);
  SaveFlagRuleDefinitions(ar, m_aAddedRules);
  SaveFlagRuleDefinitions(ar, m_aChangedRules);
  SaveFlagRuleDefinitions(ar, m_aRemovedRules);
  ar(static_cast<std::uint8_t>(m_oaEarlierRules.has_value()));
  if (m_oaEarlierRules) {
    SaveFlagRuleDefinitions(ar, *m_oaEarlierRules);
  }
}

void CModResultsAddRemoveModifyFlagRules::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kSchema, "CModResultsAddRemoveModifyFlagRules");
  serialize(ar);
  // The lists are read into locals and swapped in at the end, so a read that throws midway leaves
  // the object's rule lists as they were. The duration has already been replaced by serialize.
  std::vector<CFlagRuleDefinition> added;
  std::vector<CFlagRuleDefinition> changed;
  std::vector<CFlagRuleDefinition> removed;
  LoadFlagRuleDefinitions(ar, added);
  LoadFlagRuleDefinitions(ar, changed);
  LoadFlagRuleDefinitions(ar, removed);
  std::optional<std::vector<CFlagRuleDefinition>> earlier;
  // Stays false for schema 0, which has no such byte; the final swap then clears any earlier list
  // the object held.
  bool hasEarlierRules = false;
  if (schema >= 1) {
    utilities::LoadBool(ar, hasEarlierRules);
  }
  if (hasEarlierRules) {
    // emplace() makes the list present before it is filled, so an earlier list that was empty
    // comes back as empty, not as none.
    LoadFlagRuleDefinitions(ar, earlier.emplace());
  }
  m_aAddedRules.swap(added);
  m_aChangedRules.swap(changed);
  m_aRemovedRules.swap(removed);
  m_oaEarlierRules.swap(earlier);
}

std::unique_ptr<IModResults> CModResultsAddRemoveModifyFlagRules::Clone() const {
  return std::make_unique<CModResultsAddRemoveModifyFlagRules>(*this);
}

}  // namespace aeolyx_engine_lib
