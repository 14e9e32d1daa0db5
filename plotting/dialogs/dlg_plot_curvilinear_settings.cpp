/*
 * Edits a curvilinear plot's settings on copies, with pages that are made only when needed.
 * LoadCopies stores the settings and what the pages may offer, and each page's builder reads these
 * members when it runs. SaveCopies returns the settings members, which keep their loaded values
 * where no page changed them. LoadCopies has to come before a page is built, because a built page
 * is not given new offers.
 */
#include "plotting/dialogs/dlg_plot_curvilinear_settings.h"

#include <utility>

#include "plotting/dialogs/page_built_when_shown.h"
#include "plotting/dialogs/page_plot_axes.h"
#include "plotting/dialogs/page_plot_channels.h"
#include "plotting/dialogs/page_plot_fonts.h"
#include "plotting/dialogs/page_plot_legend.h"
#include "plotting/settings_copies.h"

namespace plotting {

// The initialisers add the first two tabs in the order in which the pointers are declared, so
// swapping those declarations would swap the tabs.
CDlgMPlotCurvilinearSettings::CDlgMPlotCurvilinearSettings(QWidget* pParent)
    : CDlgMPlotSettings(585, 394, pParent),
      m_pAxesPage(AddPageBuiltWhenShown(CPageMPlotAxes::kTitle,
                                        [this] {
                                          // Runs when the page is made, not here, so it sees the
                                          // values LoadCopies has stored by then.
                                          auto* pPage = new CPageMPlotAxes(&m_rectangular, &m_cartesian);
                                          pPage->hasSecondaryAxis = m_bHasSecondaryAxis;
                                          pPage->xRangeFixable = m_bXRangeFixable;
                                          return pPage;
                                        })),
      m_pChannelsPage(AddPageBuiltWhenShown(CPageMPlotChannels::kTitle, [this] {
        auto* pPage = new CPageMPlotChannels(&m_curvilinear, &m_general);
        pPage->colorSchemeNames = m_asColorSchemeNames;
        pPage->colorSchemeUsed = m_bColorSchemeUsed;
        return pPage;
      })) {
  AddPageBuiltWhenShown(CPageMPlotFonts::kTitle, [this] { return new CPageMPlotFonts(&m_general); });
  AddPageBuiltWhenShown(CPageMPlotLegend::kTitle, [this] { return new CPageMPlotLegend(&m_general); });
}

CPageBuiltWhenShown* CDlgMPlotCurvilinearSettings::AddPageBuiltWhenShown(
    const char* title, std::function<ui::CSmartPropertyPage*()> make) {
  // A page made after the dialog opened may need more room than the
  // pages made before it.
  auto* pPage = new CPageBuiltWhenShown(QString::fromUtf8(title), std::move(make), [this] {
    // Before the sheet is initialised there is nothing to grow.
    if (GetSheet().IsInitialized()) {
      GrowToFitPages();
    }
  });
  GetSheet().AddPage(pPage);
  return pPage;
}

CPageMPlotAxes& CDlgMPlotCurvilinearSettings::GetAxesPage() {
  // The cast holds because the builder given to this page in the constructor makes exactly this
  // type.
  return static_cast<CPageMPlotAxes&>(m_pAxesPage->GetBuiltPage());
}

CPageMPlotChannels& CDlgMPlotCurvilinearSettings::GetChannelsPage() {
  return static_cast<CPageMPlotChannels&>(m_pChannelsPage->GetBuiltPage());
}

void CDlgMPlotCurvilinearSettings::LoadCopies(const SPlotSettingsCopies& copies) {
  m_general.CopyValues(copies.general);
  m_rectangular = copies.rectangular.value_or(MPlotRectangularSettings());
  m_cartesian = copies.cartesian.value_or(MPlotCartesianSettings());
  m_curvilinear = copies.curvilinear.value_or(MPlotCurvilinearSettings());
  m_bHasSecondaryAxis = copies.bRightAxisShown;
  m_bXRangeFixable = copies.bNumericXAxis;
  m_asColorSchemeNames = copies.colorSchemeNames;
  m_bColorSchemeUsed = copies.bColorSchemeMarkers;
  SetRememberedPageKey(copies.placementName);
}

void CDlgMPlotCurvilinearSettings::SaveCopies(SPlotSettingsCopies& copies) const {
  // Works the same whether or not a page was built, as the pages write to the members and not to
  // the copies.
  copies.general.CopyValues(m_general);
  copies.rectangular = m_rectangular;
  copies.cartesian = m_cartesian;
  copies.curvilinear = m_curvilinear;
}

}  // namespace plotting
