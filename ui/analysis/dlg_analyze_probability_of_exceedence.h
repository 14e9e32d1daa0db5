#pragma once
// The probability of exceedence window: the annual means of one column's
// years with enough coverage, their histogram, mean and standard
// deviation, and the probability of exceeding each value, from the years
// themselves and from their fitted normal distribution. The filter panel
// follows the column's dataset.

#include <memory>
#include <string>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/distributions/vizadiva_probability_of_exceedence.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "ui/analysis/dlg_analyze.h"
#include "ui/analysis/shown_tables.h"

class QLabel;
class QLineEdit;

namespace ui {

class CComboBoxOfColumns;
class CGridFormattedData;
class CPlotProbabilityOfExceedence;
class CPlotSinglePDF;

inline constexpr int IDD_ANALYZE_PROBABILITY_OF_EXCEEDENCE = 523;

inline constexpr int IDC_POE_COLUMN = 3096;
inline constexpr int IDC_POE_MIN_COVERAGE = 5486;
inline constexpr int IDC_POE_YEARS = 7080;
inline constexpr int IDC_POE_MEAN = 5456;
inline constexpr int IDC_POE_MEAN_UNITS = 5462;
inline constexpr int IDC_POE_SD = 6720;
inline constexpr int IDC_POE_SD_UNITS = 6724;
inline constexpr int IDC_POE_GRID = 4560;
inline constexpr int IDC_POE_ANNUAL_MEANS_GRID = 4372;
inline constexpr int IDC_POE_FREQUENCY_GRID = 4486;
inline constexpr int IDC_POE_HISTOGRAM_PLOT = 101;
inline constexpr int IDC_POE_EXCEEDENCE_PLOT = 102;

class CDlgAnalyzeProbabilityOfExceedence final : public CDlgAnalyze {
 public:
  CDlgAnalyzeProbabilityOfExceedence(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeProbabilityOfExceedence() override;

  std::string GetPaneTitle() const override { return "Probability of Exceedence"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_PROBABILITY_OF_EXCEEDENCE; }
  void RefreshFromWorkbook() override;
  void OnFilterSettingsChanged() override;
  // The dataset of the chosen column.
  std::string GetFilterDatasetID() const override;

  const aeolyx_engine_lib::CVizadivaPeriodStatsAnnual& GetAnnualStatistics() const { return m_annual; }
  const aeolyx_engine_lib::CVizadivaFrequencyByBin& GetHistogram() const { return m_histogram; }
  const aeolyx_engine_lib::CVizadivaProbabilityOfExceedence& GetExceedence() const { return m_exceedence; }
  // Not a number while the edit's text is not one.
  float GetMinimumCoverage() const { return m_fMinCoverage; }
  CPlotSinglePDF* GetHistogramPlot() const { return m_pHistogramPlot; }
  CPlotProbabilityOfExceedence* GetExceedencePlot() const { return m_pExceedencePlot; }

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  // The exceedence plot along the bottom of the results, the annual means
  // and frequency grids side by side or the histogram above it.
  void LayoutControls() override;
  void OnFormatChanged() override;

 private:
  void CreateControls();
  void FillColumnCombo();
  void ReadControls();
  // False when there is nothing to calculate and nothing was shown.
  bool Calculate();
  void DisplayResults();
  // The histogram plot from the units held.
  void FillHistogramPlot();

  CComboBoxOfColumns* m_pcmbColumn = nullptr;
  QLineEdit* m_pedtMinCoverage = nullptr;
  QLabel* m_pYears = nullptr;
  QLabel* m_pMean = nullptr;
  QLabel* m_pMeanUnits = nullptr;
  QLabel* m_pSD = nullptr;
  QLabel* m_pSDUnits = nullptr;
  CGridFormattedData* m_pExceedenceGrid = nullptr;
  CGridFormattedData* m_pAnnualMeansGrid = nullptr;
  CGridFormattedData* m_pFrequencyGrid = nullptr;
  CPlotSinglePDF* m_pHistogramPlot = nullptr;
  CPlotProbabilityOfExceedence* m_pExceedencePlot = nullptr;

  float m_fMinCoverage;
  std::string m_strUnits;
  aeolyx_engine_lib::CVizadivaPeriodStatsAnnual m_annual;
  aeolyx_engine_lib::CVizadivaFrequencyByBin m_histogram;
  aeolyx_engine_lib::CVizadivaProbabilityOfExceedence m_exceedence;
  // Over the units above, which they read when their grids are filled.
  CShownTables m_tables;
  // The histogram plot waits for the graphical format.
  bool m_bHistogramPending = false;
};

}  // namespace ui
