// The column page's background work: the list's mean, minimum and maximum
// and the three graphs of the selected column, computed on the process's
// pool so that the page answers at once on large datasets. The tasks read
// the frame without a lock; every change of the workbook cancels and joins
// them first (StopBackgroundWork). Results reach this thread only through
// queued calls and the futures.

#include <QMetaObject>
#include <QPoint>
#include <QPushButton>
#include <algorithm>
#include <exception>
#include <initializer_list>
#include <utility>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_column_spy.h"
#include "plotting/plot_rectangular.h"
#include "plotting/rectangular_settings.h"
#include "widgets/lists/list_ctrl_data_column.h"
#include "ui/dataset/dlg_configure_dataset.h"
#include "ui/dataset/page_config_columns.h"
#include "ui/plots/plot_boxplot.h"
#include "ui/plots/plot_diurnal_profile.h"
#include "ui/plots/plot_single_pdf.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFilterCriteria;

// Smaller than the plots' own sizes: the graphs share a narrow strip.
const plotting::MPlotSettings::CFontSizeSetting kGraphFonts(12, 11, 10, 12, 11);

void SetGraphTexts(plotting::MPlotRectangular& plot, const char* title, const char* xTitle, const char* yTitle) {
  plotting::MPlotRectangularSettings& settings = plot.GetRectangularSettings();
  settings.m_astrUserTexts[plotting::TEXT_TITLE] = title;
  settings.m_astrUserTexts[plotting::TEXT_X_TITLE] = xTitle;
  settings.m_astrUserTexts[plotting::TEXT_Y_TITLE] = yTitle;
  plot.GetSettings().m_fontSizes = kGraphFonts;
}

// Takes the task's result; a failed task's exception is of no use here.
template <class Future>
void JoinTask(Future& future) {
  // A default-constructed future, or one whose result was already taken, is not valid, and get()
  // on it is undefined. The check lets the cancel functions run at any time, even twice in a row.
  if (!future.valid()) {
    return;
  }
  try {
    // get() blocks until the task has returned and leaves the future invalid. After a join no task
    // of this kind is running, and a later delivery that looks at the future sees that there is
    // nothing to take.
    future.get();
  } catch (const std::exception&) {
  }
}

void RepaintGraphs(std::initializer_list<plotting::MPlot*> graphs) {
  for (plotting::MPlot* pGraph : graphs) {
    pGraph->Refresh();
    pGraph->update();
  }
}

}  // namespace

// Reparenting puts the plots in the page's coordinates, which ArrangeGraphs relies on for its
// setGeometry calls, and hands their lifetime to the page. They start hidden: graphs belong to
// exactly one selected column.
void CPageConfigColumns::InitGraphs() {
  SetGraphTexts(*m_pBoxPlot, "Monthly Statistics", "", "Mean Value");
  SetGraphTexts(*m_pDiurnalPlot, "Mean Diurnal Profile", "Time Of Day", "Mean Value");
  SetGraphTexts(*m_pPDFPlot, "PDF", "Value", "Frequency");
  for (QWidget* pGraph : std::initializer_list<QWidget*>{m_pPDFPlot, m_pDiurnalPlot, m_pBoxPlot}) {
    pGraph->setParent(this);
    pGraph->hide();
  }
}

void CPageConfigColumns::ArrangeGraphs() {
  // A band 160 pixels tall above the page's bottom, split 3 : 3 : 4; the
  // box plot starts below the convert button when that reaches lower.
  const int nTop = height() - 161;
  // For a page 1000 wide this gives int(0.3 * 997) = 299. The PDF covers x 2 to 299, the diurnal
  // profile 299 to 598, and the box plot takes the remaining 999 - 598 = 401 pixels, so rounding
  // losses land in the last graph.
  const int nWidth = static_cast<int>(0.3 * (width() - 3));
  m_pPDFPlot->setGeometry(2, nTop, std::max(nWidth - 2, 0), 160);
  m_pDiurnalPlot->setGeometry(nWidth, nTop, std::max(nWidth, 0), 160);
  const int nButtonBottom = m_pConvertToStatic->mapTo(this, QPoint(0, m_pConvertToStatic->height())).y();
  // With a height of 600 the band starts at 439. A convert button ending at 470 moves only the box
  // plot down, to 471, and leaves it 599 - 471 = 128 pixels instead of 160. The clamps to 0 keep a
  // tiny page from giving negative sizes.
  const int nBoxTop = std::max(nTop, nButtonBottom + 1);
  m_pBoxPlot->setGeometry(2 * nWidth, nBoxTop, std::max(width() - 1 - 2 * nWidth, 0),
                          std::max(height() - 1 - nBoxTop, 0));
}

// The due flags go first, so that a held request for the old frame is not started later by
// StartDueTasks. Both cancels then block until their task has returned; only after that may
// columns be changed or deleted.
void CPageConfigColumns::StopBackgroundWork() {
  m_bStatsTaskDue = false;
  m_bGraphsTaskDue = false;
  CancelStatsTask();
  CancelGraphsTask();
}

// Held requests are started first, or there would be nothing to wait for. wait() leaves the
// results in the futures, so the queued deliveries can still take them once the event loop runs;
// this function itself shows nothing.
void CPageConfigColumns::WaitForBackgroundWork() {
  StartDueTasks();
  if (m_futStats.valid()) {
    m_futStats.wait();
  }
  if (m_futGraphs.valid()) {
    m_futGraphs.wait();
  }
}

void CPageConfigColumns::StartDueTasks() {
  // The rows the held task was asked for show no figures.
  if (std::exchange(m_bStatsTaskDue, false)) {
    StartStatsTaskForUnshownRows();
  }
  if (std::exchange(m_bGraphsTaskDue, false)) {
    EnqueueGraphsTask();
  }
}

void CPageConfigColumns::StartStatsTask() {
  // The rows were rewritten without figures: none counts as shown.
  m_vShownStats.assign(static_cast<std::size_t>(m_pList->GetItemCount()), nullptr);
  StartStatsTaskForUnshownRows();
}

void CPageConfigColumns::StartStatsTaskForUnshownRows() {
  // Resizing keeps the figures of rows already shown and adds null entries for new rows. Only null
  // entries are computed: with 10 rows of which 3 have figures, the task gets the other 7. Callers
  // whose rows were all rewritten must empty the vector first, as StartStatsTask does.
  m_vShownStats.resize(static_cast<std::size_t>(m_pList->GetItemCount()));
  m_bStatsTaskDue = m_bHoldTasks;
  if (m_bHoldTasks) {
    return;
  }
  task_manager::g_ThreadPool.RestartWhenIdle();
  // Rows whose figures a cancelled task did not bring show none: they are
  // among the rows computed.
  CancelStatsTask();
  std::vector<int> rows;
  for (std::size_t n = 0; n < m_vShownStats.size(); ++n) {
    if (m_vShownStats[n] == nullptr) {
      rows.push_back(static_cast<int>(n));
    }
  }
  CDataFrame* pFrame = m_pList->m_pDataFrame;
  if (pFrame == nullptr || rows.empty()) {
    return;
  }
  // Lowered only after CancelStatsTask has joined the old task; any earlier and that task could
  // miss the cancel and go on. When the function returns above for want of a frame or of rows, the
  // flag stays up and late deliveries are ignored.
  m_bStatsCancel = false;
  // The workbook is taken here: the task may still run while the page
  // goes, after the dialog's own part is gone.
  auto [future, task] =
      task_manager::MakeTask([this, pFrame, &workbook = m_dialog.GetWorkbook(), rows = std::move(rows)] {
        return FillStats(workbook, *pFrame, rows);
      });
  m_futStats = std::move(future);
  task_manager::EnqueueJob(task_manager::g_ThreadPool, task);
}

void CPageConfigColumns::CancelStatsTask() {
  // The flag is raised before the join so that the task stops at its next check. The lock is
  // confined to its own block because the task takes the same mutex to store a result: joining
  // while holding it would deadlock.
  m_bStatsCancel = true;
  {
    const std::lock_guard<std::mutex> lock(m_mtxStats);
    m_mapStats.clear();
  }
  JoinTask(m_futStats);
}

task_manager::ETaskResults CPageConfigColumns::FillStats(const aeolyx_engine_lib::CWorkbook& workbook,
                                                         const CDataFrame& frame, const std::vector<int>& rows) {
  if (m_bStatsCancel) {
    return task_manager::TASK_RESULT_CANCELLED;
  }
  // The list's figures are computed under the workbook's filter, while the graphs use the criteria
  // of the frame. The criteria object is built once and serves all rows of the run.
  const CFilterCriteria criteria(workbook);
  const std::vector<CDataColumn*> columns = frame.GetColumns();
  for (const int nRow : rows) {
    const auto n = static_cast<std::size_t>(nRow);
    if (m_bStatsCancel) {
      return task_manager::TASK_RESULT_CANCELLED;
    }
    // The rows were collected in ascending order, so the first one past the frame's last column
    // means that the remaining ones are past it too.
    if (n >= columns.size()) {
      break;
    }
    std::shared_ptr<const aeolyx_engine_lib::CStatsDataColumn> pStats =
        aeolyx_engine_lib::GetCachedStatsOfColumn(*columns[n], criteria, false);
    if (m_bStatsCancel) {
      return task_manager::TASK_RESULT_CANCELLED;
    }
    const auto row = static_cast<std::int64_t>(n);
    {
      const std::lock_guard<std::mutex> lock(m_mtxStats);
      // The entry must be in the map before the call is queued, since the delivery looks it up by
      // row. The map holds weak pointers: the result lives on in the statistics cache, and from
      // its delivery on in m_vShownStats.
      m_mapStats[row] = pStats;
    }
    // Widgets may be touched only on their own thread, so the worker posts the row number and goes
    // on. Having the page as context object also means that Qt drops calls still pending when the
    // page is destroyed.
    QMetaObject::invokeMethod(
        this, [this, row] { OnUpdateStatsInList(row); }, Qt::QueuedConnection);
  }
  return m_bStatsCancel ? task_manager::TASK_RESULT_CANCELLED : task_manager::TASK_RESULT_COMPLETED;
}

void CPageConfigColumns::OnUpdateStatsInList(std::int64_t row) {
  // A delivery queued before a cancel can run after it. While the flag is up it must not touch
  // rows that may already belong to another frame.
  if (m_bStatsCancel || m_pList->m_pDataFrame == nullptr) {
    return;
  }
  std::shared_ptr<const aeolyx_engine_lib::CStatsDataColumn> pStats;
  {
    const std::lock_guard<std::mutex> lock(m_mtxStats);
    const auto entry = m_mapStats.find(row);
    if (entry == m_mapStats.end()) {
      return;
    }
    // If the cache has let the result go meanwhile, this is null: the row is shown without
    // figures, its entry stays null, and the next run computes it again.
    pStats = entry->second.lock();
  }
  const std::vector<CDataColumn*> columns = m_pList->m_pDataFrame->GetColumns();
  if (row < static_cast<std::int64_t>(columns.size())) {
    m_pList->ShowStatistics(static_cast<int>(row), *columns[static_cast<std::size_t>(row)], pStats.get());
    if (row < static_cast<std::int64_t>(m_vShownStats.size())) {
      m_vShownStats[static_cast<std::size_t>(row)] = pStats;
    }
    // When the last statistics arrive: room for every figure.
    if (AreAllStatsShown()) {
      m_pList->WidenColumnsToContents();
    }
  }
}

// The sizes are compared because the list may have gained or lost rows since the last task was
// started. A frame without columns counts as complete, as all_of is true for an empty range.
bool CPageConfigColumns::AreAllStatsShown() const {
  return m_pList->m_pDataFrame != nullptr && static_cast<int>(m_vShownStats.size()) == m_pList->GetItemCount() &&
         std::all_of(m_vShownStats.begin(), m_vShownStats.end(),
                     [](const std::shared_ptr<const aeolyx_engine_lib::CStatsDataColumn>& p) { return p != nullptr; });
}

// Puts back the figures that rewriting a row wiped out, from the kept results and without a task.
// A row whose figures are still awaited gets a null pointer. The list must have a frame.
void CPageConfigColumns::ShowStatsOfSelectedRowsAgain() {
  const std::vector<CDataColumn*> columns = m_pList->m_pDataFrame->GetColumns();
  for (const int nRow : m_pList->GetSelectedItems()) {
    const auto n = static_cast<std::size_t>(nRow);
    if (n < columns.size() && n < m_vShownStats.size()) {
      m_pList->ShowStatistics(nRow, *columns[n], m_vShownStats[n].get());
    }
  }
}

void CPageConfigColumns::ClearGraphs() {
  m_pPDFPlot->RemoveAllSeries();
  m_pDiurnalPlot->RemoveAllSeries();
  m_pBoxPlot->RemoveAllSeries();
  RepaintGraphs({m_pPDFPlot, m_pDiurnalPlot, m_pBoxPlot});
}

// The old task is joined before the plots are emptied, so the previous column's curves are gone at
// once. While tasks are held only the wish is noted, and the column is picked from the selection
// when StartDueTasks runs.
void CPageConfigColumns::StartGraphsTask() {
  CancelGraphsTask();
  ClearGraphs();
  m_bGraphsTaskDue = m_bHoldTasks;
  if (!m_bHoldTasks) {
    EnqueueGraphsTask();
  }
}

void CPageConfigColumns::EnqueueGraphsTask() {
  const std::vector<CDataColumn*> columns = GetSelectedColumns();
  if (m_dialog.GetDataFrame() == nullptr || columns.size() != 1) {
    return;
  }
  CDataFrame* pFrame = m_dialog.GetDataFrame();
  // The task carries a copy of the column's ID, not the pointer, and looks the column up itself.
  // Any selection other than exactly one column starts nothing and leaves the plots empty.
  auto [future, task] =
      task_manager::MakeTask([this, pFrame, id = columns.front()->GetID()] { return FillGraphs(pFrame, id); });
  m_futGraphs = std::move(future);
  task_manager::EnqueueJob(task_manager::g_ThreadPool, task);
}

// Cancel request and clearing share one lock, so no delivery can read a half-cleared set. The join
// comes after the lock is released, because FillGraphs needs the same mutex to store its results
// and to drop its receiver.
void CPageConfigColumns::CancelGraphsTask() {
  {
    const std::lock_guard<std::mutex> lock(m_mtxGraphs);
    if (m_pGraphReceiver != nullptr) {
      m_pGraphReceiver->RequestCancel();
    }
    m_pGraphFrequency.reset();
    m_pGraphDiurnal.reset();
    m_pGraphBoxplot.reset();
  }
  JoinTask(m_futGraphs);
}

task_manager::ETaskResults CPageConfigColumns::FillGraphs(CDataFrame* pFrame, const std::string& columnID) {
  const CDataColumn* pColumn = pFrame->FindColumnByID(columnID);
  if (pColumn == nullptr) {
    return task_manager::TASK_RESULT_FAILED;
  }
  // The receiver belongs to this thread, which opens the progress task.
  const auto pReceiver = std::make_shared<callbacks::CQuietReceiver>();
  {
    const std::lock_guard<std::mutex> lock(m_mtxGraphs);
    m_pGraphReceiver = pReceiver;
  }
  const auto dropReceiver = [this] {
    const std::lock_guard<std::mutex> lock(m_mtxGraphs);
    m_pGraphReceiver.reset();
  };
  std::shared_ptr<const aeolyx_engine_lib::CVizadivaFrequencyByBin> pFrequency;
  std::shared_ptr<const aeolyx_engine_lib::CVizadivaDiurnalProfile> pDiurnal;
  std::shared_ptr<const aeolyx_engine_lib::CVizadivaBoxplot> pBoxplot;
  {
    // The inner block ends the progress task and releases the result lock before dropReceiver is
    // called. That lambda locks m_mtxGraphs itself, and a std::mutex must not be locked twice by
    // one thread.
    callbacks::CProgressTask progress(pReceiver, "UpdateStatsGraphs", 3, 100);
    const platform::ColorRef color = DisplayColor(*pColumn);
    const CFilterCriteria criteria(*pFrame);
    const aeolyx_engine_lib::CDataColumnCache& cache = pColumn->GetSpy().GetCacheForFilter(criteria);
    if (!pReceiver->IsCancelRequested()) {
      pFrequency = aeolyx_engine_lib::GetCachedFrequencyDistribution(cache, criteria);
      progress.Step();
    }
    if (!pReceiver->IsCancelRequested()) {
      pDiurnal = aeolyx_engine_lib::GetCachedDiurnalProfile(cache, criteria, pReceiver);
      progress.Step();
    }
    if (!pReceiver->IsCancelRequested()) {
      pBoxplot = aeolyx_engine_lib::GetCachedBoxplot(cache, criteria);
      progress.Step();
    }
    if (pReceiver->IsCancelRequested()) {
      dropReceiver();
      return task_manager::TASK_RESULT_CANCELLED;
    }
    // The colour and the three results are stored under one lock, so that OnUpdateStatsGraphs
    // reads a matching set and never one column's curve in another's colour.
    const std::lock_guard<std::mutex> lock(m_mtxGraphs);
    m_clrGraph = color;
    m_pGraphFrequency = std::move(pFrequency);
    m_pGraphDiurnal = std::move(pDiurnal);
    m_pGraphBoxplot = std::move(pBoxplot);
  }
  dropReceiver();
  QMetaObject::invokeMethod(
      this, [this] { OnUpdateStatsGraphs(); }, Qt::QueuedConnection);
  return task_manager::TASK_RESULT_COMPLETED;
}

void CPageConfigColumns::OnUpdateStatsGraphs() {
  // After a cancel the future has been taken, so a delivery still queued ends here and cannot
  // overwrite what RedrawGraphs drew in the meantime.
  if (!m_futGraphs.valid()) {
    return;
  }
  task_manager::ETaskResults result = task_manager::TASK_RESULT_FAILED;
  try {
    // The call was queued before the task returned, so get() may wait for a moment. Only a
    // completed run is shown; a cancelled, failed or throwing one leaves the plots as ClearGraphs
    // left them.
    result = m_futGraphs.get();
  } catch (const std::exception&) {
  }
  if (result != task_manager::TASK_RESULT_COMPLETED) {
    return;
  }
  std::shared_ptr<const aeolyx_engine_lib::CVizadivaFrequencyByBin> pFrequency;
  std::shared_ptr<const aeolyx_engine_lib::CVizadivaDiurnalProfile> pDiurnal;
  std::shared_ptr<const aeolyx_engine_lib::CVizadivaBoxplot> pBoxplot;
  platform::ColorRef color = 0;
  {
    const std::lock_guard<std::mutex> lock(m_mtxGraphs);
    pFrequency = m_pGraphFrequency;
    pDiurnal = m_pGraphDiurnal;
    pBoxplot = m_pGraphBoxplot;
    color = m_clrGraph;
  }
  SetGraphData(pFrequency.get(), pDiurnal.get(), pBoxplot.get(), color);
}

void CPageConfigColumns::SetGraphData(const aeolyx_engine_lib::CVizadivaFrequencyByBin* pFrequency,
                                      const aeolyx_engine_lib::CVizadivaDiurnalProfile* pDiurnal,
                                      const aeolyx_engine_lib::CVizadivaBoxplot* pBoxplot, platform::ColorRef color) {
  if (pFrequency != nullptr) {
    m_pPDFPlot->SetData(*pFrequency, color, true);
  }
  if (pDiurnal != nullptr) {
    m_pDiurnalPlot->SetData(*pDiurnal, std::string(), color);
  }
  if (pBoxplot != nullptr) {
    m_pBoxPlot->SetBoxplotData(*pBoxplot, color, "Monthly Statistics");
  }
  RepaintGraphs({m_pPDFPlot, m_pDiurnalPlot, m_pBoxPlot});
}

// The same three results as FillGraphs, but computed on the calling thread, so the graphs are
// right when the function returns. The running task is joined first, which also makes its pending
// delivery void.
void CPageConfigColumns::RedrawGraphs() {
  CancelGraphsTask();
  ClearGraphs();
  const std::vector<CDataColumn*> columns = GetSelectedColumns();
  if (m_dialog.GetDataFrame() == nullptr || columns.size() != 1) {
    return;
  }
  const CDataColumn& column = *columns.front();
  const CFilterCriteria criteria(*m_dialog.GetDataFrame());
  const aeolyx_engine_lib::CDataColumnCache& cache = column.GetSpy().GetCacheForFilter(criteria);
  const auto pFrequency = aeolyx_engine_lib::GetCachedFrequencyDistribution(cache, criteria);
  const auto pDiurnal = aeolyx_engine_lib::GetCachedDiurnalProfile(cache, criteria);
  const auto pBoxplot = aeolyx_engine_lib::GetCachedBoxplot(cache, criteria);
  SetGraphData(pFrequency.get(), pDiurnal.get(), pBoxplot.get(), DisplayColor(column));
}

}  // namespace ui
