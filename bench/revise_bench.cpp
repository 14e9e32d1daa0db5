// Revising a year of ten-minute data of 35 columns, each against the plain
// loop over the same arrays that it must stay close to: scale and offset
// by sector and bin (16 x 10 pairs), moving a segment of every column by
// 100 steps, clearing 100 segments of every column.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_grid.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kSteps = 525960;
constexpr int kColumns = 35;
constexpr std::size_t kSectors = 16;
constexpr std::size_t kBins = 10;

// 35 speed columns, a direction column turning through every sector and a
// column whose values fall into every bin (0 to 10 in steps of 0.1).
CDataFrame& Frame() {
  static CDataFrame* frame = [] {
    auto* built = new CDataFrame();
    testing::SetGrid(*built, "2020-01-01T00:00Z", testing::kTenMinutes, kSteps);
    for (int i = 0; i < kColumns; ++i) {
      CDataColumn& column = testing::AddColumn(*built, "WS" + std::to_string(i), 3, 1, 10.0f + static_cast<float>(i));
      std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
      for (std::uint64_t step = 0; step < kSteps; ++step) {
        values[step] = static_cast<float>(step % 250) * 0.1f;
      }
    }
    std::vector<float>& directions = testing::AddColumn(*built, "WD", 5, 1, 10.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& bins = testing::AddColumn(*built, "Bin", 0, 1).GetValuesForWriting(TestWriteKey());
    for (std::uint64_t step = 0; step < kSteps; ++step) {
      directions[step] = static_cast<float>((step * 37) % 3600) * 0.1f;
      bins[step] = static_cast<float>((step * 7) % 100) * 0.1f;
    }
    return built;
  }();
  return *frame;
}

std::vector<std::string> SpeedIDs() {
  std::vector<std::string> ids;
  for (int i = 0; i < kColumns; ++i) {
    ids.push_back("WS" + std::to_string(i));
  }
  return ids;
}

std::vector<float> BinEdges() {
  std::vector<float> edges;
  for (std::size_t i = 0; i <= kBins; ++i) {
    edges.push_back(static_cast<float>(i));
  }
  return edges;
}

// Pairs that are never identities and keep the values in range however
// often they are applied: a scale just above 1 and an offset pulling back.
SScaleOffset PairOf(std::size_t sector, std::size_t bin) {
  return {1.001f + 0.0001f * static_cast<float>(sector), -0.001f * static_cast<float>(bin + 1)};
}

void BM_ScaleAndOffsetBySectorAndBin(benchmark::State& state) {
  CDataFrame& frame = Frame();
  CModSettingsApplyScaleAndOffset settings;
  settings.m_iVariationMode = CModSettingsApplyScaleAndOffset::BY_SECTOR_AND_BIN;
  settings.m_asColumnIDs = SpeedIDs();
  settings.m_idDirectionColumn = "WD";
  settings.m_idBinColumn = "Bin";
  settings.m_afBinEdges = BinEdges();
  settings.m_aaByBinAndSector.assign(kBins, std::vector<SScaleOffset>(kSectors));
  for (std::size_t b = 0; b < kBins; ++b) {
    for (std::size_t s = 0; s < kSectors; ++s) {
      settings.m_aaByBinAndSector[b][s] = PairOf(s, b);
    }
  }
  for (auto _ : state) {
    CModResultsBeforeAndAfter results;
    benchmark::DoNotOptimize(settings.ApplyToDataFrame(frame, results));
  }
}
BENCHMARK(BM_ScaleAndOffsetBySectorAndBin)->Unit(benchmark::kMillisecond);

// The anchor: each step's sector and bin picked from the two columns and
// its pair written into every column.
void BM_ScaleAndOffsetPlainLoop(benchmark::State& state) {
  CDataFrame& frame = Frame();
  const std::vector<float>& directions = frame.FindColumnByID("WD")->GetValues();
  const std::vector<float>& bins = frame.FindColumnByID("Bin")->GetValues();
  std::vector<std::vector<float>*> columns;
  for (const std::string& id : SpeedIDs()) {
    columns.push_back(&frame.FindColumnByID(id)->GetValuesForWriting(TestWriteKey()));
  }
  std::vector<SScaleOffset> pairs(kSectors * kBins);
  for (std::size_t b = 0; b < kBins; ++b) {
    for (std::size_t s = 0; s < kSectors; ++s) {
      pairs[b * kSectors + s] = PairOf(s, b);
    }
  }
  const float width = 360.0f / static_cast<float>(kSectors);
  for (auto _ : state) {
    for (std::uint64_t step = 0; step < kSteps; ++step) {
      const auto sector = static_cast<std::size_t>(std::fmod(directions[step] + width / 2.0f, 360.0f) / width);
      const auto bin = std::min(static_cast<std::size_t>(bins[step]), kBins - 1);
      const SScaleOffset& pair = pairs[bin * kSectors + sector];
      for (std::vector<float>* values : columns) {
        float& value = (*values)[step];
        if (value != MissingValue) {
          value = value * pair.m_fScale + pair.m_fOffset;
        }
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScaleAndOffsetPlainLoop)->Unit(benchmark::kMillisecond);

// Steps 1000 to N - 1001 of every speed column, 100 steps later and back.
void BM_MoveSegmentOfEveryColumn(benchmark::State& state) {
  CDataFrame& frame = Frame();
  const CDateRange range(date_time_functions::AddTicks(frame.GetReferenceDate(), 1000 * testing::kTenMinutes * 10),
                         date_time_functions::AddTicks(frame.GetReferenceDate(),
                                                       static_cast<std::int64_t>(kSteps - 1000) * testing::kTenMinutes * 10));
  std::int64_t steps = 100;
  for (auto _ : state) {
    CDataFrameChangerComplete changer(frame);
    for (const std::string& id : SpeedIDs()) {
      changer.GetColumn(id)->ShiftValues(range, steps);
    }
    changer.m_bValuesChangedOnFinish = true;
    steps = -steps;
  }
}
BENCHMARK(BM_MoveSegmentOfEveryColumn)->Unit(benchmark::kMillisecond);

// The anchor: std::copy of the same values of every column.
void BM_MoveSegmentStdCopy(benchmark::State& state) {
  CDataFrame& frame = Frame();
  std::vector<std::vector<float>*> columns;
  for (const std::string& id : SpeedIDs()) {
    columns.push_back(&frame.FindColumnByID(id)->GetValuesForWriting(TestWriteKey()));
  }
  bool later = true;
  for (auto _ : state) {
    for (std::vector<float>* values : columns) {
      const auto first = values->begin() + 1000;
      const auto last = values->end() - 1000;
      if (later) {
        std::copy_backward(first, last, last + 100);
      } else {
        std::copy(first, last, first - 100);
      }
    }
    later = !later;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MoveSegmentStdCopy)->Unit(benchmark::kMillisecond);

// 100 segments of 1000 steps spread over the year, inside the frame.
std::vector<CSegment> DeletedSegments() {
  std::vector<CSegment> segments;
  for (std::int64_t i = 0; i < 100; ++i) {
    const std::int64_t first = 2000 + i * 5000;
    segments.emplace_back(first, first + 999);
  }
  return segments;
}

void BM_DeleteDataInSegments(benchmark::State& state) {
  CDataFrame& frame = Frame();
  CSegmentChain chain(frame);
  for (const CSegment& segment : DeletedSegments()) {
    chain.Or(CSegmentChain(frame, segment));
  }
  const std::vector<std::string> ids = SpeedIDs();
  for (auto _ : state) {
    CDataFrameChangerComplete changer(frame);
    benchmark::DoNotOptimize(changer.DeleteDataInSegments(ids, chain));
  }
}
BENCHMARK(BM_DeleteDataInSegments)->Unit(benchmark::kMillisecond);

// The anchor: the missing value filled into the same steps.
void BM_DeleteDataPlainFill(benchmark::State& state) {
  CDataFrame& frame = Frame();
  std::vector<std::vector<float>*> columns;
  for (const std::string& id : SpeedIDs()) {
    columns.push_back(&frame.FindColumnByID(id)->GetValuesForWriting(TestWriteKey()));
  }
  const std::vector<CSegment> segments = DeletedSegments();
  for (auto _ : state) {
    for (std::vector<float>* values : columns) {
      for (const CSegment& segment : segments) {
        std::fill(values->begin() + segment.m_iFirst, values->begin() + segment.m_iLast + 1, MissingValue);
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DeleteDataPlainFill)->Unit(benchmark::kMillisecond);

}  // namespace
