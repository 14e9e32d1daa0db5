#include "engine/io/import/sections/rdc_time_stats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <vector>

#include <cereal/archives/binary.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::array<std::int64_t, 6> kUsualSteps = {10 * kMicrosecondsPerMinute,  20 * kMicrosecondsPerMinute,
                                                     60 * kMicrosecondsPerMinute,  -60 * kMicrosecondsPerMinute,
                                                     -20 * kMicrosecondsPerMinute, -10 * kMicrosecondsPerMinute};
constexpr std::int64_t kMicrosecondsPerYear = 365 * kMicrosecondsPerDay;
// Each candidate phase is tested on every stamp, however long that takes,
// so that the phase depends on the stamps alone.
constexpr std::size_t kPhaseCandidates = 5;

bool IsUsualStep(std::int64_t step) {
  return std::find(kUsualSteps.begin(), kUsualSteps.end(), step) != kUsualSteps.end();
}

std::int64_t Magnitude(std::int64_t step) { return step < 0 ? -step : step; }

// Stamps centuries apart make a step whose remainders no arithmetic of
// nanoseconds holds: no logger writes such a file.
date_time_functions::STimeStepsAndRemainder SplitIntoSteps(std::int64_t differenceTicks, std::int64_t step) {
  try {
    return date_time_functions::GetTimeStepsAndRemainder(differenceTicks, step);
  } catch (const std::overflow_error&) {
    throw callbacks::general_exception("ERROR_IMPORT_TIME_STAMP_ANOMALIES", 0);
  }
}

// Stamps a piece of the passes over every stamp holds: a long series is
// counted on every core.
constexpr std::size_t kStampsPerRange = std::size_t{1} << 16;

// The count, the earliest and latest stamp and how often each step occurs;
// false without stamps.
bool CountSteps(SRDCTimeStats& statistics, const CTimeStampList& stamps) {
  if (stamps.empty()) {
    return false;
  }
  statistics.m_nTimeStamps = stamps.size();
  // The steps into stamps 1 to n - 1, a range at a time; a run of equal
  // steps that two ranges share is counted in two parts, which add up.
  struct SRangeCounts {
    std::map<std::int64_t, std::uint64_t> steps;
    std::int64_t earliest = 0;
    std::int64_t latest = 0;
  };
  const std::size_t steps = stamps.size() - 1;
  std::vector<SRangeCounts> ranges(task_manager::CountRanges(steps, kStampsPerRange));
  task_manager::RunRanges(steps, kStampsPerRange, [&](std::size_t index, std::size_t begin, std::size_t end) {
    SRangeCounts& counts = ranges[index];
    std::int64_t previous = stamps[begin].m_iTicks;
    counts.earliest = previous;
    counts.latest = previous;
    // Equal steps one after the other are counted together: a logger's
    // series is a few long runs of its step, so the counts are looked up
    // once a run instead of once a row.
    std::int64_t runStep = 0;
    std::uint64_t runLength = 0;
    for (std::size_t i = begin + 1; i <= end; ++i) {
      const std::int64_t ticks = stamps[i].m_iTicks;
      const std::int64_t step = (ticks - previous) / 10;
      if (runLength != 0 && step != runStep) {
        counts.steps[runStep] += runLength;
        runLength = 0;
      }
      runStep = step;
      ++runLength;
      counts.earliest = std::min(counts.earliest, ticks);
      counts.latest = std::max(counts.latest, ticks);
      previous = ticks;
    }
    if (runLength != 0) {
      counts.steps[runStep] += runLength;
    }
  });
  std::int64_t earliest = stamps[0].m_iTicks;
  std::int64_t latest = earliest;
  for (const SRangeCounts& counts : ranges) {
    for (const auto& [step, count] : counts.steps) {
      statistics.m_mapStepCounts[step] += count;
    }
    earliest = std::min(earliest, counts.earliest);
    latest = std::max(latest, counts.latest);
  }
  statistics.m_tEarliest = STimePoint{true, earliest};
  statistics.m_tLatest = STimePoint{true, latest};
  return true;
}

}  // namespace

// ---- SRDCTimeStats ------------------------------------------------------------

std::int64_t SRDCTimeStats::GetMainTimeStep() const {
  const std::vector<StepCount>& steps = m_aStepsByCount;
  if (!steps.empty() && IsUsualStep(steps[0].first)) {
    return steps[0].first;
  }
  if (HasHourlyStepMix()) {
    return 60 * kMicrosecondsPerMinute;
  }
  // A clear favourite, unless it is 0: repeated stamps (the turbines of a
  // SCADA file) are no time step.
  if (steps.size() >= 2 && steps[1].second * 10 < steps[0].second && steps[0].first != 0) {
    return steps[0].first;
  }
  for (std::size_t i = 1; i < std::min<std::size_t>(steps.size(), 5); ++i) {
    if (IsUsualStep(steps[i].first)) {
      return steps[i].first;
    }
  }
  if (m_nTimeStamps == 1) {
    return 10 * kMicrosecondsPerMinute;
  }
  if (steps.empty()) {
    return 0;
  }
  if (steps[0].first != 0) {
    return steps[0].first;
  }
  return steps.size() > 1 ? steps[1].first : 0;
}

bool SRDCTimeStats::HasHourlyStepMix() const {
  bool has7 = false;
  bool has53 = false;
  bool has60 = false;
  for (std::size_t i = 0; i < std::min<std::size_t>(m_aStepsByCount.size(), 3); ++i) {
    const std::int64_t step = m_aStepsByCount[i].first;
    has7 = has7 || step == 7 * kMicrosecondsPerMinute;
    has53 = has53 || step == 53 * kMicrosecondsPerMinute;
    has60 = has60 || step == 60 * kMicrosecondsPerMinute;
  }
  return has53 ? (has7 || has60) : (has7 && has60);
}

bool SRDCTimeStats::AreStepsMultiplesOfMainStep() const {
  if (m_aStepsByCount.empty()) {
    return false;
  }
  std::size_t mainIndex = 0;
  if (m_aStepsByCount[0].first == 0) {
    if (m_aStepsByCount.size() < 2) {
      return false;
    }
    mainIndex = 1;
  }
  const std::int64_t main = m_aStepsByCount[mainIndex].first;
  for (std::size_t i = 0; i < m_aStepsByCount.size(); ++i) {
    const std::int64_t step = m_aStepsByCount[i].first;
    if (i == mainIndex || step == 0) {
      continue;
    }
    if (step % main != 0 || step / main < 1) {
      return false;
    }
  }
  return true;
}

bool SRDCTimeStats::IsIrregular() const {
  if (m_nTimeStamps < 2) {
    return false;
  }
  if (m_mapStepCounts.size() == 1 && m_mapStepCounts.begin()->first != 0) {
    return false;
  }
  if ((!m_aStepsByCount.empty() && IsUsualStep(m_aStepsByCount[0].first)) || AreStepsMultiplesOfMainStep() ||
      HasHourlyStepMix()) {
    return false;
  }
  return m_dOneOffStepFraction > 0.2 ||
         (m_dOneOffStepFraction != 0.0 && (m_nTimeStamps <= 100 || m_dOneOffStepFraction >= 0.05));
}

CSmartSegment SRDCTimeStats::GetTimeGrid() const {
  const std::int64_t step = Magnitude(GetMainTimeStep());
  if (!m_tPhaseReference.m_bValid || !m_tLatest.m_bValid || step == 0) {
    return CSmartSegment();
  }
  const CDateRange span(SDateTime(std::nullopt, m_tPhaseReference),
                        STimePoint{true, m_tLatest.m_iTicks + step * 10});
  return CSmartSegment(span, step);
}

void SRDCTimeStats::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0}, m_nTimeStamps);
  ar(static_cast<std::uint64_t>(m_mapStepCounts.size()));
  for (const auto& [step, count] : m_mapStepCounts) {
    ar(step, count);
  }
  ar(static_cast<std::uint64_t>(m_aStepsByCount.size()));
  for (const auto& [step, count] : m_aStepsByCount) {
    ar(step, count);
  }
  ar(m_nMeanStep, m_nStepStdDev, m_nMeanPositiveStep, m_nMeanNegativeStep);
  ar(m_nPositiveSteps, m_nNegativeSteps, m_nZeroSteps, m_dStepVariation, m_dOneOffStepFraction);
  ar(m_tEarliest, m_tLatest, m_tPhaseReference);
}

void SRDCTimeStats::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "SRDCTimeStats");
  ar(m_nTimeStamps);
  // A count, then that many (step, count) pairs.
  const auto loadSteps = [&ar](auto add) {
    std::uint64_t count = 0;
    ar(count);
    for (std::uint64_t i = 0; i < count; ++i) {
      StepCount entry;
      ar(entry.first, entry.second);
      add(entry);
    }
  };
  m_mapStepCounts.clear();
  loadSteps([this](const StepCount& entry) { m_mapStepCounts.insert(entry); });
  m_aStepsByCount.clear();
  loadSteps([this](const StepCount& entry) { m_aStepsByCount.push_back(entry); });
  ar(m_nMeanStep, m_nStepStdDev, m_nMeanPositiveStep, m_nMeanNegativeStep);
  ar(m_nPositiveSteps, m_nNegativeSteps, m_nZeroSteps, m_dStepVariation, m_dOneOffStepFraction);
  ar(m_tEarliest, m_tLatest, m_tPhaseReference);
}

// ---- CRDCTimeStats ------------------------------------------------------------

CRDCTimeStats::~CRDCTimeStats() = default;

void CRDCTimeStats::CalculateTimeStats() {
  static_cast<SRDCTimeStats&>(*this) = SRDCTimeStats();
  const bool counted = m_pStampList != nullptr && CountSteps(*this, *m_pStampList);
  if (!counted || m_mapStepCounts.empty()) {
    return;
  }
  m_aStepsByCount.assign(m_mapStepCounts.begin(), m_mapStepCounts.end());
  std::stable_sort(m_aStepsByCount.begin(), m_aStepsByCount.end(),
                   [](const StepCount& a, const StepCount& b) { return a.second > b.second; });

  // Sums in long double: step x count of ten years of steps exceeds 64 bits.
  const long double range = static_cast<long double>(m_nStepRangeYears) * kMicrosecondsPerYear;
  const auto inRange = [range](std::int64_t step) { return static_cast<long double>(Magnitude(step)) < range; };
  long double sum = 0.0L;
  long double positiveSum = 0.0L;
  long double negativeSum = 0.0L;
  std::uint64_t oneOffSteps = 0;
  for (const auto& [step, count] : m_mapStepCounts) {
    if (!inRange(step)) {
      continue;
    }
    const long double weighted = static_cast<long double>(step) * static_cast<long double>(count);
    if (step > 0) {
      m_nPositiveSteps += count;
      positiveSum += weighted;
    } else if (step < 0) {
      m_nNegativeSteps += count;
      negativeSum += weighted;
    } else {
      m_nZeroSteps += count;
    }
    sum += weighted;
    oneOffSteps += count == 1 ? 1 : 0;
  }
  const std::uint64_t n = m_nPositiveSteps + m_nNegativeSteps + m_nZeroSteps;
  if (n == 0) {
    return;  // every step beyond the range: nothing to average
  }
  const long double mean = sum / static_cast<long double>(n);
  m_nMeanStep = static_cast<std::int64_t>(mean);
  m_dOneOffStepFraction = static_cast<double>(oneOffSteps) / static_cast<double>(n);
  long double variance = 0.0L;
  for (const auto& [step, count] : m_mapStepCounts) {
    if (inRange(step)) {
      const long double deviation = static_cast<long double>(step) - static_cast<long double>(m_nMeanStep);
      variance += deviation * deviation * static_cast<long double>(count);
    }
  }
  const long double deviation = std::sqrt(variance / static_cast<long double>(n));
  m_nStepStdDev = static_cast<std::int64_t>(deviation);
  m_dStepVariation = m_nMeanStep == 0 ? 0.0 : static_cast<double>(deviation / std::fabs(static_cast<long double>(m_nMeanStep)));
  if (m_nPositiveSteps != 0) {
    m_nMeanPositiveStep = static_cast<std::int64_t>(positiveSum / static_cast<long double>(m_nPositiveSteps));
  }
  if (m_nNegativeSteps != 0) {
    m_nMeanNegativeStep = static_cast<std::int64_t>(negativeSum / static_cast<long double>(m_nNegativeSteps));
  }
}

// ---- Phase --------------------------------------------------------------------

bool DetectTimeStampPhase(SRDCTimeStats& statistics, const CTimeStampList& timeStamps) {
  if (timeStamps.empty()) {
    return false;
  }
  if (statistics.m_tPhaseReference.m_bValid) {
    return true;
  }
  const std::int64_t step = statistics.GetMainTimeStep();
  statistics.m_tPhaseReference = statistics.m_tEarliest;
  if (step == 0 || statistics.IsIrregular()) {
    return true;
  }
  const bool ascending = step > 0;
  const std::size_t n = timeStamps.size();
  const auto stampAt = [&](std::size_t k) { return timeStamps[ascending ? k : n - 1 - k].m_iTicks; };
  std::int64_t best = stampAt(0);
  std::uint64_t bestCount = 0;
  // A stamp no step or exactly one step from the one before lies on the
  // grid when that one does: only the first and the others are divided (a
  // step too long for ticks fails at the first).
  std::int64_t stepTicks = 0;
  __builtin_mul_overflow(Magnitude(step), kTicksPerMicrosecond, &stepTicks);
  // A range of the stamps starts with a division, which gives what the
  // stamp before would have handed on: so the ranges count on every core.
  for (std::size_t c = 0; c < std::min(n, kPhaseCandidates); ++c) {
    const std::int64_t candidate = stampAt(c);
    const auto offInRange = [&](std::size_t begin, std::size_t end) {
      std::uint64_t off = 0;
      bool previousOff = false;
      for (std::size_t k = begin; k < end; ++k) {
        const std::int64_t fromPrevious = k == begin ? 0 : stampAt(k) - stampAt(k - 1);
        if (k == begin || (fromPrevious != 0 && fromPrevious != stepTicks && fromPrevious != -stepTicks)) {
          previousOff = SplitIntoSteps(stampAt(k) - candidate, Magnitude(step)).m_iRemainderNanoseconds != 0;
        }
        off += previousOff ? 1 : 0;
      }
      return off;
    };
    const std::uint64_t offGrid = task_manager::SumOverRanges(n, kStampsPerRange, offInRange);
    if (c == 0 || offGrid < bestCount) {
      best = candidate;
      bestCount = offGrid;
    }
    if (offGrid == 0) {
      break;
    }
  }
  statistics.m_tPhaseReference = STimePoint{true, best};
  return true;
}


}  // namespace aeolyx_engine_lib
