#include "grids/formatters/monthly_status_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/summaries/monthly_flag_application.h"
#include "engine/analysis/statistics/summaries/monthly_mean_speed_and_dcr.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CVizadivaMonthlyFlagApplication;
using testing::CGridHost;
using testing::SCellCase;

constexpr std::int64_t kStatusStepsPerDay = 144;

// January and February 2020, January shown. A: WS80 "Icing" on 446 steps
// (9.99 %), WS60 on 223 (4.996 %, shown as 5.0 yet below the threshold); B:
// a speed flagged in February only.
class MonthlyFlagApplicationTable : public ::testing::Test {
 protected:
  void SetUp() override {
    m_host.Create();
    CDataFrame& a = AddStation("A", "Mast A");
    Flag(aeolyx_engine_lib::testing::AddColumn(a, "WS80", 3, 1, 80.0f), 0, 445);
    Flag(aeolyx_engine_lib::testing::AddColumn(a, "WS60", 3, 1, 60.0f), 0, 222);
    // Flagged in February only: no share of January.
    Flag(aeolyx_engine_lib::testing::AddColumn(AddStation("B", "Mast B"), "WSB", 3, 1, 80.0f),
         31 * kStatusStepsPerDay, 31 * kStatusStepsPerDay + 9);
    m_settings.m_FilterCriteria = aeolyx_engine_lib::CFilterCriteria(m_workbook);
    m_settings.m_YearMonth = aeolyx_engine_lib::CYearMonth(2020, 1);
    m_unit.Generate(m_workbook, m_settings);
  }
  CDataFrame& AddStation(const char* id, const char* nickname) {
    CDataFrame& frame =
        *aeolyx_engine_lib::testing::AddDataset(m_workbook, id, "2020-01-01T00:00:00Z", 60 * kStatusStepsPerDay)
             .m_pDataFrame;
    frame.GetFlagManagerForWriting(aeolyx_engine_lib::TestWriteKey())
        .AddFlagIfNew(aeolyx_engine_lib::CFlag("Icing", 0, true, false, ""));
    frame.GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_sNickname = nickname;
    return frame;
  }
  static void Flag(CDataColumn& column, std::int64_t first, std::int64_t last) {
    column.GetFlaggedSegmentsForWriting(aeolyx_engine_lib::TestWriteKey())
        .SetChain("Icing", aeolyx_engine_lib::CSegmentChain(*column.GetDataFrame(), {first, last}));
  }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  aeolyx_engine_lib::CWorkbook m_workbook;
  aeolyx_engine_lib::CVizadivaSettings m_settings;
  CVizadivaMonthlyFlagApplication m_unit;
  CGridHost<CGridFormattedData> m_host{900, 400};
};

TEST_F(MonthlyFlagApplicationTable, RatiosByDatasetAndColumnWithHighlights) {
  CGridFormatterMonthlyFlagApplication formatter(m_unit);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 1);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  int ws80 = 0;
  while (ws80 < 2 && Grid().GetText(-1, ws80) != QStringLiteral("WS80")) {
    ++ws80;
  }
  ASSERT_LT(ws80, 2);
  const int ws60 = 1 - ws80;
  const std::vector<SCellCase> cases = {
      {0, ws80, "10.0"}, {0, ws60, "5.0"}, {0, 2, ""}, {-2, 0, "Mast A"}, {-2, 1, ""}, {-2, 2, "Mast B"},
      {-1, 2, "WSB"}, {0, -2, "Application Ratio (%) per Flag for 2020 Jan"}, {0, -1, "Icing"},
      {-1, -1, "Dataset and Data Column"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_EQ(Grid().GetCell(0, ws80).GetBackColor(), platform::MakeColorRef(255, 220, 220));
  EXPECT_EQ(Grid().GetCell(0, ws80).GetTextColor(), platform::MakeColorRef(85, 17, 16));
  EXPECT_EQ(Grid().GetCell(0, ws60).GetBackColor(), formatter.m_crBackground);
  EXPECT_EQ(Grid().GetColumnWidth(0), 250);
  EXPECT_EQ(Grid().GetColumnWidth(-2), 80);
  EXPECT_EQ(Grid().GetCell(-1, 0).GetAlignment(), 33);
  EXPECT_EQ(Grid().GetCell(0, 0).GetAlignment(), 2);
  EXPECT_EQ(formatter.GetColumnHeadingText(1, 1), QStringLiteral("<error>"));
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 0, -2}, {-2, 0, -2, 1}, {-2, 2, -2, 2}}));

  // Regenerated with one dataset fewer, the same formatter follows.
  m_workbook.GetDataset("A")->m_bActive = false;
  m_unit.Generate(m_workbook, m_settings);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 1);
  EXPECT_EQ(Grid().GetText(-2, 0), QStringLiteral("Mast B"));
  EXPECT_EQ(Grid().GetText(-1, 0), QStringLiteral("WSB"));
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 0, -2}, {-2, 0, -2, 0}}));
}

// Twelve months ending with March 2015: April at exactly 95 % coverage, May
// just below, June without possible steps; the year ending at 50 %.
aeolyx_engine_lib::CVizadivaMonthlyMeanSpeedAndDCR MadeMeanSpeedAndDCR() {
  aeolyx_engine_lib::CVizadivaMonthlyMeanSpeedAndDCR unit;
  unit.m_Months = aeolyx_engine_lib::GetTwelveMonthsEndingWith(aeolyx_engine_lib::CYearMonth(2015, 3));
  aeolyx_engine_lib::CVizadivaMonthlyMeanSpeedAndDCR::SMonthlySpeedRow row;
  row.m_sDatasetName = "Mast A";
  row.m_sColumnLabel = "WS 80m";
  row.m_aMonths.resize(12);
  const std::vector<std::pair<float, std::uint64_t>> coverage = {{95.0f, 100}, {94.99f, 100}, {0.0f, 0}};
  for (std::size_t m = 0; m < coverage.size(); ++m) {
    row.m_aMonths[m].m_fCoverage = coverage[m].first;
    row.m_aMonths[m].m_Stats.m_nPossibleTimeSteps = coverage[m].second;
    row.m_aMonths[m].m_Stats.m_nCount = coverage[m].second == 0 ? 0 : 95;
    row.m_aMonths[m].m_Stats.m_fMean = 1234.5678f;
  }
  row.m_YearStats.m_nPossibleTimeSteps = 1000;
  row.m_YearStats.m_nCount = 500;
  row.m_YearStats.m_fMean = 6.5f;
  row.m_fYearCoverage = 50.0f;
  unit.m_aRows.push_back(row);
  return unit;
}

TEST_F(MonthlyFlagApplicationTable, MeanSpeedAndCoverageOfTwelveMonths) {
  const aeolyx_engine_lib::CVizadivaMonthlyMeanSpeedAndDCR unit = MadeMeanSpeedAndDCR();
  CGridFormatterMonthlyMeanSpeedAndDCR formatter(unit);
  formatter.m_iDecimalsSpeed = 2;
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 14);
  ASSERT_EQ(Grid().GetNumberOfRows(), 2);
  const std::vector<SCellCase> cases = {
      {0, -2, "2014"}, {8, -2, ""}, {9, -2, "2015"}, {0, -1, "Apr"}, {11, -1, "Mar"},
      {12, -2, "Year Ending"}, {12, -1, "2015 Mar"}, {13, -2, "Entire"}, {13, -1, "POR"},
      {0, -3, "Monthly Mean Wind Speed (m/s) and Data Coverage Rate (%)"}, {-1, -1, "Dataset and Data Column"},
      {0, 0, "1,234.57"}, {0, 1, "95.0"}, {1, 1, "95.0"}, {2, 0, ""}, {2, 1, ""}, {12, 0, "6.50"}, {12, 1, "50.0"},
      {13, 0, ""}, {13, 1, ""}, {-2, 0, "Mast A"}, {-1, 0, "WS 80m"}, {-1, 1, ""},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  struct SColorCase {
    int col;
    int row;
    platform::ColorRef color;
  };
  const platform::ColorRef green = platform::MakeColorRef(168, 220, 184);
  const platform::ColorRef yellow = platform::MakeColorRef(241, 234, 99);
  const platform::ColorRef red = platform::MakeColorRef(246, 106, 105);
  const std::vector<SColorCase> colors = {
      {0, 1, green}, {1, 1, yellow}, {2, 1, formatter.m_crBackground}, {0, 0, formatter.m_crBackground},
      {12, 1, DarkenColor(red, 8)}, {12, 0, platform::MakeColorRef(247, 247, 247)},
  };
  for (const SColorCase& c : colors) {
    EXPECT_EQ(Grid().GetCell(c.col, c.row).GetBackColor(), c.color) << c.col << ", " << c.row;
  }
  EXPECT_EQ(GetCoverageColor(-1.0f), platform::MakeColorRef(0, 0, 0));
  EXPECT_EQ(GetCoverageColor(69.99f), red);
  EXPECT_EQ(GetCoverageColor(70.0f), yellow);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -3, 13, -3}, {0, -2, 8, -2}, {9, -2, 11, -2}, {-2, 0, -2, 1},
                                             {-1, 0, -1, 1}}));
  EXPECT_EQ(Grid().GetColumnWidth(-2), 110);
  EXPECT_EQ(Grid().GetColumnWidth(12), 90);

  // Without months: the two summary columns and no year groups.
  const aeolyx_engine_lib::CVizadivaMonthlyMeanSpeedAndDCR empty;
  CGridFormatterMonthlyMeanSpeedAndDCR none(empty);
  none.PrepareData();
  EXPECT_EQ(none.GetNumberOfColumns(), 2);
  EXPECT_EQ(none.GetColumnHeadingText(0, 2), QString());
  EXPECT_EQ(none.GetColumnHeadingText(0, 0), QString());
}

}  // namespace
}  // namespace ui
