/*
 * Appends flag rules with a family ID each, merges and compares whole lists, and archives them.
 * Rule equality leaves the family ID out, so adding and merging use it to find duplicates, while
 * list equality and the change comparison test the ID separately. New numbers come from a scan of
 * the current list, so no counter is stored or archived. The list is a public member, and code
 * that fills it directly answers for the IDs in it.
 */
#include "engine/model/flags/flag_rule_manager.h"

#include <algorithm>
#include <cereal/archives/binary.hpp>

#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/modifications/mod_results_flag_rules.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kFirstFamilyID = 16;

}  // namespace

CFlagRuleManager::~CFlagRuleManager() = default;

bool CFlagRuleManager::operator==(const CFlagRuleManager& other) const {
  if (m_aRules.size() != other.m_aRules.size()) {
    return false;
  }
  for (std::size_t i = 0; i < m_aRules.size(); ++i) {
    if (m_aRules[i].m_iFamilyID != other.m_aRules[i].m_iFamilyID || !(m_aRules[i] == other.m_aRules[i])) {
      return false;
    }
  }
  return true;
}

std::int32_t CFlagRuleManager::AddRule(const CFlagRuleDefinition& rule) {
  if (std::any_of(m_aRules.begin(), m_aRules.end(), [&rule](const CFlagRuleDefinition& held) { return held == rule; })) {
    return 0;
  }
  // Computed before the copy goes in, so the ID that the incoming rule carries has no influence on
  // the new number.
  const std::int32_t familyID = GetNextFamilyID();
  m_aRules.push_back(rule);
  m_aRules.back().m_iFamilyID = familyID;
  return familyID;
}

bool CFlagRuleManager::MergeRules(const CFlagRuleManager& other) {
  bool added = false;
  for (const CFlagRuleDefinition& rule : other.m_aRules) {
    const auto isHeld = [&rule](const CFlagRuleDefinition& held) { return held == rule; };
    if (std::any_of(m_aRules.begin(), m_aRules.end(), isHeld)) {
      continue;
    }
    // Looked up before the append, since the copy would otherwise find its own ID. With 16 and 17
    // held, an incoming 40 is kept, while an incoming 16 or 0 becomes 18.
    const bool idTaken = std::any_of(m_aRules.begin(), m_aRules.end(), [&rule](const CFlagRuleDefinition& held) {
      return held.m_iFamilyID == rule.m_iFamilyID;
    });
    m_aRules.push_back(rule);
    if (idTaken || rule.m_iFamilyID == 0) {
      m_aRules.back().m_iFamilyID = GetNextFamilyID();
    }
    added = true;
  }
  return added;
}

// Takes the maximum, not the count or the last entry, so gaps stay unfilled and the order of the
// rules does not matter: 16 and 40 give 41.
std::int32_t CFlagRuleManager::GetNextFamilyID() const {
  if (m_aRules.empty()) {
    return kFirstFamilyID;
  }
  const auto largest = std::max_element(
      m_aRules.begin(), m_aRules.end(),
      [](const CFlagRuleDefinition& a, const CFlagRuleDefinition& b) { return a.m_iFamilyID < b.m_iFamilyID; });
  return largest->m_iFamilyID + 1;
}

// "Icing" and "ICING" yield two entries here, although CompareWith treats them as one flag.
std::set<std::string> CFlagRuleManager::GetFlagIDs() const {
  std::set<std::string> ids;
  for (const CFlagRuleDefinition& rule : m_aRules) {
    ids.insert(rule.m_idFlag);
  }
  return ids;
}

void CFlagRuleManager::CompareWith(const CFlagRuleManager& other,
                                   CModResultsAddRemoveModifyFlagRules& results) const {
  // Cleared ahead of the early return, so that equal lists too leave nothing from an earlier use
  // of the results.
  results.m_aAddedRules.clear();
  results.m_aChangedRules.clear();
  results.m_aRemovedRules.clear();
  if (*this == other) {
    return;
  }
  // The occurrence-th rule of a list that sets the flag (any letter case):
  // rules that share a flag pair by their order, so that a second rule for
  // a flag is a rule of its own.
  const auto findByFlag = [](const std::vector<CFlagRuleDefinition>& rules, const std::string& flagID,
                             std::size_t occurrence) {
    return std::find_if(rules.begin(), rules.end(), [&flagID, &occurrence](const CFlagRuleDefinition& rule) {
      // The countdown moves on rules of this flag alone, because && skips its right side for the
      // others. The counter is captured by reference, so copies of the predicate share it.
      return utilities::AreEqualIgnoringCase(rule.m_idFlag, flagID) && occurrence-- == 0;
    });
  };
  // How many rules before the index set the same flag.
  const auto occurrenceOf = [](const std::vector<CFlagRuleDefinition>& rules, std::size_t index) {
    return static_cast<std::size_t>(
        std::count_if(rules.begin(), rules.begin() + static_cast<std::ptrdiff_t>(index),
                      [&rules, index](const CFlagRuleDefinition& rule) {
                        return utilities::AreEqualIgnoringCase(rule.m_idFlag, rules[index].m_idFlag);
                      }));
  };
  for (std::size_t i = 0; i < m_aRules.size(); ++i) {
    const CFlagRuleDefinition& rule = m_aRules[i];
    // With two rules for a flag here and one in the other list, the first pairs with that one and
    // the second counts as removed, even when the second is the one that equals it.
    const auto match = findByFlag(other.m_aRules, rule.m_idFlag, occurrenceOf(m_aRules, i));
    if (match == other.m_aRules.end()) {
      results.m_aRemovedRules.push_back(rule);
    } else if (match->m_iFamilyID != rule.m_iFamilyID || !(*match == rule)) {
      results.m_aChangedRules.push_back(rule);
    }
  }
  for (std::size_t i = 0; i < other.m_aRules.size(); ++i) {
    const CFlagRuleDefinition& rule = other.m_aRules[i];
    // A pair needs no action here, because the first loop has already compared it.
    if (findByFlag(m_aRules, rule.m_idFlag, occurrenceOf(other.m_aRules, i)) == m_aRules.end()) {
      results.m_aAddedRules.push_back(rule);
    }
  }
}

void CFlagRuleManager::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0});
  SaveFlagRuleDefinitions(ar, m_aRules);
}

void CFlagRuleManager::load(cereal::BinaryInputArchive& ar) {
  std::uint16_t schema = 0;
  // Reading the schema brings the archive to the start of the list.
  ar(schema);
  LoadFlagRuleDefinitions(ar, m_aRules);
}

}  // namespace aeolyx_engine_lib
