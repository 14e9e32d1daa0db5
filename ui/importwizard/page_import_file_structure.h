#pragma once
// Step 3 of the import wizard: the line ranges of the file header, the
// column labels and the time-series data, typed or found by scanning.
// The last step ("date/time anomalies") is built on the same template and
// shows its layout, empty, with its button disabled.

#include <cstdint>
#include <string>

#include "ui/importwizard/import_wizard_page.h"

class QLineEdit;
class QPushButton;

namespace ui {

inline constexpr int IDD_IMPORT_FILE_STRUCTURE = 710;
inline constexpr int IDC_STRUCTURE_HEADER_FROM = 4036;
inline constexpr int IDC_STRUCTURE_HEADER_TO = 4038;
inline constexpr int IDC_STRUCTURE_LABELS_FROM = 4010;
inline constexpr int IDC_STRUCTURE_LABELS_TO = 4012;
inline constexpr int IDC_STRUCTURE_DATA_FROM = 4018;
inline constexpr int IDC_STRUCTURE_DATA_TO = 4020;
inline constexpr int IDC_STRUCTURE_SCAN = 1568;

// The six edits and the scan button of the template.
class CFileStructureControls {
 public:
  void Build(QWidget& page);

  QLineEdit* m_pHeaderFrom = nullptr;
  QLineEdit* m_pHeaderTo = nullptr;
  QLineEdit* m_pLabelsFrom = nullptr;
  QLineEdit* m_pLabelsTo = nullptr;
  QLineEdit* m_pDataFrom = nullptr;
  QLineEdit* m_pDataTo = nullptr;
  QPushButton* m_pScan = nullptr;
};

// The text of a 1-based line number; empty for -1.
std::string LineNumberText(std::int64_t line);

class CPageImportFileStructure : public CImportWizardPage {
 public:
  explicit CPageImportFileStructure(CDlgFileImportWizard& wizard);

  void LoadControls() override;
  void SaveControls();
  bool OnSetActive() override;
  void OnEditChange();
  void OnScanFileStructure();

  // 1-based; -1 for none.
  std::int64_t m_nHeaderStart = -1;
  std::int64_t m_nLabelLine = -1;
  std::int64_t m_nFirstDataLine = -1;
  std::int64_t m_nLastDataLine = -1;

 private:
  // Typing reaches the page as the user's edits (textEdited), so that
  // loading the edits changes nothing.
  CFileStructureControls m_controls;
};

class CPageImportDateTimeAnomalies : public CImportWizardPage {
 public:
  explicit CPageImportDateTimeAnomalies(CDlgFileImportWizard& wizard);

  bool OnSetActive() override;

 protected:
  bool OnInitDialog() override;

 private:
  CFileStructureControls m_controls;
};

}  // namespace ui
