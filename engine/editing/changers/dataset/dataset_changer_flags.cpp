// The dataset changer's runners of flag-rule execution and of changes of
// the flag definitions and of the flag-rule list.
#include <algorithm>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/flags/flag_rule_execution.h"
#include "engine/editing/flags/marker_value_steps.h"
#include "engine/editing/modifications/flags/mod_results_add_remove_modify_flags.h"
#include "engine/editing/modifications/flags/mod_results_execute_flag_rules.h"
#include "engine/editing/modifications/flags/mod_settings_add_remove_modify_flags.h"
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/editing/modifications/flags/mod_settings_flag_rules.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_results_flag_rules.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"

namespace aeolyx_engine_lib {
namespace {

// Rules look at data of one minute and longer only.
constexpr std::int64_t kShortestStepMicroseconds = kMicrosecondsPerMinute;

// The values the rules' equalities of a column's value look for.
std::vector<float> GetEqualityValues(const std::vector<CFlagRuleDefinition>& rules) {
  std::vector<float> values;
  for (const CFlagRuleDefinition& rule : rules) {
    for (const CFlagRuleCriteriaDefinition& criterion : rule.m_aCriteria) {
      if (criterion.m_eType == ECriterionType::VALUE_OF && criterion.m_eComparison == EComparison::EQUAL_TO) {
        values.push_back(criterion.m_fParameter1);
      }
    }
  }
  return values;
}

// The rules that set a renamed flag set it under its new ID, rename after
// rename as the flags took them (backwards: the other way, last first).
void FollowFlagRenames(std::vector<CFlagRuleDefinition>& rules, const std::vector<std::pair<CFlag, CFlag>>& changes,
                       bool backwards) {
  const auto follow = [&rules, backwards](const std::pair<CFlag, CFlag>& change) {
    const std::string& from = backwards ? change.second.m_sFlagID : change.first.m_sFlagID;
    const std::string& to = backwards ? change.first.m_sFlagID : change.second.m_sFlagID;
    if (from == to) {
      return;  // a flag's properties replaced under its ID
    }
    for (CFlagRuleDefinition& rule : rules) {
      if (utilities::AreEqualIgnoringCase(rule.m_idFlag, from)) {
        rule.m_idFlag = to;
      }
    }
  };
  if (backwards) {
    std::for_each(changes.rbegin(), changes.rend(), follow);
  } else {
    std::for_each(changes.begin(), changes.end(), follow);
  }
}

}  // namespace

std::shared_ptr<IModResults> CDatasetChanger::ExecuteFlagRules(IModSettings& settings, CDataFrame& frame) {
  auto results = std::make_shared<CModResultsExecuteFlagRules>();
  const auto* execution = dynamic_cast<const CModSettingsExecuteFlagRules*>(&settings);
  if (execution == nullptr || execution->m_idDataset != m_pDataset->m_sDatasetID ||
      frame.GetTimeStep() < kShortestStepMicroseconds) {
    return results;
  }
  if (!execution->m_aRules.empty()) {
    CDateRange range = frame.GetDateRange();
    if (execution->m_dateRange.IsSet()) {
      range.Intersect(execution->m_dateRange, true);
    }
    CFilterCriteria filter(frame);
    CFilterCriterionTime::CDateRangeFilter& dates = filter.GetTimeCriterionForChange().m_dateRangeFilter;
    dates.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
    dates.SetDateRange(range);
    CDataFrameChangerComplete changer(frame);
    // The rules flag and change no value: the steps of each column near
    // the values its equalities look for are found once for all of them.
    CMarkerValueSteps markers(GetEqualityValues(execution->m_aRules));
    for (const CFlagRuleDefinition& rule : execution->m_aRules) {
      aeolyx_engine_lib::ExecuteFlagRules(changer, *results, rule, filter, GetReceiver(), "", &markers);
    }
    // The rules flag through FlagColumn, which leaves stale just the
    // calculated columns reading a flagged column; the others keep their
    // values rather than being calculated again from the same inputs (an
    // import's marker values found nowhere, or only in a column no
    // calculated column reads, as a lidar's record counter).
    changer.m_bResetCalculatedOnFinish = false;
  }
  if (results->HasEffect() || settings.m_iSessionStep == kSessionStepClose) {
    if (results->HasEffect() && !settings.m_abDatabaseSwitches[DATABASE_SWITCH_FLAGGED_SEGMENTS]) {
      results->m_bDatabaseDisconnect = true;
    }
    m_pDataset->m_lstResampledDataFrames.clear();
    CDataFrameChangerDoNothingOnDestruction recalculation(frame);
    recalculation.SetCallbackReceiver(GetReceiver());
    recalculation.RecalculateStaleCalculatedColumns();
  }
  return results;
}

std::shared_ptr<IModResults> CDatasetChanger::AddRemoveModifyFlags(IModSettings& settings, CDataset& dataset) {
  auto results = std::make_shared<CModResultsAddRemoveModifyFlags>();
  const auto* change = dynamic_cast<const CModSettingsAddRemoveModifyFlags*>(&settings);
  if (change == nullptr || change->m_idDataset != dataset.m_sDatasetID) {
    return results;
  }
  const SFlagModification& modification = change->m_modification;
  for (const auto& rename : modification.m_aRenames) {
    if (rename.first.empty()) {
      return results;
    }
  }
  CDataFrame& frame = *dataset.m_pDataFrame;
  {
    CDataFrameChangerBasic changer(frame);
    changer.SetCallbackReceiver(GetReceiver());
    changer.AddRemoveModifyFlags(modification, *results);
  }
  FollowFlagRenames(dataset.m_flagRuleManager.m_aRules, results->m_aModifiedFlags, false);
  std::erase_if(dataset.m_flagRuleManager.m_aRules, [&results](const CFlagRuleDefinition& rule) {
    return std::any_of(results->m_aRemovedFlags.begin(), results->m_aRemovedFlags.end(), [&rule](const CFlag& flag) {
      return utilities::AreEqualIgnoringCase(flag.m_sFlagID, rule.m_idFlag);
    });
  });
  if (results->HasEffect()) {
    // The basic changer left the calculated columns stale; flags decide
    // what they take in.
    CDataFrameChangerDoNothingOnDestruction recalculation(frame);
    recalculation.SetCallbackReceiver(GetReceiver());
    recalculation.RecalculateStaleCalculatedColumns();
  }
  return results;
}

std::shared_ptr<IModResults> CDatasetChanger::AddRemoveModifyFlagRules(IModSettings& settings, CDataset& dataset) {
  auto results = std::make_shared<CModResultsAddRemoveModifyFlagRules>();
  const auto* change = dynamic_cast<const CModSettingsAddRemoveModifyFlagRules*>(&settings);
  if (change == nullptr || change->m_idDataset != dataset.m_sDatasetID) {
    return results;
  }
  dataset.m_flagRuleManager.CompareWith(change->m_rules, *results);
  if (!results->HasEffect()) {
    return results;
  }
  results->m_oaEarlierRules = dataset.m_flagRuleManager.m_aRules;
  dataset.m_flagRuleManager = change->m_rules;
  if (!settings.m_abDatabaseSwitches[DATABASE_SWITCH_FLAG_RULES]) {
    results->m_bDatabaseDisconnect = true;
  }
  return results;
}

bool CDatasetChanger::PrepareFlagDefinitionsUndo(const CRevision& revision, std::function<void(CDataset&)>& apply) {
  CModResultsAddRemoveModifyFlags results;
  if (!revision.LoadSnapshots(nullptr, &results, nullptr)) {
    return true;  // results that do not read give the frame back alone
  }
  apply = [changes = std::move(results.m_aModifiedFlags)](CDataset& dataset) {
    FollowFlagRenames(dataset.m_flagRuleManager.m_aRules, changes, true);
  };
  return true;
}

bool CDatasetChanger::PrepareFlagRuleListUndo(const CRevision& revision, std::function<void(CDataset&)>& apply) {
  CModResultsAddRemoveModifyFlagRules results;
  if (!revision.LoadSnapshots(nullptr, &results, nullptr)) {
    return false;
  }
  if (results.m_oaEarlierRules) {
    apply = [rules = std::move(*results.m_oaEarlierRules)](CDataset& dataset) {
      dataset.m_flagRuleManager.m_aRules = rules;
    };
  }
  return true;
}

}  // namespace aeolyx_engine_lib
