#pragma once
// The page of the dataset configuration dialog that lists the dataset's
// data columns and edits the properties of the selected ones: ID, label,
// type, height and the frame's height unit, visibility. The settings'
// column edits always name the selected columns while the page is active,
// and every edit is applied to the dataset at once.

#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/foundation/threads/thread_pool.h"
#include "platform/draw_context.h"

#include "widgets/lists/calculated_column_type_collection.h"
#include "widgets/lists/column_type_collection.h"
#include "ui/dataset/page_config.h"

class CSmartEdit;
class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace aeolyx_engine_lib {
class CDataColumn;
class CStatsDataColumn;
class CVizadivaBoxplot;
class CVizadivaDiurnalProfile;
class CVizadivaFrequencyByBin;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace ui {

class CColorStatic;
class CCheckboxListOfColumns;
class CComboBoxOfColumns;
class CComboBoxOfIntegers;
class CListCtrlDataColumn;
class CPlotBoxplot;
class CPlotDiurnalProfile;
class CPlotSinglePDF;
class cdxCRotBevelLine;

// How the page's width is shared between the list and the property area.
struct SColumnsPageSplit {
  int m_nListWidth;
  int m_nPropertyWidth;
};
SColumnsPageSplit SplitColumnsPage(int nPageWidth);

// The file name a template of the dataset is first offered under: the
// letters, digits, blanks, '-' and '_' of its ID, trimmed, and ".aet".
std::string ProposedTemplateFileName(const std::string& datasetID);

// The colour a column is drawn with: automatic or its own.
std::uint32_t DisplayColor(const aeolyx_engine_lib::CDataColumn& column);

class CPageConfigColumns : public CPageConfig {
 public:
  static constexpr int kTemplateID = 671;
  static constexpr int kAddColumnID = 1198;
  static constexpr int kCopyColumnsID = 1406;
  static constexpr int kDeleteColumnsID = 1420;
  static constexpr int kListID = 5314;
  static constexpr int kIDLabelID = 3694;
  static constexpr int kIDEditID = 3692;
  static constexpr int kLabelEditID = 3696;
  static constexpr int kLabelSwitchID = 2052;
  static constexpr int kTypeComboID = 1000;
  static constexpr int kSubtypeTextID = 6734;
  static constexpr int kUnitsLabelID = 6942;
  static constexpr int kUnitsComboID = 3392;
  static constexpr int kUnitsEditID = 6940;
  static constexpr int kColorLabelID = 3542;
  static constexpr int kColorSwatchID = 3538;
  static constexpr int kColorButtonID = 1264;
  static constexpr int kColorSwitchID = 1844;
  static constexpr int kHeightLabelID = 4802;
  static constexpr int kHeightEditID = 4800;
  static constexpr int kHeightUnitID = 2966;
  static constexpr int kVisibilityID = 3412;
  static constexpr int kEditDefinitionID = 1434;
  static constexpr int kConvertToStaticID = 1486;
  static constexpr int kSaveTemplateID = 1558;
  static constexpr int kLoadTemplateID = 1484;
  static constexpr int kAssociatedCaptionID = 5040;
  static constexpr int kStdDevLabelID = 3286;
  static constexpr int kStdDevComboID = 3284;
  static constexpr int kMaxLabelID = 3046;
  static constexpr int kMaxComboID = 3044;
  static constexpr int kMinLabelID = 3054;
  static constexpr int kTILabelID = 3050;
  static constexpr int kTIComboID = 3048;
  static constexpr int kSpeedLabelID = 2570;
  static constexpr int kSpeedComboID = 2568;
  static constexpr int kTurbineLabelID = 2572;
  static constexpr int kTurbineComboID = 3024;
  static constexpr int kQualityTargetsID = 3399;
  static constexpr int kMinComboID = 3052;
  // The choice of an associated-column combo that names no column.
  static constexpr int kNoneOptionID = -834;
  // The standard deviation the program derives from the speed's
  // turbulence-intensity column.
  static constexpr int kCalculatedSDOptionID = -6329;
  // The turbulence intensity the program derives from the measured
  // standard deviation.
  static constexpr int kCalculatedTIOptionID = -7272;
  // The mean wind speed nearest in height to the column.
  static constexpr int kNearestSpeedOptionID = -32163;
  // Where the list keeps its column widths.
  static constexpr const char* kWidthsSection = "UserInterface";
  static constexpr const char* kWidthsEntry = "ConfigColumnListColumnWidths";

  explicit CPageConfigColumns(CDlgConfigureDataset& dialog);
  ~CPageConfigColumns() override;

  void ReactToDatasetSelection() override;
  void ArrangeControls() override;
  // The least list and the property area's controls side by side, with
  // the graphs below.
  QSize minimumSizeHint() const override;
  void UpdateControlStates() override;
  void CommitEdits() override;
  // An invalid ID being typed goes back to the column's ID.
  bool OnEscapeKey() override;

  bool OnKillActive() override;

  CListCtrlDataColumn& GetList() const { return *m_pList; }
  CPlotSinglePDF& GetPDFPlot() const { return *m_pPDFPlot; }
  CPlotDiurnalProfile& GetDiurnalPlot() const { return *m_pDiurnalPlot; }
  CPlotBoxplot& GetBoxPlot() const { return *m_pBoxPlot; }

  // The background tasks read the frame without a lock: every change of
  // the workbook stops them first.
  void StopBackgroundWork() override;
  // The graphs of the one selected column at once, on this thread.
  void RedrawGraphs();
  // Waits for both background tasks to end, for callers that look at
  // their results (each still delivers through the event queue); a task
  // still held back starts first.
  void WaitForBackgroundWork();

 protected:
  bool OnInitDialog() override;

 private:
  // The page's width shared between the list and the property area, the
  // latter at least as wide as its controls need.
  SColumnsPageSplit SplitToFit() const;
  void FillColumnList();
  // The rows follow the addition of the column of the ID, given the
  // columns (by run-time number) they showed before: a row is rewritten
  // when it shows another column now, when its column is calculated (it
  // was calculated again, and the inputs it finds may be the new one), or
  // when its column shares the new column's type or is a statistic of a
  // column of that type (automatic names count the columns of their type
  // and height, automatic colours those of their type and subtype). The
  // other rows' cells and figures stay, as their columns did.
  void RefreshRowsAfterAddition(const std::string& addedID, const std::vector<std::int64_t>& shownBefore);
  // Mean, minimum and maximum of every row, one column at a time on the
  // pool; each row shows its figures as they arrive.
  void StartStatsTask();
  // The same for the rows that show no figures of the last task; the
  // others keep theirs.
  void StartStatsTaskForUnshownRows();
  void CancelStatsTask();
  // Every row shows the figures of the last statistics task.
  bool AreAllStatsShown() const;
  // The selected rows show again the figures they showed before a refill.
  void ShowStatsOfSelectedRowsAgain();
  task_manager::ETaskResults FillStats(const aeolyx_engine_lib::CWorkbook& workbook,
                                       const aeolyx_engine_lib::CDataFrame& frame, const std::vector<int>& rows);
  void OnUpdateStatsInList(std::int64_t row);
  // The three graphs of the one selected column, computed on the pool.
  void StartGraphsTask();
  void EnqueueGraphsTask();
  // The tasks a new set of rows asked for while they were held back.
  void StartDueTasks();
  void CancelGraphsTask();
  task_manager::ETaskResults FillGraphs(aeolyx_engine_lib::CDataFrame* pFrame, const std::string& columnID);
  void OnUpdateStatsGraphs();
  void ClearGraphs();
  void SetGraphData(const aeolyx_engine_lib::CVizadivaFrequencyByBin* pFrequency,
                    const aeolyx_engine_lib::CVizadivaDiurnalProfile* pDiurnal,
                    const aeolyx_engine_lib::CVizadivaBoxplot* pBoxplot, platform::ColorRef color);
  // Titles and font sizes; the graphs join the page.
  void InitGraphs();
  void ArrangeGraphs();
  // The type, units and associated-column fills take the selected columns.
  void FillTypeCombo(const std::vector<aeolyx_engine_lib::CDataColumn*>& columns);
  // The units of the selection's shared type, when it has a quantity.
  void FillUnitsCombo(const std::vector<aeolyx_engine_lib::CDataColumn*>& columns);
  // The settings' column edits become the selected columns.
  void StoreSelectedColumns();
  void StoreSelectedColumns(const std::vector<aeolyx_engine_lib::CDataColumn*>& columns);
  void OnSelectionChanged();
  void LoadControls();
  // The controls and their states for the selected columns the caller has
  // found: finding them asks the list row by row.
  void LoadControls(const std::vector<aeolyx_engine_lib::CDataColumn*>& columns);
  void UpdateControlStates(const std::vector<aeolyx_engine_lib::CDataColumn*>& columns);
  // Applies the pending items; the list shows the dataset's frame after.
  // With `calculationFollows` as the dialog's change says.
  void Apply(bool calculationFollows = false);
  // Applies, then the rows follow the frame.
  void ApplyAndRefresh();
  // Applies; the editors and the selected rows follow.
  void ApplyAndReloadSelection();
  void OnIDChanged();
  void OnLabelChanged();
  // Every selected column follows the display settings for the label
  // (key 3) or colour (key 2), unless all of them already do.
  void OnSwitchClicked(std::int32_t key);
  void OnChooseColor();
  void OnTypeChosen();
  void OnHeightChanged();
  void OnHeightUnitChosen();
  void OnUnitsChosen();
  void OnUnitsTyped();
  void OnVisibilityChosen();
  void OnAddColumn();
  void OnCopyColumns();
  void OnDeleteColumns();
  // One selected calculated column whose class may be edited.
  bool CanEditDefinition(const std::vector<aeolyx_engine_lib::CDataColumn*>& columns) const;
  void OnEditDefinition();
  // The selected calculated columns keep their values as static columns.
  void OnConvertToStatic();
  // The stored columns as a template file; the dataset stays as it is.
  void OnSaveTemplate();
  // A template file's columns applied to the dataset's stored columns.
  void OnLoadTemplate();
  // The pending settings from the dataset of a measurement-station
  // description the user picks; false when there is none.
  bool LoadTemplateDataset(const std::string& path);
  // Applies the pending template; the list and editors follow.
  void ApplyTemplate();
  // Applies the pending items in a revision that keeps the frame's values,
  // then calculates: a change of the set of columns leaves the calculated
  // columns without values, and the new or redefined column shows what it
  // computes.
  void ApplyAndCalculate();
  // A dataset read through a database interface before revision 8 cannot
  // go back to the database after the change: false when the user stops.
  bool ConfirmDatabaseChange(const char* pSentence);
  // Applies a change of the set of columns; no row stays selected.
  void ApplyColumnSetChange();
  // Applies the pending items in a revision that keeps the frame's values.
  void ApplyKeepingValues(bool calculationFollows = false);
  // The rows follow a new set of columns; the column of the ID (none when
  // empty) becomes the only selected row. With the columns the rows showed
  // before the addition of that column, only the rows that addition can
  // change are rewritten (RefreshRowsAfterAddition); without, every row.
  void ShowColumnSet(const std::string& selectedID, const std::vector<std::int64_t>* pShownBefore = nullptr);
  void PaintIDEdit();
  // The associated-column combos follow the selection. A combo whose
  // choices stay the same keeps its entries: only its choice is set.
  void FillAssociatedCombos(const std::vector<aeolyx_engine_lib::CDataColumn*>& columns);
  // "<none>" (or the derived standard deviation), the single mean
  // column's child of the subtype, then the measured means of other
  // quantities that could become that child (`otherMeans`, the same for
  // every subtype). Each fill answers whether it gave the combo its
  // choices.
  bool FillStatisticCombo(CComboBoxOfColumns& combo, const aeolyx_engine_lib::CDataColumn& column,
                          std::int32_t subtype, const std::vector<aeolyx_engine_lib::CDataColumn*>& otherMeans);
  void OnStatisticChosen(const CComboBoxOfColumns& combo, std::int32_t subtype);
  // A mean wind speed's turbulence intensity: derived from a measured
  // deviation, or a measured intensity or other mean column.
  bool FillTICombo(const aeolyx_engine_lib::CDataColumn& column);
  void OnTIChosen();
  // The speed column of a mean direction column: none, the mean speed
  // nearest in height, or one named speed.
  bool FillSpeedCombo(const aeolyx_engine_lib::CDataColumn& column);
  void OnSpeedChosen();
  // The columns a quality column may apply to: measured columns that are
  // no quality column and not claimed by another one; its own checked.
  void FillQualityTargetList(const aeolyx_engine_lib::CDataColumn& column);
  void OnQualityTargetsChecked();
  // The ID of the chosen column of the frame; empty for a special choice
  // or a column that is gone.
  std::string GetChosenColumnID(const CComboBoxOfColumns& combo) const;
  std::vector<aeolyx_engine_lib::CDataColumn*> GetSelectedColumns() const;

  CColumnTypeCollection m_types;
  CCalculatedColumnTypeCollection m_calculatedTypes;
  CListCtrlDataColumn* m_pList;
  QWidget* m_pProperties;
  QPushButton* m_pAddColumn;
  QPushButton* m_pCopyColumns;
  QPushButton* m_pDeleteColumns;
  QPushButton* m_pSaveTemplate;
  QPushButton* m_pLoadTemplate;
  QPushButton* m_pEditDefinition;
  QPushButton* m_pConvertToStatic;
  QLabel* m_pIDLabel;
  CSmartEdit* m_pID;
  CSmartEdit* m_pLabel;
  QCheckBox* m_pLabelSwitch;
  QLabel* m_pUnitsLabel;
  CComboBoxOfIntegers* m_pcmbUnits;
  CSmartEdit* m_pUnits;
  QLabel* m_pColorLabel;
  CColorStatic* m_pColor;
  QPushButton* m_pColorButton;
  QCheckBox* m_pColorSwitch;
  QLabel* m_pTypeLabel;
  CComboBoxOfIntegers* m_pcmbType;
  QLabel* m_pSubtype;
  QLabel* m_pHeightLabel;
  CSmartEdit* m_pHeight;
  CComboBoxOfIntegers* m_pcmbHeightUnit;
  QLabel* m_pVisibilityLabel;
  CComboBoxOfIntegers* m_pcmbVisibility;
  cdxCRotBevelLine* m_pAssociatedCaption;
  QLabel* m_pStdDevLabel;
  CComboBoxOfColumns* m_pcmbStdDev;
  QLabel* m_pMaxLabel;
  CComboBoxOfColumns* m_pcmbMax;
  QLabel* m_pMinLabel;
  CComboBoxOfColumns* m_pcmbMin;
  QLabel* m_pTILabel;
  CComboBoxOfColumns* m_pcmbTI;
  QLabel* m_pSpeedLabel;
  CComboBoxOfColumns* m_pcmbSpeed;
  // Shown for turbine output columns; nothing is chosen there yet.
  QLabel* m_pTurbineLabel;
  CComboBoxOfColumns* m_pcmbTurbine;
  CCheckboxListOfColumns* m_pQualityTargets;
  CPlotSinglePDF* m_pPDFPlot;
  CPlotDiurnalProfile* m_pDiurnalPlot;
  CPlotBoxplot* m_pBoxPlot;
  // Statistics task: the rows' figures stay owned by the columns' caches.
  std::atomic<bool> m_bStatsCancel{false};
  std::future<task_manager::ETaskResults> m_futStats;
  std::mutex m_mtxStats;
  std::map<std::int64_t, std::weak_ptr<const aeolyx_engine_lib::CStatsDataColumn>> m_mapStats;
  // The figures each row shows, by row, from the last statistics task;
  // kept for the rows a label edit refills.
  std::vector<std::shared_ptr<const aeolyx_engine_lib::CStatsDataColumn>> m_vShownStats;
  // Graph task: the receiver exists while the task runs; it, the colour
  // and the results are exchanged under the graph mutex.
  std::mutex m_mtxGraphs;
  std::shared_ptr<callbacks::ICallbackReceiver> m_pGraphReceiver;
  std::future<task_manager::ETaskResults> m_futGraphs;
  platform::ColorRef m_clrGraph = 0;
  std::shared_ptr<const aeolyx_engine_lib::CVizadivaFrequencyByBin> m_pGraphFrequency;
  std::shared_ptr<const aeolyx_engine_lib::CVizadivaDiurnalProfile> m_pGraphDiurnal;
  std::shared_ptr<const aeolyx_engine_lib::CVizadivaBoxplot> m_pGraphBoxplot;
  // The page is changing the list itself: no selection reaction.
  bool m_bListUpdating = false;
  // A new set of rows is being shown: the tasks it asks for start once the
  // event loop has painted it (StartDueTasks).
  bool m_bHoldTasks = false;
  bool m_bStatsTaskDue = false;
  bool m_bGraphsTaskDue = false;
  // A height edit is being applied: the edit keeps what was typed.
  bool m_bHeightTyping = false;
};

}  // namespace ui
