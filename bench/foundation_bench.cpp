/*
 * Times utilities::ToLowerCase on plain ASCII strings (argument 0) and on strings holding a
 * two-byte UTF-8 letter (argument 1).
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/foundation/texts/string_utilities.h"

namespace {

// 1,000,000 identifiers of 20 bytes each, lower-cased through the case table.
std::vector<std::string> Identifiers(bool withAccents) {
  std::vector<std::string> ids;
  ids.reserve(1'000'000);
  for (int i = 0; i < 1'000'000; ++i) {
    std::string id = withAccents ? "Wind\xC3\x84SpeedAvg_" : "WindSpeed80mAvg_";
    std::string digits = std::to_string(1000 + i % 9000);
    id += digits;
    // The prefixes have 16 and 15 bytes and the number always four digits, so only the accented
    // form needs one X.
    id.resize(20, 'X');
    ids.push_back(std::move(id));
  }
  return ids;
}

void LowerCaseMillionIdentifiers(benchmark::State& state) {
  const std::vector<std::string> source = Identifiers(state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    // A new copy each time, since the call changes the strings in place.
    std::vector<std::string> ids = source;
    state.ResumeTiming();
    for (std::string& id : ids) {
      utilities::ToLowerCase(id);
    }
    benchmark::DoNotOptimize(ids.data());
  }
}
BENCHMARK(LowerCaseMillionIdentifiers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
