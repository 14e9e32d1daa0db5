#include "app/aeolyte_view.h"

#include "platform/window_message_event.h"

CAeolyteView::CAeolyteView(CAeolyteDoc& document, QWidget* pParent) : QWidget(pParent), m_document(document) {}

bool CAeolyteView::event(QEvent* pEvent) {
  if (platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent)) {
    if (pMessage->GetMessage() == platform::WMU_REFRESH ||
        pMessage->GetMessage() == platform::WMU_DATASET_LIST_CHANGED) {
      // The explorer list refills itself and lays out here once it exists.
      pMessage->SetResult(0);
      return true;
    }
  }
  return QWidget::event(pEvent);
}
