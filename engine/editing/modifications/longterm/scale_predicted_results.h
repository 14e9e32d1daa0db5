#pragma once
// What the scale dialog shows of the scaled on-site data: the predicted
// speed and temperature statistics and monthly profiles after the scale
// settings.

#include "engine/analysis/statistics/time/single_monthly_profile.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CDataFrameStats;
class CDatasetScaleSettings;

class CDataFrameScalePredictedResults {
 public:
  CDataFrameScalePredictedResults() = default;
  CDataFrameScalePredictedResults(const CDataFrameScalePredictedResults&) = default;
  CDataFrameScalePredictedResults& operator=(const CDataFrameScalePredictedResults&) = default;
  virtual ~CDataFrameScalePredictedResults();

  CStatsDataColumn m_speedStats;
  CVizadivaSingleMonthlyProfile m_speedMonthly;
  CStatsDataColumn m_temperatureStats;
  CVizadivaSingleMonthlyProfile m_temperatureMonthly;
};

// The predicted figures after each quantity's scaling, applied as the
// scale-and-offset modification applies it (offset + value x scale): one
// pair for the statistics and every month, or month m's pair for month m
// with the overall figures taken again from the months. A monthly table
// without twelve pairs scales nothing. Temperatures are scaled in kelvin,
// as the modification scales them, and end in the predicted statistics'
// unit.
CDataFrameScalePredictedResults MakeScalePredictedResults(const CDataFrameStats& predicted,
                                                          const CDatasetScaleSettings& settings);

}  // namespace aeolyx_engine_lib
