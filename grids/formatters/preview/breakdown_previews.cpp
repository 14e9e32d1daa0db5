#include <memory>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/periods/statistics_by_data_column_and_month.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector_over_time.h"
#include "engine/analysis/statistics/time/vizadiva_statistics_by_hour_of_day.h"
#include "engine/model/workbook/dataset.h"
#include "grids/formatters/preview/preview_table_maker.h"
#include "grids/formatters/preview/preview_tables.h"
#include "grids/formatters/statistics_by_division_tables.h"

namespace ui::preview {
namespace {

using EStatistic = CGridFormatterStatisticsBase::EStatistic;

// The primary speed's mean by hour of the year, titled by its column.
SPreviewTable MakeHourOfYearPreview() {
  return {QStringLiteral("Mean by Hour of Year [8760 x 1]"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            auto pUnit = std::make_shared<aeolyx_engine_lib::CVizadivaStatisticsByDayOfYearAndHourOfDay>();
            SPreviewTableInstance instance;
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
              pFormatter->m_bIncludeColumnName = true;
              instance.m_pFormatter = std::move(pFormatter);
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

}  // namespace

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
}

}  // namespace ui::preview
