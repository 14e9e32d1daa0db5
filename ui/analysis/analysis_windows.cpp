#include "ui/analysis/analysis_windows.h"

#include "ui/analysis/dlg_analyze_extreme_winds.h"
#include "ui/analysis/dlg_analyze_forecast_error.h"
#include "ui/analysis/dlg_analyze_ratios.h"
#include "ui/analysis/dlg_analyze_scatter_plot.h"
#include "ui/analysis/dlg_analyze_turbine_spacing.h"
#include "ui/common/panes/window_factory.h"

namespace ui {
namespace {

template <class TWindow>
void AddWindow(CAnalysisWindowFactory& windows, int nDialogID) {
  windows.Add(nDialogID, [](aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent) {
    return std::make_unique<TWindow>(&workbook, pParent);
  });
}

}  // namespace

void RegisterAnalysisWindows(CAnalysisWindowFactory& windows) {
  AddWindow<CDlgAnalyzeExtremeWinds>(windows, IDD_ANALYZE_EXTREME_WINDS);
  AddWindow<CDlgAnalyzeForecastError>(windows, IDD_ANALYZE_FORECAST_ERROR);
  AddWindow<CDlgAnalyzeRatios>(windows, IDD_ANALYZE_RATIOS);
  AddWindow<CDlgAnalyzeScatterPlot>(windows, IDD_ANALYZE_SCATTER_PLOT);
  AddWindow<CDlgAnalyzeTurbineSpacing>(windows, IDD_ANALYZE_TURBINE_SPACING);
}

}  // namespace ui
