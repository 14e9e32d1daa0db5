/*
 * Passes the template on and keeps the wizard by reference, not owned.
 */
#include "ui/importwizard/import_wizard_page.h"

namespace ui {

CImportWizardPage::CImportWizardPage(int nTemplateID, CDlgFileImportWizard& wizard, const char* stepName)
    : CSmartPropertyPage(nTemplateID), m_wizard(wizard), m_sStepName(stepName) {}

}  // namespace ui
