#pragma once
// "Flag Rule Properties": writes one flag rule on a copy (name, notes, up
// to four criteria joined by "and", the shortest interval, the flag and
// the columns to flag) and reads or writes it as a rule file. A rule is
// either of named columns, picked from one dataset, or of column types;
// the mode is read from the rule itself. The caller takes GetRule after OK.

#include <array>
#include <string>
#include <vector>

#include "engine/model/flags/flag_rule_definition.h"
#include "widgets/dialogs/html_help_dialog.h"

class QCheckBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace aeolyx_engine_lib {
class CDataFrame;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CCheckboxListOfColumns;
class CCommonCheckListBox;
class CComboBoxOfDatasets;
class CComboBoxOfFlags;
class CComboBoxOfIntegers;
class CFlagRuleCriteriaComboBox;

inline constexpr int IDD_FLAG_RULE_PROPERTIES = 563;
inline constexpr int IDC_FLAG_RULE_NAME = 5574;
inline constexpr int IDC_FLAG_RULE_NOTES = 5598;
inline constexpr int IDC_FLAG_RULE_BY_NAMES = 5818;
inline constexpr int IDC_FLAG_RULE_BY_TYPES = 5820;
inline constexpr int IDC_FLAG_RULE_DATASET_LABEL = 2766;
inline constexpr int IDC_FLAG_RULE_DATASET = 2760;
inline constexpr int IDC_FLAG_RULE_INTERVAL = 6810;
inline constexpr int IDC_FLAG_RULE_INTERVAL_UNITS = 3308;
inline constexpr int IDC_FLAG_RULE_FLAG = 2914;
inline constexpr int IDC_FLAG_RULE_SELECT_ALL = 2372;
inline constexpr int IDC_FLAG_RULE_COLUMN_NAMES = 5322;
inline constexpr int IDC_FLAG_RULE_COLUMN_TYPES = 10024;
inline constexpr int IDC_FLAG_RULE_MESSAGE_ICON = 6996;
inline constexpr int IDC_FLAG_RULE_MESSAGE = 6998;
inline constexpr int IDC_FLAG_RULE_IMPORT_XML = 1480;
inline constexpr int IDC_FLAG_RULE_EXPORT_XML = 1456;
// Row r of the criteria: the first ID plus 2 r.
inline constexpr int IDC_FLAG_RULE_ROW_IN_USE = 1784;
inline constexpr int IDC_FLAG_RULE_ROW_KIND = 2740;
inline constexpr int IDC_FLAG_RULE_ROW_FIRST_COLUMN = 2906;
inline constexpr int IDC_FLAG_RULE_ROW_JOIN = 3684;
inline constexpr int IDC_FLAG_RULE_ROW_SECOND_COLUMN = 3174;
inline constexpr int IDC_FLAG_RULE_ROW_COMPARISON = 2720;
inline constexpr int IDC_FLAG_RULE_ROW_VALUE1 = 4272;
inline constexpr int IDC_FLAG_RULE_ROW_TO = 6362;
inline constexpr int IDC_FLAG_RULE_ROW_VALUE2 = 6496;
inline constexpr int IDC_FLAG_RULE_ROW_UNITS = 6944;

class CDlgFlagRuleProperties final : public CHTMLHelpDialog {
 public:
  static constexpr int kRowCount = 4;

  // `existingRules` is the caller's list, read for the name test; the rule
  // may keep the name it came with. A rule without criteria gets one.
  CDlgFlagRuleProperties(const aeolyx_engine_lib::CWorkbook& workbook, aeolyx_engine_lib::CFlagRuleDefinition rule,
                         const std::vector<aeolyx_engine_lib::CFlagRuleDefinition>& existingRules, QWidget* pParent);
  ~CDlgFlagRuleProperties() override;

  int GetHelpContextID() const override { return IDD_FLAG_RULE_PROPERTIES; }
  const aeolyx_engine_lib::CFlagRuleDefinition& GetRule() const { return m_rule; }
  // Empty while nothing is wrong or noted.
  std::string GetMessageText() const;

  void accept() override;

 protected:
  bool OnInitDialog() override;

 private:
  struct SRow {
    QCheckBox* m_pInUse = nullptr;
    CComboBoxOfIntegers* m_pKind = nullptr;
    CFlagRuleCriteriaComboBox* m_pFirstColumn = nullptr;
    QLabel* m_pJoin = nullptr;
    CFlagRuleCriteriaComboBox* m_pSecondColumn = nullptr;
    CComboBoxOfIntegers* m_pComparison = nullptr;
    QLineEdit* m_pValue1 = nullptr;
    QLabel* m_pTo = nullptr;
    QLineEdit* m_pValue2 = nullptr;
    QLabel* m_pUnits = nullptr;
  };

  QLayout* BuildRows();
  void ConnectHandlers();
  void ChooseApplicableDataset();
  const aeolyx_engine_lib::CDataFrame* GetSelectedFrame() const;
  bool IsColumnNameMode() const;

  // The rule into the controls, or the controls into the rule.
  void WriteRule();
  void ReadRule();
  void WriteRows();
  void ReadRows();
  void UpdateControlsAndValidate();
  void PresentRows(bool bColumnsUsable);

  void FillKindCombos();
  const aeolyx_engine_lib::CFlagRuleCriteriaDefinition* FindCriterion(int nRow) const;
  void FillNamedColumnCombo(CFlagRuleCriteriaComboBox& combo, int nRow, const std::string& columnID) const;
  void FillFirstColumnCombo(int nRow, bool bKeepSelection);
  void FillSecondColumnCombo(int nRow, bool bKeepSelection);
  void FillComparisonCombos();
  void FillColumnNamesList();
  void FillColumnTypesList();
  void RefillColumnCombos(bool bKeepSelection);
  int GetShownRowCount() const;
  std::string GetJoinWordText(int nRow) const;
  std::string GetUnitsLabelText(int nRow) const;

  void OnRowChanged(int nRow);
  void OnFirstColumnChanged(int nRow);
  void OnSimpleChange();
  void OnDatasetChanged();
  void OnModeClicked(bool bColumnNames);
  void RefreshAfterModeChange();
  void OnSelectAll();
  void OnImportXml();
  void OnExportXml();

  const aeolyx_engine_lib::CWorkbook& m_workbook;
  aeolyx_engine_lib::CFlagRuleDefinition m_rule;
  std::string m_sOriginalName;
  const std::vector<aeolyx_engine_lib::CFlagRuleDefinition>& m_aExistingRules;
  std::vector<aeolyx_engine_lib::CColumnExpressionForFlagRule> m_aColumnsToFlagChoices;
  bool m_bRefreshing = false;
  bool m_bOKAllowed = true;
  std::string m_sMessage;

  QLineEdit* m_pName;
  QPlainTextEdit* m_pNotes;
  QRadioButton* m_pByNames;
  QRadioButton* m_pByTypes;
  QLabel* m_pDatasetLabel;
  CComboBoxOfDatasets* m_pDataset;
  QLineEdit* m_pInterval;
  CComboBoxOfIntegers* m_pUnits;
  std::array<SRow, kRowCount> m_aRows;
  CComboBoxOfFlags* m_pFlag;
  QCheckBox* m_pSelectAll;
  CCheckboxListOfColumns* m_pColumnNames;
  CCommonCheckListBox* m_pColumnTypes;
  QLabel* m_pMessageIcon;
  QLabel* m_pMessage;
  QPushButton* m_pOK = nullptr;
};

}  // namespace ui
