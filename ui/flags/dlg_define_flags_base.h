#pragma once
// What the dialogs that edit a whole flag list share (the workbook's flags
// and the favourite flags): the working copy of the list with its three
// special-purpose flags, the list control and the three combos, the
// colours of new flags and the test whether anything changed.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/flags/flag_manager.h"
#include "engine/vocabulary/flags/flag.h"
#include "widgets/dialogs/html_help_dialog.h"

class QLabel;
class QPushButton;

namespace ui {

class CComboBoxOfFlags;
class CListCtrlFlagProperties;

inline constexpr int IDC_FLAG_LIST = 5350;
inline constexpr int IDC_TOWER_SHADING_FLAG = 3346;
inline constexpr int IDC_TOWER_SHADING_FLAG_LABEL = 3348;
inline constexpr int IDC_INVALID_DATA_FLAG = 3014;
inline constexpr int IDC_INVALID_DATA_FLAG_LABEL = 3016;
inline constexpr int IDC_SYNTHETIC_DATA_FLAG = 3290;
inline constexpr int IDC_SYNTHETIC_DATA_FLAG_LABEL = 3292;
inline constexpr int IDC_SPECIAL_PURPOSE_HEADING = 5238;
inline constexpr int IDC_FLAG_LIST_ERROR_ICON = 6996;
inline constexpr int IDC_FLAG_LIST_ERROR_TEXT = 6998;
inline constexpr int IDC_EDIT_FLAG = 1432;
inline constexpr int IDC_ADD_FLAG = 1192;
inline constexpr int IDC_DELETE_FLAGS = 1418;

class CDlgDefineFlagsBase : public CHTMLHelpDialog {
 public:
  // Both the caller's: read to tell what changed.
  CDlgDefineFlagsBase(int nTemplateID, const std::vector<aeolyx_engine_lib::CFlag>& flags,
                      const aeolyx_engine_lib::SSpecialPurposeFlagIDs& ids, QWidget* pParent);
  ~CDlgDefineFlagsBase() override;

  int GetHelpContextID() const override { return GetTemplateID(); }
  const std::vector<aeolyx_engine_lib::CFlag>& GetFlags() const { return m_aFlags; }
  const aeolyx_engine_lib::SSpecialPurposeFlagIDs& GetSpecialPurposeFlagIDs() const { return m_specialPurposeFlagIDs; }

  void accept() override;

  // The six colours new flags take in turn.
  static const std::array<std::uint32_t, 6>& GetDefaultColors();

 protected:
  bool OnInitDialog() override;

  virtual void UpdateControlStates() {}
  virtual void FillFlagList() = 0;
  // One flag after its questions; false when the user kept it.
  virtual bool DeleteFlag(std::size_t index) = 0;
  // An edit that the Flag Properties dialog ended with OK.
  virtual void OnFlagEdited(const std::string& /*previousID*/, const std::string& /*newID*/) {}

  // The selected rows in ascending order.
  std::vector<int> SelectedRows() const;
  // Add: a copy of the one selected flag named "Copy of ...", else "Flag
  // n+1", in the palette colour of the list's size, appended on OK.
  void OnAdd();
  // Edit: the first selected flag, replaced on OK.
  void OnEdit();
  // Delete: the selected flags from the last to the first.
  void OnDelete();
  // The list and the combos from the working copy, and the buttons.
  void Refill();
  // The list with Edit, Add, Delete and the further buttons beside it.
  void AddListAndButtons(QBoxLayout& layout, const std::vector<QPushButton*>& further);

  // The combos into the working IDs, or the working IDs into the combos.
  void UpdateData(bool bSave);
  // The combos offer the working list, keeping their choice where it
  // remains, then show the working IDs.
  void FillSpecialPurposeCombos();
  // The list differs from the caller's (order counts) or an ID changed.
  bool IsModified() const;
  // The three labelled combos under their heading, the error line, and
  // OK, Cancel and Help, at the foot of the layout.
  void AddSpecialPurposeAndButtons(QBoxLayout& layout);
  void ShowError(const char* szText);

  std::vector<aeolyx_engine_lib::CFlag> m_aFlags;
  const std::vector<aeolyx_engine_lib::CFlag>* m_pInitialFlags;
  aeolyx_engine_lib::SSpecialPurposeFlagIDs m_specialPurposeFlagIDs;
  const aeolyx_engine_lib::SSpecialPurposeFlagIDs* m_pInitialSpecialPurposeFlagIDs;
  CListCtrlFlagProperties* m_pListFlags;
  CComboBoxOfFlags* m_pComboTowerShading = nullptr;
  CComboBoxOfFlags* m_pComboInvalidData = nullptr;
  CComboBoxOfFlags* m_pComboSynthesizedData = nullptr;
  QLabel* m_pErrorIcon = nullptr;
  QLabel* m_pErrorText = nullptr;
  QPushButton* m_pEdit = nullptr;
  QPushButton* m_pAdd = nullptr;
  QPushButton* m_pDelete = nullptr;
  QPushButton* m_pOK = nullptr;
};

}  // namespace ui
