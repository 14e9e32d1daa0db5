// The dataset changer's runner of flag-rule execution.
#include "engine/flags/flag_rule_execution.h"
#include "engine/flags/mod_results_execute_flag_rules.h"
#include "engine/flags/mod_settings_execute_flag_rules.h"
#include "engine/modifications/data_frame.h"
#include "engine/modifications/dataset_changer.h"
#include "engine/timeseries/filter_criteria.h"
#include "engine/workbook/data_frame_changer.h"
#include "engine/workbook/dataset.h"

namespace aeolyx_engine_lib {
namespace {

// Rules look at data of one minute and longer only.
constexpr std::int64_t kShortestStepMicroseconds = 60'000'000;
constexpr std::int32_t kImportOrCloseSessionStep = 4;

}  // namespace

// Returns a results object on every path. It stays as constructed when the settings are of another
// kind, name another dataset, or the frame's step is under one minute.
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
    // A reference into the filter, so setting the dates here limits the filter that each rule
    // receives below.
    CFilterCriterionTime::CDateRangeFilter& dates = filter.GetTimeCriterionForChange().m_dateRangeFilter;
    dates.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
    dates.SetDateRange(range);
    // Scoped to this block, so the changer is destroyed before the follow-up work below starts on
    // the same frame.
    CDataFrameChangerComplete changer(frame);
    for (const CFlagRuleDefinition& rule : execution->m_aRules) {
      // The qualified name selects the free function; unqualified, the lookup would stop at this
      // member function of the same name.
      aeolyx_engine_lib::ExecuteFlagRules(changer, *results, rule, filter, GetReceiver(), "");
    }
  }
  // Session step 4 gets the cleanup and recalculation even when no rule changed anything, but the
  // disconnect below still needs an effect.
  if (results->HasEffect() || settings.m_iSessionStep == kImportOrCloseSessionStep) {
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

}  // namespace aeolyx_engine_lib
