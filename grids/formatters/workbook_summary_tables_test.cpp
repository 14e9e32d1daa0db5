/*
 * Displays the three summary formatters in a live grid and checks texts, alignments, colours,
 * widths and merged ranges. Expected values come either from the engine's unit generated for two
 * demo masts or from rows that a test sets before it shows the table. Cells are addressed as
 * column, row: column -1 holds the row headings, rows -2 and -1 the two heading rows, and in the
 * tables with totals these follow the last dataset. The formatters keep a pointer to their unit,
 * so a later change to it shows in the next question put to the formatter.
 */
#include "grids/formatters/workbook_summary_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/summaries/workbook_summary.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaWorkbookSummary;
using testing::CGridHost;
using testing::SCellCase;

// A fresh workbook, unit and grid for each test, so that a test may change the unit's rows without
// touching the next one.
class WorkbookSummaryTable : public ::testing::Test {
 protected:
  // The masts have to be in the workbook before Generate, which takes its rows from there. A
  // failed assertion here keeps the test body from running, so the tests can index the unit's
  // rows.
  void SetUp() override {
    m_host.Create();
    aeolyx_engine_lib::testing::AddDemoMasts(m_workbook);
    ASSERT_TRUE(m_unit.Generate(m_workbook, aeolyx_engine_lib::CVizadivaSettings()));
  }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  aeolyx_engine_lib::CWorkbook m_workbook;
  CVizadivaWorkbookSummary m_unit;
  CGridHost<CGridFormattedData> m_host{900, 400};
};

// The demo masts as the engine summarises them, one row each and the
// totals.
TEST_F(WorkbookSummaryTable, RowsOfTheDemoMastsAndTheirTotals) {
  CGridFormatterWorkbookSummary formatter(m_unit);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(m_unit.m_aRows.size(), 2u);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  for (int r = 0; r < 2; ++r) {
    const auto& row = m_unit.m_aRows[static_cast<std::size_t>(r)];
    const aeolyx_engine_lib::CDataset& dataset = *m_workbook.FindDataset(row.m_idDataset);
    EXPECT_EQ(Grid().GetText(0, r).toStdString(), dataset.m_sDatasetID);
    EXPECT_EQ(Grid().GetText(1, r).toStdString(), dataset.m_pDataFrame->GetMetadata().m_sNickname);
    EXPECT_EQ(Grid().GetText(7, r).toStdString(),
              utilities::UInt64ToString(static_cast<std::uint64_t>(row.m_nDataPoints), true));
    EXPECT_EQ(Grid().GetText(5, r).toStdString(),
              aeolyx_engine_lib::GetUserPreferences().FormatTimeSpan(row.m_period.GetStart(),
                                                                     row.m_period.GetEnd().m_tp, false, false, false));
    // The comparison above would also hold for two empty texts.
    EXPECT_FALSE(Grid().GetText(5, r).isEmpty());
    EXPECT_EQ(Grid().GetCell(5, r).GetAlignment(), 1);
    EXPECT_EQ(Grid().GetCell(2, r).GetBackColor(), formatter.m_crBackground);
  }
  // Headings count from 1, so row index 1 reads 2; the totals row has no number.
  EXPECT_EQ(Grid().GetText(-1, 1), QStringLiteral("2"));
  EXPECT_EQ(Grid().GetText(-1, 2), QString());
  EXPECT_EQ(Grid().GetText(5, 2), QStringLiteral("Totals:"));
  EXPECT_EQ(Grid().GetCell(5, 2).GetAlignment(), 2);
  EXPECT_EQ(Grid().GetText(7, 2).toStdString(),
            utilities::UInt64ToString(static_cast<std::uint64_t>(m_unit.m_nTotalDataPoints), true));
  EXPECT_EQ(Grid().GetText(6, 2).toStdString(),
            utilities::FloatToString(m_unit.m_fTotalYears, utilities::FLOAT_TEXT_FIXED_DECIMALS, 1, true));
  EXPECT_EQ(Grid().GetCell(3, 2).GetBackColor(), platform::MakeColorRef(247, 247, 247));
  // The datasets' place, period and size: no figure of a selection.
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 8; ++col) {
      EXPECT_FALSE(Grid().RestsOnTheSelection(col, row)) << col << ", " << row;
    }
  }
}

TEST_F(WorkbookSummaryTable, CoordinatesElevationsAndGrouping) {
  auto& row = m_unit.m_aRows[0];
  // South and west come out as negative degrees: 33.5 S as -33.500000 and 70.25 W as -70.250000,
  // at the six decimals of m_iDecimalsCoordinates.
  row.m_location.SetLatitude(33.5, 'S');
  row.m_location.SetLongitude(70.25, 'W');
  // The column is headed in metres, so feet are converted: 1000 ft times 0.3048 is 304.8 m, shown
  // without decimals as 305.
  row.m_location.SetElevation(1000.0f, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::FEET));
  row.m_nDataPoints = 1'000'000;
  auto& metres = m_unit.m_aRows[1];
  // As typed and as the location's own texts show it: single precision
  // printed 52.123455.
  metres.m_location.SetLatitude(52.123456, 'N');
  metres.m_location.SetLongitude(1.987654, 'W');
  metres.m_location.SetElevation(1234.4f, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::METRES));
  CGridFormatterWorkbookSummary formatter(m_unit);
  Grid().DisplayFormatter(formatter, false);
  const std::vector<SCellCase> cases = {
      {2, 0, "-33.500000"}, {3, 0, "-70.250000"}, {4, 0, "305"},      {7, 0, "1,000,000"},
      {2, 1, "52.123456"},  {3, 1, "-1.987654"},   {4, 1, "1,234"},    {4, 2, ""},
      {2, -2, "Site Coordinates"}, {2, -1, "Latitude"}, {4, -1, "(m)"}, {7, -1, "Data Points"}, {-1, -1, "#"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // Starts with a range that is not part of the table: it must be gone afterwards, since
  // GetMergedCells replaces the contents of the vector and does not append.
  std::vector<SCellRange> ranges = {{0, 0, 0, 0}};
  formatter.GetMergedCells(ranges);
  // A range reads first column, first row, last column, last row, so {2, -2, 3, -2} joins the
  // upper heading over latitude and longitude. The order of the ranges is compared too.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{2, -2, 3, -2}, {0, -2, 0, -1}, {1, -2, 1, -1}, {5, -2, 5, -1},
                                             {6, -2, 7, -2}}));
  const std::vector<std::pair<int, int>> widths = {{-1, 30}, {0, 300}, {1, 85}, {4, 58}, {5, 145}, {7, 80}};
  for (const auto& [col, width] : widths) {
    EXPECT_EQ(Grid().GetColumnWidth(col), width) << col;
  }

  // Row numbers are grouped from the thousandth row on.
  const auto first = m_unit.m_aRows[0];
  // Appends 999 copies to the two rows, giving row indexes 0 to 1000 and the totals at 1001. The
  // references row and metres may dangle after this, so they must not be used below. The formatter
  // is asked directly; the grid is not filled again.
  m_unit.m_aRows.resize(1001, first);
  EXPECT_EQ(formatter.GetRowHeadingText(999, 0), QStringLiteral("1,000"));
  EXPECT_EQ(formatter.GetRowHeadingText(1000, 0), QStringLiteral("1,001"));
  EXPECT_EQ(formatter.GetRowHeadingText(1001, 0), QString());  // the totals
}

// A location never given is not known, where a site given at 0, 0 is a
// place in the Gulf of Guinea; the elevation shows either way.
TEST_F(WorkbookSummaryTable, ALocationNeverGivenShowsUnknown) {
  // Has an elevation but no coordinates, so latitude and longitude read unknown while the 12 m
  // still shows.
  aeolyx_engine_lib::CLocation never;
  never.SetElevation(12.0f, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::METRES));
  m_unit.m_aRows[0].m_location = never;
  m_unit.m_aRows[1].m_location = aeolyx_engine_lib::CLocation();
  // Setting the coordinates makes the location known even where both are zero: what counts is
  // whether they were given, not their value.
  m_unit.m_aRows[1].m_location.SetLatitudeLongitude(0.0, 0.0);
  CGridFormatterWorkbookSummary formatter(m_unit);
  Grid().DisplayFormatter(formatter, false);
  const std::vector<SCellCase> cases = {
      {2, 0, "unknown"}, {3, 0, "unknown"}, {4, 0, "12"}, {2, 1, "0.000000"}, {3, 1, "0.000000"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
}

TEST_F(WorkbookSummaryTable, WithoutDatasetsOnlyTheTotals) {
  // A unit on which Generate was never called has no rows and zero totals, so the totals sit in
  // row 0.
  const CVizadivaWorkbookSummary empty;
  CGridFormatterWorkbookSummary formatter(empty);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 1);
  const std::vector<SCellCase> cases = {{5, 0, "Totals:"}, {6, 0, "0.0"}, {7, 0, "0"}, {0, 0, ""}, {-1, 0, ""}};
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_EQ(Grid().GetCell(0, 0).GetBackColor(), platform::MakeColorRef(247, 247, 247));
  EXPECT_NE(formatter.GetHTMLTable(8).find("Totals:"), std::string::npos);
}

// This shorter table has period, years and data points in columns 2 to 4, where the full table has
// them in columns 5 to 7.
TEST_F(WorkbookSummaryTable, PeriodsOfRecordWithTheirTotals) {
  m_unit.m_aRows[1].m_nDataPoints = 1'234'567;
  CGridFormatterWorkbookPORs formatter(m_unit);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  const auto& row = m_unit.m_aRows[0];
  const std::vector<SCellCase> cases = {
      {2, 2, "Totals:"}, {4, 1, "1,234,567"}, {-1, 0, "1"}, {-1, 2, ""}, {0, 2, ""},
      {2, -2, "Period of Record"}, {3, -2, "Quantity of Data"}, {4, -1, "Data Points"}, {-1, -1, "#"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_EQ(Grid().GetText(0, 0).toStdString(), row.m_idDataset);
  EXPECT_EQ(Grid().GetText(3, 0).toStdString(),
            utilities::FloatToString(row.m_fYears, utilities::FLOAT_TEXT_FIXED_DECIMALS, 1, true));
  EXPECT_EQ(Grid().GetCell(2, 0).GetAlignment(), 1);
  EXPECT_EQ(Grid().GetCell(2, 2).GetAlignment(), 2);
  EXPECT_EQ(Grid().GetCell(4, 2).GetBackColor(), platform::MakeColorRef(247, 247, 247));
  EXPECT_EQ(Grid().GetColumnWidth(2), 145);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 0, -1}, {1, -2, 1, -1}, {2, -2, 2, -1}, {3, -2, 4, -2}}));

  const CVizadivaWorkbookSummary empty;
  // Asked without a grid: row 0 is the totals row here, and its years read 0.0.
  const CGridFormatterWorkbookPORs none(empty);
  EXPECT_EQ(none.GetNumberOfRows(), 1);
  EXPECT_EQ(none.GetCellText(3, 0), QStringLiteral("0.0"));
}

// Builds the unit's rows by hand to reach four states: row 0 with separate direction heights, row
// 1 with the same heights as for speed, row 2 without a location and row 3 at UTM zero.
TEST_F(WorkbookSummaryTable, MonitoringLocationsWithTheirHeights) {
  aeolyx_engine_lib::CVizadivaWRADatasetsSummary unit;
  const aeolyx_engine_lib::CDataFrame& frame = *m_workbook.FindDataset("mast_10min_demo")->m_pDataFrame;
  for (bool same : {false, true}) {
    // The fields set below replace what the constructor left. The pressure heights are not set,
    // and their cell is expected blank.
    aeolyx_engine_lib::CVizadivaWRADatasetsSummary::SMonitoringLocationRow row("mast_10min_demo", frame);
    row.m_sNickname = "North mast";
    row.m_location.m_eCoordinateSystem = aeolyx_engine_lib::CLocation::UTM;
    row.m_location.m_UTM.m_dEasting = 456789.12;
    row.m_location.m_UTM.m_dNorthing = 6543210.06;
    row.m_location.SetElevation(1000.0f, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::FEET));
    row.m_afSpeedHeights = {80.0f, 60.0f, 40.0f};
    row.m_afDirectionHeights = same ? row.m_afSpeedHeights : std::vector<float>{78.0f, 58.0f};
    row.m_afTemperatureHeights = {2.0f};
    // With the flag set, column 5 is blank and joined to column 4, hence the range {4, 1, 5, 1}
    // expected for row 1 alone.
    row.m_bSameSpeedAndDirectionHeights = same;
    unit.m_aRows.push_back(row);
  }
  // A mast never located has no UTM position, where Easting 0.0 and
  // Northing 0.0 would be a place; a site at the false easting's origin
  // is one.
  aeolyx_engine_lib::CVizadivaWRADatasetsSummary::SMonitoringLocationRow never = unit.m_aRows[0];
  never.m_location = aeolyx_engine_lib::CLocation();
  unit.m_aRows.push_back(never);
  aeolyx_engine_lib::CVizadivaWRADatasetsSummary::SMonitoringLocationRow origin = never;
  // A given position of zero reads 0.0, unlike the missing one of the row it was copied from.
  origin.m_location.SetUTM(0, "31N", 0.0, 0.0);
  unit.m_aRows.push_back(origin);
  CGridFormatterWRADatasetsSummary formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  const std::vector<SCellCase> cases = {
      {0, -2, "UTM Coordinates (WGS84)"}, {-1, -1, "Name"}, {7, -1, "Pres."},
      {-1, 0, "North mast"}, {0, 0, "456789.1"}, {1, 0, "6543210.1"}, {2, 0, "305"},
      {4, 0, "80, 60, 40m"}, {5, 0, "78, 58m"}, {6, 0, "2m"}, {7, 0, ""}, {5, 1, ""}, {4, 1, "80, 60, 40m"},
      {0, 2, "unknown"}, {1, 2, "unknown"}, {0, 3, "0.0"}, {1, 3, "0.0"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 1, -2}, {3, -2, 3, -1}, {4, -2, 7, -2}, {4, 1, 5, 1}}));
  EXPECT_EQ(Grid().GetCell(4, 0).GetAlignment(), 4);
  EXPECT_EQ(Grid().GetCell(3, 0).GetAlignment(), 1);
  EXPECT_EQ(Grid().GetCell(0, 0).GetAlignment(), 2);

  // Set after the grid was filled, so the formatter is asked directly. Its heading row 0 is the
  // upper one, the grid's row -2; without a zone the heading ends at WGS84.
  unit.m_sUTMZone = "33T";
  EXPECT_EQ(formatter.GetColumnHeadingText(0, 0), QStringLiteral("UTM Coordinates (WGS84 Zone 33T)"));
}

}  // namespace
}  // namespace ui
