#pragma once
// The period of record the import will give, worked out while the user
// picks the time-stamp columns: a job on the thread pool reads the stamp of
// every data line with the chosen columns, and the time statistics of those
// stamps give the time step and the period. The job reports its progress at
// most twice a second; a job that is stopped reports nothing more, so only
// the newest job's period is ever shown.

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/stamps/date_time_parser.h"
#include "engine/foundation/stamps/time_stamp_parsing.h"
#include "engine/io/import/sections/rdc_time_stats.h"
#include "engine/vocabulary/segments/smart_segment.h"

namespace task_manager {
enum ETaskResults : std::int32_t;
}

namespace ui {

class CImportLineTable;

// The time statistics of the last calculation with the stamps they count.
struct STimeStatsKludge {
  STimeStatsKludge() : m_stats(&m_aStamps, aeolyx_engine_lib::CRDCTimeStats::kImportStepRangeYears) {}
  STimeStatsKludge(const STimeStatsKludge&) = delete;
  STimeStatsKludge& operator=(const STimeStatsKludge&) = delete;

  aeolyx_engine_lib::CTimeStampList m_aStamps;
  aeolyx_engine_lib::CRDCTimeStats m_stats;
};

// The period of `lines` data lines from a prescribed start on its step;
// empty without lines, a valid start or a step.
aeolyx_engine_lib::CSmartSegment MakePrescribedPeriod(std::int64_t lines, const aeolyx_engine_lib::SDateTime& start,
                                                      std::int64_t stepMicroseconds);

// The stamps of a line of the file (split at the delimiter, a blank
// delimiter merging runs of blanks) by the configuration; false when none
// reads.
bool ReadLineStamp(const char* line, const char* end, char delimiter, const date_time_parsing::CRowStampReader& reader,
                   std::vector<std::string_view>& cells, std::int64_t& ticks);

class CPeriodOfRecordTask {
 public:
  // Percent done: 1 to 99 while the job runs, 100 at its end.
  using FProgress = std::function<void(int percent)>;

  CPeriodOfRecordTask() = default;
  CPeriodOfRecordTask(const CPeriodOfRecordTask&) = delete;
  CPeriodOfRecordTask& operator=(const CPeriodOfRecordTask&) = delete;
  ~CPeriodOfRecordTask();

  // Reads lines first to last (1-based) of the table, up to the table's
  // end; the table and the file's text outlive the job. A job still
  // running is stopped first.
  void Start(const CImportLineTable& table, std::uint64_t firstLine, std::uint64_t lastLine, const char* end,
             char delimiter, const date_time_parsing::CDateTimeConfiguration& configuration, FProgress progress);
  // Tells the job to stop and waits for it; its statistics go.
  void Stop();
  // After the report of 100: the period the stamps give; empty when none
  // was read, they are irregular or show no time step.
  aeolyx_engine_lib::CSmartSegment GetPeriod();
  const STimeStatsKludge* GetTimeStats() const { return m_pTimeStats.get(); }

 private:
  void ReadStamps(const CImportLineTable& table, std::uint64_t firstLine, std::uint64_t lastLine, const char* end,
                  char delimiter, const date_time_parsing::CDateTimeConfiguration& configuration,
                  const FProgress& progress);

  std::unique_ptr<STimeStatsKludge> m_pTimeStats;
  std::atomic<bool> m_bStopPeriodOfRecord{false};
  std::future<task_manager::ETaskResults> m_future;
};

}  // namespace ui
