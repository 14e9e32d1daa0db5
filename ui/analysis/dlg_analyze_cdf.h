#pragma once
// The cumulative frequency window: the cumulative distribution of every
// ticked column, of any dataset, as one curve each in one plot. Only
// columns of one units text can be ticked together.

#include <string>

#include "ui/analysis/dlg_analyze.h"

class QLabel;
class QPushButton;

namespace ui {

class CCheckboxListOfColumns;
class CPlotCDF;

inline constexpr int IDD_ANALYZE_CDF = 511;

inline constexpr int IDC_CDF_LIST_CAPTION = 3766;
inline constexpr int IDC_CDF_COLUMNS = 8837;
inline constexpr int IDC_CDF_CLEAR_ALL = 1260;
inline constexpr int IDC_CDF_PLOT = 101;
inline constexpr int IDC_CDF_FILTER_NOTE = 102;

class CDlgAnalyzeCDF final : public CDlgAnalyze {
 public:
  CDlgAnalyzeCDF(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeCDF() override;

  std::string GetPaneTitle() const override { return "Cumulative Frequency"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_CDF; }
  void RefreshFromWorkbook() override;
  void OnFilterSettingsChanged() override;

  CPlotCDF* GetPlot() const { return m_pPlot; }
  CCheckboxListOfColumns* GetColumnList() const { return m_plstColumns; }
  // Over the plot while one filter serves several datasets: whose columns
  // it reads, which datasets it leaves without a step (and so without a
  // curve).
  QLabel* GetFilterNote() const { return m_pFilterNote; }

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  // The filter panel at the bottom of the left column, the list down to
  // it, the plot right of both.
  void LayoutControls() override;

 private:
  // The same columns ticked again; before the user ticked any, the primary
  // speed column of every active dataset.
  void FillColumnList();
  void OnColumnChecksChanged();
  void Calculate();

  CCheckboxListOfColumns* m_plstColumns = nullptr;
  QPushButton* m_pbtnClearAll = nullptr;
  CPlotCDF* m_pPlot = nullptr;
  QLabel* m_pFilterNote = nullptr;
  // While the list is refilled or cleared its changes draw nothing.
  bool m_bFillingList = false;
};

}  // namespace ui
