#include "engine/analysis/statistics/time/hour_of_year_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/analysis/statistics/time/day_hour_index.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {
namespace {

using testing::T;

constexpr std::int64_t kHourOfYearHour = kMicrosecondsPerHour;

// One hourly year: one step in every cell, so a window that stops after
// offset position i holds i + 1 steps.
class HourOfYearWindow : public ::testing::Test {
 protected:
  CTimeContext m_grid{T("2021-01-01T00:00:00Z"), kHourOfYearHour};
  CDayHourIndex m_index{CSegmentChain(m_grid, CSegment(0, 8759))};
};

TEST_F(HourOfYearWindow, GrowsByPairsUntilEnoughSteps) {
  struct SCase {
    std::int32_t m_iMinimum;
    std::int64_t m_iSteps;  // the first even position of at least 44 that gathers the minimum, plus 1
  };
  const SCase cases[] = {{1, 45}, {45, 45}, {46, 47}, {47, 47}, {1100, 1101}, {6205, 6205}};
  for (const SCase& c : cases) {
    CSegmentChain chain(m_grid, CSegment(0, 3));
    EXPECT_EQ(GetHourOfYearWindowChain(0, 1, c.m_iMinimum, m_index, chain), 1) << c.m_iMinimum;
    EXPECT_EQ(chain.GetNumberOfTimeSteps(), c.m_iSteps) << c.m_iMinimum;
    EXPECT_TRUE(chain.GetReferenceDate() == m_grid.GetReferenceDate());
  }
  EXPECT_EQ(m_index.m_iTotal, 8760);
}

// Around 1 January 00:00 the window takes 31 December 23:00 and the last
// seven days of December.
TEST_F(HourOfYearWindow, WrapsRoundTheYear) {
  CSegmentChain chain(m_grid);
  ASSERT_EQ(GetHourOfYearWindowChain(0, 1, 45, m_index, chain), 1);
  EXPECT_TRUE(chain.ContainsTimeStep(8759));         // 31 December 23:00
  EXPECT_TRUE(chain.ContainsTimeStep(358 * 24));     // 25 December 00:00
  EXPECT_TRUE(chain.ContainsTimeStep(358 * 24 - 1));  // 24 December 23:00
  EXPECT_TRUE(chain.ContainsTimeStep(7 * 24 + 1));   // 8 January 01:00
  EXPECT_FALSE(chain.ContainsTimeStep(8 * 24));      // 9 January
  const std::vector<std::int64_t> steps = chain.GetTimeStepIndices();
  EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
}

// More than the whole table holds, or than the offsets reach: every step.
TEST_F(HourOfYearWindow, TakesTheWholeTableWhenTheWindowNeverSuffices) {
  CSegmentChain chain(m_grid);
  EXPECT_EQ(GetHourOfYearWindowChain(12, 100, 8761, m_index, chain), 0);
  EXPECT_EQ(chain.GetNumberOfTimeSteps(), 8760);
  // 6,205 offsets reach 6,205 cells only.
  EXPECT_EQ(GetHourOfYearWindowChain(12, 100, 6206, m_index, chain), 0);
  EXPECT_EQ(chain.GetNumberOfTimeSteps(), 8760);

  // A short series: 49 steps and a minimum of 50 give all 49 for any cell.
  CDayHourIndex shortIndex(CSegmentChain(m_grid, CSegment(100, 148)));
  for (const std::int32_t day : {1, 5, 365}) {
    EXPECT_EQ(GetHourOfYearWindowChain(3, day, 50, shortIndex, chain), 0);
    EXPECT_EQ(chain.GetSegments(), std::vector<CSegment>{CSegment(100, 148)});
  }
}

// Three weeks of ten-minute steps fill few cells: a window found from the
// filled cells alone is the one the walk of the whole search order finds,
// for targets inside, beside and far from the record.
TEST(HourOfYearWindowOfAShortRecord, EqualsTheWalkOfTheSearchOrder) {
  const CTimeContext grid{T("2021-03-01T00:00:00Z"), kMicrosecondsPerHour / 6};
  CSegmentChain chain(grid, CSegment(0, 1000));
  ASSERT_TRUE(chain.AppendSegment(CSegment(1500, 3023)));
  CDayHourIndex filled(chain);
  CSegmentChain window(grid);
  GetHourOfYearWindowChain(0, 1, 1, filled, window);
  ASSERT_FALSE(filled.m_aiPositionOfOffset.empty());
  ASSERT_LT(filled.m_aiFilledCells.size(), 8760U);
  CDayHourIndex walked = filled;
  walked.m_aiPositionOfOffset.clear();
  CSegmentChain expected(grid);
  for (const std::int32_t minimum : {1, 50, 144, 600, 2500, 2524, 2525}) {
    for (const std::int32_t day : {1, 60, 66, 75, 81, 200, 365}) {
      for (const std::int32_t hour : {0, 7, 23}) {
        const std::int32_t reached = GetHourOfYearWindowChain(hour, day, minimum, filled, window);
        EXPECT_EQ(reached, GetHourOfYearWindowChain(hour, day, minimum, walked, expected))
            << minimum << " " << day << " " << hour;
        EXPECT_EQ(window.GetSegments(), expected.GetSegments()) << minimum << " " << day << " " << hour;
      }
    }
  }
}

// The value form: a minimum of 50 values, tested only after a position
// whose cell held values.
class SeasonalityWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFrame = testing::AddDataset(m_workbook, "Mast", nullptr, 0).m_pDataFrame.get();
    testing::SetGrid(*m_pFrame, "2021-01-01T00:00:00Z", kHourOfYearHour, 8760);
    m_pColumn = &testing::AddColumn(*m_pFrame, "WS80", 3, 1, 80.0f);
    std::vector<float>& values = m_pColumn->GetValuesForWriting(TestWriteKey());
    std::iota(values.begin(), values.end(), 0.0f);  // each value its own cell
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CDataColumn* m_pColumn = nullptr;
};

TEST_F(SeasonalityWindow, GathersFiftyValuesSorted) {
  const CDayHourValueIndex index(*m_pColumn, CFilterCriteria(*m_pFrame));
  const std::vector<float> sample = GetSeasonalityWindowSample(0, 1, index);
  ASSERT_EQ(sample.size(), 51u);  // positions 0 to 50
  EXPECT_TRUE(std::is_sorted(sample.begin(), sample.end()));
  EXPECT_EQ(sample.front(), 0.0f);
  EXPECT_EQ(sample.back(), 8759.0f);
}

TEST_F(SeasonalityWindow, AnEmptyCellPostponesTheTest) {
  // Position 50 is the offset -193: cell 8567 around 1 January 00:00.
  m_pColumn->GetValuesForWriting(TestWriteKey())[8567] = MissingValue;
  const CDayHourValueIndex index(*m_pColumn, CFilterCriteria(*m_pFrame));
  EXPECT_EQ(GetSeasonalityWindowSample(0, 1, index).size(), 52u);
}

TEST_F(SeasonalityWindow, FewerThanFiftyValuesGiveThemAll) {
  testing::SetGrid(*m_pFrame, "2021-01-01T00:00:00Z", kHourOfYearHour, 49);
  m_pColumn->GetValuesForWriting(TestWriteKey()).resize(49);
  const CDayHourValueIndex index(*m_pColumn, CFilterCriteria(*m_pFrame));
  const std::vector<float> sample = GetSeasonalityWindowSample(0, 200, index);
  EXPECT_EQ(sample, index.m_afAllValues);
  EXPECT_EQ(sample.size(), 49u);
}

// Every day of every hour in turn, the window moved by a day, against the
// window gathered afresh: three hourly years whose values repeat (ties
// across cells), hold -0 beside 0, and miss every February and a spring of
// one year, so that the windows around the gaps end at other positions
// and others hold all the values of a wide search.
TEST(SeasonalityWindowSlider, MovedWindowsEqualGatheredOnes) {
  CWorkbook workbook;
  CDataFrame& frame = *testing::AddDataset(workbook, "Mast", nullptr, 0).m_pDataFrame;
  testing::SetGrid(frame, "2021-01-01T00:00:00Z", kHourOfYearHour, 3 * 8760);
  CDataColumn& column = testing::AddColumn(frame, "WS80", 3, 1, 80.0f);
  std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
  for (std::size_t k = 0; k < values.size(); ++k) {
    const std::size_t day = k / 24 % 365;
    values[k] = std::round(40.0f * (1.0f + std::sin(0.7f * static_cast<float>(k)))) / 4.0f;
    if (values[k] == 0.0f && k % 2 == 0) {
      values[k] = -0.0f;
    }
    if ((day >= 31 && day < 59) || (k / 24 >= 400 && k / 24 < 480)) {
      values[k] = MissingValue;
    }
  }
  const CDayHourValueIndex index(column, CFilterCriteria(frame));
  ASSERT_TRUE(std::none_of(index.m_afAllValues.begin(), index.m_afAllValues.end(),
                           [](float v) { return v == 0.0f && std::signbit(v); }));
  std::size_t smallest = index.m_afAllValues.size();
  std::size_t largest = 0;
  for (std::int32_t hour = 0; hour < 24; ++hour) {
    CSeasonalityWindowSlider slider(index);
    for (std::int32_t day = 1; day <= 365; ++day) {
      const std::vector<float>& moved = slider.GetSample(hour, day);
      ASSERT_EQ(moved, GetSeasonalityWindowSample(hour, day, index)) << hour << " " << day;
      smallest = std::min(smallest, moved.size());
      largest = std::max(largest, moved.size());
    }
  }
  EXPECT_GE(smallest, 50u);
  // Positions 0 to 44 hold 135 values of three years: inside February the
  // windows reach further.
  EXPECT_GT(largest, 135u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
