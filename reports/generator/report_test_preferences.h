#pragma once
// For the reports' tests: the least monthly and annual coverages of the
// user's preferences, which decide both a report's figures and its
// windows' which month and year have a mean.

#include <string>

#include "engine/foundation/system/engine_user_preferences.h"

namespace ui::testing {

class CLeastCoverages final : public aeolyx_engine_lib::IEngineLibUserPreferences {
 public:
  CLeastCoverages(float fMonthly, float fAnnual)
      : m_pPrevious(&aeolyx_engine_lib::GetUserPreferences()), m_fMonthly(fMonthly), m_fAnnual(fAnnual) {
    aeolyx_engine_lib::SetUserPreferences(this);
  }
  ~CLeastCoverages() override { aeolyx_engine_lib::SetUserPreferences(m_pPrevious); }
  CLeastCoverages(const CLeastCoverages&) = delete;
  CLeastCoverages& operator=(const CLeastCoverages&) = delete;
  std::string GetProductName() const override { return "Aeolyte"; }
  std::string GetCompanyName() const override { return "ZK Zuderuveve"; }
  std::string GetUserName() const override { return "tester"; }
  aeolyx_engine_lib::SSoftwareIdentity GetFileCreatorInfo() const override { return {"Aeolyte", "5", 0}; }
  float GetDownsampleMinDataCoverage1Month() const override { return m_fMonthly; }
  float GetDownsampleMinDataCoverageGreaterThan1Month() const override { return m_fAnnual; }

 private:
  aeolyx_engine_lib::IEngineLibUserPreferences* m_pPrevious;
  float m_fMonthly;
  float m_fAnnual;
};

}  // namespace ui::testing
