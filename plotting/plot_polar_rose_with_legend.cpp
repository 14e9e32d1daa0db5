/*
 * Ties the legend's check boxes to the rose. A click flips one series, then the rose's radial
 * range, its layout and the button states are renewed in that order. Create and each click both
 * end in UpdateScrollButtons, so the buttons follow the current channels and radial units.
 */
#include "plotting/plot_polar_rose_with_legend.h"

#include <QCheckBox>

#include "platform/wait_cursor.h"

namespace plotting {

MPlotRoseWithLegend::MPlotRoseWithLegend(QWidget* pParent) : MPlotWithLegend(pParent) {}

MPlotRoseWithLegend::~MPlotRoseWithLegend() = default;

bool MPlotRoseWithLegend::Create(QWidget* pParent, const platform::SPixelRect& rect) {
  if (!MPlotWithLegend::Create(pParent, rect)) {
    return false;
  }
  m_rose.setToolTip(QStringLiteral("Right click to copy, export, or change properties"));
  UpdateScrollButtons();
  return true;
}

void MPlotRoseWithLegend::OnLegendButton(int index) {
  const platform::CWaitCursor wait;
  // An index outside the series flips nothing, yet the range, layout and repaint below still run.
  if (index >= 0 && static_cast<std::size_t>(index) < m_rose.GetSeriesCount()) {
    const std::size_t i = static_cast<std::size_t>(index);
    m_rose.SetSeriesShown(i, !m_rose.IsSeriesShown(i));
  }
  m_rose.RecomputeRadialRange();
  m_rose.RecalcLayout();
  m_rose.update();
  update();
  UpdateScrollButtons();
}

void MPlotRoseWithLegend::UpdateScrollButtons() {
  MPlotWithLegend::UpdateScrollButtons();
  const std::string& axisUnits = m_rose.GetPolarSettings().GetRadialUnitsText();
  const std::vector<CChannelPropertiesMPlotRose>& channels = m_rose.GetRoseSettings().m_channels;
  // Both counts bound the loop, since buttons and channels may differ in number.
  for (std::size_t i = 0; i < GetLegendButtonCount() && i < channels.size(); ++i) {
    GetLegendButton(i)->setEnabled(channels[i].GetUnitsText() == axisUnits);
  }
}

}  // namespace plotting
