#pragma once
// The base of the windows that relate one column to another, each of any
// active dataset (scatter plot, ratios): the two column choices with their
// datasets and the swap, the resampling to a coarser step, the pairs at
// the concurrent time steps under the filter, their summary, the
// least-squares line with its equation, and the plot they are drawn in.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/vocabulary/statistics/stats_basic.h"
#include "engine/vocabulary/time/time_context.h"
#include "ui/analysis/dlg_analyze.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace aeolyx_engine_lib {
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
class CComboBoxOfTimeSteps;

// Controls shared by the paired-column windows.
inline constexpr int IDC_PAIRED_SWAP = 1638;
inline constexpr int IDC_PAIRED_RESAMPLE = 2294;
inline constexpr int IDC_PAIRED_TIME_STEP = 3146;
inline constexpr int IDC_PAIRED_SUMMARY = 5216;
inline constexpr int IDC_PAIRED_TIME_STEP_VALUE = 6864;
inline constexpr int IDC_PAIRED_PAIRS_VALUE = 6828;
inline constexpr int IDC_PAIRED_MEAN_X_VALUE = 5464;
inline constexpr int IDC_PAIRED_MEAN_Y_VALUE = 5468;
inline constexpr int IDC_PAIRED_BEST_FIT = 1808;
inline constexpr int IDC_PAIRED_ZERO_INTERCEPT = 2000;
inline constexpr int IDC_PAIRED_EQUATION = 4332;
inline constexpr int IDC_PAIRED_PLOT = 1740;
inline constexpr int IDC_PAIRED_FILTER_NOTE = 1741;

class CDlgAnalyzePairedColumns : public CDlgAnalyze {
 public:
  // The numbers and captions of the y and x choices.
  struct SColumnChoices {
    int m_nYCaptionID;
    const char* m_szYCaption;
    int m_nYDatasetID;
    int m_nYColumnID;
    int m_nXCaptionID;
    const char* m_szXCaption;
    int m_nXDatasetID;
    int m_nXColumnID;
  };

  CDlgAnalyzePairedColumns(aeolyx_engine_lib::CWorkbook* pWorkbook, int nTemplateID, const SColumnChoices& choices,
                           QWidget* pParent);
  ~CDlgAnalyzePairedColumns() override;

  void RefreshFromWorkbook() override;
  void OnFilterSettingsChanged() override;

  // What the window computed, for its readers.
  const std::vector<float>& GetXValues() const { return m_afX; }
  const std::vector<float>& GetYValues() const { return m_afY; }
  const aeolyx_engine_lib::CStatsBasic& GetXStatistics() const { return m_statsX; }
  const aeolyx_engine_lib::CStatsBasic& GetYStatistics() const { return m_statsY; }
  const aeolyx_engine_lib::CRegressionResultsLLS& GetFit() const { return m_fit; }
  const std::string& GetEquationText() const { return m_strEquation; }
  const aeolyx_engine_lib::CTimeContext& GetComparisonGrid() const { return m_comparisonGrid; }
  plotting::MPlotCurvilinear* GetPlot() const { return m_pPlot; }
  // Over the plot while the two columns are of two datasets: whose columns
  // the filter reads, which dataset it leaves without a step.
  QLabel* GetFilterNote() const { return m_pFilterNote; }
  // How often the pairs were made.
  int GetPairingCount() const { return m_nPairings; }

 protected:
  bool OnInitDialog() override;
  void resizeEvent(QResizeEvent* pEvent) override;
  // The left column fitted to its texts, the plot beside it.
  void LayoutControls() override;

  // The resampling, summary and fit controls from the top down; answers
  // the top of what follows.
  int CreateLowerControls(int nTop);
  // The filter panel's placeholder from the top down.
  void CreateFilterPlaceholder(int nTop);

  // The grid the columns are paired on before any resampling.
  virtual aeolyx_engine_lib::CTimeContext GetNativeGrid(const std::vector<aeolyx_engine_lib::TriKey>& keys) const = 0;
  // Further columns read at the pairs' steps (they narrow the pairs to
  // their valid steps); none by default.
  virtual std::vector<aeolyx_engine_lib::TriKey> GetFurtherPairedKeys() const { return {}; }
  // Their values, in that order, after every pairing.
  virtual void StoreFurtherValues(std::vector<std::vector<float>>&& /*values*/) {}
  virtual void DrawPlot(const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver) = 0;
  // At a refresh, after the column combos; nothing by default.
  virtual void RefillFurtherCombos() {}
  // Before the recalculation of a change of the paired data; nothing by
  // default.
  virtual void OnPairedDataChanging() {}
  // The controls into the members (save) or the members into the controls,
  // the summary included.
  virtual void UpdateData(bool bSaveAndValidate);
  virtual void UpdateControlStates();

  // Pairs, fits and draws.
  void Recalculate();
  // The native grid, or the chosen step on the native reference date
  // floored to it.
  aeolyx_engine_lib::CTimeContext GetComparisonTimeContext() const;
  // The values of the keys' columns on the chain's grid at its steps where
  // none is missing, with those steps.
  void ReadValuesAtChain(const std::vector<aeolyx_engine_lib::TriKey>& keys,
                         const aeolyx_engine_lib::CSegmentChain& chain, std::vector<std::vector<float>>& values,
                         std::vector<std::int64_t>& steps,
                         const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver) const;
  // The fit becomes the window's, with its equation; the line spans the
  // paired x range.
  void ApplyRegression(const aeolyx_engine_lib::CRegressionResultsLLS& fit);
  // The line's two points over the paired x range, for any fit.
  void GetLineEnds(const aeolyx_engine_lib::CRegressionResultsLLS& fit, std::vector<float>& lineX,
                   std::vector<float>& lineY) const;
  // The title, the axis texts and units of the two columns (empty when one
  // is missing); false when one is missing.
  bool SetPlotTexts();
  // The y column's display colour; 255 without the column.
  std::uint32_t GetYSeriesColor() const;
  std::string GetYUnits() const;
  // The handlers' steps after a change of the columns or their grid.
  void OnPairedDataChanged();

  // Fills the combo with the columns of the dataset combo's dataset and
  // keeps its choice; answers whether the kept key is chosen again.
  bool RefillColumnCombo(CComboBoxOfColumns& combo, const CComboBoxOfDatasets& datasets);
  aeolyx_engine_lib::TriKey GetXKey() const;
  aeolyx_engine_lib::TriKey GetYKey() const;

  CComboBoxOfDatasets* m_pcmbXDataset = nullptr;
  CComboBoxOfColumns* m_pcmbXColumn = nullptr;
  CComboBoxOfDatasets* m_pcmbYDataset = nullptr;
  CComboBoxOfColumns* m_pcmbYColumn = nullptr;
  QPushButton* m_pbtnSwap = nullptr;
  QCheckBox* m_pchkResample = nullptr;
  CComboBoxOfTimeSteps* m_pcmbTimeStep = nullptr;
  QWidget* m_pSummary = nullptr;
  QCheckBox* m_pchkBestFit = nullptr;
  QCheckBox* m_pchkZeroIntercept = nullptr;
  QLabel* m_pEquation = nullptr;

  bool m_bBestFit = false;
  bool m_bZeroIntercept = false;
  bool m_bResample = false;

  std::vector<float> m_afX;
  std::vector<float> m_afY;
  std::vector<std::int64_t> m_aiTimeSteps;
  aeolyx_engine_lib::CTimeContext m_comparisonGrid;
  aeolyx_engine_lib::CStatsBasic m_statsX;
  aeolyx_engine_lib::CStatsBasic m_statsY;
  aeolyx_engine_lib::CRegressionResultsLLS m_fit;
  std::vector<float> m_afLineX;
  std::vector<float> m_afLineY;
  std::string m_strEquation;

  plotting::MPlotCurvilinear* m_pPlot = nullptr;

 private:
  void ConnectControls();
  void RefillXColumnCombo();
  void RefillYColumnCombo();
  // The dataset's primary speed column when it is not the other column,
  // else the other column's partner (SelectPartnerColumn).
  void SelectDefaultColumn(CComboBoxOfColumns& combo, const CComboBoxOfDatasets& datasets,
                           const aeolyx_engine_lib::TriKey& otherKey);
  void SetFilterColumns();
  void OnSwapColumns();
  void PairData(const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver);
  void WriteSummary();
  std::string FormatMean(const aeolyx_engine_lib::CStatsBasic& stats, const aeolyx_engine_lib::TriKey& key) const;

  QLabel* m_pTimeStepValue = nullptr;
  QLabel* m_pPairsValue = nullptr;
  QLabel* m_pMeanXValue = nullptr;
  QLabel* m_pMeanYValue = nullptr;
  QLabel* m_pFilterNote = nullptr;
  int m_nPairings = 0;
};

}  // namespace ui
