// Column look-ups of the data-frame query view: by ID and key, by type,
// kind and visibility, and the columns that depend on others.

#include <algorithm>
#include <set>

#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

std::vector<std::string> IDsOf(const std::vector<CDataColumn*>& columns) { return GetColumnIDs(columns); }

// Gives 0 for a column without a calculator or without a definition, so the searches by kind below
// can call it on any column without testing first.
std::int32_t KindOf(const CDataColumn& column) {
  const CCalculatedColumnDefinition* definition =
      column.GetCalculator() != nullptr ? column.GetCalculator()->GetDefinition() : nullptr;
  return definition != nullptr ? definition->m_iTypeCode : 0;
}

// A column linked to a mean column is left out even when calculated columns are included; the
// switch only affects the first condition.
bool KeepsOwnCalibrationHistory(const CDataColumn& column, bool includeCalculated) {
  return (includeCalculated || !column.IsCalculated()) && !column.HasLinkOfKind(LINK_TO_MEAN);
}

}  // namespace

std::vector<std::string> GetColumnIDsOfType(const std::vector<CDataColumn*>& columns, const STypeSubtypeKey& key) {
  std::vector<std::string> ids;
  for (const CDataColumn* column : columns) {
    // Each 0 in the key switches off its own test, so type 5 with subtype 0 takes every subtype of
    // type 5, and a key of two zeros takes all non-null columns.
    if (column != nullptr && (key.m_iType == 0 || column->GetType() == key.m_iType) &&
        (key.m_iSubtype == 0 || column->GetSubtype() == key.m_iSubtype)) {
      ids.push_back(column->GetID());
    }
  }
  return ids;
}

TriKey CDataFrameQuery::GetColumnKey(const std::string& columnID) const {
  const CDataColumn* column = m_pDataFrame->FindColumnByID(columnID);
  return column != nullptr ? column->GetTriKey() : TriKey();
}

std::vector<TriKey> CDataFrameQuery::GetColumnKeysFromIDs(const std::vector<std::string>& columnIDs) const {
  return GetTriKeys(m_pDataFrame->FindColumnsByIDs(columnIDs));
}

// The revision must match as well, so a key from another revision of the same dataset is refused
// here although IsKeyOfThisDataset accepts it. The column is looked up only after both IDs agree.
bool CDataFrameQuery::IsKeyOfThisDataFrame(const TriKey& key) const {
  return key.m_sDatasetID == m_pDataFrame->GetDatasetID() && key.m_sRevisionID == m_pDataFrame->GetRevisionID() &&
         m_pDataFrame->FindColumnByID(key.m_sColumnID) != nullptr;
}

std::vector<CDataColumn*> CDataFrameQuery::GetColumnsByKeys(const std::vector<TriKey>& keys) const {
  std::vector<CDataColumn*> columns;
  for (const TriKey& key : keys) {
    // A key that finds no column is dropped, so the result can be shorter than the input and must
    // not be matched to the keys by index. A key given twice yields its column twice.
    if (CDataColumn* column = m_pDataFrame->FindColumnByTriKey(key)) {
      columns.push_back(column);
    }
  }
  return columns;
}

std::vector<std::string> CDataFrameQuery::GetColumnIDsOfKeys(const std::vector<TriKey>& keys) const {
  return IDsOf(GetColumnsByKeys(keys));
}

std::vector<CDataFrameQuery::SColumnGroup> CDataFrameQuery::GroupColumnIDsByTypeAndSubtype(
    const std::vector<std::string>& columnIDs) const {
  std::vector<SColumnGroup> groups;
  for (const CDataColumn* column : m_pDataFrame->FindColumnsByIDs(columnIDs)) {
    // A linear search keeps the groups in order of first appearance, which a map would not.
    // Columns of kinds P, Q, P give two groups: P with the first and third ID, then Q with the
    // second.
    auto group = std::find_if(groups.begin(), groups.end(), [column](const SColumnGroup& g) {
      return g.m_iType == column->GetType() && g.m_iSubtype == column->GetSubtype();
    });
    if (group == groups.end()) {
      groups.push_back({{}, column->GetType(), column->GetSubtype()});
      // push_back may move the vector's storage and in any case invalidates the end iterator held
      // in `group`, so it is taken anew before the ID is added.
      group = groups.end() - 1;
    }
    group->m_asColumnIDs.push_back(column->GetID());
  }
  return groups;
}

std::vector<std::string> CDataFrameQuery::GetExistingColumnIDs(const std::vector<std::string>& columnIDs) const {
  return IDsOf(m_pDataFrame->FindColumnsByIDs(columnIDs));
}

std::vector<std::string> CDataFrameQuery::GetChildColumnIDsWithSubtype(const std::vector<std::string>& columnIDs,
                                                                     std::int32_t subtype) const {
  std::vector<std::string> ids;
  for (const CDataColumn* column : m_pDataFrame->FindColumnsByIDs(columnIDs)) {
    // A column without a linked column of this subtype adds nothing, so the result does not line
    // up with the input by index.
    if (const CDataColumn* child = column->FindLinkedColumnWithSubtype(subtype)) {
      ids.push_back(child->GetID());
    }
  }
  return ids;
}

bool CDataFrameQuery::IsKeyOfThisDataset(const TriKey& key) const { return AreKeysOfThisDataset({key}); }

bool CDataFrameQuery::AreKeysOfThisDataset(const std::vector<TriKey>& keys) const {
  const std::string datasetID = m_pDataFrame->GetDatasetID();
  // Only the dataset ID is compared; a key with another revision or an unknown column still
  // passes.
  return std::all_of(keys.begin(), keys.end(),
                     [&datasetID](const TriKey& key) { return key.m_sDatasetID == datasetID; });
}

bool CDataFrameQuery::AreAllStaticColumns(const std::vector<std::string>& columnIDs) const {
  // Calculated columns named beside them change nothing: they are computed
  // again from what stays.
  std::vector<std::string> namedStatic = IDsOf(m_pDataFrame->FindColumnsByIDs(columnIDs));
  // The sort order has no effect on the answer, because only membership and the count are used
  // below.
  const std::vector<std::string> staticIDs =
      IDsOf(Search({}, EColumnVisibilityFilter::ANY, EColumnOriginFilter::STATIC, EColumnSortOrder::DISPLAY_ORDER));
  // Once the IDs that are not static are gone and repeats are removed, what is left is a subset of
  // the static IDs, so equal sizes mean that every one was named. With static A and B and
  // calculated C, the list B, A, A, C shrinks to A, B and gives true; A, C shrinks to A and gives
  // false.
  std::erase_if(namedStatic, [&staticIDs](const std::string& id) {
    return std::find(staticIDs.begin(), staticIDs.end(), id) == staticIDs.end();
  });
  // std::unique removes only neighbouring repeats, so the IDs must be sorted first.
  std::sort(namedStatic.begin(), namedStatic.end());
  namedStatic.erase(std::unique(namedStatic.begin(), namedStatic.end()), namedStatic.end());
  return namedStatic.size() == staticIDs.size();
}

bool CDataFrameQuery::HasOtherActiveDatasets() const {
  const CDataset* dataset = m_pDataFrame->GetDataset();
  // A frame outside a dataset or workbook has no neighbours to compare with, so the answer is
  // false.
  if (dataset == nullptr || dataset->m_pWorkbook == nullptr) {
    return false;
  }
  const std::string own = m_pDataFrame->GetDatasetID();
  const std::vector<std::string> ids = dataset->m_pWorkbook->GetDatasetIDs(true);
  return std::any_of(ids.begin(), ids.end(), [&own](const std::string& id) { return id != own; });
}

std::vector<std::string> CDataFrameQuery::GetAllColumnIDs() const {
  return IDsOf(Search({}, EColumnVisibilityFilter::ANY, EColumnOriginFilter::STATIC, EColumnSortOrder::NONE));
}

CDataColumn* CDataFrameQuery::FindColumnByDatabaseID(const std::string& databaseID) const {
  for (CDataColumn* column : m_pDataFrame->GetColumns()) {
    if (column->GetDatabaseID() == databaseID) {
      return column;
    }
  }
  return nullptr;
}

bool CDataFrameQuery::HasColumnOfType(std::int32_t type) const {
  // The count is limited to the mean subtype: a type present only through other subtypes gives
  // false.
  return CColumnFinderDF(m_pDataFrame).CountMatchingColumns({type, ToCode(EMeasurementSubtype::MEAN)}) != 0;
}

std::vector<CDataColumn*> CDataFrameQuery::GetColumnsOfType(const STypeSubtypeKey& key) const {
  return Search(key, EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::ANY, EColumnSortOrder::NONE);
}

std::vector<CDataColumn*> CDataFrameQuery::GetColumnsOfTypeAndSubtype(std::int32_t type, std::int32_t subtype,
                                                                    EColumnSortOrder order) const {
  return Search({type, subtype}, EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::ANY, order);
}

std::vector<std::string> CDataFrameQuery::GetVisibleColumnIDs() const {
  return IDsOf(Search({}, EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::ANY, EColumnSortOrder::NONE));
}

std::vector<std::string> CDataFrameQuery::GetVisibleColumnIDsOfType(const STypeSubtypeKey& key) const {
  return IDsOf(GetColumnsOfType(key));
}

std::vector<std::string> CDataFrameQuery::GetVisibleMeanColumnIDsOfType(std::int32_t type, EColumnSortOrder order) const {
  return IDsOf(Search({type, ToCode(EMeasurementSubtype::MEAN)}, EColumnVisibilityFilter::VISIBLE,
                      EColumnOriginFilter::ANY, order));
}

std::vector<CDataColumn*> CDataFrameQuery::GetCalculatedDirectionColumns() const {
  // Visibility is left open, so hidden direction columns are returned too, unlike in
  // GetColumnsOfType.
  return Search(MakeTypeKey(EMeasurementType::WD, EMeasurementSubtype::MEAN), EColumnVisibilityFilter::ANY,
                EColumnOriginFilter::CALCULATED, EColumnSortOrder::NONE);
}

CDataColumn* CDataFrameQuery::FindCalculatedColumnOfKind(std::int32_t kind) const {
  for (CDataColumn* column :
       Search({}, EColumnVisibilityFilter::ANY, EColumnOriginFilter::CALCULATED, EColumnSortOrder::NONE)) {
    // The first match in search order wins. A calculated column without a definition has kind 0
    // and would be the answer to a request for kind 0.
    if (KindOf(*column) == kind) {
      return column;
    }
  }
  return nullptr;
}

CDataColumn* CDataFrameQuery::FindAutogeneratedColumnOfKind(std::int32_t kind) const {
  for (CDataColumn* column : Search({}, EColumnVisibilityFilter::ANY, EColumnOriginFilter::AUTOGENERATED_CALCULATED,
                                    EColumnSortOrder::NONE)) {
    if (KindOf(*column) == kind) {
      return column;
    }
  }
  return nullptr;
}

CDataColumn* CDataFrameQuery::GetFirstStaticColumn() const {
  const std::vector<CDataColumn*> columns =
      Search({}, EColumnVisibilityFilter::ANY, EColumnOriginFilter::STATIC, EColumnSortOrder::NONE);
  return columns.empty() ? nullptr : columns.front();
}

std::vector<CDataColumn*> CDataFrameQuery::GetSpeedColumnsWithTILink() const {
  CColumnExpression expression(
      m_pDataFrame->GetDatasetID(), MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN),
      EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::ANY, EColumnSortOrder::DISPLAY_ORDER);
  std::vector<CDataColumn*> columns = m_pDataFrame->FindColumns(expression);
  // Either link is enough to stay; a column is removed only when it has neither the measured nor
  // the calculated one.
  std::erase_if(columns, [](const CDataColumn* column) {
    return !column->HasLinkOfKind(LINK_TO_TI) && !column->HasLinkOfKind(LINK_TO_CALCULATED_TI);
  });
  return columns;
}

namespace {

std::vector<std::int32_t> DistinctTypes(const std::vector<CDataColumn*>& columns, bool visibleOnly) {
  // The set drops repeats and sorts, so the types come out in ascending code order and not in
  // column order: 3, 1, 3 becomes 1, 3. AddChildColumnIDs visits the types in this order.
  std::set<std::int32_t> types;
  for (const CDataColumn* column : columns) {
    if (!visibleOnly || column->IsVisible()) {
      types.insert(column->GetType());
    }
  }
  return {types.begin(), types.end()};
}

}  // namespace

std::vector<std::int32_t> CDataFrameQuery::GetVisibleColumnTypesOf(const std::vector<std::string>& columnIDs) const {
  return DistinctTypes(m_pDataFrame->FindColumnsByIDs(columnIDs), true);
}

std::vector<std::int32_t> CDataFrameQuery::GetColumnTypesOf(const std::vector<std::string>& columnIDs) const {
  return DistinctTypes(m_pDataFrame->FindColumnsByIDs(columnIDs), false);
}

CDataColumn* CDataFrameQuery::FindDirectionColumnForColumn(const std::string& columnID) const {
  const CDataColumn* column = m_pDataFrame->FindColumnByID(columnID);
  if (column == nullptr) {
    return nullptr;
  }
  CColumnExpression expression;
  // The frame's own colocation threshold goes into the anchor along with the column's key and the
  // wanted type WD. The matching and ranking are done by the expression, and the first column it
  // finds is the answer.
  expression.SetColumnAnchor(column->GetTriKey(), m_pDataFrame->GetMetadata().m_fColocationThreshold,
                             ToCode(EMeasurementType::WD));
  return m_pDataFrame->FindFirstColumn(expression);
}

bool CDataFrameQuery::HasSpeedColumnWithMeasuredTILink() const {
  // Once the links are marked as checked the columns are not looked at, so false does not prove
  // that no such column exists.
  if (m_pDataFrame->GetLinksChecked()) {
    return false;
  }
  const std::vector<CDataColumn*> columns = m_pDataFrame->GetColumns();
  return std::any_of(columns.begin(), columns.end(), [](const CDataColumn* column) {
    return column->GetMeasurementType() == EMeasurementType::HWS && column->HasLinkOfKind(LINK_TO_TI);
  });
}

bool CDataFrameQuery::AreCalculatedColumnsComputed() const {
  const std::vector<CDataColumn*> columns = m_pDataFrame->GetColumns();
  // Columns that are not calculated never count against the answer, so a frame without calculated
  // columns gives true. The calculator is used directly, which requires every calculated column to
  // have one.
  return std::none_of(columns.begin(), columns.end(), [](const CDataColumn* column) {
    return column->IsCalculated() && !column->GetCalculator()->IsUpToDate();
  });
}

bool CDataFrameQuery::IsFreeOfGapsAndExclusions(bool includeCalculated) const {
  const std::vector<CDataColumn*> columns = m_pDataFrame->GetColumns();
  // Without this test none_of would report an empty frame as free of gaps.
  if (columns.empty()) {
    return false;
  }
  // The lambda says whether a column spoils the answer, so a calculated column that is to be
  // skipped returns false. Either a missing step or a step excluded by flags is enough to spoil
  // it.
  return std::none_of(columns.begin(), columns.end(), [includeCalculated](const CDataColumn* column) {
    if (!includeCalculated && column->IsCalculated()) {
      return false;
    }
    const CDataColumnCache& cache = column->GetCache();
    return !cache.GetSegmentChain(CDataColumnCache::MISSING)->IsEmpty() ||
           !cache.GetSegmentChain(CDataColumnCache::EXCLUDED_BY_FLAGS)->IsEmpty();
  });
}

std::vector<std::string> CDataFrameQuery::GetStaticColumnIDsOfType(const STypeSubtypeKey& key,
                                                                 EColumnSortOrder order) const {
  std::vector<std::string> ids;
  for (const CDataColumn* column : Search(key, EColumnVisibilityFilter::ANY, EColumnOriginFilter::STATIC, order)) {
    bool take = column->IsVisible();
    // A hidden column is kept when something calculated from it, even through other calculated
    // columns, has the key's type and subtype. The key is compared literally here: a 0 is not a
    // wildcard as it is in GetColumnIDsOfType.
    if (!take) {
      std::vector<std::string> dependents;
      CollectDependentColumnIDs(column->GetID(), dependents);
      for (const CDataColumn* dependent : m_pDataFrame->FindColumnsByIDs(dependents)) {
        take = take || (dependent->GetType() == key.m_iType && dependent->GetSubtype() == key.m_iSubtype);
      }
    }
    if (take) {
      ids.push_back(column->GetID());
    }
  }
  return ids;
}

void CDataFrameQuery::GetDirectDependentColumnIDs(const std::string& columnID,
                                                std::vector<std::string>& dependents) const {
  // The list is emptied before the look-up, so an unknown ID leaves it empty.
  // CollectDependentColumnIDs appends instead and relies on this clearing when it reuses its
  // scratch list.
  dependents.clear();
  const CDataColumn* used = m_pDataFrame->FindColumnByID(columnID);
  if (used == nullptr) {
    return;
  }
  for (const CDataColumn* column :
       Search({}, EColumnVisibilityFilter::ANY, EColumnOriginFilter::CALCULATED, EColumnSortOrder::NONE)) {
    const CCalculatedColumnDefinition* definition = column->GetCalculator()->GetDefinition();
    // The frame pointer is tested first because the definition needs the frame to work out which
    // columns its inputs refer to.
    if (column->GetDataFrame() != nullptr && definition->UsesColumn(*column->GetDataFrame(), used)) {
      dependents.push_back(column->GetID());
    }
  }
  // A column whose definition uses itself is not reported as its own dependent.
  std::erase(dependents, columnID);
}

void CDataFrameQuery::CollectDependentColumnIDs(const std::string& columnID, std::vector<std::string>& dependents) const {
  // Definitions that refer to each other in a circle must not loop.
  std::set<std::string> expanded{columnID};
  // Depth first: the dependents of each one follow right after it.
  std::vector<std::string> direct;
  // Each entry holds a column and the index of its next child to visit. `children` holds the
  // matching child lists, and the two must grow and shrink together.
  std::vector<std::pair<std::string, std::size_t>> stack;
  GetDirectDependentColumnIDs(columnID, direct);
  // The direct dependents are appended as one block before any of them is expanded. If A is used
  // by B and C, and B by D, the result is B, C, D.
  dependents.insert(dependents.end(), direct.begin(), direct.end());
  stack.emplace_back(columnID, 0);
  std::vector<std::vector<std::string>> children{direct};
  while (!stack.empty()) {
    auto& [id, next] = stack.back();
    const std::vector<std::string>& mine = children.back();
    // All children of this column are visited, so both levels are dropped. The references taken
    // above are dead after the pops, hence the immediate return to the loop head.
    if (next == mine.size()) {
      stack.pop_back();
      children.pop_back();
      continue;
    }
    // The child is copied and the index moved on before anything is pushed, because growing the
    // two vectors can invalidate `next` and `mine`.
    const std::string child = mine[next++];
    // The set limits expansion, not appending. If B and C both use A, and D uses both B and C, D
    // is appended once for B and once for C but expanded only once. Callers must allow for
    // repeated IDs.
    if (!expanded.insert(child).second) {
      continue;
    }
    GetDirectDependentColumnIDs(child, direct);
    dependents.insert(dependents.end(), direct.begin(), direct.end());
    stack.emplace_back(child, 0);
    children.push_back(direct);
  }
}

std::vector<std::string> CDataFrameQuery::AddChildColumnIDs(const std::vector<std::string>& columnIDs) const {
  // The given IDs stay in front in their order. Children follow type by type, then subtype by
  // subtype: for columns S and T with subtypes x and y, the tail is S's x, T's x, S's y, T's y.
  // Nothing removes a child that was already in the list.
  std::vector<std::string> result = columnIDs;
  const std::vector<CDataColumn*> columns = m_pDataFrame->FindColumnsByIDs(columnIDs);
  for (const std::int32_t type : GetColumnTypesOf(columnIDs)) {
    const std::vector<std::int32_t> subtypes = GetPrimarySubtypes(type);
    if (subtypes.empty()) {
      continue;
    }
    // Subtype 0 takes all the given columns of this type, whatever their subtype.
    const std::vector<std::string> ofType = GetColumnIDsOfType(columns, {type, 0});
    for (const std::int32_t subtype : subtypes) {
      const std::vector<std::string> children = GetChildColumnIDsWithSubtype(ofType, subtype);
      result.insert(result.end(), children.begin(), children.end());
    }
  }
  return result;
}

std::string CDataFrameQuery::FindAutogeneratedColumnLike(const CCalculatedColumnDefinition& definition) const {
  // The serial number of the column an input finds here; 0 for none.
  const auto resolve = [this](const SCalculatedColumnInput& input) -> std::int64_t {
    // Inputs are compared by the column they find and not by how their expressions are written, so
    // two different expressions that lead to the same column count as equal. Two inputs that find
    // nothing both give 0 and are equal as well.
    const CDataColumn* column = m_pDataFrame->FindFirstColumn(input.m_expression);
    return column != nullptr ? column->GetRunTimeNumber() : 0;
  };
  for (const CDataColumn* column : Search({}, EColumnVisibilityFilter::ANY,
                                          EColumnOriginFilter::AUTOGENERATED_CALCULATED, EColumnSortOrder::NONE)) {
    const CCalculatedColumnDefinition& own = *column->GetCalculator()->GetDefinition();
    // Kind, marks, own members and the number of inputs are compared first, so that column
    // searches run only for definitions that already agree in these.
    if (own.m_iTypeCode != definition.m_iTypeCode || own.m_bAutoGenerated != definition.m_bAutoGenerated ||
        own.m_bUnfilteredInputs != definition.m_bUnfilteredInputs || !own.IsEqual(definition, false) ||
        own.m_aInputs.size() != definition.m_aInputs.size()) {
      continue;
    }
    // Inputs are paired by role and not by position, so the same inputs listed in another order
    // still match.
    const bool sameInputs =
        std::all_of(own.m_aInputs.begin(), own.m_aInputs.end(), [&](const SCalculatedColumnInput& input) {
          const std::int64_t found = resolve(input);
          return std::any_of(definition.m_aInputs.begin(), definition.m_aInputs.end(),
                             [&](const SCalculatedColumnInput& other) {
                               return other.m_iRole == input.m_iRole && resolve(other) == found;
                             });
        });
    if (sameInputs) {
      return column->GetID();
    }
  }
  return {};
}

std::vector<std::pair<std::string, CEventSequence<CCalibrationEvent>>> CDataFrameQuery::GetColumnCalibrationSequences(
    bool includeCalculated) const {
  std::vector<std::pair<std::string, CEventSequence<CCalibrationEvent>>> events;
  for (const CDataColumn* column :
       Search({}, EColumnVisibilityFilter::ANY, EColumnOriginFilter::ANY, EColumnSortOrder::DISPLAY_ORDER)) {
    // Hidden columns are included, and a column with no calibration events still gets an entry, as
    // nothing here tests for an empty history.
    if (KeepsOwnCalibrationHistory(*column, includeCalculated)) {
      events.emplace_back(column->GetID(), column->GetOwnCalibrationEvents());
    }
  }
  return events;
}

}  // namespace aeolyx_engine_lib
