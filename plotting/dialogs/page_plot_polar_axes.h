#pragma once
// The "Axes" page of the hodograph's and the rose's settings dialogs:
// title and radial units, the radial range, which axes are labelled, the
// hole and (roses) the bars' fill factor.

#include <memory>

#include "plotting/dialogs/page_field_exchange.h"
#include "plotting/dialogs/page_polar_axis_controls.h"
#include "widgets/dialogs/smart_property_page.h"

class QCheckBox;
class QLineEdit;

namespace plotting {

class MPlotPolarSettings;

class CPageMPlotPolarAxes : public ui::CSmartPropertyPage {
 public:
  enum EKind {
    // The units edit writes the default units on every save.
    HODOGRAPH,
    // The units are a text pair; with the fill factor.
    ROSE,
  };

  // The record belongs to the dialog and outlives the page.
  CPageMPlotPolarAxes(EKind eKind, MPlotPolarSettings* pPolar);
  ~CPageMPlotPolarAxes() override;

  int GetHelpContextID() const override { return GetTemplateID(); }
  bool OnKillActive() override;

  // Both fix flags and both limits are written on every save.
  bool DoDataExchange(bool bSave);

 protected:
  bool OnInitDialog() override;

 private:
  void OnFixClicked();

  EKind m_eKind;
  MPlotPolarSettings* m_pPolar;
  std::unique_ptr<CTextPairField> m_pTitle;
  QLineEdit* m_pUnits;
  std::unique_ptr<CTextPairField> m_pUnitsPair;  // roses only
  SPolarAxisControls m_axis;
  QLineEdit* m_pFillFactor = nullptr;  // roses only
};

}  // namespace plotting
