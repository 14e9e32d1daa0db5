#include "engine/analysis/statistics/longterm/reference_long_term_trends.h"

#include <algorithm>

#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

std::string Text(std::int64_t value) { return std::to_string(value); }

}  // namespace

CVizadivaReferenceLongTermTrends::CDatasetProperties::CDatasetProperties(const CDataColumn& column)
    : m_kColumn(column.GetTriKey()), m_sLabel(column.GetLabel(true)), m_fHeight(column.GetHeightInMetres()) {
  if (const CDataFrame* frame = column.GetDataFrame()) {
    m_sNickname = frame->GetMetadata().m_sNickname;
    if (const CDataset* dataset = frame->GetDataset()) {
      m_sDatasetID = dataset->m_sDatasetID;
    }
  }
}

CVizadivaReferenceLongTermTrends::CDatasetProperties::~CDatasetProperties() = default;

CVizadivaReferenceLongTermTrends::CIntervalPropertiesPerDataset::CIntervalPropertiesPerDataset(
    const CIntervalPropertiesPerDataset& other)
    : m_pAnnualStatistics(other.m_pAnnualStatistics != nullptr
                              ? std::make_unique<CVizadivaPeriodStatsAnnual>(*other.m_pAnnualStatistics)
                              : nullptr),
      m_TrendTests(other.m_TrendTests),
      m_fMinDataCoverage(other.m_fMinDataCoverage) {}

CVizadivaReferenceLongTermTrends::CIntervalPropertiesPerDataset&
CVizadivaReferenceLongTermTrends::CIntervalPropertiesPerDataset::operator=(const CIntervalPropertiesPerDataset& other) {
  if (this != &other) {
    m_pAnnualStatistics = other.m_pAnnualStatistics != nullptr
                              ? std::make_unique<CVizadivaPeriodStatsAnnual>(*other.m_pAnnualStatistics)
                              : nullptr;
    m_TrendTests = other.m_TrendTests;
    m_fMinDataCoverage = other.m_fMinDataCoverage;
  }
  return *this;
}

CVizadivaReferenceLongTermTrends::CIntervalPropertiesPerDataset::~CIntervalPropertiesPerDataset() = default;

bool CVizadivaReferenceLongTermTrends::CIntervalPropertiesPerDataset::SetAnnualStatistics(
    const CVizadivaPeriodStatsAnnual& annual) {
  if (m_pAnnualStatistics != nullptr && *m_pAnnualStatistics == annual) {
    return false;
  }
  m_pAnnualStatistics = std::make_unique<CVizadivaPeriodStatsAnnual>(annual);
  std::vector<float> x;
  std::vector<float> y;
  m_pAnnualStatistics->GetSeries(m_fMinDataCoverage, x, y);
  m_TrendTests.Generate(x, y, ToCode(EUnit::METRES_PER_SECOND), TREND_PERIOD_ANNUAL);
  return true;
}

bool CVizadivaReferenceLongTermTrends::CIntervalPropertiesPerDataset::HasCompleteYears() const {
  if (!m_pAnnualStatistics) {
    return true;  // no years, as for statistics without periods
  }
  const bool directions = m_pAnnualStatistics->m_eMeasurementType == ToCode(EMeasurementType::WD);
  return std::all_of(m_pAnnualStatistics->m_Periods.begin(), m_pAnnualStatistics->m_Periods.end(),
                     [&](const CVizadivaPeriodStats::CVizadivaStatisticsObject& period) {
                       const std::uint64_t count =
                           directions ? period.m_StatsDirectional.m_nCount : period.m_Stats.m_nCount;
                       const float coverage = directions ? period.m_fDataCoverageDirectional : period.m_fDataCoverage;
                       return count != 0 && coverage >= m_fMinDataCoverage;
                     });
}

bool CVizadivaReferenceLongTermTrends::CIntervalPropertiesPerDataset::HasSignificantTrend(
    float confidenceLevel) const {
  const CRegressionResultsDoubleBarrelTrendTest& tests = m_TrendTests.m_DoubleBarrelTest;
  return tests.m_linearRegression.m_lls.m_iCount != 0 && tests.m_mannKendall.m_bValid &&
         tests.m_linearRegression.GetSignificance() >= confidenceLevel &&
         tests.m_mannKendall.GetSignificance() >= confidenceLevel;
}

CVizadivaReferenceLongTermTrends::CIntervalProperties::~CIntervalProperties() = default;

CVizadivaReferenceLongTermTrends::~CVizadivaReferenceLongTermTrends() = default;

bool CVizadivaReferenceLongTermTrends::Generate(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs,
                                                const CFilterCriteria& filter, std::int32_t columnType) {
  m_aDatasets.clear();
  if (datasetIDs.empty()) {
    return false;
  }
  ReportStatus("Analyzing trends", false);
  for (const std::string& id : datasetIDs) {
    const CDataset* dataset = workbook.GetDataset(id);
    if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
      continue;
    }
    const CDataFrame& frame = *dataset->m_pDataFrame;
    if (const CDataColumn* column = frame.FindColumnByID(CDataFrameQuery(&frame).GetPrimaryColumnIDOfType(columnType))) {
      m_aDatasets.emplace_back(*column);
    }
  }
  const CDateRange range = filter.GetDateRangeForWorkbook(workbook, workbook.GetDatasetIDs(true));
  const std::int64_t firstYear =
      range.IsValid() ? date_time_functions::BreakDownDateTime(range.GetStart()).tm_year + 1900 : 0;
  const auto years = static_cast<std::uint64_t>(std::max<std::int64_t>(0, date_time_functions::GetNumberOfCalendarYears(range)));
  m_aIntervals.clear();
  if (years < m_iMinimumLength) {
    ReportStatus("", false);
    return false;
  }
  // Each dataset's years once; every interval takes a trimmed copy.
  std::vector<CVizadivaPeriodStatsAnnual> annuals(m_aDatasets.size());
  for (std::size_t j = 0; j < m_aDatasets.size(); ++j) {
    ReportStatus("Calculating annual means for " + m_aDatasets[j].m_sNickname + "...", false);
    annuals[j].m_bWithDistribution = false;
    annuals[j].GenerateForColumnKey(workbook, m_aDatasets[j].m_kColumn, filter);
  }
  callbacks::CProgressTask outer(GetReceiver(), "Analyzing long term trends", years - m_iMinimumLength + 1,
                                 callbacks::kDefaultProgressIntervalMs);
  for (std::uint64_t length = years; length >= m_iMinimumLength && length > 0; --length) {
    outer.Step();
    const std::uint64_t starts = years - length + 1;
    callbacks::CProgressTask inner(GetReceiver(),
                                   "Analyzing " + Text(static_cast<std::int64_t>(length)) + "-yr periods", starts,
                                   callbacks::kDefaultProgressIntervalMs);
    for (std::uint64_t k = 0; k < starts; ++k) {
      CIntervalProperties interval;
      interval.m_iLength = length;
      interval.m_iStartYear = firstYear + static_cast<std::int64_t>(k);
      const std::int64_t lastYear = interval.m_iStartYear + static_cast<std::int64_t>(length) - 1;
      inner.Step();
      ReportStatus("Analyzing " + Text(static_cast<std::int64_t>(length)) + "-yr periods (" +
                       Text(interval.m_iStartYear) + "-" + Text(lastYear) + ")",
                   false);
      interval.m_aPerDataset.reserve(annuals.size());
      for (const CVizadivaPeriodStatsAnnual& annual : annuals) {
        CIntervalPropertiesPerDataset record(m_fMinDataCoverage);
        CVizadivaPeriodStatsAnnual trimmed(annual);
        std::erase_if(trimmed.m_Periods, [&](const CVizadivaPeriodStats::CVizadivaStatisticsObject& period) {
          return period.m_nYear < interval.m_iStartYear || period.m_nYear > lastYear;
        });
        record.SetAnnualStatistics(trimmed);
        interval.m_aPerDataset.push_back(std::move(record));
      }
      m_aIntervals.push_back(std::move(interval));
    }
    if (length == m_iMinimumLength) {
      break;
    }
  }
  ReportStatus("", false);
  return true;
}

}  // namespace aeolyx_engine_lib
