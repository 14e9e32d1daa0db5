/*
 * Turns one column's reconstruction results into coverage rows: its valid steps before, a row for
 * each source's filled steps, and its valid steps after. The rows are cleared before the lookup,
 * so a failed build ends empty and refreshed. Unlike the bar charts, it answers false for a column
 * without an entry.
 */
#include "ui/plots/plot_reconstruction_data_coverage.h"

#include <string>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "ui/plots/reconstruction_plot_entry.h"

namespace ui {

CPlotReconstructionDataCoverage::~CPlotReconstructionDataCoverage() = default;

bool CPlotReconstructionDataCoverage::SetData(const aeolyx_engine_lib::CWorkbook& workbook,
                                              const aeolyx_engine_lib::CWorkbookResultsReconstruction* results,
                                              const aeolyx_engine_lib::TriKey& key) {
  RemoveAllRows();
  const SReconstructionPlotEntry entry = FindReconstructionPlotEntry(workbook, results, key);
  const aeolyx_engine_lib::CDataFrame* frame = entry.pColumn != nullptr ? entry.pColumn->GetDataFrame() : nullptr;
  // The frame is needed as well as the entry, because it supplies the date range and the colour.
  if (entry.pEntry == nullptr || frame == nullptr) {
    Refresh();
    return false;
  }
  const aeolyx_engine_lib::CDateRange range = frame->GetDateRange();
  const std::string label = entry.pColumn->GetLabel(true);
  const auto frameColor = static_cast<platform::ColorRef>(frame->GetMetadata().m_crColor);
  // All rows get the frame's full range, so they line up in time. The last argument is true for
  // the column's own rows, which are drawn by their gaps, and false for the sources.
  AddRow(entry.pEntry->m_validBefore, range, label + " Before", frameColor, true);
  for (const aeolyx_engine_lib::SReconstructionResultsBase* source : entry.pEntry->GetAllMethodResults()) {
    AddRow(source->m_filledSteps, range, source->GetMethodName(), static_cast<platform::ColorRef>(source->GetColor()),
           false);
  }
  AddRow(entry.pEntry->GetValidAfter(), range, label + " After", frameColor, true);
  Refresh();
  return true;
}

}  // namespace ui
