/*
 * Holds one runner for the whole process and turns its answer into the importer's yes or no, with
 * 0 standing for no runner.
 */
#include "widgets/status/import_wizard_runner.h"

#include <utility>

#include "engine/foundation/threads/callback_receiver.h"
#include "widgets/control_ids.h"

namespace ui {

namespace {

// Made on the first call, so a runner can be installed even during static initialisation. Only its
// construction is guarded by the language, not later assignments.
FRunImportWizard& InstalledRunner() {
  static FRunImportWizard runner;
  return runner;
}

}  // namespace

void SetImportWizardRunner(FRunImportWizard runner) { InstalledRunner() = std::move(runner); }

bool IsImportWizardInstalled() { return static_cast<bool>(InstalledRunner()); }

int RunInstalledImportWizard(QWidget* pParent, aeolyx_engine_lib::CImportFileFormatHandler& handler,
                             aeolyx_engine_lib::CTextFileReadSettings& settings,
                             std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile>& file,
                             std::unique_ptr<aeolyx_engine_lib::CTimedScanResults>& scan) {
  const FRunImportWizard& runner = InstalledRunner();
  // Calling an empty std::function throws, so it is tested first.
  return runner ? runner(pParent, handler, settings, file, scan) : 0;
}

bool AnswerImportWizard(callbacks::ICallbackReceiver& receiver, QWidget* pParent,
                        aeolyx_engine_lib::CImportFileFormatHandler& handler,
                        aeolyx_engine_lib::CTextFileReadSettings& settings,
                        std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile>& file,
                        std::unique_ptr<aeolyx_engine_lib::CTimedScanResults>& scan) {
  const int answer = RunInstalledImportWizard(pParent, handler, settings, file, scan);
  // Cancel also returns false; an answer of 0 returns false without stopping the operation.
  if (answer == IDCANCEL) {
    receiver.RequestCancel();
  }
  return answer == IDOK;
}

}  // namespace ui
