// The linear MCP properties of ten years of ten-minute pairs (525,960) split
// into 12 sectors x 4 divisions of the year x 4 of the day plus the
// division of slow steps: every pair's division, its entry into the grid
// and the least-squares lines of every division and of all data, against
// an anchor that puts the same pairs into the same divisions and
// accumulates five sums per division; both again with every division found
// before the clock starts, and the divisions alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/seeded_mast.h"
#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"

namespace {

using namespace aeolyx_engine_lib;

// The concurrent pairs of a reference series and the mast, with the vane's
// directions and the steps' start times.
struct SPairs {
  std::vector<float> m_afReference;
  std::vector<float> m_afTarget;
  std::vector<float> m_afDirection;
  std::vector<SDateTime> m_aTimes;
};

const SPairs& GetPairs() {
  static const SPairs* pairs = [] {
    auto* built = new SPairs();
    // The reference follows the site with a slope that turns with the
    // wind and noise of its own; both hold every step.
    bench::BuildSeededMast([built](CDataFrame& frame, const std::vector<float>& directions, bench::CSeededUniform& u) {
      const SDateTime& start = frame.GetReferenceDate();
      for (std::uint64_t i = 0; i < bench::kSeededMastSteps; ++i) {
        const float cycle = 2.0f * std::sin(static_cast<float>(i % 144) * 6.2831853f / 144.0f);
        const float site = 5.0f + cycle + 6.0f * u();
        const float slope = 0.85f + 0.1f * std::sin(directions[i] * 0.0174533f);
        built->m_afTarget.push_back(site);
        built->m_afReference.push_back(slope * site + 0.4f + 1.5f * (u() - 0.5f));
        built->m_afDirection.push_back(directions[i]);
        const std::int64_t ticks = static_cast<std::int64_t>(i) * kTicksPerTenMinutes;
        built->m_aTimes.push_back(date_time_functions::AddTicks(start, ticks));
      }
    });
    return built;
  }();
  return *pairs;
}

// The anchor's five sums of one division, from which a line and its R2
// follow.
struct SSums {
  void Add(double x, double y) {
    m_x += x;
    m_y += y;
    m_xx += x * x;
    m_xy += x * y;
    m_yy += y * y;
    ++m_n;
  }
  double m_x = 0.0, m_y = 0.0, m_xx = 0.0, m_xy = 0.0, m_yy = 0.0;
  std::uint64_t m_n = 0;
};

CMCPAlgorithmSettingsLinear MakeSettings() {
  CMCPAlgorithmSettingsLinear settings;
  settings.m_nDirectionSectors = 12;
  settings.m_nYearDivisions = 4;
  settings.m_nTimeOfDayDivisions = 4;
  settings.m_bUseCutoff = true;
  settings.m_fCutoffSpeed = 4.0f;
  settings.m_bSeparateDivisionBelowCutoff = true;
  return settings;
}

// Each pair's division as the fit finds it, from the settings.
struct SDivisionOfPair {
  CMCPDivision operator()(std::size_t i) const {
    return m_settings.GetDivision(m_pairs.m_afReference[i], m_pairs.m_afTarget[i], m_pairs.m_afDirection[i],
                                  m_pairs.m_aTimes[i]);
  }
  const CMCPAlgorithmSettingsLinear& m_settings;
  const SPairs& m_pairs;
};

// Each pair's division found before the clock starts, to time the rest
// alone.
struct SDividedPair {
  const CMCPDivision& operator()(std::size_t i) const { return m_divisions[i]; }
  const std::vector<CMCPDivision>& m_divisions;
};

const std::vector<CMCPDivision>& GetDivisions() {
  static const std::vector<CMCPDivision>* divisions = [] {
    const CMCPAlgorithmSettingsLinear settings = MakeSettings();
    const SDivisionOfPair divisionOf{settings, GetPairs()};
    auto* built = new std::vector<CMCPDivision>();
    for (std::size_t i = 0; i < bench::kSeededMastSteps; ++i) {
      built->push_back(divisionOf(i));
    }
    return built;
  }();
  return *divisions;
}

// Every pair into its division and all data, then the lines of every
// division, of all data and through the origin.
template <typename TDivisionOf>
void RunProperties(benchmark::State& state, const CMCPAlgorithmSettingsLinear& settings,
                   const TDivisionOf& divisionOf) {
  const SPairs& pairs = GetPairs();
  const std::size_t n = pairs.m_afReference.size();
  for (auto _ : state) {
    CMCPAlgorithmPropertiesLinear properties(settings);
    properties.Reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      properties.AddDataPoint(divisionOf(i), pairs.m_afReference[i], pairs.m_afTarget[i]);
    }
    properties.FitLeastSquares(settings.m_bForceZeroIntercept);
    benchmark::DoNotOptimize(properties.GetWeightedR2());
  }
  state.counters["pairs"] = static_cast<double>(n);
}

// Anchor: the same divisions, and per division (and for all data) the
// sums of x, y, x2, xy and y2, from which a line and its R2 follow.
template <typename TDivisionOf>
void RunAnchor(benchmark::State& state, const CMCPAlgorithmSettingsLinear& settings,
               const TDivisionOf& divisionOf) {
  const SPairs& pairs = GetPairs();
  const std::size_t n = pairs.m_afReference.size();
  const CMCPAlgorithmPropertiesLinear grid(settings);
  const std::size_t cells = grid.GetNumberOfSectorDivisions() * grid.GetNumberOfYearDivisions() *
                            grid.GetNumberOfTimeOfDayDivisions();
  for (auto _ : state) {
    std::vector<SSums> sums(cells + 1);
    for (std::size_t i = 0; i < n; ++i) {
      const double x = pairs.m_afReference[i];
      const double y = pairs.m_afTarget[i];
      for (SSums* s : {&sums[grid.FindCell(divisionOf(i)).value_or(cells)], &sums[cells]}) {
        s->Add(x, y);
      }
    }
    benchmark::DoNotOptimize(sums.data());
  }
}

void LinearPropertiesOfTenYears(benchmark::State& state) {
  const CMCPAlgorithmSettingsLinear settings = MakeSettings();
  RunProperties(state, settings, SDivisionOfPair{settings, GetPairs()});
}
BENCHMARK(LinearPropertiesOfTenYears)->Unit(benchmark::kMillisecond);

void AnchorFiveSumsPerDivision(benchmark::State& state) {
  const CMCPAlgorithmSettingsLinear settings = MakeSettings();
  RunAnchor(state, settings, SDivisionOfPair{settings, GetPairs()});
}
BENCHMARK(AnchorFiveSumsPerDivision)->Unit(benchmark::kMillisecond);

void LinearPropertiesOfDividedPairs(benchmark::State& state) {
  RunProperties(state, MakeSettings(), SDividedPair{GetDivisions()});
}
BENCHMARK(LinearPropertiesOfDividedPairs)->Unit(benchmark::kMillisecond);

void AnchorFiveSumsPerDivisionOfDividedPairs(benchmark::State& state) {
  RunAnchor(state, MakeSettings(), SDividedPair{GetDivisions()});
}
BENCHMARK(AnchorFiveSumsPerDivisionOfDividedPairs)->Unit(benchmark::kMillisecond);

// The division of every pair alone, the part both share.
void DivisionsOfTenYears(benchmark::State& state) {
  const CMCPAlgorithmSettingsLinear settings = MakeSettings();
  const SDivisionOfPair divisionOf{settings, GetPairs()};
  for (auto _ : state) {
    std::int64_t total = 0;
    for (std::size_t i = 0; i < bench::kSeededMastSteps; ++i) {
      const CMCPDivision division = divisionOf(i);
      total += division.m_iSector + division.m_iYearDivision + division.m_iTimeOfDayDivision;
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(DivisionsOfTenYears)->Unit(benchmark::kMillisecond);

}  // namespace
