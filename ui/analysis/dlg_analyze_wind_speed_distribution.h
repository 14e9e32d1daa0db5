#pragma once
// The wind speed distribution window: the measured distribution of one
// mean speed column of any dataset with four fitted Weibull distributions,
// the grid that compares the four fitting methods, and the bin panel. The
// filter panel follows the column's dataset.

#include <string>

#include "engine/analysis/statistics/distributions/weibull_comparison.h"
#include "ui/analysis/dlg_analyze.h"
#include "ui/common/subdialogs/subdlg_callbacks.h"

namespace ui {

class CComboBoxOfColumns;
class CGridWeibullAlgorithmComparison;
class CPlotWeibullComparison;
class CSubdlgBinSettings;

inline constexpr int IDD_ANALYZE_WIND_SPEED_DISTRIBUTION = 536;

inline constexpr int IDC_SPEED_DISTRIBUTION_COLUMN = 3454;
inline constexpr int IDC_SPEED_DISTRIBUTION_BIN_HEADING = 5046;
inline constexpr int IDC_SPEED_DISTRIBUTION_PLOT = 101;
inline constexpr int IDC_SPEED_DISTRIBUTION_GRID = 4728;

class CDlgAnalyzeWindSpeedDistribution final : public CDlgAnalyze, public ICallbackSubdlgBinSettings {
 public:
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

  CComboBoxOfColumns* m_pcmbColumn = nullptr;
  CSubdlgBinSettings* m_pBinPanel = nullptr;
  CPlotWeibullComparison* m_pPlot = nullptr;
  CGridWeibullAlgorithmComparison* m_pGrid = nullptr;
  aeolyx_engine_lib::CVizadivaWeibullComparison m_unit;
  int m_nCalculations = 0;
};

}  // namespace ui
