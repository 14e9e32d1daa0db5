// The list of adjustments and its commands.
#include <QCheckBox>

#include <algorithm>
#include <stdexcept>

#include "engine/editing/changers/longterm/adjustment_file_import.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_file.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/workbook_spy.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_reference_ltas.h"
#include "widgets/lists/list_ctrl_adjustments.h"
#include "ui/longterm/dlg_revise_long_term_adjustments.h"
#include "ui/revise/revise_settings_files.h"

namespace ui {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CReferenceOption;
using aeolyx_engine_lib::CWorkbookChangerLTA;
using aeolyx_engine_lib::EReferenceOption;

namespace {

// Does nothing when no prompt provider is installed, so a caller must not rely on the user having
// seen the text.
void ShowMessage(QWidget* pParent, const std::string& text, platform::EMessageBoxIcon eIcon) {
  if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
    pPrompts->ShowMessageBox({pParent, text, {}, platform::EMessageBoxButtons::Ok, eIcon});
  }
}

// Export and import both pass this one object, so they agree on the kind of file. It is a function
// static, so the returned reference stays valid after the call.
const SReviseSettingsFileKind& GetAdjustmentFileKind() {
  static const SReviseSettingsFileKind kind{"LongTermAdjustment", true};
  return kind;
}

}  // namespace

// Rebuilds the list from the workbook and then selects a row: the adjustment asked for, else the
// one selected before, else the first. An ID that is known but no longer in the list leaves
// nothing selected.
void CDlgReviseLongTermAdjustments::FillAdjustmentList(std::int64_t adjustmentID) {
  const bool bCheckBoxes = IsCheckBoxMode();
  const std::vector<int> selected = m_pList->GetSelectedItems();
  // Read before the rows are deleted, because the ID can only be looked up through a row that
  // still exists.
  const std::int64_t rememberedID =
      selected.empty() ? CListCtrlAdjustments::kNoAdjustment : m_pList->GetAdjustmentID(selected.front());
  // Both callbacks are taken off while the list is emptied and refilled; otherwise the handlers
  // could run against rows that are half built.
  m_pList->SetSelectionCallback({});
  m_pList->SetCheckCallback({});
  m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_pList->m_bSuppressNotifications = true;
  m_pList->DeleteAllItems();
  while (m_pList->GetColumnCount() > 0) {
    m_pList->removeColumn(0);
  }
  // The product is taken before the division, so a viewport 300 pixels wide gives a column of 279.
  m_pList->InsertAdjustmentColumn(m_pList->viewport()->width() * 93 / 100);
  m_pList->SetCheckBoxes(bCheckBoxes);
  m_pList->GetAttributeStore().clear();
  int nRow = 0;
  for (const auto& entry : m_workbook.m_apAdjustments) {
    // Entries of another type get no row. The row number advances only for those shown, so the
    // rows have no gaps.
    if (const auto* pAdjustment = dynamic_cast<const CLongTermAdjustment*>(entry.get())) {
      m_pList->InsertItem(nRow, {});
      m_pList->SetAdjustmentRow(nRow, *pAdjustment);
      ++nRow;
    }
  }
  m_pList->m_bSuppressNotifications = false;
  // An empty list keeps its callbacks cleared, as there is no row to tick or select. The next fill
  // that finds an adjustment sets them again.
  if (nRow == 0) {
    return;
  }
  m_pList->SetCheckCallback([this](int nItem, bool bChecked) { OnAdjustmentCheckChanged(nItem, bChecked); });
  m_pList->SetSelectionCallback([this](int) { OnAdjustmentSelectionChanged(); });
  const std::int64_t toSelect = adjustmentID != CListCtrlAdjustments::kNoAdjustment ? adjustmentID : rememberedID;
  // Selecting from code tells the window as the user's click does.
  m_pList->clearSelection();
  if (toSelect == CListCtrlAdjustments::kNoAdjustment || !m_pList->SelectAdjustment(toSelect)) {
    if (toSelect == CListCtrlAdjustments::kNoAdjustment) {
      m_pList->SelectOnlyItem(0);
      // NoUpdate moves the current cell without touching the selection made on the line before.
      m_pList->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    }
  }
}

void CDlgReviseLongTermAdjustments::OnAdjustmentSelectionChanged() {
  ShowSelectedAdjustment(true);
  // Loading the panel can leave the focus elsewhere; giving it back lets the user go on through
  // the list with the arrow keys.
  m_pList->setFocus();
}

void CDlgReviseLongTermAdjustments::OnAdjustmentCheckChanged(int nRow, bool bChecked) {
  const std::int64_t id = m_pList->GetAdjustmentID(nRow);
  // The row may stand for an adjustment the workbook no longer holds, so the ID is looked up
  // before anything is changed.
  if (aeolyx_engine_lib::FindLongTermAdjustment(m_workbook, id) != nullptr) {
    bool bChanged = false;
    {
      CWorkbookChangerLTA changer(m_workbook);
      bChanged = changer.SetAdjustmentSelected(id, bChecked);
    }
    // The results are refreshed only when the changer reports a real change, and after the
    // changer's scope has ended.
    if (bChanged) {
      RefreshAggregateResults();
    }
  }
  UpdateControls();
}

void CDlgReviseLongTermAdjustments::OnSelectAll() {
  // The box showed what the list holds: a click on a checked or partly
  // checked box unticks all, on an unchecked one ticks all.
  bool bTick = m_pList->GetItemCount() > 0;
  for (int nRow = 0; nRow < m_pList->GetItemCount(); ++nRow) {
    // One checked row is enough to turn this false: with rows checked, unchecked, unchecked,
    // everything is unticked. Only a list with no row checked is ticked throughout.
    bTick = bTick && !m_pList->GetCheck(nRow);
  }
  // Without this each SetCheck could report back to OnAdjustmentCheckChanged, with a changer and a
  // refresh for every row. The workbook is instead brought in line below with a single changer.
  m_pList->m_bSuppressNotifications = true;
  for (int nRow = 0; nRow < m_pList->GetItemCount(); ++nRow) {
    m_pList->SetCheck(nRow, bTick);
  }
  m_pList->m_bSuppressNotifications = false;
  {
    CWorkbookChangerLTA changer(m_workbook);
    for (const std::int64_t id : m_workbook.GetSpy().GetAdjustmentIDs()) {
      changer.SetAdjustmentSelected(id, bTick);
    }
  }
  UpdateControls();
  RefreshAggregateResults();
}

void CDlgReviseLongTermAdjustments::OnAdd() {
  platform::CWaitCursor wait;
  // Edits still in the panel belong to the adjustment selected now, so they are written before the
  // selection moves to the new one.
  CommitPanel();
  const std::vector<std::string> active = m_workbook.GetDatasetIDs(true);
  if (active.empty()) {
    return;
  }
  const auto isOnsite = [this](const std::string& datasetID) {
    return std::any_of(m_workbook.m_apAdjustments.begin(), m_workbook.m_apAdjustments.end(),
                       [&datasetID](const auto& entry) { return entry->GetTargetDatasetID() == datasetID; });
  };
  // Prefers the first active dataset that is not yet the onsite side of an adjustment. With A, B
  // and C active and only A in use, the new adjustment gets B.
  const auto freeDataset = std::find_if(active.begin(), active.end(), [&](const auto& id) { return !isOnsite(id); });
  std::string onsiteID;
  if (freeDataset != active.end()) {
    onsiteID = *freeDataset;
  } else {
    const CLongTermAdjustment* pSelected = GetSelectedAdjustment();
    onsiteID = pSelected != nullptr ? pSelected->GetTargetDatasetID() : std::string();
    // With every active dataset in use, the selected adjustment's onsite dataset is taken again,
    // or the first active one when that cannot be found.
    if (m_workbook.GetDataset(onsiteID) == nullptr) {
      onsiteID = active.front();
    }
  }
  const std::vector<std::string> references = m_workbook.GetLongTermReferenceDatasetIDs();
  const CReferenceOption reference =
      references.empty() ? CReferenceOption(EReferenceOption::NONE, "", aeolyx_engine_lib::kNoReferenceAdjustmentID)
                         : CReferenceOption(EReferenceOption::DATASET, references.front(),
                                            aeolyx_engine_lib::kNoReferenceAdjustmentID);
  // Stays at this value if AddAdjustment throws, so the refresh below then asks for no particular
  // adjustment. Exceptions other than std::runtime_error are not caught here.
  std::int64_t newID = CListCtrlAdjustments::kNoAdjustment;
  try {
    CWorkbookChangerLTA changer(m_workbook);
    newID = changer.AddAdjustment(onsiteID, reference);
  } catch (const std::runtime_error& error) {
    ShowMessage(this, error.what(), platform::EMessageBoxIcon::None);
  }
  RefreshAll(true, newID);
  RepositionControls();
}

void CDlgReviseLongTermAdjustments::OnRemove() {
  platform::CWaitCursor wait;
  CommitPanel();
  const CLongTermAdjustment* pSelected = GetSelectedAdjustment();
  if (pSelected == nullptr) {
    return;
  }
  // The ID is copied because pSelected must not be used once the adjustment has been removed.
  const std::int64_t id = pSelected->GetID();
  const std::vector<std::int64_t> referring = m_workbook.GetSpy().GetAdjustmentIDsReferencing(id);
  // An adjustment that others use as their reference is not removed. The message names those that
  // refer to it, and the method leaves before any changer is created.
  if (!referring.empty()) {
    const bool bOne = referring.size() == 1;
    std::string text = "You cannot remove the " + pSelected->GetDisplayName() +
                       " long term adjustment because the following long term " +
                       (bOne ? "adjustment refers " : "adjustments refer ") + "to it:\n";
    for (const std::int64_t other : referring) {
      if (const CLongTermAdjustment* pOther = aeolyx_engine_lib::FindLongTermAdjustment(m_workbook, other)) {
        text += pOther->GetDisplayName() + "\n";
      }
    }
    text += "\nYou will first have to delete ";
    text += bOne ? "that long term adjustment or change its properties."
                 : "those long term adjustments or change their properties.";
    ShowMessage(this, text, platform::EMessageBoxIcon::None);
    return;
  }
  {
    CWorkbookChangerLTA changer(m_workbook);
    changer.RemoveAdjustment(id);
  }
  const std::vector<std::int64_t> left = m_workbook.GetSpy().GetAdjustmentIDs();
  RefreshAll(true, left.empty() ? CListCtrlAdjustments::kNoAdjustment : left.front());
  RepositionControls();
}

void CDlgReviseLongTermAdjustments::OnUp() {
  const std::vector<int> selected = m_pList->GetSelectedItems();
  // The first row has nothing above it. For row 2 the swap below is between positions 2 and 1.
  if (selected.empty() || selected.front() <= 0 || !HasSelectedAdjustment()) {
    return;
  }
  // Taken before the swap, so that the refresh selects the same adjustment at its new place and
  // repeated clicks keep moving it.
  const std::int64_t id = GetSelectedAdjustment()->GetID();
  {
    CWorkbookChangerLTA changer(m_workbook);
    changer.SwapAdjustments(static_cast<std::size_t>(selected.front()), static_cast<std::size_t>(selected.front() - 1));
  }
  RefreshAll(true, id);
}

void CDlgReviseLongTermAdjustments::OnDown() {
  const std::vector<int> selected = m_pList->GetSelectedItems();
  // Adding one to the row, rather than subtracting one from the size, avoids wrapping round at
  // zero. With three adjustments, row 2 gives 3 >= 3 and stays where it is.
  if (selected.empty() || !HasSelectedAdjustment() ||
      static_cast<std::size_t>(selected.front()) + 1 >= m_workbook.m_apAdjustments.size()) {
    return;
  }
  const std::int64_t id = GetSelectedAdjustment()->GetID();
  {
    CWorkbookChangerLTA changer(m_workbook);
    changer.SwapAdjustments(static_cast<std::size_t>(selected.front()), static_cast<std::size_t>(selected.front() + 1));
  }
  RefreshAll(true, id);
}

void CDlgReviseLongTermAdjustments::OnExportSettings() {
  const CLongTermAdjustment* pSelected = GetSelectedAdjustment();
  if (pSelected == nullptr) {
    return;
  }
  // The lambda holds the pointer, not a copy, so the adjustment has to exist until the file is
  // saved.
  ExportReviseSettingsFile(*this, GetAdjustmentFileKind(), [pSelected](const std::string& path) {
    return aeolyx_engine_lib::SaveLongTermAdjustmentFile(path, *pSelected, {});
  });
}

void CDlgReviseLongTermAdjustments::OnImportSettings() {
  const CLongTermAdjustment* pSelected = GetSelectedAdjustment();
  // Import changes the workbook and so also needs m_bMaster, which export does not ask for.
  if (pSelected == nullptr || !m_bMaster) {
    return;
  }
  const std::int64_t id = pSelected->GetID();
  // The import addresses its adjustment by ID. Pages and option lists are brought up to date only
  // when it reports success.
  if (ImportReviseSettingsFile(*this, GetAdjustmentFileKind(), [this, id](const std::string& path) {
        return aeolyx_engine_lib::ImportLongTermAdjustmentFile(path, id, m_workbook, {});
      })) {
    OnPropertiesChanged(true, true);
  }
}

}  // namespace ui
