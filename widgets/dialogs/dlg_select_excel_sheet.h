#pragma once
// "Select Worksheet": the user picks one worksheet of a spreadsheet file.
// The caller reads the chosen index (from 0) after OK; Cancel and Escape
// end the import the choice belongs to.

#include <cstdint>
#include <string>
#include <vector>

#include "widgets/dialogs/html_help_dialog.h"

class QListWidget;

namespace ui {

inline constexpr int IDD_SELECT_WORKSHEET = 629;
inline constexpr int IDC_WORKSHEET_LIST = 5382;

class CDlgSelectExcelSheet final : public CHTMLHelpDialog {
 public:
  CDlgSelectExcelSheet(std::vector<std::string> worksheetNames, QWidget* pParent = nullptr);

  int GetHelpContextID() const override { return IDD_SELECT_WORKSHEET; }
  int GetSelectedIndex() const { return m_nSelectedIndex; }

  void accept() override;

 protected:
  bool OnInitDialog() override;

 private:
  std::vector<std::string> m_asWorksheetNames;
  int m_nSelectedIndex = 0;
  QListWidget* m_pList;
};

// The worksheet of a spreadsheet import: the dialog over the active window
// when there are two worksheets or more, on the user-interface thread of a
// window application, and -1 when the user cancelled it; otherwise the
// first.
std::int64_t ChooseWorksheet(const std::vector<std::string>& worksheetNames);

}  // namespace ui
