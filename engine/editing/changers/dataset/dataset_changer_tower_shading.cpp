// The runner of tower-shading flagging (kind 100005).
#include <memory>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/flags/flag_rule_execution.h"
#include "engine/editing/flags/tower_shading_rules.h"
#include "engine/editing/modifications/flags/mod_results_execute_flag_rules.h"
#include "engine/editing/modifications/flags/mod_settings_flag_tower_shading.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"

namespace aeolyx_engine_lib {

// Turns the tower-shading settings into flag rules and runs them one after another through a
// single frame changer, each on a copy of the base filter narrowed to the part of the frame's date
// range that the rule covers. Settings of another kind or another dataset, or settings that yield
// no rule, give back an empty result before a changer is made. The result of each rule is filed
// under its name, and the database is let go only when something was flagged and it cannot store
// flagged segments.
std::shared_ptr<IModResults> CDatasetChanger::FlagTowerShading(IModSettings& settings, CDataFrame& frame) {
  auto results = std::make_shared<CModResultsExecuteFlagRules>();
  const auto* shading = dynamic_cast<const CModSettingsFlagTowerShading*>(&settings);
  if (shading == nullptr || shading->m_idDataset != m_pDataset->m_sDatasetID) {
    return results;
  }
  const std::vector<STowerShadingRuleInstance> rules = CreateTowerShadingRuleInstances(frame, *shading);
  if (rules.empty()) {
    return results;
  }
  {
    CDataFrameChangerComplete changer(frame);
    changer.SetCallbackReceiver(GetReceiver());
    const CFilterCriteria base(frame);
    for (const STowerShadingRuleInstance& rule : rules) {
      // A fresh copy for each rule keeps the dates set for one rule from carrying over to the
      // next.
      CFilterCriteria filter = base;
      CDateRange range = frame.GetDateRange();
      range.Intersect(rule.m_dateRange, true);
      CFilterCriterionTime::CDateRangeFilter& dates = filter.GetTimeCriterionForChange().m_dateRangeFilter;
      dates.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
      dates.SetDateRange(range);
      results->m_mapResults[rule.m_instance.m_sName] =
          ExecuteFlagRule(changer, rule.m_instance, filter, GetReceiver(), "");
    }
  }
  if (results->HasEffect() && !settings.m_abDatabaseSwitches[DATABASE_SWITCH_FLAGGED_SEGMENTS]) {
    results->m_bDatabaseDisconnect = true;
  }
  return results;
}

}  // namespace aeolyx_engine_lib
