#include "engine/analysis/statistics/longterm/vizadiva_typicality.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

constexpr std::int64_t kFirstYear = 2019;

std::int64_t DaysInMonth(std::int64_t year, std::int64_t month) {
  static constexpr std::int64_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 1 && year % 4 == 0 ? 29 : kDays[month];
}

// Daily means of 2019 to 2021 whose monthly means follow a seasonal cycle.
// The speeds of 2021 jump up and down by 0.5 from month to month, those of
// 2019 and 2020 do not; the temperatures of 2019 jump by 1, those of 2020
// and 2021 do not. Against the whole period 2019 is the more typical year
// for the speed and 2021 for the temperature.
class Typicality : public ::testing::Test {
 protected:
  Typicality() {
    testing::SetGrid(m_frame, "2019-01-01T00:00", kMicrosecondsPerDay, 365 + 366 + 365);
    std::vector<float>& speeds = AddColumn(m_frame, "WS", 3, 1).GetValuesForWriting(TestWriteKey());
    std::vector<float>& temperatures = AddColumn(m_frame, "T", 6, 1).GetValuesForWriting(TestWriteKey());
    std::size_t step = 0;
    for (std::int64_t year = kFirstYear; year < kFirstYear + 3; ++year) {
      for (std::int64_t month = 0; month < 12; ++month) {
        const float jump = month % 2 == 1 ? 1.0f : -1.0f;
        for (std::int64_t day = 0; day < DaysInMonth(year, month); ++day, ++step) {
          speeds[step] = 5.0f + 0.1f * static_cast<float>(month) + (year == 2021 ? 0.5f * jump : 0.0f);
          temperatures[step] = 10.0f + static_cast<float>(month) + (year == 2019 ? jump : 0.0f);
        }
      }
    }
  }

  // The test over the filter against the reference of the same filter.
  CVizadivaTypicalityTest Run(const CFilterCriteria& filter, const std::vector<std::string>& ids) {
    CVizadivaTypicality reference;
    EXPECT_TRUE(reference.Calculate(m_frame, filter, ids));
    CVizadivaTypicalityTest test;
    EXPECT_TRUE(test.Calculate(m_frame, filter, ids, reference));
    return test;
  }

  static std::vector<std::int64_t> Years(const CVizadivaTypicalityTest& test) {
    std::vector<std::int64_t> years;
    for (const auto& year : test.m_aYears) {
      years.push_back(year.first);
    }
    return years;
  }

  // The ranks of S1, S2 and M of each year in the group.
  static std::vector<std::vector<std::int64_t>> Ranks(const CVizadivaTypicalityTest& test, std::size_t group) {
    std::vector<std::vector<std::int64_t>> ranks;
    for (const auto& year : test.m_aYears) {
      const CVizadivaTypicality::SDifference& d = year.second.m_aDifferences.at(group);
      ranks.push_back({d.m_iRankOfSumOfAbsoluteDifferences, d.m_iRankOfSumOfSquaredDifferences,
                       d.m_iRankOfLargestMonthToMonthChange});
    }
    return ranks;
  }

  CDataFrame m_frame;
};

TEST_F(Typicality, LeapYearsLeftOutAndGroupsRankedOnTheirOwn) {
  const CVizadivaTypicalityTest speed = Run(CFilterCriteria(m_frame), {"WS"});
  EXPECT_EQ(Years(speed), (std::vector<std::int64_t>{2019, 2021}));
  EXPECT_EQ(Ranks(speed, 0), (std::vector<std::vector<std::int64_t>>{{0, 0, 0}, {1, 1, 1}}));
  EXPECT_EQ(speed.GetMostTypicalYear(), 2019);
  EXPECT_EQ(speed.GetLeastTypicalYear(), 2021);
  // 2019 differs from the whole period by a third of each jump of 2021
  // (a little less in February, which 2020 lengthens), 2021 by two thirds.
  const CVizadivaTypicality::SDifference& d2019 = speed.m_aYears[0].second.m_aDifferences[0];
  EXPECT_NEAR(d2019.m_fLargestMonthToMonthChange, 1.0f / 3.0f, 1e-5f);
  EXPECT_NEAR(d2019.m_fSumOfAbsoluteDifferences, 11.0f * 0.5f / 3.0f + 0.5f * 28.0f / 85.0f, 1e-5f);

  // Speed and temperature each ranked on their own: each year is first
  // once, so the scores tie and the earlier year is both.
  const CVizadivaTypicalityTest both = Run(CFilterCriteria(m_frame), {"WS", "T"});
  ASSERT_EQ(both.m_aYears.size(), 2u);
  EXPECT_EQ(both.m_aYears[0].second.m_aDifferences[1].m_key, (STypeSubtypeKey{6, 1}));
  EXPECT_EQ(Ranks(both, 0), (std::vector<std::vector<std::int64_t>>{{0, 0, 0}, {1, 1, 1}}));
  EXPECT_EQ(Ranks(both, 1), (std::vector<std::vector<std::int64_t>>{{1, 1, 1}, {0, 0, 0}}));
  EXPECT_EQ(both.GetMostTypicalYear(), 2019);
  EXPECT_EQ(both.GetLeastTypicalYear(), 2019);
}

// A month without data counts as the missing value, so its year ranks last.
TEST_F(Typicality, AMonthWithoutDataRanksItsYearLast) {
  std::vector<float>& speeds = m_frame.GetColumnSlotsForWriting(TestWriteKey())[0]->GetValuesForWriting(TestWriteKey());
  std::fill(speeds.begin() + 59, speeds.begin() + 59 + 31, MissingValue);  // March 2019
  const CVizadivaTypicalityTest test = Run(CFilterCriteria(m_frame), {"WS"});
  EXPECT_EQ(Ranks(test, 0), (std::vector<std::vector<std::int64_t>>{{1, 1, 1}, {0, 0, 0}}));
  EXPECT_EQ(test.GetMostTypicalYear(), 2021);
  EXPECT_EQ(test.GetLeastTypicalYear(), 2019);
}

// A period within one leap year keeps that year; a frame without steps has
// no year at all.
TEST_F(Typicality, OneYearOrNone) {
  CFilterCriteria leap(m_frame);
  leap.GetTimeCriterionForChange().RestrictToDateRange(
      CDateRange(testing::T("2020-01-01T00:00"), testing::T("2021-01-01T00:00")));
  const CVizadivaTypicalityTest one = Run(leap, {"WS", "T"});
  EXPECT_EQ(Years(one), (std::vector<std::int64_t>{2020}));
  EXPECT_EQ(one.GetMostTypicalYear(), 2020);
  EXPECT_EQ(one.GetLeastTypicalYear(), 2020);

  CDataFrame empty;
  testing::SetGrid(empty, "2019-01-01T00:00", kMicrosecondsPerDay, 0);
  AddColumn(empty, "WS", 3, 1);
  CVizadivaTypicality reference;
  ASSERT_TRUE(reference.Calculate(empty, CFilterCriteria(empty), {"WS"}));
  CVizadivaTypicalityTest none;
  EXPECT_TRUE(none.Calculate(empty, CFilterCriteria(empty), {"WS"}, reference));
  EXPECT_TRUE(none.m_aYears.empty());
  EXPECT_EQ(none.GetMostTypicalYear(), -1);
  EXPECT_EQ(none.GetLeastTypicalYear(), -1);
}

TEST_F(Typicality, ColumnsThatDoNotMatch) {
  const CFilterCriteria all(m_frame);
  CVizadivaTypicality speed;
  EXPECT_FALSE(speed.Calculate(m_frame, all, {}));
  // A column the frame lacks is left out.
  ASSERT_TRUE(speed.Calculate(m_frame, all, {"WS", "Nope"}));
  EXPECT_EQ(speed.GetColumnIds(), (std::vector<std::string>{"WS"}));
  CVizadivaTypicality both;
  ASSERT_TRUE(both.Calculate(m_frame, all, {"T", "WS"}));
  EXPECT_FALSE(speed.CompareWith(both));
  EXPECT_TRUE(speed.m_aDifferences.empty());
  ASSERT_TRUE(speed.CompareWith(speed));
  EXPECT_EQ(speed.m_aDifferences[0].m_fSumOfSquaredDifferences, 0.0f);
  CVizadivaTypicalityTest test;
  EXPECT_FALSE(test.Calculate(m_frame, all, {}, both));
}

}  // namespace
}  // namespace aeolyx_engine_lib
