// Monthly means with their 12-month rolling means, by datasets and by keys.
#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/foundation/dates/months.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int64_t kHourTicks = kMicrosecondsPerHour;
constexpr int kMonths = 20;  // November 2019 to June 2021

// Hourly speeds equal to the month's index + 1, with no data from May to
// November 2020 (month indices 6 to 12).
class MonthlyMeansCaboodle : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<float> values;
    for (int i = 0; i < kMonths; ++i) {
      // Month index 0 is November, the zero-based month 10 of 2019. Index 2 gives 12 / 12 = 1 and
      // 12 % 12 + 1 = 1, so January 2020.
      const int year = 2019 + (10 + i) / 12;
      const int month = (10 + i) % 12 + 1;
      // True month lengths keep the blocks of values aligned with the calendar; February 2020
      // takes 29 * 24 = 696 hours. With blocks of a fixed length the values would drift into
      // neighbouring months and the expected means would no longer be exact.
      const int hours = date_time_functions::GetDaysInMonth(year, month) * 24;
      values.insert(values.end(), static_cast<std::size_t>(hours),
                    i >= 6 && i <= 12 ? MissingValue : static_cast<float>(i + 1));
    }
    CDataFrame& frame = *testing::AddDataset(m_workbook, "Mast", nullptr, 0).m_pDataFrame;
    // The grid takes its number of steps from the values, as the next line replaces the column's
    // whole vector with them.
    testing::SetGrid(frame, "2019-11-01T00:00:00Z", kHourTicks, values.size());
    testing::AddColumn(frame, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = values;
    // Gets no values of its own here; it gives the key test a second column type beside the speed.
    testing::AddColumn(frame, "T", 6, 1, 2.0f);
    m_filter = CFilterCriteria(m_workbook);
  }

  CWorkbook m_workbook;
  CFilterCriteria m_filter;
};

TEST_F(MonthlyMeansCaboodle, RollingMeansAcrossAGap) {
  CVizadivaMonthlyMeansCaboodle caboodle;
  const std::int32_t speed = 3;
  ASSERT_TRUE(caboodle.GenerateVizadivasForDatasets(m_workbook, {"Mast"}, m_filter, &speed, false, 0, 80.0f));
  ASSERT_EQ(caboodle.m_aVizadivas.size(), 1u);
  const CVizadivaPeriodStatsMonthly& unit = caboodle.m_aVizadivas[0].m_Unit;
  // The months without data have a period too, so at this point a month's index equals its place
  // in the list.
  ASSERT_EQ(unit.m_Periods.size(), static_cast<std::size_t>(kMonths));
  const std::vector<float> rolling = unit.GetRollingMeans();
  // Six covered months are needed among the twelve ending at a month.
  const struct {
    int m_iMonth;
    float m_fMean;
  } expected[] = {{4, MissingValue}, {5, 3.5f},          {11, 3.5f},         {12, MissingValue},
                  {17, MissingValue}, {18, 16.5f}, {19, 17.0f}};
  // At index 5 the values 1 to 6 average 3.5, and at 11 the same six are still in the window. At
  // 12 the window starts at index 1 and holds five covered months, too few. At 18 the values 14 to
  // 19 give 16.5, and at 19 the values 14 to 20 give 17.
  for (const auto& e : expected) {
    EXPECT_NEAR(rolling[static_cast<std::size_t>(e.m_iMonth)], e.m_fMean, 1e-4f) << e.m_iMonth;
  }
  // Month indices from November 2019.
  EXPECT_EQ(caboodle.GetYear(0), 2019);
  EXPECT_EQ(caboodle.GetMonth(0), 11);
  EXPECT_EQ(caboodle.GetYear(2), 2020);
  EXPECT_EQ(caboodle.GetMonth(2), 1);
  EXPECT_EQ(caboodle.GetYear(14), 2021);
  EXPECT_EQ(caboodle.GetMonth(14), 1);
  // Before the start: December 2018.
  EXPECT_EQ(caboodle.GetYear(-11), 2018);
  EXPECT_EQ(caboodle.GetMonth(-11), 12);
  EXPECT_EQ(caboodle.GetPeriodIndex(0, 14), 14);
  EXPECT_EQ(caboodle.GetPeriodIndex(0, -1), -1);  // before the first period
  EXPECT_EQ(caboodle.GetPeriodIndex(1, 0), -1);   // no such record
  EXPECT_FLOAT_EQ(caboodle.m_fMinDataCoverage, 80.0f);
  // A record without one of its months: that month has none, the later
  // ones keep theirs.
  auto& periods = caboodle.m_aVizadivas[0].m_Unit.m_Periods;
  // Works through a reference, so the record itself shrinks to 19 periods and those after February
  // 2020 move down one place. Index 2 is still found directly, while 14 and 19 depend on the
  // search.
  periods.erase(periods.begin() + 3);
  EXPECT_EQ(caboodle.GetPeriodIndex(0, 3), -1);
  EXPECT_EQ(caboodle.GetPeriodIndex(0, 2), 2);
  EXPECT_EQ(caboodle.GetPeriodIndex(0, 14), 13);
  EXPECT_EQ(caboodle.GetPeriodIndex(0, kMonths - 1), kMonths - 2);
  // July 2021 lies in the year of the last period, so the comparison of years does not reject it
  // and the search has to fail.
  EXPECT_EQ(caboodle.GetPeriodIndex(0, kMonths), -1);  // past the last
}

TEST_F(MonthlyMeansCaboodle, KeysInDatasetOrderOfFirstAppearance) {
  CDataFrame& other = *testing::AddDataset(m_workbook, "Lidar", "2020-01-01T00:00:00Z", 144).m_pDataFrame;
  testing::AddColumn(other, "WS", 3, 1, 100.0f);
  CVizadivaMonthlyMeansCaboodle caboodle;
  // The third key names a column that the dataset lacks. It is skipped without failing the call,
  // which leaves two results, and it does not disturb the common type checked below.
  ASSERT_TRUE(caboodle.GenerateVizadivas(
      m_workbook, {TriKey("Lidar", "", "WS"), TriKey("Mast", "", "WS"), TriKey("Lidar", "", "None")}, m_filter, 0,
      80.0f));
  ASSERT_EQ(caboodle.m_aVizadivas.size(), 2u);
  EXPECT_NE(caboodle.m_aVizadivas[0].m_sLabel.find("WS"), std::string::npos);
  EXPECT_EQ(caboodle.m_eColumnType, 3);
  // Runs on the same object, so the type left by the first call has to be replaced.
  ASSERT_TRUE(caboodle.GenerateVizadivas(m_workbook, {TriKey("Mast", "", "WS"), TriKey("Mast", "", "T")}, m_filter,
                                         0, 80.0f));
  EXPECT_EQ(caboodle.m_eColumnType, 0);  // mixed types
  // Returns early for lack of keys, but after the clearing, so the results of the call before must
  // be gone as well.
  EXPECT_FALSE(caboodle.GenerateVizadivas(m_workbook, {}, m_filter, 0, 80.0f));
  EXPECT_TRUE(caboodle.m_aVizadivas.empty());
}

TEST_F(MonthlyMeansCaboodle, ACancelledRunKeepsNothing) {
  CVizadivaMonthlyMeansCaboodle caboodle;
  const auto receiver = std::make_shared<callbacks::CQuietReceiver>();
  caboodle.SetCallbackReceiver(receiver);
  // Requested before the run starts: the column is still selected, but ComputeRecords skips its
  // loop and its final check returns false.
  receiver->RequestCancel();
  const std::int32_t speed = 3;
  EXPECT_FALSE(caboodle.GenerateVizadivasForDatasets(m_workbook, {"Mast"}, m_filter, &speed, false, 0, 80.0f));
  EXPECT_TRUE(caboodle.m_aVizadivas.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
