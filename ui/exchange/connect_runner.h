#pragma once
// How the database windows wait for a connection to a server: a server
// that does not answer holds the driver's connect for its whole time-out,
// and the window must stay painted and let the user stop waiting. The
// program's runner connects on a thread of its own and shows "Connecting to
// the database..." with Cancel; tests install one that connects at once.

#include <atomic>
#include <functional>
#include <memory>

class QWidget;

namespace ui {

class IConnectRunner {
 public:
  virtual ~IConnectRunner() = default;

  // On the window's thread. True once `connect` has returned (what it
  // threw is passed on); false when the user cancelled or closed the
  // window first: the window stops waiting (a closed one closes once the
  // caller returned) and `connect` goes on alone until the driver gives up.
  // So `connect` touches only what it holds itself (shared, never the
  // window's), and the caller uses none of it after a false.
  virtual bool RunConnect(QWidget& window, std::function<void()> connect) = 0;
};

// The runner the database windows use.
IConnectRunner& GetConnectRunner();

// Installs a runner for as long as it lives (tests).
class CConnectRunnerChoice {
 public:
  explicit CConnectRunnerChoice(IConnectRunner& runner);
  ~CConnectRunnerChoice();
  CConnectRunnerChoice(const CConnectRunnerChoice&) = delete;
  CConnectRunnerChoice& operator=(const CConnectRunnerChoice&) = delete;

 private:
  IConnectRunner* m_pPrevious;
};

// Connects on a thread that nothing waits for; the window is disabled
// meanwhile but for the progress window's Cancel.
class CWorkerConnectRunner final : public IConnectRunner {
 public:
  bool RunConnect(QWidget& window, std::function<void()> connect) override;
  // Connects still running, abandoned ones included.
  int GetRunningWorkers() const { return m_pRunning->load(); }

 private:
  std::shared_ptr<std::atomic<int>> m_pRunning = std::make_shared<std::atomic<int>>(0);
};

}  // namespace ui
