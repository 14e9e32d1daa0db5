// MCP algorithms on ten years of ten-minute steps (525,960) of the seeded
// mast: the reference a turned, noisy copy of the 80 m speed, 12 sectors x
// 12 divisions of the year. The least-squares fit and its apply over the
// whole period against a plain loop over the same arrays (month and hour
// of each step found once, before the clock starts) that accumulates the
// per-division sums and evaluates the lines; the speed-sort,
// vertical-slice and Weibull fits, the speed sort against a plain
// per-division std::sort of the same values.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/seeded_mast.h"
#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_data_package.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_of_day_bins.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_context.h"

namespace {

using namespace aeolyx_engine_lib;

// Together these give 12 x 12 = 144 divisions. MakeAlgorithm asks for that split and the anchors
// size their vectors by it, so both sides of the comparison change when either number does.
constexpr std::uint64_t kSectors = 12;
constexpr std::int32_t kYearDivisions = 12;

// Builds the mast on the first call and hands the same object to every later one, so the fits and
// the anchors read identical data. It is never deleted, which lets SArrays keep plain pointers
// into its columns.
bench::SSeededMast& GetMast() {
  static bench::SSeededMast* mast =
      bench::BuildSeededMast([](CDataFrame& frame, const std::vector<float>& directions, bench::CSeededUniform& u) {
        // This reference is still read after AddColumn has run, so the values of an existing
        // column must stay where they are when the frame gains another.
        const std::vector<float>& site = frame.FindColumnByID("WS80")->GetValues();
        std::vector<float>& reference =
            testing::AddColumn(frame, "Ref", 3, 1, 100.0f).GetValuesForWriting(TestWriteKey());
        for (std::uint64_t i = 0; i < bench::kSeededMastSteps; ++i) {
          // The factor turns the direction from degrees into radians. The slope swings between
          // 0.75 and 0.95 with the wind, which gives the sectors different lines to find.
          const float slope = 0.85f + 0.1f * std::sin(directions[i] * 0.0174533f);
          // A gap in the site speed becomes a gap in the reference, and no random number is drawn
          // for it. With a site speed of 10 and a direction of 90 the slope is 0.95, so a draw of
          // 0.5 gives 9.5 + 0.4 = 9.9.
          reference[i] = site[i] == MissingValue ? MissingValue : slope * site[i] + 0.4f + 1.5f * (u() - 0.5f);
        }
        // The destination that LeastSquaresApply names; the fits and the anchors do not read it.
        testing::AddColumn(frame, "Out", 3, 1, 80.0f);
      });
  return *mast;
}

// Run takes the package over, so each run needs a new one.
std::unique_ptr<CMCPDataPackage> MakePackage() {
  auto package = std::make_unique<CMCPDataPackage>();
  package->m_kTarget = TriKey("Mast", "", "WS80");
  package->m_kReference = TriKey("Mast", "", "Ref");
  package->m_kReferenceDirection = TriKey("Mast", "", "WD");
  // One segment from step 0 to the last index covers the whole series.
  const CDataFrame& frame = *GetMast().m_pFrame;
  package->m_ConcurrentPeriod = CSegmentChain(frame, CSegment(0, frame.GetNumberOfTimeSteps() - 1));
  package->m_bUseLowerLimit = true;
  return package;
}

std::unique_ptr<CMCPAlgorithm> MakeAlgorithm(EMCPAlgorithm type) {
  std::unique_ptr<CMCPAlgorithm> algorithm = CreateMCPAlgorithm(type);
  // The settings are changed on a clone and handed back through SetSettings, so whatever else the
  // chosen algorithm has by default is kept.
  std::unique_ptr<CMCPAlgorithmSettings> settings = algorithm->GetSettings().Clone();
  settings->m_nDirectionSectors = kSectors;
  settings->m_nYearDivisions = kYearDivisions;
  algorithm->SetSettings(*settings);
  return algorithm;
}

void RunFit(benchmark::State& state, EMCPAlgorithm type) {
  std::unique_ptr<CMCPAlgorithm> algorithm = MakeAlgorithm(type);
  // One algorithm object is fitted again in each iteration; the making of its package is timed
  // along with the fit.
  for (auto _ : state) {
    benchmark::DoNotOptimize(algorithm->Run(&GetMast().m_workbook, MakePackage()));
  }
  // Read after the loop because the count belongs to the properties that a finished run leaves
  // behind.
  state.counters["pairs"] = static_cast<double>(algorithm->GetProperties().GetNumberOfDataPoints());
}

void LeastSquaresFit(benchmark::State& state) { RunFit(state, EMCPAlgorithm::LINEAR_LEAST_SQUARES); }
BENCHMARK(LeastSquaresFit)->Unit(benchmark::kMillisecond);

void SpeedSortFit(benchmark::State& state) { RunFit(state, EMCPAlgorithm::SPEEDSORT); }
BENCHMARK(SpeedSortFit)->Unit(benchmark::kMillisecond);

void VerticalSliceFit(benchmark::State& state) { RunFit(state, EMCPAlgorithm::VERTICAL_SLICE); }
BENCHMARK(VerticalSliceFit)->Unit(benchmark::kMillisecond);

void WeibullFit(benchmark::State& state) { RunFit(state, EMCPAlgorithm::WEIBULL_FIT); }
BENCHMARK(WeibullFit)->Unit(benchmark::kMillisecond);

void LeastSquaresApply(benchmark::State& state) {
  std::unique_ptr<CMCPAlgorithm> algorithm = MakeAlgorithm(EMCPAlgorithm::LINEAR_LEAST_SQUARES);
  // Apply needs fitted properties, so the fit is done once here, before the clock starts.
  algorithm->Run(&GetMast().m_workbook, MakePackage());
  const CSegmentChain chain = algorithm->GetDataPackage()->m_ConcurrentPeriod;
  CMCPAlgorithm::ApplyResult result;
  for (auto _ : state) {
    algorithm->Apply(result, GetMast().m_workbook, algorithm->GetProperties(), chain, *GetMast().m_pFrame, "Out",
                     false);
    benchmark::DoNotOptimize(result.m_nProcessed);
  }
}
BENCHMARK(LeastSquaresApply)->Unit(benchmark::kMillisecond);

// ---- Anchors ----

// The arrays of the mast and each step's division, found once.
struct SArrays {
  SArrays() {
    const CDataFrame& frame = *GetMast().m_pFrame;
    m_pTarget = &frame.FindColumnByID("WS80")->GetValues();
    m_pReference = &frame.FindColumnByID("Ref")->GetValues();
    m_pDirection = &frame.FindColumnByID("WD")->GetValues();
    const CTimeContext grid(frame.GetReferenceDate(), frame.GetTimeStep());
    for (std::uint64_t i = 0; i < bench::kSeededMastSteps; ++i) {
      // The month is taken at the centre of the step, not at its start.
      const STimePoint& time = grid.GetRecordCentreTime(static_cast<std::int64_t>(i)).m_tp;
      m_aMonth.push_back(date_time_functions::GetMonthBinIndex(time, kYearDivisions));
    }
  }
  // The cell of step i; -1 for a step without a pair.
  std::int32_t Cell(std::size_t i) const {
    // Both speeds must be present, as a line needs x and y from the same step.
    if ((*m_pTarget)[i] == MissingValue || (*m_pReference)[i] == MissingValue) {
      return -1;
    }
    const float width = 360.0f / static_cast<float>(kSectors);
    // Half a width is added so that sector 0 is centred on north: 350 becomes 365, wraps to 5 and
    // falls into sector 0, while 15 becomes 30 and opens sector 1.
    const auto sector = static_cast<std::int32_t>(std::fmod((*m_pDirection)[i] + width / 2.0f, 360.0f) / width);
    // Sectors are the outer index: direction 100 gives sector 3, and with month index 5 the cell
    // is 3 x 12 + 5 = 41. The month index must stay below 12 or cells would run into the next
    // sector.
    return sector * kYearDivisions + m_aMonth[i];
  }
  const std::vector<float>* m_pTarget;
  const std::vector<float>* m_pReference;
  const std::vector<float>* m_pDirection;
  std::vector<std::int32_t> m_aMonth;
};

const SArrays& GetArrays() {
  static const SArrays* arrays = new SArrays();
  return *arrays;
}

struct SLine {
  double m_x = 0.0, m_y = 0.0, m_xx = 0.0, m_xy = 0.0, m_yy = 0.0;
  double m_n = 0.0;
  float m_fSlope = 0.0f, m_fIntercept = 0.0f;
  // Turns the sums into a line and needs at least two different x values. The points (1, 3) and
  // (3, 7) give sxx = 10 - 16 / 2 = 2, slope (24 - 20) / 2 = 2 and intercept (10 - 8) / 2 = 1.
  void Finish() {
    const double sxx = m_xx - m_x * m_x / m_n;
    m_fSlope = static_cast<float>((m_xy - m_x * m_y / m_n) / sxx);
    m_fIntercept = static_cast<float>((m_y - m_fSlope * m_x) / m_n);
  }
};

std::vector<SLine> AnchorLines(const SArrays& arrays) {
  std::vector<SLine> lines(kSectors * kYearDivisions);
  for (std::size_t i = 0; i < bench::kSeededMastSteps; ++i) {
    const std::int32_t cell = arrays.Cell(i);
    if (cell < 0) {
      continue;
    }
    // Widened to double before summing, since Finish subtracts large, nearly equal totals and
    // would lose digits in float.
    const double x = (*arrays.m_pReference)[i];
    const double y = (*arrays.m_pTarget)[i];
    SLine& line = lines[static_cast<std::size_t>(cell)];
    line.m_x += x;
    line.m_y += y;
    line.m_xx += x * x;
    line.m_xy += x * y;
    line.m_yy += y * y;
    line.m_n += 1.0;
  }
  for (SLine& line : lines) {
    line.Finish();
  }
  return lines;
}

void AnchorLeastSquaresFit(benchmark::State& state) {
  const SArrays& arrays = GetArrays();
  for (auto _ : state) {
    // The temporary vector lives until the end of this statement, so the pointer is valid while it
    // is used.
    benchmark::DoNotOptimize(AnchorLines(arrays).data());
  }
}
BENCHMARK(AnchorLeastSquaresFit)->Unit(benchmark::kMillisecond);

void AnchorLeastSquaresApply(benchmark::State& state) {
  const SArrays& arrays = GetArrays();
  const std::vector<SLine> lines = AnchorLines(arrays);
  std::vector<float> out(bench::kSeededMastSteps);
  for (auto _ : state) {
    for (std::size_t i = 0; i < bench::kSeededMastSteps; ++i) {
      const std::int32_t cell = arrays.Cell(i);
      const SLine& line = lines[static_cast<std::size_t>(std::max(cell, 0))];
      // Negative results are cut to zero: slope 0.9, intercept -0.5 and a reference of 0.4 give
      // -0.14, stored as 0.
      out[i] = std::max(0.0f, line.m_fSlope * (*arrays.m_pReference)[i] + line.m_fIntercept);
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(AnchorLeastSquaresApply)->Unit(benchmark::kMillisecond);

// The values of every division gathered and both lists sorted.
void AnchorSortPerDivision(benchmark::State& state) {
  const SArrays& arrays = GetArrays();
  for (auto _ : state) {
    // Fresh lists in each iteration, so gathering and allocation are timed as well as sorting.
    std::vector<std::vector<float>> reference(kSectors * kYearDivisions);
    std::vector<std::vector<float>> target(kSectors * kYearDivisions);
    for (std::size_t i = 0; i < bench::kSeededMastSteps; ++i) {
      const std::int32_t cell = arrays.Cell(i);
      if (cell >= 0) {
        reference[static_cast<std::size_t>(cell)].push_back((*arrays.m_pReference)[i]);
        target[static_cast<std::size_t>(cell)].push_back((*arrays.m_pTarget)[i]);
      }
    }
    for (std::size_t cell = 0; cell < reference.size(); ++cell) {
      // The two lists are sorted independently, which drops the pairing in time and sets equal
      // ranks side by side: references {5, 3} and targets {4, 6} end as 3 with 4 and 5 with 6.
      // Both lists of a cell have the same length because they are filled together.
      std::sort(reference[cell].begin(), reference[cell].end());
      std::sort(target[cell].begin(), target[cell].end());
    }
    benchmark::DoNotOptimize(reference.data());
  }
}
BENCHMARK(AnchorSortPerDivision)->Unit(benchmark::kMillisecond);

}  // namespace
