#pragma once
// A scoped progress task: registers a named task with its steps on the
// receiver's task stack, reports steps at most once per update interval and
// removes the task when it ends. Tasks made on any thread other than the
// receiver's owner thread stay silent.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace callbacks {

// The update interval of most tasks: often enough for a moving bar, seldom
// enough to cost the task nothing.
inline constexpr std::uint64_t kDefaultProgressIntervalMs = 100;

class ICallbackReceiver;
struct STaskEntry;

class CProgressTask {
 public:
  CProgressTask(const std::weak_ptr<ICallbackReceiver>& receiver, std::string taskName,
                std::vector<std::string> stepNames, std::uint64_t updateIntervalMs);
  CProgressTask(const std::weak_ptr<ICallbackReceiver>& receiver, std::string taskName,
                std::uint64_t stepCount, std::uint64_t updateIntervalMs);
  CProgressTask(const CProgressTask&) = delete;
  CProgressTask& operator=(const CProgressTask&) = delete;
  ~CProgressTask();

  void Step();
  void SetProgress(std::uint64_t value);

  const std::string& GetTaskName() const { return m_sTaskName; }
  bool IsRegistered() const { return m_pEntry != nullptr; }

 private:
  // `stepNames` is empty or holds `stepCount` names.
  CProgressTask(const std::weak_ptr<ICallbackReceiver>& receiver, std::string taskName, std::uint64_t stepCount,
                std::vector<std::string> stepNames, std::uint64_t updateIntervalMs);

  template <typename Change>
  void Advance(Change change);

  std::string m_sTaskName;
  std::uint64_t m_nUpdateIntervalMs;
  // Steady-clock nanoseconds of the last notification.
  std::atomic<std::int64_t> m_iLastNotificationNs;
  std::weak_ptr<ICallbackReceiver> m_pReceiver;
  STaskEntry* m_pEntry = nullptr;
};

}  // namespace callbacks
