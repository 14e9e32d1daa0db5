/*
 * Edits the speed algorithms of one adjustment: a list at the left, the settings panel of the
 * selected one at the right. m_panels runs parallel to the adjustment's m_apSpeedAlgorithms, index
 * by index, so adding, removing and moving must change both. A change goes through a short-lived
 * CWorkbookChangerLTA, then OnPageChangedAdjustment tells the window, and the refresh steps bring
 * panels, list and buttons into line. Those steps read the algorithms through FitAlgorithm, which
 * fits them first where there is data. m_nSelectedAlgorithm carries the selection across refills
 * of the list, with -1 for none.
 */
#include "ui/longterm/page_revise_lta_correlate_hws.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/workhorse_mcp.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/wait_cursor.h"
#include "ui/longterm/dlg_mcp_algorithm_performance_test.h"
#include "ui/longterm/dlg_popup_new_mcp_algorithm.h"
#include "ui/longterm/mcp_settings_panels.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"

namespace ui {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CMCPAlgorithm;
using aeolyx_engine_lib::CWorkbookChangerLTA;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

CPageReviseLTACorrelateHWS::CPageReviseLTACorrelateHWS(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                       std::int64_t adjustmentID, QWidget* pParent)
    : CPageReviseLTABase(pWorkbook, adjustmentID, kTemplateID, pParent) {
  setWindowTitle("Correlate Speed");
  auto* pLayout = new QHBoxLayout(this);
  auto* pLeft = new QVBoxLayout;
  auto* pHeading = new cdxCRotBevelLine(this);
  pHeading->setText("Algorithms");
  SetControlID(*pHeading, 5034);
  pLeft->addWidget(pHeading);
  m_pList = new QListWidget(this);
  SetControlID(*m_pList, kListID);
  m_pList->setMinimumWidth(200);
  m_pList->setMaximumWidth(240);
  pLeft->addWidget(m_pList, 1);
  const auto makeButton = [this](const char* szText, int nID) {
    auto* pButton = new QPushButton(szText, this);
    SetControlID(*pButton, nID);
    return pButton;
  };
  m_pAdd = makeButton("Add...", kAddID);
  m_pRemove = makeButton("Remove", kRemoveID);
  m_pUp = makeButton("Up", kUpID);
  m_pUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
  m_pDown = makeButton("Dn", kDownID);
  m_pDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  auto* pButtons = new QGridLayout;
  pButtons->addWidget(m_pAdd, 0, 0);
  pButtons->addWidget(m_pRemove, 0, 1);
  pButtons->addWidget(m_pUp, 1, 0);
  pButtons->addWidget(m_pDown, 1, 1);
  pLeft->addLayout(pButtons);
  m_pTest = makeButton("Test Algorithm Performance...", kTestID);
  pLeft->addWidget(m_pTest);
  pLayout->addLayout(pLeft);
  m_pPanelArea = new QWidget(this);
  // A layout constructed with a widget installs itself there, so layout() is not null on the next
  // line or in CreateSettingsPanel.
  new QVBoxLayout(m_pPanelArea);
  m_pPanelArea->layout()->setContentsMargins(0, 0, 0, 0);
  pLayout->addWidget(m_pPanelArea, 1);

  connect(m_pList, &QListWidget::currentRowChanged, this, [this](int nRow) {
    // A row that is already the selection needs no work, and each pass beyond this point fits the
    // algorithm again.
    if (nRow == m_nSelectedAlgorithm) {
      return;
    }
    m_nSelectedAlgorithm = nRow;
    ShowSelectedProperties();
    UpdateControls();
  });
  connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
  connect(m_pRemove, &QPushButton::clicked, this, [this] { OnRemove(); });
  connect(m_pUp, &QPushButton::clicked, this, [this] { OnUp(); });
  connect(m_pDown, &QPushButton::clicked, this, [this] { OnDown(); });
  connect(m_pTest, &QPushButton::clicked, this, [this] { OnTest(); });
}

// The panels are children of m_pPanelArea but owned by m_panels. Members are destroyed before the
// QWidget base deletes its children, so the panels have left their parent by then and are not
// deleted twice.
CPageReviseLTACorrelateHWS::~CPageReviseLTACorrelateHWS() = default;

std::size_t CPageReviseLTACorrelateHWS::GetAlgorithmCount() const {
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  return pAdjustment != nullptr ? pAdjustment->m_apSpeedAlgorithms.size() : 0;
}

// Const for the page only: the call may run the fit and so change the algorithm in the workbook.
// Null means no workbook, no adjustment or an index past the end. Without concurrent speed data
// the algorithm is still returned, just not fitted here, so a non-null result does not prove a
// fit.
CMCPAlgorithm* CPageReviseLTACorrelateHWS::FitAlgorithm(std::size_t index) const {
  CLongTermAdjustment* pAdjustment =
      m_pWorkbook != nullptr ? aeolyx_engine_lib::FindLongTermAdjustment(*m_pWorkbook, m_nAdjustmentID) : nullptr;
  if (pAdjustment == nullptr || index >= pAdjustment->m_apSpeedAlgorithms.size()) {
    return nullptr;
  }
  if (pAdjustment->HasConcurrentData(ToCode(EMeasurementType::HWS))) {
    pAdjustment->RunMCPAlgorithm(index);
  }
  return pAdjustment->m_apSpeedAlgorithms[index].get();
}

bool CPageReviseLTACorrelateHWS::OnSetActive() {
  platform::CWaitCursor wait;
  if (m_bUpdateNeeded) {
    UpdateFromAdjustment();
  }
  return CSmartPropertyPage::OnSetActive();
}

void CPageReviseLTACorrelateHWS::UpdateFromAdjustment() {
  platform::CWaitCursor wait;
  // The list may have changed elsewhere (another page, imported settings):
  // the panels are made again for it.
  if (m_bUpdateNeeded || m_panels.size() != GetAlgorithmCount()) {
    RebuildSettingsPanels();
  }
  RefreshPanelsAndList();
  m_bUpdateNeeded = false;
  m_bResetNeeded = false;
  UpdateControls();
}

std::shared_ptr<CDlgMCPAlgorithmSettings> CPageReviseLTACorrelateHWS::CreateSettingsPanel(CMCPAlgorithm& algorithm) {
  std::shared_ptr<CDlgMCPAlgorithmSettings> pPanel =
      CreateMCPSettingsPanel(m_pWorkbook, m_nAdjustmentID, algorithm, m_pPanelArea);
  if (pPanel != nullptr) {
    // The panel reports edits to this page, which takes them up in OnAlgorithmSettingsChanged.
    pPanel->m_pCallback = this;
    pPanel->CreateSettingsWindow(m_pPanelArea);
    m_pPanelArea->layout()->addWidget(pPanel.get());
    // New panels start hidden, as they share one layout; UpdateControls shows the selected one.
    pPanel->hide();
  }
  return pPanel;
}

void CPageReviseLTACorrelateHWS::RebuildSettingsPanels() {
  m_panels.clear();
  for (std::size_t i = 0; i < GetAlgorithmCount(); ++i) {
    CMCPAlgorithm* pAlgorithm = FitAlgorithm(i);
    // An algorithm without a panel still gets a null entry. Were it left out, the later panels
    // would slip one place: with three algorithms and no panel for the second, the entries are
    // panel, null, panel.
    m_panels.push_back(pAlgorithm != nullptr ? CreateSettingsPanel(*pAlgorithm) : nullptr);
  }
}

// Brings the page into line with the algorithms, the selection first because the later steps
// depend on it. With three algorithms, each with a panel, this makes seven calls of FitAlgorithm:
// three for the settings, one for the selected properties and three for the list.
void CPageReviseLTACorrelateHWS::RefreshPanelsAndList() {
  const int n = static_cast<int>(GetAlgorithmCount());
  // A selection past the end falls back to the last row, and to -1 when nothing is left: selection
  // 0 with n = 0 gives -1. A selection of -1 becomes 0 as soon as there is an algorithm.
  if (m_nSelectedAlgorithm >= n) {
    m_nSelectedAlgorithm = n - 1;
  } else if (m_nSelectedAlgorithm < 0 && n > 0) {
    m_nSelectedAlgorithm = 0;
  }
  ShowAllSettings();
  ShowSelectedProperties();
  FillAlgorithmList();
  UpdateControls();
}

// The index must lie within the panels and, while the adjustment exists, within its algorithms
// too. When the adjustment is gone the count is 0, and the panels alone decide.
bool CPageReviseLTACorrelateHWS::IsValidSelection(int nIndex) const {
  return nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_panels.size() &&
         (GetAdjustment() == nullptr || static_cast<std::size_t>(nIndex) < GetAlgorithmCount());
}

void CPageReviseLTACorrelateHWS::ShowSelectedProperties() {
  if (!IsValidSelection(m_nSelectedAlgorithm)) {
    return;
  }
  const auto index = static_cast<std::size_t>(m_nSelectedAlgorithm);
  CDlgMCPAlgorithmSettings* pPanel = m_panels[index].get();
  CMCPAlgorithm* pAlgorithm = FitAlgorithm(index);
  if (pPanel != nullptr && pAlgorithm != nullptr) {
    // Only the results of the fit are handed over, not the settings. OnAlgorithmSettingsChanged
    // relies on this to refresh the panel without writing over what it holds.
    pPanel->SetProperties(pAlgorithm->GetProperties());
    pPanel->Refresh();
  }
}

void CPageReviseLTACorrelateHWS::ShowAllSettings() {
  // The smaller of the two sizes bounds the loop, so neither side is read past its end if they
  // differ.
  for (std::size_t i = 0; i < std::min(m_panels.size(), GetAlgorithmCount()); ++i) {
    CMCPAlgorithm* pAlgorithm = FitAlgorithm(i);
    if (m_panels[i] != nullptr && pAlgorithm != nullptr) {
      m_panels[i]->SetSettings(pAlgorithm->GetSettings());
      m_panels[i]->SetProperties(pAlgorithm->GetProperties());
      m_panels[i]->Refresh();
    }
  }
}

void CPageReviseLTACorrelateHWS::FillAlgorithmList() {
  // Clearing the list moves its current row to -1. Unblocked, that signal would overwrite
  // m_nSelectedAlgorithm before the last line here restores the row from it.
  const QSignalBlocker block(m_pList);
  m_pList->clear();
  for (std::size_t i = 0; i < GetAlgorithmCount(); ++i) {
    if (const CMCPAlgorithm* pAlgorithm = FitAlgorithm(i)) {
      auto* pItem = new QListWidgetItem(QString::fromStdString(pAlgorithm->GetNameAndAbbreviation()), m_pList);
      // OnAdd reads this type back as the popup's initial choice.
      pItem->setData(Qt::UserRole, static_cast<int>(pAlgorithm->GetAlgorithmType()));
    }
  }
  m_pList->setCurrentRow(m_nSelectedAlgorithm);
}

void CPageReviseLTACorrelateHWS::UpdateControls() {
  const int nCount = m_pList->count();
  const int s = m_nSelectedAlgorithm;
  const bool bValid = IsValidSelection(s);
  for (std::size_t i = 0; i < m_panels.size(); ++i) {
    if (m_panels[i] != nullptr) {
      // At most one panel is visible; without a valid selection all are hidden.
      m_panels[i]->setVisible(bValid && static_cast<int>(i) == s);
    }
  }
  m_pAdd->setEnabled(true);
  m_pRemove->setEnabled(bValid);
  m_pUp->setEnabled(bValid && s != 0);
  // With three rows, Down is off at s = 2 and Up at s = 0; a single row turns both off.
  m_pDown->setEnabled(bValid && s != nCount - 1);
  // Too few concurrent pairs of speed leave nothing to train and test on
  // (a test of one pair reports its one error as the algorithm's): the
  // button's tip says why. An algorithm that makes no relation is not
  // tested while another is, and the tip names it.
  // Each algorithm is fitted to be asked: a fit of enough pairs may make
  // no relation.
  CLongTermAdjustment* pAdjustment =
      m_pWorkbook != nullptr ? aeolyx_engine_lib::FindLongTermAdjustment(*m_pWorkbook, m_nAdjustmentID) : nullptr;
  const std::string why = pAdjustment != nullptr ? pAdjustment->GetWhyNotTestable()
                                                 : std::string(aeolyx_engine_lib::kNoConcurrentStepKey);
  m_pTest->setEnabled(nCount > 0 && why.empty());
  m_pTest->setToolTip(!why.empty()          ? QString::fromStdString(GetExceptionSentence(callbacks::general_exception(why)))
                      : pAdjustment != nullptr ? DescribeAlgorithmsNotTested(*pAdjustment)
                                               : QString());
}

void CPageReviseLTACorrelateHWS::OnTest() {
  if (m_pList->count() == 0 || !m_pTest->isEnabled()) {
    return;
  }
  CDlgMCPAlgorithmPerformanceTest dialog(*m_pWorkbook, GetAdjustmentID(), this);
  dialog.m_strPlacementSection = CDlgMCPAlgorithmPerformanceTest::kPlacementSection;
  dialog.DoModal();
}

// The signal of the list does the rest: the handler set in the constructor stores the row and
// refreshes the page.
void CPageReviseLTACorrelateHWS::SelectAlgorithm(int nIndex) { m_pList->setCurrentRow(nIndex); }

void CPageReviseLTACorrelateHWS::OnAdd() {
  const QListWidgetItem* pSelected = m_pList->currentItem();
  const std::int32_t initialType = pSelected != nullptr ? pSelected->data(Qt::UserRole).toInt() : 0;
  if (GetAdjustment() == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CWorkhorseMCP workhorse;
  std::vector<QString> abbreviations;
  for (std::size_t i = 0; i < GetAlgorithmCount(); ++i) {
    const CMCPAlgorithm* pAlgorithm = FitAlgorithm(i);
    // An algorithm that cannot be had adds an empty string, so the abbreviations stay in step with
    // the indices.
    abbreviations.push_back(pAlgorithm != nullptr ? QString::fromStdString(pAlgorithm->GetAbbreviation()) : QString());
  }
  CDlgPopupNewMCPAlgorithm popup(workhorse.m_mapDefaultAlgorithms, initialType, abbreviations);
  if (popup.DoModal() != IDOK) {
    return;
  }
  AddAlgorithm(popup.m_nAlgorithmType, popup.m_strAbbreviation);
  // The new algorithm is taken to stand last, as AddAlgorithm also assumes when it appends the
  // panel.
  m_nSelectedAlgorithm = static_cast<int>(GetAlgorithmCount()) - 1;
  RefreshPanelsAndList();
}

void CPageReviseLTACorrelateHWS::AddAlgorithm(std::int32_t type, const QString& abbreviation) {
  std::unique_ptr<CMCPAlgorithm> pAlgorithm =
      aeolyx_engine_lib::CreateMCPAlgorithm(static_cast<aeolyx_engine_lib::EMCPAlgorithm>(type));
  if (pAlgorithm == nullptr) {
    return;
  }
  // The panel is made before the workbook is touched, so a kind without one is dropped and leaves
  // no trace in the adjustment.
  std::shared_ptr<CDlgMCPAlgorithmSettings> pPanel = CreateSettingsPanel(*pAlgorithm);
  if (pPanel == nullptr) {
    return;
  }
  // The abbreviation is set on a clone, which SetSettings then hands back to the algorithm.
  std::unique_ptr<aeolyx_engine_lib::CMCPAlgorithmSettings> pSettings = pAlgorithm->GetSettings().Clone();
  pSettings->m_sAbbreviation = abbreviation.toStdString();
  pAlgorithm->SetSettings(*pSettings, true);
  // This has to come before the move below, after which pAlgorithm is null. The panel's own
  // pointer stays good through the move, as only ownership passes on, not the object.
  pPanel->SetSettings(pAlgorithm->GetSettings());
  {
    CWorkbookChangerLTA changer(*m_pWorkbook);
    changer.AddSpeedAlgorithm(m_nAdjustmentID, std::move(pAlgorithm));
  }
  m_panels.push_back(std::move(pPanel));
  OnPageChangedAdjustment();
  // The panel is already in place, so the reload that OnPageChangedAdjustment asked for is taken
  // back. The order matters: cleared before that call, the mark would be set again and the next
  // activation would rebuild all panels.
  m_bUpdateNeeded = false;
}

void CPageReviseLTACorrelateHWS::OnRemove() {
  const int s = m_nSelectedAlgorithm;
  if (s < 0 || !RemoveAlgorithm(s)) {
    return;
  }
  // Removing the last of three, s = 2, leaves n = 2 and selects 1. Removing s = 1 keeps the
  // selection at 1, where the following algorithm has moved up.
  const int n = static_cast<int>(GetAlgorithmCount());
  if (s >= n) {
    m_nSelectedAlgorithm = n - 1;
  }
  RefreshPanelsAndList();
}

// The index must not be negative, which OnRemove checks. The panel goes only after the changer
// reports the removal, so a refusal leaves both sides as they were.
bool CPageReviseLTACorrelateHWS::RemoveAlgorithm(int nIndex) {
  bool bRemoved = false;
  {
    CWorkbookChangerLTA changer(*m_pWorkbook);
    bRemoved = changer.RemoveSpeedAlgorithm(m_nAdjustmentID, static_cast<std::size_t>(nIndex));
  }
  if (bRemoved) {
    m_panels.erase(m_panels.begin() + nIndex);
    OnPageChangedAdjustment();
    m_bUpdateNeeded = false;
  }
  return bRemoved;
}

void CPageReviseLTACorrelateHWS::OnUp() {
  const int s = m_pList->currentRow();
  bool bMoved = false;
  if (s >= 0) {
    CWorkbookChangerLTA changer(*m_pWorkbook);
    bMoved = changer.MoveUpSpeedAlgorithm(m_nAdjustmentID, static_cast<std::size_t>(s));
  }
  if (bMoved) {
    // The panels follow the algorithms: moving s = 2 up swaps entries 2 and 1 and selects 1. The
    // index s - 1 relies on the changer reporting no move for the first row.
    std::swap(m_panels[static_cast<std::size_t>(s)], m_panels[static_cast<std::size_t>(s - 1)]);
    m_nSelectedAlgorithm = s - 1;
    OnPageChangedAdjustment();
    m_bUpdateNeeded = false;
    RefreshPanelsAndList();
  }
}

void CPageReviseLTACorrelateHWS::OnDown() {
  const int s = m_pList->currentRow();
  bool bMoved = false;
  if (s >= 0) {
    CWorkbookChangerLTA changer(*m_pWorkbook);
    bMoved = changer.MoveDownSpeedAlgorithm(m_nAdjustmentID, static_cast<std::size_t>(s));
  }
  if (bMoved) {
    // Here s + 1 relies on the changer reporting no move for the last row.
    std::swap(m_panels[static_cast<std::size_t>(s)], m_panels[static_cast<std::size_t>(s + 1)]);
    m_nSelectedAlgorithm = s + 1;
    OnPageChangedAdjustment();
    m_bUpdateNeeded = false;
    RefreshPanelsAndList();
  }
}

// Writes the selected panel's settings to the workbook. The window is told only if the changer
// reports a change, but the refresh below runs either way.
void CPageReviseLTACorrelateHWS::OnAlgorithmSettingsChanged() {
  if (IsValidSelection(m_nSelectedAlgorithm)) {
    const auto index = static_cast<std::size_t>(m_nSelectedAlgorithm);
    if (const CDlgMCPAlgorithmSettings* pPanel = m_panels[index].get()) {
      bool bChanged = false;
      {
        CWorkbookChangerLTA changer(*m_pWorkbook);
        bChanged = changer.SetSpeedAlgorithmSettings(m_nAdjustmentID, index, pPanel->GetSettings());
      }
      if (bChanged) {
        OnPageChangedAdjustment();
        m_bUpdateNeeded = false;
      }
    }
  }
  ShowSelectedProperties();
  // The list is filled again because its texts come from the algorithm's name and abbreviation,
  // and the abbreviation is part of the settings.
  FillAlgorithmList();
  UpdateControls();
}

}  // namespace ui
