// The tower distortion, in situ comparison and inflow angle windows on the
// seeded ten-year 10-minute mast (the generic mast file's channels carry no
// measurement types, so no pairs form there), with a second speed at 80 and
// at 40 m, the first shaded in one sector, and a vertical speed at 80 m:
// each window's full refresh (the refresh message, then its plot drawn into
// a 1000 x 700 off-screen image) beside its statistics units run alone on
// the same frame, columns and filter in the same run (target: within 1.2 x,
// the window adding under 300 ms), and a change that only redisplays
// (target under 100 ms).
// Qt's offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QRadioButton>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/seeded_mast_windows.h"
#include "engine/analysis/statistics/comparisons/in_situ_comparison.h"
#include "engine/analysis/statistics/comparisons/in_situ_comparison_settings.h"
#include "engine/analysis/statistics/comparisons/tower_distortion.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_polar_rose.h"
#include "engine/analysis/statistics/turbulence/vizadiva_inflow_angle.h"
#include "ui/analysis/dlg_analyze_in_situ_comparison.h"
#include "ui/analysis/dlg_analyze_inflow_angle.h"
#include "ui/analysis/dlg_analyze_tower_distortion.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "ui/plots/plot_inflow_angle_rose.h"
#include "ui/plots/plot_ratio_by_sector.h"

namespace {

using aeolyx_engine_lib::bench::RenderAtPlotSize;

// The mast with its second speeds and the vertical speed.
aeolyx_engine_lib::bench::SSeededMast* BuildMast() {
  EnsureOffscreenApplication();
  return aeolyx_engine_lib::bench::BuildSeededMast(
      [](aeolyx_engine_lib::CDataFrame& frame, const std::vector<float>& directions,
         aeolyx_engine_lib::bench::CSeededUniform& uniform) {
        for (const char* szHeight : {"80", "40"}) {
          const std::vector<float> first = frame.FindColumnByID(std::string("WS") + szHeight)->GetValues();
          std::vector<float>& second =
              aeolyx_engine_lib::testing::AddColumn(frame, std::string("WS") + szHeight + "b", 3, 1,
                                                    std::stof(szHeight))
                  .GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
          second.resize(first.size());
          for (std::size_t i = 0; i < first.size(); ++i) {
            const bool bShaded = directions[i] > 250.0f && directions[i] < 290.0f;
            second[i] = first[i] * (bShaded ? 0.9f : 1.0f) * (0.99f + 0.02f * uniform());
          }
        }
        // Up the slope from the west, down it from the east.
        std::vector<float>& vertical = aeolyx_engine_lib::testing::AddColumn(frame, "VS80", 4, 1, 80.0f)
                                           .GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
        const std::vector<float>& horizontal = frame.FindColumnByID("WS80")->GetValues();
        vertical.resize(horizontal.size());
        for (std::size_t i = 0; i < horizontal.size(); ++i) {
          vertical[i] = horizontal[i] * (0.05f * std::sin(directions[i] * 0.0174533f) + 0.02f * (uniform() - 0.5f));
        }
      });
}

aeolyx_engine_lib::bench::SSeededMastWindows& Environment() {
  static aeolyx_engine_lib::bench::SSeededMastWindows environment(BuildMast());
  return environment;
}

using TowerWindow = ui::CDlgAnalyzeTowerDistortion;
using InSituWindow = ui::CDlgAnalyzeInSituComparison;
using InflowWindow = ui::CDlgAnalyzeInflowAngle;

// The combo's item of the data chosen as the user does.
void Choose(ui::CComboBoxOfIntegers& combo, std::int64_t data) {
  combo.SelectItemData(data);
  emit combo.activated(combo.currentIndex());
}

// All pairs by sector: every pair formed and compared over the whole period.
void BM_TowerDistortionAllPairsFullRefresh(benchmark::State& state) {
  const std::unique_ptr<TowerWindow> pWindow =
      Environment().MakeRefreshedWindow<TowerWindow>(ui::IDD_ANALYZE_TOWER_DISTORTION);
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    RenderAtPlotSize(pWindow->GetSectorPlot()->GetCurvilinearPlot());
  }
  state.counters["pairs"] = static_cast<double>(pWindow->GetUnit().m_aSensorPairs.size());
}
BENCHMARK(BM_TowerDistortionAllPairsFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A unit as the window's, its pairs formed and compared over the whole
// period.
void RunTowerUnitLikeTheWindows(TowerWindow& window, aeolyx_engine_lib::CVizadivaTowerDistortion& unit) {
  aeolyx_engine_lib::CWorkbook& workbook = Environment().Workbook();
  unit.m_idDataset = window.GetUnit().m_idDataset;
  unit.m_fHeightToleranceInMetres = window.GetUnit().m_fHeightToleranceInMetres;
  unit.m_pFilterCriteria = std::make_unique<aeolyx_engine_lib::CFilterCriteria>(*window.GetUnit().m_pFilterCriteria);
  unit.FindSensorPairs(*workbook.m_apDatasets.front()->m_pDataFrame);
  for (std::size_t n = 0; n < unit.m_aSensorPairs.size(); ++n) {
    benchmark::DoNotOptimize(unit.GetWholePeriodResult(workbook, n));
  }
}


// The medians per year of the first pair, beside the whole period of all.
void BM_TowerDistortionPerYearFullRefresh(benchmark::State& state) {
  const std::unique_ptr<TowerWindow> pWindow =
      Environment().MakeRefreshedWindow<TowerWindow>(ui::IDD_ANALYZE_TOWER_DISTORTION);
  Choose(*pWindow->GetSensorPairCombo(), 0);
  Choose(*pWindow->GetDisplayCombo(), TowerWindow::MEDIAN_PER_YEAR);
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    RenderAtPlotSize(pWindow->GetSectorPlot()->GetCurvilinearPlot());
  }
  state.counters["years"] =
      static_cast<double>(pWindow->GetSectorPlot()->GetCurvilinearPlot().GetSeriesCount());
}
BENCHMARK(BM_TowerDistortionPerYearFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Argument 0: all pairs over the whole period, as the window's sector
// display; 1: with the first pair's years, as its medians per year.
void BM_TowerDistortionUnitsAlone(benchmark::State& state) {
  const std::unique_ptr<TowerWindow> pWindow =
      Environment().MakeRefreshedWindow<TowerWindow>(ui::IDD_ANALYZE_TOWER_DISTORTION);
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaTowerDistortion unit;
    RunTowerUnitLikeTheWindows(*pWindow, unit);
    if (state.range(0) == 1) {
      benchmark::DoNotOptimize(unit.GetPeriodResults(Environment().Workbook(), 0,
                                                     aeolyx_engine_lib::CVizadivaTowerDistortion::kByYear));
    }
  }
}
BENCHMARK(BM_TowerDistortionUnitsAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The format switch shows the kept tables: nothing is computed.
void BM_TowerDistortionFormatSwitch(benchmark::State& state) {
  const std::unique_ptr<TowerWindow> pWindow =
      Environment().MakeRefreshedWindow<TowerWindow>(ui::IDD_ANALYZE_TOWER_DISTORTION);
  bool bTabular = true;
  for (auto _ : state) {
    pWindow->GetButton(bTabular ? ui::IDC_FORMAT_TABULAR : ui::IDC_FORMAT_GRAPHICAL)->click();
    bTabular = !bTabular;
  }
}
BENCHMARK(BM_TowerDistortionFormatSwitch)->Unit(benchmark::kMillisecond);

void BM_InSituFullRefresh(benchmark::State& state) {
  const std::unique_ptr<InSituWindow> pWindow =
      Environment().MakeRefreshedWindow<InSituWindow>(ui::IDD_ANALYZE_IN_SITU_COMPARISON);
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    RenderAtPlotSize(*pWindow->GetTrainingPlot());
  }
  state.counters["ran"] = pWindow->HasTestRun() ? 1 : 0;
}
BENCHMARK(BM_InSituFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Argument 0: the test alone; 1: with the coverage the window shows of
// each of its columns overall and in both periods, the whole of what the
// window computes; 2: that and the training plot drawn, as the full
// refresh draws it.
void BM_InSituUnitsAlone(benchmark::State& state) {
  const std::unique_ptr<InSituWindow> pWindow =
      Environment().MakeRefreshedWindow<InSituWindow>(ui::IDD_ANALYZE_IN_SITU_COMPARISON);
  aeolyx_engine_lib::CWorkbook& workbook = Environment().Workbook();
  const aeolyx_engine_lib::CDataFrame& frame = *workbook.m_apDatasets.front()->m_pDataFrame;
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaInSituComparisonOfAnemometers unit;
    unit.m_pSettings =
        std::make_unique<aeolyx_engine_lib::CVizadivaSettingsInSituComparisonOfAnemometers>(*pWindow->GetSettings());
    unit.AdjustPeriods(workbook, *unit.m_pSettings);
    benchmark::DoNotOptimize(unit.m_Results.Compute(workbook, *unit.m_pSettings, {}));
    if (state.range(0) == 0) {
      continue;
    }
    const aeolyx_engine_lib::CVizadivaSettingsInSituComparisonOfAnemometers& run = *unit.m_pSettings;
    for (const aeolyx_engine_lib::CFilterCriteria& criteria :
         {run.GetDirectionCriteria(), run.GetTrainingCriteria(frame), run.GetVerificationCriteria(frame)}) {
      for (const aeolyx_engine_lib::TriKey& key : run.GetColumnKeys()) {
        benchmark::DoNotOptimize(aeolyx_engine_lib::GetFilteredSegmentChainForKeys(workbook, {key}, criteria));
      }
    }
    if (state.range(0) == 2) {
      RenderAtPlotSize(*pWindow->GetTrainingPlot());
    }
  }
}
BENCHMARK(BM_InSituUnitsAlone)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The mean inflow angle by direction sector of the vertical speed's pair.
void BM_InflowAngleBySectorFullRefresh(benchmark::State& state) {
  const std::unique_ptr<InflowWindow> pWindow =
      Environment().MakeRefreshedWindow<InflowWindow>(ui::IDD_ANALYZE_INFLOW_ANGLE);
  Choose(*pWindow->GetVersusCombo(), InflowWindow::BY_DIRECTION);
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    RenderAtPlotSize(pWindow->GetRose()->GetRose());
  }
  state.counters["pairs"] = static_cast<double>(pWindow->GetVerticalColumnIDs().size());
}
BENCHMARK(BM_InflowAngleBySectorFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_InflowAngleBySectorUnitAlone(benchmark::State& state) {
  const std::unique_ptr<InflowWindow> pWindow =
      Environment().MakeRefreshedWindow<InflowWindow>(ui::IDD_ANALYZE_INFLOW_ANGLE);
  Choose(*pWindow->GetVersusCombo(), InflowWindow::BY_DIRECTION);
  const aeolyx_engine_lib::CDataFrame& frame = *Environment().Workbook().m_apDatasets.front()->m_pDataFrame;
  const aeolyx_engine_lib::CVizadivaSettingsInflowAngle settings(*pWindow->GetSettings());
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaInflowAngleBySector unit;
    benchmark::DoNotOptimize(unit.Generate(frame, settings, std::string()));
  }
}
BENCHMARK(BM_InflowAngleBySectorUnitAlone)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Another quantity of the kept unit: only redrawn.
void BM_InflowAngleQuantitySwitch(benchmark::State& state) {
  const std::unique_ptr<InflowWindow> pWindow =
      Environment().MakeRefreshedWindow<InflowWindow>(ui::IDD_ANALYZE_INFLOW_ANGLE);
  Choose(*pWindow->GetVersusCombo(), InflowWindow::BY_DIRECTION);
  ui::CComboBoxOfIntegers& quantity = *pWindow->GetDisplayCombo();
  int nItem = 0;
  for (auto _ : state) {
    nItem = (nItem + 1) % quantity.count();
    quantity.setCurrentIndex(nItem);
    emit quantity.activated(nItem);
    RenderAtPlotSize(pWindow->GetRose()->GetRose());
  }
  state.counters["computed"] = pWindow->GetCalculationCount();
}
BENCHMARK(BM_InflowAngleQuantitySwitch)->Unit(benchmark::kMillisecond);

}  // namespace
