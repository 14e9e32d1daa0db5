#pragma once
// The time statistics of the stamps read from a file: which steps occur
// between successive stamps and how often, their mean and spread, the
// earliest and latest stamp and the stamp that anchors the time grid. They
// choose the time step and grid of a new dataset and are stored with the
// results of a file import.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/io/import/sections/time_stamp_entry.h"
#include "engine/io/import/sections/time_stamp_list.h"

namespace aeolyx_engine_lib {

class CSmartSegment;

// Steps are microseconds.
struct SRDCTimeStats {
  using StepCount = std::pair<std::int64_t, std::uint64_t>;

  std::uint64_t m_nTimeStamps = 0;
  std::map<std::int64_t, std::uint64_t> m_mapStepCounts;
  // The map's entries, most frequent first; equal counts in ascending step
  // order.
  std::vector<StepCount> m_aStepsByCount;
  std::int64_t m_nMeanStep = 0;
  std::int64_t m_nStepStdDev = 0;
  std::int64_t m_nMeanPositiveStep = 0;
  std::int64_t m_nMeanNegativeStep = 0;
  std::uint64_t m_nPositiveSteps = 0;
  std::uint64_t m_nNegativeSteps = 0;
  std::uint64_t m_nZeroSteps = 0;
  // Standard deviation / |mean step|; 0 when the mean step is 0.
  double m_dStepVariation = 0.0;
  // Step values that occur once / counted steps; 0 when none is counted.
  double m_dOneOffStepFraction = 0.0;
  STimePoint m_tEarliest;
  STimePoint m_tLatest;
  STimePoint m_tPhaseReference;

  // The time step of the stamps: the most frequent step when it is a usual
  // one (10, 20 or 60 minutes, either sign), hourly for hourly stamps at
  // irregular minutes, else a clear favourite that is not 0, a usual step
  // among the next four, 10 minutes for a single stamp, else the most
  // frequent step that is not 0 (0 when there is none).
  std::int64_t GetMainTimeStep() const;
  // Too many steps that occur only once for a time grid.
  bool IsIrregular() const;
  // Every other step that is not 0 is a whole positive multiple of the
  // main (most frequent non-zero) step.
  bool AreStepsMultiplesOfMainStep() const;
  // Hourly observations at irregular minutes: 53 minutes with 7 or 60
  // minutes, or 7 and 60 minutes, among the three most frequent steps.
  bool HasHourlyStepMix() const;
  // The grid on the main step from the phase reference past the latest
  // stamp; empty without a phase, a latest stamp or a step.
  CSmartSegment GetTimeGrid() const;

  // Schema 0, then the members in order; a time point as its binary form.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  friend bool operator==(const SRDCTimeStats&, const SRDCTimeStats&) = default;
};

class CRDCTimeStats : public SRDCTimeStats {
 public:
  // Steps of this many 365-day years or more are left out of the sums.
  static constexpr std::int32_t kImportStepRangeYears = 10;

  CRDCTimeStats() = default;
  CRDCTimeStats(const CTimeStampList* timeStamps, std::int32_t stepRangeYears)
      : m_nStepRangeYears(stepRangeYears), m_pStampList(timeStamps) {}
  virtual ~CRDCTimeStats();

  // Fills the record from the stamps (from zero).
  void CalculateTimeStats();

  std::int32_t m_nStepRangeYears = kImportStepRangeYears;
  // Not owned.
  const CTimeStampList* m_pStampList = nullptr;
};

// Finds the stamp that anchors the grid of the main step: among the first
// five stamps (the last five for a descending series), the one fewest
// stamps are off the grid of; the earliest stamp when the step is 0 or the
// stamps are irregular. False without stamps; true at once when the phase
// is known.
bool DetectTimeStampPhase(SRDCTimeStats& statistics, const CTimeStampList& timeStamps);

}  // namespace aeolyx_engine_lib
