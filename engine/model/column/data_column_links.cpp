// A data column's links to its partner columns, its role expressions, the
// columns it depends on and its consistency within its frame.

#include <algorithm>
#include <utility>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// A relative tolerance: at 80 m, heights may differ by about 8 mm.
constexpr float kHeightTolerance = 1e-4f;

// Compares run-time numbers, so a column outside the frame is not mistaken for the frame's column
// of the same ID. The full scan runs when the ID leads to no column or to a different one.
bool IsFrameColumn(const CDataFrame& frame, const CDataColumn& column) {
  // Through the frame's index of IDs first: links are made column by column.
  if (const CDataColumn* found = frame.FindColumnByID(column.GetID());
      found != nullptr && found->GetRunTimeNumber() == column.GetRunTimeNumber()) {
    return true;
  }
  const std::vector<CDataColumn*> columns = frame.GetColumns();
  return std::any_of(columns.begin(), columns.end(), [&column](const CDataColumn* candidate) {
    return candidate->GetRunTimeNumber() == column.GetRunTimeNumber();
  });
}

// The form CColumnExpression::SetColumnAnchor gives an expression for the
// speed column next to a direction column.
bool HasAnchoredSpeedForm(const CColumnExpression& expression) {
  // The anchor column and the distance are not compared, so an expression anchored on another
  // column passes as well.
  return expression.m_typekey.m_iType == ToCode(EMeasurementType::HWS) &&
         expression.m_typekey.m_iSubtype == ToCode(EMeasurementSubtype::MEAN) &&
         expression.m_eHeightRelation == EHeightRelation::CLOSEST &&
         expression.m_eVisibilityFilter == EColumnVisibilityFilter::VISIBLE &&
         expression.m_eSortOrder == EColumnSortOrder::DATA_RECOVERY;
}

void AppendIfAbsent(std::vector<CDataColumn*>& columns, CDataColumn* column) {
  if (std::find(columns.begin(), columns.end(), column) == columns.end()) {
    columns.push_back(column);
  }
}

}  // namespace

// Gives the kind the partner must hold in return, or LINK_NONE when this column may not hold a
// link of the given kind. AddLink relies on that second meaning to refuse a link. The calculated
// kinds have no counterpart and end in the default case, so AddLink refuses them too.
std::int32_t CDataColumn::GetReciprocalLinkKind(std::int32_t kind) const {
  switch (kind) {
    case LINK_TO_MEAN:
      // The answer depends on this column's own subtype: a mean column cannot point to a mean, and
      // below, a statistic column cannot point to a statistic.
      return GetMeasurementSubtype() != EMeasurementSubtype::MEAN ? LINK_TO_STATISTIC : LINK_NONE;
    case LINK_TO_STATISTIC:
      return GetMeasurementSubtype() == EMeasurementSubtype::MEAN ? LINK_TO_MEAN : LINK_NONE;
    case LINK_TO_QUALITY:
      return LINK_TO_QUALIFIED;
    case LINK_TO_QUALIFIED:
      return GetMeasurementType() == EMeasurementType::QUALITY ? LINK_TO_QUALITY : LINK_NONE;
    case LINK_TO_SPEED:
      return LINK_TO_TI;
    case LINK_TO_TI:
      return LINK_TO_SPEED;
    default:
      return LINK_NONE;
  }
}

// Checks a link before it is made. Both columns must be in this column's frame, and a mean column
// may have one statistic column per subtype, which is tested from whichever side the link starts.
// Type rules are left to GetReciprocalLinkKind and IsLinkValid.
bool CDataColumn::CanLink(std::int32_t kind, const CDataColumn* other) const {
  if (other == nullptr || kind == LINK_NONE || m_pDataFrame == nullptr || !IsFrameColumn(*m_pDataFrame, *other)) {
    return false;
  }
  if (kind == LINK_TO_MEAN) {
    if (GetMeasurementSubtype() == EMeasurementSubtype::MEAN) {
      return false;
    }
    if (other->m_pDataFrame == nullptr) {
      return true;
    }
    // With an SD column already linked to the mean, a second SD column is refused here, while a
    // maximum column is accepted.
    return other->FindLinkedColumnWithSubtype(m_iSubtype) == nullptr;
  }
  if (kind == LINK_TO_STATISTIC) {
    return GetMeasurementSubtype() == EMeasurementSubtype::MEAN &&
           FindLinkedColumnWithSubtype(other->m_iSubtype) == nullptr;
  }
  return true;
}

// Adds this column's half of a link and, if asked, has the partner add the other half. This half
// is stored before the partner answers, so a false result can leave it behind; RemoveInvalidLinks
// clears it away. Without addReciprocal, CanLink is skipped and the caller answers for the frame
// and subtype rules.
bool CDataColumn::AddLink(std::int32_t kind, CDataColumn* other, bool addReciprocal) {
  if (other == nullptr || (addReciprocal && !CanLink(kind, other))) {
    return false;
  }
  const std::int32_t reciprocal = GetReciprocalLinkKind(kind);
  if (reciprocal == LINK_NONE) {
    return false;
  }
  m_aLinks.push_back({other->m_idColumn, kind});
  // The statistic or TI column takes over this column's height, since IsLinkValid rejects a
  // statistic column at another height. When the link starts from the statistic column, the
  // reciprocal call on the mean column does the same.
  if (kind == LINK_TO_STATISTIC || kind == LINK_TO_TI) {
    other->SetNumericProperty(HEIGHT, GetHeight());
  }
  // The partner turns into a mean TI column, whatever type and subtype it had before.
  if (kind == LINK_TO_TI) {
    other->m_iType = ToCode(EMeasurementType::TI);
    other->m_iSubtype = ToCode(EMeasurementSubtype::MEAN);
  }
  // Passing false ends the recursion after one step. It also skips CanLink, which would refuse a
  // statistic column's link back to its mean, because the mean's half is already stored and would
  // count as the subtype being taken.
  return addReciprocal ? other->AddLink(reciprocal, this, false) : true;
}

bool CDataColumn::HasLinkOfKind(std::int32_t kind) const {
  return std::any_of(m_aLinks.begin(), m_aLinks.end(),
                     [kind](const SColumnLink& link) { return link.m_eKind == kind; });
}

// The first link of the kind decides: if its column is gone the result is null, even when a later
// link of that kind would resolve.
CDataColumn* CDataColumn::GetLinkedColumn(std::int32_t kind) const {
  const auto found =
      std::find_if(m_aLinks.begin(), m_aLinks.end(), [kind](const SColumnLink& link) { return link.m_eKind == kind; });
  return found != m_aLinks.end() && m_pDataFrame != nullptr ? m_pDataFrame->FindColumnByID(found->m_idColumn) : nullptr;
}

// Keeps the order of the links and skips those whose column is no longer in the frame, unlike
// GetLinkedColumn, which stops at the first link.
std::vector<CDataColumn*> CDataColumn::GetLinkedColumns(std::int32_t kind) const {
  std::vector<CDataColumn*> columns;
  if (m_pDataFrame == nullptr) {
    return columns;
  }
  for (const SColumnLink& link : m_aLinks) {
    if (link.m_eKind == kind) {
      if (CDataColumn* column = m_pDataFrame->FindColumnByID(link.m_idColumn)) {
        columns.push_back(column);
      }
    }
  }
  return columns;
}

// Searches this column's statistic links, so it finds something on a mean column and returns the
// first match in link order.
CDataColumn* CDataColumn::FindLinkedColumnWithSubtype(std::int32_t subtype) const {
  for (CDataColumn* column : GetLinkedColumns(LINK_TO_STATISTIC)) {
    if (column->m_iSubtype == subtype) {
      return column;
    }
  }
  return nullptr;
}

// Judges a link as if this column held it; the link need not be stored in m_aLinks. Without a
// frame no link is valid, because the partner cannot be looked up.
bool CDataColumn::IsLinkValid(const SColumnLink& link) const {
  if (link.m_eKind == LINK_NONE || m_pDataFrame == nullptr) {
    return false;
  }
  const CDataColumn* linked = m_pDataFrame->FindColumnByID(link.m_idColumn);
  if (linked == nullptr) {
    return false;
  }
  switch (link.m_eKind) {
    case LINK_TO_MEAN: {
      // The mean column's first statistic column of this subtype must be
      // this very column.
      if (linked->GetMeasurementSubtype() != EMeasurementSubtype::MEAN) {
        return false;
      }
      // This makes the rule two-sided: the mean must link back, and of two columns with the same
      // subtype the one linked first is valid.
      const CDataColumn* sibling = linked->FindLinkedColumnWithSubtype(m_iSubtype);
      return sibling != nullptr && sibling->m_iRunTimeNumber == m_iRunTimeNumber;
    }
    case LINK_TO_STATISTIC: {
      const CDataColumn* mean = linked->GetLinkedColumn(LINK_TO_MEAN);
      // The partner must point back to this column and share its type, units and height. Unit
      // texts are compared when the code is 0, since two columns without a code could still have
      // different units.
      return linked->GetMeasurementSubtype() != EMeasurementSubtype::MEAN && mean != nullptr &&
             mean->m_iRunTimeNumber == m_iRunTimeNumber && linked->m_iType == m_iType &&
             linked->m_units.m_iUnits == m_units.m_iUnits &&
             (m_units.m_iUnits != 0 || linked->m_units.m_sUnits == m_units.m_sUnits) &&
             utilities::AreAlmostEqualFloat(linked->GetHeight(), GetHeight(), kHeightTolerance);
    }
    case LINK_TO_CALCULATED_TI:
      // In a frame without automatic columns, a TI column with plain values may stand in for the
      // calculated one.
      return linked->GetMeasurementType() == EMeasurementType::TI &&
             (linked->IsCalculated() || m_pDataFrame->GetNoAutomaticColumns());
    case LINK_TO_QUALITY:
      if (linked->GetMeasurementType() != EMeasurementType::QUALITY) {
        return false;
      }
      break;
    case LINK_TO_SPEED:
      if (linked->GetMeasurementType() != EMeasurementType::HWS) {
        return false;
      }
      break;
    case LINK_TO_TI:
      if (linked->GetMeasurementType() != EMeasurementType::OTHER &&
          linked->GetMeasurementType() != EMeasurementType::TI) {
        return false;
      }
      break;
    default:
      break;
  }
  // The kinds that leave the switch also need a partner with both type and subtype set; 0 stands
  // for unset.
  return linked->m_iType != 0 && linked->m_iSubtype != 0;
}

// Removes the links of one kind, or the whole list for LINK_NONE. Links of other kinds whose
// column is gone are removed as well, and without a frame that means every link.
void CDataColumn::RemoveLinks(std::int32_t kind) {
  if (kind == LINK_NONE) {
    m_aLinks.clear();
    return;
  }
  std::erase_if(m_aLinks, [this, kind](const SColumnLink& link) {
    return link.m_eKind == kind || m_pDataFrame == nullptr || m_pDataFrame->FindColumnByID(link.m_idColumn) == nullptr;
  });
}

bool CDataColumn::RemoveInvalidLinks() {
  // Links go first, because a link to a mean column makes each role expression invalid. Once a
  // broken one is removed, the expressions are judged on their own merits.
  bool removed = std::erase_if(m_aLinks, [this](const SColumnLink& link) { return !IsLinkValid(link); }) > 0;
  removed |= std::erase_if(m_mapColumnExpressions, [this](const auto& entry) {
               return !IsColumnExpressionValid(entry.first, entry.second);
             }) > 0;
  return removed;
}

// Turns a statistic column into a mean column of type OTHER that keeps its values' calibration
// history and unit text. Just this column's half of the link is removed; IsLinkValid then rejects
// the mean column's half, as nothing points back.
bool CDataColumn::DetachFromMeanColumn() {
  // Taken before the type and unit code are reset, since the text may derive from them.
  const std::string unitsText = GetUnitsText();
  // Looked up while the link still exists; after RemoveLinks the mean column could not be found.
  const CDataColumn* mean = GetLinkedColumn(LINK_TO_MEAN);
  RemoveLinks(LINK_TO_MEAN);
  if (mean != nullptr) {
    m_calibrationEvents = mean->m_calibrationEvents;
  }
  // Reached without events when there was no mean column or it had none. A default event then
  // starts at the frame's reference date, or at a default date without a frame.
  if (m_calibrationEvents.IsEmpty()) {
    if (m_pDataFrame != nullptr) {
      m_calibrationEvents.SetTimeZone(m_pDataFrame->GetReferenceDate().m_oiUTCOffsetMinutes);
      m_calibrationEvents.AddEvent(CCalibrationEvent(), m_pDataFrame->GetReferenceDate());
    } else {
      m_calibrationEvents.AddEvent(CCalibrationEvent(), SDateTime());
    }
  }
  RemoveLinks(LINK_TO_MEAN);
  m_iType = ToCode(EMeasurementType::OTHER);
  m_iSubtype = ToCode(EMeasurementSubtype::MEAN);
  m_units.m_iUnits = 0;
  // Read again with the unit code at 0. If that gives no text, the earlier one is stored, so a
  // column shown in "m/s" keeps "m/s" as plain text.
  const std::string shown = GetUnitsText();
  m_units.m_sUnits = shown.empty() ? unitsText : shown;
  return true;
}

// Resolves the speed column's expression anew at each call, so the result follows changes in the
// frame.
CDataColumn* CDataColumn::GetAssociatedColumn() const {
  const auto found = m_mapColumnExpressions.find(ASSOCIATED_HWS_COLUMN);
  return found != m_mapColumnExpressions.end() && m_pDataFrame != nullptr ? m_pDataFrame->FindFirstColumn(found->second)
                                                                          : nullptr;
}

// Role 0 stands for all roles.
void CDataColumn::RemoveColumnExpression(std::int32_t role) {
  if (role == 0) {
    m_mapColumnExpressions.clear();
  } else {
    m_mapColumnExpressions.erase(role);
  }
}

// Tells whether this column may hold the expression in that role. Without a frame the expression
// cannot be resolved and passes; roles other than the two below are accepted as they are.
bool CDataColumn::IsColumnExpressionValid(std::int32_t role, const CColumnExpression& expression) const {
  if (HasLinkOfKind(LINK_TO_MEAN)) {
    return false;  // statistic columns carry no role expressions
  }
  if (m_pDataFrame == nullptr) {
    return true;
  }
  switch (role) {
    case ASSOCIATED_HWS_COLUMN: {
      // An expression naming one column must lead to an existing speed column. The anchored form
      // needs no match at present, so a direction column without a speed column nearby stays
      // valid.
      if (expression.IsSingleColumn()) {
        const CDataColumn* speed = m_pDataFrame->FindFirstColumn(expression);
        return speed != nullptr && GetMeasurementType() == EMeasurementType::WD &&
               speed->GetMeasurementType() == EMeasurementType::HWS;
      }
      return GetMeasurementType() == EMeasurementType::WD && HasAnchoredSpeedForm(expression);
    }
    case ASSOCIATED_WD_COLUMN: {
      const CDataColumn* direction = m_pDataFrame->FindFirstColumn(expression);
      return direction != nullptr && direction->GetMeasurementType() == EMeasurementType::WD &&
             GetMeasurementType() == EMeasurementType::WTO &&
             expression.m_eVisibilityFilter == EColumnVisibilityFilter::VISIBLE;
    }
    default:
      return true;
  }
}

// Removes expressions that do not suit this column's type or name a missing column, and rewrites
// those that merely have the wrong form. Returns whether anything changed, so a second run on a
// repaired column gives false.
bool CDataColumn::RepairColumnExpressions() {
  bool changed = false;
  for (auto it = m_mapColumnExpressions.begin(); it != m_mapColumnExpressions.end();) {
    CColumnExpression& expression = it->second;
    // Without a frame a named column cannot be looked up, so its expression is kept.
    const bool remove =
        (it->first == ASSOCIATED_HWS_COLUMN &&
         (GetMeasurementType() != EMeasurementType::WD || (expression.IsSingleColumn() && m_pDataFrame != nullptr &&
                                                           m_pDataFrame->FindFirstColumn(expression) == nullptr))) ||
        (it->first == ASSOCIATED_WD_COLUMN && GetMeasurementType() != EMeasurementType::WTO);
    if (remove) {
      // The iterator from erase already stands on the next entry, hence the continue past the
      // increment.
      it = m_mapColumnExpressions.erase(it);
      changed = true;
      continue;
    }
    if (it->first == ASSOCIATED_HWS_COLUMN && !expression.IsSingleColumn() && !HasAnchoredSpeedForm(expression)) {
      const float tolerance = m_pDataFrame != nullptr ? m_pDataFrame->GetMetadata().m_fColocationThreshold : 1.0f;
      // Anchors the expression on this column itself, with the frame's colocation threshold as
      // distance, or 1.0 without a frame.
      expression.SetColumnAnchor(GetTriKey(), tolerance, ToCode(EMeasurementType::HWS));
      changed = true;
    } else if (it->first == ASSOCIATED_WD_COLUMN &&
               expression.m_eVisibilityFilter != EColumnVisibilityFilter::VISIBLE) {
      expression.m_eVisibilityFilter = EColumnVisibilityFilter::VISIBLE;
      changed = true;
    }
    ++it;
  }
  return changed;
}

// Follows the renaming of another column through links, role expressions and calculator inputs;
// this column's own ID is left alone.
bool CDataColumn::RenameColumnReferences(const std::string& oldID, const std::string& newID) {
  if (oldID == newID) {
    return false;
  }
  bool changed = false;
  for (SColumnLink& link : m_aLinks) {
    if (link.m_idColumn == oldID) {
      link.m_idColumn = newID;
      changed = true;
    }
  }
  for (auto& entry : m_mapColumnExpressions) {
    // The compound assignment calls ChangeColumnID for each entry, where a short-circuiting ||
    // would stop after the first change.
    changed |= entry.second.ChangeColumnID(oldID, newID);
  }
  if (IsCalculated()) {
    for (SCalculatedColumnInput& input : m_pCalculator->GetDefinition()->m_aInputs) {
      changed |= input.m_expression.ChangeColumnID(oldID, newID);
    }
  }
  return changed;
}

// Collects the columns matched by the role expressions, plus the mean column if this is an SD
// column. A column matched by two expressions appears twice.
std::vector<CDataColumn*> CDataColumn::GetReferencedColumns() const {
  std::vector<CDataColumn*> columns;
  if (m_pDataFrame == nullptr) {
    return columns;
  }
  const CColumnFinderDF finder(m_pDataFrame);
  for (const auto& entry : m_mapColumnExpressions) {
    const std::vector<CDataColumn*> found = finder.FindColumns(entry.second);
    columns.insert(columns.end(), found.begin(), found.end());
  }
  if (GetMeasurementSubtype() == EMeasurementSubtype::SD) {
    if (CDataColumn* mean = GetLinkedColumn(LINK_TO_MEAN)) {
      columns.push_back(mean);
    }
  }
  return columns;
}

std::vector<CDataColumn*> CDataColumn::GetInputColumns() const {
  std::vector<CDataColumn*> columns = GetReferencedColumns();
  if (IsCalculated() && m_pDataFrame != nullptr) {
    for (CDataColumn* source : m_pCalculator->GetSourceColumns()) {
      // The mean column of a calculated SD column may also be a calculator source; it is listed
      // once.
      AppendIfAbsent(columns, source);
    }
  }
  return columns;
}

// Identifies columns by run-time number. Referenced columns are tried first, and the calculator's
// definition is asked if they do not match.
bool CDataColumn::DependsOn(const CDataColumn* column) const {
  if (column == nullptr) {
    return false;
  }
  const std::vector<CDataColumn*> referenced = GetReferencedColumns();
  if (std::any_of(referenced.begin(), referenced.end(), [column](const CDataColumn* candidate) {
        return candidate->m_iRunTimeNumber == column->m_iRunTimeNumber;
      })) {
    return true;
  }
  return IsCalculated() && m_pDataFrame != nullptr && m_pCalculator->GetDefinition()->UsesColumn(*m_pDataFrame, column);
}

// Checks links, role expressions, value count, units and flags, and changes nothing. Outside a
// frame a column may hold neither links nor expressions, since nothing could resolve them.
bool CDataColumn::IsConsistent() const {
  if (m_pDataFrame != nullptr) {
    if (!std::all_of(m_aLinks.begin(), m_aLinks.end(), [this](const SColumnLink& link) { return IsLinkValid(link); })) {
      return false;
    }
    for (const auto& [role, expression] : m_mapColumnExpressions) {
      if (!IsColumnExpressionValid(role, expression)) {
        return false;
      }
    }
    // The sizes may differ in signedness, and std::cmp_not_equal compares them without conversion
    // surprises.
    if (IsCalculated() && std::cmp_not_equal(m_pValues->size(), m_pDataFrame->GetNumberOfTimeSteps())) {
      return false;
    }
    const bool isMean = GetMeasurementSubtype() == EMeasurementSubtype::MEAN;
    // A column with statistic links must be a mean, one with a mean link must not be, and one with
    // neither must be a mean. An SD column without its mean column therefore fails.
    if (HasLinkOfKind(LINK_TO_STATISTIC) ? !isMean : (HasLinkOfKind(LINK_TO_MEAN) ? isMean : !isMean)) {
      return false;
    }
  } else if (!m_aLinks.empty() || !m_mapColumnExpressions.empty()) {
    return false;
  }
  if (!IsCalculated()) {
    const bool withoutUnits =
        GetMeasurementType() == EMeasurementType::QUALITY || GetMeasurementType() == EMeasurementType::OTHER;
    // QUALITY and OTHER columns must have unit code 0, and columns of the remaining types must
    // have a code.
    if (withoutUnits != (m_units.m_iUnits == 0)) {
      return false;
    }
  }
  // Values of a calculated column that is out of date are about to change, so its flags are judged
  // after the calculation.
  if (!m_pValues->empty() && (!IsCalculated() || m_pCalculator->IsUpToDate()) && HasFlagOnMissingValue()) {
    return false;
  }
  return true;
}

// Intersects each flag's segments with the cached segments of missing values, so the cache must
// match the current values.
bool CDataColumn::HasFlagOnMissingValue() const {
  if (m_flaggedSegments.IsEmpty()) {
    return false;
  }
  const std::shared_ptr<const CSegmentChain> missing = GetCache().GetSegmentChain(CDataColumnCache::MISSING);
  // The invalid-data flag marks readings that a file gave as error or
  // missing codes; it belongs on missing values.
  const std::string invalidDataFlagID =
      m_pDataFrame != nullptr ? m_pDataFrame->GetFlagManager().GetSpecialPurposeFlagIDs().m_idInvalidData : std::string();
  for (const auto& [flagID, chain] : m_flaggedSegments.GetChains()) {
    // Chains whose time context does not fit that of the missing values cannot be intersected and
    // are passed over.
    if ((!invalidDataFlagID.empty() && utilities::AreEqualIgnoringCase(flagID, invalidDataFlagID)) ||
        !date_time_functions::AreTimeContextsCompatible(chain, *missing)) {
      continue;
    }
    // A copy, because the cached chain is shared and And changes its object.
    CSegmentChain overlap(*missing);
    // Both chains must count from the same reference date before they are intersected.
    if (!(overlap.GetReferenceDate() == chain.GetReferenceDate())) {
      overlap.SetReferenceDate(chain.GetReferenceDate());
    }
    overlap.And(chain);
    if (!overlap.IsEmpty()) {
      return true;
    }
  }
  return false;
}

}  // namespace aeolyx_engine_lib
