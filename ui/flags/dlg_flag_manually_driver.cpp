// Flag Manually's built-in driver for long unattended runs: a timer, started
// and stopped by hidden buttons, whose ticks use the window as a user would,
// in a sequence that repeats exactly from its fixed seed.
#include <QComboBox>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/random_numbers.h"
#include "engine/vocabulary/time/date_range.h"
#include "plotting/triple_ts_plot_with_legend.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "ui/flags/dlg_flag_manually.h"

namespace ui {

namespace {

// Scroll, select and flag, dataset, flag.
constexpr std::uint64_t kTestPhases = 4;
// The selection reaches this far on either side of the view's middle.
constexpr std::int64_t kTestHalfSelectionTicks = 1800 * aeolyx_engine_lib::kTicksPerSecond;

// The next (or previous) index of a combo, or -1 past its ends.
int SteppedIndex(const QComboBox& combo, bool bNext) {
  const int index = combo.currentIndex() + (bNext ? 1 : -1);
  return index >= 0 && index < combo.count() ? index : -1;
}

}  // namespace

void CDlgFlagManually::OnStartTestTimer(int nPeriodMs) {
  m_pTestTimer->stop();
  m_nTestTimerPeriod = nPeriodMs;
  m_pTestTimer->start(nPeriodMs);
}

void CDlgFlagManually::OnStopTestTimer() { m_pTestTimer->stop(); }

bool CDlgFlagManually::IsTestTimerRunning() const { return m_pTestTimer->isActive(); }

void CDlgFlagManually::OnTimer() {
  const std::int32_t random = utilities::GetRandomInteger(0, 1, m_nTestSeed);
  const std::uint64_t phase = m_nTestTick % kTestPhases;
  if (phase == 0) {
    DriveScroll(random == 0);
  } else if (phase == 1) {
    DriveSelectAndFlag(random);
  } else if (phase == 2) {
    DriveDataset(random == 0);
  } else {
    DriveFlag(random == 0);
  }
  ++m_nTestTick;
}

void CDlgFlagManually::DriveScroll(bool bByPage) {
  using EScroll = plotting::CTripleTimeSeriesPlot::EScrollCode;
  plotting::CTripleTimeSeriesPlot& plot = *m_pPlot;
  const auto position = [&plot] { return static_cast<std::int64_t>(plot.GetScrollBar()->value()); };
  if (m_bTestScrollForward) {
    plot.OnHScroll(bByPage ? EScroll::SCROLL_PAGE_RIGHT : EScroll::SCROLL_LINE_RIGHT, position());
    if (position() >= plot.GetScrollLimit() - 1) {
      m_bTestScrollForward = false;
    }
  } else {
    plot.OnHScroll(bByPage ? EScroll::SCROLL_PAGE_LEFT : EScroll::SCROLL_LINE_LEFT, position());
    if (position() <= 0) {
      m_bTestScrollForward = true;
    }
  }
}

void CDlgFlagManually::DriveSelectAndFlag(std::int32_t nRandom) {
  const aeolyx_engine_lib::SDateTime middle = m_pPlot->GetLowerPane().GetViewRange().GetMidpoint();
  const aeolyx_engine_lib::CDateRange range(date_time_functions::AddTicks(middle, -kTestHalfSelectionTicks),
                                            date_time_functions::AddTicks(middle, kTestHalfSelectionTicks));
  // The panes that draw a series (the lower one also when no other does).
  const auto drawsSeries = [this](int pane) {
    const auto& series = m_pPlot->GetPanel().GetPane(pane).GetSeries();
    return std::any_of(series.begin(), series.end(), [](const auto& one) { return one.bShown; });
  };
  std::vector<int> panes;
  for (const int pane : {plotting::CTripleTSPlotWithLegend::PANE_UPPER, plotting::CTripleTSPlotWithLegend::PANE_MIDDLE,
                         plotting::CTripleTSPlotWithLegend::PANE_LOWER}) {
    if (drawsSeries(pane)) {
      panes.push_back(pane);
    }
  }
  if (panes.empty()) {
    panes.push_back(plotting::CTripleTSPlotWithLegend::PANE_LOWER);
  }
  ClearPlotSelection();
  auto& plot = m_pPlot->GetPanel().GetPane(panes[static_cast<std::size_t>(nRandom) % panes.size()]);
  plot.SetMarkedDateRange(range);
  plot.ShowMarkedRange(true);
  plot.update();
  OnGraphSelection();
  if (CanApplyFlag()) {
    OnFlagCommand(aeolyx_engine_lib::FLAG_INSTRUCTION_APPLY);
  }
}

void CDlgFlagManually::DriveDataset(bool bNext) {
  const int index = SteppedIndex(*m_pDatasets, bNext);
  if (index >= 0) {
    m_pDatasets->setCurrentIndex(index);
    OnDatasetChanged();
  }
}

void CDlgFlagManually::DriveFlag(bool bNext) {
  const int index = SteppedIndex(*m_pFlags, bNext);
  if (index >= 0) {
    const QSignalBlocker quiet(m_pFlags);
    m_pFlags->setCurrentIndex(index);
  }
}

}  // namespace ui
