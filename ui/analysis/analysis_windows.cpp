/*
 * Fills the window factory with a maker for each analysis window, keyed by its dialog template
 * number. Registering builds no window: a maker runs only when the factory is asked for its
 * number, and it then gets the workbook and parent of that request. The tests' helper follows the
 * same path, registering first and then calling MakeWindow. A number not listed here is unknown to
 * the factory, which then returns no window.
 */
#include "ui/analysis/analysis_windows.h"

#include "ui/analysis/dlg_analyze_basic_site_suitability.h"
#include "ui/analysis/dlg_analyze_boxplot.h"
#include "ui/analysis/dlg_analyze_cdf.h"
#include "ui/analysis/dlg_analyze_correlation.h"
#include "ui/analysis/dlg_analyze_data_recovery.h"
#include "ui/analysis/dlg_analyze_diurnal_profile.h"
#include "ui/analysis/dlg_analyze_dmap.h"
#include "ui/analysis/dlg_analyze_extreme_winds.h"
#include "ui/analysis/dlg_analyze_forecast_error.h"
#include "ui/analysis/dlg_analyze_histogram.h"
#include "ui/analysis/dlg_analyze_in_situ_comparison.h"
#include "ui/analysis/dlg_analyze_inflow_angle.h"
#include "ui/analysis/dlg_analyze_long_term_patterns.h"
#include "ui/analysis/dlg_analyze_rsd_comparison.h"
#include "ui/analysis/dlg_analyze_probability_of_exceedence.h"
#include "ui/analysis/dlg_analyze_qq_plot.h"
#include "ui/analysis/dlg_analyze_ratios.h"
#include "ui/analysis/dlg_analyze_representative_year.h"
#include "ui/analysis/dlg_analyze_scatter_plot.h"
#include "ui/analysis/dlg_analyze_seasonality_profile.h"
#include "ui/analysis/dlg_analyze_tables.h"
#include "ui/analysis/dlg_analyze_time_series.h"
#include "ui/analysis/dlg_analyze_tower_distortion.h"
#include "ui/analysis/dlg_analyze_wind_rose.h"
#include "ui/analysis/dlg_analyze_wind_speed_distribution.h"
#include "ui/analysis/dlg_analyze_turbine_spacing.h"
#include "ui/analysis/dlg_analyze_turbulence.h"
#include "ui/analysis/dlg_analyze_wind_shear.h"
#include "widgets/panes/window_factory.h"

namespace ui {
namespace {

// The class is fixed at compile time by the template argument, so the lambda captures nothing and
// can outlive this call. TWindow needs a constructor taking a workbook pointer and a parent, and
// must derive from the base the factory hands out. The window gets the workbook's address and
// reads it again at later refreshes, so the workbook must outlive it.
template <class TWindow>
void AddWindow(CAnalysisWindowFactory& windows, int nDialogID) {
  windows.Add(nDialogID, [](aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent) {
    return std::make_unique<TWindow>(&workbook, pParent);
  });
}

}  // namespace

// The compiler cannot tell whether a class and a number belong together: a swapped pair builds and
// opens the wrong window. The frame test compares the number for some of the windows only, so
// check a new line by hand.
void RegisterAnalysisWindows(CAnalysisWindowFactory& windows) {
  AddWindow<CDlgAnalyzeBoxplot>(windows, IDD_ANALYZE_BOXPLOT);
  AddWindow<CDlgAnalyzeCDF>(windows, IDD_ANALYZE_CDF);
  AddWindow<CDlgAnalyzeCorrelation>(windows, IDD_ANALYZE_CORRELATION);
  AddWindow<CDlgAnalyzeExtremeWinds>(windows, IDD_ANALYZE_EXTREME_WINDS);
  AddWindow<CDlgAnalyzeForecastError>(windows, IDD_ANALYZE_FORECAST_ERROR);
  AddWindow<CDlgAnalyzeHistogram>(windows, IDD_ANALYZE_HISTOGRAM);
  AddWindow<CDlgAnalyzeProbabilityOfExceedence>(windows, IDD_ANALYZE_PROBABILITY_OF_EXCEEDENCE);
  AddWindow<CDlgAnalyzeQQPlot>(windows, IDD_ANALYZE_QQ_PLOT);
  AddWindow<CDlgAnalyzeRatios>(windows, IDD_ANALYZE_RATIOS);
  AddWindow<CDlgAnalyzeScatterPlot>(windows, IDD_ANALYZE_SCATTER_PLOT);
  AddWindow<CDlgAnalyzeWindRose>(windows, IDD_ANALYZE_WIND_ROSE);
  AddWindow<CDlgAnalyzeTimeSeries>(windows, IDD_ANALYZE_TIME_SERIES);
  AddWindow<CDlgAnalyzeWindSpeedDistribution>(windows, IDD_ANALYZE_WIND_SPEED_DISTRIBUTION);
  AddWindow<CDlgAnalyzeTurbineSpacing>(windows, IDD_ANALYZE_TURBINE_SPACING);
  AddWindow<CDlgAnalyzeBasicSiteSuitability>(windows, IDD_ANALYZE_BASIC_SITE_SUITABILITY);
  AddWindow<CDlgAnalyzeTables>(windows, IDD_ANALYZE_TABLES);
  AddWindow<CDlgAnalyzeDataRecovery>(windows, IDD_ANALYZE_DATA_RECOVERY);
  AddWindow<CDlgAnalyzeDMap>(windows, IDD_ANALYZE_DMAP);
  AddWindow<CDlgAnalyzeDiurnalProfile>(windows, IDD_ANALYZE_DIURNAL_PROFILE);
  AddWindow<CDlgAnalyzeSeasonalityProfile>(windows, IDD_ANALYZE_SEASONALITY_PROFILE);
  AddWindow<CDlgAnalyzeLongTermPatterns>(windows, IDD_ANALYZE_LONG_TERM_PATTERNS);
  AddWindow<CDlgAnalyzeTurbulence>(windows, IDD_ANALYZE_TURBULENCE);
  AddWindow<CDlgAnalyzeInflowAngle>(windows, IDD_ANALYZE_INFLOW_ANGLE);
  AddWindow<CDlgAnalyzeTowerDistortion>(windows, IDD_ANALYZE_TOWER_DISTORTION);
  AddWindow<CDlgAnalyzeInSituComparison>(windows, IDD_ANALYZE_IN_SITU_COMPARISON);
  AddWindow<CDlgAnalyzeWindShear>(windows, IDD_ANALYZE_WIND_SHEAR);
  // The class and the template number are named differently here; this line is what ties them
  // together.
  AddWindow<CDlgAnalyzeVMRRSDComparison>(windows, IDD_ANALYZE_RSD_COMPARISON);
  AddWindow<CDlgAnalyzeRepresentativeYear>(windows, IDD_ANALYZE_REPRESENTATIVE_YEAR);
}

}  // namespace ui
