#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/modifications/data_frame_test_helpers.h"

namespace {

using namespace aeolyx_engine_lib;

using testing::AddColumn;
using testing::kTenMinutes;

// 500 columns: at each of 50 heights two anemometers with booms (mean, SD
// and maximum each), a vane, a thermometer, a barometer and a quality
// column.
void BuildMast(CDataFrame& frame) {
  testing::SetGrid(frame, "2020-01-01T00:00Z", kTenMinutes, 1000);
  for (int level = 0; level < 50; ++level) {
    const float height = 10.0f + 2.0f * static_cast<float>(level);
    const std::string at = std::to_string(level);
    for (const float boom : {90.0f, 270.0f}) {
      const std::string id = "WS" + at + (boom < 180.0f ? "E" : "W");
      CDataColumn& mean = AddColumn(frame, id, 3, 1, height);
      CCalibrationEvent event;
      event.m_fBoomOrientation = boom;
      mean.m_calibrationEvents.GetEvents()[frame.GetReferenceDate().GetTicks()] = event;
      for (const auto& [suffix, subtype] : {std::pair{"_SD", 2}, std::pair{"_Max", 4}}) {
        CDataColumn& statistic = AddColumn(frame, id + suffix, 3, subtype, height);
        mean.m_aLinks.push_back({statistic.m_idColumn, 2});
        statistic.m_aLinks.push_back({mean.m_idColumn, CDataColumn::LINK_TO_MEAN});
      }
    }
    AddColumn(frame, "WD" + at, 5, 1, height);
    AddColumn(frame, "T" + at, 6, 1, height);
    AddColumn(frame, "P" + at, 7, 1, height);
    CDataColumn& quality = AddColumn(frame, "Q" + at, 1, 1, height);
    quality.m_aLinks.push_back({"WS" + at + "E", 4});
  }
}

void BM_NamingAndConsistencyOf500Columns(benchmark::State& state) {
  CDataFrame frame;
  BuildMast(frame);
  for (auto _ : state) {
    frame.UpdateAutomaticColumnNames();
    benchmark::DoNotOptimize(frame.IsConsistent());
  }
  state.counters["columns"] = static_cast<double>(frame.m_apColumns.size());
}
BENCHMARK(BM_NamingAndConsistencyOf500Columns)->Unit(benchmark::kMillisecond);

void BM_UniqueColumnIDIn500Columns(benchmark::State& state) {
  CDataFrame frame;
  BuildMast(frame);
  for (auto _ : state) {
    benchmark::DoNotOptimize(frame.MakeUniqueColumnID("WS0E"));
  }
}
BENCHMARK(BM_UniqueColumnIDIn500Columns)->Unit(benchmark::kMicrosecond);

}  // namespace
