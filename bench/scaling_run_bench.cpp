// The scaling run of a long-term adjustment on the long-term sites, the
// target with a second speed at 40 m below its 60 m one: the expurgated
// copy of ten years of ten-minute data (every month selected), its
// vertical extrapolation to the requested heights from the two speeds, the
// scaling of the new columns to the long-term targets and the summary rows.
// Its anchor in the same run: the vertical extrapolation alone, with the
// same settings, on a plain copy of the target frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/long_term_sites.h"
#include "engine/editing/changers/frame/data_frame_changer_import.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/zk_pathway_inputs.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;

CLongTermAdjustment& Adjustment() {
  static CLongTermAdjustment* adjustment = [] {
    auto* workbook = new CWorkbook();
    bench::AddLongTermSites(*workbook);
    CDataFrame& site = *workbook->GetDataset("Site")->m_pDataFrame;
    const std::vector<float>& top = site.FindColumnByID("WS")->GetValues();
    std::vector<float>& below = testing::AddColumn(site, "WS40", 3, 1, 40.0f).GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < top.size(); ++i) {
      const float shear = 0.12f + 0.08f * static_cast<float>(std::sin(static_cast<double>(i) / 500.0));
      below[i] = top[i] == MissingValue ? MissingValue : top[i] * std::pow(40.0f / 60.0f, shear);
    }
    CLongTermAdjustment* kept = &bench::AddSiteAdjustment(*workbook);
    CModSettingsVerticalExtrapolation settings = *kept->m_pPathwayInputs->m_pVerticalExtrapolation;
    settings.speed_settings.layers.at(0).columns_from_which_to_calculate = {"WS40", "WS"};
    kept->SetZKVerticalExtrapolationSettings(settings);
    kept->AutoSelectMonths();
    return kept;
  }();
  return *adjustment;
}

void ScalingRun(benchmark::State& state) {
  CLongTermAdjustment& adjustment = Adjustment();
  if (!adjustment.IsReadyForScaling()) {
    state.SkipWithError("the adjustment is not ready for scaling");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    adjustment.ResetScalingResults();
    state.ResumeTiming();
    const std::int32_t status = adjustment.RunZKAdjustment();
    if (status != CLongTermAdjustment::kScalingDone) {
      state.SkipWithError("the scaling run did not complete");
      break;
    }
    state.counters["new_columns"] = static_cast<double>(adjustment.m_pNewColumns->m_aResults.size());
    state.counters["rows"] = static_cast<double>(adjustment.m_extrapolationResults.m_aRows.size());
  }
}
BENCHMARK(ScalingRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// Anchor: the extrapolation alone on a copy of the target frame, made as
// the expurgated frame is.
void AnchorExtrapolationOfACopy(benchmark::State& state) {
  CLongTermAdjustment& adjustment = Adjustment();
  const CDataFrame& site = *adjustment.m_pWorkbook->GetDataset("Site")->m_pDataFrame;
  for (auto _ : state) {
    CDataFrame copy;
    CDataFrameChangerForImport(copy).AssignDataFrame(site);
    CModSettingsVerticalExtrapolation settings = *adjustment.m_pPathwayInputs->m_pVerticalExtrapolation;
    CModResultsNewDataColumns results;
    CWorkhorseVerticalExtrapolation worker;
    benchmark::DoNotOptimize(worker.VerticalExtrapolationProcess(copy, settings, results));
    state.counters["new_columns"] = static_cast<double>(results.m_aResults.size());
  }
}
BENCHMARK(AnchorExtrapolationOfACopy)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
