/*
 * Supplies the fixed table behind the Analyze menu, tying each command number to its label and to
 * the dialog template of its window. Callers get a reference to one shared table rather than a
 * copy, and nothing here creates windows or handles commands. Since row order is menu order,
 * moving a row moves the entry the user sees.
 */
#include "app/analysis_windows.h"

#include "widgets/command_ids.h"

using namespace command_ids;

const std::vector<SAnalyzeCommand>& GetAnalyzeCommands() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. An ampersand marks the shortcut letter. Only rows ending in true close a group; the
  // others take the member's default of false.
  static const std::vector<SAnalyzeCommand> commands{
      {ID_ANALYZE_TIME_SERIES, "&Time Series...", 530},
      {ID_ANALYZE_SCATTER_PLOT, "&Scatter Plot...", 527},
      {ID_ANALYZE_HISTOGRAM, "&Histogram...", 518},
      {ID_ANALYZE_DIURNAL_PROFILE, "D&iurnal Profile...", 514},
      {ID_ANALYZE_WIND_ROSE, "&Wind Rose...", 534, true},
      {ID_ANALYZE_DATA_COVERAGE, "&Data Coverage...", 513},
      {ID_ANALYZE_TURBULENCE, "Turbulence...", 533},
      {ID_ANALYZE_WIND_SHEAR, "Wind Shear...", 535},
      {ID_ANALYZE_WIND_SPEED_DISTRIBUTION, "Wind Speed Dist&ribution...", 536},
      {ID_ANALYZE_TOWER_DISTORTION, "T&ower Distortion...", 531},
      {ID_ANALYZE_LONG_TERM_PATTERNS, "&Long Term Patterns...", 522},
      {ID_ANALYZE_INFLOW_ANGLE, "Inflow Angle...", 521},
      {ID_ANALYZE_EXTREME_WINDS, "&Extreme Winds...", 516},
      {ID_ANALYZE_IN_SITU_COMPARISON, "In Sit&u Comparison...", 520},
      {ID_ANALYZE_PROBABILITY_OF_EXCEEDENCE, "&Probability of Exceedence...", 523},
      {ID_ANALYZE_BASIC_SITE_SUITABILITY, "Basic Site Suitability...", 509},
      {ID_ANALYZE_RSD_COMPARISON, "RSD Compariso&n...", 519, true},
      {ID_ANALYZE_WIND_TURBINE_OUTPUT, "Wind Turbine Output...", 646},
      {ID_ANALYZE_TURBINE_SPACING, "Turbine Spacing...", 532, true},
      {ID_ANALYZE_CUMULATIVE_FREQUENCY, "&Cumulative Frequency...", 511},
      {ID_ANALYZE_CORRELATION, "Correlation...", 512},
      {ID_ANALYZE_RATIOS, "Ratios...", 525},
      {ID_ANALYZE_QQ_PLOT, "&Q-Q Plot...", 524},
      {ID_ANALYZE_BOXPLOT, "&Boxplot...", 510},
      {ID_ANALYZE_DMAP, "D&Map...", 515, true},
      {ID_ANALYZE_SEASONALITY_PROFILE, "Seasonality Profile...", 528},
      {ID_ANALYZE_REPRESENTATIVE_YEAR, "Representative &Year...", 526},
      {ID_ANALYZE_TABLES, "T&ables...", 529},
  };
  return commands;
}
