#pragma once
// "View Favorite Flag Rules": the library of favourite flag rules, listed
// with their flags, criteria and columns; the user deletes some of them.
// The caller brings the library to the list after OK.

#include <string>
#include <vector>

#include "engine/model/flags/flag_rule_definition.h"
#include "widgets/dialogs/html_help_dialog.h"

class QPushButton;

namespace ui {

class CListCtrlFlagRuleProperties;

inline constexpr int IDD_DEFINE_FAVORITE_FLAG_RULES = 543;
inline constexpr int IDC_FAVORITE_RULE_LIST = 5346;
inline constexpr int IDC_DELETE_FAVORITE_RULES = 1418;
inline constexpr int IDC_FAVORITE_RULES_FOLDER = 4314;

class CDlgDefineFavoriteFlagRules final : public CHTMLHelpDialog {
 public:
  CDlgDefineFavoriteFlagRules(const std::vector<aeolyx_engine_lib::CFlagRuleDefinition>& rules, QWidget* pParent);
  ~CDlgDefineFavoriteFlagRules() override;

  int GetHelpContextID() const override { return IDD_DEFINE_FAVORITE_FLAG_RULES; }
  const std::vector<aeolyx_engine_lib::CFlagRuleDefinition>& GetRules() const { return m_aRules; }

 protected:
  bool OnInitDialog() override;
  void done(int nResult) override;

 private:
  void UpdateControlStates();
  void FillList();
  void OnDelete();

  std::vector<aeolyx_engine_lib::CFlagRuleDefinition> m_aRules;
  std::string m_sFolder;
  bool m_bModified = false;
  CListCtrlFlagRuleProperties* m_pListRules;
  QPushButton* m_pDelete;
  QPushButton* m_pOK = nullptr;
};

}  // namespace ui
