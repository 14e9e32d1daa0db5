/*
 * Registers preview tables that show a dataset's long-term adjustment. Each registered maker runs
 * when its table is asked for: it finds or adds the dataset's adjustment, checks that it uses the
 * scaling method, and lets a small lambda put a formatter into the instance. The makers work on
 * the workbook's own adjustment, so months chosen or results computed for one table stay there for
 * the next. An instance without a formatter means there is nothing to show.
 */
#include <memory>
#include <vector>

#include "engine/editing/modifications/longterm/dataset_scale_settings.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/scale_predicted_results.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/bkro_extrapolation_results_table.h"
#include "grids/formatters/expurgated_dataset_stats_table.h"
#include "grids/formatters/lta_revision_table.h"
#include "grids/formatters/lta_summary_tables.h"
#include "grids/formatters/mcp_before_and_after_tables.h"
#include "grids/formatters/preview/preview_adjustment.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {
namespace {

using aeolyx_engine_lib::CDataset;
using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CWorkbook;

// A table over the dataset's scaling adjustment, made by `make`; none
// without one or when `make` gives none.
template <class TMake>
SPreviewTable MakeAdjustmentPreview(const char* title, TMake make) {
  // The lambda holds its own copy of `make`, since it is called after this function has returned.
  return {QString::fromUtf8(title), [make](CWorkbook& workbook, const CDataset& dataset) {
            SPreviewTableInstance instance;
            CLongTermAdjustment* adjustment = FindOrAddPreviewAdjustment(workbook, dataset);
            // An adjustment by another method gives the same empty instance as no adjustment, so
            // `make` can rely on scaling.
            if (adjustment != nullptr && adjustment->m_eMethod == CLongTermAdjustment::SCALING) {
              make(workbook, *adjustment, instance);
            }
            return instance;
          }};
}

// The scale table's inputs, kept alive beside it.
struct SScaleUnit {
  // The settings get the address of the statistics, which therefore have to outlive this unit;
  // here they belong to the adjustment's outputs.
  explicit SScaleUnit(const aeolyx_engine_lib::CVizadivaMCPDatasetBeforeAfter& statistics) : m_settings(&statistics) {}
  aeolyx_engine_lib::CDatasetScaleSettings m_settings;
  aeolyx_engine_lib::CDataFrameScalePredictedResults m_predicted;
};

void AddAdjustmentPreviews(CPreviewTableRegistry& registry) {
  registry.Add(MakeAdjustmentPreview("LTA Revision", [](CWorkbook& workbook, CLongTermAdjustment& adjustment,
                                                        SPreviewTableInstance& instance) {
    instance.m_pFormatter = std::make_unique<CGridFormatterReviseLTAHWSTMP>(workbook, adjustment.GetID(), true);
  }));
  registry.Add(MakeAdjustmentPreview("LTA Speed Projection Summary", [](CWorkbook& workbook,
                                                                        CLongTermAdjustment& adjustment,
                                                                        SPreviewTableInstance& instance) {
    instance.m_pFormatter =
        std::make_unique<CGridFormatterLTASpeedProjectionSummary>(workbook, std::vector{adjustment.GetID()});
  }));
  registry.Add(MakeAdjustmentPreview("LTA Validation Spreadsheet", [](CWorkbook& workbook,
                                                                      CLongTermAdjustment& adjustment,
                                                                      SPreviewTableInstance& instance) {
    instance.m_pFormatter =
        std::make_unique<CGridFormatterLTAValidationSpreadsheet>(workbook, std::vector{adjustment.GetID()});
  }));
  registry.Add(MakeAdjustmentPreview(
      "Onsite Before and After MCP", [](CWorkbook&, CLongTermAdjustment& adjustment, SPreviewTableInstance& instance) {
        // The before-and-after figures are brought up to date inside the adjustment's outputs
        // before the formatter is made over the adjustment.
        adjustment.m_outputs.m_beforeAfter.Update(adjustment, adjustment.m_outputs);
        instance.m_pFormatter = std::make_unique<CGridFormatterMCPDatasetBeforeAfter>(adjustment);
      }));
  registry.Add(MakeAdjustmentPreview(
      "Onsite Scale Before and After", [](CWorkbook&, CLongTermAdjustment& adjustment, SPreviewTableInstance& instance) {
        const aeolyx_engine_lib::CVizadivaMCPDatasetBeforeAfter& statistics = adjustment.m_outputs.m_beforeAfter;
        // Held on the heap so that the settings and results keep their addresses when the pointer
        // is moved into the instance, beside the formatter made from them.
        auto unit = std::make_shared<SScaleUnit>(statistics);
        // The source has to be set before the prediction below, which takes these settings as
        // input.
        unit->m_settings.SetSpeedOverallSource(aeolyx_engine_lib::EOverallScaleFactorSource::FROM_MOMMS);
        unit->m_predicted = aeolyx_engine_lib::MakeScalePredictedResults(statistics.m_statsOriginal, unit->m_settings);
        instance.m_pFormatter = std::make_unique<CGridFormatterMCPScaleBeforeAfter>(statistics, unit->m_predicted,
                                                                                     unit->m_settings);
        instance.m_pUnit = std::move(unit);
      }));
  registry.Add(MakeAdjustmentPreview(
      "Expurgated Dataset Statistics", [](CWorkbook&, CLongTermAdjustment& adjustment, SPreviewTableInstance& instance) {
        // Months are picked automatically only when none are selected, so an existing choice is
        // kept.
        if (adjustment.GetSelectedMonths().m_aMonths.empty()) {
          adjustment.AutoSelectMonths();
        }
        // When the statistics can't be created, the formatter stays null.
        if (adjustment.CreateExpurgatedDatasetStats()) {
          instance.m_pFormatter =
              std::make_unique<CGridFormatterExpurgatedDatasetStats>(adjustment.GetExpurgatedDatasetStats());
        }
      }));
  registry.Add(MakeAdjustmentPreview(
      "BKRO Extrapolation Results", [](CWorkbook&, CLongTermAdjustment& adjustment, SPreviewTableInstance& instance) {
        // The run is skipped when rows exist, so making the table again reuses the stored results,
        // and also when the adjustment isn't ready for scaling.
        if (adjustment.m_extrapolationResults.m_aRows.empty() && adjustment.IsReadyForScaling()) {
          adjustment.RunZKAdjustment();
        }
        // Checked again and not in an else, because the run may have been skipped or may have
        // given no rows.
        if (!adjustment.m_extrapolationResults.m_aRows.empty()) {
          instance.m_pFormatter = std::make_unique<CGridFormatterBKROExtrapolationResults>(
              adjustment.m_extrapolationResults,
              aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors());
        }
      }));
}

}  // namespace

void RegisterLongTermAdjustmentPreviews(CPreviewTableRegistry& registry) {
  AddAdjustmentPreviews(registry);
}

}  // namespace ui::preview
