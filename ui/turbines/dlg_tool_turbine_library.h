#pragma once
// Tools > Wind Turbine Library: every turbine of the library in a list, and
// the library's groups beside it. Here turbines are made (a copy of the
// selected one, in the user folder), edited (installed ones by masters
// only), viewed, compared and deleted; groups are made, renamed and deleted
// and turbines added to and taken from them; the list is exported as text.
// Turbine files change at once; the groups are written when the dialog
// closes.

#include <cstdint>
#include <string>
#include <vector>

#include "widgets/dialogs/html_help_dialog.h"
#include "ui/turbines/turbine_library.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace ui {

class CListCtrlTurbineLibrary;

class CDlgToolTurbineLibrary : public CHTMLHelpDialog {
 public:
  static constexpr int kTemplateID = 637;
  static constexpr const char* kPlacementSection = "WindowPlacement-WindTurbineLibrary";
  static constexpr int kNewID = 1500;
  static constexpr int kEditID = 1436;
  static constexpr int kDeleteID = 1424;
  static constexpr int kViewID = 1668;
  static constexpr int kCompareID = 1398;
  static constexpr int kListID = 5374;
  static constexpr int kNewGroupID = 1502;
  static constexpr int kRenameGroupID = 1542;
  static constexpr int kDeleteGroupID = 1426;
  static constexpr int kGroupComboID = 3364;
  static constexpr int kAddToGroupID = 1210;
  static constexpr int kRemoveFromGroupID = 1536;
  static constexpr int kMembersID = 5372;
  static constexpr int kExportID = 1442;

  explicit CDlgToolTurbineLibrary(QWidget* pParent);
  ~CDlgToolTurbineLibrary() override;

  int GetHelpContextID() const override { return kTemplateID; }

  const CTurbineLibrary& GetLibrary() const { return m_library; }
  CListCtrlTurbineLibrary& GetList() const { return *m_pList; }
  QComboBox& GetGroupCombo() const { return *m_pGroups; }
  QListWidget& GetMembers() const { return *m_pMembers; }

  // The commands, as their buttons run them.
  void OnNew();
  void OnEdit();
  void OnView();
  void OnCompare();
  void OnDelete();
  void OnNewGroup();
  void OnRenameGroup();
  void OnDeleteGroup();
  void OnAddToGroup();
  void OnRemoveFromGroup();
  void OnExport();
  void OnMemberDoubleClicked();

 protected:
  bool OnInitDialog() override;
  void reject() override;

 private:
  void FillTurbineList();
  void FillGroupCombo();
  void FillGroupMembers();
  void MarkGroupMembers();
  void UpdateControls();
  std::vector<std::size_t> GetSelectedLibraryIndices() const;
  // The selected group's index; -1 when none.
  int GetSelectedGroup() const;
  void SelectGroup(int nGroup);
  void SelectTurbine(std::int64_t nTurbine);
  // Why a typed group name cannot be taken; empty when it can.
  std::string RefuseGroupName(const std::string& name) const;

  CTurbineLibrary m_library;
  bool m_bMaster = false;
  CListCtrlTurbineLibrary* m_pList;
  QComboBox* m_pGroups;
  QListWidget* m_pMembers;
  QPushButton* m_pEdit;
  QPushButton* m_pDelete;
  QPushButton* m_pView;
  QPushButton* m_pCompare;
  QPushButton* m_pRenameGroup;
  QPushButton* m_pDeleteGroup;
  QPushButton* m_pAdd;
  QPushButton* m_pRemove;
};

}  // namespace ui
