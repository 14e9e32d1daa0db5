#pragma once
// The base of every plot with a horizontal x axis and a vertical y axis. To
// the plot window it adds the rectangular settings (texts in two layers,
// the axes' settings, two switches), the displayed ranges computed from
// the data ranges the derived plot reports and shared between linked
// plots, the ticks of both axes with their labels, the margins that make
// room for them, the mapping between values and pixels (linear or
// logarithmic, x optionally reversed), custom axis labels, the drawing
// passes of the axes, and rendering with export settings that hide axes,
// title or plot-area fill.

#include <string>
#include <utility>
#include <vector>

#include "plotting/labeled_points.h"
#include "plotting/linear_pixel_map.h"
#include "plotting/plot.h"
#include "plotting/rectangular_settings.h"

namespace plotting {

// A labelled line at one value of an axis.
struct SCustomAxisLabel {
  float fValue = 0.0f;
  std::string text;  // empty: a line without label
  // The line ends at fExtent on the other axis instead of the far edge.
  bool bHasExtent = false;
  float fExtent = 0.0f;
};

class MPlotRectangular : public MPlot {
 public:
  explicit MPlotRectangular(QWidget* pParent = nullptr);
  ~MPlotRectangular() override;

  // ---- Virtual operations introduced here ----

  // Both axes back to automatic ranges and intervals.
  virtual void ResetAxisRanges();
  virtual bool HasXMajorGridlines() const;
  virtual bool HasXMinorGridlines() const;
  virtual bool HasYMajorGridlines() const;
  virtual bool HasYMinorGridlines() const;
  virtual bool IsXAxisTextShown() const;
  virtual bool AreXTicksShown() const;
  virtual bool IsYAxisTitleShown() const;
  virtual bool AreYTicksShown() const;
  virtual void DrawTitles(platform::CDrawContext& dc);
  virtual void DrawAxesAndGrid(platform::CDrawContext& dc, bool frameOnly);
  virtual void DrawTickLabels(platform::CDrawContext& dc);
  virtual void DrawWindowFrame(platform::CDrawContext& dc);
  virtual void DrawDiamondMarker(platform::CDrawContext& dc, const platform::SDrawPoint& point, int column, int row,
                                 int columns, int rows, int size);
  virtual void DrawCrossLabel(platform::CDrawContext& dc, const platform::SDrawPoint& point, int column, int row,
                              int columns, int rows, const std::string& text);
  virtual void DrawPlotAreaBackground(platform::CDrawContext& dc, bool frameOnly);
  virtual void CalcXRangeAndTicks();
  virtual void CalcYRangeAndTicks();
  // The x range alone, as CalcXRangeAndTicks finds it.
  void CalcXRange();
  virtual void CalcXTicks();
  virtual void MeasureTickLabels();
  virtual void GetXAxisRange(float& min, float& max) const;
  virtual void GetYAxisRange(float& min, float& max) const;
  // This plot's range and its followers', joined.
  virtual void GetLinkedXAxisRange(float& min, float& max) const;
  virtual void GetLinkedYAxisRange(float& min, float& max) const;
  virtual void DrawCopyHint(platform::CDrawContext& dc);
  virtual void DrawCustomAxisLabels(platform::CDrawContext& dc);
  virtual void GetDataXRange(float& min, float& max) const = 0;
  virtual void GetDataYRange(float& min, float& max) const = 0;
  virtual platform::SDrawPoint FlipPointY(platform::SDrawPoint point) const;
  // The width in device pixels of a length in the context's units (the
  // contexts here draw in pixels).
  virtual int LogicalToDeviceWidth(platform::CDrawContext& dc, int length) const;
  virtual platform::SDrawPoint MouseToPlotPoint(platform::SDrawPoint point) const;
  virtual platform::SDrawPoint PointToPixel(const std::pair<float, float>& point) const;
  virtual platform::SDrawPoint XYToPixel(float x, float y) const;
  virtual int XToPixel(float x) const;
  virtual int YToPixel(float y) const;
  virtual std::pair<float, float> PixelToPoint(platform::SDrawPoint point) const;
  virtual float PixelToX(int px) const;
  virtual float PixelToY(int py) const;
  // "$ 1,235", "2.5 kW", "0.0123": the value with so many significant
  // digits, grouped, with the units that have a form of their own.
  virtual std::string FormatValueWithUnits(float value, int significantDigits, const std::string& units) const;
  // The displayed ranges into the axes' minimum and maximum.
  virtual void StoreRangesInAxisSettings();

  // ---- Overrides of the plot window ----

  std::string GetTitle() const override;
  int GetTopLeftLegendTopOffset() const override;
  int GetTopRightLegendTopOffset() const override;
  void RenderWithSettings(platform::CDrawContext& dc, const MPlotExportSettings& settings) override;
  int GetTopMargin() const override;
  int GetBottomMargin() const override;
  int GetLeftMargin() const override;
  int GetRightMargin() const override;
  bool CanLabelXAxis() const override { return true; }
  bool CanLabelYAxis() const override { return true; }
  bool CanShowTitle() const override { return true; }
  void GetSettingsCopies(SPlotSettingsCopies& copies) const override;
  void ApplySettingsCopies(const SPlotSettingsCopies& copies) override;

  // ---- Linked ranges ----

  // Shows the master's joined ranges; null unlinks.
  void LinkToPlot(MPlotRectangular* pMaster);
  void Unlink();
  void UnlinkAll();

  // ---- Custom labels ----

  // A vertical line at x rising to yEnd; the x list stays ascending.
  void AddCustomXAxisLabel(float x, float yEnd, const std::string& text);
  // A vertical line at x across the whole plot.
  void AddCustomXAxisLabel(float x, const std::string& text);
  // A horizontal line across the plot at y; the y list stays descending.
  void AddCustomAxisLabel(float y, const std::string& text);
  // A horizontal line at y running to xEnd.
  void AddCustomYAxisLabel(float y, float xEnd, const std::string& text);
  // No custom labels on either axis.
  void ClearCustomAxisLabels();

  // The default title, the plot laid out again for its current size; a
  // user title still shows instead.
  void SetTitle(const std::string& title);
  // "title (units)", the title alone without units, nothing without title.
  std::string GetXAxisTitle() const;
  std::string GetYAxisTitle() const;
  int GetXLabelRowsHeight() const;
  // The y axis title as it is drawn along the plot area's height: whole on
  // one line in its own font, else in a smaller one (down to the axis
  // numbers' size), else broken at a space onto two lines; only a title too
  // long even for that is cut, each line at its end.
  struct SAxisTitleLayout {
    int nFontSize = 0;
    std::vector<std::string> lines;
  };
  SAxisTitleLayout LayOutYAxisTitle() const;
  static int ValueToPixel(float v, float lo, float hi, int p0, int p1, bool logarithmic, bool reverse);
  // The mappings of XToPixel and YToPixel while the axis is linear.
  SLinearPixelMap GetXPixelMap() const;
  SLinearPixelMap GetYPixelMap() const;

  MPlotRectangularSettings& GetRectangularSettings() { return m_rectSettings; }
  const MPlotRectangularSettings& GetRectangularSettings() const { return m_rectSettings; }
  // The ranges and ticks as drawn.
  float GetXMin() const {
    LayOutIfPending();
    return m_fXMin;
  }
  float GetXMax() const {
    LayOutIfPending();
    return m_fXMax;
  }
  float GetYMin() const {
    LayOutIfPending();
    return m_fYMin;
  }
  float GetYMax() const {
    LayOutIfPending();
    return m_fYMax;
  }
  const CLabeledPointArray& GetXMajorTicks() const {
    LayOutIfPending();
    return m_aXMajorTicks;
  }
  const CLabeledPointArray& GetXMinorTicks() const {
    LayOutIfPending();
    return m_aXMinorTicks;
  }
  const CLabeledPointArray& GetYMajorTicks() const {
    LayOutIfPending();
    return m_aYMajorTicks;
  }
  const CLabeledPointArray& GetYMinorTicks() const {
    LayOutIfPending();
    return m_aYMinorTicks;
  }
  void SetReverseX(bool bReverse) { m_bReverseX = bReverse; }
  void SetHideAxes(bool bHideX, bool bHideY) {
    m_bHideXAxis = bHideX;
    m_bHideYAxis = bHideY;
  }
  // The labels of neighbouring custom x lines stack upwards.
  std::vector<SCustomAxisLabel> m_xCustomLabels;
  std::vector<SCustomAxisLabel> m_yCustomLabels;

  // The copy hint's texts.
  static constexpr const char* kCopyHintLong = "Right click to copy, save, or modify";
  static constexpr const char* kCopyHintShort = "Right click to copy";

 protected:
  // Draws the labels of one row of x labels with their top centres at y.
  void DrawXLabelRow(platform::CDrawContext& dc, int y, const CLabeledPointArray& row);
  void DrawYLabels(platform::CDrawContext& dc, int x, const CLabeledPointArray& column);
  int GetXAxisTextLeft(platform::CDrawContext& dc);
  // The ticks of a displayed range by the axis's settings, the majors
  // labelled and the minors labelled when asked.
  static void SetTicks(CLabeledPointArray& majors, CLabeledPointArray& minors, float min, float max,
                       const MPlotAxis& axis, bool bMinorLabels);
  // The range of this plot and of every follower, joined.
  void JoinFollowerRanges(void (MPlotRectangular::*range)(float&, float&) const, float& min, float& max) const;
  // Keeps the x list ascending.
  void InsertCustomXAxisLabel(SCustomAxisLabel label);

  CLabeledPointArray m_aYMajorTicks;
  CLabeledPointArray m_aYMinorTicks;
  CLabeledPointArray m_aXMajorTicks;
  CLabeledPointArray m_aXMinorTicks;
  CLabeledPointArray m_aXLabelRow2;
  CLabeledPointArray m_aXLabelRow1;
  bool m_bThinXLabels = true;
  bool m_bReverseX = false;
  int m_nYLabelWidth = 0;
  int m_nFirstXLabelWidth = 0;
  int m_nLastXLabelWidth = 0;
  int m_nAxisTitleGap = 5;
  // Between the two lines of a y axis title broken in two.
  static constexpr int kAxisTitleLineGap = 2;
  int m_nBoxLineSpacing = 15;
  platform::SPixelRect m_rcBox;
  float m_fXMin = 0.0f;
  float m_fXMax = 1.0f;
  float m_fYMin = 0.0f;
  float m_fYMax = 1.0f;
  MPlotRectangularSettings m_rectSettings;
  platform::ColorRef m_crXTitle = 0;
  platform::ColorRef m_crYTitle = 0;
  platform::SPen m_penCustomLabels{platform::EPenStyle::Solid, 1, 0};
  bool m_bHideXAxis = false;
  bool m_bHideYAxis = false;
  std::vector<std::string> m_boxLines;
  MPlotRectangular* m_pRangeMaster = nullptr;
  std::vector<MPlotRectangular*> m_rangeFollowers;
  // The lowest y tick height the day-by-hour map allows.
  int m_nMinimumYTickHeight = 40;
};

}  // namespace plotting
