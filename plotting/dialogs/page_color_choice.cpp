/*
 * Runs the colour dialog modally and leaves an accepted colour in the swatch, from which the
 * caller has to take it over into its settings.
 */
#include "plotting/dialogs/page_color_choice.h"

#include "plotting/dialogs/page_field_exchange.h"
#include "widgets/controls/color_controls.h"
#include "widgets/dialogs/smart_color_dialog.h"

namespace plotting {

bool ChooseSwatchColor(ui::CColorStatic& swatch, platform::ColorRef initial, QWidget* pParent) {
  ui::CSmartColorDialog dialog(kPlotColorSection, kPlotColorEntry, initial, pParent);
  if (dialog.DoModal() != ui::IDOK) {
    return false;
  }
  dialog.StoreCustomColors();
  swatch.SetBackgroundColor(dialog.GetColor());
  return true;
}

}  // namespace plotting
