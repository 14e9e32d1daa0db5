#pragma once
// The "Axes" page of the day-by-hour colour map's settings dialog: title,
// axis labels, the colour scale's units, the colour scheme and the
// direction of the hour axis.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "plotting/dialogs/page_color_scheme_controls.h"
#include "plotting/dialogs/page_field_exchange.h"
#include "widgets/dialogs/smart_property_page.h"

class QCheckBox;
class QLineEdit;

namespace plotting {

class MPlotDMapSettings;
class MPlotRectangularSettings;
class MPlotSettings;

class CPageMPlotDMapAxes : public ui::CSmartPropertyPage {
 public:
  // The records belong to the dialog and outlive the page.
  CPageMPlotDMapAxes(MPlotSettings* pGeneral, MPlotRectangularSettings* pRectangular, MPlotDMapSettings* pDMap);
  ~CPageMPlotDMapAxes() override;

  int GetHelpContextID() const override { return 717; }
  bool OnKillActive() override;

  bool DoDataExchange(bool bSave);

  // Filled by the dialog before the page is shown, in scheme order.
  std::vector<std::string> colorSchemeNames;

 protected:
  bool OnInitDialog() override;

 private:
  MPlotSettings* m_pGeneral;
  MPlotRectangularSettings* m_pRectangular;
  MPlotDMapSettings* m_pDMap;

  std::array<std::unique_ptr<CTextPairField>, 3> m_apTexts;
  QLineEdit* m_pUnits;
  SColorSchemeControls m_display;
  QCheckBox* m_pInvertYAxis;
};

}  // namespace plotting
