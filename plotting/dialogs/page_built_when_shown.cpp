/*
 * Stands in for a page that is created on first use and passes activation, deactivation and the
 * help topic on to it.
 */
#include "plotting/dialogs/page_built_when_shown.h"

#include <QVBoxLayout>

#include <utility>

namespace plotting {

CPageBuiltWhenShown::CPageBuiltWhenShown(const QString& title, std::function<ui::CSmartPropertyPage*()> make,
                                         std::function<void()> made)
    : ui::CSmartPropertyPage(0), m_make(std::move(make)), m_made(std::move(made)) {
  setWindowTitle(title);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setContentsMargins(0, 0, 0, 0);
}

ui::CSmartPropertyPage& CPageBuiltWhenShown::GetBuiltPage() {
  // The pointer doubles as the built flag, so m_make is not run again; the new parent deletes the
  // page along with itself.
  if (m_pPage == nullptr) {
    m_pPage = m_make();
    m_pPage->setParent(this);
    layout()->addWidget(m_pPage);
  }
  return *m_pPage;
}

int CPageBuiltWhenShown::GetHelpContextID() const { return m_pPage != nullptr ? m_pPage->GetHelpContextID() : 0; }

bool CPageBuiltWhenShown::OnSetActive() { return GetBuiltPage().OnSetActive(); }

// An unbuilt page has nothing to save, so the answer is true without making it.
bool CPageBuiltWhenShown::OnKillActive() { return m_pPage == nullptr || m_pPage->OnKillActive(); }

bool CPageBuiltWhenShown::OnInitDialog() {
  // Before the page exists, so that its own Help button is not connected
  // twice.
  const bool bResult = ui::CSmartPropertyPage::OnInitDialog();
  // setParent hides a widget, so the page is shown explicitly, and before m_made is called.
  GetBuiltPage().show();
  if (m_made) {
    m_made();
  }
  return bResult;
}

}  // namespace plotting
