// The remote-sensing comparison window on the seeded ten-year 10-minute
// mast beside a LiDAR made from it (its speeds at the mast's heights within
// two percent, its vane a few degrees off): the comparison test and the
// customer's shear by sector, each as the window's full refresh (the
// refresh message, then the table shown or the rose drawn into a 1000 x 700
// off-screen image) beside its unit run alone on the same datasets, columns
// and filter in the same run (target: within 1.2 x, the window adding under
// 300 ms), and the page's format switch, which only redisplays (target
// under 100 ms). The testing page's three trials, set up anew and
// extrapolated as a new target height and "Perform Extrapolation" do,
// beside the unit's own trials and extrapolation with the same choices
// (target: within 1.2 x); the profiles and histograms are made only when
// their display is first chosen, which the first diurnal display shows.
// Qt's offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/seeded_mast_windows.h"
#include "engine/analysis/statistics/comparisons/rsd_comparison.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin_caboodle.h"
#include "engine/analysis/statistics/time/diurnal_profile_caboodle.h"
#include "engine/editing/modifications/extrapolation/rsd_extrapolation_trials.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "grids/formatters/rsd_extrapolation_trials_table.h"
#include "grids/grid_formatted_data.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_valmerosa.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "plotting/plot_polar_rose.h"
#include "ui/analysis/dlg_analyze_rsd_comparison.h"
#include "ui/analysis/dlg_analyze_rsd_tab_compare.h"
#include "ui/analysis/dlg_analyze_rsd_tab_testing.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/smart_edit.h"
#include "ui/plots/plot_wind_shear_roses.h"

namespace {

using aeolyx_engine_lib::bench::RenderAtPlotSize;
using Compare = ui::CDlgAnalyzeRSDtabCompare;
using RSDWindow = ui::CDlgAnalyzeVMRRSDComparison;

// The seeded mast (the reference) and the LiDAR made from it.
aeolyx_engine_lib::bench::SSeededMast* BuildMastAndLidar() {
  EnsureOffscreenApplication();
  aeolyx_engine_lib::bench::SSeededMast* pMast = aeolyx_engine_lib::bench::BuildSeededMast();
  const aeolyx_engine_lib::CDataFrame& mast = *pMast->m_pFrame;
  aeolyx_engine_lib::CDataFrame& lidar =
      *aeolyx_engine_lib::testing::AddDataset(pMast->m_workbook, "Lidar", "2015-01-01T00:00:00Z",
                                              aeolyx_engine_lib::bench::kSeededMastSteps)
           .m_pDataFrame;
  lidar.GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_eStationType =
      static_cast<std::int32_t>(aeolyx_engine_lib::EDatasetType::LIDAR);
  aeolyx_engine_lib::bench::CSeededUniform uniform;
  for (const float height : aeolyx_engine_lib::bench::kSeededMastHeights) {
    const std::string id = "WS" + std::to_string(static_cast<int>(height));
    const std::vector<float>& measured = mast.FindColumnByID(id)->GetValues();
    std::vector<float>& values = aeolyx_engine_lib::testing::AddColumn(lidar, id, 3, 1, height)
                                     .GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
    values.resize(measured.size());
    for (std::size_t i = 0; i < measured.size(); ++i) {
      values[i] = measured[i] * (0.98f + 0.04f * uniform());
    }
  }
  const std::vector<float>& vane = mast.FindColumnByID("WD")->GetValues();
  std::vector<float>& directions = aeolyx_engine_lib::testing::AddColumn(lidar, "WD", 5, 1, 100.0f)
                                       .GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
  directions.resize(vane.size());
  for (std::size_t i = 0; i < vane.size(); ++i) {
    directions[i] = std::fmod(vane[i] + 4.0f * uniform() + 358.0f, 360.0f);
  }
  return pMast;
}

aeolyx_engine_lib::bench::SSeededMastWindows& Environment() {
  static aeolyx_engine_lib::bench::SSeededMastWindows environment(BuildMastAndLidar());
  return environment;
}

// The window made by the program's factory, refreshed once, showing the
// display.
std::unique_ptr<RSDWindow> MakeWindowShowing(Compare::EDisplay display) {
  std::unique_ptr<RSDWindow> pWindow = Environment().MakeRefreshedWindow<RSDWindow>(ui::IDD_ANALYZE_RSD_COMPARISON);
  pWindow->GetComparePage()->SelectDisplay(display);
  return pWindow;
}

void BM_RSDComparisonTestFullRefresh(benchmark::State& state) {
  const std::unique_ptr<RSDWindow> pWindow = MakeWindowShowing(Compare::COMPARISON_TEST);
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
  }
  state.counters["ran"] = pWindow->GetComparePage()->GetComparisonTest() != nullptr ? 1 : 0;
}
BENCHMARK(BM_RSDComparisonTestFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_RSDComparisonTestUnitAlone(benchmark::State& state) {
  const std::unique_ptr<RSDWindow> pWindow = MakeWindowShowing(Compare::COMPARISON_TEST);
  const aeolyx_engine_lib::CFilterCriteria filter(*pWindow->GetFilterCriteria());
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaValmerosaRSDComparisonTest unit;
    unit.Calculate(Environment().Workbook(), pWindow->GetSettings(), filter);
    benchmark::DoNotOptimize(unit);
  }
}
BENCHMARK(BM_RSDComparisonTestUnitAlone)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_RSDShearBySectorFullRefresh(benchmark::State& state) {
  const std::unique_ptr<RSDWindow> pWindow = MakeWindowShowing(Compare::SHEAR_BY_SECTOR);
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    RenderAtPlotSize(pWindow->GetComparePage()->GetShearBySectorPlot()->GetRose());
  }
  state.counters["series"] =
      static_cast<double>(pWindow->GetComparePage()->GetShearBySectorPlot()->GetRose().GetSeriesCount());
}
BENCHMARK(BM_RSDShearBySectorFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The page's steps for its unit: the settings by sector over the speeds of
// interest, each dataset by its own vane.
void BM_RSDShearBySectorUnitAlone(benchmark::State& state) {
  const std::unique_ptr<RSDWindow> pWindow = MakeWindowShowing(Compare::SHEAR_BY_SECTOR);
  aeolyx_engine_lib::CWorkbook& workbook = Environment().Workbook();
  const aeolyx_engine_lib::SRSDComparisonSettings& settings = pWindow->GetSettings();
  const aeolyx_engine_lib::CFilterCriteria filter(*pWindow->GetFilterCriteria());
  const auto sectors = static_cast<std::uint64_t>(pWindow->GetComparePage()->GetSectorsCombo()->GetNumberOfSectors());
  const std::vector<std::string> datasetIDs = settings.GetDatasetIDs();
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaSettingsWindShear shear(workbook, filter, true);
    shear.m_akColumnsFromWhichToCalculate = settings.m_akColumns;
    shear.m_iSectors = sectors;
    aeolyx_engine_lib::CVizadivaWindShearProfileBySectorValmerosaCaboodle unit;
    unit.GenerateVizadivas(workbook,
                           {{datasetIDs.front(), settings.m_RSDDataset.m_kDirectionColumn},
                            {datasetIDs.back(), settings.m_ReferenceDataset.m_kDirectionColumn}},
                           shear);
    benchmark::DoNotOptimize(unit);
  }
}
BENCHMARK(BM_RSDShearBySectorUnitAlone)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Graph and table of the kept unit: nothing is computed.
void BM_RSDShearBySectorFormatSwitch(benchmark::State& state) {
  const std::unique_ptr<RSDWindow> pWindow = MakeWindowShowing(Compare::SHEAR_BY_SECTOR);
  bool bTable = true;
  for (auto _ : state) {
    pWindow->GetComparePage()->GetFormatButton(bTable)->click();
    bTable = !bTable;
  }
}
BENCHMARK(BM_RSDShearBySectorFormatSwitch)->Unit(benchmark::kMillisecond);

// The window on its testing page, trial n extrapolating the n-th speed of
// interest with the first height pair.
std::unique_ptr<RSDWindow> MakeWindowOnTheTestingPage() {
  std::unique_ptr<RSDWindow> pWindow = Environment().MakeRefreshedWindow<RSDWindow>(ui::IDD_ANALYZE_RSD_COMPARISON);
  ui::CDlgAnalyzeRSDtabTesting& page = *pWindow->GetTestingPage();
  pWindow->GetTabs()->setCurrentWidget(&page);
  for (int trial = 0; trial < ui::kRSDTrials; ++trial) {
    QComboBox& source = *page.GetTrialControls(trial).m_pcmbSource;
    source.setCurrentIndex(std::min(trial, source.count() - 1));
    emit source.activated(source.currentIndex());
  }
  return pWindow;
}

void BM_RSDTestingPageTrials(benchmark::State& state) {
  const std::unique_ptr<RSDWindow> pWindow = MakeWindowOnTheTestingPage();
  ui::CDlgAnalyzeRSDtabTesting& page = *pWindow->GetTestingPage();
  bool bHigher = false;
  for (auto _ : state) {
    // Every trial is set up again at the new height, then extrapolated.
    page.GetTargetHeightEdit()->SetTextImmediately(bHigher ? QStringLiteral("151") : QStringLiteral("150"));
    page.OnPerformExtrapolation();
    bHigher = !bHigher;
  }
  state.counters["extrapolated"] = static_cast<double>(page.GetTrials().GetResultKeys().size());
}
BENCHMARK(BM_RSDTestingPageTrials)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RSDTestingTrialsUnitAlone(benchmark::State& state) {
  const std::unique_ptr<RSDWindow> pWindow = MakeWindowOnTheTestingPage();
  const ui::CDlgAnalyzeRSDtabTesting& page = *pWindow->GetTestingPage();
  const aeolyx_engine_lib::CFilterCriteria filter(*pWindow->GetFilterCriteria());
  using CTrials = aeolyx_engine_lib::CVizadivaRSDComparisonExtrapolationTrials;
  std::vector<CTrials::STrialSettings> choices;
  for (int trial = 0; trial < ui::kRSDTrials; ++trial) {
    const ui::CDlgAnalyzeRSDtabTesting::STrialControls& controls = page.GetTrialControls(trial);
    CTrials::STrialSettings setup;
    setup.m_kSourceColumn = controls.m_pcmbSource->GetSelectedColumnKey();
    setup.m_idShearSourceDataset = controls.m_pcmbShearSource->GetSelectedDatasetID();
    setup.m_asShearSourceColumnIDs = controls.m_pcmbShearSource->GetSelectedColumnIDs();
    setup.m_nSectors = 1;
    choices.push_back(setup);
  }
  // One unit across the runs, as the page keeps its own: a rerun replaces
  // the trials' datasets in its scratch workbook.
  const bool bKeptUnit = state.range(0) != 0;
  CTrials kept;
  bool bHigher = false;
  for (auto _ : state) {
    std::vector<CTrials::STrialSettings> setups = choices;
    for (CTrials::STrialSettings& setup : setups) {
      setup.m_bChanged = true;
    }
    CTrials fresh;
    CTrials& unit = bKeptUnit ? kept : fresh;
    unit.UpdateTrials(Environment().Workbook(), pWindow->GetSettings(), filter, setups, bHigher ? 151.0f : 150.0f);
    unit.RunTrials(Environment().Workbook(), pWindow->GetSettings(), filter);
    benchmark::DoNotOptimize(unit);
    bHigher = !bHigher;
  }
}
BENCHMARK(BM_RSDTestingTrialsUnitAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the page's displays cost beside the trials: the diurnal profiles
// and histograms of the three extrapolated series, run directly.
void BM_RSDTestingDisplayUnitsAlone(benchmark::State& state) {
  const std::unique_ptr<RSDWindow> pWindow = MakeWindowOnTheTestingPage();
  ui::CDlgAnalyzeRSDtabTesting& page = *pWindow->GetTestingPage();
  page.OnPerformExtrapolation();
  const auto& trials = page.GetTrials();
  const std::vector<aeolyx_engine_lib::TriKey> keys = trials.GetResultKeys();
  const aeolyx_engine_lib::CFilterCriteria& filter = *trials.GetTrials().front().m_pFilter;
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaDiurnalProfileCaboodle diurnal;
    diurnal.GenerateVizadivasForColumns(*trials.GetScratchWorkbook(), keys, filter);
    aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle histograms;
    histograms.GenerateVizadivas(*trials.GetScratchWorkbook(), filter, keys, aeolyx_engine_lib::CBinSettings(), false);
    benchmark::DoNotOptimize(diurnal);
    benchmark::DoNotOptimize(histograms);
  }
  state.counters["series"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_RSDTestingDisplayUnitsAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first display of the diurnal profiles (argument 1) or of the
// histograms (2) after an extrapolation: the display's units for the three
// series are made then, beside their own run above.
void BM_RSDTestingFirstDisplay(benchmark::State& state) {
  const std::unique_ptr<RSDWindow> pWindow = MakeWindowOnTheTestingPage();
  ui::CDlgAnalyzeRSDtabTesting& page = *pWindow->GetTestingPage();
  ui::CComboBoxOfIntegers& display = *page.GetDisplayCombo();
  bool bHigher = false;
  for (auto _ : state) {
    state.PauseTiming();
    display.SelectItemData(ui::CDlgAnalyzeRSDtabTesting::SUMMARY);
    emit display.activated(display.currentIndex());
    page.GetTargetHeightEdit()->SetTextImmediately(bHigher ? QStringLiteral("151") : QStringLiteral("150"));
    page.OnPerformExtrapolation();
    bHigher = !bHigher;
    state.ResumeTiming();
    display.SelectItemData(state.range(0));
    emit display.activated(display.currentIndex());
  }
}
BENCHMARK(BM_RSDTestingFirstDisplay)
    ->Arg(ui::CDlgAnalyzeRSDtabTesting::DIURNAL_PROFILES)
    ->Arg(ui::CDlgAnalyzeRSDtabTesting::HISTOGRAMS)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The trials' summary shown in the page's grid (target under 10 ms).
void BM_RSDTestingSummaryTableDisplay(benchmark::State& state) {
  const std::unique_ptr<RSDWindow> pWindow = MakeWindowOnTheTestingPage();
  ui::CDlgAnalyzeRSDtabTesting& page = *pWindow->GetTestingPage();
  page.OnPerformExtrapolation();
  for (auto _ : state) {
    ui::CGridFormatterRSDComparisonExtrapolationTrials table(page.GetTrials(), 3, 3);
    page.GetGrid()->DisplayFormatter(table, false);
  }
}
BENCHMARK(BM_RSDTestingSummaryTableDisplay)->Unit(benchmark::kMillisecond);

// Diurnal profiles between graph and table: nothing is computed (target
// under 100 ms).
void BM_RSDTestingFormatSwitch(benchmark::State& state) {
  const std::unique_ptr<RSDWindow> pWindow = MakeWindowOnTheTestingPage();
  ui::CDlgAnalyzeRSDtabTesting& page = *pWindow->GetTestingPage();
  page.OnPerformExtrapolation();
  page.GetDisplayCombo()->SelectItemData(ui::CDlgAnalyzeRSDtabTesting::DIURNAL_PROFILES);
  emit page.GetDisplayCombo()->activated(page.GetDisplayCombo()->currentIndex());
  bool bTable = true;
  for (auto _ : state) {
    page.GetFormatButton(bTable)->click();
    bTable = !bTable;
  }
}
BENCHMARK(BM_RSDTestingFormatSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
