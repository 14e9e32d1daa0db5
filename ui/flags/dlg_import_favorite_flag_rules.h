#pragma once
// "Import Favorite Flag Rules": the user ticks the favourite rules to copy
// into the workbook; a favourite whose name a workbook rule already has is
// offered disabled, whatever its criteria. The caller reads copies of the
// ticked favourites, in favourites order, after OK.

#include <vector>

#include "engine/model/flags/flag_rule_definition.h"
#include "ui/flags/dlg_import_favorites_base.h"

namespace ui {

inline constexpr int IDD_IMPORT_FAVORITE_FLAG_RULES = 577;
inline constexpr int IDC_IMPORT_RULE_LIST = 5342;

class CDlgImportFavoriteFlagRules final : public CDlgImportFavoritesBase {
 public:
  CDlgImportFavoriteFlagRules(const std::vector<aeolyx_engine_lib::CFlagRuleDefinition>& favoriteRules,
                              const std::vector<aeolyx_engine_lib::CFlagRuleDefinition>& workbookRules,
                              QWidget* pParent);

  int GetHelpContextID() const override { return IDD_IMPORT_FAVORITE_FLAG_RULES; }
  const std::vector<aeolyx_engine_lib::CFlagRuleDefinition>& GetSelectedRules() const { return m_aSelectedRules; }

 protected:
  std::vector<bool> FillList() override;
  void TakeSelection(const std::vector<int>& indices) override;

 private:
  const std::vector<aeolyx_engine_lib::CFlagRuleDefinition>& m_favoriteRules;
  const std::vector<aeolyx_engine_lib::CFlagRuleDefinition>& m_workbookRules;
  std::vector<aeolyx_engine_lib::CFlagRuleDefinition> m_aSelectedRules;
};

}  // namespace ui
