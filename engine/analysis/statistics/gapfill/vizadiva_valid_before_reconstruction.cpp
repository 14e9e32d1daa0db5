/*
 * Records which steps of a gap-filling run's columns hold valid data, so Generate has to be called
 * before the run writes. It gathers the distinct grids of the columns to fill, widens the column
 * list, and stores one chain per column and grid in a map. GetValidSegmentChain only reads that
 * map, so later writes to the workbook do not show in its answers.
 */
#include "engine/analysis/statistics/gapfill/vizadiva_valid_before_reconstruction.h"

#include <algorithm>

#include "engine/analysis/statistics/recovery/data_recovery.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// Keeps a column without a valid reference date or a positive step from adding a grid on which no
// step could be placed.
bool IsGrid(const ITimeContext& grid) { return grid.GetReferenceDate().IsValid() && grid.GetTimeStep() > 0; }

void AddOnce(std::vector<TriKey>& keys, const TriKey& key) {
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
    keys.push_back(key);
  }
}

}  // namespace

CVizadivaValidBeforeReconstruction::CValidSegmentChain::CValidSegmentChain(
    const CWorkbook& workbook, const TriKey& key, const CTimeContext& grid,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver)
    : m_timeContext(grid), m_chain(grid) {
  const CDataFrame* frame = FindFrameOfKey(workbook, key);
  // Leaves the chain empty but still tagged with its grid, so a lookup for such a key finds an
  // empty chain and not null.
  if (frame == nullptr) {
    return;
  }
  CFilterCriteria filter(*frame);
  filter.SetTimeContext(grid);
  m_chain = GetFilteredSegmentChainForKeys(workbook, {key}, filter, receiver);
}

CVizadivaValidBeforeReconstruction::CValidSegmentChain::~CValidSegmentChain() = default;

CVizadivaValidBeforeReconstruction::~CVizadivaValidBeforeReconstruction() = default;

bool CVizadivaValidBeforeReconstruction::Generate(const CWorkbook& workbook, const std::vector<TriKey>& keysToFill,
                                                  const std::vector<TriKey>& otherKeys) {
  const CWorkbookQuery query(&workbook);
  std::vector<CTimeContext> grids;
  for (const TriKey& key : keysToFill) {
    const CTimeContext grid = query.GetTimeContextOfColumn(key);
    // Grids that are compatible share the first one seen: ten-minute datasets starting at 00:00
    // and 01:00 give one grid, while an hourly column adds a second.
    const bool known = std::any_of(grids.begin(), grids.end(), [&grid](const CTimeContext& other) {
      return date_time_functions::AreTimeContextsCompatible(other, grid);
    });
    if (IsGrid(grid) && !known) {
      grids.push_back(grid);
    }
  }
  // A key listed twice among the columns to fill stays twice here; it is computed again and the
  // map still ends with one entry.
  std::vector<TriKey> columns = keysToFill;
  for (const TriKey& key : query.AddReconstructionCompanionKeys(keysToFill)) {
    AddOnce(columns, key);
  }
  for (const TriKey& key : otherKeys) {
    AddOnce(columns, key);
  }
  for (const TriKey& key : columns) {
    std::vector<CValidSegmentChain> chains;
    chains.reserve(grids.size());
    for (const CTimeContext& grid : grids) {
      chains.emplace_back(workbook, key, grid, GetReceiver());
    }
    m_mapValid.insert_or_assign(key, std::move(chains));
  }
  return true;
}

// The pointer leads into the map, so it must not be used after a later Generate has replaced the
// list of that key.
const CSegmentChain* CVizadivaValidBeforeReconstruction::GetValidSegmentChain(const TriKey& key,
                                                                             const ITimeContext& grid) const {
  const auto found = m_mapValid.find(key);
  if (found == m_mapValid.end()) {
    return nullptr;
  }
  for (const CValidSegmentChain& chain : found->second) {
    if (date_time_functions::AreTimeContextsCompatible(chain.m_timeContext, grid)) {
      return &chain.m_chain;
    }
  }
  return nullptr;
}

}  // namespace aeolyx_engine_lib
