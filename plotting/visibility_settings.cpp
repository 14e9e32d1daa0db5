/*
 * Looks up a label's visibility without adding an entry for it.
 */
#include "plotting/visibility_settings.h"

namespace plotting {

bool MPlotVisibilitySettings::IsShown(const std::string& label) const {
  const auto it = m_shown.find(label);
  return it != m_shown.end() && it->second;
}

}  // namespace plotting
