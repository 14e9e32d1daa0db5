/*
 * Holds the values of a plot's look and answers whether two looks differ. The constructor fills
 * the slider's list of font sizes by running SetPreset once per level. CopyValues and Differs work
 * on the same set of values and both pass over that list, so a value added to the record must be
 * added to both.
 */
#include "plotting/plot_settings.h"

namespace plotting {

void MPlotSettings::CFontSizeSetting::SetPreset(int level) {
  switch (level) {
    case 3:
      *this = CFontSizeSetting(11, 10, 10, 11, 9);
      break;
    case 2:
      *this = CFontSizeSetting(12, 11, 10, 12, 11);
      break;
    case 1:
      *this = CFontSizeSetting(13, 11, 10, 13, 11);
      break;
    // Level 0 gives the same sizes as a default-constructed CFontSizeSetting.
    case 0:
      *this = CFontSizeSetting(15, 13, 11, 14, 11);
      break;
    case -1:
      *this = CFontSizeSetting(16, 14, 12, 15, 12);
      break;
    case -2:
      *this = CFontSizeSetting(18, 17, 14, 17, 14);
      break;
    case -3:
      *this = CFontSizeSetting(21, 20, 17, 20, 17);
      break;
    default:
      break;
  }
}

bool MPlotSettings::CFontSizeSetting::operator==(const CFontSizeSetting& other) const {
  return m_nGraphTitle == other.m_nGraphTitle && m_nAxisTitles == other.m_nAxisTitles &&
         m_nAxisNumbers == other.m_nAxisNumbers && m_nLegendTitle == other.m_nLegendTitle &&
         m_nLegendText == other.m_nLegendText;
}

MPlotSettings::MPlotSettings() {
  m_fontPresets.reserve(7);
  // Counting down puts level L at index 3 - L: level 3 at index 0, level 0 at index 3, level -3 at
  // index 6.
  for (int level = 3; level >= -3; --level) {
    m_fontPresets.emplace_back().SetPreset(level);
  }
}

void MPlotSettings::CopyValues(const MPlotSettings& other) {
  m_crBackground = other.m_crBackground;
  m_fontSizes = other.m_fontSizes;
  m_legend = other.m_legend;
  m_nColorScheme = other.m_nColorScheme;
  m_bInvertedScheme = other.m_bInvertedScheme;
}

bool MPlotSettings::Differs(const MPlotSettings& other) const {
  return m_crBackground != other.m_crBackground || m_legend.m_bShown != other.m_legend.m_bShown ||
         m_legend.m_nMode != other.m_legend.m_nMode || m_legend.m_nPlacement != other.m_legend.m_nPlacement ||
         !(m_fontSizes == other.m_fontSizes) || m_nColorScheme != other.m_nColorScheme ||
         m_bInvertedScheme != other.m_bInvertedScheme;
}

}  // namespace plotting
