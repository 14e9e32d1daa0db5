/*
 * Registers two preview tables that count flags by month and by year. Registration stores only a
 * title and a lambda; the counting runs when a table is made for a dataset. A failed count leaves
 * the instance without a formatter, which means no table.
 */
#include <memory>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/flags/flag_statistics.h"
#include "grids/formatters/flag_statistics_tables.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {
namespace {

// The flag units count the dataset's primary speed under its default
// filter, as the flag dialog counts its chosen column.
template <class TUnit, class TFormatter, class... TArgs>
SPreviewTable MakeFlagTable(const char* title, TArgs... args) {
  return {QString::fromUtf8(title),
          [args...](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            const aeolyx_engine_lib::CVizadivaSettings settings(dataset);
            auto pUnit = std::make_shared<TUnit>();
            SPreviewTableInstance instance;
            // The captured args close the Generate call: the monthly table adds false, the annual
            // one adds nothing.
            if (pUnit->Generate(workbook, settings.m_kValueColumn, settings.m_FilterCriteria, args...)) {
              // Built before pUnit is moved into the instance, as a moved-from shared_ptr is null.
              instance.m_pFormatter = std::make_unique<TFormatter>(*pUnit);
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

}  // namespace

void RegisterFlagStatisticsPreviews(CPreviewTableRegistry& registry) {
  registry.Add(MakeFlagTable<aeolyx_engine_lib::CVizadivaMonthlyFlagStatistics, CGridFormatterMonthlyFlagStatistics>(
      "Flag Statistics by Month", false));
  registry.Add(MakeFlagTable<aeolyx_engine_lib::CVizadivaAnnualFlagStatistics, CGridFormatterAnnualFlagStatistics>(
      "Flag Statistics by Year"));
}

}  // namespace ui::preview
