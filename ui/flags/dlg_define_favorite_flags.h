#pragma once
// "Define Favorite Flags": the library of favourite flags kept outside any
// workbook, edited as the workbook's flag list is, with its folder shown.
// Deleting a favourite that favourite rules use asks first; the caller
// removes those rules and stores the library after OK.

#include <string>
#include <vector>

#include "ui/flags/dlg_define_flags_base.h"

namespace ui {

inline constexpr int IDD_DEFINE_FAVORITE_FLAGS = 544;
inline constexpr int IDC_FAVORITE_FLAGS_FOLDER = 4314;

class CDlgDefineFavoriteFlags final : public CDlgDefineFlagsBase {
 public:
  // `folder` is shown; the favourite rules asked about on deletion are
  // those of `ruleFolder`.
  CDlgDefineFavoriteFlags(const std::vector<aeolyx_engine_lib::CFlag>& flags,
                          const aeolyx_engine_lib::SSpecialPurposeFlagIDs& ids, std::string folder,
                          std::string ruleFolder, QWidget* pParent);
  ~CDlgDefineFavoriteFlags() override;

 protected:
  bool OnInitDialog() override;
  void UpdateControlStates() override;
  void FillFlagList() override;

 private:
  bool DeleteFlag(std::size_t index) override;

  std::string m_sFolder;
  std::string m_sRuleFolder;
};

}  // namespace ui
