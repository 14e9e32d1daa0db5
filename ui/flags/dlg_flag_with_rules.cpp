#include "ui/flags/dlg_flag_with_rules.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "widgets/control_ids.h"
#include "widgets/status/window_layout.h"
#include "widgets/utilities/profile_functions.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/flags/page_flag_rules_define.h"
#include "ui/flags/page_flag_rules_execute.h"

namespace ui {
namespace {

constexpr int kSheetPlaceholderID = 5760;
// The gap between the buttons and the client area's edges, and below the
// sheet's top.
constexpr int kEdgeGap = 4;
constexpr int kSheetTop = 2;
// The smallest size the user can give the window.
constexpr int kMinimumWidthTwips = 11500;
constexpr int kMinimumHeightTwips = 6000;

}  // namespace

CDlgFlagWithRules::CDlgFlagWithRules(aeolyx_engine_lib::CWorkbook& workbook,
                                     const std::vector<aeolyx_engine_lib::CFlagRuleDefinition>& favoriteRules,
                                     QWidget* pParent)
    : CDlgEmbeddedPropertySheet(kTemplateID, kSheetPlaceholderID, pParent),
      m_pPageDefine(nullptr),
      m_pPageExecute(new CPageFlagRulesExecute(workbook)),
      m_pHelp(MakeButton(this, IDHELP, "Help")),
      m_pClose(MakeButton(this, IDOK, "Close")) {
  setWindowTitle(QStringLiteral("Flag With Rules"));
  // The Define page tells the Execute page of every change to the rules,
  // so that the rule list is refilled when it is shown next.
  m_pPageDefine = new CPageFlagRulesDefine(workbook, favoriteRules, [this] { m_pPageExecute->SetRulesChanged(); });
  GetSheet().AddPage(m_pPageDefine);
  GetSheet().AddPage(m_pPageExecute);
  resize(DialogUnitsToPixels(0, 0, 607, 292).size());
  setMinimumSize(utilities::TwipsToPixelsX(kMinimumWidthTwips), utilities::TwipsToPixelsY(kMinimumHeightTwips));
  GetPlaceholder()->setGeometry(DialogUnitsToPixels(0, 2, 603, 266));
  m_pHelp->setGeometry(DialogUnitsToPixels(4, 274, 45, 14));
  m_pClose->setGeometry(DialogUnitsToPixels(558, 274, 45, 14));
  m_pClose->setDefault(true);
  connect(m_pClose, &QPushButton::clicked, this, [this] { accept(); });
}

// The sheet owns the pages and goes with the window.
CDlgFlagWithRules::~CDlgFlagWithRules() = default;

bool CDlgFlagWithRules::OnInitDialog() {
  const bool bFocus = CDlgEmbeddedPropertySheet::OnInitDialog();
  // The window keeps its page under its own key.
  GetSheet().m_strPageSection.clear();
  int nTab = 0;
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    nTab = utilities::ReadProfileInt(*pApplication, kTabSection, kTabEntry, 0);
  }
  GetSheet().SetActivePage(GetSheet().GetPage(nTab) != nullptr ? nTab : 0);
  RepositionControls();
  m_pClose->setEnabled(true);
  return bFocus;
}

void CDlgFlagWithRules::done(int nResult) {
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    utilities::WriteProfileInt(*pApplication, kTabSection, kTabEntry, GetSheet().GetActiveIndex());
  }
  CDlgEmbeddedPropertySheet::done(nResult);
}

void CDlgFlagWithRules::resizeEvent(QResizeEvent* pEvent) {
  CDlgEmbeddedPropertySheet::resizeEvent(pEvent);
  if (GetSheet().IsInitialized()) {
    RepositionControls();
  }
}

void CDlgFlagWithRules::RepositionControls() {
  const int nTop = height() - kEdgeGap - m_pClose->height();
  m_pHelp->move(kEdgeGap, nTop);
  m_pClose->move(width() - kEdgeGap - m_pClose->width(), nTop);
  GetSheet().setGeometry(0, kSheetTop, width() - kEdgeGap, std::max(1, nTop - kEdgeGap - kSheetTop));
}

}  // namespace ui
