#pragma once
// The forecast error window: the layout of a comparison of true and
// forecast values, of which only the frame works (the dataset combo and
// the filter panel); it computes and shows nothing.

#include "ui/analysis/dlg_analyze.h"

namespace ui {

inline constexpr int IDD_ANALYZE_FORECAST_ERROR = 517;

class CDlgAnalyzeForecastError final : public CDlgAnalyze {
 public:
  CDlgAnalyzeForecastError(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);

  std::string GetPaneTitle() const override { return "Forecast Error"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_FORECAST_ERROR; }
  void RefreshFromWorkbook() override;
  void OnDatasetSelectionChanged() override;
  void OnFilterSettingsChanged() override;

 protected:
  // The left column fitted to its texts, the results' captions beside it.
  void LayoutControls() override;

 private:
  void CreateControls();
  // The panel's controls into its criteria, then a repaint.
  void ReadControlsAndRepaint();
};

}  // namespace ui
