// The conversion of a Wind Iris file of ten years of 10-minute data at 10
// distances from its long form (one line per time stamp and distance) to
// the wide form, against the anchor: writing the same wide text with a
// plain loop from the values as they are generated.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/foundation/files/file_functions.h"
#include "engine/io/import/formats/remote/wind_iris_format.h"

namespace {

using namespace aeolyx_engine_lib;

// 3653 days are the ten years 2015 to 2024 with their three leap days, so there are 526,032 time
// stamps and, at ten distances, 5,260,320 long-form lines.
constexpr std::int64_t kTimeStamps = 6 * 24 * 3653;
constexpr int kDistances = 10;

const file_functions::CTemporaryFolder& Folder() {
  static const file_functions::CTemporaryFolder folder("aeolyte_wind_iris_bench_");
  return folder;
}

// The time stamp of step `n` from 2015-01-01 00:10.
std::string Stamp(std::int64_t n) {
  using namespace std::chrono;
  // Step 0 is 00:10 and step 143 is 00:00 of the next day; the last step falls on 2025-01-01
  // 00:00.
  const sys_seconds when = sys_days(year(2015) / January / 1) + minutes(10 * (n + 1));
  // Rounding down to the day leaves a remainder from 0 up to but not including 24 hours, which
  // hh_mm_ss splits into the clock time.
  const sys_days day = floor<days>(when);
  const year_month_day date(day);
  const auto time = hh_mm_ss<seconds>(when - day);
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02u-%02u %02d:%02d:00", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()));
  return text.data();
}

// The quantities at one time stamp and distance: speed, direction and
// availability, each after a separator.
int Quantities(std::int64_t n, int distance, char separator, char* text, std::size_t size) {
  // Values depend only on the step and distance, so the long file and the anchor hold the same
  // numbers. Speed stays within 0.00 to 19.99, direction within 0.0 to 359.9 and availability
  // within 94 to 100. Step 0 at 50 with ';' gives ";0.50;5.0;99". The longest text is 16
  // characters, so the callers' 64-byte buffers never truncate it and the returned length is the
  // length written.
  return std::snprintf(text, size, "%c%.2f%c%.1f%c%d", separator, static_cast<double>((n * 7 + distance) % 2000) / 100.0,
                       separator, static_cast<double>((n * 13 + distance) % 3600) / 10.0, separator,
                       100 - static_cast<int>((n + distance) % 7));
}

int Distance(int index) { return 50 + 25 * index; }

// The long-form input, written once.
const std::string& LongFile() {
  // The stream closes when the lambda returns, so the text is flushed to disk before a caller gets
  // the path.
  static const std::string path = [] {
    const std::string file = Folder().GetPath() + "lidar.csv";
    std::ofstream output(file, std::ios::binary);
    output << "Date and Time;Distance;HWS hub;Direction;Availability\n";
    std::array<char, 64> text{};
    for (std::int64_t n = 0; n < kTimeStamps; ++n) {
      const std::string stamp = Stamp(n);
      for (int d = 0; d < kDistances; ++d) {
        const int length = Quantities(n, Distance(d), ';', text.data(), text.size());
        output << stamp << ';' << Distance(d) << std::string_view(text.data(), static_cast<std::size_t>(length))
               << '\n';
      }
    }
    return file;
  }();
  return path;
}

void BM_WindIrisConversion(benchmark::State& state) {
  // Fetched before the loop, so generating the input stays outside the timing.
  const std::string& input = LongFile();
  const std::string output = Folder().GetPath() + "wide.txt";
  for (auto _ : state) {
    SWindIrisConversion found;
    if (ConvertWindIrisFile(input, output, found) != 3) {
      state.SkipWithError("conversion failed");
    }
    benchmark::DoNotOptimize(found.m_nTimeStamps);
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(output)) / (1024.0 * 1024.0);
  std::filesystem::remove(output);
}

void BM_PlainWideWriteAnchor(benchmark::State& state) {
  const std::string output = Folder().GetPath() + "anchor.txt";
  for (auto _ : state) {
    // Opening truncates the previous iteration's file, and the stream closes at the end of each
    // iteration, so the final flush is timed and the size read below is that of one complete file.
    std::ofstream file(output, std::ios::binary);
    file << "WindIris data file - converted by Aeolyte\n\nDate/Time";
    // Quantities vary fastest within a distance, the order in which the rows below are written.
    for (int d = 0; d < kDistances; ++d) {
      for (const char* quantity : {"HWS hub", "Direction", "Availability"}) {
        file << '\t' << quantity << ' ' << Distance(d) << 'm';
      }
    }
    file << '\n';
    std::array<char, 64> text{};
    for (std::int64_t n = 0; n < kTimeStamps; ++n) {
      file << Stamp(n);
      for (int d = 0; d < kDistances; ++d) {
        const int length = Quantities(n, Distance(d), '\t', text.data(), text.size());
        file.write(text.data(), length);
      }
      file << '\n';
    }
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(output)) / (1024.0 * 1024.0);
  std::filesystem::remove(output);
}

BENCHMARK(BM_WindIrisConversion)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainWideWriteAnchor)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
