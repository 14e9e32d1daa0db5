#pragma once
// The clock that the program's timed waits read and wait on: a quiet time
// before a computation, a query's deadline, a pause before a call is tried
// again. For the user it is the steady clock; a test hands a component a
// clock it holds (held_clock.h) and says itself when time passes, so that
// what the test sees never depends on how fast the machine runs it.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace platform {

class IWaitClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  virtual ~IWaitClock() = default;
  virtual TimePoint Now() const = 0;
  // With `lock` held on the mutex that guards what `done` reads and that
  // `change` is notified under: waits until `done` holds or the clock
  // reaches `until` (TimePoint::max(): only `done` ends the wait). The
  // answer is done().
  virtual bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& change, TimePoint until,
                         const std::function<bool()>& done) = 0;
};

// The steady clock: the program's.
IWaitClock& SteadyWaitClock();

}  // namespace platform
