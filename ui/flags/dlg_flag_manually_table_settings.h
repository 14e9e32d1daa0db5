#pragma once
// "Table Settings" of the manual flagging window: edits a copy of its table
// settings, the visible columns by a grid of types and statistics or by a
// list of the dataset's column names, colour coding, label truncation and
// column widths. The caller takes GetSettings only after OK.

#include <map>
#include <string>

#include "widgets/dialogs/html_help_dialog.h"
#include "ui/flags/flag_manually_table_settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QWidget;

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

class CCheckboxListOfColumns;

inline constexpr int IDD_FLAG_MANUALLY_TABLE_SETTINGS = 559;
inline constexpr int IDC_TABLE_BY_TYPES = 5820;
inline constexpr int IDC_TABLE_BY_NAMES = 5818;
inline constexpr int IDC_TABLE_NAME_LIST = 5328;
inline constexpr int IDC_TABLE_MOOD_COLORS = 2414;
inline constexpr int IDC_TABLE_TRUNCATE = 2454;
inline constexpr int IDC_TABLE_LABEL_CHARACTERS = 5438;
inline constexpr int IDC_TABLE_CHARACTERS_LABEL = 5440;
inline constexpr int IDC_TABLE_AUTOSIZE = 1804;
inline constexpr int IDC_TABLE_WIDTH_LABEL = 3702;
inline constexpr int IDC_TABLE_NARROW = 7010;
inline constexpr int IDC_TABLE_WIDE = 7024;
inline constexpr int IDC_TABLE_WIDTH = 6576;

class CDlgFlagManuallyTableSettings final : public CHTMLHelpDialog {
 public:
  // The name list offers the visible columns of the dataset.
  CDlgFlagManuallyTableSettings(const CFlagManuallyTableSettings& settings,
                                const aeolyx_engine_lib::CWorkbook* pWorkbook, const std::string& datasetID,
                                QWidget* pParent);

  int GetHelpContextID() const override { return IDD_FLAG_MANUALLY_TABLE_SETTINGS; }
  const CFlagManuallyTableSettings& GetSettings() const { return m_settings; }
  // The grid's check box of the pair; null for a pair it has not.
  QCheckBox* GetGridCheckBox(const std::string& typeKey, const std::string& subtypeKey) const;

  void accept() override;

 protected:
  bool OnInitDialog() override;

 private:
  void UpdateData(bool bSave);
  void UpdateControls();
  void OnOptionChanged();

  CFlagManuallyTableSettings m_settings;
  bool m_bUpdating = false;

  QRadioButton* m_pByTypes;
  QRadioButton* m_pByNames;
  QWidget* m_pGrid;
  std::map<std::string, QCheckBox*> m_mapGridBoxes;
  CCheckboxListOfColumns* m_pNames;
  QCheckBox* m_pMoodColors;
  QCheckBox* m_pTruncate;
  QLineEdit* m_pLabelCharacters;
  QLabel* m_pCharactersLabel;
  QCheckBox* m_pAutosize;
  QLabel* m_pWidthLabel;
  QLabel* m_pNarrow;
  QLabel* m_pWide;
  QSlider* m_pWidth;
};

}  // namespace ui
