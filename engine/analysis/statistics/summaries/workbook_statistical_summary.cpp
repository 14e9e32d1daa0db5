/*
 * Builds one summary per dataset for the workbook table. Generate picks the datasets, fixes the
 * common period, prepares the shared-step filters where concurrency spans datasets, and then walks
 * the datasets' current frames. For each frame it first records primary column IDs and sensor
 * heights, then takes the statistics through the column cache. The helpers decide which filter and
 * which column serve a quantity; they depend on the same concurrency mode as Generate, so the
 * three have to change together.
 */
#include "engine/analysis/statistics/summaries/workbook_statistical_summary.h"

#include <algorithm>
#include <optional>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

using EQuantity = CVizadivaWorkbookStatisticalSummary::EQuantity;

constexpr const char* kWorkbookSummaryTask = "Building workbook summary";
constexpr const char* kDatasetSummaryTask = "WorkbookStatisticalSummaryForOneDataset";

// Indexed by EQuantity, so the entries must stay in the order of that enum, one for each value
// before QUANTITY_COUNT.
constexpr EMeasurementType kQuantityTypes[] = {EMeasurementType::HWS,  EMeasurementType::WD,
                                               EMeasurementType::TMP,  EMeasurementType::PRES,
                                               EMeasurementType::RH,   EMeasurementType::AIR_DENSITY,
                                               EMeasurementType::EWAD};

// The summarised quantities, in the order their statistics are taken.
constexpr EQuantity kSummarised[] = {EQuantity::SPEED, EQuantity::DIRECTION, EQuantity::TEMPERATURE,
                                     EQuantity::AIR_DENSITY, EQuantity::ENERGY_WEIGHTED_AIR_DENSITY};

// Under concurrency across datasets, per summarised quantity the filter of
// the steps its primary columns share over the active datasets: one chain
// for all datasets, each dataset's columns read on its grid.
std::array<std::optional<CFilterCriteria>, EQuantity::QUANTITY_COUNT> MakeConcurrentFilters(
    const CWorkbook& workbook, const CFilterCriteria& filter) {
  // Entries are filled only under concurrency across datasets, and then only for the quantities in
  // kSummarised. Pressure and humidity stay empty and must not be dereferenced.
  std::array<std::optional<CFilterCriteria>, EQuantity::QUANTITY_COUNT> filters;
  if (filter.m_concurrency.m_iMode != CConcurrencyRequirement::ACROSS_DATASETS) {
    return filters;
  }
  const CWorkbookQuery query(&workbook);
  for (const EQuantity quantity : kSummarised) {
    filters[quantity].emplace(
        quantity == EQuantity::DIRECTION
            ? query.GetFilteredSegmentChainForDirections(filter)
            : query.GetFilteredSegmentChainForPrimaryColumns(filter, ToCode(kQuantityTypes[quantity])));
  }
  return filters;
}

// The column a quantity is summarised from: under concurrency across
// datasets the air densities come from the frame's calculated columns.
const CDataColumn* GetSummarisedColumn(const CDataFrame& frame, EQuantity quantity, const std::string& primaryID,
                                       bool acrossDatasets) {
  // There is no fall-back to the primary column: a frame whose air density is measured rather than
  // calculated gives null here, and the quantity goes without statistics.
  if (acrossDatasets && quantity == EQuantity::AIR_DENSITY) {
    return CDataFrameQuery(&frame).FindCalculatedColumnOfKind(kCalculatedTypeAirDensity);
  }
  if (acrossDatasets && quantity == EQuantity::ENERGY_WEIGHTED_AIR_DENSITY) {
    return CDataFrameQuery(&frame).FindCalculatedColumnOfKind(kCalculatedTypeEWAirDensity);
  }
  return frame.FindColumnByID(primaryID);
}

}  // namespace

CVizadivaWorkbookStatisticalSummary::~CVizadivaWorkbookStatisticalSummary() = default;

bool CVizadivaWorkbookStatisticalSummary::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const std::vector<std::string> active = workbook.GetDatasetIDs(true);
  const std::vector<std::string> ids =
      workbook.GetDataset(settings.m_idDataset) != nullptr ? std::vector<std::string>{settings.m_idDataset} : active;
  // Cleared before the early return, so that an object used again does not show the results of its
  // last run.
  m_aDatasetSummaries.clear();
  m_bHasEnergyWeightedAirDensity = false;
  if (ids.empty()) {
    return false;
  }
  const CFilterCriteria& filter = settings.m_FilterCriteria;
  // Taken over the active datasets even when a single one is named. A mast from 00:00 to 01:00
  // summarised while only one from 00:30 to 01:30 is active gets the three ten-minute steps from
  // 00:30.
  const CDateRange period = filter.GetDateRangeForWorkbook(workbook, active);
  ReportStatus("Generating workbook summary table", false);
  const bool acrossDatasets = filter.m_concurrency.m_iMode == CConcurrencyRequirement::ACROSS_DATASETS;

  callbacks::CProgressTask progress(GetReceiver(), kWorkbookSummaryTask, ids.size(),
                                    callbacks::kDefaultProgressIntervalMs);
  m_aDatasetSummaries.reserve(ids.size());
  const CWorkbookQuery query(&workbook);
  const auto concurrent = MakeConcurrentFilters(workbook, filter);
  for (const std::string& id : ids) {
    ReportStatus("Generating workbook summary: '" + query.GetDatasetNickname(id) + "'", true);
    // A dataset without a current frame is left out but still steps the progress, which was sized
    // by ids. The summaries can therefore be fewer than the IDs, and the result is still true.
    const CDataFrame* frame = GetCurrentFrame(workbook, id);
    if (frame == nullptr) {
      progress.Step();
      continue;
    }
    const CDataFrameQuery frameQuery(frame);
    SDatasetSummary summary;
    summary.m_idDataset = id;
    summary.m_sNickname = frame->GetMetadata().m_sNickname;
    summary.m_SmartSegment = frame->GetSmartSegment(period);
    // Microseconds to ticks of 100 ns: ten minutes are 600,000,000 microseconds, or 6,000,000,000
    // ticks.
    summary.m_iTimeStepTicks = frame->GetTimeStep() * kTicksPerMicrosecond;
    // The primary IDs are recorded in either mode. For the air densities across datasets, the ID
    // may thus name a column other than the one summarised below, or stand without statistics.
    for (const EQuantity quantity : kSummarised) {
      summary.m_aQuantities[quantity].m_idColumn =
          frameQuery.GetPrimaryColumnIDOfType(ToCode(kQuantityTypes[quantity]));
    }
    // Relies on the enum keeping speed to humidity in one unbroken run. Pressure and humidity are
    // covered here although kSummarised leaves them out.
    for (std::size_t quantity = EQuantity::SPEED; quantity <= EQuantity::HUMIDITY; ++quantity) {
      std::vector<float> heights = frameQuery.GetDistinctHeightsOfType(
          MakeTypeKey(kQuantityTypes[quantity], EMeasurementSubtype::MEAN), 0.0f, true);
      std::sort(heights.begin(), heights.end());
      summary.m_aQuantities[quantity].m_afHeightsInMetres = std::move(heights);
    }

    {
      // The enclosing block destroys this inner task before the outer one steps.
      callbacks::CProgressTask columns(GetReceiver(), kDatasetSummaryTask, std::size(kSummarised),
                                       callbacks::kDefaultProgressIntervalMs);
      for (const EQuantity quantity : kSummarised) {
      SQuantitySummary& entry = summary.m_aQuantities[quantity];
      // Across datasets the filter is present for each quantity of this loop, because
      // MakeConcurrentFilters tests the same mode and fills the same list. A null column leaves
      // the entry at its defaults, with a height of 0.
      if (const CDataColumn* column = GetSummarisedColumn(*frame, quantity, entry.m_idColumn, acrossDatasets)) {
        // The speed's distribution carries its Weibull fit.
        entry.m_Stats = *GetCachedStatsOfColumn(*column, acrossDatasets ? *concurrent[quantity] : filter,
                                                quantity == EQuantity::SPEED, GetReceiver());
        entry.m_fHeightInMetres = column->GetHeightInMetres();
        entry.m_bSummarised = true;
        // One flag for the whole workbook: once a dataset has set it, later ones without such a
        // column do not clear it.
        m_bHasEnergyWeightedAirDensity =
            m_bHasEnergyWeightedAirDensity || quantity == EQuantity::ENERGY_WEIGHTED_AIR_DENSITY;
      }
      columns.Step();
      }
      m_aDatasetSummaries.push_back(std::move(summary));
    }
    progress.Step();
  }
  return true;
}

}  // namespace aeolyx_engine_lib
