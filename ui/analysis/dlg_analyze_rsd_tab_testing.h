#pragma once
// The "Testing" page of the remote-sensing comparison window: up to three
// trials, each extrapolating one speed column of the device or the
// reference to a common target height with the shear of one height pair
// (by direction sector when asked). The summary of the trials shows from
// the first refresh on; "Perform Extrapolation" makes the extrapolated
// series, whose diurnal profiles and speed histograms the page shows once
// their display is chosen. A trial whose choices change loses its
// extrapolated series alone.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/modifications/extrapolation/rsd_extrapolation_trials.h"
#include "ui/analysis/dlg_analyze_rsd_tab.h"

class CSmartEdit;
class QLabel;
class QPushButton;
class QRadioButton;

namespace aeolyx_engine_lib {
class CVizadivaDiurnalProfileCaboodle;
class CVizadivaFrequencyByBinCaboodle;
}  // namespace aeolyx_engine_lib

namespace ui {

class CComboBoxOfColumnArrays;
class CComboBoxOfColumns;
class CComboBoxOfIntegers;
class CComboBoxOfSectors;
class CGridFormattedData;
class CGridFormatter;
class CPlotDiurnalProfile;
class CPlotMultiplePDF;

inline constexpr int IDD_RSD_TAB_TESTING = 626;
inline constexpr int IDC_RSD_TESTING_TARGET_HEIGHT = 4034;
inline constexpr int IDC_RSD_TESTING_PERFORM = 1688;
inline constexpr int kRSDTrials = 3;

class CDlgAnalyzeRSDtabTesting final : public CDlgAnalyzeRSDtab {
 public:
  enum EDisplay : int { NO_DISPLAY = -1, SUMMARY = 0, DIURNAL_PROFILES = 1, HISTOGRAMS = 2 };

  // One trial's choices.
  struct STrialControls {
    bool m_bChanged = false;  // its settings must be taken again
    CComboBoxOfColumns* m_pcmbSource = nullptr;
    CComboBoxOfColumnArrays* m_pcmbShearSource = nullptr;
    CComboBoxOfSectors* m_pcmbSectors = nullptr;
  };

  explicit CDlgAnalyzeRSDtabTesting(CDlgAnalyzeVMRRSDComparison* pHost);
  ~CDlgAnalyzeRSDtabTesting() override;

  std::string GetPaneTitle() const override { return "Testing"; }
  // The trial choices filled again and every trial set up anew; on a
  // hidden page once it shows, so that the comparison page's refresh does
  // not wait for trials nobody looks at.
  void RefreshFromWorkbook() override;

  bool EnableSpeedSelection() const override { return false; }
  bool EnableRSDDirection() const override { return true; }
  bool EnableReferenceDirection() const override { return true; }
  bool ShowSpeedColumnsOfInterest() const override { return true; }
  bool ShowHeightPairs() const override { return true; }
  bool ShowConcurrencyOption() const override { return true; }
  bool OfferConcurrencyWithinDataset() const override { return true; }
  bool OfferConcurrencyAcrossDatasets() const override { return true; }
  // When any trial asks for more than one sector.
  bool UsesShearBySector() const override;
  bool ShowsShear() const override { return true; }
  int GetMaximumHeights() const override { return 0; }

  // The width its three trial columns need.
  int GetLeastWidth() const;
  EDisplay GetDisplay() const;
  // The trials, their choices and the grid's and plots' contents. The
  // diurnal profiles and the histograms are null until their display is
  // chosen after the trials last changed.
  const aeolyx_engine_lib::CVizadivaRSDComparisonExtrapolationTrials& GetTrials() const { return m_nsTrials; }
  const STrialControls& GetTrialControls(int trial) const { return m_aTrialControls[static_cast<std::size_t>(trial)]; }
  const aeolyx_engine_lib::CVizadivaDiurnalProfileCaboodle* GetDiurnalProfiles() const {
    return m_pnsDiurnalProfileCaboodle.get();
  }
  const aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle* GetHistograms() const {
    return m_pnsFrequencyByBinCaboodle.get();
  }
  float GetTargetHeight() const { return m_fTargetHeight; }
  CSmartEdit* GetTargetHeightEdit() const { return m_peditTargetHeight; }
  QPushButton* GetPerformButton() const { return m_pbtnPerform; }
  CComboBoxOfIntegers* GetDisplayCombo() const { return m_pcmbDisplay; }
  QRadioButton* GetFormatButton(bool bTable) const { return bTable ? m_pradTable : m_pradGraph; }
  CGridFormattedData* GetGrid() const { return m_pGrid; }
  CPlotDiurnalProfile* GetDiurnalPlot() const { return m_pplotDiurnal; }
  CPlotMultiplePDF* GetHistogramPlot() const { return m_pplotHistogram; }

  // The extrapolation of every trial that has a source column and no
  // extrapolated series yet.
  void OnPerformExtrapolation();

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  void showEvent(QShowEvent* pEvent) override;

 private:
  void OnTrialChanged(int trial);
  void OnTargetHeightChanged();
  void OnDisplayChanged();
  void FillTrialCombos();
  bool IsUsable() const;
  // The target height from its edit, and the settings of every trial
  // whose choices changed.
  void ReadControls();
  // The host's direction column of the dataset; empty when it has none.
  aeolyx_engine_lib::TriKey GetDirectionKeyOfDataset(const std::string& datasetID) const;
  void Recompute();
  // The trials set up again; the display units dropped with their series.
  void ComputeTrials();
  // The chosen display's unit when it has none yet, then the display.
  void BuildDisplayUnits();
  void ShowDisplay();
  void UpdateDisplayControls();
  void FillGrids();
  void FillGraphs();
  void ArrangePlots();

  QLabel* m_pTargetLabel = nullptr;
  CSmartEdit* m_peditTargetHeight = nullptr;
  float m_fTargetHeight = 150.0f;
  bool m_bRecomputeWhenShown = false;
  std::array<STrialControls, kRSDTrials> m_aTrialControls;
  std::vector<aeolyx_engine_lib::CVizadivaRSDComparisonExtrapolationTrials::STrialSettings> m_aTrialSetups;
  QPushButton* m_pbtnPerform = nullptr;
  CComboBoxOfIntegers* m_pcmbDisplay = nullptr;
  QLabel* m_pFormatLabel = nullptr;
  QRadioButton* m_pradGraph = nullptr;
  QRadioButton* m_pradTable = nullptr;
  int m_nFormat = 0;  // 0 graph, 1 table
  CGridFormattedData* m_pGrid = nullptr;
  CPlotDiurnalProfile* m_pplotDiurnal = nullptr;
  CPlotMultiplePDF* m_pplotHistogram = nullptr;
  std::unique_ptr<CGridFormatter> m_upFormatter;  // the grid's
  aeolyx_engine_lib::CVizadivaRSDComparisonExtrapolationTrials m_nsTrials;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaDiurnalProfileCaboodle> m_pnsDiurnalProfileCaboodle;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle> m_pnsFrequencyByBinCaboodle;
};

}  // namespace ui
