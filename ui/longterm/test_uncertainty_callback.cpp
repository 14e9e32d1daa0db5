/*
 * Carries status, progress and the end of a test from the working thread to a dialog, as posted
 * requests. One mutex guards the dialog pointer: once Detach has returned, no later callback
 * reaches the dialog. The end flag is set even when detached, so WaitForTestEnd can still return.
 */
#include "ui/longterm/test_uncertainty_callback.h"

#include <chrono>
#include <string>
#include <thread>

#include "engine/foundation/threads/progress_task.h"
#include "ui/longterm/dlg_lta_mcp_uncertainty_test.h"

namespace ui {

STestUncertaintyCallback::STestUncertaintyCallback(CDlgLTAMCPUncertaintyTest* pDialog)
    : CDlgPopUpStatus(kIncrementIntervalMs), m_pDialog(pDialog) {}

STestUncertaintyCallback::~STestUncertaintyCallback() = default;

void STestUncertaintyCallback::ShowOverDialog() {
  const std::lock_guard lock(m_mutex);
  CreateOverParent(m_pDialog, true);
}

void STestUncertaintyCallback::Detach() {
  const std::lock_guard lock(m_mutex);
  m_pDialog = nullptr;
}

// Polls every 10 ms without taking the mutex. A caller must not hold it, or OnTaskFinished could
// never set the flag.
void STestUncertaintyCallback::WaitForTestEnd() const {
  while (!m_bTestEnded) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void STestUncertaintyCallback::SetStatusText(const std::string& text, bool flag) {
  CDlgPopUpStatus::SetStatusText(text, flag);
  FlushLog();
  const std::lock_guard lock(m_mutex);
  if (m_pDialog != nullptr) {
    m_pDialog->PostRefresh();
  }
}

void STestUncertaintyCallback::OnTaskFinished(const callbacks::CProgressTask& /*task*/) {
  // The pop-up is hidden by the dialog, on its own thread.
  const std::lock_guard lock(m_mutex);
  m_bTestEnded = true;
  if (m_pDialog != nullptr) {
    m_pDialog->PostTestFinished();
  }
}

void STestUncertaintyCallback::OnProgressChanged() {
  std::string text;
  {
    // The stack lock is released before the dialog mutex is taken, so the two are not nested here.
    // Step 0 reads as "dataset 1".
    const std::lock_guard tasks(GetTaskStackMutex());
    if (GetTaskStack().empty()) {
      return;
    }
    text = "Bootstrapping dataset " + std::to_string(GetTaskStack().back().m_nStep + 1);
  }
  CDlgPopUpStatus::SetStatusText(text, false);
  const std::lock_guard lock(m_mutex);
  if (m_pDialog != nullptr) {
    m_pDialog->PostRefresh();
  }
}

}  // namespace ui
