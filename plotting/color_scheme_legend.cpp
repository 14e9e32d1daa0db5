/*
 * Turns the range of some coloured data into labelled levels and finer step boundaries, then uses
 * those for both looking up colours and drawing the scale. A value goes through ValueToColorIndex
 * to a step index and through GetLevelColor to a colour; CValueColorTable answers the same
 * question faster for many values. The order of calls matters: the range is set before the levels,
 * the labels are measured after them, and the layout needs both the step count and the measured
 * widths. Drawing only reads the rectangles and block height which the layout stored.
 */
#include "plotting/color_scheme_legend.h"

#include <algorithm>
#include <cmath>

#include "engine/foundation/display/axis_scaling.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "plotting/plot.h"

namespace plotting {
namespace {

// Used on the start of the range, to decide whether there is a zero class, and on a value, to
// decide whether it belongs there. CValueColorTable copies it, so both ways of looking up a colour
// agree on what counts as zero.
constexpr float kZeroClassTolerance = 0.0001f;
using platform::kWhite;
const platform::SPen kBlackPen{platform::EPenStyle::Solid, 0, platform::MakeColorRef(0, 0, 0)};

// A class or step index spread over the scheme's colours: index 0 gives
// colour 0 and the last of `count` indices colour 39.
int SpreadOverScheme(int index, int count) {
  // The count must be at least 2, or the divisor is zero. Index 1 of 5 gives 1 * 39 / 4 = 9.75,
  // rounded to colour 10. The product is taken in double, so no fraction is lost before rounding.
  return utilities::RoundToInt(static_cast<double>(index) * (kSchemeClassCount - 1) / (count - 1));
}

void Outline(platform::CDrawContext& dc, int left, int top, int right, int bottom) {
  dc.Polyline({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}});
}

}  // namespace

MPlotWithColorSchemeLegend::~MPlotWithColorSchemeLegend() = default;

bool MPlotWithColorSchemeLegend::IsLegendAvailable() const { return true; }

int MPlotWithColorSchemeLegend::GetLegendPlacement() const { return 0; }

std::string MPlotWithColorSchemeLegend::GetColorSchemeLegendTitle() const {
  return m_bCustomTitle ? m_strTitle : GetDefaultLegendTitle();
}

bool MPlotWithColorSchemeLegend::GetNiceLegendRange(float& min, float& max) {
  float lo = 0.0f;
  float hi = 0.0f;
  // On failure the range collapses to 0 and the legend is hidden. Success leaves m_bHidden as it
  // was, so a legend hidden here stays hidden until SetColorSchemeLegendHidden(false) is called.
  if (!GetDataRange(lo, hi)) {
    min = max = 0.0f;
    m_bHidden = true;
    return false;
  }
  // The product is negative only when the data lie on both sides of zero. Each side is then
  // rounded separately, with its zero end discarded, so a short side isn't stretched to the tick
  // width of the long one.
  if (GetColorScheme().m_bTwoSided && lo * hi < 0.0f) {
    float unused = 0.0f;
    utilities::GetNiceAxisRange(0.0f, hi, unused, max, 5);
    utilities::GetNiceAxisRange(lo, 0.0f, min, unused, 5);
  } else {
    utilities::GetNiceAxisRange(lo, hi, min, max, 10);
  }
  return true;
}

void MPlotWithColorSchemeLegend::UpdateColorSchemeLegend() {
  // The range is written to the members first because SetEvenLevels divides it, and HasZeroClass,
  // called from SetLevels, reads it too.
  if (GetNiceLegendRange(m_fMin, m_fMax)) {
    SetEvenLevels();
  } else {
    // Hidden without values: no level labels to make or measure.
    SetLevels({});
  }
  // Measuring comes last, since the widths belong to the labels just made. Code that calls
  // SetLevels directly has to measure again before laying out.
  MeasureColorSchemeLegendTexts();
}

void MPlotWithColorSchemeLegend::SetEvenLevels() {
  std::vector<float> values;
  // The loop includes the end, so 10 intervals over 0 to 10 give the 11 values 0, 1, ... 10. A
  // count of -1 gives no values, and SetLevels then leaves the legend without levels.
  for (int i = 0; i <= m_nLevelCount; ++i) {
    values.push_back((m_fMax - m_fMin) / static_cast<float>(m_nLevelCount) * static_cast<float>(i) + m_fMin);
  }
  SetLevels(values);
}

void MPlotWithColorSchemeLegend::SetLevels(const std::vector<float>& values) {
  // Levels, classes and boundaries are cleared together before the size test, so too few values
  // can't leave parts of an earlier scale behind.
  m_aLevels.Clear();
  m_aClasses.Clear();
  m_boundaries.clear();
  if (values.size() < 2) {
    return;
  }
  // This has to come before HasZeroClass, which wants at least two levels in m_aLevels, and before
  // the labels are read for the class names.
  m_aLevels.SetFromValues(values);
  const std::size_t intervals = values.size() - 1;
  if (m_bClassMode) {
    for (std::size_t i = 0; i < intervals; ++i) {
      const std::string label = m_aLevels.GetLabel(i, false) + " - " + m_aLevels.GetLabel(i + 1, false);
      // A class is positioned at the middle of its interval, so that looking up its position lands
      // inside the interval and not on a boundary shared with a neighbour.
      m_aClasses.Add((values[i] + values[i + 1]) / 2.0f, label, label);
    }
  } else if (HasZeroClass()) {
    m_aClasses.Add(0.0f, "0", "0");
    // With zero in a box of its own, the bar begins just above it, so its lowest label becomes
    // \"0+\" instead of repeating \"0\".
    const std::string first = m_aLevels.GetLabel(0, false) + "+";
    m_aLevels.SetLabels(0, first, first);
  }
  const int steps = std::max(m_nStepsPerLevel, 1);
  m_boundaries.reserve(intervals * static_cast<std::size_t>(steps) + 1);
  // The first boundary is added once and each interval then adds only its upper bounds, so shared
  // levels aren't doubled. Levels 0 and 1 with 4 steps give 0, 0.25, 0.5, 0.75, 1; ten such
  // intervals give 41 boundaries for 40 steps.
  m_boundaries.push_back(values.front());
  for (std::size_t i = 0; i < intervals; ++i) {
    for (int j = 1; j <= steps; ++j) {
      m_boundaries.push_back(values[i] + static_cast<float>(j) * (values[i + 1] - values[i]) /
                                             static_cast<float>(steps));
    }
  }
}

int MPlotWithColorSchemeLegend::GetRangeSide() const {
  // The lower end is tested first, so a range of 0 to 0 counts as non-negative.
  if (m_fMin >= 0.0f) {
    return SCHEME_NON_NEGATIVE;
  }
  return m_fMax <= 0.0f ? SCHEME_NON_POSITIVE : SCHEME_BOTH_SIGNS;
}

bool MPlotWithColorSchemeLegend::HasZeroClass() const {
  // The range must have one sign and start at zero: 0 to 10 qualifies, 3 to 30 doesn't. The scheme
  // must also have an outside colour, which is what the zero box is painted with.
  return !m_bClassMode && m_aLevels.GetSize() >= 2 && GetColorScheme().m_bHasOutsideColor &&
         (m_fMin >= 0.0f || m_fMax <= 0.0f) && std::fabs(m_fMin) <= kZeroClassTolerance;
}

void MPlotWithColorSchemeLegend::GetIndexedRange(float& lowest, float& highest) const {
  const std::vector<CLabeledPoint>& levels = m_aLevels.GetPoints();
  const float first = levels.empty() ? 0.0f : levels.front().m_fPosition;
  // With fewer than three levels the margin is based on 1 instead of the interval. Levels 0 to 10
  // in ones accept -0.001 to 10, levels 0 and 1 accept -0.001 to 1.001, and so does a legend with
  // no levels.
  const float d = levels.size() >= 3 ? levels[1].m_fPosition - levels[0].m_fPosition : 1.0f;
  lowest = first - 0.001f * d;
  const float last = levels.empty() ? 1.0f : levels.back().m_fPosition;
  highest = levels.size() < 3 ? last + 0.001f : last;
}

int MPlotWithColorSchemeLegend::ValueToColorIndex(float x) const {
  // Zero is tested before the range because it also lies inside it and would otherwise get the
  // first step's colour.
  if (HasZeroClass() && std::fabs(x) <= kZeroClassTolerance) {
    return -1;
  }
  float lowest = 0.0f;
  float highest = 0.0f;
  GetIndexedRange(lowest, highest);
  // NaN fails both comparisons and so goes on to the search instead of returning -2.
  if (x < lowest || x > highest) {
    return -2;
  }
  std::size_t lower = 0;
  std::size_t upper = 0;
  utilities::FindBracketingIndices(m_boundaries, x, lower, upper);
  // The last boundary belongs to the last step.
  if (m_boundaries.size() >= 2) {
    // The guard keeps the unsigned subtraction from wrapping round. With 41 boundaries the cap is
    // 39, so a value of exactly 10 on a 0 to 10 scale gets step 39.
    lower = std::min(lower, m_boundaries.size() - 2);
  }
  return static_cast<int>(lower);
}

platform::ColorRef MPlotWithColorSchemeLegend::GetLevelColor(int index, int side) const {
  int c = index;
  const int levels = static_cast<int>(m_aLevels.GetSize());
  const int steps = static_cast<int>(m_boundaries.size()) - 1;
  if (index >= 0) {
    // At least three levels mean at least two classes, which keeps the divisor in SpreadOverScheme
    // above zero. A single class keeps its index.
    if (m_bClassMode && levels >= 3) {
      c = SpreadOverScheme(index, levels - 1);
    } else if (!m_bClassMode && steps > kSchemeClassCount) {
      c = SpreadOverScheme(index, steps);
    }
  }
  // The outside index -2 is always white, whatever the scheme. Index -1 passes on to
  // GetSchemeClassColor, which supplies the zero class colour.
  if (c < -1) {
    return kWhite;
  }
  return GetSchemeClassColor(GetColorScheme(), IsColorSchemeInverted(), c, side);
}

// The table keeps a reference to the legend and copies of its colours and boundaries. It must not
// outlive the legend, and has to be built again after a change of levels, scheme, inversion or
// side.
CValueColorTable::CValueColorTable(const MPlotWithColorSchemeLegend& legend, int side) : m_legend(legend) {
  const std::vector<float>& boundaries = legend.m_boundaries;
  // At least one step is assumed, so that index 0 has a colour even when there are no boundaries.
  const int steps = std::max(static_cast<int>(boundaries.size()) - 1, 1);
  m_colors.reserve(static_cast<std::size_t>(steps) + 2);
  // Starting at -2 puts index i in slot i + 2. The colours are filled before the early return
  // below because the fallback search reads them as well.
  for (int index = -2; index < steps; ++index) {
    m_colors.push_back(legend.GetLevelColor(index, side));
  }
  // The check places a value between two boundaries only where no boundary
  // falls below the one before it (a NaN fails too): there the search ends
  // at the same step.
  const bool bRising =
      boundaries.size() >= 2 && boundaries.back() > boundaries.front() &&
      std::adjacent_find(boundaries.begin(), boundaries.end(), [](float a, float b) { return !(a <= b); }) ==
          boundaries.end();
  const float stepsPerUnit = bRising ? static_cast<float>(steps) / (boundaries.back() - boundaries.front()) : 0.0f;
  // A very small span can make the quotient infinite. Returning here leaves the range at its
  // defaults, 1 down to 0, so no value passes GetColor's test and lookups go to the search.
  if (!bRising || !std::isfinite(stepsPerUnit)) {
    return;
  }
  m_boundaries = boundaries;
  m_bZeroClass = legend.HasZeroClass();
  m_fZeroTolerance = kZeroClassTolerance;
  legend.GetIndexedRange(m_fLowest, m_fHighest);
  m_fFirstBoundary = boundaries.front();
  // For 40 steps over 0 to 10 this is 4 steps per unit, so 2.6 gives 10.4 and the guess is step
  // 10.
  m_fStepsPerUnit = stepsPerUnit;
  m_nLastStep = steps - 1;
}

platform::ColorRef CValueColorTable::GetSearchedColor(float x) const {
  return m_colors[static_cast<std::size_t>(m_legend.ValueToColorIndex(x) + 2)];
}

// ---- Layout ----

void MPlotWithColorSchemeLegend::MeasureColorSchemeLegendTexts() {
  const platform::SFont font = PlotFont(m_nLabelFontSize, false);
  // Both widths start again from 0, so labels that became shorter also narrow the legend.
  m_nLabelWidth = 0;
  for (const CLabeledPointArray* pArray : {&m_aLevels, &m_aClasses}) {
    for (const CLabeledPoint& point : pArray->GetPoints()) {
      m_nLabelWidth = std::max(m_nLabelWidth, platform::MeasureText(font, point.m_sLabel).cx);
    }
  }
  m_nFixedTextWidth = 0;
  for (const std::string& text : m_fixedTexts) {
    m_nFixedTextWidth = std::max(m_nFixedTextWidth, platform::MeasureText(font, text).cx);
  }
}

int MPlotWithColorSchemeLegend::GetColorSchemeLegendTitleWidth() const {
  return platform::MeasureText(PlotFont(m_nTitleFontSize, false), GetColorSchemeLegendTitle()).cx;
}

int MPlotWithColorSchemeLegend::GetColorSchemeLegendWidth() const {
  const int width = std::max(m_nLabelWidth + m_nTickLength * 3 / 2 + m_nBarWidth, GetColorSchemeLegendTitleWidth());
  return std::max(width, 10);
}

int MPlotWithColorSchemeLegend::GetStepsPerInterval() const {
  const int levels = static_cast<int>(m_aLevels.GetSize());
  if (levels < 2 || m_boundaries.empty()) {
    return 0;
  }
  // Taken from the boundaries actually built: 41 boundaries and 11 levels give 40 / 10 = 4.
  return (static_cast<int>(m_boundaries.size()) - 1) / (levels - 1);
}

bool MPlotWithColorSchemeLegend::HasBar() const { return !m_bClassMode && m_aLevels.GetSize() > 1; }

int MPlotWithColorSchemeLegend::GetColorSchemeLegendHeight() const {
  // The height depends on m_nBlockHeight, so it's only current once the layout has chosen that
  // value.
  const int s = GetStepsPerInterval() * m_nBlockHeight;
  const int levels = static_cast<int>(m_aLevels.GetSize());
  const int classes = static_cast<int>(m_aClasses.GetSize());
  const int bar = HasBar() ? s * (levels - 1) + m_nBarTopGap : 0;
  const int boxes = classes > 0 ? s * classes + m_nClassGap * (classes - 1) : 0;
  return bar + boxes + (bar > 0 && boxes > 0 ? m_nClassesGap : 0);
}

void MPlotWithColorSchemeLegend::LayoutColorSchemeLegend() {
  const platform::SPixelRect r = GetPlotAreaRect();
  const int levels = static_cast<int>(m_aLevels.GetSize());
  const int classes = static_cast<int>(m_aClasses.GetSize());
  const int steps = GetStepsPerInterval();
  int available = r.nBottom - r.nTop;
  int n = HasBar() ? levels - 1 : 0;
  if (classes > 0) {
    n += classes;
    available -= (classes - 1) * m_nClassGap;
    if (HasBar()) {
      available -= m_nClassesGap;
    }
  }
  // Gaps are taken off first and the rest is shared by the steps, a class box counting as one
  // interval. An area 300 high with 40 steps gives 7, which is then limited to 6; an area 20 high
  // gives 0, raised to 1.
  m_nBlockHeight = steps * n > 0 ? available / (steps * n) : m_nMinBlockHeight;
  m_nBlockHeight = std::max(std::min(m_nBlockHeight, m_nMaxBlockHeight), m_nMinBlockHeight);
  const int w = GetColorSchemeLegendWidth();
  const int h = GetColorSchemeLegendHeight();
  int left = r.nRight + m_nMargin;
  int top = r.nTop;
  switch (GetLegendPlacement()) {
    case 2:
      left = r.nLeft + m_nMargin;
      break;
    case 3:
      left = r.nRight - m_nMargin - w;
      break;
    case 4:
      left = r.nRight - m_nMargin - w;
      top = r.nBottom - h;
      break;
    case 5:
      left = r.nLeft + m_nMargin;
      top = r.nBottom - h;
      break;
    default:
      break;
  }
  m_rcLegend = {left, top, left + w, top + h};
  // Without a bar this rectangle stays empty at the top of the legend, and the class boxes start
  // there.
  m_rcBar = {m_rcLegend.nLeft, top, m_rcLegend.nRight, top};
  if (HasBar()) {
    m_rcBar.nTop = top + m_nBarTopGap;
    m_rcBar.nBottom = m_rcBar.nTop + steps * (levels - 1) * m_nBlockHeight;
  }
  m_rcClasses = {m_rcBar.nLeft, HasBar() ? m_rcBar.nBottom + m_nClassesGap : top, m_rcBar.nRight, 0};
  m_rcClasses.nBottom = m_rcClasses.nTop;
  if (classes > 0) {
    m_rcClasses.nBottom += steps * classes * m_nBlockHeight + (classes - 1) * m_nClassGap;
  }
  m_rcFixed = {m_rcLegend.nLeft, m_rcLegend.nBottom + m_nLabelFontSize * 7 / 5, m_rcLegend.nRight, 0};
  m_rcFixed.nBottom = m_rcFixed.nTop;
  if (!m_fixedTexts.empty()) {
    m_rcFixed.nBottom += (static_cast<int>(m_fixedTexts.size()) - 1) * m_nFixedLineSpacing + m_nTitleFontSize +
                         m_nBarTopGap + m_nLabelFontSize;
  }
}

// ---- Drawing ----

void MPlotWithColorSchemeLegend::DrawColorSchemeLegend(platform::CDrawContext& dc) {
  if (m_bHidden) {
    return;
  }
  const platform::SFont titleFont = PlotFont(m_nTitleFontSize, true);
  const platform::SFont labelFont = PlotFont(m_nLabelFontSize, false);
  const platform::SFont previousFont = dc.SelectFont(labelFont);
  const int barColumn = m_nLabelWidth + m_nTickLength * 3 / 2 + m_nBarWidth;
  const int w = std::max(barColumn, GetColorSchemeLegendTitleWidth());
  int labelX = m_rcLegend.nLeft + m_nTickLength * 3 / 2 + m_nBarWidth;
  // When the fixed texts are wider than the scale, the labels move right by half the difference.
  if (m_nFixedTextWidth > w) {
    labelX += (m_nFixedTextWidth - w) / 2;
  }
  const int half = m_nLabelFontSize / 2 + 1;
  dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
  dc.SetBkMode(platform::EBackgroundMode::Transparent);
  dc.TextOut((m_rcLegend.nLeft + m_rcLegend.nRight) / 2, m_rcLegend.nTop - m_nTitleFontSize - 3,
             GetColorSchemeLegendTitle());
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  const platform::SPen previousPen = dc.SelectPen(kBlackPen);
  const int levels = static_cast<int>(m_aLevels.GetSize());
  const int steps = GetStepsPerInterval();
  const int s = m_nStepsPerLevel * m_nBlockHeight;
  const int side = GetRangeSide();
  const int left = m_rcLegend.nLeft;
  const int right = left + m_nBarWidth;
  if (HasBar()) {
    for (int i = 0; i + 1 < levels; ++i) {
      // Intervals stack upwards from the bottom of the bar, so low values are at the bottom
      // although y grows downwards.
      const int bottom = m_rcBar.nTop + s * (levels - 1) - s * i;
      const int top = bottom - s;
      for (int j = 0; j < steps; ++j) {
        const int stepBottom = bottom - j * m_nBlockHeight;
        dc.FillSolidRect({left, stepBottom - m_nBlockHeight, right, stepBottom}, GetLevelColor(i * steps + j, side));
      }
      // The outline follows the fills, which would otherwise paint over it.
      Outline(dc, left, top, right, bottom);
      for (int y : {top, bottom}) {
        dc.MoveTo(right, y);
        dc.LineTo(right + m_nTickLength, y);
      }
    }
    // SelectVerticalLabels picks the levels to label for this bar height; ticks are drawn for the
    // levels it leaves out too.
    const std::vector<std::size_t> chosen = m_aLevels.SelectVerticalLabels(dc, m_rcBar.nBottom - m_rcBar.nTop);
    for (std::size_t k : chosen) {
      dc.TextOut(labelX, m_rcBar.nTop + s * (levels - static_cast<int>(k) - 1) - half, m_aLevels.GetLabel(k, false));
    }
  }
  const int classes = static_cast<int>(m_aClasses.GetSize());
  for (int i = 0; i < classes; ++i) {
    const int bottom = m_rcClasses.nTop + s * classes + m_nClassGap * (classes - 1) - i * (s + m_nClassGap);
    const int top = bottom - s;
    const CLabeledPoint& box = m_aClasses.GetPoints()[static_cast<std::size_t>(i)];
    // Going through the value gives the zero box index -1 and so the outside colour, while a class
    // box gets the colour of the step at its middle.
    dc.FillSolidRect({left, top, right, bottom}, GetLevelColor(ValueToColorIndex(box.m_fPosition), side));
    Outline(dc, left, top, right, bottom);
    dc.TextOut(labelX, (top + bottom) / 2 - half, box.m_sLabel);
  }
  if (!m_fixedTexts.empty()) {
    dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
    dc.SelectFont(titleFont);
    dc.TextOut((m_rcFixed.nLeft + m_rcFixed.nRight) / 2, m_rcFixed.nTop, "Fixed");
    dc.SelectFont(labelFont);
    dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
    int y = m_rcFixed.nTop + m_nBarTopGap + m_nTitleFontSize;
    for (const std::string& text : m_fixedTexts) {
      dc.TextOut(m_rcFixed.nLeft, y, text);
      y += m_nFixedLineSpacing;
    }
  }
  // The caller's pen and font are put back; the text alignment and background mode stay as set
  // here.
  dc.SelectPen(previousPen);
  dc.SelectFont(previousFont);
}

}  // namespace plotting
