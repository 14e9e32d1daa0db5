#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/stamps/time_stamp_detection.h"

namespace {

using aeolyx_engine_lib::SDateTime;
using date_time_parsing::CDateTimeConfiguration;
using date_time_parsing::EDateTimeParserType;

// One-cell rows "2021-03-04 10:20:00", ten minutes apart.
std::vector<std::vector<std::string>> StampRows(std::int64_t count) {
  std::vector<std::vector<std::string>> rows;
  rows.reserve(static_cast<std::size_t>(count));
  const SDateTime start = date_time_functions::ParseISO8601DateTime("2021-03-04T10:20");
  for (std::int64_t i = 0; i < count; ++i) {
    const SDateTime stamp = SDateTime::FromTicks(start.GetTicks() + i * 6'000'000'000);
    rows.push_back({date_time_functions::FormatDateTime(stamp, 1, 5, ' ', false, false)});
  }
  return rows;
}

// The configuration that detection finds from the first ten rows.
CDateTimeConfiguration DetectedConfiguration(const std::vector<std::vector<std::string>>& rows) {
  date_time_parsing::SampleTexts samples;
  for (std::size_t i = 0; i < 10; ++i) {
    samples.push_back(rows[i][0]);
  }
  CDateTimeConfiguration configuration;
  date_time_parsing::FindDualParserForAllSamples(samples, configuration[0]);
  return configuration;
}

void ParseRows(benchmark::State& state, const CDateTimeConfiguration& configuration,
               const std::vector<std::vector<std::string>>& rows) {
  aeolyx_engine_lib::SDateTimeFields fields;
  EDateTimeParserType failed = EDateTimeParserType::None;
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (const std::vector<std::string>& row : rows) {
      if (date_time_parsing::ParseRowWithConfiguration(row, configuration, fields, failed)) {
        sum += date_time_functions::GetDateTime(fields).GetTicks();
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows.size()));
}

// A million rows with the detected parser (a table pattern, compiled once).
void ParseStampRowsWithDetectedParser(benchmark::State& state) {
  const auto rows = StampRows(1'000'000);
  ParseRows(state, DetectedConfiguration(rows), rows);
}
BENCHMARK(ParseStampRowsWithDetectedParser)->Unit(benchmark::kMillisecond);

// The same pattern through std::regex, as for an expression that is not in
// the tables (a non-capturing prefix keeps it out of the compiled set).
void ParseStampRowsWithStandardRegex(benchmark::State& state) {
  const auto rows = StampRows(100'000);
  CDateTimeConfiguration configuration = DetectedConfiguration(rows);
  configuration[0].m_parser1.m_sRegex = "(?:)" + configuration[0].m_parser1.m_sRegex;
  ParseRows(state, configuration, rows);
}
BENCHMARK(ParseStampRowsWithStandardRegex)->Unit(benchmark::kMillisecond);

// Detection over ten samples, as the importer runs it per candidate column.
void DetectDualParser(benchmark::State& state) {
  const auto rows = StampRows(10);
  for (auto _ : state) {
    benchmark::DoNotOptimize(DetectedConfiguration(rows));
  }
}
BENCHMARK(DetectDualParser)->Unit(benchmark::kMicrosecond);

}  // namespace
