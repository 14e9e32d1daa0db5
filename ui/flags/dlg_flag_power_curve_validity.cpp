/*
 * Runs the window in which the user sets valid ranges and flags, over three pages that work on one
 * settings object held by m_helper. The constructor makes the pages and controls; OnInitDialog
 * then sets up the sheet, restores the saved tab and refreshes. From there UpdateData carries the
 * controls into the settings, UpdatePage lets the pages follow, and UpdateWarning checks the
 * result and switches OK. A WMU_PCV_CHECK_SETTINGS message asks for that check again, and done
 * cancels the background work before the window closes.
 */
#include "ui/flags/dlg_flag_power_curve_validity.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/wait_cursor.h"
#include "platform/window_message_event.h"
#include "platform/window_messages.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/status/window_layout.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/flags/flag_dialog_controls.h"
#include "ui/flags/flag_window_layout.h"
#include "ui/flags/page_flag_power_curve_validity_flagging.h"
#include "ui/flags/page_flag_power_curve_validity_inputs.h"
#include "ui/flags/page_flag_power_curve_validity_outputs.h"

namespace ui {
namespace {

constexpr int kWarningIconID = 6996;
constexpr int kWarningTextID = 6998;
constexpr int kPcvMinimumWidthTwips = 13000;
constexpr int kPcvMinimumHeightTwips = 10000;

}  // namespace

CDlgFlagPowerCurveValidity::CDlgFlagPowerCurveValidity(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent)
    : CDlgRevise(&workbook, IDD_FLAG_POWER_CURVE_VALIDITY, pParent),
      m_helper(workbook, this),
      m_pSheet(new CEmbeddedPropertySheet(this)),
      m_pInputs(new CPageFlagPowerCurveValidityInputs(workbook, m_helper, *this)),
      m_pOutputs(new CPageFlagPowerCurveValidityOutputs(workbook, m_helper, *this)),
      m_pFlagging(new CPageFlagPowerCurveValidityFlagging(workbook, m_helper, *this)) {
  setWindowTitle("Power Curve Validity");
  m_apPages = {m_pInputs, m_pOutputs, m_pFlagging};
  m_pSheet->m_bActivateAllPages = true;
  for (CPageFlagPowerCurveValidity* pPage : m_apPages) {
    m_pSheet->AddPage(pPage);
  }
  // The window places its controls itself; the rows only make them.
  {
    // This layout dies with the block, before LayOutFlagWindow places the controls. Destroying a
    // Qt layout leaves its widgets alive, so the controls remain.
    QVBoxLayout rows;
    AddDatasetRow(rows);
    AddReviseButtons(rows);
  }
  m_pHelp = FindControlAs<QPushButton>(*this, IDHELP);
  m_pWarningIcon = MakeFlagDialogLabel(this, kWarningIconID, "");
  m_pWarningIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  m_pWarningText = MakeFlagDialogLabel(this, kWarningTextID, "");
  // A long message wraps within its width rather than being cut.
  m_pWarningText->setWordWrap(true);
  m_pScroller = &LayOutFlagWindow(*this, {m_pDatasetLabel, m_pComboDatasets, m_pSheet, m_pHelp, m_pOK, m_pCancel,
                                          m_pWarningIcon, m_pWarningText});
}

CDlgFlagPowerCurveValidity::~CDlgFlagPowerCurveValidity() = default;

bool CDlgFlagPowerCurveValidity::OnInitDialog() {
  CDlgRevise::OnInitDialog();
  m_pSheet->InitSheet();
  // The default of 0 opens the first page when no tab has been saved yet.
  m_pSheet->SetActivePage(ReadFlagWindowInt(kProfileSection, kTabEntry, 0));
  RefreshForDataset();
  // The filled pages' least size where the screen has room for it.
  SetDesignMinimumSize(*this, GetLeastSizeUnscrolled(*this, *m_pScroller)
                                  .expandedTo(QSize(utilities::TwipsToPixelsX(kPcvMinimumWidthTwips),
                                                    utilities::TwipsToPixelsY(kPcvMinimumHeightTwips))));
  return false;
}

void CDlgFlagPowerCurveValidity::RefreshForDataset() {
  const platform::CWaitCursor wait;
  // The controls are saved first, so that UpdatePage works from the dataset now chosen.
  UpdateData(true);
  for (CPageFlagPowerCurveValidity* pPage : m_apPages) {
    pPage->UpdatePage();
  }
  UpdateWarning();
}

void CDlgFlagPowerCurveValidity::UpdateData(bool bSave) {
  for (CPageFlagPowerCurveValidity* pPage : m_apPages) {
    pPage->UpdateData(bSave);
  }
  if (bSave) {
    m_helper.SetDataset(m_strDatasetID);
  }
}

// Without a dataset or a frame there is nothing to check: bProblem turns false before HasErrors is
// reached, no warning shows and OK is enabled.
void CDlgFlagPowerCurveValidity::UpdateWarning() {
  std::string message;
  const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->FindDataset(m_helper.GetSettings().m_idDataset);
  const bool bProblem = pDataset != nullptr && pDataset->m_pDataFrame != nullptr &&
                        m_helper.GetSettings().HasErrors(*pDataset->m_pDataFrame, message);
  m_pWarningText->setText(bProblem ? QString::fromStdString(message) : QString());
  m_pWarningIcon->setVisible(bProblem);
  m_pWarningText->setVisible(bProblem);
  if (m_pOK != nullptr) {
    m_pOK->setEnabled(!bProblem);
  }
}

void CDlgFlagPowerCurveValidity::CancelComputations() {
  m_pOutputs->Cancel();
  m_pFlagging->Cancel();
}

QString CDlgFlagPowerCurveValidity::GetWarningText() const { return m_pWarningText->text(); }

bool CDlgFlagPowerCurveValidity::event(QEvent* pEvent) {
  const platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent);
  if (pMessage != nullptr && pMessage->GetMessage() == WMU_PCV_CHECK_SETTINGS) {
    UpdateWarning();
    return true;
  }
  return CDlgRevise::event(pEvent);
}

// The settings are saved and checked afresh, because an edit may have come after the last check.
// With a problem the base accept is not reached, and the window stays open with its warning.
void CDlgFlagPowerCurveValidity::accept() {
  UpdateData(true);
  UpdateWarning();
  if (m_pOK != nullptr && m_pOK->isEnabled()) {
    CDlgRevise::accept();
  }
}

// Qt's accept and reject both end in done, so the tab is remembered after OK, Cancel and Escape
// alike. The computations stop first, while the pages still exist.
void CDlgFlagPowerCurveValidity::done(int nResult) {
  CancelComputations();
  WriteFlagWindowInt(kProfileSection, kTabEntry, m_pSheet->GetActiveIndex());
  CDlgRevise::done(nResult);
}

}  // namespace ui
