/*
 * Runs one speed-and-energy unit per active dataset and keeps it with its label, colour and
 * period. GenerateVizadivas first settles what the datasets share, which under concurrency across
 * datasets is a single filter and a common period. It then walks the datasets in order, looks up
 * their primary direction and speed and lets the entry's own unit calculate. Entries are copied
 * through CopyResultsFrom, so a copy carries the results without the inputs they came from.
 */
#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector_caboodle.h"

#include <optional>

#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

constexpr const char* kSpeedEnergyCaboodleTask = "VizadivaSpeedAndEnergyBySectorCaboodle";
// The quote opened here is closed in GenerateVizadivas, after the dataset's nickname.
constexpr const char* kSpeedEnergyCaboodleStatus = "Analyzing frequency and energy by sector: '";

// The primary speed and direction keys of every active dataset, speed
// first within each; missing columns add nothing.
std::vector<TriKey> GetPrimarySpeedAndDirectionKeys(const CWorkbook& workbook, const std::vector<std::string>& ids) {
  std::vector<TriKey> keys;
  for (const std::string& id : ids) {
    const CDataFrame* frame = GetCurrentFrame(workbook, id);
    if (frame == nullptr) {
      continue;
    }
    const CDataFrameQuery query(frame);
    for (const EMeasurementType type : {EMeasurementType::HWS, EMeasurementType::WD}) {
      if (const CDataColumn* column = query.GetPrimaryColumn(ToCode(type))) {
        keys.push_back(column->GetTriKey());
      }
    }
  }
  return keys;
}

}  // namespace

// Written by hand because the unit owns its filter through a unique_ptr and so has no implicit
// copy. The new unit is default-constructed first and then takes over the results.
CVizadivaSpeedAndEnergyBySectorCaboodle::SDatasetVizadiva::SDatasetVizadiva(const SDatasetVizadiva& other)
    : m_sLabel(other.m_sLabel),
      m_iColor(other.m_iColor),
      m_DateRange(other.m_DateRange),
      m_idDataset(other.m_idDataset) {
  m_Vizadiva.CopyResultsFrom(other.m_Vizadiva);
}

CVizadivaSpeedAndEnergyBySectorCaboodle::SDatasetVizadiva&
CVizadivaSpeedAndEnergyBySectorCaboodle::SDatasetVizadiva::operator=(const SDatasetVizadiva& other) {
  if (this != &other) {
    m_Vizadiva.CopyResultsFrom(other.m_Vizadiva);
    m_sLabel = other.m_sLabel;
    m_iColor = other.m_iColor;
    m_DateRange = other.m_DateRange;
    m_idDataset = other.m_idDataset;
  }
  return *this;
}

CVizadivaSpeedAndEnergyBySectorCaboodle::~CVizadivaSpeedAndEnergyBySectorCaboodle() = default;

bool CVizadivaSpeedAndEnergyBySectorCaboodle::GenerateVizadivas(const CWorkbook& workbook,
                                                                const CFilterCriteria& filter,
                                                                std::uint64_t& sectors,
                                                                const std::string& filterDescription) {
  // Cleared before the check for active datasets, so a false return leaves no entries of an
  // earlier run; the description is set only after that check.
  m_aDatasetVizadivas.clear();
  const std::vector<std::string> ids = workbook.GetDatasetIDs(true);
  if (ids.empty()) {
    return false;
  }
  m_sFilterDescription = filterDescription;
  // Room for all entries up front keeps emplace_back from relocating them. The entry has no move
  // constructor, so growth would go through the copy constructor, and units already calculated
  // would lose m_bResultsValid and their keys.
  m_aDatasetVizadivas.reserve(ids.size());
  // The extra step stands for the shared filter, which is settled before the first dataset.
  callbacks::CProgressTask progress(GetReceiver(), kSpeedEnergyCaboodleTask, ids.size() + 1,
                                    callbacks::kDefaultProgressIntervalMs);

  const bool acrossDatasets = filter.m_concurrency.m_iMode == CConcurrencyRequirement::ACROSS_DATASETS;
  const std::vector<TriKey> concurrentKeys =
      acrossDatasets ? GetPrimarySpeedAndDirectionKeys(workbook, ids) : std::vector<TriKey>();
  // One chain for all datasets, every dataset read on its grid.
  const std::optional<CFilterCriteria> concurrent =
      acrossDatasets ? std::optional(GetConcurrentFilter(workbook, concurrentKeys, filter, GetReceiver()))
                     : std::nullopt;
  progress.Step();

  const CFilterCriterionTime& time = filter.GetTimeCriterion();
  const CDateRange commonRange =
      acrossDatasets ? time.NarrowDateRange(&workbook, CWorkbookQuery(&workbook).GetCommonDateRange(ids))
                     : CDateRange();
  for (const std::string& id : ids) {
    const CDataFrame* frame = GetCurrentFrame(workbook, id);
    ReportStatus(kSpeedEnergyCaboodleStatus + (frame != nullptr ? frame->GetMetadata().m_sNickname : std::string()) + "'", true);
    const CDataFrameQuery query(frame);
    // The query is asked only when there is a frame, and for a speed only when there is a
    // direction. A non-null speed therefore implies both of the others, which is why one test is
    // enough below.
    const CDataColumn* direction = frame != nullptr ? query.GetPrimaryColumn(ToCode(EMeasurementType::WD)) : nullptr;
    const CDataColumn* speed =
        direction != nullptr ? query.GetPrimaryColumn(ToCode(EMeasurementType::HWS)) : nullptr;
    if (speed != nullptr) {
      SDatasetVizadiva& entry = m_aDatasetVizadivas.emplace_back();
      // Has to come before Calculate, which hands the receiver to its own progress and to the
      // cached reads.
      entry.m_Vizadiva.SetCallbackReceiver(GetReceiver());
      // The optional holds a filter only under concurrency across datasets, so it is read only
      // then. The return value is not used: a unit that fails, for example on 0 sectors, keeps its
      // entry with an empty table.
      entry.m_Vizadiva.Calculate(workbook, acrossDatasets ? *concurrent : filter, speed->GetTriKey(), direction->GetTriKey(), sectors);
      entry.m_sLabel = frame->GetMetadata().m_sNickname + "  '" + speed->GetLabel(false) + "' and '" +
                       direction->GetLabel(false) + "'";
      entry.m_iColor = static_cast<std::int32_t>(frame->GetMetadata().m_crColor);
      entry.m_DateRange = acrossDatasets ? commonRange : time.NarrowDateRange(&workbook, frame->GetDateRange());
      entry.m_idDataset = id;
    }
    // Counted for skipped datasets too, so the progress still reaches its total.
    progress.Step();
  }
  // Also true when no active dataset has both columns and the list stays empty.
  return true;
}

}  // namespace aeolyx_engine_lib
