#pragma once
// "Define", the first page of Flag With Rules: the workbook's flag rules,
// one list that every dataset shares. Each change is written to all
// datasets at once and is final; the page also marks rules as favourites,
// which the caller stores in the library after the window has closed.

#include <functional>
#include <vector>

#include "engine/model/flags/flag_rule_definition.h"
#include "engine/vocabulary/flags/flag.h"
#include "widgets/dialogs/smart_property_page.h"

class QPushButton;

namespace aeolyx_engine_lib {
class CFlagRuleManager;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CListCtrlFlagRuleProperties;

inline constexpr int IDD_FLAG_RULES_DEFINE = 705;
inline constexpr int IDC_FLAG_RULES_LIST = 5346;
inline constexpr int IDC_FLAG_RULES_EDIT = 1432;
inline constexpr int IDC_FLAG_RULES_ADD = 1192;
inline constexpr int IDC_FLAG_RULES_DELETE = 1418;
inline constexpr int IDC_FLAG_RULES_ADD_TO_FAVORITES = 1208;
inline constexpr int IDC_FLAG_RULES_IMPORT_FAVORITES = 1478;

class CPageFlagRulesDefine final : public CSmartPropertyPage {
 public:
  // `fnRulesChanged` runs after every change of the workbook's rules.
  CPageFlagRulesDefine(aeolyx_engine_lib::CWorkbook& workbook,
                       const std::vector<aeolyx_engine_lib::CFlagRuleDefinition>& favoriteRules,
                       std::function<void()> fnRulesChanged, QWidget* pParent = nullptr);
  ~CPageFlagRulesDefine() override;

  int GetHelpContextID() const override { return IDD_FLAG_RULES_DEFINE; }

  const std::vector<aeolyx_engine_lib::CFlagRuleDefinition>& GetRules() const { return m_aRules; }
  // The favourites bookkeeping, read by the caller after the window closed.
  std::vector<aeolyx_engine_lib::CFlagRuleDefinition> m_aFavoriteRules;
  std::vector<aeolyx_engine_lib::CFlagRuleDefinition> m_aRulesAddedToFavorites;
  std::vector<aeolyx_engine_lib::CFlag> m_aFlagsOfAddedFavorites;

 protected:
  bool OnInitDialog() override;

 private:
  void FillRuleList();
  void UpdateButtons();
  bool IsFavorite(const aeolyx_engine_lib::CFlagRuleDefinition& rule) const;
  // The first dataset's rules; empty without datasets.
  aeolyx_engine_lib::CFlagRuleManager CopyWorkbookRules() const;
  bool CommitRules(const aeolyx_engine_lib::CFlagRuleManager& rules);
  void OnEdit();
  void OnAdd();
  void OnDelete();
  void OnAddToFavorites();
  void AddToFavorites(const aeolyx_engine_lib::CFlagRuleDefinition& rule);
  void OnImportFromFavorites();

  aeolyx_engine_lib::CWorkbook& m_workbook;
  std::vector<aeolyx_engine_lib::CFlagRuleDefinition> m_aRules;
  std::function<void()> m_fnRulesChanged;
  bool m_bSuppressSelectionEvents = false;
  CListCtrlFlagRuleProperties* m_pList;
  QPushButton* m_pEdit;
  QPushButton* m_pAdd;
  QPushButton* m_pDelete;
  QPushButton* m_pAddToFavorites;
  QPushButton* m_pImportFavorites;
};

}  // namespace ui
