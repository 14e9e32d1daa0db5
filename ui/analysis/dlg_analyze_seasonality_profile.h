#pragma once
// The seasonality profile window: the percentiles of one column's filtered
// values by day of year and hour of day, drawn as a year-long hourly
// series in the triple time-series plot, the 10th, 50th and 90th
// percentile shown and the median thicker. The filter panel follows the
// column's dataset.

#include <memory>
#include <string>

#include "ui/analysis/dlg_analyze.h"

namespace aeolyx_engine_lib {
class CDataFrame;
}

namespace plotting {
class CTripleTimeSeriesPlot;
}

namespace ui {

class CComboBoxOfColumns;

inline constexpr int IDD_ANALYZE_SEASONALITY_PROFILE = 528;

inline constexpr int IDC_SEASONALITY_COLUMN_CAPTION = 2750;
inline constexpr int IDC_SEASONALITY_COLUMN = 2748;
inline constexpr int IDC_SEASONALITY_PLOT = 105;

class CDlgAnalyzeSeasonalityProfile final : public CDlgAnalyze {
 public:
  // The percentile step of the drawn columns.
  static constexpr float kPercentileStep = 10.0f;

  CDlgAnalyzeSeasonalityProfile(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeSeasonalityProfile() override;

  std::string GetPaneTitle() const override { return "Seasonality Profile"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_SEASONALITY_PROFILE; }
  void RefreshFromWorkbook() override;
  void OnFilterSettingsChanged() override;
  // The dataset of the chosen column.
  std::string GetFilterDatasetID() const override;

  CComboBoxOfColumns* GetColumnCombo() const { return m_pcmbColumn; }
  plotting::CTripleTimeSeriesPlot* GetPlot() const { return m_pPlot; }
  // The percentile columns of the last calculation.
  const aeolyx_engine_lib::CDataFrame& GetProfileFrame() const { return *m_upProfile; }
  // Whether the last calculation handed the unit a direction column.
  bool WasDirectional() const { return m_bDirectional; }

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  void LayoutControls() override;

 private:
  void ReadControls();
  void OnSettingsChanged();
  void Calculate();
  void FillGraph();
  // Shown with a complete result only.
  void ShowPlotIfComplete();

  CComboBoxOfColumns* m_pcmbColumn = nullptr;
  plotting::CTripleTimeSeriesPlot* m_pPlot = nullptr;
  std::unique_ptr<aeolyx_engine_lib::CDataFrame> m_upProfile;
  bool m_bDirectional = false;
};

}  // namespace ui
