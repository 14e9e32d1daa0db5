/*
 * Finds icing steps in a temperature series paired with either relative humidity or an ice
 * accretion rate, then compares two such results month by month. DetectIcingEvents resets the
 * unit, lets Detect fill three chains on one grid (formation, presence and steps with usable
 * input) and counts the first two per calendar month. RunObserved detects only the observed side
 * and then calls Compare, so the reference side has to be filled beforehand. Comparisons are in
 * hours and overlap one side's events with the other side's valid steps.
 */
#include "engine/analysis/statistics/recovery/icing_events.h"

#include <algorithm>

#include "engine/analysis/statistics/recovery/confusion_matrix.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/numbers/dew_point.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings_flag_icing_events.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kDewPointMargin = 1.0f;  // °C
// Lies above the freezing limit that formation needs, so ice already present lasts through steps
// from 0 to just under 1 degree, although no new ice can form there.
constexpr float kPresenceEndsAt = 1.0f;  // °C

std::int32_t StartMonthOf(const CDateRange& range) {
  return date_time_functions::BreakDownDateTime(range.GetStart()).tm_mon + 1;
}

// Months are numbered from the range's first calendar month. For a range starting in November
// 2014, index 2 gives (2 + 11 - 1) / 12 = 1 year on, 2015, and MonthOfMonth gives (11 + 2 - 1) %
// 12 + 1 = 1, January.
std::int32_t YearOfMonth(const CDateRange& range, std::size_t index) {
  const std::int32_t year = date_time_functions::BreakDownDateTime(range.GetStart()).tm_year + 1900;
  return year + (static_cast<std::int32_t>(index) + StartMonthOf(range) - 1) / 12;
}

std::int32_t MonthOfMonth(const CDateRange& range, std::size_t index) {
  return (StartMonthOf(range) + static_cast<std::int32_t>(index) - 1) % 12 + 1;
}

// An invalid range has no months, and a negative count is raised to 0 before the cast, which would
// otherwise turn it into a huge size.
std::size_t MonthsOf(const CDateRange& range) {
  return range.IsValid() ? static_cast<std::size_t>(std::max<std::int64_t>(
                               date_time_functions::GetNumberOfCalendarMonths(range), 0))
                         : 0;
}

// The chain's steps that lie in the range.
CSegmentChain Within(const CSegmentChain& chain, const CDateRange& range) {
  // Starts as an empty chain on the same grid, and stays so for an invalid range or a grid without
  // a time step. Otherwise the range's steps are added first and then cut down to those of the
  // chain.
  CSegmentChain part(static_cast<const ITimeContext&>(chain));
  if (range.IsValid() && chain.GetTimeStep() > 0) {
    part.OrSmartSegment(CSmartSegment(chain, range));
    part.And(chain);
  }
  return part;
}

// The steps of each range as one run of the grid's indices (empty for a
// range that holds none); the ranges ascend and do not overlap.
std::vector<CSegment> RunsOfRanges(const ITimeContext& grid, const std::vector<CDateRange>& ranges) {
  std::vector<CSegment> runs;
  runs.reserve(ranges.size());
  for (const CDateRange& range : ranges) {
    CSegmentChain run(CSmartSegment(grid, range));
    if (run.IsEmpty()) {
      // The empty run keeps the places aligned: run i has to belong to range i, because the counts
      // are later read by month index.
      runs.emplace_back();
      continue;
    }
    // The indices must count from the grid's own reference date before they can be compared with
    // segments of a chain on that grid.
    run.SetReferenceDate(grid.GetReferenceDate());  // false when the month starts the grid
    runs.push_back(run.GetSegments().front());
  }
  return runs;
}

// The chain's steps in each run, in one pass over both.
std::vector<std::uint64_t> CountStepsInRuns(const CSegmentChain& chain, const std::vector<CSegment>& runs) {
  // Relies on segments and runs both ascending. A segment 5 to 25 against runs 0 to 9, 10 to 19
  // and 20 to 29 yields 5, 10 and 6.
  std::vector<std::uint64_t> counts(runs.size(), 0);
  const std::vector<CSegment>& segments = chain.GetSegments();
  std::size_t first = 0;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const CSegment& run = runs[r];
    if (run.IsEmpty()) {
      continue;
    }
    // Drops only segments that end before this run. One that reaches into the next run must stay
    // available, so the inner loop walks with its own index and leaves first alone.
    while (first < segments.size() && segments[first].m_iLast < run.m_iFirst) {
      ++first;
    }
    for (std::size_t s = first; s < segments.size() && segments[s].m_iFirst <= run.m_iLast; ++s) {
      const std::int64_t low = std::max(segments[s].m_iFirst, run.m_iFirst);
      const std::int64_t high = std::min(segments[s].m_iLast, run.m_iLast);
      // Both ends are inclusive, hence the + 1.
      counts[r] += static_cast<std::uint64_t>(high - low + 1);
    }
  }
  return counts;
}

// The column's values on the chain's grid, and the index of the chain's
// step 0 in them; false when the column is not on that grid.
bool ValuesOnGrid(const CWorkbook& workbook, const TriKey& key, const CSegmentChain& chain,
                  const std::vector<float>*& values, std::int64_t& offset) {
  const CDataColumn* column = workbook.GetResampledDataColumn(key, chain);
  if (column == nullptr || column->GetDataFrame() == nullptr) {
    return false;
  }
  // The column may start at another time than the chain. If chain step 0 is the column's index
  // 144, chain step 5 has its value at index 149.
  const std::optional<std::int64_t> first = date_time_functions::ConvertTimeStepIndex(*column->GetDataFrame(), chain, 0);
  if (!first) {
    return false;
  }
  // Points into the column's own vector, so it must not be used after the column is gone.
  values = &column->GetValues();
  offset = *first;
  return true;
}

// An index shifted by the offset can fall before or after the column's values; such a step reads
// as missing instead of reaching outside the vector.
float ValueAt(const std::vector<float>& values, std::int64_t index) {
  return index >= 0 && index < static_cast<std::int64_t>(values.size()) ? values[static_cast<std::size_t>(index)]
                                                                         : MissingValue;
}

}  // namespace

// ---- Detection ----

CVizadivaIcingEvents::CVizadivaIcingEvents(const CVizadivaIcingEvents& other)
    : CVizadiva(other),
      m_drAnalysed(other.m_drAnalysed),
      m_aMonthCounts(other.m_aMonthCounts),
      m_nFormationTimeSteps(other.m_nFormationTimeSteps),
      m_nPresenceTimeSteps(other.m_nPresenceTimeSteps) {
  // The chains are held by unique_ptr, so each copy needs chains of its own; one that is null
  // stays null.
  const auto copy = [](const std::unique_ptr<CSegmentChain>& chain) {
    return chain != nullptr ? std::make_unique<CSegmentChain>(*chain) : nullptr;
  };
  m_pFormationChain = copy(other.m_pFormationChain);
  m_pPresenceChain = copy(other.m_pPresenceChain);
  m_pValidChain = copy(other.m_pValidChain);
}

CVizadivaIcingEvents& CVizadivaIcingEvents::operator=(const CVizadivaIcingEvents& other) {
  if (this != &other) {
    // Copying the chains first means that a failed allocation there leaves this unit unchanged;
    // after that they only have to be moved in.
    CVizadivaIcingEvents copy(other);
    CVizadiva::operator=(other);
    m_pFormationChain = std::move(copy.m_pFormationChain);
    m_pPresenceChain = std::move(copy.m_pPresenceChain);
    m_pValidChain = std::move(copy.m_pValidChain);
    m_drAnalysed = other.m_drAnalysed;
    m_aMonthCounts = other.m_aMonthCounts;
    m_nFormationTimeSteps = other.m_nFormationTimeSteps;
    m_nPresenceTimeSteps = other.m_nPresenceTimeSteps;
  }
  return *this;
}

CVizadivaIcingEvents::~CVizadivaIcingEvents() = default;

std::int32_t CVizadivaIcingEvents::GetStartMonth() const { return StartMonthOf(m_drAnalysed); }
std::int32_t CVizadivaIcingEvents::GetYearOfMonth(std::size_t index) const { return YearOfMonth(m_drAnalysed, index); }
std::int32_t CVizadivaIcingEvents::GetMonthOfMonth(std::size_t index) const {
  return MonthOfMonth(m_drAnalysed, index);
}

// Results are cleared before anything is looked up, so a missing temperature column leaves an
// empty unit rather than the previous run's events.
void CVizadivaIcingEvents::DetectIcingEvents(const CWorkbook& workbook, const CModSettingsFlagIcingEvents& settings) {
  m_drAnalysed = CDateRange();
  m_pFormationChain.reset();
  m_pPresenceChain.reset();
  m_pValidChain.reset();
  m_aMonthCounts.clear();
  m_nFormationTimeSteps = m_nPresenceTimeSteps = 0;

  const CDataColumn* temperature = workbook.GetDataColumn(settings.m_kTemperatureColumn);
  if (temperature == nullptr) {
    return;
  }
  m_drAnalysed = temperature->GetDateRange();
  const std::size_t months = MonthsOf(m_drAnalysed);
  ReportStatus("Detecting icing events", false);
  const CDataFrame* frame = temperature->GetDataFrame();
  // Here the analysed range is already set but the chains are still null, which Compare and
  // FillConfusionMatrix check for.
  if (frame == nullptr) {
    return;
  }
  const ITimeContext& grid = *frame;
  // Detect writes through these pointers, so they must exist before the call. If it returns false
  // they stay empty on the frame's grid, and the months below get zero counts.
  m_pFormationChain = std::make_unique<CSegmentChain>(grid);
  m_pPresenceChain = std::make_unique<CSegmentChain>(grid);
  m_pValidChain = std::make_unique<CSegmentChain>(grid);
  // Observed data is judged by temperature and relative humidity, any other source by temperature
  // and ice accretion rate.
  Detect(workbook, settings, settings.m_eDataSource == CModSettingsFlagIcingEvents::OBSERVED);

  callbacks::CProgressTask progress(GetReceiver(), "DetectIcingEvents", months, callbacks::kDefaultProgressIntervalMs);
  std::vector<CDateRange> ranges;
  ranges.reserve(months);
  for (std::size_t i = 0; i < months; ++i) {
    // The start of the analysed range is passed along so that the months are laid out in its time
    // zone.
    ranges.push_back(CDateRange::Month(GetYearOfMonth(i), GetMonthOfMonth(i), m_drAnalysed.GetStart()));
  }
  // Both chains lie on one grid; each is walked once over all months.
  const std::vector<CSegment> runs = RunsOfRanges(*m_pFormationChain, ranges);
  const std::vector<std::uint64_t> formation = CountStepsInRuns(*m_pFormationChain, runs);
  const std::vector<std::uint64_t> presence = CountStepsInRuns(*m_pPresenceChain, runs);
  m_aMonthCounts.reserve(months);
  for (std::size_t i = 0; i < months; ++i) {
    m_aMonthCounts.push_back({formation[i], presence[i]});
    progress.Step();
  }
  // Taken from the whole chains, not summed from the months.
  m_nFormationTimeSteps = static_cast<std::uint64_t>(m_pFormationChain->GetNumberOfTimeSteps());
  m_nPresenceTimeSteps = static_cast<std::uint64_t>(m_pPresenceChain->GetNumberOfTimeSteps());
}

// Walks the valid steps in time order with one bit of state, active, which is set by an icing step
// and carries presence forward until warmth or a long gap ends it. The output chains are replaced
// only after both columns have been found on the valid steps' grid.
bool CVizadivaIcingEvents::Detect(const CWorkbook& workbook, const CModSettingsFlagIcingEvents& settings,
                                  bool dewPoint) {
  const TriKey& temperatureKey = settings.m_kTemperatureColumn;
  const TriKey& secondKey = dewPoint ? settings.m_kRelativeHumidityColumn : settings.m_kIceAccretionRateColumn;
  if (workbook.GetDataColumn(temperatureKey) == nullptr || workbook.GetDataColumn(secondKey) == nullptr) {
    return false;
  }
  // Keeps the steps at which both columns pass the workbook's filter; the grid of this chain is
  // the one used for all that follows.
  const CSegmentChain valid =
      GetFilteredSegmentChainForKeys(workbook, {temperatureKey, secondKey}, CFilterCriteria(workbook), GetReceiver());
  const std::vector<float>* temperatures = nullptr;
  const std::vector<float>* seconds = nullptr;
  std::int64_t temperatureOffset = 0;
  std::int64_t secondOffset = 0;
  if (!ValuesOnGrid(workbook, temperatureKey, valid, temperatures, temperatureOffset) ||
      !ValuesOnGrid(workbook, secondKey, valid, seconds, secondOffset)) {
    return false;
  }
  *m_pValidChain = valid;
  const ITimeContext& grid = valid;
  *m_pFormationChain = CSegmentChain(grid);
  *m_pPresenceChain = CSegmentChain(grid);
  // Steps per hour from the exact step, so that steps under a minute count.
  const std::int64_t gapSteps = utilities::RoundToInt(static_cast<double>(date_time_functions::GetTimeStepsPerHour(grid)) *
                                                      settings.m_fAdmissibleGapInHours);
  const float critical = settings.m_fCriticalIceAccretionRate;
  CSegmentChain& formation = *m_pFormationChain;
  CSegmentChain& presence = *m_pPresenceChain;
  // The last valid step visited, which may lie in an earlier segment. It is read only while active
  // is set, so its starting value never matters.
  std::int64_t previous = 0;
  bool active = false;
  for (const CSegment& segment : valid.GetSegments()) {
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
      const float t = ValueAt(*temperatures, i + temperatureOffset);
      const float second = ValueAt(*seconds, i + secondOffset);
      // Temperature must be below zero in either mode. The second value is the relative humidity
      // for the dew point test, or a rate that has to exceed the critical value; a rate equal to
      // it is not icing.
      const bool icing =
          t < 0.0f && (dewPoint ? t - utilities::CalculateDewPoint(t, second) < kDewPointMargin : second > critical);
      // An icing step sets active whatever came before, so after a long gap it starts a new event
      // and needs no gap check.
      if (icing) {
        formation.AddTimeStep(i);
        presence.AddTimeStep(i);
        active = true;
      } else if (active) {
        // The missing steps between two valid ones are i - previous - 1. With ten-minute steps and
        // an admissible gap of 0.5 hours, gapSteps is 6 x 0.5 = 3: valid steps 10 and 14 miss 3
        // and presence goes on, 10 and 15 miss 4 and it ends. The missing steps themselves are not
        // added to presence.
        if (t >= kPresenceEndsAt || i - previous - 1 > gapSteps) {
          active = false;
        } else {
          presence.AddTimeStep(i);
        }
      }
      // Updated for icing and clear steps alike, so the gap is measured from the last valid step,
      // not from the last icing one.
      previous = i;
    }
  }
  return true;
}

// ---- Comparison ----

CVizadivaIcingComparison::~CVizadivaIcingComparison() = default;

void CVizadivaIcingComparison::RunObserved(const CWorkbook& workbook, const CModSettingsFlagIcingEvents& settings) {
  m_observed.SetCallbackReceiver(GetReceiver());
  m_observed.DetectIcingEvents(workbook, settings);
  // An offset of 0 applies when there is no dataset or no frame; otherwise the first dataset's
  // frame decides, even if its offset is unset.
  std::optional<std::int32_t> zone = 0;
  const std::vector<std::string> ids = workbook.GetDatasetIDs(false);
  CDataset* first = ids.empty() ? nullptr : workbook.GetDataset(ids.front());
  const CDataFrame* frame = first != nullptr ? first->GetDataFrame("") : nullptr;
  if (frame != nullptr) {
    zone = frame->GetReferenceDate().m_oiUTCOffsetMinutes;
  }
  Compare(zone);
}

// With one side invalid the other stands alone; with both invalid the result is invalid too and
// Compare finds no months. The month getters below count from this range, so their index matches
// m_aMonths.
CDateRange CVizadivaIcingComparison::GetCombinedRange() const {
  const CDateRange& observed = m_observed.m_drAnalysed;
  const CDateRange& reference = m_reference.m_drAnalysed;
  if (!reference.IsValid()) {
    return observed;
  }
  if (!observed.IsValid()) {
    return reference;
  }
  CDateRange combined = observed;
  combined.Union(reference);
  return combined;
}

std::int32_t CVizadivaIcingComparison::GetStartMonth() const { return StartMonthOf(GetCombinedRange()); }
std::int32_t CVizadivaIcingComparison::GetYearOfMonth(std::size_t index) const {
  return YearOfMonth(GetCombinedRange(), index);
}
std::int32_t CVizadivaIcingComparison::GetMonthOfMonth(std::size_t index) const {
  return MonthOfMonth(GetCombinedRange(), index);
}

// Each side is cut to the part of the month that its own analysed period covers. The overlaps then
// use the other side's whole valid chain, which is enough because the events are already confined
// to the month. Both valid chains must exist; Compare checks that before calling.
SIcingComparison CVizadivaIcingComparison::CompareInMonth(const CSegmentChain& observed,
                                                          const CSegmentChain& reference,
                                                          const CDateRange& month) const {
  SIcingComparison result;
  CDateRange observedPart = m_observed.m_drAnalysed;
  observedPart.Intersect(month, true);
  CDateRange referencePart = m_reference.m_drAnalysed;
  referencePart.Intersect(month, true);
  const CSegmentChain o = Within(observed, observedPart);
  const CSegmentChain r = Within(reference, referencePart);
  // Tells a month without events from one outside the analysed period: both show 0 hours, but only
  // the first holds steps. Filtered steps count as held too.
  const auto holdsSteps = [](const CSegmentChain& grid, const CDateRange& range) {
    return range.IsValid() && grid.GetTimeStep() > 0 && CSmartSegment(grid, range).GetNumberOfTimeSteps() > 0;
  };
  result.m_bObservedHasData = holdsSteps(observed, observedPart);
  result.m_fObservedHours = o.GetNumberOfHours();
  result.m_fObservedHoursWithReferenceData = GetOverlapInHours(o, *m_reference.m_pValidChain);
  result.m_bReferenceHasData = holdsSteps(reference, referencePart);
  result.m_fReferenceHours = r.GetNumberOfHours();
  result.m_fReferenceHoursWithObservedData = GetOverlapInHours(r, *m_observed.m_pValidChain);
  result.m_fBothHours = GetOverlapInHours(o, r);
  return result;
}

bool CVizadivaIcingComparison::Compare(std::optional<std::int32_t> utcOffsetMinutes) {
  // Cleared before the checks, so a false result leaves no months and a default total.
  m_aMonths.clear();
  m_total = SIcingComparisonMonth();
  const CDateRange combined = GetCombinedRange();
  const std::size_t months = MonthsOf(combined);
  if (months == 0) {
    return false;
  }
  ReportStatus("Comparing icing events", false);
  const CVizadivaIcingEvents& o = m_observed;
  const CVizadivaIcingEvents& r = m_reference;
  if (!o.m_pFormationChain || !o.m_pPresenceChain || !o.m_pValidChain || !r.m_pFormationChain ||
      !r.m_pPresenceChain || !r.m_pValidChain) {
    return false;
  }
  // Carries just the offset for placing the month bounds; its time point is left at the default.
  const SDateTime zone(utcOffsetMinutes, STimePoint{});
  m_aMonths.reserve(months);
  for (std::size_t i = 0; i < months; ++i) {
    const CDateRange month = CDateRange::Month(YearOfMonth(combined, i), MonthOfMonth(combined, i), zone);
    SIcingComparisonMonth& entry = m_aMonths.emplace_back();
    entry.m_formation = CompareInMonth(*o.m_pFormationChain, *r.m_pFormationChain, month);
    entry.m_presence = CompareInMonth(*o.m_pPresenceChain, *r.m_pPresenceChain, month);
  }
  // The totals come from the complete chains rather than from adding up the months, so they do not
  // depend on the offset that bounds the months. Compare has already made sure that the chains of
  // both sides exist.
  const auto whole = [&o, &r](const CSegmentChain& observed, const CSegmentChain& reference) {
    SIcingComparison result;
    result.m_bObservedHasData = result.m_bReferenceHasData = true;
    result.m_fObservedHours = observed.GetNumberOfHours();
    result.m_fObservedHoursWithReferenceData = GetOverlapInHours(observed, *r.m_pValidChain);
    result.m_fReferenceHours = reference.GetNumberOfHours();
    result.m_fReferenceHoursWithObservedData = GetOverlapInHours(reference, *o.m_pValidChain);
    result.m_fBothHours = GetOverlapInHours(observed, reference);
    return result;
  };
  m_total.m_formation = whole(*o.m_pFormationChain, *r.m_pFormationChain);
  m_total.m_presence = whole(*o.m_pPresenceChain, *r.m_pPresenceChain);
  return true;
}

// Splits the hours valid on both sides into four parts, with observed as first and reference as
// second. This holds as long as each event chain lies within its own side's valid chain, as the
// chains from Detect do.
bool CVizadivaIcingComparison::FillConfusionMatrix(const CSegmentChain& observed, const CSegmentChain& reference,
                                                   CVizadivaConfusionMatrix& matrix) const {
  if (!m_observed.m_pValidChain || !m_reference.m_pValidChain) {
    return false;
  }
  const CSegmentChain& observedValid = *m_observed.m_pValidChain;
  const CSegmentChain& referenceValid = *m_reference.m_pValidChain;
  const float both = GetOverlapInHours(observed, reference);
  // Clear means valid without an event; steps that are not valid belong to neither group.
  CSegmentChain observedClear = observedValid;
  observedClear.Not(observed);
  CSegmentChain referenceClear = referenceValid;
  referenceClear.Not(reference);
  matrix.m_fBoth = both;
  // Events are limited to the other side's valid steps before the shared hours are taken off: 10
  // reference hours at valid observed steps, 6 of them shared, leave 4 for the reference alone.
  matrix.m_fSecondOnly = GetOverlapInHours(reference, observedValid) - both;
  matrix.m_fFirstOnly = GetOverlapInHours(observed, referenceValid) - both;
  matrix.m_fNeither = GetOverlapInHours(observedClear, referenceClear);
  return true;
}

}  // namespace aeolyx_engine_lib
