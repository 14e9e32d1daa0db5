// The order in which the columns of a data frame are listed.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

#include "engine/model/column/data_column.h"
#include "engine/model/display/column_display_settings.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kFirst = 0;
constexpr std::int32_t kUndecided = 1;
constexpr std::int32_t kSecond = 2;

// The position of the value in the list (its first occurrence); 1000 when
// it is not listed.
std::size_t PositionIn(const std::vector<std::int32_t>& order, std::int32_t value) {
  const auto found = std::find(order.begin(), order.end(), value);
  return found != order.end() ? static_cast<std::size_t>(found - order.begin()) : 1000;
}

template <typename TKey>
std::int32_t CompareKeys(TKey a, TKey b) {
  if (a < b) {
    return kFirst;
  }
  return b < a ? kSecond : kUndecided;
}

// The most recent boom orientation when the frame has orientations,
// otherwise the position in the height group.
float BoomOrientationKey(const CDataColumn& column) {
  return column.GetFrameHasBoomOrientations() ? column.GetLatestCalibrationScale()
                                            : static_cast<float>(column.GetIndexAtHeight());
}

const CDataset* DatasetOf(const CDataColumn* column) {
  return column != nullptr && column->GetDataFrame() != nullptr ? column->GetDataFrame()->GetDataset() : nullptr;
}

// The place of a dataset among others: its index in its workbook (unknown
// ones last), then its ID, which alone decides outside a workbook.
std::pair<std::int64_t, std::string> DatasetPlace(const CDataset& dataset) {
  const std::int64_t index =
      dataset.m_pWorkbook != nullptr ? dataset.m_pWorkbook->GetIndexOfDataset(dataset.m_sDatasetID) : -1;
  return {index < 0 ? std::numeric_limits<std::int64_t>::max() : index, dataset.m_sDatasetID};
}

}  // namespace

std::int32_t CColumnDisplaySettings::CompareColumnsByProperty(const CDataColumn& a, const CDataColumn& b,
                                                              EColumnNameComponent property) const {
  switch (property) {
    case EColumnNameComponent::TYPE:
      return CompareKeys(PositionIn(m_OrderSettings.m_aeTypeOrder, a.GetType()),
                         PositionIn(m_OrderSettings.m_aeTypeOrder, b.GetType()));
    case EColumnNameComponent::SUBTYPE:
      return CompareKeys(PositionIn(m_OrderSettings.m_aeSubtypeOrder, a.GetSubtype()),
                         PositionIn(m_OrderSettings.m_aeSubtypeOrder, b.GetSubtype()));
    case EColumnNameComponent::MEASUREMENT_HEIGHT: {
      const float heightA = a.GetHeightInMetres();
      const float heightB = b.GetHeightInMetres();
      if (std::isnan(heightA) || std::isnan(heightB)) {
        return kUndecided;
      }
      return m_OrderSettings.m_eColumnHeightOrder == EColumnHeightOrder::TOP_TO_BOTTOM ? CompareKeys(heightB, heightA)
                                                                                       : CompareKeys(heightA, heightB);
    }
    case EColumnNameComponent::BOOM_ORIENTATION:
      return CompareKeys(BoomOrientationKey(a), BoomOrientationKey(b));
  }
  return kUndecided;
}

void CColumnDisplaySettings::SortColumns(std::vector<CDataColumn*>& columns) const {
  if (m_OrderSettings.m_eColumnOrderOption == EColumnOrderOption::NATIVE) {
    return;
  }
  std::stable_sort(columns.begin(), columns.end(), [this](const CDataColumn* a, const CDataColumn* b) {
    for (const EColumnNameComponent property : m_OrderSettings.m_aePropertyOrder) {
      const std::int32_t decision = CompareColumnsByProperty(*a, *b, property);
      if (decision != kUndecided) {
        return decision == kFirst;
      }
    }
    return false;
  });
}

namespace {

// Columns of several datasets grouped by dataset in the workbook's order,
// each group (in input order) sorted by `sortGroup`. Columns without a
// dataset are dropped, unless none has one: then all follow the display
// settings of the first column's frame.
template <typename TSortGroup>
void SortByDataset(std::vector<CDataColumn*>& columns, const TSortGroup& sortGroup) {
  if (std::none_of(columns.begin(), columns.end(), DatasetOf)) {
    if (!columns.empty() && columns.front() != nullptr && columns.front()->GetDataFrame() != nullptr) {
      columns.front()->GetDataFrame()->GetMetadata().m_columnDisplaySettings.SortColumns(columns);
    }
    return;
  }
  std::vector<const CDataset*> datasets;
  for (const CDataColumn* column : columns) {
    const CDataset* dataset = DatasetOf(column);
    if (dataset != nullptr && std::find(datasets.begin(), datasets.end(), dataset) == datasets.end()) {
      datasets.push_back(dataset);
    }
  }
  std::stable_sort(datasets.begin(), datasets.end(),
                   [](const CDataset* a, const CDataset* b) { return DatasetPlace(*a) < DatasetPlace(*b); });
  std::vector<CDataColumn*> sorted;
  sorted.reserve(columns.size());
  for (const CDataset* dataset : datasets) {
    std::vector<CDataColumn*> group;
    std::copy_if(columns.begin(), columns.end(), std::back_inserter(group),
                 [dataset](const CDataColumn* column) { return DatasetOf(column) == dataset; });
    sortGroup(group);
    sorted.insert(sorted.end(), group.begin(), group.end());
  }
  columns.swap(sorted);
}

// A height that is not a number counts as the lowest, so the order stays
// strict.
float HeightForOrder(const CDataColumn& column) {
  const float height = column.GetHeightInMetres();
  return std::isnan(height) ? -std::numeric_limits<float>::infinity() : height;
}

}  // namespace

void SortColumnsInDisplayOrder(std::vector<CDataColumn*>& columns) {
  SortByDataset(columns, [](std::vector<CDataColumn*>& group) {
    group.front()->GetDataFrame()->GetMetadata().m_columnDisplaySettings.SortColumns(group);
  });
}

void SortColumnsByDatasetAndHeight(std::vector<CDataColumn*>& columns) {
  SortByDataset(columns, [](std::vector<CDataColumn*>& group) {
    std::stable_sort(group.begin(), group.end(), [](const CDataColumn* a, const CDataColumn* b) {
      return HeightForOrder(*a) > HeightForOrder(*b);
    });
  });
}

}  // namespace aeolyx_engine_lib
