/*
 * Spreads a time series over calendar days and times of day and paints each step that has a value
 * as a coloured cell. SetData copies the chosen steps into m_aValues, a buffer counted from
 * m_dataStart, and works out the whole-day range and the value range; Refresh then lays out ticks,
 * labels and colour scale from them. Draw reads the same members later without recomputing them,
 * so a change to the data, the day count or the hour axis switch needs a Refresh before the next
 * painting.
 */
#include "plotting/plot_dmap.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/foundation/dates/time_steps.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/time/time_series.h"
#include "platform/wait_cursor.h"
#include "plotting/date_range_divider.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::kMicrosecondsPerDay;
using aeolyx_engine_lib::kMicrosecondsPerHour;
using aeolyx_engine_lib::kTicksPerDay;
using aeolyx_engine_lib::kTicksPerMicrosecond;
using aeolyx_engine_lib::kTicksPerSecond;
using aeolyx_engine_lib::MissingValue;
using aeolyx_engine_lib::SDateTime;

constexpr platform::ColorRef kHatch = platform::MakeColorRef(209, 209, 209);
constexpr std::int64_t kSecondsPerDay = 86400;
// The plot area narrower than this has no day labels.
constexpr int kLeastLabelledWidth = 100;

SDateTime Midnight(int year, int month, int day) {
  return SDateTime::FromTicks(date_time_functions::DaysFromCivil(year, month, day) * kTicksPerDay);
}

// Ticks as whole seconds, half a second going to the later one.
std::int64_t RoundToSeconds(std::int64_t ticks) {
  // Integer division cuts towards zero, so a negative sum needs its own branch to round downwards:
  // -1.2 s becomes -0.7 s after the shift and must give -1, where plain division would give 0.
  const std::int64_t shifted = ticks + kTicksPerSecond / 2;
  return shifted >= 0 ? shifted / kTicksPerSecond : -((-shifted + kTicksPerSecond - 1) / kTicksPerSecond);
}

// From 1 January 00:00 to 1 January 00:00 of the next year.
bool IsOneCalendarYear(const aeolyx_engine_lib::CDateRange& range) {
  const SDateTime start = range.GetStart();
  const SDateTime end = range.GetEnd();
  if (!start.IsValid() || !end.IsValid() || start.GetTicks() % kTicksPerDay != 0 ||
      end.GetTicks() % kTicksPerDay != 0) {
    return false;
  }
  const date_time_functions::SCivilDate first =
      date_time_functions::CivilFromDays(static_cast<std::int32_t>(start.GetTicks() / kTicksPerDay));
  const date_time_functions::SCivilDate next =
      date_time_functions::CivilFromDays(static_cast<std::int32_t>(end.GetTicks() / kTicksPerDay));
  return first.month == 1 && first.day == 1 && next.month == 1 && next.day == 1 && next.year == first.year + 1;
}

}  // namespace

MPlotDMap::MPlotDMap(QWidget* pParent) : MPlotRectangularColorMap(pParent) {
  ResetTimeFrame();
  m_rectSettings.m_astrDefaultTexts[TEXT_X_TITLE].clear();
  m_rectSettings.m_astrDefaultTexts[TEXT_Y_TITLE] = "Hour of Day";
  m_nRegionRightInset = 2;
  m_nAxisTitleGap = 6;
  m_nMaxBlockHeight = 7;
}

// Saving has to happen here: once this destructor has finished, a virtual call from a base class
// no longer reaches this class's SaveSettings.
MPlotDMap::~MPlotDMap() {
  if (m_bHasSettingsName) {
    SaveSettings();
  }
}

// ---- Data ----

void MPlotDMap::ResetTimeFrame() {
  m_dataStart = Midnight(2001, 1, 1);
  m_nTimeStepMicroseconds = kMicrosecondsPerHour;
  m_dateRange = aeolyx_engine_lib::CDateRange(Midnight(2013, 1, 1), Midnight(2014, 1, 1));
  m_nDayCount = 365;
  m_fValueMin = 0.0f;
  m_fValueMax = 1.0f;
}

void MPlotDMap::SetData(const aeolyx_engine_lib::ITimeSeries& series, const std::vector<float>& values,
                        const aeolyx_engine_lib::CSegmentChain& steps, const aeolyx_engine_lib::CDateRange& range,
                        const std::string& label, const std::string& units) {
  const aeolyx_engine_lib::CSmartSegment window = series.GetSmartSegment(range);
  m_dataStart = window.GetStart();
  m_nTimeStepMicroseconds = series.GetTimeStep();
  // Starting from the missing value means that a step not copied below stays hatched. The maximum
  // with 0 matters because a negative step count would turn into a huge size.
  m_aValues.assign(static_cast<std::size_t>(std::max<std::int64_t>(0, window.GetNumberOfTimeSteps())), MissingValue);
  m_rectSettings.m_astrDefaultTexts[TEXT_TITLE] = label;
  UpdatePlotSize();
  m_dmapSettings.m_strDefaultLabelText = label;
  m_dmapSettings.m_strDefaultLegendTitle = units;

  // Whole days on the data's wall clock, through the day of the range's
  // last instant, so that the day count and the day range agree.
  aeolyx_engine_lib::CDateRange days(range);
  if (m_dataStart.IsValid()) {
    days.ConvertToTimeZoneOf(m_dataStart);
  }
  const bool bDays = m_dataStart.IsValid() && days.IsValid();
  // The first day is the one the window's data start falls in, not the range's own start. For a
  // range from 1 March 00:00 to 4 March 00:00 the last instant lies on 3 March, so last becomes 4
  // March 00:00 and three days are counted.
  const SDateTime first = bDays ? date_time_functions::FloorToTimeStep(m_dataStart, kMicrosecondsPerDay) : m_dataStart;
  const SDateTime last =
      bDays ? date_time_functions::AddTicks(
                  date_time_functions::FloorToTimeStep(days.GetLastInstant(), kMicrosecondsPerDay), kTicksPerDay)
            : first;
  // An end before the start collapses to an empty range; a negative length would become an
  // enormous unsigned day count.
  m_dateRange = aeolyx_engine_lib::CDateRange(first, date_time_functions::IsBefore(last, first) ? first : last);
  m_nDayCount = bDays ? static_cast<std::uint64_t>(m_dateRange.GetLengthInTicks() / kTicksPerDay) : 0;
  m_rectSettings.xAxis.fixedMinimum = true;
  m_rectSettings.xAxis.minimum = 0.0f;
  m_rectSettings.xAxis.fixedMaximum = true;
  m_rectSettings.xAxis.maximum = static_cast<float>(m_nDayCount);

  // Without the flag the starting 0 and 1 would take part in the comparison, and data from 5 to 7
  // would get the range 0 to 7. They remain when no value is found.
  bool bFound = false;
  m_fValueMin = 0.0f;
  m_fValueMax = 1.0f;
  if (bDays && date_time_functions::AreTimeContextsCompatible(steps, series)) {
    // A chain index is turned into two others: one into values, one into m_aValues. If the window
    // starts 24 steps after both the chain and the series, the offsets are 0 and -24, and step 30
    // copies values[30] to entry 6.
    const std::int64_t toSeries = date_time_functions::GetTimeStepOffset(steps, series);
    const std::int64_t toWindow = date_time_functions::GetTimeStepOffset(steps, window);
    for (const aeolyx_engine_lib::CSegment& segment : steps.GetSegments()) {
      for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
        const std::int64_t source = i + toSeries;
        const std::int64_t entry = i + toWindow;
        if (source < 0 || source >= static_cast<std::int64_t>(values.size()) || entry < 0 ||
            entry >= static_cast<std::int64_t>(m_aValues.size())) {
          continue;
        }
        const float v = values[static_cast<std::size_t>(source)];
        m_aValues[static_cast<std::size_t>(entry)] = v;
        // A step without data is hatched; it must not stretch the scale.
        if (v == MissingValue) {
          continue;
        }
        m_fValueMin = bFound ? std::min(m_fValueMin, v) : v;
        m_fValueMax = bFound ? std::max(m_fValueMax, v) : v;
        bFound = true;
      }
    }
  }
  Refresh();
}

// ---- Axes and layout ----

void MPlotDMap::UpdateLayout() {
  // The tick routines test the size of the plot area, so it is needed before them; the labels can
  // be measured only after them, hence the second pass. Tick positions are in days and hours, not
  // pixels, and stay valid when the area changes.
  RecalcLayout();
  CalcXRangeAndTicks();
  CalcYRangeAndTicks();
  MeasureTickLabels();
  UpdateColorSchemeLegend();
  RecalcLayout();
  LayoutColorSchemeLegend();
}

void MPlotDMap::GetXAxisRange(float& min, float& max) const { GetDataXRange(min, max); }

// x counts days from the start of m_dateRange, so 1.5 is noon of the second day.
void MPlotDMap::GetDataXRange(float& min, float& max) const {
  min = 0.0f;
  max = static_cast<float>(m_nDayCount);
}

void MPlotDMap::GetDataYRange(float& min, float& max) const {
  min = 0.0f;
  max = 24.0f;
}

void MPlotDMap::CalcYRangeAndTicks() {
  m_fYMin = 0.0f;
  m_fYMax = 24.0f;
  m_aYMajorTicks.Clear();
  m_aYMinorTicks.Clear();
  if (m_rcPlot.Height() <= m_nMinimumYTickHeight) {
    return;
  }
  // A copy, so that switching the logarithmic scale off leaves the user's axis settings as they
  // are.
  MPlotAxis axis = m_rectSettings.yAxis;
  axis.logarithmic = false;
  SetTicks(m_aYMajorTicks, m_aYMinorTicks, 0.0f, 24.0f, axis, false);
  if (!m_dmapSettings.m_bInvertYAxis) {
    return;
  }
  // The cells put hour h at 24 - h: each label moves with its hour.
  for (CLabeledPointArray* pTicks : {&m_aYMajorTicks, &m_aYMinorTicks}) {
    // Positions change but the order of the entries does not: hour 6 moves to 18 and keeps its
    // index. GetYAxisLabelText relies on this order.
    CLabeledPointArray mirrored;
    for (const CLabeledPoint& point : pTicks->GetPoints()) {
      mirrored.Add(24.0f - point.m_fPosition, point.m_sLabel, point.m_sShortLabel);
    }
    *pTicks = mirrored;
  }
}

void MPlotDMap::CalcXTicks() {
  m_aXMajorTicks.Clear();
  m_aXLabelRow2.Clear();
  m_aXLabelRow1.Clear();
  if (m_rcPlot.Width() < kLeastLabelledWidth) {
    return;
  }
  CDateRangeDivider divider;
  divider.m_drRange = m_dateRange;
  divider.m_bWithYear = m_bYearInDateLabels && !IsOneCalendarYear(m_dateRange);
  divider.m_bCompact = true;
  divider.DivideCompact();
  const SDateTime& start = m_dateRange.GetStart();
  // Two and a half days are 216,000 s, which gives 2.5. From about 194 days on, a float can no
  // longer hold each second, but midnights stay exact for far longer because 86,400 is a multiple
  // of 128.
  const auto dayOf = [&start](const SDateTime& t) {
    const float seconds = static_cast<float>(RoundToSeconds(date_time_functions::GetDifference(t, start)));
    return static_cast<float>(static_cast<double>(seconds) / static_cast<double>(kSecondsPerDay));
  };
  for (const CDateRangeDivider::SLabeledDate& date : divider.m_Fine.m_aDivisions) {
    m_aXMajorTicks.Add(dayOf(date.m_dtDate), date.m_sLabel, date.m_sShortLabel);
  }
  for (const CDateRangeDivider::SLabeledDate& date : divider.m_Fine.m_aLabels) {
    m_aXLabelRow1.Add(dayOf(date.m_dtDate), date.m_sLabel, date.m_sShortLabel);
  }
}

std::string MPlotDMap::GetYAxisLabelText(int index) const {
  const int count = static_cast<int>(m_aYMajorTicks.GetSize());
  if (index < 0 || index >= count) {
    return {};
  }
  // With labels 0, 6, 12, 18 and 24 on an inverted axis, index 0 reads entry 4: hour 24, which
  // stands at position 0 after the mirroring.
  const int entry = m_dmapSettings.m_bInvertYAxis ? count - 1 - index : index;
  return m_aYMajorTicks.GetPoints()[static_cast<std::size_t>(entry)].m_sLabel;
}

// ---- The colour scale ----

std::string MPlotDMap::GetDefaultLegendTitle() const {
  return m_dmapSettings.m_strLegendTitle.empty() ? m_dmapSettings.m_strDefaultLegendTitle
                                                 : m_dmapSettings.m_strLegendTitle;
}

// Succeeds even without data, where the range is the starting 0 to 1.
bool MPlotDMap::GetDataRange(float& min, float& max) const {
  min = m_fValueMin;
  max = m_fValueMax;
  return true;
}

// ---- Drawing ----

void MPlotDMap::Draw(platform::CDrawContext& dc) {
  // The order matters: DrawCells fills the plot area and covers what was drawn inside it earlier,
  // so the copy hint has to follow it.
  DrawAxesAndGrid(dc, false);
  DrawTickLabels(dc);
  DrawTitles(dc);
  DrawCells(dc);
  if (m_bCopyHintShown) {
    DrawCopyHint(dc);
  }
  DrawColorSchemeLegend(dc);
}

void MPlotDMap::DrawCells(platform::CDrawContext& dc) {
  const platform::SPen previousPen = dc.SelectPen({platform::EPenStyle::Null, 0, 0});
  const platform::ColorRef previousBk = dc.SetBkColor(platform::kWhite);
  const int L = m_rcPlot.nLeft;
  const int T = m_rcPlot.nTop;
  const int R = m_rcPlot.nRight;
  const int B = m_rcPlot.nBottom;
  // The hatch goes over the whole area first; steps without a value are then simply not painted.
  // Starting at L + 1 and T + 1 leaves the left and top border lines free of hatch.
  dc.FillRect({L + 1, T + 1, R, B}, platform::SBrush::Hatch(platform::EHatchStyle::DiagonalCross, kHatch));
  dc.SetBkColor(previousBk);
  // A frame without a step has no cells to place; painting must not throw.
  if (m_nTimeStepMicroseconds <= 0 || m_nDayCount == 0 || m_aValues.empty() || !m_dataStart.IsValid()) {
    dc.SelectPen(previousPen);
    return;
  }
  const float W = static_cast<float>(R - L + 1);
  const float H = static_cast<float>(B - T + 1);
  const bool bInverted = m_dmapSettings.m_bInvertYAxis;
  const CValueColorTable colors = MakeValueColorTable(GetRangeSide());
  // All on the data's wall clock: the day range starts in its offset.
  const std::int64_t dataStart = m_dataStart.GetTicks();
  const std::int64_t firstDay = dataStart + date_time_functions::GetDifference(m_dateRange.GetStart(), m_dataStart);
  const std::int64_t step = m_nTimeStepMicroseconds * kTicksPerMicrosecond;
  const std::int64_t lastIndex = static_cast<std::int64_t>(m_aValues.size()) - 1;
  const float dayCount = static_cast<float>(m_nDayCount);
  // The row of a time within its day, from its ticks since the day's start.
  const auto rowOf = [&](std::int64_t sinceDayStart) {
    // With 240 rows, 06:00 gives f = 60: row B - 59 upright, T + 60 inverted. A full day reaches
    // from B + 1 up to T, or from T down to B + 1.
    const float f = H * static_cast<float>(RoundToSeconds(sinceDayStart)) / static_cast<float>(kSecondsPerDay);
    return bInverted ? T + static_cast<int>(f) : B - static_cast<int>(std::lround(f)) + 1;
  };
  // A day's steps almost always start at the same time of day as the day
  // before: their rows are worked out once and kept while that holds.
  std::int64_t keptOffset = 0;
  // Empty at first, so the count differs on the first day drawn and the rows are worked out even
  // when its offset is 0.
  std::vector<std::pair<int, int>> keptRows;
  for (std::uint64_t d = 0; d < m_nDayCount; ++d) {
    const std::int64_t s = firstDay + static_cast<std::int64_t>(d) * kTicksPerDay;
    const std::int64_t e = s + kTicksPerDay;
    // Picks the steps that touch the day. With 3-hour steps from 22:00, the second day begins 2
    // hours into step 0, so first is 0 although that step started the day before. The e - 1 keeps
    // a step that starts exactly at the next midnight out of this day.
    const std::int64_t first = std::max<std::int64_t>(0, (s + 1 - dataStart) / step);
    const std::int64_t last = std::min(lastIndex, (e - 1 - dataStart) / step);
    // Neighbouring days compute their common edge with the same formula, so no gap or overlap
    // arises: three days on 500 pixels end at 167, 333 and 500.
    const int left = L + static_cast<int>(std::lround(static_cast<float>(d) / dayCount * W));
    const int right = L + static_cast<int>(std::lround(static_cast<float>(d + 1) / dayCount * W));
    // Many days share a pixel column over long periods: a day without
    // width has no cells to fill.
    if (right <= left) {
      continue;
    }
    if (last < first) {
      continue;
    }
    // From the day's start to its first step's start (negative when that
    // step began the day before).
    const std::int64_t offset = dataStart + first * step - s;
    const std::size_t count = static_cast<std::size_t>(last - first + 1);
    if (offset != keptOffset || count != keptRows.size()) {
      keptOffset = offset;
      keptRows.resize(count);
      for (std::size_t k = 0; k < count; ++k) {
        const std::int64_t since = offset + static_cast<std::int64_t>(k) * step;
        // Cuts the step to the day. The 3-hour step from 22:00 has since = -2 h on the second day
        // and fills 0 to 1 h there; on the first day it fills 22 to 24 h.
        keptRows[k] = {rowOf(std::max<std::int64_t>(0, since)), rowOf(std::min(kTicksPerDay, since + step))};
      }
    }
    for (std::int64_t i = first; i <= last; ++i) {
      const float v = m_aValues[static_cast<std::size_t>(i)];
      if (v == MissingValue) {
        continue;
      }
      const auto [a, b] = keptRows[static_cast<std::size_t>(i - first)];
      // Where steps are shorter than a pixel row, both edges can round to the same row, leaving
      // nothing to fill.
      if (a == b) {
        continue;
      }
      // Upright, the end row b lies above the start row a; inverted it lies below.
      dc.FillSolidRect({left, std::min(a, b), right, std::max(a, b)}, colors.GetColor(v));
    }
  }
  dc.SelectPen(previousPen);
}

// ---- Settings ----

void MPlotDMap::LoadSettings() {
  LoadColorSchemeSettings();
  m_dmapSettings.m_bInvertYAxis = ReadSettingSwitch("InvertYAxis", m_dmapSettings.m_bInvertYAxis);
}

void MPlotDMap::SaveSettings() {
  SaveColorSchemeSettings();
  WriteSettingInt("InvertYAxis", m_dmapSettings.m_bInvertYAxis ? 1 : 0);
}

// The map's default label and legend texts stay empty in the group: ApplySettingsGroup takes empty
// as not given and keeps the texts of the current data.
CSettingsGroupMPlotDMap MPlotDMap::GetSettingsGroup() const {
  CSettingsGroupMPlotDMap group;
  group.m_Plot.CopyValues(m_settings);
  group.m_Rectangular = m_rectSettings;
  group.m_DMap.m_strLabelText = m_dmapSettings.m_strLabelText;
  group.m_DMap.m_strLegendTitle = m_dmapSettings.m_strLegendTitle;
  group.m_DMap.m_bInvertYAxis = m_dmapSettings.m_bInvertYAxis;
  return group;
}

void MPlotDMap::ApplySettingsGroup(const CSettingsGroupMPlotDMap& group) {
  const platform::CWaitCursor wait;
  m_settings.CopyValues(group.m_Plot);
  m_rectSettings.CopyFrom(group.m_Rectangular, false);
  m_dmapSettings.m_strLabelText = group.m_DMap.m_strLabelText;
  m_dmapSettings.m_strLegendTitle = group.m_DMap.m_strLegendTitle;
  m_dmapSettings.m_bInvertYAxis = group.m_DMap.m_bInvertYAxis;
  if (!group.m_DMap.m_strDefaultLabelText.empty()) {
    m_dmapSettings.m_strDefaultLabelText = group.m_DMap.m_strDefaultLabelText;
  }
  if (!group.m_DMap.m_strDefaultLegendTitle.empty()) {
    m_dmapSettings.m_strDefaultLegendTitle = group.m_DMap.m_strDefaultLegendTitle;
  }
  // The hour labels are mirrored during layout, while the cells read the switch as they are drawn.
  // Without the Refresh, a change of m_bInvertYAxis would leave the labels out of step with the
  // cells.
  OnSettingsChanged();
  Refresh();
}

void MPlotDMap::GetSettingsCopies(SPlotSettingsCopies& copies) const {
  MPlotRectangularColorMap::GetSettingsCopies(copies);
  copies.dmap = GetSettingsGroup().m_DMap;
  copies.placementName = "MPlotDMap";
}

void MPlotDMap::ApplySettingsCopies(const SPlotSettingsCopies& copies) {
  // Starting from the current settings keeps the parts that the copies do not hold.
  CSettingsGroupMPlotDMap group = GetSettingsGroup();
  group.m_Plot.CopyValues(copies.general);
  if (copies.rectangular) {
    group.m_Rectangular = *copies.rectangular;
  }
  if (copies.dmap) {
    group.m_DMap = *copies.dmap;
  }
  ApplySettingsGroup(group);
}

}  // namespace plotting
