#pragma once
// Revise > Long Term Adjustments: the workbench of the workbook's long-term
// adjustments. On the left the list of adjustments with its commands and
// the properties of the selected one; on the right the steps of the
// selected adjustment, a sheet of pages for each use of its correlation.
// Every edit goes into the workbook at once through the adjustments'
// changer: there is nothing to cancel, and every way of closing keeps what
// was done.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/time_choices.h"
#include "ui/revise/dlg_revise.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStatusBar;

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {
class CLongTermAdjustment;
}

namespace ui {

class CAeolyxDateCtrl;
class CComboBoxOfDatasets;
class CComboBoxOfIntegers;
class CComboBoxOfReferenceLTAs;
class CDlgLTAAggregateResults;
class CEmbeddedPropertySheet;
class CListCtrlAdjustments;
class CLongTermPageRegistry;
class CPageReviseLTABase;
class cdxCRotBevelLine;

class CDlgReviseLongTermAdjustments : public CDlgRevise {
 public:
  static constexpr int kTemplateID = 598;
  static constexpr const char* kPlacementSection = "WindowPlacement-LongTermAdjustments";
  // Controls the tests and the sweeps address.
  static constexpr int kSelectAllID = 2364;
  static constexpr int kListID = 5296;
  static constexpr int kAddID = 1194;
  static constexpr int kRemoveID = 1524;
  static constexpr int kUpID = 1492;
  static constexpr int kDownID = 1490;
  static constexpr int kOnsiteComboID = 3114;
  static constexpr int kReferenceComboID = 3118;
  static constexpr int kTimeStepComboID = 3332;
  // Says when a change of reference could not keep the step of comparison.
  static constexpr int kTimeStepNoteID = 3336;
  static constexpr int kLimitID = 2102;
  static constexpr int kLimitStartID = 6638;
  static constexpr int kLimitEndID = 4106;
  static constexpr int kDescriptionID = 1044;
  static constexpr int kExtendRadioID = 6020;
  static constexpr int kScalingRadioID = 6022;
  static constexpr int kReferenceDatasetsID = 1520;
  static constexpr int kExportID = 6968;
  static constexpr int kImportID = 6969;
  static constexpr int kResultsID = 1214;
  // The onsite and reference speed, direction and temperature combos.
  static constexpr int kOnsiteColumnIDs[3] = {3064, 3072, 3068};
  static constexpr int kReferenceColumnIDs[3] = {3132, 3140, 3136};

  // The pages come from the registry; the program's by default.
  CDlgReviseLongTermAdjustments(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent);
  CDlgReviseLongTermAdjustments(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent,
                                const CLongTermPageRegistry& pages);
  ~CDlgReviseLongTermAdjustments() override;

  int GetHelpContextID() const override { return kTemplateID; }
  void RefreshForDataset() override {}

  // Null when nothing is selected or the workbook no longer holds it.
  const aeolyx_engine_lib::CLongTermAdjustment* GetSelectedAdjustment() const;
  bool HasSelectedAdjustment() const { return GetSelectedAdjustment() != nullptr; }

  // The list's commands.
  void OnAdd();
  void OnRemove();
  void OnUp();
  void OnDown();
  void OnSelectAll();
  void OnExportSettings();
  void OnImportSettings();
  void OnReferenceDatasets();

  // The list's height for the number of adjustments and the height it
  // could have: never below 200 pixels, never above 20 a row (and one).
  static int GetListHeight(int nAdjustments, int nAvailable);

  // The sheets; null while they do not exist.
  CEmbeddedPropertySheet* GetExtensionSheet() const { return m_pExtensionSheet; }
  CEmbeddedPropertySheet* GetScalingSheet() const { return m_pScalingSheet; }
  CListCtrlAdjustments& GetList() const { return *m_pList; }
  CComboBoxOfColumns& GetOnsiteColumnCombo(int nIndex) const { return *m_apOnsiteColumns[nIndex]; }
  CComboBoxOfColumns& GetReferenceColumnCombo(int nIndex) const { return *m_apReferenceColumns[nIndex]; }
  CComboBoxOfReferenceLTAs& GetReferenceCombo() const { return *m_pReference; }
  CComboBoxOfIntegers& GetTimeStepCombo() const { return *m_pTimeStep; }

  // The status line under the sheets, where the pages report what they
  // are working on, and its receiver, which every page that reports is
  // given. Texts from other threads show at the line's next turn.
  QStatusBar& GetStatusLine() const { return *m_pStatusLine; }
  const std::shared_ptr<callbacks::ICallbackReceiver>& GetStatusReceiver() const { return m_pStatusReceiver; }

  // Refreshes the results window while it is open; empty otherwise.
  std::function<void()> m_fnRefreshResults;
  // "Results...": a new modeless results window, replacing one opened
  // before.
  void OnResults();
  CDlgLTAAggregateResults* GetResultsWindow() const { return m_pAggregateResults; }

  void accept() override;
  void reject() override;
  // The size the window opens at without a remembered placement: room for
  // the pages' tables and plots (1440 x 860), within the screen's
  // available area, never below the least size.
  QSize sizeHint() const override;
  static constexpr int kOpeningWidth = 1440;
  static constexpr int kOpeningHeight = 860;

 protected:
  bool OnInitDialog() override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  void BuildControls();
  void ConnectControls();

  // The refresh cycle every handler ends with.
  void RefreshAll(bool bRefill, std::int64_t adjustmentID);
  // The option lists refilled for the selection (when asked), the panel
  // loaded, the controls and pages brought up to date.
  void ShowSelectedAdjustment(bool bRefill);
  void OnPropertiesChanged(bool bReloadPages, bool bRefill);
  void UpdateControls();
  void RepositionControls();
  void CreatePages();
  void ReloadPages();
  void InvalidatePages(bool bReload);
  void RefreshAggregateResults();
  std::vector<CPageReviseLTABase*> AllPages() const;
  CEmbeddedPropertySheet* SheetInUse() const;

  // The list (dlg_revise_long_term_adjustments_list.cpp).
  void FillAdjustmentList(std::int64_t adjustmentID);
  void OnAdjustmentSelectionChanged();
  void OnAdjustmentCheckChanged(int nRow, bool bChecked);
  bool IsCheckBoxMode() const;

  // The panel (dlg_revise_long_term_adjustments_panel.cpp).
  void LoadPanel();
  void CommitPanel();
  void FillOnsiteColumnOptions();
  void FillReferenceColumnOptions();
  void FillColumnOptions(int nSide, CComboBoxOfColumns* const (&combos)[3]);
  CComboBoxOfColumns::CColumnOption MakePrimaryColumnOption(int nSide, int nType) const;
  void FillTimeStepOptions();
  void FillTimeStepCombo();
  void OnOnsiteChosen();
  void OnColumnChosen(QWidget* pCombo);
  void OnReferenceChosen();
  void OnTimeStepChosen();
  void OnLimitClicked();
  void OnLimitDateChanged(QWidget* pPicker);
  void OnDescriptionChanged();
  void OnCorrelationUseClicked();

  aeolyx_engine_lib::CWorkbook& m_workbook;
  const CLongTermPageRegistry& m_pages;
  CTimeIntervalOptionSet m_timeStepOptions;
  bool m_bPropertiesChanged = true;
  // While the panel is loaded, its controls' signals are not commits.
  bool m_bLoadingPanel = false;

  cdxCRotBevelLine* m_pAdjustmentsLine = nullptr;
  QCheckBox* m_pSelectAll = nullptr;
  CListCtrlAdjustments* m_pList = nullptr;
  QPushButton* m_pAdd = nullptr;
  QPushButton* m_pRemove = nullptr;
  QPushButton* m_pUp = nullptr;
  QPushButton* m_pDown = nullptr;
  cdxCRotBevelLine* m_pPropertiesLine = nullptr;
  QLabel* m_pOnsiteLabel = nullptr;
  CComboBoxOfDatasets* m_pOnsite = nullptr;
  QLabel* m_apOnsiteColumnLabels[3] = {};
  CComboBoxOfColumns* m_apOnsiteColumns[3] = {};
  QLabel* m_pReferenceLabel = nullptr;
  CComboBoxOfReferenceLTAs* m_pReference = nullptr;
  QLabel* m_apReferenceColumnLabels[3] = {};
  CComboBoxOfColumns* m_apReferenceColumns[3] = {};
  QLabel* m_pTimeStepLabel = nullptr;
  CComboBoxOfIntegers* m_pTimeStep = nullptr;
  QLabel* m_pTimeStepNote = nullptr;
  std::int64_t m_nTimeStepNoteAdjustmentID = -1;  // whom the note is about
  QCheckBox* m_pLimit = nullptr;
  CAeolyxDateCtrl* m_pLimitStart = nullptr;
  QLabel* m_pLimitTo = nullptr;
  CAeolyxDateCtrl* m_pLimitEnd = nullptr;
  QLabel* m_pDescriptionLabel = nullptr;
  QPlainTextEdit* m_pDescription = nullptr;
  QLabel* m_pUseLabel = nullptr;
  QRadioButton* m_pExtend = nullptr;
  QRadioButton* m_pScaling = nullptr;
  QWidget* m_pLeftColumn = nullptr;
  QScrollArea* m_pLeftScroller = nullptr;
  QWidget* m_pSheetArea = nullptr;
  QPushButton* m_pHelp = nullptr;
  QPushButton* m_pReferenceDatasets = nullptr;
  QPushButton* m_pExport = nullptr;
  QPushButton* m_pImport = nullptr;
  QPushButton* m_pResults = nullptr;
  CDlgLTAAggregateResults* m_pAggregateResults = nullptr;
  QPushButton* m_pClose = nullptr;
  QStatusBar* m_pStatusLine = nullptr;
  std::shared_ptr<callbacks::ICallbackReceiver> m_pStatusReceiver;

  CEmbeddedPropertySheet* m_pExtensionSheet = nullptr;
  CEmbeddedPropertySheet* m_pScalingSheet = nullptr;
  std::vector<CPageReviseLTABase*> m_apExtensionPages;
  std::vector<CPageReviseLTABase*> m_apScalingPages;
};

// The command: the window over the workbook; the workbook explorer is
// refilled after it, as the list of adjustments may have changed.
struct SCommandContext;
void RunLongTermAdjustments(const SCommandContext& context);

}  // namespace ui
