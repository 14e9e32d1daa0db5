/*
 * Turns the marker values of an import into flag rules and applies such settings to a dataset. The
 * two steps are separate: the first builds the settings or answers null, and the second expects
 * settings that exist, so a caller has to check for null in between.
 */
#include "engine/editing/flags/import_auto_flags.h"

#include <string>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/model/workbook/dataset.h"

namespace aeolyx_engine_lib {
namespace {

// Adds one rule per value, all under the same name and flag, so two markers give two rules that
// differ in the compared number alone. An empty list adds nothing.
void AddRules(CModSettingsExecuteFlagRules& settings, const std::string& name, const std::string& flagID,
              const std::vector<float>& values) {
  for (const float value : values) {
    CFlagRuleDefinition& rule = settings.m_aRules.emplace_back();
    rule.m_sName = name;
    rule.m_idFlag = flagID;
    rule.m_iTimeInterval = 1;
    rule.m_eTimeIntervalUnit = ETimeInterval::TIMESTEPS;
    CFlagRuleCriteriaDefinition& criterion = rule.m_aCriteria.emplace_back();
    criterion.m_eType = ECriterionType::VALUE_OF;
    criterion.m_eComparison = EComparison::EQUAL_TO;
    criterion.m_fParameter1 = value;
    criterion.m_fParameter2 = 0.0f;
    // Type 0 names no measurement type, so the criterion looks at columns of every kind.
    criterion.m_columnExpression1 =
        CColumnExpressionForFlagRule(EColumnExpressionType::ALL_MATCHING_COLUMNS, 0, 0, EHeightRelation::NA);
    // The column in which the value was found.
    rule.m_aColumnsToFlag.emplace_back(EColumnExpressionType::RELEVANT_COLUMN, 0, 0, EHeightRelation::NA);
  }
}

}  // namespace

std::unique_ptr<CModSettingsExecuteFlagRules> CreateImportAutoFlagSettings(const CFlagManager& flags,
                                                                          const SImportAutoFlagValues& values) {
  // Checked before anything is built, so settings that are returned hold at least one rule.
  if (values.m_afInvalidData.empty() && values.m_afIcing.empty() && values.m_afTowerShading.empty()) {
    return nullptr;
  }
  auto settings = std::make_unique<CModSettingsExecuteFlagRules>();
  const SSpecialPurposeFlagIDs& ids = flags.GetSpecialPurposeFlagIDs();
  AddRules(*settings, "Auto-flag Invalid on Import", ids.m_idInvalidData, values.m_afInvalidData);
  // The icing flag is given by a fixed ID, while the other two come from the manager's
  // special-purpose flags.
  AddRules(*settings, "Auto-flag Icing on Import", "Icing", values.m_afIcing);
  AddRules(*settings, "Auto-flag Tower Shading on Import", ids.m_idTowerShading, values.m_afTowerShading);
  return settings;
}

std::shared_ptr<IModResults> ApplyImportAutoFlags(CDataset& dataset, IModSettings& settings,
                                                  const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  // Written into the caller's own settings, which keep the dataset ID and the session step after
  // the call. Both must be set before the changer gets the settings.
  settings.m_idDataset = dataset.m_sDatasetID;
  // The dataset changer knows a modification made during an import by the closing step.
  settings.m_iSessionStep = kSessionStepClose;
  CDatasetChanger changer(dataset);
  return changer.ApplyModification(settings, receiver);
}

}  // namespace aeolyx_engine_lib
