#pragma once
// A rose: series holding one value per direction sector (frequency, mean
// speed, turbulence and the like by sector) over the polar frame, each
// drawn as markers, a line, a filled area or bars by its display record.
// Only shown series take part in the radial range; bar series share each
// sector side by side, and lines and markers lie over areas and bars.

#include <cstddef>
#include <string>
#include <vector>

#include "plotting/plot_polar.h"
#include "plotting/plot_polar_rose_settings.h"
#include "plotting/visibility_settings.h"

namespace plotting {

// One series: a value per sector, sector i of n centred on i * 360 / n.
class MPlotRoseData {
 public:
  MPlotRoseData() = default;
  MPlotRoseData(const MPlotRoseData&) = default;
  MPlotRoseData& operator=(const MPlotRoseData&) = default;
  virtual ~MPlotRoseData() = default;

  std::vector<float> m_values;
  // Over the values that are not missing; 0 and 1 without any.
  float m_fMinimum = 0.0f;
  float m_fMaximum = 1.0f;
  bool m_bShown = false;
  bool m_bHasData = false;
};

class MPlotRoseDataArray {
 public:
  MPlotRoseDataArray() = default;
  MPlotRoseDataArray(const MPlotRoseDataArray&) = default;
  MPlotRoseDataArray& operator=(const MPlotRoseDataArray&) = default;
  virtual ~MPlotRoseDataArray() = default;

  void Add(const MPlotRoseData& series) { m_series.push_back(series); }
  // Over the shown series with data; 0 and 1 without any.
  float GetMinimum() const;
  float GetMaximum() const;

  std::vector<MPlotRoseData> m_series;
};

class MPlotRose : public MPlotPolar {
 public:
  explicit MPlotRose(QWidget* pParent = nullptr);
  ~MPlotRose() override;

  // ---- MPlot and MPlotPolar ----

  // Line widths scaled by the record's factor while rendering.
  void RenderWithSettings(platform::CDrawContext& dc, const MPlotExportSettings& settings) override;
  bool HasLineWidthOption() const override { return true; }
  // One table per sector count, of the shown series.
  bool ExportDataToTextFile(const std::string& path) override;
  bool ShowSettingsDialog() override { return EditSettingsInDialog(); }
  void GetLegendEntries(std::vector<CLegendEntry>& entries, std::vector<int>& listed) const override;
  void GetSettingsCopies(SPlotSettingsCopies& copies) const override;
  void ApplySettingsCopies(const SPlotSettingsCopies& copies) override;
  float GetRadialMinimum() const override { return m_data.GetMinimum(); }
  float GetRadialMaximum() const override { return m_data.GetMaximum(); }
  void DrawPolarData(platform::CDrawContext& dc) override;

  // ---- Series ----

  // A line series in the colour, carrying the rose's radial units.
  void AddSeries(const std::vector<float>& values, platform::ColorRef color, const std::string& name, bool show);
  void AddData(const std::vector<float>& values, const CChannelPropertiesMPlotRose& channel, bool show);
  void ClearData();
  // Callers recompute the range and redraw.
  void SetSeriesShown(std::size_t index, bool shown);
  bool IsSeriesShown(std::size_t index) const { return m_data.m_series[index].m_bShown; }
  std::size_t GetSeriesCount() const { return m_data.m_series.size(); }
  const MPlotRoseDataArray& GetData() const { return m_data; }
  const std::vector<std::size_t>& GetShownOrder() const { return m_shownOrder; }

  // ---- Looks across rebuilds ----

  MPlotRoseSettings& GetRoseSettings() { return m_roseSettings; }
  const MPlotRoseSettings& GetRoseSettings() const { return m_roseSettings; }
  // The records saved before a rebuild onto the new series.
  void SetRoseSettings(const MPlotRoseSettings& saved) { m_roseSettings.TakeStylesFrom(saved); }
  // Shown switches by display name; the later of two namesakes wins.
  MPlotVisibilitySettings GetVisibilitySettings() const;
  // Series whose display name has an entry take its switch.
  void ApplyVisibilitySettings(const MPlotVisibilitySettings& visibility);

 protected:
  void DrawSeries(platform::CDrawContext& dc, std::size_t index, int barIndex, int barCount);

  MPlotRoseDataArray m_data;
  MPlotRoseSettings m_roseSettings;
  std::vector<std::size_t> m_shownOrder;
};

}  // namespace plotting
