#pragma once
// A progress receiver that fails the first progress report it gets, which
// comes after the update interval: the worker that makes it throws, as a
// window gone mid-run would make it.

#include <chrono>
#include <thread>

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"

namespace aeolyx_engine_lib::testing {

class CFailingProgressReceiver final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& /*text*/, bool /*flag*/) override {}
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  void OnTaskStarted() override { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }
  void OnProgressChanged() override { throw callbacks::general_exception("ERROR_PROGRESS_WINDOW_GONE"); }

 private:
  std::thread::id m_owner = std::this_thread::get_id();
};

}  // namespace aeolyx_engine_lib::testing
