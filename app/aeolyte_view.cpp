/*
 * Builds the explorer's list and toolbar once, wires their callbacks to the view's methods, and
 * turns commands, ticks and row drags into changes of the document's workbook. A command that
 * changes which datasets there are, or their order, does not touch the rows: it posts a message to
 * the main frame, and the list is refilled when event() gets the dataset-list message. Ticks take
 * a shorter way, rewriting the boxes in place and posting only a refresh. While the view writes to
 * the list itself, m_bUpdatingList is set so that the list's callbacks are not taken for user
 * input.
 */
#include "app/aeolyte_view.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMouseEvent>

#include "app/aeolyte_app.h"
#include "app/aeolyte_doc.h"
#include "app/explorer_toolbar.h"
#include "app/main_frame.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook_query.h"
#include "platform/drag_image.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "platform/window_message_event.h"
#include "widgets/application_services.h"
#include "widgets/combos/explorer_toolbar_states.h"
#include "widgets/command_ids.h"
#include "widgets/context_menu_manager.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/dlg_select_dataset.h"
#include "widgets/dialogs/help_routine.h"
#include "widgets/dialogs/html_help_dialog.h"
#include "widgets/lists/list_ctrl_datasets.h"
#include "ui/dataset/dataset_windows.h"

CAeolyteView::CAeolyteView(CAeolyteDoc& document, QWidget* pParent) : QWidget(pParent), m_document(document) {
  OnInitialUpdate();
}

// The handlers capture this, and ~QWidget deletes the child list only after this class's members
// are gone, so a notification from the dying list would run on a half-destroyed view.
CAeolyteView::~CAeolyteView() {
  // The list goes after the view: it tells nothing on its way out.
  m_pListDatasets->SetCheckChangedHandler({});
  m_pListDatasets->SetSelectionChangedHandler({});
  m_pListDatasets->SetClickHandler({});
  m_pListDatasets->SetDoubleClickHandler({});
  m_pListDatasets->SetBeginDragHandler({});
}

void CAeolyteView::OnInitialUpdate() {
  // The constructor has made the first call, so a later one ends here; building again would put a
  // second list and toolbar over the first.
  if (m_bInitialised) {
    update();
    return;
  }
  // F1 in the explorer opens its own topic rather than the help's start.
  ui::AddHelpShortcut(*this, [] { ui::ShowHelp(ui::HH_HELP_CONTEXT, IDD_AEOLYX_FORM); });
  // The handlers read m_pExplorerToolBar when they run, not when they are set, so they can be
  // installed before the toolbar is made below.
  m_pListDatasets = new ui::CListCtrlDatasets(this);
  ui::SetControlID(*m_pListDatasets, IDC_DATASET_LIST);
  m_pListDatasets->InitList();
  m_pListDatasets->SetCheckChangedHandler([this](int nRow, bool bChecked) { OnCheckChanged(nRow, bChecked); });
  m_pListDatasets->SetSelectionChangedHandler([this] {
    // Selection changes caused by a refill are skipped here; OnDatasetListChanged updates the
    // toolbar once, when the rows are complete.
    if (!m_bUpdatingList) {
      UpdateExplorerToolBar();
    }
  });
  m_pListDatasets->SetClickHandler([this](int) { UpdateExplorerToolBar(); });
  m_pListDatasets->SetDoubleClickHandler(
      [this](int) { m_pExplorerToolBar->RunCommand(ui::ID_EXPLORER_CONFIGURE_DATASET); });
  m_pListDatasets->SetBeginDragHandler([this](int nRow, const QPoint& point) { OnBeginDrag(nRow, point); });

  m_pExplorerToolBar = new CWExplorerToolBar(this);
  m_pExplorerToolBar->SetCommandHandler(ui::ID_EXPLORER_ADD_DATASET, [this] { OnAddDataset(); });
  m_pExplorerToolBar->SetCommandHandler(ui::ID_EXPLORER_REMOVE_DATASETS, [this] { OnRemoveDatasets(); });
  m_pExplorerToolBar->SetCommandHandler(ui::ID_EXPLORER_MOVE_DATASET_UP, [this] { OnMoveDataset(true); });
  m_pExplorerToolBar->SetCommandHandler(ui::ID_EXPLORER_MOVE_DATASET_DOWN, [this] { OnMoveDataset(false); });
  m_pExplorerToolBar->SetCommandHandler(ui::ID_EXPLORER_DUPLICATE_DATASETS, [this] { OnDuplicateDatasets(); });
  m_pExplorerToolBar->SetCommandHandler(ui::ID_EXPLORER_APPEND_TO_DATASET, [this] { OnAppendToDataset(); });
  m_pExplorerToolBar->SetCommandHandler(ui::ID_EXPLORER_CONFIGURE_DATASET, [this] { OnConfigureDataset(); });
  // Nothing is selected yet: the dataset commands wait for a selection.
  for (const int nCommandID : ui::GetExplorerDatasetCommands()) {
    m_pExplorerToolBar->SetButtonDisabled(m_pExplorerToolBar->CommandToIndex(nCommandID), true);
  }
  m_pExplorerToolBar->AdjustLayout();

  LayOutExplorer();
  if (!m_document.GetWorkbook().m_apDatasets.empty()) {
    UpdateExplorerToolBar();
  }
  m_bInitialised = true;
}

void CAeolyteView::LayOutExplorer() {
  // Both pointers are null until OnInitialUpdate has made the widgets, and a layout asked for
  // before that does nothing.
  if (m_pListDatasets == nullptr || m_pExplorerToolBar == nullptr) {
    return;
  }
  const int nToolBarHeight = m_pExplorerToolBar->sizeHint().height();
  m_pExplorerToolBar->resize(width(), nToolBarHeight);
  // With a view 400 high and a toolbar of 30, the list starts at 30 and is 400 - 60 = 340 high. In
  // a view only 50 high the difference would be -10, and max turns it into 0.
  m_pListDatasets->setGeometry(0, nToolBarHeight, width(), std::max(height() - 2 * nToolBarHeight, 0));
  m_pListDatasets->viewport()->update();
}

void CAeolyteView::resizeEvent(QResizeEvent* pEvent) {
  QWidget::resizeEvent(pEvent);
  LayOutExplorer();
}

void CAeolyteView::UpdateExplorerToolBar() {
  const std::vector<int> selected = m_pListDatasets->GetSelectedItems();
  if (selected.empty()) {
    for (const int nCommandID : ui::GetExplorerDatasetCommands()) {
      m_pExplorerToolBar->SetButtonDisabled(m_pExplorerToolBar->CommandToIndex(nCommandID), true);
    }
    m_pExplorerToolBar->AdjustLayout();
    return;
  }
  // The last two arguments say whether the first selected row is the top one and whether it is the
  // bottom one. With three rows and row 2 selected, 3 == 2 + 1 makes it the bottom one; a single
  // row is both, so it can move neither way.
  ui::UpdateExplorerToolBar(*m_pExplorerToolBar, selected.size(), selected.front() == 0,
                            m_pListDatasets->GetItemCount() == selected.front() + 1);
}

bool CAeolyteView::event(QEvent* pEvent) {
  // Returning true ends the handling with the result stored in the message; a window message other
  // than these two goes on to QWidget like an ordinary event.
  if (platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent)) {
    if (pMessage->GetMessage() == platform::WMU_REFRESH) {
      pMessage->SetResult(OnRefresh());
      return true;
    }
    if (pMessage->GetMessage() == platform::WMU_DATASET_LIST_CHANGED) {
      pMessage->SetResult(OnDatasetListChanged());
      return true;
    }
  }
  return QWidget::event(pEvent);
}

platform::LRESULT CAeolyteView::OnRefresh() {
  // With an empty workbook the buttons stay as they are; OnDatasetListChanged is the one that
  // updates them whatever the count, and so disables them when the last dataset goes.
  if (!m_document.GetWorkbook().m_apDatasets.empty()) {
    UpdateExplorerToolBar();
  }
  LayOutExplorer();
  return 0;
}

platform::LRESULT CAeolyteView::OnDatasetListChanged() {
  // Without the flag, boxes set by FillList could come back through OnCheckChanged as if the user
  // had ticked them, changing the workbook in the middle of the refill. The toolbar is updated
  // after the fill because it depends on the new row numbers and row count.
  m_bUpdatingList = true;
  m_pListDatasets->FillList(m_document.GetWorkbook());
  m_bUpdatingList = false;
  UpdateExplorerToolBar();
  LayOutExplorer();
  return 0;
}

void CAeolyteView::contextMenuEvent(QContextMenuEvent* pEvent) {
  CMainFrame* pFrame = GetMainFrame();
  const ui::CContextMenuManager* pMenus = pFrame != nullptr ? pFrame->GetApp().GetContextMenuManager() : nullptr;
  // Outside a main frame, or while the application has no menu manager, a context menu request is
  // dropped.
  if (pMenus == nullptr) {
    return;
  }
  pMenus->ShowPopupMenu(command_ids::IDR_POPUP_EDIT, pEvent->globalPos(), this, [pFrame](int nCommandID) {
    if (nCommandID == command_ids::ID_DOCK_MENUS) {
      pFrame->RestoreDefaultLayout();
    }
  });
}

// Check boxes -----------------------------------------------------------

void CAeolyteView::OnCheckChanged(int nRow, bool bChecked) {
  // The SetCheck calls below come back to this method through the list's handler; this return
  // keeps them from being handled as new ticks.
  if (m_bUpdatingList) {
    return;
  }
  {
    const platform::CWaitCursor wait;
    update();
    aeolyx_engine_lib::CWorkbook& workbook = m_document.GetWorkbook();
    const std::string datasetID = m_pListDatasets->GetRowDatasetID(nRow);
    const bool bWholeType = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    const std::vector<std::string> datasetIDs =
        bWholeType ? aeolyx_engine_lib::CWorkbookQuery(&workbook).GetDatasetIDsOfSameType(datasetID)
                   : std::vector<std::string>{datasetID};
    aeolyx_engine_lib::CWorkbookChanger changer(workbook);
    bool bChanged = false;
    for (const std::string& id : datasetIDs) {
      // The call stands to the left of || so that it runs for each ID. The other way round, the
      // first change would short-circuit the rest and Shift would switch a single dataset.
      bChanged = changer.SetDatasetActive(id, bChecked) || bChanged;
    }
    // When the datasets already had the asked state nothing is rewritten or posted. Otherwise the
    // boxes of the whole list are read back from the workbook, since Shift may have changed rows
    // the user did not click; a row whose dataset is not found is cleared.
    if (bChanged) {
      m_bUpdatingList = true;
      for (int nListRow = 0; nListRow < m_pListDatasets->GetItemCount(); ++nListRow) {
        const aeolyx_engine_lib::CDataset* pDataset = workbook.GetDataset(m_pListDatasets->GetRowDatasetID(nListRow));
        m_pListDatasets->SetCheck(nListRow, pDataset != nullptr && pDataset->m_bActive);
      }
      m_bUpdatingList = false;
      update();
      PostRefresh();
    }
  }
  UpdateExplorerToolBar();
}

// Dragging rows ---------------------------------------------------------

void CAeolyteView::OnBeginDrag(int nRow, const QPoint& point) {
  m_nDragStartItem = nRow;
  // Kept as row numbers and turned into IDs only on the drop, so they count on the rows staying in
  // place during the drag.
  m_draggedItems = m_pListDatasets->GetSelectedItems();
  const QPixmap picture = m_pListDatasets->CreateDragImage(nRow);
  // Without a picture the drag still goes on; OnDragMove tests m_pDragImage before using it.
  if (!picture.isNull()) {
    m_pDragImage = std::make_unique<platform::CDragImage>(picture, m_ptDragHotSpot);
    m_pDragImage->DragEnter(*m_pListDatasets->viewport(), point);
  }
  m_bDragging = true;
  // The view takes the mouse over the list until the button goes up.
  m_pListDatasets->viewport()->installEventFilter(this);
}

// During a drag, moves and the left button's release are consumed here, so the list does not act
// on them as well. The filter is on the viewport, which is where a scroll area gets its mouse
// events.
bool CAeolyteView::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (m_bDragging && pWatched == m_pListDatasets->viewport()) {
    if (pEvent->type() == QEvent::MouseMove) {
      OnDragMove(static_cast<QMouseEvent*>(pEvent)->position().toPoint());
      return true;
    }
    if (pEvent->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(pEvent)->button() == Qt::LeftButton) {
      OnDragRelease();
      return true;
    }
  }
  return QWidget::eventFilter(pWatched, pEvent);
}

void CAeolyteView::OnDragMove(const QPoint& point) {
  const int nRow = m_pListDatasets->HitTest(point);
  // The last row passed over, other than the start row, stays the target even when the mouse goes
  // on to empty space or back to the start. Dragging row 3 over row 0 and releasing below the rows
  // drops on row 0.
  if (nRow >= 0 && nRow != m_nDragStartItem) {
    m_nDropItem = nRow;
  }
  if (m_pDragImage) {
    m_pDragImage->DragMove(point);
  }
}

void CAeolyteView::OnDragRelease() {
  m_pDragImage.reset();
  m_bDragging = false;
  m_pListDatasets->viewport()->removeEventFilter(this);
  // Still -1 if the mouse never reached another row, and then nothing moves. The target is reset
  // before the drop so that the next drag does not begin with an old one.
  if (m_nDropItem >= 0) {
    const int nDropItem = m_nDropItem;
    m_nDropItem = -1;
    DropDraggedDatasets(nDropItem);
  }
}

void CAeolyteView::DropDraggedDatasets(int nDropItem) {
  // Rows 0 and 2 of a, b, c, d dropped on row 3 give the IDs a and c with d as the target, and the
  // order becomes b, d, a, c.
  std::vector<std::string> datasetIDs;
  for (const int nRow : m_draggedItems) {
    datasetIDs.push_back(m_pListDatasets->GetRowDatasetID(nRow));
  }
  m_document.MoveDatasets(datasetIDs, m_pListDatasets->GetRowDatasetID(nDropItem));
  PostDatasetListChanged();
}

// The explorer's commands -------------------------------------------------

void CAeolyteView::OnAddDataset() {
  // As a posted command of the main window's own.
  if (CMainFrame* pFrame = GetMainFrame()) {
    // Queued, so the command starts from the event loop after the toolbar's handler has returned.
    // With the frame as context object, Qt drops the call if the frame is destroyed first.
    QMetaObject::invokeMethod(
        pFrame,
        [pFrame] {
          if (QAction* pAction = pFrame->GetCommandAction(command_ids::ID_FILE_ADD_DATASETS)) {
            pAction->trigger();
          }
        },
        Qt::QueuedConnection);
  }
}

void CAeolyteView::OnRemoveDatasets() {
  // Taken before the question opens, so a Yes removes what was selected when the command was
  // given.
  const std::vector<std::string> datasetIDs = m_pListDatasets->GetSelectedDatasetIDs();
  const std::size_t nSelected = m_pListDatasets->GetSelectedItems().size();
  const std::string question =
      "Are you sure you want to delete" +
      (nSelected == 1 ? std::string(" this dataset?`") : " these " + std::to_string(nSelected) + " datasets?");
  platform::IUserPrompts* pPrompts = ui::GetApplicationPrompts();
  // Having no prompts service counts as a No: nothing is removed without an answer.
  if (pPrompts == nullptr ||
      pPrompts->ShowMessageBox(
          {this, question, {}, platform::EMessageBoxButtons::YesNo, platform::EMessageBoxIcon::Warning}) !=
          platform::EPromptAnswer::Yes) {
    return;
  }
  const platform::CWaitCursor wait;
  m_document.RemoveDatasets(datasetIDs);
  PostDatasetListChanged();
}

void CAeolyteView::OnMoveDataset(bool bUp) {
  const platform::CWaitCursor wait;
  const std::string datasetID = GetFirstSelectedID();
  if (bUp) {
    m_document.MoveDatasetUp(datasetID);
  } else {
    m_document.MoveDatasetDown(datasetID);
  }
  PostDatasetListChanged();
}

void CAeolyteView::OnDuplicateDatasets() {
  std::vector<std::string> newIDs;
  {
    const platform::CWaitCursor wait;
    aeolyx_engine_lib::CWorkbookChanger changer(m_document.GetWorkbook());
    newIDs = changer.DuplicateDatasets(m_pListDatasets->GetSelectedDatasetIDs());
  }
  // The list is refilled only if at least one copy was made.
  if (!newIDs.empty()) {
    PostDatasetListChanged();
  }
}

// Helpers -----------------------------------------------------------------

void CAeolyteView::OnFileAppend() {
  const aeolyx_engine_lib::CWorkbook& workbook = m_document.GetWorkbook();
  CMainFrame* pFrame = GetMainFrame();
  // GetDatasetIDs(true) gives the active datasets and false gives them all. The command needs one
  // active dataset, but the choice below counts inactive ones too: with one active and one
  // inactive the user is asked.
  if (pFrame == nullptr || workbook.GetDatasetIDs(true).empty()) {
    return;
  }
  std::string datasetID;
  const std::vector<std::string> datasetIDs = workbook.GetDatasetIDs(false);
  if (datasetIDs.size() == 1) {
    datasetID = datasetIDs.front();
  } else {
    ui::CDlgSelectDataset dialog(&workbook, "To which dataset would you like to append data?", this);
    dialog.DoModal();
    // If this is empty, AppendFilesToDataset returns false without asking for files, and nothing
    // is posted.
    datasetID = dialog.GetSelectedDatasetID();
  }
  if (pFrame->AppendFilesToDataset(datasetID)) {
    PostRefresh();
  }
}

void CAeolyteView::OnAppendToDataset() {
  CMainFrame* pFrame = GetMainFrame();
  if (pFrame != nullptr && pFrame->AppendFilesToDataset(GetFirstSelectedID())) {
    PostDatasetListChanged();
  }
}

void CAeolyteView::OnConfigureDataset() {
  const std::string datasetID = GetFirstSelectedID();
  // The ID is tested first, so the dialog does not open when no row is selected.
  if (!datasetID.empty() && ui::RunConfigureDatasetDialog(m_document.GetWorkbook(), datasetID, 0, this) == ui::IDOK) {
    PostDatasetListChanged();
  }
}

// Null when the view's top-level window is not a main frame, so methods that call into the frame
// test the pointer first.
CMainFrame* CAeolyteView::GetMainFrame() const { return dynamic_cast<CMainFrame*>(window()); }

void CAeolyteView::PostRefresh() const { platform::PostWindowMessage(GetMainFrame(), platform::WMU_REFRESH); }

void CAeolyteView::PostDatasetListChanged() const {
  // Posted rather than sent: the calling command finishes first, and the list shows the old rows
  // until the event loop delivers the message.
  platform::PostWindowMessage(GetMainFrame(), platform::WMU_DATASET_LIST_CHANGED);
}

std::string CAeolyteView::GetFirstSelectedID() const {
  const std::vector<std::string> datasetIDs = m_pListDatasets->GetSelectedDatasetIDs();
  return datasetIDs.empty() ? std::string() : datasetIDs.front();
}
