/*
 * Times how long the steps of a ten-year frame that pass a filter take to be gathered into a
 * segment chain, once with the frame's cache left in place and once with it cleared before each
 * call. Both benchmarks share one mast, built by whichever asks for it first, and both do so ahead
 * of their timed loop, so building the data is not measured.
 */
#include <benchmark/benchmark.h>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"

namespace {

using namespace aeolyx_engine_lib;

// Ten years of 10-minute steps.
constexpr std::uint64_t kSteps = 526'000;

// A mast with speed, direction and temperature, icing flagged on the speed
// every few days, and a filter with its flags, two data conditions and one
// direction sector; built once.
struct SMast {
  SMast() {
    CDataFrame& frame = *testing::AddDataset(m_workbook, "Mast", "2010-01-01T00:00Z", kSteps).m_pDataFrame;
    m_pFrame = &frame;
    CFlag icing;
    icing.m_sFlagID = "Icing";
    icing.m_bIncludeInCalculations = false;
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(icing);
    CDataColumn& speed = testing::AddColumn(frame, "WS", 3, 1);
    CDataColumn& direction = testing::AddColumn(frame, "WD", 5, 1);
    CDataColumn& temperature = testing::AddColumn(frame, "T", 6, 1);
    for (std::uint64_t i = 0; i < kSteps; ++i) {
      // Speeds repeat every 250 steps from 0 to 24.9, so the 3.0 limit below cuts about the first
      // 30 steps of each cycle; every 97th step, step 0 included, is missing.
      speed.GetValuesForWriting(TestWriteKey())[i] = i % 97 == 0 ? MissingValue : static_cast<float>(i % 250) * 0.1f;
      direction.GetValuesForWriting(TestWriteKey())[i] = static_cast<float>((i * 37) % 3600) * 0.1f;
      // The cast to signed comes before the subtraction: i is unsigned, and a remainder of 20 less
      // 100 would wrap to a huge number instead of giving -8.0.
      temperature.GetValuesForWriting(TestWriteKey())[i] = static_cast<float>(static_cast<std::int64_t>(i % 400) - 100) * 0.1f;
    }
    CSegmentChain icingSteps(frame);
    // Segments include their last step, so each covers 51 steps, one every 100 hours; the loop
    // condition keeps that last step inside the frame.
    for (std::int64_t start = 0; start + 50 < static_cast<std::int64_t>(kSteps); start += 600) {
      icingSteps.AppendSegment(CSegment(start, start + 50));
    }
    speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", icingSteps);
    m_filter = CFilterCriteria(frame);
    // The keys must repeat the dataset and column names given above.
    m_filter.AddDataCriterionAtLeast(TriKey("Mast", "", "WS"), 3.0f);
    m_filter.AddDataCriterionAtLeast(TriKey("Mast", "", "T"), 0.0f);
    CFilterCriterionDirectionSector sector;
    sector.m_kDirectionColumn = TriKey("Mast", "", "WD");
    sector.m_nSectors = 12;
    sector.m_iSector = 3;
    m_filter.m_sectorCriteria.m_aSectors.push_back(sector);
  }
  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CFilterCriteria m_filter;
};

SMast& Mast() {
  static SMast* mast = new SMast();
  return *mast;
}

// Repeated analyses: the columns' cached chains are reused.
void FilterWithConditions(benchmark::State& state) {
  SMast& mast = Mast();
  for (auto _ : state) {
    const CSegmentChain chain = GetFilteredSegmentChain(*mast.m_pFrame, {"WS"}, mast.m_filter);
    benchmark::DoNotOptimize(chain.GetNumberOfTimeSteps());
  }
  state.counters["kept"] = static_cast<double>(
      GetFilteredSegmentChain(*mast.m_pFrame, {"WS"}, mast.m_filter).GetNumberOfTimeSteps());
}
BENCHMARK(FilterWithConditions)->Unit(benchmark::kMillisecond);

// The first analysis after a change: the flag and value chains are built.
void FilterWithConditionsColdCache(benchmark::State& state) {
  SMast& mast = Mast();
  for (auto _ : state) {
    // Clearing inside the loop counts towards the measured time.
    mast.m_pFrame->ClearCache(1);
    const CSegmentChain chain = GetFilteredSegmentChain(*mast.m_pFrame, {"WS"}, mast.m_filter);
    benchmark::DoNotOptimize(chain.GetNumberOfTimeSteps());
  }
}
BENCHMARK(FilterWithConditionsColdCache)->Unit(benchmark::kMillisecond);

}  // namespace
