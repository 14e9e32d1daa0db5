#pragma once
// User preferences for the statistics tests: installed while the object
// lives, with the completeness-factor choice of the means of monthly means
// and the minimum coverage of a month.

#include <string>

#include "engine/foundation/system/engine_user_preferences.h"

namespace aeolyx_engine_lib::testing {

class CStatisticsTestPreferences final : public IEngineLibUserPreferences {
 public:
  explicit CStatisticsTestPreferences(bool fractional) : m_bFractional(fractional) { SetUserPreferences(this); }
  ~CStatisticsTestPreferences() override { SetUserPreferences(nullptr); }
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {}; }
  bool GetMoMMUseFractionalCompletenessFactors() const override { return m_bFractional; }
  float GetDownsampleMinDataCoverage1Month() const override { return m_fMinMonthlyCoverage; }

  float m_fMinMonthlyCoverage = 80.0f;

 private:
  bool m_bFractional;
};

}  // namespace aeolyx_engine_lib::testing
