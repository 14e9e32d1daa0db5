#include "engine/analysis/statistics/summaries/wind_speed_sensor_summary.h"

#include <cmath>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/data_recovery_count.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/column_key_lists.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr const char* kSensorSummaryTask = "WSSS";
constexpr float kOneThird = 0.33333334f;

std::vector<TriKey> GetSensorKeys(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  if (!settings.m_akColumns.empty()) {
    return settings.m_akColumns;
  }
  if (const CDataFrame* frame = GetCurrentFrame(workbook, settings.m_idDataset)) {
    const CDataFrameQuery query(frame);
    return query.GetColumnKeysFromIDs(
        query.GetVisibleMeanColumnIDsOfType(ToCode(EMeasurementType::HWS), EColumnSortOrder::HEIGHT_DESCENDING));
  }
  std::vector<TriKey> keys;
  for (const CDataColumn* column :
       CWorkbookQuery(&workbook).GetPrimaryColumns(workbook.GetDatasetIDs(true), ToCode(EMeasurementType::HWS))) {
    keys.push_back(column->GetTriKey());
  }
  return keys;
}

// Whether the filter asks for concurrency across the keys' datasets (or
// within their one dataset).
bool IsConcurrencyAsked(const std::vector<TriKey>& keys, const CFilterCriteria& filter) {
  const bool severalDatasets = AreKeysFromSeveralDatasets(keys);
  const std::int32_t mode = filter.m_concurrency.m_iMode;
  return (severalDatasets && mode == CConcurrencyRequirement::ACROSS_DATASETS) ||
         (!severalDatasets && mode == CConcurrencyRequirement::WITHIN_DATASETS);
}

// The filter of every row: when concurrency is asked, the steps at which
// all keyed columns hold values, one chain on one grid (the filter's, else
// the keys' first dataset's), every column read there; else the filter
// itself. `noCommonStep` tells that concurrency was asked and no step is
// common to the columns.
CFilterCriteria MakeRowFilter(const CWorkbook& workbook, const std::vector<TriKey>& keys, const CFilterCriteria& filter,
                              const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, bool& noCommonStep) {
  noCommonStep = false;
  if (IsConcurrencyAsked(keys, filter)) {
    const CSegmentChain chain = GetFilteredSegmentChainForKeys(workbook, keys, filter, receiver);
    noCommonStep = chain.GetNumberOfTimeSteps() == 0;
    CFilterCriteria common(filter);
    common.Reset();
    return GetFilterOnChain(common, chain);
  }
  return filter;
}

// The steps a row could have held under concurrency across datasets: the
// filter's possible steps of the column's dataset on the rows' grid, within
// the period the datasets share there (a step of a two-year mast outside a
// month-long device's record is no step the pair could have held).
std::uint64_t CountSharedPossibleSteps(const CWorkbook& workbook, const CDataFrame& frame,
                                       const std::vector<TriKey>& keys, const CFilterCriteria& filter,
                                       const ITimeContext* grid,
                                       const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CSegmentChain possible =
      GetPossibleStepsChain(frame, grid != nullptr ? GetFilterReadOnGridOf(filter, *grid) : filter, receiver);
  const CDateRange shared = CWorkbookQuery(&workbook).GetCommonDateRangeOnGrid(GetDatasetIDsOfKeys(keys), possible);
  return shared.IsValid() ? static_cast<std::uint64_t>(possible.GetStepsWithinTimeSpan(shared).GetNumberOfTimeSteps())
                          : 0;
}

}  // namespace

CVizadivaWindSpeedSensorSummary::CSensorData::~CSensorData() = default;

std::uint64_t CVizadivaWindSpeedSensorSummary::CSensorData::GetMissingCount() const {
  return m_statsSpeed.m_nCount > m_statsSpeed.m_nPossibleTimeSteps
             ? 0
             : m_statsSpeed.m_nPossibleTimeSteps - m_statsSpeed.m_nCount;
}

CVizadivaWindSpeedSensorSummary::~CVizadivaWindSpeedSensorSummary() = default;

bool CVizadivaWindSpeedSensorSummary::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  return Analyze(workbook, GetSensorKeys(workbook, settings), settings.m_FilterCriteria);
}

bool CVizadivaWindSpeedSensorSummary::Analyze(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                              const CFilterCriteria& filter) {
  const std::vector<CDataColumn*> columns = workbook.GetDataColumns(keys);
  const bool labelWithFrameName = m_bAlwaysShowDatasetName || AreColumnsFromSeveralDatasets(columns);
  callbacks::CProgressTask progress(GetReceiver(), kSensorSummaryTask, columns.size(),
                                    callbacks::kDefaultProgressIntervalMs);
  bool noCommonStep = false;
  const CFilterCriteria rowFilter = MakeRowFilter(workbook, keys, filter, GetReceiver(), noCommonStep);
  const bool concurrent = IsConcurrencyAsked(keys, filter);
  m_aSensors.clear();
  m_aSensors.reserve(columns.size());
  for (const CDataColumn* column : columns) {
    ReportStatus("Analyzing '" + column->GetLabel(true) + "'", false);
    if (const CDataFrame* frame = column->GetDataFrame()) {
      const SDataFrameMetadata& metadata = frame->GetMetadata();
      CSensorData& row =
          m_aSensors.emplace_back(AnalyzeColumn(*column, metadata.m_fCalmThreshold, rowFilter, labelWithFrameName));
      // The possible data points are the period's steps, as in every
      // recovery figure: the concurrent steps alone would leave no step
      // missing.
      // Of no common step every figure is of no value: an empty chain on
      // another column's grid would otherwise read as the whole record.
      if (noCommonStep) {
        row.m_statsSpeed.Reset();
        row.m_statsPowerDensity.Reset();
        row.m_fCubeRootMeanCubedSpeed = 0.0f;
        row.m_fEnergyPatternFactor = 0.0f;
        row.m_fCalmFrequency = 0.0f;
      }
      // Its valid points are those of the rows' one chain, counted on its
      // grid as every other figure; its possible points are counted on the
      // same grid, so that no row holds more valid points than possible. The
      // flags decide the valid steps alone: a selection that takes in no step
      // the datasets share leaves their shared steps possible.
      if (concurrent) {
        row.m_statsSpeed.m_nPossibleTimeSteps =
            CountSharedPossibleSteps(workbook, *frame, keys, filter, GetFilterGrid(rowFilter), GetReceiver());
      }
      row.m_eWeibullFitMethod = metadata.m_eWeibullFitAlgorithm;
      row.m_fCalmThreshold = metadata.m_fCalmThreshold;
    }
    progress.Step();
  }
  return true;
}

CVizadivaWindSpeedSensorSummary::CSensorData CVizadivaWindSpeedSensorSummary::AnalyzeColumn(
    const CDataColumn& column, float calmThreshold, const CFilterCriteria& filter, bool labelWithFrameName) const {
  CSensorData row;
  row.m_statsSpeed = *GetCachedStatsOfColumn(column, filter, true, GetReceiver());
  row.m_statsSpeed.ConvertToUnits(ToCode(EUnit::METRES_PER_SECOND));
  row.m_statsPowerDensity.Reset();
  if (const CDataColumn* power = column.GetLinkedColumn(LINK_TO_CALCULATED_WPD)) {
    row.m_statsPowerDensity = *GetCachedStatsOfColumn(*power, filter, true, GetReceiver());
  }

  // The values where the statistics read them: on the filter's grid.
  std::vector<float> speeds = GetFilteredValuesOfColumn(column, filter, GetReceiver());
  std::vector<float> converted;
  if (utilities::ConvertUnitsOfVector(speeds, column.GetUnits().m_iUnits, ToCode(EUnit::METRES_PER_SECOND),
                                      converted)) {
    speeds = std::move(converted);
  }
  float sumOfCubes = 0.0f;
  std::uint64_t calms = 0;
  for (const float speed : speeds) {
    sumOfCubes += speed * speed * speed;
    calms += speed <= calmThreshold ? 1 : 0;
  }
  const std::uint64_t count = row.m_statsSpeed.m_nCount;
  const float mean = row.m_statsSpeed.m_fMean;
  if (count > 0) {
    row.m_fEnergyPatternFactor = mean > 0.0f ? sumOfCubes / (static_cast<float>(count) * mean * mean * mean) : 0.0f;
    row.m_fCalmFrequency = static_cast<float>(calms) * 100.0f / static_cast<float>(count);
  }
  if (!speeds.empty()) {
    row.m_fCubeRootMeanCubedSpeed = std::pow(sumOfCubes / static_cast<float>(speeds.size()), kOneThird);
  }
  row.m_strLabel = column.GetLabel(labelWithFrameName);
  row.m_fHeightInMetres = column.GetHeightInMetres();
  row.m_nDecimals = column.GetPreferredUnits();
  return row;
}

}  // namespace aeolyx_engine_lib
