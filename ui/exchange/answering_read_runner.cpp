#include "ui/exchange/answering_read_runner.h"

#include <chrono>
#include <future>

#include "widgets/status/callback_receivers.h"

namespace ui {
namespace {

// The longest the dialog's thread waits between two rounds of its events.
constexpr std::chrono::milliseconds kAnswerInterval{20};

}  // namespace

void CAnsweringReadRunner::RunBlockingRead(const std::function<void()>& read,
                                           const std::function<void()>& whileWaiting) {
  // The future waits for the read when it goes, also when an event handler
  // throws meanwhile: nothing the read holds goes before it ends.
  std::future<void> done = std::async(std::launch::async, read);
  while (done.wait_for(kAnswerInterval) != std::future_status::ready) {
    whileWaiting();
    utilities::PumpMessages();
  }
  done.get();
}

}  // namespace ui
