#pragma once
// The wind speed distribution window: the measured distribution of one
// mean speed column of any dataset with four fitted Weibull distributions,
// the grid that compares the four fitting methods, and the bin panel. The
// filter panel follows the column's dataset.

#include <string>

#include "engine/analysis/statistics/distributions/weibull_comparison.h"
#include "ui/analysis/dlg_analyze.h"
#include "widgets/subdialogs/subdlg_callbacks.h"

class QRadioButton;

namespace plotting {
class MPlotCurvilinearWithLegend;
}

namespace ui {

class CComboBoxOfColumns;
class CGridWeibullAlgorithmComparison;
class CPlotWeibullComparison;
class CPlotWeibullCumulative;
class CPlotWeibullProbability;
class CSubdlgBinSettings;

inline constexpr int IDD_ANALYZE_WIND_SPEED_DISTRIBUTION = 536;

inline constexpr int IDC_SPEED_DISTRIBUTION_COLUMN = 3454;
inline constexpr int IDC_SPEED_DISTRIBUTION_BIN_HEADING = 5046;
inline constexpr int IDC_SPEED_DISTRIBUTION_PLOT = 101;
inline constexpr int IDC_SPEED_DISTRIBUTION_GRID = 4728;
inline constexpr int IDC_SPEED_DISTRIBUTION_CUMULATIVE_PLOT = 102;
inline constexpr int IDC_SPEED_DISTRIBUTION_WEIBULL_PLOT = 103;
// The plot choice's buttons; the profile keeps the last choice.
inline constexpr int IDC_SPEED_DISTRIBUTION_FREQUENCY_CHOICE = 6150;
inline constexpr int IDC_SPEED_DISTRIBUTION_CUMULATIVE_CHOICE = 6148;
inline constexpr int IDC_SPEED_DISTRIBUTION_WEIBULL_CHOICE = 6152;

class CDlgAnalyzeWindSpeedDistribution final : public CDlgAnalyze, public ICallbackSubdlgBinSettings {
 public:
  // Which plot shows, kept in the profile between sessions.
  enum EPlotChoice : int { FREQUENCY_PLOT = 0, CUMULATIVE_PLOT = 1, WEIBULL_PLOT = 2 };
  static constexpr int kPlotChoices = 3;

  CDlgAnalyzeWindSpeedDistribution(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeWindSpeedDistribution() override;

  std::string GetPaneTitle() const override { return "Wind Speed Distribution"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_WIND_SPEED_DISTRIBUTION; }
  void RefreshFromWorkbook() override;
  void OnFilterSettingsChanged() override;
  // The dataset of the chosen column.
  std::string GetFilterDatasetID() const override;

  // Typing recalculates and leaves the panel's edits as typed.
  void OnSettingsChanged() override { Recalculate(false); }
  // A switch of the panel: the automatic width and start shown again.
  void OnOptionsToggled() override { WriteBinPanel(); }

  const aeolyx_engine_lib::CVizadivaWeibullComparison& GetUnit() const { return m_unit; }
  CPlotWeibullComparison* GetPlot() const { return m_pPlot; }
  int GetPlotChoice() const { return m_nPlotChoice; }
  // The frequency, cumulative or Weibull plot.
  plotting::MPlotCurvilinearWithLegend* GetPlotWindow(int nChoice) const;
  CGridWeibullAlgorithmComparison* GetGrid() const { return m_pGrid; }
  CSubdlgBinSettings* GetBinPanel() const { return m_pBinPanel; }
  int GetCalculationCount() const { return m_nCalculations; }

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  // The grid at the top right, the plot under it.
  void LayoutControls() override;

 private:
  void Recalculate(bool bWriteControls);
  // While a switch of the panel is clear, its edit shows what the unit
  // used: the width of the second bin (the first may be half), the first edge.
  void WriteBinPanel();
  // The chosen plot shown, the other two hidden.
  void ShowSelectedPlot();

  CComboBoxOfColumns* m_pcmbColumn = nullptr;
  CSubdlgBinSettings* m_pBinPanel = nullptr;
  CPlotWeibullComparison* m_pPlot = nullptr;
  CPlotWeibullCumulative* m_pCumulativePlot = nullptr;
  CPlotWeibullProbability* m_pWeibullPlot = nullptr;
  QRadioButton* m_aradPlotChoice[kPlotChoices] = {};
  int m_nPlotChoice = FREQUENCY_PLOT;
  CGridWeibullAlgorithmComparison* m_pGrid = nullptr;
  aeolyx_engine_lib::CVizadivaWeibullComparison m_unit;
  int m_nCalculations = 0;
};

}  // namespace ui
