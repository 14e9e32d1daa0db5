#pragma once
// For tests: the two demo masts with a flag of their own, and a rule that
// flags the steps below a threshold on every measured column.

#include "engine/editing/changers/workbook_changer.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/flags/flag_rule_column_choices.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/flags/flag.h"

namespace ui::testing {

// Values below `below` on every measured column; the first column choice
// is flagged.
inline aeolyx_engine_lib::CFlagRuleDefinition MakeRuleBelow(const char* name, const char* flagID, float below) {
  aeolyx_engine_lib::CFlagRuleDefinition rule;
  rule.SetDefaultCriterion();
  rule.m_sName = name;
  rule.m_idFlag = flagID;
  rule.m_aCriteria.front().m_eComparison = aeolyx_engine_lib::EComparison::LESS_THAN;
  rule.m_aCriteria.front().m_fParameter1 = below;
  rule.m_aColumnsToFlag = {aeolyx_engine_lib::GetColumnsToFlagChoices(rule.m_aCriteria).front()};
  return rule;
}

// Every dataset of the workbook gets the flag, when it lacks one of that ID.
inline void AddFlagToEveryDataset(aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CFlag& flag) {
  aeolyx_engine_lib::CWorkbookChanger changer(workbook);
  for (const auto& pDataset : workbook.m_apDatasets) {
    pDataset->m_pDataFrame->GetFlagManagerForWriting(changer.WriteKey()).AddFlagIfNew(flag);
  }
}

}  // namespace ui::testing
