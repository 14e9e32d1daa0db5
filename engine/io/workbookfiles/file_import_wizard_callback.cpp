#include "engine/io/workbookfiles/file_import_wizard_callback.h"

#include "engine/foundation/threads/callback_receiver.h"

namespace callbacks {

IFileImportWizardCallback::~IFileImportWizardCallback() = default;

bool CFileImportWizardCallbackTransmitter::IsImportWizardAvailable() const {
  const std::shared_ptr<ICallbackReceiver> receiver = GetReceiver().lock();
  const auto* wizard = dynamic_cast<const IFileImportWizardCallback*>(receiver.get());
  return wizard != nullptr && wizard->IsImportWizardAvailable();
}

bool CFileImportWizardCallbackTransmitter::RunImportWizard(
    aeolyx_engine_lib::CImportFileFormatHandler& handler, aeolyx_engine_lib::CTextFileReadSettings& settings,
    std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile>& file,
    std::unique_ptr<aeolyx_engine_lib::CTimedScanResults>& scan) const {
  const std::shared_ptr<ICallbackReceiver> receiver = GetReceiver().lock();
  auto* wizard = dynamic_cast<IFileImportWizardCallback*>(receiver.get());
  return wizard != nullptr && wizard->IsImportWizardAvailable() &&
         wizard->RunImportWizard(handler, settings, file, scan);
}

}  // namespace callbacks
