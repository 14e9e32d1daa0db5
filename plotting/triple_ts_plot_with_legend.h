#pragma once
// The panel inside the triple time-series plot: three time-series panes
// stacked over one time axis (upper, middle, lower) and the legend column at
// their right. Every channel goes into all three panes; the legend's boxes
// decide where it is drawn. The panel sizes the panes by how many channels
// each shows, keeps their time axes, marked ranges and flag marks in step,
// turns the legend's clicks into pane visibility, and tells the frame.
//
// The panes share one block of values, flag mark-ups and drawable steps.

#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "plotting/plot_time_series_common_data.h"
#include "plotting/settings_group_triple_time_series.h"
#include "plotting/triple_plot_legend.h"
#include "plotting/visibility_settings.h"

namespace ui {
class CGraphDataObject;
}

namespace plotting {

class CTripleTSPlotWithLegend : public QWidget,
                                public ITimeSeriesPlotOwner,
                                public CTriplePlotLegend::ICallbackTriplePlotLegend {
 public:
  static constexpr int kPanes = CTriplePlotLegend::kPanes;
  enum EPane : int { PANE_UPPER = 0, PANE_MIDDLE = 1, PANE_LOWER = 2 };

  // What the frame is told.
  class ICallbackTripleTSPlotWithLegend : public ITimeSeriesPlotOwner {
   public:
    // A channel became visible in at least one pane.
    virtual void OnSeriesShown(std::uint64_t channel) = 0;
    // A channel is about to leave the shown channels, hidden in every pane.
    virtual void OnSeriesHiding(std::uint64_t channel) = 0;
    virtual void OnSeriesHidden(std::uint64_t channel) = 0;
    // The panes were emptied before new data (the frame raises it).
    virtual void OnPanesCleared() = 0;
  };

  explicit CTripleTSPlotWithLegend(QWidget* pParent = nullptr);
  ~CTripleTSPlotWithLegend() override;

  // ---- Filling ----

  // The records' channels into the three panes, shown in the lower pane
  // as each record asks; stops at a record without a valid time grid. The
  // records' values (shared, never copied), chains and mark-up are moved
  // into the panes.
  void SetGraphData(ui::CGraphDataObject& graph);
  // The panes' drawing data, the flag entries and the legend after loading.
  void RefreshPlots();
  // The same for a new loading with the visibility settings applied, the
  // panes refreshed and laid out once.
  void RefreshPlots(const MPlotTripleTSVisibilitySettings& visibility);
  // Empties the panes, the block and the shown channels.
  void ClearPanes();

  // ---- Layout and view ----

  void RecalcLayout();
  // All three panes to the span around the first marked range (upper to
  // lower), else around the lower pane's view; true when all three
  // changed.
  bool ZoomToSpan(std::int64_t spanTicks);
  aeolyx_engine_lib::CDateRange GetMarkedRange() const;
  // Into one of the panes that show channels (lower, middle, upper), picked
  // by the random generator; the lower pane when none shows any.
  void SetMarkedRange(const aeolyx_engine_lib::CDateRange& range, std::int32_t& randomState);
  // (t - the lower pane's data start) over its scroll step.
  std::int64_t GetStepIndex(const aeolyx_engine_lib::SDateTime& t) const;

  // ---- Visibility ----

  void SetChannelVisible(int pane, std::uint64_t channel, bool shown, bool report);
  void OnChannelVisibilityChanged(std::uint64_t channel, bool shown, bool report);
  // The marks of the entry's flag on every channel of every pane.
  void SetFlagVisible(std::size_t entry, bool shown);
  MPlotTripleTSVisibilitySettings GetVisibilitySettings() const;
  // The flags and channels shown as the settings say, the panes refreshed
  // for them and laid out.
  void ApplyVisibilitySettings(const MPlotTripleTSVisibilitySettings& settings);
  CSettingsGroupTripleTimeSeriesPlot GetSettingsGroup() const;
  void SetChannelColours(const std::vector<platform::ColorRef>& colours);
  // Ignored unless both lists have one entry per range.
  void SetShadedRanges(const std::vector<aeolyx_engine_lib::CDateRange>& ranges,
                       const std::vector<platform::ColorRef>& colours);
  void AddAxisTitleForUnits(const std::string& units, const std::string& title);
  // A channel's boxes are enabled where its pane can show it, and none
  // under an unchecked heading; a category's box where all its channels
  // can be shown.
  void UpdateLegendButtons();
  // The lower pane's channel colours and display names into the legend.
  void UpdateLegendFromSettings();
  // One entry per flag name, in the order the names first appear.
  void RebuildFlagEntries();
  void BringSeriesToFront(const std::vector<std::uint64_t>& channels);
  // A copy of the mark-up becomes the channel's; the flag entries follow.
  void SetSeriesMarkup(std::uint64_t channel, const ui::CDataColumnMarkup& markup);

  // ---- State ----

  MPlotTimeSeriesWithCommonData& GetPane(int pane) { return *m_apPanes[pane]; }
  const MPlotTimeSeriesWithCommonData& GetPane(int pane) const { return *m_apPanes[pane]; }
  CTriplePlotLegend& GetLegend() { return m_legend; }
  const std::vector<std::uint64_t>& GetShownChannels() const { return m_aShownChannels; }
  std::size_t GetShownCount(int pane) const { return m_anShownCounts[pane]; }
  const std::vector<CTriplePlotLegend::SFlagEntry>& GetFlagEntries() const { return m_aFlagEntries; }
  std::size_t GetChannelCount() const { return m_apPanes[PANE_LOWER]->GetSeriesCount(); }
  // The shown counts read again from the panes.
  void ReadShownCounts();

  ICallbackTripleTSPlotWithLegend* m_pCallback = nullptr;  // not owned

  // ---- The panes' owner interface ----

  void OnPaneSettingsChanged() override;
  void OnTimeClicked(const aeolyx_engine_lib::SDateTime& stepStart) override;
  void OnMarkedRangeChanged() override;
  void OnZoomToMarkedRange() override;

  // ---- The legend's owner interface ----

  void OnChannelShownInPane(int pane, std::uint64_t channel, bool shown) override;
  void OnFlagEntryShown(int entry, bool shown) override;
  void OnLegendChanged() override;
  void OnChannelsShownInPane(int pane, const std::vector<std::uint64_t>& channels,
                             const std::vector<bool>& shown) override;
  void OnChannelsShownInAllPanes(const std::vector<std::uint64_t>& channels,
                                 const std::array<std::vector<bool>, kPanes>& shown) override;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  void SyncLegendShownLists();

  STimeSeriesCommonData m_data;
  std::array<MPlotTimeSeriesWithCommonData*, kPanes> m_apPanes{};  // children
  CTriplePlotLegend m_legend;
  std::vector<std::uint64_t> m_aShownChannels;
  std::array<std::size_t, kPanes> m_anShownCounts{};
  std::vector<CTriplePlotLegend::SFlagEntry> m_aFlagEntries;
};

}  // namespace plotting
