#pragma once
// "Import Favorite Flags": the user ticks the favourite flags to add to a
// flag list; favourites whose ID the list already holds are offered
// disabled. The caller reads the ticked favourites, in favourites order,
// after OK.

#include <string>
#include <vector>

#include "engine/vocabulary/flags/flag.h"
#include "ui/common/dialogs/html_help_dialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace ui {

class CCheckboxListOfFlags;

inline constexpr int IDD_IMPORT_FAVORITE_FLAGS = 578;
inline constexpr int IDC_IMPORT_SELECT_ALL = 2364;
inline constexpr int IDC_IMPORT_FLAG_LIST = 5340;
inline constexpr int IDC_IMPORT_FOLDER = 4314;

class CDlgImportFavoriteFlags final : public CHTMLHelpDialog {
 public:
  CDlgImportFavoriteFlags(const std::vector<aeolyx_engine_lib::CFlag>& favoriteFlags,
                          const std::vector<aeolyx_engine_lib::CFlag>& currentFlags, QWidget* pParent);

  int GetHelpContextID() const override { return IDD_IMPORT_FAVORITE_FLAGS; }
  const std::vector<aeolyx_engine_lib::CFlag>& GetSelectedFlags() const { return m_aSelectedFlags; }

  void accept() override;

 protected:
  bool OnInitDialog() override;

 private:
  void UpdateControlStates();
  void OnSelectAll();
  std::vector<int> EnabledItems() const;

  std::vector<aeolyx_engine_lib::CFlag> m_aFavoriteFlags;
  std::vector<aeolyx_engine_lib::CFlag> m_aCurrentFlags;
  std::vector<aeolyx_engine_lib::CFlag> m_aSelectedFlags;
  std::string m_sFolder;
  bool m_bUpdatingList = true;
  CCheckboxListOfFlags* m_pListFlags;
  QCheckBox* m_pSelectAll;
  QLabel* m_pFolder;
  QPushButton* m_pOK = nullptr;
};

}  // namespace ui
