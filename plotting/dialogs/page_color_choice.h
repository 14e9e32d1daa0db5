#pragma once
// The colour buttons of the plot pages and dialogs: the program's colour
// dialog over the plot pages' shared custom colours.

#include "platform/draw_context.h"

class QWidget;

namespace ui {
class CColorStatic;
}

namespace plotting {

// Asks for a colour starting from `initial`; on OK stores the custom
// colours, shows the colour in the swatch and returns true. Cancel
// changes nothing.
bool ChooseSwatchColor(ui::CColorStatic& swatch, platform::ColorRef initial, QWidget* pParent);

}  // namespace plotting
