#pragma once
// The time-series window: every column of the workbook's active datasets
// in the three stacked panes of the triple time-series plot, on one time
// axis. The user can resample to a coarser step, colour by column or by
// dataset and grey out all datasets but one. The first display of data
// opens on 30 days with each pane's series chosen by the axis preferences.

#include <cstdint>
#include <string>

#include "widgets/panes/dlg_workbook_base.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace plotting {
class CTripleTimeSeriesPlot;
}

namespace ui {

class CComboBoxOfDatasets;
class CComboBoxOfTimeSteps;

inline constexpr int IDD_ANALYZE_TIME_SERIES = 530;

inline constexpr int IDC_TIME_SERIES_PLOT = 1000;
inline constexpr int IDC_TIME_SERIES_RESAMPLE = 2294;
inline constexpr int IDC_TIME_SERIES_TIME_STEP = 3146;
inline constexpr int IDC_TIME_SERIES_COLOR_BY_COLUMN = 6322;
inline constexpr int IDC_TIME_SERIES_COLOR_BY_DATASET = 6324;
inline constexpr int IDC_TIME_SERIES_FOCUS = 1998;
inline constexpr int IDC_TIME_SERIES_FOCUS_DATASET = 2958;

class CDlgAnalyzeTimeSeries final : public CDlgWorkbookBase {
 public:
  enum EColorMode : int { BY_DATA_COLUMN = 0, BY_DATASET = 1 };
  // The first view's length.
  static constexpr int kFirstViewDays = 30;

  CDlgAnalyzeTimeSeries(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeTimeSeries() override;

  std::string GetPaneTitle() const override { return "Time Series"; }
  void RefreshFromWorkbook() override;

  plotting::CTripleTimeSeriesPlot& GetPlot() const { return *m_pPlot; }
  // Microseconds of the last build; 0 without resampling.
  std::int64_t GetBuiltTimeStep() const { return m_nBuiltTimeStep; }

 protected:
  bool OnInitDialog() override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  void CreateControls();
  void UpdateData(bool bSaveAndValidate);
  // The plot built anew from the workbook; the view and the series shown
  // kept once it held data.
  void RebuildPlot();
  // Colours and focus again, without a rebuild.
  void RestylePlot();
  void OnResampleChanged();
  void LayoutPlot();
  void UpdateControls();
  // The chosen step when resampling is on and a step is chosen; else 0.
  std::int64_t GetSelectedTimeStep() const;
  std::string GetFocusDatasetID() const;
  // The first view: 30 days from the start of the datasets' common period
  // (their earliest start without one), and each pane's series by type.
  void ShowFirstView();

  plotting::CTripleTimeSeriesPlot* m_pPlot = nullptr;
  QCheckBox* m_pchkResample = nullptr;
  CComboBoxOfTimeSteps* m_pcmbTimeStep = nullptr;
  QLabel* m_pColorCaption = nullptr;
  QRadioButton* m_pradByColumn = nullptr;
  QRadioButton* m_pradByDataset = nullptr;
  QCheckBox* m_pchkFocus = nullptr;
  CComboBoxOfDatasets* m_pcmbFocusDataset = nullptr;
  QWidget* m_pOptionsRow = nullptr;  // the options above the plot, in a layout

  bool m_bResample = false;
  int m_nColorMode = BY_DATA_COLUMN;
  bool m_bFocus = false;
  std::string m_strFocusDatasetID;
  bool m_bBuilt = false;
  // No step of the combo, so that the first comparison differs.
  std::int64_t m_nBuiltTimeStep = 717;
};

}  // namespace ui
