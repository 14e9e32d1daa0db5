#pragma once
// The modal dialog in which the user defines a new calculated column or
// edits the definition of one: a Class list, the column ID, the units and
// the pane of the chosen class. The definition and the ID are validated
// after every change; the first problem shows as one warning line and OK
// is enabled only without one. The dialog changes nothing in the dataset:
// after OK the caller reads the ID, the units text and the definition.

#include <cstdint>
#include <string>
#include <vector>

#include "widgets/dialogs/html_help_dialog.h"
#include "widgets/lists/calculated_column_type_collection.h"
#include "ui/dataset/subdlg_cc.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace aeolyx_engine_lib {
class CCalculatedColumnDefinition;
class CDataFrame;
}  // namespace aeolyx_engine_lib

namespace ui {

class CComboBoxOfIntegers;
class CSubdlgCCCombineColumns;

class CDlgCalculatedColumnDefinition : public CHTMLHelpDialog, public ICallbackSubdlgCC {
 public:
  static constexpr int kTemplateID = 537;
  static constexpr int kClassLabelID = 2626;
  static constexpr int kClassComboID = 2624;
  static constexpr int kColumnIDEditID = 4894;
  static constexpr int kUnitsLabelID = 6942;
  static constexpr int kUnitsEditID = 6940;
  static constexpr int kWarningIconID = 4884;
  static constexpr int kWarningTextID = 6994;

  // No edited definition and an ID the frame lacks: a new column.
  CDlgCalculatedColumnDefinition(aeolyx_engine_lib::CDataFrame* pDataFrame,
                                 const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition,
                                 const std::string& columnID, QWidget* pParent);
  ~CDlgCalculatedColumnDefinition() override;

  int GetHelpContextID() const override { return kTemplateID; }

  // After OK, while the dialog exists; the definition stays the dialog's.
  const aeolyx_engine_lib::CCalculatedColumnDefinition* GetResultDefinition();
  std::string GetResultColumnID() const;
  const std::string& GetUnitsText() const { return m_strUnits; }

  bool IsNewColumn() const { return m_bNewColumn; }
  // The class code of the Class list's selection; -1 without one.
  std::int32_t GetSelectedClass() const;
  // The pane of the selected class; the combination pane for a class
  // without a pane of its own.
  CSubdlgCC& GetCurrentSubdlg() const;
  aeolyx_engine_lib::CCalculatedColumnDefinition* GetCurrentDefinition() const;
  // The pane of the class, or null.
  CSubdlgCC* FindSubdlg(std::int32_t classCode) const;

  void OnSubdlgChanged() override;
  // Stores the controls and closes only for a valid definition.
  void accept() override;

 protected:
  bool OnInitDialog() override;

 private:
  // The pane of the class stored by the last data exchange.
  CSubdlgCC& GetSavedSubdlg() const;
  void FillClassCombo();
  void DoDataExchange(bool bSave);
  // The column ID, the units and the selected class.
  void StoreOwnControls();
  void UpdateDialogState();
  void OnSelchangeClass();
  void OnChangeColumnID();

  aeolyx_engine_lib::CDataFrame* m_pDataFrame;
  const aeolyx_engine_lib::CCalculatedColumnDefinition* m_pEditedDefinition;
  std::string m_strGivenColumnID;
  std::string m_strColumnID;
  std::int32_t m_iSavedClass = -1;
  std::string m_strUnits;
  // The units the column came with (none for a new one): what the field
  // shows again when a kind that sets its units gives way to one that
  // does not.
  std::string m_strGivenUnits;
  // The field shows the units a kind set, not the user's.
  bool m_bUnitsFromKind = false;
  CCalculatedColumnTypeCollection m_types;
  QLabel* m_pClassLabel;
  CComboBoxOfIntegers* m_pcmbClass;
  QLineEdit* m_pColumnID;
  QLabel* m_pUnitsLabel;
  QLineEdit* m_pUnits;
  QWidget* m_pSpacer;
  QLabel* m_pWarningIcon;
  QLabel* m_pWarningText;
  QPushButton* m_pOK;
  CSubdlgCCCombineColumns* m_pCombineColumns;
  // Every pane, in creation order, with its class code.
  std::vector<std::pair<std::int32_t, CSubdlgCC*>> m_aSubdlgs;
  bool m_bInitialising = true;
  bool m_bNewColumn = true;
  bool m_bValid = false;
};

}  // namespace ui
