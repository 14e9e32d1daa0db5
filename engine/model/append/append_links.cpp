/*
 * Decides which master column each stored column of an appended frame goes to.
 * AppendColumnLinksAutomatically copies the stored links, lets three matching stages add to the
 * copy, gives whatever is still unlinked a new or an empty master ID, and swaps the copy into the
 * links in use. Each stage sees the links made before it, so a stored link beats a match by ID,
 * which beats a match by name, and type, subtype and height come last. The lookups at the end read
 * such a list.
 */
#include "engine/model/append/append_links.h"

#include <algorithm>
#include <functional>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/column_vocabulary.h"

namespace aeolyx_engine_lib {
namespace {

// Heights of sensors on one mast agree within a millimetre.
constexpr float kHeightToleranceInMetres = 0.001f;

std::vector<CDataColumn*> GetStaticColumns(const CDataFrame& frame) {
  return frame.FindColumnsByIDs(GetStaticColumnIDs(frame));
}

// The first link of an ID wins. The pointer goes into the vector, so it holds only until a link is
// added.
const SDataColumnLink* FindLinkOfAppendedColumn(const std::vector<SDataColumnLink>& links,
                                                const std::string& appendedID) {
  const auto found = std::find_if(links.begin(), links.end(), [&appendedID](const SDataColumnLink& link) {
    return link.m_idAppendedColumn == appendedID;
  });
  return found == links.end() ? nullptr : &*found;
}

bool IsMasterColumnLinked(const std::vector<SDataColumnLink>& links, const std::string& masterID) {
  return std::any_of(links.begin(), links.end(),
                     [&masterID](const SDataColumnLink& link) { return link.m_idMasterColumn == masterID; });
}

std::vector<const CDataColumn*> GetUnlinkedAppendedColumns(const std::vector<CDataColumn*>& appended,
                                                           const std::vector<SDataColumnLink>& links) {
  std::vector<const CDataColumn*> unlinked;
  for (const CDataColumn* column : appended) {
    if (FindLinkOfAppendedColumn(links, column->GetID()) == nullptr) {
      unlinked.push_back(column);
    }
  }
  return unlinked;
}

bool HaveSameTypeAndSubtype(const CDataColumn& a, const CDataColumn& b) {
  return a.GetType() == b.GetType() && a.GetSubtype() == b.GetSubtype();
}

// Same type and subtype, not linked yet, and for the types that stand at a
// height of the mast the same height.
bool IsUniqueLinkCandidate(const CDataColumn& appended, const CDataColumn& candidate,
                           const std::vector<SDataColumnLink>& links) {
  if (!HaveSameTypeAndSubtype(appended, candidate) || IsMasterColumnLinked(links, candidate.GetID())) {
    return false;
  }
  // Other types skip the height test, so for them every free column of the same type and subtype
  // is a candidate.
  if (IsHeightLevelType(appended.GetType()) && IsHeightLevelType(candidate.GetType())) {
    return CompareWithTolerance(appended.GetHeightInMetres(), candidate.GetHeightInMetres(),
                                kHeightToleranceInMetres) == 0;
  }
  return true;
}

using FindMaster = std::function<const CDataColumn*(const CDataColumn& appended)>;

// One stage: each unlinked appended column, in order, takes the master
// column the stage finds for it when no link names that column yet.
void RunStage(const std::vector<CDataColumn*>& appended, std::vector<SDataColumnLink>& links,
              const FindMaster& findMaster) {
  // The list of unlinked columns is taken once, before this stage adds links, while the master
  // check below reads the growing links. When two appended columns find the same master, the
  // earlier one gets it and the later one waits for the next stage.
  for (const CDataColumn* column : GetUnlinkedAppendedColumns(appended, links)) {
    const CDataColumn* master = findMaster(*column);
    if (master != nullptr && !IsMasterColumnLinked(links, master->GetID())) {
      links.emplace_back(column->GetID(), master->GetID());
    }
  }
}

// Columns carry no database IDs in this program, so matching starts with
// the column IDs.
void MatchUnlinkedColumns(const std::vector<CDataColumn*>& appended, const std::vector<CDataColumn*>& master,
                          std::vector<SDataColumnLink>& links, std::uint64_t linkNameLevel) {
  const auto findByID = [&master](const std::string& id) -> const CDataColumn* {
    const auto found =
        std::find_if(master.begin(), master.end(), [&id](const CDataColumn* column) { return column->GetID() == id; });
    return found == master.end() ? nullptr : *found;
  };
  RunStage(appended, links, [&](const CDataColumn& column) { return findByID(column.GetID()); });
  // Levels above 7 all become 8, and this happens before the narrowing cast, so a huge level
  // cannot turn into a negative style.
  const std::int32_t nameStyle = linkNameLevel <= 7 ? static_cast<std::int32_t>(linkNameLevel) : 8;
  RunStage(appended, links, [&](const CDataColumn& column) { return findByID(column.GetName(nameStyle)); });
  // The last stage accepts only an unambiguous match, and it reads the links as they grow, so
  // column order matters. With free masters at 40 m and 60 m and appended columns of that kind at
  // 40 m and 61 m, the first takes 40 m by height; then 60 m is the only one left and the second
  // takes it.
  RunStage(appended, links, [&](const CDataColumn& column) -> const CDataColumn* {
    std::vector<const CDataColumn*> sameKind;
    std::vector<const CDataColumn*> candidates;
    for (const CDataColumn* other : master) {
      if (HaveSameTypeAndSubtype(column, *other) && !IsMasterColumnLinked(links, other->GetID())) {
        sameKind.push_back(other);
        if (IsUniqueLinkCandidate(column, *other, links)) {
          candidates.push_back(other);
        }
      }
    }
    // A single free column of the kind is taken whatever its height; height only decides between
    // several. Two masters at the same matching height give no link.
    if (sameKind.size() == 1) {
      return sameKind.front();
    }
    return candidates.size() == 1 ? candidates.front() : nullptr;
  });
}

// The column's alternative name when it has one, else its ID: the master
// column that the append will make for it.
std::string GetNewMasterColumnID(const CDataColumn& column) {
  const std::string label = column.GetTextProperty(CDataColumn::ALTERNATIVE_NAME, std::string());
  return label.empty() ? column.GetID() : label;
}

}  // namespace

std::vector<std::string> GetStaticColumnIDs(const CDataFrame& frame) {
  std::vector<std::string> ids;
  for (const CDataColumn* column : frame.GetColumns()) {
    if (!column->IsCalculated()) {
      ids.push_back(column->GetID());
    }
  }
  return ids;
}

void AppendColumnLinksAutomatically(const CDataFrame& appended, const CDataFrame* master,
                                    SAeolyxAppendSettings& settings, std::uint64_t linkNameLevel) {
  // Work goes on in a copy, so the stored links stay as they were. When perfect links are
  // required, the copy goes into use unchanged.
  std::vector<SDataColumnLink> links = settings.m_aDataColumnLinks;
  const SConflictResolutionOptionColumnRoster& roster = settings.m_conflictResolutionSettings.m_dataColumnRoster;
  if (!roster.m_bRequirePerfectDataColumnLinks) {
    const std::vector<CDataColumn*> appendedColumns = GetStaticColumns(appended);
    if (master != nullptr) {
      MatchUnlinkedColumns(appendedColumns, GetStaticColumns(*master), links, linkNameLevel);
    }
    const bool makeMasterColumns = master == nullptr || roster.m_bLetAutogeneratedLinksAddMasterDataColumns;
    for (const CDataColumn* column : GetUnlinkedAppendedColumns(appendedColumns, links)) {
      // An empty master ID records that the column was considered and has no master column to go
      // to.
      links.emplace_back(column->GetID(), makeMasterColumns ? GetNewMasterColumnID(*column) : std::string());
    }
  }
  settings.m_aLinksInUse.swap(links);
}

bool IsLinkedTo(const std::vector<SDataColumnLink>& links, const std::string& masterID, const std::string& appendedID) {
  // Only a wholly empty list falls back to comparing IDs; a single link for some other column
  // already turns that off.
  if (links.empty()) {
    return masterID == appendedID;
  }
  const SDataColumnLink* link = FindLinkOfAppendedColumn(links, appendedID);
  return link != nullptr && link->m_idMasterColumn == masterID;
}

// There is no fallback to equal IDs here: an empty list gives an empty text, and so does a link
// whose master ID is empty.
std::string FindLinkedMasterColumnText(const std::vector<SDataColumnLink>& links, const std::string& appendedID) {
  const SDataColumnLink* link = FindLinkOfAppendedColumn(links, appendedID);
  return link == nullptr ? std::string() : link->m_idMasterColumn;
}

}  // namespace aeolyx_engine_lib
