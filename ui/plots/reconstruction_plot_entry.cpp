/*
 * Finds a destination column and its reconstruction results step by step: the column by its key,
 * the dataset by its ID, then the entry by the full key. Each search stops at the first match, and
 * a failed one returns what was found so far.
 */
#include "ui/plots/reconstruction_plot_entry.h"

#include "engine/model/column/data_column.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/workbook/workbook.h"

namespace ui {

SReconstructionPlotEntry FindReconstructionPlotEntry(const aeolyx_engine_lib::CWorkbook& workbook,
                                                     const aeolyx_engine_lib::CWorkbookResultsReconstruction* results,
                                                     const aeolyx_engine_lib::TriKey& key) {
  SReconstructionPlotEntry entry;
  entry.pColumn = workbook.GetDataColumn(key);
  if (results == nullptr) {
    return entry;
  }
  for (const aeolyx_engine_lib::CModResultsReconstruction& dataset : results->m_aDatasetResults) {
    if (dataset.m_dataset.m_sDatasetID == key.m_sDatasetID) {
      // Points into the caller's results, so the entry is usable only while those lists stay alive
      // and unchanged.
      entry.pDatasetResults = &dataset;
      break;
    }
  }
  if (entry.pDatasetResults == nullptr) {
    return entry;
  }
  for (const aeolyx_engine_lib::CReconstructionResultsForOneDestinationColumn& column :
       entry.pDatasetResults->m_aDestinationColumns) {
    if (column.m_key == key) {
      entry.pEntry = &column;
      break;
    }
  }
  return entry;
}

}  // namespace ui
