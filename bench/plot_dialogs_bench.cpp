// The plot dialogs on Qt's offscreen platform: the Export Image dialog's
// preview refresh for an 800 x 600 curvilinear plot of ten series of 8,760
// points, against the plot rendering itself into an image of that size;
// and the curvilinear settings dialog opened on a plot of 100 series,
// every page shown (or only the page it opens on), and closed with OK,
// against the plot's own settings round trip (GetSettingsGroup,
// ApplySettingsGroup and Refresh).
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QDialog>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_user_prompts.h"
#include "bench/offscreen_application.h"
#include "platform/draw_context.h"
#include "plotting/dialogs/dlg_plot_curvilinear_settings.h"
#include "plotting/dialogs/dlg_plot_export_settings.h"
#include "plotting/dialogs/plot_dialogs_installed.h"
#include "plotting/plot_curvilinear.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"

namespace {

// A year of hourly values per series, each series its own wave.
std::unique_ptr<plotting::MPlotCurvilinear> MakePlot(int nSeries, int nPoints, int nWidth, int nHeight) {
  EnsureOffscreenApplication();
  auto pPlot = std::make_unique<plotting::MPlotCurvilinear>();
  pPlot->resize(nWidth, nHeight);
  pPlot->SetPlotSize(nWidth, nHeight);
  for (int s = 0; s < nSeries; ++s) {
    std::vector<float> values(static_cast<std::size_t>(nPoints));
    for (int i = 0; i < nPoints; ++i) {
      values[static_cast<std::size_t>(i)] =
          6.0f + 3.0f * std::sin(0.01f * static_cast<float>(i) + 0.7f * static_cast<float>(s)) + 0.2f * s;
    }
    pPlot->AddLineSeries(values, platform::MakeColorRef((37 * s) % 256, (91 * s) % 256, 200), "Speed " + std::to_string(s),
                         "m/s");
  }
  pPlot->Refresh();
  return pPlot;
}

// The anchor of the refresh: the plot rendered at the export size on white,
// with the settings the dialog takes from a new profile.
void RenderWithSettings800x600(benchmark::State& state) {
  const auto pPlot = MakePlot(10, 8760, 800, 600);
  plotting::MPlotExportSettings settings;
  {
    plotting::CDlgMPlotExportSettings dialog(*pPlot, pPlot->MakeExportImageSettings());
    dialog.show();
    settings = dialog.GetSettings();
  }
  for (auto _ : state) {
    platform::CImageDC dc(800, 600);
    dc.FillSolidRect({0, 0, 800, 600}, platform::kWhite);
    pPlot->RenderWithSettings(dc, settings);
    benchmark::DoNotOptimize(dc.PeekImage().constBits());
  }
}
BENCHMARK(RenderWithSettings800x600)->Unit(benchmark::kMillisecond);

// The width typed again as it stands: the whole refresh (save, preview,
// options, layout, load) with the same settings each time.
void ExportPreviewRefresh800x600(benchmark::State& state) {
  const auto pPlot = MakePlot(10, 8760, 800, 600);
  plotting::CDlgMPlotExportSettings dialog(*pPlot, pPlot->MakeExportImageSettings());
  dialog.show();
  dialog.resize(1200, 900);
  QLineEdit& width = *ui::FindControlAs<QLineEdit>(dialog, 4078);
  for (auto _ : state) {
    emit width.textEdited(width.text());
    benchmark::DoNotOptimize(dialog.GetPreviewImage().constBits());
  }
  if (dialog.GetPreviewImage().size() != QSize(800, 600)) {
    state.SkipWithError("the preview is not at the export size");
  }
}
BENCHMARK(ExportPreviewRefresh800x600)->Unit(benchmark::kMillisecond);

// The anchor of the dialog: the plot's own round trip of its settings.
void SettingsRoundTrip(benchmark::State& state) {
  const auto pPlot = MakePlot(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 800, 600);
  for (auto _ : state) {
    const plotting::CSettingsGroupMPlotCurvilinear group = pPlot->GetSettingsGroup();
    pPlot->ApplySettingsGroup(group, true, false);
    pPlot->Refresh();
  }
}
// Series and points per series: 100 short series, 100 series of a year of
// hours, and one short series for what does not grow with them.
BENCHMARK(SettingsRoundTrip)->Args({100, 500})->Args({100, 8760})->Args({1, 500})->Unit(benchmark::kMillisecond);

// The dialog opened on the plot, worked by `work` and closed with OK, each
// iteration.
void RunSettingsDialogWithOk(benchmark::State& state, std::function<void(QDialog&)> work) {
  const auto pPlot = MakePlot(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 800, 600);
  aeolyx_engine_lib::bench::CBenchUserPrompts user(true);
  user.m_workDialog = std::move(work);
  plotting::CPlotDialogs dialogs;
  ui::SetApplicationPrompts(&user);
  plotting::SetPlotDialogs(&dialogs);
  for (auto _ : state) {
    if (!pPlot->ShowSettingsDialog()) {
      state.SkipWithError("the dialog was not confirmed");
      break;
    }
  }
  plotting::SetPlotDialogs(nullptr);
  ui::SetApplicationPrompts(nullptr);
}

// The user shows every page of the dialog in turn, then presses OK.
void SettingsDialogOk(benchmark::State& state) {
  RunSettingsDialogWithOk(state, [](QDialog& dialog) {
    ui::CEmbeddedPropertySheet& sheet = static_cast<plotting::CDlgMPlotSettings&>(dialog).GetSheet();
    for (int n = 0; n < sheet.GetPageCount(); ++n) {
      sheet.SetActivePage(n);
    }
  });
}
BENCHMARK(SettingsDialogOk)->Args({100, 500})->Args({100, 8760})->Args({1, 500})->Unit(benchmark::kMillisecond);

// The user presses OK on the page the dialog opens on: what a quick edit
// of the first page costs, every other page left as it was.
void SettingsDialogOkOnOpeningPage(benchmark::State& state) { RunSettingsDialogWithOk(state, {}); }
BENCHMARK(SettingsDialogOkOnOpeningPage)->Args({100, 500})->Args({1, 500})->Unit(benchmark::kMillisecond);

}  // namespace
