/*
 * Works out a period of record in two stages: a pool job reads one stamp from each data line, then
 * the caller's thread takes the statistics of those stamps. Start ends any earlier job, makes an
 * empty stamp list and queues ReadStamps, which fills it until the last line or the stop flag.
 * GetPeriod waits for the job before it uses the list, so it works on one that no longer grows.
 * Stop ends the job first and frees the list second, because the job writes through m_pTimeStats.
 */
#include "ui/importwizard/period_of_record_task.h"

#include <chrono>

#include "engine/foundation/threads/thread_pool.h"
#include "engine/vocabulary/time/time_context.h"
#include "ui/importwizard/import_line_table.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CSmartSegment;

constexpr auto kProgressInterval = std::chrono::milliseconds(500);

// A lone quote has size 1 and stays as it is; from size 2 on, one quote goes from each end, so
// "5.5" in quotes gives 5.5.
std::string_view Unquoted(std::string_view cell) {
  if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') {
    return cell.substr(1, cell.size() - 2);
  }
  return cell;
}

}  // namespace

CSmartSegment MakePrescribedPeriod(std::int64_t lines, const aeolyx_engine_lib::SDateTime& start,
                                   std::int64_t stepMicroseconds) {
  if (lines <= 0 || !start.IsValid() || stepMicroseconds <= 0) {
    return CSmartSegment();
  }
  return CSmartSegment(aeolyx_engine_lib::CTimeContext(start, stepMicroseconds), lines);
}

// The cells are views into the file's text, not copies, so they hold only as long as that text
// does. The caller passes the vector in so that its storage serves line after line.
bool ReadLineStamp(const char* line, const char* end, char delimiter, const date_time_parsing::CRowStampReader& reader,
                   std::vector<std::string_view>& cells, std::int64_t& ticks) {
  cells.clear();
  const char* p = line;
  const char* lineEnd = p;
  while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n') {
    ++lineEnd;
  }
  // Without this, leading blanks would give an empty first cell and shift every column by one.
  if (delimiter == ' ') {
    while (p < lineEnd && *p == ' ') {
      ++p;
    }
  }
  while (p < lineEnd) {
    const char* cellEnd = p;
    while (cellEnd < lineEnd && *cellEnd != delimiter) {
      ++cellEnd;
    }
    cells.push_back(Unquoted(std::string_view(p, static_cast<std::size_t>(cellEnd - p))));
    p = cellEnd;
    if (p < lineEnd) {
      ++p;
      // Two blanks between a and b give two cells, while a,,b with a comma gives three, the middle
      // one empty, so column numbers hold.
      while (delimiter == ' ' && p < lineEnd && *p == ' ') {
        ++p;
      }
    }
  }
  aeolyx_engine_lib::SDateTimeFields fields;
  date_time_parsing::EDateTimeParserType failed = date_time_parsing::EDateTimeParserType::None;
  if (!reader.Read(cells, fields, failed)) {
    return false;
  }
  const aeolyx_engine_lib::STimePoint point = date_time_functions::CalendarFieldsToTicks(fields);
  ticks = point.m_iTicks;
  return point.m_bValid;
}

CPeriodOfRecordTask::~CPeriodOfRecordTask() { Stop(); }

void CPeriodOfRecordTask::Start(const CImportLineTable& table, std::uint64_t firstLine, std::uint64_t lastLine,
                                const char* end, char delimiter,
                                const date_time_parsing::CDateTimeConfiguration& configuration, FProgress progress) {
  // The old job must be gone before the flag is cleared, or it would miss its stop and run on, and
  // before its statistics are replaced.
  Stop();
  m_bStopPeriodOfRecord = false;
  m_pTimeStats = std::make_unique<STimeStatsKludge>();
  auto [future, task] = task_manager::MakeTask(
      [this, &table, firstLine, lastLine, end, delimiter, configuration, progress = std::move(progress)] {
        ReadStamps(table, firstLine, lastLine, end, delimiter, configuration, progress);
        return task_manager::TASK_RESULT_COMPLETED;
      });
  // The future is stored before the job is queued, so Stop and GetPeriod can wait for it from its
  // first moment.
  m_future = std::move(future);
  task_manager::EnqueueJob(task_manager::g_ThreadPool, task);
}

void CPeriodOfRecordTask::ReadStamps(const CImportLineTable& table, std::uint64_t firstLine, std::uint64_t lastLine,
                                     const char* end, char delimiter,
                                     const date_time_parsing::CDateTimeConfiguration& configuration,
                                     const FProgress& progress) {
  const std::uint64_t lines = table.GetCount();
  if (firstLine < 1 || firstLine > lines) {
    return;
  }
  aeolyx_engine_lib::CTimeStampList& stamps = m_pTimeStats->m_aStamps;
  stamps.reserve(lines);
  const date_time_parsing::CRowStampReader reader(configuration);
  std::vector<std::string_view> cells;
  auto nextReport = std::chrono::steady_clock::now() + kProgressInterval;
  const std::uint64_t last = std::min(lastLine, lines);
  // Relaxed order is enough: the flag only ends the loop, and the wait on the future makes the
  // stamps visible to the other thread.
  for (std::uint64_t line = firstLine; line <= last && !m_bStopPeriodOfRecord.load(std::memory_order_relaxed);
       ++line) {
    const char* start = nullptr;
    // The indexing job holds the lock only to hand over a block.
    while (!table.TryGetLineStart(line - 1, start)) {
      if (line - 1 >= table.GetCount()) {
        break;
      }
    }
    std::int64_t ticks = 0;
    // A line that gives no valid stamp is left out, so the list can be shorter than the range of
    // lines.
    if (start != nullptr && ReadLineStamp(start, end, delimiter, reader, cells, ticks)) {
      stamps.Append(ticks);
    }
    // The clock is read only at every 1024th line, to keep its cost out of the loop.
    if ((line & 1023) == 0 && std::chrono::steady_clock::now() >= nextReport) {
      nextReport += kProgressInterval;
      if (progress) {
        progress(static_cast<int>(static_cast<double>(line) * 100.0 / static_cast<double>(lines)));
      }
    }
  }
  if (!m_bStopPeriodOfRecord && progress) {
    progress(100);
  }
}

void CPeriodOfRecordTask::Stop() {
  if (m_future.valid()) {
    m_bStopPeriodOfRecord = true;
    m_future.wait();
    m_future = {};
  }
  m_pTimeStats.reset();
}

CSmartSegment CPeriodOfRecordTask::GetPeriod() {
  // The report of 100 comes from inside the job, shortly before it returns; this wait covers that
  // gap.
  if (m_future.valid()) {
    m_future.wait();
    m_future = {};
  }
  if (m_pTimeStats == nullptr || m_pTimeStats->m_aStamps.empty()) {
    return CSmartSegment();
  }
  aeolyx_engine_lib::CRDCTimeStats& stats = m_pTimeStats->m_stats;
  stats.CalculateTimeStats();
  aeolyx_engine_lib::DetectTimeStampPhase(stats, m_pTimeStats->m_aStamps);
  if (stats.IsIrregular() || stats.GetMainTimeStep() == 0) {
    return CSmartSegment();
  }
  return stats.GetTimeGrid();
}

}  // namespace ui
