#pragma once
// What the flag rule editor's message line says about a rule: the first
// problem that keeps OK disabled, or the note that no dataset of the
// workbook can take a rule of named columns.

#include <cstdint>
#include <string>

namespace ui {

enum class EFlagRuleProblemLevel { NONE, INFORMATION, WARNING };

struct SFlagRuleCheck {
  // Another rule of the list has exactly this name.
  bool m_bNameTaken = false;
  // A dataset is chosen to list the column names from.
  bool m_bDatasetSelected = false;
  bool m_bColumnNameMode = false;
  bool m_bHasColumnsToFlag = false;
  // Some criterion compares a change from one step to the next.
  bool m_bComparesChanges = false;
  // -1 when no unit is chosen, which fails both interval checks.
  std::int64_t m_iIntervalMinutes = 0;
  std::int64_t m_iTimeStepMinutes = 0;
  // "10min", "1hr".
  std::string m_sTimeStepText;
};

struct SFlagRuleProblem {
  EFlagRuleProblemLevel m_eLevel = EFlagRuleProblemLevel::NONE;
  std::string m_sText;
};

// The name is tested whatever dataset is chosen: favourites and the rule
// lists match rules by name, so two rules of one name replace each other.
SFlagRuleProblem FindFlagRuleProblem(const SFlagRuleCheck& check);

// The frame's step in whole minutes, a remainder of 30 seconds rounding up.
std::int64_t GetTimeStepMinutes(std::int64_t stepMicroseconds);
// Units 0 time steps, 1 minutes, 2 hours; any other gives -1.
std::int64_t GetIntervalMinutes(std::int32_t interval, std::int32_t units, std::int64_t stepMinutes);

}  // namespace ui
