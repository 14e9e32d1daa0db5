#pragma once
// The base of every plot of series of points over one x axis and up to two
// y axes (the curvilinear, time-series and box plots). It draws no data
// itself. It adds to the rectangular plot the series records, a right-hand
// y axis shown only while a shown series uses it, the rule that puts each
// shown series on the left or the right axis by its units, automatic axis
// titles, the ordered list of shown series with their column keys, the
// mapping of values to pixels on either axis with point and segment tests,
// margin alignment between linked plots, the grid-line switches in the
// profile, and the drawing layers around the data: right axis, corner
// texts, highlight bands, fixed-values box, watermark and plot note.

#include <memory>
#include <string>
#include <vector>

#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/time/time_context.h"
#include "plotting/cartesian_settings.h"
#include "plotting/plot_rectangular.h"
#include "plotting/visibility_settings.h"

namespace plotting {

// One series of a Cartesian plot. A value: copies never share the list of
// time steps.
struct SCartesianSeries {
  SCartesianSeries() = default;
  SCartesianSeries(const SCartesianSeries& other) { *this = other; }
  SCartesianSeries& operator=(const SCartesianSeries& other);
  SCartesianSeries(SCartesianSeries&&) = default;
  SCartesianSeries& operator=(SCartesianSeries&&) = default;

  std::int64_t nPoints = -1;
  std::int64_t nPointsInView = -1;
  bool bShown = false;
  bool bOnLeftAxis = true;
  std::int32_t nLeftPlace = -1;  // position in the left axis's list
  std::int32_t nExtraOrdinal = -1;
  std::int32_t nRightPlace = -1;  // position in the right axis's list
  std::int32_t nRightAreaOrdinal = -1;
  float fDataMin = 0.0f;  // of the whole series
  float fDataMax = 0.0f;
  float fViewMin = 0.0f;  // of the points in view; these set the axes
  float fViewMax = 0.0f;
  std::int32_t nReserved = -1;
  std::int64_t nFirstInView = 0;
  // At least one value that is not missing.
  bool bHasValues = false;
  aeolyx_engine_lib::CTimeContext timeContext;
  // The time-step number of each point, for series over time.
  std::unique_ptr<std::vector<std::int64_t>> pTimeSteps;
  aeolyx_engine_lib::TriKey key;
};

// A shaded band over the plot area.
struct SHighlightBand {
  bool bXRange = false;
  float fXFrom = 0.0f;
  // Below fXFrom: the band wraps through 360.
  float fXTo = 0.0f;
  bool bYRange = false;  // in left-axis values
  float fYFrom = 0.0f;
  float fYTo = 0.0f;
  platform::ColorRef crColor = 0;
};

class MPlotCartesian : public MPlotRectangular {
 public:
  explicit MPlotCartesian(QWidget* pParent = nullptr);
  ~MPlotCartesian() override;

  // ---- Virtual operations introduced here ----

  virtual void AssignSeriesToAxes();
  // The user's label when set, else the default; empty out of range.
  virtual std::string GetSeriesLabel(std::size_t i) const = 0;
  virtual std::string GetSeriesUnits(std::size_t i) const = 0;
  // 0 out of range.
  virtual platform::ColorRef GetSeriesColor(std::size_t i) const = 0;
  virtual void SetSeriesUserColor(std::size_t i, platform::ColorRef color) = 0;
  virtual void SetSeriesAutoColor(std::size_t i, platform::ColorRef color, bool clearUserColor) = 0;
  virtual std::size_t GetSeriesCount() const = 0;
  // Every series and the shown lists; the shown keys stay.
  virtual void RemoveAllSeries();
  virtual int GetOwnLeftMargin() const;
  virtual int GetOwnRightMargin() const;
  virtual void DrawBackgroundMarks(platform::CDrawContext& dc);
  virtual void DrawBackgroundExtras(platform::CDrawContext& dc);
  virtual void DrawWatermark(platform::CDrawContext& dc);
  virtual void DrawSeries(platform::CDrawContext& dc);
  virtual void DrawTextBox(platform::CDrawContext& dc);
  virtual void DrawHighlightBands(platform::CDrawContext& dc);
  virtual void DrawPlotNote(platform::CDrawContext& dc);
  virtual void UpdateRanges(bool recalcAxes);
  // Stores fViewMin and fViewMax of the shown series.
  virtual void CalcSeriesRanges();
  virtual void CalcRightAxisRange();
  virtual int ValueToPixelY(float v, bool onLeftAxis) const;
  virtual platform::SDrawPoint DataToPixel(const float point[2], bool onLeftAxis) const;
  virtual platform::SDrawPoint DataToPixelXY(float x, float y, bool onLeftAxis) const;
  // Hooks for a marked x span (time-series plots).
  virtual void DrawMarkedRange(platform::CDrawContext& dc);
  virtual void ShowMarkedRange(bool bShow);
  virtual void SetMarkedRange(float fFrom, float fTo);

  // ---- Overrides ----

  void Draw(platform::CDrawContext& dc) override;
  void Refresh() override;
  int GetLeftMargin() const override;
  int GetRightMargin() const override;
  int GetLegendWidth() const override;
  int GetBelowLegendHeight() const override;
  void UpdateLayout() override;
  void LoadSettings() override;
  void SaveSettings() override;
  void GetLegendEntries(std::vector<CLegendEntry>& entries, std::vector<int>& listed) const override;
  void OnSettingsChanged() override;
  void GetSettingsCopies(SPlotSettingsCopies& copies) const override;
  void ApplySettingsCopies(const SPlotSettingsCopies& copies) override;
  void DrawAxesAndGrid(platform::CDrawContext& dc, bool frameOnly) override;
  void DrawTickLabels(platform::CDrawContext& dc) override;
  void DrawTitles(platform::CDrawContext& dc) override;
  void MeasureTickLabels() override;
  void GetDataYRange(float& min, float& max) const override;
  void ResetAxisRanges() override;
  void StoreRangesInAxisSettings() override;

  // ---- Series ----

  // Shows or hides series i (below GetSeriesCount()) and puts it on an
  // axis by its units.
  void SetSeriesVisible(std::size_t i, bool shown);
  // Whether series i can be shown without a third kind of units.
  bool CanShowSeries(std::size_t i) const;
  bool HasShownRightAxisSeries() const;
  std::int64_t GetMaxPointCount() const;
  // Within the displayed ranges, with a tolerance of a thousandth of each;
  // never a point with a coordinate that is not a number.
  bool IsPointInView(const float point[2], bool onLeftAxis) const;
  // The bounds IsPointInView tests, for loops over many points.
  struct SViewBounds {
    float xLo;
    float xHi;
    float yLo;
    float yHi;
    bool Contains(float x, float y) const { return x >= xLo && x <= xHi && y >= yLo && y <= yHi; }
  };
  SViewBounds GetViewBounds(bool onLeftAxis) const;
  // Clips a segment to the visible y band of the axis; false when nothing
  // of it is to be drawn (outFrom and outTo then lie on the band's edge,
  // or are untouched when an end lies beyond the x range).
  bool ClipSegmentToView(const float from[2], const float to[2], float outFrom[2], float outTo[2],
                         bool onLeftAxis) const;
  // Moves a shown series to the end of the shown order: drawn on top.
  void BringSeriesToFront(std::size_t i);
  // Replaces the bands by this one and draws bands.
  void SetHighlightBand(const SHighlightBand& band);
  // Appends the bands and draws bands.
  void AddShadedBands(const std::vector<SHighlightBand>& bands);
  // No bands, and none drawn.
  void ClearShadedBands();
  const std::vector<SHighlightBand>& GetHighlightBands() const { return m_bands; }
  bool AreBandsShown() const { return m_bShowBands; }
  // Which labels are shown; applied, each series with an entry is shown or
  // hidden by it and keeps the colour it had. Neither refreshes the plot.
  MPlotVisibilitySettings GetVisibilitySettings() const;
  void ApplyVisibilitySettings(const MPlotVisibilitySettings& settings);

  const std::vector<SCartesianSeries>& GetSeries() const { return m_series; }
  const std::vector<std::size_t>& GetShownOrder() const { return m_shownOrder; }
  const std::vector<aeolyx_engine_lib::TriKey>& GetShownKeys() const { return m_shownKeys; }
  const std::vector<std::size_t>& GetLeftAxisSeries() const { return m_leftAxisSeries; }
  const std::vector<std::size_t>& GetRightAxisSeries() const { return m_rightAxisSeries; }
  MPlotCartesianSettings& GetCartesianSettings() { return m_cartSettings; }
  const MPlotCartesianSettings& GetCartesianSettings() const { return m_cartSettings; }
  float GetRightMin() const { return m_fRightMin; }
  float GetRightMax() const { return m_fRightMax; }
  const CLabeledPointArray& GetRightAxisLabels() const { return m_aRightAxisLabels; }
  // Aligns the margins of the two plots, both ways; links stay for the
  // plots' lives.
  static void LinkMargins(MPlotCartesian& a, MPlotCartesian& b);
  void SetAutoAxisTitles(bool bAuto) { m_bAutoAxisTitles = bAuto; }
  void SetPlotNote(const std::string& note) { m_strPlotNote = note; }
  // Units-to-title pairs: an axis of those units gets that default title.
  void AddUnitTitle(const std::string& units, const std::string& title);

 protected:
  // The series' units, colour and label live with the subclass; the record
  // of a new series is appended here before it is shown.
  std::vector<SCartesianSeries> m_series;
  bool m_bSeriesLabelInXTitle = false;
  bool m_bAutoAxisTitles = false;
  CLabeledPointArray m_aRightAxisLabels;
  CLabeledPointArray m_aRightAxisMinorTicks;
  MPlotCartesianSettings m_cartSettings;
  bool m_bShowBands = false;
  std::vector<SHighlightBand> m_bands;
  std::vector<std::size_t> m_shownOrder;
  std::vector<aeolyx_engine_lib::TriKey> m_shownKeys;
  std::vector<std::size_t> m_leftAxisSeries;
  std::vector<std::size_t> m_rightAxisSeries;
  std::vector<std::size_t> m_leftAreaSeries;
  std::vector<std::size_t> m_rightAreaSeries;
  std::string m_strBoxHeading = "Fixed";
  float m_fRightMin = 0.0f;
  float m_fRightMax = 1.0f;
  int m_nRightLabelWidth = 0;
  platform::ColorRef m_crRightTitle = 0;
  std::vector<std::string> m_unitTitleUnits;
  std::vector<std::string> m_unitTitleTitles;
  int m_nBoxTextWidth = 0;
  std::vector<MPlotCartesian*> m_linkedPlots;
  std::string m_strPlotNote;

 private:
  void UpdateAxisTitlesFromUnits();
  // The data range of the shown series with values on one axis; 0 to 1
  // without any.
  void GetAxisDataRange(bool bLeftAxis, float& min, float& max) const;
  void PutOnLeftAxis(std::size_t i);
  int GetOwnLegendColumnWidth() const;
  // The largest of a width of this plot and of the plots linked to it.
  int LargestOverLinked(int (MPlotCartesian::*width)() const) const;
  void DrawRightAxisTicks(platform::CDrawContext& dc);
  void DrawCornerTexts(platform::CDrawContext& dc);
};

}  // namespace plotting
