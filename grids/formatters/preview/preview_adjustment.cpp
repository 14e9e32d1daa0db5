/*
 * Finds the long-term adjustment that the previews of a dataset work on, and adds one to the
 * workbook if it has none. A repeated call finds the adjustment added earlier.
 */
#include "grids/formatters/preview/preview_adjustment.h"

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/settings/reference_option.h"
#include "grids/formatters/preview/preview_columns.h"

namespace ui::preview {

using aeolyx_engine_lib::CLongTermAdjustment;

CLongTermAdjustment* FindOrAddPreviewAdjustment(aeolyx_engine_lib::CWorkbook& workbook,
                                                const aeolyx_engine_lib::CDataset& dataset) {
  if (CLongTermAdjustment* own = aeolyx_engine_lib::FindLongTermAdjustmentOf(workbook, dataset.m_sDatasetID)) {
    return own;
  }
  // Adjustments of other datasets alone give null, so a workbook already in use gains no extra
  // one.
  if (!workbook.m_apAdjustments.empty()) {
    return nullptr;
  }
  for (const aeolyx_engine_lib::CDataset* other : workbook.GetAllDatasets()) {
    // The null check must precede the column lookup, which dereferences the data frame.
    if (other != &dataset && other->m_pDataFrame != nullptr &&
        !GetMeanColumns(*other->m_pDataFrame, aeolyx_engine_lib::EMeasurementType::HWS, 1).empty()) {
      aeolyx_engine_lib::CWorkbookChangerLTA changer(workbook);
      const std::int64_t id = changer.AddAdjustment(
          dataset.m_sDatasetID,
          aeolyx_engine_lib::CReferenceOption(aeolyx_engine_lib::EReferenceOption::DATASET, other->m_sDatasetID,
                                              aeolyx_engine_lib::kNoReferenceAdjustmentID));
      // The changer is local, so the new adjustment is looked up by its ID and returned from the
      // workbook.
      return changer.FindAdjustment(id);
    }
  }
  return nullptr;
}

}  // namespace ui::preview
