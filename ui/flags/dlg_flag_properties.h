#pragma once
// "Flag Properties": edits one flag on a copy (name, colour, notes and how
// data carrying it are treated) and reads or writes the flag as an XML
// file. The caller takes GetFlag only after OK; the dialog touches neither
// the workbook nor the favourites.

#include <string>
#include <vector>

#include "engine/vocabulary/flags/flag.h"
#include "widgets/dialogs/html_help_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {

class CColorStatic;

inline constexpr int IDD_FLAG_PROPERTIES = 561;
inline constexpr int IDC_FLAG_NAME = 5574;
inline constexpr int IDC_FLAG_COLOR_LABEL = 4290;
inline constexpr int IDC_FLAG_COLOR = 4288;
inline constexpr int IDC_FLAG_CHOOSE_COLOR = 1460;
inline constexpr int IDC_FLAG_NOTES = 5598;
inline constexpr int IDC_FLAG_TREATMENT_HEADING = 5656;
inline constexpr int IDC_FLAG_INCLUDE_IN_CALCULATIONS = 2040;
inline constexpr int IDC_FLAG_SHOW_IN_GRAPHS = 1910;
inline constexpr int IDC_FLAG_ERROR_ICON = 6996;
inline constexpr int IDC_FLAG_ERROR_TEXT = 6998;
inline constexpr int IDC_FLAG_EXPORT_XML = 1456;
inline constexpr int IDC_FLAG_IMPORT_XML = 1480;

class CDlgFlagProperties final : public CHTMLHelpDialog {
 public:
  // The name is tested against `allFlags`; an existing flag may keep the
  // ID it came with.
  CDlgFlagProperties(bool bNewFlag, const aeolyx_engine_lib::CFlag& flag,
                     const std::vector<aeolyx_engine_lib::CFlag>& allFlags, QWidget* pParent);

  int GetHelpContextID() const override { return IDD_FLAG_PROPERTIES; }
  const aeolyx_engine_lib::CFlag& GetFlag() const { return m_flag; }

  // Empty while the name is accepted.
  std::string GetErrorText() const { return m_bError ? m_sError : std::string(); }

  void accept() override;

 protected:
  bool OnInitDialog() override;

 private:
  // The flag into the controls, or the controls into the flag.
  void UpdateData(bool bSave);
  void ValidateName();
  void OnNameChanged();
  void OnShowInGraphsClicked();
  void OnChooseColor();
  void OnImportXml();
  void OnExportXml();

  aeolyx_engine_lib::CFlag m_flag;
  aeolyx_engine_lib::CFlag m_initialFlag;
  std::vector<aeolyx_engine_lib::CFlag> m_aAllFlags;
  bool m_bNewFlag;
  std::string m_sCaption;
  bool m_bError = false;
  std::string m_sError;
  bool m_bLoading = false;

  QLineEdit* m_pName;
  CColorStatic* m_pColor;
  QPlainTextEdit* m_pNotes;
  QCheckBox* m_pIncludeInCalculations;
  QCheckBox* m_pShowInGraphs;
  QLabel* m_pErrorIcon;
  QLabel* m_pErrorText;
  QPushButton* m_pOK = nullptr;
};

}  // namespace ui
