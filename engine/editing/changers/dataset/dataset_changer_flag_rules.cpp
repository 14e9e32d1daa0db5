// The dataset changer giving a new dataset the user's favourite flag rules.

#include <algorithm>
#include <optional>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/flags/favorite_flag_manager.h"
#include "engine/model/flags/favorite_flag_rule_manager.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/flags/flag_rule_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"

namespace aeolyx_engine_lib {

// A dataset that already holds a rule, or a user without favourites, leaves everything as it is.
// The flags are ensured before the rules move into the list, because EnsureFlagsOfFlagRules may
// rewrite a rule's m_idFlag.
void CDatasetChanger::ApplyFavouriteFlagRules() {
  CDataset& dataset = *m_pDataset;
  if (!dataset.m_flagRuleManager.m_aRules.empty()) {
    return;
  }
  const CFavoriteFlagRuleManager favorites(GetUserPreferences().GetFavoriteFlagRulesFolder());
  std::vector<CFlagRuleDefinition> rules = favorites.GetRules();
  if (rules.empty()) {
    return;
  }
  // Without a frame there is nowhere to define flags, but the rules are still taken over with
  // their flag IDs unchanged.
  if (dataset.m_pDataFrame != nullptr) {
    EnsureFlagsOfFlagRules(favorites.GetFlags(), *dataset.m_pDataFrame, rules);
  }
  // Favourites keep family ID 0, and files exported from different datasets
  // may carry the same one: both get the next free number.
  CFlagRuleManager& target = dataset.m_flagRuleManager;
  for (CFlagRuleDefinition& rule : rules) {
    const auto sameNumber = [&rule](const CFlagRuleDefinition& held) { return held.m_iFamilyID == rule.m_iFamilyID; };
    // The check runs against the rules appended so far, so the first holder of a number keeps it:
    // 16, 16 and 0 become 16, 17 and 18.
    const bool taken = std::any_of(target.m_aRules.begin(), target.m_aRules.end(), sameNumber);
    if (rule.m_iFamilyID == 0 || taken) {
      rule.m_iFamilyID = target.GetNextFamilyID();
    }
    target.m_aRules.push_back(std::move(rule));
  }
}

// Each missing flag is sought among the user's favourite flags, then among the flags that came
// with the rule files, and is made up last. The rules are edited in place.
void CDatasetChanger::EnsureFlagsOfFlagRules(const std::vector<CFlag>& templateFlags, CDataFrame& frame,
                                             std::vector<CFlagRuleDefinition>& rules) {
  CDataFrameChangerBasic changer(frame);
  changer.SetCallbackReceiver(GetReceiver());
  CFlagManager& flags = frame.GetFlagManagerForWriting(WriteKey());
  std::optional<CFavoriteFlagManager> favorites;  // read at the first need
  for (CFlagRuleDefinition& rule : rules) {
    if (flags.HasFlag(rule.m_idFlag)) {
      continue;
    }
    if (!favorites) {
      favorites.emplace();
      favorites->Load();
    }
    CFlag favorite;
    if (favorites->FindFlag(rule.m_idFlag, favorite)) {
      flags.AddOrUpdateFlag(favorite);
      continue;
    }
    // The fallback is built first and replaced if a template matches. Both switches are off, so it
    // is neither drawn in time series graphs nor included in calculations.
    CFlag made(CFlagManager::MakeUniqueFlagID(flags.GetFlagList(), rule.m_idFlag), 0, false, false,
               "Auto-generated flag");
    const auto model = std::find_if(templateFlags.begin(), templateFlags.end(), [&rule](const CFlag& flag) {
      return utilities::AreEqualIgnoringCase(flag.m_sFlagID, rule.m_idFlag);
    });
    if (model != templateFlags.end()) {
      made = *model;
    }
    // The rule must carry the ID its flag is stored under: a rule naming "ice on cups" takes "Ice
    // on cups" from the template.
    rule.m_idFlag = made.m_sFlagID;
    flags.AddOrUpdateFlag(made);
  }
}

}  // namespace aeolyx_engine_lib
