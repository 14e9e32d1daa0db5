// Column-settings templates: a list of column records (IDs, types and
// subtypes, parents, associated columns, units, heights, calibrations and
// display properties), entry i for the i-th static column of the frame. A
// template is tried on a scratch copy first, so that one with problems
// leaves the frame untouched.

#include <algorithm>
#include <cmath>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/system/system_helpers.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/column_metadata.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Templates keep heights in metres.

std::string Quoted(const CDataFrame& frame) { return "`" + frame.GetMetadata().m_sNickname + "`"; }

// Takes away the links of the kind that name the column, leaving the other
// links of the kind in place: a mean column keeps its other statistic
// columns when one of them leaves.
bool EraseLinksTo(CDataColumn& from, std::int32_t kind, const std::string& id, const CModelWriteKey& key) {
  // Both the ID and the kind must match. The result tells the caller whether a link really went,
  // which decides if pruning is requested.
  return std::erase(from.GetLinksForWriting(key), SColumnLink{id, kind}) > 0;
}

// The order of this list pairs columns with template entries by index.
std::vector<CDataColumn*> FindStaticColumns(const CDataFrame& frame) {
  CColumnExpression expression;
  expression.m_eOriginFilter = EColumnOriginFilter::STATIC;
  return frame.FindColumns(expression);
}

// Empty for a column without a link to a mean, so an entry that names an empty parent for such a
// column counts as no change.
std::string ParentID(const CDataColumn& column) {
  const auto found = std::find_if(column.GetLinks().begin(), column.GetLinks().end(),
                                  [](const SColumnLink& link) { return link.m_eKind == LINK_TO_MEAN; });
  return found != column.GetLinks().end() ? found->m_idColumn : std::string();
}

}  // namespace

// Works on the leading static slots and stops at the first empty or calculated one. `changed` is
// touched only when at least one ID differs.
void IDataFrameChangerBase::RenameColumnsFromTemplate(const std::vector<SColumnMetaDataForXML>& entries,
                                                      bool& changed) {
  struct SRename {
    std::string m_sOld;
    std::string m_sTemporary;
    std::string m_sNew;
  };
  std::vector<SRename> renames;
  for (std::size_t i = 0; i < m_pDataFrame->GetColumnSlots().size(); ++i) {
    const CDataColumn* column = m_pDataFrame->GetColumnSlots()[i].get();
    if (column == nullptr || column->IsCalculated()) {
      break;
    }
    // A column beyond the entries, or whose entry has no ID, keeps its own ID but still takes part
    // in both passes.
    const bool given = i < entries.size() && entries[i].m_osColumnId.has_value();
    // The old ID is copied here because the column's own ID changes in the first pass.
    renames.push_back({column->GetID(), utilities::CreateGUIDText(),
                       given ? *entries[i].m_osColumnId : column->GetID()});
  }
  if (std::all_of(renames.begin(), renames.end(), [](const SRename& r) { return r.m_sOld == r.m_sNew; })) {
    return;
  }
  changed = true;
  // Through temporary IDs, so that two columns may swap their IDs.
  for (const SRename& rename : renames) {
    m_pDataFrame->RenameColumn(rename.m_sOld, rename.m_sTemporary);
  }
  // With columns A and B and a template B, A, both hold temporary IDs by now, so the first can
  // become B and the second A. Renaming A straight to B would have met the existing B. A new ID
  // that is still taken, by a calculated column or an earlier entry, is made unique.
  for (const SRename& rename : renames) {
    m_pDataFrame->RenameColumn(rename.m_sTemporary, m_pDataFrame->MakeUniqueColumnID(rename.m_sNew));
  }
}

// Returns an empty text on success and the problem otherwise. It edits the frame as it goes, so a
// problem found late leaves the earlier edits in place. The stages depend on their order: parents
// are looked up by the new IDs and checked against the new subtypes, and units, heights and
// calibrations come after the parents because a newly linked column first takes those of its
// parent.
std::string IDataFrameChangerBase::ApplyColumnTemplate(const std::vector<SColumnMetaDataForXML>& entries) {
  if (entries.empty()) {
    return "the template file did not have any column settings";
  }
  const CDataFrame& frame = *m_pDataFrame;
  const std::vector<CDataColumn*> columns = FindStaticColumns(frame);
  if (columns.empty()) {
    return "the " + Quoted(frame) + " dataset did not have any static columns";
  }
  // Surplus entries or columns are ignored: 5 entries for 3 columns give 3 pairs.
  const std::size_t pairs = std::min(entries.size(), columns.size());
  bool changed = false;

  // IDs.
  for (std::size_t i = 0; i < pairs; ++i) {
    if (entries[i].m_osColumnId && *entries[i].m_osColumnId != columns[i]->GetID()) {
      // One call renames all the columns, so the first difference is enough to leave the loop.
      RenameColumnsFromTemplate(entries, changed);
      break;
    }
  }
  if (!frame.HasUniqueColumnIDs()) {
    return "the template file lead to duplicate column IDs in the " + Quoted(frame) + " dataset.";
  }

  // Types and subtypes.
  for (std::size_t i = 0; i < pairs; ++i) {
    const SColumnMetaDataForXML& entry = entries[i];
    CDataColumn& column = *columns[i];
    const bool subtypeGiven = entry.m_oiSubtype.has_value();
    // A type of 0 counts as not given, as does a subtype of 0 below.
    if (entry.m_oiType && *entry.m_oiType != 0 && *entry.m_oiType != column.GetType()) {
      const std::int32_t type = *entry.m_oiType;
      changed = true;
      // These links depend on the type: a TI column is tied to its speed column and a quality
      // column to the one it qualifies. Both ends are undone before the type changes, first the
      // partner's link back, then the column's own links.
      if (column.GetMeasurementType() == EMeasurementType::TI ||
          column.GetMeasurementType() == EMeasurementType::QUALITY) {
        const bool wasTI = column.GetMeasurementType() == EMeasurementType::TI;
        for (CDataColumn* partner : column.GetLinkedColumns(wasTI ? LINK_TO_SPEED : LINK_TO_QUALIFIED)) {
          if (EraseLinksTo(*partner, wasTI ? LINK_TO_TI : LINK_TO_QUALITY, column.GetID(), WriteKey())) {
            m_bPruneLinksOnFinish = true;
          }
        }
        column.GetLinksForWriting(WriteKey()).clear();
      }
      // A mean column that stays a mean hands its new type to its statistic columns. When the
      // entry also makes it a statistic, the children keep their type and are unlinked in the
      // subtype step.
      if (column.GetMeasurementSubtype() == EMeasurementSubtype::MEAN &&
          (!subtypeGiven || *entry.m_oiSubtype == ToCode(EMeasurementSubtype::MEAN))) {
        for (CDataColumn* child : column.GetLinkedColumns(LINK_TO_STATISTIC)) {
          child->GetTypeForWriting(WriteKey()) = type;
        }
      } else if (column.GetMeasurementSubtype() != EMeasurementSubtype::MEAN &&
                 (!subtypeGiven || *entry.m_oiSubtype != ToCode(EMeasurementSubtype::MEAN))) {
        // A statistic column follows its mean column's type.
        continue;
      }
      column.RemoveColumnExpression(0);
      column.GetTypeForWriting(WriteKey()) = type;
    }
    if (subtypeGiven && *entry.m_oiSubtype != 0 && *entry.m_oiSubtype != column.GetSubtype()) {
      changed = true;
      // Becoming a mean ends the column's place under a parent, so the parent's link to it goes as
      // well as its own links.
      if (*entry.m_oiSubtype == ToCode(EMeasurementSubtype::MEAN)) {
        if (CDataColumn* parent = column.GetLinkedColumn(LINK_TO_MEAN)) {
          if (EraseLinksTo(*parent, LINK_TO_STATISTIC, column.GetID(), WriteKey())) {
            m_bPruneLinksOnFinish = true;
          }
        }
        column.GetLinksForWriting(WriteKey()).clear();
      } else if (column.GetMeasurementSubtype() == EMeasurementSubtype::MEAN) {
        // The children are found through their links to this column, so both directions are
        // cleared when it stops being a mean.
        RemoveChildLinks(column.GetID());
        column.GetLinksForWriting(WriteKey()).clear();
      }
      column.RemoveColumnExpression(0);
      column.GetSubtypeForWriting(WriteKey()) = *entry.m_oiSubtype;
    }
  }

  // Parents.
  for (std::size_t i = 0; i < pairs; ++i) {
    CDataColumn& column = *columns[i];
    if (!entries[i].m_osParentColumn || *entries[i].m_osParentColumn == ParentID(column)) {
      continue;
    }
    const std::string& parentID = *entries[i].m_osParentColumn;
    // Searched in the frame as it is now, after the renaming, so the template must name the parent
    // by its new ID.
    CDataColumn* parent = GetColumn(parentID);
    if (parent == nullptr) {
      return "could not find the requested parent column (" + parentID + ") when attempting to change column number " +
             std::to_string(i) + " (" + column.GetID() + ") in the template.";
    }
    if (parent->GetMeasurementSubtype() != EMeasurementSubtype::MEAN) {
      return "the parent column for column number " + std::to_string(i) + " (" + parentID +
             ") is not mean column and cannot be a parent.";
    }
    if (column.GetMeasurementSubtype() == EMeasurementSubtype::MEAN) {
      return "column number " + std::to_string(i) + " (" + column.GetID() + ") is a mean column and cannot have a parent.";
    }
    // A mean column holds one statistic column per subtype. If it already has a standard deviation
    // and the template gives it another, the present one is unlinked first.
    if (CDataColumn* sibling = parent->FindLinkedColumnWithSubtype(column.GetSubtype())) {
      UnlinkParentAndChild(parent, sibling);
    }
    changed = true;
    std::erase_if(column.GetLinksForWriting(WriteKey()), [](const SColumnLink& link) { return link.m_eKind == LINK_TO_MEAN; });
    AddColumnLink(parent->GetID(), column.GetID(), LINK_TO_STATISTIC);
    // A statistic column shares its mean's height, units and calibration, so it takes them over
    // with the link.
    column.SetNumericProperty(CDataColumn::HEIGHT, parent->GetHeight());
    column.GetUnitsForWriting(WriteKey()) = parent->GetUnits();
    column.GetOwnCalibrationEventsForWriting(WriteKey()) = parent->GetOwnCalibrationEvents();
    column.RemoveColumnExpression(0);
  }

  // Units, heights, calibrations and display properties.
  for (std::size_t i = 0; i < pairs; ++i) {
    const SColumnMetaDataForXML& entry = entries[i];
    CDataColumn& column = *columns[i];
    // Statistic columns skip this block, since their units, height and calibration follow the mean
    // column.
    if (column.GetMeasurementSubtype() == EMeasurementSubtype::MEAN) {
      if (entry.m_oUnits) {
        const SUnitValue& units = *entry.m_oUnits;
        // Quality and other columns are compared by unit text and changed one by one. The
        // remaining types are compared by unit code, where 0 means not given, and a change applies
        // to the whole column type.
        if (column.GetMeasurementType() == EMeasurementType::QUALITY ||
            column.GetMeasurementType() == EMeasurementType::OTHER) {
          if (units.m_sText != column.GetUnits().m_sUnits) {
            changed |= SetColumnUnits(column.GetID(), SUnits{units.m_iCode, units.m_sText});
          }
        } else if (units.m_iCode != 0 && units.m_iCode != column.GetUnits().m_iUnits) {
          // The |= matters: it makes the call even when `changed` is already true, which a
          // short-circuiting || would skip.
          changed |= SetUnitsOfColumnType(column.GetType(), units.m_iCode);
          // The call above takes only the code, so the text is set separately, on this column.
          column.GetUnitsForWriting(WriteKey()).m_sUnits = units.m_sText;
        }
      }
      if (entry.m_ofHeight) {
        // A template height of 10 becomes about 32.8 in a frame that keeps feet. A conversion that
        // gives NaN leaves the height as it was.
        const float height =
            utilities::ConvertUnitsOfValue(*entry.m_ofHeight, ToCode(EUnit::METRES), frame.GetMetadata().m_iHeightUnits);
        if (!std::isnan(height)) {
          changed |= SetColumnHeight(column.GetID(), height);
        }
      }
      if (entry.m_oCalibration && !(*entry.m_oCalibration == column.GetOwnCalibrationEvents())) {
        column.GetOwnCalibrationEventsForWriting(WriteKey()) = *entry.m_oCalibration;
        for (CDataColumn* child : column.GetLinkedColumns(LINK_TO_STATISTIC)) {
          child->GetOwnCalibrationEventsForWriting(WriteKey()) = *entry.m_oCalibration;
        }
        changed = true;
      }
    }
    // Outside the block for means, so statistic columns get this part of their entry too.
    changed |= entry.ApplyToColumn(column, WriteKey());
  }

  // Run before the associations are compared and again after they are set, so that the comparison
  // and the final consistency check both see pruned links.
  const auto pruneStaticColumns = [&columns]() {
    for (CDataColumn* column : columns) {
      column->RemoveInvalidLinks();
    }
  };
  pruneStaticColumns();

  // Associated columns.
  for (std::size_t i = 0; i < pairs; ++i) {
    if (!entries[i].m_oAssociatedHWSColumn) {
      continue;
    }
    const CColumnExpression& expression = *entries[i].m_oAssociatedHWSColumn;
    CDataColumn& column = *columns[i];
    if (column.GetMeasurementSubtype() != EMeasurementSubtype::MEAN) {
      return "column number " + std::to_string(i) + " (" + column.GetID() +
             ") is not a mean column and cannot have an associated column.";
    }
    // A direction column keeps its speed column as an expression, not as a link. A single named
    // column is stored as given, and a request for the closest one is rebuilt around this column;
    // other expressions are passed over.
    if (column.GetMeasurementType() == EMeasurementType::WD && !column.HasLinkOfKind(LINK_TO_MEAN)) {
      CColumnExpression associated;
      if (expression.IsSingleColumn()) {
        associated = expression;
      } else if (expression.m_eHeightRelation == EHeightRelation::CLOSEST) {
        // Anchored on this column's own key and this frame's threshold, not on the anchor the
        // template brought along.
        associated.SetColumnAnchor(column.GetTriKey(), frame.GetMetadata().m_fColocationThreshold,
                                   ToCode(EMeasurementType::HWS));
      } else {
        continue;
      }
      // Compared first, so that an equal association does not count as a change.
      const auto current = column.GetColumnExpressions().find(ASSOCIATED_HWS_COLUMN);
      if (current == column.GetColumnExpressions().end() || !(current->second == associated)) {
        column.GetColumnExpressionsForWriting(WriteKey()).insert_or_assign(ASSOCIATED_HWS_COLUMN, associated);
        m_bPruneLinksOnFinish = true;
        changed = true;
      }
    } else if (column.GetMeasurementType() == EMeasurementType::QUALITY && expression.IsSingleColumn()) {
      CDataColumn* qualified = frame.FindFirstColumn(expression);
      if (qualified == nullptr) {
        continue;
      }
      // An association that is already whole stays as it is.
      const bool linked = std::count(column.GetLinks().begin(), column.GetLinks().end(),
                                     SColumnLink{qualified->GetID(), LINK_TO_QUALIFIED}) > 0 &&
                          std::count(qualified->GetLinks().begin(), qualified->GetLinks().end(),
                                     SColumnLink{column.GetID(), LINK_TO_QUALITY}) > 0;
      if (linked) {
        continue;
      }
      // The qualified column gives up its present quality links before it gets this one. A half
      // link left on this column's side is erased too, so that the pair is added afresh.
      RemoveColumnLinksOfKind(qualified->GetID(), LINK_TO_QUALITY);
      EraseLinksTo(column, LINK_TO_QUALIFIED, qualified->GetID(), WriteKey());
      changed |= AddColumnLink(column.GetID(), qualified->GetID(), LINK_TO_QUALIFIED);
    }
  }
  pruneStaticColumns();

  if (!frame.IsConsistent()) {
    return "the template file lead to invalid dataset properties in the " + Quoted(frame) + " dataset.";
  }
  // Having nothing to change counts as a problem, so applying a template to a frame that already
  // matches it fails in ApplyTemplate.
  if (!changed) {
    return "the template file made no changes to the " + Quoted(frame) + " dataset.";
  }
  return {};
}

// Runs the same code on a scratch frame with this frame's structure and returns its problem text;
// the real frame is only read.
std::string IDataFrameChangerBase::TryColumnTemplate(const std::vector<SColumnMetaDataForXML>& entries) {
  CDataFrame scratch;
  {
    // The inner scope ends the copying changer before the trial changer is made on the same
    // scratch frame.
    CDataFrameChangerDoNothingOnDestruction copier(scratch);
    copier.AssignDataFrameStructure(*m_pDataFrame);
  }
  // Without time steps the trial concerns the column settings alone.
  scratch.GetNumberOfTimeStepsForWriting(WriteKey()) = 0;
  CDataFrameChangerDoNothingOnDestruction trial(scratch);
  // Sharing the receiver lets ApplyTemplate see exceptions reported during the trial.
  trial.SetCallbackReceiver(GetReceiver());
  return trial.ApplyColumnTemplate(entries);
}

// Exceptions reported to the receiver come before problem texts. Either one leaves by a throw
// before the real frame is edited, so the method returns true or not at all.
bool IDataFrameChangerBase::ApplyTemplate(const std::vector<SColumnMetaDataForXML>& entries,
                                          const std::string& templatePath) {
  const std::string problems = TryColumnTemplate(entries);
  if (HasExceptions()) {
    if (const auto receiver = GetReceiver().lock()) {
      throw receiver->GetLatestException();
    }
  }
  if (!problems.empty()) {
    std::string detail = "Aeolyte failed to apply the";
    if (!templatePath.empty()) {
      detail += " `" + file_functions::GetFileNameFromPath(templatePath) + "`";
    }
    detail += " template file: " + problems;
    const callbacks::general_exception failure("ERROR_FAILED_TO_APPLY_TEMPLATE", detail, 3);
    // Reported as well as thrown, so both the receiver and the direct caller learn of it.
    ReportException(failure);
    throw failure;
  }
  // The returned text is not read, because the same entries have just passed on a copy of the
  // structure.
  ApplyColumnTemplate(entries);
  RepairDataFrame();
  return true;
}

}  // namespace aeolyx_engine_lib
