/*
 * Gives the rectangular plot a second value axis on the right and tracks which series are shown,
 * in what order and on which axis. The left and right index lists are the source;
 * AssignSeriesToAxes copies them into the series records, so it has to run after the lists change
 * and before ranges are computed. A refresh computes series ranges, then the axes, then the
 * layout, whose margins depend on the tick labels. Mapping to pixels first completes a layout that
 * was put off. Linked plots take the widest margin among their direct links.
 */
#include "plotting/plot_cartesian.h"

#include <algorithm>

#include "platform/recording_draw_context.h"

namespace plotting {
namespace {

template <typename T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Removes the first occurrence; false when there is none.
bool RemoveFirst(std::vector<std::size_t>& list, std::size_t value) {
  const auto it = std::find(list.begin(), list.end(), value);
  if (it == list.end()) {
    return false;
  }
  list.erase(it);
  return true;
}

// LoadSettings and SaveSettings pair these names with their switches by index, so the three arrays
// have to keep the same order.
constexpr const char* kGridlineEntries[4] = {"XMajorGridlines", "XMinorGridlines", "YMajorGridlines",
                                             "YMinorGridlines"};

}  // namespace

// Written out because the time steps sit behind an owning pointer: the target gets its own copy of
// the vector, or null when the source has none. A field added to the struct has to be added here
// as well.
SCartesianSeries& SCartesianSeries::operator=(const SCartesianSeries& other) {
  if (this == &other) {
    return *this;
  }
  nPoints = other.nPoints;
  nPointsInView = other.nPointsInView;
  bShown = other.bShown;
  bOnLeftAxis = other.bOnLeftAxis;
  nLeftPlace = other.nLeftPlace;
  nExtraOrdinal = other.nExtraOrdinal;
  nRightPlace = other.nRightPlace;
  nRightAreaOrdinal = other.nRightAreaOrdinal;
  fDataMin = other.fDataMin;
  fDataMax = other.fDataMax;
  fViewMin = other.fViewMin;
  fViewMax = other.fViewMax;
  nReserved = other.nReserved;
  nFirstInView = other.nFirstInView;
  bHasValues = other.bHasValues;
  timeContext = other.timeContext;
  pTimeSteps = other.pTimeSteps ? std::make_unique<std::vector<std::int64_t>>(*other.pTimeSteps) : nullptr;
  key = other.key;
  return *this;
}

MPlotCartesian::MPlotCartesian(QWidget* pParent) : MPlotRectangular(pParent) {}

MPlotCartesian::~MPlotCartesian() {
  // The derived part of the object is gone by now, so this call reaches SaveSettings of this class
  // and not an override further down. A plot without a settings name stores nothing.
  if (m_bHasSettingsName) {
    SaveSettings();
  }
}

// ---- Series and axes ----

void MPlotCartesian::PutOnLeftAxis(std::size_t i) {
  m_leftAxisSeries.push_back(i);
  // The axis takes the units of the series added last.
  m_rectSettings.m_astrDefaultTexts[TEXT_Y_UNITS] = GetSeriesUnits(i);
  AssignSeriesToAxes();
}

void MPlotCartesian::SetSeriesVisible(std::size_t i, bool shown) {
  SCartesianSeries& series = m_series[i];
  // Stopping when nothing changes keeps a series from entering the order and axis lists twice.
  if (series.bShown == shown) {
    return;
  }
  series.bShown = shown;
  if (shown) {
    m_shownOrder.push_back(i);
    m_shownKeys.push_back(series.key);
    const std::string units = GetSeriesUnits(i);
    // The left axis takes a series that matches its units, or any series while it is empty; the
    // rest go right. With m/s on the left, a °C series goes right. A third unit is not turned away
    // here, so ask CanShowSeries first.
    if (units == m_rectSettings.GetText(TEXT_Y_UNITS) || m_leftAxisSeries.empty()) {
      PutOnLeftAxis(i);
    } else {
      m_rightAxisSeries.push_back(i);
      m_cartSettings.m_strAutoUnits = units;
      AssignSeriesToAxes();
    }
  } else {
    m_shownOrder.erase(std::remove(m_shownOrder.begin(), m_shownOrder.end(), i), m_shownOrder.end());
    m_shownKeys.erase(std::remove(m_shownKeys.begin(), m_shownKeys.end(), series.key), m_shownKeys.end());
    if (series.bOnLeftAxis) {
      if (!RemoveFirst(m_leftAxisSeries, i)) {
        return;
      }
      if (m_leftAxisSeries.empty()) {
        // The right axis's series take the place of the left axis's.
        const std::vector<std::size_t> moving = m_rightAxisSeries;
        for (std::size_t j : moving) {
          PutOnLeftAxis(j);
        }
        // During the loop the moved series are in both lists, and AssignSeriesToAxes lets the
        // right one win. They become left-axis series once this list is empty and the call below
        // has run.
        m_rightAxisSeries.clear();
      }
      AssignSeriesToAxes();
    } else {
      RemoveFirst(m_rightAxisSeries, i);
      AssignSeriesToAxes();
    }
  }
  // A lone series lends its label to its axis, while two or more leave the title as a single
  // space, since no one label would fit them.
  if (m_bAutoAxisTitles) {
    if (m_leftAxisSeries.size() == 1) {
      m_rectSettings.m_astrDefaultTexts[TEXT_Y_TITLE] = GetSeriesLabel(m_leftAxisSeries.front());
    } else if (m_leftAxisSeries.size() >= 2) {
      m_rectSettings.m_astrDefaultTexts[TEXT_Y_TITLE] = ' ';
    }
    if (m_rightAxisSeries.size() == 1) {
      m_cartSettings.m_strAutoTitle = GetSeriesLabel(m_rightAxisSeries.front());
    } else if (m_rightAxisSeries.size() >= 2) {
      m_cartSettings.m_strAutoTitle = ' ';
    }
    // Has to come last, so that a title registered for the units replaces the label or space just
    // set.
    UpdateAxisTitlesFromUnits();
  }
}

void MPlotCartesian::AssignSeriesToAxes() {
  // Clears the old places first, so a series in neither list ends up marked left with place -1.
  // With left {2, 0} and right {1}, series 2 gets left place 0, series 0 left place 1 and series 1
  // right place 0.
  for (SCartesianSeries& series : m_series) {
    series.bOnLeftAxis = true;
    series.nLeftPlace = -1;
    series.nRightPlace = -1;
  }
  for (std::size_t k = 0; k < m_leftAxisSeries.size(); ++k) {
    m_series[m_leftAxisSeries[k]].nLeftPlace = static_cast<std::int32_t>(k);
  }
  for (std::size_t k = 0; k < m_rightAxisSeries.size(); ++k) {
    SCartesianSeries& series = m_series[m_rightAxisSeries[k]];
    series.bOnLeftAxis = false;
    series.nRightPlace = static_cast<std::int32_t>(k);
  }
  UpdateAxisTitlesFromUnits();
}

void MPlotCartesian::UpdateAxisTitlesFromUnits() {
  if (!m_bAutoAxisTitles) {
    return;
  }
  // The loop does not stop at a match, so of two titles registered for the same units the later
  // one wins.
  for (std::size_t i = 0; i < m_unitTitleUnits.size() && i < m_unitTitleTitles.size(); ++i) {
    if (m_unitTitleUnits[i] == m_rectSettings.GetText(TEXT_Y_UNITS)) {
      m_rectSettings.m_astrDefaultTexts[TEXT_Y_TITLE] = m_unitTitleTitles[i];
    }
    if (m_unitTitleUnits[i] == m_cartSettings.GetUnits()) {
      m_cartSettings.m_strAutoTitle = m_unitTitleTitles[i];
    }
  }
}

// The two lists are matched by index and must grow together. A new title shows up the next time
// UpdateAxisTitlesFromUnits runs.
void MPlotCartesian::AddUnitTitle(const std::string& units, const std::string& title) {
  m_unitTitleUnits.push_back(units);
  m_unitTitleTitles.push_back(title);
}

// While no shown series uses the right axis, any units can be placed. After that the units must
// match one of the two axes: with m/s and °C in use, hPa gets false.
bool MPlotCartesian::CanShowSeries(std::size_t i) const {
  if (m_series.empty() || !HasShownRightAxisSeries()) {
    return true;
  }
  const std::string units = GetSeriesUnits(i);
  return units == m_rectSettings.GetText(TEXT_Y_UNITS) || units == m_cartSettings.GetUnits();
}

bool MPlotCartesian::HasShownRightAxisSeries() const {
  return std::any_of(m_series.begin(), m_series.end(),
                     [](const SCartesianSeries& s) { return s.bShown && !s.bOnLeftAxis; });
}

std::int64_t MPlotCartesian::GetMaxPointCount() const {
  std::int64_t most = 0;
  for (const SCartesianSeries& series : m_series) {
    most = std::max(most, series.nPoints);
  }
  return most;
}

void MPlotCartesian::RemoveAllSeries() {
  m_shownOrder.clear();
  m_leftAxisSeries.clear();
  m_rightAxisSeries.clear();
  m_leftAreaSeries.clear();
  m_rightAreaSeries.clear();
  m_series.clear();
}

void MPlotCartesian::BringSeriesToFront(std::size_t i) {
  if (i >= m_series.size() || !m_series[i].bShown || !Contains(m_shownOrder, i)) {
    return;
  }
  // The key is copied so that the order list and the key list can be changed in step; the series
  // moves to the end of both.
  const aeolyx_engine_lib::TriKey key = m_series[i].key;
  m_shownOrder.erase(std::remove(m_shownOrder.begin(), m_shownOrder.end(), i), m_shownOrder.end());
  m_shownKeys.erase(std::remove(m_shownKeys.begin(), m_shownKeys.end(), key), m_shownKeys.end());
  m_shownOrder.push_back(i);
  m_shownKeys.push_back(key);
}

void MPlotCartesian::SetHighlightBand(const SHighlightBand& band) {
  // Replaces whatever bands were there with this one, whereas AddShadedBands appends to them.
  m_bands.assign(1, band);
  m_bShowBands = true;
}

void MPlotCartesian::AddShadedBands(const std::vector<SHighlightBand>& bands) {
  m_bands.insert(m_bands.end(), bands.begin(), bands.end());
  m_bShowBands = true;
}

void MPlotCartesian::ClearShadedBands() {
  m_bands.clear();
  m_bShowBands = false;
}

MPlotVisibilitySettings MPlotCartesian::GetVisibilitySettings() const {
  MPlotVisibilitySettings settings;
  for (std::size_t i : m_shownOrder) {
    settings.m_shown[GetSeriesLabel(i)] = true;
  }
  for (std::size_t i = 0; i < GetSeriesCount(); ++i) {
    // emplace does not overwrite, so labels marked true above stay true. Where two series share a
    // label, one shown series is enough to make it count as shown.
    settings.m_shown.emplace(GetSeriesLabel(i), false);
  }
  return settings;
}

void MPlotCartesian::ApplyVisibilitySettings(const MPlotVisibilitySettings& settings) {
  for (std::size_t i = 0; i < GetSeriesCount() && i < m_series.size(); ++i) {
    const std::string label = GetSeriesLabel(i);
    // A series the settings do not mention keeps its present visibility.
    if (!settings.HasEntry(label)) {
      continue;
    }
    // Showing and hiding may hand out automatic colours anew.
    const platform::ColorRef color = GetSeriesColor(i);
    SetSeriesVisible(i, settings.IsShown(label));
    SetSeriesAutoColor(i, color, false);
  }
}

// ---- Ranges ----

void MPlotCartesian::GetAxisDataRange(bool bLeftAxis, float& min, float& max) const {
  bool bFound = false;
  min = 0.0f;
  max = 1.0f;
  for (const SCartesianSeries& series : m_series) {
    if (!series.bShown || !series.bHasValues || series.bOnLeftAxis != bLeftAxis) {
      continue;
    }
    // The first series replaces the default range of 0 to 1 instead of widening it: a lone series
    // from 6 to 14 gives 6 to 14, not 0 to 14. The default remains when no shown series on this
    // axis has values.
    if (!bFound) {
      min = series.fViewMin;
      max = series.fViewMax;
      bFound = true;
    } else {
      min = std::min(min, series.fViewMin);
      max = std::max(max, series.fViewMax);
    }
  }
}

void MPlotCartesian::GetDataYRange(float& min, float& max) const { GetAxisDataRange(true, min, max); }

void MPlotCartesian::CalcSeriesRanges() {}

void MPlotCartesian::CalcRightAxisRange() {
  float lo = 0.0f;
  float hi = 1.0f;
  GetAxisDataRange(false, lo, hi);
  // The right axis is always linear, whatever its switch says.
  MPlotAxis axis = m_cartSettings.m_axis;
  // Changed on a local copy, so the user's stored switch is left as it was.
  axis.logarithmic = false;
  axis.GetRange(lo, hi, m_fRightMin, m_fRightMax);
  SetTicks(m_aRightAxisLabels, m_aRightAxisMinorTicks, m_fRightMin, m_fRightMax, axis, false);
}

void MPlotCartesian::UpdateRanges(bool recalcAxes) {
  // Comes first because the axis ranges below are built from the view limits in the series
  // records.
  CalcSeriesRanges();
  CalcXRange();
  // Without recalcAxes both value axes keep their limits and ticks, and just the x range and the
  // layout follow the data.
  if (recalcAxes) {
    CalcYRangeAndTicks();
    CalcRightAxisRange();
  }
  UpdateLayout();
  // A layout put off makes the x ticks itself before anything reads them
  // (every reader asks for it first): made here as well, they would be made
  // twice for one paint. A held or passed-over layout makes none.
  if (!IsLayoutPending()) {
    CalcXTicks();
  }
}

void MPlotCartesian::Refresh() { UpdateRanges(true); }

void MPlotCartesian::UpdateLayout() {
  CalcXRangeAndTicks();
  // The label widths found here feed the margins, so measuring has to come before RecalcLayout.
  MeasureTickLabels();
  RecalcLayout();
}

void MPlotCartesian::OnSettingsChanged() {
  AssignSeriesToAxes();
  UpdatePlotSize();
}

void MPlotCartesian::ResetAxisRanges() {
  MPlotRectangular::ResetAxisRanges();
  m_cartSettings.m_axis.fixedMinimum = false;
  m_cartSettings.m_axis.fixedMaximum = false;
  m_cartSettings.m_axis.fixedInterval = false;
}

void MPlotCartesian::StoreRangesInAxisSettings() {
  MPlotRectangular::StoreRangesInAxisSettings();
  // Just the limits are stored for the right axis; its fixed flags are left alone, so this does
  // not pin the range by itself.
  m_cartSettings.m_axis.minimum = m_fRightMin;
  m_cartSettings.m_axis.maximum = m_fRightMax;
}

void MPlotCartesian::GetSettingsCopies(SPlotSettingsCopies& copies) const {
  MPlotRectangular::GetSettingsCopies(copies);
  copies.cartesian = m_cartSettings;
  copies.bRightAxisShown = HasShownRightAxisSeries();
}

void MPlotCartesian::ApplySettingsCopies(const SPlotSettingsCopies& copies) {
  MPlotRectangular::ApplySettingsCopies(copies);
  if (copies.cartesian) {
    m_cartSettings = *copies.cartesian;
  }
}

// ---- Values and pixels ----

int MPlotCartesian::ValueToPixelY(float v, bool onLeftAxis) const {
  LayOutIfPending();
  if (onLeftAxis) {
    return YToPixel(v);
  }
  // Pixel rows grow downwards, so the bottom edge is passed with the minimum and the top edge with
  // the maximum.
  return ValueToPixel(v, m_fRightMin, m_fRightMax, m_rcPlot.nBottom, m_rcPlot.nTop, false, false);
}

platform::SDrawPoint MPlotCartesian::DataToPixel(const float point[2], bool onLeftAxis) const {
  return {XToPixel(point[0]), ValueToPixelY(point[1], onLeftAxis)};
}

platform::SDrawPoint MPlotCartesian::DataToPixelXY(float x, float y, bool onLeftAxis) const {
  const float point[2] = {x, y};
  return DataToPixel(point, onLeftAxis);
}

bool MPlotCartesian::IsPointInView(const float point[2], bool onLeftAxis) const {
  return GetViewBounds(onLeftAxis).Contains(point[0], point[1]);
}

MPlotCartesian::SViewBounds MPlotCartesian::GetViewBounds(bool onLeftAxis) const {
  LayOutIfPending();
  const float xTolerance = 0.001f * (m_fXMax - m_fXMin);
  const float lo = onLeftAxis ? m_fYMin : m_fRightMin;
  const float hi = onLeftAxis ? m_fYMax : m_fRightMax;
  // The margin is a thousandth of the span, so 0 to 20 accepts -0.02 to 20.02. A logarithmic axis
  // gets none: on 1 to 100000 it would be about 100 and push the lower bound below zero.
  const float yTolerance = m_rectSettings.yAxis.logarithmic ? 0.0f : 0.001f * (hi - lo);
  return {m_fXMin - xTolerance, m_fXMax + xTolerance, lo - yTolerance, hi + yTolerance};
}

// Trims a segment to the value range but not in x: if either end lies outside in x, it returns
// false and leaves the outputs unset. It also returns false when both ends are above or both
// below, yet then the outputs are filled with the segment flattened onto that limit. In the
// remaining cases it returns true with the trimmed ends.
bool MPlotCartesian::ClipSegmentToView(const float from[2], const float to[2], float outFrom[2], float outTo[2],
                                       bool onLeftAxis) const {
  LayOutIfPending();
  const float xTolerance = 0.001f * (m_fXMax - m_fXMin);
  const auto outsideX = [&](float x) { return x < m_fXMin - xTolerance || x > m_fXMax + xTolerance; };
  if (outsideX(from[0]) || outsideX(to[0])) {
    return false;
  }
  const float ymin = onLeftAxis ? m_fYMin : m_fRightMin;
  const float ymax = onLeftAxis ? m_fYMax : m_fRightMax;
  const float t = 0.001f * (ymax - ymin);
  const float lo = ymin - t;
  const float hi = ymax + t;
  enum EBand { Below, Inside, Above };
  // A value equal to lo counts as inside and one equal to hi as above. Ends in different bands
  // therefore differ in y, which keeps the division in crossing away from zero.
  const auto band = [&](float y) { return y < lo ? Below : (y < hi ? Inside : Above); };
  const auto crossing = [&](float level, float out[2]) {
    // Linear interpolation along the segment: from (0, 0) to (10, 20) the level 5 is met at x = 0
    // + 5 * 10 / 20 = 2.5.
    out[0] = from[0] + (level - from[1]) * (to[0] - from[0]) / (to[1] - from[1]);
    out[1] = level;
  };
  const auto copy = [](const float in[2], float out[2]) {
    out[0] = in[0];
    out[1] = in[1];
  };
  const EBand a = band(from[1]);
  const EBand b = band(to[1]);
  if (a == Below && b == Below) {
    outFrom[0] = from[0];
    outFrom[1] = lo;
    outTo[0] = to[0];
    outTo[1] = lo;
    return false;
  }
  if (a == Above && b == Above) {
    outFrom[0] = from[0];
    outFrom[1] = hi;
    outTo[0] = to[0];
    outTo[1] = hi;
    return false;
  }
  if (a == Inside) {
    copy(from, outFrom);
    if (b == Inside) {
      copy(to, outTo);
    } else {
      crossing(b == Below ? lo : hi, outTo);
    }
    return true;
  }
  // outFrom is written before the second crossing reads from again, so the output arrays must not
  // share storage with the inputs.
  crossing(a == Below ? lo : hi, outFrom);
  if (b == Inside) {
    copy(to, outTo);
  } else {
    crossing(b == Below ? lo : hi, outTo);
  }
  return true;
}

// ---- Margins and linked plots ----

void MPlotCartesian::LinkMargins(MPlotCartesian& a, MPlotCartesian& b) {
  // Links this pair in both directions and does not pass links on: after linking a with b and b
  // with c, a still ignores the margins of c. The lists hold plain pointers and own nothing.
  if (&a == &b) {
    return;
  }
  // Linked plots lay out at once (they read each other's margins).
  a.LayOutIfPending();
  b.LayOutIfPending();
  if (!Contains(a.m_linkedPlots, &b)) {
    a.m_linkedPlots.push_back(&b);
  }
  if (!Contains(b.m_linkedPlots, &a)) {
    b.m_linkedPlots.push_back(&a);
  }
}

int MPlotCartesian::GetOwnLeftMargin() const { return MPlotRectangular::GetLeftMargin(); }

int MPlotCartesian::GetOwnRightMargin() const {
  if (HasShownRightAxisSeries()) {
    // Room for ticks, numbers and a title line if there is one: with tick lengths of 3 and 6,
    // labels 30 wide and a title font of 12 this is 3 + 30 + 6 + 4 + 12 = 55.
    return m_nMinorTickLength + m_nRightLabelWidth + m_nMajorTickLength + 4 +
           (m_cartSettings.GetTitle().empty() ? 0 : m_settings.m_fontSizes.m_nAxisTitles);
  }
  return MPlotRectangular::GetRightMargin();
}

// The function passed in must be one of the GetOwn variants. GetLeftMargin would call back into
// the linked plots, which link to this one in turn, and the recursion would not end.
int MPlotCartesian::LargestOverLinked(int (MPlotCartesian::*width)() const) const {
  int largest = (this->*width)();
  for (const MPlotCartesian* pPlot : m_linkedPlots) {
    largest = std::max(largest, (pPlot->*width)());
  }
  return largest;
}

int MPlotCartesian::GetLeftMargin() const { return LargestOverLinked(&MPlotCartesian::GetOwnLeftMargin); }

int MPlotCartesian::GetRightMargin() const { return LargestOverLinked(&MPlotCartesian::GetOwnRightMargin); }

int MPlotCartesian::GetOwnLegendColumnWidth() const {
  // The text box and a legend on the right share one column, so the wider one counts. With a gap
  // of 10, text 80 wide needs 90; a legend of 120 wins and the column becomes 130. With neither,
  // no gap is reserved.
  int width = m_boxLines.empty() ? 0 : m_nBoxTextWidth + m_nLegendGapX;
  if (m_settings.m_legend.m_nPlacement == MPlotSettings::LEGEND_OUTSIDE_RIGHT) {
    width = std::max(width, GetLegendSize().cx);
  }
  return width > 0 ? width + m_nLegendGapX : 0;
}

int MPlotCartesian::GetLegendWidth() const { return LargestOverLinked(&MPlotCartesian::GetOwnLegendColumnWidth); }

int MPlotCartesian::GetBelowLegendHeight() const { return GetLegendBandBelow(); }

void MPlotCartesian::MeasureTickLabels() {
  MPlotRectangular::MeasureTickLabels();
  // Reset before the size check, so that a plot without area does not keep widths from an earlier
  // layout.
  m_nRightLabelWidth = 0;
  m_nBoxTextWidth = 0;
  if (m_nWidth <= 0 || m_nHeight <= 0) {
    return;
  }
  platform::CRecordingDC dc;
  // The font has to be selected before measuring, and the box lines are measured in this same axis
  // number font.
  dc.SelectFont(PlotFont(m_settings.m_fontSizes.m_nAxisNumbers, false));
  m_nRightLabelWidth = m_aRightAxisLabels.GetMaxLabelWidth(dc, false);
  for (const std::string& line : m_boxLines) {
    m_nBoxTextWidth = std::max(m_nBoxTextWidth, dc.GetTextExtent(line).cx);
  }
}

// ---- Legend and settings ----

void MPlotCartesian::GetLegendEntries(std::vector<CLegendEntry>& entries, std::vector<int>& listed) const {
  entries.assign(GetSeriesCount(), CLegendEntry());
  listed.clear();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i].m_strLabel = GetSeriesLabel(i);
    entries[i].m_crColor = GetSeriesColor(i);
    // A hidden or unlabelled series still gets an entry, which keeps entries indexed by series;
    // listed holds just the indices that appear. The bounds check comes first because the count
    // and m_series need not agree in length.
    entries[i].m_bShown = i < m_series.size() && m_series[i].bShown && !entries[i].m_strLabel.empty();
    if (entries[i].m_bShown) {
      listed.push_back(static_cast<int>(i));
    }
  }
}

void MPlotCartesian::LoadSettings() {
  // Pointers to the switches let one loop both offer the current value as the fallback and store
  // what was read.
  bool* switches[4] = {&m_rectSettings.xAxis.majorGridlines, &m_rectSettings.xAxis.minorGridlines,
                       &m_rectSettings.yAxis.majorGridlines, &m_rectSettings.yAxis.minorGridlines};
  for (int k = 0; k < 4; ++k) {
    *switches[k] = ReadSettingSwitch(kGridlineEntries[k], *switches[k]);
  }
}

void MPlotCartesian::SaveSettings() {
  const bool switches[4] = {m_rectSettings.xAxis.majorGridlines, m_rectSettings.xAxis.minorGridlines,
                            m_rectSettings.yAxis.majorGridlines, m_rectSettings.yAxis.minorGridlines};
  for (int k = 0; k < 4; ++k) {
    WriteSettingInt(kGridlineEntries[k], switches[k] ? 1 : 0);
  }
}

// Marked ranges have no effect at this level: this method and the two after it ignore their
// arguments.
void MPlotCartesian::DrawMarkedRange(platform::CDrawContext&) {}

void MPlotCartesian::ShowMarkedRange(bool) {}

void MPlotCartesian::SetMarkedRange(float, float) {}

}  // namespace plotting
