/*
 * Builds a wizard's buttons and separator line, holds its pages and places them all by hand,
 * without a Qt layout. Pages are added first, then InitSheet shows page 0 and switches the layout
 * on; from then on Back, Next and each resize end in LayOutWizard. The page change itself is left
 * to SwitchActivePage, which may refuse it.
 */
#include "widgets/dialogs/wizard_property_sheet.h"

#include <QFrame>
#include <QPushButton>
#include <QResizeEvent>

#include "widgets/control_ids.h"
#include "widgets/dialogs/smart_property_page.h"
#include "widgets/status/window_layout.h"

namespace ui {

CWizardPropertySheet::CWizardPropertySheet(const QString& caption, QWidget* pParent) : QWidget(pParent) {
  setWindowTitle(caption);
  QPushButton* pBack = MakeButton(this, ID_WIZBACK, "< Back");
  QPushButton* pNext = MakeButton(this, ID_WIZNEXT, "Next >");
  QPushButton* pFinish = MakeButton(this, ID_WIZFINISH, "Finish");
  QPushButton* pCancel = MakeButton(this, IDCANCEL, "Cancel");
  QPushButton* pHelp = MakeButton(this, IDHELP, "Help");
  // The system's wizard buttons: 50 x 14 dialog units.
  for (QPushButton* pButton : {pBack, pNext, pFinish, pCancel, pHelp}) {
    pButton->resize(DialogUnitsToPixels(0, 0, 50, 14).size());
  }
  auto* pLine = new QFrame(this);
  pLine->setFrameShape(QFrame::HLine);
  pLine->setFrameShadow(QFrame::Sunken);
  // The height of 2 lasts, since LayOutWizard reads it back; the width of 10 is replaced at the
  // first layout.
  pLine->resize(10, 2);
  SetControlID(*pLine, IDC_WIZARD_LINE);
  connect(pBack, &QPushButton::clicked, this, [this] { OnBackOrNext(-1); });
  connect(pNext, &QPushButton::clicked, this, [this] { OnBackOrNext(1); });
}

void CWizardPropertySheet::AddPage(CSmartPropertyPage* pPage) {
  pPage->setParent(this);
  // Without an explicit hide, Qt would show the page together with the sheet. As a child of the
  // sheet, the page is also deleted with it.
  pPage->hide();
  m_apPages.push_back(pPage);
}

bool CWizardPropertySheet::SetActivePage(int nPage) { return SwitchActivePage(m_apPages, m_nActive, nPage); }

void CWizardPropertySheet::InitSheet() {
  for (int nID : m_anButtonIDs) {
    if (QWidget* pButton = FindControl(*this, nID)) {
      m_buttonSize = pButton->size();
      break;
    }
  }
  // Needs the pages in place: on an empty sheet index 0 is refused and m_nActive stays -1.
  SetActivePage(0);
  // Must precede LayOutWizard, which returns at once while this is false.
  m_bInitialized = true;
  LayOutWizard();
}

void CWizardPropertySheet::LayOutWizard() {
  // Resize events can arrive before InitSheet, when the button size is not yet known.
  if (!m_bInitialized || m_apPages.empty()) {
    return;
  }
  const QRect client = rect();
  const int nLeft = client.left();
  const int nRight = client.left() + client.width();  // exclusive, as the system's rectangles
  const int nBottom = client.top() + client.height();
  const int w = m_buttonSize.width();
  const int h = m_buttonSize.height();
  for (CSmartPropertyPage* pPage : m_apPages) {
    // All pages get the same rectangle, hidden ones too, so a page is already in place when its
    // turn comes. A client 300 high with buttons 23 high gives pages 300 - 23 - 5 = 272 high.
    pPage->setGeometry(nLeft, client.top(), nRight - nLeft, nBottom - h - client.top() - 5);
    pPage->update();
  }
  for (int nID : m_anButtonIDs) {
    QWidget* pControl = FindControl(*this, nID);
    if (pControl == nullptr) {
      continue;
    }
    switch (nID) {
      case ID_WIZBACK:
        // Back ends 3 pixels left of the middle and Next starts 3 right of it. In a 400 x 300
        // client with 75 x 23 buttons, Back is at x 122, Next at x 203, both at y 274.
        pControl->move((nLeft + nRight) / 2 - w - 3, nBottom - h - 3);
        pControl->show();
        break;
      case ID_WIZNEXT:
        pControl->move((nLeft + nRight) / 2 + 3, nBottom - h - 3);
        pControl->show();
        break;
      case IDC_WIZARD_LINE:
        pControl->setGeometry(3, nBottom - h - 8, nRight - 6, pControl->height());
        pControl->show();
        break;
      default:
        pControl->hide();
    }
  }
}

void CWizardPropertySheet::OnBackOrNext(int nStep) {
  // A step past either end, or one the old page refuses, leaves m_nActive as it was. With three
  // pages, Next from index 1 gives 2, which is GetPageCount() - 1, so the host hears of the last
  // page.
  SetActivePage(m_nActive + nStep);
  if (m_pHost != nullptr) {
    m_pHost->OnWizardLayout();
    if (nStep > 0 && m_nActive == GetPageCount() - 1) {
      m_pHost->OnWizardLastPage();
    }
  }
  LayOutWizard();
}

void CWizardPropertySheet::resizeEvent(QResizeEvent* pEvent) {
  QWidget::resizeEvent(pEvent);
  LayOutWizard();
}

}  // namespace ui
