/*
 * Turns a set of series on separate time grids into one shared time axis and moves a view window
 * along it. Adding series fills parallel per-series lists, then derives the data range, and the
 * first load also zooms to a starting view. Zooming and scrolling both end in SetViewRange, which
 * clips the view to the data, picks scroll and tick steps, and calls UpdateRanges to refresh each
 * series' index window. The remaining methods convert between times, step indices and the 0 to 1
 * place in the view, all relative to the current view range.
 */
#include "plotting/plot_time_series.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/integer_arithmetic.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace plotting {

namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CTimeContext;
using aeolyx_engine_lib::kTicksPerDay;
using aeolyx_engine_lib::kTicksPerMicrosecond;
using aeolyx_engine_lib::kTicksPerMinute;
using aeolyx_engine_lib::kTicksPerSecond;
using aeolyx_engine_lib::MissingValue;
using aeolyx_engine_lib::SDateTime;
using date_time_functions::AddTicks;
using date_time_functions::GetDifference;
using date_time_functions::IsBefore;

constexpr std::int64_t kMicrosecondsPerDay = aeolyx_engine_lib::kMicrosecondsPerDay;
constexpr std::int64_t kMicrosecondsPerHour = aeolyx_engine_lib::kMicrosecondsPerHour;
constexpr std::int64_t kMicrosecondsPerMinute = aeolyx_engine_lib::kMicrosecondsPerMinute;
constexpr std::int64_t kMicrosecondsPerSecond = aeolyx_engine_lib::kMicrosecondsPerSecond;
// Past this many scroll steps the step doubles until the count is near it.
constexpr std::int64_t kMostScrollSteps = 32'000;

SDateTime Day1975(int day) {
  return SDateTime::FromTicks(date_time_functions::DaysAndTimeToTicks(
      date_time_functions::DaysFromCivil(1975, 1, day), 0, 0, 0, 0));
}

// The distance of one scroll step for a view of the length (ticks).
std::int64_t ScrollStepFor(std::int64_t lengthTicks) {
  // The two columns have different units: the limit is in ticks (100 ns), the step in
  // microseconds. The first row therefore means views under 0.25 s scroll by 0.05 s.
  struct SRow {
    std::int64_t m_iBelowTicks;
    std::int64_t m_iStep;
  };
  // Rows must stay in ascending order of limit, because the first row whose limit exceeds the
  // length wins. The comparison is strict: a view of exactly one day (864'000'000'000 ticks)
  // misses the 3-hour row and gets the 6-hour step of the next one.
  static constexpr std::array<SRow, 19> kRows = {{
      {2'500'000, 50'000},
      {10'000'000, 100'000},
      {50'000'000, 500'000},
      {300'000'000, 5 * kMicrosecondsPerSecond},
      {600'000'000, 15 * kMicrosecondsPerSecond},
      {3'000'000'000, 30 * kMicrosecondsPerSecond},
      {6'000'000'000, kMicrosecondsPerMinute},
      {36'000'000'000, 10 * kMicrosecondsPerMinute},
      {144'000'000'000, 30 * kMicrosecondsPerMinute},
      {432'000'000'000, kMicrosecondsPerHour},
      {864'000'000'000, 3 * kMicrosecondsPerHour},
      {2'592'000'000'000, 6 * kMicrosecondsPerHour},
      {6'048'000'000'000, 12 * kMicrosecondsPerHour},
      {34'560'000'000'000, kMicrosecondsPerDay},
      {56'160'000'000'000, 2 * kMicrosecondsPerDay},
      {155'520'000'000'000, 10 * kMicrosecondsPerDay},
      {315'360'000'000'000, 30 * kMicrosecondsPerDay},
      {1'892'160'000'000'000, 180 * kMicrosecondsPerDay},
      {7'884'000'000'000'000, 365 * kMicrosecondsPerDay},
  }};
  for (const SRow& row : kRows) {
    if (lengthTicks < row.m_iBelowTicks) {
      return row.m_iStep;
    }
  }
  // Reached by views of 9,125 days (25 years of 365 days) or more.
  return 730 * kMicrosecondsPerDay;
}

// Returns a reference to one of its arguments, and a on a tie. Callers that pass a temporary must
// copy the result within the same statement, as the assignments in ZoomToDuration do.
const SDateTime& Earlier(const SDateTime& a, const SDateTime& b) { return IsBefore(b, a) ? b : a; }
const SDateTime& Later(const SDateTime& a, const SDateTime& b) { return IsBefore(a, b) ? b : a; }

}  // namespace

// The start is floored first and the steps are counted from there, so both ends land on the same
// grid and the result covers the whole input. With a one-hour step, 10:20 to 12:10 floors to
// 10:00, the 2 h 10 min become 3 steps, and the range is 10:00 to 13:00.
CDateRange MPlotTimeSeries::AlignToStep(const SDateTime& start, const SDateTime& end, std::int64_t step) {
  const SDateTime floored = date_time_functions::FloorToTimeStep(start, step);
  const std::int64_t steps = utilities::CeilDivide(GetDifference(end, floored), step * kTicksPerMicrosecond);
  return CDateRange(floored, AddTicks(floored, steps * step * kTicksPerMicrosecond));
}

// View and data range start as the same one-day placeholder, so the view has a length above zero
// before any series is added; TimeToX divides by that length.
MPlotTimeSeries::MPlotTimeSeries(QWidget* pParent)
    : MPlotCurvilinear(pParent),
      m_pToolTip(new CGraphToolTip(this)),
      m_drView(Day1975(1), Day1975(2)),
      m_drData(Day1975(1), Day1975(2)) {
  m_pToolTip->hide();
  // Its scrolling and tooltips read the layout straight after each change.
  m_bLayoutOnDemand = false;
}

MPlotTimeSeries::~MPlotTimeSeries() = default;

bool MPlotTimeSeries::HasColumnMarkup() const { return !m_aColumnMarkups.empty(); }

// The pointer refers into the mark-up vector, which GetColumnMarkups hands out for change, so it
// must not be kept across anything that resizes that list.
ui::CDataColumnMarkup* MPlotTimeSeries::GetColumnMarkup(std::size_t i) {
  return i < m_aColumnMarkups.size() ? &m_aColumnMarkups[i] : nullptr;
}

const ui::CDataColumnMarkup* MPlotTimeSeries::GetColumnMarkupConst(std::size_t i) const {
  return i < m_aColumnMarkups.size() ? &m_aColumnMarkups[i] : nullptr;
}

const aeolyx_engine_lib::CSegmentChain& MPlotTimeSeries::GetSeriesSegmentChain(std::size_t i) const {
  return m_aSegmentChains[i];
}

void MPlotTimeSeries::AddTimeSeries(const std::vector<STimeSeriesDescriptor>& descriptors) {
  for (const STimeSeriesDescriptor& descriptor : descriptors) {
    const CTimeContext& context = descriptor.m_timeContext;
    if (!context.GetReferenceDate().IsValid() || context.GetTimeStep() < 1) {
      return;
    }
    const std::string units = descriptor.m_iUnitsCode != 0
                                  ? aeolyx_engine_lib::GetDomainPreferences().GetUnitsText(descriptor.m_iUnitsCode)
                                  : descriptor.m_sUnits;
    // A column with no values, or with missing ones alone, keeps the range 0 to 1.
    float min = 0.0f;
    float max = 1.0f;
    bool found = false;
    for (const float v : descriptor.m_afValues) {
      // Exact comparison works here because -999999 is a whole number that a float holds without
      // rounding.
      if (v == MissingValue) {
        continue;
      }
      min = found ? std::min(min, v) : v;
      max = found ? std::max(max, v) : v;
      found = true;
    }
    // The value list, the series with its channel, and the segment chain are appended once per
    // descriptor, so one index addresses the same series in each of them. Adding to one list
    // without the others would shift every later lookup.
    m_yValueLists.push_back(descriptor.m_afValues);
    AddSeriesWithTimeContext(min, max, static_cast<std::int64_t>(descriptor.m_afValues.size()), context,
                             descriptor.m_crColor, descriptor.m_sName, units, descriptor.m_bShown);
    m_aSegmentChains.push_back(descriptor.m_chain);
  }
  UpdateTimeRanges();
}

void MPlotTimeSeries::AddSeriesWithTimeContext(float min, float max, std::int64_t n, const CTimeContext& context,
                                               platform::ColorRef color, const std::string& name,
                                               const std::string& units, bool shown) {
  CChannelPropertiesMPlot channel(name, units, color, false);
  channel.m_eSeriesKind = STYLE_LINE;
  m_curvSettings.AddChannel(channel);
  SCartesianSeries& series = m_series.emplace_back();
  // The window starts as the whole series; UpdateIndicesInView narrows it once a view is set.
  series.nPoints = series.nPointsInView = n;
  series.nFirstInView = 0;
  series.fDataMin = series.fViewMin = min;
  series.fDataMax = series.fViewMax = max;
  series.bHasValues = n > 0;
  series.timeContext = context;
  SetSeriesVisible(m_series.size() - 1, shown);
}

void MPlotTimeSeries::UpdateTimeRanges() {
  if (m_series.empty()) {
    return;
  }
  const CTimeContext& first = m_series[0].timeContext;
  m_iLargestTimeStep = m_iSmallestTimeStep = m_iFirstSeriesTimeStep = first.GetTimeStep();
  SDateTime earliest = first.GetReferenceDate();
  SDateTime latest = earliest;
  m_bMixedTimeZones = false;
  for (std::size_t i = 0; i < m_series.size(); ++i) {
    const SCartesianSeries& series = m_series[i];
    const std::int64_t step = series.timeContext.GetTimeStep();
    const SDateTime& start = series.timeContext.GetReferenceDate();
    // A series ends at the end of its last step, not at its start: 24 hourly steps from 00:00
    // reach 00:00 of the next day.
    const SDateTime end = AddTicks(start, series.nPoints * step * kTicksPerMicrosecond);
    m_iLargestTimeStep = std::max(m_iLargestTimeStep, step);
    m_iSmallestTimeStep = std::min(m_iSmallestTimeStep, step);
    earliest = Earlier(earliest, start);
    latest = i == 0 ? end : Later(latest, end);
    if (start.m_oiUTCOffsetMinutes != first.GetReferenceDate().m_oiUTCOffsetMinutes) {
      m_bMixedTimeZones = true;
    }
  }
  // Zooming in stops once the view is no longer than one step of the finest series.
  m_iZoomInLimit = m_iSmallestTimeStep;
  // The grid for the data range grows with the coarsest step: a millisecond, a second, an hour or
  // a day. With 10-second steps, data from 08:20 to 09:05 gives a data range of 08:00 to 10:00;
  // with 15-minute steps it is widened to whole days.
  const std::int64_t unit = m_iLargestTimeStep < 1'000                ? 1'000
                            : m_iLargestTimeStep < kMicrosecondsPerSecond ? kMicrosecondsPerSecond
                            : m_iLargestTimeStep < kMicrosecondsPerMinute ? kMicrosecondsPerHour
                                                                          : kMicrosecondsPerDay;
  CDateRange span(earliest, latest);
  // Converted before aligning, so the flooring is given times in the first series' zone even when
  // another series starts earliest.
  span.ConvertToTimeZoneOf(first.GetReferenceDate());
  m_drData = AlignToStep(span.GetStart(), span.GetEnd(), unit);
  // Series added later extend the data range but leave the user's view alone; RemoveAllSeries
  // clears the flag so that the next load zooms afresh.
  if (!m_bInitialZoomDone) {
    if (m_iInitialViewDuration >= 1) {
      ZoomToDuration(m_iInitialViewDuration * kTicksPerMicrosecond, true, CDateRange());
    } else {
      ZoomToDuration(m_drData.GetLengthInTicks(), true, CDateRange());
    }
    m_bInitialZoomDone = true;
  }
}

bool MPlotTimeSeries::ZoomToDuration(std::int64_t durationTicks, bool fromDataStart, const CDateRange& around) {
  const SDateTime dataStart = m_drData.GetStart();
  const SDateTime dataEnd = m_drData.GetEnd();
  SDateTime start;
  SDateTime end;
  if (fromDataStart) {
    start = dataStart;
    end = Earlier(AddTicks(dataStart, durationTicks), dataEnd);
  } else {
    // The view is centred first, then shifted, not cut, when it sticks out at one side. For data
    // from 00:00 to 10:00, 6 hours around 08:00 to 09:00 give 05:30 to 11:30, which becomes 04:00
    // to 10:00. It is shortened when the data itself is shorter than the duration.
    const SDateTime centre = AddTicks(around.GetStart(), around.GetLengthInTicks() / 2);
    start = AddTicks(centre, -(durationTicks / 2));
    end = AddTicks(centre, durationTicks / 2);
    if (IsBefore(start, dataStart)) {
      start = dataStart;
      end = Earlier(AddTicks(start, durationTicks), dataEnd);
    } else if (IsBefore(dataEnd, end)) {
      end = dataEnd;
      start = Later(AddTicks(end, -durationTicks), dataStart);
    }
  }
  if (!start.IsValid()) {
    return SetViewRange(CDateRange());
  }
  const std::int64_t length = GetDifference(end, start);
  // Aligning can make the view slightly longer than asked: two hours from 10:20:30 fall on the
  // minute grid and become 10:20 to 12:21. SetViewRange then trims whatever passes the data range.
  const std::int64_t grid = length < kTicksPerMinute ? kMicrosecondsPerSecond
                            : length < kTicksPerDay  ? kMicrosecondsPerMinute
                                                     : kMicrosecondsPerHour;
  return SetViewRange(AlignToStep(start, end, grid));
}

bool MPlotTimeSeries::SetViewRange(const CDateRange& range) {
  if (range == m_drView) {
    return false;
  }
  CDateRange view = range;
  view.Intersect(m_drData, true);
  // An empty or reversed view must not be stored, since the coordinate mapping divides by the
  // view's length.
  if (!view.GetStart().IsValid() || !IsBefore(view.GetStart(), view.GetEnd())) {
    view = m_drData;
  }
  m_drView = view;
  const std::int64_t length = m_drView.GetLengthInTicks();
  m_iMinorTickInterval = date_time_functions::GetAxisTimeSteps(length).m_iMinorMicroseconds;
  m_iScrollStep = ScrollStepFor(length);
  // GetScrollStepCount reads m_drView and m_iScrollStep, so both must be set before this call.
  const std::int64_t steps = GetScrollStepCount();
  if (steps > kMostScrollSteps) {
    // The exponent is rounded to the nearest whole number, so the final count may stay somewhat
    // above the limit. 100,000 steps give log2(3.125) = 1.64, k = 2 and about 25,000 steps; 40,000
    // give 0.32, k = 0 and no change.
    const auto k = static_cast<int>(std::lround(std::log2(static_cast<double>(steps) / kMostScrollSteps)));
    m_iScrollStep <<= k;
  }
  // Taken after the doubling, so a page remains four of the final scroll steps.
  m_iPageStep = 4 * m_iScrollStep;
  UpdateRanges(m_tsSettings.m_bAutoscale);
  return true;
}

// For hourly steps from 00:00 and a view of 10:00 to 12:00 this gives 9 and GetLastIndexInView
// gives 13. The latter is an exclusive end, so steps 9 to 12 are in the window.
std::int64_t MPlotTimeSeries::GetFirstIndexInView(std::size_t i) const {
  return std::max<std::int64_t>(0, date_time_functions::GetTimeStepIndex(m_series[i].timeContext, m_drView.GetStart()) - 1);
}

std::int64_t MPlotTimeSeries::GetLastIndexInView(std::size_t i) const {
  return std::min(m_series[i].nPoints,
                  date_time_functions::GetTimeStepIndex(m_series[i].timeContext, m_drView.GetEnd()) + 1);
}

void MPlotTimeSeries::UpdateIndicesInView() {
  for (std::size_t i = 0; i < m_series.size(); ++i) {
    const std::int64_t first = GetFirstIndexInView(i);
    m_series[i].nFirstInView = first;
    // A series that lies wholly outside the view yields a negative difference, for example a first
    // index of 50 against 24 points; it is stored as an empty window.
    m_series[i].nPointsInView = std::max<std::int64_t>(0, GetLastIndexInView(i) - first);
  }
}

bool MPlotTimeSeries::CanZoomIn() const { return m_drView.GetLengthInTicks() > m_iZoomInLimit * kTicksPerMicrosecond; }

bool MPlotTimeSeries::CanZoomOut() const {
  if (!m_drView.GetStart().IsValid()) {
    return m_drData.GetLengthInTicks() > 0;
  }
  return m_drView.GetLengthInTicks() < m_drData.GetLengthInTicks();
}

SDateTime MPlotTimeSeries::GetStepEndTime(std::size_t i, std::int64_t j) const {
  const CTimeContext& context = m_series[i].timeContext;
  return AddTicks(context.GetReferenceDate(), (j + 1) * context.GetTimeStep() * kTicksPerMicrosecond);
}

// Reads series 0 directly, so the plot must hold at least one series.
SDateTime MPlotTimeSeries::GetTimeStepStart(const SDateTime& t) const {
  const CTimeContext& context = m_series[0].timeContext;
  const std::int64_t k = date_time_functions::GetTimeStepIndex(context, t);
  return AddTicks(context.GetReferenceDate(), k * context.GetTimeStep() * kTicksPerMicrosecond);
}

// The subtraction is done in whole ticks before converting to float, so large absolute times cost
// no precision. Times outside the view give results below 0 or above 1.
float MPlotTimeSeries::TimeToX(const SDateTime& t) const {
  const auto length = static_cast<float>(m_drView.GetLengthInTicks());
  return static_cast<float>(GetDifference(t, m_drView.GetStart())) / length;
}

SDateTime MPlotTimeSeries::XToTime(float x) const {
  const auto p = static_cast<float>(m_drView.GetLengthInTicks()) * x;
  const float whole = std::trunc(p);
  // Rounds to the nearest tick with halves going to the later time: 12.5 becomes 13, while -12.5
  // becomes -12 because the negative test is strict. Negative values arise for places left of the
  // view.
  const float tenths = (p - whole) * 10.0f;
  std::int64_t ticks = static_cast<std::int64_t>(whole);
  if (tenths >= 5.0f) {
    ++ticks;
  } else if (tenths < -5.0f) {
    --ticks;
  }
  return AddTicks(m_drView.GetStart(), ticks);
}

void MPlotTimeSeries::ConvertRangesToTimeZoneOf(const SDateTime& t) {
  m_drView.ConvertToTimeZoneOf(t);
  m_drData.ConvertToTimeZoneOf(t);
  // The selection is empty until a span is marked, so it is converted just when it has a valid
  // start.
  if (m_drSelection.GetStart().IsValid()) {
    m_drSelection.ConvertToTimeZoneOf(t);
  }
  for (CDateRange& range : m_aHighlightedRanges) {
    range.ConvertToTimeZoneOf(t);
  }
}

// Counts positions, not moves, hence the + 1: ten days of data, a one-day view and a 6-hour step
// give 36 moves and 37 positions, numbered 0 to 36. A remainder shorter than a step is dropped.
std::int64_t MPlotTimeSeries::GetScrollStepCount() const {
  return (m_drData.GetLengthInTicks() - m_drView.GetLengthInTicks()) / (m_iScrollStep * kTicksPerMicrosecond) + 1;
}

std::int64_t MPlotTimeSeries::GetScrollPosition() const {
  return GetDifference(m_drView.GetStart(), m_drData.GetStart()) / (m_iScrollStep * kTicksPerMicrosecond);
}

void MPlotTimeSeries::SetScrollPosition(std::int64_t position) {
  SetViewStart(AddTicks(m_drData.GetStart(), position * m_iScrollStep * kTicksPerMicrosecond));
}

void MPlotTimeSeries::SetViewStart(const SDateTime& start) {
  const std::int64_t length = m_drView.GetLengthInTicks();
  SDateTime dataStart = m_drData.GetStart();
  SDateTime dataEnd = m_drData.GetEnd();
  // The bounds are local copies brought into the view's zone, so a view that is clamped to one of
  // them does not switch to the zone of the data range.
  date_time_functions::ConvertToTimeZoneOf(dataStart, m_drView.GetStart());
  date_time_functions::ConvertToTimeZoneOf(dataEnd, m_drView.GetStart());
  SDateTime newStart = start;
  if (IsBefore(start, dataStart)) {
    newStart = dataStart;
  } else if (IsBefore(dataEnd, AddTicks(start, length))) {
    // Moving the start back by the full length keeps the view's length unchanged at the data end.
    newStart = AddTicks(dataEnd, -length);
  }
  SetViewRange(CDateRange(newStart, AddTicks(newStart, length)));
}

// At the end of the data the clamping in SetViewStart gives back the current view, and
// SetViewRange then returns without recomputing anything.
void MPlotTimeSeries::ScrollForward() {
  const std::int64_t step = m_bPageScrolling ? m_iPageStep : m_iScrollStep;
  SetViewStart(AddTicks(m_drView.GetStart(), step * kTicksPerMicrosecond));
}

void MPlotTimeSeries::ScrollBack() {
  const std::int64_t step = m_bPageScrolling ? m_iPageStep : m_iScrollStep;
  SetViewStart(AddTicks(m_drView.GetStart(), -step * kTicksPerMicrosecond));
}

void MPlotTimeSeries::PageBack() { SetViewStart(AddTicks(m_drView.GetStart(), -m_drView.GetLengthInTicks())); }

void MPlotTimeSeries::RemoveAllSeries() {
  MPlotCurvilinear::RemoveAllSeries();
  // Cleared together with the series, since chains are looked up by series index and leftovers
  // would be matched to the wrong new series.
  m_aSegmentChains.clear();
  m_bInitialZoomDone = false;
}

void MPlotTimeSeries::GetXAxisRange(float& min, float& max) const {
  min = 0.0f;
  max = 1.0f;
}

float MPlotTimeSeries::GetXValue(std::size_t series, std::size_t j) const {
  const auto index = static_cast<std::int64_t>(j);
  return GetLineStyle(series) == STYLE_STEPS ? TimeToX(GetStepEndTime(series, index)) : GetStepCentreX(series, index);
}

float MPlotTimeSeries::GetStepCentreX(std::size_t series, std::int64_t j) const {
  const std::int64_t step = m_series[series].timeContext.GetTimeStep();
  // Goes back half a step from the step's end. The half is in whole microseconds, so for a
  // 5-microsecond step the centre lies 3 microseconds after its start.
  return TimeToX(AddTicks(GetStepEndTime(series, j), -(step / 2) * kTicksPerMicrosecond));
}

bool MPlotTimeSeries::GetSeriesYRange(std::size_t series, std::int64_t first, std::int64_t count, float& min,
                                      float& max) const {
  if (!HasColumnMarkup()) {
    if (m_curvSettings.m_bStackAreas && GetLineStyle(series) == STYLE_AREA) {
      return MPlotCurvilinear::GetSeriesYRange(series, first, count, min, max);
    }
    // Unstacked values are the list's own: one direct pass over the view,
    // run on every scroll step.
    const std::vector<float>& values = GetYValueList(series);
    const std::size_t from = static_cast<std::size_t>(std::max<std::int64_t>(first, 0));
    // The end is raised to 0 before the cast, because a negative value would wrap to a huge
    // unsigned index: first -5 with count 3 gives 0, not a wrapped -2.
    const std::size_t to =
        std::min(values.size(), static_cast<std::size_t>(std::max<std::int64_t>(first + count, 0)));
    return GetValueRange(values.data() + from, values.data() + std::max(from, to), min, max);
  }
  // With mark-up only the chain's steps count: its segments in view, each
  // taken at once where the values are the list's own.
  const std::vector<aeolyx_engine_lib::CSegment>& segments = GetSeriesSegmentChain(series).GetSegments();
  const std::int64_t from = std::max<std::int64_t>(first, 0);
  const std::int64_t end = first + count;
  const bool stacked = m_curvSettings.m_bStackAreas && GetLineStyle(series) == STYLE_AREA;
  const std::vector<float>& values = GetYValueList(series);
  bool found = false;
  float lo = 0.0f;
  float hi = 1.0f;
  // Binary search for the first segment that does not end before the window, which relies on
  // segments being sorted and not overlapping. With segments 0-9, 20-29 and 40-49 and a window of
  // 25 to 44, the search lands on 20-29, and the loop takes 25-29 and then 40-44.
  auto segment = std::lower_bound(segments.begin(), segments.end(), from,
                                  [](const aeolyx_engine_lib::CSegment& s, std::int64_t j) { return s.m_iLast < j; });
  for (; segment != segments.end() && segment->m_iFirst < end; ++segment) {
    const std::int64_t a = std::max(segment->m_iFirst, from);
    // Segment ends are inclusive, the window's end is exclusive; the + 1 brings both to the same
    // form.
    const std::int64_t b = std::min(segment->m_iLast + 1, end);
    float segmentLo = 0.0f;
    float segmentHi = 0.0f;
    bool inSegment = false;
    if (!stacked) {
      const auto size = static_cast<std::int64_t>(values.size());
      // Both bounds are limited to the list's size, so a chain reaching past the values reads
      // nothing beyond them.
      inSegment = GetValueRange(values.data() + std::min(a, size), values.data() + std::min(std::max(a, b), size),
                                segmentLo, segmentHi);
    } else {
      for (std::int64_t j = a; j < b; ++j) {
        // Stacked areas need the value from GetYValue for each step, as the list holds the
        // unstacked ones.
        const float v = GetYValue(series, static_cast<std::size_t>(j));
        segmentLo = inSegment ? std::min(segmentLo, v) : v;
        segmentHi = inSegment ? std::max(segmentHi, v) : v;
        inSegment = true;
      }
    }
    if (inSegment) {
      // The first segment with a value sets the range outright; otherwise the starting 0 and 1
      // would count as data.
      lo = found ? std::min(lo, segmentLo) : segmentLo;
      hi = found ? std::max(hi, segmentHi) : segmentHi;
      found = true;
    }
  }
  min = found ? lo : 0.0f;
  max = found ? hi : 1.0f;
  return found;
}

void MPlotTimeSeries::UpdateRanges(bool recalcAxes) {
  // The index windows must match the new view before the base class works out its ranges.
  UpdateIndicesInView();
  MPlotCurvilinear::UpdateRanges(recalcAxes);
}

void MPlotTimeSeries::Refresh() {
  // Passes true whatever the autoscale setting is, unlike SetViewRange, so a refresh also
  // recalculates the axes.
  UpdateRanges(true);
  // The freezing point as a reference line, once however often the plot
  // is refreshed.
  const bool hasZeroLine = std::any_of(m_yCustomLabels.begin(), m_yCustomLabels.end(), [](const SCustomAxisLabel& l) {
    return l.fValue == 0.0f && l.text.empty() && !l.bHasExtent;
  });
  // A label at 0 that has text or an extent does not count as the reference line, so the plain
  // line is still added beside it.
  if (m_rectSettings.GetText(TEXT_Y_UNITS) == "°C" && !hasZeroLine) {
    AddCustomAxisLabel(0.0f, "");
  }
}

}  // namespace plotting
