#pragma once
// What the two import-from-favourites dialogs share: a heading, "Select
// all", a check list of the favourites with those the workbook already
// holds disabled and unticked, the library's folder, an optional note shown
// when something is disabled, and OK only while something is ticked. The
// derived dialog fills the list and takes the ticked items after OK.

#include <string>
#include <vector>

#include "widgets/dialogs/html_help_dialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace ui {

class CCommonCheckListBox;

inline constexpr int IDC_IMPORT_SELECT_ALL = 2364;
inline constexpr int IDC_IMPORT_FOLDER = 4314;
inline constexpr int IDC_IMPORT_NOTE = 4315;

class CDlgImportFavoritesBase : public CHTMLHelpDialog {
 public:
  struct SLayout {
    int m_nTemplateID;
    const char* m_szTitle;
    const char* m_szHeading;
    // Empty: no note.
    const char* m_szNote;
    int m_nListID;
  };

  void accept() override;

 protected:
  // The list is created by the derived dialog and owned by this one.
  CDlgImportFavoritesBase(const SLayout& layout, std::string folder, CCommonCheckListBox* pList, QWidget* pParent);

  bool OnInitDialog() override;
  // Fills the list, one item per favourite; true for each the workbook
  // already holds.
  virtual std::vector<bool> FillList() = 0;
  // The ticked items, ascending.
  virtual void TakeSelection(const std::vector<int>& indices) = 0;

 private:
  void UpdateControlStates();
  void OnSelectAll();

  std::string m_sFolder;
  bool m_bUpdatingList = true;
  CCommonCheckListBox* m_pList;
  QCheckBox* m_pSelectAll;
  QLabel* m_pFolder;
  QLabel* m_pNote = nullptr;
  QPushButton* m_pOK = nullptr;
};

}  // namespace ui
