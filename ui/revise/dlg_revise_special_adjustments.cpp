/*
 * Previews one of two sensor adjustments on a workbook dataset, then keeps or withdraws it. A page
 * hands its settings to ApplyToWorkbook, which runs them through the engine under m_strTag and
 * notes the dataset in m_strTentativeDatasetID; WithdrawTentativeChange reads that ID to undo the
 * change where it was made. The shown page's SetWarning report decides whether OK is enabled, and
 * accept sends that page's settings once more with the closing step. A withdrawal must come before
 * the pages reload for another dataset; repeating one does nothing, because the first clears the
 * ID.
 */
#include "ui/revise/dlg_revise_special_adjustments.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/foundation/system/system_helpers.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "ui/revise/page_special_adjustments.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModSettingsSpecialAdjustments;

}  // namespace

CDlgReviseSpecialAdjustments::CDlgReviseSpecialAdjustments(aeolyx_engine_lib::CWorkbook* pWorkbook)
    : CDlgRevise(pWorkbook, IDD_REVISE_SPECIAL_ADJUSTMENTS, nullptr), m_strTag(utilities::CreateGUIDText()) {
  setWindowTitle("Special Adjustments");
  auto* pLayout = new QVBoxLayout(this);
  AddDatasetRow(*pLayout);
  auto* pTypeRow = new QHBoxLayout;
  auto* pTypeLabel = new QLabel("Adjustment type", this);
  SetControlID(*pTypeLabel, IDC_SPECIAL_ADJUSTMENT_TYPE_LABEL);
  m_pType = new CComboBoxOfIntegers(this);
  SetControlID(*m_pType, IDC_SPECIAL_ADJUSTMENT_TYPE);
  m_pType->AddItem("NRG #40 TI Adjustment", CModSettingsSpecialAdjustments::ADJUSTMENT_NRG40_TI);
  m_pType->AddItem("RM Young SD Adjustment", CModSettingsSpecialAdjustments::ADJUSTMENT_RM_YOUNG_SD);
  pTypeLabel->setBuddy(m_pType);
  pTypeRow->addWidget(pTypeLabel);
  pTypeRow->addWidget(m_pType, 1);
  pLayout->addLayout(pTypeRow);
  m_apPages[0] = new CPageSpecialAdjustmentsNRG40(*this);
  m_apPages[1] = new CPageSpecialAdjustmentsRMYoung(*this);
  for (CPageSpecialAdjustments* pPage : m_apPages) {
    pLayout->addWidget(pPage, 1);
  }
  auto* pWarning = new QHBoxLayout;
  m_pWarningIcon = new QLabel(this);
  m_pWarningIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  SetControlID(*m_pWarningIcon, IDC_SPECIAL_ADJUSTMENT_STATUS_ICON);
  m_pWarningText = new QLabel(this);
  SetControlID(*m_pWarningText, IDC_SPECIAL_ADJUSTMENT_STATUS_TEXT);
  pWarning->addWidget(m_pWarningIcon);
  pWarning->addWidget(m_pWarningText, 1);
  pLayout->addLayout(pWarning);
  AddReviseButtons(*pLayout);
  // Cancel is the default button: Enter withdraws the change.
  m_pOK->setDefault(false);
  m_pCancel->setDefault(true);
  setMinimumSize(640, 560);
  // activated is sent for a user's choice only, so selecting the item in OnInitDialog does not run
  // OnTypeChosen.
  connect(m_pType, QOverload<int>::of(&QComboBox::activated), this, [this] { OnTypeChosen(); });
}

// The pages are child widgets that the base destructors delete later, so GetPage still works while
// the change is withdrawn here.
CDlgReviseSpecialAdjustments::~CDlgReviseSpecialAdjustments() { WithdrawTentativeChange(); }

const aeolyx_engine_lib::CDataFrame* CDlgReviseSpecialAdjustments::GetFrame() const {
  const aeolyx_engine_lib::CDataset* pDataset =
      m_pWorkbook != nullptr && !m_strDatasetID.empty() ? m_pWorkbook->FindDataset(m_strDatasetID) : nullptr;
  return pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
}

// Every type but RM Young gives page 0, -1 included, so accept, SetWarning and OnTypeChosen check
// for a negative m_nType themselves.
CPageSpecialAdjustments& CDlgReviseSpecialAdjustments::GetPage(int nType) const {
  return *m_apPages[nType == CModSettingsSpecialAdjustments::ADJUSTMENT_RM_YOUNG_SD ? 1 : 0];
}

bool CDlgReviseSpecialAdjustments::OnInitDialog() {
  CDlgRevise::OnInitDialog();
  m_pType->SelectItemData(m_nType);
  ShowSelectedPage();
  for (CPageSpecialAdjustments* pPage : m_apPages) {
    if (pPage != &GetPage(m_nType)) {
      pPage->ReloadSections();
    }
  }
  // The shown page previews last: the dataset holds what it shows.
  GetPage(m_nType).ReloadSections();
  UpdateWarningDisplay();
  return false;
}

void CDlgReviseSpecialAdjustments::RefreshForDataset() {
  // This has to come first: a preview from a reloading page would overwrite
  // m_strTentativeDatasetID with the new dataset, and the change in the old one could no longer be
  // found.
  WithdrawTentativeChange();
  ShowSelectedPage();
  for (CPageSpecialAdjustments* pPage : m_apPages) {
    if (pPage != &GetPage(m_nType)) {
      pPage->ReloadSections();
    }
  }
  GetPage(m_nType).ReloadSections();
  UpdateWarningDisplay();
}

void CDlgReviseSpecialAdjustments::OnTypeChosen() {
  std::int64_t type = -1;
  // Without a selected item the type is -1: both pages are hidden, the warning is cleared and
  // accept keeps nothing.
  m_nType = m_pType->GetSelectedItemData(type) ? static_cast<int>(type) : -1;
  ShowSelectedPage();
  // The dataset then holds the chosen page's change, which OK keeps.
  if (m_nType >= 0) {
    GetPage(m_nType).Preview(false);
  }
  UpdateWarningDisplay();
}

void CDlgReviseSpecialAdjustments::ShowSelectedPage() {
  m_apPages[0]->setVisible(m_nType == CModSettingsSpecialAdjustments::ADJUSTMENT_NRG40_TI);
  m_apPages[1]->setVisible(m_nType == CModSettingsSpecialAdjustments::ADJUSTMENT_RM_YOUNG_SD);
  if (m_nType == CModSettingsSpecialAdjustments::ADJUSTMENT_NRG40_TI ||
      m_nType == CModSettingsSpecialAdjustments::ADJUSTMENT_RM_YOUNG_SD) {
    GetPage(m_nType).UpdatePageState();
  } else {
    m_bWarning = false;
    m_strWarning.clear();
  }
}

void CDlgReviseSpecialAdjustments::SetWarning(const CPageSpecialAdjustments& page, bool bWarning,
                                              const std::string& text) {
  // Only the page the user sees decides OK.
  if (&page != &GetPage(m_nType) || m_nType < 0) {
    return;
  }
  m_bWarning = bWarning;
  m_strWarning = text;
  UpdateWarningDisplay();
}

// The icon needs both a warning and a text, while OK depends on the warning alone: a warning with
// an empty text disables OK and shows no icon.
void CDlgReviseSpecialAdjustments::UpdateWarningDisplay() {
  m_pWarningIcon->setVisible(m_bWarning && !m_strWarning.empty());
  m_pWarningText->setText(QString::fromStdString(m_strWarning));
  if (m_pOK != nullptr) {
    m_pOK->setEnabled(!m_bWarning);
  }
}

// settings is a copy, so the dataset, tag and step set below do not reach the caller.
std::shared_ptr<aeolyx_engine_lib::CModResultsBeforeAndAfter> CDlgReviseSpecialAdjustments::ApplyToWorkbook(
    CModSettingsSpecialAdjustments settings) {
  if (m_pWorkbook == nullptr || GetFrame() == nullptr) {
    return nullptr;
  }
  settings.m_idDataset = m_strDatasetID;
  settings.m_sSessionTag = m_strTag;
  if (settings.m_aSections.empty()) {
    // Nothing chosen: the dataset keeps no earlier preview either.
    WithdrawTentativeChange();
    return nullptr;
  }
  // Any step but the closing one is turned into a replacement, so three previews in a row leave
  // one revision, not three.
  const bool bFinal = settings.m_iSessionStep == aeolyx_engine_lib::kSessionStepClose;
  if (!bFinal) {
    settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepReplaceLast;
  }
  std::shared_ptr<aeolyx_engine_lib::IModResults> pResults;
  {
    const platform::CWaitCursor wait;
    aeolyx_engine_lib::CWorkbookChanger changer(*m_pWorkbook);
    pResults = changer.ModifyDataset(settings, {});
  }
  // After the closing step nothing is tentative: the empty ID makes later withdrawals by done or
  // the destructor return at once.
  m_strTentativeDatasetID = bFinal ? std::string() : m_strDatasetID;
  return std::dynamic_pointer_cast<aeolyx_engine_lib::CModResultsBeforeAndAfter>(pResults);
}

void CDlgReviseSpecialAdjustments::WithdrawTentativeChange() {
  if (m_pWorkbook == nullptr || m_strTentativeDatasetID.empty() ||
      m_pWorkbook->FindDataset(m_strTentativeDatasetID) == nullptr) {
    // Nothing was applied or the dataset has left the workbook, so only the ID is forgotten.
    m_strTentativeDatasetID.clear();
    return;
  }
  // The NRG #40 page's settings only carry the request, even for a change made by the RM Young
  // page; the dataset, tag and cancel step are filled in below.
  CModSettingsSpecialAdjustments settings = GetPage(CModSettingsSpecialAdjustments::ADJUSTMENT_NRG40_TI).GetSettings();
  settings.m_idDataset = m_strTentativeDatasetID;
  settings.m_sSessionTag = m_strTag;
  settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepCancel;
  {
    const platform::CWaitCursor wait;
    aeolyx_engine_lib::CWorkbookChanger changer(*m_pWorkbook);
    changer.ModifyDataset(settings, {});
  }
  m_strTentativeDatasetID.clear();
}

void CDlgReviseSpecialAdjustments::accept() {
  // accept can be reached without a click on OK, so the disabled button is checked here too.
  if (m_pOK != nullptr && !m_pOK->isEnabled()) {
    return;
  }
  // The change is kept once, however often the dialog is accepted.
  if (m_nType >= 0 && !m_bKept) {
    m_bKept = true;
    CModSettingsSpecialAdjustments settings = GetPage(m_nType).GetSettings();
    settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
    if (settings.m_aSections.empty()) {
      WithdrawTentativeChange();
    } else {
      ApplyToWorkbook(settings);
    }
  }
  CDlgRevise::accept();
}

void CDlgReviseSpecialAdjustments::reject() {
  WithdrawTentativeChange();
  CDlgRevise::reject();
}

void CDlgReviseSpecialAdjustments::done(int nResult) {
  // Closing may reach done after reject has withdrawn the change; the second call then finds the
  // ID empty.
  if (nResult != QDialog::Accepted) {
    WithdrawTentativeChange();
  }
  CDlgRevise::done(nResult);
}

}  // namespace ui
