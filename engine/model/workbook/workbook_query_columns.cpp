/*
 * Turns dataset ids, type codes and existing keys into column keys, and looks up labels, colours
 * and heights for such keys. Most lookups run from a dataset id to its current frame, then through
 * a frame query or column expression to columns, whose keys are collected in one list. Datasets
 * without a current frame are passed over, so a result may cover fewer datasets than were asked
 * for. Results are built afresh from the workbook on each call, and column pointers among them are
 * not owned by the caller.
 */
#include <algorithm>
#include <iterator>
#include <limits>
#include <set>

#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/display/column_display_settings.h"
#include "engine/model/frame/column_selector.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/column_key_lists.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint32_t kNoColumnColor = 255;
// Stands in for the height when the key leads to no column, so callers get a usable number and no
// error.
constexpr float kNoColumnHeight = 2.0f;

// Gives null both for an unknown dataset and for one that holds no frame, so a single test covers
// both cases for the callers.
const CDataFrame* CurrentFrameOf(const CWorkbook& workbook, const std::string& datasetID) {
  const CDataset* dataset = workbook.GetDataset(datasetID);
  return dataset != nullptr ? dataset->m_pDataFrame.get() : nullptr;
}

// Adds to whatever the list already holds and does not look for duplicates. The pointers are used
// untested, so they must not be null.
void AppendKeys(const std::vector<CDataColumn*>& columns, std::vector<TriKey>& keys) {
  for (const CDataColumn* column : columns) {
    keys.push_back(column->GetTriKey());
  }
}

// The frame's visible mean columns of each type, in display order.
void AppendMeanColumnKeys(const CDataFrame& frame, const std::set<std::int32_t>& types, std::vector<TriKey>& keys) {
  // The set yields type codes in ascending order, so the keys come grouped by type first and in
  // display order within a type.
  for (const std::int32_t type : types) {
    AppendKeys(CDataFrameQuery(&frame).GetColumnsOfTypeAndSubtype(type, ToCode(EMeasurementSubtype::MEAN),
                                                                  EColumnSortOrder::DISPLAY_ORDER),
               keys);
  }
}

std::uint32_t GetColumnColor(const CDataColumn* column) {
  if (column == nullptr) {
    return kNoColumnColor;
  }
  // The flag on the column decides which of its two stored colours counts; the other one is
  // ignored, not mixed in.
  return column->GetBoolProperty(CDataColumn::AUTOMATIC_COLOR) ? column->GetAutomaticColor()
                                                                 : column->GetCustomColor();
}

}  // namespace

std::string CWorkbookQuery::GetColumnLabel(const TriKey& key, std::int32_t naming) const {
  const CDataColumn* column = m_pWorkbook->GetDataColumn(key);
  return column != nullptr ? column->GetLabel(naming != 0) : std::string();
}

// One naming choice is made for the whole list, so labels are never mixed in style. A key without
// a column adds an empty label but keeps its separator: A, a missing column and B give "A |  | B".
std::string CWorkbookQuery::GetColumnLabelsText(const std::vector<TriKey>& keys) const {
  const std::int32_t naming = AreKeysFromSeveralDatasets(keys) ? 1 : 0;
  std::string text;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) {
      text += " | ";
    }
    text += GetColumnLabel(keys[i], naming);
  }
  return text;
}

// Returns one pair per key, in the order of the keys, duplicates included.
std::vector<std::pair<TriKey, std::uint32_t>> CWorkbookQuery::GetColumnColors(const std::vector<TriKey>& keys,
                                                                            bool datasetColors) const {
  // Keys from several datasets switch to dataset colours even when the caller did not ask for
  // them.
  const bool byDataset = datasetColors || AreKeysFromSeveralDatasets(keys);
  std::vector<std::pair<TriKey, std::uint32_t>> colors;
  for (const TriKey& key : keys) {
    // The choice falls back key by key: a key whose dataset is unknown goes through the column
    // lookup, which yields the no-column colour if that finds nothing.
    if (byDataset && m_pWorkbook->GetDataset(key.m_sDatasetID) != nullptr) {
      colors.emplace_back(key, GetDatasetColor(key.m_sDatasetID));
    } else {
      colors.emplace_back(key, GetColumnColor(m_pWorkbook->GetDataColumn(key)));
    }
  }
  return colors;
}

float CWorkbookQuery::GetColumnHeightInMetres(const TriKey& key) const {
  const CDataColumn* column = m_pWorkbook->GetDataColumn(key);
  return column != nullptr ? column->GetHeightInMetres() : kNoColumnHeight;
}

// A dataset that lacks a frame or a primary column of the type adds no entry. The result can thus
// be shorter than the id list, and positions in the two must not be matched up.
std::vector<CDataColumn*> CWorkbookQuery::GetPrimaryColumns(const std::vector<std::string>& datasetIDs,
                                                          std::int32_t type) const {
  std::vector<CDataColumn*> columns;
  for (const std::string& id : datasetIDs) {
    const CDataFrame* frame = CurrentFrameOf(*m_pWorkbook, id);
    if (CDataColumn* column = frame != nullptr ? frame->FindColumnByID(CDataFrameQuery(frame).GetPrimaryColumnIDOfType(type))
                                               : nullptr) {
      columns.push_back(column);
    }
  }
  return columns;
}

// Runs the list version with one id, so an empty key covers an unknown dataset, a missing frame
// and a missing primary column alike.
TriKey CWorkbookQuery::GetPrimaryColumnKey(const std::string& datasetID, std::int32_t type) const {
  const std::vector<CDataColumn*> columns = GetPrimaryColumns({datasetID}, type);
  return columns.empty() ? TriKey() : columns.front()->GetTriKey();
}

std::vector<TriKey> CWorkbookQuery::GetSummaryColumnKeys(std::int32_t type) const {
  const std::vector<std::string> active = m_pWorkbook->GetDatasetIDs(true);
  // With exactly one active dataset there is room for its mean columns of the type. With several,
  // each is represented by its primary column, and with none the list is empty.
  if (active.size() == 1) {
    return GetColumnKeysOfType(active, {type, ToCode(EMeasurementSubtype::MEAN)});
  }
  return GetTriKeys(GetPrimaryColumns(active, type));
}

// Keys follow the order of the given ids, and display order within one dataset. An id given twice
// gives its keys twice.
std::vector<TriKey> CWorkbookQuery::GetColumnKeysOfType(const std::vector<std::string>& datasetIDs,
                                                      const STypeSubtypeKey& typeKey) const {
  std::vector<TriKey> keys;
  for (const std::string& id : datasetIDs) {
    if (const CDataFrame* frame = CurrentFrameOf(*m_pWorkbook, id)) {
      AppendKeys(CDataFrameQuery(frame).GetColumnsOfTypeAndSubtype(typeKey.m_iType, typeKey.m_iSubtype,
                                                         EColumnSortOrder::DISPLAY_ORDER),
                 keys);
    }
  }
  return keys;
}

// The choice picks the columns per active dataset: 0 takes the visible mean columns of the type, 1
// the primary column, and any other value the column found for the requested height.
std::vector<TriKey> CWorkbookQuery::GetCorrelationColumnKeys(std::int32_t type, std::int32_t choice,
                                                           float heightInMetres) const {
  const STypeSubtypeKey typeKey{type, ToCode(EMeasurementSubtype::MEAN)};
  std::vector<TriKey> keys;
  for (const std::string& id : m_pWorkbook->GetDatasetIDs(true)) {
    const CDataFrame* frame = CurrentFrameOf(*m_pWorkbook, id);
    if (frame == nullptr) {
      continue;
    }
    if (choice == 0) {
      AppendMeanColumnKeys(*frame, {type}, keys);
    } else if (choice == 1) {
      AppendKeys(GetPrimaryColumns({id}, type), keys);
    } else if (const CDataColumn* nearest = CDataFrameQuery(frame).FindColumnOfTypeAtHeight(typeKey, heightInMetres)) {
      keys.push_back(nearest->GetTriKey());
    }
  }
  return keys;
}

// Subtype 0 means no restriction, so columns of the type pass whatever their subtype.
std::vector<TriKey> CWorkbookQuery::FilterKeysByType(const std::vector<TriKey>& keys, std::int32_t type) const {
  return FilterKeysByTypeKey(keys, STypeSubtypeKey{type, 0});
}

// A zero in either half of the type key matches everything in that half, so a key of 0 and 0 keeps
// each key that has a column. Keys without a column are dropped even then, and the order of the
// rest is kept.
std::vector<TriKey> CWorkbookQuery::FilterKeysByTypeKey(const std::vector<TriKey>& keys,
                                                      const STypeSubtypeKey& typeKey) const {
  std::vector<TriKey> found;
  for (const TriKey& key : keys) {
    const CDataColumn* column = m_pWorkbook->GetDataColumn(key);
    if (column != nullptr && (typeKey.m_iType == 0 || column->GetType() == typeKey.m_iType) &&
        (typeKey.m_iSubtype == 0 || column->GetSubtype() == typeKey.m_iSubtype)) {
      found.push_back(key);
    }
  }
  return found;
}

std::vector<std::int32_t> CWorkbookQuery::GetColumnTypesOfKeys(const std::vector<TriKey>& keys) const {
  // The set removes repeats and sorts: columns of types 3, 1 and 3 give 1 and 3.
  std::set<std::int32_t> types;
  for (const CDataColumn* column : m_pWorkbook->GetDataColumns(keys)) {
    types.insert(column->GetType());
  }
  return {types.begin(), types.end()};
}

// Hidden columns are included, since visibility is not restricted, but the origin filter admits
// static columns only. No sort order is requested.
std::vector<TriKey> CWorkbookQuery::GetAllColumnKeys(const std::vector<std::string>& datasetIDs) const {
  const CColumnExpression expression(std::string(), STypeSubtypeKey{}, EColumnVisibilityFilter::ANY,
                                     EColumnOriginFilter::STATIC, EColumnSortOrder::NONE);
  std::vector<TriKey> keys;
  for (const std::string& id : datasetIDs) {
    if (const CDataFrame* frame = CurrentFrameOf(*m_pWorkbook, id)) {
      AppendKeys(frame->FindColumns(expression), keys);
    }
  }
  return keys;
}

// Differs from the search for all keys in both filters: hidden columns are left out here, while
// the origin is left open.
std::vector<std::string> CWorkbookQuery::GetColumnIDsOfTypeKey(const std::string& datasetID,
                                                             const STypeSubtypeKey& typeKey) const {
  const CDataFrame* frame = CurrentFrameOf(*m_pWorkbook, datasetID);
  if (frame == nullptr) {
    return {};
  }
  return GetColumnIDs(frame->FindColumns(CColumnExpression(std::string(), typeKey, EColumnVisibilityFilter::VISIBLE,
                                                           EColumnOriginFilter::ANY,
                                                           EColumnSortOrder::DISPLAY_ORDER)));
}

// Starts from the first dataset's ids and strikes out those absent elsewhere, so the order is the
// first dataset's: a, b, c against c, a leaves a, c. A dataset without a frame has no ids and
// therefore empties the result.
std::vector<std::string> CWorkbookQuery::GetCommonColumnIDsOfTypeKey(const std::vector<std::string>& datasetIDs,
                                                                   const STypeSubtypeKey& typeKey) const {
  if (datasetIDs.empty()) {
    return {};
  }
  std::vector<std::string> common = GetColumnIDsOfTypeKey(datasetIDs.front(), typeKey);
  for (std::size_t i = 1; i < datasetIDs.size(); ++i) {
    const std::vector<std::string> ids = GetColumnIDsOfTypeKey(datasetIDs[i], typeKey);
    std::erase_if(common, [&ids](const std::string& id) { return std::find(ids.begin(), ids.end(), id) == ids.end(); });
  }
  return common;
}

// Each missing column becomes a list of its own with one id, and the dataset is not recorded. A
// column absent from two datasets is listed twice. A dataset without a frame reports nothing as
// missing.
std::vector<std::vector<std::string>> CWorkbookQuery::GetMissingColumnIDs(
    const std::vector<std::string>& columnIDs, const std::vector<std::string>& datasetIDs) const {
  std::vector<std::vector<std::string>> missing;
  for (const std::string& datasetID : datasetIDs) {
    const CDataFrame* frame = CurrentFrameOf(*m_pWorkbook, datasetID);
    for (const std::string& columnID : columnIDs) {
      if (frame != nullptr && frame->FindColumnByID(columnID) == nullptr) {
        missing.push_back({columnID});
      }
    }
  }
  return missing;
}

std::vector<std::string> CWorkbookQuery::GetDatasetIDsOfColumns(const std::vector<TriKey>& keys) const {
  std::vector<std::string> ids = GetExistingDatasetIDs(GetDatasetIDsOfKeys(keys));
  SortDatasetIDsByWorkbookOrder(ids);
  return ids;
}

void CWorkbookQuery::SortKeysByWorkbookOrder(std::vector<TriKey>& keys) const {
  const auto position = [this](const TriKey& key) {
    const std::int64_t index = m_pWorkbook->GetIndexOfDataset(key.m_sDatasetID);
    // Keys of datasets unknown to the workbook have a negative index; the largest value sends them
    // to the end, where they would otherwise come first.
    return index < 0 ? std::numeric_limits<std::int64_t>::max() : index;
  };
  // The sort must be stable, because keys of the same dataset compare as equal and should keep
  // their given order.
  std::stable_sort(keys.begin(), keys.end(),
                   [&position](const TriKey& a, const TriKey& b) { return position(a) < position(b); });
}

std::vector<TriKey> CWorkbookQuery::GetAssociatedColumnKeys(const std::vector<TriKey>& keys,
                                                          std::int32_t subtype) const {
  std::vector<TriKey> found;
  for (const TriKey& key : keys) {
    const CDataColumn* column = m_pWorkbook->GetDataColumn(key);
    if (column == nullptr || column->GetDataFrame() == nullptr) {
      continue;
    }
    for (const CDataColumn* linked : column->GetLinkedColumns(LINK_TO_STATISTIC)) {
      if (linked->GetSubtype() == subtype) {
        found.push_back(linked->GetTriKey());
        // At most one linked column is taken per key, the first with the subtype. Keys without
        // such a link add nothing, so the result does not line up with the input.
        break;
      }
    }
  }
  return found;
}

// Puts a partner directly behind the key it belongs to. Keys without a column are dropped, and a
// partner already among the keys is listed again.
std::vector<TriKey> CWorkbookQuery::GetKeysWithPartnerColumns(const std::vector<TriKey>& keys) const {
  std::vector<TriKey> found;
  for (const TriKey& key : keys) {
    const CDataColumn* column = m_pWorkbook->GetDataColumn(key);
    if (column == nullptr) {
      continue;
    }
    found.push_back(key);
    if (const CDataColumn* partner = FindTIColumn(*column)) {
      found.push_back(partner->GetTriKey());
    }
  }
  return found;
}

// Types are pooled over all the keys and then applied to each active dataset, so a dataset can
// contribute columns of a type that none of its own keys has.
std::vector<TriKey> CWorkbookQuery::GetMeanColumnKeysOfTypesInActiveDatasets(const std::vector<TriKey>& keys) const {
  const std::vector<std::int32_t> typeList = GetColumnTypesOfKeys(keys);
  const std::set<std::int32_t> types(typeList.begin(), typeList.end());
  std::vector<TriKey> found;
  for (const std::string& id : m_pWorkbook->GetDatasetIDs(true)) {
    if (const CDataFrame* frame = CurrentFrameOf(*m_pWorkbook, id)) {
      AppendMeanColumnKeys(*frame, types, found);
    }
  }
  return found;
}

std::vector<TriKey> CWorkbookQuery::GetMeanColumnKeysOfTypesPerDataset(const std::vector<TriKey>& keys) const {
  std::vector<std::string> datasetIDs = GetDatasetIDsOfKeys(keys);
  SortDatasetIDsByWorkbookOrder(datasetIDs);
  std::vector<TriKey> found;
  for (const std::string& id : datasetIDs) {
    const CDataFrame* frame = CurrentFrameOf(*m_pWorkbook, id);
    if (frame == nullptr) {
      continue;
    }
    // The set is started anew for each dataset, so a type found in one dataset does not pull in
    // columns from another. The datasets come from the keys and need not be active.
    std::set<std::int32_t> types;
    for (const TriKey& key : keys) {
      if (const CDataColumn* column = frame->FindColumnByTriKey(key)) {
        types.insert(column->GetType());
      }
    }
    AppendMeanColumnKeys(*frame, types, found);
  }
  return found;
}

// Within a dataset the keys are grouped by type, in the order of the type list, and run from the
// highest column down. Hidden columns count too, but calls are limited to static mean columns.
std::vector<TriKey> CWorkbookQuery::GetReconstructableColumnKeys() const {
  std::vector<TriKey> keys;
  for (const std::string& id : m_pWorkbook->GetDatasetIDs(true)) {
    const CDataFrame* frame = CurrentFrameOf(*m_pWorkbook, id);
    if (frame == nullptr) {
      continue;
    }
    for (const std::int32_t type : GetReconstructableTypes()) {
      AppendKeys(frame->FindColumns(CColumnExpression(
                     std::string(), STypeSubtypeKey{type, ToCode(EMeasurementSubtype::MEAN)},
                     EColumnVisibilityFilter::ANY, EColumnOriginFilter::STATIC, EColumnSortOrder::HEIGHT_DESCENDING)),
                 keys);
    }
  }
  return keys;
}

std::vector<TriKey> CWorkbookQuery::GetSelectedColumnKeys(const std::vector<std::string>& datasetIDs,
                                                        const SColumnSelector& selector,
                                                        const STypeSubtypeKey& typeKey) const {
  std::vector<TriKey> keys;
  for (const std::string& id : datasetIDs) {
    if (const CDataFrame* frame = CurrentFrameOf(*m_pWorkbook, id)) {
      AppendKeys(CDataFrameQuery(frame).SelectColumns(selector, typeKey), keys);
    }
  }
  return keys;
}

// The candidates are passed on to the frame query, which makes the choice; without a frame the key
// comes back empty.
TriKey CWorkbookQuery::ChooseColumnKeyOfType(const std::string& datasetID, std::int32_t type,
                                           const std::vector<TriKey>& keys) const {
  const CDataFrame* frame = CurrentFrameOf(*m_pWorkbook, datasetID);
  return frame != nullptr ? CDataFrameQuery(frame).PickPrimaryColumnKey(type, keys) : TriKey();
}

// Starts from a copy of the given keys and appends, for each of their types, the linked columns of
// the subtypes that can be reconstructed. A type without such subtypes adds nothing, but its own
// keys remain.
std::vector<TriKey> CWorkbookQuery::AddReconstructionCompanionKeys(const std::vector<TriKey>& keys) const {
  std::vector<TriKey> extended = keys;
  for (const std::int32_t type : GetColumnTypesOfKeys(keys)) {
    const std::vector<std::int32_t> subtypes = GetReconstructableSubtypes(type);
    if (subtypes.empty()) {
      continue;
    }
    const std::vector<TriKey> ofType = FilterKeysByType(keys, type);
    for (const std::int32_t subtype : subtypes) {
      const std::vector<TriKey> companions = GetAssociatedColumnKeys(ofType, subtype);
      extended.insert(extended.end(), companions.begin(), companions.end());
    }
  }
  // Keys carry no display position, so they are turned into columns, sorted and turned back. The
  // caller's order is therefore lost.
  std::vector<CDataColumn*> columns = m_pWorkbook->GetDataColumns(extended);
  SortColumnsInDisplayOrder(columns);
  return GetTriKeys(columns);
}

}  // namespace aeolyx_engine_lib
