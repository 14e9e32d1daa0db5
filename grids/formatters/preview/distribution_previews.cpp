#include "engine/analysis/statistics/base/statistics_by_bin.h"
#include "engine/analysis/statistics/distributions/weibull_parameters_by_sensor_and_month.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "grids/formatters/bin_and_sector_tables.h"
#include "grids/formatters/preview/preview_table_maker.h"
#include "grids/formatters/weibull_by_month_table.h"

namespace ui::preview {

void RegisterDistributionPreviews(CPreviewTableRegistry& registry) {
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaWeibullParametersBySensorAndMonth,
                                CGridFormatterWeibullParametersBySensorAndMonth>("Weibull Statistics by Month"));
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaStatisticsByBin, CGridFormatterStatisticsByBin>(
      "Statistics by Bin"));
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaStatisticsBySector, CGridFormatterStatisticsBySector>(
      "Directional Statistics"));
}

}  // namespace ui::preview
