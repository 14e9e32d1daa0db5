#pragma once
// What the three reconstruction plots look up for a destination column:
// the column and its results among the workbook's reconstruction results.

namespace aeolyx_engine_lib {
class CDataColumn;
class CModResultsReconstruction;
class CReconstructionResultsForOneDestinationColumn;
class CWorkbook;
class CWorkbookResultsReconstruction;
class TriKey;
}  // namespace aeolyx_engine_lib

namespace ui {

struct SReconstructionPlotEntry {
  const aeolyx_engine_lib::CDataColumn* pColumn = nullptr;
  // The results of the key's dataset, and the key's entry among them.
  const aeolyx_engine_lib::CModResultsReconstruction* pDatasetResults = nullptr;
  const aeolyx_engine_lib::CReconstructionResultsForOneDestinationColumn* pEntry = nullptr;
};

// Whatever of the three is there (null for the rest); no results give
// nothing but the column.
SReconstructionPlotEntry FindReconstructionPlotEntry(const aeolyx_engine_lib::CWorkbook& workbook,
                                                     const aeolyx_engine_lib::CWorkbookResultsReconstruction* results,
                                                     const aeolyx_engine_lib::TriKey& key);

}  // namespace ui
