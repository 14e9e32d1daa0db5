#pragma once
// A rose beside the legend column of check boxes, by which the user shows
// and hides its series. Only series in the rose's radial units can be
// switched: another unit would not fit the radial axis.

#include "plotting/plot_polar_rose.h"
#include "plotting/plot_with_legend.h"

namespace plotting {

class MPlotRoseWithLegend : public MPlotWithLegend {
 public:
  explicit MPlotRoseWithLegend(QWidget* pParent = nullptr);
  ~MPlotRoseWithLegend() override;

  // The window, the rose's tooltip and the first button states.
  bool Create(QWidget* pParent, const platform::SPixelRect& rect);

  // Flips series `index`, rescales the rose and redraws at once.
  void OnLegendButton(int index) override;
  MPlot& GetPlot() override { return m_rose; }
  // Button i is enabled when series i's units are the rose's radial units.
  void UpdateScrollButtons() override;

  MPlotRose& GetRose() { return m_rose; }

 protected:
  MPlotRose m_rose;
};

}  // namespace plotting
