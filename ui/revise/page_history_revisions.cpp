/*
 * Shows a dataset's revisions and undoes, trims or exports them. The revision stack gives the list
 * of categories, the ticks there give m_anSelectedCategories, these choose the rows, and the rows
 * and their selection set the buttons. Handlers call the steps they need in that order:
 * FillRevisionTypes, ReadSelectedCategories, RefillRevisionList, UpdateButtons. The rows read the
 * stack's revisions in place, so after a change to the stack they must be refilled.
 */
#include "ui/revise/page_history_revisions.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <set>

#include "engine/editing/changers/flag_settings_undo.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "platform/window_messages.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/status/window_layout.h"
#include "ui/revise/dlg_revision_properties.h"
#include "ui/revise/list_ctrl_revision_stack.h"

namespace ui {
namespace {

// Below these list widths the trim buttons give way.
constexpr int kTrimThisAndOlderMinWidth = 500;
constexpr int kTrimAllMinWidth = 400;
constexpr int kRevisionsEdgeGap = 6;
// Labels and patterns alternate between bars, and a double bar ends the list.
constexpr const char* kHistoryExportFilter = "Text Files (*.txt)|*.txt|XML Files (*.xml)|*.xml|All Files (*.*)|*.*||";

}  // namespace

CPageHistoryRevisions::CPageHistoryRevisions(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent)
    : CSmartPropertyPage(kTemplateID, pParent),
      m_workbook(workbook),
      m_pBtnUndoLastRevision(MakeButton(this, IDC_HISTORY_UNDO_LAST, "Undo Last Revision")),
      m_pBtnTrimThisAndOlder(MakeButton(this, IDC_HISTORY_TRIM_THIS_AND_OLDER, "Trim This && Older Revisions")),
      m_pBtnTrimAll(MakeButton(this, IDC_HISTORY_TRIM_ALL, "Trim All Revisions")),
      m_pBtnExportList(MakeButton(this, IDC_HISTORY_EXPORT_LIST, "Export List...")),
      m_pLineRevisionTypes(MakeControlWithID<cdxCRotBevelLine>(this, IDC_HISTORY_TYPES_LINE)),
      m_pListRevisions(MakeControlWithID<CListCtrlRevisionStack>(this, IDC_HISTORY_REVISION_LIST)),
      m_pListRevisionTypes(MakeControlWithID<CCheckboxListOfIntegers>(this, IDC_HISTORY_TYPE_LIST)),
      m_pChkSelectAll(MakeControlWithID<QCheckBox>(this, IDC_HISTORY_SELECT_ALL)) {
  setWindowTitle(QStringLiteral("Revisions"));
  // A doubled ampersand reads as one.
  m_pBtnTrimThisAndOlder->setText(QStringLiteral("Trim This && Older Revisions"));
  m_pLineRevisionTypes->setText(QStringLiteral("Revision types"));
  m_pChkSelectAll->setText(QStringLiteral("Select all"));
  // UpdateButtons needs the third state to show that some of the categories are ticked.
  m_pChkSelectAll->setTristate(true);
  resize(DialogUnitsToPixels(0, 0, 500, 300).size());
  m_pLineRevisionTypes->setGeometry(DialogUnitsToPixels(4, 4, 110, 10));
  m_pListRevisionTypes->setGeometry(DialogUnitsToPixels(4, 16, 110, 260));
  m_pChkSelectAll->setGeometry(DialogUnitsToPixels(4, 280, 110, 12));
  m_pListRevisions->setGeometry(DialogUnitsToPixels(120, 22, 374, 272));
  m_pBtnUndoLastRevision->setGeometry(DialogUnitsToPixels(120, 4, 80, 14));
  m_pBtnUndoLastRevision->resize(std::max(m_pBtnUndoLastRevision->width(), m_pBtnUndoLastRevision->sizeHint().width()),
                                 m_pBtnUndoLastRevision->height());
  // The right-hand buttons side by side from the list's right edge, each
  // as wide as its text needs.
  int nRight = m_pListRevisions->geometry().right();
  for (QPushButton* pButton : {m_pBtnExportList, m_pBtnTrimAll, m_pBtnTrimThisAndOlder}) {
    const QRect place = DialogUnitsToPixels(0, 4, 70, 14);
    const int nWidth = std::max(place.width(), pButton->sizeHint().width());
    // QRect's right edge is left + width - 1, hence the + 1. With nRight 599 and a width of 90 the
    // button covers 510 to 599; the next one ends at 504, which leaves a gap of 5 pixels.
    pButton->setGeometry(nRight - nWidth + 1, place.y(), nWidth, place.height());
    nRight -= nWidth + 5;
  }
  m_pListRevisionTypes->SetCallback(this);
  connect(m_pBtnUndoLastRevision, &QPushButton::clicked, this, [this] { OnUndoLastRevision(); });
  connect(m_pBtnTrimThisAndOlder, &QPushButton::clicked, this, [this] { OnTrimThisAndOlderRevisions(); });
  connect(m_pBtnTrimAll, &QPushButton::clicked, this, [this] { OnTrimAllRevisions(); });
  connect(m_pBtnExportList, &QPushButton::clicked, this, [this] { OnExportList(); });
  // `clicked` comes from the user and not from setCheckState, so UpdateButtons can set the box
  // without starting OnSelectAll.
  connect(m_pChkSelectAll, &QCheckBox::clicked, this, [this] { OnSelectAll(); });
  // The connection is to the view's present selection model; setting another model on the view
  // would replace that object and the buttons would no longer follow the selection.
  connect(m_pListRevisions->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
  connect(m_pListRevisions, &QAbstractItemView::doubleClicked, this, [this] { OnDblclkRevisionList(); });
}

CPageHistoryRevisions::~CPageHistoryRevisions() {
  // The list is a child widget and is deleted by the base destructor, so it can still be read
  // here.
  m_pListRevisions->SaveColumnWidths(kWidthsSection, kWidthsEntry);
}

const aeolyx_engine_lib::CDataset* CPageHistoryRevisions::GetDataset() const {
  return m_workbook.GetDataset(m_strDatasetID);
}

bool CPageHistoryRevisions::OnInitDialog() {
  CSmartPropertyPage::OnInitDialog();
  m_pListRevisions->DeleteAllItems();
  m_pListRevisions->InsertColumns();
  // Comes after InsertColumns, because the stored widths need columns to apply to.
  m_pListRevisions->LoadColumnWidths(kWidthsSection, kWidthsEntry);
  LayoutControls();
  ReadSelectedCategories();
  RefillRevisionList();
  UpdateButtons();
  return true;
}

bool CPageHistoryRevisions::OnSetActive() {
  // Rebuilding the types also resets the ticks to their defaults, so the categories have to be
  // read again before the rows are filled.
  FillRevisionTypes();
  ReadSelectedCategories();
  RefillRevisionList();
  UpdateButtons();
  return CSmartPropertyPage::OnSetActive();
}

void CPageHistoryRevisions::FillRevisionTypes() {
  m_pListRevisionTypes->ClearItems();
  m_pListRevisionTypes->ResetMetrics();
  m_pListRevisionTypes->RecalcLayout();
  std::vector<std::pair<QString, int>> items;
  if (const aeolyx_engine_lib::CDataset* pDataset = GetDataset()) {
    // The set drops duplicates and sorts: revisions of categories 3, 0 and 3 give the items 0 and
    // 3. The test of the first item below relies on this order to find category 0.
    std::set<std::int32_t> categories;
    for (const aeolyx_engine_lib::CRevision& revision : pDataset->m_revisionStack.m_aRevisions) {
      categories.insert(aeolyx_engine_lib::GetModificationCategory(revision.m_iSettingsKind));
    }
    for (const std::int32_t category : categories) {
      items.emplace_back(QString::fromStdString(std::string(aeolyx_engine_lib::GetRevisionCategoryName(category))),
                         category);
    }
  }
  m_pListRevisionTypes->SetItems(items);
  m_pListRevisionTypes->CheckAll();
  // Revisions of no known category stay hidden until the user asks.
  if (!items.empty() && items.front().second == 0) {
    m_pListRevisionTypes->SetCheck(0, false, false);
  }
  update();
}

void CPageHistoryRevisions::ReadSelectedCategories() {
  m_anSelectedCategories.clear();
  const auto& items = m_pListRevisionTypes->GetItems();
  // The list reports positions, not categories. With items of categories 0, 3 and 5 and the last
  // two ticked, positions 1 and 2 become categories 3 and 5.
  for (const int index : m_pListRevisionTypes->GetCheckedItems()) {
    m_anSelectedCategories.push_back(items[static_cast<std::size_t>(index)].second);
  }
}

void CPageHistoryRevisions::RefillRevisionList() {
  if (const aeolyx_engine_lib::CDataset* pDataset = GetDataset()) {
    m_pListRevisions->Fill(pDataset->m_revisionStack.m_aRevisions, m_anSelectedCategories);
  } else {
    // Without a dataset the old rows must go, as they would still refer to its revisions.
    m_pListRevisions->DeleteAllItems();
  }
}

void CPageHistoryRevisions::UpdateButtons() {
  const aeolyx_engine_lib::CDataset* pDataset = GetDataset();
  // The stack is oldest first, so back() is the latest revision; the test for an empty stack has
  // to stand before it.
  m_pBtnUndoLastRevision->setEnabled(pDataset != nullptr && !pDataset->m_revisionStack.m_aRevisions.empty() &&
                                     pDataset->m_revisionStack.m_aRevisions.back().CanBeUndone());
  const std::vector<int> selected = m_pListRevisions->GetSelectedItems();
  const auto& rows = m_pListRevisions->m_aRowRevisions;
  // One selected row is required, and its number is checked against the row records before it is
  // used as an index.
  m_pBtnTrimThisAndOlder->setEnabled(selected.size() == 1 &&
                                     static_cast<std::size_t>(selected.front()) < rows.size() &&
                                     rows[static_cast<std::size_t>(selected.front())].m_bTrimmable);
  m_pBtnTrimThisAndOlder->setVisible(m_bShowTrimThisAndOlder);
  // Judged by the rows on show: a trimmable revision in an unticked category does not enable the
  // button.
  m_pBtnTrimAll->setEnabled(
      std::any_of(rows.begin(), rows.end(), [](const CListCtrlRevisionStack::SRowRevision& row) { return row.m_bTrimmable; }));
  m_pBtnTrimAll->setVisible(m_bShowTrimAll);
  const int nState = m_pListRevisionTypes->GetOverallCheckState();
  m_pChkSelectAll->setCheckState(nState == 1 ? Qt::Checked : nState == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void CPageHistoryRevisions::LayoutControls() {
  const QRect client = rect();
  QRect list = m_pListRevisions->geometry();
  // For a page 800 wide the right edge becomes 793, which leaves the 6 pixels from 794 to 799
  // free.
  list.setRight(client.width() - kRevisionsEdgeGap - 1);
  list.setBottom(client.height() - kRevisionsEdgeGap - 1);
  m_pListRevisions->setGeometry(list);
  QRect types = m_pListRevisionTypes->geometry();
  types.setBottom(list.bottom() - m_pChkSelectAll->height() - 2);
  m_pListRevisionTypes->setGeometry(types);
  m_pChkSelectAll->move(m_pChkSelectAll->x(), types.bottom() + 2);
  // The limits are exclusive: a list 500 wide hides this button and one of 501 shows it. The flags
  // take effect in UpdateButtons, called at the end.
  m_bShowTrimThisAndOlder = list.width() > kTrimThisAndOlderMinWidth;
  m_bShowTrimAll = list.width() > kTrimAllMinWidth;
  // The right-hand buttons move together so that Export meets the list's
  // right edge.
  const int nShift = list.right() - m_pBtnExportList->geometry().right();
  // nShift is worked out before the loop, since Export is the first to move. Hidden buttons move
  // too, so they are in place when they show again.
  for (QPushButton* pButton : {m_pBtnExportList, m_pBtnTrimAll, m_pBtnTrimThisAndOlder}) {
    pButton->move(pButton->x() + nShift, pButton->y());
  }
  QPushButton* pLeftmost = m_bShowTrimThisAndOlder ? m_pBtnTrimThisAndOlder
                           : m_bShowTrimAll        ? m_pBtnTrimAll
                                                   : m_pBtnExportList;
  // Undo is centred over the list unless it would run into the leftmost button shown. With the
  // list at 120 and 600 wide and Undo 100 wide, the centre gives 370; a button at 450 allows 345,
  // and the smaller value wins.
  const int nCentred = list.left() + (list.width() - m_pBtnUndoLastRevision->width()) / 2;
  const int nBeforeButtons = pLeftmost->x() - 5 - m_pBtnUndoLastRevision->width();
  m_pBtnUndoLastRevision->move(std::min(nCentred, nBeforeButtons), m_pBtnUndoLastRevision->y());
  UpdateButtons();
  update();
}

void CPageHistoryRevisions::resizeEvent(QResizeEvent* pEvent) {
  CSmartPropertyPage::resizeEvent(pEvent);
  LayoutControls();
}

void CPageHistoryRevisions::OnCheckListItemChanged(int /*index*/, bool /*checked*/) {
  // The arguments are not used: the whole set of ticks is read afresh, so the categories cannot
  // drift from the list.
  ReadSelectedCategories();
  RefillRevisionList();
  UpdateButtons();
}

void CPageHistoryRevisions::OnSelectAll() {
  // The list is asked, not the box, whose own state has already moved on with the click. A partly
  // ticked list becomes fully ticked; a fully ticked one is cleared.
  if (m_pListRevisionTypes->AreAllChecked()) {
    m_pListRevisionTypes->UncheckAll();
  } else {
    m_pListRevisionTypes->CheckAll();
  }
  ReadSelectedCategories();
  RefillRevisionList();
  UpdateButtons();
}

void CPageHistoryRevisions::Warn(const std::string& text) {
  if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
    pPrompts->ShowMessageBox({this, text, {}, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
  }
}

void CPageHistoryRevisions::OnUndoLastRevision() {
  const aeolyx_engine_lib::CDataset* pDataset = GetDataset();
  // The same condition as for enabling the button, so a call at another time does nothing.
  if (pDataset == nullptr || pDataset->m_revisionStack.m_aRevisions.empty() ||
      !pDataset->m_revisionStack.m_aRevisions.back().CanBeUndone()) {
    return;
  }
  // An undo that would let one flag count in two ways is refused, saying
  // which flags.
  if (const std::string strSplit = aeolyx_engine_lib::DescribeFlagSettingsSplitByUndo(m_workbook, *pDataset);
      !strSplit.empty()) {
    // The refusal comes before a changer is made, so the workbook is left as it was.
    Warn(aeolyx_engine_lib::GetUserPreferences().TranslateMessage(aeolyx_engine_lib::kUndoSplitsFlagSettingKey) +
         " (" + strSplit + ")");
    return;
  }
  const platform::CWaitCursor wait;
  bool bUndone = false;
  {
    // The block ends the changer before the page is refilled and the main frame is told.
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
    bUndone = changer.UndoLastRevision(m_strDatasetID);
  }
  if (bUndone) {
    // The frame of the dialog's opener is the main frame.
    QWidget* pOpener = window()->parentWidget();
    if (pOpener != nullptr) {
      platform::PostWindowMessage(pOpener->window(), platform::WMU_DATASET_LIST_CHANGED);
    }
    // The undone revision may have been the last of its category, so the types are rebuilt before
    // the rows.
    FillRevisionTypes();
    ReadSelectedCategories();
    RefillRevisionList();
    UpdateButtons();
    return;
  }
  // Looked up again, since the earlier pointer dates from before the changer ran. A dataset whose
  // stack is now empty gets no warning.
  pDataset = GetDataset();
  if (pDataset == nullptr) {
    Warn("Aeolyte cannot undo this revision.");
  } else if (!pDataset->m_revisionStack.m_aRevisions.empty()) {
    Warn("Aeolyte could not undo revision '" + pDataset->m_revisionStack.m_aRevisions.back().m_idRevision + "'");
  }
}

void CPageHistoryRevisions::OnTrimThisAndOlderRevisions() {
  const platform::CWaitCursor wait;
  const std::vector<int> selected = m_pListRevisions->GetSelectedItems();
  const auto& rows = m_pListRevisions->m_aRowRevisions;
  if (selected.size() != 1 || static_cast<std::size_t>(selected.front()) >= rows.size()) {
    return;
  }
  // A copy, so the ID does not depend on the row records while the changer works on the revisions
  // behind them.
  const std::string revisionID = rows[static_cast<std::size_t>(selected.front())].m_idRevision;
  bool bTrimmed = false;
  {
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
    bTrimmed = changer.TrimThisAndOlderRevisions(m_strDatasetID, revisionID);
  }
  if (bTrimmed) {
    // The type list is left alone here, so the user's ticks survive a trim.
    RefillRevisionList();
    UpdateButtons();
  }
}

void CPageHistoryRevisions::OnTrimAllRevisions() {
  const platform::CWaitCursor wait;
  bool bTrimmed = false;
  {
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
    // The changer gets the dataset's ID and no categories, so the ticks do not limit what is
    // trimmed.
    bTrimmed = changer.TrimAllRevisions(m_strDatasetID);
  }
  if (bTrimmed) {
    RefillRevisionList();
    UpdateButtons();
  }
}

void CPageHistoryRevisions::OnExportList() {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  const std::optional<std::string> path = pPrompts->ChooseFileToSave({this, {}, kHistoryExportFilter, "txt", {}});
  // No path means the user cancelled.
  if (!path) {
    return;
  }
  std::string extension = file_functions::GetFileExtension(file_functions::GetFileNameFromPath(*path));
  // Makes "xml" and "XML" compare alike. The name's extension decides, not the filter picked in
  // the dialog, and anything other than XML is written as text.
  utilities::ToUpperCaseAscii(extension);
  if (extension != "XML") {
    m_pListRevisions->ExportToTextFile(*path);
  } else if (GetDataset() != nullptr) {
    // The history list has no XML form.
    Warn("Aeolyte could not export the dataset history to XML. Please contact support for assistance.");
  }
}

void CPageHistoryRevisions::OnDblclkRevisionList() {
  const std::vector<int> selected = m_pListRevisions->GetSelectedItems();
  const auto& rows = m_pListRevisions->m_aRowRevisions;
  const aeolyx_engine_lib::CDataset* pDataset = GetDataset();
  if (selected.size() != 1 || pDataset == nullptr || static_cast<std::size_t>(selected.front()) >= rows.size()) {
    return;
  }
  const std::string& id = rows[static_cast<std::size_t>(selected.front())].m_idRevision;
  // Row numbers are not stack positions, so the revision is found by its ID. With A, B and C
  // stacked and B hidden, the rows are C and A: row 1 is A, which is entry 0 of the stack.
  for (const aeolyx_engine_lib::CRevision& revision : pDataset->m_revisionStack.m_aRevisions) {
    if (revision.m_idRevision == id) {
      CDlgRevisionProperties dialog(revision, this);
      dialog.m_strPlacementSection = CDlgRevisionProperties::kPlacementSection;
      dialog.DoModal();
      return;
    }
  }
}

}  // namespace ui
