// The readings of a discrepancy list: its resolution by the user's conflict
// options, the selections and tests its users make, and its report texts.

#include <algorithm>
#include <string>
#include <utility>

#include "engine/vocabulary/discrepancies/conflict_resolution_settings.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"

namespace aeolyx_engine_lib {
namespace {

// What an option does with a difference, whatever its kind.
enum class EResolution { STOP, MASTER, APPENDED, OTHER };

// Values outside the named cases, including numbers cast into the enumeration, land in OTHER. In
// ApplyResolutions that turns a conflict (100) into 112 and leaves a difference (10) as it is.
EResolution GetResolution(EConflictResolutionOption option) {
  switch (option) {
    case EConflictResolutionOption::STOP_AND_REPORT_ERROR:
      return EResolution::STOP;
    case EConflictResolutionOption::USE_MASTER:
      return EResolution::MASTER;
    case EConflictResolutionOption::USE_APPENDED:
      return EResolution::APPENDED;
    default:
      return EResolution::OTHER;
  }
}

// The gap variants fold into their side because a state records only which side prevails, not
// under what condition. A conflict under USE_MASTER_UNLESS_GAP therefore ends as 110, the same as
// under USE_MASTER.
EResolution GetResolution(ETimeSeriesDataConflictOption option) {
  switch (option) {
    case ETimeSeriesDataConflictOption::STOP_AND_REPORT_ERROR:
      return EResolution::STOP;
    case ETimeSeriesDataConflictOption::USE_MASTER:
    case ETimeSeriesDataConflictOption::USE_MASTER_UNLESS_GAP:
      return EResolution::MASTER;
    case ETimeSeriesDataConflictOption::USE_APPENDED:
    case ETimeSeriesDataConflictOption::USE_APPENDED_UNLESS_GAP:
      return EResolution::APPENDED;
    default:
      return EResolution::OTHER;
  }
}

// Stands as a case label beside the kinds of CDiscrepancy in ApplyResolutions, so it must stay a
// compile-time constant and differ from each of them.
constexpr std::int32_t kTimeSeriesData = 4;

// Relies on the three resolved states being numbered without a gap, 110 to 112. Unresolved (140)
// and unresolvable (150) fall outside; a new state numbered in between would be reported as
// resolved.
bool IsResolvedConflict(std::int32_t state) {
  return state >= CDiscrepancy::RESOLVED_LHS && state <= CDiscrepancy::RESOLVED_OTHER;
}

// The result holds copies, so editing a selection does not touch the source list. Only entries are
// carried over: the m_bSwitch of the result keeps its default, false, whatever the source has.
template <typename FKeep>
CDiscrepancyList Select(const CDiscrepancyList& list, FKeep keep) {
  CDiscrepancyList selected;
  for (const CDiscrepancy& entry : list.GetDiscrepancies()) {
    if (keep(entry)) {
      selected.GetDiscrepancies().push_back(entry);
    }
  }
  return selected;
}

// The pick returns a pointer to a text inside the entry, or null to skip it. It must take the
// entry by reference, since the text is copied only after the pick has returned. Repeated texts
// are kept, unlike in Distinct.
template <typename FPick>
std::vector<std::string> PickRosterTexts(const std::vector<CDiscrepancy>& entries, FPick pick) {
  std::vector<std::string> texts;
  for (const CDiscrepancy& entry : entries) {
    if (entry.m_eKind == CDiscrepancy::COLUMN_ROSTER) {
      if (const std::string* text = pick(entry)) {
        texts.push_back(*text);
      }
    }
  }
  return texts;
}

// On an empty list all_of never calls the lambda, so front() is not reached and the answer is
// true. The first entry is also compared with itself, which costs nothing and keeps one entry true
// as well.
bool AllSame(const std::vector<CDiscrepancy>& entries, std::string CDiscrepancy::*text) {
  return std::all_of(entries.begin(), entries.end(),
                     [&entries, text](const CDiscrepancy& entry) { return entry.*text == entries.front().*text; });
}

// Searches the texts gathered so far instead of using a set, because a set would lose the
// first-seen order. The cost grows with entries times distinct texts.
std::vector<std::string> Distinct(const std::vector<CDiscrepancy>& entries, std::string CDiscrepancy::*text) {
  std::vector<std::string> texts;
  for (const CDiscrepancy& entry : entries) {
    if (std::find(texts.begin(), texts.end(), entry.*text) == texts.end()) {
      texts.push_back(entry.*text);
    }
  }
  return texts;
}

// An empty value still gets its accents, as in ", LHS: ``", so an empty side can be told from a
// field that was left out.
std::string Field(const char* label, const std::string& value) { return std::string(label) + "`" + value + "`"; }

}  // namespace

// Works in place and acts on states 10 and 100 alone. A second call with other settings does not
// revise what the first one settled: an entry at 110 stays 110 even if the option is now
// USE_APPENDED, while one still at 10 can yet move to 11 or 12.
void CDiscrepancyList::ApplyResolutions(const SAppendConflictResolutionSettings& settings) {
  for (CDiscrepancy& entry : m_aDiscrepancies) {
    EResolution resolution = EResolution::OTHER;
    bool warn = false;
    switch (entry.m_eKind) {
      case CDiscrepancy::DATASET_PROPERTIES:
        resolution = GetResolution(settings.m_datasetProperties.m_eOption);
        warn = settings.m_datasetProperties.m_bWarnIfConflictResolved;
        break;
      // No option is read for the roster, so the resolution stays OTHER; the branches below test
      // the kind instead. Only the warn switch has an effect here.
      case CDiscrepancy::COLUMN_ROSTER:
        warn = settings.m_dataColumnRoster.m_bWarnIfImperfectLinks;
        break;
      case CDiscrepancy::COLUMN_PROPERTIES:
        resolution = GetResolution(settings.m_dataColumnProperties.m_eOption);
        warn = settings.m_dataColumnProperties.m_bWarnIfConflictResolved;
        break;
      case kTimeSeriesData:
        resolution = GetResolution(settings.m_timeSeriesData.m_eOption);
        warn = settings.m_timeSeriesData.m_bWarnIfConflictResolved;
        break;
      case CDiscrepancy::FLAG_PROPERTIES:
        resolution = GetResolution(settings.m_flagProperties.m_eOption);
        warn = settings.m_flagProperties.m_bWarnIfConflictResolved;
        break;
      default:
        // Nothing settles a kind the options do not know: a conflict stays
        // open, a plain difference stays a difference.
        if (entry.m_eState == CDiscrepancy::CONFLICT) {
          entry.m_eState = CDiscrepancy::UNRESOLVED;
        }
        // Moves on to the next entry, past the settling code below, so an entry of an unknown kind
        // is never marked.
        continue;
    }
    const bool roster = entry.m_eKind == CDiscrepancy::COLUMN_ROSTER;
    // STOP and OTHER leave a difference at 10, which still counts as settled in GetUnresolved. The
    // warn switch plays no part in this branch: differences are not marked, whichever side they go
    // to.
    if (entry.m_eState == CDiscrepancy::DISCREPANCY) {
      if (!roster && resolution == EResolution::MASTER) {
        entry.m_eState = CDiscrepancy::DISCREPANCY_KEPT_LHS;
      } else if (!roster && resolution == EResolution::APPENDED) {
        entry.m_eState = CDiscrepancy::DISCREPANCY_TOOK_RHS;
      }
    } else if (entry.m_eState == CDiscrepancy::CONFLICT) {
      if (roster) {
        entry.m_eState = CDiscrepancy::RESOLVED_OTHER;
      } else if (resolution == EResolution::STOP) {
        entry.m_eState = CDiscrepancy::UNRESOLVED;
        // Skips the marking below, so a conflict left at 140 does not carry a flag meant for
        // resolved ones.
        continue;
      } else if (resolution == EResolution::MASTER) {
        entry.m_eState = CDiscrepancy::RESOLVED_LHS;
      } else if (resolution == EResolution::APPENDED) {
        entry.m_eState = CDiscrepancy::RESOLVED_RHS;
      } else {
        entry.m_eState = CDiscrepancy::RESOLVED_OTHER;
      }
      // Reached only by a conflict that has just been resolved. The flag is set but not cleared
      // here, so a mark made earlier survives with the switch off.
      if (warn) {
        entry.m_bMarked = true;
      }
    }
  }
}

CDiscrepancyList CDiscrepancyList::GetUnresolvable() const {
  return Select(*this, [](const CDiscrepancy& entry) { return entry.m_eState == CDiscrepancy::UNRESOLVABLE; });
}

// Includes the unresolvable entries (150) and states of unknown number. Conflicts still at 100 are
// listed too, so call ApplyResolutions first to see just what the options leave open.
CDiscrepancyList CDiscrepancyList::GetUnresolved() const {
  return Select(*this, [](const CDiscrepancy& entry) { return !IsSettledDiscrepancy(entry.m_eState); });
}

// Object and property must both match exactly, but the state is not looked at: a surplus column
// already resolved to 112 is still returned.
std::vector<std::string> CDiscrepancyList::GetSurplusColumnIDs() const {
  return PickRosterTexts(m_aDiscrepancies, [](const CDiscrepancy& entry) {
    return entry.m_sObject == kRosterColumnRoster && entry.m_sProperty == kRosterSurplusColumn ? &entry.m_sRHS
                                                                                                : nullptr;
  });
}

std::vector<std::string> CDiscrepancyList::GetUnlinkedAppendColumnIDs() const {
  return PickRosterTexts(m_aDiscrepancies, [](const CDiscrepancy& entry) {
    return entry.m_sObject == kRosterColumnLink && entry.m_sProperty == kRosterAppendIDNotFound ? &entry.m_sRHS
                                                                                                 : nullptr;
  });
}

// Judged by which side is empty, not by object or property. An entry with both sides filled, such
// as a link from "M1" to "A1", is neither deleted nor added.
std::vector<std::string> CDiscrepancyList::GetDeletedColumnIDs() const {
  return PickRosterTexts(m_aDiscrepancies, [](const CDiscrepancy& entry) {
    return !entry.m_sLHS.empty() && entry.m_sRHS.empty() ? &entry.m_sLHS : nullptr;
  });
}

// Surplus columns recorded with an empty LHS come out here as well as in GetSurplusColumnIDs, so
// joining the two results would repeat them.
std::vector<std::string> CDiscrepancyList::GetAddedColumnIDs() const {
  return PickRosterTexts(m_aDiscrepancies, [](const CDiscrepancy& entry) {
    return entry.m_sLHS.empty() && !entry.m_sRHS.empty() ? &entry.m_sRHS : nullptr;
  });
}

bool CDiscrepancyList::HasSameObjects() const { return AllSame(m_aDiscrepancies, &CDiscrepancy::m_sObject); }

bool CDiscrepancyList::HasSameProperties() const { return AllSame(m_aDiscrepancies, &CDiscrepancy::m_sProperty); }

bool CDiscrepancyList::HasSameLHS() const { return AllSame(m_aDiscrepancies, &CDiscrepancy::m_sLHS); }

bool CDiscrepancyList::HasSameRHS() const { return AllSame(m_aDiscrepancies, &CDiscrepancy::m_sRHS); }

std::vector<std::string> CDiscrepancyList::GetObjects() const {
  return Distinct(m_aDiscrepancies, &CDiscrepancy::m_sObject);
}

std::vector<std::string> CDiscrepancyList::GetProperties() const {
  return Distinct(m_aDiscrepancies, &CDiscrepancy::m_sProperty);
}

std::map<std::int32_t, CDiscrepancyList> CDiscrepancyList::GroupByKind() const {
  std::map<std::int32_t, CDiscrepancyList> groups;
  for (const CDiscrepancy& entry : m_aDiscrepancies) {
    // The subscript creates a kind's group at its first entry, so no group is empty. The map
    // orders the groups by kind number, and each group's m_bSwitch is false.
    groups[entry.m_eKind].m_aDiscrepancies.push_back(entry);
  }
  return groups;
}

std::string CDiscrepancyList::DescribeEntry(const CDiscrepancy& entry) {
  if (entry.m_eKind == CDiscrepancy::COLUMN_ROSTER) {
    std::string text = "Column roster problem: " + entry.m_sProperty;
    const std::string& problem = entry.m_sProperty;
    // The ID is chosen by the exact wording of the problem: the first group concerns the appended
    // side, the second the master. Rewording a problem where it is recorded without changing it
    // here drops the ID from the text.
    if (problem == kRosterAppendIDNotFound || problem == kRosterSurplusColumn ||
        problem == "Append column ID appears more than once") {
      text += Field(", Append ID: ", entry.m_sRHS);
    } else if (problem == "Master column ID not found" || problem == "Missing data column" ||
               problem == "Master column ID appears more than once") {
      text += Field(", Master ID: ", entry.m_sLHS);
    }
    return text;
  }
  std::string text = "State: " + std::string(GetDiscrepancyStateText(entry.m_eState));
  text += Field(entry.m_eKind == CDiscrepancy::COLUMN_PROPERTIES ? ", Column ID: " : ", Object: ", entry.m_sObject);
  text += Field(", Property: ", entry.m_sProperty);
  // One filled side is enough to print both, so that the reader sees which of them is empty.
  if (!entry.m_sLHS.empty() || !entry.m_sRHS.empty()) {
    text += Field(", LHS: ", entry.m_sLHS) + Field(", RHS: ", entry.m_sRHS);
  }
  return text;
}

std::string CDiscrepancyList::DescribeEntries(const CDiscrepancyList& list) {
  std::string text;
  for (const CDiscrepancy& entry : list.m_aDiscrepancies) {
    text += "\n{" + DescribeEntry(entry) + "}";
  }
  return text;
}

std::string CDiscrepancyList::GetReport(const CDiscrepancyList& list) {
  // The sections are selected independently, so one entry can appear in several: a roster entry at
  // 150 shows up in the first three. Entries at 11 or 12 appear in none unless they belong to the
  // roster.
  const std::pair<const char*, CDiscrepancyList> sections[] = {
      {"Unresolvable conflicts:", list.GetUnresolvable()},
      {"Unresolved conflicts:", list.GetUnresolved()},
      {"Column roster problems:",
       Select(list, [](const CDiscrepancy& entry) { return entry.m_eKind == CDiscrepancy::COLUMN_ROSTER; })},
      {"Resolved conflicts:", Select(list,
                                     [](const CDiscrepancy& entry) {
                                       // Roster entries are held back because the section before
                                       // lists them in whatever state they are.
                                       return entry.m_eKind != CDiscrepancy::COLUMN_ROSTER &&
                                              IsResolvedConflict(entry.m_eState);
                                     })},
      {"Discrepancies:",
       Select(list, [](const CDiscrepancy& entry) { return entry.m_eState == CDiscrepancy::DISCREPANCY; })}};
  std::string text;
  for (const auto& [title, selection] : sections) {
    if (!selection.IsEmpty()) {
      // A break is needed only between sections. None is added after a title, since each described
      // entry starts with its own.
      if (!text.empty()) {
        text += "\n";
      }
      text += title + DescribeEntries(selection);
    }
  }
  return text;
}

}  // namespace aeolyx_engine_lib
