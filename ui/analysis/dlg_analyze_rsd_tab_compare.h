#pragma once
// The "Comparison" page of the remote-sensing comparison window: the
// device against the reference mast as sensor summaries, monthly data
// recovery and mean speeds, speed histograms, frequencies and correlation
// by direction sector, the pass-or-fail comparison test against the
// thresholds the user edits, the shear of the chosen height pairs of both
// datasets side by side and the customer's shear by sector. Each computation runs only the unit of
// the chosen display; the others keep their last results.

#include <memory>
#include <string>

#include "ui/analysis/dlg_analyze_rsd_tab.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace aeolyx_engine_lib {
class CVizadivaCorrelationBySector;
class CVizadivaFrequencyByBinCaboodle;
class CVizadivaFrequencyBySectorCaboodle;
class CVizadivaMonthlyMeansCaboodle;
class CVizadivaValmerosaRSDComparisonTest;
class CVizadivaWindShearProfileBySectorValmerosaCaboodle;
class CVizadivaWindShearProfileKitAndCaboodle;
class CVizadivaWindSpeedSensorSummary;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotAggregatedMonthlyMeans;
class CPlotCorrelationBySectorRose;
class CPlotFrequencyBySectorWithLegend;
class CPlotMultiplePDF;
class CPlotWindShearBySector;
class CComboBoxOfIntegers;
class CComboBoxOfSectors;
class CGridFormattedData;
class CGridFormatter;

inline constexpr int IDD_RSD_TAB_COMPARE = 625;
inline constexpr int IDC_RSD_COMPARE_DISPLAY = 2834;
inline constexpr int IDC_RSD_COMPARE_SET_THRESHOLDS = 1576;
inline constexpr int IDC_RSD_COMPARE_SECTORS = 3188;

class CDlgAnalyzeRSDtabCompare final : public CDlgAnalyzeRSDtab {
 public:
  enum EDisplay : int {
    NO_DISPLAY = -1,
    SENSOR_SUMMARY = 0,
    MONTHLY_DRR = 1,
    MONTHLY_MEANS = 2,
    SPEED_HISTOGRAM = 3,
    FREQUENCY_ROSE = 4,
    CORRELATION_BY_SECTOR = 5,
    COMPARISON_TEST = 6,
    SHEAR_BY_HEIGHT = 7,
    SHEAR_BY_SECTOR = 8,
  };

  explicit CDlgAnalyzeRSDtabCompare(CDlgAnalyzeVMRRSDComparison* pHost);
  ~CDlgAnalyzeRSDtabCompare() override;

  std::string GetPaneTitle() const override { return "Comparison"; }
  // Computes the chosen display's unit and shows it.
  void RefreshFromWorkbook() override;

  bool EnableSpeedSelection() const override;
  bool EnableRSDDirection() const override;
  bool EnableReferenceDirection() const override;
  bool ShowSpeedColumnsOfInterest() const override;
  bool ShowHeightPairs() const override;
  bool ShowConcurrencyOption() const override;
  bool OfferConcurrencyWithinDataset() const override;
  bool OfferConcurrencyAcrossDatasets() const override;
  bool UsesShearBySector() const override;
  bool ShowsShear() const override;
  // The customer's shear by sector takes at most four heights a dataset.
  int GetMaximumHeights() const override;

  // The width its row of choices needs.
  int GetLeastWidth() const;
  EDisplay GetDisplay() const;
  // Monthly data recovery and means, the speed histograms, the frequency
  // rose, the correlation by sector and the shear by sector have a plot
  // beside their table.
  static bool HasGraph(EDisplay display);
  // Selects the display and recomputes as the user's choice does.
  void SelectDisplay(EDisplay display);
  // The thresholds dialog over the host's thresholds; after OK they are
  // the host's and the test runs again; Cancel changes nothing.
  void OnSetThresholds();

  CComboBoxOfIntegers* GetDisplayCombo() const { return m_pcmbDisplay; }
  QPushButton* GetSetThresholdsButton() const { return m_pbtnSetThresholds; }
  CComboBoxOfSectors* GetSectorsCombo() const { return m_pcmbSectors; }
  QRadioButton* GetFormatButton(bool bTable) const { return bTable ? m_pradTable : m_pradGraph; }
  CPlotAggregatedMonthlyMeans* GetMonthlyDRRPlot() const { return m_pplotMonthlyDRR; }
  CPlotAggregatedMonthlyMeans* GetMonthlyMeansPlot() const { return m_pplotMonthlyMeans; }
  CPlotCorrelationBySectorRose* GetCorrelationRose() const { return m_pplotCorrelationRose; }
  CPlotMultiplePDF* GetHistogramPlot() const { return m_pplotHistogram; }
  CPlotWindShearBySector* GetShearBySectorPlot() const { return m_pplotShearBySector; }
  CPlotFrequencyBySectorWithLegend* GetFrequencyRose() const { return m_pplotFrequencyRose; }
  const aeolyx_engine_lib::CVizadivaWindShearProfileKitAndCaboodle* GetShearComparison() const {
    return m_pnsWindShearKandC.get();
  }
  const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorValmerosaCaboodle* GetShearBySector() const {
    return m_pnsShearBySector.get();
  }
  const aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle* GetHistograms() const {
    return m_pnsFrequencyByBinCaboodle.get();
  }
  const aeolyx_engine_lib::CVizadivaCorrelationBySector* GetCorrelationBySector() const {
    return m_pnsCorrelationBySector.get();
  }
  CGridFormattedData* GetGrid() const { return m_pGrid; }
  const aeolyx_engine_lib::CVizadivaWindSpeedSensorSummary* GetSensorSummary() const { return m_pnsWSSS.get(); }
  const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle* GetMonthlyMeans() const {
    return m_pnsMonthlyMeansCaboodle.get();
  }
  const aeolyx_engine_lib::CVizadivaValmerosaRSDComparisonTest* GetComparisonTest() const {
    return m_pnsComparisonRSD.get();
  }
  const aeolyx_engine_lib::CVizadivaFrequencyBySectorCaboodle* GetFrequencyBySector() const {
    return m_pnsFrequencyBySectorCaboodle.get();
  }

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  void Recompute();
  void UpdateDisplayControls();
  void DoCalculations();
  void FillGrids();
  void FillGraphs();
  // Grid and plots shown again for the chosen format; nothing computed.
  void Redisplay();
  // The chosen display's unit computed first when asked.
  void FillDisplays(bool bCompute);
  void ArrangePlots();

  CComboBoxOfIntegers* m_pcmbDisplay = nullptr;
  QPushButton* m_pbtnSetThresholds = nullptr;
  QLabel* m_pFormatLabel = nullptr;
  QRadioButton* m_pradGraph = nullptr;
  QRadioButton* m_pradTable = nullptr;
  int m_nFormat = 0;  // 0 graph, 1 table
  QLabel* m_pSectorsLabel = nullptr;
  CComboBoxOfSectors* m_pcmbSectors = nullptr;
  CGridFormattedData* m_pGrid = nullptr;
  CPlotAggregatedMonthlyMeans* m_pplotMonthlyDRR = nullptr;
  CPlotAggregatedMonthlyMeans* m_pplotMonthlyMeans = nullptr;
  CPlotCorrelationBySectorRose* m_pplotCorrelationRose = nullptr;
  CPlotMultiplePDF* m_pplotHistogram = nullptr;
  CPlotWindShearBySector* m_pplotShearBySector = nullptr;
  CPlotFrequencyBySectorWithLegend* m_pplotFrequencyRose = nullptr;
  std::unique_ptr<CGridFormatter> m_upFormatter;  // the grid's, over one of the units
  std::unique_ptr<aeolyx_engine_lib::CVizadivaWindSpeedSensorSummary> m_pnsWSSS;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle> m_pnsMonthlyMeansCaboodle;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaValmerosaRSDComparisonTest> m_pnsComparisonRSD;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle> m_pnsFrequencyByBinCaboodle;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaFrequencyBySectorCaboodle> m_pnsFrequencyBySectorCaboodle;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaCorrelationBySector> m_pnsCorrelationBySector;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaWindShearProfileKitAndCaboodle> m_pnsWindShearKandC;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaWindShearProfileBySectorValmerosaCaboodle> m_pnsShearBySector;
};

}  // namespace ui
