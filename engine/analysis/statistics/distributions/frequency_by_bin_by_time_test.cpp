/*
 * Checks the month and hour distributions on synthetic speeds whose bin reveals the time they came
 * from, so a value assigned to the wrong part shows up as a count in the wrong bin. Both tests
 * compare the parts' edges, totals and percentages with those of the whole. A further test covers
 * a column without values and a key that finds no column.
 */
#include "engine/analysis/statistics/distributions/frequency_by_bin_by_time.h"

#include <gtest/gtest.h>

#include <numeric>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::SetGrid;

std::uint64_t Total(const CVizadivaFrequencyByBin& unit) {
  return std::accumulate(unit.m_anCounts.begin(), unit.m_anCounts.end(), std::uint64_t{0});
}

// Edges on whole numbers from 0 make a bin's index the integer part of the speed: 7.5 is counted
// in bin 7. The checks on single bins rely on this.
CBinSettings UnitBinsFromZero() {
  CBinSettings bins;
  bins.m_fBinWidth.SetValue(1.0f);
  bins.m_fBinStart.SetValue(0.0f);
  return bins;
}

// Daily speeds of January to March 2020 (a leap year): month m (0 January)
// reads 4m + 0.5 to 4m + 3.5, so each month fills four bins of its own.
class FrequencyByBinAndMonth : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataset& dataset = testing::AddDataset(m_workbook, "Mast", nullptr, 0);
    // The 91 daily steps are the 31, 29 and 31 days of the three months.
    SetGrid(*dataset.m_pDataFrame, "2020-01-01T00:00:00Z", kMicrosecondsPerDay, 91);
    m_pSpeed = &AddColumn(*dataset.m_pDataFrame, "WS", 3, 1, 80.0f);
    std::vector<float>& values = m_pSpeed->GetValuesForWriting(TestWriteKey());
    for (std::size_t day = 0; day < values.size(); ++day) {
      // Days 0 to 30 are January, 31 to 59 February and the rest March. Day 31 reads 4 * 1 + 31 %
      // 4 + 0.5 = 7.5, which lies in February's bins 4 to 7.
      const int month = day < 31 ? 0 : day < 60 ? 1 : 2;
      values[day] = 4.0f * static_cast<float>(month) + static_cast<float>(day % 4) + 0.5f;
    }
    m_settings.m_kValueColumn = m_pSpeed->GetTriKey();
    m_settings.m_BinSettings = UnitBinsFromZero();
    m_settings.m_FilterCriteria = CFilterCriteria(m_workbook);
  }

  CWorkbook m_workbook;
  CDataColumn* m_pSpeed = nullptr;
  CVizadivaSettings m_settings;
};

TEST_F(FrequencyByBinAndMonth, MonthsOnTheBinsOfAllMonths) {
  // A filter of February alone still gives every month its own part.
  m_settings.m_FilterCriteria.GetTimeCriterionForChange().SetMonth(2);
  CVizadivaFrequencyByBinAndMonth unit;
  unit.Generate(m_workbook, m_settings);

  const CVizadivaFrequencyByBin& all = unit.m_aMonths[12];
  // The highest speed is 4 * 2 + 3.5 = 11.5, so unit bins from 0 end at 12.
  ASSERT_EQ(all.GetNumberOfBins(), 12u);
  EXPECT_EQ(Total(all), 91u);
  EXPECT_GT(all.m_Weibull.m_fA, 0.0f);  // the whole is fitted

  const std::uint64_t days[] = {31, 29, 31};
  for (std::size_t month = 0; month < 12; ++month) {
    SCOPED_TRACE(month);
    const CVizadivaFrequencyByBin& part = unit.m_aMonths[month];
    EXPECT_EQ(part.m_afEdges, all.m_afEdges);
    EXPECT_EQ(part.m_Weibull.m_fA, 0.0f);  // the parts are not
    // April to December have no days in the data; their parts still get the edges, with counts of
    // zero.
    const std::uint64_t expected = month < 3 ? days[month] : 0;
    EXPECT_EQ(Total(part), expected);
    for (std::size_t bin = 0; bin < part.GetNumberOfBins(); ++bin) {
      // Dividing the bin by 4 gives the month that owns it: bins 4 to 7 belong to index 1. From
      // April on no bin matches, so every bin must be empty.
      if (bin / 4 != month) {
        EXPECT_EQ(part.m_anCounts[bin], 0u) << bin;
      }
    }
    // January's 31 of 91 days are about 34.07 percent, February's 29 about 31.87.
    EXPECT_FLOAT_EQ(unit.GetPercentOfDataInMonth(month), 100.0f * static_cast<float>(expected) / 91.0f);
  }
  float sum = 0.0f;
  for (std::size_t month = 0; month < 12; ++month) {
    sum += unit.GetPercentOfDataInMonth(month);
  }
  EXPECT_FLOAT_EQ(sum, 100.0f);
  // Past December, the whole itself included, reads 0.
  EXPECT_EQ(unit.GetPercentOfDataInMonth(12), 0.0f);
  EXPECT_EQ(unit.GetPercentOfDataInMonth(1000), 0.0f);
}

TEST_F(FrequencyByBinAndMonth, WithoutDataOrColumnEveryPercentIsZero) {
  // With every value missing the whole counts nothing, which takes the zero-total branch of the
  // percentage.
  m_pSpeed->GetValuesForWriting(TestWriteKey()).assign(91, MissingValue);
  CVizadivaFrequencyByBinAndMonth unit;
  unit.Generate(m_workbook, m_settings);
  for (std::size_t month = 0; month < 12; ++month) {
    EXPECT_EQ(unit.GetPercentOfDataInMonth(month), 0.0f) << month;
  }

  // A key that finds no column leaves what was there.
  CVizadivaFrequencyByBinAndMonth kept;
  // The planted count of 7 is a marker: it survives only if Generate writes to neither the whole
  // nor this part.
  kept.m_aMonths[0].m_anCounts = {7};
  m_settings.m_kValueColumn = TriKey("Mast", "", "Nothing");
  kept.Generate(m_workbook, m_settings);
  EXPECT_EQ(kept.m_aMonths[0].m_anCounts, std::vector<std::uint64_t>{7});
}

// Two days of ten-minute speeds that read their hour plus 0.5.
TEST(FrequencyByBinAndHourOfDay, HoursOnTheBinsOfAllHours) {
  CWorkbook workbook;
  // Two days of 144 ten-minute steps make 288.
  CDataFrame& frame = *testing::AddDataset(workbook, "Mast", "2020-03-01T00:00:00Z", 288).m_pDataFrame;
  CDataColumn& speed = AddColumn(frame, "WS", 3, 1, 80.0f);
  std::vector<float>& values = speed.GetValuesForWriting(TestWriteKey());
  for (std::size_t step = 0; step < values.size(); ++step) {
    // Six steps make an hour. Step 150 is hour 25 from the start, hour 1 of the second day, and
    // reads 1.5.
    values[step] = static_cast<float>(step / 6 % 24) + 0.5f;
  }
  // Hour 23 of the second day has no speeds.
  std::fill(values.end() - 6, values.end(), MissingValue);
  CVizadivaSettings settings;
  settings.m_kValueColumn = speed.GetTriKey();
  settings.m_BinSettings = UnitBinsFromZero();
  settings.m_FilterCriteria = CFilterCriteria(workbook);

  CVizadivaFrequencyByBinAndHourOfDay unit;
  ASSERT_EQ(unit.m_aHourOfDay.size(), 24u);
  unit.Generate(workbook, settings);
  // The loop below uses the hour as a bin index, so fewer than 24 bins would make it read past the
  // counts. The total is 288 steps less the six missing ones.
  ASSERT_GE(unit.m_AllHours.GetNumberOfBins(), 24u);
  EXPECT_EQ(Total(unit.m_AllHours), 282u);
  for (std::size_t hour = 0; hour < 24; ++hour) {
    SCOPED_TRACE(hour);
    const CVizadivaFrequencyByBin& part = unit.m_aHourOfDay[hour];
    EXPECT_EQ(part.m_afEdges, unit.m_AllHours.m_afEdges);
    // An hour has six steps on each of two days; hour 23 keeps just those of the first day.
    const std::uint64_t expected = hour == 23 ? 6 : 12;
    // This check and the next together show that the hour's values all lie in one bin, with none
    // elsewhere.
    EXPECT_EQ(part.m_anCounts[hour], expected);
    EXPECT_EQ(Total(part), expected);
    EXPECT_FLOAT_EQ(unit.GetPercentOfDataInHour(hour), 100.0f * static_cast<float>(expected) / 282.0f);
  }
  EXPECT_EQ(unit.GetPercentOfDataInHour(24), 0.0f);

  // Copies carry every hour.
  const CVizadivaFrequencyByBinAndHourOfDay copy(unit);
  EXPECT_EQ(copy.m_aHourOfDay[5].m_anCounts, unit.m_aHourOfDay[5].m_anCounts);
  EXPECT_FLOAT_EQ(copy.GetPercentOfDataInHour(23), unit.GetPercentOfDataInHour(23));
}

}  // namespace
}  // namespace aeolyx_engine_lib
