#pragma once
// Preferences for the history texts' tests: the flag-rule text that the
// application gives, reduced to the rule's name and the form asked for.

#include <string>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/flags/flag_rule_definition.h"

namespace aeolyx_engine_lib::testing {

class CHistoryTestPreferences final : public IEngineLibUserPreferences {
 public:
  CHistoryTestPreferences() { SetUserPreferences(this); }
  ~CHistoryTestPreferences() override { SetUserPreferences(nullptr); }
  CHistoryTestPreferences(const CHistoryTestPreferences&) = delete;
  CHistoryTestPreferences& operator=(const CHistoryTestPreferences&) = delete;

  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "ana"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {}; }
  std::string DescribeExecutedFlagRule(const CFlagRuleDefinition& rule, bool detailed) const override {
    return (detailed ? "rule in full: " : "rule: ") + rule.m_sName;
  }
};

}  // namespace aeolyx_engine_lib::testing
