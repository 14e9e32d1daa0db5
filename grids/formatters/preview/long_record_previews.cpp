#include <cstdint>
#include <memory>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/distributions/vizadiva_probability_of_exceedence.h"
#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/analysis/statistics/longterm/by_year_units.h"
#include "engine/analysis/statistics/periods/annual_means_caboodle.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "grids/formatters/annual_means_caboodle_table.h"
#include "grids/formatters/annual_means_table.h"
#include "grids/formatters/diurnal_profile_by_year_table.h"
#include "grids/formatters/extreme_value_cdf_table.h"
#include "grids/formatters/extreme_value_pdf_table.h"
#include "grids/formatters/extreme_value_return_period_table.h"
#include "grids/formatters/extreme_wind_observations_table.h"
#include "grids/formatters/preview/preview_table_maker.h"
#include "grids/formatters/probability_of_exceedence_table.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {

namespace {

// The annual means of the dataset's columns of one quantity over the whole
// workbook; no table when the dataset has no such column.
SPreviewTable MakeAnnualMeansTable(const char* title, std::int32_t columnType) {
  return {QString::fromUtf8(title),
          [columnType](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            auto pCaboodle = std::make_shared<aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle>();
            SPreviewTableInstance instance;
            const aeolyx_engine_lib::CFilterCriteria filter(workbook);
            if (pCaboodle->GenerateVizadivas(workbook, {dataset.m_sDatasetID}, filter, columnType, false) &&
                !pCaboodle->m_aVizadivas.empty()) {
              instance.m_pFormatter = std::make_unique<CGridFormatterAnnualMeansCaboodle>(*pCaboodle);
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
            if (!years.Generate(workbook, aeolyx_engine_lib::CVizadivaSettings(dataset))) {
              return instance;
            }
            auto pResult = std::make_shared<aeolyx_engine_lib::CVizadivaProbabilityOfExceedence>();
            const aeolyx_engine_lib::CStatsDataColumn& total = years.m_Total.m_Stats;
            if (pResult->Generate(years.GetMeansWithCoverage(0.0f), total.m_iUnits, total.m_sUnits)) {
              instance.m_pFormatter = std::make_unique<CGridFormatterProbabilityOfExceedence>(*pResult);
              instance.m_pUnit = std::move(pResult);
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
            aeolyx_engine_lib::CVizadivaSettingsExtremeWind settings(workbook);
            settings.m_kSpeedColumn = aeolyx_engine_lib::CVizadivaSettings(dataset).m_kValueColumn;
            auto pUnit = std::make_shared<aeolyx_engine_lib::CVizadivaExtremeWind>();
            SPreviewTableInstance instance;
            if (pUnit->Generate(workbook, settings)) {
              instance.m_pFormatter = makeFormatter(*pUnit);
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

}  // namespace

void RegisterLongRecordPreviews(CPreviewTableRegistry& registry) {
  registry.Add(MakeAnnualMeansTable("Annual Means of Speeds", 3));
  registry.Add(MakeAnnualMeansTable("Annual Means of Temperatures", 6));
  // The exceedance window's threshold starts at the user's setting.
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaPeriodStatsAnnual, CGridFormatterAnnualMeans>(
      "Annual Means", aeolyx_engine_lib::GetUserPreferences().GetDownsampleMinDataCoverageGreaterThan1Month()));
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaDiurnalProfileByYear, CGridFormatterDiurnalProfileByYear>(
      "Diurnal Profile by Year"));
  registry.Add(MakeExceedanceTable());
  registry.Add(
      MakeExtremeWindTable("Extreme Wind Observations", [](const aeolyx_engine_lib::CVizadivaExtremeWind& unit) {
        return std::make_unique<CGridFormatterExtremeWindObservations>(unit);
      }));
  registry.Add(MakeExtremeWindTable("Storm Return Periods", [](const aeolyx_engine_lib::CVizadivaExtremeWind& unit) {
    return std::make_unique<CGridFormatterExtremeValueAnalysisReturnPeriod>(unit.m_mis.m_fit);
  }));
  registry.Add(
      MakeExtremeWindTable("Periodic Maxima Return Periods", [](const aeolyx_engine_lib::CVizadivaExtremeWind& unit) {
        return std::make_unique<CGridFormatterExtremeValueAnalysisReturnPeriod>(unit.m_pm.m_fit);
      }));
  registry.Add(MakeExtremeWindTable("Storm CDF", [](const aeolyx_engine_lib::CVizadivaExtremeWind& unit) {
    auto pFormatter = std::make_unique<CGridFormatterExtremeValueAnalysisCDF>(unit.m_mis.m_fit);
    pFormatter->m_bStorms = 1;
    return pFormatter;
  }));
  registry.Add(MakeExtremeWindTable("Storm PDF", [](const aeolyx_engine_lib::CVizadivaExtremeWind& unit) {
    auto pFormatter = std::make_unique<CGridFormatterExtremeValueAnalysisPDF>();
    pFormatter->m_pFit = &unit.m_mis.m_fit;
    pFormatter->m_nDecimals = aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS();
    return pFormatter;
  }));
}

}  // namespace ui::preview
