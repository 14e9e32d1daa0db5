/*
 * Times ten million Step calls on one progress task whose receiver does almost nothing: it drops
 * status texts and merely counts notifications. The receiver outlives the iterations, while each
 * iteration makes and destroys its own task.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <thread>

#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"

namespace {

class CStatusReceiver : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string&, bool) override {}
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  void OnProgressChanged() override { ++m_iNotifications; }

  // The constructing thread, which here also steps the task.
  std::thread::id m_owner = std::this_thread::get_id();
  long m_iNotifications = 0;
};

// 10,000,000 steps of a task registered on its receiver, notifying at most
// every 100 ms.
void TenMillionProgressSteps(benchmark::State& state) {
  auto receiver = std::make_shared<CStatusReceiver>();
  for (auto _ : state) {
    callbacks::CProgressTask task(receiver, "Steps", 10'000'000, 100);
    for (int i = 0; i < 10'000'000; ++i) {
      task.Step();
    }
    // Read while the task is still in scope, so its stack entry exists.
    benchmark::DoNotOptimize(receiver->GetTaskStack().back().m_nStep);
  }
}
BENCHMARK(TenMillionProgressSteps)->Unit(benchmark::kMillisecond);

}  // namespace
