#include "engine/analysis/statistics/periods/annual_means_caboodle.h"

#include "engine/analysis/statistics/periods/period_caboodle_selection.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/statistics/known_statistics.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kNoYear = 9999;

}  // namespace

SAnnualMeansVizadiva::SAnnualMeansVizadiva() { m_Unit.m_bWithDistribution = false; }

CVizadivaAnnualMeansCaboodle::~CVizadivaAnnualMeansCaboodle() = default;

bool CVizadivaAnnualMeansCaboodle::GenerateVizadivas(const CWorkbook& workbook,
                                                     const std::vector<std::string>& datasetIDs,
                                                     const CFilterCriteria& filter, std::int32_t columnType,
                                                     bool primaryOnly) {
  m_aVizadivas.clear();
  m_eColumnType = columnType;
  if (datasetIDs.empty()) {
    return false;
  }
  m_DateRange = filter.GetDateRangeForWorkbook(workbook, datasetIDs);
  std::vector<SCaboodleDatasetRecord> records =
      SelectColumnsOfDatasets(workbook, datasetIDs, filter, columnType, primaryOnly);
  const std::uint64_t steps = CountExtendedColumns(records);
  RestrictByConcurrency(workbook, datasetIDs, filter, records, GetReceiver());
  m_aVizadivas.reserve(records.size());
  callbacks::CProgressTask progress(GetReceiver(), "CVizadivaAnnualMeansCaboodle::GenerateVizadivas", steps,
                                    callbacks::kDefaultProgressIntervalMs);
  m_fMinDataCoverage = GetUserPreferences().GetDownsampleMinDataCoverageGreaterThan1Month();
  const bool severalDatasets = datasetIDs.size() >= 2;
  for (const SCaboodleDatasetRecord& record : records) {
    const SCaboodleRecordContext context = GetRecordContext(record, filter, columnType);
    const CFilterCriteria& restricted = context.m_Filter;
    const SUnits& units = context.m_Units;
    for (std::size_t k = 0; k < record.m_apSelected.size(); ++k) {
      const CDataColumn& column = *record.m_apSelected[k];
      const std::string label = column.GetLabel(severalDatasets);
      ReportStatus("Calculating annual means '" + label + "'", true);
      SAnnualMeansVizadiva annual;
      if (const CDataColumn* onGrid = FindColumnOfFigure(workbook, column.GetTriKey(), restricted)) {
        annual.m_Unit.Calculate(*onGrid, restricted);
      }
      annual.m_Unit.ConvertUnits(units.m_iUnits);
      const std::vector<float> means = annual.m_Unit.GetMeansOrMissing(m_fMinDataCoverage);
      // The years of the periods themselves: a filter that starts in a
      // later year than the frame must not shift them.
      std::vector<float> years;
      years.reserve(means.size());
      for (const CVizadivaPeriodStats::CVizadivaStatisticsObject& period : annual.m_Unit.m_Periods) {
        years.push_back(static_cast<float>(period.m_nYear));
      }
      annual.m_sLabel = label;
      annual.m_sDatasetName = GetDatasetName(workbook, record.m_sDatasetID);
      annual.m_iColor = GetSeriesColor(column, severalDatasets, context.m_aShades, k);
      annual.m_TrendTests.Generate(years, means, units.m_iUnits, TREND_PERIOD_ANNUAL);
      m_aVizadivas.push_back(annual);
      m_sUnits = GetUnitsLabel(units);
      progress.Step();
    }
  }
  return true;
}

std::int32_t CVizadivaAnnualMeansCaboodle::GetFirstYear(std::int32_t position) const {
  std::int32_t first = kNoYear;
  if (position >= 0) {
    for (const SAnnualMeansVizadiva& annual : m_aVizadivas) {
      const auto& periods = annual.m_Unit.m_Periods;
      if (static_cast<std::size_t>(position) < periods.size()) {
        const std::int32_t year = periods[static_cast<std::size_t>(position)].m_nYear;
        if (year >= 0 && year < first) {
          first = year;
        }
      }
    }
  }
  return first == kNoYear ? -1 : first;
}

std::int32_t CVizadivaAnnualMeansCaboodle::GetYearIndex(std::int32_t unit, std::int32_t year) const {
  const auto& periods = m_aVizadivas[static_cast<std::size_t>(unit)].m_Unit.m_Periods;
  for (std::size_t i = 0; i < periods.size(); ++i) {
    if (periods[i].m_nYear == year) {
      return static_cast<std::int32_t>(i);
    }
  }
  return -1;
}

std::uint64_t CVizadivaAnnualMeansCaboodle::GetYearCount(std::int32_t unit, std::int32_t year) const {
  const std::int32_t index = GetYearIndex(unit, year);
  if (index < 0) {
    return 0;
  }
  const auto& period = m_aVizadivas[static_cast<std::size_t>(unit)].m_Unit.m_Periods[static_cast<std::size_t>(index)];
  return m_aVizadivas[static_cast<std::size_t>(unit)].m_Unit.m_eMeasurementType == ToCode(EMeasurementType::WD)
             ? period.m_StatsDirectional.m_nCount : period.m_Stats.m_nCount;
}

std::optional<float> CVizadivaAnnualMeansCaboodle::GetYearMean(std::int32_t unit, std::int32_t year) const {
  const std::int32_t index = GetYearIndex(unit, year);
  if (index < 0) {
    return std::nullopt;
  }
  const auto& period = m_aVizadivas[static_cast<std::size_t>(unit)].m_Unit.m_Periods[static_cast<std::size_t>(index)];
  return m_aVizadivas[static_cast<std::size_t>(unit)].m_Unit.m_eMeasurementType == ToCode(EMeasurementType::WD)
             ? GetKnownMean(period.m_StatsDirectional) : GetKnownMean(period.m_Stats);
}

}  // namespace aeolyx_engine_lib
