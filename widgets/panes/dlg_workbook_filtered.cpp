/*
 * Couples a pane window to a filter panel that is made at the first refresh and kept from then on.
 * Each refresh brings the panel up to date first, then compares the workbook's list stamp with the
 * one from the refresh before. A choice in the dataset combo travels into the panel's dataset ID
 * and, where needed, the concurrency mode of the criteria. The criteria are reached through the
 * panel, so until the first refresh GetFilterCriteria gives null and the description is empty.
 */
#include "widgets/panes/dlg_workbook_filtered.h"

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_list_stamp.h"
#include "platform/window_message_event.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/panes/subdlg_filter_settings.h"

namespace ui {

CDlgWorkbookFiltered::CDlgWorkbookFiltered(aeolyx_engine_lib::CWorkbook* pWorkbook, int nTemplateID, QWidget* pParent)
    : CDlgWorkbookBase(pWorkbook, nTemplateID, pParent) {}

CDlgWorkbookFiltered::~CDlgWorkbookFiltered() = default;

void CDlgWorkbookFiltered::PrepareNewFilterCriteria(aeolyx_engine_lib::CFilterCriteria&) {}

void CDlgWorkbookFiltered::OnFilterScopeReset(aeolyx_engine_lib::CFilterCriteria&) {}

bool CDlgWorkbookFiltered::OnInitDialog() {
  CDlgWorkbookBase::OnInitDialog();
  // Does nothing while the panel is still to be made; RefreshFromWorkbook calls it again once it
  // is.
  PositionFilterSubdialog();
  return false;
}

bool CDlgWorkbookFiltered::event(QEvent* pEvent) {
  if (platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent)) {
    if (pMessage->GetMessage() == platform::WM_FILTER_SETTINGS_CHANGED) {
      ShowFilterReachInPanel();
      OnFilterSettingsChanged();
      pMessage->SetResult(0);
      return true;
    }
  }
  return CDlgWorkbookBase::event(pEvent);
}

void CDlgWorkbookFiltered::PositionFilterSubdialog() {
  if (m_upSubdlgFilterSettings == nullptr) {
    return;
  }
  m_upSubdlgFilterSettings->CreateSubdialog();
  const QWidget* pPlaceholder = FindControl(*this, IDC_FILTER_PLACEHOLDER);
  // Holds when no placeholder is found: 100 wide and 200 high, at x 10 and y 300.
  QRect rect(10, 300, 100, 200);
  if (pPlaceholder != nullptr && pPlaceholder != m_upSubdlgFilterSettings.get()) {
    // The panel lives beside its placeholder, so that it scrolls with it
    // where the placeholder stands in a scroll area.
    if (QWidget* pHost = pPlaceholder->parentWidget();
        pHost != nullptr && m_upSubdlgFilterSettings->parentWidget() != pHost) {
      // Must come before setGeometry, since the placeholder's geometry is relative to its own
      // parent. Changing the parent also hides a widget, which is why show() ends the method.
      m_upSubdlgFilterSettings->setParent(pHost, Qt::Widget);
    }
    rect = pPlaceholder->geometry();
  }
  m_upSubdlgFilterSettings->setGeometry(rect);
  m_upSubdlgFilterSettings->show();
}

void CDlgWorkbookFiltered::RefreshFromWorkbook() {
  EnableDatasetCombo();
  if (m_upSubdlgFilterSettings == nullptr) {
    auto pCriteria = std::make_unique<aeolyx_engine_lib::CFilterCriteria>(*m_pWorkbook);
    // The panel does not exist yet, so an override must work on the criteria it is handed;
    // GetFilterCriteria still gives null here.
    PrepareNewFilterCriteria(*pCriteria);
    m_upSubdlgFilterSettings = std::make_unique<CSubdlgFilterSettings>(m_pWorkbook, pCriteria, this);
    PositionFilterSubdialog();
  }
  // Sent, not posted: the panel is refreshed before the window computes.
  platform::SendWindowMessage(m_upSubdlgFilterSettings.get(), platform::WMU_DATASET_LIST_CHANGED);
  // The panel's refresh has just read the stamp.
  const std::string* pPanelStamp = m_upSubdlgFilterSettings->GetListStampOfLastRefresh();
  std::string stamp = pPanelStamp != nullptr ? *pPanelStamp : aeolyx_engine_lib::GetWorkbookListStamp(*m_pWorkbook);
  // Compared before the stored stamp is replaced: a second refresh with the same stamp clears the
  // flag, and a different stamp sets it again.
  m_bListsStale = stamp != m_strListStamp;
  m_strListStamp = std::move(stamp);
  ShowFilterReachInPanel();
}

void CDlgWorkbookFiltered::OnDatasetSelectionChanged() {
  CDlgWorkbookBase::OnDatasetSelectionChanged();
  if (m_upSubdlgFilterSettings == nullptr) {
    return;
  }
  const std::string datasetID = GetFilterDatasetID();
  if (datasetID != m_upSubdlgFilterSettings->GetDatasetID()) {
    m_upSubdlgFilterSettings->SetDatasetID(datasetID);
  }
  ShowFilterReachInPanel();
  aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  // Only a single chosen dataset goes on to the concurrency check; the all-datasets entry leaves
  // the mode alone.
  if (m_pcmbDatasets == nullptr || m_pcmbDatasets->GetSelectedDatasetID().empty() || pCriteria == nullptr) {
    return;
  }
  // The criteria's cached hash checks the settings it was made for, so the
  // change below needs no release of its own.
  aeolyx_engine_lib::CConcurrencyRequirement& concurrency = pCriteria->m_concurrency;
  if (concurrency.m_iMode != aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS) {
    return;
  }
  // Concurrency across datasets has no meaning within one dataset, so it falls back to within
  // datasets where the panel offers that, and to none otherwise.
  concurrency.m_iMode = m_upSubdlgFilterSettings->m_bOfferWithinDataset
                            ? aeolyx_engine_lib::CConcurrencyRequirement::WITHIN_DATASETS
                            : aeolyx_engine_lib::CConcurrencyRequirement::NONE;
  OnFilterScopeReset(*pCriteria);
  // After the hook, so that the panel also takes up what OnFilterScopeReset changed in the
  // criteria.
  m_upSubdlgFilterSettings->UpdateData(false);
}

aeolyx_engine_lib::CFilterCriteria* CDlgWorkbookFiltered::GetFilterCriteria() const {
  return m_upSubdlgFilterSettings != nullptr ? m_upSubdlgFilterSettings->GetFilterCriteria() : nullptr;
}

std::string CDlgWorkbookFiltered::GetFilterDescription() const {
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  if (pCriteria == nullptr) {
    return {};
  }
  // The last argument is true from two active datasets on, and false for one or none.
  return aeolyx_engine_lib::DescribeFilterCriteriaForWorkbook(*pCriteria, *m_pWorkbook,
                                                              m_pWorkbook->GetDatasetIDs(true).size() >= 2);
}

std::string CDlgWorkbookFiltered::AppendFilterDescription(const std::string& text) const {
  const std::string description = GetFilterDescription();
  return description.empty() ? text : text + ", " + description;
}

}  // namespace ui
