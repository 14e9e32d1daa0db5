#pragma once
// The DMap window: one column of any dataset as a colour map of its values
// by time of day against date, over the filter's dates and at the steps
// the filter passes. The filter panel follows the column's dataset; a
// button steps through the map's colour schemes.

#include <string>

#include "ui/analysis/dlg_analyze.h"

class QPushButton;

namespace plotting {
class MPlotDMap;
}

namespace ui {

class CComboBoxOfColumns;

inline constexpr int IDD_ANALYZE_DMAP = 515;

inline constexpr int IDC_DMAP_COLUMN_CAPTION = 5700;
inline constexpr int IDC_DMAP_COLUMN = 3096;
inline constexpr int IDC_DMAP_CHANGE_COLOR_SCHEME = 1256;
inline constexpr int IDC_DMAP_PLOT = 1001;

class CDlgAnalyzeDMap final : public CDlgAnalyze {
 public:
  CDlgAnalyzeDMap(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeDMap() override;

  std::string GetPaneTitle() const override { return "DMap"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_DMAP; }
  void RefreshFromWorkbook() override;
  void OnFilterSettingsChanged() override;
  // The dataset of the chosen column.
  std::string GetFilterDatasetID() const override;

  CComboBoxOfColumns* GetColumnCombo() const { return m_pcmbColumn; }
  QPushButton* GetChangeColorSchemeButton() const { return m_pbtnChangeColorScheme; }
  plotting::MPlotDMap* GetPlot() const { return m_pPlot; }

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  void LayoutControls() override;

 private:
  void ReadControls();
  void Calculate();

  CComboBoxOfColumns* m_pcmbColumn = nullptr;
  QPushButton* m_pbtnChangeColorScheme = nullptr;
  plotting::MPlotDMap* m_pPlot = nullptr;
};

}  // namespace ui
