#pragma once
// The extreme winds window: for one speed column of a dataset, from its
// mean speeds or (with a linked maximum column) its gusts, under the
// window's filter, the observed wind speed data, the 50-year wind of every
// method, and a page per method: periodic maxima, independent storms and
// EWTS II. The window owns the one unit and the settings its pages edit.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "ui/analysis/dlg_analyze.h"
#include "ui/analysis/dlg_analyze_extreme_winds_base.h"
#include "widgets/subdialogs/subdlg_callbacks.h"

class QLabel;

namespace ui {

class CComboBoxOfColumns;
class CExtremeWindPages;
class CGridFormattedData;
class CGridFormatter;
class CSmartTabCtrl;
class CSubDlgExtremeWindSettings;

inline constexpr int IDD_ANALYZE_EXTREME_WINDS = 516;

inline constexpr int IDC_EXTREME_SPEED_CAPTION = 4856;
inline constexpr int IDC_EXTREME_SPEED_COLUMN = 2990;
inline constexpr int IDC_EXTREME_OBSERVATIONS_BEVEL = 6958;
inline constexpr int IDC_EXTREME_OBSERVATIONS_GRID = 6957;
inline constexpr int IDC_EXTREME_WINDOW_RESULTS_BEVEL = 5288;
inline constexpr int IDC_EXTREME_WINDOW_RESULTS_GRID = 6959;
inline constexpr int IDC_EXTREME_METHOD_TABS = 6766;

class CDlgAnalyzeExtremeWinds final : public CDlgAnalyze,
                                      public CDlgAnalyzeExtremeWindsBase::ICallbackXWA,
                                      public ICallbackSubDlgExtremeWindSettings {
 public:
  enum ETab : int { TAB_PERIODIC_MAXIMA = 0, TAB_INDEPENDENT_STORMS = 1, TAB_EWTS = 2 };

  CDlgAnalyzeExtremeWinds(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeExtremeWinds() override;

  std::string GetPaneTitle() const override { return "Extreme Winds"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_EXTREME_WINDS; }
  // Fresh default settings: the column, the filter and the EWTS II choices
  // are read back from the controls, the other methods' settings and the
  // mode start again from their defaults.
  void RefreshFromWorkbook() override;
  void OnDatasetSelectionChanged() override;
  void OnFilterSettingsChanged() override;

  // The pages' host, and the mode panel's: computes (the unit skips a run
  // with the settings of its last) and redraws everything.
  void OnSettingsChanged() override;
  const aeolyx_engine_lib::CVizadivaExtremeWind* GetVizadiva() const override { return &m_nsExtremeWind; }
  const aeolyx_engine_lib::CVizadivaSettingsExtremeWind* GetSettings() const override { return m_pSettings.get(); }
  aeolyx_engine_lib::CVizadivaSettingsExtremeWind* GetSettingsToChange() override { return m_pSettings.get(); }
  void OnOptionsToggled() override { UpdateData(false); }

  CDlgAnalyzeExtremeWindsBase& GetTab(int nIndex) const { return *m_vecTabs[static_cast<std::size_t>(nIndex)]; }
  int GetCurrentTab() const { return m_nCurrentTab; }

 protected:
  // The plots and tables follow the pane's size.
  void resizeEvent(QResizeEvent* pEvent) override;
  void LayoutControls() override;

 private:
  void CreateControls();
  void CreateTabs();
  void ShowTab(int nIndex);
  void FillSpeedCombo();
  void FillGrids();
  void UpdateModeControls();
  // Into the settings (true): the column and the filter, computing when
  // either changed; towards the controls (false): the mode panel.
  void UpdateData(bool bSaveAndValidate);
  void OnSelchangeSpeedColumn();
  void OnSelchangeTab(int nIndex);

  QLabel* m_pstcSpeedSensor = nullptr;
  CComboBoxOfColumns* m_pcbSpeedColumn = nullptr;
  QWidget* m_pbevObservations = nullptr;
  QWidget* m_pbevResults = nullptr;
  CGridFormattedData* m_pgridObservations = nullptr;
  CGridFormattedData* m_pgridResults = nullptr;
  std::array<std::unique_ptr<CGridFormatter>, 2> m_apFormatters;
  CSmartTabCtrl* m_ptabMethods = nullptr;
  std::vector<CDlgAnalyzeExtremeWindsBase*> m_vecTabs;
  std::unique_ptr<CExtremeWindPages> m_pPages;
  int m_nCurrentTab = TAB_PERIODIC_MAXIMA;
  aeolyx_engine_lib::CVizadivaExtremeWind m_nsExtremeWind;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaSettingsExtremeWind> m_pSettings;
  std::unique_ptr<CSubDlgExtremeWindSettings> m_pSubdlgSettings;
};

}  // namespace ui
