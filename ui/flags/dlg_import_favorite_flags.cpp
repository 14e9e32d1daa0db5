/*
 * Offers favorite flags for import, marking as present those whose ID is exactly that of a current
 * flag. The base dialog asks for these marks when it initialises and returns the ticked rows on
 * OK, which are then copied out.
 */
#include "ui/flags/dlg_import_favorite_flags.h"

#include <algorithm>

#include "engine/foundation/system/engine_user_preferences.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"

namespace ui {

using aeolyx_engine_lib::CFlag;

namespace {

constexpr CDlgImportFavoritesBase::SLayout kFlagsLayout = {
    IDD_IMPORT_FAVORITE_FLAGS, "Import Favorite Flags",
    "Select the favorite flags to import into the current dataset:", "", IDC_IMPORT_FLAG_LIST};

}  // namespace

// The lookup of the list works here because the base constructor, which runs first, has already
// made it a child and given it its control ID.
CDlgImportFavoriteFlags::CDlgImportFavoriteFlags(const std::vector<CFlag>& favoriteFlags,
                                                 const std::vector<CFlag>& currentFlags, QWidget* pParent)
    : CDlgImportFavoritesBase(kFlagsLayout, aeolyx_engine_lib::GetUserPreferences().GetFavoriteFlagsFolder(),
                              new CCheckboxListOfFlags, pParent),
      m_aFavoriteFlags(favoriteFlags),
      m_aCurrentFlags(currentFlags),
      m_pListFlags(FindControlAs<CCheckboxListOfFlags>(*this, IDC_IMPORT_FLAG_LIST)) {}

std::vector<bool> CDlgImportFavoriteFlags::FillList() {
  m_pListFlags->SetFlags(m_aFavoriteFlags, {});
  std::vector<bool> present;
  for (const CFlag& favorite : m_aFavoriteFlags) {
    present.push_back(std::any_of(m_aCurrentFlags.begin(), m_aCurrentFlags.end(),
                                  [&favorite](const CFlag& flag) { return flag.m_sFlagID == favorite.m_sFlagID; }));
  }
  return present;
}

void CDlgImportFavoriteFlags::TakeSelection(const std::vector<int>& indices) {
  m_aSelectedFlags.clear();
  // Rows must still match m_aFavoriteFlags as FillList set them, so indices {0, 2} take the first
  // and third favorites.
  for (const int index : indices) {
    m_aSelectedFlags.push_back(m_aFavoriteFlags[static_cast<std::size_t>(index)]);
  }
}

}  // namespace ui
