/*
 * Checks that sizing the flag table again leaves nothing behind from the values written into it
 * before.
 */
#include "engine/analysis/statistics/flag_statistics.h"

#include <gtest/gtest.h>

namespace aeolyx_engine_lib {
namespace {

TEST(FlagStatisticsBase, InitializeGivesAnEmptyTableEachTime) {
  CVizadivaFlagStatisticsBase table;
  table.Initialize(3, 2);
  table.m_aiRowYears[0] = 2020;
  table.m_aiRowMonths[0] = 5;
  table.m_Counts(2, 1) = 7;
  table.m_anFlagTotals[1] = 9;
  table.m_asFlagIDs[0] = "Icing";
  // More rows but no flags: the rows written above must fall back to -1, and both lists per flag
  // must shrink to nothing.
  table.Initialize(12, 0);
  EXPECT_EQ(table.m_aiRowYears, std::vector<std::int64_t>(12, -1));
  EXPECT_EQ(table.m_aiRowMonths, std::vector<std::int64_t>(12, -1));
  EXPECT_EQ(table.m_Counts.GetRowCount(), 12u);
  EXPECT_EQ(table.m_Counts.GetColumnCount(), 0u);
  EXPECT_TRUE(table.m_anFlagTotals.empty());
  EXPECT_TRUE(table.m_asFlagIDs.empty());
  // Growing again from no flags must give fresh entries.
  table.Initialize(1, 2);
  EXPECT_EQ(table.m_Counts(0, 1), 0);
  EXPECT_EQ(table.m_asFlagIDs, (std::vector<std::string>{"", ""}));
  EXPECT_FALSE(table.m_bMonthsOfYear);
}

}  // namespace
}  // namespace aeolyx_engine_lib
