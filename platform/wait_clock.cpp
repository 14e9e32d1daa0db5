#include "platform/wait_clock.h"

namespace platform {
namespace {

class CSteadyWaitClock final : public IWaitClock {
 public:
  TimePoint Now() const override { return std::chrono::steady_clock::now(); }
  bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& change, TimePoint until,
                 const std::function<bool()>& done) override {
    // No deadline at all: the largest time point is not handed to the
    // system's timed wait.
    if (until == TimePoint::max()) {
      change.wait(lock, done);
      return true;
    }
    return change.wait_until(lock, until, done);
  }
};

}  // namespace

IWaitClock& SteadyWaitClock() {
  static CSteadyWaitClock clock;
  return clock;
}

}  // namespace platform
