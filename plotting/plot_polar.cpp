/*
 * Lays out and draws a plot on a disc with an optional hole, and converts values to radii and
 * directions to pixels. The radial range and the layout are worked out separately: one gives the
 * limits and ticks, the other the centre and the two radii, and the conversions need both to be
 * current. Plots can share one radial scale through an owner that knows its members. Drawing goes
 * in layers from the background to the legend, with the data near the end. Pens and brushes are
 * copies made from the settings and must be remade when those change.
 */
#include "plotting/plot_polar.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/foundation/display/number_format.h"
#include "plotting/channel_properties.h"

namespace plotting {

namespace {

// Keeps pixel arithmetic in range for values far outside the radial range.
constexpr double kFarestPixel = 1.0e6;

}  // namespace

MPlotPolar::MPlotPolar(QWidget* pParent) : MPlot(pParent) { CreateDrawingObjects(); }

MPlotPolar::~MPlotPolar() = default;

std::string MPlotPolar::GetTitle() const { return m_polarSettings.GetTitleText(); }

// Later changes to the colours or the dotted flags show only after another call, as
// ApplySettingsCopies makes.
void MPlotPolar::CreateDrawingObjects() {
  using platform::EPenStyle;
  m_circlePen = {EPenStyle::Solid, 0, m_polarSettings.m_crCircle};
  m_ringPen = {m_polarSettings.m_bDottedRings ? EPenStyle::Dot : EPenStyle::Solid, 0, m_polarSettings.m_crRing};
  m_spokePen = {m_polarSettings.m_bDottedSpokes ? EPenStyle::Dot : EPenStyle::Solid, 0, m_polarSettings.m_crSpoke};
  m_referencePen = {EPenStyle::Solid, 1, platform::kBlack};
  m_backgroundBrush = platform::SBrush::Solid(m_polarSettings.m_crBackground);
  m_discBrush = platform::SBrush::Solid(m_polarSettings.m_crDisc);
}

void MPlotPolar::AddCustomDirectionLabel(float direction, const std::string& text) {
  m_directionLabels.push_back({direction, text});
  // Sorting after each addition keeps the list in order of direction at any time. The stable sort
  // leaves labels at the same direction in the order they were added.
  std::stable_sort(m_directionLabels.begin(), m_directionLabels.end(),
                   [](const SPolarLabel& a, const SPolarLabel& b) { return a.fPosition < b.fPosition; });
}

void MPlotPolar::AddCustomAxisLabel(float value, const std::string& text) {
  m_axisLabels.push_back({value, text});
  std::stable_sort(m_axisLabels.begin(), m_axisLabels.end(),
                   [](const SPolarLabel& a, const SPolarLabel& b) { return a.fPosition < b.fPosition; });
}

// ---- Margins and layout ----

int MPlotPolar::GetTopMargin() const {
  const MPlotSettings::CFontSizeSetting& sizes = m_settings.m_fontSizes;
  // The title gap is kept even without a title. With axis numbers of size 12, direction labels add
  // 11 pixels.
  return m_nTitleGap + (IsTitleShown() ? sizes.m_nGraphTitle + 2 : 0) +
         (m_polarSettings.m_bLabelAngularAxis ? sizes.m_nAxisNumbers - 1 : 0);
}

int MPlotPolar::GetBottomMargin() const {
  const int c = m_settings.m_fontSizes.m_nAxisNumbers;
  const int directions = m_polarSettings.m_bLabelAngularAxis ? (5 * (c - 1)) / 3 : 1;
  // The scale under the disc: its gap, its ticks and a line of numbers.
  const int scale = m_bRadialScaleBelow && m_polarSettings.m_bLabelRadialAxis
                        ? m_polarSettings.m_nLabelGap + kRadialScaleTick + (4 * c) / 3
                        : 0;
  // The direction labels and the scale share the band under the disc, so the taller one decides
  // and they are not added up. For numbers of size 12 the labels need 55 / 3 = 18 pixels, the
  // scale 16 plus its gap and tick.
  return std::max(directions, scale);
}

int MPlotPolar::GetLeftMargin() const {
  // Room for a direction label beside the disc, 29 pixels at size 12, or a single pixel without
  // labels.
  return m_polarSettings.m_bLabelAngularAxis ? 3 * m_settings.m_fontSizes.m_nAxisNumbers - 7 : 1;
}

int MPlotPolar::GetRightMargin() const {
  return m_polarSettings.m_bLabelAngularAxis ? 3 * (m_settings.m_fontSizes.m_nAxisNumbers - 3) : 1;
}

int MPlotPolar::GetBelowLegendHeight() const { return GetLegendBandBelow(); }

void MPlotPolar::RecalcLayout() {
  // The base class sets the plot and region rectangles that the steps below cut down, so it has to
  // run first.
  MPlot::RecalcLayout();
  platform::SPixelRect& plot = m_rcPlot;
  platform::SPixelRect& region = m_rcRegion;
  const int w = plot.Width();
  const int h = plot.Height();
  // The disc needs a square. A plot that is too wide is centred across the region: with a region
  // 400 wide and a height of 300 it starts 50 pixels in. One that is too high keeps its top and
  // loses rows at the bottom.
  if (h < w) {
    plot.nLeft = region.nLeft + (region.Width() - h) / 2;
    plot.nRight = plot.nLeft + h;
  } else {
    plot.nBottom = plot.nTop + w;
  }
  // Draws the region in around the square, so that what is placed by the region stays close to the
  // disc.
  region = {plot.nLeft - GetLeftMargin(), plot.nTop - GetTopMargin(), plot.nRight + GetRightMargin(),
            plot.nBottom + GetBottomMargin()};
  m_centre = {(plot.nLeft + plot.nRight) / 2, (plot.nTop + plot.nBottom) / 2};
  m_nOuterRadius = plot.Width() / 2;
  // Multiplies before dividing, as the percentage alone would come to 0 in whole numbers: a radius
  // of 150 with a hole of 25 percent gives 37.
  m_nInnerRadius = m_nOuterRadius * m_polarSettings.m_nInnerHolePercent / 100;

  // The legend's corners are measured from the region, not the plot area.
  PlaceLegend(region, 0, 0, 0);
}

// ---- Radial range ----

float MPlotPolar::GetSharedRadialMinimum() const {
  float lo = GetRadialMinimum();
  for (const MPlotPolar* pSharer : m_scaleSharers) {
    const float v = pSharer->GetRadialMinimum();
    // The negated test is also true when either side is NaN, so a NaN held so far gives way to the
    // next sharer's value; a plain v < lo would keep it.
    if (!(v > lo)) {
      lo = v;
    }
  }
  return lo;
}

float MPlotPolar::GetSharedRadialMaximum() const {
  float hi = GetRadialMaximum();
  for (const MPlotPolar* pSharer : m_scaleSharers) {
    const float v = pSharer->GetRadialMaximum();
    // Negated for the same reason as in the minimum.
    if (!(v < hi)) {
      hi = v;
    }
  }
  return hi;
}

void MPlotPolar::RecomputeRadialRange() {
  // A member asks its owner, so the whole group arrives at the same limits. Only one level is
  // followed: an owner's own owner is not consulted here.
  const MPlotPolar& group = m_pScaleOwner != nullptr ? *m_pScaleOwner : *this;
  const float lo = group.GetSharedRadialMinimum();
  const float hi = group.GetSharedRadialMaximum();
  if (m_bUseAxisRange) {
    // The limits found from the data are only the input here; the axis settings decide the final
    // ones.
    m_polarSettings.m_radialAxis.GetRange(lo, hi, m_fRadialMin, m_fRadialMax);
  } else {
    m_fRadialMin = lo;
    m_fRadialMax = hi;
  }
  // The ticks depend on the limits just set, so this comes last.
  ComputeTickValues(m_fRadialMin, m_fRadialMax, m_majorTicks, m_minorTicks, m_polarSettings.m_radialAxis.logarithmic,
                    false, 0.0f, 0.0f);
}

// Links the two plots by plain pointers without ownership, and the destructor does not unlink
// them, so a group must be dissolved before one of its plots goes. The ranges change only when
// each plot next recomputes its own.
void MPlotPolar::ShareRadialScaleWith(MPlotPolar& member) {
  member.m_pScaleOwner = this;
  m_scaleSharers.push_back(&member);
}

// Dissolves the group when called on its owner. The plots keep their present ranges until they are
// recomputed.
void MPlotPolar::UnshareRadialScale() {
  for (MPlotPolar* pSharer : m_scaleSharers) {
    pSharer->m_pScaleOwner = nullptr;
  }
  m_scaleSharers.clear();
  m_pScaleOwner = nullptr;
}

// ---- Geometry ----

int MPlotPolar::ValueToRadius(float value) const {
  // The value's place in the range, 0 at the minimum and 1 at the maximum. It is not limited to
  // the disc: with a range of 0 to 10, a hole of 30 and an outer radius of 130, the value 5 gives
  // 80 and the value 20 gives 230.
  float t = 0.0f;
  if (m_polarSettings.m_radialAxis.logarithmic) {
    const float span = std::log(m_fRadialMax) - std::log(m_fRadialMin);
    // On a logarithmic axis from 1 to 100 the value 10 lies at 0.5. An empty range would divide by
    // zero, so its values go to the inner radius.
    t = span != 0.0f ? (std::log(value) - std::log(m_fRadialMin)) / span : 0.0f;
  } else {
    const float span = m_fRadialMax - m_fRadialMin;
    t = span != 0.0f ? (value - m_fRadialMin) / span : 0.0f;
  }
  double offset = static_cast<double>(m_nOuterRadius - m_nInnerRadius) * t;
  // Converting a double beyond the range of int is undefined, so far values are cut first. NaN
  // fails the comparison, enters here and takes the negative limit.
  if (!(std::fabs(offset) < kFarestPixel)) {
    offset = offset > 0.0 ? kFarestPixel : -kFarestPixel;  // NaN too
  }
  return m_nInnerRadius + static_cast<int>(offset);
}

platform::SDrawPoint MPlotPolar::PixelAt(int radius, float direction) const {
  const float pi = 4.0f * std::atan(1.0f);
  const float a = pi * direction / 180.0f;
  // Direction 0 points up and angles run clockwise: at 90 degrees a radius of 100 gives a point
  // 100 pixels right of the centre. The cosine is subtracted because pixel rows grow downwards.
  return {m_centre.x + static_cast<int>(static_cast<float>(radius) * std::sin(a)),
          m_centre.y - static_cast<int>(static_cast<float>(radius) * std::cos(a))};
}

// Uses the pen the caller has selected.
void MPlotPolar::DrawRadialLine(platform::CDrawContext& dc, int fromRadius, int toRadius, float direction) const {
  const platform::SDrawPoint from = PixelAt(fromRadius, direction);
  const platform::SDrawPoint to = PixelAt(toRadius, direction);
  dc.MoveTo(from.x, from.y);
  dc.LineTo(to.x, to.y);
}

// ---- Drawing ----

void MPlotPolar::FillPlotArea(platform::CDrawContext& dc) { dc.FillRect(m_rcFull, m_backgroundBrush); }

void MPlotPolar::DrawOuterCircle(platform::CDrawContext& dc) {
  const platform::SPen pen = dc.SelectPen(m_circlePen);
  // Without a fill the ellipse leaves what is already drawn inside it visible.
  const platform::SBrush brush = dc.SelectBrush(platform::SBrush::Null());
  const int r = m_nOuterRadius;
  dc.Ellipse({m_centre.x - r, m_centre.y - r, m_centre.x + r, m_centre.y + r});
  dc.SelectBrush(brush);
  dc.SelectPen(pen);
}

void MPlotPolar::DrawInnerCircle(platform::CDrawContext& dc) {
  // On the screen the hole takes the background's colour. In an image it is white, or unfilled
  // when the background is transparent, so that what lies behind shows through.
  platform::SBrush hole = m_backgroundBrush;
  if (m_bRenderingForOutput) {
    hole = m_polarSettings.m_bTransparentBackground ? platform::SBrush::Null()
                                                    : platform::SBrush::Solid(platform::kWhite);
  }
  const platform::SPen pen = dc.SelectPen(m_circlePen);
  const platform::SBrush brush = dc.SelectBrush(hole);
  const int r = m_nInnerRadius;
  dc.Ellipse({m_centre.x - r, m_centre.y - r, m_centre.x + r, m_centre.y + r});
  dc.SelectBrush(brush);
  dc.SelectPen(pen);
}

void MPlotPolar::Draw(platform::CDrawContext& dc) {
  if (!m_bRenderingForOutput) {
    FillPlotArea(dc);
  }
  DrawPolarTitles(dc);
  const bool bHollowDisc = m_bRenderingForOutput && m_polarSettings.m_bTransparentBackground;
  const platform::SPen pen = dc.SelectPen(m_circlePen);
  const platform::SBrush brush = dc.SelectBrush(bHollowDisc ? platform::SBrush::Null() : m_discBrush);
  const int r = m_nOuterRadius;
  dc.Ellipse({m_centre.x - r, m_centre.y - r, m_centre.x + r, m_centre.y + r});
  dc.SelectBrush(brush);
  dc.SelectPen(pen);
  if (m_polarSettings.m_bShadeSectors) {
    // The wedges reach the outer limit and go on top of the filled disc, which would hide them if
    // it came later.
    for (const SShadedSector& sector : m_polarSettings.m_shadedSectors) {
      if (sector.bShown) {
        DrawWedge(dc, sector.fFromDirection, sector.fToDirection, m_fRadialMax, sector.crColor, false);
      }
    }
  }
  DrawWatermark(dc);
  // Drawn again because wedges and watermark may have covered the outline made with the disc.
  DrawOuterCircle(dc);
  DrawInnerCircle(dc);
  DrawPolarData(dc);
  // Values below the radial minimum get a radius inside the hole, so the hole is drawn again over
  // the data. With a transparent image this renews only its outline.
  DrawInnerCircle(dc);
  DrawLegendIfShown(dc);
}

void MPlotPolar::RenderWithSettings(platform::CDrawContext& dc, const MPlotExportSettings& settings) {
  // The export choices apply to this one rendering and the settings are put back afterwards. None
  // of the changed fields goes into the pens or brushes, so those need not be remade.
  const MPlotPolarSettings saved = m_polarSettings;
  m_polarSettings.m_bTransparentBackground = settings.m_bTransparentBackground;
  m_polarSettings.m_bLabelRadialAxis = settings.m_bLabelRadialAxis;
  m_polarSettings.m_bLabelAngularAxis = settings.m_bLabelAngularAxis;
  if (!settings.m_bShowPlotTitle) {
    m_polarSettings.m_strTitle.clear();
  }
  MPlot::RenderWithSettings(dc, settings);
  m_polarSettings = saved;
}

// ---- Settings dialog ----

void MPlotPolar::GetSettingsCopies(SPlotSettingsCopies& copies) const {
  MPlot::GetSettingsCopies(copies);
  MPlotPolarSettings polar = m_polarSettings;
  // The copy carries the range now in use instead of the stored limits; the plot's own settings
  // stay as they are.
  polar.m_radialAxis.minimum = m_fRadialMin;
  polar.m_radialAxis.maximum = m_fRadialMax;
  copies.polar = polar;
}

void MPlotPolar::ApplySettingsCopies(const SPlotSettingsCopies& copies) {
  MPlot::ApplySettingsCopies(copies);
  // Copies without a polar part leave the polar settings alone, but range and layout are still
  // renewed.
  if (copies.polar) {
    m_polarSettings = *copies.polar;
    CreateDrawingObjects();
  }
  RecomputeRadialRange();
  // The hole and the label margins may have changed.
  RecalcLayout();
}

// ---- Texts ----

std::string MPlotPolar::FormatPolarNumber(float value, int significantDigits) {
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, significantDigits, true);
}

std::string MPlotPolar::FormatFixed(float value, int decimals, std::size_t width) {
  char buffer[64];
  // The output does not depend on the locale. A float can have 39 digits before the point, so with
  // sign and point the 64 characters leave room for 23 decimals. No terminator is written, hence
  // the string is built from the end pointer.
  const std::to_chars_result result = std::to_chars(std::begin(buffer), std::end(buffer), static_cast<double>(value),
                                                    std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  // Pads on the left only: 3.14159 with 2 decimals and a width of 6 becomes two spaces and 3.14.
  // Longer texts are not cut.
  if (text.size() < width) {
    text.insert(0, width - text.size(), ' ');
  }
  return text;
}

platform::SPen MPlotPolar::ChannelPen(const CChannelProperties& channel) {
  static constexpr platform::EPenStyle kPatterns[] = {platform::EPenStyle::Solid, platform::EPenStyle::Dash,
                                                      platform::EPenStyle::Dot, platform::EPenStyle::DashDot,
                                                      platform::EPenStyle::DashDotDot};
  // Numbers outside the table take its nearest end: -1 gives a solid line, 7 the last pattern. The
  // order of the table is therefore the meaning of the stored number.
  const int pattern = std::clamp(channel.m_iLinePattern, 0, 4);
  return {kPatterns[pattern], channel.m_iLineWidth, channel.GetColor()};
}

}  // namespace plotting
