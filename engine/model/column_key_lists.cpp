/*
 * Answers small questions about lists of keys and columns: whether they span several datasets, how
 * to label them, which belong to one dataset or lack a link, plus the dark colours and
 * reconstructable pairs of types. The functions keep no state and leave their input lists as they
 * are; results follow the input's or the table's order. The dataset check on columns also decides
 * whether labels carry the dataset name.
 */
#include "engine/model/column_key_lists.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/vocabulary/tri_key.h"
#include "engine/foundation/colors.h"
#include "engine/model/data_frame.h"
#include "engine/model/data_column.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kDirection = 5;
constexpr std::int32_t kTemperature = 6;
// (type, subtype) pairs a reconstruction fills, in order.
constexpr std::array<std::pair<std::int32_t, std::int32_t>, 4> kReconstructable{{{3, 1}, {3, 2}, {5, 1}, {6, 1}}};
// Taken off a lightness byte that runs from 0 to 255.
constexpr std::uint32_t kDarkening = 40;

// Lightness sits in bits 16 to 23 of the HSL word; the other bits pass through unchanged. The
// subtraction is unsigned, so it stops at 0 instead of wrapping: 100 becomes 60, 30 becomes 0.
std::uint32_t Darken(std::uint32_t color) {
  const std::uint32_t hsl = utilities::RGBToHSL(color);
  const std::uint32_t lightness = (hsl >> 16) & 0xFF;
  const std::uint32_t darker = lightness < kDarkening ? 0 : lightness - kDarkening;
  return utilities::HSLToRGB((hsl & ~0xFF0000u) | (darker << 16));
}

}  // namespace

// Comparing with the first key is enough, as any difference shows up against it. An empty list
// gives false, and front() is then not called.
bool AreKeysFromSeveralDatasets(const std::vector<TriKey>& keys) {
  return std::any_of(keys.begin(), keys.end(),
                     [&keys](const TriKey& key) { return key.m_sDatasetID != keys.front().m_sDatasetID; });
}

// Null columns and columns without a frame have no dataset and don't count towards the answer.
bool AreColumnsFromSeveralDatasets(const std::vector<CDataColumn*>& columns) {
  std::optional<std::string> first;
  for (const CDataColumn* column : columns) {
    if (column == nullptr || column->m_pDataFrame == nullptr) {
      continue;
    }
    std::string id = column->m_pDataFrame->GetDatasetID();
    // The optional marks that no dataset has been seen yet, whatever text an id holds.
    if (!first) {
      first = std::move(id);
    } else if (id != *first) {
      return true;
    }
  }
  return false;
}

// A null column gets an empty label, so labels and columns match by position. The dataset name is
// requested for all labels or for none.
std::vector<std::string> GetColumnLabels(const std::vector<CDataColumn*>& columns) {
  const bool withDatasetName = AreColumnsFromSeveralDatasets(columns);
  std::vector<std::string> labels;
  for (const CDataColumn* column : columns) {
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

// Types other than direction and temperature share the last colour.
std::uint32_t GetDarkTypeColor(std::int32_t type) {
  return Darken(type == kDirection ? 0x77AA65u : type == kTemperature ? 0x3F3DB4u : 0xCC8033u);
}

std::uint32_t GetDarkTypeColorAlternate(std::int32_t type) {
  return Darken(type == kDirection ? 0x3463DBu : type == kTemperature ? 0x0000FFu : 0x808080u);
}

// Each type appears once, at its first place in the table: 3, 5, 6.
std::vector<std::int32_t> GetReconstructableTypes() {
  std::vector<std::int32_t> types;
  for (const auto& [type, subtype] : kReconstructable) {
    if (std::find(types.begin(), types.end(), type) == types.end()) {
      types.push_back(type);
    }
  }
  return types;
}

// Type 3 gives 1 and 2, type 5 gives 1; a type that isn't in the table gives an empty list.
std::vector<std::int32_t> GetReconstructableSubtypes(std::int32_t type) {
  std::vector<std::int32_t> subtypes;
  for (const auto& [reconstructable, subtype] : kReconstructable) {
    if (reconstructable == type && std::find(subtypes.begin(), subtypes.end(), subtype) == subtypes.end()) {
      subtypes.push_back(subtype);
    }
  }
  return subtypes;
}

// Null columns aren't allowed here, unlike in GetColumnLabels: each pointer is dereferenced.
std::vector<CDataColumn*> GetColumnsWithoutSourceLink(const std::vector<CDataColumn*>& columns) {
  std::vector<CDataColumn*> result;
  std::copy_if(columns.begin(), columns.end(), std::back_inserter(result),
               [](const CDataColumn* column) { return !column->HasLinkOfKind(LINK_TO_MEAN); });
  return result;
}

}  // namespace aeolyx_engine_lib
