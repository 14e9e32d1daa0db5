#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/longterm/expurgated_dataset_stats.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::T;

CYearMonthArray Months(const std::vector<std::pair<int, int>>& months) {
  CYearMonthArray array;
  for (const auto& [year, month] : months) {
    array.m_aMonths.emplace_back(year, month);
  }
  return array;
}

CYearMonthArray MonthsFrom(int year, int month, int count) {
  CYearMonthArray array;
  for (int i = 0; i < count; ++i) {
    const int index = (month - 1) + i;
    array.m_aMonths.emplace_back(year + index / 12, index % 12 + 1);
  }
  return array;
}

// An hourly target from 1 June 2019 to 1 April 2021 with speed, direction
// and temperature, the only dataset of its workbook.
class AdjustmentMonths : public ::testing::Test {
 protected:
  void SetUp() override { Build("2019-06-01T00:00:00Z"); }

  void Build(const char* start) {
    m_workbook = std::make_unique<CWorkbook>();
    CDataFrame& frame = *testing::AddDataset(*m_workbook, "A", nullptr, 0).m_pDataFrame;
    const CDateRange span(T(start), T("2021-04-01T00:00:00Z"));
    testing::SetGrid(frame, start, kMicrosecondsPerHour,
                     static_cast<std::uint64_t>(span.GetLengthInTicks() / kTicksPerHour));
    AddColumn(frame, "WS", 3, 1, 80.0f);
    AddColumn(frame, "WD", 5, 1, 78.0f);
    AddColumn(frame, "T", 6, 1, 78.0f);
    auto adjustment = std::make_unique<CLongTermAdjustment>(m_workbook.get());
    m_pAdjustment = adjustment.get();
    m_workbook->m_apAdjustments.push_back(std::move(adjustment));
    m_pAdjustment->SetOnsiteDatasetID("A");
  }

  // The hours of the expurgated frame's column that carry the invalid flag.
  std::int64_t InvalidSteps(const std::string& columnID) const {
    const CDataFrame& frame = *m_pAdjustment->m_pExpurgatedFrame;
    const std::string invalid = frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idInvalidData;
    const CSegmentChain* chain = frame.FindColumnByID(columnID)->GetFlaggedSegments().FindChain(invalid);
    return chain != nullptr ? chain->GetNumberOfTimeSteps() : 0;
  }

  std::unique_ptr<CWorkbook> m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
};

// The expurgated frame spans the selected period, whatever order the
// months are listed in, and flags the unselected months inside it.
TEST_F(AdjustmentMonths, ExpurgatedFrameSpansAndFlagsTheSelection) {
  CYearMonthArray withoutMarch = MonthsFrom(2019, 6, 19);
  withoutMarch.RemoveMonths(Months({{2020, 3}}));
  CYearMonthArray shuffled = MonthsFrom(2020, 1, 12);
  std::reverse(shuffled.m_aMonths.begin(), shuffled.m_aMonths.end());
  std::swap(shuffled.m_aMonths[2], shuffled.m_aMonths[7]);
  const struct {
    const char* m_sName;
    CYearMonthArray m_months;
    const char* m_sStart;
    const char* m_sEnd;
    std::int64_t m_nInvalidHours;
  } cases[] = {
      {"2020", MonthsFrom(2020, 1, 12), "2020-01-01T00:00:00Z", "2021-01-01T00:00:00Z", 0},
      {"2020 unsorted", shuffled, "2020-01-01T00:00:00Z", "2021-01-01T00:00:00Z", 0},
      {"without March 2020", withoutMarch, "2019-06-01T00:00:00Z", "2021-01-01T00:00:00Z", 31 * 24},
      {"two apart", Months({{2021, 2}, {2019, 7}}), "2019-07-01T00:00:00Z", "2021-03-01T00:00:00Z",
       (609 - 31 - 28) * 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sName);
    m_pAdjustment->SetSelectedMonths(c.m_months);
    ASSERT_TRUE(m_pAdjustment->ZKCreateExpurgatedDataset());
    const CDataFrame& frame = *m_pAdjustment->m_pExpurgatedFrame;
    EXPECT_TRUE(date_time_functions::AreEqual(frame.GetStart(), T(c.m_sStart)));
    EXPECT_EQ(frame.GetNumberOfTimeSteps() * kTicksPerHour,
              CDateRange(T(c.m_sStart), T(c.m_sEnd)).GetLengthInTicks());
    for (const char* column : {"WS", "WD", "T"}) {
      EXPECT_EQ(InvalidSteps(column), c.m_nInvalidHours) << column;
    }
    // The target itself is untouched.
    EXPECT_TRUE(m_workbook->GetDataset("A")->m_pDataFrame->FindColumnByID("WS")->GetFlaggedSegments().IsEmpty());
    EXPECT_EQ(m_pAdjustment->m_expurgatedSpeedStats.m_nCount,
              static_cast<std::uint64_t>(frame.GetNumberOfTimeSteps() - c.m_nInvalidHours));
  }
}

// Selecting the same months again keeps the frame; other months drop it.
TEST_F(AdjustmentMonths, OnlyANewSelectionDropsTheFrame) {
  ASSERT_TRUE(m_pAdjustment->SetSelectedMonths(MonthsFrom(2020, 1, 12)));
  ASSERT_TRUE(m_pAdjustment->ZKCreateExpurgatedDataset());
  EXPECT_FALSE(m_pAdjustment->SetSelectedMonths(MonthsFrom(2020, 1, 12)));
  EXPECT_NE(m_pAdjustment->m_pExpurgatedFrame, nullptr);
  EXPECT_TRUE(m_pAdjustment->SetSelectedMonths(MonthsFrom(2020, 2, 12)));
  EXPECT_EQ(m_pAdjustment->m_pExpurgatedFrame, nullptr);
}

// Without months the chain is empty on the frame's grid, nothing can be
// made, and the statistics count no selected data.
TEST_F(AdjustmentMonths, NoMonthsMakeNothing) {
  m_pAdjustment->SetSelectedMonths(CYearMonthArray());
  const CSegmentChain chain = m_pAdjustment->GetSelectedMonthsSegmentChain();
  EXPECT_TRUE(chain.IsEmpty());
  EXPECT_TRUE(chain.HasTimeGrid());
  EXPECT_FALSE(m_pAdjustment->CanCreateExpurgatedDataset());
  EXPECT_FALSE(m_pAdjustment->ZKCreateExpurgatedDataset());
  EXPECT_EQ(m_pAdjustment->m_pExpurgatedFrame, nullptr);
  for (std::size_t group = 0; group < 2; ++group) {
    EXPECT_EQ(m_pAdjustment->GetExpurgatedDatasetStats().GetDataStepsOfSelectedMonths(group), 0);
  }
}

// A selection whose period has no zone of its own against a target in
// UTC+1 stops with the time-zone error, and the frame made before stays
// in place, whole.
TEST_F(AdjustmentMonths, ZoneMismatchLeavesThePreviousFrame) {
  Build("2019-06-01T00:00:00+01:00");
  ASSERT_TRUE(m_pAdjustment->SetSelectedMonths(MonthsFrom(2020, 1, 12)));
  ASSERT_TRUE(m_pAdjustment->ZKCreateExpurgatedDataset());
  const CDataFrame* before = m_pAdjustment->m_pExpurgatedFrame.get();
  const std::int64_t steps = before->GetNumberOfTimeSteps();
  // Every March: a choice without a period of given years.
  m_pAdjustment->m_pPathwayInputs->m_selectedMonths = Months({{-1, 3}});
  EXPECT_THROW(m_pAdjustment->ZKCreateExpurgatedDataset(), std::runtime_error);
  EXPECT_EQ(m_pAdjustment->m_pExpurgatedFrame.get(), before);
  EXPECT_EQ(m_pAdjustment->m_pExpurgatedFrame->GetNumberOfTimeSteps(), steps);
}

}  // namespace
}  // namespace aeolyx_engine_lib
