/*
 * Runs the month-by-month column table over a 33-day daily record and checks the order of its
 * columns, their monthly counts and means, their colors and their decimals. The fixture builds a
 * new workbook and settings for each test, and each test generates its own unit from them. The
 * second test relies on a successful run coming first, since it checks what a failed run leaves
 * behind.
 */
#include "engine/analysis/statistics/periods/statistics_by_data_column_and_month.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/base/no_decimals_test_preferences.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// Daily steps from 30 January to 2 March 2020, the columns added out of
// the table's order.
class StatisticsByDataColumnAndMonth : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataFrame& frame = *testing::AddDataset(m_workbook, "Mast", nullptr, 0).m_pDataFrame;
    // The 33 days put 2 steps in January, 29 in the leap-year February and 2 in March, which are
    // the counts expected below.
    testing::SetGrid(frame, "2020-01-30T00:00:00Z", kMicrosecondsPerDay, 33);
    AddColumn(frame, "BATT", 16, 1, 1.0f).GetValuesForWriting(TestWriteKey()).assign(33, 150.0f);
    AddColumn(frame, "WD", 5, 1, 78.0f);
    AddColumn(frame, "WS80", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()).assign(33, 5.0f);
    AddColumn(frame, "WSSD", 3, 2, 80.0f);
    AddColumn(frame, "WS60", 3, 1, 60.0f);
    AddColumn(frame, "T", 6, 1, 2.0f);
    m_settings.m_idDataset = "Mast";
    m_settings.m_FilterCriteria = CFilterCriteria(frame);
  }

  testing::CNoDecimalsPreferences m_preferences;
  CWorkbook m_workbook;
  CVizadivaSettings m_settings;
};

TEST_F(StatisticsByDataColumnAndMonth, ColumnsInTableOrderByMonth) {
  // A month already chosen in the filter is replaced by each month.
  m_settings.m_FilterCriteria.GetTimeCriterionForChange().SetMonth(5);
  CVizadivaStatisticsByDataColumnAndMonth unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  std::vector<std::string> labels;
  for (const auto& entry : unit.m_aColumnStats) {
    labels.push_back(entry.m_sLabel);
  }
  // Mean speeds lead, the higher sensor first, and the speed's standard deviation follows both of
  // them although it was added before WS60.
  EXPECT_EQ(labels, (std::vector<std::string>{"WS80", "WS60", "WSSD", "WD", "T", "BATT"}));

  const auto& speed = unit.m_aColumnStats[0];
  EXPECT_EQ(speed.m_aMonthlyStats[0].m_nCount, 2u);
  EXPECT_EQ(speed.m_aMonthlyStats[1].m_nCount, 29u);
  EXPECT_EQ(speed.m_aMonthlyStats[2].m_nCount, 2u);
  // April lies after the record's end, yet it still has an entry, with a count of 0.
  EXPECT_EQ(speed.m_aMonthlyStats[3].m_nCount, 0u);
  EXPECT_FLOAT_EQ(speed.m_aMonthlyStats[1].m_fMean, 5.0f);
  EXPECT_EQ(speed.m_OverallStats.m_nCount, 0u);  // the filter's own May
  EXPECT_NE(speed.m_iColor, 0xFFFFFF);
  EXPECT_EQ(unit.m_aColumnStats[2].m_iColor, 0xFFFFFF);  // a standard deviation
  // Means of 5 show two decimals, means of 150 none.
  EXPECT_EQ(speed.m_iDecimals, 2);
  EXPECT_EQ(unit.m_aColumnStats[5].m_iDecimals, 0);
}

TEST_F(StatisticsByDataColumnAndMonth, WithoutTheDatasetNothingChanges) {
  CVizadivaStatisticsByDataColumnAndMonth unit;
  // This run has to succeed, so that six entries exist for the failed run to leave alone.
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  m_settings.m_idDataset = "Nothing";
  EXPECT_FALSE(unit.Generate(m_workbook, m_settings));
  EXPECT_EQ(unit.m_aColumnStats.size(), 6u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
