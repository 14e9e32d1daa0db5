#pragma once
// The receiver of the bootstrap uncertainty test: a status pop-up over the
// test's dialog that also tells the dialog to refresh its results and when
// the test has ended. Its reports arrive on the test's worker threads, so
// it touches no window: the pop-up queues its texts as it always does, and
// the dialog hears through posted messages. Held by shared ownership: the
// dialog owns it, the test holds it only weakly.

#include <atomic>
#include <mutex>
#include <string>

#include "widgets/status/popup_status.h"

namespace ui {

class CDlgLTAMCPUncertaintyTest;

struct STestUncertaintyCallback final : public CDlgPopUpStatus {
  static constexpr std::uint64_t kIncrementIntervalMs = 5000;

  explicit STestUncertaintyCallback(CDlgLTAMCPUncertaintyTest* pDialog);
  ~STestUncertaintyCallback() override;

  // Creates the pop-up window over the dialog and shows it.
  void ShowOverDialog();
  // The dialog is going: later reports reach no dialog.
  void Detach();
  // Blocks until the test has reported its end.
  void WaitForTestEnd() const;

  // The pop-up's handling, the log flushed, then a refresh asked for.
  void SetStatusText(const std::string& text, bool flag) override;
  // The dialog is told the test ended (and refreshes then).
  void OnTaskFinished(const callbacks::CProgressTask& task) override;
  // "Bootstrapping dataset " and the innermost task's step plus one as the
  // status text, in place of the progress bar; then a refresh asked for.
  void OnProgressChanged() override;

 private:
  std::atomic<bool> m_bTestEnded{false};
  std::mutex m_mutex;                     // guards m_pDialog
  CDlgLTAMCPUncertaintyTest* m_pDialog;  // never owned
};

}  // namespace ui
