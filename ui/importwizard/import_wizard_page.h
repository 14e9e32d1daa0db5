#pragma once
// The base of the wizard's steps: a page on its template that works on the
// wizard's settings and tells the wizard whenever it becomes active or
// changes, so that the step header and the Back and Next buttons follow it.

#include <string>

#include "widgets/dialogs/smart_property_page.h"

namespace ui {

class CDlgFileImportWizard;

class CImportWizardPage : public CSmartPropertyPage {
 public:
  CImportWizardPage(int nTemplateID, CDlgFileImportWizard& wizard, const char* stepName);

  int GetHelpContextID() const override { return GetTemplateID(); }
  // The name in the step header ("file delimiter").
  const std::string& GetStepName() const { return m_sStepName; }
  // The controls from the settings.
  virtual void LoadControls() {}

 protected:
  CDlgFileImportWizard& m_wizard;

 private:
  std::string m_sStepName;
};

}  // namespace ui
