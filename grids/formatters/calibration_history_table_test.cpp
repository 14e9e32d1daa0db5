/*
 * Checks the calibration table on a one-day dataset built by hand and on an imported logger
 * export. The fixture adds four channels with three, one, one and no calibration periods,
 * calculates the history into m_unit and stops if those counts are wrong. Each test then wraps a
 * history in a formatter, displays it in a real grid and reads texts, colours and alignments back
 * from there. Merged ranges and HTML are taken from the formatter itself.
 */
#include "grids/formatters/calibration_history_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/summaries/calibration_history.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"
#include "widgets/utilities/append_files_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CCalibrationEvent;
using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CVizadivaCalibrationHistory;
using testing::CGridHost;
using testing::SCellCase;

aeolyx_engine_lib::SDateTime AtTime(const char* iso) { return date_time_functions::ParseISO8601DateTime(iso); }

CCalibrationEvent CalibrationEvent(float scale, float offset, float boom, const char* serial) {
  CCalibrationEvent event;
  event.m_fScale = scale;
  event.m_fOffset = offset;
  event.m_fBoomOrientation = boom;
  event.m_sSerialNumber = serial;
  return event;
}

// Gives the column a fixed label, "Spd label" for "Spd", so that the expected texts don't depend
// on how automatic labels are made. The reference returned lets the caller attach calibration
// events in the same expression.
CDataColumn& AddLabelledColumn(aeolyx_engine_lib::CDataFrame& frame, const std::string& id, std::int32_t type) {
  CDataColumn& column = aeolyx_engine_lib::testing::AddColumn(frame, id, type, 1);
  column.SetBoolProperty(CDataColumn::AUTOMATIC_LABEL, false);
  column.SetTextProperty(CDataColumn::CUSTOM_LABEL, id + " label");
  return column;
}

// A day: the speed calibrated before it, at 08:00 and at 16:00; the vane
// once before it; "RH" (a temperature type, listed before the humidity
// type) once; "T" never.
class CalibrationHistoryTable : public ::testing::Test {
 protected:
  void SetUp() override {
    m_host.Create();
    aeolyx_engine_lib::CDataFrame& frame =
        *aeolyx_engine_lib::testing::AddDataset(m_workbook, "M", "2020-01-01T00:00:00Z", 144).m_pDataFrame;
    auto& speed = AddLabelledColumn(frame, "Spd", 3).GetOwnCalibrationEventsForWriting(aeolyx_engine_lib::TestWriteKey());
    // This event precedes the data and is in force when the day begins. The two that follow fall
    // inside the day and split it at 08:00 and 16:00, which makes three periods.
    speed.AddEvent(CalibrationEvent(0.75f, 0.2f, 0.0f, "A"), AtTime("2019-06-01T00:00:00Z"));
    speed.AddEvent(CalibrationEvent(1.0f, 0.0f, 0.0f, "B"), AtTime("2020-01-01T08:00:00Z"));
    // Scale and offset are chosen for the number format: five decimals in use, and an offset large
    // enough to need a thousands separator.
    speed.AddEvent(CalibrationEvent(0.76543f, 1234.5f, 0.0f, "C"), AtTime("2020-01-01T16:00:00Z"));
    AddLabelledColumn(frame, "Dir", 5)
        .GetOwnCalibrationEventsForWriting(aeolyx_engine_lib::TestWriteKey())
        .AddEvent(CalibrationEvent(1.0f, -0.25f, 270.0f, "D"), AtTime("2019-01-01T00:00:00Z"));
    AddLabelledColumn(frame, "RH", 6)
        .GetOwnCalibrationEventsForWriting(aeolyx_engine_lib::TestWriteKey())
        .AddEvent(CalibrationEvent(2.0f, 0.0f, 90.0f, "R"), AtTime("2019-01-01T00:00:00Z"));
    // Has no event, so it adds a count of 0 and no row to the table.
    AddLabelledColumn(frame, "T", 8);
    ASSERT_TRUE(m_unit.Calculate(frame, aeolyx_engine_lib::CDateRange(AtTime("2020-01-01T00:00:00Z"),
                                                                        AtTime("2020-01-02T00:00:00Z")),
                                 false, false));
    // The row numbers in the tests rest on these counts: rows 0 to 2 are the speed, row 3 the vane
    // and row 4 "RH". A fatal failure here keeps the test body from running.
    ASSERT_EQ(m_unit.GetPeriodCounts(), (std::vector<std::size_t>{3, 1, 1, 0}));
  }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  aeolyx_engine_lib::CWorkbook m_workbook;
  CVizadivaCalibrationHistory m_unit;
  CGridHost<CGridFormattedData> m_host{900, 400};
};

TEST_F(CalibrationHistoryTable, BlocksOfPeriodsPerChannel) {
  CGridFormatterCalibrationHistory formatter(m_unit);
  Grid().DisplayFormatter(formatter, false);
  // 3 + 1 + 1 + 0 periods.
  ASSERT_EQ(Grid().GetNumberOfRows(), 5);
  const std::vector<SCellCase> cases = {
      {-1, 0, "Spd label"}, {-1, 1, ""},        {-1, 3, "Dir label"}, {-1, 4, "RH label"},
      {2, 0, "A"},          {3, 0, "0.75000"},  {4, 0, "0.20000"},    {2, 2, "C"},
      {3, 2, "0.76543"},    {4, 2, "1,234.50000"}, {3, 1, "1.00000"},
      {4, 3, "-0.25000"},   {5, 3, "270.0"},    {5, 4, "90.0"},
      {0, -2, "Calibration Period"}, {1, -1, "End"}, {2, -2, "Serial Number"},
      {3, -2, "Calibration Constants"}, {5, -1, "Orientation (\xC2\xB0)"}, {-1, -1, "Data Channel"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // Period ends in the user's short date and the time with seconds.
  const std::string noon = date_time_functions::FormatDateTime(AtTime("2020-01-01T08:00:00Z"), 2, 5, ' ', false, false);
  // The first period ends at the moment the second begins, so both cells must show the same text.
  EXPECT_EQ(Grid().GetText(1, 0).toStdString(), noon);
  EXPECT_EQ(Grid().GetText(0, 1).toStdString(), noon);
  // Only the time is compared, as the date part depends on the user's short date style.
  EXPECT_TRUE(Grid().GetText(0, 0).endsWith(QStringLiteral(" 00:00:00")));

  // Starts with a stray range to prove that GetMergedCells replaces what the vector held.
  std::vector<SCellRange> ranges = {{9, 9, 9, 9}};
  formatter.GetMergedCells(ranges);
  // Three heading ranges come first, then one per channel with periods. A block of a single row
  // still gets its range, and the channel without periods gets none.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{
                        {0, -2, 1, -2}, {3, -2, 4, -2}, {2, -2, 2, -1}, {-1, 0, -1, 2}, {-1, 3, -1, 3}, {-1, 4, -1, 4}}));
}

TEST_F(CalibrationHistoryTable, AlternateChannelsAreShadedAndColumnsAligned) {
  CGridFormatterCalibrationHistory formatter(m_unit);
  Grid().DisplayFormatter(formatter, false);
  const platform::ColorRef white = platform::MakeColorRef(255, 255, 255);
  // White less the shade of 12 in each component: 255 - 12 = 243.
  const platform::ColorRef grey = platform::MakeColorRef(243, 243, 243);
  // Rows 0 and 2 belong to channel 0, row 3 to channel 1 and row 4 to channel 2, so only row 3 is
  // shaded.
  const std::vector<std::pair<int, platform::ColorRef>> rows = {{0, white}, {2, white}, {3, grey}, {4, white}};
  for (const auto& [row, color] : rows) {
    EXPECT_EQ(Grid().GetCell(2, row).GetBackColor(), color) << row;
  }
  struct SAlignment {
    int col;
    int row;
    int alignment;
  };
  // One cell for each kind: text, figure, channel name and column heading.
  for (const SAlignment& a : {SAlignment{0, 0, 1}, SAlignment{2, 0, 1}, SAlignment{3, 0, 2}, SAlignment{5, 0, 2},
                              SAlignment{-1, 0, 32}, SAlignment{3, -1, 36}}) {
    EXPECT_EQ(Grid().GetCell(a.col, a.row).GetAlignment(), a.alignment) << a.col << ", " << a.row;
  }
  for (const auto& [col, width] : std::vector<std::pair<int, int>>{{-1, 150}, {0, 120}, {2, 100}, {4, 80}, {5, 90}}) {
    EXPECT_EQ(Grid().GetColumnWidth(col), width) << col;
  }
  // The span of three is the speed's block.
  EXPECT_NE(formatter.GetHTMLTable(8).find("rowspan='3'"), std::string::npos);
}

// The logger export's channels with their serial numbers and slopes.
TEST_F(CalibrationHistoryTable, ChannelsOfTheLoggerExport) {
  aeolyx_engine_lib::CWorkbook workbook;
  const aeolyx_engine_lib::CDataset& dataset =
      testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kLoggerExportFile));
  CVizadivaCalibrationHistory unit;
  // Runs the history from a workbook and settings, where the fixture passes a data frame and a
  // date range.
  ASSERT_TRUE(unit.Generate(workbook, aeolyx_engine_lib::CVizadivaSettings(dataset)));
  CGridFormatterCalibrationHistory formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  // At least one row means at least one count above 0, and that is what ends the search loop below
  // before it passes the last channel.
  ASSERT_GT(Grid().GetNumberOfRows(), 0);
  ASSERT_EQ(Grid().GetNumberOfRows(), static_cast<int>(unit.GetRowCount()));
  // Grid row 0 belongs to the first channel that has periods, which need not be channel 0.
  std::size_t channel = 0;
  while (unit.GetPeriodCounts()[channel] == 0) {
    ++channel;
  }
  const CDataColumn* column =
      dataset.m_pDataFrame->FindColumnByID(unit.GetColumnHistory(channel)->m_idColumn);
  ASSERT_NE(column, nullptr);
  // The heading is compared with the label of the data column itself, found through the id kept in
  // the history.
  EXPECT_EQ(Grid().GetText(-1, 0).toStdString(), column->GetLabel(false));
  EXPECT_EQ(Grid().GetText(2, 0).toStdString(), unit.GetPeriodAtRow(0)->m_event.m_sSerialNumber);
}

}  // namespace
}  // namespace ui
