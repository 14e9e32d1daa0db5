/*
 * Builds the list of tables a user can choose from, each entry tying a title to a statistics unit
 * and to the formatter that presents that unit. MakeTableCatalogue reads the preferences, then
 * creates the entries through three helpers: Entry for a single table, StatusEntry for one with a
 * legend switch, and AddFamily for five tables that differ only in their statistic. Each entry
 * owns a unit of its own, even where two entries use the same unit type. The units start in their
 * default state; a caller reaches unit and formatter through the base type, and both refer to the
 * same object.
 */
#include "ui/analysis/table_catalogue.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/analysis/statistics/base/statistics_by_bin.h"
#include "engine/analysis/statistics/distributions/weibull_parameters_by_sensor_and_month.h"
#include "engine/analysis/statistics/gapfill/vizadiva_wind_speed_stats_for_synthesis.h"
#include "engine/analysis/statistics/periods/statistics_by_data_column_and_month.h"
#include "engine/analysis/statistics/periods/vizadiva_momm.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_daily.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_quarterly.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector_over_time.h"
#include "engine/analysis/statistics/summaries/calibration_history.h"
#include "engine/analysis/statistics/summaries/combined_hws_summary.h"
#include "engine/analysis/statistics/summaries/data_channel_summary.h"
#include "engine/analysis/statistics/summaries/data_columns_summary.h"
#include "engine/analysis/statistics/summaries/dataset_summary.h"
#include "engine/analysis/statistics/summaries/environmental_summary.h"
#include "engine/analysis/statistics/summaries/kestran_env_summary_by_month.h"
#include "engine/analysis/statistics/summaries/kestran_mean_by_month.h"
#include "engine/analysis/statistics/summaries/kestran_min_mean_max_speed.h"
#include "engine/analysis/statistics/summaries/kestran_min_mean_max_speed_by_month.h"
#include "engine/analysis/statistics/summaries/monthly_flag_application.h"
#include "engine/analysis/statistics/summaries/monthly_mean_speed_and_dcr.h"
#include "engine/analysis/statistics/summaries/monthly_project_status.h"
#include "engine/analysis/statistics/summaries/sensor_summary.h"
#include "engine/analysis/statistics/summaries/wind_speed_sensor_summary.h"
#include "engine/analysis/statistics/summaries/workbook_statistical_summary.h"
#include "engine/analysis/statistics/summaries/workbook_summary.h"
#include "engine/analysis/statistics/time/statistics_by_year_and_month.h"
#include "engine/analysis/statistics/time/vizadiva_statistics_by_hour_of_day.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "grids/formatters/bin_and_sector_tables.h"
#include "grids/formatters/calibration_history_table.h"
#include "grids/formatters/column_summary_tables.h"
#include "grids/formatters/combined_hws_summary_table.h"
#include "grids/formatters/dataset_summary_table.h"
#include "grids/formatters/kestran_monthly_tables.h"
#include "grids/formatters/kestran_speed_tables.h"
#include "grids/formatters/mean_of_monthly_means_table.h"
#include "grids/formatters/met_tower_summary_tables.h"
#include "grids/formatters/monthly_status_tables.h"
#include "grids/formatters/period_statistics_tables.h"
#include "grids/formatters/single_statistic_tables.h"
#include "grids/formatters/statistics_by_division_tables.h"
#include "grids/formatters/weibull_by_month_table.h"
#include "grids/formatters/wind_speed_sensor_tables.h"
#include "grids/formatters/workbook_statistical_summary_table.h"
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

  // The maker runs once, here, and is not kept. Whatever it captured, preferences included, is
  // fixed in the formatter from then on.
  SFormatterWithVizadiva(std::string title, bool bForDataset, bool bForAllDatasets, const FMakeFormatter& make)
      : SFormatterWithVizadivaBase(std::move(title), bForDataset, bForAllDatasets),
        m_pUnit(std::make_shared<TUnit>()),
        m_pFormatter(make(*m_pUnit)) {}

  // Hands out the very unit that the formatter is bound to, and a modifiable one although the
  // method is const, so results calculated into it are what the formatter reads.
  std::shared_ptr<aeolyx_engine_lib::CVizadivaDiscerning> GetVizadiva() const override { return m_pUnit; }
  // The returned pointer keeps the formatter alive but not the unit it refers to, so a caller must
  // also hold the entry or the unit for as long as it uses the formatter.
  std::shared_ptr<CGridFormatter> GetFormatter() const override { return m_pFormatter; }

  // Must stay declared before m_pFormatter. Members are built in declaration order and the
  // formatter is made from *m_pUnit; in the other order the maker would dereference a pointer not
  // yet built. The unit is also destroyed after the formatter for the same reason.
  std::shared_ptr<TUnit> m_pUnit;
  std::shared_ptr<TFormatter> m_pFormatter;
};

// Where a table is offered: for a single dataset, for all datasets together, or for both. Entry
// turns the value into the two flags of the base type.
enum EOffered { DATASET, ALL, BOTH };

// Makes one catalogue entry. The default maker suits a formatter that can be built from the unit
// alone; since a default argument is only instantiated when used, a formatter without such a
// constructor compiles as long as its entry passes a maker.
template <class TFormatter, class TUnit>
std::shared_ptr<SFormatterWithVizadivaBase> Entry(
    const char* szTitle, EOffered offered,
    const typename SFormatterWithVizadiva<TFormatter, TUnit>::FMakeFormatter& make =
        [](const TUnit& unit) { return std::make_shared<TFormatter>(unit); }) {
  // Each flag is on unless the value names the other case alone: DATASET gives true and false, ALL
  // gives false and true, BOTH gives true twice.
  return std::make_shared<SFormatterWithVizadiva<TFormatter, TUnit>>(szTitle, offered != ALL, offered != DATASET,
                                                                      make);
}

// For the formatters that present either the status table or its legend, as bLegend says. Such
// tables are offered for all datasets only.
template <class TFormatter, class TUnit>
std::shared_ptr<SFormatterWithVizadivaBase> StatusEntry(const char* szTitle, bool bLegend) {
  return Entry<TFormatter, TUnit>(szTitle, ALL, [bLegend](const TUnit& unit) {
    return std::make_shared<TFormatter>(unit, bLegend);
  });
}

// The five tables of a statistics family, one per statistic code, for one
// dataset; TFormatter takes the unit and the code, or the code alone and
// then the unit.
template <class TFormatter, class TUnit>
void AddFamily(std::vector<std::shared_ptr<SFormatterWithVizadivaBase>>& catalogue, const std::string& by) {
  // The code goes to the formatter as it stands and the text only into the title, so the two must
  // be kept together. The codes are not consecutive: there is no entry for 1.
  static const std::pair<const char*, std::int32_t> kStatistics[] = {
      {"Occurrences", 0}, {"Mean", 2}, {"Min.", 3}, {"Max.", 4}, {"Std. Dev.", 5}};
  for (const auto& [szStatistic, nCode] : kStatistics) {
    // A plain variable for the lambda to capture, as structured bindings could not be captured
    // before C++20.
    const std::int32_t nStatistic = nCode;
    // Mean with "Year and Month" becomes "Mean by Year and Month". The joined string is a
    // temporary, which is enough because the entry copies the title before the statement ends.
    catalogue.push_back(Entry<TFormatter, TUnit>((std::string(szStatistic) + " by " + by).c_str(), DATASET,
                                                 [nStatistic](const TUnit& unit) {
                                                   // The constructor is chosen at compile time and the
                                                   // first match wins: code and unit, then the code
                                                   // alone, else unit and code. Only the chosen branch
                                                   // is instantiated, so a formatter needs just one of
                                                   // the three. One that accepts both of the first two
                                                   // forms gets the unit in its constructor.
                                                   if constexpr (std::is_constructible_v<TFormatter, std::int32_t,
                                                                                         const TUnit&>) {
                                                     return std::make_shared<TFormatter>(nStatistic, unit);
                                                   } else if constexpr (std::is_constructible_v<TFormatter,
                                                                                                std::int32_t>) {
                                                     // One column, headed by the unit's own label.
                                                     auto pFormatter = std::make_shared<TFormatter>(nStatistic);
                                                     pFormatter->AddUnit(unit, QString());
                                                     return pFormatter;
                                                   } else {
                                                     return std::make_shared<TFormatter>(unit, nStatistic);
                                                   }
                                                 }));
  }
}

}  // namespace

// Each call makes new units and formatters, so two callers share no results. The order of the list
// is the order in which the entries are added here.
std::vector<std::shared_ptr<SFormatterWithVizadivaBase>> MakeTableCatalogue() {
  using namespace aeolyx_engine_lib;
  // Read once: changes reach only windows opened afterwards.
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  // This and the two values below are captured by copy in the makers, which run while the list is
  // being built; nothing refers back to these locals afterwards.
  const bool bMoMM = preferences.GetMoMMUseFractionalCompletenessFactors();
  const std::int32_t nSpeedDecimals = preferences.GetDecimalsHWS();
  const std::int32_t nRecoveryDecimals = preferences.GetDecimalsDRR();
  std::vector<std::shared_ptr<SFormatterWithVizadivaBase>> catalogue{
      Entry<CGridFormatterWorkbookSummary, CVizadivaWorkbookSummary>("Workbook Summary", BOTH),
      Entry<CGridFormatterWorkbookStatisticalSummary, CVizadivaWorkbookStatisticalSummary>(
          "Workbook Statistical Summary", BOTH),
      Entry<CGridFormatterWRADatasetsSummary, CVizadivaWRADatasetsSummary>("WRA Datasets Summary", BOTH),
      StatusEntry<CGridFormatterMonthlyProjectStatus, CVizadivaMonthlyProjectStatus>("Monthly Project Status",
                                                                                     false),
      StatusEntry<CGridFormatterMonthlyProjectStatus, CVizadivaMonthlyProjectStatus>(
          "Monthly Project Status Legend", true),
      Entry<CGridFormatterMonthlyMeanSpeedAndDCR, CVizadivaMonthlyMeanSpeedAndDCR>("Monthly Speed and DCR", ALL),
      Entry<CGridFormatterMonthlyFlagApplication, CVizadivaMonthlyFlagApplication>("Monthly Flag Application",
                                                                                   ALL),
      Entry<CGridFormatterDatasetSummary, CVizadivaDatasetSummary>("Dataset Summary", DATASET),
      Entry<CGridFormatterDataChannelSummary, CVizadivaDataChannelSummary>(
          "Data Channel Summary", DATASET,
          [=](const auto& unit) { return std::make_shared<CGridFormatterDataChannelSummary>(unit, true, bMoMM); }),
      Entry<CGridFormatterDataColumns, CVizadivaDataColumns>(
          "Data Columns", DATASET,
          [=](const auto& unit) { return std::make_shared<CGridFormatterDataColumns>(unit, true, bMoMM); }),
      Entry<CGridFormatterCalibrationHistory, CVizadivaCalibrationHistory>("Calibration History", DATASET),
      Entry<CGridFormatterEnvironmentalSummary, CVizadivaEnvironmentalSummary>(
          "Environmental Summary", DATASET,
          [=](const auto& unit) { return std::make_shared<CGridFormatterEnvironmentalSummary>(unit, true, bMoMM); }),
      Entry<CGridFormatterKestranEnvSummaryByMonth, CVizadivaKESTRANEnvSummaryByMonth>(
          "Environmental Summary by Month", DATASET,
          [=](const auto& unit) { return std::make_shared<CGridFormatterKestranEnvSummaryByMonth>(unit, bMoMM); }),
      Entry<CGridFormatterWindSpeedSensorSummary, CVizadivaWindSpeedSensorSummary>(
          "Wind Speed Sensor Summary", BOTH,
          [=](const auto& unit) { return std::make_shared<CGridFormatterWindSpeedSensorSummary>(unit, bMoMM); }),
      Entry<CGridFormatterCombinedHWSSummary, CVizadivaCombinedHWSSummary>("Combined Speed Sensor Summary",
                                                                           DATASET),
      Entry<CGridFormatterMetTowerSummaryStats, CVizadivaSensorSummary>("Met Tower Summary Statistics", DATASET),
      Entry<CGridFormatterMetTowerSensorSummary, CVizadivaSensorSummary>("Met Tower Sensor Summary", DATASET),
      Entry<CGridFormatterPeriodStatsDaily, CVizadivaPeriodStatsDaily>("Daily Statistics", DATASET),
      Entry<CGridFormatterPeriodStatsMonthly, CVizadivaPeriodStatsMonthly>("Monthly Statistics", DATASET),
      Entry<CGridFormatterPeriodStatsQuarterly, CVizadivaPeriodStatsQuarterly>("Quarterly Statistics", DATASET),
      Entry<CGridFormatterPeriodStatsAnnual, CVizadivaPeriodStatsAnnual>("Annual Statistics", DATASET),
      Entry<CGridFormatterStatisticsBySector, CVizadivaStatisticsBySector>(
          "Directional Statistics", DATASET,
          [sectorLabels = preferences.GetSectorLabelSettings()](const auto& unit) {
            auto pFormatter = std::make_shared<CGridFormatterStatisticsBySector>(unit);
            // The label settings are no constructor argument, so they are set after construction,
            // before the entry hands the formatter out.
            pFormatter->m_sectorLabelOptions = sectorLabels;
            return pFormatter;
          }),
      Entry<CGridFormatterKestranMeanByMonth, CVizadivaKestranMeanByMonth>(
          "Mean by Month of Dataset", DATASET,
          [=](const auto& unit) {
            // This formatter takes a number where the others take the preference itself: 2 when it
            // is on and 3 when it is off.
            return std::make_shared<CGridFormatterKestranMeanByMonth>(unit, 1, nRecoveryDecimals, bMoMM ? 2 : 3);
          }),
      Entry<CGridFormatterKestranMinMeanMaxSpeed, CVizadivaKESTRANMinMeanMaxSpeed>(
          "Min Mean Max Speed", DATASET,
          [=](const auto& unit) {
            // "Max Speed" further down uses the same unit type with another formatter, but has a
            // unit of its own, so calculating one table does not fill the other.
            return std::make_shared<CGridFormatterKestranMinMeanMaxSpeed>(unit, nSpeedDecimals, bMoMM);
          }),
      Entry<CGridFormatterKestranMinMeanMaxSpeedByMonth, CVizadivaKESTRANMinMeanMaxSpeedByMonth>(
          "Min Mean Max by Month", DATASET,
          [=](const auto& unit) {
            return std::make_shared<CGridFormatterKestranMinMeanMaxSpeedByMonth>(unit, bMoMM);
          }),
      Entry<CGridFormatterKestranMaxSpeed, CVizadivaKESTRANMinMeanMaxSpeed>(
          "Max Speed", DATASET,
          [=](const auto& unit) { return std::make_shared<CGridFormatterKestranMaxSpeed>(unit, 1, nSpeedDecimals); })};
  // Each of these calls adds five entries, so the six families make 30, all offered for a single
  // dataset only.
  AddFamily<CGridFormatterStatisticsByMonthAndHourOfDay, CVizadivaStatisticsByMonthAndHourOfDay>(
      catalogue, "Month and Hour of Day [12 x 24]");
  AddFamily<CGridFormatterStatisticsByDayOfYearAndHourOfDay, CVizadivaStatisticsByDayOfYearAndHourOfDay>(
      catalogue, "Day of Year and Hour [365 x 24]");
  // The same unit type as the family before it; only the formatter differs. It lists the year in
  // one column, and 365 days of 24 hours make the 8760 rows of the title.
  AddFamily<CGridFormatterStatisticsByHourOfYear, CVizadivaStatisticsByDayOfYearAndHourOfDay>(
      catalogue, "Hour of Year [8760 x 1]");
  AddFamily<CGridFormatterStatisticsByYearAndMonth, CVizadivaStatisticsByYearAndMonth>(catalogue, "Year and Month");
  AddFamily<CGridFormatterStatisticsByDataColumnAndMonth, CVizadivaStatisticsByDataColumnAndMonth>(catalogue,
                                                                                                   "Month");
  AddFamily<CGridFormatterStatisticsBySectorAndYear, CVizadivaStatisticsBySectorAndYear>(catalogue,
                                                                                         "Sector and Year");
  // An explicit vector and not a bare braced list: the elements of an initializer list are const,
  // so the move below would silently copy. The temporary vector lives until the loop ends.
  for (auto& pEntry : std::vector<std::shared_ptr<SFormatterWithVizadivaBase>>{
      Entry<CGridFormatterStatisticsByBin, CVizadivaStatisticsByBin>("Statistics by Bin", BOTH),
      Entry<CGridFormatterWeibullParametersBySensorAndMonth, CVizadivaWeibullParametersBySensorAndMonth>(
          "Weibull Statistics by Month", DATASET),
      Entry<CGridFormatterMoMM, CVizadivaMoMM>("Mean of Monthly Means", DATASET),
      Entry<CGridFormatterWindSpeedStatsForSynthesis, CVizadivaWindSpeedStatsForSynthesis>(
          "Wind Speed Statistics for Synthesis", DATASET)}) {
    catalogue.push_back(std::move(pEntry));
  }
  // 26 entries from the first list, 30 from the families and 4 from the loop: 60 in all.
  return catalogue;
}

}  // namespace ui
