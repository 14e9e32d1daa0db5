#pragma once
// "Define Flags": the flags common to all datasets of a workbook. The user
// adds, edits, renames and deletes flags (with the questions segments and
// rules that use a flag raise), chooses the three special-purpose flags and
// marks favourites. On OK the dialog describes one flag modification per
// dataset; the caller applies them and stores the new favourites.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/flags/dlg_define_flags_base.h"

class QPushButton;

namespace aeolyx_engine_lib {
class CWorkbook;
class CWorkbookSettingsModifyFlags;
}  // namespace aeolyx_engine_lib

namespace ui {

inline constexpr int IDD_DEFINE_FLAGS = 545;
inline constexpr int IDC_ADD_TO_FAVORITES = 1208;
inline constexpr int IDC_IMPORT_FROM_FAVORITES = 1476;

class CDlgDefineFlags final : public CDlgDefineFlagsBase {
 public:
  // The flags and IDs are those of the first dataset's frame; the caller
  // keeps all three lists alive while the dialog lives.
  CDlgDefineFlags(aeolyx_engine_lib::CWorkbook* pWorkbook, const std::vector<aeolyx_engine_lib::CFlag>& flags,
                  const aeolyx_engine_lib::SSpecialPurposeFlagIDs& ids,
                  const std::vector<aeolyx_engine_lib::CFlag>& favoriteFlags);
  ~CDlgDefineFlags() override;

  // After OK: one modification per existing dataset, or none when there is
  // nothing to apply.
  std::unique_ptr<aeolyx_engine_lib::CWorkbookSettingsModifyFlags> GetModifySettings() const;

  // Renames (old, new) and deletions (initial ID, empty), in order.
  const std::vector<std::pair<std::string, std::string>>& GetFlagIDChanges() const { return m_aFlagIDChanges; }
  const std::vector<aeolyx_engine_lib::CFlag>& GetNewFavoriteFlags() const { return m_aNewFavoriteFlags; }

 protected:
  bool OnInitDialog() override;
  void UpdateControlStates() override;
  void FillFlagList() override;

 private:
  bool DeleteFlag(std::size_t index) override;
  void OnFlagEdited(const std::string& previousID, const std::string& newID) override;
  void OnAddToFavorites();
  void OnImportFromFavorites();
  // The ID the flag had when the dialog opened, following its renames back.
  std::string FindInitialFlagID(const std::string& flagID) const;
  bool IsFavorite(const std::string& flagID) const;

  aeolyx_engine_lib::CWorkbook* m_pWorkbook;
  std::vector<std::pair<std::string, std::string>> m_aFlagIDChanges;
  std::vector<aeolyx_engine_lib::CFlag> m_aFavoriteFlags;
  std::vector<aeolyx_engine_lib::CFlag> m_aNewFavoriteFlags;
  bool m_bPartialDatasetPresent = false;
  QPushButton* m_pAddToFavorites;
  QPushButton* m_pImportFromFavorites;
};

}  // namespace ui
