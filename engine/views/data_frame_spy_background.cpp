// The background statistics job of the data-frame query view.

#include <chrono>
#include <exception>
#include <future>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/views/data_frame_spy.h"

namespace aeolyx_engine_lib {

void CDataFrameSpy::StartBackgroundWork() {
  const std::lock_guard lock(m_backgroundMutex);
  m_bStopBackgroundWork = true;
  if (m_backgroundJob.valid()) {
    try {
      m_backgroundJob.get();
    } catch (const std::exception&) {
      // A failed job leaves nothing to keep.
    }
  }
  m_bStopBackgroundWork = false;
  // A thread of its own rather than a place in the global pool's queue: a
  // stop then never waits behind other queued work, only for the column at
  // hand, and the pool needs no restart.
  m_backgroundJob = std::async(std::launch::async, [this] { return RunBackgroundWork(); });
}

void CDataFrameSpy::StopBackgroundWork() {
  const std::lock_guard lock(m_backgroundMutex);
  m_bStopBackgroundWork = true;
  if (!m_backgroundJob.valid()) {
    return;
  }
  try {
    m_backgroundJob.get();
  } catch (const std::exception&) {
    // The job's errors concern nobody once it is stopped.
  }
}

std::optional<task_manager::ETaskResults> CDataFrameSpy::TakeBackgroundResult() {
  const std::lock_guard lock(m_backgroundMutex);
  if (!m_backgroundJob.valid() || m_backgroundJob.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    return std::nullopt;
  }
  try {
    return m_backgroundJob.get();
  } catch (const std::exception&) {
    return task_manager::TASK_RESULT_FAILED;
  }
}

std::optional<task_manager::ETaskResults> CDataFrameSpy::WaitForBackgroundWork() {
  const std::lock_guard lock(m_backgroundMutex);
  if (!m_backgroundJob.valid()) {
    return std::nullopt;
  }
  try {
    return m_backgroundJob.get();
  } catch (const std::exception&) {
    return task_manager::TASK_RESULT_FAILED;
  }
}

task_manager::ETaskResults CDataFrameSpy::RunBackgroundWork() {
  if (m_bStopBackgroundWork) {
    return task_manager::TASK_RESULT_CANCELLED;
  }
  const CDataset* dataset = m_pDataFrame->GetDataset();
  const CFilterCriteria filter = dataset != nullptr && dataset->m_pWorkbook != nullptr
                                     ? CFilterCriteria(*dataset->m_pWorkbook)
                                     : CFilterCriteria(*m_pDataFrame);
  const std::vector<CDataColumn*> columns = m_pDataFrame->GetColumns();
  // The last columns first, as the readers that follow a load ask for them.
  for (auto column = columns.rbegin(); column != columns.rend(); ++column) {
    if (m_bStopBackgroundWork) {
      return task_manager::TASK_RESULT_CANCELLED;
    }
    GetCachedStats((*column)->GetCache(), filter, false);
  }
  return task_manager::TASK_RESULT_COMPLETED;
}

}  // namespace aeolyx_engine_lib
