#pragma once
// The import wizard as the status windows offer it to the importer. The
// wizard's own library sits above the status windows, so it installs its
// runner here at start-up; without one no wizard is offered.

#include <functional>
#include <memory>

namespace aeolyx_engine_lib {
class CImportFileFormatHandler;
class CMemoryMappedImportFile;
class CTextFileReadSettings;
class CTimedScanResults;
}  // namespace aeolyx_engine_lib

namespace callbacks {
class ICallbackReceiver;
}

class QWidget;

namespace ui {

// Runs the wizard modally over the parent: IDOK, IDCANCEL, or another
// answer when it could not run.
using FRunImportWizard = std::function<int(QWidget* pParent, aeolyx_engine_lib::CImportFileFormatHandler& handler,
                                           aeolyx_engine_lib::CTextFileReadSettings& settings,
                                           std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile>& file,
                                           std::unique_ptr<aeolyx_engine_lib::CTimedScanResults>& scan)>;

// Set on the user-interface thread before the first import; an empty
// runner removes it.
void SetImportWizardRunner(FRunImportWizard runner);
bool IsImportWizardInstalled();
// The installed runner's answer; not IDOK without one.
int RunInstalledImportWizard(QWidget* pParent, aeolyx_engine_lib::CImportFileFormatHandler& handler,
                             aeolyx_engine_lib::CTextFileReadSettings& settings,
                             std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile>& file,
                             std::unique_ptr<aeolyx_engine_lib::CTimedScanResults>& scan);

// A receiver's answer to the importer: true for OK; Cancel asks the
// receiver's operation and all its tasks to stop; anything else is false.
bool AnswerImportWizard(callbacks::ICallbackReceiver& receiver, QWidget* pParent,
                        aeolyx_engine_lib::CImportFileFormatHandler& handler,
                        aeolyx_engine_lib::CTextFileReadSettings& settings,
                        std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile>& file,
                        std::unique_ptr<aeolyx_engine_lib::CTimedScanResults>& scan);

}  // namespace ui
