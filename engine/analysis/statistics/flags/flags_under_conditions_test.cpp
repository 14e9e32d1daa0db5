// Flag counts of a floating lidar under value conditions on columns the
// flag does not touch: its own 40 m speed, an hourly reference's speed and
// a mast's, each dataset of another period. The expected figures are
// pandas' on the same series:
//
//   tm = date_range('2019-02-15', periods=60*144, freq='10min'); i = arange
//   mast = ((i*13+7) % 150) / 10
//   tr = date_range('2019-02-01', periods=90*24, freq='h'); k = arange
//   ref = ((k*37+11) % 160) / 10
//   tl = date_range('2019-03-01', periods=61*144, freq='10min'); j = arange
//   l40 = ((j*29+3) % 170) / 10; icing = (j % 97 < 2) | (6000 <= j < 6040)
//   cond = (s >= 5) & (s < 9) of l40, of ref.reindex(tl, method='ffill'),
//          of mast.reindex(tl); counts of icing & cond, ~icing & cond by month

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/resampled_frame_test_helpers.h"
#include "engine/analysis/statistics/flags/flag_statistics.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/analysis/statistics/flags/vizadiva_flagged_data.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/settings/shared_label_texts.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::AddDataset;
using testing::AddResampledFrame;
using testing::FillValues;
using testing::kTenMinutes;
using testing::SetGrid;

// 60 days of ten-minute steps from 15 February, so the mast's record ends with 15 April, halfway
// through the lidar's second month.
constexpr std::int64_t kMastSteps = 60 * 144;
constexpr std::int64_t kReferenceHours = 90 * 24;
// 61 days from 1 March: 31 * 144 = 4464 steps in March and 4320 in April. The reference's 90 days
// from 1 February cover all of them.
constexpr std::int64_t kLidarSteps = 61 * 144;

// Two steps at the start of each run of 97 (0, 1, 97, 98, ...) plus one block of 40 steps, which
// lies in April because it starts after step 4464.
bool Iced(std::int64_t j) { return j % 97 < 2 || (j >= 6000 && j < 6040); }

// Expected counts for the lidar's "Spd 100m" column while the speed of the dataset named by the
// condition lies in the range.
struct SCounts {
  const char* condition;
  std::int32_t iced[2];       // March, April
  std::int32_t unflagged[2];
};
// Iced and unflagged steps of a month add up to the steps that pass, since the column carries a
// single flag. The mast's April figure of 555 is about half of March's 1165 because steps after
// its record ends have no speed and cannot pass.
constexpr SCounts kUnderConditions[] = {
    {"Reference", {20, 27}, {1096, 1065}},
    {"Lidar", {23, 31}, {1027, 985}},
    {"Mast", {25, 21}, {1165, 555}},
};
// 8784 steps hold 91 starts of a 97-step run, giving 182 steps; the block adds 40, of which 6014
// and 6015 are already counted: 182 + 40 - 2 = 220.
constexpr std::int32_t kIcedSteps = 220;

// Three datasets of different periods in one workbook. Only the lidar's upper column is flagged,
// and the conditions use other columns, so a count is right only if flag and condition are matched
// by time and not by step index.
class FlagsUnderConditions : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto speed = ToCode(EMeasurementType::HWS);
    const auto mean = ToCode(EMeasurementSubtype::MEAN);
    CDataset& reference = AddDataset(m_workbook, "Reference", nullptr, 0);
    // The grid is set by hand because the reference is hourly, unlike the other two datasets.
    SetGrid(*reference.m_pDataFrame, "2019-02-01T00:00:00Z", kMicrosecondsPerHour, kReferenceHours);
    const auto referenceSpeed = [](std::int64_t k) { return static_cast<float>((k * 37 + 11) % 160) / 10.0f; };
    FillValues(AddColumn(*reference.m_pDataFrame, "Spd 50m", speed, mean, 50.0f), kReferenceHours, referenceSpeed);
    // The reference on the lidar's ten-minute step: each hourly speed is held for six steps, which
    // is the forward fill of the expected figures. Steps 6 to 11 all take hour 1, (37 + 11) % 160
    // / 10 = 4.8.
    FillValues(AddColumn(AddResampledFrame(reference, "2019-02-01T00:00:00Z", kTenMinutes, kReferenceHours * 6),
                         "Spd 50m", speed, mean, 50.0f),
               kReferenceHours * 6, [&](std::int64_t i) { return referenceSpeed(i / 6); });
    CDataset& mast = AddDataset(m_workbook, "Mast", "2019-02-15T00:00:00Z", kMastSteps);
    FillValues(AddColumn(*mast.m_pDataFrame, "Spd 80m", speed, mean, 80.0f), kMastSteps,
               [](std::int64_t i) { return static_cast<float>((i * 13 + 7) % 150) / 10.0f; });
    CDataset& lidar = AddDataset(m_workbook, "Lidar", "2019-03-01T00:00:00Z", kLidarSteps);
    m_pLidar = lidar.m_pDataFrame.get();
    FillValues(AddColumn(*m_pLidar, "Spd 40m", speed, mean, 40.0f), kLidarSteps,
               [](std::int64_t j) { return static_cast<float>((j * 29 + 3) % 170) / 10.0f; });
    CDataColumn& upper = AddColumn(*m_pLidar, "Spd 100m", speed, mean, 100.0f);
    m_pLidar->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
    CSegmentChain iced(*m_pLidar);
    for (std::int64_t j = 0; j < kLidarSteps; ++j) {
      if (Iced(j)) {
        iced.AddTimeStep(j);
      }
    }
    // The chain goes on the 100 m column alone; the 40 m column used as a condition stays
    // unflagged.
    upper.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", iced);
  }

  // A filter with one condition, on the speed column of the named dataset. The name must be one of
  // the three in the table, as anything else falls through to the lidar's column.
  CFilterCriteria Under(const std::string& datasetID) const {
    const char* column = datasetID == "Reference" ? "Spd 50m" : datasetID == "Mast" ? "Spd 80m" : "Spd 40m";
    CFilterCriteria filter(m_workbook);
    // The expected figures take 5.0 as inside and 9.0 as outside. The speeds are tenths, so values
    // on both bounds do occur.
    filter.AddDataCriterionBetween(TriKey(datasetID, "", column), 5.0f, 9.0f, false);
    return filter;
  }

  CWorkbook m_workbook;
  CDataFrame* m_pLidar = nullptr;
};

// Looks positions up by name so that the test does not depend on the order of columns or flags. A
// missing item is recorded as a failure and 0 is returned, so the test carries on and reports the
// other figures too.
std::size_t IndexOf(const std::vector<std::string>& list, const std::string& item) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == item) {
      return i;
    }
  }
  ADD_FAILURE() << item << " not listed";
  return 0;
}

// The same condition goes through the per-column, monthly and annual tables, which must agree with
// one set of figures: the monthly table splits it, the other two give the sum. For the reference
// that is 20 and 27 against 47.
TEST_F(FlagsUnderConditions, EveryFlagTableCountsTheFlaggedStepsThatPass) {
  const TriKey upper("Lidar", "", "Spd 100m");
  for (const SCounts& c : kUnderConditions) {
    SCOPED_TRACE(c.condition);
    const CFilterCriteria filter = Under(c.condition);

    CVizadivaFlaggedData flagged;
    ASSERT_TRUE(flagged.Calculate(*m_pLidar, filter, true));
    const std::size_t row = IndexOf(flagged.m_asColumnLabels, "Spd 100m");
    EXPECT_EQ(flagged.m_Counts(row, IndexOf(flagged.m_asFlagIDs, "Icing")), c.iced[0] + c.iced[1]);
    EXPECT_EQ(flagged.m_Counts(row, IndexOf(flagged.m_asFlagIDs, kUnflaggedDataFlagID)),
              c.unflagged[0] + c.unflagged[1]);

    CVizadivaMonthlyFlagStatistics monthly;
    ASSERT_TRUE(monthly.Generate(m_workbook, upper, filter, false));
    // An assertion, because the loop below uses the month's position as the row index.
    ASSERT_EQ(monthly.m_aiRowMonths, (std::vector<std::int64_t>{3, 4}));
    const std::size_t icing = IndexOf(monthly.m_asFlagIDs, "Icing");
    const std::size_t none = IndexOf(monthly.m_asFlagIDs, kUnflaggedDataFlagID);
    for (std::size_t m = 0; m < 2; ++m) {
      EXPECT_EQ(monthly.m_Counts(m, icing), c.iced[m]) << m;
      EXPECT_EQ(monthly.m_Counts(m, none), c.unflagged[m]) << m;
    }
    EXPECT_EQ(monthly.m_anFlagTotals[icing], static_cast<std::uint64_t>(c.iced[0] + c.iced[1]));

    CVizadivaAnnualFlagStatistics annual;
    ASSERT_TRUE(annual.Generate(m_workbook, upper, filter));
    // One row is enough, as the lidar's whole record lies in 2019.
    EXPECT_EQ(annual.m_Counts(0, IndexOf(annual.m_asFlagIDs, "Icing")), c.iced[0] + c.iced[1]);
  }
  // No condition: every iced step.
  CVizadivaFlaggedData flagged;
  // This guards the setup: if the chain itself were wrong, the conditional counts above would be
  // misleading.
  ASSERT_TRUE(flagged.Calculate(*m_pLidar, CFilterCriteria(m_workbook), true));
  EXPECT_EQ(flagged.m_Counts(IndexOf(flagged.m_asColumnLabels, "Spd 100m"), IndexOf(flagged.m_asFlagIDs, "Icing")),
            kIcedSteps);
}

}  // namespace
}  // namespace aeolyx_engine_lib
