/*
 * Checks the table of selected months against statistics put together by hand, without running an
 * adjustment. MakeStats enters each month in the selection, in the month records and in the
 * calendar month totals, because the table draws on all three: shading on the first, the "All
 * Data" row on the second, month rows on the third. Tests then change one of them alone to see
 * which cells react. Texts and colours are asked of the formatter directly; the grid serves to
 * confirm the table's size.
 */
#include "grids/formatters/expurgated_dataset_stats_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/longterm/expurgated_dataset_stats.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaExpurgatedDatasetStats;
using aeolyx_engine_lib::CYearMonth;

using TStats = CVizadivaExpurgatedDatasetStats;

// A selection of whole years 2020 and 2021 plus the months given, with a
// speed group and a temperature group; each selected month holds 4,000
// possible steps, the speed 3,600 of them and the temperature 4,000.
TStats MakeStats(const std::vector<CYearMonth>& extra, std::size_t groups = 2) {
  TStats stats;
  for (std::size_t g = 0; g < groups; ++g) {
    stats.m_aGroups.emplace_back();
    stats.m_aGroups.back().m_sName = g == 0 ? "WS 80m" : "T 2m";
  }
  std::vector<CYearMonth> months;
  // Two whole years make 2 the usual count of each calendar month, the baseline for the shading.
  for (std::int64_t year : {2020, 2021}) {
    for (std::int64_t month = 1; month <= 12; ++month) {
      months.emplace_back(year, month);
    }
  }
  months.insert(months.end(), extra.begin(), extra.end());
  for (const CYearMonth& month : months) {
    stats.m_selection.m_aMonths.push_back(month);
    TStats::SYearMonthStats record;
    record.m_month = month;
    for (std::size_t g = 0; g < groups; ++g) {
      // The speed has 3,600 of 4,000 steps, 90 %, and the temperature all of them, so swapped
      // groups would show in the figures.
      record.m_aGroups.push_back({{}, 4000, g == 0 ? 3600 : 4000});
    }
    stats.m_aSelectedMonths.push_back(record);
    // The month counts from 1 and the array from 0.
    auto& calendar = stats.m_aCalendarMonths[static_cast<std::size_t>(month.m_iMonthOneIndexed - 1)];
    calendar.m_nMonthsSelected += 1;
    calendar.m_nStepsSelected += 4000;
    // Runs again for the same calendar month in the next year; resizing to the same size keeps the
    // steps already added.
    calendar.m_aGroups.resize(groups);
    for (std::size_t g = 0; g < groups; ++g) {
      calendar.m_aGroups[g].m_nDataSteps += g == 0 ? 3600 : 4000;
    }
  }
  return stats;
}

class ExpurgatedDatasetStatsTable : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }

  // Declared before the host, so the preferences are in place when the host is built and outlast
  // it on the way down.
  testing::CInstalledTablePreferences m_preferences;
  testing::CGridHost<CGridFormattedData> m_host{600, 400};
};

TEST_F(ExpurgatedDatasetStatsTable, MonthsAndAllDataOfBothColumns) {
  const TStats stats = MakeStats({});
  CGridFormatterExpurgatedDatasetStats table(stats);
  m_host.Grid().DisplayFormatter(table, false);
  ASSERT_EQ(m_host.Grid().GetNumberOfRows(), 13);
  ASSERT_EQ(m_host.Grid().GetNumberOfColumns(), 5);
  // January occurs twice: 2 * 3,600 = 7,200 of 2 * 4,000 = 8,000 steps, 90.00 %. Over all 24
  // months it is 86,400 of 96,000. The last three cases lie just outside the table, beyond each
  // end of the columns and below the last row, and must be blank.
  const std::vector<testing::SCellCase> cases = {
      {0, 0, "2"},       {1, 0, "7,200"},  {2, 0, "90.00"},  {3, 0, "8,000"}, {4, 0, "100.00"},
      {0, 11, "2"},      {0, 12, "24"},    {1, 12, "86,400"}, {2, 12, "90.00"}, {3, 12, "96,000"},
      {4, 12, "100.00"}, {5, 0, ""},       {0, 13, ""},       {-1, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_EQ(table.GetRowHeadingText(0, 0), QStringLiteral("Jan"));
  EXPECT_EQ(table.GetRowHeadingText(11, 0), QStringLiteral("Dec"));
  EXPECT_EQ(table.GetRowHeadingText(12, 0), QStringLiteral("All Data"));
  // Each key is a column and a heading row, counted from 0 at the top. Column 2 is empty in the
  // upper row because the name in column 1 is merged over it.
  const std::vector<std::pair<std::pair<int, int>, const char*>> headings = {
      {{-1, 1}, "Month"}, {{0, 0}, "Quantity"}, {{1, 0}, "WS 80m"}, {{3, 0}, "T 2m"}, {{2, 0}, ""},
      {{1, 1}, "Time Steps"}, {{4, 1}, "DCR (%)"}, {{0, 1}, ""},
  };
  for (const auto& [cell, text] : headings) {
    EXPECT_EQ(table.GetColumnHeadingText(cell.first, cell.second).toStdString(), text) << cell.first;
  }
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 0, -1}, {1, -2, 2, -2}, {3, -2, 4, -2}}));
  EXPECT_EQ(table.GetColumnWidth(-1), 60);
  EXPECT_EQ(table.GetColumnWidth(1), 95);
  EXPECT_EQ(table.GetColumnWidth(4), 85);
  // Column 5 does not exist and gets the fallback width.
  EXPECT_EQ(table.GetColumnWidth(5), 90);
}

// Two whole years keep every month plain; a third January darkens it, a
// missing March lightens it to white; "All Data" is always 8 darker.
TEST_F(ExpurgatedDatasetStatsTable, MonthRowsShadedByHowOftenTheyWereChosen) {
  struct SCase {
    std::vector<CYearMonth> extra;
    bool dropMarch;
    int row;
    std::array<platform::ColorRef, 3> colors;  // columns 0, 1 and 3
  };
  // Darkening takes the amount off the lightness: white goes from 255 to 185, 0xB9, for a third
  // January and to 247, 0xF7, for "All Data". The third case keeps February plain, so one extra
  // month does not raise the usual count. In the last case "All Data" is unchanged by the extra
  // January.
  const std::vector<SCase> cases = {
      {{}, false, 0, {0xFFFFFF, 0xFEF3E7, 0xECECFF}},
      {{CYearMonth(2022, 1)}, false, 0, {0xB9B9B9, 0xF8B25F, 0x5F5FFF}},
      {{CYearMonth(2022, 1)}, false, 1, {0xFFFFFF, 0xFEF3E7, 0xECECFF}},
      {{}, true, 2, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
      {{}, false, 12, {0xF7F7F7, 0xFDEBD6, 0xDBDBFF}},
      {{CYearMonth(2022, 1)}, false, 12, {0xF7F7F7, 0xFDEBD6, 0xDBDBFF}},
  };
  for (const SCase& c : cases) {
    TStats stats = MakeStats(c.extra);
    if (c.dropMarch) {
      // Removed from the selection alone, leaving March with one choice against the usual two. The
      // month's totals stay, which does not matter here since the colours do not use them.
      std::erase(stats.m_selection.m_aMonths, CYearMonth(2021, 3));
    }
    const CGridFormatterExpurgatedDatasetStats table(stats);
    EXPECT_EQ(table.GetBackgroundColor(0, c.row), c.colors[0]) << c.row;
    // The row heading is coloured like column 0.
    EXPECT_EQ(table.GetBackgroundColor(-1, c.row), c.colors[0]) << c.row;
    EXPECT_EQ(table.GetBackgroundColor(1, c.row), c.colors[1]) << c.row;
    EXPECT_EQ(table.GetBackgroundColor(2, c.row), c.colors[1]) << c.row;
    EXPECT_EQ(table.GetBackgroundColor(3, c.row), c.colors[2]) << c.row;
    EXPECT_EQ(table.GetBackgroundColor(4, c.row), c.colors[2]) << c.row;
  }
}

TEST_F(ExpurgatedDatasetStatsTable, OneColumnAndNoMonthRecords) {
  // Not const, because the records are changed below while the table keeps looking at them.
  TStats stats = MakeStats({}, 1);
  const CGridFormatterExpurgatedDatasetStats table(stats);
  EXPECT_EQ(table.GetColumnHeadingText(3, 0), QString());
  EXPECT_EQ(table.GetCellText(1, 0), QStringLiteral("7,200"));
  // A month row leaves both cells of an absent group blank, unlike the "All Data" row checked
  // next.
  EXPECT_EQ(table.GetCellText(3, 0), QString());
  EXPECT_EQ(table.GetCellText(4, 0), QString());
  // Counts of nothing are 0; a recovery of no possible step is no figure,
  // never 0.00%.
  EXPECT_EQ(table.GetCellText(3, 12), QStringLiteral("0"));
  EXPECT_EQ(table.GetCellText(4, 12), QString());
  // Before the expurgated data are built: no month records.
  stats.m_aSelectedMonths.clear();
  EXPECT_EQ(table.GetCellText(0, 12), QStringLiteral("0"));
  EXPECT_EQ(table.GetCellText(1, 12), QStringLiteral("0"));
  EXPECT_EQ(table.GetCellText(2, 12), QString());
  // A month with nothing possible.
  stats.m_aCalendarMonths[4].m_nStepsSelected = 0;
  EXPECT_EQ(table.GetCellText(2, 4), QString());
  EXPECT_EQ(table.GetCellText(2, 5), QStringLiteral("90.00"));
}

}  // namespace
}  // namespace ui
