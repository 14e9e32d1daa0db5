/*
 * Installs a runner that builds a modal CDlgFileImportWizard around the caller's own handler,
 * settings, file and scan, and returns what DoModal gives.
 */
#include "ui/importwizard/import_wizard_windows.h"

#include "widgets/status/import_wizard_runner.h"
#include "ui/importwizard/dlg_file_import_wizard.h"

namespace ui {

void RegisterImportWizard(const std::string& openFileFilter) {
  // The filter is captured by copy, since the runner is called after this function and its
  // reference parameter are gone.
  SetImportWizardRunner([openFileFilter](QWidget* pParent, aeolyx_engine_lib::CImportFileFormatHandler& handler,
                                         aeolyx_engine_lib::CTextFileReadSettings& settings,
                                         std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile>& file,
                                         std::unique_ptr<aeolyx_engine_lib::CTimedScanResults>& scan) {
    CDlgFileImportWizard wizard(handler, settings, file, scan, pParent);
    wizard.m_sOpenFileFilter = openFileFilter;
    wizard.m_strPlacementSection = "WindowPlacement-ImportWizard";
    return wizard.DoModal();
  });
}

}  // namespace ui
