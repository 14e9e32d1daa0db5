#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/foundation/date_time_text.h"
#include "engine/modifications/data_frame.h"
#include "engine/timeseries/data_column.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::int64_t kTenMinutes = 600'000'000;

CDataColumn& Add(CDataFrame& frame, const std::string& id, std::int32_t type, std::int32_t subtype, float height) {
  auto column = std::make_unique<CDataColumn>();
  column->m_idColumn = id;
  column->m_iType = type;
  column->m_iSubtype = subtype;
  column->SetNumericProperty(CDataColumn::HEIGHT, height);
  column->m_afValues.assign(frame.m_nTimeSteps, 5.0f);
  column->m_pDataFrame = &frame;
  frame.m_apColumns.push_back(std::move(column));
  return *frame.m_apColumns.back();
}

// 500 columns: at each of 50 heights two anemometers with booms (mean, SD
// and maximum each), a vane, a thermometer, a barometer and a quality
// column.
void BuildMast(CDataFrame& frame) {
  frame.SetTimeContext(CTimeContext(date_time_functions::ParseISO8601DateTime("2020-01-01T00:00Z"), kTenMinutes));
  frame.m_nTimeSteps = 1000;
  for (int level = 0; level < 50; ++level) {
    const float height = 10.0f + 2.0f * static_cast<float>(level);
    const std::string at = std::to_string(level);
    for (const float boom : {90.0f, 270.0f}) {
      const std::string id = "WS" + at + (boom < 180.0f ? "E" : "W");
      CDataColumn& mean = Add(frame, id, 3, 1, height);
      CCalibrationEvent event;
      event.m_fBoomOrientation = boom;
      mean.m_calibrationEvents.GetEvents()[frame.GetReferenceDate().GetTicks()] = event;
      for (const auto& [suffix, subtype] : {std::pair{"_SD", 2}, std::pair{"_Max", 4}}) {
        CDataColumn& statistic = Add(frame, id + suffix, 3, subtype, height);
        mean.m_aLinks.push_back({statistic.m_idColumn, 2});
        statistic.m_aLinks.push_back({mean.m_idColumn, CDataColumn::LINK_TO_MEAN});
      }
    }
    Add(frame, "WD" + at, 5, 1, height);
    Add(frame, "T" + at, 6, 1, height);
    Add(frame, "P" + at, 7, 1, height);
    CDataColumn& quality = Add(frame, "Q" + at, 1, 1, height);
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
