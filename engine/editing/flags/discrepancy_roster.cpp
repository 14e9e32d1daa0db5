// The roster check of an append's column links and the readings of the
// resolved list that decide whether the append goes on.

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "engine/vocabulary/discrepancy_list.h"
#include "engine/model/append_links.h"
#include "engine/model/append_settings.h"
#include "engine/model/data_frame.h"

namespace aeolyx_engine_lib {
namespace {

constexpr const char* kColumnLink = "Column link";
constexpr const char* kAppendIDNotFound = "Append column ID not found";
constexpr const char* kSurplusColumn = "Surplus data column";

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
    if (discrepancy.m_eKind == CDiscrepancy::COLUMN_ROSTER && discrepancy.m_sProperty == problem) {
      ids.push_back(discrepancy.m_sRHS);
    }
  }
  return ids;
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void CDiscrepancyList::CheckColumnLinks(const CDataFrame& appended, const CDataFrame* master,
                                        const std::vector<SDataColumnLink>& links) {
  const std::size_t countBefore = GetCount();
  const auto countLinks = [&links](std::string SDataColumnLink::*member, const std::string& id) {
    return std::count_if(links.begin(), links.end(), [&](const SDataColumnLink& link) { return link.*member == id; });
  };
  // Append and master IDs share one set: each repeated ID is reported once.
  std::set<std::string> reported;
  bool emptyReported = false;
  for (const SDataColumnLink& link : links) {
    if (link.m_idAppendedColumn.empty() && !emptyReported) {
      AddDiscrepancy(CDiscrepancy::COLUMN_ROSTER, kColumnLink, "Found link with empty append column ID",
                     link.m_idMasterColumn, std::string(), CDiscrepancy::UNRESOLVABLE);
      emptyReported = true;
    } else if (countLinks(&SDataColumnLink::m_idAppendedColumn, link.m_idAppendedColumn) >= 2 &&
               reported.insert(link.m_idAppendedColumn).second) {
      AddDiscrepancy(CDiscrepancy::COLUMN_ROSTER, kColumnLink, "Append column ID appears more than once",
                     std::string(), link.m_idAppendedColumn, CDiscrepancy::UNRESOLVABLE);
      continue;
    }
    if (!link.m_idMasterColumn.empty() && countLinks(&SDataColumnLink::m_idMasterColumn, link.m_idMasterColumn) >= 2 &&
        reported.insert(link.m_idMasterColumn).second) {
      AddDiscrepancy(CDiscrepancy::COLUMN_ROSTER, kColumnLink, "Master column ID appears more than once",
                     link.m_idMasterColumn, std::string(), CDiscrepancy::UNRESOLVABLE);
    }
  }
  if (GetCount() != countBefore) {
    return;
  }

  const std::vector<std::string> appendedIDs = GetStaticColumnIDs(appended);
  for (const SDataColumnLink& link : links) {
    if (!Contains(appendedIDs, link.m_idAppendedColumn)) {
      AddDiscrepancy(CDiscrepancy::COLUMN_ROSTER, kColumnLink, kAppendIDNotFound, link.m_idMasterColumn,
                     link.m_idAppendedColumn, CDiscrepancy::CONFLICT);
    }
  }
  for (const std::string& id : appendedIDs) {
    if (countLinks(&SDataColumnLink::m_idAppendedColumn, id) == 0) {
      AddDiscrepancy(CDiscrepancy::COLUMN_ROSTER, "Column roster", kSurplusColumn, std::string(), id,
                     CDiscrepancy::CONFLICT);
    }
  }
  if (master == nullptr || GetCount() != countBefore) {
    return;
  }
  const std::vector<std::string> masterIDs = master->GetColumnIDs();
  for (const SDataColumnLink& link : links) {
    if (!link.m_idMasterColumn.empty() && !Contains(masterIDs, link.m_idMasterColumn)) {
      AddDiscrepancy(CDiscrepancy::COLUMN_ROSTER, kColumnLink, "Master column ID not found", link.m_idMasterColumn,
                     link.m_idAppendedColumn, CDiscrepancy::CONFLICT);
    }
  }
}

bool IsBlockingDiscrepancy(const CDiscrepancy& discrepancy) {
  const std::int32_t state = discrepancy.m_eState;
  const bool minor = state >= CDiscrepancy::DISCREPANCY && state <= CDiscrepancy::DISCREPANCY_TOOK_RHS;
  const bool resolved = state >= CDiscrepancy::RESOLVED_LHS && state <= CDiscrepancy::RESOLVED_OTHER;
  return !minor && !resolved;
}

std::string GetDiscrepancyText(const CDiscrepancy& discrepancy) {
  return "kind " + std::to_string(discrepancy.m_eKind) + ", `" + discrepancy.m_sObject + "`, " +
         discrepancy.m_sProperty + ": `" + discrepancy.m_sLHS + "` | `" + discrepancy.m_sRHS + "` (" +
         std::string(GetDiscrepancyStateText(discrepancy.m_eState)) + ")";
}

std::string GetDiscrepancyListText(const std::vector<CDiscrepancy>& discrepancies) {
  std::string text;
  for (const CDiscrepancy& discrepancy : discrepancies) {
    text += "\n{" + GetDiscrepancyText(discrepancy) + "}";
  }
  return text;
}

std::vector<CDiscrepancy> CDiscrepancyList::GetUnresolvable() const {
  return Select(m_aDiscrepancies,
                [](const CDiscrepancy& discrepancy) { return discrepancy.m_eState == CDiscrepancy::UNRESOLVABLE; });
}

std::vector<CDiscrepancy> CDiscrepancyList::GetUnresolved() const {
  return Select(m_aDiscrepancies, IsBlockingDiscrepancy);
}

std::vector<CDiscrepancy> CDiscrepancyList::GetOfKind(std::int32_t kind) const {
  return Select(m_aDiscrepancies, [kind](const CDiscrepancy& discrepancy) { return discrepancy.m_eKind == kind; });
}

std::vector<std::string> CDiscrepancyList::GetMissingLinkColumnIDs() const {
  return GetRosterIDs(m_aDiscrepancies, kSurplusColumn);
}

std::vector<std::string> CDiscrepancyList::GetExtraLinkColumnIDs() const {
  return GetRosterIDs(m_aDiscrepancies, kAppendIDNotFound);
}

std::string CDiscrepancyList::GetListText() const { return GetDiscrepancyListText(m_aDiscrepancies); }

std::string CDiscrepancyList::GetSummaryText() const {
  const auto isRoster = [](const CDiscrepancy& d) { return d.m_eKind == CDiscrepancy::COLUMN_ROSTER; };
  const auto inRange = [](const CDiscrepancy& d, std::int32_t low, std::int32_t high) {
    return d.m_eState >= low && d.m_eState <= high;
  };
  const std::pair<const char*, std::vector<CDiscrepancy>> groups[] = {
      {"Unresolvable conflicts:", GetUnresolvable()},
      {"Unresolved conflicts:", Select(m_aDiscrepancies,
                                       [&](const CDiscrepancy& d) {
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
      text += (text.empty() ? "" : "\n") + std::string(heading) + GetDiscrepancyListText(members);
    }
  }
  return text;
}

}  // namespace aeolyx_engine_lib
