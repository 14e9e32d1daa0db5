/*
 * Gives tests a preferences object with fixed answers and short ways to write dates and date
 * ranges. The object registers itself for as long as it lives, so a test creates it before calling
 * code that asks for preferences and keeps it in scope until that code is done.
 */
#pragma once
// For the history texts' tests: preferences whose flag-rule text is the
// rule's name and the form asked for, and dates from ISO texts.

#include <string>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib::testing {

class CHistoryTestPreferences final : public IEngineLibUserPreferences {
 public:
  // Registration passes the object's own address, so the destructor has to withdraw it before the
  // memory goes away. It sets null and does not bring back an earlier registration, so two
  // overlapping objects would disturb each other.
  CHistoryTestPreferences() { SetUserPreferences(this); }
  ~CHistoryTestPreferences() override { SetUserPreferences(nullptr); }
  // A copy would not register itself, yet its destructor would still clear the registration of the
  // original.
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

inline SDateTime At(const char* iso) { return date_time_functions::ParseISO8601DateTime(iso); }
inline CDateRange Range(const char* start, const char* end) { return CDateRange(At(start), At(end)); }

}  // namespace aeolyx_engine_lib::testing
