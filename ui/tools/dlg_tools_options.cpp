/*
 * Assembles the options sheet with its buttons, opens it on the remembered page and carries the
 * pages through OK. The constructor builds everything, OnInitDialog() sizes the sheet and selects
 * the page, accept() collects and then stores the values, and done() records the open page.
 * Positions in the list of pages double as tab indices, which the remembered index and the jump to
 * a refusing page rely on.
 */
#include "ui/tools/dlg_tools_options.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/control_ids.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/dialogs/smart_controls.h"
#include "ui/tools/page_options_advanced.h"
#include "ui/tools/page_options_averaging.h"
#include "ui/tools/page_options_folders.h"
#include "ui/tools/page_options_formatting.h"
#include "ui/tools/page_options_general.h"
#include "ui/tools/page_options_graphs.h"
#include "ui/tools/page_options_shear.h"

namespace ui {
namespace {

// The sheet's margin around its tabs and pages (CEmbeddedPropertySheet).
constexpr int kSheetMargin = 3;

}  // namespace

CDlgToolsOptions::CDlgToolsOptions(QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent),
      m_pPlaceholder(new QLabel(this)),
      m_pSheet(new CEmbeddedPropertySheet(this)) {
  setWindowTitle(QStringLiteral("Options"));
  SetControlID(*m_pPlaceholder, kPlaceholderID);
  m_pPlaceholder->hide();
  // A page's window is made when it is first shown; the remembered page
  // is opened by the dialog itself.
  m_pSheet->m_bActivateAllPages = false;
  m_pSheet->EnableStackedTabs(false);
  // The order here is also the meaning of the index kept in the profile: a stored 2 opens Graphs.
  // A page inserted in between shifts the later ones, and an index saved before then opens another
  // page.
  m_apPages.push_back(new CPageOptionsGeneral);
  m_apPages.push_back(new CPageOptionsShear);
  m_apPages.push_back(new CPageOptionsGraphs);
  m_apPages.push_back(new CPageOptionsFormatting);
  m_pPageAveraging = new CPageOptionsAveraging;
  m_apPages.push_back(m_pPageAveraging);
  m_apPages.push_back(new CPageOptionsFolders);
  m_apPages.push_back(new CPageOptionsAdvanced);
  for (CPageOptions* pPage : m_apPages) {
    m_pSheet->AddPage(pPage);
  }
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pSheet, 1);
  // Help at the left, OK and Cancel at the right.
  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(MakeButton(this, IDHELP, "Help"));
  pButtons->addStretch(1);
  QPushButton* pOK = MakeButton(this, IDOK, "OK");
  pOK->setDefault(true);
  connect(pOK, &QPushButton::clicked, this, [this] { accept(); });
  QPushButton* pCancel = MakeButton(this, IDCANCEL, "Cancel");
  connect(pCancel, &QPushButton::clicked, this, [this] { reject(); });
  pButtons->addWidget(pOK);
  pButtons->addWidget(pCancel);
  pLayout->addLayout(pButtons);
}

CDlgToolsOptions::~CDlgToolsOptions() = default;

bool CDlgToolsOptions::IsResamplingChanged() const { return m_pPageAveraging->IsSettingsChanged(); }

bool CDlgToolsOptions::OnInitDialog() {
  const bool bFocus = CHTMLHelpDialog::OnInitDialog();
  FitToPages();
  m_pSheet->InitSheet();
  // A remembered index without a page activates nothing: the first page
  // stays.
  m_pSheet->SetActivePage(options::ReadInt(kTabSection, kTabEntry, 0));
  // The connection below does not exist yet when the remembered page opens, so that change is
  // fitted by hand.
  FitToPages();
  // A page made on its first showing may fill lists that need more room.
  connect(m_pSheet->GetTabCtrl(), &QTabBar::currentChanged, this, [this] { FitToPages(); });
  return bFocus;
}

// Widths and heights are maximised separately: pages of 400x300 and 350x500 need 400x500, so the
// sheet gets at least 407 by 507 plus the tab bar's height. The dialog only grows here, so a size
// the user enlarged is kept.
void CDlgToolsOptions::FitToPages() {
  QSize needed;
  for (const CPageOptions* pPage : m_apPages) {
    needed = needed.expandedTo(pPage->minimumSizeHint());
  }
  m_pSheet->setMinimumSize(needed.width() + 2 * kSheetMargin + 1,
                           needed.height() + m_pSheet->GetTabCtrl()->sizeHint().height() + 2 * kSheetMargin + 1);
  // Makes the layout take in the sheet's new minimum now; minimumSizeHint() could otherwise still
  // answer from the old one.
  layout()->activate();
  resize(size().expandedTo(minimumSizeHint()));
}

void CDlgToolsOptions::accept() {
  // A page never shown has controls that ShowValues() did not fill; taking from it would overwrite
  // stored settings with blanks.
  std::vector<CPageOptions*> shown;
  std::copy_if(m_apPages.begin(), m_apPages.end(), std::back_inserter(shown),
               [](const CPageOptions* pPage) { return pPage->IsCreated(); });
  for (CPageOptions* pPage : shown) {
    SOptionsRejection rejection;
    if (!pPage->TakeValues(rejection)) {
      const auto it = std::find(m_apPages.begin(), m_apPages.end(), pPage);
      m_pSheet->SetActivePage(static_cast<int>(it - m_apPages.begin()));
      options::ShowRejection(this, rejection);
      return;
    }
  }
  for (CPageOptions* pPage : shown) {
    pPage->StoreValues();
  }
  CHTMLHelpDialog::accept();
}

// QDialog ends both accept() and reject() in done(), so the page is remembered after Cancel too.
void CDlgToolsOptions::done(int nResult) {
  options::WriteInt(kTabSection, kTabEntry, m_pSheet->GetActiveIndex());
  CHTMLHelpDialog::done(nResult);
}

}  // namespace ui
