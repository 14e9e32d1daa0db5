#include "ui/analysis/table_catalogue.h"

#include <functional>
#include <utility>

#include "engine/analysis/statistics/base/statistics_by_bin.h"
#include "engine/analysis/statistics/distributions/weibull_parameters_by_sensor_and_month.h"
#include "engine/analysis/statistics/gapfill/vizadiva_wind_speed_stats_for_synthesis.h"
#include "engine/analysis/statistics/periods/vizadiva_momm.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_daily.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_quarterly.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "engine/analysis/statistics/summaries/calibration_history.h"
#include "engine/analysis/statistics/summaries/combined_hws_summary.h"
#include "engine/analysis/statistics/summaries/dataset_summary.h"
#include "engine/analysis/statistics/summaries/monthly_flag_application.h"
#include "engine/analysis/statistics/summaries/monthly_mean_speed_and_dcr.h"
#include "engine/analysis/statistics/summaries/monthly_project_status.h"
#include "engine/analysis/statistics/summaries/sensor_summary.h"
#include "engine/analysis/statistics/summaries/workbook_summary.h"
#include "grids/formatters/bin_and_sector_tables.h"
#include "grids/formatters/calibration_history_table.h"
#include "grids/formatters/combined_hws_summary_table.h"
#include "grids/formatters/dataset_summary_table.h"
#include "grids/formatters/mean_of_monthly_means_table.h"
#include "grids/formatters/met_tower_summary_tables.h"
#include "grids/formatters/monthly_status_tables.h"
#include "grids/formatters/period_statistics_tables.h"
#include "grids/formatters/weibull_by_month_table.h"
#include "grids/formatters/wind_speed_sensor_tables.h"
#include "grids/formatters/workbook_summary_tables.h"

namespace ui {

SFormatterWithVizadivaBase::SFormatterWithVizadivaBase(std::string title, bool bForDataset, bool bForAllDatasets)
    : m_strTitle(std::move(title)), m_bForDataset(bForDataset), m_bForAllDatasets(bForAllDatasets) {}

SFormatterWithVizadivaBase::~SFormatterWithVizadivaBase() = default;

namespace {

// One table type: a fresh unit in its default state and the formatter
// bound to it (the formatter keeps a reference to the unit).
template <class TFormatter, class TUnit>
struct SFormatterWithVizadiva final : SFormatterWithVizadivaBase {
  using FMakeFormatter = std::function<std::shared_ptr<TFormatter>(const TUnit&)>;

  SFormatterWithVizadiva(std::string title, bool bForDataset, bool bForAllDatasets, const FMakeFormatter& make)
      : SFormatterWithVizadivaBase(std::move(title), bForDataset, bForAllDatasets),
        m_pUnit(std::make_shared<TUnit>()),
        m_pFormatter(make(*m_pUnit)) {}

  std::shared_ptr<aeolyx_engine_lib::CVizadivaDiscerning> GetVizadiva() const override { return m_pUnit; }
  std::shared_ptr<CGridFormatter> GetFormatter() const override { return m_pFormatter; }

  std::shared_ptr<TUnit> m_pUnit;
  std::shared_ptr<TFormatter> m_pFormatter;
};

enum EOffered { DATASET, ALL, BOTH };

template <class TFormatter, class TUnit>
std::shared_ptr<SFormatterWithVizadivaBase> Entry(
    const char* szTitle, EOffered offered,
    const typename SFormatterWithVizadiva<TFormatter, TUnit>::FMakeFormatter& make =
        [](const TUnit& unit) { return std::make_shared<TFormatter>(unit); }) {
  return std::make_shared<SFormatterWithVizadiva<TFormatter, TUnit>>(szTitle, offered != ALL, offered != DATASET,
                                                                      make);
}

template <class TFormatter, class TUnit>
std::shared_ptr<SFormatterWithVizadivaBase> StatusEntry(const char* szTitle, bool bLegend) {
  return Entry<TFormatter, TUnit>(szTitle, ALL, [bLegend](const TUnit& unit) {
    return std::make_shared<TFormatter>(unit, bLegend);
  });
}

}  // namespace

std::vector<std::shared_ptr<SFormatterWithVizadivaBase>> MakeTableCatalogue() {
  using namespace aeolyx_engine_lib;
  return {
      Entry<CGridFormatterWorkbookSummary, CVizadivaWorkbookSummary>("Workbook Summary", BOTH),
      Entry<CGridFormatterWRADatasetsSummary, CVizadivaWRADatasetsSummary>("WRA Datasets Summary", BOTH),
      StatusEntry<CGridFormatterMonthlyProjectStatus, CVizadivaMonthlyProjectStatus>("Monthly Project Status",
                                                                                     false),
      StatusEntry<CGridFormatterMonthlyProjectStatus, CVizadivaMonthlyProjectStatus>(
          "Monthly Project Status Legend", true),
      Entry<CGridFormatterMonthlyMeanSpeedAndDCR, CVizadivaMonthlyMeanSpeedAndDCR>("Monthly Speed and DCR", ALL),
      Entry<CGridFormatterMonthlyFlagApplication, CVizadivaMonthlyFlagApplication>("Monthly Flag Application",
                                                                                   ALL),
      Entry<CGridFormatterDatasetSummary, CVizadivaDatasetSummary>("Dataset Summary", DATASET),
      Entry<CGridFormatterCalibrationHistory, CVizadivaCalibrationHistory>("Calibration History", DATASET),
      Entry<CGridFormatterCombinedHWSSummary, CVizadivaCombinedHWSSummary>("Combined Speed Sensor Summary",
                                                                           DATASET),
      Entry<CGridFormatterMetTowerSummaryStats, CVizadivaSensorSummary>("Met Tower Summary Statistics", DATASET),
      Entry<CGridFormatterMetTowerSensorSummary, CVizadivaSensorSummary>("Met Tower Sensor Summary", DATASET),
      Entry<CGridFormatterPeriodStatsDaily, CVizadivaPeriodStatsDaily>("Daily Statistics", DATASET),
      Entry<CGridFormatterPeriodStatsMonthly, CVizadivaPeriodStatsMonthly>("Monthly Statistics", DATASET),
      Entry<CGridFormatterPeriodStatsQuarterly, CVizadivaPeriodStatsQuarterly>("Quarterly Statistics", DATASET),
      Entry<CGridFormatterPeriodStatsAnnual, CVizadivaPeriodStatsAnnual>("Annual Statistics", DATASET),
      Entry<CGridFormatterStatisticsBySector, CVizadivaStatisticsBySector>("Directional Statistics", DATASET),
      Entry<CGridFormatterStatisticsByBin, CVizadivaStatisticsByBin>("Statistics by Bin", BOTH),
      Entry<CGridFormatterWeibullParametersBySensorAndMonth, CVizadivaWeibullParametersBySensorAndMonth>(
          "Weibull Statistics by Month", DATASET),
      Entry<CGridFormatterMoMM, CVizadivaMoMM>("Mean of Monthly Means", DATASET),
      Entry<CGridFormatterWindSpeedStatsForSynthesis, CVizadivaWindSpeedStatsForSynthesis>(
          "Wind Speed Statistics for Synthesis", DATASET),
  };
}

}  // namespace ui
