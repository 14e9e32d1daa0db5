/*
 * Offers two comparison previews, one of time offsets between datasets and one of two speed
 * columns. Registration only stores a title and a lambda; the computing starts when the lambda is
 * given a workbook and a dataset. It then fills a unit, builds the formatter from it and returns
 * both, or an instance with no formatter when there is no result.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/optimal_time_offsets.h"
#include "engine/analysis/statistics/distributions/vizadiva_qq.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/optimal_time_offsets_table.h"
#include "grids/formatters/preview/preview_columns.h"
#include "grids/formatters/preview/preview_tables.h"
#include "grids/formatters/qq_table.h"

namespace ui::preview {
namespace {

// The workbook's other datasets against this one; no table when it has
// none.
SPreviewTable MakeOptimalTimeOffsetsPreview() {
  return {QStringLiteral("Optimal Time Offsets"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            auto pUnit = std::make_shared<aeolyx_engine_lib::CVizadivaOptimalTimeOffsets>();
            pUnit->Generate(workbook, dataset.m_sDatasetID, workbook.GetDatasetIDs(true));
            SPreviewTableInstance instance;
            // The unit's own dataset list decides whether there is a table; if it is empty, the
            // instance goes back unfilled.
            if (!pUnit->m_aDatasets.empty()) {
              // Build the formatter before the move below, which leaves pUnit null. The move does
              // not relocate the unit itself.
              instance.m_pFormatter = std::make_unique<CGridFormatterOptimalTimeOffsets>(*pUnit);
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

// The dataset's first two mean speeds at their common steps.
SPreviewTable MakeQQPreview() {
  return {QStringLiteral("Q-Q"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            const auto speeds = GetMeanColumns(*dataset.m_pDataFrame, aeolyx_engine_lib::EMeasurementType::HWS, 2);
            auto pUnit = std::make_shared<aeolyx_engine_lib::CVizadivaQQ>();
            SPreviewTableInstance instance;
            // The count is tested first, so && keeps both index reads from happening with fewer
            // than two speeds.
            if (speeds.size() == 2 &&
                pUnit->Generate(workbook, aeolyx_engine_lib::CFilterCriteria(*dataset.m_pDataFrame),
                                speeds[0]->GetTriKey(), speeds[1]->GetTriKey(), true, "")) {
              // Both columns are speeds, so one preference serves both sets of decimals.
              const int decimals = aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS();
              instance.m_pFormatter = std::make_unique<CGridFormatterQQ>(*pUnit, decimals, decimals);
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

}  // namespace

void RegisterComparisonPreviews(CPreviewTableRegistry& registry) {
  registry.Add(MakeOptimalTimeOffsetsPreview());
  registry.Add(MakeQQPreview());
}

}  // namespace ui::preview
