/*
 * Puts a task on the receiver's stack for the lifetime of an object and moves its step counter.
 * The constructor obtains a stack entry, Step and SetProgress change that entry through Advance,
 * and the destructor pops it. A null entry marks a task that was not registered, and turns the
 * later calls into no-ops.
 */
#include "engine/foundation/threads/progress_task.h"

#include <chrono>
#include <thread>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/threads/callback_receiver.h"

namespace callbacks {
namespace {

std::int64_t SteadyNowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

CProgressTask::CProgressTask(const std::weak_ptr<ICallbackReceiver>& receiver, std::string taskName,
                             std::vector<std::string> stepNames, std::uint64_t updateIntervalMs)
    : CProgressTask(receiver, std::move(taskName), stepNames.size(), std::move(stepNames), updateIntervalMs) {}

CProgressTask::CProgressTask(const std::weak_ptr<ICallbackReceiver>& receiver, std::string taskName,
                             std::uint64_t stepCount, std::uint64_t updateIntervalMs)
    : CProgressTask(receiver, std::move(taskName), stepCount, {}, updateIntervalMs) {}

CProgressTask::CProgressTask(const std::weak_ptr<ICallbackReceiver>& receiver, std::string taskName,
                             std::uint64_t stepCount, std::vector<std::string> stepNames,
                             std::uint64_t updateIntervalMs)
    : m_sTaskName(std::move(taskName)),
      m_nUpdateIntervalMs(updateIntervalMs),
      m_iLastNotificationNs(SteadyNowNs()),
      m_pReceiver(receiver) {
  // On another thread, or without a receiver, m_pEntry keeps its null default.
  if (auto r = m_pReceiver.lock(); r && r->GetOwnerThreadId() == std::this_thread::get_id()) {
    m_pEntry = stepNames.empty() ? r->PushTask(m_sTaskName, stepCount) : r->PushTask(m_sTaskName, std::move(stepNames));
  }
}

CProgressTask::~CProgressTask() {
  if (m_pEntry == nullptr) {
    return;
  }
  // OnTaskFinished comes before PopTask, so the receiver is told while the entry is still on its
  // stack.
  if (auto r = m_pReceiver.lock(); r && !r->GetTaskStack().empty()) {
    r->OnTaskFinished(*this);
    r->PopTask();
  }
}

template <typename Change>
void CProgressTask::Advance(Change change) {
  if (m_pEntry == nullptr) {
    return;
  }
  // The entry came from the receiver, so it is touched only while this shared pointer keeps the
  // receiver alive.
  auto receiver = m_pReceiver.lock();
  if (!receiver || receiver->IsCancelRequested()) {
    return;
  }
  const std::int64_t now = SteadyNowNs();
  // With an interval of 100, a change up to and including 100 ms after the last notification is
  // counted silently. Zero skips the test, so even changes within one clock tick notify. The first
  // interval runs from construction.
  if (m_nUpdateIntervalMs != 0 &&
      now - m_iLastNotificationNs.load(std::memory_order_relaxed) <=
          static_cast<std::int64_t>(m_nUpdateIntervalMs) * aeolyx_engine_lib::kNanosecondsPerMillisecond) {
    change(m_pEntry->m_nStep);
    return;
  }
  m_iLastNotificationNs.store(now, std::memory_order_relaxed);
  change(m_pEntry->m_nStep);
  receiver->OnProgressChanged();
}

void CProgressTask::Step() {
  Advance([](std::uint64_t& step) { ++step; });
}

void CProgressTask::SetProgress(std::uint64_t value) {
  Advance([value](std::uint64_t& step) { step = value; });
}

}  // namespace callbacks
