/*
 * Turns the data ranges reported by a derived plot into displayed ranges, ticks, margins and a
 * mapping between values and pixels. The steps build on each other: ranges come first, ticks are
 * computed from them, label widths are measured from the ticks, and the margins are added up from
 * those widths. Conversions then read the ranges together with m_rcPlot, and call LayOutIfPending
 * first so that a postponed layout cannot leave them with old numbers. Linked plots share a range
 * through one master, which joins its own range with those of its direct followers. Export
 * rendering changes settings and hide flags for one pass, then restores them and lays out again.
 */
#include "plotting/plot_rectangular.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/foundation/display/number_format.h"
#include "platform/recording_draw_context.h"

namespace plotting {
namespace {

// True as soon as a point has a label; the label's length plays no part. The margin code uses it
// to decide whether a row of x labels takes up height.
bool HasLongLabel(const CLabeledPointArray& points) { return points.HasAnyLabel(); }

// A fraction of the way along an axis, 0 when the range has no width.
float AxisFraction(float v, float lo, float hi, bool logarithmic) {
  // On a logarithmic axis equal ratios cover equal distances: 10 on a range of 1 to 100 gives 0.5.
  // Values outside the range give fractions below 0 or above 1, which are not clipped here.
  const float f = logarithmic ? (std::log(v) - std::log(lo)) / (std::log(hi) - std::log(lo)) : (v - lo) / (hi - lo);
  // A zero-width range divides by zero, and the logarithm of zero or a negative value is infinite
  // or not a number. All of these become 0, the start of the axis, so no such value reaches the
  // conversion to int.
  return std::isfinite(f) ? f : 0.0f;
}

// A pixel distance truncated toward zero, kept well inside the int range.
int PixelDistance(int span, float f) {
  // Converting a float beyond the int range is undefined behaviour in C++, so the product is
  // clamped first. The limit also leaves room for callers to add or subtract a plot edge without
  // overflow.
  constexpr float kFar = 1.0e7f;
  return static_cast<int>(std::clamp(static_cast<float>(span) * f, -kFar, kFar));
}

int TitleWidth(int size, const std::string& text) { return platform::MeasureText(PlotFont(size, true), text).cx; }

// The text broken at the space that makes its longer line shortest; the
// whole text alone where it has no space.
std::vector<std::string> BrokenInTwo(int size, const std::string& text) {
  // The result has one element until a usable break is found, and LayOutYAxisTitle tests for
  // exactly two. "Net Annual Energy" becomes "Net Annual" and "Energy", because "Annual Energy" on
  // a line of its own would be wider.
  std::vector<std::string> best{text};
  int bestWidth = TitleWidth(size, text);
  for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
    std::vector<std::string> lines{text.substr(0, at), text.substr(at + 1)};
    const int width = std::max(TitleWidth(size, lines[0]), TitleWidth(size, lines[1]));
    // A space at either end of the text would leave an empty line and is passed over. The first
    // usable break is taken whatever its width; later ones must be strictly narrower, so the
    // earlier break wins a tie.
    if (!lines[0].empty() && !lines[1].empty() && (best.size() == 1 || width < bestWidth)) {
      best = std::move(lines);
      bestWidth = width;
    }
  }
  return best;
}

}  // namespace

// These members are inherited, so they are assigned in the body and not in the initializer list.
// The tick lengths and font sizes feed the margin sums below, so changing one also moves the plot
// area.
MPlotRectangular::MPlotRectangular(QWidget* pParent) : MPlot(pParent) {
  m_nTickOffset = 1;
  m_nMinorTickLength = 2;
  m_nMajorTickLength = 4;
  m_settings.m_fontSizes = MPlotSettings::CFontSizeSetting(13, 11, 10, 13, 11);
  m_nLegendGapY = 6;
  m_bCopyHintShown = false;
}

MPlotRectangular::~MPlotRectangular() {
  // No plot keeps a pointer to this one once it is gone.
  UnlinkAll();
}

// ---- Texts and settings ----

std::string MPlotRectangular::GetTitle() const { return m_rectSettings.GetText(TEXT_TITLE); }

void MPlotRectangular::SetTitle(const std::string& title) {
  m_rectSettings.m_astrDefaultTexts[TEXT_TITLE] = title;
  // A plot without a window keeps the size its owner gave it.
  if (HasWindow() || m_nWidth < 10 || m_nHeight < 10) {
    UpdatePlotSize();
  } else {
    UpdateLayout();
  }
}

// Units without a title give an empty string. Callers take that as no title, so units alone
// reserve no margin.
std::string MPlotRectangular::GetXAxisTitle() const {
  const std::string& title = m_rectSettings.GetText(TEXT_X_TITLE);
  const std::string& units = m_rectSettings.GetText(TEXT_X_UNITS);
  return title.empty() || units.empty() ? title : title + " (" + units + ")";
}

std::string MPlotRectangular::GetYAxisTitle() const {
  const std::string& title = m_rectSettings.GetText(TEXT_Y_TITLE);
  const std::string& units = m_rectSettings.GetText(TEXT_Y_UNITS);
  return title.empty() || units.empty() ? title : title + " (" + units + ")";
}

int MPlotRectangular::GetTopLeftLegendTopOffset() const {
  // The second corner line counts only below a first one. With an axis number size of 10 the
  // offset is 0 without the first text, 10 with it alone and 20 with both.
  if (m_rectSettings.GetText(TEXT_CORNER_TOP_LEFT).empty()) {
    return 0;
  }
  const int size = m_settings.m_fontSizes.m_nAxisNumbers;
  return m_rectSettings.GetText(TEXT_CORNER_TOP_LEFT_SECOND).empty() ? size : 2 * size;
}

int MPlotRectangular::GetTopRightLegendTopOffset() const {
  return m_rectSettings.GetText(TEXT_CORNER_TOP_RIGHT).empty() ? 0 : m_settings.m_fontSizes.m_nAxisNumbers;
}

void MPlotRectangular::GetSettingsCopies(SPlotSettingsCopies& copies) const {
  MPlot::GetSettingsCopies(copies);
  copies.rectangular = m_rectSettings;
}

void MPlotRectangular::ApplySettingsCopies(const SPlotSettingsCopies& copies) {
  MPlot::ApplySettingsCopies(copies);
  // Copies without a rectangular part leave the present settings as they are.
  if (copies.rectangular) {
    m_rectSettings = *copies.rectangular;
  }
}

// Clears the flags alone. The stored minimum, maximum and intervals keep their values, and nothing
// is recomputed here.
void MPlotRectangular::ResetAxisRanges() {
  for (MPlotAxis* pAxis : {&m_rectSettings.xAxis, &m_rectSettings.yAxis}) {
    pAxis->fixedMinimum = false;
    pAxis->fixedMaximum = false;
    pAxis->fixedInterval = false;
  }
}

// Copies the ranges as last computed, without asking for a layout, and leaves the fixed flags
// unchanged.
void MPlotRectangular::StoreRangesInAxisSettings() {
  m_rectSettings.xAxis.minimum = m_fXMin;
  m_rectSettings.xAxis.maximum = m_fXMax;
  m_rectSettings.yAxis.minimum = m_fYMin;
  m_rectSettings.yAxis.maximum = m_fYMax;
}

bool MPlotRectangular::HasXMajorGridlines() const { return m_rectSettings.xAxis.majorGridlines; }

bool MPlotRectangular::HasXMinorGridlines() const { return m_rectSettings.xAxis.minorGridlines; }

bool MPlotRectangular::HasYMajorGridlines() const { return m_rectSettings.yAxis.majorGridlines; }

bool MPlotRectangular::HasYMinorGridlines() const { return m_rectSettings.yAxis.minorGridlines; }

// ---- Visibility and margins ----

bool MPlotRectangular::IsXAxisTextShown() const {
  // The axis title survives at a smaller height than the tick labels, which need more than 50. At
  // a height of 45 a titled axis still gets its title, and GetXLabelRowsHeight adds just the tick
  // length to it.
  if (m_bHideXAxis || m_nWidth <= 40 || m_nHeight <= 40) {
    return false;
  }
  return !GetXAxisTitle().empty() || HasLongLabel(m_aXLabelRow2) || HasLongLabel(m_aXLabelRow1) ||
         HasLongLabel(m_aXMajorTicks);
}

bool MPlotRectangular::AreXTicksShown() const { return !m_bHideXAxis && m_nWidth > 40 && m_nHeight > 50; }

bool MPlotRectangular::IsYAxisTitleShown() const {
  return !m_bHideYAxis && !GetYAxisTitle().empty() && m_nWidth > 80 && m_nHeight > 50;
}

bool MPlotRectangular::AreYTicksShown() const { return !m_bHideYAxis && m_nWidth > 80 && m_nHeight > 50; }

int MPlotRectangular::GetTopMargin() const {
  return m_nTitleGap + 2 + (IsTitleShown() ? m_settings.m_fontSizes.m_nGraphTitle : 0);
}

int MPlotRectangular::GetXLabelRowsHeight() const {
  // The tick length is counted even when the plot is too small for labels. With ticks of 4 and 2
  // and a number size of 10, labelled majors and one more labelled row give 4 + 12 + 10 = 26.
  int height = m_nMajorTickLength;
  if (m_nWidth > 40 && m_nHeight > 50) {
    const int size = m_settings.m_fontSizes.m_nAxisNumbers;
    if (HasLongLabel(m_aXMajorTicks)) {
      height += size + m_nMinorTickLength;
    }
    if (HasLongLabel(m_aXLabelRow2)) {
      height += size;
    }
    if (HasLongLabel(m_aXLabelRow1)) {
      height += size;
    }
  }
  return height;
}

int MPlotRectangular::GetBottomMargin() const {
  if (!IsXAxisTextShown()) {
    return 2;
  }
  return GetXLabelRowsHeight() + (GetXAxisTitle().empty() ? 0 : m_settings.m_fontSizes.m_nAxisTitles);
}

MPlotRectangular::SAxisTitleLayout MPlotRectangular::LayOutYAxisTitle() const {
  const std::string title = GetYAxisTitle();
  // The plot area's height, known before its left edge: the margins at its
  // top and bottom do not depend on the left one.
  const int room = std::max(24, m_rcRegion.nBottom - GetBottomMargin() - m_rcRegion.nTop - GetTopMargin());
  const int own = m_settings.m_fontSizes.m_nAxisTitles;
  // Taking the smaller of the two sizes makes both loops run at least once, even where the axis
  // numbers are set larger than the titles.
  const int smallest = std::min(own, m_settings.m_fontSizes.m_nAxisNumbers);
  // A whole title in the smallest font is preferred to a broken one in a larger font. With sizes
  // 13 and 11, one line is tried at 13, 12 and 11 before two lines are tried at 13, 12 and 11.
  for (int size = own; size >= smallest; --size) {
    if (TitleWidth(size, title) < room) {
      return {size, {title}};
    }
  }
  for (int size = own; size >= smallest; --size) {
    std::vector<std::string> lines = BrokenInTwo(size, title);
    if (lines.size() == 2 && TitleWidth(size, lines[0]) < room && TitleWidth(size, lines[1]) < room) {
      return {size, std::move(lines)};
    }
  }
  // Nothing fitted, so the caller gets the smallest size with lines wider than the room, or a
  // single line if the title has no usable space.
  return {smallest, BrokenInTwo(smallest, title)};
}

int MPlotRectangular::GetLeftMargin() const {
  int axis = 0;
  if (IsYAxisTitleShown()) {
    // The title runs along the height, so its lines take up width by font size, not by text
    // length. Two lines at size 11 with a title gap of 5 need 5 + 22 + 2 = 29.
    const SAxisTitleLayout title = LayOutYAxisTitle();
    axis += m_nAxisTitleGap + static_cast<int>(title.lines.size()) * title.nFontSize +
            (static_cast<int>(title.lines.size()) - 1) * kAxisTitleLineGap;
  }
  if (AreYTicksShown()) {
    axis += m_nYLabelWidth + m_nTickOffset + m_nMajorTickLength;
  }
  int overhang = 0;
  if (AreXTicksShown() && !m_aXMajorTicks.IsEmpty()) {
    // The first label is centred on its tick and may stick out past the start of the axis. On an
    // unreversed axis, a label 40 wide on a tick 12 pixels in overhangs by 20 - 12 = 8. Both pixel
    // positions contain the plot area's left edge, so it cancels out.
    overhang = std::max(0, XToPixel(m_fXMin) + m_nFirstXLabelWidth / 2 -
                               XToPixel(m_aXMajorTicks.GetPoints().front().m_fPosition));
  }
  // The overhang lies below the y labels and title and can share their width, so the larger of the
  // two is enough and they are not added.
  return std::max(axis, overhang);
}

int MPlotRectangular::GetRightMargin() const {
  if (!AreXTicksShown() || !HasLongLabel(m_aXMajorTicks)) {
    return 0;
  }
  // The mirror of the left overhang: on an unreversed axis, a last label 30 wide on a tick 5
  // pixels before the end needs 15 - 5 = 10.
  return std::max(0, XToPixel(m_aXMajorTicks.GetPoints().back().m_fPosition) + m_nLastXLabelWidth / 2 -
                         XToPixel(m_fXMax));
}

// ---- Ranges and ticks ----

void MPlotRectangular::GetXAxisRange(float& min, float& max) const {
  // The range 0 to 1 stands wherever GetDataXRange leaves its arguments untouched.
  float lo = 0.0f;
  float hi = 1.0f;
  GetDataXRange(lo, hi);
  m_rectSettings.xAxis.GetRange(lo, hi, min, max);
}

void MPlotRectangular::GetYAxisRange(float& min, float& max) const {
  float lo = 0.0f;
  float hi = 1.0f;
  GetDataYRange(lo, hi);
  m_rectSettings.yAxis.GetRange(lo, hi, min, max);
}

// The call through a member pointer still dispatches virtually, so each follower answers with its
// own override. An own range of 0 to 10 with followers at -5 to 8 and 2 to 12 gives -5 to 12.
void MPlotRectangular::JoinFollowerRanges(void (MPlotRectangular::*range)(float&, float&) const, float& min,
                                          float& max) const {
  (this->*range)(min, max);
  for (const MPlotRectangular* pFollower : m_rangeFollowers) {
    float lo = 0.0f;
    float hi = 1.0f;
    (pFollower->*range)(lo, hi);
    min = std::min(min, lo);
    max = std::max(max, hi);
  }
}

// Passes the plain range method, not the linked one, so followers of a follower are not joined in
// and the call does not recurse along links.
void MPlotRectangular::GetLinkedXAxisRange(float& min, float& max) const {
  JoinFollowerRanges(&MPlotRectangular::GetXAxisRange, min, max);
}

void MPlotRectangular::GetLinkedYAxisRange(float& min, float& max) const {
  JoinFollowerRanges(&MPlotRectangular::GetYAxisRange, min, max);
}

void MPlotRectangular::SetTicks(CLabeledPointArray& majors, CLabeledPointArray& minors, float min, float max,
                                const MPlotAxis& axis, bool bMinorLabels) {
  std::vector<float> majorValues;
  std::vector<float> minorValues;
  ComputeTickValues(min, max, majorValues, minorValues, axis.logarithmic, axis.fixedInterval, axis.majorInterval,
                    axis.minorInterval);
  majors.SetFromValues(majorValues);
  // The x axis asks for labelled minor ticks and the y axis for bare positions.
  if (bMinorLabels) {
    minors.SetFromValues(minorValues);
  } else {
    minors.SetPositions(minorValues);
  }
}

// The ticks are computed from m_fXMin and m_fXMax, so the range has to be found first.
void MPlotRectangular::CalcXRangeAndTicks() {
  CalcXRange();
  CalcXTicks();
}

// A follower asks its master, whose joined range takes in the follower through m_rangeFollowers.
// The result is stored in this plot's own members, so each linked plot has to run this itself.
void MPlotRectangular::CalcXRange() {
  (m_pRangeMaster != nullptr ? m_pRangeMaster : this)->GetLinkedXAxisRange(m_fXMin, m_fXMax);
}

void MPlotRectangular::CalcYRangeAndTicks() {
  (m_pRangeMaster != nullptr ? m_pRangeMaster : this)->GetLinkedYAxisRange(m_fYMin, m_fYMax);
  // Even when the range comes from a master, the ticks follow this plot's own interval and
  // logarithmic settings.
  SetTicks(m_aYMajorTicks, m_aYMinorTicks, m_fYMin, m_fYMax, m_rectSettings.yAxis, false);
}

void MPlotRectangular::CalcXTicks() {
  SetTicks(m_aXMajorTicks, m_aXMinorTicks, m_fXMin, m_fXMax, m_rectSettings.xAxis, true);
}

// Needs finished ticks, and has to run before the margins are read, since GetLeftMargin and
// GetRightMargin use these widths. They are zeroed first so that a plot without size or ticks
// keeps no width from an earlier layout.
void MPlotRectangular::MeasureTickLabels() {
  m_nYLabelWidth = 0;
  m_nFirstXLabelWidth = 0;
  m_nLastXLabelWidth = 0;
  if (m_nWidth <= 0 || m_nHeight <= 0) {
    return;
  }
  // Used here just to measure text, so no drawing context has to be passed in. The font must be
  // selected before the extents are taken.
  platform::CRecordingDC dc;
  dc.SelectFont(PlotFont(m_settings.m_fontSizes.m_nAxisNumbers, false));
  if (!m_aXMajorTicks.IsEmpty()) {
    m_nFirstXLabelWidth = dc.GetTextExtent(m_aXMajorTicks.GetPoints().front().m_sLabel).cx;
    m_nLastXLabelWidth = dc.GetTextExtent(m_aXMajorTicks.GetPoints().back().m_sLabel).cx;
  }
  m_nYLabelWidth = m_aYMajorTicks.GetMaxLabelWidth(dc, false);
}

// ---- Values and pixels ----

int MPlotRectangular::ValueToPixel(float v, float lo, float hi, int p0, int p1, bool logarithmic, bool reverse) {
  if (!logarithmic) {
    return SLinearPixelMap{lo, hi, p0, p1, reverse}(v);
  }
  // With p0 = 50, p1 = 250 and a range of 1 to 10000, the value 10 lies a quarter of the way
  // along, so d is 50. The result is 100, or 200 when reversed.
  const int d = PixelDistance(p1 - p0, AxisFraction(v, lo, hi, logarithmic));
  return reverse ? p1 - d : p0 + d;
}

SLinearPixelMap MPlotRectangular::GetXPixelMap() const {
  LayOutIfPending();
  return {m_fXMin, m_fXMax, m_rcPlot.nLeft, m_rcPlot.nRight, m_bReverseX};
}

SLinearPixelMap MPlotRectangular::GetYPixelMap() const {
  LayOutIfPending();
  // The minimum maps to the bottom edge and the maximum to the top, because pixel rows count
  // downwards while values grow upwards.
  return {m_fYMin, m_fYMax, m_rcPlot.nBottom, m_rcPlot.nTop, false};
}

int MPlotRectangular::XToPixel(float x) const {
  LayOutIfPending();
  return ValueToPixel(x, m_fXMin, m_fXMax, m_rcPlot.nLeft, m_rcPlot.nRight, m_rectSettings.xAxis.logarithmic,
                      m_bReverseX);
}

int MPlotRectangular::YToPixel(float y) const {
  LayOutIfPending();
  return m_rcPlot.nBottom - PixelDistance(m_rcPlot.nBottom - m_rcPlot.nTop,
                                          AxisFraction(y, m_fYMin, m_fYMax, m_rectSettings.yAxis.logarithmic));
}

platform::SDrawPoint MPlotRectangular::PointToPixel(const std::pair<float, float>& point) const {
  return {XToPixel(point.first), YToPixel(point.second)};
}

platform::SDrawPoint MPlotRectangular::XYToPixel(float x, float y) const { return PointToPixel({x, y}); }

float MPlotRectangular::PixelToX(int px) const {
  LayOutIfPending();
  const float t = static_cast<float>(px - m_rcPlot.nLeft) / static_cast<float>(m_rcPlot.nRight - m_rcPlot.nLeft);
  if (m_rectSettings.xAxis.logarithmic) {
    // Interpolates between the logarithms: halfway along a range of 1 to 100 is 10, not 50.5.
    return std::exp(std::log(m_fXMin) + (std::log(m_fXMax) - std::log(m_fXMin)) * t);
  }
  return m_fXMin + (m_fXMax - m_fXMin) * t;
}

float MPlotRectangular::PixelToY(int py) const {
  LayOutIfPending();
  // Inside the plot area both differences are negative or zero, so t runs from 0 at the bottom to
  // 1 at the top.
  const float t =
      static_cast<float>(py - m_rcPlot.nBottom) / static_cast<float>(m_rcPlot.nTop - m_rcPlot.nBottom);
  if (m_rectSettings.yAxis.logarithmic) {
    return std::exp(std::log(m_fYMin) + (std::log(m_fYMax) - std::log(m_fYMin)) * t);
  }
  return m_fYMin + (m_fYMax - m_fYMin) * t;
}

std::pair<float, float> MPlotRectangular::PixelToPoint(platform::SDrawPoint point) const {
  return {PixelToX(point.x), PixelToY(point.y)};
}

// Measures the row from the other edge of the whole window, not of the plot area: at a height of
// 300, row 20 becomes 280.
platform::SDrawPoint MPlotRectangular::FlipPointY(platform::SDrawPoint point) const {
  return {point.x, m_nHeight - point.y};
}

platform::SDrawPoint MPlotRectangular::MouseToPlotPoint(platform::SDrawPoint point) const { return FlipPointY(point); }

int MPlotRectangular::LogicalToDeviceWidth(platform::CDrawContext&, int length) const { return length; }

std::string MPlotRectangular::FormatValueWithUnits(float value, int significantDigits, const std::string& units) const {
  const std::string number =
      utilities::FloatToString(value, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, significantDigits, true);
  if (units == "$") {
    return "$ " + number;
  }
  if (units == "$/yr") {
    return "$ " + number + "/yr";
  }
  if (units == "kW" || units == "kWh") {
    return number + " " + units;
  }
  // Units without a form of their own are dropped, and the number is returned alone.
  return number;
}

// ---- Rendering with export settings ----

void MPlotRectangular::RenderWithSettings(platform::CDrawContext& dc, const MPlotExportSettings& settings) {
  // Settles a postponed layout while the plot's own settings are still in place.
  LayOutIfPending();
  // One copy of the settings covers the fill and title changes. The hide flags are separate
  // members and are saved on their own.
  const MPlotRectangularSettings kept = m_rectSettings;
  m_rectSettings.transparentPlotArea = settings.m_bTransparentBackground;
  const bool bHideX = m_bHideXAxis;
  const bool bHideY = m_bHideYAxis;
  // The export settings say what to label and the members say what to hide, hence the negation.
  m_bHideXAxis = !settings.m_bLabelXAxis;
  m_bHideYAxis = !settings.m_bLabelYAxis;
  if (!settings.m_bShowPlotTitle) {
    m_rectSettings.m_astrDefaultTexts[TEXT_TITLE].clear();
  }
  MPlot::RenderWithSettings(dc, settings);
  m_bHideXAxis = bHideX;
  m_bHideYAxis = bHideY;
  m_rectSettings = kept;
  // The layout of the window, with its own title and axes again.
  RecalcLayout();
}

// ---- Links and custom labels ----

void MPlotRectangular::LinkToPlot(MPlotRectangular* pMaster) {
  if (pMaster == nullptr) {
    Unlink();
    return;
  }
  // Linked plots lay out at once (they read each other's ranges).
  LayOutIfPending();
  pMaster->LayOutIfPending();
  m_pRangeMaster = pMaster;
  std::vector<MPlotRectangular*>& followers = pMaster->m_rangeFollowers;
  // Linking again to the same master adds no second entry, which matters because Unlink erases
  // just one.
  if (std::find(followers.begin(), followers.end(), this) == followers.end()) {
    followers.push_back(this);
  }
}

// Does nothing harmful on a plot without a master. The range members keep their last values until
// the next calculation.
void MPlotRectangular::Unlink() {
  if (m_pRangeMaster != nullptr) {
    std::vector<MPlotRectangular*>& followers = m_pRangeMaster->m_rangeFollowers;
    const auto it = std::find(followers.begin(), followers.end(), this);
    if (it != followers.end()) {
      followers.erase(it);
    }
  }
  m_pRangeMaster = nullptr;
}

void MPlotRectangular::UnlinkAll() {
  // Works on a copy because each follower's Unlink erases it from m_rangeFollowers, which would
  // invalidate a loop over the list itself.
  const std::vector<MPlotRectangular*> followers = m_rangeFollowers;
  for (MPlotRectangular* pFollower : followers) {
    pFollower->Unlink();
  }
  m_rangeFollowers.clear();
  Unlink();
}

void MPlotRectangular::AddCustomXAxisLabel(float x, float yEnd, const std::string& text) {
  InsertCustomXAxisLabel({x, text, true, yEnd});
}

void MPlotRectangular::AddCustomXAxisLabel(float x, const std::string& text) {
  // The extent of 0 is a placeholder, since the false flag says the line has none.
  InsertCustomXAxisLabel({x, text, false, 0.0f});
}

void MPlotRectangular::InsertCustomXAxisLabel(SCustomAxisLabel label) {
  m_xCustomLabels.push_back(std::move(label));
  // A stable sort keeps labels at the same x in the order they were added. The list is public, so
  // code that appends to it directly has to keep the ascending order itself.
  std::stable_sort(m_xCustomLabels.begin(), m_xCustomLabels.end(),
                   [](const SCustomAxisLabel& a, const SCustomAxisLabel& b) { return a.fValue < b.fValue; });
}

void MPlotRectangular::AddCustomAxisLabel(float y, const std::string& text) {
  m_yCustomLabels.push_back({y, text, false, 0.0f});
  // Descending values put the label highest on the plot first; equal values stay in the order they
  // were added.
  std::stable_sort(m_yCustomLabels.begin(), m_yCustomLabels.end(),
                   [](const SCustomAxisLabel& a, const SCustomAxisLabel& b) { return a.fValue > b.fValue; });
}

void MPlotRectangular::ClearCustomAxisLabels() {
  m_xCustomLabels.clear();
  m_yCustomLabels.clear();
}

void MPlotRectangular::AddCustomYAxisLabel(float y, float xEnd, const std::string& text) {
  m_yCustomLabels.push_back({y, text, true, xEnd});
  std::stable_sort(m_yCustomLabels.begin(), m_yCustomLabels.end(),
                   [](const SCustomAxisLabel& a, const SCustomAxisLabel& b) { return a.fValue > b.fValue; });
}

}  // namespace plotting
