#pragma once
// One quantity as twelve small plots, one per calendar month over the 24
// hours of the day, with an optional thirteenth for the whole year. The
// panel chooses as many columns as suit its shape, draws the title, the
// axis texts and a common legend itself, and applies a settings change
// made in any one plot to all of them.

#include <QWidget>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw_context.h"
#include "plotting/plot_curvilinear.h"

namespace ui {

class CDozenPlots : public QWidget, public plotting::MPlotCurvilinear::ICallbackMPlot {
 public:
  static constexpr std::size_t kMonths = 12;
  static constexpr std::size_t kPlots = kMonths + 1;  // the last is the year's
  static constexpr std::size_t kHours = 24;
  // 0 a column at the right, 1 a row at the bottom.
  enum ELegendLayout : int { LEGEND_COLUMN = 0, LEGEND_ROW = 1 };

  explicit CDozenPlots(QWidget* pParent = nullptr);
  ~CDozenPlots() override;

  // One line per plot, 24 hourly values each (plot 12 the year's); false,
  // and nothing added, without exactly 13 series.
  bool AddChannel(const std::vector<std::vector<float>>& series, platform::ColorRef color, const std::string& name,
                  const std::string& units);
  // Every plot's series and the legend's channels go; texts stay.
  void RemoveAllChannels();
  // Every plot takes its ranges and redraws; then the layout.
  void UpdatePlots();
  // "Jan" to "Dec" inside the months' plots, "Annual" in the year's.
  void SetCornerLabels();
  // Into every plot, each keeping its own texts; then UpdatePlots and the
  // corner labels.
  void ApplySettingsToAll(const plotting::CSettingsGroupMPlotCurvilinear& group);
  // The plot's settings into all, then the owner is told.
  void OnPlotSettingsChangedAt(int index) override;
  void SetOwnerCallback(std::function<void()> callback) { m_ownerCallback = std::move(callback); }

  // The plots' places for the current size.
  void RecalcLayout();
  // The title, the axis texts and the legend (the plots draw themselves).
  void DrawTexts(platform::CDrawContext& dc) const;
  // What DrawTexts leaves out because it does not fit.
  bool IsTitleShown() const;
  bool IsYAxisTextShown() const;

  plotting::MPlotCurvilinear& GetPlot(std::size_t i) { return *m_apPlots.at(i); }
  const plotting::MPlotCurvilinear& GetPlot(std::size_t i) const { return *m_apPlots.at(i); }
  std::size_t GetChannelCount() const { return m_asChannelNames.size(); }
  int GetColumnCount() const { return m_nColumns; }
  const platform::SPixelRect& GetPlotArea() const { return m_rcPlotArea; }
  // Empty with fewer than two channels.
  const platform::SPixelRect& GetLegendArea() const { return m_rcLegend; }

  std::string m_sTitle;
  std::string m_sTitleOverride;  // shown instead of the title when not empty
  std::string m_sXAxisLabel = "Hour";
  std::string m_sXUnits;
  std::string m_sYAxisLabel;
  std::string m_sYUnits;
  bool m_bShowYear = false;
  int m_nLegendLayout = LEGEND_COLUMN;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  // The plot area and the legend's size for the client rectangle.
  void MeasureAreas(platform::SPixelRect& client, int& legendWidth, int& legendHeight);
  bool HasLegend() const { return m_asChannelNames.size() >= 2; }
  std::string GetAxisText(const std::string& label, const std::string& units) const;
  const std::string& GetShownTitle() const { return m_sTitleOverride.empty() ? m_sTitle : m_sTitleOverride; }

  std::array<plotting::MPlotCurvilinear*, kPlots> m_apPlots{};  // children of the panel
  std::vector<std::string> m_asChannelNames;
  std::vector<platform::ColorRef> m_acrChannelColors;
  std::vector<int> m_anNameWidths;
  std::function<void()> m_ownerCallback;
  platform::SPixelRect m_rcPlotArea;
  platform::SPixelRect m_rcLegend;
  int m_nColumns = 1;
};

}  // namespace ui
