/*
 * Offers the favorite flag rules for import and matches them against the workbook's rules by exact
 * name. The shared base dialog drives it: it calls FillList while the dialog initialises and
 * TakeSelection on OK. Both rely on list row i being favorite i, so they must walk m_favoriteRules
 * in the same order.
 */
#include "ui/flags/dlg_import_favorite_flag_rules.h"

#include <algorithm>

#include "engine/foundation/system/engine_user_preferences.h"
#include "widgets/control_ids.h"
#include "widgets/controls/common_check_list_box.h"

namespace ui {

using aeolyx_engine_lib::CFlagRuleDefinition;

namespace {

constexpr CDlgImportFavoritesBase::SLayout kRulesLayout = {
    IDD_IMPORT_FAVORITE_FLAG_RULES, "Import Favorite Flag Rules",
    "Select the favorite flag rules to import into the current workbook:",
    "Note: Flag rules already in your workbook appear disabled in this list.", IDC_IMPORT_RULE_LIST};

}  // namespace

// Both vectors are held by reference, so the caller must keep them alive and unchanged until the
// dialog is done with.
CDlgImportFavoriteFlagRules::CDlgImportFavoriteFlagRules(const std::vector<CFlagRuleDefinition>& favoriteRules,
                                                         const std::vector<CFlagRuleDefinition>& workbookRules,
                                                         QWidget* pParent)
    : CDlgImportFavoritesBase(kRulesLayout, aeolyx_engine_lib::GetUserPreferences().GetFavoriteFlagRulesFolder(),
                              new CCommonCheckListBox, pParent),
      m_favoriteRules(favoriteRules),
      m_workbookRules(workbookRules) {}

std::vector<bool> CDlgImportFavoriteFlagRules::FillList() {
  auto& list = *FindControlAs<CCommonCheckListBox>(*this, IDC_IMPORT_RULE_LIST);
  list.clear();
  std::vector<bool> present;
  for (const CFlagRuleDefinition& favorite : m_favoriteRules) {
    list.AddItem(QString::fromStdString(favorite.m_sName));
    // One entry per row: favorites A and B with only B in the workbook give {false, true}. The
    // comparison is case-sensitive.
    present.push_back(std::any_of(m_workbookRules.begin(), m_workbookRules.end(), [&favorite](const auto& rule) {
      return rule.m_sName == favorite.m_sName;
    }));
  }
  return present;
}

void CDlgImportFavoriteFlagRules::TakeSelection(const std::vector<int>& indices) {
  // Starting empty keeps a second accept from appending duplicates.
  m_aSelectedRules.clear();
  for (const int index : indices) {
    m_aSelectedRules.push_back(m_favoriteRules[static_cast<std::size_t>(index)]);
  }
}

}  // namespace ui
