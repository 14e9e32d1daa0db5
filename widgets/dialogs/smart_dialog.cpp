#include "widgets/dialogs/smart_dialog.h"

#include <QCloseEvent>

#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/enter_in_number_fields.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/dialogs/smart_controls.h"
#include "widgets/status/window_layout.h"

namespace ui {

CSmartDialog::CSmartDialog(int nTemplateID, QWidget* pParent) : QDialog(pParent), m_nTemplateID(nTemplateID) {
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // A number field that is no number in its range keeps the dialog from
  // applying.
  EnforceNumberFields(*this);
  KeepEnterInNumberFields(*this);
}

CSmartDialog::~CSmartDialog() {
  // The window goes with the object: its placement is kept if it was ever
  // shown, whether it ran modally or not.
  if (m_bPlacementRestored) {
    SaveDialogPlacement(*this, m_strPlacementSection);
  }
}

int CSmartDialog::DoModal() {
  m_nEndCode = 0;
  // Through the application's prompts, which tests answer from a script.
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  const bool bAccepted = pPrompts != nullptr ? pPrompts->RunModalDialog(*this) : exec() == QDialog::Accepted;
  return bAccepted ? IDOK : (m_nEndCode > IDCANCEL ? m_nEndCode : IDCANCEL);
}

void CSmartDialog::EndDialog(int nResult) {
  m_nEndCode = nResult;
  done(nResult == IDOK ? QDialog::Accepted : nResult);
}

void CSmartDialog::InvalidateControl(QWidget* pControl) { InvalidateControlArea(*this, pControl); }

void CSmartDialog::setVisible(bool bVisible) {
  if (bVisible && !m_bPlacementRestored) {
    m_bPlacementRestored = true;
    OnInitDialog();
    // A dialog without a remembered place, and not placed by its code,
    // opens over its owner.
    if (isWindow() && !RestoreDialogPlacement(*this, m_strPlacementSection) && !testAttribute(Qt::WA_Moved)) {
      CentreWindow(*this, parentWidget());
    }
  }
  QDialog::setVisible(bVisible);
}

void CSmartDialog::closeEvent(QCloseEvent* pEvent) {
  // A dialog with an enabled parent that is not modal runs modeless: closing
  // it ends it.
  if (parentWidget() != nullptr && parentWidget()->isEnabled() && !isModal()) {
    setAttribute(Qt::WA_DeleteOnClose);
  }
  QDialog::closeEvent(pEvent);
}

}  // namespace ui
