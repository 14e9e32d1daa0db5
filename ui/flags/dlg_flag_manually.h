#pragma once
// "Flag Manually": the dataset's data (and that of the other active
// datasets) in the triple time-series viewer, above a table with a row per
// time step. The user selects an interval on a pane or in the table, picks
// the columns and a flag, and applies or removes it; every command changes
// the dataset at once inside one flagging session, which OK keeps as one
// revision, Cancel takes back and Save keeps while offering to save the
// workbook.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/modifications/flags/flag_segments_settings.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range.h"
#include "grids/formatters/data_frame_table.h"
#include "platform/gridkit/ug_ctrl.h"
#include "plotting/triple_time_series_plot.h"
#include "widgets/dialogs/html_help_dialog.h"
#include "ui/flags/flag_manually_table_settings.h"
#include "ui/flags/flag_manually_window_settings.h"
#include "ui/flags/flag_window_session.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace aeolyx_engine_lib {
class CDataFrame;
class CDataset;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CCheckboxListOfColumns;
class CComboBoxOfDatasets;
class CComboBoxOfFlags;
class CFlagManuallyGrid;
class CSSplitter;

inline constexpr int IDD_FLAG_MANUALLY = 558;
inline constexpr int IDC_FLAG_MANUALLY_DATASETS = 2760;
inline constexpr int IDC_FLAG_MANUALLY_START = 6650;
inline constexpr int IDC_FLAG_MANUALLY_END = 4110;
inline constexpr int IDC_FLAG_MANUALLY_START_SPIN = 6654;
inline constexpr int IDC_FLAG_MANUALLY_END_SPIN = 4114;
inline constexpr int IDC_FLAG_MANUALLY_COLUMNS = 5328;
inline constexpr int IDC_FLAG_MANUALLY_SELECT_ALL = 2372;
inline constexpr int IDC_FLAG_MANUALLY_UPDATE_LIST = 2010;
inline constexpr int IDC_FLAG_MANUALLY_FLAGS = 2914;
inline constexpr int IDC_FLAG_MANUALLY_APPLY = 1216;
inline constexpr int IDC_FLAG_MANUALLY_REMOVE = 1532;
inline constexpr int IDC_FLAG_MANUALLY_REMOVE_ALL = 1534;
inline constexpr int IDC_FLAG_MANUALLY_HINT = 4808;
inline constexpr int IDC_FLAG_MANUALLY_BY_COLUMN = 6322;
inline constexpr int IDC_FLAG_MANUALLY_BY_DATASET = 6324;
inline constexpr int IDC_FLAG_MANUALLY_FOCUS = 1998;
inline constexpr int IDC_FLAG_MANUALLY_PLOT = 999;
inline constexpr int IDC_FLAG_MANUALLY_TABLE = 4432;
inline constexpr int IDC_FLAG_MANUALLY_SAVE = 1552;
inline constexpr int IDC_FLAG_MANUALLY_TABLE_SETTINGS = 1644;
inline constexpr int IDC_FLAG_MANUALLY_SPLITTER = 2099;
// The driver's hidden buttons: ticks every 1, 2 or 5 seconds, and stop.
inline constexpr int IDC_FLAG_MANUALLY_DRIVE_1S = 1648;
inline constexpr int IDC_FLAG_MANUALLY_DRIVE_2S = 1650;
inline constexpr int IDC_FLAG_MANUALLY_DRIVE_5S = 1652;
inline constexpr int IDC_FLAG_MANUALLY_DRIVE_STOP = 1660;

class CDlgFlagManually final : public CHTMLHelpDialog,
                               public plotting::CTripleTimeSeriesPlot::ICallbackTripleTimeSeriesPlot,
                               public platform::gridkit::CUGCtrl::ICallbackUltimateGrid {
 public:
  // Both outlive the window; the caller reads GetWindowSettings after it
  // closed, whichever way.
  CDlgFlagManually(aeolyx_engine_lib::CWorkbook& workbook, const CFlagManuallyWindowSettings& settings,
                   QWidget* pParent);
  ~CDlgFlagManually() override;

  int GetHelpContextID() const override { return IDD_FLAG_MANUALLY; }
  const CFlagManuallyWindowSettings& GetWindowSettings() const { return m_windowSettings; }
  const aeolyx_engine_lib::CModSettingsFlagSegments& GetSession() const { return m_session.GetSettings(); }
  plotting::CTripleTimeSeriesPlot& GetPlot() const { return *m_pPlot; }
  platform::gridkit::CUGCtrl& GetTable() const;
  const std::vector<std::string>& GetTableColumnIDs() const { return m_formatter.GetColumnIDs(); }
  const CFlagManuallyTableSettings& GetTableSettings() const { return m_tableSettings; }

  // The built-in driver for long unattended runs: each tick of its timer
  // (started by the hidden buttons) does the next of four things in turn,
  // chosen by a random number from a fixed seed: scroll the plot by a line
  // or a page, select an hour in the middle of the view on a pane with
  // series and apply the flag, step to the next or the previous dataset,
  // or to the next or the previous flag.
  void OnTimer();
  bool IsTestTimerRunning() const;
  int GetTestTimerPeriod() const { return m_nTestTimerPeriod; }

  // The selection and what a command would flag.
  bool HasSelection() const;
  bool HasSelectedColumns() const;
  std::vector<aeolyx_engine_lib::TriKey> GetSelectedColumnKeys() const;
  // Table blocks over different rows in different columns.
  bool DoColumnSelectionsDiffer() const;
  bool CanApplyFlag() const;
  bool HasChangesSinceSnapshot() const;
  // The selected interval: the graph's, or the table's steps from the first
  // to the end of the last; empty without one.
  aeolyx_engine_lib::CDateRange GetSelectedInterval() const;
  // One step later (+1) or earlier (-1), within the limits of the source.
  void MoveSelectionStart(int nSteps);
  void MoveSelectionEnd(int nSteps);

  void accept() override;
  void reject() override;

  // ---- The plot's and the table's notifications ----
  void OnVisibleRangeChanged(const aeolyx_engine_lib::CDateRange& range) override;
  void OnMarkedRangeChanged() override;
  void OnGridSelectionChanged() override;
  void OnGridResized(int width, int height) override;

 protected:
  bool OnInitDialog() override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  aeolyx_engine_lib::CDataset* FindDataset() const;
  const aeolyx_engine_lib::CDataFrame* FindFrame() const;
  void UpdateData(bool bSave);
  void StoreWindowSettings();
  void UpdateControls();
  // Places the controls for the window's size: the bottom row of buttons,
  // the left column, the plot options over the splitter, and the splitter
  // with the plot above the table in the rest.
  void RepositionControls();
  void OnDatasetChanged();
  void PlotDatasets();
  void OnPlotOptionsChanged();
  void OnSelectAll();
  void OnTableSettings();
  void ReloadTable(bool bRedraw);
  void RefreshPlotMarkups();
  void ScrollTableToRange(const aeolyx_engine_lib::CDateRange& range);
  void UpdateTableBand();
  void OnGraphSelection();
  void OnTableSelection();
  void SelectTableCellsFromGraphSelection();
  void ShowTableSelectionOnPlot();
  void ReselectTableCells();
  void ApplySelectionToPlot();
  void UpdateColumnListFromSelection();
  void SetPlotSelection(const aeolyx_engine_lib::CDateRange& range);
  void ClearPlotSelection();
  // The pane whose selection counts (upper, middle, lower); -1 for none.
  int GetSelectingPane() const;
  // The union of the table's chains; empty chain for none.
  aeolyx_engine_lib::CSegmentChain GetTableSelectionUnion() const;
  void OnFlagCommand(std::int32_t action);
  void ExecuteFlagInstruction(aeolyx_engine_lib::SFlagInstruction instruction);
  void OnSave();
  void OnStartTestTimer(int nPeriodMs);
  void OnStopTestTimer();
  void DriveScroll(bool bByPage);
  void DriveSelectAndFlag(std::int32_t nRandom);
  void DriveDataset(bool bNext);
  void DriveFlag(bool bNext);
  std::map<std::string, std::string> TakeRevisionSnapshot() const;

  aeolyx_engine_lib::CWorkbook* m_pWorkbook;
  CFlagManuallyWindowSettings m_windowSettings;
  CFlagManuallyTableSettings m_tableSettings;
  CGridFormatterDataFrame m_formatter;
  CFlagWindowSession m_session;
  // 0 the graph, 1 the table.
  int m_eSelectionSource = 0;
  aeolyx_engine_lib::CDateRange m_drSelection;
  aeolyx_engine_lib::CDateRange m_drVisible;
  std::map<aeolyx_engine_lib::TriKey, aeolyx_engine_lib::CSegmentChain> m_mapColumnSelections;
  std::map<std::string, std::string> m_mapRevisionSnapshot;
  bool m_bUpdateListOnSelect = true;
  int m_nColorMode = 0;
  bool m_bFocusOnDataset = false;
  bool m_bInitializing = true;
  QTimer* m_pTestTimer;
  int m_nTestTimerPeriod = 5000;
  std::uint64_t m_nTestTick = 0;
  bool m_bTestScrollForward = true;
  std::int32_t m_nTestSeed = -37239;
  bool m_bSettingAllChecks = false;
  // While the window changes the table itself.
  bool m_bIgnoreTable = false;

  QWidget* m_pLeftPanel;
  int m_nLeftPanelWidth = 0;
  CComboBoxOfDatasets* m_pDatasets;
  QLineEdit* m_pStart;
  QLineEdit* m_pEnd;
  QToolButton* m_apStartSpin[2];
  QToolButton* m_apEndSpin[2];
  QWidget* m_apSelectionControls[5];
  CCheckboxListOfColumns* m_pColumns;
  QCheckBox* m_pSelectAll;
  QCheckBox* m_pUpdateList;
  CComboBoxOfFlags* m_pFlags;
  QLabel* m_pFlagLabel;
  QPushButton* m_apFlagButtons[3];
  QLabel* m_pHintIcon;
  QLabel* m_pHint;
  QLabel* m_pColorsLabel;
  QRadioButton* m_pByColumn;
  QRadioButton* m_pByDataset;
  QCheckBox* m_pFocus;
  CSSplitter* m_pSplitter;
  plotting::CTripleTimeSeriesPlot* m_pPlot;
  CFlagManuallyGrid* m_pGrid;
  QPushButton* m_pOK;
  QPushButton* m_pCancel;
  QPushButton* m_pSave;
  QPushButton* m_pTableSettings;
  QPushButton* m_pHelp;
};

}  // namespace ui
