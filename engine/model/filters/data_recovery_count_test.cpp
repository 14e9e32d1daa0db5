#include "engine/model/filters/data_recovery_count.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/settings/shared_label_texts.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::kTenMinutes;
using testing::SetGrid;
using testing::T;

// Ten steps: A lacks step 2, B carries "Icing" on steps 0 to 3, D (a
// direction) reads 10 times the step. Icing does not count in calculations.
class DataRecoveryCount : public ::testing::Test {
 protected:
  void SetUp() override {
    SetGrid(m_frame, "2020-01-01T00:00:00Z", kTenMinutes, 10);
    AddColumn(m_frame, "A", 3, 1).GetValuesForWriting(TestWriteKey())[2] = MissingValue;
    CDataColumn& b = AddColumn(m_frame, "B", 6, 1);
    m_frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
    b.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(m_frame, CSegment(0, 3)));
    std::vector<float>& directions = AddColumn(m_frame, "D", 5, 1).GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < directions.size(); ++i) {
      directions[i] = 10.0f * static_cast<float>(i);
    }
  }

  CDataFrame m_frame;
};

TEST_F(DataRecoveryCount, PossibleAgainstValidUnderEachPartOfTheFilter) {
  const std::set<std::string> unflagged{kUnflaggedDataFlagID};
  const std::set<std::string> withIcing{kUnflaggedDataFlagID, "Icing"};
  struct SCase {
    const char* m_sName;
    std::function<void(CFilterCriteria&)> m_prepare;
    std::set<std::string> m_flags;
    std::uint64_t m_nPossible;
    std::vector<std::uint64_t> m_anValid;  // A, an unknown ID, B
  };
  const std::vector<SCase> cases = {
      // A missing value and an unselected flag count as possible only.
      {"flags of the filter off",
       [](CFilterCriteria& f) { f.m_flagCriterion.m_bApply = false; },
       unflagged,
       30,
       {9, 0, 6}},
      {"icing selected", [](CFilterCriteria& f) { f.m_flagCriterion.m_bApply = false; }, withIcing, 30, {9, 0, 10}},
      // The frame's own flag criterion leaves B's icing out of every column,
      // and the data requirement never shrinks the possible steps.
      {"frame's flags", [](CFilterCriteria&) {}, withIcing, 30, {6, 0, 6}},
      {"steps 5 to 9 only",
       [](CFilterCriteria& f) {
         f.m_flagCriterion.m_bApply = false;
         auto& dates = f.GetTimeCriterionForChange().m_dateRangeFilter;
         dates.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
         dates.m_customRange = CDateRange(T("2020-01-01T00:50:00Z"), T("2020-01-01T01:40:00Z"));
       },
       unflagged,
       15,
       {5, 0, 5}},
      // Directions 20 to 50: steps 2 to 5.
      {"direction between 20 and 60",
       [this](CFilterCriteria& f) {
         f.m_flagCriterion.m_bApply = false;
         f.AddDataCriterionBetween(m_frame.FindColumnByID("D")->GetTriKey(), 20.0f, 60.0f, true);
       },
       unflagged,
       12,
       {3, 0, 2}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sName);
    CFilterCriteria filter(m_frame);
    c.m_prepare(filter);
    std::uint64_t possible = 1;
    std::uint64_t valid = 1;
    std::vector<std::uint64_t> byColumn{7};
    CountDataRecovery(m_frame, {"A", "none", "B"}, c.m_flags, filter, possible, valid, byColumn);
    EXPECT_EQ(possible, c.m_nPossible);
    EXPECT_EQ(byColumn, c.m_anValid);
    EXPECT_EQ(valid, c.m_anValid[0] + c.m_anValid[2]);
  }
}

TEST_F(DataRecoveryCount, NoColumnsAndTheFrameCountOfCalculations) {
  CFilterCriteria filter(m_frame);
  std::uint64_t possible = 1;
  std::uint64_t valid = 1;
  std::vector<std::uint64_t> byColumn{7};
  CountDataRecovery(m_frame, {}, {kUnflaggedDataFlagID}, filter, possible, valid, byColumn);
  EXPECT_EQ(possible, 0u);
  EXPECT_EQ(valid, 0u);
  EXPECT_TRUE(byColumn.empty());
  // The frame's own count takes the flags that count in calculations.
  filter.m_flagCriterion.m_bApply = false;
  m_frame.CountValidValues({"A", "", "B"}, filter, possible, valid, {});
  EXPECT_EQ(possible, 30u);
  EXPECT_EQ(valid, 15u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
