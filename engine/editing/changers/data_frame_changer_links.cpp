// The link edits of the data-frame changer: links between mean and
// statistic columns, quality columns and the columns they qualify, speed and
// turbulence-intensity columns, and the role expressions of a column.

#include <algorithm>

#include "engine/model/data_frame.h"
#include "engine/model/data_column.h"
#include "engine/vocabulary/measurement_types.h"
#include "engine/editing/changers/data_frame_changer.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kOther = static_cast<std::int32_t>(EMeasurementType::OTHER);
constexpr std::int32_t kMean = static_cast<std::int32_t>(EMeasurementSubtype::MEAN);

// Columns are matched by run-time number, not by address or ID. Null matches nothing, not even
// another null.
bool IsSameColumn(const CDataColumn* a, const CDataColumn* b) {
  return a != nullptr && b != nullptr && a->m_iRunTimeNumber == b->m_iRunTimeNumber;
}

// Only the links of the kind, unlike CDataColumn::RemoveLinks, which also
// drops links that do not resolve.
bool EraseLinksOfKind(CDataColumn& column, std::int32_t kind) {
  // The answer is true only if at least one link was erased.
  return std::erase_if(column.m_aLinks, [kind](const SColumnLink& link) { return link.m_eKind == kind; }) > 0;
}

// The text counts only when both unit codes are 0. "V" and "mV" with code 0 differ, but two units
// with the same nonzero code are equal whatever their text says.
bool AreUnitsDifferent(const SUnits& a, const SUnits& b) {
  return a.m_iUnits != b.m_iUnits || (a.m_iUnits == 0 && a.m_sUnits != b.m_sUnits);
}

}  // namespace

bool IDataFrameChangerBase::AddColumnLink(const std::string& fromID, const std::string& toID, std::int32_t kind) {
  CDataColumn* from = GetColumn(fromID);
  if (from == nullptr) {
    return false;
  }
  const SColumnLink link{toID, kind};
  // Target and kind together identify a link, so the same target may be linked again under another
  // kind.
  if (std::find(from->m_aLinks.begin(), from->m_aLinks.end(), link) != from->m_aLinks.end()) {
    return false;
  }
  // A kind with a counterpart is stored on both columns, for example mean to statistic and
  // statistic to mean. LINK_NONE sends the link down the one-way path below.
  const std::int32_t paired = from->GetReciprocalLinkKind(kind);
  if (paired != LINK_NONE) {
    // Refused before anything is written: a column that may not hold the
    // paired kind would leave half a link (and a changed height) behind.
    CDataColumn* to = GetColumn(toID);
    return to != nullptr && to->GetReciprocalLinkKind(paired) != LINK_NONE && from->AddLink(kind, to, true);
  }
  // One-way kinds, and paired kinds this column may not hold, are kept on
  // this column only.
  CDataColumn* to = m_pDataFrame->FindColumnByID(toID);
  if (to == nullptr || !from->CanLink(kind, to)) {
    return false;
  }
  from->m_aLinks.push_back(link);
  return true;
}

bool IDataFrameChangerBase::AddColumnLinkAndPrune(const std::string& fromID, const std::string& toID,
                                                  std::int32_t kind) {
  const bool added = AddColumnLink(fromID, toID, kind);
  // Pruning straight away is tied to this changer kind. With other kinds the link is added and
  // nothing is pruned here.
  if (added && GetChangerKind() == 4) {
    PruneColumnLinks();
  }
  return added;
}

// Clears each side only if it really points to the other, so half a link is removed too. The
// answer is true whenever both columns exist, even if they were not linked.
bool IDataFrameChangerBase::UnlinkParentAndChild(CDataColumn* parent, CDataColumn* child) {
  if (parent == nullptr || child == nullptr) {
    return false;
  }
  // The parent's links are touched only if this child is its current statistic of that subtype.
  // Another column in that role keeps its link.
  if (parent->m_pDataFrame != nullptr && IsSameColumn(parent->FindLinkedColumnWithSubtype(child->m_iSubtype), child)) {
    const CDataFrame& frame = *parent->m_pDataFrame;
    const std::int32_t subtype = child->m_iSubtype;
    // Erases by the target's subtype and not by its ID, which also removes a second link of the
    // same subtype. Statistic links whose target no longer exists go as well.
    std::erase_if(parent->m_aLinks, [&frame, subtype](const SColumnLink& link) {
      if (link.m_eKind != LINK_TO_STATISTIC) {
        return false;
      }
      const CDataColumn* target = frame.FindColumnByID(link.m_idColumn);
      return target == nullptr || target->m_iSubtype == subtype;
    });
  }
  if (IsSameColumn(child->GetLinkedColumn(LINK_TO_MEAN), parent)) {
    EraseLinksOfKind(*child, LINK_TO_MEAN);
  }
  return true;
}

bool IDataFrameChangerBase::RemoveChildLink(const std::string& parentID, const std::string& childID) {
  if (!UnlinkParentAndChild(GetColumn(parentID), GetColumn(childID))) {
    return false;
  }
  // The links themselves are gone by now. What depended on them is left to the pruning when the
  // changer ends.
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
  // False if the column had no statistic columns to unlink.
  return unlinked;
}

bool IDataFrameChangerBase::SetStatisticColumn(const std::string& meanID, const std::string& statisticID,
                                               std::int32_t subtype) {
  CDataColumn* mean = GetColumn(meanID);
  if (mean == nullptr) {
    return false;
  }
  bool removed = false;
  if (const CDataColumn* current = mean->FindLinkedColumnWithSubtype(subtype)) {
    // The wanted column already fills this role, so there is nothing to do.
    if (current->m_idColumn == statisticID) {
      return false;
    }
    // The old statistic must go first, since a mean has one column for each subtype.
    removed = RemoveChildLink(meanID, current->m_idColumn);
  }
  CDataColumn* statistic = GetColumn(statisticID);
  // Only a plain column of type OTHER and subtype mean may become a statistic. An ID that finds no
  // column therefore just empties the role, and the answer is true if a column was removed from
  // it.
  if (statistic == nullptr || statistic->m_iType != kOther || statistic->m_iSubtype != kMean) {
    return removed;
  }
  // Subtype, type, units and height are set before linking, so that AddColumnLink judges the
  // column as the statistic it is about to be.
  statistic->m_iSubtype = subtype;
  CopyParentConfiguration(mean, statistic);
  // The old statistic column is gone even when the new one cannot be linked.
  return AddColumnLink(meanID, statisticID, LINK_TO_STATISTIC) || removed;
}

bool IDataFrameChangerBase::RemoveColumnLinksOfKind(const std::string& columnID, std::int32_t kind) {
  CDataColumn* column = GetColumn(columnID);
  if (column == nullptr || column->m_aLinks.empty()) {
    return false;
  }
  // Only this column's side is erased. The flag set next asks for pruning when the changer ends.
  EraseLinksOfKind(*column, kind);
  m_bPruneLinksOnFinish = true;
  return true;
}

bool IDataFrameChangerBase::RemoveAssociatedTIColumn(const std::string& speedID) {
  CDataColumn* speed = GetColumn(speedID);
  if (speed == nullptr || !speed->HasLinkOfKind(LINK_TO_TI)) {
    return false;
  }
  // Without its speed column the turbulence intensity loses its meaning, so it falls back to a
  // plain mean of type OTHER. The unit code becomes 0, while the unit text is left alone.
  if (CDataColumn* ti = speed->GetLinkedColumn(LINK_TO_TI)) {
    EraseLinksOfKind(*ti, LINK_TO_SPEED);
    ti->m_iType = kOther;
    ti->m_iSubtype = kMean;
    ti->m_units.m_iUnits = 0;
  }
  // Erased last, because this link is the way to find the turbulence-intensity column above.
  EraseLinksOfKind(*speed, LINK_TO_TI);
  return true;
}

bool IDataFrameChangerBase::SetColumnExpression(const std::string& columnID, std::int32_t role,
                                                const CColumnExpression& expression) {
  CDataColumn* column = GetColumn(columnID);
  // A column linked to a mean is a statistic and takes no expressions of its own.
  if (column == nullptr || column->HasLinkOfKind(LINK_TO_MEAN)) {
    return false;
  }
  m_bPruneLinksOnFinish = true;
  // Each role holds one expression, so a new one replaces the old.
  column->m_mapColumnExpressions.insert_or_assign(role, expression);
  return true;
}

// Makes a statistic agree with its mean in type, units and height, and tells whether anything
// differed. The subtype is left alone, since that is what sets the two apart.
bool IDataFrameChangerBase::CopyParentConfiguration(const CDataColumn* parent, CDataColumn* child) {
  if (parent == nullptr || child == nullptr) {
    return false;
  }
  bool changed = false;
  if (child->m_iType != parent->m_iType) {
    child->m_iType = parent->m_iType;
    changed = true;
  }
  if (AreUnitsDifferent(child->m_units, parent->m_units)) {
    child->m_units = parent->m_units;
    changed = true;
  }
  // The height is set whatever happened before, because |= does not skip its right side as ||
  // would.
  changed |= child->SetNumericProperty(CDataColumn::HEIGHT, parent->GetHeight());
  return changed;
}

}  // namespace aeolyx_engine_lib
