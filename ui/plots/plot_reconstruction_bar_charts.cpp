/*
 * Fills two horizontal bar charts from the reconstruction results of one column, with a bar for
 * each source. Both builders hand AddSourceBars a function that picks the number to show; it
 * empties the chart, looks the column up, adds the bars and returns the column's label. The
 * builders then set their texts and refresh. When it answers false they return at once, so the
 * texts of the last good build stay.
 */
#include "ui/plots/plot_reconstruction_bar_charts.h"

#include <string>

#include "engine/model/column/data_column.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "ui/plots/reconstruction_plot_entry.h"

namespace ui {

namespace {

using aeolyx_engine_lib::SReconstructionResultsBase;

// Empties the chart and adds a bar per source of the key's entry, valued
// by `value`; false, with no bars, without the column or its dataset's
// results. `label` becomes the column's label with its frame's name.
bool AddSourceBars(plotting::MPlotHorizontalBarChart& chart, const aeolyx_engine_lib::CWorkbook& workbook,
                   const aeolyx_engine_lib::CWorkbookResultsReconstruction* results, const aeolyx_engine_lib::TriKey& key,
                   float (*value)(const SReconstructionResultsBase&), std::string& label) {
  // Comes before the lookup, so that a failed build can't leave the bars of another column
  // standing.
  chart.RemoveAllBars();
  const SReconstructionPlotEntry entry = FindReconstructionPlotEntry(workbook, results, key);
  if (entry.pColumn == nullptr || entry.pDatasetResults == nullptr) {
    // Refreshed here because the builders return straight after a false; on success they refresh
    // themselves once the texts are set.
    chart.Refresh();
    return false;
  }
  label = entry.pColumn->GetLabel(true);
  // A column without an entry is no failure: the chart stays empty, but the answer is true and the
  // builder sets its texts.
  if (entry.pEntry != nullptr) {
    for (const SReconstructionResultsBase* source : entry.pEntry->GetAllMethodResults()) {
      chart.AddBar(source->GetMethodName(), static_cast<platform::ColorRef>(source->GetColor()), value(*source));
    }
  }
  return true;
}

float RSquaredBefore(const SReconstructionResultsBase& source) { return source.GetRSquared().m_fRSquared; }

float InsertedTimeSteps(const SReconstructionResultsBase& source) {
  // A float holds whole numbers exactly up to 16,777,216, so larger counts may be rounded in the
  // bar.
  return static_cast<float>(source.m_filledSteps.GetNumberOfTimeSteps());
}

}  // namespace

CPlotReconstructionCorrelationBarChart::CPlotReconstructionCorrelationBarChart() = default;

CPlotReconstructionCorrelationBarChart::~CPlotReconstructionCorrelationBarChart() = default;

bool CPlotReconstructionCorrelationBarChart::SetData(const aeolyx_engine_lib::CWorkbook& workbook,
                                                     const aeolyx_engine_lib::CWorkbookResultsReconstruction* results,
                                                     const aeolyx_engine_lib::TriKey& key) {
  std::string label;
  if (!AddSourceBars(*this, workbook, results, key, &RSquaredBefore, label)) {
    return false;
  }
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "R2 Before Reconstruction";
  // Both ends are fixed so that bar lengths mean the same for each column: an R2 of 0.81 reaches
  // 81% of the axis whatever the other bars show.
  plotting::MPlotAxis& axis = m_rectSettings.xAxis;
  axis.fixedMinimum = true;
  axis.minimum = 0.0f;
  axis.fixedMaximum = true;
  axis.maximum = 1.0f;
  // The label is filled in only when AddSourceBars answers true, so it is used after that check.
  SetTitle("Correlation with '" + label + "'");
  Refresh();
  return true;
}

CPlotReconstructionSourcesBarChart::CPlotReconstructionSourcesBarChart() = default;

CPlotReconstructionSourcesBarChart::~CPlotReconstructionSourcesBarChart() = default;

bool CPlotReconstructionSourcesBarChart::SetData(const aeolyx_engine_lib::CWorkbook& workbook,
                                                 const aeolyx_engine_lib::CWorkbookResultsReconstruction* results,
                                                 const aeolyx_engine_lib::TriKey& key) {
  std::string label;
  if (!AddSourceBars(*this, workbook, results, key, &InsertedTimeSteps, label)) {
    return false;
  }
  // The axis limits are left alone here, since a count of steps has no natural upper end as R2
  // has.
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Inserted Time Steps";
  SetTitle("Sources of Reconstructed Data");
  Refresh();
  return true;
}

}  // namespace ui
