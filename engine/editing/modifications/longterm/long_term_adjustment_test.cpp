/*
 * Checks what a long-term adjustment reports about itself: its defaults, ID, display name,
 * columns, comparison grid and periods. Apart from the defaults, the tests build on one fixture
 * workbook of three datasets, add adjustments to its list and write their fields directly, then
 * compare the answers with literal values. List membership matters throughout, as IDs, name
 * suffixes and references from one adjustment to another are resolved against the workbook's list.
 * Nothing is fitted or synthesised here.
 */
#include "engine/editing/modifications/longterm/long_term_adjustment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// Two masts and a reanalysis series: Mast A one day of ten-minute steps
// from 00:05, Merra a day of hours from noon the day before, all at UTC+1.
class CSites {
 public:
  CSites() {
    // A's steps lie five minutes off the hour and its 144 steps end at 00:05 the next day, so its
    // period has to be widened to fit an hourly grid. B covers the same length from midnight
    // exactly.
    Add("A", "Mast A", "2020-01-01T00:05:00+01:00", testing::kTenMinutes, 144);
    Add("B", "Mast B", "2020-01-01T00:00:00+01:00", testing::kTenMinutes, 144);
    Add("M", "Merra", "2019-12-31T12:00:00+01:00", kMicrosecondsPerHour, 24);
  }
  // The dataset is made without a grid, and SetGrid runs before the columns are added, so they
  // join a frame whose steps are already known. The nickname, not the ID, is what display names
  // show.
  CDataFrame& Add(const std::string& id, const std::string& name, const char* start, std::int64_t step,
                  std::uint64_t steps) {
    CDataFrame& frame = *testing::AddDataset(m_workbook, id, nullptr, 0).m_pDataFrame;
    testing::SetGrid(frame, start, step, steps);
    frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = name;
    AddColumn(frame, "WS", 3, 1, 80.0f);
    AddColumn(frame, "WD", 5, 1, 78.0f);
    AddColumn(frame, "T2", 6, 1, 2.0f);
    return frame;
  }
  // The constructor draws the ID from the list before push_back, so the adjustment does not count
  // itself. The returned reference stays good as more are added, because the list holds pointers
  // to the objects. Writing the fields directly bypasses SetReferenceOption, which would derive
  // the step of comparison; it stays at the default 60 minutes.
  CLongTermAdjustment& Adjust(const std::string& target, const CReferenceOption& reference) {
    auto adjustment = std::make_unique<CLongTermAdjustment>(&m_workbook);
    adjustment->m_sTargetDatasetID = target;
    adjustment->m_referenceOption = reference;
    CLongTermAdjustment& added = *adjustment;
    m_workbook.m_apAdjustments.push_back(std::move(adjustment));
    return added;
  }

  CWorkbook m_workbook;
};

CReferenceOption Dataset(const std::string& id) { return {EReferenceOption::DATASET, id, kNoReferenceAdjustmentID}; }
// IDs are signed in an adjustment but unsigned in a reference option, hence the cast.
CReferenceOption Adjustment(std::int64_t id) {
  return {EReferenceOption::ADJUSTMENT, "", static_cast<std::uint64_t>(id)};
}

SDateTime At(const char* text) { return testing::T(text); }

TEST(LongTermAdjustment, ANewAdjustment) {
  CWorkbook workbook;
  const CLongTermAdjustment first(&workbook);
  EXPECT_EQ(first.GetID(), 0);
  EXPECT_EQ(first.m_nSchema, 5);
  EXPECT_EQ(first.m_nTimeStepOfComparisonMinutes, 60);
  EXPECT_EQ(first.m_eMethod, CLongTermAdjustment::SCALING);
  EXPECT_TRUE(first.m_bSelected);
  EXPECT_EQ(first.m_referenceOption.m_eKind, EReferenceOption::NONE);
  EXPECT_EQ(first.m_referenceOption.m_nAdjustmentID, kNoReferenceAdjustmentID);
  EXPECT_FALSE(first.m_referenceDataRestriction.IsSet() || first.m_concurrentDataRestriction.IsSet());
  EXPECT_EQ(first.m_nSynthesisAlgorithmIndex, 0u);
  EXPECT_FALSE(first.m_bOverwriteMeasuredData);
  EXPECT_EQ(first.m_extrapolationResults.m_iSelectedRow, -1);
  // Least squares and the three default speed methods, in their order.
  std::vector<EMCPAlgorithm> speeds;
  for (const auto& algorithm : first.m_apSpeedAlgorithms) {
    speeds.push_back(algorithm->GetAlgorithmType());
  }
  const std::vector<EMCPAlgorithm> expected{EMCPAlgorithm::LINEAR_LEAST_SQUARES, EMCPAlgorithm::TOTAL_LEAST_SQUARES,
                                            EMCPAlgorithm::VARIANCE_RATIO, EMCPAlgorithm::MATRIX_TIME_SERIES};
  EXPECT_EQ(speeds, expected);
  // ASSERT rather than EXPECT, as the next line dereferences the pointer.
  ASSERT_NE(first.m_pDirectionAlgorithm, nullptr);
  EXPECT_EQ(first.m_pDirectionAlgorithm->GetAlgorithmType(), EMCPAlgorithm::CONSTANT_OFFSET);
  ASSERT_NE(first.m_pTemperatureAlgorithm, nullptr);
  EXPECT_EQ(first.m_pTemperatureAlgorithm->GetAlgorithmType(), EMCPAlgorithm::LINEAR_LEAST_SQUARES);
  ASSERT_NE(first.m_pPathwayInputs, nullptr);
  ASSERT_NE(first.m_pPathwayInputs->m_pVerticalExtrapolation, nullptr);
  EXPECT_EQ(first.m_pPathwayInputs->m_pVerticalExtrapolation->requested_heights,
            (std::vector<float>{50.0f, 80.0f, 110.0f, 140.0f}));
  // Without a workbook there is no list to number from, and the ID is 0, as it is for an empty
  // list.
  EXPECT_EQ(CLongTermAdjustment(nullptr).GetID(), 0);
}

// One more than the largest ID of the list.
TEST(LongTermAdjustment, IdentityInTheList) {
  CSites sites;
  // The largest ID is neither the last nor the count: numbering from the last entry or from the
  // size would give 3, not 6.
  for (const std::int64_t id : {0, 5, 2}) {
    sites.Adjust("A", Dataset("M")).m_nID = id;
  }
  // Built on the workbook but never put in its list, which is what makes it an orphan. An
  // adjustment without a workbook is not one.
  const CLongTermAdjustment next(&sites.m_workbook);
  EXPECT_EQ(next.GetID(), 6);
  EXPECT_TRUE(next.IsOrphan());
  EXPECT_FALSE(dynamic_cast<CLongTermAdjustment&>(*sites.m_workbook.m_apAdjustments.front()).IsOrphan());
  EXPECT_FALSE(CLongTermAdjustment(nullptr).IsOrphan());
}

TEST(LongTermAdjustment, NamesOfAdjustmentsAlike) {
  CSites sites;
  CLongTermAdjustment& merra = sites.Adjust("B", Dataset("M"));
  std::vector<CLongTermAdjustment*> alike;
  // Twenty-seven are the fewest that pass Z: the first has no suffix, index 1 gets B, index 25
  // gets Z and index 26 gets AA. The adjustment of B made before them has another name and uses up
  // no letter.
  for (int i = 0; i < 27; ++i) {
    alike.push_back(&sites.Adjust("A", Dataset("M")));
  }
  CLongTermAdjustment& onAdjustment = sites.Adjust("A", Adjustment(merra.GetID()));
  // No adjustment here reaches ID 99, so the brackets of the name stay empty and the reference
  // dataset ID is empty.
  CLongTermAdjustment& onMissing = sites.Adjust("A", Adjustment(99));
  CLongTermAdjustment& onItself = sites.Adjust("A", CReferenceOption(EReferenceOption::NONE, "", kNoReferenceAdjustmentID));
  CLongTermAdjustment& noTarget = sites.Adjust("Gone", Dataset("M"));
  const struct {
    const CLongTermAdjustment* m_pAdjustment;
    const char* m_sName;
  } cases[] = {{&merra, "Mast B^Merra"},     {alike[0], "Mast A^Merra"},          {alike[1], "Mast A^Merra B"},
               {alike[25], "Mast A^Merra Z"}, {alike[26], "Mast A^Merra AA"},      {&onAdjustment, "Mast A^[Mast B^Merra]"},
               {&onMissing, "Mast A^[]"},     {&onItself, "Mast A^"},              {&noTarget, "<none>^Merra"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sName);
    EXPECT_EQ(c.m_pAdjustment->GetDisplayName(), c.m_sName);
  }
  EXPECT_TRUE(onAdjustment.IsValid());
  EXPECT_FALSE(onMissing.IsValid());
  EXPECT_FALSE(noTarget.IsValid());
  // An adjustment on another one takes that one's target as its reference dataset: B, not the M
  // behind it.
  EXPECT_EQ(onAdjustment.GetReferenceDatasetID(), "B");
  EXPECT_TRUE(onAdjustment.UsesDataset("B") && onAdjustment.UsesDataset("A") && !onAdjustment.UsesDataset("M"));
  EXPECT_EQ(onMissing.GetReferenceDatasetID(), "");
}

// A chosen column counts only when it is of the type asked for; without a
// chosen column that exists, the primary column serves.
TEST(LongTermAdjustment, ColumnsOfBothSides) {
  CSites sites;
  AddColumn(*sites.m_workbook.GetDataset("M")->m_pDataFrame, "WS50", 3, 1, 50.0f);
  CLongTermAdjustment& merra = sites.Adjust("B", Dataset("M"));
  // The column exists but has the wrong type, so the speed is null; the primary speed column does
  // not step in. A missing ID such as "Gone" below does fall back to the primary one.
  merra.m_sTargetSpeedColumnID = "WD";  // a direction chosen as the speed
  merra.m_sReferenceSpeedColumnID = "WS50";
  merra.m_sTargetDirectionColumnID = "Gone";
  CLongTermAdjustment& chained = sites.Adjust("A", Adjustment(merra.GetID()));
  CLongTermAdjustment& itself = sites.Adjust("A", CReferenceOption());
  itself.m_sTargetTemperatureColumnID = "T2";
  const auto id = [](const CDataColumn* column) { return column != nullptr ? column->GetID() : std::string("null"); };
  // Side 0 is the target and side 1 the reference; types 3, 5 and 6 are speed, direction and
  // temperature. No dataset has a column of type 4, so that case yields null and its dataset goes
  // unchecked.
  const struct {
    const CLongTermAdjustment* m_pAdjustment;
    std::int32_t m_iSide;
    std::int32_t m_iType;
    const char* m_sColumn;
    const char* m_sDataset;
  } cases[] = {
      {&merra, 0, 3, "null", "B"},  {&merra, 0, 5, "WD", "B"},  {&merra, 1, 3, "WS50", "M"},
      {&merra, 1, 6, "T2", "M"},     {&chained, 1, 3, "null", "B"},  // the referenced adjustment's choice
      {&chained, 1, 5, "WD", "B"},  {&itself, 1, 6, "T2", "A"},  {&itself, 0, 4, "null", "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.m_pAdjustment->GetID()) + "/" + std::to_string(c.m_iSide) + "/" +
                 std::to_string(c.m_iType));
    const CDataColumn* column = c.m_pAdjustment->GetColumn(c.m_iSide, CLongTermAdjustment::OWN_FRAME, c.m_iType);
    EXPECT_EQ(id(column), c.m_sColumn);
    if (column != nullptr) {
      EXPECT_EQ(column->GetDataFrame()->GetDatasetID(), c.m_sDataset);
      EXPECT_TRUE(c.m_pAdjustment->GetColumnKey(c.m_iSide, c.m_iType) == column->GetTriKey());
    } else {
      EXPECT_TRUE(c.m_pAdjustment->GetColumnKey(c.m_iSide, c.m_iType) == TriKey("", "", ""));
    }
  }
  // WS and WS50: the choice of one does not narrow the list of candidates.
  EXPECT_EQ(merra.GetColumnKeysOfType(1, 3).size(), 2u);
  EXPECT_EQ(merra.GetColumnLabel(0, 3), "");
  // With no reference set, the target serves as its own reference, so both sides give the same
  // frame.
  EXPECT_EQ(itself.GetReferenceDatasetID(), "A");
  EXPECT_TRUE(itself.IsValid());
  EXPECT_EQ(itself.GetDataFrame(1, 0), itself.GetDataFrame(0, 0));
}

// Whole comparison steps from midnight of 1 January 1900 in the target's
// zone; each side's period on that grid.
TEST(LongTermAdjustment, ComparisonGridAndPeriods) {
  CSites sites;
  CLongTermAdjustment& adjustment = sites.Adjust("A", Dataset("M"));
  const CTimeContext grid = adjustment.GetTimeContext();
  EXPECT_EQ(grid.GetTimeStep(), kMicrosecondsPerHour);
  // 25,567 days separate 1 January 1900 from 1970. The ticks come out as whole days although the
  // offset is 60 minutes, so they count local time, not UTC.
  EXPECT_EQ(grid.GetReferenceDate().GetTicks(), -25'567 * kTicksPerDay);
  EXPECT_EQ(grid.GetReferenceDate().GetOffsetOrZero(), 60);
  adjustment.m_nTimeStepOfComparisonMinutes = 10;
  EXPECT_EQ(adjustment.GetTimeContext().GetTimeStep(), testing::kTenMinutes);
  // The periods below are expected on the hourly grid.
  adjustment.m_nTimeStepOfComparisonMinutes = 60;

  // From Merra's start to A's end at 00:05 on 2 January, rounded up to 01:00.
  EXPECT_TRUE(adjustment.GetFullDateRange() ==
              CDateRange(At("2019-12-31T12:00:00+01:00"), At("2020-01-02T01:00:00+01:00")));
  // A's start at 00:05 is rounded down to 00:00; Merra's 24 hours end at noon.
  EXPECT_TRUE(adjustment.GetOverlapDateRange() ==
              CDateRange(At("2020-01-01T00:00:00+01:00"), At("2020-01-01T12:00:00+01:00")));
  EXPECT_TRUE(adjustment.GetCombinedDateRange() == adjustment.GetFullDateRange());

  CLongTermAdjustment& broken = sites.Adjust("A", Dataset("Gone"));
  // Without a reference the overlap and the combined period are invalid, while the full range
  // falls back to the target's period alone.
  EXPECT_FALSE(broken.GetOverlapDateRange().GetStart().IsValid());
  EXPECT_FALSE(broken.GetCombinedDateRange().GetStart().IsValid());
  EXPECT_TRUE(broken.GetFullDateRange() == CDateRange(At("2020-01-01T00:00:00+01:00"), At("2020-01-02T01:00:00+01:00")));
  CLongTermAdjustment& targetless = sites.Adjust("Gone", Dataset("M"));
  // The grid takes its zone from the target, so without one the step is 0 and the reference date
  // invalid.
  EXPECT_EQ(targetless.GetTimeContext().GetTimeStep(), 0);
  EXPECT_FALSE(targetless.GetTimeContext().GetReferenceDate().IsValid());
}

}  // namespace
}  // namespace aeolyx_engine_lib
