/*
 * Helper functions that filter, merge and label lists of column keys and column pointers, and that
 * supply type colors and the types open to gap filling. The list functions return new vectors and
 * leave their inputs alone. Keys are resolved through the workbook where a column's type is
 * needed, and keys without a column are then left out. Except where keys are merged by dataset,
 * results follow the order of their source lists.
 */
#include "engine/model/workbook/column_key_lists.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/foundation/display/colors.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint32_t kDarkening = 40;

std::uint32_t Darken(std::uint32_t color) {
  // The lightness sits in bits 16 to 23 of the packed value; the other bits pass through
  // unchanged.
  const std::uint32_t hsl = utilities::RGBToHSL(color);
  const std::uint32_t lightness = (hsl >> 16) & 0xFF;
  // The values are unsigned, so a plain subtraction would wrap around for dark colors. A lightness
  // of 100 becomes 60, while 30 becomes 0.
  const std::uint32_t darker = lightness < kDarkening ? 0 : lightness - kDarkening;
  return utilities::HSLToRGB((hsl & ~0xFF0000u) | (darker << 16));
}

}  // namespace

bool AreKeysFromSeveralDatasets(const std::vector<TriKey>& keys) {
  // An empty list never enters the lambda, so front() is not called on it and the answer is false.
  return std::any_of(keys.begin(), keys.end(),
                     [&keys](const TriKey& key) { return key.m_sDatasetID != keys.front().m_sDatasetID; });
}

bool AreColumnsFromSeveralDatasets(const std::vector<CDataColumn*>& columns) {
  std::optional<std::string> first;
  for (const CDataColumn* column : columns) {
    // Columns without a frame have no dataset to compare and are ignored; the first usable column
    // sets the ID that the others are measured against.
    if (column == nullptr || column->GetDataFrame() == nullptr) {
      continue;
    }
    std::string id = column->GetDataFrame()->GetDatasetID();
    if (!first) {
      first = std::move(id);
    } else if (id != *first) {
      return true;
    }
  }
  return false;
}

std::vector<std::string> GetColumnLabels(const std::vector<CDataColumn*>& columns) {
  const bool withDatasetName = AreColumnsFromSeveralDatasets(columns);
  std::vector<std::string> labels;
  for (const CDataColumn* column : columns) {
    // A null column gets an empty label instead of being skipped, so that labels and columns keep
    // matching positions. The dataset name is requested for all labels or for none.
    labels.push_back(column != nullptr ? column->GetLabel(withDatasetName) : std::string());
  }
  return labels;
}

std::vector<TriKey> GetKeysOfDataset(const std::vector<TriKey>& keys, const std::string& datasetID) {
  std::vector<TriKey> found;
  std::copy_if(keys.begin(), keys.end(), std::back_inserter(found),
               [&datasetID](const TriKey& key) { return key.m_sDatasetID == datasetID; });
  return found;
}

std::vector<TriKey> ReplaceKeysOfDataset(const std::vector<TriKey>& current, const std::vector<TriKey>& keys,
                                         const CWorkbook& workbook, const std::string& datasetID) {
  // For a dataset that the workbook does not know, the new keys replace the whole list, including
  // the keys of other datasets.
  if (workbook.GetDataset(datasetID) == nullptr) {
    return keys;
  }
  std::vector<TriKey> replaced;
  std::copy_if(current.begin(), current.end(), std::back_inserter(replaced),
               [&](const TriKey& key) { return key.m_sDatasetID != datasetID; });
  // Keys of other datasets in the new list are ignored. With workbook order A, B, C, current keys
  // A1, B1, C1 and new keys B2, A9 for dataset B, the list is A1, C1, B2 at this point and A1, B2,
  // C1 after sorting.
  std::copy_if(keys.begin(), keys.end(), std::back_inserter(replaced),
               [&](const TriKey& key) { return key.m_sDatasetID == datasetID; });
  const std::vector<std::string> order = workbook.GetDatasetIDs(false);
  const auto position = [&order](const TriKey& key) {
    // A dataset missing from the workbook's order gets the position after the last one, so its
    // keys end up at the back.
    return std::find(order.begin(), order.end(), key.m_sDatasetID) - order.begin();
  };
  // The sort must be stable: keys of one dataset compare as equal, and their order within the
  // dataset is to be kept.
  std::stable_sort(replaced.begin(), replaced.end(),
                   [&position](const TriKey& a, const TriKey& b) { return position(a) < position(b); });
  return replaced;
}

// Types other than WD and TMP share the last color, so an unknown code still gets one.
std::uint32_t GetDarkTypeColor(std::int32_t type) {
  return Darken(type == ToCode(EMeasurementType::WD)    ? 0x77AA65u
                : type == ToCode(EMeasurementType::TMP) ? 0x3F3DB4u
                                                        : 0xCC8033u);
}

std::uint32_t GetDarkTypeColorAlternate(std::int32_t type) {
  return Darken(type == ToCode(EMeasurementType::WD)    ? 0x3463DBu
                : type == ToCode(EMeasurementType::TMP) ? 0x0000FFu
                                                        : 0x808080u);
}

std::vector<std::int32_t> GetReconstructableTypes() {
  std::vector<std::int32_t> types;
  for (const STypeSubtypeKey& key : GetGapFillingTypeKeys()) {
    // The gap-filling keys pair a type with a subtype, so a type can occur several times; it is
    // kept at its first occurrence only.
    if (std::find(types.begin(), types.end(), key.m_iType) == types.end()) {
      types.push_back(key.m_iType);
    }
  }
  return types;
}

std::vector<std::int32_t> GetReconstructableSubtypes(std::int32_t type) {
  std::vector<std::int32_t> subtypes;
  for (const EMeasurementSubtype subtype : GetGapFillingSubtypes(static_cast<EMeasurementType>(type))) {
    subtypes.push_back(ToCode(subtype));
  }
  return subtypes;
}

std::vector<std::int32_t> GetColumnTypesInKeyOrder(const CWorkbook& workbook, const std::vector<TriKey>& keys) {
  std::vector<std::int32_t> types;
  for (const TriKey& key : keys) {
    const CDataColumn* column = workbook.GetDataColumn(key);
    // The types appear in the order in which the keys first reach them, so reordering the keys can
    // reorder the result.
    if (column != nullptr && std::find(types.begin(), types.end(), column->GetType()) == types.end()) {
      types.push_back(column->GetType());
    }
  }
  return types;
}

std::vector<TriKey> GetKeysOfColumnType(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                        std::int32_t type) {
  std::vector<TriKey> ofType;
  std::copy_if(keys.begin(), keys.end(), std::back_inserter(ofType), [&](const TriKey& key) {
    const CDataColumn* column = workbook.GetDataColumn(key);
    // The same null test as in GetColumnTypesInKeyOrder, so calling this once for each type
    // returned there covers every key that has a column exactly once.
    return column != nullptr && column->GetType() == type;
  });
  return ofType;
}

std::vector<CDataColumn*> GetColumnsWithoutSourceLink(const std::vector<CDataColumn*>& columns) {
  std::vector<CDataColumn*> result;
  std::copy_if(columns.begin(), columns.end(), std::back_inserter(result),
               [](const CDataColumn* column) { return !column->HasLinkOfKind(LINK_TO_MEAN); });
  return result;
}

}  // namespace aeolyx_engine_lib
