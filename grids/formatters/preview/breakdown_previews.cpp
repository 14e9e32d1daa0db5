/*
 * Fills a registry with titled preview tables, pairing each title with a function that calculates
 * a statistic from a workbook and one dataset and wraps it in a grid formatter. For the makers
 * written out here, registration stores only the title and a lambda; the calculation runs when the
 * table's m_fnMake is called. The lambda derives its settings from the dataset, runs the
 * calculation and returns an instance. Where the outcome is tested, the formatter is handed over
 * only on success, so a null m_pFormatter means the dataset gives no table. A shared unit that a
 * formatter was built from travels in the same instance.
 */
#include <memory>

#include "engine/analysis/statistics/base/statistics_by_two_bins.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin_by_time.h"
#include "engine/analysis/statistics/longterm/by_year_units.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector.h"
#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector_caboodle.h"
#include "engine/analysis/statistics/sectors/statistics_by_bin_and_direction.h"
#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector.h"
#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector_and_month.h"
#include "engine/analysis/statistics/periods/statistics_by_data_column_and_month.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector_over_time.h"
#include "engine/analysis/statistics/gapfill/vizadiva_wind_speed_stats_for_synthesis.h"
#include "engine/analysis/statistics/summaries/dataset_summary.h"
#include "engine/analysis/statistics/summaries/kestran_env_summary_by_month.h"
#include "engine/analysis/statistics/summaries/kestran_mean_by_month.h"
#include "engine/analysis/statistics/summaries/kestran_min_mean_max_speed.h"
#include "engine/analysis/statistics/summaries/kestran_min_mean_max_speed_by_month.h"
#include "engine/analysis/statistics/summaries/wind_speed_sensor_summary.h"
#include "engine/analysis/statistics/summaries/workbook_statistical_summary.h"
#include "engine/analysis/statistics/time/statistics_by_year_and_month.h"
#include "engine/analysis/statistics/time/vizadiva_statistics_by_hour_of_day.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/dataset_summary_table.h"
#include "grids/formatters/energy_by_sector_tables.h"
#include "grids/formatters/frequency_tables.h"
#include "grids/formatters/kestran_monthly_tables.h"
#include "grids/formatters/kestran_speed_tables.h"
#include "grids/formatters/preview/preview_table_maker.h"
#include "grids/formatters/preview/preview_tables.h"
#include "grids/formatters/single_statistic_tables.h"
#include "grids/formatters/statistics_by_bins_tables.h"
#include "grids/formatters/statistics_by_division_tables.h"
#include "grids/formatters/wind_speed_sensor_tables.h"
#include "grids/formatters/workbook_statistical_summary_table.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui::preview {
namespace {

using EStatistic = CGridFormatterStatisticsBase::EStatistic;

// The primary speed's mean by hour of the year, titled by its column.
SPreviewTable MakeHourOfYearPreview() {
  // The 8760 rows in the title are 365 days x 24 hours. The unit is the same type that feeds the
  // day-of-year and hour table, so both previews rest on one calculation and differ only in the
  // formatter laid over it.
  return {QStringLiteral("Mean by Hour of Year [8760 x 1]"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            // The unit is held by shared pointer because the instance takes it along with the
            // formatter and keeps it alive after the lambda has returned.
            auto pUnit = std::make_shared<aeolyx_engine_lib::CVizadivaStatisticsByDayOfYearAndHourOfDay>();
            SPreviewTableInstance instance;
            // On failure the instance goes back as it was constructed, with neither formatter nor
            // unit. On success the formatter must take its data from *pUnit before pUnit is moved
            // into the instance, since the move leaves the local pointer null.
            if (pUnit->Generate(workbook, aeolyx_engine_lib::CVizadivaSettings(dataset))) {
              auto pFormatter = std::make_unique<CGridFormatterStatisticsByHourOfYear>(EStatistic::MEAN);
              pFormatter->AddUnit(*pUnit, QString());
              instance.m_pFormatter = std::move(pFormatter);
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

// The Tables window's sector-and-year table names its column.
SPreviewTable MakeSectorAndYearPreview() {
  return {QStringLiteral("Mean by Sector and Year"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            auto pUnit = std::make_shared<aeolyx_engine_lib::CVizadivaStatisticsBySectorAndYear>();
            SPreviewTableInstance instance;
            if (pUnit->Generate(workbook, aeolyx_engine_lib::CVizadivaSettings(dataset))) {
              auto pFormatter = std::make_unique<CGridFormatterStatisticsBySectorAndYear>(*pUnit, EStatistic::MEAN);
              // The flag is a public field and not a constructor argument, so it is set while the
              // formatter is still held under its concrete type. After the move into the instance
              // this code no longer has a pointer to it.
              pFormatter->m_bIncludeColumnName = true;
              instance.m_pFormatter = std::move(pFormatter);
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

// The wind-rose window's sector tables of the primary speed by the primary
// direction: `fill` adds the columns to the table, false when the
// dataset's division gives none.
template <class TFormatter, class TFill>
SPreviewTable MakeSectorPreview(const char* title, std::int32_t statistic, TFill fill) {
  // The lambda outlives this call inside the returned table, so it captures the statistic and the
  // fill function by value. The title is turned into a QString at once, and the raw pointer isn't
  // kept.
  return {QString::fromUtf8(title), [statistic, fill](const aeolyx_engine_lib::CWorkbook& workbook,
                                                      const aeolyx_engine_lib::CDataset& dataset) {
            const aeolyx_engine_lib::CVizadivaSettings settings(dataset);
            // The formatter has to exist before the calculation here, the reverse of the makers
            // that build it from a finished unit, because fill writes its columns into it. If fill
            // returns false the half-made formatter is destroyed with the local pointer and the
            // instance stays empty.
            auto pFormatter = std::make_unique<TFormatter>(statistic);
            SPreviewTableInstance instance;
            if (fill(workbook, settings, *pFormatter)) {
              instance.m_pFormatter = std::move(pFormatter);
            }
            return instance;
          }};
}

// Serves as the fill step of MakeSectorPreview. The unit is a local that ends with the call, so
// the instances made this way carry a formatter but no m_pUnit.
bool AddPrimarySpeedBySector(const aeolyx_engine_lib::CWorkbook& workbook,
                             const aeolyx_engine_lib::CVizadivaSettings& settings,
                             CGridFormatterSingleStatisticBySector& formatter) {
  aeolyx_engine_lib::CVizadivaStatisticsBySector unit;
  // The && keeps the order: AddUnit runs, and the unit's column name is read, only after Generate
  // has succeeded. False from either step means no table.
  return unit.Generate(workbook, settings) && formatter.AddUnit(unit, utilities::ToCString(unit.m_idColumn));
}

// Fill step for the sector-and-month table. The month columns are added in one call, where the
// plain sector table adds a single named unit.
bool AddPrimarySpeedBySectorAndMonth(const aeolyx_engine_lib::CWorkbook& workbook,
                                     const aeolyx_engine_lib::CVizadivaSettings& settings,
                                     CGridFormatterStatisticsBySectorAndMonth& formatter) {
  aeolyx_engine_lib::CVizadivaStatisticsBySectorAndMonth unit;
  // This overload takes the settings piece by piece, the speed column before the direction column.
  // Both come from settings fields named by a key, so take care to keep their order when editing.
  // The outcome isn't read here; whether there is a table rests on what AddUnitsByMonth returns.
  unit.Generate(workbook, settings.m_FilterCriteria, settings.m_kValueColumn, settings.m_kWDColumn,
                settings.m_iSectors);
  return formatter.AddUnitsByMonth(unit);
}

// Fill step for the sector-and-hour table, with the same flow as the monthly one: generate from
// the separate settings, then let the result of AddUnitsByHour decide whether the preview has a
// table.
bool AddPrimarySpeedBySectorAndHour(const aeolyx_engine_lib::CWorkbook& workbook,
                                    const aeolyx_engine_lib::CVizadivaSettings& settings,
                                    CGridFormatterStatisticsBySectorAndHour& formatter) {
  aeolyx_engine_lib::CVizadivaStatisticsBySectorAndHour unit;
  unit.Generate(workbook, settings.m_FilterCriteria, settings.m_kValueColumn, settings.m_kWDColumn,
                settings.m_iSectors);
  return formatter.AddUnitsByHour(unit);
}

// The year-and-month table takes its statistic first.
SPreviewTable MakeYearAndMonthPreview() {
  return {QStringLiteral("Std. Dev. by Year and Month"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            auto pUnit = std::make_shared<aeolyx_engine_lib::CVizadivaStatisticsByYearAndMonth>();
            SPreviewTableInstance instance;
            if (pUnit->Generate(workbook, aeolyx_engine_lib::CVizadivaSettings(dataset))) {
              // The formatter is built from *pUnit first and the unit moved afterwards; in the
              // other order the dereference would hit a null pointer.
              instance.m_pFormatter =
                  std::make_unique<CGridFormatterStatisticsByYearAndMonth>(EStatistic::STANDARD_DEVIATION, *pUnit);
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

// The primary speed's bins against the primary direction's.
SPreviewTable MakeTwoBinsPreview() {
  return {QStringLiteral("Speed and Direction Bins"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            aeolyx_engine_lib::CVizadivaSettings settings(dataset);
            // The settings are a non-const local so that the second bin column can be pointed at
            // the direction column. This has to happen before Generate, which receives the
            // settings as they stand at that moment. Only this copy changes, so the other
            // previews, which build their own settings, are unaffected.
            settings.m_kSecondBinColumn = settings.m_kWDColumn;
            auto pUnit = std::make_shared<aeolyx_engine_lib::CVizadivaStatisticsByTwoBins>();
            SPreviewTableInstance instance;
            if (pUnit->Generate(workbook, settings)) {
              instance.m_pFormatter =
                  std::make_unique<CGridFormatterStatisticsByTwoBins>(*pUnit, CGridFormatterStatisticsByTwoBins::FREQUENCY);
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

// The primary speed's distribution, its edges with the decimals they need.
SPreviewTable MakeFrequencyByBinPreview() {
  return {QStringLiteral("Frequency by Bin"),
          [](const aeolyx_engine_lib::CWorkbook& /*workbook*/, const aeolyx_engine_lib::CDataset& dataset) {
            const aeolyx_engine_lib::CVizadivaSettings settings(dataset);
            auto pUnit = std::make_shared<aeolyx_engine_lib::CVizadivaFrequencyByBin>();
            SPreviewTableInstance instance;
            // The calculation works straight on the dataset's data frame and not through the
            // workbook, which is why the workbook parameter is left unnamed. m_pDataFrame is
            // dereferenced without a test, so the dataset passed in must have its frame loaded.
            if (pUnit->Calculate(*dataset.m_pDataFrame, settings.m_kValueColumn.m_sColumnID, settings.m_FilterCriteria,
                                 settings.m_BinSettings)) {
              // The bin edges are read from the unit after Calculate has succeeded, so the
              // decimals follow the edges of this dataset and aren't a fixed setting. This must
              // also come before the unit is moved away below.
              const auto decimals = static_cast<int>(utilities::GetDecimalPlacesNeededForValues(pUnit->m_afEdges, 7));
              instance.m_pFormatter = std::make_unique<CGridFormatterFrequencyByBin>(*pUnit, decimals);
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

// The primary direction in the user's sectors, labelled as the user
// chose; by year for the long-term window.
SPreviewTable MakeFrequencyBySectorPreview(bool byYear) {
  // byYear is used twice: now, to pick the title, and later, through the captured copy, to pick
  // the calculation. Title and content therefore can't drift apart for one registered table.
  return {byYear ? QStringLiteral("Frequency by Sector and Year") : QStringLiteral("Frequency by Sector"),
          [byYear](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            const aeolyx_engine_lib::CVizadivaSettings settings(dataset);
            SPreviewTableInstance instance;
            // Both branches end in this base pointer, as the by-year formatter converts to the
            // plain sector formatter. It stays null unless a branch succeeds.
            std::unique_ptr<CGridFormatterFrequencyBySector> pFormatter;
            if (byYear) {
              aeolyx_engine_lib::CVizadivaFrequencyBySectorAndYear unit;
              unit.Generate(workbook, settings.m_FilterCriteria, settings.m_kWDColumn,
                            static_cast<std::int64_t>(settings.m_iSectors));
              // Kept under its own type until it is filled, because AddUnitsByYear is called on
              // the by-year formatter. It is moved into the base pointer only when that call
              // returns true.
              auto pByYear = std::make_unique<CGridFormatterFrequencyBySectorAndYear>();
              // The label settings are put in place before the units are added, in this branch and
              // the other. They are read inside the lambda, so a preview made after the user
              // changes them gets the new labels without registering the tables again.
              pByYear->m_sectorLabelOptions = aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings();
              if (pByYear->AddUnitsByYear(unit)) {
                pFormatter = std::move(pByYear);
              }
            } else {
              aeolyx_engine_lib::CVizadivaFrequencyBySector unit;
              // Here the calculation itself is the test, and the formatter is created only once it
              // has succeeded. In the by-year branch the test is on adding the units instead.
              if (unit.CalculateForKey(workbook, settings.m_kWDColumn, settings.m_FilterCriteria, settings.m_iSectors,
                                       true)) {
                pFormatter = std::make_unique<CGridFormatterFrequencyBySector>();
                pFormatter->m_sectorLabelOptions = aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings();
                pFormatter->AddUnit(unit, utilities::ToCString(unit.m_sLabel));
              }
            }
            // A null pointer passes through here unchanged, giving the caller the same "no table"
            // answer as the other makers. The units were locals of the branches, so m_pUnit isn't
            // set.
            instance.m_pFormatter = std::move(pFormatter);
            return instance;
          }};
}

// The histogram window's distributions by hour of day and by month.
template <class TUnit, class TFormatter>
SPreviewTable MakeFrequencyByBinAndPeriodPreview(const char* title, std::int32_t valueKind) {
  // TUnit and TFormatter must fit together, as the formatter is constructed from a TUnit and the
  // value kind. The kind picks what the cells show: the hourly table is registered with FREQUENCY
  // and the monthly one with OCCURRENCES.
  return {QString::fromUtf8(title),
          [valueKind](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            auto pUnit = std::make_shared<TUnit>();
            pUnit->Generate(workbook, aeolyx_engine_lib::CVizadivaSettings(dataset));
            SPreviewTableInstance instance;
            // The formatter is set whatever the outcome of Generate, so for these two tables a
            // non-null m_pFormatter says nothing about whether the dataset had data. A caller
            // learns that from the formatter's contents.
            instance.m_pFormatter = std::make_unique<TFormatter>(*pUnit, valueKind);
            instance.m_pUnit = std::move(pUnit);
            return instance;
          }};
}

// The wind-rose window's energy tables of the dataset's speeds by its
// primary direction.
SPreviewTable MakeSpeedAndEnergyBySectorPreview() {
  return {QStringLiteral("Frequency and Energy by Sector"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            const aeolyx_engine_lib::CVizadivaSettings settings(dataset);
            auto pUnit = std::make_shared<aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySector>();
            SPreviewTableInstance instance;
            // Uses the same filter, speed column, direction column and sector count that the other
            // sector previews take from the settings, so their sectors line up with this table's.
            if (pUnit->Calculate(workbook, settings.m_FilterCriteria, settings.m_kValueColumn, settings.m_kWDColumn,
                                 settings.m_iSectors)) {
              instance.m_pFormatter = std::make_unique<CGridFormatterSpeedAndEnergyBySector>(*pUnit);
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

// Every active dataset side by side, whichever dataset is shown.
SPreviewTable MakeSpeedAndEnergyOfAllDatasetsPreview() {
  return {QStringLiteral("Frequency and Energy by Sector of All Datasets"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            auto pCaboodle = std::make_shared<aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySectorCaboodle>();
            // The sector count is all that is taken from the shown dataset. The filter criteria
            // come from the workbook, so two datasets with the same sector count give the same
            // table.
            std::uint64_t sectors = aeolyx_engine_lib::CVizadivaSettings(dataset).m_iSectors;
            SPreviewTableInstance instance;
            if (pCaboodle->GenerateVizadivas(workbook, aeolyx_engine_lib::CFilterCriteria(workbook), sectors, "")) {
              instance.m_pFormatter = std::make_unique<CGridFormatterSpeedAndEnergyBySectorCaboodle>(*pCaboodle);
              instance.m_pUnit = std::move(pCaboodle);
            }
            return instance;
          }};
}

SPreviewTable MakeTotalWindEnergyPreview() {
  return {QStringLiteral("Total Wind Energy by Sector"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            const aeolyx_engine_lib::CVizadivaSettings settings(dataset);
            auto pFormatter = std::make_unique<CGridFormatterTotalWindEnergyBySector>();
            SPreviewTableInstance instance;
            // The formatter owns the calculation as a member, so it is created first and filled in
            // place, and no separate unit goes into the instance. The calculation is given the
            // dataset's ID and the direction column, not the primary speed column.
            if (pFormatter->m_totalWindEnergy.Generate(workbook, dataset.m_sDatasetID, settings.m_FilterCriteria,
                                                       settings.m_kWDColumn, settings.m_iSectors)) {
              instance.m_pFormatter = std::move(pFormatter);
            }
            return instance;
          }};
}

SPreviewTable MakeTotalWindEnergyByMonthPreview() {
  return {QStringLiteral("Total Wind Energy by Sector and Month"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            const aeolyx_engine_lib::CVizadivaSettings settings(dataset);
            auto pFormatter = std::make_unique<CGridFormatterTotalWindEnergyBySectorAndMonth>();
            SPreviewTableInstance instance;
            // As in the table without months, the result lives inside the formatter. The column
            // key and label below are set only after this succeeds, because otherwise the
            // formatter is thrown away.
            if (pFormatter->m_totalWindEnergyByMonth.Generate(workbook, dataset.m_sDatasetID,
                                                              settings.m_FilterCriteria, settings.m_kWDColumn,
                                                              settings.m_iSectors)) {
              pFormatter->m_columnKey = settings.m_kValueColumn;
              // The lookup may give null, for instance when the key names no column in the
              // workbook. The table is still shown then, and its label keeps the value the
              // formatter was constructed with.
              if (const aeolyx_engine_lib::CDataColumn* column = workbook.GetDataColumn(settings.m_kValueColumn)) {
                pFormatter->m_sColumnLabel = utilities::ToCString(column->GetLabel(false));
              }
              instance.m_pFormatter = std::move(pFormatter);
            }
            return instance;
          }};
}

// The turbine maker's tables with the Tables window's settings.
void RegisterKestranPreviews(CPreviewTableRegistry& registry) {
  // These preferences are read once, at registration, unlike the sector labels, which are read on
  // each make. A later change to the completeness factors or decimals reaches these tables only
  // when they are registered again.
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  const bool withFactors = preferences.GetMoMMUseFractionalCompletenessFactors();
  const int speedDecimals = preferences.GetDecimalsHWS();
  registry.Add(
      MakePreviewTable<aeolyx_engine_lib::CVizadivaKESTRANEnvSummaryByMonth, CGridFormatterKestranEnvSummaryByMonth>(
          "Environmental Summary by Month", withFactors));
  // The last argument follows the completeness preference: 2 when fractional factors are on, 3
  // when they are off. It is worked out here, at registration, and not when the table is made.
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaKestranMeanByMonth, CGridFormatterKestranMeanByMonth>(
      "Mean by Month of Dataset", 1, preferences.GetDecimalsDRR(), withFactors ? 2 : 3));
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaKESTRANMinMeanMaxSpeedByMonth,
                                CGridFormatterKestranMinMeanMaxSpeedByMonth>("Min Mean Max by Month", withFactors));
  registry.Add(
      MakePreviewTable<aeolyx_engine_lib::CVizadivaKESTRANMinMeanMaxSpeed, CGridFormatterKestranMinMeanMaxSpeed>(
          "Min Mean Max Speed", speedDecimals, withFactors));
  // Shares its unit type with the "Min Mean Max Speed" table above; only the formatter and its
  // arguments differ. A change to that calculation therefore shows in both previews.
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaKESTRANMinMeanMaxSpeed, CGridFormatterKestranMaxSpeed>(
      "Max Speed", 1, speedDecimals));
}

}  // namespace

// Adds 29 tables in all, five of them through RegisterKestranPreviews. The test looks tables up by
// title, so renaming, adding or dropping one here calls for the same change in its list.
void RegisterBreakdownPreviews(CPreviewTableRegistry& registry) {
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaStatisticsByMonthAndHourOfDay,
                                CGridFormatterStatisticsByMonthAndHourOfDay>("Mean by Month and Hour of Day [12 x 24]",
                                                                             EStatistic::MEAN));
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaStatisticsByDayOfYearAndHourOfDay,
                                CGridFormatterStatisticsByDayOfYearAndHourOfDay>(
      "Occurrences by Day of Year and Hour [365 x 24]", EStatistic::OCCURRENCES));
  registry.Add(MakeHourOfYearPreview());
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaStatisticsByDataColumnAndMonth,
                                CGridFormatterStatisticsByDataColumnAndMonth>("Max. by Month", EStatistic::MAXIMUM));
  registry.Add(MakeSectorAndYearPreview());
  // The formatter type is named and the fill type deduced. Each fill function takes a reference to
  // one formatter class, so pairing it with the wrong one fails to compile.
  registry.Add(MakeSectorPreview<CGridFormatterSingleStatisticBySector>("Mean by Sector", EStatistic::MEAN,
                                                                        AddPrimarySpeedBySector));
  registry.Add(MakeSectorPreview<CGridFormatterStatisticsBySectorAndMonth>(
      "Frequency by Sector and Month", EStatistic::FREQUENCY, AddPrimarySpeedBySectorAndMonth));
  registry.Add(MakeSectorPreview<CGridFormatterStatisticsBySectorAndHour>(
      "Max. by Sector and Hour", EStatistic::MAXIMUM, AddPrimarySpeedBySectorAndHour));
  registry.Add(MakeYearAndMonthPreview());
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaStatisticsByBinAndDirection,
                                CGridFormatterStatisticsByBinAndDirection>("Mean by Bin and Direction",
                                                                           EStatistic::MEAN));
  registry.Add(MakeTwoBinsPreview());
  registry.Add(MakeFrequencyByBinPreview());
  // The flag selects the variant: false gives one distribution over the sectors, true gives it
  // split by year under its own title.
  registry.Add(MakeFrequencyBySectorPreview(false));
  registry.Add(MakeFrequencyBySectorPreview(true));
  registry.Add(MakeFrequencyByBinAndPeriodPreview<aeolyx_engine_lib::CVizadivaFrequencyByBinAndHourOfDay,
                                                  CGridFormatterFrequencyByBinAndHourOfDay>(
      "Frequency by Bin and Hour of Day", CGridFormatterFrequencyByBinAndPeriod::FREQUENCY));
  registry.Add(MakeSpeedAndEnergyBySectorPreview());
  registry.Add(MakeSpeedAndEnergyOfAllDatasetsPreview());
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaWorkbookStatisticalSummary,
                                CGridFormatterWorkbookStatisticalSummary>("Workbook Statistical Summary"));
  // The completeness preference is read here at registration, as for the Kestran tables.
  registry.Add(
      MakePreviewTable<aeolyx_engine_lib::CVizadivaWindSpeedSensorSummary, CGridFormatterWindSpeedSensorSummary>(
          "Wind Speed Sensor Summary", aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors()));
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaWindSpeedStatsForSynthesis,
                                CGridFormatterWindSpeedStatsForSynthesis>("Wind Speed Statistics for Synthesis"));
  RegisterKestranPreviews(registry);
  registry.Add(
      MakePreviewTable<aeolyx_engine_lib::CVizadivaDatasetSummary, CGridFormatterDatasetSummary>("Dataset Summary"));
  registry.Add(MakeTotalWindEnergyPreview());
  registry.Add(MakeTotalWindEnergyByMonthPreview());
  registry.Add(MakeFrequencyByBinAndPeriodPreview<aeolyx_engine_lib::CVizadivaFrequencyByBinAndMonth,
                                                  CGridFormatterFrequencyByBinAndMonth>(
      "Occurrences by Bin and Month", CGridFormatterFrequencyByBinAndPeriod::OCCURRENCES));
}

}  // namespace ui::preview
