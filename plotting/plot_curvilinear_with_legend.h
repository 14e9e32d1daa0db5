#pragma once
// The window most line, marker and bar graphs are built on: a curvilinear
// plot beside the legend column of check boxes. The plot's own legend is
// drawn only in its images and copies (the column stands in for it on the
// screen), it paints double-buffered and titles its axes from the shown
// series. A change made in the plot's settings dialog repaints the whole
// window, column included.

#include "plotting/plot_curvilinear.h"
#include "plotting/plot_with_legend.h"

namespace plotting {

class MPlotCurvilinearWithLegend : public MPlotWithLegend, public MPlotCurvilinear::ICallbackMPlot {
 public:
  explicit MPlotCurvilinearWithLegend(QWidget* pParent = nullptr);
  ~MPlotCurvilinearWithLegend() override;

  // Shows or hides series `index` and lays the plot out again.
  void OnLegendButton(int index) override;
  MPlot& GetPlot() override { return m_plot; }
  // A check box is enabled only when its series can be shown beside the
  // shown ones (without a third kind of units).
  void UpdateScrollButtons() override;
  void OnPlotSettingsChanged() override;

  MPlotCurvilinear& GetCurvilinearPlot() { return m_plot; }

 protected:
  MPlotCurvilinear m_plot;
};

}  // namespace plotting
