// Power-curve validity and gap-fill statistics on ten years of 10-minute
// steps. The outputs are measured beside their anchor: the same chain
// intersections and unions done bare on the same chains.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/analysis/statistics/gapfill/vizadiva_gap_fill_statistics.h"
#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity.h"
#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity_outputs.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"

namespace {

using namespace aeolyx_engine_lib;
using CPCV = CModSettingsFlagPowerCurveValidity;

constexpr std::uint64_t kSteps = 525'960;

// A mast with a hub-height speed and one column per variable, values that
// leave every range now and then, and the six variables considered with
// nine speed bins (one range per bin for half of them).
struct SValidityMast {
  SValidityMast() {
    CDataFrame& frame = *testing::AddDataset(m_workbook, "Mast", "2010-01-01T00:00Z", kSteps).m_pDataFrame;
    m_pFrame = &frame;
    const struct {
      const char* id;
      std::int32_t type;
      float base;
      float spread;
    } columns[] = {{"S80", 3, 0.0f, 28.0f},     {"T2", 6, -25.0f, 65.0f},   {"AD", 11, 0.7f, 0.8f},
                   {"TI80", 10, 0.0f, 1.0f},    {"Shear", 20, -0.2f, 0.9f}, {"Veer", 21, -120.0f, 240.0f},
                   {"Inflow", 2, -10.0f, 20.0f}};
    for (const auto& c : columns) {
      CDataColumn& column = testing::AddColumn(frame, c.id, c.type, 1, 80.0f);
      std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
      // Slow swings, as measured quantities have, of a period of its own
      // (a few days) per column, and a gap now and then.
      const double period = 400.0 + 37.0 * c.type;
      for (std::uint64_t i = 0; i < kSteps; ++i) {
        const double swing = 0.5 + 0.5 * std::sin(2.0 * 3.141592653589793 * static_cast<double>(i) / period);
        values[i] = i % 1009 == 0 ? MissingValue : c.base + c.spread * static_cast<float>(swing);
      }
    }
    m_settings.m_idDataset = "Mast";
    m_settings.m_idHubHeightSpeedColumn = "S80";
    const char* ids[] = {"T2", "AD", "TI80", "Shear", "Veer", "Inflow"};
    for (std::int32_t variable = 0; variable < 6; ++variable) {
      CPCV::CSettingAndDefinition& entry = m_settings.m_mapDefinitions[variable];
      entry.m_definition.m_idDataColumn = ids[variable];
      const float low = columns[variable + 1].base + columns[variable + 1].spread * 0.05f;
      const float high = columns[variable + 1].base + columns[variable + 1].spread * 0.95f;
      entry.m_eSetting = variable % 2 == 0 ? CPCV::ONE_RANGE : CPCV::RANGE_BY_SPEED_BIN;
      entry.m_definition.m_aValidRanges.assign(variable % 2 == 0 ? 1 : 9, SFloatRange{low, high});
      entry.m_idFlag = "Invalid";
    }
    m_filter = CFilterCriteria(frame);
    m_analysis.Generate(frame, m_settings, m_filter);
    m_rerun.Generate(frame, m_settings, m_filter);
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CPCV m_settings;
  CFilterCriteria m_filter;
  CVizadivaPowerCurveValidity m_analysis;
  CVizadivaPowerCurveValidity m_rerun;  // the same results, made by a run of their own
};

SValidityMast& ValidityMast() {
  static SValidityMast* mast = new SValidityMast();
  return *mast;
}

void BM_PowerCurveValidityAnalysis(benchmark::State& state) {
  SValidityMast& mast = ValidityMast();
  for (auto _ : state) {
    CVizadivaPowerCurveValidity unit;
    benchmark::DoNotOptimize(unit.Generate(*mast.m_pFrame, mast.m_settings, mast.m_filter));
  }
}
BENCHMARK(BM_PowerCurveValidityAnalysis)->Unit(benchmark::kMillisecond);

void BM_PowerCurveValidityOutputs(benchmark::State& state) {
  SValidityMast& mast = ValidityMast();
  CVizadivaPowerCurveValidityOutputs outputs;
  for (auto _ : state) {
    outputs.Calculate(mast.m_workbook, mast.m_settings, mast.m_filter, mast.m_analysis);
    benchmark::DoNotOptimize(outputs.m_iPossible);
  }
  state.counters["variables"] = static_cast<double>(outputs.m_aVariables.size());
}
BENCHMARK(BM_PowerCurveValidityOutputs)->Unit(benchmark::kMillisecond);

// The first outputs of each new analysis, which copy its records: two runs
// of the analysis in turn.
void BM_PowerCurveValidityOutputsOfNewAnalyses(benchmark::State& state) {
  SValidityMast& mast = ValidityMast();
  CVizadivaPowerCurveValidityOutputs outputs;
  bool rerun = false;
  for (auto _ : state) {
    outputs.Calculate(mast.m_workbook, mast.m_settings, mast.m_filter, rerun ? mast.m_rerun : mast.m_analysis);
    rerun = !rerun;
    benchmark::DoNotOptimize(outputs.m_iPossible);
  }
}
BENCHMARK(BM_PowerCurveValidityOutputsOfNewAnalyses)->Unit(benchmark::kMillisecond);

// The anchor: the outputs' chain work alone, on the same chains.
void BM_PowerCurveValidityOutputsAnchor(benchmark::State& state) {
  SValidityMast& mast = ValidityMast();
  for (auto _ : state) {
    const CSegmentChain selected = GetFilteredSegmentChainForKeys(mast.m_workbook, {}, mast.m_filter);
    CSegmentChain within = selected;
    CSegmentChain outside(*mast.m_pFrame);
    for (const auto& variable : mast.m_analysis.m_aVariableResults) {
      CSegmentChain erroneous = variable.m_AllSpeedBins.m_ErroneousChain;
      erroneous.And(selected);
      within.And(variable.m_AllSpeedBins.m_InRangeChain);
      outside.Or(erroneous);
    }
    benchmark::DoNotOptimize(within.GetNumberOfTimeSteps() + outside.GetNumberOfTimeSteps());
  }
}
BENCHMARK(BM_PowerCurveValidityOutputsAnchor)->Unit(benchmark::kMillisecond);

// Twenty columns with gaps and an excluding flag; their cached chains are
// made by the first run.
struct SGapMast {
  SGapMast() {
    CDataFrame& frame = *testing::AddDataset(m_workbook, "Gaps", "2010-01-01T00:00Z", kSteps).m_pDataFrame;
    m_pFrame = &frame;
    CFlag icing("Icing", 1, true, false, "");
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(icing);
    for (int c = 0; c < 20; ++c) {
      const std::string id = "S" + std::to_string(c);
      CDataColumn& column = testing::AddColumn(frame, id, 3, 1, 10.0f + static_cast<float>(c));
      std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
      for (std::uint64_t i = 0; i < kSteps; ++i) {
        values[i] = (i / 144 + static_cast<std::uint64_t>(c)) % 37 == 0 ? MissingValue : 5.0f;
      }
      CSegmentChain icingSteps(frame);
      for (std::int64_t start = c * 7; start + 30 < static_cast<std::int64_t>(kSteps); start += 900) {
        icingSteps.AppendSegment(CSegment(start, start + 30));
      }
      column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", icingSteps);
      m_settings.m_asColumnsToReconstruct.push_back(id);
    }
    m_settings.m_idDataset = "Gaps";
    CVizadivaGapFillStatistics warm;
    warm.Generate(frame, m_settings);
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CModSettingsReconstruction m_settings;
};

void BM_GapFillStatistics20Columns(benchmark::State& state) {
  static SGapMast* mast = new SGapMast();
  CVizadivaGapFillStatistics unit;
  for (auto _ : state) {
    benchmark::DoNotOptimize(unit.Generate(*mast->m_pFrame, mast->m_settings));
  }
  state.counters["missing"] = static_cast<double>(unit.m_nTotalMissing);
}
BENCHMARK(BM_GapFillStatistics20Columns)->Unit(benchmark::kMillisecond);

}  // namespace
