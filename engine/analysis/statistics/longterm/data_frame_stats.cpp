#include "engine/analysis/statistics/longterm/data_frame_stats.h"

#include <vector>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/statistics/known_statistics.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

namespace {

CStatsDataColumn GetStats(const CDataColumn& column, const CFilterCriteria& filter, bool withDistribution,
                          const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const auto stats = GetCachedStatsOfColumn(column, filter, withDistribution, receiver);
  CStatsDataColumn copy;
  if (stats != nullptr) {
    copy = *stats;
  }
  return copy;
}

}  // namespace

CDataFrameStats::~CDataFrameStats() = default;

void CDataFrameStats::Calculate(const CDataFrame& frame, const SColumnSteps& speed, const SColumnSteps& direction,
                                const SColumnSteps& temperature,
                                const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  if (const CDataColumn* column = frame.FindColumnByID(speed.m_sColumnID)) {
    const CFilterCriteria filter(speed.m_chain);
    m_speedStats = GetStats(*column, filter, true, receiver);
    m_speedStats.ConvertToUnits(ToCode(EUnit::METRES_PER_SECOND));
    m_speedMonthly.Calculate(frame, speed.m_sColumnID, filter);
    m_speedMonthly.ConvertUnits(ToCode(EUnit::METRES_PER_SECOND));
    m_windPowerDensityStats.Reset();
    if (const CDataColumn* density = column->GetLinkedColumn(LINK_TO_CALCULATED_WPD)) {
      CFilterCriteria densityFilter(frame);
      densityFilter.SetSegmentChain(speed.m_chain);
      const CSegmentChain steps = GetFilteredSegmentChain(frame, {density->GetID()}, densityFilter, receiver);
      m_windPowerDensityStats = GetStats(*density, CFilterCriteria(steps), false, receiver);
    }
  } else {
    m_speedStats.Reset();
    m_windPowerDensityStats.Reset();
    m_speedMonthly.ResetToUnits(ToCode(EUnit::METRES_PER_SECOND));
  }

  m_fDirectionMean = 0.0f;
  m_nDirectionCount = 0;
  if (const CDataColumn* column = frame.FindColumnByID(direction.m_sColumnID)) {
    const CStatsDataColumn stats = GetStats(*column, CFilterCriteria(direction.m_chain), false, receiver);
    m_fDirectionMean = stats.m_fMean;
    m_nDirectionCount = static_cast<std::int64_t>(stats.m_nCount);
  }

  if (const CDataColumn* column = frame.FindColumnByID(temperature.m_sColumnID)) {
    const CFilterCriteria filter(temperature.m_chain);
    m_temperatureStats = GetStats(*column, filter, false, receiver);
    m_temperatureStatsKelvin = m_temperatureStats;
    m_temperatureStatsKelvin.ConvertToUnits(ToCode(EUnit::KELVIN));
    m_temperatureMonthly.Calculate(frame, temperature.m_sColumnID, filter);
    m_temperatureMonthlyKelvin = m_temperatureMonthly;
    m_temperatureMonthlyKelvin.ConvertUnits(ToCode(EUnit::KELVIN));
  } else {
    m_temperatureStats.Reset();
    m_temperatureStatsKelvin.Reset();
    m_temperatureMonthly.ResetToUnits(ToCode(EUnit::DEGREES_CELSIUS));
    m_temperatureMonthlyKelvin.ResetToUnits(ToCode(EUnit::KELVIN));
  }
}

void CDataFrameStats::Calculate(const CDataFrame& frame, const std::string& speedID, const std::string& directionID,
                                const std::string& temperatureID,
                                const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CWorkbook* workbook = frame.GetDataset() != nullptr ? frame.GetDataset()->m_pWorkbook : nullptr;
  const CFilterCriteria filter =
      workbook != nullptr ? CWorkbookQuery(workbook).GetFilterCriteriaForDataFrame(frame) : CFilterCriteria(frame);
  const CSegmentChain speedSteps = GetFilteredSegmentChain(frame, {speedID}, filter, receiver);
  const CSegmentChain directionSteps = GetFilteredSegmentChain(frame, {directionID}, filter, receiver);
  const CSegmentChain temperatureSteps = GetFilteredSegmentChain(frame, {temperatureID}, filter, receiver);
  Calculate(frame, {speedID, speedSteps}, {directionID, directionSteps}, {temperatureID, temperatureSteps}, receiver);
}

std::optional<float> CDataFrameStats::GetKnownDirectionMean() const {
  return GetKnownFigure(m_fDirectionMean, m_nDirectionCount > 0 ? static_cast<std::uint64_t>(m_nDirectionCount) : 0);
}

}  // namespace aeolyx_engine_lib
