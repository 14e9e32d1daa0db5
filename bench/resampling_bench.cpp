// Datasets on other time steps, ten years of ten-minute steps: a frame of 40
// columns with 10 flags resampled to hourly and to daily steps, beside the
// anchor of the same run (a plain loop taking block means with a coverage
// count over the same arrays, of the directions' speed vector components);
// the vector average of a whole chain of directions; a mean of monthly
// means; and the combined-data, RSD calibration and WRA exports of 35
// columns on an hourly export step, each beside the time-series text export
// of the same data.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/scratch_files.h"
#include "engine/analysis/workhorses/mean_of_monthly_means.h"
#include "engine/analysis/workhorses/workhorse_downsample.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kSteps = 525'960;
constexpr int kFlags = 10;

std::uint32_t g_state = 2024;
float Uniform() {
  g_state = g_state * 1664525u + 1013904223u;
  return (static_cast<float>(g_state >> 8) + 0.5f) / 16777216.0f;
}

std::string Name(const char* stem, int i) {
  std::string id = stem;
  id += std::to_string(i);
  return id;
}

// Speeds with their SDs and maxima, directions with their speeds, and
// temperatures; one step in 40 of a column missing; each column flagged on a
// few hundred runs of 1 to 30 steps with flags that keep data out (even
// numbers) or count (odd numbers).
CDataset& AddMast(CWorkbook& workbook, const std::string& id, int speeds, int directions, int temperatures,
                  bool maxima) {
  CDataset& dataset = testing::AddDataset(workbook, id, "2015-01-01T00:00:00Z", kSteps);
  CDataFrame& frame = *dataset.m_pDataFrame;
  for (int f = 0; f < kFlags; ++f) {
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag(Name("Flag", f), 0, true, f % 2 == 1, ""));
  }
  const auto fill = [&frame](const std::string& columnID, std::int32_t type, std::int32_t subtype,
                             auto value) -> CDataColumn& {
    CDataColumn& column = testing::AddColumn(frame, columnID, type, subtype, 80.0f);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = type == ToCode(EMeasurementType::WD)    ? 14
                                                         : type == ToCode(EMeasurementType::TMP) ? 9
                                                                                                 : 2;
    std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
    for (std::uint64_t i = 0; i < kSteps; ++i) {
      values[i] = Uniform() < 0.025f ? MissingValue : value(i);
    }
    for (int run = 0; run < 300; ++run) {
      const auto first = static_cast<std::int64_t>(Uniform() * static_cast<float>(kSteps - 40));
      const auto length = static_cast<std::int64_t>(1 + Uniform() * 29.0f);
      column.GetFlaggedSegmentsForWriting(TestWriteKey())
          .MergeChain(Name("Flag", run % kFlags), CSegmentChain(frame, CSegment(first, first + length - 1)));
    }
    return column;
  };
  const std::int32_t hws = ToCode(EMeasurementType::HWS);
  for (int s = 0; s < speeds; ++s) {
    CDataColumn& mean = fill(Name("Spd", s), hws, 1, [](std::uint64_t i) {
      return 7.0f + 2.0f * std::sin(static_cast<float>(i % 144) * 0.0436f) + 3.0f * Uniform();
    });
    CDataColumn& sd = fill(Name("SpdSD", s), hws, 2, [](std::uint64_t) { return 0.5f + Uniform(); });
    testing::Link(sd, mean, LINK_TO_MEAN);
    testing::Link(mean, sd, LINK_TO_STATISTIC);
    if (maxima) {
      CDataColumn& max = fill(Name("SpdMax", s), hws, 4, [](std::uint64_t) { return 10.0f + 5.0f * Uniform(); });
      testing::Link(max, mean, LINK_TO_MEAN);
      testing::Link(mean, max, LINK_TO_STATISTIC);
    }
  }
  for (int d = 0; d < directions; ++d) {
    CDataColumn& direction =
        fill(Name("Dir", d), ToCode(EMeasurementType::WD), 1, [](std::uint64_t) { return 360.0f * Uniform(); });
    direction.GetColumnExpressionsForWriting(TestWriteKey())[ASSOCIATED_HWS_COLUMN] = testing::ExpressionNaming("Spd0");
  }
  for (int t = 0; t < temperatures; ++t) {
    fill(Name("Tmp", t), ToCode(EMeasurementType::TMP), 1, [](std::uint64_t) { return 10.0f * Uniform(); });
  }
  return dataset;
}

// 40 columns: 10 speeds with SD and maximum, 6 directions, 4 temperatures.
CDataset& ResamplingMast() {
  static CWorkbook* workbook = new CWorkbook();
  static CDataset& dataset = AddMast(*workbook, "M1", 10, 6, 4, true);
  return dataset;
}

void Resample(benchmark::State& state, std::int64_t step) {
  CDataset& dataset = ResamplingMast();
  const CDataFrame& source = *dataset.m_pDataFrame;
  const CTimeContext target(source.GetReferenceDate(), step);
  for (auto _ : state) {
    CDataFrame out(&dataset);
    CWorkhorseDownsample workhorse;
    workhorse.ResampleDataFrame(out, source, target, CFilterCriteria(source), false);
    benchmark::DoNotOptimize(out.GetNumberOfTimeSteps());
  }
  state.counters["columns"] = static_cast<double>(source.GetColumns().size());
}

// The block mean of one column with a count of its valid values against
// the coverage.
void BlockMeansOf(const std::vector<float>& values, std::size_t blockSteps, double needed,
                  std::vector<float>& means) {
  for (std::size_t b = 0; b < means.size(); ++b) {
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t i = b * blockSteps; i < (b + 1) * blockSteps; ++i) {
      if (values[i] != MissingValue) {
        sum += values[i];
        ++count;
      }
    }
    means[b] = static_cast<double>(count) >= needed ? static_cast<float>(sum / static_cast<double>(count))
                                                    : MissingValue;
  }
}

// The direction of the block mean of the speed vector components (the
// library's single-precision sine and cosine per step, one arc tangent per
// block), with a count of the steps at which direction and speed hold
// values.
void BlockVectorMeansOf(const std::vector<float>& directions, const std::vector<float>& speeds,
                        std::size_t blockSteps, double needed, std::vector<float>& means) {
  for (std::size_t b = 0; b < means.size(); ++b) {
    double north = 0.0;
    double east = 0.0;
    std::size_t count = 0;
    for (std::size_t i = b * blockSteps; i < (b + 1) * blockSteps; ++i) {
      if (directions[i] != MissingValue && speeds[i] != MissingValue) {
        float n = 0.0f;
        float e = 0.0f;
        utilities::GetSpeedVectorComponents(speeds[i], directions[i], n, e);
        north += n;
        east += e;
        ++count;
      }
    }
    means[b] = static_cast<double>(count) >= needed
                   ? static_cast<float>(std::atan2(east, north) * (180.0 / 3.14159265358979323846) + 180.0)
                   : MissingValue;
  }
}

// The least any resampling of the same arrays must do: block means of every
// column with a count of the valid values against the coverage, and for a
// direction the block means of its speed vector components. With
// `directionsAsNumbers` the directions are averaged as plain numbers, as no
// resampling may do (kept to show what the vector average costs).
void BlockMeans(benchmark::State& state, std::int64_t blockSteps, bool directionsAsNumbers) {
  const CDataFrame& source = *ResamplingMast().m_pDataFrame;
  const std::vector<CDataColumn*> columns = source.GetColumns();
  const auto steps = static_cast<std::size_t>(blockSteps);
  const double needed = static_cast<double>(blockSteps) * 0.5;
  for (auto _ : state) {
    for (const CDataColumn* column : columns) {
      std::vector<float> means(kSteps / steps);
      const CDataColumn* speed = column->GetMeasurementType() == EMeasurementType::WD && !directionsAsNumbers
                                     ? column->GetAssociatedColumn()
                                     : nullptr;
      if (speed != nullptr) {
        BlockVectorMeansOf(column->GetValues(), speed->GetValues(), steps, needed, means);
      } else {
        BlockMeansOf(column->GetValues(), steps, needed, means);
      }
      benchmark::DoNotOptimize(means.data());
    }
  }
}

void BM_ResampleToHourly(benchmark::State& state) { Resample(state, kMicrosecondsPerHour); }
void BM_ResampleToHourlyAnchor(benchmark::State& state) { BlockMeans(state, 6, false); }
void BM_ResampleToHourlyDirectionsAsNumbers(benchmark::State& state) { BlockMeans(state, 6, true); }
void BM_ResampleToDaily(benchmark::State& state) { Resample(state, kMicrosecondsPerDay); }
void BM_ResampleToDailyAnchor(benchmark::State& state) { BlockMeans(state, 144, false); }
void BM_ResampleToDailyDirectionsAsNumbers(benchmark::State& state) { BlockMeans(state, 144, true); }
BENCHMARK(BM_ResampleToHourly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ResampleToHourlyAnchor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ResampleToHourlyDirectionsAsNumbers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ResampleToDaily)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ResampleToDailyAnchor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ResampleToDailyDirectionsAsNumbers)->Unit(benchmark::kMillisecond)->Iterations(3);

// The chain of the steps at which the direction and its speed hold values
// (what the column statistics hand over), nearly every step of ten years.
void BM_VectorAverageDirection(benchmark::State& state) {
  const CDataFrame& frame = *ResamplingMast().m_pDataFrame;
  const CDataColumn& direction = *frame.FindColumnByID("Dir0");
  const CDataColumn* speed = frame.FindColumnByID("Spd0");
  CFilterCriteria everything(frame);
  everything.ClearFlagCriterion();
  const CSegmentChain chain = GetFilteredSegmentChain(frame, {"Dir0", "Spd0"}, everything);
  const CWorkhorseDownsample workhorse;
  for (auto _ : state) {
    float mean = 0.0f;
    if (!workhorse.VectorAverageDirection(direction, speed, chain, mean)) {
      state.SkipWithError("no mean direction");
    }
    benchmark::DoNotOptimize(mean);
  }
  state.counters["steps"] = static_cast<double>(chain.GetNumberOfTimeSteps());
}
BENCHMARK(BM_VectorAverageDirection)->Unit(benchmark::kMillisecond);

void BM_MeanOfMonthlyMeans(benchmark::State& state) {
  const CDataFrame& frame = *ResamplingMast().m_pDataFrame;
  const CDataColumn& speed = *frame.FindColumnByID("Spd0");
  const CFilterCriteria filter(frame);
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetColumnMeanOfMonthlyMeans(speed, filter, true));
  }
}
BENCHMARK(BM_MeanOfMonthlyMeans)->Unit(benchmark::kMillisecond);

// 35 columns: 15 speeds with SD, 3 directions, 2 temperatures.
CWorkbook& ExportWorkbook() {
  static CWorkbook* workbook = [] {
    auto* built = new CWorkbook();
    AddMast(*built, "E1", 15, 3, 2, false);
    return built;
  }();
  return *workbook;
}

// Each run starts without a resampled frame: the export resamples first.
void RunExport(benchmark::State& state, EExportKind kind, std::int32_t stepMinutes) {
  CWorkbook& workbook = ExportWorkbook();
  CDataset& dataset = *workbook.GetDataset("E1");
  SFileExportSettings settings;
  settings.m_eFormat = kind;
  settings.m_asDatasetIDs = {"E1"};
  settings.m_sFileName = bench::ScratchFile("export.txt");
  settings.m_iExportTimeStepInMinutes = stepMinutes;
  settings.m_cDelimiter = kind == EExportKind::WRA ? ',' : '\t';
  settings.m_bExportWRAColumnsWithoutSD = true;
  std::vector<TriKey> keys;
  for (const CDataColumn* column : dataset.m_pDataFrame->GetColumns()) {
    keys.push_back(column->GetTriKey());
  }
  settings.m_oakColumnsToExport = keys;
  for (auto _ : state) {
    dataset.m_lstResampledDataFrames.clear();
    CWorkbookExporter exporter(workbook, settings);
    if (exporter.ExportToTextFile(false, nullptr) != kExportSucceeded) {
      state.SkipWithError("the export failed");
    }
  }
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(settings.m_sFileName)) / 1048576.0;
  std::filesystem::remove(settings.m_sFileName);
}

void BM_CombinedDataExportHourly(benchmark::State& state) { RunExport(state, EExportKind::COMBINED_DATA, 60); }
void BM_RSDCalibrationExportHourly(benchmark::State& state) { RunExport(state, EExportKind::RSD_CALIBRATION, 60); }
void BM_WRAExport(benchmark::State& state) { RunExport(state, EExportKind::WRA, -1); }
void BM_TimeSeriesTextExportAnchor(benchmark::State& state) { RunExport(state, EExportKind::TIME_SERIES, -1); }
BENCHMARK(BM_CombinedDataExportHourly)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RSDCalibrationExportHourly)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WRAExport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TimeSeriesTextExportAnchor)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
