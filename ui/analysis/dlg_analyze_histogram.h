#pragma once
// The histogram window: how the values of data columns fall into bins, in
// percent of the time steps or as counts, for the primary columns of one
// type in every active dataset, for one column, for one column by month or
// by hour of day, or for two columns jointly. Format and display switches
// redraw from the units' last results without recalculating.

#include <QString>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/statistics_by_two_bins.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin_by_time.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin_caboodle.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "ui/analysis/dlg_analyze.h"
#include "widgets/subdialogs/subdlg_callbacks.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace plotting {
class MPlotCurvilinearWithLegend;
}

namespace ui {

class CComboBoxOfColumnTypes;
class CComboBoxOfColumns;
class CComboBoxOfDatasets;
class CGridFormattedData;
class CGridFormatter;
class CPlotJPDSurface;
class CPlotMultiplePDF;
class CPlotSinglePDF;
class CSubdlgBinSettings;

inline constexpr int IDD_ANALYZE_HISTOGRAM = 518;

inline constexpr int IDC_HISTOGRAM_TYPE = 3106;
inline constexpr int IDC_HISTOGRAM_PRIMARY_COLUMN = 3398;
inline constexpr int IDC_HISTOGRAM_SECONDARY_COLUMN = 3400;
inline constexpr int IDC_HISTOGRAM_SECONDARY_DATASET = 2778;
inline constexpr int IDC_HISTOGRAM_SEASONAL_BIAS = 1884;
inline constexpr int IDC_HISTOGRAM_FREQUENCY = 6238;
inline constexpr int IDC_HISTOGRAM_OCCURRENCES = 6242;
inline constexpr int IDC_HISTOGRAM_FILTER_NOTE = 6243;

class CDlgAnalyzeHistogram final : public CDlgAnalyze, public ICallbackSubdlgBinSettings {
 public:
  // The "of" choices, in the order of their buttons.
  enum EAnalysis : int { TYPE_PRIMARIES = 0, SELECTED_COLUMN = 1, BY_MONTH = 2, BY_HOUR = 3, TWO_COLUMNS = 4 };
  enum EDisplay : int { FREQUENCY = 0, OCCURRENCES = 1 };
  static constexpr int kAnalyses = 5;

  CDlgAnalyzeHistogram(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeHistogram() override;

  std::string GetPaneTitle() const override { return "Histogram"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_HISTOGRAM; }
  // Opens on the primary columns of the speed type when two or more
  // datasets are active, otherwise on the chosen column. Later refreshes
  // keep the user's "of" choice, type and columns while they are listed.
  void RefreshFromWorkbook() override;
  void OnFilterSettingsChanged() override { RefreshAll(); }
  // The filter follows the primary dataset; both column lists are refilled.
  void OnDatasetSelectionChanged() override;

  void OnSettingsChanged() override { RefreshAll(); }
  void OnOptionsToggled() override { WriteBinPanels(); }

  int GetAnalysis() const { return m_nAnalysis; }
  int GetDisplay() const { return m_nDisplay; }
  QRadioButton* GetAnalysisButton(int nAnalysis) const { return m_aradAnalysis[nAnalysis]; }
  QRadioButton* GetDisplayButton(int nDisplay) const {
    return nDisplay == FREQUENCY ? m_pradFrequency : m_pradOccurrences;
  }
  QRadioButton* GetFormatButton(int nFormat) const { return nFormat == GRAPHICAL ? m_pradGraphical : m_pradTabular; }
  CComboBoxOfColumnTypes* GetTypeCombo() const { return m_pcmbType; }
  CComboBoxOfColumns* GetPrimaryCombo() const { return m_pcmbPrimary; }
  CComboBoxOfColumns* GetSecondaryCombo() const { return m_pcmbSecondary; }
  CComboBoxOfDatasets* GetSecondaryDatasetCombo() const { return m_pcmbSecondaryDataset; }
  CSubdlgBinSettings* GetPrimaryBinPanel() const { return m_pPrimaryBins; }
  CSubdlgBinSettings* GetSecondaryBinPanel() const { return m_pSecondaryBins; }
  const aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle& GetCaboodle() const { return m_caboodle; }
  const aeolyx_engine_lib::CVizadivaFrequencyByBinAndMonth& GetByMonth() const { return m_byMonth; }
  const aeolyx_engine_lib::CVizadivaFrequencyByBinAndHourOfDay& GetByHour() const { return m_byHour; }
  const aeolyx_engine_lib::CVizadivaStatisticsByTwoBins& GetTwoBins() const { return m_twoBins; }
  CPlotMultiplePDF* GetMultiplePlot() const { return m_pMultiplePlot; }
  CPlotSinglePDF* GetSinglePlot() const { return m_pSinglePlot; }
  plotting::MPlotCurvilinearWithLegend* GetByMonthPlot() const { return m_pByMonthPlot; }
  plotting::MPlotCurvilinearWithLegend* GetByHourPlot() const { return m_pByHourPlot; }
  CPlotJPDSurface* GetSurfacePlot() const { return m_pSurfacePlot; }
  // Over the results while the filter serves columns of several datasets:
  // whose columns it reads, which datasets it leaves without a step.
  QLabel* GetFilterNote() const { return m_pFilterNote; }
  // The grid of an analysis: one for the first two, one each after.
  CGridFormattedData* GetGrid(int nAnalysis) const;
  int GetCalculationCount() const { return m_nCalculations; }
  // The width and first edge the bin panels show while their switches are clear.
  float GetAutomaticBinWidth() const;
  float GetAutomaticBinStart() const;
  // The datasets of the columns the window's one filter serves.
  std::vector<std::string> GetDatasetIDsCounted() const override;

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  // Every plot and grid beside the left column, over the whole height.
  void LayoutControls() override;
  void OnFormatChanged() override;

 private:
  void CreateControls();
  void ConnectControls();
  // Each column list from its dataset's columns.
  void FillColumnCombos();
  void ReadControls();
  // The columns of several datasets that the one filter serves at once.
  std::vector<aeolyx_engine_lib::TriKey> GetServedKeys() const;
  void RefreshAll();
  void Recalculate();
  void ShowResults();
  void ShowTypeDistributions();
  void ShowSingleHistogram();
  void ShowByPeriod(plotting::MPlotCurvilinearWithLegend& plot, const aeolyx_engine_lib::CVizadivaFrequencyByBin& all,
                    const std::vector<const aeolyx_engine_lib::CVizadivaFrequencyByBin*>& parts,
                    const std::vector<QString>& labels, const std::vector<platform::ColorRef>& colors);
  void UpdateControlStates();
  // The automatic values into the panels whose switches are clear.
  void WriteBinPanels();
  std::string GetPrimaryUnitsText() const;

  CComboBoxOfColumnTypes* m_pcmbType = nullptr;
  QRadioButton* m_aradAnalysis[kAnalyses] = {};
  QWidget* m_pPrimaryCaption = nullptr;
  CComboBoxOfColumns* m_pcmbPrimary = nullptr;
  CSubdlgBinSettings* m_pPrimaryBins = nullptr;
  QCheckBox* m_pchkSeasonalBias = nullptr;
  QWidget* m_pSecondaryCaption = nullptr;
  CComboBoxOfDatasets* m_pcmbSecondaryDataset = nullptr;
  CComboBoxOfColumns* m_pcmbSecondary = nullptr;
  CSubdlgBinSettings* m_pSecondaryBins = nullptr;
  QRadioButton* m_pradFrequency = nullptr;
  QRadioButton* m_pradOccurrences = nullptr;

  int m_nAnalysis = SELECTED_COLUMN;
  // Set by the user's "of" button or column: a refresh then keeps the analysis.
  bool m_bAnalysisChosen = false;
  int m_nDisplay = FREQUENCY;
  bool m_bRemoveSeasonalBias = false;
  // A newly chosen column's histogram gets fresh axes.
  bool m_bNewColumn = false;
  int m_nCalculations = 0;

  aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle m_caboodle;
  aeolyx_engine_lib::CVizadivaFrequencyByBinAndMonth m_byMonth;
  aeolyx_engine_lib::CVizadivaFrequencyByBinAndHourOfDay m_byHour;
  aeolyx_engine_lib::CVizadivaStatisticsByTwoBins m_twoBins;
  aeolyx_engine_lib::CVizadivaSettings m_settings;
  bool m_bSettingsMade = false;

  CPlotMultiplePDF* m_pMultiplePlot = nullptr;
  CPlotSinglePDF* m_pSinglePlot = nullptr;
  plotting::MPlotCurvilinearWithLegend* m_pByMonthPlot = nullptr;
  plotting::MPlotCurvilinearWithLegend* m_pByHourPlot = nullptr;
  CPlotJPDSurface* m_pSurfacePlot = nullptr;
  CGridFormattedData* m_pCaboodleGrid = nullptr;
  CGridFormattedData* m_pByMonthGrid = nullptr;
  CGridFormattedData* m_pByHourGrid = nullptr;
  CGridFormattedData* m_pTwoBinsGrid = nullptr;
  QLabel* m_pFilterNote = nullptr;
  // Over the units, one per grid: they go before the units change.
  std::array<std::unique_ptr<CGridFormatter>, 4> m_aupFormatters;
};

}  // namespace ui
