/*
 * Picks one message for the state of a rule by testing in a fixed order and stopping at the first
 * hit, and works out the whole minutes that the interval tests compare.
 */
#include "ui/flags/flag_rule_problem.h"

#include "engine/foundation/dates/time_units.h"

namespace ui {

SFlagRuleProblem FindFlagRuleProblem(const SFlagRuleCheck& check) {
  const auto warning = [](std::string text) {
    return SFlagRuleProblem{EFlagRuleProblemLevel::WARNING, std::move(text)};
  };
  if (check.m_bNameTaken) {
    return warning("A flag rule by this name already exists.");
  }
  if (check.m_bDatasetSelected) {
    if (!check.m_bHasColumnsToFlag) {
      return warning("You must choose to apply the flag to at least one data column.");
    }
    // Comes before the plain test because it asks for more: at a 10 minute step, 15 minutes fails
    // here but would pass below.
    if (check.m_bComparesChanges && check.m_iIntervalMinutes < 2 * check.m_iTimeStepMinutes) {
      return warning("You must set the time interval to at least two time steps.");
    }
    if (check.m_iIntervalMinutes < check.m_iTimeStepMinutes) {
      return warning("You must enter a time interval at least as long as the " + check.m_sTimeStepText + " time step.");
    }
    return {};
  }
  if (check.m_bColumnNameMode) {
    return {EFlagRuleProblemLevel::INFORMATION, "This flag rule is not applicable to any dataset in this workbook."};
  }
  return {};
}

std::int64_t GetTimeStepMinutes(std::int64_t stepMicroseconds) {
  using aeolyx_engine_lib::kMicrosecondsPerMinute;
  // Half a minute is added before the division cuts off: 89 seconds gives 1, 90 gives 2.
  return (stepMicroseconds + kMicrosecondsPerMinute / 2) / kMicrosecondsPerMinute;
}

std::int64_t GetIntervalMinutes(std::int32_t interval, std::int32_t units, std::int64_t stepMinutes) {
  switch (units) {
    case 0:
      return stepMinutes * interval;
    case 1:
      return interval;
    case 2:
      // The 64-bit factor keeps the product from overflowing 32 bits.
      return std::int64_t{60} * interval;
    default:
      return -1;
  }
}

}  // namespace ui
