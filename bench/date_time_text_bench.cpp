/*
 * Times three text conversions over 100,000 items per iteration: stamps to ISO 8601 text, that
 * text back to stamps, and month names in dates. Inputs are built before each timing loop, so only
 * the conversions and the loop around them count.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/month_names.h"

namespace {

using aeolyx_engine_lib::SDateTime;

// 100,000 ten-minute time stamps from 2015-03-01 at UTC+01:00.
std::vector<SDateTime> TenMinuteStamps() {
  const SDateTime start = date_time_functions::ParseISO8601DateTime("2015-03-01T00:00+01:00");
  std::vector<SDateTime> stamps;
  stamps.reserve(100'000);
  for (std::int64_t i = 0; i < 100'000; ++i) {
    // Ten minutes is 600 s, so the step of 6,000,000,000 makes a tick 100 ns; the 60 is the +01:00
    // offset in minutes.
    stamps.push_back(SDateTime::FromTicks(start.GetTicks() + i * 6'000'000'000, 60));
  }
  return stamps;
}

void FormatISOTexts(benchmark::State& state) {
  const std::vector<SDateTime> stamps = TenMinuteStamps();
  for (auto _ : state) {
    for (const SDateTime& v : stamps) {
      benchmark::DoNotOptimize(date_time_functions::FormatISO8601DateTime(v));
    }
  }
}
BENCHMARK(FormatISOTexts)->Unit(benchmark::kMillisecond);

void ParseISOTexts(benchmark::State& state) {
  std::vector<std::string> texts;
  // The parser reads the formatter's own output, so a change of format there also changes what is
  // measured here.
  for (const SDateTime& v : TenMinuteStamps()) {
    texts.push_back(date_time_functions::FormatISO8601DateTime(v));
  }
  for (auto _ : state) {
    for (const std::string& text : texts) {
      benchmark::DoNotOptimize(date_time_functions::ParseISO8601DateTime(text));
    }
  }
}
BENCHMARK(ParseISOTexts)->Unit(benchmark::kMillisecond);

void ReplaceMonthNames(benchmark::State& state) {
  std::vector<std::string> texts;
  for (int i = 0; i < 100'000; ++i) {
    // Days run 1 to 28, full and short names alternating: i = 0 gives "1-November-2015 10:00", i =
    // 1 "2-Dec-2015 10:00".
    texts.push_back(std::to_string(1 + i % 28) + "-" + (i % 2 == 0 ? "November" : "Dec") + "-2015 10:00");
  }
  for (auto _ : state) {
    for (const std::string& source : texts) {
      // A fresh copy keeps the source intact for later iterations; its cost is timed too.
      std::string text = source;
      benchmark::DoNotOptimize(date_time_functions::ReplaceMonthName(text));
    }
  }
}
BENCHMARK(ReplaceMonthNames)->Unit(benchmark::kMillisecond);

}  // namespace
