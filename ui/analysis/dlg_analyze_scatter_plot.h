#pragma once
// The scatter plot window: one column against another, each of any
// dataset, paired at their concurrent time steps under the filter,
// optionally coloured by flag or by a third column and resampled to a
// coarser step, with a summary, the least-squares line with its equation
// and, in master mode, bootstrap resamples of the pairs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/analysis/statistics/comparisons/vizadiva_regression_bootstrap.h"
#include "engine/vocabulary/statistics/stats_basic.h"
#include "engine/vocabulary/time/time_context.h"
#include "ui/analysis/dlg_analyze.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace aeolyx_engine_lib {
class CFilterCriteria;
class CSegmentChain;
class TriKey;
}  // namespace aeolyx_engine_lib

namespace callbacks {
class ICallbackReceiver;
}

namespace plotting {
class MPlotCurvilinear;
}

namespace ui {

class CComboBoxOfColumns;
class CComboBoxOfDatasets;
class CComboBoxOfIntegers;
class CComboBoxOfTimeSteps;

inline constexpr int IDD_ANALYZE_SCATTER_PLOT = 527;

// Controls of the window.
inline constexpr int IDC_SCATTER_Y_DATASET = 2782;
inline constexpr int IDC_SCATTER_Y_COLUMN = 3096;
inline constexpr int IDC_SCATTER_X_DATASET = 2780;
inline constexpr int IDC_SCATTER_X_COLUMN = 2818;
inline constexpr int IDC_SCATTER_SWAP = 1638;
inline constexpr int IDC_SCATTER_COLOR_CODE = 1840;
inline constexpr int IDC_SCATTER_COLOR_BY_FLAG = 5816;
inline constexpr int IDC_SCATTER_COLOR_BY_COLUMN = 5814;
inline constexpr int IDC_SCATTER_COLOR_DATASET = 2762;
inline constexpr int IDC_SCATTER_COLOR_COLUMN = 2636;
inline constexpr int IDC_SCATTER_RESAMPLE = 2294;
inline constexpr int IDC_SCATTER_TIME_STEP = 3146;
inline constexpr int IDC_SCATTER_SUMMARY = 5216;
inline constexpr int IDC_SCATTER_TIME_STEP_VALUE = 6864;
inline constexpr int IDC_SCATTER_PAIRS_VALUE = 6828;
inline constexpr int IDC_SCATTER_MEAN_X_VALUE = 5464;
inline constexpr int IDC_SCATTER_MEAN_Y_VALUE = 5468;
inline constexpr int IDC_SCATTER_ONE_TO_ONE = 1810;
inline constexpr int IDC_SCATTER_BEST_FIT = 1808;
inline constexpr int IDC_SCATTER_ZERO_INTERCEPT = 2000;
inline constexpr int IDC_SCATTER_EQUATION = 4332;
inline constexpr int IDC_SCATTER_BOOTSTRAP = 1222;
inline constexpr int IDC_SCATTER_BOOTSTRAP_SELECTOR = 2588;
inline constexpr int IDC_SCATTER_PLOT = 1740;

class CDlgAnalyzeScatterPlot final : public CDlgAnalyze {
 public:
  // The colour source of colour coding.
  enum EColorSource : int { BY_FLAG = 0, BY_COLUMN = 1 };
  // The selector's entry of the paired data.
  static constexpr std::int64_t kOriginalDatasetItemData = -234;

  CDlgAnalyzeScatterPlot(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeScatterPlot() override;

  std::string GetPaneTitle() const override { return "Scatter Plot"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_SCATTER_PLOT; }
  void RefreshFromWorkbook() override;
  void OnFilterSettingsChanged() override;

  // What the window computed, for its readers.
  const std::vector<float>& GetXValues() const { return m_afX; }
  const std::vector<float>& GetYValues() const { return m_afY; }
  const std::vector<float>& GetColorValues() const { return m_afColor; }
  const aeolyx_engine_lib::CStatsBasic& GetXStatistics() const { return m_statsX; }
  const aeolyx_engine_lib::CStatsBasic& GetYStatistics() const { return m_statsY; }
  const aeolyx_engine_lib::CRegressionResultsLLS& GetFit() const { return m_fit; }
  const std::string& GetEquationText() const { return m_strEquation; }
  const aeolyx_engine_lib::CTimeContext& GetComparisonGrid() const { return m_comparisonGrid; }
  const aeolyx_engine_lib::CVizadivaRegressionBootstrap& GetBootstrap() const { return m_bootstrap; }
  plotting::MPlotCurvilinear* GetPlot() const { return m_pPlot; }
  // How often the pairs were made.
  int GetPairingCount() const { return m_nPairings; }

 protected:
  bool OnInitDialog() override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  void CreateControls();
  void ConnectControls();
  void LayoutControls();
  // The controls into the members (save) or the members into the controls;
  // both ways the y = x box follows the axes' units.
  void UpdateData(bool bSaveAndValidate);
  void UpdateControlStates();

  void RefillXColumnCombo();
  void RefillYColumnCombo();
  void RefillColorColumnCombo();
  // Fills the combo with the columns of the dataset combo's dataset and
  // keeps its choice; answers whether the kept key is chosen again.
  bool RefillColumnCombo(CComboBoxOfColumns& combo, const CComboBoxOfDatasets& datasets);
  // The dataset's primary speed column when it is not the other column,
  // else the given fallback entry.
  void SelectDefaultColumn(CComboBoxOfColumns& combo, const CComboBoxOfDatasets& datasets,
                           const aeolyx_engine_lib::TriKey& otherKey, bool bSecondEntryFallback);
  void SetFilterColumns();

  // The handlers' common steps after a change of the paired data.
  void OnPairedDataChanged();
  void OnSwapColumns();
  void OnBootstrap();
  void OnSelchangeBootstrapDataset();

  // Pairs, fits and draws.
  void Recalculate();
  aeolyx_engine_lib::CTimeContext GetComparisonTimeContext() const;
  void PairData(const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver);
  // The fit becomes the window's; the line spans the paired x range.
  void ApplyRegression(const aeolyx_engine_lib::CRegressionResultsLLS& fit, std::vector<float>& lineX,
                       std::vector<float>& lineY);
  // The line's two points over the paired x range, for any fit.
  void GetLineEnds(const aeolyx_engine_lib::CRegressionResultsLLS& fit, std::vector<float>& lineX,
                   std::vector<float>& lineY) const;
  void DrawPlot(const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver);
  void AddFlagSeries(const aeolyx_engine_lib::TriKey& xKey, const aeolyx_engine_lib::TriKey& yKey,
                     const std::string& yUnits, const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver);
  // The values of the keys' columns on the chain's grid at its steps where
  // none is missing, with those steps.
  void ReadValuesAtChain(const std::vector<aeolyx_engine_lib::TriKey>& keys,
                         const aeolyx_engine_lib::CSegmentChain& chain, std::vector<std::vector<float>>& values,
                         std::vector<std::int64_t>& steps,
                         const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver) const;
  std::uint32_t GetYSeriesColor() const;
  void WriteSummary();
  std::string FormatMean(const aeolyx_engine_lib::CStatsBasic& stats, const aeolyx_engine_lib::TriKey& key) const;

  QLabel* m_pEquation = nullptr;
  CComboBoxOfDatasets* m_pcmbXDataset = nullptr;
  CComboBoxOfColumns* m_pcmbXColumn = nullptr;
  CComboBoxOfDatasets* m_pcmbYDataset = nullptr;
  CComboBoxOfColumns* m_pcmbYColumn = nullptr;
  CComboBoxOfDatasets* m_pcmbColorDataset = nullptr;
  CComboBoxOfColumns* m_pcmbColorColumn = nullptr;
  QPushButton* m_pbtnSwap = nullptr;
  QCheckBox* m_pchkColorCode = nullptr;
  QRadioButton* m_pradByFlag = nullptr;
  QRadioButton* m_pradByColumn = nullptr;
  QCheckBox* m_pchkResample = nullptr;
  QCheckBox* m_pchkOneToOne = nullptr;
  QCheckBox* m_pchkBestFit = nullptr;
  QCheckBox* m_pchkZeroIntercept = nullptr;
  QWidget* m_pSummary = nullptr;
  QPushButton* m_pbtnBootstrap = nullptr;
  CComboBoxOfIntegers* m_pcmbBootstrapSelector = nullptr;
  CComboBoxOfTimeSteps* m_pcmbTimeStep = nullptr;
  QLabel* m_pTimeStepValue = nullptr;
  QLabel* m_pPairsValue = nullptr;
  QLabel* m_pMeanXValue = nullptr;
  QLabel* m_pMeanYValue = nullptr;

  bool m_bColorCode = false;
  bool m_bBestFit = false;
  bool m_bZeroIntercept = false;
  bool m_bResample = false;
  bool m_bOneToOne = false;
  int m_nColorSource = BY_FLAG;
  bool m_bRefillingSelector = false;
  bool m_bBootstrapEnabled = false;
  int m_nPairings = 0;

  std::vector<float> m_afX;
  std::vector<float> m_afY;
  std::vector<float> m_afColor;
  std::vector<std::int64_t> m_aiTimeSteps;
  aeolyx_engine_lib::CTimeContext m_comparisonGrid;
  aeolyx_engine_lib::CStatsBasic m_statsX;
  aeolyx_engine_lib::CStatsBasic m_statsY;
  aeolyx_engine_lib::CRegressionResultsLLS m_fit;
  aeolyx_engine_lib::CVizadivaRegressionBootstrap m_bootstrap;
  std::vector<float> m_afLineX;
  std::vector<float> m_afLineY;
  std::string m_strEquation;

  plotting::MPlotCurvilinear* m_pPlot = nullptr;
};

}  // namespace ui
