#pragma once
// Domain preferences for the statistics tests, installed while the object
// lives: no decimals preference for speeds, temperatures and pressures, so
// the tables' own decimal rules show; relative humidity keeps one decimal.

#include <string>

#include "engine/vocabulary/units/domain_preferences.h"

namespace aeolyx_engine_lib::testing {

class CNoDecimalsPreferences final : public IEngineLibDomainPreferences {
 public:
  CNoDecimalsPreferences() { SetDomainPreferences(this); }
  ~CNoDecimalsPreferences() override { SetDomainPreferences(nullptr); }
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {}; }
  std::int32_t GetDecimalsHWS() const override { return 0; }
  std::int32_t GetDecimalsTemperature() const override { return 0; }
  std::int32_t GetDecimalsAirPressure() const override { return 0; }
};

}  // namespace aeolyx_engine_lib::testing
