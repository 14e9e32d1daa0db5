/*
 * Resets everything to its defaults, carrying only the two options across.
 */
#include "ui/flags/flag_manually_window_settings.h"

namespace ui {

void CFlagManuallyWindowSettings::ForgetWorkbook() {
  CFlagManuallyWindowSettings options;
  options.m_nColorMode = m_nColorMode;
  options.m_bFocusOnDataset = m_bFocusOnDataset;
  *this = options;
}

}  // namespace ui
