/*
 * Registers one preview table, which pairs the mean-of-monthly-means calculation with its grid
 * formatter through the shared MakePreviewTable template.
 */
#include "engine/analysis/statistics/periods/vizadiva_momm.h"
#include "grids/formatters/mean_of_monthly_means_table.h"
#include "grids/formatters/preview/preview_table_maker.h"

namespace ui::preview {

void RegisterMeanOfMonthlyMeansPreviews(CPreviewTableRegistry& registry) {
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaMoMM, CGridFormatterMoMM>("Mean of Monthly Means"));
}

}  // namespace ui::preview
