#pragma once
// The Cartesian plot that draws numeric series: markers, lines, step lines,
// filled and stacked areas, bars (over categories or bin edges), hatched
// bands, markers coloured through a colour-scale legend, and a plus-minus
// area. Series lie over point indices (index mode, the default), over one
// shared x list, or each over its own x list; the x axis is numeric, names
// weekdays, or shows months, quarters, years or named categories.
//
// Most analysis plots create one, set its public modes right after
// construction, add their series and call Refresh; they empty it with
// RemoveAllSeries and fill it again on every change of their input. Every
// drawn point registers a tooltip spot; with point selection on, the user
// drags a shape over the plot to select points. The plot writes its data
// as tab-separated text in one of three layouts, by its x-axis mode.
//
// The missing-value marker -999999 is not a value in any list a plot holds.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "plotting/color_scheme_legend.h"
#include "plotting/curvilinear_settings.h"
#include "plotting/plot_cartesian.h"
#include "plotting/settings_groups.h"

namespace plotting {

class CMarkerStamp;

// A drawn point, marker or bar and what its tooltip says.
struct SToolTipHotSpot {
  platform::SPixelRect rcArea;  // left and top inclusive, right and bottom not
  float fValue = 0.0f;          // the y value, or a colour-coded marker's colour value
  std::int64_t nTimeStep = 0;   // of series with time steps, else 0
  std::size_t nSeries = 0;
  // The point's index: its category label or time step is the tooltip's
  // context, written when the tooltip asks for it.
  std::size_t nPoint = 0;
};

class MPlotCurvilinear : public MPlotCartesian, public MPlotWithColorSchemeLegend {
 public:
  // What an owner is told of; every operation does nothing unless
  // overridden.
  class ICallbackMPlot {
   public:
    virtual ~ICallbackMPlot() = default;
    // The settings dialog ended with OK and the plot's callback index is 0
    // or more.
    virtual void OnPlotSettingsChangedAt(int index);
    // The same with a negative callback index.
    virtual void OnPlotSettingsChanged();
    // A mouse selection of points ended; the owner reads GetSelectedPoints.
    virtual void OnPointsSelected();
  };

  explicit MPlotCurvilinear(QWidget* pParent = nullptr);
  ~MPlotCurvilinear() override;

  // ---- Virtual operations introduced here ----

  virtual bool IsValidXValueListIndex(std::size_t i) const;
  // Empty for an index without a list.
  virtual const std::vector<float>& GetXValueList(std::size_t i) const;
  virtual bool HasYValueLists() const;
  virtual bool IsValidYValueListIndex(std::size_t i) const;
  virtual const std::vector<float>& GetYValueList(std::size_t i) const;
  virtual std::size_t GetYValueListCount() const;
  // The label of category i: its number here, a name in bar charts.
  virtual std::string GetCategoryLabel(int i) const;
  virtual std::string GetCategoryLabelText(int i) const;
  // Index mode: j, plus 0.5 in month mode for all but bars (a point sits in
  // the middle of its month, a bar's x is its month's left edge).
  // Otherwise element j of the series' x list (or the shared list 0); a
  // point beyond its list sits at its index.
  virtual float GetXValue(std::size_t series, std::size_t j) const;
  // The stored value, or for an area series while areas are stacked the
  // running sum over the shown area series of its axis up to itself.
  virtual float GetYValue(std::size_t series, std::size_t j) const;
  // Missing beyond the list.
  virtual float GetRawYValue(std::size_t series, std::size_t j) const;
  // The smallest and largest value over the points; 0 to 1 and false
  // without a value.
  virtual bool GetSeriesYRange(std::size_t series, std::int64_t first, std::int64_t count, float& min,
                               float& max) const;

  // ---- Adding series ----
  // Each copies its lists (the core operation and the colour-scheme
  // series take lists handed over by std::move without a copy) and ends
  // with the series shown or hidden as asked; the owner calls Refresh
  // after the last one. Series with x values end the index mode and own
  // their x lists.

  // The core operation; answers the new series' index.
  std::size_t AddSeries(std::int32_t style, std::vector<float> y, platform::ColorRef color,
                        const std::string& label, const std::string& units, bool shown, bool excluded);
  void AddLineSeries(const std::vector<float>& y, platform::ColorRef color, const std::string& label,
                     const std::string& units);
  // False, and nothing added, when the lists differ in length.
  bool AddXYSeries(const std::vector<float>& x, const std::vector<float>& y, platform::ColorRef color,
                   const std::string& label, const std::string& units, bool shown, std::int32_t style, bool excluded);
  // Switches the stacking of areas off.
  void AddAreaSeries(const std::vector<float>& x, const std::vector<float>& y, platform::ColorRef color,
                     const std::string& label, const std::string& units);
  void AddBandSeries(const std::vector<float>& x, const std::vector<float>& lower, const std::vector<float>& upper,
                     platform::ColorRef color, const std::string& label, const std::string& units);
  // Markers only.
  void AddScatterSeries(const std::vector<float>& x, const std::vector<float>& y, platform::ColorRef color,
                        const std::string& label, const std::string& units);
  // Bar j spans edges j and j + 1: one edge more than values.
  void AddBinnedBarSeries(const std::vector<float>& edges, const std::vector<float>& y, platform::ColorRef color,
                          const std::string& label, const std::string& units);
  // Markers coloured by value; their colour values follow with
  // AddColorValues. The time steps number the points for the tooltips.
  void AddColorSchemeSeries(std::vector<float> x, std::vector<float> y,
                            std::unique_ptr<std::vector<std::int64_t>> pTimeSteps, platform::ColorRef color,
                            const std::string& label, const std::string& units,
                            const aeolyx_engine_lib::ITimeContext& timeContext, bool shown);
  // The colour values of the series added last (list i belongs to series
  // i; a later call appends the next list), with their range, and the
  // colour scale's title.
  void AddColorValues(const std::vector<float>& values, const std::string& title);

  // ---- Showing series ----

  // Series i alone; it titles the x axis or, with automatic axis titles,
  // the left axis. Refreshes.
  void ShowOnlySeries(std::size_t i);
  void HideAllSeries();

  // ---- Style classes of series (an index out of range has no style) ----

  // The line style; -1 out of range.
  std::int32_t GetLineStyle(std::size_t i) const;
  // Colour-scheme markers with colour values.
  bool IsColorSchemeMarkerSeries(std::size_t i) const;
  // Needs two points: line and markers, line, area.
  bool IsConnectedStyle(std::size_t i) const;
  // Markers, line and markers, colour-scheme markers; true out of range.
  bool HasMarkers(std::size_t i) const;
  // Drawn as line segments: line and markers, line, steps.
  bool IsPolylineStyle(std::size_t i) const;
  // The drawn value is not missing (a NaN counts as a value).
  bool HasValueAt(std::size_t i, std::size_t j) const;
  // Some series has the colour-scheme marker style, with or without values.
  bool HasColorSchemeMarkerSeries() const;

  // ---- Settings ----

  CSettingsGroupMPlotCurvilinear GetSettingsGroup() const;
  // With keepPlotTexts the plot keeps its default texts (its code's), see
  // MPlotCurvilinearSettings::ApplyGroupChannels; then OnSettingsChanged
  // and Refresh, which lays the plot out once.
  void ApplySettingsGroup(const CSettingsGroupMPlotCurvilinear& group, bool keepPlotTexts, bool noCommonValues);
  void CopySettingsFrom(const MPlotCurvilinear& other);

  // ---- Tooltips ----

  // The tooltip away from every drawn point.
  static constexpr const char* kToolTipHint = "Right click to copy, export, or change properties";
  static constexpr int kMostToolTipCharacters = 79;
  void AddHotSpot(std::size_t series, std::size_t point, const platform::SPixelRect& area, float value);
  // The text of the first spot under the point; false without one.
  bool GetToolTipText(platform::SDrawPoint point, std::string& text) const;
  // What the tooltip shows at a point of the window: that text, or the
  // hint; at most kMostToolTipCharacters characters.
  std::string GetNeededToolTipText(platform::SDrawPoint point) const;

  // ---- Point selection ----

  // One list of point indices per shown series, from the drag path.
  void SelectPointsInPath();
  // Shows the selection inverted on the screen (the plot's image itself is
  // not changed).
  void ShowSelectedPoints();
  // The window's off-screen image with the selected points inverted; null
  // when nothing is shown, the plot has no off-screen image or no
  // selection.
  QImage ComposeSelectedPoints() const;
  // The outline of the drag so far: a rectangle, a right triangle or an
  // open polygon, by the selection shape.
  void DrawSelectionOutline(platform::CDrawContext& dc) const;

  // ---- Data text ----

  // Writes the layout of the plot's x-axis mode; true.
  bool WriteDataText(std::ostream& out) const;

  // ---- Drawing passes ----

  void DrawBars(platform::CDrawContext& dc);
  void DrawAreas(platform::CDrawContext& dc);
  void DrawPlusMinusArea(platform::CDrawContext& dc);
  void DrawBands(platform::CDrawContext& dc);
  void DrawLinesOrMarkers(platform::CDrawContext& dc, bool linesPass, bool skipColorSchemeSeries);
  // Points first to end of marker series i, each with the stamp, and the
  // tooltip spots (spot pixels around) of each pixel's first point that
  // earlier spots do not cover.
  void DrawStampedMarkers(CMarkerStamp& stamp, std::size_t i, std::size_t first, std::size_t end, int spot);

  // ---- Overrides ----

  std::string GetSeriesLabel(std::size_t i) const override;
  std::string GetSeriesUnits(std::size_t i) const override;
  platform::ColorRef GetSeriesColor(std::size_t i) const override;
  void SetSeriesUserColor(std::size_t i, platform::ColorRef color) override;
  void SetSeriesAutoColor(std::size_t i, platform::ColorRef color, bool clearUserColor) override;
  std::size_t GetSeriesCount() const override;
  // Whether any series holds a value to draw (not missing, finite).
  bool HasValues() const;
  void RemoveAllSeries() override;
  void AssignSeriesToAxes() override;
  void CalcSeriesRanges() override;
  void GetDataXRange(float& min, float& max) const override;
  void GetDataYRange(float& min, float& max) const override;
  void GetXAxisRange(float& min, float& max) const override;
  void CalcXTicks() override;
  void DrawSeries(platform::CDrawContext& dc) override;
  void DrawLegendIfShown(platform::CDrawContext& dc) override;
  int GetLegendWidth() const override;
  int GetRightLegendTopOffset() const override;
  void RenderWithSettings(platform::CDrawContext& dc, const MPlotExportSettings& settings) override;
  void UpdateLayout() override;
  void RecalcLayout() override;
  // False when the file cannot be made or written.
  bool ExportDataToTextFile(const std::string& path) override;
  bool ShowSettingsDialog() override;
  void GetSettingsCopies(SPlotSettingsCopies& copies) const override;
  void ApplySettingsCopies(const SPlotSettingsCopies& copies) override;
  void OnPlotLButtonDown(unsigned nFlags, platform::SDrawPoint point) override;
  void OnPlotMouseMove(unsigned nFlags, platform::SDrawPoint point) override;
  void OnPlotLButtonUp(unsigned nFlags, platform::SDrawPoint point) override;

  // Of the colour-scale legend.
  std::string GetDefaultLegendTitle() const override;
  platform::SPixelRect GetPlotAreaRect() const override;
  const MPlotColorScheme& GetColorScheme() const override;
  bool IsColorSchemeInverted() const override;
  bool GetDataRange(float& min, float& max) const override;

  // ---- State ----

  // Element j of x list `list`; the index beyond the list.
  float GetRawXValue(std::size_t list, std::size_t j) const;
  bool HasOwnXValues() const { return m_bOwnXValues; }
  MPlotCurvilinearSettings& GetCurvilinearSettings() { return m_curvSettings; }
  const MPlotCurvilinearSettings& GetCurvilinearSettings() const { return m_curvSettings; }
  const std::vector<SToolTipHotSpot>& GetHotSpots() const { return m_hotSpots; }
  const std::vector<std::vector<std::size_t>>& GetSelectedPoints() const { return m_selectedPoints; }
  const std::vector<platform::SDrawPoint>& GetSelectionPath() const { return m_selectionPath; }
  const std::vector<float>& GetColorValueMins() const { return m_colorValueMin; }
  const std::vector<float>& GetColorValueMaxes() const { return m_colorValueMax; }
  const CLabeledPointArray& GetXLabelRow1() const {
    LayOutIfPending();
    return m_aXLabelRow1;
  }
  const CLabeledPointArray& GetXLabelRow2() const {
    LayOutIfPending();
    return m_aXLabelRow2;
  }
  // The colour scale's place and width as drawn.
  const platform::SPixelRect& GetColorSchemeLegendRect() const {
    LayOutIfPending();
    return MPlotWithColorSchemeLegend::GetColorSchemeLegendRect();
  }
  int GetColorSchemeLegendWidth() const {
    LayOutIfPending();
    return MPlotWithColorSchemeLegend::GetColorSchemeLegendWidth();
  }

  // The three-letter name of month index k mod 12 (0 January), also for a
  // negative k.
  static std::string GetMonthShortName(int k);

  // ---- Modes, set by the owner before it adds series ----

  // The x value of point j of every series is j.
  bool m_bXIsPointIndex = true;
  bool m_bMonthAxis = false;
  bool m_bQuarterAxis = false;
  bool m_bYearAxis = false;
  // Numeric x ticks labelled with weekday names.
  bool m_bWeekdayAxis = false;
  // Of point 0; negative: not set. Months and quarters count from 1.
  std::int32_t m_nFirstMonth = -1;
  std::int32_t m_nFirstQuarter = -1;
  std::int32_t m_nFirstYear = -1;
  // Labels from GetCategoryLabel; bars centred in their category.
  bool m_bCategoryAxis = false;
  bool m_bStackedBars = false;
  // Mouse selection of points (the manual-flagging windows).
  bool m_bPointSelection = false;
  // The series ShowOnlySeries picked; -1 after HideAllSeries.
  std::size_t m_nSoleSeries = 0;
  // 0 free polygon, 1 rectangle, 2 right triangle.
  std::int32_t m_nSelectionShape = 0;
  ICallbackMPlot* m_pCallback = nullptr;  // not owned
  // Handed to the owner with the settings-change notification.
  std::int32_t m_nCallbackIndex = -1;

 protected:
  // A channel's line pattern (0 solid, 1 dash, 2 dot, 3 dash-dot, 4
  // dash-dot-dot, 5 none) as a pen style.
  static platform::EPenStyle PatternStyle(std::int32_t pattern);

  bool event(QEvent* pEvent) override;
  void paintEvent(QPaintEvent* pEvent) override;

  // The x labels of the category modes (month, quarter, year, category);
  // false when none applies.
  bool CalcCategoryXTicks();
  // Whether bar j of a series has its right edge: always in index mode,
  // else when its x list holds element j + 1.
  bool HasUpperBinEdge(std::size_t series, std::size_t j) const;
  // The end of a series' view, cut at its points.
  std::size_t GetViewEnd(std::size_t series) const;

  std::vector<platform::SDrawPoint> m_selectionPath;
  std::vector<std::vector<std::size_t>> m_selectedPoints;
  MPlotCurvilinearSettings m_curvSettings;
  std::vector<SToolTipHotSpot> m_hotSpots;
  std::vector<std::vector<float>> m_xValueLists;
  std::vector<std::vector<float>> m_yValueLists;
  std::vector<std::vector<float>> m_colorValueLists;
  std::vector<float> m_colorValueMin;
  std::vector<float> m_colorValueMax;
  // The upper limits of band series; their y values are the lower ones.
  std::unordered_map<std::size_t, std::vector<float>> m_bandUpperValues;
  // Every series has its own x list (list i is series i's); otherwise the
  // series share list 0.
  bool m_bOwnXValues = false;
  // The left button went down on a selection and is held.
  bool m_bSelecting = false;
  // Off for a plot whose owner reads its members right after a change.
  bool m_bLayoutOnDemand = true;

 private:
  // OnSettingsChanged, then Refresh, with one layout between them.
  void RefreshWithNewSettings();
  void BringXValues(std::vector<float> x);
  // The context of a spot's tooltip: "Time step: n", or its point's label.
  std::string GetHotSpotContext(const SToolTipHotSpot& spot) const;
  // The digits of the data text's y and x numbers of a series.
  int GetExportYDigits(std::size_t series) const;
  int GetExportXDigits(std::size_t series) const;
  void WriteIndexTable(std::ostream& out) const;
  void WriteSeriesBlocks(std::ostream& out) const;
  void WriteSharedXTable(std::ostream& out) const;

  // The x range of the points first to end of x list `list`, as it was when
  // the list held listSize values. The lists only grow by whole series and
  // are emptied together, so a range whose key still matches is current;
  // linked plots ask for each other's ranges on every refresh.
  struct SXRangeMemo {
    std::size_t m_nFirst = 0;
    std::size_t m_nEnd = 0;
    std::size_t m_nList = 0;
    std::size_t m_nListSize = 0;
    float m_fLo = 0.0f;
    float m_fHi = 0.0f;
    bool m_bSet = false;
  };
  // The x range of points first to end of series i, scanned once per key.
  void GetViewXRange(std::size_t i, std::size_t first, std::size_t end, float& lo, float& hi) const;

  // Set while a layout is to follow at once (see RefreshWithNewSettings).
  bool m_bLayoutHeld = false;
  // The layout itself: ranges and ticks of x, the measured labels, the
  // colour scale and the rectangles.
  void LayOutNow();
  void LayOutPending() override;
  // A plot in a window of the screen, linked to no other, lays out on
  // demand: at its next paint or geometry question (see LayOutIfPending).
  bool CanDeferLayout() const;
  // Of series i; cleared whenever an x list is added or removed.
  mutable std::vector<SXRangeMemo> m_aXRangeMemos;
};

}  // namespace plotting
