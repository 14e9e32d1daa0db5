#pragma once
// The annual means of every chosen column of one type across datasets:
// per column the statistics of each calendar year, the annual means with
// years of too little coverage blanked, and the trend tests on them. The
// long-term patterns window and the report read it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/statistics/longterm/vizadiva_trend_tests.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;
class CWorkbook;

struct SAnnualMeansVizadiva {
  SAnnualMeansVizadiva();

  CVizadivaPeriodStatsAnnual m_Unit;
  std::string m_sLabel;        // with the frame's name when several datasets take part
  std::string m_sDatasetName;  // the dataset's file name
  std::int32_t m_iColor = 0;
  CVizadivaTrendTests m_TrendTests;  // x the years, y the annual means
};

class CVizadivaAnnualMeansCaboodle : public callbacks::CCallbackTransmitter {
 public:
  ~CVizadivaAnnualMeansCaboodle() override;

  // One record per selected column, in dataset order and within a dataset
  // in column order. False only for an empty dataset list.
  bool GenerateVizadivas(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs,
                         const CFilterCriteria& filter, std::int32_t columnType, bool primaryOnly);

  // The smallest year at period position i over the units; -1 when none.
  std::int32_t GetFirstYear(std::int32_t position) const;
  // Of unit r (which must exist); -1, 0 and no mean for a year it lacks, no
  // mean either for a year of none made. Circular figures for directions.
  std::int32_t GetYearIndex(std::int32_t unit, std::int32_t year) const;
  std::uint64_t GetYearCount(std::int32_t unit, std::int32_t year) const;
  std::optional<float> GetYearMean(std::int32_t unit, std::int32_t year) const;

  std::int32_t m_eColumnType = 0;
  std::vector<SAnnualMeansVizadiva> m_aVizadivas;
  std::string m_sUnits;
  CDateRange m_DateRange;
  float m_fMinDataCoverage = 0.0f;  // percent
  std::string m_sDescription;       // caption for plot titles
};

}  // namespace aeolyx_engine_lib
