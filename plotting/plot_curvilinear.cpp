/*
 * Keeps the series of an x-y plot in lists that run side by side by series index (y values, colour
 * values, channel settings) and answers questions about points, ranges and layout from them. A
 * series with its own x values passes through BringXValues and then AddSeries, in that order, so
 * that both lists get the same index. GetXValue and GetYValue add index mode, the month shift and
 * area stacking to the raw lists. A layout request is either marked pending or carried out by
 * LayOutNow, which needs ranges and ticks before label sizes, and both before the rectangles.
 */
#include "plotting/plot_curvilinear.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::MissingValue;

// The list getters return references, so a bad index needs an object that outlives the call; this
// one shared empty list serves, and callers see a list of size 0.
const std::vector<float>& NoValues() {
  static const std::vector<float> kNone;
  return kNone;
}

}  // namespace

void MPlotCurvilinear::ICallbackMPlot::OnPlotSettingsChangedAt(int) {}

void MPlotCurvilinear::ICallbackMPlot::OnPlotSettingsChanged() {}

void MPlotCurvilinear::ICallbackMPlot::OnPointsSelected() {}

MPlotCurvilinear::MPlotCurvilinear(QWidget* pParent) : MPlotCartesian(pParent) {}

// Inside a destructor this call reaches the class's own RemoveAllSeries, never an override in a
// derived class, whose part is already gone.
MPlotCurvilinear::~MPlotCurvilinear() { RemoveAllSeries(); }

// ---- Value lists ----

bool MPlotCurvilinear::IsValidXValueListIndex(std::size_t i) const { return i < m_xValueLists.size(); }

const std::vector<float>& MPlotCurvilinear::GetXValueList(std::size_t i) const {
  return i < m_xValueLists.size() ? m_xValueLists[i] : NoValues();
}

bool MPlotCurvilinear::HasYValueLists() const { return !m_yValueLists.empty(); }

bool MPlotCurvilinear::IsValidYValueListIndex(std::size_t i) const { return i < m_yValueLists.size(); }

const std::vector<float>& MPlotCurvilinear::GetYValueList(std::size_t i) const {
  return i < m_yValueLists.size() ? m_yValueLists[i] : NoValues();
}

std::size_t MPlotCurvilinear::GetYValueListCount() const { return m_yValueLists.size(); }

std::string MPlotCurvilinear::GetCategoryLabel(int i) const { return utilities::IntToString(i); }

std::string MPlotCurvilinear::GetCategoryLabelText(int i) const { return GetCategoryLabel(i); }

float MPlotCurvilinear::GetRawXValue(std::size_t list, std::size_t j) const {
  const std::vector<float>& values = GetXValueList(list);
  // A point beyond the list, or a list that does not exist, gives the index itself as x: with x
  // values {5, 6}, point 2 is at 2. A missing y value is reported differently, as MissingValue.
  return j < values.size() ? values[j] : static_cast<float>(j);
}

// Outside index mode the x list is the series' own, or list 0 shared by all series when
// m_bOwnXValues is false. In index mode the lists are not read at all.
float MPlotCurvilinear::GetXValue(std::size_t series, std::size_t j) const {
  if (!m_bXIsPointIndex) {
    return GetRawXValue(m_bOwnXValues ? series : 0, j);
  }
  const float x = static_cast<float>(j);
  // On a month axis the bar of month 3 starts at 3 and reaches to 4, so the other styles put their
  // point at 3.5, the middle of the bar.
  return m_bMonthAxis && GetLineStyle(series) != STYLE_BARS ? x + 0.5f : x;
}

float MPlotCurvilinear::GetRawYValue(std::size_t series, std::size_t j) const {
  const std::vector<float>& values = GetYValueList(series);
  // Series may differ in length: asking a short one for a later point gives MissingValue, which
  // the range and stacking loops skip.
  return j < values.size() ? values[j] : MissingValue;
}

// For a stacked area this is the height of the stack up to and including the series, not its own
// value. With areas in m_shownOrder holding 2, 4 and 3 at point j, the third one gives 9. Other
// styles, and areas while stacking is off, give the raw value.
float MPlotCurvilinear::GetYValue(std::size_t series, std::size_t j) const {
  if (!m_curvSettings.m_bStackAreas || GetLineStyle(series) != STYLE_AREA) {
    return GetRawYValue(series, j);
  }
  // A series index out of range has style -1 and has already left through the raw read, so
  // m_series can be indexed here without a further test.
  const bool bLeft = m_series[series].bOnLeftAxis;
  float sum = 0.0f;
  for (std::size_t k : m_shownOrder) {
    // Areas on the other axis have a scale of their own and form a separate stack, so they must
    // not add to this sum.
    if (GetLineStyle(k) != STYLE_AREA || m_series[k].bOnLeftAxis != bLeft) {
      continue;
    }
    const float v = GetRawYValue(k, j);
    // A missing value must be left out before adding, or the marker number itself would enter the
    // sum and lift every area above it.
    if (v != MissingValue) {
      sum += v;
    }
    if (k == series) {
      break;
    }
  }
  return sum;
}

// Takes the half-open window from first to first + count. A window without values found by the
// loop gives false with min 0 and max 1, so a caller that ignores the result still has a usable
// range.
bool MPlotCurvilinear::GetSeriesYRange(std::size_t series, std::int64_t first, std::int64_t count, float& min,
                                       float& max) const {
  bool bFound = false;
  min = 0.0f;
  max = 1.0f;
  // Unstacked values are read from their list at once: a call per point
  // costs more than the comparison on a series of years of steps. Points
  // beyond the list are missing and so left out either way.
  const bool bStacked = m_curvSettings.m_bStackAreas && GetLineStyle(series) == STYLE_AREA;
  const std::vector<float>& values = GetYValueList(series);
  // The window covers the entire list, so the whole-list scan can answer. A list of 10 values with
  // first 0 and count 10 qualifies; with first 1 it goes through the loop.
  if (!bStacked && first <= 0 && first + count >= static_cast<std::int64_t>(values.size())) {
    return GetValueRange(values, min, max);
  }
  // Unstacked reads index the list directly, so the end must be cut to its size. A stacked sum
  // goes through GetYValue, which accepts any point, and other areas of the stack may have more
  // points than this series.
  const std::int64_t end = bStacked ? first + count : std::min<std::int64_t>(first + count, values.size());
  for (std::int64_t j = std::max<std::int64_t>(first, 0); j < end; ++j) {
    const float v = bStacked ? GetYValue(series, static_cast<std::size_t>(j)) : values[static_cast<std::size_t>(j)];
    if (v == MissingValue) {
      continue;
    }
    // The first value sets both ends. After that min is never above max, so one value can move
    // only one of them and the else-if chain is enough.
    if (!bFound) {
      min = max = v;
      bFound = true;
    } else if (v < min) {
      min = v;
    } else if (v > max) {
      max = v;
    }
  }
  return bFound;
}

// One past the last point in view, kept between 0 and the point count before the change to an
// unsigned type. With 100 points, first 90 and 20 in view it is 100, not 110.
std::size_t MPlotCurvilinear::GetViewEnd(std::size_t series) const {
  const SCartesianSeries& s = m_series[series];
  return static_cast<std::size_t>(std::max<std::int64_t>(0, std::min(s.nFirstInView + s.nPointsInView, s.nPoints)));
}

// Tells whether bin j has an edge j + 1 to end at. Four edges make three full bins: bin 2 ends at
// edge 3, while bin 3 has none. In index mode every bin ends at j + 1.
bool MPlotCurvilinear::HasUpperBinEdge(std::size_t series, std::size_t j) const {
  if (m_bXIsPointIndex) {
    return true;
  }
  const std::size_t list = m_bOwnXValues ? series : 0;
  return IsValidXValueListIndex(list) && j + 1 < GetXValueList(list).size();
}

// ---- Adding series ----

std::size_t MPlotCurvilinear::AddSeries(std::int32_t style, std::vector<float> values, platform::ColorRef color,
                                        const std::string& label, const std::string& units, bool shown,
                                        bool excluded) {
  // The parameter has been moved from after this line, so the count and the test for values below
  // must read the stored list through y.
  const std::vector<float>& y = m_yValueLists.emplace_back(std::move(values));
  CChannelPropertiesMPlot channel(label, units, color, excluded);
  channel.m_eSeriesKind = style;
  if (style == STYLE_COLOR_SCHEME_MARKERS) {
    channel.m_bBorder = false;
    channel.m_iMarkerSize = 2;
  }
  m_curvSettings.AddChannel(channel);
  SCartesianSeries& series = m_series.emplace_back();
  series.nPoints = series.nPointsInView = static_cast<std::int64_t>(y.size());
  series.nFirstInView = 0;
  series.bShown = false;
  series.bOnLeftAxis = true;
  series.bHasValues = std::any_of(y.begin(), y.end(), [](float v) { return v != MissingValue; });
  const std::size_t index = m_series.size() - 1;
  // Comes last, when the values, the channel and the series record all exist under this index;
  // until then the series counts as hidden.
  SetSeriesVisible(index, shown);
  return index;
}

// Must run before AddSeries for the same series: x lists are found by series index once
// m_bOwnXValues is set. It also takes the whole plot out of index mode, not just the new series.
void MPlotCurvilinear::BringXValues(std::vector<float> x) {
  m_bXIsPointIndex = false;
  m_bOwnXValues = true;
  m_xValueLists.push_back(std::move(x));
  // A memo does not remember which values it was made from, only the window, the list index and
  // the size, so any change to the lists has to clear them.
  m_aXRangeMemos.clear();
}

void MPlotCurvilinear::AddLineSeries(const std::vector<float>& y, platform::ColorRef color, const std::string& label,
                                     const std::string& units) {
  AddSeries(STYLE_LINE, y, color, label, units, true, false);
}

bool MPlotCurvilinear::AddXYSeries(const std::vector<float>& x, const std::vector<float>& y, platform::ColorRef color,
                                   const std::string& label, const std::string& units, bool shown, std::int32_t style,
                                   bool excluded) {
  // Unequal lengths are refused before anything is stored, so a false result leaves the plot as it
  // was.
  if (x.size() != y.size()) {
    return false;
  }
  BringXValues(x);
  AddSeries(style, y, color, label, units, shown, excluded);
  return true;
}

void MPlotCurvilinear::AddAreaSeries(const std::vector<float>& x, const std::vector<float>& y,
                                     platform::ColorRef color, const std::string& label, const std::string& units) {
  BringXValues(x);
  AddSeries(STYLE_AREA, y, color, label, units, true, false);
  m_curvSettings.m_bStackAreas = false;
}

void MPlotCurvilinear::AddBandSeries(const std::vector<float>& x, const std::vector<float>& lower,
                                     const std::vector<float>& upper, platform::ColorRef color,
                                     const std::string& label, const std::string& units) {
  BringXValues(x);
  const std::size_t index = AddSeries(STYLE_HATCHED_BAND, lower, color, label, units, true, false);
  // The lower edge is the series' ordinary y list; the upper edge is kept apart under the same
  // index. AddSeries has to run first, as it hands out that index.
  m_bandUpperValues[index] = upper;
}

void MPlotCurvilinear::AddScatterSeries(const std::vector<float>& x, const std::vector<float>& y,
                                        platform::ColorRef color, const std::string& label,
                                        const std::string& units) {
  BringXValues(x);
  AddSeries(STYLE_MARKERS, y, color, label, units, true, false);
}

// Value j belongs to the bin from edge j to edge j + 1, so a full set has one more edge than
// values. The lengths are not compared here; HasUpperBinEdge deals with a missing last edge.
void MPlotCurvilinear::AddBinnedBarSeries(const std::vector<float>& edges, const std::vector<float>& y,
                                          platform::ColorRef color, const std::string& label,
                                          const std::string& units) {
  BringXValues(edges);
  AddSeries(STYLE_BARS, y, color, label, units, true, false);
}

void MPlotCurvilinear::AddColorSchemeSeries(std::vector<float> x, std::vector<float> y,
                                            std::unique_ptr<std::vector<std::int64_t>> pTimeSteps,
                                            platform::ColorRef color, const std::string& label,
                                            const std::string& units,
                                            const aeolyx_engine_lib::ITimeContext& timeContext, bool shown) {
  BringXValues(std::move(x));
  const std::size_t index =
      AddSeries(STYLE_COLOR_SCHEME_MARKERS, std::move(y), color, label, units, shown, false);
  m_series[index].timeContext.SetTimeContext(timeContext);
  // The series takes over ownership of the time steps; the caller's pointer is empty afterwards.
  m_series[index].pTimeSteps = std::move(pTimeSteps);
}

void MPlotCurvilinear::AddColorValues(const std::vector<float>& values, const std::string& title) {
  // The list belongs to the series added last; series before it without
  // colour values get empty lists, so that list i is always series i's.
  const std::size_t index = std::max(m_colorValueLists.size(), m_series.empty() ? 0 : m_series.size() - 1);
  // With three series and no colour lists yet, index is 2: lists 0 and 1 are created empty, and
  // IsColorSchemeMarkerSeries then treats those series as having no colour values.
  m_colorValueLists.resize(index + 1);
  m_colorValueLists[index] = values;
  float min = 0.0f;
  float max = 1.0f;
  GetValueRange(values, min, max);
  m_colorValueMin.resize(index + 1, 0.0f);
  m_colorValueMax.resize(index + 1, 0.0f);
  m_colorValueMin[index] = min;
  m_colorValueMax[index] = max;
  m_curvSettings.m_strColorLegendTitle = title;
}

// ---- The series' texts and colours ----

std::string MPlotCurvilinear::GetSeriesLabel(std::size_t i) const {
  return i < GetSeriesCount() && i < m_curvSettings.m_channels.size() ? m_curvSettings.m_channels[i].GetText()
                                                                      : std::string();
}

std::string MPlotCurvilinear::GetSeriesUnits(std::size_t i) const {
  return i < GetSeriesCount() && i < m_curvSettings.m_channels.size() ? m_curvSettings.m_channels[i].GetUnitsText()
                                                                      : std::string();
}

platform::ColorRef MPlotCurvilinear::GetSeriesColor(std::size_t i) const {
  return i < GetSeriesCount() && i < m_curvSettings.m_channels.size() ? m_curvSettings.m_channels[i].GetColor() : 0;
}

void MPlotCurvilinear::SetSeriesUserColor(std::size_t i, platform::ColorRef color) {
  if (i < m_curvSettings.m_channels.size()) {
    m_curvSettings.m_channels[i].m_crUserColor = color;
    m_curvSettings.m_channels[i].m_bUserColor = true;
  }
}

// Changes only the default colour. Unless clearUserColor is set, m_bUserColor and the colour
// chosen through SetSeriesUserColor are kept.
void MPlotCurvilinear::SetSeriesAutoColor(std::size_t i, platform::ColorRef color, bool clearUserColor) {
  if (i < m_curvSettings.m_channels.size()) {
    m_curvSettings.m_channels[i].m_crDefaultColor = color;
    if (clearUserColor) {
      m_curvSettings.m_channels[i].m_bUserColor = false;
    }
  }
}

std::size_t MPlotCurvilinear::GetSeriesCount() const { return m_series.size(); }

// Stricter than bHasValues, which only looks for values other than MissingValue: a series of
// nothing but NaN or infinities sets that flag but does not count here.
bool MPlotCurvilinear::HasValues() const {
  for (std::size_t i = 0; i < GetSeriesCount(); ++i) {
    const std::vector<float>& values = GetYValueList(i);
    if (std::any_of(values.begin(), values.end(),
                    [](float value) { return value != aeolyx_engine_lib::MissingValue && std::isfinite(value); })) {
      return true;
    }
  }
  return false;
}

void MPlotCurvilinear::RemoveAllSeries() {
  m_xValueLists.clear();
  m_aXRangeMemos.clear();
  m_yValueLists.clear();
  m_colorValueLists.clear();
  m_colorValueMin.clear();
  m_colorValueMax.clear();
  m_selectedPoints.clear();
  m_bandUpperValues.clear();
  m_hotSpots.clear();
  m_curvSettings.m_channels.clear();
  m_bOwnXValues = false;
  MPlotCartesian::RemoveAllSeries();
}

// Hides every series before showing the one asked for, so an index past the end leaves the plot
// with none shown and the titles untouched.
void MPlotCurvilinear::ShowOnlySeries(std::size_t i) {
  for (std::size_t k = 0; k < GetSeriesCount(); ++k) {
    SetSeriesVisible(k, false);
  }
  m_nSoleSeries = i;
  if (i < GetSeriesCount()) {
    SetSeriesVisible(i, true);
    if (m_bSeriesLabelInXTitle) {
      m_rectSettings.m_astrDefaultTexts[TEXT_X_TITLE] = GetSeriesLabel(i);
    } else if (m_bAutoAxisTitles) {
      m_rectSettings.m_astrDefaultTexts[TEXT_Y_TITLE] = GetSeriesLabel(i);
    }
  }
  Refresh();
}

void MPlotCurvilinear::HideAllSeries() {
  for (std::size_t k = 0; k < GetSeriesCount(); ++k) {
    SetSeriesVisible(k, false);
  }
  // The largest index stands for no sole series, since no list can be long enough to reach it.
  m_nSoleSeries = std::numeric_limits<std::size_t>::max();
  Refresh();
}

// ---- Style classes ----

std::int32_t MPlotCurvilinear::GetLineStyle(std::size_t i) const {
  return i < GetSeriesCount() && i < m_curvSettings.m_channels.size() ? m_curvSettings.m_channels[i].m_eSeriesKind
                                                                      : -1;
}

// Needs colour values as well as the style, so a true result also means that m_colorValueLists[i]
// exists and is not empty; GetDataRange indexes it on that ground.
bool MPlotCurvilinear::IsColorSchemeMarkerSeries(std::size_t i) const {
  return GetLineStyle(i) == STYLE_COLOR_SCHEME_MARKERS && i < m_colorValueLists.size() &&
         !m_colorValueLists[i].empty();
}

// Differs from IsPolylineStyle in two styles: areas count here but not there, steps there but not
// here.
bool MPlotCurvilinear::IsConnectedStyle(std::size_t i) const {
  const std::int32_t style = GetLineStyle(i);
  return style == STYLE_LINE_AND_MARKERS || style == STYLE_LINE || style == STYLE_AREA;
}

bool MPlotCurvilinear::HasMarkers(std::size_t i) const {
  const std::int32_t style = GetLineStyle(i);
  // A series without a channel has style -1 and counts as drawn with markers.
  return style == -1 || style == STYLE_MARKERS || style == STYLE_LINE_AND_MARKERS ||
         style == STYLE_COLOR_SCHEME_MARKERS;
}

bool MPlotCurvilinear::IsPolylineStyle(std::size_t i) const {
  const std::int32_t style = GetLineStyle(i);
  return style == STYLE_LINE_AND_MARKERS || style == STYLE_LINE || style == STYLE_STEPS;
}

bool MPlotCurvilinear::HasValueAt(std::size_t i, std::size_t j) const {
  return i < GetSeriesCount() && GetYValue(i, j) != MissingValue;
}

// Looks at the style alone, so it is also true for a marker series whose colour values have not
// been added.
bool MPlotCurvilinear::HasColorSchemeMarkerSeries() const {
  return std::any_of(m_curvSettings.m_channels.begin(), m_curvSettings.m_channels.end(),
                     [](const CChannelPropertiesMPlot& c) { return c.m_eSeriesKind == STYLE_COLOR_SCHEME_MARKERS; });
}

// ---- Axes and ranges ----

void MPlotCurvilinear::AssignSeriesToAxes() {
  // The base call comes first because the area lists below are picked from m_leftAxisSeries and
  // m_rightAxisSeries, in their order.
  MPlotCartesian::AssignSeriesToAxes();
  const auto areas = [&](const std::vector<std::size_t>& axis, std::vector<std::size_t>& list) {
    list.clear();
    for (std::size_t i : axis) {
      if (i < m_series.size() && m_series[i].bShown && GetLineStyle(i) == STYLE_AREA) {
        list.push_back(i);
      }
    }
  };
  areas(m_leftAxisSeries, m_leftAreaSeries);
  areas(m_rightAxisSeries, m_rightAreaSeries);
  // The area ordinals on each axis, which the stacked areas draw down to.
  for (SCartesianSeries& series : m_series) {
    // Both places are reset for every series, so one that was hidden, changed style or moved to
    // the other axis does not keep an old place.
    series.nRightPlace = -1;
    series.nRightAreaOrdinal = -1;
  }
  for (std::size_t k = 0; k < m_leftAreaSeries.size(); ++k) {
    // nRightPlace holds the place among the areas of the left axis, nRightAreaOrdinal that among
    // the areas of the right. With left areas {1, 4}, series 4 gets 1 here and keeps -1 in the
    // other field.
    m_series[m_leftAreaSeries[k]].nRightPlace = static_cast<std::int32_t>(k);
  }
  for (std::size_t k = 0; k < m_rightAreaSeries.size(); ++k) {
    m_series[m_rightAreaSeries[k]].nRightAreaOrdinal = static_cast<std::int32_t>(k);
  }
}

void MPlotCurvilinear::CalcSeriesRanges() {
  for (std::size_t i = 0; i < m_series.size(); ++i) {
    SCartesianSeries& series = m_series[i];
    // Hidden series are passed over and keep the range of the last time they were shown.
    if (series.bShown) {
      GetSeriesYRange(i, series.nFirstInView, series.nPointsInView, series.fViewMin, series.fViewMax);
    }
  }
}

void MPlotCurvilinear::GetDataXRange(float& min, float& max) const {
  min = 0.0f;
  max = 1.0f;
  bool bFound = false;
  for (std::size_t i = 0; i < m_series.size(); ++i) {
    const SCartesianSeries& series = m_series[i];
    // Styles other than plain markers need at least one point at or after the start of the view.
    // With 10 points and a view from 10, a line is left out here; markers pass this test and,
    // outside index mode, drop out at the empty window below.
    const std::int64_t needed = series.nFirstInView + (GetLineStyle(i) != STYLE_MARKERS ? 1 : 0);
    if (series.nPoints <= 0 || !series.bShown || series.nPoints < needed) {
      continue;
    }
    float lo = 0.0f;
    float hi = 0.0f;
    if (m_bXIsPointIndex) {
      lo = static_cast<float>(series.nFirstInView);
      // The end is one past the last index in view, which leaves room for the last bar and for
      // points shifted by half a month.
      hi = static_cast<float>(series.nFirstInView + series.nPointsInView);
    } else if (GetLineStyle(i) == STYLE_BARS) {
      // The first and the last bin edge.
      const std::size_t n = static_cast<std::size_t>(series.nPoints);
      lo = GetXValue(i, 0);
      // With 3 values and 4 edges the range ends at edge 3; with only 3 edges it stops at edge 2.
      // The whole series counts, whatever part is in view.
      hi = GetXValue(i, HasUpperBinEdge(i, n - 1) ? n : n - 1);
    } else {
      const std::size_t first = static_cast<std::size_t>(std::max<std::int64_t>(series.nFirstInView, 0));
      const std::size_t end = GetViewEnd(i);
      if (first >= end) {
        continue;
      }
      GetViewXRange(i, first, end, lo, hi);
    }
    // The first series replaces the preset 0 to 1 instead of widening it; data from 50 to 60 would
    // otherwise give 0 to 60. The preset remains only when no series contributes.
    if (!bFound) {
      min = lo;
      max = hi;
      bFound = true;
    } else {
      min = std::min(min, lo);
      max = std::max(max, hi);
    }
  }
}

// Expects first < end, which GetDataXRange checks before the call. The answer is remembered per
// series, so repeated layouts over an unchanged window do not scan the list again.
void MPlotCurvilinear::GetViewXRange(std::size_t i, std::size_t first, std::size_t end, float& lo,
                                     float& hi) const {
  const std::size_t list = m_bOwnXValues ? i : 0;
  const std::vector<float>& xs = GetXValueList(list);
  if (i >= m_aXRangeMemos.size()) {
    m_aXRangeMemos.resize(i + 1);
  }
  SXRangeMemo& memo = m_aXRangeMemos[i];
  // All parts of the key must match: the window moves with scrolling, and the list index changes
  // between shared and own x values.
  if (memo.m_bSet && memo.m_nFirst == first && memo.m_nEnd == end && memo.m_nList == list &&
      memo.m_nListSize == xs.size()) {
    lo = memo.m_fLo;
    hi = memo.m_fHi;
    return;
  }
  // Outside index mode a point's x is element j of its list (its index
  // beyond the list), read here without a call per point.
  const auto at = [&xs](std::size_t j) { return j < xs.size() ? xs[j] : static_cast<float>(j); };
  lo = hi = at(first);
  // Up to inList the values can be read straight from xs. With first 2, end 30 and 20 values it is
  // 20: the lanes take 3 to 18, the single loop takes 19, and points 20 to 29 use their index. If
  // first is already beyond the list, inList is first + 1 and both direct loops are empty.
  const std::size_t inList = std::max(first + 1, std::min(end, xs.size()));
  // Eight running extremes side by side, each started from the first
  // value: a NaN after it is passed over and a NaN first stays, as in one
  // running pair.
  constexpr std::size_t kLanes = 8;
  float los[kLanes];
  float his[kLanes];
  std::fill(std::begin(los), std::end(los), lo);
  std::fill(std::begin(his), std::end(his), hi);
  std::size_t j = first + 1;
  for (; j + kLanes <= inList; j += kLanes) {
    for (std::size_t l = 0; l < kLanes; ++l) {
      // The running value has to be the first argument: std::min and std::max return the first one
      // when a comparison with NaN fails. Swapped, a single NaN would replace the extreme found so
      // far.
      los[l] = std::min(los[l], xs[j + l]);
      his[l] = std::max(his[l], xs[j + l]);
    }
  }
  for (std::size_t l = 0; l < kLanes; ++l) {
    lo = std::min(lo, los[l]);
    hi = std::max(hi, his[l]);
  }
  for (; j < inList; ++j) {
    lo = std::min(lo, xs[j]);
    hi = std::max(hi, xs[j]);
  }
  for (std::size_t j = inList; j < end; ++j) {
    lo = std::min(lo, at(j));
    hi = std::max(hi, at(j));
  }
  memo = {first, end, list, xs.size(), lo, hi, true};
}

void MPlotCurvilinear::GetDataYRange(float& min, float& max) const {
  if (!m_bStackedBars) {
    MPlotCartesian::GetDataYRange(min, max);
    return;
  }
  min = max = 0.0f;
  const std::int64_t points = GetMaxPointCount();
  for (std::int64_t j = 0; j < points; ++j) {
    // Positive and negative bars stack away from zero in opposite directions, so they are summed
    // apart. Values 3, -2 and 4 at one point give stacks of 7 and -2, where a single sum would
    // give 5. As the range starts from 0 to 0, it always includes the base line.
    float positive = 0.0f;
    float negative = 0.0f;
    for (std::size_t k = 0; k < m_series.size(); ++k) {
      // A series with fewer points than the longest one simply ends; its later points add nothing
      // to the stacks.
      if (!m_series[k].bShown || j >= m_series[k].nPoints) {
        continue;
      }
      // A missing value adds nothing to a stack.
      const float v = GetYValue(k, static_cast<std::size_t>(j));
      if (v == MissingValue) {
        continue;
      }
      (v >= 0.0f ? positive : negative) += v;
    }
    min = std::min(min, negative);
    max = std::max(max, positive);
  }
}

// The range of the colour values, not of x or y. Hidden series count too, so hiding one does not
// shift the colours of the rest. Without any colour values the result is false and min and max are
// left unchanged.
bool MPlotCurvilinear::GetDataRange(float& min, float& max) const {
  bool bFound = false;
  for (std::size_t i = 0; i < m_series.size(); ++i) {
    if (!IsColorSchemeMarkerSeries(i)) {
      continue;
    }
    const std::vector<float>& values = m_colorValueLists[i];
    float lo = 0.0f;
    float hi = 0.0f;
    utilities::GetMinMax(values.data(), values.size(), lo, hi);
    min = bFound ? std::min(min, lo) : lo;
    max = bFound ? std::max(max, hi) : hi;
    bFound = true;
  }
  return bFound;
}

// ---- The colour-scale legend's questions ----

std::string MPlotCurvilinear::GetDefaultLegendTitle() const { return m_curvSettings.m_strColorLegendTitle; }

platform::SPixelRect MPlotCurvilinear::GetPlotAreaRect() const { return GetPlotRect(); }

const MPlotColorScheme& MPlotCurvilinear::GetColorScheme() const { return GetCurrentColorScheme(); }

bool MPlotCurvilinear::IsColorSchemeInverted() const { return m_settings.m_bInvertedScheme; }

// ---- Layout ----

void MPlotCurvilinear::UpdateLayout() {
  // While the layout is held the request is dropped, not marked pending, so a new request is
  // needed once the hold ends.
  if (m_bLayoutHeld) {
    return;
  }
  if (CanDeferLayout()) {
    // A build sets data, texts and settings in turn, each asking for a
    // layout; only the one before the paint is kept.
    SetLayoutPending();
    return;
  }
  LayOutNow();
}

// Waiting works only for a plot that has a window to be painted and stands alone. Output
// rendering, linked plots, a range master or followers make the layout run at once.
bool MPlotCurvilinear::CanDeferLayout() const {
  return m_bLayoutOnDemand && HasWindow() && !m_bRenderingForOutput && m_linkedPlots.empty() &&
         m_pRangeMaster == nullptr && m_rangeFollowers.empty();
}

void MPlotCurvilinear::LayOutPending() { LayOutNow(); }

void MPlotCurvilinear::LayOutNow() {
  // The ticks must be known before their labels can be measured, and the label sizes before
  // RecalcLayout divides up the space.
  CalcXRangeAndTicks();
  MeasureTickLabels();
  // The scale shows whenever there are colour values; it hides itself
  // without them.
  m_bHidden = false;
  UpdateColorSchemeLegend();
  RecalcLayout();
}

void MPlotCurvilinear::RecalcLayout() {
  MPlotCartesian::RecalcLayout();
  LayoutColorSchemeLegend();
  if (!m_bHidden && m_settings.m_legend.m_nPlacement == MPlotSettings::LEGEND_OUTSIDE_RIGHT) {
    // The series legend starts below the scale, whose height follows the
    // plot area just placed.
    MPlotCartesian::RecalcLayout();
    // The second pass may have changed the plot area, so the scale is placed against it once more.
    LayoutColorSchemeLegend();
  }
}

int MPlotCurvilinear::GetRightLegendTopOffset() const {
  // m_bHidden and the scale's rectangle are results of the layout, so a pending one has to be
  // carried out before they are read.
  LayOutIfPending();
  if (m_bHidden) {
    return 0;
  }
  const platform::SPixelRect& r = GetColorSchemeLegendRect();
  return r.nBottom - r.nTop;
}

int MPlotCurvilinear::GetLegendWidth() const {
  LayOutIfPending();
  const int width = MPlotCartesian::GetLegendWidth();
  // The scale's width and one margin are added to the series legend's: 80 for the legend, 40 for
  // the scale and a margin of 5 make 125, or 80 when the scale is hidden.
  return m_bHidden ? width : width + GetColorSchemeLegendWidth() + m_nMargin;
}

}  // namespace plotting
