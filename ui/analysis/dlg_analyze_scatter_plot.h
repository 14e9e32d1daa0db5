#pragma once
// The scatter plot window: one column against another, each of any
// dataset, optionally coloured by flag or by a third column, with the
// y = x line for equal units and, in master mode, bootstrap resamples of
// the pairs with their lines.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/vizadiva_regression_bootstrap.h"
#include "ui/analysis/dlg_analyze_paired_columns.h"

class QRadioButton;

namespace ui {

class CComboBoxOfIntegers;

inline constexpr int IDD_ANALYZE_SCATTER_PLOT = 527;

// Controls of the window besides the paired columns'.
inline constexpr int IDC_SCATTER_Y_DATASET = 2782;
inline constexpr int IDC_SCATTER_Y_COLUMN = 3096;
inline constexpr int IDC_SCATTER_X_DATASET = 2780;
inline constexpr int IDC_SCATTER_X_COLUMN = 2818;
inline constexpr int IDC_SCATTER_COLOR_CODE = 1840;
inline constexpr int IDC_SCATTER_COLOR_BY_FLAG = 5816;
inline constexpr int IDC_SCATTER_COLOR_BY_COLUMN = 5814;
inline constexpr int IDC_SCATTER_COLOR_DATASET = 2762;
inline constexpr int IDC_SCATTER_COLOR_COLUMN = 2636;
inline constexpr int IDC_SCATTER_ONE_TO_ONE = 1810;
inline constexpr int IDC_SCATTER_BOOTSTRAP = 1222;
inline constexpr int IDC_SCATTER_BOOTSTRAP_SELECTOR = 2588;

class CDlgAnalyzeScatterPlot final : public CDlgAnalyzePairedColumns {
 public:
  // The colour source of colour coding.
  enum EColorSource : int { BY_FLAG = 0, BY_COLUMN = 1 };
  // The selector's entry of the paired data.
  static constexpr std::int64_t kOriginalDatasetItemData = -234;

  CDlgAnalyzeScatterPlot(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeScatterPlot() override;

  std::string GetPaneTitle() const override { return "Scatter Plot"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_SCATTER_PLOT; }

  const std::vector<float>& GetColorValues() const { return m_afColor; }
  const aeolyx_engine_lib::CVizadivaRegressionBootstrap& GetBootstrap() const { return m_bootstrap; }

 protected:
  // The common grid of the columns' datasets.
  aeolyx_engine_lib::CTimeContext GetNativeGrid(const std::vector<aeolyx_engine_lib::TriKey>& keys) const override;
  std::vector<aeolyx_engine_lib::TriKey> GetFurtherPairedKeys() const override;
  void StoreFurtherValues(std::vector<std::vector<float>>&& values) override;
  void DrawPlot(const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver) override;
  void RefillFurtherCombos() override;
  // The resamples belong to the pairs they were drawn from: every change of
  // the pairs, the swap included, drops them.
  void OnPairedDataChanging() override { m_bootstrap.Clear(); }
  // Both ways the y = x box follows the axes' units.
  void UpdateData(bool bSaveAndValidate) override;
  void UpdateControlStates() override;

 private:
  void CreateControls();
  void OnBootstrap();
  void OnSelchangeBootstrapDataset();
  void AddFlagSeries(const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver);

  CComboBoxOfDatasets* m_pcmbColorDataset = nullptr;
  CComboBoxOfColumns* m_pcmbColorColumn = nullptr;
  QCheckBox* m_pchkColorCode = nullptr;
  QRadioButton* m_pradByFlag = nullptr;
  QRadioButton* m_pradByColumn = nullptr;
  QCheckBox* m_pchkOneToOne = nullptr;
  QPushButton* m_pbtnBootstrap = nullptr;
  CComboBoxOfIntegers* m_pcmbBootstrapSelector = nullptr;

  bool m_bColorCode = false;
  bool m_bOneToOne = false;
  int m_nColorSource = BY_FLAG;
  bool m_bRefillingSelector = false;
  bool m_bBootstrapEnabled = false;

  std::vector<float> m_afColor;
  aeolyx_engine_lib::CVizadivaRegressionBootstrap m_bootstrap;
};

}  // namespace ui
