/*
 * Sets up a property page's button-face look and its Help wiring, and moves a sheet from one page
 * to another. The two halves meet in SwitchActivePage: showing the new page goes through
 * setVisible, which runs OnInitDialog the first time, so a page's set-up waits until it is opened.
 */
#include "widgets/dialogs/smart_property_page.h"

#include <QPalette>

#include "widgets/control_ids.h"
#include "widgets/dialogs/help_routine.h"
#include "widgets/dialogs/html_help_dialog.h"

namespace ui {

CSmartPropertyPage::CSmartPropertyPage(int nTemplateID, QWidget* pParent)
    : QWidget(pParent), m_nTemplateID(nTemplateID) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  setPalette(palette);
  setAutoFillBackground(true);
  AddHelpShortcut(*this, [this] { ShowHelpTopic(); });
}

void CSmartPropertyPage::ShowHelpTopic() { ShowHelp(HH_HELP_CONTEXT, static_cast<std::uintptr_t>(GetHelpContextID())); }

void CSmartPropertyPage::InvalidateControl(QWidget* pControl) { InvalidateControlArea(*this, pControl); }

void CSmartPropertyPage::setVisible(bool bVisible) {
  if (bVisible && !m_bInitialized) {
    // Set before the call, so that a setVisible(true) from inside OnInitDialog cannot start the
    // set-up again.
    m_bInitialized = true;
    OnInitDialog();
  }
  QWidget::setVisible(bVisible);
}

bool CSmartPropertyPage::OnInitDialog() {
  ConnectHelpButton(*this, [this] { ShowHelpTopic(); });
  return false;
}

bool SwitchActivePage(const std::vector<CSmartPropertyPage*>& apPages, int& nActive, int nPage) {
  if (nPage < 0 || nPage >= static_cast<int>(apPages.size())) {
    return false;
  }
  CSmartPropertyPage* pNew = apPages[static_cast<std::size_t>(nPage)];
  // Neither -1 nor the page already active has anything to let go. A refusal returns before
  // nActive changes, so the old page stays visible and current.
  if (nActive >= 0 && nActive != nPage) {
    CSmartPropertyPage* pOld = apPages[static_cast<std::size_t>(nActive)];
    if (!pOld->OnKillActive()) {
      return false;
    }
    pOld->hide();
  }
  nActive = nPage;
  pNew->show();
  // Comes after show(), so that OnInitDialog has already run when the page hears that it is
  // active.
  pNew->OnSetActive();
  return true;
}

}  // namespace ui
