/*
 * Lays out the frame the plot settings dialogs share: the page sheet on top, Cancel and OK in the
 * strip below. Derived classes add the pages and may set a page key before showing.
 */
#include "plotting/dialogs/dlg_plot_settings.h"

#include <QLabel>
#include <QPushButton>

#include "widgets/control_ids.h"
#include "widgets/dialogs/smart_property_page.h"
#include "widgets/status/window_layout.h"

namespace plotting {

namespace {

constexpr int kPlaceholderID = 5760;

}  // namespace

CDlgMPlotSettings::CDlgMPlotSettings(int nTemplateID, int nWidth, QWidget* pParent)
    : ui::CDlgEmbeddedPropertySheet(nTemplateID, kPlaceholderID, pParent) {
  setWindowTitle(QStringLiteral("Properties"));
  resize(ui::DialogUnitsToPixels(0, 0, nWidth, 262).size());
  // The sheet takes 243 of the 262 units of height, leaving 19 for the buttons.
  GetPlaceholder()->setGeometry(ui::DialogUnitsToPixels(0, 0, nWidth - 1, 243));
  // Pages load when their tab is first shown, and a page never shown
  // writes nothing.
  GetSheet().m_bActivateAllPages = false;
  QPushButton* pCancel = ui::MakeButton(this, ui::IDCANCEL, "Cancel");
  // At a width of 424, Cancel spans 328 to 373 and OK 376 to 421.
  pCancel->setGeometry(ui::DialogUnitsToPixels(nWidth - 96, 246, 45, 13));
  QObject::connect(pCancel, &QPushButton::clicked, this, [this] { reject(); });
  QPushButton* pOk = ui::MakeButton(this, ui::IDOK, "OK");
  pOk->setGeometry(ui::DialogUnitsToPixels(nWidth - 48, 246, 45, 13));
  pOk->setDefault(true);
  QObject::connect(pOk, &QPushButton::clicked, this, [this] { accept(); });
}

void CDlgMPlotSettings::SetRememberedPageKey(const std::string& key) {
  // "MPlotTimeSeries" becomes "PropertySheets-MPlotTimeSeries"; an empty key must not leave the
  // bare prefix as a section.
  GetSheet().m_strPageSection = key.empty() ? std::string() : "PropertySheets-" + key;
}

void CDlgMPlotSettings::accept() {
  ui::CSmartPropertyPage* pPage = GetSheet().GetActivePage();
  // A sheet without an active page has nothing to check and closes.
  if (pPage != nullptr && !pPage->OnKillActive()) {
    return;
  }
  ui::CDlgEmbeddedPropertySheet::accept();
}

}  // namespace plotting
