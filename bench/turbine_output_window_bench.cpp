// Analyze > Wind Turbine Output on the ten-year ten-minute mast file with
// speeds typed at 40, 60 and 80 m, a temperature and an air density, and a
// scratch library of ten turbines: ten turbines at the three hub heights
// calculated through the pane ("Calculate Results", the summary table and
// the power curves drawn), against the same simulation and statistics made
// by the workhorse and the statistics alone; and the detailed results
// switching to another statistic or breakdown, its graph or table rebuilt
// and drawn, against the same number of lines drawn in a bare plot. On Qt's
// offscreen platform, over a scratch data folder.

#include <benchmark/benchmark.h>

#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_user_prompts.h"
#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "bench/typed_mast_workbook.h"
#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/turbine_output/workhorse_turbine_output.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/turbines/turbine_properties.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/grid_formatted_data.h"
#include "platform/scratch_user_home_test_helper.h"
#include "platform/window_messages.h"
#include "plotting/plot_curvilinear.h"
#include "ui/turbines/dlg_turbine_output.h"
#include "ui/turbines/dlg_turbine_output_detailed.h"
#include "ui/turbines/turbine_library.h"
#include "ui/turbines/turbine_output_calculation.h"
#include "widgets/application_services.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/profile_functions.h"

namespace {

using aeolyx_engine_lib::STurbineOutputResults;
using ui::CDlgTurbineOutput;
using ui::CDlgTurbineOutputDetailed;

constexpr int kTurbines = 10;
constexpr float kHeights[] = {40.0f, 60.0f, 80.0f};

// The mast's first five columns: three speeds, a temperature and an air
// density, each typed once for the run.
aeolyx_engine_lib::CWorkbook& TurbineWorkbook() {
  static aeolyx_engine_lib::CWorkbook& workbook = []() -> aeolyx_engine_lib::CWorkbook& {
    static aeolyx_engine_lib::CWorkbook typed;
    aeolyx_engine_lib::bench::ImportMastFile(typed);
    aeolyx_engine_lib::CDataFrame& frame = *typed.GetFirstDataset()->m_pDataFrame;
    const std::vector<std::string> ids = aeolyx_engine_lib::bench::GetColumnIDs(frame);
    aeolyx_engine_lib::CDataFrameChangerBasic changer(frame);
    using aeolyx_engine_lib::EMeasurementType;
    using aeolyx_engine_lib::ToCode;
    for (int n = 0; n < 3; ++n) {
      changer.SetColumnType(ids[n], ToCode(EMeasurementType::HWS));
      changer.SetColumnHeight(ids[n], kHeights[n]);
    }
    changer.SetColumnType(ids[3], ToCode(EMeasurementType::TMP));
    changer.SetColumnType(ids[4], ToCode(EMeasurementType::AIR_DENSITY));
    aeolyx_engine_lib::bench::StopBackgroundWork(typed);
    return typed;
  }();
  return workbook;
}

struct STurbineSetting {
  STurbineSetting() {
    EnsureOffscreenApplication();
    ui::SetApplicationPrompts(&prompts);
    const std::string folder = ui::CTurbineLibrary::GetTurbineFolder("User");
    file_functions::CreateDirectoryPath(folder);
    for (int n = 0; n < kTurbines; ++n) {
      aeolyx_engine_lib::CTurbineProperties turbine;
      turbine.m_strDescription = "Model " + std::to_string(n);
      turbine.m_fRatedPower = 1500.0f + 250.0f * static_cast<float>(n);
      turbine.m_afHubHeights = {40.0f, 60.0f, 80.0f};
      const float rated = turbine.m_fRatedPower;
      aeolyx_engine_lib::CTurbinePowerCurve curve;
      curve.SetAirDensity(1.225f);
      curve.SetPoints({3.0f, 5.0f, 8.0f, 12.0f, 25.0f}, {0.0f, 0.2f * rated, 0.6f * rated, rated, rated});
      turbine.m_aPowerCurves = {curve};
      turbine.m_bEnableHighWindHysteresis = false;
      aeolyx_engine_lib::SaveToXMLFile(folder + "/" + turbine.GetFileName(), turbine, {});
    }
    TurbineWorkbook();
    // "Calculate Results" alone calculates; the density adjustment stays on.
    utilities::WriteProfileInt(application, CDlgTurbineOutput::kSettingsSection, "TurbineOutputUpdateAutomatically", 0);
  }
  ~STurbineSetting() { ui::SetApplicationPrompts(nullptr); }
  ui::testing::CTestPreferences preferences{false};
  platform::testing::CScratchUserHome home{"aeolyte_bench_turbine_output_"};
  file_functions::CTemporaryFolder data{"aeolyte_bench_turbine_output_data_"};
  ui::testing::CMemoryProfileApplication application{data.GetPath()};
  aeolyx_engine_lib::bench::CBenchUserPrompts prompts{false};
};

STurbineSetting& Setting() {
  static STurbineSetting setting;
  return setting;
}

// The pane on the typed mast with the ten turbines shortlisted, nothing
// calculated yet.
std::unique_ptr<CDlgTurbineOutput> MakePane() {
  Setting();
  auto pPane = std::make_unique<CDlgTurbineOutput>(&TurbineWorkbook(), nullptr);
  pPane->resize(1200, 760);
  pPane->show();
  platform::SendWindowMessage(pPane.get(), platform::WMU_REFRESH);
  pPane->SetCalculatingAutomatically(false);
  for (std::size_t n = 0; n < kTurbines; ++n) {
    pPane->AddTurbineToShortlist(n, kHeights[n % 3], pPane->GetUnusedColour());
  }
  return pPane;
}

void BM_TurbineOutputPaneCalculatesTen(benchmark::State& state) {
  const std::unique_ptr<CDlgTurbineOutput> pPane = MakePane();
  for (auto _ : state) {
    state.PauseTiming();
    pPane->OnSettingsChanged();  // every entry's output and statistics stale
    state.ResumeTiming();
    pPane->GetCalculateButton().click();
    benchmark::DoNotOptimize(pPane->grab());
  }
  state.counters["current"] = static_cast<double>(pPane->CountCurrentEntries());
}
BENCHMARK(BM_TurbineOutputPaneCalculatesTen)->Unit(benchmark::kMillisecond)->Iterations(5);

// The anchor: the workhorse's simulation and the statistics of the ten,
// with nothing shown.
void BM_TurbineOutputWorkhorseAndStatisticsAlone(benchmark::State& state) {
  const std::unique_ptr<CDlgTurbineOutput> pPane = MakePane();
  pPane->GetCalculateButton().click();
  aeolyx_engine_lib::CWorkhorseTurbineOutput& workhorse = *pPane->GetWorkhorse();
  const aeolyx_engine_lib::CDataFrame& frame = *workhorse.GetDataFrame();
  const aeolyx_engine_lib::CFilterCriteria criteria(frame);
  std::vector<aeolyx_engine_lib::STurbineOutputEntry> entries = pPane->GetShortlist();
  for (auto _ : state) {
    for (auto& entry : entries) {
      entry.m_stats.m_bOutputStale = true;
      entry.m_stats.m_bStatsStale = true;
    }
    workhorse.RecalculateAllTurbineOutput(pPane->GetSettingsToChange(), pPane->GetCheck(), entries);
    for (auto& entry : entries) {
      ui::CalculateTurbineOutputStatistics(frame, criteria, pPane->GetSettings().m_aSpeedColumns,
                                           pPane->GetOverallLoss(), entry, {});
    }
    benchmark::DoNotOptimize(entries.front().m_stats.m_WithCurtailment.m_ByMonth.m_Results.m_fNetMeanPower);
  }
}
BENCHMARK(BM_TurbineOutputWorkhorseAndStatisticsAlone)->Unit(benchmark::kMillisecond)->Iterations(5);

// One switch of the detailed window: (display, breakdown, table).
struct SSwitch {
  int display;
  int versus;
  bool table;
};
using D = CDlgTurbineOutputDetailed;
const SSwitch kSwitches[] = {
    {D::DisplayOfStatistic(STurbineOutputResults::NET_MEAN_POWER), D::BY_MONTH, false},
    {D::DisplayOfStatistic(STurbineOutputResults::GROSS_CAPACITY_FACTOR), D::BY_YEAR, false},
    {D::DisplayOfStatistic(STurbineOutputResults::NET_ENERGY), D::BY_MONTH_OF_DATASET, true},
    {D::DisplayOfStatistic(STurbineOutputResults::NET_ENERGY), D::BY_DIRECTION, false},
    {D::DisplayOfStatistic(STurbineOutputResults::NET_MEAN_POWER), D::BY_DAY_AND_HOUR, true},
    {D::DisplayOfStatistic(STurbineOutputResults::NET_MEAN_POWER), D::BY_HOUR_OF_YEAR, true},
    {D::HISTOGRAM, D::BY_MONTH, false},
};

// The pane calculated and its detailed results open, kept for the run.
struct SDetails {
  SDetails() : pPane(MakePane()) {
    pPane->GetCalculateButton().click();
    pDetailed = std::make_unique<CDlgTurbineOutputDetailed>(TurbineWorkbook(), *pPane, nullptr);
    pDetailed->resize(1200, 760);
    pDetailed->show();
  }
  std::unique_ptr<CDlgTurbineOutput> pPane;
  std::unique_ptr<CDlgTurbineOutputDetailed> pDetailed;
};

// From the summary table to one statistic and breakdown (argument: the
// switch), rebuilt and drawn.
void BM_TurbineOutputDetailsSwitch(benchmark::State& state) {
  static SDetails details;
  CDlgTurbineOutputDetailed& detailed = *details.pDetailed;
  const SSwitch& s = kSwitches[state.range(0)];
  for (auto _ : state) {
    state.PauseTiming();
    detailed.SelectDisplay(D::SUMMARY_TABLE);
    state.ResumeTiming();
    detailed.SelectFormat(s.table);
    detailed.SelectDisplay(s.display);
    detailed.SelectVersus(s.versus);
    benchmark::DoNotOptimize(detailed.grab());
  }
}
BENCHMARK(BM_TurbineOutputDetailsSwitch)->DenseRange(0, std::size(kSwitches) - 1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The anchor: ten lines of twelve points drawn in a bare plot of the same
// size.
void BM_TenLinesInABarePlot(benchmark::State& state) {
  EnsureOffscreenApplication();
  plotting::MPlotCurvilinear plot;
  plot.resize(aeolyx_engine_lib::bench::kPlotWidth, aeolyx_engine_lib::bench::kPlotHeight);
  for (auto _ : state) {
    plot.RemoveAllSeries();
    for (int n = 0; n < kTurbines; ++n) {
      std::vector<float> x;
      std::vector<float> y;
      for (int m = 0; m < 12; ++m) {
        x.push_back(static_cast<float>(m + 1));
        y.push_back(static_cast<float>(100 * n + m));
      }
      plot.AddXYSeries(x, y, 0x203040u * static_cast<std::uint32_t>(n), "Model " + std::to_string(n), "kW", true,
                       plotting::STYLE_LINE_AND_MARKERS, false);
    }
    plot.Refresh();
    aeolyx_engine_lib::bench::RenderAtPlotSize(plot);
  }
}
BENCHMARK(BM_TenLinesInABarePlot)->Unit(benchmark::kMillisecond);

}  // namespace
