#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/number_text.h"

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

// Ten years of 10-minute wind speeds as a column holds them: two decimals,
// 0 to 30 m/s, with a few values above 1000 that need grouping.
std::vector<float> SpeedColumn() {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> hundredths(0, 3000);
  std::vector<float> values(525'960);
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = static_cast<float>(hundredths(random)) / 100.0f * (i % 97 == 0 ? 100.0f : 1.0f);
  }
  return values;
}

// The plots' and tables' form: at most 4 significant digits, grouped.
void FloatToStringColumn(benchmark::State& state) {
  const std::vector<float> values = SpeedColumn();
  for (auto _ : state) {
    std::size_t length = 0;
    for (float v : values) {
      length += utilities::FloatToString(v, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 4, true).size();
    }
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(FloatToStringColumn)->Unit(benchmark::kMillisecond);

// The anchor: the same values as texts of two decimals by std::to_chars.
void ToCharsColumn(benchmark::State& state) {
  const std::vector<float> values = SpeedColumn();
  for (auto _ : state) {
    std::size_t length = 0;
    char buffer[64];
    for (float v : values) {
      const auto result =
          std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(v), std::chars_format::fixed, 2);
      length += std::string(buffer, result.ptr).size();
    }
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(ToCharsColumn)->Unit(benchmark::kMillisecond);

}  // namespace
