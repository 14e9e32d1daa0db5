#include "app/analysis_windows.h"

#include <exception>
#include <string>

#include "app/command_ids.h"
#include "platform/debug_output.h"
#include "ui/common/panes/dlg_for_dockable_pane_base.h"

using namespace command_ids;

const std::vector<SAnalyzeCommand>& GetAnalyzeCommands() {
  static const std::vector<SAnalyzeCommand> commands{
      {ID_ANALYZE_TIME_SERIES, "&Time Series...", 530},
      {ID_ANALYZE_SCATTER_PLOT, "&Scatter Plot...", 527},
      {ID_ANALYZE_HISTOGRAM, "&Histogram...", 518},
      {ID_ANALYZE_DIURNAL_PROFILE, "Diurnal &Profile...", 514},
      {ID_ANALYZE_WIND_ROSE, "&Wind Rose...", 534, true},
      {ID_ANALYZE_DATA_COVERAGE, "&Data Coverage...", 513},
      {ID_ANALYZE_TURBULENCE, "Turbulence...", 533},
      {ID_ANALYZE_WIND_SHEAR, "Wind Shear...", 535},
      {ID_ANALYZE_WIND_SPEED_DISTRIBUTION, "Wind S&peed Distribution...", 536},
      {ID_ANALYZE_TOWER_DISTORTION, "T&ower Distortion...", 531},
      {ID_ANALYZE_LONG_TERM_PATTERNS, "&Long Term Patterns...", 522},
      {ID_ANALYZE_INFLOW_ANGLE, "Inflow Angle...", 521},
      {ID_ANALYZE_EXTREME_WINDS, "&Extreme Winds...", 516},
      {ID_ANALYZE_IN_SITU_COMPARISON, "In Situ Comparison...", 520},
      {ID_ANALYZE_PROBABILITY_OF_EXCEEDENCE, "&Probability of Exceedence...", 523},
      {ID_ANALYZE_BASIC_SITE_SUITABILITY, "Basic Site Suitability...", 509},
      {ID_ANALYZE_RSD_COMPARISON, "RSD Comparison...", 519, true},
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

void CAnalysisWindowFactory::Add(int nDialogID, FMakeWindow makeWindow) { m_makers[nDialogID] = std::move(makeWindow); }

bool CAnalysisWindowFactory::Knows(int nDialogID) const { return m_makers.count(nDialogID) != 0; }

std::unique_ptr<ui::IDlgForDockablePaneBase> CAnalysisWindowFactory::MakeWindow(int nDialogID,
                                                                                aeolyx_engine_lib::CWorkbook& workbook,
                                                                                QWidget* pParent) const {
  const auto it = m_makers.find(nDialogID);
  if (it == m_makers.end()) {
    return nullptr;
  }
  try {
    return it->second(workbook, pParent);
  } catch (const std::exception& e) {
    // A window that cannot be built gives no pane; the user sees nothing
    // open, as for a window the program does not have.
    platform::WriteDebugOutput("The window of template " + std::to_string(nDialogID) + " failed: " + e.what());
    return nullptr;
  }
}

const CAnalysisWindowFactory& GetProgramWindowFactory() {
  static const CAnalysisWindowFactory factory = [] {
    CAnalysisWindowFactory windows;
    windows.Add(ui::IDD_EMPTY, [](aeolyx_engine_lib::CWorkbook& /*workbook*/, QWidget* pParent) {
      return std::make_unique<ui::CDlgEmpty>(pParent);
    });
    return windows;
  }();
  return factory;
}
