#pragma once
// The "Axes" page of the surface plot settings dialog: title and axis
// texts, the z units, both axes' ranges, the colour scheme and the grid.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "plotting/dialogs/page_axis_range.h"
#include "plotting/dialogs/page_color_scheme_controls.h"
#include "plotting/dialogs/page_field_exchange.h"
#include "widgets/dialogs/smart_property_page.h"

class QCheckBox;
class QLineEdit;

namespace plotting {

class MPlotRectangularSettings;
class MPlotSettings;
class MPlotSurfaceSettings;

class CPageMPlotSurfaceAxes : public ui::CSmartPropertyPage {
 public:
  // The records belong to the dialog and outlive the page.
  CPageMPlotSurfaceAxes(MPlotSettings* pGeneral, MPlotRectangularSettings* pRectangular,
                        MPlotSurfaceSettings* pSurface);
  ~CPageMPlotSurfaceAxes() override;

  int GetHelpContextID() const override { return 724; }
  bool OnKillActive() override;

  bool DoDataExchange(bool bSave);
  void UpdateControlStates();

  // Filled by the dialog before the page is shown, in scheme order.
  std::vector<std::string> colorSchemeNames;

 protected:
  bool OnInitDialog() override;

 private:
  void OnCheckBoxClicked();
  void ChooseGridColor();

  MPlotSettings* m_pGeneral;
  MPlotRectangularSettings* m_pRectangular;
  MPlotSurfaceSettings* m_pSurface;

  std::array<std::unique_ptr<CTextPairField>, 5> m_apTexts;
  QLineEdit* m_pZUnits;
  SAxisRangeControls m_x;
  SAxisRangeControls m_y;
  SColorSchemeControls m_display;
};

}  // namespace plotting
