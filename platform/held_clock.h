#pragma once
// A clock for tests that moves only when the test moves it. A component
// given it waits on it as on the steady clock; the test sees which times
// the component waits for and moves the clock there, so that a quiet time,
// a delay or a deadline passes exactly when the test says, however late
// the machine runs the test's threads.

#include "platform/wait_clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>

namespace platform {

class CHeldClock final : public IWaitClock {
 public:
  TimePoint Now() const override { return m_now.load(); }
  bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& change, TimePoint until,
                 const std::function<bool()>& done) override;

  // Moves the clock on; the threads whose time it reaches go on.
  void Advance(std::chrono::nanoseconds step);
  void AdvanceTo(TimePoint time);
  // Waits until a thread waits on the clock for a time from `earliest` to
  // `latest`, and answers the first such time; none when no thread did
  // within a minute.
  std::optional<TimePoint> AwaitWaiter(TimePoint earliest, TimePoint latest);
  // Waits until a thread waits for `until`, then moves the clock there.
  // False, and the clock where it was, when none did within a minute.
  bool AdvanceWhenWaited(TimePoint until);

 private:
  // Any moment will do: only the steps between times matter.
  std::atomic<TimePoint> m_now{TimePoint{} + std::chrono::hours(24)};
  std::mutex m_mutexWaiters;
  std::condition_variable m_cvWaiters;
  // The times waited for, with how many threads wait for each.
  std::map<TimePoint, int> m_mapWaiters;
};

}  // namespace platform
