#pragma once
// "Flag By Scatter Plot": one column against another under the filter,
// optionally one series per flag, with a line of best fit. The user picks
// points with the mouse (Shift and Ctrl add to the pick) and applies or
// removes a flag on the time steps of the picked points in the checked
// columns of one dataset. Every command changes the dataset at once within
// one session, which OK keeps as one revision and Cancel takes back.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "plotting/plot_curvilinear.h"
#include "widgets/panes/dlg_workbook_filtered.h"
#include "ui/flags/flag_window_session.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace ui {

class CCheckboxListOfColumns;
class CComboBoxOfColumns;
class CComboBoxOfDatasets;
class CComboBoxOfFlags;

inline constexpr int IDD_FLAG_SCATTER_PLOT = 555;
inline constexpr int IDC_SCATTER_DATASET_TO_FLAG = 2776;
inline constexpr int IDC_SCATTER_X_DATASET = 2780;
inline constexpr int IDC_SCATTER_Y_DATASET = 2782;
inline constexpr int IDC_SCATTER_X_COLUMN = 2818;
inline constexpr int IDC_SCATTER_Y_COLUMN = 3096;
inline constexpr int IDC_SCATTER_COLUMNS_TO_FLAG = 5328;
inline constexpr int IDC_SCATTER_SELECT_ALL = 2364;
inline constexpr int IDC_SCATTER_FLAG = 2914;
inline constexpr int IDC_SCATTER_APPLY = 1216;
inline constexpr int IDC_SCATTER_REMOVE = 1532;
inline constexpr int IDC_SCATTER_REMOVE_ALL = 1534;
inline constexpr int IDC_SCATTER_COLOR_BY_FLAG = 1842;
inline constexpr int IDC_SCATTER_FREEHAND = 6220;
inline constexpr int IDC_SCATTER_RECTANGLE = 6222;
inline constexpr int IDC_SCATTER_TRIANGLE = 6226;
inline constexpr int IDC_SCATTER_TIME_STEP = 6864;
inline constexpr int IDC_SCATTER_POINT_COUNT = 5604;
inline constexpr int IDC_SCATTER_BEST_FIT = 1808;
inline constexpr int IDC_SCATTER_ZERO_INTERCEPT = 2000;
inline constexpr int IDC_SCATTER_PLOT = 1740;

class CDlgFlagScatterplot final : public CDlgWorkbookFiltered, public plotting::MPlotCurvilinear::ICallbackMPlot {
 public:
  // A plotted series: point k is the k-th time step of the chain.
  struct SPlottedSeries {
    std::string m_sName;
    aeolyx_engine_lib::CSegmentChain m_chain;
  };

  CDlgFlagScatterplot(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent);
  // The colour coding and the selection shape go to the profile whichever
  // way the window closed.
  ~CDlgFlagScatterplot() override;

  std::string GetPaneTitle() const override { return "Scatter Plot"; }
  int GetDialogTemplateID() const override { return IDD_FLAG_SCATTER_PLOT; }
  void RefreshFromWorkbook() override;
  std::string GetFilterDatasetID() const override { return m_session.GetDatasetID(); }
  void OnFilterSettingsChanged() override;
  void OnPointsSelected() override;

  void accept() override;
  void reject() override;

  // The time steps of the picked points, each once, on the grid of the
  // dataset to flag.
  aeolyx_engine_lib::CSegmentChain GetSelectedTimeSteps() const;
  // 0 apply, 1 remove, 2 remove all (the instruction's type).
  void OnFlagCommand(std::int32_t action);

  const CFlagWindowSession& GetSession() const { return m_session; }
  const std::vector<SPlottedSeries>& GetPlottedSeries() const { return m_aSeries; }
  const aeolyx_engine_lib::CSegmentChain& GetPlottedChain() const { return m_chainPlotted; }
  const std::string& GetFitEquation() const { return m_sFitEquation; }
  plotting::MPlotCurvilinear& GetPlot() const { return *m_pPlot; }

 protected:
  bool OnInitDialog() override;
  bool event(QEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void UpdateData(bool bSave);
  void FitFilterPlaceholder();
  // The window's least size: its design's and its controls' where the
  // screen has room, less where it has not (the left column scrolls).
  void KeepLeastSize();
  void UpdateControls();
  void FillColumnCombo(CComboBoxOfColumns& combo, const CComboBoxOfDatasets& datasets,
                       const aeolyx_engine_lib::TriKey& otherKey, bool bSecondEntryFallback);
  void OnDatasetToFlagChanged();
  void OnOptionsChanged();
  void CheckPlottedColumns();
  void OnSelectAllColumns();
  void DrawPlot();
  // The plotted pairs at the chain's steps, without steps where a value is
  // missing; the chain and `steps` keep the steps of the pairs.
  void ReadPairs(aeolyx_engine_lib::CSegmentChain& chain, std::vector<float>& x, std::vector<float>& y,
                 std::vector<std::int64_t>& steps) const;
  aeolyx_engine_lib::CTimeContext GetComparisonTimeContext() const;
  // `steps` are the chain's time steps, one a point.
  void AddPickableSeries(std::vector<float> x, std::vector<float> y, std::vector<std::int64_t> steps,
                         const aeolyx_engine_lib::CSegmentChain& chain, std::uint32_t color, const std::string& name,
                         const std::string& units);

  CFlagWindowSession m_session;
  bool m_bColorCodeByFlag = false;
  bool m_bShowBestFit = false;
  bool m_bForceZeroIntercept = false;
  std::int32_t m_nSelectionMode = 0;
  bool m_bUpdatingChecks = false;
  float m_fFitXMin = 0.0f;
  float m_fFitXMax = 0.0f;
  float m_fFitYAtXMin = 0.0f;
  float m_fFitYAtXMax = 0.0f;
  std::string m_sFitEquation;
  std::vector<SPlottedSeries> m_aSeries;
  aeolyx_engine_lib::CSegmentChain m_chainPlotted;

  CComboBoxOfDatasets* m_pYDataset;
  CComboBoxOfColumns* m_pYColumn;
  CComboBoxOfDatasets* m_pXDataset;
  CComboBoxOfColumns* m_pXColumn;
  QCheckBox* m_pColorByFlag;
  QRadioButton* m_apShapes[3];
  CComboBoxOfDatasets* m_pDatasetToFlag;
  QCheckBox* m_pSelectAll;
  CCheckboxListOfColumns* m_pColumns;
  CComboBoxOfFlags* m_pFlags;
  QPushButton* m_apCommands[3];
  QLabel* m_pTimeStep;
  QLabel* m_pPointCount;
  QCheckBox* m_pBestFit;
  QCheckBox* m_pZeroIntercept;
  QPushButton* m_pOK;
  QPushButton* m_pCancel;
  QWidget* m_pFilterPlaceholder;
  QScrollArea* m_pLeftScroller = nullptr;
  plotting::MPlotCurvilinear* m_pPlot;
};

}  // namespace ui
