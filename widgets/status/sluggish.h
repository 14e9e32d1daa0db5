#pragma once
// The base of a window that runs a slow computation on a background task
// and restarts it cheaply while its inputs keep changing. The window calls
// Start on every change; the computation begins once the inputs have been
// quiet for the delay, a newer Start cancels a computation under way, and
// the computation reports to the window with the four UWM_SLUGGISH_
// messages (registered_messages.h), always posted, never sent.
//
// The owner handles the messages on its own thread: a status text is taken
// with PopStatusText, the progress message carries per cent in lParam, and
// on completion TakeResult gives the run's result. Before the owner goes
// away it calls Cancel, so that no worker outlives the queue it writes to.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/foundation/threads/callback_receiver.h"
#include "platform/wait_clock.h"

class QObject;

namespace ui {

class ISluggish {
 public:
  // The receiver of one run: status texts are queued for the owner, the
  // rest becomes posted messages. Made on the worker thread, which owns its
  // progress tasks.
  struct SSluggishCallback final : public callbacks::ICallbackReceiver {
    explicit SSluggishCallback(ISluggish* pSluggish);

    void SetStatusText(const std::string& text, bool flag) override;
    std::thread::id GetOwnerThreadId() const override { return m_nWorkerThreadID; }
    void WriteToLog(const std::string& text) override;
    void OnProgressChanged() override;
    void OnCustomEvent(int event) override;

    ISluggish* m_pSluggish;
    std::thread::id m_nWorkerThreadID;
  };

  // The owner is not owned; null posts nothing (the computation still runs).
  explicit ISluggish(QObject* pOwnerWnd);
  ISluggish(const ISluggish&) = delete;
  ISluggish& operator=(const ISluggish&) = delete;
  virtual ~ISluggish();

  // Begins a run, or restarts the one not yet taken by the owner: while it
  // waits out the delay the wait starts again; a computation under way is
  // cancelled and waited for; a finished run's result is dropped.
  void Start();
  // Cancels the run under way and waits for its task; a run still waiting
  // out the delay ends without computing.
  void Cancel();
  // A run exists whose task has not finished.
  bool IsRunning() const;
  // A run exists whose result the owner has not taken yet: it waits,
  // computes, or has finished and its completion is still on its way.
  bool IsResultPending() const;
  // The oldest queued status text, or an empty one.
  std::string PopStatusText();
  // The result of the run once its task has finished; none while a run is
  // still waiting or computing, or when it was taken before.
  std::optional<unsigned> TakeResult();

  std::int64_t GetDelayMs() const { return m_nDelayMs.load(); }
  void SetDelayMs(std::int64_t nDelayMs) { m_nDelayMs.store(nDelayMs); }
  // The clock the delay passes on, the steady clock unless a test holds
  // its own; set before the runs it is meant for.
  void SetClock(platform::IWaitClock& clock) { m_pClock.store(&clock); }

 protected:
  // On the owner's thread, when a new run was launched: the window clears
  // or greys its results.
  virtual void OnSluggishStart() = 0;
  // The computation, on the background task; 1 means success to the
  // windows that use it.
  virtual unsigned RunSluggishTask(std::shared_ptr<callbacks::ICallbackReceiver> spReceiver) = 0;

 private:
  enum class ERunState { Waiting, Computing, Finished };

  void Launch();
  unsigned RunWorker();
  void Post(int message, std::intptr_t lParam) const;
  // Cancels and waits for the run's task, dropping its result.
  void EndRun();

  QObject* m_pOwnerWnd;
  std::atomic<std::int64_t> m_nDelayMs{750};
  std::atomic<platform::IWaitClock*> m_pClock{&platform::SteadyWaitClock()};
  std::future<unsigned> m_future;
  std::atomic<platform::IWaitClock::TimePoint> m_tStart;
  std::deque<std::string> m_dqStatusTexts;
  std::mutex m_mtxStatusTexts;
  // Guards the run's state and receiver, so that a Start either moves the
  // wait of a run that has not begun or sees the computation it must cancel.
  mutable std::mutex m_mtxRun;
  ERunState m_eRunState = ERunState::Finished;
  // Set by Cancel: a run still waiting ends without computing, woken
  // through the condition.
  bool m_bAbandonWait = false;
  std::condition_variable m_cvAbandon;
  std::shared_ptr<SSluggishCallback> m_spReceiver;
};

}  // namespace ui
