#include "platform/held_clock.h"

namespace platform {
namespace {

// How often a waiting thread looks at the clock and its condition: a
// moved clock is not notified under the waiter's own lock, so the waiter
// looks again by itself.
constexpr std::chrono::milliseconds kLook{1};
// How long the test waits for a thread to wait on the clock: far beyond
// any loaded machine's delay, so that only a thread that never comes
// makes the wait run out.
constexpr std::chrono::minutes kAwait{1};

}  // namespace

bool CHeldClock::WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& change, TimePoint until,
                           const std::function<bool()>& done) {
  {
    const std::lock_guard<std::mutex> waiters(m_mutexWaiters);
    ++m_mapWaiters[until];
  }
  m_cvWaiters.notify_all();
  while (!done() && Now() < until) change.wait_for(lock, kLook);
  {
    const std::lock_guard<std::mutex> waiters(m_mutexWaiters);
    if (--m_mapWaiters[until] == 0) m_mapWaiters.erase(until);
  }
  return done();
}

void CHeldClock::Advance(std::chrono::nanoseconds step) { AdvanceTo(Now() + step); }

void CHeldClock::AdvanceTo(TimePoint time) {
  TimePoint now = m_now.load();
  while (now < time && !m_now.compare_exchange_weak(now, time)) {
  }
}

std::optional<IWaitClock::TimePoint> CHeldClock::AwaitWaiter(TimePoint earliest, TimePoint latest) {
  std::unique_lock<std::mutex> lock(m_mutexWaiters);
  std::optional<TimePoint> waited;
  m_cvWaiters.wait_for(lock, kAwait, [&] {
    const auto first = m_mapWaiters.lower_bound(earliest);
    if (first != m_mapWaiters.end() && first->first <= latest) waited = first->first;
    return waited.has_value();
  });
  return waited;
}

bool CHeldClock::AdvanceWhenWaited(TimePoint until) {
  if (!AwaitWaiter(until, until)) return false;
  AdvanceTo(until);
  return true;
}

}  // namespace platform
