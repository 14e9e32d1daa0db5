#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/foundation/number_text.h"

namespace {

// A million fields as data files hold them: mostly plain decimals, some
// integers, exponents, grouped numbers and missing-value markers.
std::vector<std::string> Fields(bool european) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> value(-50.0, 1500.0);
  std::uniform_int_distribution<int> kind(0, 19);
  std::vector<std::string> fields;
  fields.reserve(1'000'000);
  char buffer[32];
  for (int i = 0; i < 1'000'000; ++i) {
    const int k = kind(random);
    const double v = value(random);
    if (k == 0) {
      snprintf(buffer, sizeof buffer, "-999999");
    } else if (k == 1) {
      snprintf(buffer, sizeof buffer, "%.3e", v);
    } else if (k == 2) {
      snprintf(buffer, sizeof buffer, "%d", static_cast<int>(v));
    } else if (k == 3 && v >= 1000.0) {
      snprintf(buffer, sizeof buffer, "1,%03d.%02d", static_cast<int>(v) - 1000, i % 100);
    } else {
      snprintf(buffer, sizeof buffer, "%.2f", v);
    }
    std::string field = buffer;
    if (european) {
      for (char& c : field) {
        c = c == '.' ? ',' : c == ',' ? '.' : c;
      }
    }
    fields.push_back(field);
  }
  return fields;
}

// Ten passes over the million fields: ten million conversions per iteration.
void StringToDoubleTenMillionFields(benchmark::State& state) {
  const bool european = state.range(0) != 0;
  const std::vector<std::string> fields = Fields(european);
  for (auto _ : state) {
    double sum = 0.0;
    for (int pass = 0; pass < 10; ++pass) {
      for (const std::string& field : fields) {
        sum += utilities::StringToDouble(field, european, -999999.0);
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 10 * static_cast<std::int64_t>(fields.size()));
}
BENCHMARK(StringToDoubleTenMillionFields)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
