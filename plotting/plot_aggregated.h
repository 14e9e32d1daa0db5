#pragma once
// Several complete plots side by side in one window under one title and
// one legend: the roses of the wind-rose window, the ratio plots of the
// tower-distortion window, the fits of the long-term pages. The sub-plots
// fill a grid of cells as large as the window allows; the selected
// sub-plot gives the common legend and, in the variants, the scale and the
// settings the others follow. Only sub-plots that have a window are drawn.

#include <memory>
#include <string>
#include <vector>

#include "plotting/plot.h"

namespace plotting {

class MPlotAggregatedPlot : public MPlot {
 public:
  explicit MPlotAggregatedPlot(QWidget* pParent = nullptr);
  ~MPlotAggregatedPlot() override;

  // ---- MPlot ----

  // The user's title when typed, else the owner's.
  std::string GetTitle() const override;
  // The sub-plots' sizes first, then the own.
  void UpdatePlotSize() override;
  // Without the common title unless the record shows it; every sub-plot
  // renders with the record at its cell's size, with its own title and
  // without its own legend.
  void RenderWithSettings(platform::CDrawContext& dc, const MPlotExportSettings& settings) override;
  void Render(platform::CDrawContext& dc) override;
  void Draw(platform::CDrawContext& dc) override;
  bool CanLabelRadialAxis() const override { return true; }
  bool CanLabelAngularAxis() const override { return true; }
  bool HasLineWidthOption() const override { return true; }
  bool CanShowTitle() const override { return true; }
  void FillPlotArea(platform::CDrawContext& dc) override;
  void UpdateLayout() override { RecalcLayout(); }
  // The title band, the legend band and the grid of cells.
  void RecalcLayout() override;
  void LoadSettings() override {}
  void SaveSettings() override {}
  bool ExportDataToTextFile(const std::string&) override { return false; }

  // ---- Sub-plots ----

  // n entries, new ones empty; the first is selected.
  void SetSubPlotCount(int n);
  // Its own legend off; the first one added is selected.
  void AddSubPlot(std::shared_ptr<MPlot> pPlot);
  void SetSubPlot(int i, std::shared_ptr<MPlot> pPlot, bool bSelect);
  // Exactly these sub-plots, the first selected.
  void ReplaceSubPlots(const std::vector<std::shared_ptr<MPlot>>& plots);
  const std::vector<std::shared_ptr<MPlot>>& GetSubPlots() const { return m_subPlots; }
  int GetSelected() const { return m_nSelected; }
  MPlot* GetSelectedPlot() const;

  void SetTitleText(const std::string& title) { m_strTitle = title; }
  void SetTitleOverride(const std::string& title) { m_strTitleOverride = title; }
  const std::vector<platform::SPixelRect>& GetSubPlotRects() const { return m_subPlotRects; }
  const platform::SPixelRect& GetTitleRect() const { return m_rcTitle; }
  const platform::SPixelRect& GetLegendBand() const { return m_rcLegendBand; }

  void DrawTitle(platform::CDrawContext& dc);

 protected:
  // The selected sub-plot's legend size as the common legend shows it.
  platform::SDrawSize MeasureCommonLegend() const;
  // The appearance of the selected sub-plot becomes this plot's.
  void TakeAppearanceOf(const MPlot& plot) { m_settings.CopyValues(plot.GetSettings()); }

  std::vector<std::shared_ptr<MPlot>> m_subPlots;
  int m_nSelected = -1;
  std::string m_strTitle;
  std::string m_strTitleOverride;
  std::vector<platform::SPixelRect> m_subPlotRects;
  platform::SPixelRect m_rcTitle;
  platform::SPixelRect m_rcLegendBand;
  bool m_bRenderingWithSettings = false;
  // The running RenderWithSettings' record, for the sub-plots.
  MPlotExportSettings m_exportSettings;
};

}  // namespace plotting
