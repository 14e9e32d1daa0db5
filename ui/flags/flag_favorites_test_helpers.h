#pragma once
// For tests: the favourite flags' and flag rules' folders under a home of
// the test's choosing, installed as the user's preferences while it lives.

#include <string>

#include "engine/foundation/system/engine_user_preferences.h"

namespace ui {

// The favourites folders of a home (ending in a separator), as the user's
// preferences.
class CFavoritesHome final : public aeolyx_engine_lib::IEngineLibUserPreferences {
 public:
  explicit CFavoritesHome(const std::string& home)
      : m_sFlags(home + "Favorites/Flags/"), m_sRules(home + "Favorites/FlagRules/") {
    aeolyx_engine_lib::SetUserPreferences(this);
  }
  ~CFavoritesHome() override { aeolyx_engine_lib::SetUserPreferences(nullptr); }
  std::string GetProductName() const override { return "Aeolyte"; }
  std::string GetCompanyName() const override { return "ZK Zuderuveve"; }
  std::string GetUserName() const override { return "tester"; }
  aeolyx_engine_lib::SSoftwareIdentity GetFileCreatorInfo() const override { return {"Aeolyte", "5.2.14", 0}; }
  std::string GetFavoriteFlagsFolder() const override { return m_sFlags; }
  std::string GetFavoriteFlagRulesFolder() const override { return m_sRules; }

  std::string m_sFlags;
  std::string m_sRules;
};

}  // namespace ui
