// The readings of a resolved discrepancy list that decide whether an append
// goes on, and its texts.

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "engine/vocabulary/discrepancy_list.h"

namespace aeolyx_engine_lib {
namespace {

// Copies the entries that keep accepts, in list order. The results are copies, so marking or
// resolving one of them does not change the list it came from.
template <typename FKeep>
std::vector<CDiscrepancy> Select(const std::vector<CDiscrepancy>& all, FKeep keep) {
  std::vector<CDiscrepancy> selected;
  std::copy_if(all.begin(), all.end(), std::back_inserter(selected), keep);
  return selected;
}

// The appended IDs (right-hand texts) of the roster discrepancies of one
// problem.
std::vector<std::string> GetRosterIDs(const std::vector<CDiscrepancy>& all, const char* problem) {
  std::vector<std::string> ids;
  for (const CDiscrepancy& discrepancy : all) {
    // Both tests are needed: the problem text sits in the property field, which in entries of
    // other kinds names an ordinary property. The text must match exactly, including letter case.
    // Repeated IDs are not merged.
    if (discrepancy.m_eKind == CDiscrepancy::COLUMN_ROSTER && discrepancy.m_sProperty == problem) {
      ids.push_back(discrepancy.m_sRHS);
    }
  }
  return ids;
}

}  // namespace

// States are let through by range and everything else blocks, so a state number that nobody
// planned for stops an append. For example, 11 and 111 pass, while 0, 100, 140 and 150 block. The
// ranges only work while the enumerators between their ends keep the same meaning.
bool IsBlockingDiscrepancy(const CDiscrepancy& discrepancy) {
  const std::int32_t state = discrepancy.m_eState;
  const bool minor = state >= CDiscrepancy::DISCREPANCY && state <= CDiscrepancy::DISCREPANCY_TOOK_RHS;
  const bool resolved = state >= CDiscrepancy::RESOLVED_LHS && state <= CDiscrepancy::RESOLVED_OTHER;
  return !minor && !resolved;
}

// Kind 3, object WS, property Units, values m/s and mph and state 100 give "kind 3, `WS`, Units:
// `m/s` | `mph` (Conflict)". A state without a text, such as 11, ends in "()". Neither the note
// nor the mark appears.
std::string GetDiscrepancyText(const CDiscrepancy& discrepancy) {
  return "kind " + std::to_string(discrepancy.m_eKind) + ", `" + discrepancy.m_sObject + "`, " +
         discrepancy.m_sProperty + ": `" + discrepancy.m_sLHS + "` | `" + discrepancy.m_sRHS + "` (" +
         std::string(GetDiscrepancyStateText(discrepancy.m_eState)) + ")";
}

std::string GetDiscrepancyListText(const std::vector<CDiscrepancy>& discrepancies) {
  std::string text;
  for (const CDiscrepancy& discrepancy : discrepancies) {
    // The line feed comes first, so the text can be joined directly to a heading, and an empty
    // list gives an empty text.
    text += "\n{" + GetDiscrepancyText(discrepancy) + "}";
  }
  return text;
}

std::vector<CDiscrepancy> CDiscrepancyList::GetUnresolvable() const {
  return Select(m_aDiscrepancies,
                [](const CDiscrepancy& discrepancy) { return discrepancy.m_eState == CDiscrepancy::UNRESOLVABLE; });
}

// Includes the entries of GetUnresolvable, because state 150 blocks too, and roster entries as
// well. Adding the sizes of both results would count the unresolvable ones twice.
std::vector<CDiscrepancy> CDiscrepancyList::GetUnresolved() const {
  return Select(m_aDiscrepancies, IsBlockingDiscrepancy);
}

std::vector<CDiscrepancy> CDiscrepancyList::GetOfKind(std::int32_t kind) const {
  return Select(m_aDiscrepancies, [kind](const CDiscrepancy& discrepancy) { return discrepancy.m_eKind == kind; });
}

std::vector<std::string> CDiscrepancyList::GetMissingLinkColumnIDs() const {
  return GetRosterIDs(m_aDiscrepancies, kRosterSurplusColumn);
}

std::vector<std::string> CDiscrepancyList::GetExtraLinkColumnIDs() const {
  return GetRosterIDs(m_aDiscrepancies, kRosterAppendIDNotFound);
}

std::string CDiscrepancyList::GetListText() const { return GetDiscrepancyListText(m_aDiscrepancies); }

// Every entry lands in exactly one group. State 150 goes first, whatever the kind; any other
// roster entry goes to the roster group, whatever its state; the rest are split by state into
// blocking, minor and resolved. Changing one condition means checking the others, or entries get
// listed twice or vanish.
std::string CDiscrepancyList::GetSummaryText() const {
  const auto isRoster = [](const CDiscrepancy& d) { return d.m_eKind == CDiscrepancy::COLUMN_ROSTER; };
  const auto inRange = [](const CDiscrepancy& d, std::int32_t low, std::int32_t high) {
    return d.m_eState >= low && d.m_eState <= high;
  };
  const std::pair<const char*, std::vector<CDiscrepancy>> groups[] = {
      {"Unresolvable conflicts:", GetUnresolvable()},
      {"Unresolved conflicts:", Select(m_aDiscrepancies,
                                       [&](const CDiscrepancy& d) {
                                         // State 150 also counts as blocking, so without this
                                         // exclusion those entries would be repeated here.
                                         return !isRoster(d) && d.m_eState != CDiscrepancy::UNRESOLVABLE &&
                                                IsBlockingDiscrepancy(d);
                                       })},
      {"Discrepancies:", Select(m_aDiscrepancies,
                                [&](const CDiscrepancy& d) {
                                  return !isRoster(d) &&
                                         inRange(d, CDiscrepancy::DISCREPANCY, CDiscrepancy::DISCREPANCY_TOOK_RHS);
                                })},
      {"Column roster problems:",
       Select(m_aDiscrepancies,
              [&](const CDiscrepancy& d) { return isRoster(d) && d.m_eState != CDiscrepancy::UNRESOLVABLE; })},
      {"Resolved conflicts:", Select(m_aDiscrepancies, [&](const CDiscrepancy& d) {
         return !isRoster(d) && inRange(d, CDiscrepancy::RESOLVED_LHS, CDiscrepancy::RESOLVED_OTHER);
       })}};
  std::string text;
  for (const auto& [heading, members] : groups) {
    if (!members.empty()) {
      // The line feed separates a heading from the last entry of the group before it. The first
      // group gets none, and the whole text does not end in one.
      text += (text.empty() ? "" : "\n") + std::string(heading) + GetDiscrepancyListText(members);
    }
  }
  return text;
}

}  // namespace aeolyx_engine_lib
