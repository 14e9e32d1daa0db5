// Bringing a section's time stamps onto one regular grid: prescribed grids,
// files without stamps, descending and out-of-order files, the meaning of a
// stamp, stamps off the grid, repeated stamps and gaps. Every fix moves the
// values of every column with their stamps, in one pass per column.

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <numeric>

#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/sections/file_time_series_section.h"
#include "engine/io/import/sections/rdc_time_stats.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int64_t kHalfDay = kMicrosecondsPerDay / 2;

// A unit of 0 gives false, which also avoids a division by zero. The value 0 is a multiple of any
// other unit.
bool IsWholeMultiple(std::int64_t value, std::int64_t unit) { return unit != 0 && value % unit == 0; }

// Stamps re-spaced onto the regular series tell as repeated stamps do:
// how many the file gave more than once, the first of them (in file order,
// as the file wrote it) and the rows that took another stamp.
SRepeatedStamps DescribeRespacedStamps(const std::vector<std::int64_t>& given, const std::vector<std::int64_t>& made,
                                       std::int64_t timeShift) {
  // Given 0, 0, 20 and made 0, 10, 20, this tells one repeated stamp, 0 as the first of them and
  // one moved row. Rows are compared by position, as re-spacing keeps their order.
  std::map<std::int64_t, std::size_t> counts;
  for (const std::int64_t ticks : given) {
    ++counts[ticks];
  }
  SRepeatedStamps respaced;
  respaced.m_eDone = ERepeatedTimestamps::UNSPECIFIED;
  respaced.m_bRespaced = true;
  respaced.m_nStamps = static_cast<std::size_t>(
      std::count_if(counts.begin(), counts.end(), [](const auto& entry) { return entry.second > 1; }));
  const auto first = std::find_if(given.begin(), given.end(), [&counts](std::int64_t ticks) { return counts[ticks] > 1; });
  // The stamps may have been moved to the start of their interval; adding the shift restores what
  // the file wrote.
  respaced.m_iFirstTicks = (first == given.end() ? 0 : *first) + timeShift;
  for (std::size_t i = 0; i < given.size() && i < made.size(); ++i) {
    respaced.m_nRowsMoved += given[i] != made[i] ? 1 : 0;
  }
  return respaced;
}

// Sorting a copy brings equal stamps together, so repeats that are not neighbours are found too,
// which a count of zero steps would miss.
bool HasRepeatedTicks(const CTimeStampList& stamps) {
  std::vector<std::int64_t> ticks = stamps.GetTicks();
  std::sort(ticks.begin(), ticks.end());
  return std::adjacent_find(ticks.begin(), ticks.end()) != ticks.end();
}

// An absent stamp gives the number of stamps, which callers must rule out before they use the
// index.
std::size_t FindStamp(const CTimeStampList& stamps, std::int64_t ticks) {
  const std::vector<std::int64_t>& all = stamps.GetTicks();
  return static_cast<std::size_t>(std::find(all.begin(), all.end(), ticks) - all.begin());
}

// Values of the positions `keep` marks, in order; positions past the
// marks stay.
void CompactValues(std::vector<float>& values, const std::vector<bool>& keep) {
  // Works in place, because the write position never passes the read position. Values 1, 2, 3, 4
  // with the marks true, false, true become 1, 3, 4.
  const std::size_t n = std::min(values.size(), keep.size());
  std::size_t out = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (keep[i]) {
      values[out++] = values[i];
    }
  }
  for (std::size_t i = n; i < values.size(); ++i) {
    values[out++] = values[i];
  }
  values.resize(out);
}

// The stamps `count` regular steps from `start`; false, and nothing
// written, when one falls outside the range of ticks (stamps millennia
// apart make such grids).
bool MakeRegularStamps(std::int64_t start, std::size_t count, std::int64_t stepTicks, CTimeStampList& stamps) {
  // The stamps are built in a local list and swapped in at the end, so a failure leaves the old
  // ones untouched.
  const std::int64_t step = stepTicks / kTicksPerMicrosecond;
  std::vector<std::int64_t> made;
  made.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<std::int64_t> ticks =
        date_time_functions::AddTimeSteps(start, static_cast<std::int64_t>(i), step);
    if (!ticks) {
      return false;
    }
    made.push_back(*ticks);
  }
  stamps.GetTicksToEdit().swap(made);
  return true;
}

}  // namespace

// ---- Helpers ---------------------------------------------------------------------

bool SFileTimeSeriesSection::HasOneCleanStep() {
  // A single negative step passes too, so callers that need ascending stamps check the sign
  // themselves. A single step of 0, as equal stamps give, is refused.
  const CRDCTimeStats& statistics = GetTimeStatsToEdit();
  return statistics.m_nTimeStamps > 0 && statistics.m_mapStepCounts.size() == 1 &&
         statistics.m_mapStepCounts.begin()->first != 0;
}

// Gives the stamp from which the regular grid is counted, or nothing when no valid reference is
// found.
std::optional<std::int64_t> SFileTimeSeriesSection::DetectPhase() {
  CRDCTimeStats& statistics = GetTimeStatsToEdit();
  if (!DetectTimeStampPhase(statistics, m_aTimeStamps) || !statistics.m_tPhaseReference.m_bValid) {
    return std::nullopt;
  }
  return statistics.m_tPhaseReference.m_iTicks;
}

// The anomalies are recorded before the throw, so they can still be read from the section
// afterwards. Control does not come back from here.
void SFileTimeSeriesSection::ThrowWithAnomalies(const char* key, std::int64_t phase, std::int64_t stepTicks) {
  RecordTimeStampAnomalies(phase, stepTicks);
  throw callbacks::general_exception(key, 0);
}

// Stamps and columns are compacted with the same marks, so that rows stay aligned. The caller must
// follow with NoteStampsChanged, as the statistics still describe the old stamps.
void SFileTimeSeriesSection::KeepTimeStamps(const std::vector<bool>& keep) {
  for (auto& [number, column] : m_columnData.m_mapColumns) {
    if (column.m_pValues) {
      CompactValues(column.GetValuesToEdit(), keep);
    }
  }
  // A removed stamp keeps the step from the stamp before it as the list
  // stood.
  std::vector<std::int64_t>& ticks = m_aTimeStamps.GetTicksToEdit();
  std::size_t out = 0;
  std::int64_t previous = 0;
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const std::int64_t current = ticks[i];
    if (i < keep.size() && !keep[i]) {
      m_aRemovedTimeStamps.push_back({current, i == 0 ? 0 : (current - previous) / 10});
    } else {
      ticks[out++] = current;
    }
    // Advances over removed stamps as well: with stamps at 0, 10, 15 and 18 minutes and the last
    // two removed, their steps are noted as 5 and 3 minutes.
    previous = current;
  }
  ticks.resize(out);
}

// Must follow a change of the stamps before the statistics are used again, as it discards the ones
// worked out from the old list. Removed entries with equal ticks keep the order in which they were
// noted.
void SFileTimeSeriesSection::NoteStampsChanged() {
  std::stable_sort(m_aRemovedTimeStamps.begin(), m_aRemovedTimeStamps.end(),
                   [](const STimeStampEntry& a, const STimeStampEntry& b) { return a.m_iTicks < b.m_iTicks; });
  m_pTimeStatistics.reset();
}

// ---- The decision ------------------------------------------------------------------

bool SFileTimeSeriesSection::HandleTimeStepProblems(CTextFileReadSettings& settings) {
  // The repairs run in a fixed order because later ones rely on earlier ones: gaps, for instance,
  // are filled only between ascending stamps. A repair that is not allowed or fails mostly ends in
  // an exception, while false tells that no usable step, phase or known length was found. Notes of
  // an earlier run are cleared first.
  m_iTimeShift = 0;
  m_aRemovedTimeStamps.clear();
  m_aInsertedTimeStamps.clear();
  m_oRepeatedStamps.reset();
  TakeTimeZone(settings);
  const CTimeSeriesConfigParameters& config = settings.m_timeSeriesConfig;
  if (config.m_startTime.IsSet() && config.m_startTime.value.m_bValid && config.m_timeStep.IsSet() &&
      config.m_timeStep.value != 0) {
    // A given start and step take the place of the file's stamps; a time context that already has
    // a step is kept.
    if (m_timeContext.GetTimeStep() == 0) {
      SetTimeContext(CTimeContext(SDateTime(config.m_timeZone.value, config.m_startTime.value), config.m_timeStep.value));
    }
    return true;
  }
  const bool stampsAreStarts = config.m_eTimeStampMeaning.value == ETimeStampMeaning::START;
  // The quick way out needs stamps that mark starts, since even perfectly regular ones must be
  // shifted when they mark the middle or the end.
  if (HasOneCleanStep() && GetTimeStatsToEdit().m_nNegativeSteps == 0 && stampsAreStarts) {
    return true;
  }

  // No usable stamps.
  if (m_aTimeStamps.empty() ||
      (m_aTimeStamps.size() > 1 && GetTimeStatsToEdit().m_nZeroSteps == m_aTimeStamps.size() - 1)) {
    // Equal stamps tell no more than none: five of them have four zero steps, the count less one.
    if (config.m_bGuessAtTimeStep.value) {
      return GenerateTimeStampsForKnownLength();
    }
    throw callbacks::general_exception("ERROR_IMPORT_DID_NOT_FIND_ANY_TIME_STAMPS", 0);
  }

  // Descending.
  if (GetTimeStatsToEdit().GetMainTimeStep() < 0) {
    if (!config.m_bInvertDescendingTimeSteps.value) {
      throw callbacks::general_exception("ERROR_IMPORT_UNABLE_TO_CORRECT_DESCENDING_TIME_STEPS", 0);
    }
    // Values and stamps are reversed together. A step that ran forwards in the descending file now
    // runs backwards and is left to the sorting below.
    for (auto& [number, column] : m_columnData.m_mapColumns) {
      if (column.m_pValues) {
        std::vector<float>& values = column.GetValuesToEdit();
        std::reverse(values.begin(), values.end());
      }
    }
    std::ranges::reverse(m_aTimeStamps.GetTicksToEdit());
    NoteStampsChanged();
    if (HasOneCleanStep() && stampsAreStarts) {
      return true;
    }
  }

  std::int64_t step = GetTimeStatsToEdit().GetMainTimeStep() * kTicksPerMicrosecond;
  if (step == 0) {
    return false;
  }
  std::int64_t phase = GetTimeStatsToEdit().m_tEarliest.m_iTicks;
  // Continues after a fix: true on one clean step, false without a phase.
  const auto nextPhase = [this, &phase](bool clean) -> std::optional<bool> {
    // An empty result lets the checks go on with the new phase. Callers pass false while a shift
    // is still due or has just been made, so that a single step does not end the work there.
    if (clean && HasOneCleanStep()) {
      return true;
    }
    const std::optional<std::int64_t> found = DetectPhase();
    if (!found) {
      return false;
    }
    phase = *found;
    return std::nullopt;
  };

  // Out of order.
  if (GetTimeStatsToEdit().m_nNegativeSteps > 0) {
    if (!config.m_bSortOutOfOrderTimeStamps.value || !SortTimeStamps()) {
      ThrowWithAnomalies("ERROR_IMPORT_UNABLE_TO_CORRECT_OUT_OF_ORDER_TIME_STEPS", phase, step);
    }
    if (const auto result = nextPhase(stampsAreStarts)) {
      return *result;
    }
  }

  // Stamps that mark the middle or the end of their interval.
  step = GetTimeStatsToEdit().GetMainTimeStep() * kTicksPerMicrosecond;
  // The step was read anew because sorting can change which one is the main step. With ten
  // minutes, MIDDLE moves a stamp of 10:05 to 10:00, and END moves one of 10:10 to 10:00.
  std::int64_t shift = 0;
  if (config.m_eTimeStampMeaning.value == ETimeStampMeaning::MIDDLE) {
    shift = step / 2;
  } else if (config.m_eTimeStampMeaning.value == ETimeStampMeaning::END) {
    shift = step;
  }
  if (shift != 0) {
    // Kept so that reports can add it back and show stamps as the file wrote them.
    m_iTimeShift = shift;
    for (std::int64_t& ticks : m_aTimeStamps.GetTicksToEdit()) {
      ticks -= shift;
    }
    NoteStampsChanged();
    if (const auto result = nextPhase(false)) {
      return *result;
    }
  }
  const std::int64_t stepMicroseconds = step / kTicksPerMicrosecond;

  // Out of phase.
  if (stepMicroseconds != 0) {
    // With a main step of ten minutes, steps of 20 or 0 are on the grid and one of 7 is not; a
    // single such step starts the repair.
    const auto& counts = GetTimeStatsToEdit().m_mapStepCounts;
    const bool offGrid = std::any_of(counts.begin(), counts.end(), [stepMicroseconds](const auto& entry) {
      return !IsWholeMultiple(std::abs(entry.first), std::abs(stepMicroseconds));
    });
    if (offGrid) {
      if (config.m_eOutOfPhaseTimeStamps.value == EOutOfPhaseTimestamps::UNSPECIFIED ||
          !RemoveLeadingAndOutOfPhaseTimeStamps(settings, phase, step)) {
        ThrowWithAnomalies("ERROR_IMPORT_UNABLE_TO_CORRECT_OUT_OF_PHASE_TIME_STEPS", phase, step);
      }
      if (const auto result = nextPhase(true)) {
        return *result;
      }
    }
  }

  // Repeated stamps.
  const CRDCTimeStats& statistics = GetTimeStatsToEdit();
  // Zero steps betray repeated neighbours; the search through all stamps is for lists where
  // negative steps can part them.
  if (statistics.m_nZeroSteps > 0 || (statistics.m_nNegativeSteps > 0 && HasRepeatedTicks(m_aTimeStamps))) {
    const std::vector<std::int64_t> given = m_aTimeStamps.GetTicks();
    // Re-spacing comes first, even without an option for repeats, because it loses no row. Merging
    // or dropping rows is tried only when the stamps do not fit a regular series.
    if (RespaceRepeatedTimeStamps(phase, step)) {
      m_oRepeatedStamps = DescribeRespacedStamps(given, m_aTimeStamps.GetTicks(), m_iTimeShift);
    } else {
      if (config.m_eRepeatedTimeStamps.value == ERepeatedTimestamps::UNSPECIFIED ||
          !ResolveRepeatedTimeStamps(settings)) {
        ThrowWithAnomalies("ERROR_IMPORT_UNABLE_TO_CORRECT_REPEAT_TIME_STEPS", phase, step);
      }
    }
    if (const auto result = nextPhase(true)) {
      return *result;
    }
  }

  // Gaps of whole steps.
  if (stepMicroseconds != 0) {
    const auto& counts = GetTimeStatsToEdit().m_mapStepCounts;
    const bool gaps = std::any_of(counts.begin(), counts.end(), [stepMicroseconds](const auto& entry) {
      return entry.first > stepMicroseconds && IsWholeMultiple(entry.first, stepMicroseconds);
    });
    if (gaps) {
      // The resulting limit is in microseconds, and 0 means none. With a ten-minute step, 6
      // allowed steps and a longest duration of 30 minutes, it is the smaller of 60 and 30
      // minutes.
      const std::int64_t maxSteps = config.m_iMaxMissingTimeSteps.value;
      const std::int64_t maxDuration = config.m_maxGapDuration.value;
      std::int64_t limit = 0;
      if (maxSteps == 0) {
        limit = maxDuration;
      } else {
        // A step of decades times the allowed count leaves 64 bits: a
        // limit that no gap reaches, so the duration's limit decides.
        if (__builtin_mul_overflow(stepMicroseconds, maxSteps, &limit)) {
          limit = std::numeric_limits<std::int64_t>::max();
        }
        if (maxDuration != 0 && limit >= maxDuration) {
          limit = maxDuration;
        }
      }
      // The regular step is subtracted because it is there without a gap: a step of 30 minutes on
      // a ten-minute grid lacks 20 minutes, that is two stamps. The counts are sorted by step, so
      // the last is the longest.
      const std::int64_t longest = counts.rbegin()->first - stepMicroseconds;
      if (limit > 0 && longest > limit) {
        throw callbacks::general_exception("ERROR_IMPORT_MISSING_TIME_STEPS_EXCEED_MAX_TO_CORRECT", 0);
      }
      // Comes before the filling, so that a throw leaves the columns at their old length.
      ThrowIfGapsGrowHundredfold(step);
      FillMissingTimeSteps(phase, step);
      if (const auto result = nextPhase(true)) {
        return *result;
      }
    }
  }

  // What no repair has dealt with is recorded and refused.
  RecordTimeStampAnomalies(phase, step);
  if (!m_mapTimeStampAnomalies.empty()) {
    throw callbacks::general_exception("ERROR_IMPORT_TIME_STAMP_ANOMALIES", 0);
  }
  return true;
}

// ---- The fixes ----------------------------------------------------------------------

bool SFileTimeSeriesSection::GenerateTimeStampsForKnownLength() {
  if (m_columnData.m_mapColumns.empty()) {
    return false;
  }
  const auto& first = m_columnData.m_mapColumns.begin()->second;
  // The first column's length alone decides: 8760 hours and 52560 ten-minute steps make 365 days,
  // 144 ten-minute steps and 1440 minutes one day. Other lengths, and a column without values,
  // give false.
  const std::size_t length = first.m_pValues ? first.m_pValues->size() : 0;
  std::int64_t step = 0;
  switch (length) {
    case 8760:
      step = kMicrosecondsPerHour;
      break;
    case 144:
    case 52560:
      step = 10 * kMicrosecondsPerMinute;
      break;
    case 1440:
      step = kMicrosecondsPerMinute;
      break;
    default:
      return false;
  }
  const std::int64_t start = std::int64_t{date_time_functions::DaysFromCivil(2000, 1, 1)} * kTicksPerDay;
  MakeRegularStamps(start, length, step * kTicksPerMicrosecond, m_aTimeStamps);
  m_pTimeStatistics.reset();
  return true;
}

bool SFileTimeSeriesSection::SortTimeStamps() {
  // order[i] is the old row that goes to place i: stamps 30, 10, 20 give 1, 2, 0. The stable sort
  // leaves equal stamps in file order, on which the choice of the first or last of a repeated
  // stamp depends.
  std::vector<std::size_t> order(m_aTimeStamps.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const std::vector<std::int64_t>& ticks = m_aTimeStamps.GetTicks();
  std::stable_sort(order.begin(), order.end(), [&ticks](std::size_t a, std::size_t b) { return ticks[a] < ticks[b]; });
  std::vector<float> reordered;
  for (auto& [number, column] : m_columnData.m_mapColumns) {
    if (!column.m_pValues) {
      continue;
    }
    if (column.m_pValues->size() != order.size()) {
      utilities::OutputDebugText("Encountered a float column with wrong size");
      continue;
    }
    std::vector<float>& values = column.GetValuesToEdit();
    reordered.resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
      reordered[i] = values[order[i]];
    }
    values.swap(reordered);
  }
  // The name ticks still refers to the live list, so the sorted stamps are gathered apart and
  // swapped in last.
  std::vector<std::int64_t> stamps(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    stamps[i] = ticks[order[i]];
  }
  m_aTimeStamps.GetTicksToEdit().swap(stamps);
  NoteStampsChanged();
  return GetTimeStatsToEdit().m_nNegativeSteps == 0;
}

bool SFileTimeSeriesSection::RemoveLeadingAndOutOfPhaseTimeStamps(const CTextFileReadSettings& settings,
                                                                  std::int64_t phase, std::int64_t stepTicks) {
  if (const std::optional<std::int64_t> found = DetectPhase()) {
    phase = *found;
  }
  // The phase must be one of the stamps, because the rows before it are cut off and
  // RemoveOutOfPhaseTimeStamps requires it to come first.
  const std::size_t first = FindStamp(m_aTimeStamps, phase);
  if (first == m_aTimeStamps.size()) {
    return false;
  }
  if (first > 0) {
    std::vector<bool> keep(m_aTimeStamps.size(), true);
    std::fill(keep.begin(), keep.begin() + static_cast<std::ptrdiff_t>(first), false);
    KeepTimeStamps(keep);
  }
  NoteStampsChanged();
  // Only IGNORE removes rows off the grid; AVERAGE always ends in the exception, and other values
  // leave it at the cut above.
  switch (settings.m_timeSeriesConfig.m_eOutOfPhaseTimeStamps.value) {
    case EOutOfPhaseTimestamps::IGNORE:
      if (!RemoveOutOfPhaseTimeStamps(phase, stepTicks)) {
        ThrowWithAnomalies("ERROR_IMPORT_FAILED_TO_REMOVE_OUT_OF_PHASE_TIME_STEPS", phase, stepTicks);
      }
      break;
    case EOutOfPhaseTimestamps::AVERAGE:
      ThrowWithAnomalies("ERROR_IMPORT_FAILED_TO_REMOVE_OUT_OF_PHASE_TIME_STEPS", phase, stepTicks);
    default:
      break;
  }
  return true;
}

bool SFileTimeSeriesSection::RemoveOutOfPhaseTimeStamps(std::int64_t phase, std::int64_t stepTicks) {
  if (m_aTimeStamps.empty() || m_aTimeStamps.Ticks(0) != phase || stepTicks == 0) {
    return false;
  }
  // All columns must match the stamps in length before any is touched, since the marks go by
  // position; a refusal here changes nothing.
  for (const auto& [number, column] : m_columnData.m_mapColumns) {
    if (!column.m_pValues || column.m_pValues->size() != m_aTimeStamps.size()) {
      return false;
    }
  }
  std::vector<bool> keep(m_aTimeStamps.size());
  for (std::size_t i = 0; i < keep.size(); ++i) {
    // From a phase of 10:00 with ten minutes, 10:20 stays and 10:07 goes, as 7 % 10 is not 0.
    keep[i] = i == 0 || (m_aTimeStamps.Ticks(i) - phase) % stepTicks == 0;
  }
  KeepTimeStamps(keep);
  NoteStampsChanged();
  return true;
}

bool SFileTimeSeriesSection::RespaceRepeatedTimeStamps(std::int64_t phase, std::int64_t stepTicks) {
  std::vector<STimeStampEntry> shifted;
  if (FindShiftedSteps(stepTicks, shifted)) {
    return RebuildRegularTimeStamps(phase, stepTicks, shifted);
  }
  const std::size_t first = FindStamp(m_aTimeStamps, phase);
  if (first == m_aTimeStamps.size()) {
    return false;
  }
  // Equal stamps at the end are passed over to reach the last stamp that differs from the one
  // before it; 0 means that there is none.
  std::size_t last = m_aTimeStamps.size();
  while (last > 0 && m_aTimeStamps.Step(last - 1) == 0) {
    --last;
  }
  if (last == 0) {
    return false;
  }
  --last;
  const std::int64_t step = stepTicks / kTicksPerMicrosecond;
  // The series is rebuilt only if the rows up to that stamp fill the time exactly: 10:00, 10:10,
  // 10:10, 10:30 has three ten-minute steps to 10:30, so the third row becomes 10:20.
  // MakeRegularStamps stands last because it replaces the stamps.
  if (last <= first ||
      date_time_functions::AddTimeSteps(phase, static_cast<std::int64_t>(last - first), step) !=
          m_aTimeStamps.Ticks(last) ||
      !MakeRegularStamps(phase, m_aTimeStamps.size(), stepTicks, m_aTimeStamps)) {
    return false;
  }
  NoteStampsChanged();
  return HasOneCleanStep();
}

bool SFileTimeSeriesSection::FindShiftedSteps(std::int64_t stepTicks, std::vector<STimeStampEntry>& shifted) {
  shifted.clear();
  if (stepTicks == 0) {
    return false;
  }
  const std::int64_t step = stepTicks / kTicksPerMicrosecond;
  for (std::size_t i = 1; i < m_aTimeStamps.size(); ++i) {
    if (m_aTimeStamps.Step(i) != step) {
      shifted.push_back(m_aTimeStamps[i]);
    }
  }
  // With a ten-minute step the accepted ones are 1450 and -710 minutes. A twelve-hour clock read
  // without am or pm leaves such steps: 11:50 to 12:00 on the next date, and 12:50 to 1:00. No
  // irregular step at all also gives true, which RebuildRegularTimeStamps turns down.
  return std::all_of(shifted.begin(), shifted.end(), [step](const STimeStampEntry& entry) {
    return IsWholeMultiple(entry.m_iStep, step) &&
           (entry.m_iStep == step + kMicrosecondsPerDay || entry.m_iStep == step - kHalfDay);
  });
}

bool SFileTimeSeriesSection::RebuildRegularTimeStamps(std::int64_t phase, std::int64_t stepTicks,
                                                      const std::vector<STimeStampEntry>& shifted) {
  // Two entries are needed, as the first two decide where the series starts.
  if (shifted.size() < 2) {
    return false;
  }
  const std::int64_t step = stepTicks / kTicksPerMicrosecond;
  std::optional<std::int64_t> start = phase;
  // Two backward jumps in a row mean that the series began in the hour after midnight, read as
  // noon, so the start moves half a day back. A forward jump first means an afternoon read as
  // morning, so it moves half a day on. Otherwise the phase stands.
  if (shifted[0].m_iStep == step - kHalfDay && shifted[1].m_iStep == step - kHalfDay) {
    start = date_time_functions::AddTimeSteps(phase, -1, kHalfDay);
  } else if (shifted[0].m_iStep == step + kMicrosecondsPerDay) {
    start = date_time_functions::AddTimeSteps(phase, 1, kHalfDay);
  }
  if (!start || !MakeRegularStamps(*start, m_aTimeStamps.size(), stepTicks, m_aTimeStamps)) {
    return false;
  }
  NoteStampsChanged();
  return HasOneCleanStep();
}

bool SFileTimeSeriesSection::ResolveRepeatedTimeStamps(const CTextFileReadSettings& settings) {
  // The runs below are found between neighbours, which needs stamps in ascending order.
  if (GetTimeStatsToEdit().m_nNegativeSteps > 0) {
    return false;
  }
  const ERepeatedTimestamps option = settings.m_timeSeriesConfig.m_eRepeatedTimeStamps.value;
  const bool average = option == ERepeatedTimestamps::AVERAGE;
  // With other options nothing is merged, and success depends on there being no zero step.
  if (option != ERepeatedTimestamps::USE_FIRST && option != ERepeatedTimestamps::USE_LAST && !average) {
    NoteStampsChanged();
    return GetTimeStatsToEdit().m_nZeroSteps == 0;
  }
  const std::size_t n = m_aTimeStamps.size();
  std::vector<bool> keep(n, true);
  // Runs of equal stamps as [begin, end).
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  // For 10, 20, 20, 20, 30 the run is [1, 4): USE_LAST keeps row 3, the other two options keep row
  // 1.
  for (std::size_t begin = 0; begin < n;) {
    std::size_t end = begin + 1;
    while (end < n && m_aTimeStamps.Ticks(end) == m_aTimeStamps.Ticks(begin)) {
      ++end;
    }
    if (end - begin > 1) {
      runs.emplace_back(begin, end);
      const std::size_t kept = option == ERepeatedTimestamps::USE_LAST ? end - 1 : begin;
      for (std::size_t i = begin; i < end; ++i) {
        keep[i] = i == kept;
      }
    }
    begin = end;
  }
  if (!runs.empty()) {
    // Counts the rows that disappear, two for a run of three. The note is made before
    // KeepTimeStamps, while the indexes still fit the list.
    std::size_t merged = 0;
    for (const auto& [begin, end] : runs) {
      merged += end - begin - 1;
    }
    m_oRepeatedStamps = SRepeatedStamps{runs.size(), m_aTimeStamps.Ticks(runs.front().first) + m_iTimeShift, merged,
                                        option};
  }
  // Must precede KeepTimeStamps: the mean goes into the first row of the run, which is the one
  // marked to stay. Values 4, missing, 6 give 5.
  if (average) {
    // The mean of the values present in the run; missing only when none is.
    for (auto& [number, column] : m_columnData.m_mapColumns) {
      if (!column.m_pValues) {
        continue;
      }
      std::vector<float>& values = column.GetValuesToEdit();
      for (const auto& [begin, end] : runs) {
        double sum = 0.0;
        std::size_t present = 0;
        for (std::size_t i = begin; i < end && i < values.size(); ++i) {
          if (values[i] != MissingValue) {
            sum += values[i];
            ++present;
          }
        }
        if (begin < values.size()) {
          values[begin] = present == 0 ? MissingValue : static_cast<float>(sum / static_cast<double>(present));
        }
      }
    }
  }
  KeepTimeStamps(keep);
  NoteStampsChanged();
  const CRDCTimeStats& statistics = GetTimeStatsToEdit();
  if (statistics.m_nZeroSteps > 0) {
    return false;
  }
  return statistics.m_nNegativeSteps == 0 || !HasRepeatedTicks(m_aTimeStamps);
}

void SFileTimeSeriesSection::FillMissingTimeSteps(std::int64_t phase, std::int64_t stepTicks) {
  if (GetTimeStatsToEdit().m_nNegativeSteps > 0 || stepTicks == 0 || m_aTimeStamps.empty()) {
    return;
  }
  const std::size_t phaseIndex = FindStamp(m_aTimeStamps, phase);
  // Gaps are filled from the phase on, so there is nothing to do when it is absent or the last
  // stamp.
  if (phaseIndex + 1 >= m_aTimeStamps.size()) {
    return;
  }
  const std::int64_t step = stepTicks / kTicksPerMicrosecond;
  const std::size_t from = phaseIndex == 0 ? 1 : phaseIndex;
  // Where each old stamp goes, and the stamps of the gaps; the columns are
  // then rebuilt once each.
  std::vector<std::size_t> target(m_aTimeStamps.size());
  std::vector<std::int64_t> stamps;
  const auto finalLength = static_cast<std::size_t>(
      (stepTicks + m_aTimeStamps.back().m_iTicks - phase) / stepTicks);
  stamps.reserve(std::max(finalLength, m_aTimeStamps.size()));
  bool filling = true;
  for (std::size_t i = 0; i < m_aTimeStamps.size(); ++i) {
    const std::int64_t gap = m_aTimeStamps.Step(i);
    if (i >= from && filling && gap < 0) {
      filling = false;
    }
    if (i >= from && filling && gap > step && gap % step == 0) {
      // Each inserted stamp lies between two read ones, so within range.
      const std::int64_t previous = m_aTimeStamps.Ticks(i - 1);
      // A step of 30 minutes on a ten-minute grid runs k over 1 and 2, which inserts two stamps.
      for (std::int64_t k = 1; k < gap / step; ++k) {
        const STimeStampEntry inserted{*date_time_functions::AddTimeSteps(previous, k, step), step};
        stamps.push_back(inserted.m_iTicks);
        m_aInsertedTimeStamps.push_back(inserted);
      }
    }
    // Taken before the push, so it is the index that the old stamp gets: stamps at 0, 10 and 40
    // minutes have the targets 0, 1 and 4.
    target[i] = stamps.size();
    stamps.push_back(m_aTimeStamps.Ticks(i));
  }
  if (stamps.size() != m_aTimeStamps.size()) {
    std::vector<float> rebuilt;
    for (auto& [number, column] : m_columnData.m_mapColumns) {
      if (!column.m_pValues) {
        continue;
      }
      std::vector<float>& values = column.GetValuesToEdit();
      const std::size_t aligned = std::min(values.size(), target.size());
      // Places that no old row claims stay missing: with the targets 0, 1 and 4 these are 2 and 3.
      // Values beyond the last stamp are carried behind the new rows.
      rebuilt.assign(stamps.size() + (values.size() - aligned), MissingValue);
      for (std::size_t i = 0; i < aligned; ++i) {
        rebuilt[target[i]] = values[i];
      }
      std::copy(values.begin() + static_cast<std::ptrdiff_t>(aligned), values.end(),
                rebuilt.begin() + static_cast<std::ptrdiff_t>(stamps.size()));
      values.swap(rebuilt);
    }
    m_aTimeStamps.GetTicksToEdit().swap(stamps);
  }
  NoteStampsChanged();
}

void SFileTimeSeriesSection::RecordTimeStampAnomalies(std::int64_t phase, std::int64_t stepTicks) {
  // An absent phase gives an index equal to the number of stamps, so all of them are recorded.
  // Keys are positions counted from 1.
  m_mapTimeStampAnomalies.clear();
  const std::size_t phaseIndex = FindStamp(m_aTimeStamps, phase);
  for (std::size_t i = 0; i < phaseIndex && i < m_aTimeStamps.size(); ++i) {
    m_mapTimeStampAnomalies.emplace(i + 1, m_aTimeStamps[i]);
  }
  // From the phase on, a stamp is recorded if its step differs from the regular one; the very
  // first is exempt, having none before it.
  for (std::size_t i = phaseIndex == 0 ? 1 : phaseIndex; i < m_aTimeStamps.size(); ++i) {
    if (m_aTimeStamps.Step(i) * kTicksPerMicrosecond != stepTicks) {
      m_mapTimeStampAnomalies.emplace(i + 1, m_aTimeStamps[i]);
    }
  }
}

}  // namespace aeolyx_engine_lib
