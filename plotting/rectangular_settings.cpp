/*
 * Copies settings from one plot to another and picks, for each text, the layer that is shown.
 */
#include "plotting/rectangular_settings.h"

namespace plotting {

void MPlotRectangularSettings::CopyFrom(const MPlotRectangularSettings& source, bool userTextsOnly) {
  for (int i = 0; i < kRectangularTextCount; ++i) {
    if (!userTextsOnly) {
      m_astrDefaultTexts[i] = source.m_astrDefaultTexts[i];
    }
    m_astrUserTexts[i] = source.m_astrUserTexts[i];
  }
  xAxis = source.xAxis;
  yAxis = source.yAxis;
  transparentPlotArea = source.transparentPlotArea;
  showOneToOneLine = source.showOneToOneLine;
  m_nPageOption = source.m_nPageOption;
}

const std::string& MPlotRectangularSettings::GetText(int index) const {
  // Static, so that the reference returned for an index such as -1 or 10 stays valid after the
  // call.
  static const std::string kEmpty;
  if (index < 0 || index >= kRectangularTextCount) {
    return kEmpty;
  }
  return m_astrUserTexts[index].empty() ? m_astrDefaultTexts[index] : m_astrUserTexts[index];
}

}  // namespace plotting
