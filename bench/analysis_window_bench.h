#pragma once
// For the analysis windows' benchmarks: the workbook of the ten-year mast
// file with the program's window factory, a window made and refreshed as
// its pane does, sized so that its result widget is 1000 x 700, and a plot
// drawn into an off-screen image of that size.

#include <benchmark/benchmark.h>

#include <QWidget>
#include <memory>

#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "engine/model/workbook/workbook.h"
#include "platform/draw_context.h"
#include "platform/window_messages.h"
#include "ui/analysis/analysis_windows.h"
#include "widgets/panes/window_factory.h"

namespace aeolyx_engine_lib::bench {

inline constexpr int kPlotWidth = 1000;
inline constexpr int kPlotHeight = 700;

struct SAnalysisWindowEnvironment {
  SAnalysisWindowEnvironment() {
    EnsureOffscreenApplication();
    ImportMastFile(workbook);
    ui::RegisterAnalysisWindows(windows);
  }
  CWorkbook workbook;
  ui::CAnalysisWindowFactory windows;
};

// Made on first use, kept for the whole run.
inline SAnalysisWindowEnvironment& AnalysisWindowEnvironment() {
  static SAnalysisWindowEnvironment environment;
  return environment;
}

// The window keeps its own margins round the result.
inline void FitResultToPlotSize(QWidget& window, const QWidget& result) {
  for (int n = 0; n < 2; ++n) {
    window.resize(window.width() + kPlotWidth - result.width(), window.height() + kPlotHeight - result.height());
  }
}

// The window the program makes for the template, shown and refreshed once.
template <class TWindow>
std::unique_ptr<TWindow> MakeRefreshedAnalysisWindow(int nDialogID) {
  SAnalysisWindowEnvironment& e = AnalysisWindowEnvironment();
  std::unique_ptr<TWindow> pWindow(
      dynamic_cast<TWindow*>(e.windows.MakeWindow(nDialogID, e.workbook, nullptr).release()));
  pWindow->show();
  platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
  return pWindow;
}

template <class TPlot>
void RenderAtPlotSize(TPlot& plot) {
  platform::CImageDC dc(kPlotWidth, kPlotHeight);
  plot.Render(dc);
  benchmark::DoNotOptimize(dc.PeekImage().constBits());
}

}  // namespace aeolyx_engine_lib::bench
