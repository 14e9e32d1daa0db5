#pragma once
// For the window benchmarks on the seeded mast: the built workbook with the
// program's window factory, a window made, shown and refreshed as its pane
// does.

#include <memory>

#include "bench/analysis_window_bench.h"
#include "bench/seeded_mast.h"

namespace aeolyx_engine_lib::bench {

struct SSeededMastWindows {
  // Takes the mast; the offscreen application must exist before it is built.
  explicit SSeededMastWindows(SSeededMast* pMast) : m_pMast(pMast) { ui::RegisterAnalysisWindows(m_windows); }

  CWorkbook& Workbook() { return m_pMast->m_workbook; }

  template <class TWindow>
  std::unique_ptr<TWindow> MakeRefreshedWindow(int nDialogID) {
    std::unique_ptr<TWindow> pWindow(
        dynamic_cast<TWindow*>(m_windows.MakeWindow(nDialogID, Workbook(), nullptr).release()));
    pWindow->show();
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    return pWindow;
  }

  std::unique_ptr<SSeededMast> m_pMast;
  ui::CAnalysisWindowFactory m_windows;
};

}  // namespace aeolyx_engine_lib::bench
