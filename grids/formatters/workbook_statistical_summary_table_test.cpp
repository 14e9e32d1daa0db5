/*
 * Checks the side-by-side statistics table by showing it in the fixture's grid and reading back
 * texts, colours and widths, and by asking the formatter itself for tooltips, alignments and
 * merged cells. Cells are addressed as column, then row, with negative numbers for headings:
 * column -2 holds the quantity, column -1 the statistic and row -1 the dataset names. One test
 * fills a summary by hand, so its texts follow from the numbers set, then adds an energy-weighted
 * density and shows a second formatter over the same summary. The other generates the summary from
 * a demo workbook and compares cells with that result.
 */
#include "grids/formatters/workbook_statistical_summary_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/summaries/workbook_statistical_summary.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/display/number_format.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaWorkbookStatisticalSummary;
using testing::SCellCase;

class WorkbookStatisticalSummaryTable : public testing::CFormattedGridTest {
 protected:
  // Must run before any expectation that reads Grid(), and again for each new formatter.
  void Show(CGridFormatter& formatter) { Grid().DisplayFormatter(formatter, false); }
};

// 64-bit because ten minutes is already 6,000,000,000 ticks, more than a 32-bit int holds.
constexpr std::int64_t kTicksPerMinute = 600000000;

// Two datasets of 10-minute steps over two days; the second has no
// temperature column.
CVizadivaWorkbookStatisticalSummary MakeSummary() {
  CVizadivaWorkbookStatisticalSummary unit;
  unit.m_aDatasetSummaries.resize(2);
  for (auto& dataset : unit.m_aDatasetSummaries) {
    dataset.m_iTimeStepTicks = 10 * kTicksPerMinute;
    const aeolyx_engine_lib::SDateTime start(0, aeolyx_engine_lib::STimePoint{true, 0});
    // The segment takes its step in another unit than m_iTimeStepTicks: 600 seconds times
    // 1,000,000, against 600 seconds times 10,000,000 ticks.
    dataset.m_SmartSegment = aeolyx_engine_lib::CSmartSegment(
        aeolyx_engine_lib::CDateRange(start, date_time_functions::AddTicks(start, 2 * 24 * 60 * kTicksPerMinute)),
        10 * 60 * 1000000);
    auto& speed = dataset.m_aQuantities[CVizadivaWorkbookStatisticalSummary::SPEED];
    speed.m_idColumn = "WS80";
    speed.m_bSummarised = true;
    speed.m_fHeightInMetres = 80.0f;
    speed.m_afHeightsInMetres = {40.0f, 60.0f, 80.0f};
    // Counts are set by hand for round recovery rates: 288 of 576 must show as 50.00, and the
    // temperature's 100 of 400 as 25.00.
    speed.m_Stats.m_nCount = 288;
    speed.m_Stats.m_nPossibleTimeSteps = 576;
    speed.m_Stats.m_fMean = 1234.5678f;
    speed.m_Stats.m_Weibull.m_fA = 7.5f;
    speed.m_Stats.m_Weibull.m_fK = 2.125f;
    auto& temperature = dataset.m_aQuantities[CVizadivaWorkbookStatisticalSummary::TEMPERATURE];
    temperature.m_idColumn = "T2";
    temperature.m_bSummarised = true;
    temperature.m_fHeightInMetres = 2.5f;
    temperature.m_Stats.m_nCount = 100;
    temperature.m_Stats.m_nPossibleTimeSteps = 400;
    temperature.m_Stats.m_fMean = -3.25f;
  }
  // The angle brackets are there for the HTML check, which expects them escaped.
  unit.m_aDatasetSummaries[0].m_sNickname = "Mast <A>";
  unit.m_aDatasetSummaries[1].m_sNickname = "Mast B";
  // Assigning an empty quantity undoes what the loop set, so this dataset's temperature cells,
  // rows 20 to 24, must stay blank.
  unit.m_aDatasetSummaries[1].m_aQuantities[CVizadivaWorkbookStatisticalSummary::TEMPERATURE] = {};
  return unit;
}

TEST_F(WorkbookStatisticalSummaryTable, DatasetsSideBySide) {
  CVizadivaWorkbookStatisticalSummary unit = MakeSummary();
  CGridFormatterWorkbookStatisticalSummary formatter(unit);
  // Set explicitly because the constructor takes the user's decimals, which would make the
  // expected texts depend on the machine.
  formatter.m_iDecimalsHWS = 2;
  formatter.m_iDecimalsTemperature = 1;
  formatter.m_iDecimalsDRR = 2;
  Show(formatter);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 2);
  ASSERT_EQ(Grid().GetNumberOfRows(), 29);
  // The mean 1234.5678 at two decimals gives 1,234.57, while the Weibull k keeps its three places,
  // 2.125, despite m_iDecimalsHWS being 2. The temperature mean -3.25 is an exact tie in binary
  // and is expected as -3.2, not rounded away from zero. Quantities that were never filled, such
  // as direction in row 5 and air density in row 27, give empty cells.
  ExpectTexts({{0, -1, "Mast <A>"}, {1, -1, "Mast B"}, {-2, -1, "Dataset"}, {-1, -1, "Dataset"},
               {-2, 0, "Start time"}, {-2, 2, "Duration"}, {0, 2, "48hr"}, {0, 3, "10min"},
               {-2, 4, "Meas. heights (m)"}, {-1, 4, "Speed"}, {0, 4, "40, 60, 80"}, {0, 5, ""},
               {-2, 9, "Speed"}, {-1, 9, "Height (m)"}, {0, 9, "80"}, {0, 10, "288"}, {0, 11, "50.00"},
               {0, 12, "1,234.57"}, {0, 14, "7.50"}, {0, 15, "2.125"}, {-1, 19, "Mean (\u00B0)"},
               {0, 20, "2.5"}, {0, 22, "25.00"}, {0, 23, "-3.2"}, {1, 20, ""}, {1, 21, ""}, {1, 22, ""},
               {1, 23, ""}, {1, 24, ""}, {-2, 25, "Air density"}, {0, 27, ""}});
  // Start and end only have to be present and different, which holds whatever date format the user
  // has.
  EXPECT_FALSE(Grid().GetText(0, 0).isEmpty());
  EXPECT_NE(Grid().GetText(0, 0), Grid().GetText(0, 1));
  // Tooltips name the column a statistic comes from.
  EXPECT_EQ(formatter.GetCellTooltip(0, 12), QStringLiteral("Simple mean wind speed (from 'WS80')"));
  // A row without a description of its own still names the source column.
  EXPECT_EQ(formatter.GetCellTooltip(0, 9), QStringLiteral("From 'WS80'"));
  EXPECT_EQ(formatter.GetCellTooltip(-1, 12), QStringLiteral("Simple mean wind speed"));
  // Without a source column only the description is left, and a row that has neither, such as the
  // height in row 20, gives no tooltip.
  EXPECT_EQ(formatter.GetCellTooltip(1, 23), QStringLiteral("Simple mean temperature"));
  EXPECT_EQ(formatter.GetCellTooltip(1, 20), QString());
  EXPECT_EQ(formatter.GetCellTooltip(0, 3), QString());
  // Colours by quantity.
  const auto colour = [](aeolyx_engine_lib::EMeasurementType type) {
    return aeolyx_engine_lib::GetMeasurementTypeColor(type);
  };
  // The rows picked lie at the edges of their groups: 8 ends the uncoloured heights, 9 starts
  // speed, and 19, 24 and 28 end direction, temperature and air density. Row 19 has no data in
  // either dataset, so the colour must come from the row alone.
  EXPECT_EQ(Grid().GetCell(0, 8).GetBackColor(), formatter.m_crBackground);
  EXPECT_EQ(Grid().GetCell(0, 9).GetBackColor(), colour(aeolyx_engine_lib::EMeasurementType::HWS));
  EXPECT_EQ(Grid().GetCell(1, 19).GetBackColor(), colour(aeolyx_engine_lib::EMeasurementType::WD));
  EXPECT_EQ(Grid().GetCell(0, 24).GetBackColor(), colour(aeolyx_engine_lib::EMeasurementType::TMP));
  EXPECT_EQ(Grid().GetCell(0, 28).GetBackColor(), colour(aeolyx_engine_lib::EMeasurementType::AIR_DENSITY));
  ExpectWidths({{-2, 100}, {-1, 110}, {0, 130}});
  EXPECT_EQ(formatter.GetAlignment(-2, 3), 33);
  EXPECT_EQ(formatter.GetAlignment(-1, 3), 1);
  EXPECT_EQ(formatter.GetAlignment(0, 3), 2);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // A range is first column, first row, last column, last row. Rows 0 to 3 have one heading across
  // both heading columns; below them a quantity's name spans its rows, as rows 4 to 8 for the
  // heights.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{-2, 0, -1, 0}, {-2, 1, -1, 1}, {-2, 2, -1, 2}, {-2, 3, -1, 3},
                                             {-2, 4, -2, 8}, {-2, 9, -2, 15}, {-2, 16, -2, 19}, {-2, 20, -2, 24},
                                             {-2, 25, -2, 28}}));
  EXPECT_NE(formatter.GetHTMLTable(8).find("Mast &lt;A&gt;"), std::string::npos);

  // An energy-weighted density in some dataset adds its group.
  unit.m_bHasEnergyWeightedAirDensity = true;
  auto& weighted = unit.m_aDatasetSummaries[0].m_aQuantities[CVizadivaWorkbookStatisticalSummary::ENERGY_WEIGHTED_AIR_DENSITY];
  weighted.m_idColumn = "EWAD";
  weighted.m_bSummarised = true;
  weighted.m_Stats.m_nCount = 10;
  weighted.m_Stats.m_fMean = 1.225f;
  CGridFormatterWorkbookStatisticalSummary withDensity(unit);
  withDensity.m_iDecimalsAirDensity = 3;
  Show(withDensity);
  ASSERT_EQ(Grid().GetNumberOfRows(), 33);
  ExpectTexts({{-2, 29, "E-W density"}, {-1, 32, "MoMM (kg/m\u00B3)"}, {0, 31, "1.225"}, {1, 31, ""}});
  // The group shares the air density colour, darkened by 8 so that the two can be told apart.
  EXPECT_EQ(Grid().GetCell(0, 30).GetBackColor(),
            DarkenColor(colour(aeolyx_engine_lib::EMeasurementType::AIR_DENSITY), 8));
  for (const int row : {29, 30, 31, 32}) {
    // Unlike the speed rows, these must end in the description itself, even where the dataset has
    // a source column.
    EXPECT_TRUE(withDensity.GetCellTooltip(0, row).endsWith(QStringLiteral("wind speed"))) << row;
    EXPECT_TRUE(withDensity.GetCellTooltip(-1, row).endsWith(QStringLiteral("wind speed"))) << row;
  }
  withDensity.GetMergedCells(ranges);
  EXPECT_EQ(ranges.back(), (SCellRange{-2, 29, -2, 32}));
}

// The demo masts: a column per active dataset with its nickname.
TEST_F(WorkbookStatisticalSummaryTable, DemoMasts) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  aeolyx_engine_lib::CVizadivaSettings settings(workbook);
  settings.m_idDataset.clear();
  CVizadivaWorkbookStatisticalSummary unit;
  ASSERT_TRUE(unit.Generate(workbook, settings));
  CGridFormatterWorkbookStatisticalSummary formatter(unit);
  Show(formatter);
  ASSERT_EQ(Grid().GetNumberOfColumns(), static_cast<int>(unit.m_aDatasetSummaries.size()));
  // Guards the lookups of dataset 0 below, which would be out of range in an empty summary.
  ASSERT_GT(Grid().GetNumberOfColumns(), 0);
  EXPECT_EQ(Grid().GetText(0, -1).toStdString(), unit.m_aDatasetSummaries[0].m_sNickname);
  // Row 10 is the speed count; comparing it with the summary keeps the test independent of the
  // demo data's size.
  EXPECT_EQ(Grid().GetText(0, 10).toStdString(),
            utilities::UInt64ToString(
                unit.m_aDatasetSummaries[0].m_aQuantities[CVizadivaWorkbookStatisticalSummary::SPEED].m_Stats.m_nCount,
                true));
}

}  // namespace
}  // namespace ui
