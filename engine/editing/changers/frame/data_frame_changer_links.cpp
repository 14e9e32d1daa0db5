// The link edits of the data-frame changer: links between mean and
// statistic columns, quality columns and the columns they qualify, speed and
// turbulence-intensity columns, and the role expressions of a column.

#include <algorithm>

#include "engine/model/frame/data_frame.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/column/data_column.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

// Compares run-time numbers instead of addresses. Null matches nothing, not even another null.
bool IsSameColumn(const CDataColumn* a, const CDataColumn* b) {
  return a != nullptr && b != nullptr && a->GetRunTimeNumber() == b->GetRunTimeNumber();
}

// Only the links of the kind, unlike CDataColumn::RemoveLinks, which also
// drops links that do not resolve.
bool EraseLinksOfKind(CDataColumn& column, std::int32_t kind, const CModelWriteKey& key) {
  // True when at least one link went.
  return std::erase_if(column.GetLinksForWriting(key), [kind](const SColumnLink& link) { return link.m_eKind == kind; }) > 0;
}

bool AreUnitsDifferent(const SUnits& a, const SUnits& b) {
  // The unit text counts just when both codes are 0: two columns with the same nonzero code are
  // equal whatever their texts say.
  return a.m_iUnits != b.m_iUnits || (a.m_iUnits == 0 && a.m_sUnits != b.m_sUnits);
}

}  // namespace

bool IDataFrameChangerBase::AddColumnLink(const std::string& fromID, const std::string& toID, std::int32_t kind) {
  CDataColumn* from = GetColumn(fromID);
  if (from == nullptr) {
    return false;
  }
  const SColumnLink link{toID, kind};
  if (std::find(from->GetLinks().begin(), from->GetLinks().end(), link) != from->GetLinks().end()) {
    return false;
  }
  // Decides between two ways of writing: a paired kind goes through AddLink, which sets both ends,
  // while LINK_NONE leads to the single entry at the end.
  const std::int32_t paired = from->GetReciprocalLinkKind(kind);
  if (paired != LINK_NONE) {
    // Refused before anything is written: a column that may not hold the
    // paired kind would leave half a link (and a changed height) behind.
    CDataColumn* to = GetColumn(toID);
    // The target is asked the reverse question. For LINK_TO_STATISTIC the paired kind is
    // LINK_TO_MEAN, so the target must be able to hold a LINK_TO_MEAN before anything is written.
    return to != nullptr && to->GetReciprocalLinkKind(paired) != LINK_NONE && from->AddLink(kind, to, true);
  }
  // One-way kinds, and paired kinds this column may not hold, are kept on
  // this column only.
  CDataColumn* to = m_pDataFrame->FindColumnByID(toID);
  // The pairing test has not run on this path, so CanLink alone decides whether the target suits.
  if (to == nullptr || !from->CanLink(kind, to)) {
    return false;
  }
  from->GetLinksForWriting(WriteKey()).push_back(link);
  return true;
}

bool IDataFrameChangerBase::AddColumnLinkAndPrune(const std::string& fromID, const std::string& toID,
                                                  std::int32_t kind) {
  const bool added = AddColumnLink(fromID, toID, kind);
  // For this kind the pruning runs at once instead of being left to the finish, and just when a
  // link was really added.
  if (added && GetChangerKind() == 4) {
    PruneColumnLinks();
  }
  return added;
}

// Clears both ends of the relation, each on its own condition, so a pair with a link on one side
// only is also separated. True means that both columns were given, not that a link was found.
bool IDataFrameChangerBase::UnlinkParentAndChild(CDataColumn* parent, CDataColumn* child) {
  if (parent == nullptr || child == nullptr) {
    return false;
  }
  if (parent->GetDataFrame() != nullptr && IsSameColumn(parent->FindLinkedColumnWithSubtype(child->GetSubtype()), child)) {
    const CDataFrame& frame = *parent->GetDataFrame();
    const std::int32_t subtype = child->GetSubtype();
    // Goes by subtype, not by ID: for a child of subtype 2, each statistic link to a column of
    // subtype 2 goes and one to subtype 3 stays. Statistic links that name no column go too.
    std::erase_if(parent->GetLinksForWriting(WriteKey()), [&frame, subtype](const SColumnLink& link) {
      if (link.m_eKind != LINK_TO_STATISTIC) {
        return false;
      }
      const CDataColumn* target = frame.FindColumnByID(link.m_idColumn);
      return target == nullptr || target->GetSubtype() == subtype;
    });
  }
  // A child whose mean is some other column keeps that link.
  if (IsSameColumn(child->GetLinkedColumn(LINK_TO_MEAN), parent)) {
    EraseLinksOfKind(*child, LINK_TO_MEAN, WriteKey());
  }
  return true;
}

bool IDataFrameChangerBase::RemoveChildLink(const std::string& parentID, const std::string& childID) {
  if (!UnlinkParentAndChild(GetColumn(parentID), GetColumn(childID))) {
    return false;
  }
  // The pruning is put off to the finish, so several removals in a row share one pass.
  m_bPruneLinksOnFinish = true;
  return true;
}

bool IDataFrameChangerBase::RemoveChildLinks(const std::string& columnID) {
  CDataColumn* column = GetColumn(columnID);
  if (column == nullptr) {
    return false;
  }
  bool unlinked = false;
  for (CDataColumn* child : column->GetLinkedColumns(LINK_TO_STATISTIC)) {
    if (UnlinkParentAndChild(column, child)) {
      m_bPruneLinksOnFinish = true;
      unlinked = true;
    }
  }
  return unlinked;
}

// Swaps the statistic of one subtype under a mean: the present one is unlinked first, then the new
// column is made over and linked. The result is true if either half changed something.
bool IDataFrameChangerBase::SetStatisticColumn(const std::string& meanID, const std::string& statisticID,
                                               std::int32_t subtype) {
  CDataColumn* mean = GetColumn(meanID);
  if (mean == nullptr) {
    return false;
  }
  bool removed = false;
  if (const CDataColumn* current = mean->FindLinkedColumnWithSubtype(subtype)) {
    if (current->GetID() == statisticID) {
      return false;
    }
    removed = RemoveChildLink(meanID, current->GetID());
  }
  CDataColumn* statistic = GetColumn(statisticID);
  // Just a column of type OTHER and subtype MEAN is free to become a statistic. An ID that names
  // no column therefore serves to remove the present statistic and put nothing in its place.
  if (statistic == nullptr || statistic->GetMeasurementType() != EMeasurementType::OTHER ||
      statistic->GetMeasurementSubtype() != EMeasurementSubtype::MEAN) {
    return removed;
  }
  // The column is made over before it is linked, so the link is judged on its new subtype and on
  // the type, units and height taken from the mean.
  statistic->GetSubtypeForWriting(WriteKey()) = subtype;
  CopyParentConfiguration(mean, statistic);
  // The old statistic column is gone even when the new one cannot be linked.
  return AddColumnLink(meanID, statisticID, LINK_TO_STATISTIC) || removed;
}

bool IDataFrameChangerBase::RemoveColumnLinksOfKind(const std::string& columnID, std::int32_t kind) {
  CDataColumn* column = GetColumn(columnID);
  if (column == nullptr || column->GetLinks().empty()) {
    return false;
  }
  // Erases the links on this column alone; the other end of a paired link is not touched here.
  EraseLinksOfKind(*column, kind, WriteKey());
  m_bPruneLinksOnFinish = true;
  return true;
}

bool IDataFrameChangerBase::RemoveAssociatedTIColumn(const std::string& speedID) {
  CDataColumn* speed = GetColumn(speedID);
  if (speed == nullptr || !speed->HasLinkOfKind(LINK_TO_TI)) {
    return false;
  }
  // The link may name a column that cannot be found; then just the speed's own entry is dropped.
  // Otherwise the other column returns to type OTHER and subtype MEAN, the state in which
  // SetStatisticColumn accepts a column.
  if (CDataColumn* ti = speed->GetLinkedColumn(LINK_TO_TI)) {
    EraseLinksOfKind(*ti, LINK_TO_SPEED, WriteKey());
    ti->GetTypeForWriting(WriteKey()) = ToCode(EMeasurementType::OTHER);
    ti->GetSubtypeForWriting(WriteKey()) = ToCode(EMeasurementSubtype::MEAN);
    ti->GetUnitsForWriting(WriteKey()).m_iUnits = 0;
  }
  EraseLinksOfKind(*speed, LINK_TO_TI, WriteKey());
  return true;
}

bool IDataFrameChangerBase::SetColumnExpression(const std::string& columnID, std::int32_t role,
                                                const CColumnExpression& expression) {
  CDataColumn* column = GetColumn(columnID);
  // A column that belongs to a mean takes no expression of its own.
  if (column == nullptr || column->HasLinkOfKind(LINK_TO_MEAN)) {
    return false;
  }
  m_bPruneLinksOnFinish = true;
  // One expression is kept per role: a second call with the same role replaces the first.
  column->GetColumnExpressionsForWriting(WriteKey()).insert_or_assign(role, expression);
  return true;
}

bool IDataFrameChangerBase::CopyParentConfiguration(const CDataColumn* parent, CDataColumn* child) {
  if (parent == nullptr || child == nullptr) {
    return false;
  }
  bool changed = false;
  if (child->GetType() != parent->GetType()) {
    child->GetTypeForWriting(WriteKey()) = parent->GetType();
    changed = true;
  }
  if (AreUnitsDifferent(child->GetUnits(), parent->GetUnits())) {
    child->GetUnitsForWriting(WriteKey()) = parent->GetUnits();
    changed = true;
  }
  // The compound assignment evaluates its right side even when changed is already true; a
  // short-circuiting || would skip the height after a change of type or units.
  changed |= child->SetNumericProperty(CDataColumn::HEIGHT, parent->GetHeight());
  return changed;
}

}  // namespace aeolyx_engine_lib
