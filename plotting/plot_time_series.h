#pragma once
// The curvilinear plot whose x axis is time. Each series is a run of
// equally spaced values on its own time grid (reference date and step);
// all share one time axis. The plot keeps the data range (the aligned
// extent of every series) and the view range (the visible span), zooms and
// scrolls the view inside the data, and keeps for each series the window
// of time steps in view. The x coordinate of the underlying plot is the
// place inside the view, 0 at its start and 1 at its end, so the Cartesian
// and rectangular machinery works on a fixed x range.
//
// Times are 100-ns ticks; steps, intervals and durations given to or kept
// by the plot are microseconds unless a name says ticks.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_context.h"
#include "plotting/graph_tooltip.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/settings_groups.h"
#include "widgets/utilities/data_column_markup.h"

namespace plotting {

// What an owner (a report or a window's graph) hands over for one data
// column.
// A run of consecutive time steps of one series to be highlighted.
struct SSelectionHighlightRun {
  std::int64_t nSeries = 0;
  std::int32_t nFirst = 0;
  std::int32_t nCount = 0;
};

struct STimeSeriesDescriptor {
  std::string m_sName;
  // 0: use m_sUnits; else the unit whose symbol the preferences give.
  std::int32_t m_iUnitsCode = 0;
  std::string m_sUnits;
  platform::ColorRef m_crColor = 0;
  // The column's time steps that hold data.
  aeolyx_engine_lib::CSegmentChain m_chain;
  // One per time step; -999999 is a missing value.
  std::vector<float> m_afValues;
  aeolyx_engine_lib::CTimeContext m_timeContext;
  bool m_bShown = true;
};

// What the owner of a time-series plot (the triple plot) is told of.
class ITimeSeriesPlotOwner {
 public:
  virtual ~ITimeSeriesPlotOwner() = default;
  // The settings dialog ended with OK.
  virtual void OnPaneSettingsChanged() = 0;
  // A click without a drag, at the start of the step under the pointer.
  virtual void OnTimeClicked(const aeolyx_engine_lib::SDateTime& stepStart) = 0;
  // The selected span changed or was cancelled.
  virtual void OnMarkedRangeChanged() = 0;
  // A dragged span ended and is to be zoomed to.
  virtual void OnZoomToMarkedRange() = 0;
};

class MPlotTimeSeries : public MPlotCurvilinear {
 public:
  explicit MPlotTimeSeries(QWidget* pParent = nullptr);
  ~MPlotTimeSeries() override;

  // ---- Virtual operations introduced here ----

  // The highlighted date ranges behind the data, when they are shown.
  virtual void DrawDateRangeBands(platform::CDrawContext& dc);
  // The part of range k in the view, at least 4 pixels wide; nothing for a
  // range outside the view.
  virtual void DrawDateRangeBand(platform::CDrawContext& dc, std::size_t k);
  // The runs of the selection highlight list, each over a thick pale
  // yellow line beneath its series' line.
  virtual void DrawSelectionHighlight(platform::CDrawContext& dc);
  // A pin at every marked time step in view of each shown series, fanned
  // out when several entries mark one step.
  virtual void DrawColumnMarkup(platform::CDrawContext& dc);

  // The shown series over the view as tab-separated text with one date and
  // time column (the start of each step): one table when they share a
  // time grid, else one block per series. Both answer true.
  virtual bool WriteDataTextCommonGrid(std::ostream& out) const;
  virtual bool WriteDataTextPerSeries(std::ostream& out) const;
  // The table on a shared grid, else the blocks.
  bool WriteTimeSeriesText(std::ostream& out) const;
  // The plot's mark-up list is not empty.
  virtual bool HasColumnMarkup() const;
  // The mark-up of series i; null when i is past the list.
  virtual ui::CDataColumnMarkup* GetColumnMarkup(std::size_t i);
  virtual const ui::CDataColumnMarkup* GetColumnMarkupConst(std::size_t i) const;
  // The time steps of series i that hold data (no range check).
  virtual const aeolyx_engine_lib::CSegmentChain& GetSeriesSegmentChain(std::size_t i) const;

  // ---- Series ----

  // Adds the descriptors in order and recomputes the time ranges; stops at
  // the first one without a valid reference date or with a step below
  // 1 microsecond (those before it stay, the ranges are not recomputed).
  void AddTimeSeries(const std::vector<STimeSeriesDescriptor>& descriptors);
  // One line series of n values with the given y range on its time grid;
  // its values are in the y-value lists already.
  void AddSeriesWithTimeContext(float min, float max, std::int64_t n, const aeolyx_engine_lib::CTimeContext& context,
                                platform::ColorRef color, const std::string& name, const std::string& units,
                                bool shown);
  // The steps, the data range and, the first time after the series
  // changed, the view.
  void UpdateTimeRanges();
  // The mark-ups of the series, one per series index.
  std::vector<ui::CDataColumnMarkup>& GetColumnMarkups() { return m_aColumnMarkups; }
  // Shows or hides, on every series, the mark-up entries of that exact
  // label.
  void ShowColumnMarkup(const std::string& label, bool shown);
  // The range becomes the only highlighted one, in pale yellow, and the
  // bands are shown.
  void HighlightDateRange(const aeolyx_engine_lib::CDateRange& range);

  // ---- View ----

  // The range, narrowed to the data range (the whole data range when they
  // do not overlap), becomes the view; false when it is the view already.
  bool SetViewRange(const aeolyx_engine_lib::CDateRange& range);
  // A view of `durationTicks`, from the data start or centred on `around`,
  // kept inside the data and aligned to seconds, minutes or hours by its
  // length.
  bool ZoomToDuration(std::int64_t durationTicks, bool fromDataStart, const aeolyx_engine_lib::CDateRange& around);
  // One step beyond each edge of the view.
  std::int64_t GetFirstIndexInView(std::size_t i) const;
  std::int64_t GetLastIndexInView(std::size_t i) const;
  void UpdateIndicesInView();
  bool CanZoomIn() const;
  bool CanZoomOut() const;

  // ---- Time mapping ----

  // The end of time step j of series i.
  aeolyx_engine_lib::SDateTime GetStepEndTime(std::size_t i, std::int64_t j) const;
  // The start of the step of series 0 that holds the time.
  aeolyx_engine_lib::SDateTime GetTimeStepStart(const aeolyx_engine_lib::SDateTime& t) const;
  // Between times and places in the view (0 start, 1 end).
  float TimeToX(const aeolyx_engine_lib::SDateTime& t) const;
  aeolyx_engine_lib::SDateTime XToTime(float x) const;
  // The view, the data range, the selection and every highlighted range
  // re-expressed in the zone of t, each keeping its instant and length.
  void ConvertRangesToTimeZoneOf(const aeolyx_engine_lib::SDateTime& t);

  // ---- Scrolling ----

  std::int64_t GetScrollStepCount() const;
  std::int64_t GetScrollPosition() const;
  void SetScrollPosition(std::int64_t position);
  // Keeps the view's length and stays inside the data.
  void SetViewStart(const aeolyx_engine_lib::SDateTime& start);
  // By the page step with page scrolling on, else by the scroll step.
  void ScrollForward();
  void ScrollBack();
  // By the view's length.
  void PageBack();

  // ---- Settings ----

  CSettingsGroupTimeSeriesPlot GetTimeSeriesSettingsGroup() const;
  // With keepPlotTexts the plot keeps its own default axis titles and
  // units; then OnSettingsChanged and Refresh.
  void ApplyTimeSeriesSettingsGroup(const CSettingsGroupTimeSeriesPlot& group, bool keepPlotTexts);

  // ---- State ----

  const aeolyx_engine_lib::CDateRange& GetViewRange() const { return m_drView; }
  const aeolyx_engine_lib::CDateRange& GetDataRange() const { return m_drData; }
  bool HasMixedTimeZones() const { return m_bMixedTimeZones; }
  std::int64_t GetLargestTimeStep() const { return m_iLargestTimeStep; }
  std::int64_t GetSmallestTimeStep() const { return m_iSmallestTimeStep; }
  std::int64_t GetZoomInLimit() const { return m_iZoomInLimit; }
  std::int64_t GetMinorTickInterval() const { return m_iMinorTickInterval; }
  std::int64_t GetScrollStep() const { return m_iScrollStep; }
  std::int64_t GetPageStep() const { return m_iPageStep; }
  MPlotTimeSeriesSettings& GetTimeSeriesSettings() { return m_tsSettings; }

  // Length of the first view after new data; below 1 the whole data
  // range.
  std::int64_t m_iInitialViewDuration = -86'400'000'000;
  // Scrolling moves by the page step.
  bool m_bPageScrolling = false;
  // Bands drawn behind the data, each with its colour.
  std::vector<aeolyx_engine_lib::CDateRange> m_aHighlightedRanges;
  std::vector<platform::ColorRef> m_aHighlightColors;
  bool m_bShowDateRangeBands = false;
  // Month and day labels of the time axis carry the year.
  bool m_bAxisDivisionWithYear = true;
  // The dragged time span.
  aeolyx_engine_lib::CDateRange m_drSelection;
  ITimeSeriesPlotOwner* m_pOwner = nullptr;  // not owned
  // Labelled pixel places an owner fills: a press near either point of one
  // shows its text in the tooltip.
  std::vector<SGraphToolTipMark> m_aToolTipSegments;
  // Runs an owner fills for DrawSelectionHighlight.
  std::vector<SSelectionHighlightRun> m_aSelectionHighlights;
  // A dragged span goes to the owner at button-up instead of staying.
  bool m_bReportSelection = true;
  // The selection is mirrored on the linked plots.
  bool m_bLinkSelection = true;
  // The selection snaps to the minor interval, and no drag starts in a
  // view no longer than the smallest step.
  bool m_bSnapSelection = true;

  // ---- Overrides ----

  void RemoveAllSeries() override;
  void GetXAxisRange(float& min, float& max) const override;
  // Step lines at the end of their step, every other style at its centre.
  float GetXValue(std::size_t series, std::size_t j) const override;
  // With mark-up only the indices in the series' segment chain count.
  bool GetSeriesYRange(std::size_t series, std::int64_t first, std::int64_t count, float& min,
                       float& max) const override;
  // The divisions and labels of the time axis for the view.
  void CalcXTicks() override;
  void DrawBackgroundMarks(platform::CDrawContext& dc) override;
  // Bars and areas as any curvilinear plot; lines, step lines and markers
  // over each series' segment chain, leaving gaps for missing values and
  // between segments, and reducing the steps of one pixel column to one
  // stroke; then the mark-up pins.
  void DrawSeries(platform::CDrawContext& dc) override;
  // The y axes follow the data in view when recalcAxes is set.
  void UpdateRanges(bool recalcAxes) override;
  // The ranges and layout; a temperature axis gets a line at 0 degrees.
  void Refresh() override;
  // False when the file cannot be made or written.
  bool ExportDataToTextFile(const std::string& path) override;
  // The series, then one pin entry per mark-up label: entries of several
  // series with one label share an entry, checked when any of them is
  // shown.
  void GetLegendEntries(std::vector<CLegendEntry>& entries, std::vector<int>& listed) const override;
  // On OK the dialog's values apply with the plot's default texts kept and
  // the owner is told; on Cancel nothing changes.
  bool ShowSettingsDialog() override;
  void GetSettingsCopies(SPlotSettingsCopies& copies) const override;
  void ApplySettingsCopies(const SPlotSettingsCopies& copies) override;
  // A click reports the start of the step under the pointer to the owner;
  // a drag of 4 pixels or more selects a span, cancelled when the pointer
  // leaves the plot area.
  void OnPlotLButtonDown(unsigned nFlags, platform::SDrawPoint point) override;
  void OnPlotMouseMove(unsigned nFlags, platform::SDrawPoint point) override;
  void OnPlotLButtonUp(unsigned nFlags, platform::SDrawPoint point) override;
  // The selection inverted over the plot area's columns it spans.
  void DrawMarkedRange(platform::CDrawContext& dc) override;
  void ShowMarkedRange(bool bShow) override;
  // The span between two view places (of a linked plot on the same axis).
  void SetMarkedRange(float fFrom, float fTo) override;
  void SetMarkedDateRange(const aeolyx_engine_lib::CDateRange& range);
  bool IsSelectionShown() const { return m_bSelectionShown; }
  const CGraphToolTip& GetToolTip() const { return *m_pToolTip; }
  bool IsDragging() const { return m_bDragging; }
  // The window's off-screen image with the selection band inverted; null
  // when no band is shown or there is no image. The image itself stays.
  QImage ComposeMarkedRange() const;

  // A value of the data text: empty when missing, else with the decimals
  // it needs under the series' hint (at most 12), right-aligned in a field
  // two wider than its decimals.
  static std::string FormatExportValue(float value, int decimalsHint);

 protected:
  std::vector<ui::CDataColumnMarkup> m_aColumnMarkups;
  std::vector<aeolyx_engine_lib::CSegmentChain> m_aSegmentChains;
  // A child of the plot, hidden until a press finds a segment.
  CGraphToolTip* m_pToolTip = nullptr;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  // Whole steps (microseconds) from the floor of `start` on the step's
  // grid until `end` is covered.
  static aeolyx_engine_lib::CDateRange AlignToStep(const aeolyx_engine_lib::SDateTime& start,
                                                   const aeolyx_engine_lib::SDateTime& end, std::int64_t step);
  // The span between the two times, snapped to the minor interval when
  // asked, becomes the selection here and on the linked plots.
  void SetSelection(const aeolyx_engine_lib::SDateTime& a, const aeolyx_engine_lib::SDateTime& b);
  aeolyx_engine_lib::SDateTime PointToTime(platform::SDrawPoint point) const;
  void InvertSelectionBand(platform::CDrawContext& dc) const;
  // Repaints this plot and, with linked selection, the linked ones.
  void UpdateMarkedRanges();
  // The x of the centre of time step j of a series.
  float GetStepCentreX(std::size_t series, std::int64_t j) const;
  // Whether a series' line or marker pass has anything to draw.
  bool IsDrawnInPasses(std::size_t series) const;
  void DrawTimeSeriesLines(platform::CDrawContext& dc, std::size_t series);
  // The line pass's list of lines, kept so each redraw reuses its memory.
  std::vector<platform::SDrawLine> m_aLineBuffer;
  void DrawTimeSeriesMarkers(platform::CDrawContext& dc, std::size_t series);
  std::vector<std::size_t> GetShownSeriesInIndexOrder() const;
  // The decimals the data text allows a series: 4 less the larger order of
  // magnitude of its range's bounds, at least 0.
  int GetExportDecimalsHint(std::size_t series) const;
  // The plot's title when the series is the only one shown, else its label.
  std::string GetExportTitle(std::size_t series, std::size_t shownCount) const;
  std::string GetExportUnits(std::size_t series) const;
  std::string FormatExportTime(std::size_t series, std::int64_t index, std::int32_t timeStyle) const;

  aeolyx_engine_lib::CDateRange m_drView;
  aeolyx_engine_lib::CDateRange m_drData;
  bool m_bMixedTimeZones = false;
  std::int64_t m_iLargestTimeStep = 0;
  std::int64_t m_iSmallestTimeStep = 0;
  std::int64_t m_iFirstSeriesTimeStep = 0;
  bool m_bInitialZoomDone = false;
  std::int64_t m_iZoomInLimit = 10;
  std::int64_t m_iMinorTickInterval = 86'400'000'000;
  std::int64_t m_iScrollStep = 21'600'000'000;
  std::int64_t m_iPageStep = 86'400'000'000;
  MPlotTimeSeriesSettings m_tsSettings;
  platform::SDrawPoint m_ptLastMouse{-1, -1};
  platform::SDrawPoint m_ptPress{0, 0};
  aeolyx_engine_lib::SDateTime m_dtPress;
  bool m_bDragging = false;
  bool m_bSelectionShown = false;
};

}  // namespace plotting
