#pragma once
// The Q-Q plot window: the quantiles of two columns, each of any dataset,
// against each other under one filter, optionally only where both have
// data, as a plot or as the table of their deciles.

#include <memory>
#include <string>

#include "engine/analysis/statistics/distributions/vizadiva_qq.h"
#include "ui/analysis/dlg_analyze.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace ui {

class CComboBoxOfColumns;
class CComboBoxOfDatasets;
class CGridFormattedData;
class CGridFormatterQQ;
class CPlotQQ;

inline constexpr int IDD_ANALYZE_QQ_PLOT = 524;

inline constexpr int IDC_QQ_X_DATASET = 2780;
inline constexpr int IDC_QQ_X_COLUMN = 3404;
inline constexpr int IDC_QQ_Y_DATASET = 2782;
inline constexpr int IDC_QQ_Y_COLUMN = 3406;
inline constexpr int IDC_QQ_SWAP = 1638;
inline constexpr int IDC_QQ_CONCURRENCY = 2288;
inline constexpr int IDC_QQ_PLOT = 1740;
inline constexpr int IDC_QQ_GRID = 4578;
inline constexpr int IDC_QQ_FILTER_NOTE = 4579;

class CDlgAnalyzeQQPlot final : public CDlgAnalyze {
 public:
  CDlgAnalyzeQQPlot(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeQQPlot() override;

  std::string GetPaneTitle() const override { return "Q-Q Plot"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_QQ_PLOT; }
  void RefreshFromWorkbook() override;
  void OnFilterSettingsChanged() override;

  const aeolyx_engine_lib::CVizadivaQQ& GetUnit() const { return m_unit; }
  CPlotQQ* GetPlot() const { return m_pPlot; }
  CGridFormattedData* GetGrid() const { return m_pGrid; }
  // Over the results while the two columns are of two datasets: whose
  // columns the filter reads, which dataset it leaves without a step.
  QLabel* GetFilterNote() const { return m_pFilterNote; }
  // How often the unit ran.
  int GetCalculationCount() const { return m_nCalculations; }

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  // The plot and the grid share the room right of the left column.
  void LayoutControls() override;
  void OnFormatChanged() override;

 private:
  void CreateControls();
  // The dataset's visible columns; the kept column, else the dataset's
  // primary speed unless the other combo holds it, else the other column's
  // partner (SelectPartnerColumn).
  void FillColumnCombo(CComboBoxOfColumns& combo, const CComboBoxOfDatasets& datasets, const CComboBoxOfColumns& other);
  void FillColumnCombos();
  // The filter panel learns the analysed columns.
  void SetAnalysisColumns();
  void ReadControls();
  void OnColumnsChanged();
  void OnSwap();
  void Calculate();

  CComboBoxOfDatasets* m_pcmbXDataset = nullptr;
  CComboBoxOfColumns* m_pcmbXColumn = nullptr;
  CComboBoxOfDatasets* m_pcmbYDataset = nullptr;
  CComboBoxOfColumns* m_pcmbYColumn = nullptr;
  QPushButton* m_pbtnSwap = nullptr;
  QCheckBox* m_pchkConcurrency = nullptr;
  CPlotQQ* m_pPlot = nullptr;
  CGridFormattedData* m_pGrid = nullptr;
  QLabel* m_pFilterNote = nullptr;

  bool m_bRequireConcurrency = false;
  aeolyx_engine_lib::CVizadivaQQ m_unit;
  // Over m_unit, which it reads when the grid is filled.
  std::unique_ptr<CGridFormatterQQ> m_upFormatter;
  int m_nCalculations = 0;
};

}  // namespace ui
