#pragma once
// The settings dialog of curvilinear plots: axes, channels, fonts and
// legend pages over copies of the plot's settings parts. Each page is made
// when its tab is first chosen; OK applies what the pages shown saved.

#include <functional>
#include <string>
#include <vector>

#include "plotting/cartesian_settings.h"
#include "plotting/curvilinear_settings.h"
#include "plotting/dialogs/dlg_plot_settings.h"
#include "plotting/plot_settings.h"
#include "plotting/rectangular_settings.h"

namespace ui {
class CSmartPropertyPage;
}

namespace plotting {

class CPageBuiltWhenShown;
class CPageMPlotAxes;
class CPageMPlotChannels;
struct SPlotSettingsCopies;

class CDlgMPlotCurvilinearSettings : public CDlgMPlotSettings {
 public:
  explicit CDlgMPlotCurvilinearSettings(QWidget* pParent);

  // The plot's parts and what the pages offer.
  void LoadCopies(const SPlotSettingsCopies& copies);
  // The edited parts back into the copies, after OK.
  void SaveCopies(SPlotSettingsCopies& copies) const;

  // The pages, made now if their tabs were not chosen yet.
  CPageMPlotAxes& GetAxesPage();
  CPageMPlotChannels& GetChannelsPage();

  MPlotSettings m_general;
  MPlotRectangularSettings m_rectangular;
  MPlotCartesianSettings m_cartesian;
  MPlotCurvilinearSettings m_curvilinear;

 private:
  // A page of the sheet made by `make` when first shown.
  CPageBuiltWhenShown* AddPageBuiltWhenShown(const char* title, std::function<ui::CSmartPropertyPage*()> make);

  // What the pages offer, handed to each page as it is made.
  bool m_bHasSecondaryAxis = false;
  bool m_bXRangeFixable = false;
  std::vector<std::string> m_asColorSchemeNames;
  bool m_bColorSchemeUsed = false;

  // Owned by the sheet.
  CPageBuiltWhenShown* m_pAxesPage;
  CPageBuiltWhenShown* m_pChannelsPage;
};

}  // namespace plotting
