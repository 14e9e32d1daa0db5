#include "widgets/status/sluggish.h"

#include <algorithm>

#include "platform/window_messages.h"
#include "widgets/registered_messages.h"
#include "widgets/status/callback_receivers.h"

namespace ui {

namespace {
// How often a waiting worker looks at the start time again.
constexpr std::chrono::milliseconds kWaitStep{50};
}  // namespace

ISluggish::SSluggishCallback::SSluggishCallback(ISluggish* pSluggish)
    : m_pSluggish(pSluggish), m_nWorkerThreadID(std::this_thread::get_id()) {}

void ISluggish::SSluggishCallback::SetStatusText(const std::string& text, bool /*flag*/) {
  WriteToLog(text);
  {
    std::lock_guard lock(m_pSluggish->m_mtxStatusTexts);
    m_pSluggish->m_dqStatusTexts.push_back(text);
  }
  m_pSluggish->Post(UWM_SLUGGISH_STATUS_UPDATE, 0);
}

void ISluggish::SSluggishCallback::WriteToLog(const std::string& text) {
  if (HasLogFile() && !text.empty()) {
    callbacks::ICallbackReceiver::WriteToLog(MakeLogLine(text));
  }
}

void ISluggish::SSluggishCallback::OnProgressChanged() {
  // Only the worker pushes and pops tasks, and this runs on it.
  const auto& tasks = GetTaskStack();
  const float fraction = tasks.empty() ? 0.0f : tasks.front().GetProgressFraction();
  m_pSluggish->Post(UWM_SLUGGISH_PROCESS_UPDATE, static_cast<std::intptr_t>(fraction * 100.0f + 0.5f));
}

void ISluggish::SSluggishCallback::OnCustomEvent(int event) { m_pSluggish->Post(UWM_SLUGGISH_CUSTOM_EVENT, event); }

ISluggish::ISluggish(QObject* pOwnerWnd) : m_pOwnerWnd(pOwnerWnd), m_tStart(m_pClock.load()->Now()) {}

// The owner cancels before its own parts go; this only makes sure that no
// worker outlives the queue.
ISluggish::~ISluggish() { EndRun(); }

void ISluggish::Start() {
  m_tStart.store(m_pClock.load()->Now());
  if (m_future.valid()) {
    {
      std::lock_guard lock(m_mtxRun);
      if (m_eRunState == ERunState::Waiting) {
        return;  // the worker waits again from the new start time
      }
    }
    // Computing: cancelled. Finished but not yet taken: its results come
    // from the inputs before this change, so it is dropped as well.
    EndRun();
  }
  Launch();
  OnSluggishStart();
}

void ISluggish::Cancel() { EndRun(); }

void ISluggish::EndRun() {
  std::shared_ptr<SSluggishCallback> spReceiver;
  {
    std::lock_guard lock(m_mtxRun);
    m_bAbandonWait = true;
    spReceiver = m_spReceiver;
  }
  m_cvAbandon.notify_all();
  if (spReceiver) {
    spReceiver->RequestCancel();
  }
  if (m_future.valid()) {
    m_future.wait();
    m_future = {};
  }
}

bool ISluggish::IsRunning() const {
  return m_future.valid() && m_future.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

bool ISluggish::IsResultPending() const { return m_future.valid(); }

std::string ISluggish::PopStatusText() {
  std::lock_guard lock(m_mtxStatusTexts);
  if (m_dqStatusTexts.empty()) {
    return {};
  }
  std::string text = std::move(m_dqStatusTexts.front());
  m_dqStatusTexts.pop_front();
  return text;
}

std::optional<unsigned> ISluggish::TakeResult() {
  if (!m_future.valid()) {
    return std::nullopt;
  }
  {
    std::lock_guard lock(m_mtxRun);
    if (m_eRunState != ERunState::Finished) {
      return std::nullopt;  // a completion of a run that a Start replaced
    }
  }
  try {
    return m_future.get();
  } catch (...) {
    // A computation reports its failures to the receiver; one that escaped
    // leaves the run without a result.
    return std::nullopt;
  }
}

void ISluggish::Launch() {
  {
    std::lock_guard lock(m_mtxRun);
    m_eRunState = ERunState::Waiting;
    m_bAbandonWait = false;
  }
  m_future = std::async(std::launch::async, [this] { return RunWorker(); });
}

unsigned ISluggish::RunWorker() {
  std::shared_ptr<SSluggishCallback> spReceiver;
  for (;;) {
    std::unique_lock lock(m_mtxRun);
    if (m_bAbandonWait) {
      m_eRunState = ERunState::Finished;
      return 0;
    }
    platform::IWaitClock& clock = *m_pClock.load();
    const auto now = clock.Now();
    const auto due = m_tStart.load() + std::chrono::milliseconds(m_nDelayMs.load());
    if (now >= due) {
      m_eRunState = ERunState::Computing;
      m_spReceiver = std::make_shared<SSluggishCallback>(this);
      spReceiver = m_spReceiver;
      break;
    }
    clock.WaitUntil(lock, m_cvAbandon, std::min(now + kWaitStep, due), [this] { return m_bAbandonWait; });
  }
  Post(UWM_SLUGGISH_PROCESS_UPDATE, 1);
  auto finish = [&] {
    std::lock_guard lock(m_mtxRun);
    m_spReceiver.reset();
    m_eRunState = ERunState::Finished;
  };
  unsigned result = 0;
  try {
    result = RunSluggishTask(spReceiver);
  } catch (...) {
    finish();
    throw;
  }
  // Finished before the completion is posted, so that the owner's handler
  // finds the result.
  finish();
  if (!spReceiver->IsCancelRequested()) {
    Post(UWM_SLUGGISH_PROCESS_COMPLETE, 0);
  }
  return result;
}

void ISluggish::Post(int message, std::intptr_t lParam) const {
  if (m_pOwnerWnd != nullptr) {
    platform::PostWindowMessage(m_pOwnerWnd, message, 0, lParam);
  }
}

}  // namespace ui
