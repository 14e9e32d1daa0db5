// Tools > Wind Turbine Library opening on a library of 500 turbine files of
// four power curves of 40 points each (every file read, the list filled and
// sorted by name), against reading the same files alone; and the extreme
// wind tool's refit with its five plots after a paste of 1,000 values,
// against the same fit made directly. On Qt's offscreen platform, over a
// scratch data folder.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/offscreen_application.h"
#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/vocabulary/turbines/turbine_properties.h"
#include "grids/array_grid.h"
#include "platform/scratch_user_home_test_helper.h"
#include "widgets/ui_test_helpers.h"
#include "ui/turbines/dlg_tool_extreme_winds.h"
#include "ui/turbines/dlg_tool_turbine_library.h"
#include "ui/turbines/list_ctrl_turbine_library.h"
#include "ui/turbines/turbine_library.h"

namespace {

// Times opening the turbine library dialog and refitting extreme winds after a paste, each beside
// a benchmark that does the underlying work without a window. Both library benchmarks call
// Folder() ahead of their loops, so the files are written once, by whichever runs first, and
// outside the timing. The extreme wind pair needs no files and feeds the same thousand speeds, as
// pasted text and as floats.
constexpr int kTurbines = 500;
constexpr int kCurves = 4;
constexpr int kPoints = 40;

// The members are initialised before the constructor body runs, so the scratch home is already in
// place when the body asks for the turbine folder and writes into it.
struct SLibraryFolder {
  SLibraryFolder() {
    EnsureOffscreenApplication();
    const std::string folder = ui::CTurbineLibrary::GetTurbineFolder("User");
    file_functions::CreateDirectoryPath(folder);
    for (int n = 0; n < kTurbines; ++n) {
      aeolyx_engine_lib::CTurbineProperties turbine;
      // 7919 and 500 share no factor, so each number from 0 to 499 turns up once, out of order: n
      // = 1 gives 419 and n = 2 gives 338. The sort therefore has real work to do.
      turbine.m_strDescription = "Model " + std::to_string((n * 7919) % kTurbines);
      turbine.m_aPowerCurves.clear();
      for (int c = 0; c < kCurves; ++c) {
        std::vector<float> speeds;
        std::vector<float> powers;
        for (int p = 0; p < kPoints; ++p) {
          speeds.push_back(0.5f * static_cast<float>(p + 1));
          // The cubic reaches the cap at p = 16, speed 8.5, where 2048 is cut to 2000; p = 15
          // still gives 1687.5.
          powers.push_back(std::min(2000.0f, 0.5f * static_cast<float>(p * p * p)));
        }
        aeolyx_engine_lib::CTurbinePowerCurve curve;
        curve.SetAirDensity(1.0f + 0.1f * static_cast<float>(c));
        curve.SetPoints(speeds, powers);
        turbine.m_aPowerCurves.push_back(curve);
      }
      aeolyx_engine_lib::SaveToXMLFile(folder + "/" + turbine.GetFileName(), turbine, {});
    }
  }
  ui::testing::CTestPreferences preferences{false};
  platform::testing::CScratchUserHome home{"aeolyte_bench_turbines_"};
  // Must stay declared before application, whose initialiser reads this folder's path.
  file_functions::CTemporaryFolder data{"aeolyte_bench_turbine_data_"};
  ui::testing::CMemoryProfileApplication application{data.GetPath()};
};

SLibraryFolder& Folder() {
  static SLibraryFolder folder;
  return folder;
}

void BM_TurbineLibraryOpens(benchmark::State& state) {
  Folder();
  for (auto _ : state) {
    ui::CDlgToolTurbineLibrary dialog(nullptr);
    dialog.show();
    dialog.GetList().SortByColumn(0);
    benchmark::DoNotOptimize(dialog.GetList().GetItemCount());
    dialog.hide();
  }
}
BENCHMARK(BM_TurbineLibraryOpens)->Unit(benchmark::kMillisecond);

void BM_TurbineLibraryFilesAlone(benchmark::State& state) {
  Folder();
  for (auto _ : state) {
    ui::CTurbineLibrary library;
    library.Load();
    benchmark::DoNotOptimize(library.GetTurbines().size());
  }
}
BENCHMARK(BM_TurbineLibraryFilesAlone)->Unit(benchmark::kMillisecond);

QString PasteText() {
  QString text;
  for (int n = 0; n < 1000; ++n) {
    // 37 and 1000 share no factor, so the values are 1,000 different speeds from 20.000 to 34.985
    // in steps of 0.015, shuffled. Three decimals lose nothing: n = 1 gives 20.555.
    text += QString::number(20.0 + 15.0 * ((n * 37) % 1000) / 1000.0, 'f', 3) + QLatin1Char('\n');
  }
  return text;
}

void BM_ExtremeWindPasteOfAThousand(benchmark::State& state) {
  EnsureOffscreenApplication();
  ui::CDlgToolExtremeWinds dialog(nullptr);
  dialog.show();
  const QString text = PasteText();
  for (auto _ : state) {
    dialog.GetInputGrid().GotoCell(0, 0);
    dialog.GetInputGrid().PasteText(text);
    benchmark::DoNotOptimize(dialog.grab());
  }
}
BENCHMARK(BM_ExtremeWindPasteOfAThousand)->Unit(benchmark::kMillisecond);

void BM_GumbelFitOfAThousandAlone(benchmark::State& state) {
  std::vector<float> values;
  for (int n = 0; n < 1000; ++n) {
    // The same formula as in PasteText; change both together or the two fits no longer see equal
    // data.
    values.push_back(static_cast<float>(20.0 + 15.0 * ((n * 37) % 1000) / 1000.0));
  }
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaGumbelFit fit;
    benchmark::DoNotOptimize(fit.Fit(values, {}, 1000.0f, "m/s", 2, 3));
  }
}
BENCHMARK(BM_GumbelFitOfAThousandAlone)->Unit(benchmark::kMillisecond);

}  // namespace
