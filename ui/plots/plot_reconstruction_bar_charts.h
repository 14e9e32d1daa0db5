#pragma once
// Bar charts of a reconstructed column's sources, a bar per source in its
// colour: how well each correlated with the column before (R², on an axis
// from 0 to 1) and how many time steps each filled.

#include "plotting/plot_horizontal_bar_chart.h"

namespace aeolyx_engine_lib {
class CWorkbook;
class CWorkbookResultsReconstruction;
class TriKey;
}  // namespace aeolyx_engine_lib

namespace ui {

// Each builder answers false, with no bars and the texts it had, without
// results, without the column or without results for its dataset.
class CPlotReconstructionCorrelationBarChart : public plotting::MPlotHorizontalBarChart {
 public:
  CPlotReconstructionCorrelationBarChart();
  ~CPlotReconstructionCorrelationBarChart() override;

  bool SetData(const aeolyx_engine_lib::CWorkbook& workbook,
               const aeolyx_engine_lib::CWorkbookResultsReconstruction* results, const aeolyx_engine_lib::TriKey& key);
};

class CPlotReconstructionSourcesBarChart : public plotting::MPlotHorizontalBarChart {
 public:
  CPlotReconstructionSourcesBarChart();
  ~CPlotReconstructionSourcesBarChart() override;

  bool SetData(const aeolyx_engine_lib::CWorkbook& workbook,
               const aeolyx_engine_lib::CWorkbookResultsReconstruction* results, const aeolyx_engine_lib::TriKey& key);
};

}  // namespace ui
