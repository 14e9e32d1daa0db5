#pragma once
// The import wizard as the engine sees it: a receiver may offer it, and the
// importer asks through its transmitter. A receiver without the interface,
// or one that is gone, offers no wizard.

#include <memory>

#include "engine/foundation/threads/callback_transmitter.h"

namespace aeolyx_engine_lib {
class CImportFileFormatHandler;
class CMemoryMappedImportFile;
class CTextFileReadSettings;
class CTimedScanResults;
}  // namespace aeolyx_engine_lib

namespace callbacks {

class IFileImportWizardCallback {
 public:
  virtual ~IFileImportWizardCallback();
  virtual bool IsImportWizardAvailable() const = 0;
  // Lets the user settle the layout; may replace the mapped file and the
  // scan results. False when the user gave up.
  virtual bool RunImportWizard(aeolyx_engine_lib::CImportFileFormatHandler& handler,
                               aeolyx_engine_lib::CTextFileReadSettings& settings,
                               std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile>& file,
                               std::unique_ptr<aeolyx_engine_lib::CTimedScanResults>& scan) = 0;
};

class CFileImportWizardCallbackTransmitter : public CCallbackTransmitter {
 public:
  bool IsImportWizardAvailable() const;
  bool RunImportWizard(aeolyx_engine_lib::CImportFileFormatHandler& handler,
                       aeolyx_engine_lib::CTextFileReadSettings& settings,
                       std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile>& file,
                       std::unique_ptr<aeolyx_engine_lib::CTimedScanResults>& scan) const;
};

}  // namespace callbacks
