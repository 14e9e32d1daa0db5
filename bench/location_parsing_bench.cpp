// Reading site locations: whole locations by the pair rule against the two
// single-coordinate readings of the same texts' halves, and a text far
// longer than any header holds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/vocabulary/site/coordinate_grammar.h"
#include "engine/vocabulary/site/location.h"

namespace {

using aeolyx_engine_lib::CLocation;

constexpr int kTexts = 100'000;

struct SHeaderTexts {
  std::vector<std::string> m_asLatitudes;
  std::vector<std::string> m_asLongitudes;
  std::vector<std::string> m_asLocations;
};

// "45.1234 N" and "7.5678 W", and the two joined by a blank.
const SHeaderTexts& HeaderTexts() {
  static const SHeaderTexts texts = [] {
    SHeaderTexts t;
    for (int i = 0; i < kTexts; ++i) {
      const std::string latitude =
          std::to_string(i % 90) + "." + std::to_string(1000 + i % 9000) + (i % 2 == 0 ? " N" : " S");
      const std::string longitude =
          std::to_string(i % 180) + "." + std::to_string(1000 + (i * 7) % 9000) + (i % 3 == 0 ? " W" : " E");
      t.m_asLatitudes.push_back(latitude);
      t.m_asLongitudes.push_back(longitude);
      t.m_asLocations.push_back(latitude + " " + longitude);
    }
    return t;
  }();
  return texts;
}

void ParseWholeLocations(benchmark::State& state) {
  const SHeaderTexts& texts = HeaderTexts();
  for (auto _ : state) {
    int found = 0;
    for (const std::string& text : texts.m_asLocations) {
      found += aeolyx_engine_lib::ReadCoordinatePairText(text) ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(ParseWholeLocations)->Unit(benchmark::kMillisecond);

// The anchor: the latitude and longitude halves read one by one.
void ParseLatitudeAndLongitudeHalves(benchmark::State& state) {
  const SHeaderTexts& texts = HeaderTexts();
  for (auto _ : state) {
    int found = 0;
    for (int i = 0; i < kTexts; ++i) {
      CLocation location;
      found += location.ParseLatitude(texts.m_asLatitudes[static_cast<std::size_t>(i)]) ? 1 : 0;
      found += location.ParseLongitude(texts.m_asLongitudes[static_cast<std::size_t>(i)]) ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(ParseLatitudeAndLongitudeHalves)->Unit(benchmark::kMillisecond);

// 100,000 characters, the position at their end: refused within the bound.
void ParseHundredThousandCharacterText(benchmark::State& state) {
  const std::string text = std::string(100'000 - 20, '7') + " 45.5N 7.25E";
  for (auto _ : state) {
    benchmark::DoNotOptimize(aeolyx_engine_lib::ReadCoordinatePairText(text));
  }
}
BENCHMARK(ParseHundredThousandCharacterText)->Unit(benchmark::kMillisecond);

}  // namespace
