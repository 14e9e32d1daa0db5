#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/mcp_discontinuity.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// Daily speeds from 1 January of the first year, one value per calendar
// quarter (counted from that quarter) given by the function; missing
// where it gives the missing value.
class DiscontinuityTest : public ::testing::Test {
 protected:
  static constexpr float kSeason[4] = {1.0f, -0.5f, -1.0f, 0.5f};

  void SetUp() override {
    m_workbook.m_apDatasets.clear();
    m_workbook.m_apAdjustments.clear();
    auto adjustment = std::make_unique<CLongTermAdjustment>(&m_workbook);
    m_pAdjustment = adjustment.get();
    m_workbook.m_apAdjustments.push_back(std::move(adjustment));
    m_pAdjustment->SetTimeStepOfComparison(1440);
  }

  static std::int64_t DaysOfQuarter(int year, int quarter) {
    const bool leap = year % 4 == 0;
    return std::vector<std::int64_t>{leap ? 91 : 90, 91, 92, 92}[static_cast<std::size_t>(quarter)];
  }

  // `quarters` quarters; `value` (quarter from the start, day within it).
  void AddDaily(const std::string& id, int firstYear, int quarters, const std::function<float(int, int)>& value) {
    std::vector<float> values;
    for (int q = 0; q < quarters; ++q) {
      for (std::int64_t day = 0; day < DaysOfQuarter(firstYear + q / 4, q % 4); ++day) {
        values.push_back(value(q, static_cast<int>(day)));
      }
    }
    CDataFrame& frame = *testing::AddDataset(m_workbook, id, nullptr, 0).m_pDataFrame;
    testing::SetGrid(frame, (std::to_string(firstYear) + "-01-01T00:00:00Z").c_str(), kMicrosecondsPerDay,
                     values.size());
    AddColumn(frame, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = values;
    if (m_pAdjustment->GetTargetDatasetID().empty()) {
      m_pAdjustment->SetOnsiteDatasetID(id);
    }
  }

  // The target: three years from 2015, the seasons around 6 m/s, one
  // metre per second more from the third quarter of 2016.
  void AddSteppedTarget(const std::function<bool(int, int)>& missing = {}) {
    AddDaily("Onsite", 2015, 12, [missing](int q, int day) {
      if (missing && missing(q, day)) {
        return MissingValue;
      }
      return 6.0f + kSeason[q % 4] + (q >= 6 ? 1.0f : 0.0f);
    });
  }
  // Six years from 2013 that follow the seasons around the base.
  void AddReference(const std::string& id, float base, const std::function<float(int)>& extra = {}) {
    AddDaily(id, 2013, 24, [base, extra](int q, int) { return base + kSeason[q % 4] + (extra ? extra(q) : 0.0f); });
  }

  const CVizadivaMCPDiscontinuityTest& Run(bool expected = true) {
    m_pTest = std::make_unique<CVizadivaMCPDiscontinuityTest>(90.0f);
    EXPECT_EQ(m_pTest->Generate(*m_pAdjustment, false), expected);
    return *m_pTest;
  }

  CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
  std::unique_ptr<CVizadivaMCPDiscontinuityTest> m_pTest;
};

// References that follow the seasons rebuild the target without its step:
// the differences are -1 before the step and 0 after, and the test sees
// the step. A sixth, poorer reference stays out of the composite.
TEST_F(DiscontinuityTest, AStepTheReferencesDoNotShare) {
  AddSteppedTarget();
  for (int i = 0; i < 5; ++i) {
    AddReference("R" + std::to_string(i), 4.0f + static_cast<float>(i));
  }
  const std::vector<float> noise = {0.0f, 0.9f, -0.4f, 0.7f, -0.9f, 0.3f, 1.1f, -0.6f};
  AddReference("Poor", 5.0f, [&noise](int q) { return noise[static_cast<std::size_t>(q) % noise.size()]; });
  const CVizadivaMCPDiscontinuityTest& test = Run();
  EXPECT_EQ(test.m_iQuarters, 12u);
  ASSERT_EQ(test.m_aReferences.size(), 6u);
  ASSERT_LT(test.m_aReferences[5].m_fScore, test.m_aReferences[0].m_fScore);
  ASSERT_GT(test.m_aReferences[5].m_fScore, 0.0f);
  EXPECT_EQ(test.m_target.m_fScore, 1.0f);
  ASSERT_EQ(test.m_afDifferences.size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    if (i > 0) {
      EXPECT_NEAR(test.m_afWeightedChanges[i], kSeason[i % 4] - kSeason[(i - 1) % 4], 1e-4f);
    }
    EXPECT_NEAR(test.m_afDifferences[i], i < 6 ? -1.0f : 0.0f, 1e-4f);
  }
  EXPECT_EQ(test.m_afWeightedChanges[0], 0.0f);
  EXPECT_EQ(test.m_easterlingPeterson.m_afX.size(), 12u);
  EXPECT_FLOAT_EQ(test.m_easterlingPeterson.m_afX[0], 2015.125f);
  EXPECT_FLOAT_EQ(test.m_easterlingPeterson.m_afX[11], 2017.875f);
  EXPECT_EQ(test.m_easterlingPeterson.GetConclusion(95.0f).rfind("Discontinuity", 0), 0u)
      << test.m_easterlingPeterson.GetConclusion(95.0f);
}

// A reference with an empty quarter tells nothing of the two changes
// around it; the other references still give the seasons' changes.
TEST_F(DiscontinuityTest, AnEmptyReferenceQuarterMakesNoJump) {
  AddSteppedTarget();
  AddReference("R0", 5.0f);
  // The first quarter of 2016: the target's fifth quarter.
  AddReference("Gap", 5.0f, [](int q) { return q == 12 ? MissingValue - 5.0f - kSeason[0] : 0.0f; });
  const CVizadivaMCPDiscontinuityTest& test = Run();
  ASSERT_EQ(test.m_aReferences.size(), 2u);
  EXPECT_EQ(test.m_aReferences[1].m_quarterly.m_Periods[4].m_Stats.m_nCount, 0u);
  EXPECT_GT(test.m_aReferences[1].m_fScore, 0.0f);
  for (std::size_t i = 1; i < 12; ++i) {
    EXPECT_NEAR(test.m_afWeightedChanges[i], kSeason[i % 4] - kSeason[(i - 1) % 4], 1e-4f) << i;
  }
}

// Other datasets of 19 quarters are no references: the composite is flat,
// so the differences are the target's deviations from its last mean. Four
// quarters are enough to run, three are not.
TEST_F(DiscontinuityTest, ShortRecordsAndShortPeriods) {
  const struct {
    const char* m_sCase;
    int m_nTargetQuarters;
    bool m_bRuns;
  } cases[] = {{"three quarters", 3, false}, {"four quarters", 4, true}, {"twelve quarters", 12, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sCase);
    SetUp();
    AddDaily("Onsite", 2015, c.m_nTargetQuarters, [](int q, int) { return 6.0f + kSeason[q % 4]; });
    AddDaily("Short", 2013, 19, [](int q, int) { return 5.0f + kSeason[q % 4]; });
    const CVizadivaMCPDiscontinuityTest& test = Run(c.m_bRuns);
    EXPECT_EQ(test.m_iQuarters, static_cast<std::uint64_t>(c.m_nTargetQuarters));
    if (!c.m_bRuns) {
      EXPECT_TRUE(test.m_afDifferences.empty());
      continue;
    }
    EXPECT_TRUE(test.m_aReferences.empty());
    const std::size_t last = static_cast<std::size_t>(c.m_nTargetQuarters - 1);
    for (std::size_t i = 0; i <= last; ++i) {
      EXPECT_EQ(test.m_afWeightedChanges[i], 0.0f);
      EXPECT_FLOAT_EQ(test.m_afAdjusted[i], 6.0f + kSeason[last % 4]);
      EXPECT_NEAR(test.m_afDifferences[i], kSeason[i % 4] - kSeason[last % 4], 1e-5f);
    }
  }
}

// A quarter short of the minimum coverage is left out of the test, and
// after the last valid quarter the expected means are not shown.
TEST_F(DiscontinuityTest, CoverageAndTheLastValidQuarter) {
  // 14 of 92 days missing in the third quarter of 2015 (84.8 %), one in
  // the first of 2016 (98.9 %); nothing in the second half of 2017.
  AddSteppedTarget([](int q, int day) { return (q == 2 && day < 14) || (q == 4 && day < 1) || q >= 10; });
  AddReference("R0", 5.0f);
  const CVizadivaMCPDiscontinuityTest& test = Run();
  const std::vector<float> expectedX = {2015.125f, 2015.375f, 2015.875f, 2016.125f, 2016.375f,
                                        2016.625f, 2016.875f, 2017.125f, 2017.375f};
  EXPECT_EQ(test.m_easterlingPeterson.m_afX, expectedX);
  EXPECT_TRUE(test.HasTargetDataUpTo(9));
  EXPECT_FALSE(test.HasTargetDataUpTo(10));
  const std::vector<float> shown = test.GetAdjustedForDisplay();
  ASSERT_EQ(shown.size(), 12u);
  EXPECT_FLOAT_EQ(shown[9], 6.0f + kSeason[1] + 1.0f);
  EXPECT_EQ(shown[10], MissingValue);
  EXPECT_EQ(shown[11], MissingValue);
}

// The figure set runs the test once and makes it again after a reset.
TEST_F(DiscontinuityTest, HeldByTheFiguresUntilReset) {
  AddSteppedTarget();
  AddReference("R0", 5.0f);
  CFascinatingDataAS& figures = m_pAdjustment->GetFigures(false);
  CVizadivaMCPDiscontinuityTest* first = &figures.GetDiscontinuityTest(*m_pAdjustment);
  EXPECT_EQ(first->m_iQuarters, 12u);
  EXPECT_EQ(&figures.GetDiscontinuityTest(*m_pAdjustment), first);
  m_pAdjustment->DeleteVizadivasComparingToAllOtherCandidates();
  EXPECT_EQ(figures.GetDiscontinuityTest(*m_pAdjustment).m_iQuarters, 12u);
}

TEST(DiscontinuitySelection, IndicesBeyondTheValuesAreSkipped) {
  EXPECT_EQ(SelectByIndex({1.0f, 2.0f, 3.0f}, {2, 5, 0}), (std::vector<float>{3.0f, 1.0f}));
  EXPECT_TRUE(SelectByIndex({}, {0}).empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
