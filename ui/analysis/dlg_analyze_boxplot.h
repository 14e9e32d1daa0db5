#pragma once
// The boxplot window: the monthly boxes of one column of any dataset, per
// month of the record or per calendar month over all years, and a box over
// the whole selection. The filter panel follows the column's dataset.

#include <string>

#include "ui/analysis/dlg_analyze.h"

class QCheckBox;

namespace ui {

class CComboBoxOfColumns;
class CPlotBoxplot;

inline constexpr int IDD_ANALYZE_BOXPLOT = 510;

inline constexpr int IDC_BOXPLOT_COLUMN_CAPTION = 5700;
inline constexpr int IDC_BOXPLOT_COLUMN = 3096;
inline constexpr int IDC_BOXPLOT_COMBINE_YEARS = 1866;
inline constexpr int IDC_BOXPLOT_PLOT = 1001;

class CDlgAnalyzeBoxplot final : public CDlgAnalyze {
 public:
  CDlgAnalyzeBoxplot(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeBoxplot() override;

  std::string GetPaneTitle() const override { return "Boxplot"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_BOXPLOT; }
  void RefreshFromWorkbook() override;
  void OnFilterSettingsChanged() override;
  // The dataset of the chosen column.
  std::string GetFilterDatasetID() const override;

  CPlotBoxplot* GetPlot() const { return m_pPlot; }

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  // The plot right of the left column, the filter panel down to the bottom.
  void LayoutControls() override;

 private:
  void ReadControls();
  // A column or the grouping changed: the panel takes the column's dataset
  // first.
  void OnSettingsChanged();
  void Calculate();

  CComboBoxOfColumns* m_pcmbColumn = nullptr;
  QCheckBox* m_pchkCombineYears = nullptr;
  CPlotBoxplot* m_pPlot = nullptr;
  bool m_bCombineYears = true;
};

}  // namespace ui
