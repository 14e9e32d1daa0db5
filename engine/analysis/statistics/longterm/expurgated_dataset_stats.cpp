/*
 * Counts how much data each column group keeps in a chosen set of months, and proposes a more even
 * set of months. Generate fills the state in order: the groups from the chain entries, one record
 * per selected month, then the twelve calendar-month slots. The group vectors all follow the order
 * of the chain entries, so one group index means the same group everywhere. The Get and Find
 * methods only read that state, and the balancing methods write their proposal to the caller's
 * array. They therefore need Generate, or a caller filling the public members, to have run first.
 */
#include "engine/analysis/statistics/longterm/expurgated_dataset_stats.h"

#include <algorithm>
#include <memory>

#include "engine/analysis/statistics/base/column_display_decimals.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/longterm/vizadiva_segment_chains.h"
#include "engine/foundation/display/colors.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

namespace {

constexpr std::int32_t kLightnessStep = 70;

// Guards the index month - 1 into the twelve calendar slots: month 0 would become a huge
// std::size_t, and month 13 would point one past the end.
bool HasMonth(const CYearMonth& month) { return month.m_iMonthOneIndexed >= 1 && month.m_iMonthOneIndexed <= 12; }

// And narrows a chain in place, so the intersection is taken on a copy and both inputs stay usable
// for the next group.
std::int64_t CountCommonSteps(const CSegmentChain& a, const CSegmentChain& b) {
  CSegmentChain common(a);
  common.And(b);
  return common.GetNumberOfTimeSteps();
}

// The months ordered by coverage (highest first, or lowest), equal
// coverages in list order; at most `count` of them.
std::vector<CYearMonth> TakeByCoverage(std::vector<std::pair<CYearMonth, float>> coverage, bool highestFirst,
                                       std::int64_t count) {
  std::stable_sort(coverage.begin(), coverage.end(), [highestFirst](const auto& a, const auto& b) {
    return highestFirst ? a.second > b.second : a.second < b.second;
  });
  std::vector<CYearMonth> taken;
  // A count of 0 or less takes nothing and one above the list's size takes it all. The index is
  // cast to signed because a negative count compared as unsigned would turn huge.
  for (std::size_t i = 0; i < coverage.size() && static_cast<std::int64_t>(i) < count; ++i) {
    taken.push_back(coverage[i].first);
  }
  return taken;
}

}  // namespace

CVizadivaExpurgatedDatasetStats::CVizadivaExpurgatedDatasetStats() { Reset(); }

CVizadivaExpurgatedDatasetStats::~CVizadivaExpurgatedDatasetStats() = default;

// Generate appends to the vectors and increments the calendar counters, so without this call first
// a second run would add its figures to those of the previous one.
void CVizadivaExpurgatedDatasetStats::Reset() {
  m_dateRange = CDateRange();
  m_aGroups.clear();
  m_aSelectedMonths.clear();
  for (SCalendarMonthStats& month : m_aCalendarMonths) {
    month = SCalendarMonthStats();
  }
}

bool CVizadivaExpurgatedDatasetStats::Generate(const CWorkbook& workbook, const CVizadivaSegmentChains& chains,
                                               const CSegmentChain& selection, const CYearMonthArray& selectedMonths) {
  Reset();
  std::vector<CDateRange> ranges;
  for (const CVizadivaSegmentChains::SEntry& entry : chains.m_aEntries) {
    ranges.push_back(entry.m_dateRange);
  }
  // Bounding is only asked when there is at least one range; without entries the date range stays
  // default, and no calendar month is counted as in range.
  m_dateRange = ranges.empty() ? CDateRange() : CDateRange::Bounding(ranges);
  m_selection = selectedMonths;

  const CDataFrame* targetFrame = nullptr;
  for (const CVizadivaSegmentChains::SEntry& entry : chains.m_aEntries) {
    SGroupStats& group = m_aGroups.emplace_back();
    group.m_aKeys = entry.m_aKeys;
    group.m_sName = entry.m_sLabel;
    group.m_uColor = entry.m_uColor;
    group.m_nDataSteps = entry.m_chain.GetNumberOfTimeSteps();
    const CDataColumn* main = entry.m_aKeys.empty() ? nullptr : workbook.GetDataColumn(entry.m_aKeys.front());
    // The group was appended before this test, so skipping the rest keeps m_aGroups aligned with
    // the chain entries. Only the monthly statistics, decimals and units stay at their defaults.
    if (main == nullptr) {
      continue;
    }
    const CFilterCriteria filter(entry.m_chain);
    if (const auto monthly = GetCachedMonthlyStats(main->GetCache(), filter, GetReceiver())) {
      group.m_monthlyStats = *monthly;
    }
    group.m_nDecimals = GetColumnDisplayDecimalPlaces(*main);
    group.m_sUnits = main->GetUnitsText();
    // The first main column that is found supplies the frame whose time grid measures the selected
    // months; later groups do not change it.
    if (targetFrame == nullptr) {
      targetFrame = main->GetDataFrame();
    }
  }

  const SDateTime& zone = selection.GetReferenceDate();
  const CDateRange span(selection.GetStart(), selection.GetEnd());
  for (const CYearMonth& month : selectedMonths.m_aMonths) {
    SYearMonthStats& record = m_aSelectedMonths.emplace_back();
    record.m_month = month;
    const CDateRange period = month.GetDateRange(zone);
    // Possible steps are counted over the whole month on the selection's grid, not clipped to the
    // selection. A daily March lying past the end of the selection still has 31 possible steps,
    // with 0 data steps.
    const std::int64_t possible = period.IsValid() ? CSmartSegment(selection, period).GetNumberOfTimeSteps() : 0;
    CDateRange window(period);
    window.Intersect(span, true);
    // A month that misses the selection's span leaves no valid window, so it gets an empty chain
    // in the same time context and each group counts 0 steps.
    const CSegmentChain inMonth =
        window.IsValid() ? selection.GetStepsWithinTimeSpan(window) : CSegmentChain(static_cast<const ITimeContext&>(selection));
    for (const CVizadivaSegmentChains::SEntry& entry : chains.m_aEntries) {
      record.m_aGroups.push_back({entry.m_aKeys, possible, CountCommonSteps(inMonth, entry.m_chain)});
    }
    // A month number outside 1 to 12 still has its record above, so the records stay parallel to
    // the selection, but it belongs to no calendar slot.
    if (HasMonth(month)) {
      SCalendarMonthStats& calendar = m_aCalendarMonths[static_cast<std::size_t>(month.m_iMonthOneIndexed - 1)];
      ++calendar.m_nMonthsSelected;
      if (targetFrame != nullptr) {
        calendar.m_nStepsSelected += month.GetNumberOfTimeSteps(*targetFrame);
      }
    }
  }

  const CSmartSegment selectionSpan = selection.GetSmartSegment();
  for (const CYearMonth& month : CYearMonthArray(m_dateRange).m_aMonths) {
    ++m_aCalendarMonths[static_cast<std::size_t>(month.m_iMonthOneIndexed - 1)].m_nMonthsInRange;
  }
  for (std::int32_t k = 0; k < 12; ++k) {
    // This call numbers January as 1, while the slots and GetMonthsOfCalendarMonth start at 0.
    // Intersecting with the selection means that the counts below cover selected steps only.
    CSegmentChain monthOfYear = selectionSpan.GetMonthOfYearSegmentChain(k + 1, zone);
    monthOfYear.And(selection);
    for (const CVizadivaSegmentChains::SEntry& entry : chains.m_aEntries) {
      m_aCalendarMonths[static_cast<std::size_t>(k)].m_aGroups.push_back(
          {entry.m_aKeys, 0, CountCommonSteps(monthOfYear, entry.m_chain)});
    }
  }
  return true;
}

std::uint32_t CVizadivaExpurgatedDatasetStats::GetColor(std::size_t group) const {
  return group < m_aGroups.size() ? m_aGroups[group].m_uColor : 0;
}

std::uint32_t CVizadivaExpurgatedDatasetStats::GetLighterColour(std::size_t group) const {
  return utilities::ShiftLightness(GetColor(group), kLightnessStep);
}

std::uint32_t CVizadivaExpurgatedDatasetStats::GetDarkerColour(std::size_t group) const {
  return utilities::ShiftLightness(GetColor(group), -kLightnessStep);
}

std::array<float, 12> CVizadivaExpurgatedDatasetStats::GetDataStepsPerCalendarMonth(std::size_t group) const {
  std::array<float, 12> steps{};
  for (std::size_t k = 0; k < 12; ++k) {
    const std::vector<SGroupStepCount>& counts = m_aCalendarMonths[k].m_aGroups;
    // The slots hold no groups before Generate and after Reset, so the size check is what turns an
    // unknown group into zeros.
    if (group < counts.size()) {
      steps[k] = static_cast<float>(counts[group].m_nDataSteps);
    }
  }
  return steps;
}

std::vector<std::size_t> CVizadivaExpurgatedDatasetStats::GetSelectedMonthIndices() const {
  std::vector<std::size_t> indices;
  for (std::size_t i = 0; i < m_aSelectedMonths.size(); ++i) {
    const std::vector<CYearMonth>& selected = m_selection.m_aMonths;
    // Right after Generate every record matches, since the records and m_selection come from the
    // same array. The lookup matters once m_selection, a public member, is changed without
    // generating again.
    if (std::find(selected.begin(), selected.end(), m_aSelectedMonths[i].m_month) != selected.end()) {
      indices.push_back(i);
    }
  }
  return indices;
}

std::int64_t CVizadivaExpurgatedDatasetStats::GetDataStepsOfSelectedMonths(std::size_t group) const {
  std::int64_t steps = 0;
  for (const std::size_t i : GetSelectedMonthIndices()) {
    if (group < m_aSelectedMonths[i].m_aGroups.size()) {
      steps += m_aSelectedMonths[i].m_aGroups[group].m_nDataSteps;
    }
  }
  return steps;
}

float CVizadivaExpurgatedDatasetStats::GetDataRecoveryOfSelectedMonths(std::size_t group) const {
  return FindDataRecoveryOfSelectedMonths(group).value_or(0.0f);
}

std::optional<float> CVizadivaExpurgatedDatasetStats::FindDataRecoveryOfSelectedMonths(std::size_t group) const {
  std::int64_t data = 0;
  std::int64_t possible = 0;
  for (const std::size_t i : GetSelectedMonthIndices()) {
    if (group < m_aSelectedMonths[i].m_aGroups.size()) {
      data += m_aSelectedMonths[i].m_aGroups[group].m_nDataSteps;
      possible += m_aSelectedMonths[i].m_aGroups[group].m_nPossibleSteps;
    }
  }
  // Tested before dividing, and kept apart from a true 0 percent: 0 of 31 possible steps gives 0,
  // while no possible steps gives no value.
  if (possible == 0) {
    return std::nullopt;
  }
  return static_cast<float>(100.0 * static_cast<double>(data) / static_cast<double>(possible));
}

float CVizadivaExpurgatedDatasetStats::GetMeanOfSelectedMonths(std::size_t group) const {
  return FindMeanOfSelectedMonths(group).value_or(0.0f);
}

std::optional<float> CVizadivaExpurgatedDatasetStats::FindMeanOfSelectedMonths(std::size_t group) const {
  if (group >= m_aGroups.size()) {
    return std::nullopt;
  }
  const CVizadivaPeriodStatsMonthly& monthly = m_aGroups[group].m_monthlyStats;
  // Directions wrap around at north, so their plain arithmetic mean is misleading; for them the
  // directional statistics supply both the count and the mean.
  const bool direction = monthly.m_eMeasurementType == ToCode(EMeasurementType::WD);
  double weighted = 0.0;
  double count = 0.0;
  for (const CYearMonth& month : m_selection.m_aMonths) {
    const auto period = std::find_if(monthly.m_Periods.begin(), monthly.m_Periods.end(), [&month](const auto& p) {
      return p.m_nYear == month.m_iYear && p.m_nMonth == month.m_iMonthOneIndexed;
    });
    if (period == monthly.m_Periods.end()) {
      continue;
    }
    const CStatsDataColumn& stats = direction ? period->m_StatsDirectional : period->m_Stats;
    // Weighting by count makes the result the mean over all values rather than over months. With
    // 31 values averaging 1 and 29 averaging 12 it gives (31 + 348) / 60, about 6.32, not 6.5.
    weighted += static_cast<double>(stats.m_nCount) * stats.m_fMean;
    count += static_cast<double>(stats.m_nCount);
  }
  if (count == 0.0) {
    return std::nullopt;
  }
  return static_cast<float>(weighted / count);
}

std::vector<std::pair<CYearMonth, float>> CVizadivaExpurgatedDatasetStats::GetMonthlyCoverage(
    const CYearMonthArray& months) const {
  std::vector<std::pair<CYearMonth, float>> coverage;
  if (m_aGroups.empty()) {
    return coverage;
  }
  const CVizadivaPeriodStatsMonthly& monthly = m_aGroups.front().m_monthlyStats;
  for (const CYearMonth& month : months.m_aMonths) {
    // A month without a matching period is left out instead of getting coverage 0, so balancing
    // can neither add nor drop it. The break keeps one entry per requested month.
    for (std::size_t p = 0; p < monthly.m_Periods.size(); ++p) {
      if (monthly.m_Periods[p].m_nYear == month.m_iYear && monthly.m_Periods[p].m_nMonth == month.m_iMonthOneIndexed) {
        coverage.emplace_back(month, monthly.GetDataCoverage(p));
        break;
      }
    }
  }
  return coverage;
}

// Additions and removals are both worked out from the unchanged m_selection and counters, and a
// calendar month cannot be short of the target and above it at once, so the two loops do not
// affect each other.
bool CVizadivaExpurgatedDatasetStats::TryBalanceSelectedMonths(std::int64_t target, CYearMonthArray& balanced) const {
  const CYearMonthArray all(m_dateRange);
  CYearMonthArray additions;
  CYearMonthArray removals;
  for (std::size_t i = 0; i < 12; ++i) {
    const SCalendarMonthStats& calendar = m_aCalendarMonths[i];
    // The second condition skips calendar months whose occurrences in the range are all selected
    // already. With target 3, 1 selected and 4 in range, up to 2 months are added.
    if (calendar.m_nMonthsSelected < target && calendar.m_nMonthsSelected < calendar.m_nMonthsInRange) {
      CYearMonthArray candidates = all;
      candidates.RemoveMonths(m_selection);
      const std::vector<CYearMonth> taken = TakeByCoverage(
          GetMonthlyCoverage(candidates.GetMonthsOfCalendarMonth(static_cast<std::int64_t>(i))), true,
          target - calendar.m_nMonthsSelected);
      additions.m_aMonths.insert(additions.m_aMonths.end(), taken.begin(), taken.end());
    }
  }
  for (std::size_t j = 0; j < 12; ++j) {
    const SCalendarMonthStats& calendar = m_aCalendarMonths[j];
    if (calendar.m_nMonthsSelected > target) {
      const CYearMonthArray kept = m_selection.GetMonthsOfCalendarMonth(static_cast<std::int64_t>(j));
      // A calendar month with a single selected month is never emptied here. From two on, selected
      // minus target months go, so 3 selected at target 2 lose the worst-covered one.
      if (kept.m_aMonths.size() >= 2) {
        const std::vector<CYearMonth> taken =
            TakeByCoverage(GetMonthlyCoverage(kept), false, calendar.m_nMonthsSelected - target);
        removals.m_aMonths.insert(removals.m_aMonths.end(), taken.begin(), taken.end());
      }
    }
  }
  balanced = m_selection;
  balanced.m_aMonths.insert(balanced.m_aMonths.end(), additions.m_aMonths.begin(), additions.m_aMonths.end());
  balanced.RemoveMonths(removals);
  return !additions.m_aMonths.empty() || !removals.m_aMonths.empty();
}

CVizadivaExpurgatedDatasetStats::EBalance CVizadivaExpurgatedDatasetStats::BalanceSelectedMonths(
    CYearMonthArray& balanced) const {
  // The floor of 1 makes sure that at least one target is tried. The loop also stops at 1, because
  // a target of 0 would ask to drop every month of a calendar month.
  const std::int64_t start = std::max<std::int64_t>(m_selection.GetTypicalCountPerCalendarMonth(true), 1);
  std::unique_ptr<CYearMonthArray> firstChange;
  for (std::int64_t target = start; target >= 1; --target) {
    CYearMonthArray attempt;
    if (!TryBalanceSelectedMonths(target, attempt)) {
      continue;
    }
    // Kept as the fallback from the highest target that changed anything; the search goes on,
    // since a lower target may still balance the selection.
    if (firstChange == nullptr) {
      firstChange = std::make_unique<CYearMonthArray>(attempt);
    }
    if (attempt.IsSeasonallyBalanced()) {
      balanced = attempt;
      return SEASONALLY_BALANCED;
    }
  }
  if (firstChange != nullptr) {
    balanced = *firstChange;
    return CHANGED;
  }
  return UNCHANGED;
}

}  // namespace aeolyx_engine_lib
