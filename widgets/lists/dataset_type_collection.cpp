/*
 * Builds the fixed list of dataset types, keyed by the engine's enumeration values, and finds
 * entries in it by that value. The constructor adds each entry through Append, and the order of
 * those calls is the order of iteration.
 */
#include "widgets/lists/dataset_type_collection.h"

#include <stdexcept>
#include <utility>

#include "engine/vocabulary/units/measurement_types.h"
#include "widgets/program_icons.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EDatasetType;

// Entries store the plain integer, so Find can take a code without its callers needing the
// engine's enumeration.
constexpr std::int32_t Code(EDatasetType type) { return static_cast<std::int32_t>(type); }

}  // namespace

CDatasetTypeCollection::CDatasetTypeCollection() {
  Append({Code(EDatasetType::TMT), "TMT", "Tubular Mast", "Tubular Mast", IDI_TUBULAR_MAST});
  Append({Code(EDatasetType::LMT), "LMT", "Lattice Mast", "Lattice Mast", IDI_LATTICE_MAST});
  Append({Code(EDatasetType::MS), "MS", "Met Station", "Meteorological Station", IDI_MET_STATION});
  Append({Code(EDatasetType::LIDAR), "LiDAR", "LiDAR", "LiDAR", IDI_LIDAR});
  Append({Code(EDatasetType::SODAR), "SoDAR", "SoDAR", "SoDAR", IDI_SODAR});
  Append({Code(EDatasetType::SCADA), "SCADA", "SCADA", "SCADA", IDI_SCADA});
  Append({Code(EDatasetType::MDL), "MDL", "Modeled", "Modeled", IDI_MODELED});
  Append({Code(EDatasetType::OTHER), "Other", "Other", "Other", IDI_OTHER_DATASET});
}

CDatasetTypeCollection::~CDatasetTypeCollection() = default;

const SDatasetTypeEntry* CDatasetTypeCollection::Find(std::int32_t typeIndex) const {
  for (const SDatasetTypeEntry& entry : m_entries) {
    if (entry.m_iTypeIndex == typeIndex) {
      // The address is that of the list's own element, so it is valid only as long as the
      // collection.
      return &entry;
    }
  }
  return nullptr;
}

void CDatasetTypeCollection::Append(SDatasetTypeEntry entry) {
  // Checked before the insertion, so the list is unchanged when this throws.
  if (m_entries.size() >= m_entries.max_size()) {
    throw std::length_error("list too long");
  }
  m_entries.push_back(std::move(entry));
}

}  // namespace ui
