#pragma once
// Step 2 of the import wizard: the column delimiter, chosen from a list or
// found by scanning the file.

#include <string>
#include <utility>
#include <vector>

#include "ui/importwizard/import_wizard_page.h"

namespace ui {

class CComboBoxOfIntegers;

inline constexpr int IDD_IMPORT_FILE_DELIMITER = 709;
inline constexpr int IDC_DELIMITER_COMBO = 2890;
inline constexpr int IDC_DELIMITER_SCAN = 1566;

class CPageImportFileDelimiter : public CImportWizardPage {
 public:
  explicit CPageImportFileDelimiter(CDlgFileImportWizard& wizard);

  // The choices: a display name and a character (0 "<unknown>").
  static const std::vector<std::pair<std::string, char>>& GetDelimiterChoices();
  // The characters every delimiter scan of the wizard tries, in order.
  static std::string GetCandidateCharacters();

  void LoadControls() override;
  void SaveControls();
  void UpdateControls();
  bool OnSetActive() override;
  void OnSelectionChange();
  void OnScanForDelimiter();

 protected:
  bool OnInitDialog() override;

 private:
  CComboBoxOfIntegers* m_pDelimiter = nullptr;
};

}  // namespace ui
