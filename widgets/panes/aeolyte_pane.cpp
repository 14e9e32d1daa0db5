#include "widgets/panes/aeolyte_pane.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollArea>

#include "widgets/control_ids.h"
#include "widgets/panes/dlg_for_dockable_pane_base.h"

namespace ui {

namespace {

// The pane's client area, which places the window whenever it is resized
// and follows the window's minimum size when the window changes it (Qt
// posts a layout request to the parent of a widget whose minimum changes).
class CPaneClient final : public QWidget {
 public:
  explicit CPaneClient(CAeolytePane& pane) : m_pane(pane) {}

 protected:
  bool event(QEvent* pEvent) override {
    if (pEvent->type() == QEvent::LayoutRequest || pEvent->type() == QEvent::Show) {
      m_pane.FollowWindowMinimumSize();
    }
    return QWidget::event(pEvent);
  }
  void resizeEvent(QResizeEvent* pEvent) override {
    QWidget::resizeEvent(pEvent);
    m_pane.LayOutWindow();
  }

 private:
  CAeolytePane& m_pane;
};

}  // namespace

CAeolytePane::CAeolytePane(int nDialogID, int nPaneID, std::unique_ptr<IDlgForDockablePaneBase> pDialog,
                           QWidget* pParent)
    : QDockWidget(pParent), m_nDialogID(nDialogID), m_nPaneID(nPaneID) {
  SetControlID(*this, nPaneID);
  // The frame saves and restores its layout by the panes' names.
  setObjectName(QStringLiteral("Pane%1").arg(nPaneID));
  setContextMenuPolicy(Qt::PreventContextMenu);
  // A click anywhere in the pane (a plot, a label, its bar) puts the user
  // in it, as far as the keys go.
  setFocusPolicy(Qt::ClickFocus);
  // The scroll area's minimum is a few pixels: the client's minimum holds
  // inside it, and the pane itself stays as small as the frame makes it.
  auto* pScroller = new QScrollArea(this);
  pScroller->setFrameShape(QFrame::NoFrame);
  pScroller->setWidgetResizable(true);
  m_pClient = new CPaneClient(*this);
  pScroller->setWidget(m_pClient);
  setWidget(pScroller);
  AdoptWindow(std::move(pDialog));
}

CAeolytePane::~CAeolytePane() = default;

void CAeolytePane::ReplaceWindow(std::unique_ptr<IDlgForDockablePaneBase> pDialog) {
  if (m_pDialog != nullptr) {
    // The bar went to the client with the window; both go now.
    delete m_pDialog->GetPaneToolBar();
    delete m_pDialog;
    m_pDialog = nullptr;
  }
  AdoptWindow(std::move(pDialog));
  LayOutWindow();
}

void CAeolytePane::AdoptWindow(std::unique_ptr<IDlgForDockablePaneBase> pDialog) {
  if (pDialog == nullptr) {
    return;
  }
  m_pDialog = pDialog.release();
  if (m_nDialogID != IDD_EMPTY) {
    setWindowTitle(QString::fromStdString(m_pDialog->GetPaneTitle()));
  }
  m_pDialog->setParent(m_pClient, Qt::Widget);
  if (QWidget* pBar = m_pDialog->GetPaneToolBar()) {
    pBar->setParent(m_pClient);
    pBar->show();
  }
  FollowWindowMinimumSize();
  m_pDialog->move(0, 0);
  m_pDialog->resize(m_pClient->size());
  m_pDialog->show();
}

void CAeolytePane::FollowWindowMinimumSize() {
  if (m_pDialog == nullptr) {
    return;
  }
  // The window's minimum size holds inside the pane's border and below its
  // bar, docked or floating.
  const int nBarHeight = m_pDialog->GetPaneToolBar() != nullptr ? m_pDialog->GetPaneToolBar()->sizeHint().height() : 0;
  const int nBorder = m_nDialogID == IDD_EMPTY ? 0 : 2;
  const QSize minimum = m_pDialog->minimumSize();
  const QSize client = minimum.width() > 0 || minimum.height() > 0
                           ? QSize(minimum.width() + nBorder, minimum.height() + nBorder + nBarHeight)
                           : QSize(0, 0);
  if (client != m_pClient->minimumSize()) {
    m_pClient->setMinimumSize(client);
  }
}

void CAeolytePane::LayOutWindow() {
  if (m_pDialog == nullptr) {
    return;
  }
  const QRect client = m_pClient->rect();
  int nBarHeight = 0;
  if (QWidget* pBar = m_pDialog->GetPaneToolBar()) {
    nBarHeight = pBar->sizeHint().height();
    pBar->setGeometry(client.left(), client.top(), client.width(), nBarHeight);
  }
  if (m_nDialogID == IDD_EMPTY) {
    m_pDialog->setGeometry(client);
  } else {
    m_pDialog->setGeometry(client.left() + 1, client.top() + nBarHeight + 1, client.width() - 2,
                           client.height() - nBarHeight - 2);
  }
}

}  // namespace ui
