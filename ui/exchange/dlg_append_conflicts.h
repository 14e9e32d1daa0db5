#pragma once
// "Append Conflicts": the discrepancies found between the master and the
// appended dataset with the resolution the current settings give each,
// filtered by kind and, by default, to the unresolved ones. It changes
// nothing.

#include "widgets/dialogs/html_help_dialog.h"

class QCheckBox;

namespace aeolyx_engine_lib {
class CDiscrepancyList;
}

namespace ui {

class CComboBoxOfIntegers;
class CListCtrlDiscrepancies;

inline constexpr int IDD_APPEND_CONFLICTS = 551;
inline constexpr int IDC_CONFLICTS_LIST = 5336;
inline constexpr int IDC_CONFLICTS_KIND = 2898;
inline constexpr int IDC_CONFLICTS_UNRESOLVED_ONLY = 2420;

class CDlgAppendConflicts final : public CHTMLHelpDialog {
 public:
  // The list stays the caller's and must outlive the dialog.
  CDlgAppendConflicts(const aeolyx_engine_lib::CDiscrepancyList* pDiscrepancies, QWidget* pParent);

  int GetHelpContextID() const override { return IDD_APPEND_CONFLICTS; }

  CListCtrlDiscrepancies* GetList() const { return m_pList; }
  CComboBoxOfIntegers* GetKindCombo() const { return m_pKind; }
  QCheckBox* GetUnresolvedOnlyBox() const { return m_pUnresolvedOnly; }

  bool m_bShowUnresolvedOnly = true;

 protected:
  bool OnInitDialog() override;

 private:
  void FillList();

  const aeolyx_engine_lib::CDiscrepancyList* m_pDiscrepancies;
  CListCtrlDiscrepancies* m_pList;
  CComboBoxOfIntegers* m_pKind;
  QCheckBox* m_pUnresolvedOnly;
};

}  // namespace ui
