#include "widgets/dialogs/embedded_property_sheet.h"

#include <QLabel>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "widgets/control_ids.h"
#include "widgets/dialogs/html_help_dialog.h"
#include "widgets/dialogs/smart_controls.h"
#include "widgets/dialogs/smart_property_page.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {
namespace {

// The gap between the sheet's edge and its tabs and pages.
constexpr int kMargin = 3;

}  // namespace

CEmbeddedPropertySheet::CEmbeddedPropertySheet(QWidget* pParent)
    : QWidget(pParent), m_pTabCtrl(new CSmartTabCtrl(this)) {
  m_pTabCtrl->move(kMargin, kMargin);
  // F1 on the tabs is F1 on the page they show.
  AddHelpShortcut(*this, [this] {
    if (CSmartPropertyPage* pPage = GetActivePage()) {
      pPage->ShowHelpTopic();
    }
  });
  // Only the user's choices once the sheet is set up; tabs added before
  // move the current index by themselves.
  connect(m_pTabCtrl, &QTabBar::currentChanged, this, [this](int nTab) {
    if (m_bInitialized && nTab >= 0 && nTab != m_nActive && !SetActivePage(nTab)) {
      const QSignalBlocker blocker(m_pTabCtrl);
      m_pTabCtrl->setCurrentIndex(m_nActive);
    }
  });
}

CEmbeddedPropertySheet::~CEmbeddedPropertySheet() = default;

void CEmbeddedPropertySheet::AddPage(CSmartPropertyPage* pPage) {
  pPage->setParent(this);
  pPage->hide();
  m_apPages.push_back(pPage);
  m_pTabCtrl->addTab(pPage->windowTitle());
}

CSmartPropertyPage* CEmbeddedPropertySheet::GetPage(int nPage) const {
  return nPage >= 0 && nPage < GetPageCount() ? m_apPages[static_cast<std::size_t>(nPage)] : nullptr;
}

bool CEmbeddedPropertySheet::SetActivePage(int nPage) {
  if (!SwitchActivePage(m_apPages, m_nActive, nPage)) {
    return false;
  }
  const QSignalBlocker blocker(m_pTabCtrl);
  m_pTabCtrl->setCurrentIndex(nPage);
  if (m_bInitialized && !m_strPageSection.empty()) {
    if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
      utilities::WriteProfileInt(*pApplication, m_strPageSection, m_strPageEntry, nPage);
    }
  }
  return true;
}

void CEmbeddedPropertySheet::EnableStackedTabs(bool bStacked) {
  m_pTabCtrl->setUsesScrollButtons(!bStacked);
  m_pTabCtrl->setExpanding(bStacked);
}

void CEmbeddedPropertySheet::InitSheet() {
  if (m_bInitialized) {
    return;
  }
  // Pages start under the tabs; FitPagesToWindow keeps that top-left.
  const int nTop = kMargin + m_pTabCtrl->sizeHint().height() + 1;
  for (CSmartPropertyPage* pPage : m_apPages) {
    pPage->setGeometry(kMargin + 1, nTop, std::max(1, width() - 2 * kMargin - 1), std::max(1, height() - nTop - kMargin));
  }
  if (m_bActivateAllPages) {
    for (int nPage = 0; nPage < GetPageCount(); ++nPage) {
      SetActivePage(nPage);
    }
  }
  int nOpen = 0;
  if (!m_strPageSection.empty()) {
    if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
      nOpen = utilities::ReadProfileInt(*pApplication, m_strPageSection, m_strPageEntry, 0);
    }
  }
  SetActivePage(GetPage(nOpen) != nullptr ? nOpen : 0);
  m_bInitialized = true;
  FitPagesToWindow();
}

void CEmbeddedPropertySheet::FitPagesToWindow() {
  if (!m_bInitialized || m_apPages.empty()) {
    return;
  }
  const QRect client = rect();
  m_pTabCtrl->resize(client.width() - 2 * kMargin, m_pTabCtrl->sizeHint().height());
  QRect page = m_apPages.front()->geometry();
  // Right and bottom edges kMargin inside the client area.
  page.setRight(client.right() - kMargin);
  page.setBottom(client.bottom() - kMargin);
  for (CSmartPropertyPage* pPage : m_apPages) {
    pPage->setGeometry(page);
  }
}

QSize CEmbeddedPropertySheet::minimumSizeHint() const {
  QSize page(0, 0);
  for (const CSmartPropertyPage* pPage : m_apPages) {
    page = page.expandedTo(pPage->minimumSizeHint());
  }
  // The pages' geometry of FitPagesToWindow: a pixel in from the left
  // margin, under the tabs.
  const int nWidth = std::max(m_pTabCtrl->minimumSizeHint().width(), page.width()) + 2 * kMargin + 1;
  return {nWidth, kMargin + m_pTabCtrl->sizeHint().height() + 1 + page.height() + kMargin};
}

void CEmbeddedPropertySheet::resizeEvent(QResizeEvent* pEvent) {
  QWidget::resizeEvent(pEvent);
  FitPagesToWindow();
}

bool CEmbeddedPropertySheet::event(QEvent* pEvent) {
  if (pEvent->type() == QEvent::LayoutRequest) {
    updateGeometry();
  }
  return QWidget::event(pEvent);
}

CDlgEmbeddedPropertySheet::CDlgEmbeddedPropertySheet(int nTemplateID, int nPlaceholderID, QWidget* pParent)
    : CHTMLHelpDialog(nTemplateID, pParent),
      m_pPlaceholder(new QLabel(this)),
      m_pSheet(new CEmbeddedPropertySheet(this)),
      m_nPlaceholderID(nPlaceholderID) {
  SetControlID(*m_pPlaceholder, nPlaceholderID);
  m_pSheet->hide();
  m_pSheet->m_bActivateAllPages = true;
  m_pSheet->EnableStackedTabs(false);
}

bool CDlgEmbeddedPropertySheet::OnInitDialog() {
  const bool bFocus = CHTMLHelpDialog::OnInitDialog();
  const QRect place = m_pPlaceholder->geometry();
  m_pPlaceholder->hide();
  if (!m_strPageKey.empty()) {
    m_pSheet->m_strPageSection = kPageKeySection;
    m_pSheet->m_strPageEntry = m_strPageKey;
  } else if (!m_strPlacementSection.empty()) {
    m_pSheet->m_strPageSection = m_strPlacementSection;
  }
  // A sheet that a layout holds (in a scroll area, say) takes its size
  // from that layout, not from the placeholder.
  const bool bPlaced = m_pSheet->parentWidget() == this;
  if (bPlaced) {
    m_pSheet->setGeometry(place);
  }
  m_pSheet->InitSheet();
  if (bPlaced) {
    GrowToFitPages();
  }
  m_pSheet->show();
  return bFocus;
}

void CDlgEmbeddedPropertySheet::GrowToFitPages() {
  // The template's sizes are in dialog units of the template's font; a
  // page's captions in the program's font may need more room. The dialog
  // grows by what its most demanding page lacks, so that nothing is cut:
  // the controls under the sheet move down, those right of its middle
  // also right, and those right of it right.
  int nExtraWidth = 0;
  int nExtraHeight = 0;
  for (int n = 0; n < m_pSheet->GetPageCount(); ++n) {
    const CSmartPropertyPage* pPage = m_pSheet->GetPage(n);
    const QSize needed = pPage->minimumSizeHint();
    nExtraWidth = std::max(nExtraWidth, needed.width() - pPage->width());
    nExtraHeight = std::max(nExtraHeight, needed.height() - pPage->height());
  }
  if (nExtraWidth <= 0 && nExtraHeight <= 0) {
    return;
  }
  nExtraWidth = std::max(nExtraWidth, 0);
  nExtraHeight = std::max(nExtraHeight, 0);
  const QRect place = m_pSheet->geometry();
  for (QWidget* pChild : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (pChild == m_pSheet || pChild == m_pPlaceholder || pChild->isWindow()) {
      continue;
    }
    const QRect at = pChild->geometry();
    const int dx = at.left() > place.right() || (at.top() > place.bottom() && at.center().x() > place.center().x())
                       ? nExtraWidth
                       : 0;
    const int dy = at.top() > place.bottom() ? nExtraHeight : 0;
    pChild->move(at.topLeft() + QPoint(dx, dy));
  }
  resize(width() + nExtraWidth, height() + nExtraHeight);
  m_pSheet->setGeometry(place.adjusted(0, 0, nExtraWidth, nExtraHeight));
}

void CDlgEmbeddedPropertySheet::accept() {
  if (CSmartPropertyPage* pPage = m_pSheet->GetActivePage()) {
    pPage->OnKillActive();
  }
  CHTMLHelpDialog::accept();
}

}  // namespace ui
