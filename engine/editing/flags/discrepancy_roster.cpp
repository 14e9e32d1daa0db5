// The roster check of an append's column links against the frames.

#include <algorithm>
#include <set>
#include <string>

#include "engine/model/append/append_links.h"
#include "engine/model/append/append_settings.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"

namespace aeolyx_engine_lib {
namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// Works in three stages, each reached only if the ones before added nothing: the links among
// themselves, the links against the appended frame in both directions, then the links against the
// master. A faulty link list is therefore not reported a second time as missing columns. A null
// master skips the last stage.
void CDiscrepancyList::CheckColumnLinks(const CDataFrame& appended, const CDataFrame* master,
                                        const std::vector<SDataColumnLink>& links) {
  // The list may already hold entries of other checks, so the stages compare with this count and
  // not with zero.
  const std::size_t countBefore = GetCount();
  // The pointer to member lets one counter serve both sides of a link. Each call scans the whole
  // list, so the loop below takes quadratic time in the number of links.
  const auto countLinks = [&links](std::string SDataColumnLink::*member, const std::string& id) {
    return std::count_if(links.begin(), links.end(), [&](const SDataColumnLink& link) { return link.*member == id; });
  };
  // Append and master IDs share one set: each repeated ID is reported once.
  std::set<std::string> reported;
  bool emptyReported = false;
  for (const SDataColumnLink& link : links) {
    // This branch goes on to the master check. A second empty ID takes the next branch instead,
    // where it counts as a repeated ID.
    if (link.m_idAppendedColumn.empty() && !emptyReported) {
      AddDiscrepancy(CDiscrepancy::COLUMN_ROSTER, kRosterColumnLink, "Found link with empty append column ID",
                     link.m_idMasterColumn, std::string(), CDiscrepancy::UNRESOLVABLE);
      emptyReported = true;
    } else if (countLinks(&SDataColumnLink::m_idAppendedColumn, link.m_idAppendedColumn) >= 2 &&
               reported.insert(link.m_idAppendedColumn).second) {
      AddDiscrepancy(CDiscrepancy::COLUMN_ROSTER, kRosterColumnLink, "Append column ID appears more than once",
                     std::string(), link.m_idAppendedColumn, CDiscrepancy::UNRESOLVABLE);
      continue;
    }
    // Several links may lack a master ID, so empty ones are not counted as repeats.
    if (!link.m_idMasterColumn.empty() && countLinks(&SDataColumnLink::m_idMasterColumn, link.m_idMasterColumn) >= 2 &&
        reported.insert(link.m_idMasterColumn).second) {
      AddDiscrepancy(CDiscrepancy::COLUMN_ROSTER, kRosterColumnLink, "Master column ID appears more than once",
                     link.m_idMasterColumn, std::string(), CDiscrepancy::UNRESOLVABLE);
    }
  }
  if (GetCount() != countBefore) {
    return;
  }

  const std::vector<std::string> appendedIDs = GetStaticColumnIDs(appended);
  for (const SDataColumnLink& link : links) {
    if (!Contains(appendedIDs, link.m_idAppendedColumn)) {
      AddDiscrepancy(CDiscrepancy::COLUMN_ROSTER, kRosterColumnLink, kRosterAppendIDNotFound, link.m_idMasterColumn,
                     link.m_idAppendedColumn, CDiscrepancy::CONFLICT);
    }
  }
  for (const std::string& id : appendedIDs) {
    if (countLinks(&SDataColumnLink::m_idAppendedColumn, id) == 0) {
      AddDiscrepancy(CDiscrepancy::COLUMN_ROSTER, kRosterColumnRoster, kRosterSurplusColumn, std::string(), id,
                     CDiscrepancy::CONFLICT);
    }
  }
  // The count still dates from the start, so a missing or surplus append column also ends the
  // check here.
  if (master == nullptr || GetCount() != countBefore) {
    return;
  }
  const std::vector<std::string> masterIDs = master->GetColumnIDs();
  for (const SDataColumnLink& link : links) {
    if (!link.m_idMasterColumn.empty() && !Contains(masterIDs, link.m_idMasterColumn)) {
      AddDiscrepancy(CDiscrepancy::COLUMN_ROSTER, kRosterColumnLink, "Master column ID not found", link.m_idMasterColumn,
                     link.m_idAppendedColumn, CDiscrepancy::CONFLICT);
    }
  }
}

}  // namespace aeolyx_engine_lib
