#pragma once
// The base of every plot drawn over compass directions: roses, polar
// scatter plots, hodographs, polar surfaces and stacked-bar roses. It lays
// the plot area out as a square round a circular frame, maps a radial value
// and a direction to a pixel, and draws the frame: disc, rings, spokes,
// direction and radial labels, custom direction lines and reference rings,
// shaded sectors, titles and watermark. Subclasses give the data's radial
// range and draw the data with the primitives below.
//
// A direction is a compass angle in degrees, 0 at the top and growing
// clockwise. Sector i of n is centred on i * 360 / n. The value -999999
// marks a missing value.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/draw_context.h"
#include "platform/draw_region.h"
#include "plotting/kept_drawing.h"
#include "plotting/plot.h"
#include "plotting/plot_polar_settings.h"

namespace plotting {

class CChannelProperties;

class MPlotPolar : public MPlot {
 public:
  // A custom direction line (position: a direction) or reference ring
  // (position: a radial value) with its text.
  struct SPolarLabel {
    float fPosition = 0.0f;
    std::string strText;
  };

  // A point of the data plane: a radial value along a direction.
  struct SPolarPoint {
    float fValue = 0.0f;
    float fDirection = 0.0f;
  };

  static constexpr float kMissing = -999999.0f;

  explicit MPlotPolar(QWidget* pParent = nullptr);
  ~MPlotPolar() override;

  // ---- MPlot ----

  // The user's title when typed, else the default.
  std::string GetTitle() const override;
  // With the record's switches for a transparent background and the two
  // axes' labels, without the default title unless the record shows it.
  void RenderWithSettings(platform::CDrawContext& dc, const MPlotExportSettings& settings) override;
  void Draw(platform::CDrawContext& dc) override;
  bool CanLabelRadialAxis() const override { return true; }
  bool CanLabelAngularAxis() const override { return true; }
  bool CanShowTitle() const override { return true; }
  int GetTopMargin() const override;
  int GetBottomMargin() const override;
  int GetLeftMargin() const override;
  int GetRightMargin() const override;
  int GetBelowLegendHeight() const override;
  // The whole plot in the background colour.
  void FillPlotArea(platform::CDrawContext& dc) override;
  void UpdateLayout() override { RecalcLayout(); }
  // The square plot area round the circle, its centre and radii, and the
  // legend placed from the region.
  void RecalcLayout() override;
  // Polar plots keep no profile values.
  void LoadSettings() override {}
  void SaveSettings() override {}
  // The polar settings travel with the general ones; the dialog is given
  // the current radial range as the axis's ends.
  void GetSettingsCopies(SPlotSettingsCopies& copies) const override;
  void ApplySettingsCopies(const SPlotSettingsCopies& copies) override;

  // ---- What subclasses give ----

  // The smallest and largest value the radial axis must show.
  virtual float GetRadialMinimum() const = 0;
  virtual float GetRadialMaximum() const = 0;
  // The grid (DrawPolarGrid with the data's sector count), the data and
  // the radial labels.
  virtual void DrawPolarData(platform::CDrawContext& dc) = 0;
  // Written at the upper left under the heading; empty here.
  virtual std::string GetCornerText() const { return {}; }

  // ---- Settings, labels and range ----

  MPlotPolarSettings& GetPolarSettings() { return m_polarSettings; }
  const MPlotPolarSettings& GetPolarSettings() const { return m_polarSettings; }
  // The pens and brushes again from the settings, after their colours or
  // dotted switches changed.
  void CreateDrawingObjects();
  // Both lists stay sorted by position.
  void AddCustomDirectionLabel(float direction, const std::string& text);
  // A reference ring at the radial value; the text is kept, not drawn.
  void AddCustomAxisLabel(float value, const std::string& text);
  void ClearCustomAxisLabels() { m_axisLabels.clear(); }
  void ClearCustomDirectionLabels() { m_directionLabels.clear(); }
  const std::vector<SPolarLabel>& GetCustomDirectionLabels() const { return m_directionLabels; }
  const std::vector<SPolarLabel>& GetCustomAxisLabels() const { return m_axisLabels; }
  // The radial range and its ticks from the data of the plot, or of its
  // scale owner, and of the plots sharing that scale; rounded by the radial
  // axis unless the plot uses the raw range.
  void RecomputeRadialRange();
  float GetSharedRadialMinimum() const;
  float GetSharedRadialMaximum() const;
  // The member takes its radial range from this plot's group from now on.
  void ShareRadialScaleWith(MPlotPolar& member);
  // This plot's group dissolves: no owner, no sharers.
  void UnshareRadialScale();

  // ---- Geometry ----

  // The pixel radius of a radial value; not clamped.
  int ValueToRadius(float value) const;
  // The pixel at the radius along the direction.
  platform::SDrawPoint PixelAt(int radius, float direction) const;
  platform::SDrawPoint PixelOf(const SPolarPoint& point) const {
    return PixelAt(ValueToRadius(point.fValue), point.fDirection);
  }
  // A line along the direction from one pixel radius to another, in the
  // selected pen.
  void DrawRadialLine(platform::CDrawContext& dc, int fromRadius, int toRadius, float direction) const;
  platform::SDrawPoint GetCentre() const { return m_centre; }
  int GetInnerRadius() const { return m_nInnerRadius; }
  int GetOuterRadius() const { return m_nOuterRadius; }
  float GetRadialMin() const { return m_fRadialMin; }
  float GetRadialMax() const { return m_fRadialMax; }
  const std::vector<float>& GetMajorTicks() const { return m_majorTicks; }

  // ---- Frame ----

  void DrawPolarGrid(platform::CDrawContext& dc, int sectors);
  void DrawDirectionLabels(platform::CDrawContext& dc, int spokes);
  void DrawRadialLabels(platform::CDrawContext& dc);
  // A plot whose data fill every direction reads its rings off a scale
  // under the disc, each value below the point where its ring would cross
  // the scale, instead of along a direction over its data.
  void SetRadialScaleBelow(bool below) { m_bRadialScaleBelow = below; }
  static constexpr int kRadialScaleTick = 3;
  bool IsRadialScaleBelow() const { return m_bRadialScaleBelow; }
  void DrawPolarTitles(platform::CDrawContext& dc);
  void DrawOuterCircle(platform::CDrawContext& dc);
  void DrawInnerCircle(platform::CDrawContext& dc);
  void DrawCustomLinesAndRings(platform::CDrawContext& dc);
  void DrawWatermark(platform::CDrawContext& dc);

  // ---- Data primitives (plot_polar_primitives.cpp) ----

  // A slice from the centre out to the value, clockwise from one direction
  // to the other; nothing when its ends fall on one pixel.
  void DrawWedge(platform::CDrawContext& dc, float fromDirection, float toDirection, float value,
                 platform::ColorRef color, bool blackOutline);
  void FillRing(platform::CDrawContext& dc, float innerValue, float outerValue, const platform::SBrush& brush);
  // The part of the ring between two directions, clockwise; with the
  // outline, its edges in the selected pen.
  void FillAnnularSector(platform::CDrawContext& dc, float fromDirection, float toDirection, float innerValue,
                         float outerValue, platform::ColorRef color, bool outline);
  // The closed line through the points, clipped to the radial range, with
  // a 14-pixel head on the last segment when asked.
  void DrawPolarPolyline(platform::CDrawContext& dc, const std::vector<float>& values,
                         const std::vector<float>& directions, const CChannelProperties& channel, bool arrowhead);
  // The channel's marker at every point within the radial range.
  void DrawPolarMarkers(platform::CDrawContext& dc, const std::vector<float>& values,
                        const std::vector<float>& directions, const CChannelProperties& channel);
  void DrawPolarCrosses(platform::CDrawContext& dc, const std::vector<float>& values,
                        const std::vector<float>& directions, platform::ColorRef color);
  // Missing values lie on the inner circle.
  void FillPolarPolygon(platform::CDrawContext& dc, const std::vector<float>& values,
                        const std::vector<float>& directions, const CChannelProperties& channel);
  // One wedge per sector in slot barIndex of barCount side by side.
  void DrawSectorBars(platform::CDrawContext& dc, const std::vector<float>& values,
                      const std::vector<float>& directions, const CChannelProperties& channel, bool blackOutline,
                      int barIndex, int barCount);
  // The visible part of the segment within the radial range widened by
  // 0.1 % at both ends; false when none.
  bool ClipSegmentToRadialRange(const SPolarPoint& from, const SPolarPoint& to, SPolarPoint& clippedFrom,
                                SPolarPoint& clippedTo) const;
  // Where the segment's line meets the circle of the radial value; false
  // when it only touches or misses it.
  static bool IntersectSegmentWithCircle(const SPolarPoint& from, const SPolarPoint& to, float value,
                                         SPolarPoint& crossing);

  // ---- Texts ----

  // The number with the significant digits, "." and "," grouping.
  static std::string FormatPolarNumber(float value, int significantDigits);
  // Fixed notation with the decimals, padded with blanks on the left to the
  // width, as the rose tables write their numbers.
  static std::string FormatFixed(float value, int decimals, std::size_t width);

 protected:
  // The pen of a channel: its pattern, width and effective colour.
  static platform::SPen ChannelPen(const CChannelProperties& channel);

  MPlotPolarSettings m_polarSettings;
  // False: the raw data range, not rounded by the axis.
  bool m_bUseAxisRange = true;
  platform::SDrawPoint m_centre;
  int m_nInnerRadius = 0;
  int m_nOuterRadius = 0;
  std::vector<SPolarLabel> m_directionLabels;
  std::vector<SPolarLabel> m_axisLabels;
  float m_fRadialMin = 0.0f;
  float m_fRadialMax = 6.0f;
  std::vector<float> m_majorTicks;
  std::vector<float> m_minorTicks;
  platform::SPen m_circlePen;
  platform::SPen m_ringPen;
  platform::SPen m_spokePen;
  platform::SPen m_referencePen;
  platform::SBrush m_backgroundBrush;
  platform::SBrush m_discBrush;
  MPlotPolar* m_pScaleOwner = nullptr;
  std::vector<MPlotPolar*> m_scaleSharers;
  bool m_bRadialScaleBelow = false;

 private:
  // The disc of the radius round the centre, made once per layout: the
  // ring and sector fills combine the same discs again and again.
  // A copy shares the cached pixels.
  platform::CDrawRegion DiscRegion(int radius) const;
  struct SDiscRegion {
    platform::SDrawPoint centre;
    int radius = 0;
    platform::CDrawRegion region;
  };
  static constexpr std::size_t kMostDiscRegions = 64;
  mutable std::vector<SDiscRegion> m_discRegions;
  // The grid's rings and spokes, copied while they stay the same.
  CKeptDrawing m_gridDrawing;
};

}  // namespace plotting
