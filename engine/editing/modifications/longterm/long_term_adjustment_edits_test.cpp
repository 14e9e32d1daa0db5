/*
 * Exercises the setters, resets and renames of a long-term adjustment against a small workbook
 * built anew for each test. Some tests go through the setters, to see the whole chain of resets;
 * others write the fields directly, to call one helper without the resets a setter would run
 * first. Dropped results are recognised by null pointers, by marks planted beforehand or by data
 * that had to be made again. The tables of cases give each input with its expected result, and one
 * of them depends on the order of its rows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/analysis/statistics/longterm/expurgated_dataset_stats.h"
#include "engine/analysis/statistics/longterm/lta_stats_package.h"
#include "engine/analysis/statistics/longterm/vizadiva_segment_chains.h"
#include "engine/editing/modifications/config/config_change_test_helpers.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::T;

// Mast A: three days of ten-minute data from 1 March 2020; Mast B the same
// from 2 March; Merra a week of hours from 28 February.
class AdjustmentEdits : public ::testing::Test {
 protected:
  // The order matters: A, B and M become datasets 0, 1 and 2, and the rename test records its
  // changes under 0 and 2.
  void SetUp() override {
    Add("A", "2020-03-01T00:00:00Z", testing::kTenMinutes, 3 * 144);
    Add("B", "2020-03-02T00:00:00Z", testing::kTenMinutes, 3 * 144);
    Add("M", "2020-02-28T00:00:00Z", kMicrosecondsPerHour, 7 * 24);
    auto adjustment = std::make_unique<CLongTermAdjustment>(&m_workbook);
    // The plain pointer is taken before the move empties the unique_ptr. The workbook owns the
    // adjustment from then on, as it must for another adjustment to find it by ID.
    m_pAdjustment = adjustment.get();
    m_workbook.m_apAdjustments.push_back(std::move(adjustment));
  }
  // The three columns are the same in each dataset, so a column ID that is empty after a change of
  // dataset was cleared on purpose and not for want of such a column. The workbook owns the
  // returned frame.
  CDataFrame& Add(const std::string& id, const char* start, std::int64_t step, std::uint64_t steps) {
    CDataFrame& frame = *testing::AddDataset(m_workbook, id, nullptr, 0).m_pDataFrame;
    testing::SetGrid(frame, start, step, steps);
    AddColumn(frame, "WS", 3, 1, 80.0f);
    AddColumn(frame, "WD", 5, 1, 78.0f);
    AddColumn(frame, "T2", 6, 1, 2.0f);
    return frame;
  }

  CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
};

// Equal to what RenameDataset builds for a dataset reference, so tests can compare whole options.
CReferenceOption DatasetReference(const std::string& id) { return {EReferenceOption::DATASET, id, kNoReferenceAdjustmentID}; }

TEST_F(AdjustmentEdits, AnEqualValueChangesNothing) {
  ASSERT_TRUE(m_pAdjustment->SetOnsiteDatasetID("A"));
  ASSERT_TRUE(m_pAdjustment->SetReferenceOption(DatasetReference("M")));
  // The address of the data stands for its identity: if a call below dropped it, the next request
  // would have to make it again.
  const CConcurrentData* held = &m_pAdjustment->GetFigures(false).GetConcurrentData(*m_pAdjustment, 3);
  EXPECT_FALSE(m_pAdjustment->SetOnsiteDatasetID("A"));
  EXPECT_FALSE(m_pAdjustment->SetReferenceOption(DatasetReference("M")));
  // No column was chosen yet, so the empty string is already the stored value.
  EXPECT_FALSE(m_pAdjustment->SetOnsiteSpeedColumnID(""));
  // Picking M, a reference not listed as long-term, has already set the step to 60.
  EXPECT_FALSE(m_pAdjustment->SetTimeStepOfComparison(60));
  // Zero is refused as a step, whatever the present one is.
  EXPECT_FALSE(m_pAdjustment->SetTimeStepOfComparison(0));
  EXPECT_EQ(&m_pAdjustment->GetFigures(false).GetConcurrentData(*m_pAdjustment, 3), held);
  // A changed column choice drops them.
  EXPECT_TRUE(m_pAdjustment->SetReferenceSpeedColumnID("WS"));
  // Checks that usable data is made again on request. The address is not compared this time, since
  // new data may land where the old lay.
  EXPECT_NE(m_pAdjustment->GetFigures(false).GetConcurrentData(*m_pAdjustment, 3).m_pChain, nullptr);
}

// Hourly against another dataset, daily against a long-term reference,
// the target's own step (in whole minutes) against itself.
TEST_F(AdjustmentEdits, TheComparisonStepFollowsTheReference) {
  // 10 minutes and 29.999 seconds are just under 10.5 minutes and round down to 10.
  Add("Odd", "2020-03-01T00:00:00Z", 10 * kMicrosecondsPerMinute + 29'999'000, 10);
  // Exactly 10.5 minutes, which rounds up to 11.
  Add("Odder", "2020-03-01T00:00:00Z", 10 * kMicrosecondsPerMinute + 30 * 1'000'000, 10);
  // The last row names a target that does not exist, so the step falls back to ten minutes even
  // though its reference is there.
  const struct {
    const char* m_sTarget;
    CReferenceOption m_reference;
    bool m_bLongTerm;
    std::int32_t m_nMinutes;
  } cases[] = {{"A", DatasetReference("M"), false, 60},
               {"A", DatasetReference("M"), true, 1440},
               {"A", CReferenceOption(), false, 10},
               {"Odd", CReferenceOption(), false, 10},
               {"Odder", CReferenceOption(), false, 11},
               {"Gone", DatasetReference("M"), false, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.m_sTarget) + (c.m_bLongTerm ? " long-term" : ""));
    m_workbook.SetLongTermReferenceDatasets(c.m_bLongTerm ? std::vector<std::string>{"M"} : std::vector<std::string>{},
                                            true);
    CLongTermAdjustment adjustment(&m_workbook);
    // The fields are written directly; the setters would call AutoSetTimeStepOfComparison
    // themselves and leave nothing for the call under test to change.
    adjustment.m_sTargetDatasetID = c.m_sTarget;
    adjustment.m_referenceOption = c.m_reference;
    // Differs from each expected step, so the first call has a change to report in every row.
    adjustment.m_nTimeStepOfComparisonMinutes = 7;
    EXPECT_TRUE(adjustment.AutoSetTimeStepOfComparison());
    EXPECT_EQ(adjustment.m_nTimeStepOfComparisonMinutes, c.m_nMinutes);
    // The step is already right by now, so a second call must report no change and run no resets.
    EXPECT_FALSE(adjustment.AutoSetTimeStepOfComparison());
  }
}

// Within the overlap of both frames (2 to 4 March) a restriction stands; one
// reaching outside it, or one switched off, takes the overlap.
TEST_F(AdjustmentEdits, TheConcurrentRestrictionIsHeldToTheOverlap) {
  m_pAdjustment->m_sTargetDatasetID = "A";
  m_pAdjustment->m_referenceOption = DatasetReference("B");
  // A covers 1 to 4 March and B 2 to 5 March, which leaves 2 to 4 March in common.
  const CDateRange overlap(T("2020-03-02T00:00:00Z"), T("2020-03-04T00:00:00Z"));
  const CDateRange inside(T("2020-03-02T06:00:00Z"), T("2020-03-03T00:00:00Z"));
  // Starts 18 hours before the overlap but ends within it. The result is the whole overlap, not a
  // range trimmed to 2 to 3 March.
  const CDateRange early(T("2020-03-01T06:00:00Z"), T("2020-03-03T00:00:00Z"));
  const struct {
    COptionalDateRange m_restriction;
    bool m_bClamped;
    CDateRange m_result;
  } cases[] = {{COptionalDateRange(inside, true), false, inside},
               {COptionalDateRange(early, true), true, overlap},
               {COptionalDateRange(inside, false), true, overlap}};
  for (const auto& c : cases) {
    m_pAdjustment->m_concurrentDataRestriction = c.m_restriction;
    EXPECT_EQ(m_pAdjustment->ClampConcurrentDataRestriction(), c.m_bClamped);
    EXPECT_TRUE(m_pAdjustment->m_concurrentDataRestriction.GetRange() == c.m_result);
    // Clamping moves the range but neither switches a restriction on nor off.
    EXPECT_EQ(m_pAdjustment->m_concurrentDataRestriction.IsSet(), c.m_restriction.IsSet());
  }
  m_pAdjustment->m_concurrentDataRestriction = COptionalDateRange(inside, true);
  // The clamping also runs within ResetResults and must leave a fitting restriction alone there,
  // while the other ranges go back to the full range.
  m_pAdjustment->ResetResults();
  EXPECT_TRUE(m_pAdjustment->m_concurrentDataRestriction.GetRange() == inside);
  EXPECT_TRUE(m_pAdjustment->m_requestedExtendedDateRange == m_pAdjustment->GetFullDateRange());
  // No comparison range was set, so the reset derives it, and SetComparisonDateRange hands it on
  // to the restricted figures.
  EXPECT_TRUE(m_pAdjustment->GetFigures(true).m_range == m_pAdjustment->GetFullDateRange());
}

TEST_F(AdjustmentEdits, ANewReferenceDropsItsColumnChoices) {
  m_pAdjustment->SetOnsiteDatasetID("A");
  m_pAdjustment->SetReferenceOption(DatasetReference("M"));
  m_pAdjustment->SetReferenceSpeedColumnID("WS");
  m_pAdjustment->SetReferenceTemperatureColumnID("T2");
  // B has columns with the same IDs, yet the choices made for M are emptied: they belong to the
  // dataset, not to the name.
  EXPECT_TRUE(m_pAdjustment->SetReferenceOption(DatasetReference("B")));
  EXPECT_EQ(m_pAdjustment->m_sReferenceSpeedColumnID, "");
  EXPECT_EQ(m_pAdjustment->m_sReferenceTemperatureColumnID, "");
  // B has ten-minute data, but the step against another dataset is an hour whatever that dataset's
  // own step.
  EXPECT_EQ(m_pAdjustment->m_nTimeStepOfComparisonMinutes, 60);
  m_pAdjustment->SetOnsiteSpeedColumnID("WS");
  // The same rule on the target's side, where OnOnsiteChanged empties the columns.
  EXPECT_TRUE(m_pAdjustment->SetOnsiteDatasetID("B"));
  EXPECT_EQ(m_pAdjustment->m_sTargetSpeedColumnID, "");
}

// A new target: the month selection takes the frame's months, and the
// extrapolation settings follow the frame; the user's heights stand once
// the settings are no longer fresh.
TEST_F(AdjustmentEdits, ANewTargetSetsTheScalingInputsUp) {
  m_pAdjustment->SetOnsiteDatasetID("A");
  // Kept across the change of target below, so that change has to work on this object and not put
  // another in its place.
  CZKPathwayInputs& inputs = *m_pAdjustment->m_pPathwayInputs;
  // Cleared by the first target, which is why the heights set further down count as the user's.
  EXPECT_FALSE(inputs.m_bFreshlyReset);
  EXPECT_TRUE(inputs.m_selectedMonths == CYearMonthArray(m_workbook.GetDataset("A")->m_pDataFrame->GetDateRange()));
  ASSERT_NE(inputs.m_pVerticalExtrapolation, nullptr);
  // These are the default heights: on a first target there are no user values to put back.
  EXPECT_EQ(inputs.m_pVerticalExtrapolation->requested_heights, (std::vector<float>{50.0f, 80.0f, 110.0f, 140.0f}));
  ASSERT_FALSE(inputs.m_pVerticalExtrapolation->direction_settings.layers.empty());
  // The settings were initialised from the frame, so the direction layer names a column that A
  // really has.
  EXPECT_EQ(inputs.m_pVerticalExtrapolation->direction_settings.layers.front().column_from_which_to_extrapolate, "WD");
  inputs.m_pVerticalExtrapolation->SetRequestedHeights({100.0f});
  m_pAdjustment->SetOnsiteDatasetID("B");
  EXPECT_EQ(inputs.m_pVerticalExtrapolation->requested_heights, (std::vector<float>{100.0f}));
  // The heights are put back through SetRequestedHeights, so the settings of the single quantities
  // must agree with the common list.
  EXPECT_EQ(inputs.m_pVerticalExtrapolation->temperature_settings.m_afRequestedHeights, (std::vector<float>{100.0f}));
}

TEST_F(AdjustmentEdits, RenamedDatasetsAreFollowed) {
  m_pAdjustment->SetOnsiteDatasetID("A");
  m_pAdjustment->SetReferenceOption(DatasetReference("M"));
  m_pAdjustment->RenameDataset("B", "B2");  // not used
  EXPECT_EQ(m_pAdjustment->m_sTargetDatasetID, "A");
  // No dataset is renamed in the workbook here. Only the names the adjustment stores are followed,
  // so M2 and A2 need not exist.
  m_pAdjustment->RenameDataset("M", "M2");
  EXPECT_TRUE(m_pAdjustment->m_referenceOption == DatasetReference("M2"));
  m_pAdjustment->RenameDataset("A", "A2");
  EXPECT_EQ(m_pAdjustment->m_sTargetDatasetID, "A2");
  // An adjustment as reference is not a dataset reference.
  CLongTermAdjustment other(&m_workbook);
  other.m_sTargetDatasetID = "B";
  // This adjustment uses A2 only through the other one, whose target it is. The reference is by ID
  // and must stay of its kind when the name is passed in.
  other.m_referenceOption = CReferenceOption(EReferenceOption::ADJUSTMENT, "", static_cast<std::uint64_t>(m_pAdjustment->GetID()));
  other.RenameDataset("A2", "A3");
  EXPECT_EQ(other.m_referenceOption.m_eKind, EReferenceOption::ADJUSTMENT);
  EXPECT_EQ(other.m_sTargetDatasetID, "B");
}

// Which derived results each edit drops: the synthesis outputs (stale,
// dataset gone), the scaling statistics, and the expurgated frame with the
// month-selection chains and statistics. An edit that changes nothing
// drops nothing.
TEST_F(AdjustmentEdits, EachEditDropsWhatDependsOnIt) {
  m_pAdjustment->SetOnsiteDatasetID("A");
  m_pAdjustment->SetReferenceOption(DatasetReference("M"));
  // One day within the data, and so different from the full range that the earlier edits leave as
  // the extended range.
  const CDateRange elsewhere(T("2020-03-02T00:00:00Z"), T("2020-03-03T00:00:00Z"));
  // The rows run in order on one adjustment. The same step must come before the step of 30, or 60
  // would be a real change. The plain reset must come before the extended range: afterwards it
  // would move that range back to the full one and so invalidate the outputs.
  const struct {
    const char* m_sEdit;
    std::function<void(CLongTermAdjustment&)> m_edit;
    bool m_bOutputs;
    bool m_bScalingStats;
    bool m_bExpurgated;
  } cases[] = {
      {"same target", [](CLongTermAdjustment& a) { a.SetOnsiteDatasetID("A"); }, false, false, false},
      {"same step", [](CLongTermAdjustment& a) { a.SetTimeStepOfComparison(60); }, false, false, false},
      {"reset", [](CLongTermAdjustment& a) { a.ResetResults(); }, false, true, true},
      {"extended range", [&](CLongTermAdjustment& a) { a.SetRequestedExtendedDateRange(elsewhere); }, true, false,
       false},
      {"speed algorithm", [](CLongTermAdjustment& a) { a.AddSpeedAlgorithm(CreateMCPAlgorithm(EMCPAlgorithm::VARIANCE_RATIO)); },
       true, false, false},
      {"step", [](CLongTermAdjustment& a) { a.SetTimeStepOfComparison(30); }, true, true, true},
      {"reference column", [](CLongTermAdjustment& a) { a.SetReferenceSpeedColumnID("WS"); }, true, true, true},
      {"reference", [](CLongTermAdjustment& a) { a.SetReferenceOption(DatasetReference("B")); }, true, true, true},
      {"target", [](CLongTermAdjustment& a) { a.SetOnsiteDatasetID("B"); }, true, true, true},
      {"data", [](CLongTermAdjustment& a) { a.FlushCaches(); }, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sEdit);
    CLongTermAdjustment& a = *m_pAdjustment;
    // Every result is put in place again before each edit, so a row shows what its own edit drops
    // and nothing left over from the row before.
    a.m_outputs.m_bStatisticsOutOfDate = false;
    a.m_outputs.m_pExtendedDataset = std::make_unique<CDataset>();
    a.m_pZKLTAStats = std::make_unique<SLongTermAdjustmentStats>();
    // Resets may make the figures again at once: the mark tells the old
    // ones from new ones.
    a.m_pZKLTAStats->m_package.m_sSpeedColumn = "stale";
    // Needed for the check on the settings too: DropScalingWorkingData clears what they have bound
    // only if an expurgated frame exists.
    a.m_pExpurgatedFrame = std::make_unique<CDataFrame>();
    a.m_pSegmentChains = std::make_unique<CVizadivaSegmentChains>();
    a.m_pExpurgatedDatasetStats = std::make_unique<CVizadivaExpurgatedDatasetStats>();
    CModSettingsVerticalExtrapolation& extrapolation = *a.m_pPathwayInputs->m_pVerticalExtrapolation;
    // Any text will do as a mark, since only its being emptied is checked. That check fetches the
    // settings anew, because an edit may replace the object this reference names.
    extrapolation.apply_flag = "bound";
    c.m_edit(a);
    EXPECT_EQ(a.m_outputs.m_bStatisticsOutOfDate, c.m_bOutputs);
    // Outputs that go stale must also lose the dataset made from them; both follow the same flag.
    EXPECT_EQ(a.m_outputs.m_pExtendedDataset == nullptr, c.m_bOutputs);
    EXPECT_EQ(a.m_pZKLTAStats == nullptr || a.m_pZKLTAStats->m_package.m_sSpeedColumn != "stale", c.m_bScalingStats);
    EXPECT_EQ(a.m_pExpurgatedFrame == nullptr, c.m_bExpurgated);
    EXPECT_EQ(a.m_pSegmentChains == nullptr, c.m_bExpurgated);
    EXPECT_EQ(a.m_pExpurgatedDatasetStats == nullptr, c.m_bExpurgated);
    // What the settings had bound to the dropped frame goes with it.
    EXPECT_EQ(a.m_pPathwayInputs->m_pVerticalExtrapolation->apply_flag.empty(), c.m_bExpurgated);
  }
}

// Datasets renamed since the adjustment named them are found through the
// recorded configuration changes; an adjustment as reference is not a
// dataset reference and keeps its ID.
TEST_F(AdjustmentEdits, ReferencesFollowRenamedDatasets) {
  m_pAdjustment->SetOnsiteDatasetID("A");
  m_pAdjustment->SetReferenceOption(DatasetReference("M"));
  EXPECT_TRUE(m_pAdjustment->RefreshDatasetReferences());
  for (const char* id : {"A", "M"}) {
    // Held by reference, as the old ID no longer finds the dataset once it is renamed.
    CDataset& dataset = *m_workbook.GetDataset(id);
    const std::string renamed = std::string(id) + "2";
    dataset.ChangeDatasetID(renamed);
    // The recorded change is what links the old ID to the new one; renaming the dataset alone
    // would leave the adjustment no trail to follow.
    testing::RecordConfigChange(m_workbook, &dataset == m_workbook.m_apDatasets[0].get() ? 0 : 2, id, renamed);
  }
  // The adjustment still stores A and M, which no dataset answers to until the refresh.
  EXPECT_FALSE(m_pAdjustment->IsValid());
  EXPECT_TRUE(m_pAdjustment->RefreshDatasetReferences());
  // Both names are followed in one call, first the target and then the reference.
  EXPECT_EQ(m_pAdjustment->m_sTargetDatasetID, "A2");
  EXPECT_TRUE(m_pAdjustment->m_referenceOption == DatasetReference("M2"));
  EXPECT_TRUE(m_pAdjustment->IsValid());

  CLongTermAdjustment lost(&m_workbook);
  // Neither a dataset nor a recorded change knows this name, so it is kept as it is and the
  // refresh reports failure.
  lost.m_sTargetDatasetID = "Never";
  EXPECT_FALSE(lost.RefreshDatasetReferences());
  EXPECT_EQ(lost.m_sTargetDatasetID, "Never");
  // Without a workbook there is nothing to search, and the call returns before it uses the
  // pointer.
  CLongTermAdjustment unowned(nullptr);
  EXPECT_FALSE(unowned.RefreshDatasetReferences());
}

}  // namespace
}  // namespace aeolyx_engine_lib
