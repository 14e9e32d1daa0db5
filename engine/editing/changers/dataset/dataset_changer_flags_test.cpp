// The dataset changer executing flag rules (kind 100002).

#include <gtest/gtest.h>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/modifications/flags/mod_results_execute_flag_rules.h"
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

// Six ten-minute steps of one speed column and one rule with one criterion, WS above 25, which
// flags WS itself. The tests vary the settings and the grid around this rule, so any change in
// what gets flagged comes from the period, the dataset ID or the step length.
class DatasetChangerFlagRules : public ::testing::Test {
 protected:
  DatasetChangerFlagRules() {
    m_dataset.m_sDatasetID = "DS1";
    CDataFrame& frame = *m_dataset.m_pDataFrame;
    testing::SetGrid(frame, "2020-01-01T00:00Z", testing::kTenMinutes, 6);
    // Above 25 lie 30 and 31 at steps 1 and 2 and 40 at step 4, so a full run flags the chain
    // written "1,2|4": one segment from 1 to 2 and one of the single step 4.
    testing::AddColumn(frame, "WS", 3, 1, 40.0f).GetValuesForWriting(TestWriteKey()) = {1.0f, 30.0f, 31.0f, 2.0f, 40.0f, 3.0f};
    // Must run before the rule is built, which reads its flag ID from these special-purpose flags.
    frame.GetFlagManagerForWriting(TestWriteKey()).AssignDefaultSpecialPurposeFlags();
    m_settings.m_idDataset = "DS1";
    CFlagRuleDefinition& rule = m_settings.m_aRules.emplace_back();
    rule.m_sName = "Too fast";
    rule.m_idFlag = frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idInvalidData;
    CFlagRuleCriteriaDefinition& criterion = rule.m_aCriteria.emplace_back();
    criterion.m_eComparison = EComparison::GREATER_THAN;
    criterion.m_fParameter1 = 25.0f;
    criterion.m_columnExpression1.SetLimitingColumn(TriKey("", "", "WS"));
    rule.SetColumnsToFlag({"WS"});
  }

  std::shared_ptr<IModResults> Apply() {
    CDatasetChanger changer(m_dataset);
    return changer.ApplyModification(m_settings, {});
  }
  // Gives the flagged steps of WS as index text, or an empty string when the column has no chain
  // for the rule's flag.
  std::string Flagged() const {
    const CSegmentChain* chain = m_dataset.m_pDataFrame->FindColumnByID("WS")->GetFlaggedSegments().FindChain(
        m_settings.m_aRules.front().m_idFlag);
    return chain != nullptr ? chain->ToIndexText() : "";
  }

  testing::CScopedPreferences m_preferences;
  CDataset m_dataset;
  CModSettingsExecuteFlagRules m_settings;
};

TEST_F(DatasetChangerFlagRules, RulesRunAsOneRevisionWithTheirRecords) {
  ASSERT_TRUE(CreateModSettings(MOD_KIND_EXECUTE_FLAG_RULES));
  const std::shared_ptr<IModResults> results = Apply();
  const auto* flagged = dynamic_cast<const CModResultsExecuteFlagRules*>(results.get());
  ASSERT_NE(flagged, nullptr);
  EXPECT_TRUE(flagged->HasEffect());
  // The records are kyed by the rule's name, not by its flag.
  ASSERT_EQ(flagged->m_mapResults.count("Too fast"), 1u);
  ASSERT_FALSE(flagged->m_mapResults.at("Too fast").empty());
  EXPECT_EQ(flagged->m_mapResults.at("Too fast").front().m_flaggedChain.ToIndexText(), "1,2|4");
  EXPECT_EQ(Flagged(), "1,2|4");
  ASSERT_EQ(m_dataset.m_revisionStack.m_aRevisions.size(), 1u);

  // The revision's results are read back as they were stored.
  CModResultsExecuteFlagRules stored;
  ASSERT_TRUE(m_dataset.m_revisionStack.m_aRevisions.back().LoadSnapshots(nullptr, &stored, nullptr));
  // Steps 1, 2 and 4 are the three newly flagged ones.
  EXPECT_EQ(stored.GetSummary().front().m_nNewlyFlagged, 3);

  // Nothing new the second time: no further revision.
  EXPECT_FALSE(Apply()->HasEffect());
  EXPECT_EQ(m_dataset.m_revisionStack.m_aRevisions.size(), 1u);
}

TEST_F(DatasetChangerFlagRules, PeriodForeignSettingsAndShortStepsLimitTheRun) {
  const CDataFrame& frame = *m_dataset.m_pDataFrame;
  // The range ends at 00:30, where step 3 begins, so step 4 at 00:40 is outside it and keeps its
  // 40 unflagged.
  m_settings.m_dateRange = COptionalDateRange(CDateRange(frame.GetStart(), testing::T("2020-01-01T00:30Z")));
  Apply();
  EXPECT_EQ(Flagged(), "1,2");

  // With the period open again, step 4 would be newly flagged. The other dataset ID is then the
  // one thing that holds the run back, and the flags of the first run stay as they were.
  m_settings.m_dateRange = COptionalDateRange();
  m_settings.m_idDataset = "Other";
  EXPECT_FALSE(Apply()->HasEffect());
  EXPECT_EQ(Flagged(), "1,2");

  m_settings.m_idDataset = "DS1";
  // The settings match the dataset again and step 4 is still unflagged, so the missing effect
  // comes from the shorter step length of the new grid.
  testing::SetGrid(*m_dataset.m_pDataFrame, "2020-01-01T00:00Z", 10'000'000, 6);
  EXPECT_FALSE(Apply()->HasEffect());
  EXPECT_EQ(Flagged(), "1,2");
}

}  // namespace
}  // namespace aeolyx_engine_lib
