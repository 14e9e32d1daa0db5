#pragma once
// For the shear-model editor's tests: the preferences of the program that
// the editor reads (the texts of the layer column choices, the "Master"
// switch), installed while the object lives.

#include <string>

#include "engine/foundation/system/engine_user_preferences.h"

namespace ui::testing {

class CShearPreferences final : public aeolyx_engine_lib::IEngineLibUserPreferences {
 public:
  CShearPreferences() { aeolyx_engine_lib::SetUserPreferences(this); }
  ~CShearPreferences() override { aeolyx_engine_lib::SetUserPreferences(nullptr); }
  CShearPreferences(const CShearPreferences&) = delete;
  CShearPreferences& operator=(const CShearPreferences&) = delete;

  std::string GetLayerColumnChoiceName(std::int32_t choice) const override {
    const char* const names[] = {"<highest visible column in layer>", "<lowest visible column in layer>",
                                 "<visible column nearest to>"};
    return choice >= 0 && choice < 3 ? names[choice] : "";
  }
  bool GetMaster() const override { return m_bMaster; }
  std::string GetProductName() const override { return "Aeolyte"; }
  std::string GetCompanyName() const override { return "ZK Zuderuveve"; }
  std::string GetUserName() const override { return "tester"; }
  aeolyx_engine_lib::SSoftwareIdentity GetFileCreatorInfo() const override { return {"Aeolyte", "5.2.14", 0}; }

  bool m_bMaster = false;
};

}  // namespace ui::testing
