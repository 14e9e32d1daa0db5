/*
 * Registers the preview tables for long records: annual and monthly means, profiles by year, break
 * tests, trends, reference periods, exceedance and extreme winds. The makers here return a title
 * and a lambda, and the analysis runs only when that lambda is called with a workbook and a
 * dataset. The lambda holds the result in a shared_ptr, builds a formatter from it and moves both
 * into the instance, so that the result lives as long as the instance. When the analysis fails,
 * the instance comes back empty. These makers share no results: each table runs its analysis anew.
 */
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/distributions/vizadiva_probability_of_exceedence.h"
#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/analysis/statistics/longterm/by_year_units.h"
#include "engine/analysis/statistics/longterm/reference_long_term_trends.h"
#include "engine/analysis/statistics/longterm/reference_periods.h"
#include "engine/analysis/statistics/longterm/regression_break_tests.h"
#include "engine/analysis/statistics/longterm/vizadiva_trend_tests.h"
#include "engine/analysis/statistics/periods/annual_means_caboodle.h"
#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "grids/formatters/annual_means_caboodle_table.h"
#include "grids/formatters/annual_means_table.h"
#include "grids/formatters/diurnal_profile_by_year_table.h"
#include "grids/formatters/extreme_value_cdf_table.h"
#include "grids/formatters/extreme_value_pdf_table.h"
#include "grids/formatters/extreme_value_poe_table.h"
#include "grids/formatters/extreme_value_return_period_table.h"
#include "grids/formatters/extreme_wind_observations_table.h"
#include "grids/formatters/extreme_winds_tables.h"
#include "grids/formatters/homogeneity_tests_table.h"
#include "grids/formatters/monthly_means_caboodle_narrow_tables.h"
#include "grids/formatters/monthly_profile_of_columns_table.h"
#include "grids/formatters/preview/preview_table_maker.h"
#include "grids/formatters/probability_of_exceedence_table.h"
#include "grids/formatters/reference_long_term_trends_table.h"
#include "grids/formatters/reference_periods_table.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {

namespace {

// The level the long-term window judges trends and breaks at by default.
constexpr float kSignificance = 95.0f;

// The annual means of the dataset's columns of one quantity over the whole
// workbook; no table when the dataset has no such column.
SPreviewTable MakeAnnualMeansTable(const char* title, std::int32_t columnType) {
  // columnType is captured by value, as the lambda is called after this function has returned.
  return {QString::fromUtf8(title),
          [columnType](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            auto pCaboodle = std::make_shared<aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle>();
            SPreviewTableInstance instance;
            const aeolyx_engine_lib::CFilterCriteria filter(workbook);
            // Success alone is not enough: the list of vizadivas may still be empty, and then
            // there is nothing to show.
            if (pCaboodle->GenerateVizadivas(workbook, {dataset.m_sDatasetID}, filter, columnType, false) &&
                !pCaboodle->m_aVizadivas.empty()) {
              instance.m_pFormatter = std::make_unique<CGridFormatterAnnualMeansCaboodle>(*pCaboodle);
              instance.m_pUnit = std::move(pCaboodle);
            }
            return instance;
          }};
}

// A table over the monthly means of the dataset's speeds over the whole
// workbook, each month of the record (option 0) or the months of the year,
// against the one-month coverage the windows use.
template <class TFormatter>
SPreviewTable MakeMonthlyMeansTable(const char* title, std::int32_t option) {
  return {QString::fromUtf8(title),
          [option](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            auto pCaboodle = std::make_shared<aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle>();
            SPreviewTableInstance instance;
            const aeolyx_engine_lib::CFilterCriteria filter(workbook);
            // Kept in a named local because the call takes the code by address; it is the same 3
            // that the annual means of speeds are registered with.
            const std::int32_t speed = 3;
            if (pCaboodle->GenerateVizadivasForDatasets(
                    workbook, {dataset.m_sDatasetID}, filter, &speed, false, option,
                    aeolyx_engine_lib::GetUserPreferences().GetDownsampleMinDataCoverage1Month()) &&
                !pCaboodle->m_aVizadivas.empty()) {
              // TFormatter cannot be deduced from the function's arguments, so each registration
              // names it; any formatter used here has to accept the caboodle as its one argument.
              instance.m_pFormatter = std::make_unique<TFormatter>(*pCaboodle);
              instance.m_pUnit = std::move(pCaboodle);
            }
            return instance;
          }};
}

// The exceedance curves of the annual means of the dataset's column; every
// year with values takes part, so that a short record still shows a table.
SPreviewTable MakeExceedanceTable() {
  return {QStringLiteral("Probability of Exceedance"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            aeolyx_engine_lib::CVizadivaPeriodStatsAnnual years;
            SPreviewTableInstance instance;
            // Without annual statistics there are no means to work from, and the early return
            // hands back the empty instance.
            if (!years.Generate(workbook, aeolyx_engine_lib::CVizadivaSettings(dataset))) {
              return instance;
            }
            auto pResult = std::make_shared<aeolyx_engine_lib::CVizadivaProbabilityOfExceedence>();
            // total refers into years, which lives until the lambda ends; only pResult goes into
            // the instance. The units of the overall statistics are passed along beside the means.
            const aeolyx_engine_lib::CStatsDataColumn& total = years.m_Total.m_Stats;
            if (pResult->Generate(years.GetMeansWithCoverage(0.0f), total.m_iUnits, total.m_sUnits)) {
              instance.m_pFormatter = std::make_unique<CGridFormatterProbabilityOfExceedence>(*pResult);
              instance.m_pUnit = std::move(pResult);
            }
            return instance;
          }};
}

// The break tests of the annual means of the dataset's column, judged at
// the long-term window's default level.
SPreviewTable MakeHomogeneityTable() {
  return {QStringLiteral("Homogeneity Tests"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            aeolyx_engine_lib::CVizadivaPeriodStatsAnnual years;
            SPreviewTableInstance instance;
            if (!years.Generate(workbook, aeolyx_engine_lib::CVizadivaSettings(dataset))) {
              return instance;
            }
            std::vector<float> x;
            std::vector<float> y;
            // x and y are empty until this call fills them, so it has to come before the tests.
            years.GetSeries(0.0f, x, y);
            auto pTests = std::make_shared<aeolyx_engine_lib::CVizadivaTrendTests>();
            pTests->Generate(x, y, years.m_Total.m_Stats.m_iUnits, aeolyx_engine_lib::TREND_PERIOD_ANNUAL);
            // No result of the tests is consulted: once the annual statistics exist, the table is
            // made, whatever the length of the record.
            instance.m_pFormatter = std::make_unique<CGridFormatterHomogeneityTests>(*pTests, kSignificance);
            instance.m_pUnit = std::move(pTests);
            return instance;
          }};
}

// The reference periods of the dataset, or its long-term trends over
// intervals of at least a year; a record shorter than a year has none.
SPreviewTable MakeReferencePeriodsTable() {
  return {QStringLiteral("Reference Periods"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            auto pUnit = std::make_shared<aeolyx_engine_lib::CVizadivaReferencePeriods>();
            SPreviewTableInstance instance;
            // Generate alone decides here: if it fails, the instance stays empty.
            if (pUnit->Generate(workbook, {dataset.m_sDatasetID}, aeolyx_engine_lib::CFilterCriteria(workbook))) {
              instance.m_pFormatter = std::make_unique<CGridFormatterReferencePeriods>(*pUnit, false);
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

// Takes its coverage threshold from the user's preferences and judges at kSignificance, as the
// homogeneity table does.
SPreviewTable MakeLongTermTrendsTable() {
  return {QStringLiteral("Long-Term Trends"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            auto pUnit = std::make_shared<aeolyx_engine_lib::CVizadivaReferenceLongTermTrends>();
            // Both limits are fields of the unit rather than arguments, so they must be set before
            // Generate.
            pUnit->m_iMinimumLength = 1;
            pUnit->m_fMinDataCoverage = aeolyx_engine_lib::GetUserPreferences().GetDownsampleMinDataCoverageGreaterThan1Month();
            SPreviewTableInstance instance;
            if (pUnit->Generate(workbook, {dataset.m_sDatasetID}, aeolyx_engine_lib::CFilterCriteria(workbook), 3)) {
              instance.m_pFormatter = std::make_unique<CGridFormatterReferenceLongTermTrends>(*pUnit, kSignificance);
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

// A table over the extreme winds of the column the dataset's settings
// describe, with the analysis's default methods.
template <class TMakeFormatter>
SPreviewTable MakeExtremeWindTable(const char* title, TMakeFormatter makeFormatter) {
  return {QString::fromUtf8(title), [makeFormatter](const aeolyx_engine_lib::CWorkbook& workbook,
                                                    const aeolyx_engine_lib::CDataset& dataset) {
            // The settings start from the workbook, and only the speed column is then replaced by
            // the value column that the dataset's own settings choose.
            aeolyx_engine_lib::CVizadivaSettingsExtremeWind settings(workbook);
            settings.m_kSpeedColumn = aeolyx_engine_lib::CVizadivaSettings(dataset).m_kValueColumn;
            auto pUnit = std::make_shared<aeolyx_engine_lib::CVizadivaExtremeWind>();
            SPreviewTableInstance instance;
            if (pUnit->Generate(workbook, settings)) {
              // Some formatters are given pointers into the unit, so it has to stay at one
              // address. Moving the shared_ptr passes on ownership without moving the unit, and
              // the instance then keeps it alive; a unit on the stack would leave those pointers
              // dangling.
              instance.m_pFormatter = makeFormatter(*pUnit);
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

}  // namespace

// The makers are called here at once, but the analyses are not run. Arguments are evaluated now
// too: the coverage threshold of the Annual Means table is read once, at registration, whereas the
// monthly and trend tables read theirs each time they are made. Titles and formatters are paired
// by hand, as nothing checks that a title fits its table.
void RegisterLongRecordPreviews(CPreviewTableRegistry& registry) {
  // The second argument is the code of the quantity: 3 takes the speeds and 6 the temperatures.
  registry.Add(MakeAnnualMeansTable("Annual Means of Speeds", 3));
  registry.Add(MakeAnnualMeansTable("Annual Means of Temperatures", 6));
  // The exceedance window's threshold starts at the user's setting.
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaPeriodStatsAnnual, CGridFormatterAnnualMeans>(
      "Annual Means", aeolyx_engine_lib::GetUserPreferences().GetDownsampleMinDataCoverageGreaterThan1Month()));
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaDiurnalProfileByYear, CGridFormatterDiurnalProfileByYear>(
      "Diurnal Profile by Year"));
  // The first three monthly tables list the months of the record with option 0; only the profile
  // asks for the months of the year with option 1.
  registry.Add(MakeMonthlyMeansTable<CGridFormatterMonthlyMeansCaboodle>("Monthly Means of Speeds", 0));
  registry.Add(MakeMonthlyMeansTable<CGridFormatterMonthlyMeansCaboodleRSD>("Monthly Coverage and Means", 0));
  registry.Add(MakeMonthlyMeansTable<CGridFormatterMonthlyDRR>("Monthly Recovery Rates", 0));
  registry.Add(MakeMonthlyMeansTable<CGridFormatterMonthlyProfile>("Monthly Profile of Speeds", 1));
  registry.Add(MakeHomogeneityTable());
  registry.Add(MakeReferencePeriodsTable());
  registry.Add(MakeLongTermTrendsTable());
  registry.Add(MakeExceedanceTable());
  registry.Add(
      MakeExtremeWindTable("Extreme Wind Observations", [](const aeolyx_engine_lib::CVizadivaExtremeWind& unit) {
        return std::make_unique<CGridFormatterExtremeWindObservations>(unit);
      }));
  // This table and the next use one formatter class and differ in the fit they pass: m_mis.m_fit
  // for storms, m_pm.m_fit for periodic maxima.
  registry.Add(MakeExtremeWindTable("Storm Return Periods", [](const aeolyx_engine_lib::CVizadivaExtremeWind& unit) {
    return std::make_unique<CGridFormatterExtremeValueAnalysisReturnPeriod>(unit.m_mis.m_fit);
  }));
  registry.Add(
      MakeExtremeWindTable("Periodic Maxima Return Periods", [](const aeolyx_engine_lib::CVizadivaExtremeWind& unit) {
        return std::make_unique<CGridFormatterExtremeValueAnalysisReturnPeriod>(unit.m_pm.m_fit);
      }));
  registry.Add(MakeExtremeWindTable("Storm CDF", [](const aeolyx_engine_lib::CVizadivaExtremeWind& unit) {
    // The fit goes in through the constructor here, while the PDF and POE formatters are
    // default-constructed and get it through m_pFit.
    auto pFormatter = std::make_unique<CGridFormatterExtremeValueAnalysisCDF>(unit.m_mis.m_fit);
    pFormatter->m_bStorms = 1;
    return pFormatter;
  }));
  registry.Add(MakeExtremeWindTable("Storm PDF", [](const aeolyx_engine_lib::CVizadivaExtremeWind& unit) {
    // Default-constructed, so the fields have to be set before the formatter is returned. m_pFit
    // points into the unit, which the instance keeps. Decimals come from the user's preferences
    // here, not from the unit as in the tables below.
    auto pFormatter = std::make_unique<CGridFormatterExtremeValueAnalysisPDF>();
    pFormatter->m_pFit = &unit.m_mis.m_fit;
    pFormatter->m_nDecimals = aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS();
    return pFormatter;
  }));
  registry.Add(MakeExtremeWindTable("EWTS II", [](const aeolyx_engine_lib::CVizadivaExtremeWind& unit) {
    auto pFormatter = std::make_unique<CGridFormatterExtremeWindsEWTS>();
    pFormatter->m_pResult = &unit.m_ewts;
    // Decimals come from the unit itself, as in the tables of independent storms and periodic
    // maxima.
    pFormatter->m_nDecimals = static_cast<int>(unit.m_nDecimalsSpeed);
    return pFormatter;
  }));
  registry.Add(MakeExtremeWindTable("Extreme Wind Results", [](const aeolyx_engine_lib::CVizadivaExtremeWind& unit) {
    return std::make_unique<CGridFormatterExtremeWindsResults>(unit.m_results);
  }));
  registry.Add(MakeExtremeWindTable("Independent Storms", [](const aeolyx_engine_lib::CVizadivaExtremeWind& unit) {
    auto pFormatter = std::make_unique<CGridFormatterIndependentStorms>();
    // Both pointers lead into the same unit: m_pResult to the storm part and m_pUnits to the whole
    // analysis.
    pFormatter->m_pResult = &unit.m_mis;
    pFormatter->m_pUnits = &unit;
    pFormatter->m_nDecimals = static_cast<int>(unit.m_nDecimalsSpeed);
    return pFormatter;
  }));
  registry.Add(MakeExtremeWindTable("Periodic Maxima", [](const aeolyx_engine_lib::CVizadivaExtremeWind& unit) {
    auto pFormatter = std::make_unique<CGridFormatterPeriodicExtremeWinds>();
    // Laid out as for the storms, but with m_pm as the result.
    pFormatter->m_pResult = &unit.m_pm;
    pFormatter->m_pUnits = &unit;
    pFormatter->m_nDecimals = static_cast<int>(unit.m_nDecimalsSpeed);
    return pFormatter;
  }));
  registry.Add(MakeExtremeWindTable("Storm POE", [](const aeolyx_engine_lib::CVizadivaExtremeWind& unit) {
    auto pFormatter = std::make_unique<CGridFormatterExtremeValueAnalysisPOE>();
    pFormatter->m_pFit = &unit.m_mis.m_fit;
    // Set as in the CDF table, since this fit too is the storm one.
    pFormatter->m_bStorms = 1;
    return pFormatter;
  }));
}

}  // namespace ui::preview
