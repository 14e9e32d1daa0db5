#pragma once
// Flag rules turned into flags: a rule definition is bound to the data
// frame of a changer, each of its instances is evaluated over the frame's
// time steps (the steps that the filter keeps and at which the criteria's
// columns hold data), and the steps that meet it for long enough are
// flagged on every column to flag and its statistic columns. Runs on the
// caller's thread inside the caller's changer; a rule that started is
// completed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/flags/flag_rule_results.h"
#include "engine/vocabulary/flags/flag_rule_enums.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CFilterCriteria;
class CFlagRuleDefinition;
class CFlagRuleInstance;
class CMarkerValueSteps;
class CModResultsExecuteFlagRules;
class IDataFrameChangerBase;

// A rule's time interval in time steps of a grid of the given step (in
// whole minutes, rounded half away from zero); -1, which flags nothing,
// for the unit NA or a step shorter than half a minute given in minutes or
// hours.
std::int64_t GetIntervalInTimeSteps(std::int32_t interval, ETimeInterval unit, std::int64_t stepMicroseconds);

// Every instance of the definition on the changer's frame in turn (progress
// task "ExecuteFlagRules"); their records join those already kept under
// the definition's name in the results. The steps of marker values, kept
// across the rules of a run, spare their equalities a pass of each column
// a rule.
void ExecuteFlagRules(IDataFrameChangerBase& changer, CModResultsExecuteFlagRules& results,
                      const CFlagRuleDefinition& definition, const CFilterCriteria& filter,
                      const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, const std::string& prefix,
                      CMarkerValueSteps* markers = nullptr);

// One instance: the records of every column to flag, in order. Nothing for
// a filter in custom date mode whose range is not valid. The status text
// is the prefix ("Executing" when empty), the rule's name and the first
// column to flag.
std::vector<CFlagRuleResults> ExecuteFlagRule(IDataFrameChangerBase& changer, const CFlagRuleInstance& instance,
                                              const CFilterCriteria& filter,
                                              const std::weak_ptr<callbacks::ICallbackReceiver>& receiver,
                                              const std::string& prefix, CMarkerValueSteps* markers = nullptr);

}  // namespace aeolyx_engine_lib
