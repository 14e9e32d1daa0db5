#pragma once
// For the analysis windows' tests: master mode and the program's own
// default aggregation of shear (the mean of the height pairs), under which
// an import adds the automatic shear columns.

#include <cstdint>
#include <string>

#include "engine/foundation/system/engine_user_preferences.h"

namespace ui::testing {

class CProgramShearDefaults final : public aeolyx_engine_lib::IEngineLibUserPreferences {
 public:
  CProgramShearDefaults() { aeolyx_engine_lib::SetUserPreferences(this); }
  ~CProgramShearDefaults() override { aeolyx_engine_lib::SetUserPreferences(nullptr); }
  CProgramShearDefaults(const CProgramShearDefaults&) = delete;
  CProgramShearDefaults& operator=(const CProgramShearDefaults&) = delete;
  bool GetMaster() const override { return true; }
  std::int32_t GetDefaultSAMSpeed() const override { return 0; }
  std::string GetProductName() const override { return "Aeolyte"; }
  std::string GetCompanyName() const override { return "ZK Zuderuveve"; }
  std::string GetUserName() const override { return "tester"; }
  aeolyx_engine_lib::SSoftwareIdentity GetFileCreatorInfo() const override { return {"Aeolyte", "5.2.14", 0}; }
};

}  // namespace ui::testing
