// The text import wizard on a ten-year ten-minute file (525,960 lines),
// each figure against its anchor in the same run: the wizard's first step
// shown against the timed scan alone; the background line indexing against
// a plain count of line ends over the same mapped text; the period-of-record
// job against reading the same stamps in a plain loop; one page of the line
// list scrolled. Qt's offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/scratch_files.h"
#include "bench/offscreen_application.h"
#include "engine/foundation/stamps/time_stamp_detection.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/import/timed_scan_results.h"
#include "ui/importwizard/dlg_file_import_wizard.h"
#include "ui/importwizard/import_line_model.h"
#include "ui/importwizard/import_line_table.h"
#include "ui/importwizard/period_of_record_task.h"

namespace {

using Clock = std::chrono::steady_clock;

// Writes one scratch file on first use and lets the four benchmarks at the end map it through
// OpenFile, with a receiver that drops status texts. The part under test is timed by hand and
// passed to SetIterationTime, while the anchors add up their own seconds and come out only as
// counters, so their cost stays out of the reported time. The line table is the shared step: the
// stamp job and the list model read from it, so StartIndexing and FinishIndexing come before them.
struct SQuiet : public callbacks::ICallbackReceiver {
  void SetStatusText(const std::string&, bool) override {}
  // A default-constructed id stands for no running thread, so it never equals the id of a caller.
  std::thread::id GetOwnerThreadId() const override { return {}; }
};

// Counts data rows: 3652.5 days of 144 rows. The header comes on top, which is why kLines + 1
// appears further down. 2010 to 2019 has 3,652 days or 525,888 rows, so the last 72 rows run into
// 2020-01-01, up to 11:50.
constexpr int kLines = 525960;

// Ten years of ten-minute rows from 2010: a stamp and four values.
const std::string& TenYearFile() {
  // The static runs the lambda once per process, and the stream is closed as the lambda returns,
  // so the file is complete on disk before a caller can map it.
  static const std::string path = [] {
    const std::string file = aeolyx_engine_lib::bench::ScratchFile("wizard.csv");
    // Binary mode keeps the written CR LF as it is; a text stream on Windows would turn it into CR
    // CR LF and upset the line counts.
    std::ofstream out(file, std::ios::binary);
    out << "Timestamp,WS80,WS60,WD78,T2\r\n";
    // A tick is 100 ns, so a minute is 600,000,000 ticks and a row step 6,000,000,000, beyond 32
    // bits.
    const std::int64_t minute = 60LL * 10000000;
    aeolyx_engine_lib::SDateTimeFields start;
    // Years count from 1900 and months from 0, hence 110 for 2010 and the additions when the row
    // is printed.
    start.tm_year = 110;
    start.tm_mon = 0;
    start.tm_mday = 1;
    const std::int64_t first = date_time_functions::CalendarFieldsToTicks(start).m_iTicks;
    char line[96];
    for (int i = 0; i < kLines; ++i) {
      const aeolyx_engine_lib::SDateTimeFields f(first + i * 10 * minute);
      std::snprintf(line, sizeof line, "%04d-%02d-%02d %02d:%02d,%.2f,%.2f,%d,%.1f\r\n", f.tm_year + 1900,
                    f.tm_mon + 1, f.tm_mday, f.tm_hour, f.tm_min, 5.0 + i % 7, 4.5 + i % 5, i % 360, 10.0 + i % 9);
      out << line;
    }
    return file;
  }();
  return path;
}

std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile> OpenFile() {
  return std::make_unique<aeolyx_engine_lib::CMemoryMappedImportFile>(TenYearFile(), true, std::make_shared<SQuiet>());
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The wizard shown over the file, its first step ready, against the timed
// scan alone.
void WizardFirstStepAgainstTimedScan(benchmark::State& state) {
  EnsureOffscreenApplication();
  aeolyx_engine_lib::CImportFileFormatHandler formats;
  double wizard = 0.0;
  double scan = 0.0;
  for (auto _ : state) {
    {
      // This mapping and its results live in their own block, so they are gone before the wizard's
      // file is opened. Opening is left out of both timed spans.
      auto file = OpenFile();
      aeolyx_engine_lib::CTimedScanResults results;
      results.SetCandidates("\t, |;");
      const auto start = Clock::now();
      file->TimedScan(results, -1);
      scan += Seconds(start);
    }
    aeolyx_engine_lib::CTextFileReadSettings settings;
    settings.m_sFilePath = TenYearFile();
    // File and results are declared outside the dialog's block and so outlive it; results goes in
    // empty.
    std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile> file = OpenFile();
    std::unique_ptr<aeolyx_engine_lib::CTimedScanResults> results;
    const auto start = Clock::now();
    {
      ui::CDlgFileImportWizard dialog(formats, settings, file, results);
      dialog.show();
      // Showing the dialog leaves work such as painting to the event loop; without this call the
      // figure would miss it. Construction is inside the span, hiding and destruction are not.
      QApplication::processEvents();
      const double shown = Seconds(start);
      state.SetIterationTime(shown);
      wizard += shown;
      dialog.hide();
    }
  }
  state.counters["wizard_ms"] = 1000.0 * wizard / static_cast<double>(state.iterations());
  state.counters["timed_scan_ms"] = 1000.0 * scan / static_cast<double>(state.iterations());
}

// The whole file's line starts on the pool against a plain count of the
// line ends over the same text.
void LineIndexingAgainstPlainCount(benchmark::State& state) {
  auto file = OpenFile();
  double indexing = 0.0;
  double plain = 0.0;
  double sameRule = 0.0;
  std::uint64_t lines = 0;
  for (auto _ : state) {
    {
      // The line ends by the list's own rule (CR, LF, CR LF), counted only.
      const auto start = Clock::now();
      std::uint64_t count = 0;
      for (const char* p = file->GetFirstChar(); p < file->GetEnd(); ++count) {
        p = ui::FindNextLineStart(p, file->GetEnd(), false);
      }
      sameRule += Seconds(start);
      benchmark::DoNotOptimize(count);
    }
    {
      const auto start = Clock::now();
      std::uint64_t count = 0;
      for (const char* p = file->GetFirstChar(); p < file->GetEnd();) {
        // Looks for LF alone, the cheapest count there is. Each row ends in CR LF, so it arrives
        // at 525,961 with the header; text after a last LF would not be counted.
        const void* found = std::memchr(p, '\n', static_cast<std::size_t>(file->GetEnd() - p));
        if (found == nullptr) {
          break;
        }
        ++count;
        p = static_cast<const char*>(found) + 1;
      }
      plain += Seconds(start);
      benchmark::DoNotOptimize(count);
    }
    ui::CImportLineTable table;
    file->MoveToLineAt(file->GetFirstChar());
    std::atomic<bool> finished{false};
    const auto start = Clock::now();
    // The callback holds a reference to the local flag, so FinishIndexing has to come before the
    // flag goes out of scope.
    table.StartIndexing(*file, kLines, [&finished](bool last) { finished = finished || last; });
    table.FinishIndexing();
    const double took = Seconds(start);
    state.SetIterationTime(took);
    indexing += took;
    lines = table.GetCount();
  }
  state.counters["lines"] = static_cast<double>(lines);
  // A ratio of summed times over the whole run, not a mean of ratios: 300 ms against 100 ms gives
  // 3.
  state.counters["ratio_to_plain_count"] = indexing / plain;
  state.counters["ratio_to_same_rule_count"] = indexing / sameRule;
}

date_time_parsing::CDateTimeConfiguration StampConfiguration() {
  date_time_parsing::SDateTimeParser parser;
  // The sample has the same layout as the stamps TenYearFile prints, so the two must change
  // together. The filter accepts only parsers that take date and time from one field.
  date_time_parsing::FindParserForAllSamples({"2010-01-01 00:00"}, parser, [](const auto& candidate) {
    return candidate.m_eType == date_time_parsing::EDateTimeParserType::DateTime;
  });
  date_time_parsing::CDateTimeConfiguration configuration;
  configuration[0].m_parser1 = parser;
  return configuration;
}

// The period-of-record job over every data line against the same stamps
// read in a plain loop.
void PeriodOfRecordAgainstPlainLoop(benchmark::State& state) {
  auto file = OpenFile();
  aeolyx_engine_lib::CTimedScanResults scan;
  ui::CImportLineTable table;
  file->MoveToLineAt(file->GetFirstChar());
  table.StartIndexing(*file, kLines + 1, {});
  table.FinishIndexing();
  const date_time_parsing::CDateTimeConfiguration configuration = StampConfiguration();
  double job = 0.0;
  double plain = 0.0;
  std::int64_t steps = 0;
  for (auto _ : state) {
    {
      const auto start = Clock::now();
      const date_time_parsing::CRowStampReader reader(configuration);
      std::vector<std::string_view> cells;
      std::vector<aeolyx_engine_lib::STimeStampEntry> stamps;
      stamps.reserve(table.GetCount());
      std::int64_t previous = 0;
      // Index 0 is the header, which has no stamp.
      for (std::uint64_t line = 1; line < table.GetCount(); ++line) {
        const char* at = nullptr;
        std::int64_t ticks = 0;
        if (table.TryGetLineStart(line, at) && ui::ReadLineStamp(at, file->GetEnd(), ',', reader, cells, ticks)) {
          // Ticks divided by 10 are microseconds: a ten-minute step gives 600,000,000. The first
          // entry is measured from zero. A line that fails to read leaves previous alone, so the
          // next step spans the gap.
          stamps.push_back({ticks, (ticks - previous) / 10});
          previous = ticks;
        }
      }
      plain += Seconds(start);
      benchmark::DoNotOptimize(stamps.data());
    }
    ui::CPeriodOfRecordTask task;
    std::atomic<bool> done{false};
    const auto start = Clock::now();
    task.Start(table, 2, table.GetCount(), file->GetEnd(), ',', configuration,
               [&done](int percent) { done = done || percent == 100; });
    while (!done) {
      std::this_thread::yield();
    }
    const double took = Seconds(start);
    state.SetIterationTime(took);
    job += took;
    steps = task.GetPeriod().GetNumberOfTimeSteps();
  }
  state.counters["period_steps"] = static_cast<double>(steps);
  state.counters["ratio_to_plain_loop"] = job / plain;
}

// One page (40 rows of six cells) of the list scrolled to a new place.
void ScrollOnePageOfTheLineList(benchmark::State& state) {
  auto file = OpenFile();
  ui::CImportLineTable table;
  file->MoveToLineAt(file->GetFirstChar());
  table.StartIndexing(*file, kLines + 1, {});
  table.FinishIndexing();
  ui::CImportLineModel model(table);
  // The model gets a bare pointer, so the file is declared first and destroyed last.
  model.SetFile(file.get());
  model.SetColumns(5, ',');
  model.SetRowCount(table.GetCount());
  std::uint64_t top = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    // The range is inclusive, 40 rows, and is announced before the cells are read, inside the
    // timed span.
    model.OnCacheHint(top, top + 39);
    for (int row = 0; row < 40; ++row) {
      for (int column = 0; column < 6; ++column) {
        benchmark::DoNotOptimize(model.data(model.index(static_cast<int>(top) + row, column)));
      }
    }
    state.SetIterationTime(Seconds(start));
    // Jumps 39,880 rows, so successive pages lie far apart: the 13th jump reaches 518,440 and the
    // 14th wraps to 32,400. The modulus keeps top + 39 within the rows, and no page comes twice in
    // 200 iterations.
    top = (top + 40 * 997) % (kLines - 40);
  }
}

}  // namespace

// Manual time makes the SetIterationTime call in every iteration mandatory for these functions.
BENCHMARK(WizardFirstStepAgainstTimedScan)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(LineIndexingAgainstPlainCount)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK(PeriodOfRecordAgainstPlainLoop)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(ScrollOnePageOfTheLineList)->Unit(benchmark::kMicrosecond)->Iterations(200)->UseManualTime();
