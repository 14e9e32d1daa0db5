#include "engine/analysis/statistics/sectors/frequency_by_sector_caboodle.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/foundation/threads/parallel_run.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/column_key_lists.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr const char* kProgressTaskName = "FreqBySectorCaboodle";
constexpr const char* kStatusPrefix = "Analyzing frequency by sector: '";

std::string LabelOf(const CDataColumn* column, bool withNames) {
  return column != nullptr ? column->GetLabel(withNames) : std::string();
}

// The types of the keys' columns, first seen first; a key without a column
// counts as NA, by which filtering keys keeps every key whose column exists.
std::vector<std::int32_t> GetTypesInKeyOrder(const CWorkbook& workbook, const std::vector<TriKey>& keys) {
  std::vector<std::int32_t> types;
  for (const TriKey& key : keys) {
    const CDataColumn* column = workbook.GetDataColumn(key);
    const std::int32_t type = column != nullptr ? column->GetType() : ToCode(EMeasurementType::NA);
    if (std::find(types.begin(), types.end(), type) == types.end()) {
      types.push_back(type);
    }
  }
  return types;
}

}  // namespace

CVizadivaFrequencyBySectorCaboodle::~CVizadivaFrequencyBySectorCaboodle() = default;

bool CVizadivaFrequencyBySectorCaboodle::GenerateVizadivas(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                                           const CFilterCriteria& filter, std::uint64_t sectors,
                                                           bool withNames) {
  const bool names = withNames || AreKeysFromSeveralDatasets(keys);
  m_sDescription = DescribeFilterCriteriaForWorkbook(filter, workbook, names);
  m_aEntries.clear();
  const CWorkbookQuery query(&workbook);
  callbacks::CProgressTask progress(GetReceiver(), kProgressTaskName, keys.size(),
                                    callbacks::kDefaultProgressIntervalMs);

  // Entries are built aside and kept only when every column has been
  // computed, so a failure leaves no half-filled rose behind.
  std::vector<SFrequencyBySectorEntry> entries;
  if (filter.m_concurrency.m_iMode == CConcurrencyRequirement::NONE) {
    const std::vector<std::pair<TriKey, std::uint32_t>> pairs = query.GetColumnColors(keys, withNames);
    // Sized before the workers start: each writes only its own entry.
    entries.resize(pairs.size());
    std::mutex progressMutex;
    utilities::RunPieces(pairs.size(), true, [&](std::size_t i) {
      SFrequencyBySectorEntry& entry = entries[i];
      entry.m_key = pairs[i].first;
      entry.m_frequency.CalculateForKey(workbook, entry.m_key, filter, sectors, true);
      entry.m_sLabel = LabelOf(workbook.GetDataColumn(entry.m_key), names);
      entry.m_iColor = static_cast<std::int32_t>(pairs[i].second);
      const std::lock_guard lock(progressMutex);
      progress.Step();
    });
    m_aEntries = std::move(entries);
    return !m_aEntries.empty();
  }

  bool produced = false;
  for (const std::int32_t type : GetTypesInKeyOrder(workbook, keys)) {
    const std::vector<TriKey> keysOfType = query.FilterKeysByType(keys, type);
    // One chain for all columns of the type, each column read on its grid.
    const CFilterCriteria common(GetFilteredSegmentChainForKeys(workbook, keysOfType, filter, GetReceiver()));
    // Named pairs rather than a structured binding: clang before 16 does
    // not capture a binding in a lambda.
    for (const auto& keyAndColor : query.GetColumnColors(keysOfType, false)) {
      const TriKey& key = keyAndColor.first;
      const auto color = keyAndColor.second;
      produced = true;
      const CDataColumn* column = workbook.GetDataColumn(key);
      ReportStatus(kStatusPrefix + LabelOf(column, true) + "'", false);
      auto found = std::find_if(entries.begin(), entries.end(),
                                [&key](const SFrequencyBySectorEntry& entry) { return entry.m_key == key; });
      if (found == entries.end()) {
        found = entries.emplace(entries.end());
        found->m_key = key;
      }
      found->m_frequency.CalculateForKey(workbook, key, common, sectors, true);
      found->m_sLabel = LabelOf(column, names);
      found->m_iColor = static_cast<std::int32_t>(color);
      progress.Step();
    }
  }
  m_aEntries = std::move(entries);
  return produced;
}

}  // namespace aeolyx_engine_lib
