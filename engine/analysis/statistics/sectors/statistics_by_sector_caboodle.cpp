/*
 * Runs one statistics-by-sector unit per key against a shared direction column, filter and sector
 * count, and stores each with its label and colour.
 */
#include "engine/analysis/statistics/sectors/statistics_by_sector_caboodle.h"

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/column_key_lists.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {

namespace {
// The colour of an entry whose key finds no column.
constexpr std::int32_t kNoColumnColor = 255;
}  // namespace

CVizadivaStatisticsBySectorCaboodle::~CVizadivaStatisticsBySectorCaboodle() = default;

bool CVizadivaStatisticsBySectorCaboodle::GenerateVizadivas(const CWorkbook& workbook, const CFilterCriteria& filter,
                                                            const std::vector<TriKey>& keys,
                                                            const TriKey& directionKey, std::uint64_t sectors) {
  // Decided once over all keys, so the labels agree on whether they name the dataset.
  const bool withDatasetName = AreKeysFromSeveralDatasets(keys);
  m_aEntries.clear();
  for (const TriKey& key : keys) {
    SStatisticsBySectorEntry& entry = m_aEntries.emplace_back();
    entry.m_kColumn = key;
    // The result is not checked: a key without a column leaves the new unit's sectors empty, and
    // its entry still holds its place.
    entry.m_Vizadiva.GenerateForKeys(workbook, key, directionKey, filter, sectors, true);
    const CDataColumn* column = workbook.GetDataColumn(key);
    entry.m_sLabel = column != nullptr ? column->GetLabel(withDatasetName) : std::string();
    entry.m_iColor = column != nullptr ? GetDisplayColor(*column) : kNoColumnColor;
  }
  return !keys.empty();
}

}  // namespace aeolyx_engine_lib
