#include "engine/analysis/statistics/time/diurnal_profile_caboodle.h"

#include <algorithm>
#include <mutex>

#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/column_key_lists.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

const std::string kCreatingStatus = "Creating diurnal profiles...";

}  // namespace

CVizadivaDiurnalProfileCaboodle::CVizadivaDiurnalProfileCaboodle() = default;

CVizadivaDiurnalProfileCaboodle::~CVizadivaDiurnalProfileCaboodle() = default;

bool CVizadivaDiurnalProfileCaboodle::GenerateVizadivas(const CWorkbook& workbook, const CFilterCriteria& filter) {
  m_aEntries.clear();
  const std::vector<std::string> datasetIDs = workbook.GetDatasetIDs(true);
  if (datasetIDs.empty()) {
    return false;
  }
  const CWorkbookQuery query(&workbook);
  const std::int32_t speed = ToCode(EMeasurementType::HWS);
  const std::vector<TriKey> keys =
      datasetIDs.size() == 1 ? query.GetColumnKeysOfType(datasetIDs, {speed, ToCode(EMeasurementSubtype::MEAN)})
                             : GetTriKeys(query.GetPrimaryColumns(datasetIDs, speed));
  return GenerateVizadivasForColumns(workbook, keys, filter);
}

bool CVizadivaDiurnalProfileCaboodle::GenerateVizadivasForColumns(const CWorkbook& workbook,
                                                                  const std::vector<TriKey>& keys,
                                                                  const CFilterCriteria& filter) {
  m_aEntries.clear();
  if (IsCancelled()) {
    return false;
  }
  // The first dataset's grid when its hours are time stamps; otherwise the
  // hourly grid from the hour its data starts in. A frame whose hours are
  // not time stamps on that grid's clock is taken resampled onto it.
  m_timeContext = CWorkbookQuery(&workbook).GetFirstDatasetTimeContext();
  if (!date_time_functions::IsTimeGridHourAligned(m_timeContext, m_timeContext.GetReferenceDate()) &&
      m_timeContext.GetReferenceDate().IsValid()) {
    const SDateTime hour = date_time_functions::FloorToTimeStep(m_timeContext.GetReferenceDate(), kMicrosecondsPerHour);
    m_timeContext = CTimeContext(hour, kMicrosecondsPerHour);
  }

  const std::int32_t mode = filter.m_concurrency.m_iMode;
  const bool concurrent = AreKeysFromSeveralDatasets(keys) ? mode == CConcurrencyRequirement::ACROSS_DATASETS
                                                           : mode == CConcurrencyRequirement::WITHIN_DATASETS;
  const bool made = concurrent ? RunConcurrent(workbook, keys, filter)
                               : RunIndependent(workbook, keys, filter);
  m_sFilterDescription = DescribeFilterCriteriaForWorkbook(filter, workbook, false);
  return made;
}

bool CVizadivaDiurnalProfileCaboodle::RunConcurrent(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                                    const CFilterCriteria& filter) {
  ReportStatus(kCreatingStatus, false);
  callbacks::CProgressTask progress(GetReceiver(), "CVizadivaDiurnalProfileCaboodle", keys.size(),
                                    callbacks::kDefaultProgressIntervalMs);
  const CWorkbookQuery query(&workbook);
  bool made = false;
  bool allComputed = true;
  // Each type has its own common steps: speeds are never made concurrent
  // with temperatures.
  // On the hourly grid where the first dataset's hours are no time stamps.
  CFilterCriteria onGrid(filter);
  if (!date_time_functions::AreTimeContextsIdentical(m_timeContext, query.GetFirstDatasetTimeContext())) {
    onGrid.SetTimeContext(m_timeContext);
  }
  for (const std::int32_t type : GetColumnTypesInKeyOrder(workbook, keys)) {
    const std::vector<TriKey> group = GetKeysOfColumnType(workbook, keys, type);
    // One chain for the group, every column read on its grid.
    const CFilterCriteria shared(GetFilteredSegmentChainForKeys(workbook, group, onGrid, GetReceiver()));
    const std::vector<std::pair<TriKey, std::uint32_t>> colors = query.GetColumnColors(group, false);
    made = made || !colors.empty();
    for (const auto& [key, color] : colors) {
      const CDataColumn* column = workbook.GetDataColumn(key);
      ReportStatus("Analyzing diurnal profile: '" + (column != nullptr ? column->GetLabel(false) : std::string()) + "'",
                   true);
      SDiurnalProfileEntry entry{key, static_cast<std::int32_t>(color), {}};
      if (CDataset* dataset = workbook.GetDataset(key.m_sDatasetID)) {
        // The column exists: only a frame missing on the steps' grid leaves
        // it uncomputed (this profile is never cancelled).
        CDataFrame* frame =
            dataset->m_pDataFrame != nullptr ? GetFrameToProfile(*dataset, *dataset->m_pDataFrame) : nullptr;
        if (frame == nullptr || !entry.m_Vizadiva.Calculate(*frame, key.m_sColumnID, shared)) {
          allComputed = false;
        }
        if (frame != nullptr) {
          entry.m_Vizadiva.m_nColor = entry.m_iColor;
        }
      }
      m_aEntries.push_back(std::move(entry));
      progress.Step();
    }
  }
  return made && allComputed;
}

bool CVizadivaDiurnalProfileCaboodle::RunIndependent(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                                     const CFilterCriteria& filter) {
  // Filled before the parallel phase and never resized in it: each worker
  // writes its own entry only.
  for (const auto& [key, color] : CWorkbookQuery(&workbook).GetColumnColors(keys, false)) {
    m_aEntries.push_back({key, static_cast<std::int32_t>(color), {}});
  }
  ReportStatus(kCreatingStatus, false);
  // Per entry whether its frame on the common grid was there; each worker
  // writes its own.
  std::vector<char> onGrid(m_aEntries.size(), 1);
  if (!IsCancelled()) {
    callbacks::CProgressTask progress(GetReceiver(), "DiurnalProfilesForPrimaryColumns", m_aEntries.size(),
                                      callbacks::kDefaultProgressIntervalMs);
    std::mutex progressMutex;
    try {
      utilities::RunPieces(m_aEntries.size(), true, [&](std::size_t index) {
        onGrid[index] = ComputeEntry(workbook, filter, m_aEntries[index]) ? 1 : 0;
        const std::lock_guard lock(progressMutex);
        progress.Step();
      });
    } catch (...) {
      // No half-made set of profiles is left behind.
      m_aEntries.clear();
      throw;
    }
  }
  if (IsCancelled()) {
    m_aEntries.clear();
  }
  return !keys.empty() && !m_aEntries.empty() && std::all_of(onGrid.begin(), onGrid.end(), [](char on) { return on; });
}

bool CVizadivaDiurnalProfileCaboodle::ComputeEntry(const CWorkbook& workbook, const CFilterCriteria& filter,
                                                   SDiurnalProfileEntry& entry) const {
  CDataset* dataset = workbook.GetDataset(entry.m_kColumn.m_sDatasetID);
  CDataFrame* frame = dataset != nullptr && dataset->HasRevision(entry.m_kColumn.m_sRevisionID)
                          ? dataset->GetDataFrame(entry.m_kColumn.m_sRevisionID)
                          : nullptr;
  if (frame == nullptr) {
    return true;  // nothing to read: the entry stays uncomputed
  }
  frame = GetFrameToProfile(*dataset, *frame);
  if (frame == nullptr) {
    return false;
  }
  entry.m_Vizadiva.Calculate(*frame, entry.m_kColumn.m_sColumnID, filter);
  entry.m_Vizadiva.m_nColor = entry.m_iColor;
  return true;
}

CDataFrame* CVizadivaDiurnalProfileCaboodle::GetFrameToProfile(CDataset& dataset, CDataFrame& frame) const {
  // A frame whose hours are time stamps on the common grid's clock is read
  // itself, so that an hourly record beside a ten-minute one counts its
  // hours, not six ten-minute steps of each; so is a frame coarser than
  // hourly, which the profile reads on one hour.
  if (frame.GetTimeStep() > kMicrosecondsPerHour ||
      date_time_functions::IsTimeGridHourAligned(frame, m_timeContext.GetReferenceDate())) {
    return &frame;
  }
  return dataset.GetResampledDataFrame(m_timeContext, GetReceiver());
}

const CVizadivaDiurnalProfile* CVizadivaDiurnalProfileCaboodle::GetDiurnalProfile(const TriKey& key) const {
  const auto found = std::find_if(m_aEntries.begin(), m_aEntries.end(),
                                  [&key](const SDiurnalProfileEntry& entry) { return entry.m_kColumn == key; });
  return found != m_aEntries.end() ? &found->m_Vizadiva : nullptr;
}

}  // namespace aeolyx_engine_lib
