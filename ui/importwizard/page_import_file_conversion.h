#pragma once
// Step 1 of the import wizard: whether the file could be opened, or
// converted to text, with "Open File" to choose another one.

#include "ui/importwizard/import_wizard_page.h"

class QLabel;

namespace ui {

inline constexpr int IDD_IMPORT_FILE_CONVERSION = 708;
inline constexpr int IDC_CONVERSION_OPEN_FILE = 1506;
inline constexpr int IDC_CONVERSION_STATUS = 4930;

class CPageImportFileConversion : public CImportWizardPage {
 public:
  explicit CPageImportFileConversion(CDlgFileImportWizard& wizard);

  void LoadControls() override;
  bool OnSetActive() override;
  // "Open File": the chosen file, or nothing when the user cancelled.
  void OnOpenFile();

 protected:
  bool OnInitDialog() override;

 private:
  QLabel* m_pStatus = nullptr;
};

}  // namespace ui
