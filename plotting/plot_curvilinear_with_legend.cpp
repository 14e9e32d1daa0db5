/*
 * Joins the plot to its column of check boxes: a click toggles a series, recomputes axes and
 * layout, repaints both and then updates which boxes may be used.
 */
#include "plotting/plot_curvilinear_with_legend.h"

#include <QCheckBox>

#include "platform/wait_cursor.h"

namespace plotting {

MPlotCurvilinearWithLegend::MPlotCurvilinearWithLegend(QWidget* pParent) : MPlotWithLegend(pParent) {
  m_plot.SetDoubleBuffered(true);
  m_plot.GetSettings().m_legend.m_nMode = MPlotSettings::LEGEND_ONLY_ON_EXPORT;
  m_plot.SetAutoAxisTitles(true);
  m_plot.m_pCallback = this;
}

MPlotCurvilinearWithLegend::~MPlotCurvilinearWithLegend() = default;

void MPlotCurvilinearWithLegend::OnLegendButton(int index) {
  const platform::CWaitCursor wait;
  // An index outside the series toggles nothing, but the plot is still laid out and repainted.
  if (index >= 0 && static_cast<std::size_t>(index) < m_plot.GetSeriesCount()) {
    const std::size_t i = static_cast<std::size_t>(index);
    m_plot.SetSeriesVisible(i, !m_plot.GetSeries()[i].bShown);
  }
  // The order matters: ranges give the ticks, their labels are measured next, and the layout needs
  // those sizes.
  m_plot.CalcYRangeAndTicks();
  m_plot.CalcRightAxisRange();
  m_plot.MeasureTickLabels();
  m_plot.RecalcLayout();
  m_plot.Refresh();
  m_plot.update();
  update();
  UpdateScrollButtons();
}

void MPlotCurvilinearWithLegend::UpdateScrollButtons() {
  MPlotWithLegend::UpdateScrollButtons();
  for (std::size_t i = 0; i < GetLegendButtonCount(); ++i) {
    GetLegendButton(i)->setEnabled(m_plot.CanShowSeries(i));
  }
}

void MPlotCurvilinearWithLegend::OnPlotSettingsChanged() {
  update();
  m_plot.update();
}

}  // namespace plotting
