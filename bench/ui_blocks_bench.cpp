// Two building blocks of the dialogs on Qt's offscreen platform.
//
// The data column list filled for the 35 columns of the ten-year 10-minute
// mast file, their statistics already in the column cache: the target is
// within 2x filling a plain QTableWidget with the same texts, colours and
// icons in the same run, and under 20 ms. Each iteration times both, from
// empty lists.
//
// The delayed status reporter's cost: from the last Start to the window's
// handling of the completion of a computation that returns at once. The
// target is the delay plus at most 60 ms; the anchor is a plain single-shot
// timer of the same delay, handled by the same event loop.
//
// The status pop-up of one command on the window's own thread: made
// hidden, one task reported, dropped. Without a parent every command makes
// a new window; over a parent the window it kept from the last command
// comes back.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/mast_file.h"
#include "bench/offscreen_application.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_column_spy.h"
#include "platform/window_message_event.h"
#include "widgets/lists/list_ctrl_data_column.h"
#include "widgets/registered_messages.h"
#include "engine/foundation/threads/progress_task.h"
#include "widgets/status/callback_receivers.h"
#include "widgets/status/popup_status.h"
#include "widgets/status/sluggish.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsBetween(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

struct SMastWorkbook {
  SMastWorkbook() {
    EnsureOffscreenApplication();
    aeolyx_engine_lib::CWorkbookSettingsAddData settings;
    settings.m_iMode = aeolyx_engine_lib::CWorkbookSettingsAddData::MODE_ADD;
    settings.m_asFiles = {aeolyx_engine_lib::bench::MastFile().GetPath()};
    aeolyx_engine_lib::AddDataToWorkbook(workbook, settings, ui::SInvisibleLogger::Create());
    const std::vector<std::string> ids = workbook.GetDatasetIDs(true);
    pFrame = workbook.FindDataset(ids.front())->m_pDataFrame.get();
    // The statistics into the cache, as the configure-dataset page finds
    // them after its background job.
    for (const aeolyx_engine_lib::CDataColumn* pColumn : pFrame->GetColumns()) {
      benchmark::DoNotOptimize(pColumn->GetSpy().GetStatsForFilter(aeolyx_engine_lib::CFilterCriteria(*pFrame)));
    }
  }
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CDataFrame* pFrame = nullptr;
};

// The plain table with the texts, colours and icons the list shows.
void FillPlainTable(QTableWidget& table, const ui::CListCtrlDataColumn& list) {
  const int nRows = list.GetItemCount();
  const int nColumns = list.GetColumnCount();
  table.setRowCount(nRows);
  for (int nRow = 0; nRow < nRows; ++nRow) {
    for (int nColumn = 0; nColumn < nColumns; ++nColumn) {
      auto* pItem = new QTableWidgetItem(list.GetItemText(nRow, nColumn));
      pItem->setBackground(list.GetCellBkColor(nRow, nColumn));
      pItem->setForeground(list.GetCellTextColor(nRow, nColumn));
      if (const int nImage = list.GetItemImage(nRow, nColumn); nImage >= 0) {
        pItem->setIcon(list.GetImageList()[static_cast<std::size_t>(nImage)]);
      }
      table.setItem(nRow, nColumn, pItem);
    }
  }
}

void DataColumnListFillAgainstPlainTable(benchmark::State& state) {
  static SMastWorkbook mast;
  ui::CListCtrlDataColumn list;
  list.InitList();
  list.show();
  QTableWidget table(0, list.GetColumnCount());
  table.show();
  double listMs = 0.0;
  double tableMs = 0.0;
  for (auto _ : state) {
    list.m_pDataFrame = nullptr;
    list.SyncRowCount();
    table.setRowCount(0);
    list.m_pDataFrame = mast.pFrame;
    const auto start = Clock::now();
    list.SyncRowCount();
    std::vector<int> rows(static_cast<std::size_t>(list.GetItemCount()));
    for (std::size_t n = 0; n < rows.size(); ++n) {
      rows[n] = static_cast<int>(n);
    }
    list.RefreshRows(rows);
    const auto listEnd = Clock::now();
    FillPlainTable(table, list);
    const auto tableEnd = Clock::now();
    const double ms = MillisecondsBetween(start, listEnd);
    listMs += ms;
    tableMs += MillisecondsBetween(listEnd, tableEnd);
    state.SetIterationTime(ms / 1000.0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["columns"] = static_cast<double>(list.GetItemCount());
  state.counters["list_ms"] = listMs / n;
  state.counters["plain_table_ms"] = tableMs / n;
  state.counters["ratio"] = listMs / tableMs;
}
BENCHMARK(DataColumnListFillAgainstPlainTable)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

// A window whose computation returns at once; it notes when the completion
// reached it.
class CQuickWindow final : public QObject, public ui::ISluggish {
 public:
  CQuickWindow() : ui::ISluggish(this) {}
  ~CQuickWindow() override { Cancel(); }
  Clock::time_point m_tCompleted;
  bool m_bCompleted = false;

 protected:
  void OnSluggishStart() override { m_bCompleted = false; }
  unsigned RunSluggishTask(std::shared_ptr<callbacks::ICallbackReceiver>) override { return 1; }
  bool event(QEvent* pEvent) override {
    const auto* pMessage = platform::AsWindowMessage(pEvent);
    if (pMessage != nullptr && pMessage->GetMessage() == ui::UWM_SLUGGISH_PROCESS_COMPLETE) {
      m_tCompleted = Clock::now();
      m_bCompleted = TakeResult().has_value();
      return true;
    }
    return QObject::event(pEvent);
  }
};

// Sleeps in the event loop until the flag is set; the posted completion and
// the timer wake it.
void PumpUntil(const bool& done) {
  while (!done) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void DelayedReporterAgainstPlainTimer(benchmark::State& state) {
  EnsureOffscreenApplication();
  CQuickWindow window;
  std::vector<double> excess;
  std::vector<double> timerExcess;
  const double delay = static_cast<double>(window.GetDelayMs());
  for (auto _ : state) {
    const auto start = Clock::now();
    window.Start();
    PumpUntil(window.m_bCompleted);
    const double ms = MillisecondsBetween(start, window.m_tCompleted);
    excess.push_back(ms - delay);
    state.SetIterationTime(ms / 1000.0);

    bool bFired = false;
    Clock::time_point fired;
    const auto timerStart = Clock::now();
    QTimer::singleShot(static_cast<int>(delay), Qt::PreciseTimer, [&] {
      fired = Clock::now();
      bFired = true;
    });
    PumpUntil(bFired);
    timerExcess.push_back(MillisecondsBetween(timerStart, fired) - delay);
  }
  const auto mean = [](const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) {
      sum += v;
    }
    return sum / static_cast<double>(values.size());
  };
  state.counters["delay_ms"] = delay;
  state.counters["excess_mean_ms"] = mean(excess);
  state.counters["excess_max_ms"] = *std::max_element(excess.begin(), excess.end());
  state.counters["timer_excess_mean_ms"] = mean(timerExcess);
  state.counters["timer_excess_max_ms"] = *std::max_element(timerExcess.begin(), timerExcess.end());
}
BENCHMARK(DelayedReporterAgainstPlainTimer)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);

void StatusPopUpForOneCommand(benchmark::State& state) {
  EnsureOffscreenApplication();
  QWidget parent;
  parent.resize(400, 300);
  parent.show();
  QWidget* pParent = state.range(0) == 1 ? &parent : nullptr;
  for (auto _ : state) {
    const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(pParent, "", false, 50);
    callbacks::CProgressTask task(pStatus, "Command", std::uint64_t{1}, 0);
    task.Step();
  }
}
BENCHMARK(StatusPopUpForOneCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
