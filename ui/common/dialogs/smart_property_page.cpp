#include "ui/common/dialogs/smart_property_page.h"

#include <QPalette>

#include "ui/common/control_ids.h"
#include "ui/common/dialogs/help_routine.h"
#include "ui/common/dialogs/html_help_dialog.h"

namespace ui {

CSmartPropertyPage::CSmartPropertyPage(int nTemplateID, QWidget* pParent)
    : QWidget(pParent), m_nTemplateID(nTemplateID) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  setPalette(palette);
  setAutoFillBackground(true);
  AddHelpShortcut(*this, [this] { ShowHelpTopic(); });
}

void CSmartPropertyPage::ShowHelpTopic() {
  ShowHelp(HH_HELP_CONTEXT, static_cast<std::uintptr_t>(GetHelpContextID()));
}

void CSmartPropertyPage::InvalidateControl(QWidget* pControl) { InvalidateControlArea(*this, pControl); }

void CSmartPropertyPage::setVisible(bool bVisible) {
  if (bVisible && !m_bInitialized) {
    m_bInitialized = true;
    OnInitDialog();
  }
  QWidget::setVisible(bVisible);
}

bool CSmartPropertyPage::OnInitDialog() {
  ConnectHelpButton(*this, [this] { ShowHelpTopic(); });
  return false;
}

}  // namespace ui
