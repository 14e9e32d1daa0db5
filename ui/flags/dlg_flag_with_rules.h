#pragma once
// Flag With Rules: the workbook's flag rules kept on the Define page and
// run on the Execute page. Both pages live until the window object goes,
// so that its opener can still read what the Define page marked as
// favourites after the modal run.

#include <vector>

#include "engine/model/flags/flag_rule_definition.h"
#include "widgets/dialogs/embedded_property_sheet.h"

class QPushButton;

namespace aeolyx_engine_lib {
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPageFlagRulesDefine;
class CPageFlagRulesExecute;

class CDlgFlagWithRules final : public CDlgEmbeddedPropertySheet {
 public:
  static constexpr int kTemplateID = 567;
  static constexpr const char* kPlacementSection = "WindowPlacement-FlagWithRules";
  static constexpr const char* kTabSection = "DlgFlagWithRules";
  static constexpr const char* kTabEntry = "MostRecentTab";

  CDlgFlagWithRules(aeolyx_engine_lib::CWorkbook& workbook,
                    const std::vector<aeolyx_engine_lib::CFlagRuleDefinition>& favoriteRules,
                    QWidget* pParent = nullptr);
  ~CDlgFlagWithRules() override;

  int GetHelpContextID() const override { return kTemplateID; }
  CPageFlagRulesDefine& GetDefinePage() const { return *m_pPageDefine; }
  CPageFlagRulesExecute& GetExecutePage() const { return *m_pPageExecute; }

  void done(int nResult) override;

 protected:
  bool OnInitDialog() override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  void RepositionControls();

  CPageFlagRulesDefine* m_pPageDefine;
  CPageFlagRulesExecute* m_pPageExecute;
  QPushButton* m_pHelp;
  QPushButton* m_pClose;
};

}  // namespace ui
