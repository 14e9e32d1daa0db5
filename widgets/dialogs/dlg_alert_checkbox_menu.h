#pragma once
// A menu of check boxes in a small modal dialog: the caller gives a title,
// a caption and named items with their states, runs the dialog and, after
// OK, reads each item's state back. "Select all" checks or clears every
// enabled item and shows whether all, some or none are checked.

#include <string>
#include <utility>
#include <vector>

#include "widgets/dialogs/html_help_dialog.h"

class QCheckBox;
class QLabel;

namespace ui {

class CCommonCheckListBox;

inline constexpr int IDD_ALERT_CHECKBOX_MENU = 500;
inline constexpr int IDC_CHECKBOX_MENU_CAPTION = 5306;
inline constexpr int IDC_CHECKBOX_MENU_LIST = 12492;
inline constexpr int IDC_CHECKBOX_MENU_SELECT_ALL = 2364;

class CDlgAlertCheckboxMenu final : public CHTMLHelpDialog {
 public:
  using Items = std::vector<std::pair<std::string, bool>>;

  // Texts are UTF-8.
  CDlgAlertCheckboxMenu(std::string title, std::string caption, Items items, QWidget* pParent);

  int GetHelpContextID() const override { return IDD_ALERT_CHECKBOX_MENU; }
  void accept() override;

  const Items& GetItems() const { return m_items; }

 protected:
  bool OnInitDialog() override;

 private:
  void LoadData();
  void SaveData();
  void UpdateSelectAll();
  void OnSelectAll();

  std::string m_strTitle;
  std::string m_strCaption;
  Items m_items;
  QLabel* m_pCaption;
  CCommonCheckListBox* m_pList;
  QCheckBox* m_pSelectAll;
};

}  // namespace ui
