#pragma once
// The "Axes" page of the polar class-table plots' settings dialogs (stacked
// bars by sector and the polar surface): title, z and radial units, the
// axes' labels, the hole, the bar width, the colour scheme and the grid.

#include <memory>
#include <string>
#include <vector>

#include "plotting/dialogs/page_color_scheme_controls.h"
#include "plotting/dialogs/page_field_exchange.h"
#include "plotting/dialogs/page_polar_axis_controls.h"
#include "widgets/dialogs/smart_property_page.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace plotting {

class MPlotPolarSettings;
class MPlotSettings;
class MPlotSurfaceSettings;

class CPageMPlotPolarSurfaceAxes : public ui::CSmartPropertyPage {
 public:
  enum EKind {
    // Radial units into the default text; with the fill factor.
    STACKED_BARS,
    // Radial units into the user text; no fill factor.
    POLAR_SURFACE,
  };

  // The records belong to the dialog and outlive the page.
  CPageMPlotPolarSurfaceAxes(EKind eKind, MPlotSettings* pGeneral, MPlotPolarSettings* pPolar,
                             MPlotSurfaceSettings* pSurface);
  ~CPageMPlotPolarSurfaceAxes() override;

  int GetHelpContextID() const override { return m_eKind == STACKED_BARS ? 720 : 721; }
  bool OnKillActive() override;

  bool DoDataExchange(bool bSave);

  // Filled by the dialog before the page is shown, in scheme order.
  std::vector<std::string> colorSchemeNames;

 protected:
  bool OnInitDialog() override;

 private:
  void OnShowGridClicked();
  void ChooseGridColor();

  EKind m_eKind;
  MPlotSettings* m_pGeneral;
  MPlotPolarSettings* m_pPolar;
  MPlotSurfaceSettings* m_pSurface;

  std::unique_ptr<CTextPairField> m_pTitle;
  QLineEdit* m_pZUnits;
  QLineEdit* m_pRadialUnits;
  SPolarAxisControls m_axis;
  QLabel* m_pFillFactorLabel;
  QLineEdit* m_pFillFactor;
  SColorSchemeControls m_display;
};

}  // namespace plotting
