#pragma once
// "Import Favorite Flags": the user ticks the favourite flags to add to a
// flag list; favourites whose ID the list already holds are offered
// disabled. The caller reads the ticked favourites, in favourites order,
// after OK.

#include <vector>

#include "engine/vocabulary/flags/flag.h"
#include "ui/flags/dlg_import_favorites_base.h"

namespace ui {

class CCheckboxListOfFlags;

inline constexpr int IDD_IMPORT_FAVORITE_FLAGS = 578;
inline constexpr int IDC_IMPORT_FLAG_LIST = 5340;

class CDlgImportFavoriteFlags final : public CDlgImportFavoritesBase {
 public:
  CDlgImportFavoriteFlags(const std::vector<aeolyx_engine_lib::CFlag>& favoriteFlags,
                          const std::vector<aeolyx_engine_lib::CFlag>& currentFlags, QWidget* pParent);

  int GetHelpContextID() const override { return IDD_IMPORT_FAVORITE_FLAGS; }
  const std::vector<aeolyx_engine_lib::CFlag>& GetSelectedFlags() const { return m_aSelectedFlags; }

 protected:
  std::vector<bool> FillList() override;
  void TakeSelection(const std::vector<int>& indices) override;

 private:
  std::vector<aeolyx_engine_lib::CFlag> m_aFavoriteFlags;
  std::vector<aeolyx_engine_lib::CFlag> m_aCurrentFlags;
  std::vector<aeolyx_engine_lib::CFlag> m_aSelectedFlags;
  CCheckboxListOfFlags* m_pListFlags;
};

}  // namespace ui
