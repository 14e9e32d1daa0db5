/*
 * Keeps a pane window's optional dataset combo and its selection state in step with the workbook
 * and the user. Refresh messages and the user's own choices take separate paths, and by default
 * both end in UpdateDatasetSelectionState. GetDatasetIDsToAnalyze goes by that stored state, so
 * code that changes the combo's selection itself must update the state before the next analysis.
 */
#include "widgets/panes/dlg_workbook_base.h"

#include <QLabel>

#include "engine/model/workbook/workbook.h"
#include "platform/window_message_event.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/help_routine.h"
#include "widgets/dialogs/html_help_dialog.h"

namespace ui {

CDlgWorkbookBase::CDlgWorkbookBase(aeolyx_engine_lib::CWorkbook* pWorkbook, int nTemplateID, QWidget* pParent)
    : IDlgForDockablePaneBase(nTemplateID, pParent), m_pWorkbook(pWorkbook) {
  AddHelpShortcut(*this, [this] { ShowHelp(HH_HELP_CONTEXT, static_cast<std::uintptr_t>(GetTemplateID())); });
}

void CDlgWorkbookBase::CreateDatasetCombo() {
  if (m_pcmbDatasets != nullptr) {
    return;
  }
  m_pDatasetCaption = new QLabel(QStringLiteral("Dataset"), this);
  SetControlID(*m_pDatasetCaption, IDC_DATASET_CAPTION);
  m_pcmbDatasets = new CComboBoxOfDatasets(this);
  SetControlID(*m_pcmbDatasets, IDC_DATASET_COMBO);
  m_pDatasetCaption->setBuddy(m_pcmbDatasets);
  // The user's choices only: refills and selections from code are no
  // change of the user's.
  connect(m_pcmbDatasets, &QComboBox::activated, this, [this] { OnSelChangeDatasetCombo(); });
}

bool CDlgWorkbookBase::OnInitDialog() {
  ConnectHelpButton(*this, [this] { ShowHelp(HH_HELP_CONTEXT, static_cast<std::uintptr_t>(GetTemplateID())); });
  EnableDatasetCombo();
  return false;
}

bool CDlgWorkbookBase::event(QEvent* pEvent) {
  if (platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent)) {
    if (pMessage->GetMessage() == platform::WMU_REFRESH ||
        pMessage->GetMessage() == platform::WMU_DATASET_LIST_CHANGED) {
      OnRefreshMessage();
      pMessage->SetResult(0);
      return true;
    }
  }
  return IDlgForDockablePaneBase::event(pEvent);
}

void CDlgWorkbookBase::OnRefreshMessage() {
  // The refill comes first because it also renews the selection state, which RefreshFromWorkbook
  // needs if it calls GetDatasetIDsToAnalyze.
  RefillDatasetCombo();
  RefreshFromWorkbook();
  EnableDatasetCombo();
}

void CDlgWorkbookBase::OnSelChangeDatasetCombo() {
  OnDatasetSelectionChanged();
  EnableDatasetCombo();
  if (m_pcmbDatasets != nullptr) {
    // Last, so that the combo has the focus again whatever the selection hook did with it.
    m_pcmbDatasets->setFocus();
  }
}

void CDlgWorkbookBase::RefillDatasetCombo() {
  if (m_pcmbDatasets == nullptr) {
    return;
  }
  m_pcmbDatasets->FillFromDatasetIDs(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID(), GetDatasetIDsForCombo(),
                                     m_bOfferAllDatasetsEntry, false);
  // A refill does not emit activated, so the state is recomputed here.
  UpdateDatasetSelectionState();
}

std::vector<std::string> CDlgWorkbookBase::GetDatasetIDsForCombo() const { return m_pWorkbook->GetDatasetIDs(true); }

void CDlgWorkbookBase::OnDatasetSelectionChanged() { UpdateDatasetSelectionState(); }

std::string CDlgWorkbookBase::GetFilterDatasetID() const {
  return m_pcmbDatasets != nullptr ? m_pcmbDatasets->GetSelectedDatasetID() : std::string();
}

void CDlgWorkbookBase::EnableDatasetCombo() {
  if (m_pcmbDatasets != nullptr) {
    m_pcmbDatasets->setEnabled(!m_pWorkbook->GetDatasetIDs(false).empty());
  }
}

void CDlgWorkbookBase::UpdateDatasetSelectionState() {
  if (m_pcmbDatasets == nullptr) {
    m_nDatasetSelectionState = NO_COMBO;
  } else {
    // An empty ID counts as all datasets, even when it only means that nothing is chosen.
    m_nDatasetSelectionState = m_pcmbDatasets->GetSelectedDatasetID().empty() ? ALL_DATASETS : ONE_DATASET;
  }
}

std::vector<std::string> CDlgWorkbookBase::GetDatasetIDsToAnalyze() const {
  // With active datasets A and B, the all-datasets state gives {A, B} and a choice of B gives {B}.
  // Without a combo the result is a list holding one empty ID, not an empty list, so a loop over
  // it still runs once.
  if (m_nDatasetSelectionState == ALL_DATASETS) {
    return m_pWorkbook->GetDatasetIDs(true);
  }
  return {m_pcmbDatasets != nullptr ? m_pcmbDatasets->GetSelectedDatasetID() : std::string()};
}

}  // namespace ui
