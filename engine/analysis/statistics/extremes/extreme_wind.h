#pragma once
// The extreme-wind analysis of one horizontal wind-speed column: the
// observed peak with its time and direction, the Weibull fit of the gusts,
// the periodic-maxima, independent-storm and EWTS II estimates of the
// 50-year speed (on the mean speeds or on the gusts of the linked maximum
// column), the table of those speeds in m/s, and a proposed storm threshold
// that gives twenty storms a year. Behind the extreme-wind window, the
// site-suitability window and the reports.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/extremes/extreme_wind_ewts.h"
#include "engine/analysis/statistics/extremes/extreme_wind_mis.h"
#include "engine/analysis/statistics/extremes/extreme_wind_pm.h"
#include "engine/analysis/statistics/extremes/extreme_wind_settings.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CDataColumn;

// The outcome of a storm-threshold search.
struct SStormThresholdProposal {
  enum EStatus : std::int32_t { FOUND = 0, TOO_MANY_STORMS = 2, TOO_FEW_STORMS = 3, NO_SETTINGS = 4 };

  std::int32_t m_eStatus = NO_SETTINGS;
  float m_fThreshold = -1.0f;  // m/s, one decimal
};

class CVizadivaExtremeWind : public CVizadiva, public CVizadivaUnitBase {
 public:
  static constexpr float kStormsPerYear = 20.0f;
  static constexpr float kReturnPeriodYears = 50.0f;

  CVizadivaExtremeWind();
  // Deep: the settings copy, the methods and the results are duplicated.
  CVizadivaExtremeWind(const CVizadivaExtremeWind&) = default;
  CVizadivaExtremeWind& operator=(const CVizadivaExtremeWind&) = default;
  ~CVizadivaExtremeWind() override;

  // Everything below for the settings. With the settings of the last run
  // and no change to the workbook's data since (the dirty flag clear and
  // its data stamp the same) it returns at once. False, holding no result
  // (those of the last run belong to other settings), when the column is
  // missing or its frame on the filter's grid has not been made.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettingsExtremeWind& settings);
  // The unit holds the results of these settings on the workbook's data as
  // it stands: Generate would return at once.
  bool HoldsResultsFor(const CWorkbook& workbook, const CVizadivaSettingsExtremeWind& settings) const;
  // The storm threshold (m/s) at which the last run's column gives twenty
  // storms a year, searched between a quarter and two thirds of the way
  // from the mean to the largest speed and widened up to five times at
  // either end. Safe to run beside other searches on the same workbook.
  SStormThresholdProposal FindRecommendedStormThreshold(const CWorkbook& workbook) const;

  std::optional<CVizadivaSettingsExtremeWind> m_pSettings;  // of the last run
  CStatsDataColumn m_statsSpeed;   // m/s, with its Weibull fit
  CStatsDataColumn m_statsGusts;   // only the Weibull fit of the gust column (scale in m/s)
  CStatsDataColumn m_statsParent;  // handed to the methods: the gusts' in gusts mode
  float m_fPeakSpeed = 0.0f;       // m/s; -1 after a run without values
  float m_fPeakDirection = 0.0f;   // degrees; -999999 without a direction
  CDateRange m_drPeakInterval;
  CVizadivaExtremeWindPM m_pm;
  CVizadivaExtremeWindMIS m_mis;
  CVizadivaExtremeWindEWTS m_ewts;
  CVizadivaExtremeWindResults m_results;
  std::int64_t m_nDecimalsSpeed = 0;
  std::int64_t m_nDecimalsDirection = 0;

 private:
  std::vector<std::int64_t> m_anDataStamp;  // the workbook's data at the last run
  void ClearResults();
  void FindPeak(const CWorkbook& workbook, const CDataColumn& column);
  void FitGusts(const CWorkbook& workbook, const CDataColumn& column);
  void FillResults(const CDataColumn& column);
};

}  // namespace aeolyx_engine_lib
