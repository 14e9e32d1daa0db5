#pragma once
// The settings dialog of polar scatter plots: title and units, the radial
// range and labels, the hole and the points' colour, over a copy of the
// plot's polar record.

#include <memory>

#include "plotting/dialogs/page_field_exchange.h"
#include "plotting/dialogs/page_polar_axis_controls.h"
#include "plotting/plot_polar_settings.h"
#include "widgets/dialogs/smart_dialog.h"

namespace ui {
class CColorStatic;
}

namespace plotting {

struct SPlotSettingsCopies;

class CDlgMPlotPolarScatterplotSettings : public ui::CSmartDialog {
 public:
  explicit CDlgMPlotPolarScatterplotSettings(QWidget* pParent);
  ~CDlgMPlotPolarScatterplotSettings() override;

  void LoadCopies(const SPlotSettingsCopies& copies);
  void SaveCopies(SPlotSettingsCopies& copies) const;

  // Stays open while a field does not parse.
  void accept() override;

  bool DoDataExchange(bool bSave);

  MPlotPolarSettings m_polar;
  platform::ColorRef m_crPoints = 0;

 protected:
  bool OnInitDialog() override;

 private:
  void OnFixClicked();
  void ChooseColor();

  std::unique_ptr<CTextPairField> m_pTitle;
  std::unique_ptr<CTextPairField> m_pUnits;
  SPolarAxisControls m_axis;
  ui::CColorStatic* m_pColor;
};

}  // namespace plotting
