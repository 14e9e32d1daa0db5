#pragma once
// One line per column over calendar time for several columns at once:
// annual means, monthly means and 12-month rolling means, each also divided
// by the column's long-term mean. A period without a record, without data
// or below the result's minimum coverage is a gap. Each rebuild starts
// afresh; the legend column follows the series.

#include "plotting/plot_curvilinear_with_legend.h"

namespace aeolyx_engine_lib {
class CVizadivaAnnualMeansCaboodle;
class CVizadivaMonthlyMeansCaboodle;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotAggregatedAnnualMeans : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotAggregatedAnnualMeans();
  ~CPlotAggregatedAnnualMeans() override;
  void SetData(const aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle& result);
};

class CPlotAggregatedNormalizedAnnualMeans : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotAggregatedNormalizedAnnualMeans();
  ~CPlotAggregatedNormalizedAnnualMeans() override;
  void SetData(const aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle& result);
};

class CPlotAggregatedMonthlyMeans : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotAggregatedMonthlyMeans();
  ~CPlotAggregatedMonthlyMeans() override;
  // With `dataRecovery` each month's data recovery in percent.
  void SetData(const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle& result, bool dataRecovery);
};

class CPlotAggregatedNormalizedMonthlyMeans : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotAggregatedNormalizedMonthlyMeans();
  ~CPlotAggregatedNormalizedMonthlyMeans() override;
  void SetData(const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle& result);
};

class CPlotAggregated12MonthRollingMeans : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotAggregated12MonthRollingMeans();
  ~CPlotAggregated12MonthRollingMeans() override;
  void SetData(const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle& result);
};

class CPlotAggregatedNormalized12MonthRollingMeans : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotAggregatedNormalized12MonthRollingMeans();
  ~CPlotAggregatedNormalized12MonthRollingMeans() override;
  void SetData(const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle& result);
};

}  // namespace ui
