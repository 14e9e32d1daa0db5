/*
 * Runs a dialog whose window can end while the object lives on. Showing it goes through
 * setVisible, which restores the placement and ties the window to its owner the first time;
 * DestroyWindow saves the placement, hides the window and makes later shows do nothing. Status
 * messages arrive through event() and go to virtual handlers.
 */
#include "widgets/legacy_smart_dialog.h"

#include <QCloseEvent>
#include <QWindow>

#include "platform/window_message_event.h"
#include "widgets/application_services.h"
#include "widgets/registered_messages.h"

namespace ui {

CLegacySmartDialog::CLegacySmartDialog(int nTemplateID)
    : QDialog(nullptr), m_nTemplateID(nTemplateID), m_ownerThreadID(std::this_thread::get_id()) {}

CLegacySmartDialog::~CLegacySmartDialog() { DestroyWindow(); }

bool CLegacySmartDialog::Create(int nTemplateID, QWidget* pParent, bool bShow) {
  m_nTemplateID = nTemplateID;
  m_bModeless = true;
  m_pModelessParent = pParent;
  // The flags are set before show(), because Qt hides a window whose flags change.
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(false);
  // A window made hidden gets its native window, tied to the owner's, when
  // it first shows: many are made to wait and never show at all.
  m_bTiedToOwner = false;
  if (bShow) {
    show();
  }
  return true;
}

void CLegacySmartDialog::TieToOwnerWindow() {
  m_bTiedToOwner = true;
  if (m_pModelessParent == nullptr) {
    return;
  }
  // The parent may be a control inside a window, so its top-level window is taken as the owner.
  QWidget* pOwnerWindow = m_pModelessParent->window();
  // winId() makes Qt create the native window; until then windowHandle() may be null. Both windows
  // need one before they can be tied.
  pOwnerWindow->winId();
  winId();
  windowHandle()->setTransientParent(pOwnerWindow->windowHandle());
}

void CLegacySmartDialog::DestroyWindow() {
  if (m_bWindowDestroyed) {
    return;
  }
  m_bWindowDestroyed = true;
  // A dialog that was never shown has restored nothing, so it must not overwrite the stored
  // placement. The save comes before the hide, while the window still stands where the user left
  // it.
  if (m_bPlacementRestored) {
    SaveDialogPlacement(*this, m_strPlacementKey);
  }
  // Calls the base directly, since the override has nothing to add when hiding.
  QDialog::setVisible(false);
}

void CLegacySmartDialog::setVisible(bool bVisible) {
  if (bVisible && m_bWindowDestroyed) {
    return;
  }
  // Done before the base shows the window, so that it appears in its stored place at once. Later
  // shows keep the place the window has by then.
  if (bVisible && !m_bPlacementRestored) {
    m_bPlacementRestored = true;
    RestoreDialogPlacement(*this, m_strPlacementKey);
  }
  if (bVisible && !m_bTiedToOwner) {
    TieToOwnerWindow();
  }
  QDialog::setVisible(bVisible);
}

platform::LRESULT CLegacySmartDialog::OnPopupStatusMsg(platform::WPARAM, platform::LPARAM) { return 0; }
platform::LRESULT CLegacySmartDialog::OnPopupStatusDebug(platform::WPARAM, platform::LPARAM) { return 0; }
platform::LRESULT CLegacySmartDialog::OnPopupIncrementMsg(platform::WPARAM, platform::LPARAM) { return 0; }

bool CLegacySmartDialog::event(QEvent* pEvent) {
  if (platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent)) {
    const platform::WindowMessage message = pMessage->GetMessage();
    if (message == UWM_POPUP_STATUS_MSG) {
      // The result goes back inside the event object; returning true ends the handling, so QDialog
      // does not see the message.
      pMessage->SetResult(OnPopupStatusMsg(pMessage->GetWParam(), pMessage->GetLParam()));
      return true;
    }
    if (message == UWM_POPUP_STATUS_DEBUG) {
      pMessage->SetResult(OnPopupStatusDebug(pMessage->GetWParam(), pMessage->GetLParam()));
      return true;
    }
    if (message == UWM_POPUP_INCREMENT_MSG) {
      pMessage->SetResult(OnPopupIncrementMsg(pMessage->GetWParam(), pMessage->GetLParam()));
      return true;
    }
  }
  return QDialog::event(pEvent);
}

void CLegacySmartDialog::closeEvent(QCloseEvent* pEvent) {
  // Without a parent, closing only hides the dialog and it can be shown again. The same holds once
  // the parent has been deleted, because the QPointer is then null.
  if (m_bModeless && m_pModelessParent != nullptr) {
    DestroyWindow();
  }
  QDialog::closeEvent(pEvent);
}

}  // namespace ui
