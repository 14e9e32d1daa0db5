/*
 * Builds small recovery results by hand, shows them in a grid through the two table formatters and
 * compares texts, colours, merged ranges and sizes. Some rates sit on the edges of the colour
 * bands, and one result crosses a year's end. Tooltips, colours and cells outside the table are
 * asked of the formatter itself, which reads the result it was given and so is declared after it.
 */
#include "grids/formatters/kestran_data_recovery_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/analysis/statistics/recovery/kestrand_data_recovery.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using testing::CGridHost;
using testing::SCellCase;

// Colours of the three bands. The cases below fix green from 95 percent, yellow from 70 and red
// under that.
const platform::ColorRef kGreen = platform::MakeColorRef(168, 220, 184);
const platform::ColorRef kYellow = platform::MakeColorRef(241, 234, 99);
const platform::ColorRef kRed = platform::MakeColorRef(246, 106, 105);

aeolyx_engine_lib::CVizadivaKESTRANDRRByColumnAndMonth::CDataColumnStats MakeColumn(
    const char* label, float height, std::vector<float> months, float overall) {
  aeolyx_engine_lib::CVizadivaKESTRANDRRByColumnAndMonth::CDataColumnStats column;
  column.m_sLabel = label;
  column.m_fHeight = height;
  column.m_afMonthlyRecovery = std::move(months);
  column.m_fOverallRecovery = overall;
  return column;
}

// Three months from November 2019: a fully recovered speed, a speed at the
// band edges and a temperature sensor alone in its group, whose height
// does not convert.
aeolyx_engine_lib::CVizadivaKESTRANDRRByColumnAndMonth MadeColumns() {
  aeolyx_engine_lib::CVizadivaKESTRANDRRByColumnAndMonth unit;
  unit.m_nFirstYear = 2019;
  // Month 10 counted from 0 is November, so the third row falls in January 2020.
  unit.m_nFirstMonth = 10;
  // The second column probes the bands: 0.95 and 0.7 are the lowest green and yellow rates, and
  // 0.6999 just misses yellow. Its overall rate of 0.946 is not the mean of its months, so a table
  // that averaged them would fail.
  unit.m_aColumnStats = {MakeColumn("Speed 80 m", 80.0f, {1.0f, 1.0f, 1.0f}, 1.0f),
                         MakeColumn("Speed 60 m", 59.95f, {0.95f, 0.7f, 0.6999f}, 0.946f),
                         MakeColumn("Temp <2>", NAN, {0.0f, 0.5f, 1.0f}, 0.5f)};
  unit.m_aColumnGroups = {{"Wind Speed", 0, 1}, {"Temperature", 2, 2}};
  return unit;
}

class KestranTables : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }
  void ExpectTexts(const std::vector<SCellCase>& cases) {
    for (const SCellCase& c : cases) {
      EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
    }
  }

  CGridHost<CGridFormattedData> m_host{900, 400};
};

TEST_F(KestranTables, ByColumnAndMonth) {
  const auto unit = MadeColumns();
  CGridFormatterKestranDRRByColumnAndMonth formatter(2, unit);
  Grid().DisplayFormatter(formatter, true);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 3);
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  ASSERT_EQ(Grid().GetNumberOfHeadingRows(), 4);
  // Rows -4 to -1 are the four heading rows. A group's name is expected in its first column only,
  // and the height 59.95 rounds up to 60.0m.
  ExpectTexts({{0, -4, "Data Recovery Rate (%)"}, {1, -4, ""}, {0, -3, "Wind Speed"}, {1, -3, ""},
               {2, -3, "Temperature"}, {0, -2, "Speed 80 m"}, {2, -2, "Temp <2>"}, {0, -1, "80.0m"},
               {1, -1, "60.0m"}, {2, -1, ""}, {-1, -1, "Month"}, {-1, -2, ""}, {-1, 0, "2019 Nov"},
               {-1, 1, "2019 Dec"}, {-1, 2, "2020 Jan"}, {-1, 3, "Entire Period"}, {0, 0, "100.00"},
               {1, 0, "95.00"}, {1, 1, "70.00"}, {1, 2, "69.99"}, {1, 3, "94.60"}, {2, 0, "0.00"}});
  struct SColorCase {
    int col;
    int row;
    platform::ColorRef color;
  };
  // Row 3 is the entire period, so it shows the band's colour darkened: green for 100 percent,
  // yellow for 94.6 and red for 50.
  for (const SColorCase& c : std::vector<SColorCase>{
           {0, 0, kGreen}, {1, 0, kGreen}, {1, 1, kYellow}, {1, 2, kRed}, {2, 0, kRed}, {2, 2, kGreen},
           {0, 3, DarkenColor(kGreen, 12)}, {1, 3, DarkenColor(kYellow, 12)}, {2, 3, DarkenColor(kRed, 12)}}) {
    EXPECT_EQ(formatter.GetBackgroundColor(c.col, c.row), c.color) << c.col << ", " << c.row;
  }
  // The entire period is darker than the months above it.
  const platform::ColorRef entire = formatter.GetBackgroundColor(0, 3);
  // The sum of the channels is compared with 572, that of plain green. The cases above take their
  // expected colour from DarkenColor, so they would also pass if it changed nothing.
  EXPECT_LT(platform::GetRed(entire) + platform::GetGreen(entire) + platform::GetBlue(entire),
            168 + 220 + 184);
  EXPECT_EQ(formatter.GetTextColor(0, 3), formatter.m_crText);

  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -4, 2, -4}, {0, -3, 1, -3}, {2, -3, 2, -3}}));
  EXPECT_EQ(formatter.GetColumnWidth(-1), 85);
  EXPECT_EQ(formatter.GetColumnWidth(1), 150);
  EXPECT_EQ(formatter.GetAlignment(0, 0), 34);
  EXPECT_EQ(formatter.GetAlignment(-1, 0), 1);
  EXPECT_EQ(formatter.GetAlignment(0, -1), 36);
  // Column 3 and row 4 are one past the table; the value there is -1, and the text prints it like
  // any other number.
  EXPECT_EQ(formatter.GetCellValue(3, 0), -1.0f);
  EXPECT_EQ(formatter.GetCellText(0, 4).toStdString(), "-1.00");
  EXPECT_NE(formatter.GetHTMLTable(8).find("Temp &lt;2&gt;"), std::string::npos);

  // Without decimals 94.6 reads 95 and stays yellow: the colour follows
  // the unrounded rate.
  CGridFormatterKestranDRRByColumnAndMonth whole(0, unit);
  EXPECT_EQ(whole.GetCellText(1, 3).toStdString(), "95");
  EXPECT_EQ(DarkenColor(kYellow, 12), whole.GetBackgroundColor(1, 3));

  // A result without columns still has the row of the entire period, so row 0 is the last one and
  // takes its heading.
  const aeolyx_engine_lib::CVizadivaKESTRANDRRByColumnAndMonth none;
  CGridFormatterKestranDRRByColumnAndMonth empty(2, none);
  EXPECT_EQ(empty.GetNumberOfColumns(), 0);
  EXPECT_EQ(empty.GetNumberOfRows(), 1);
  EXPECT_EQ(empty.GetRowHeadingText(0, 0).toStdString(), "Entire Period");
}

TEST_F(KestranTables, ByHeightAndMonth) {
  aeolyx_engine_lib::CVizadivaKESTRANDRRByHeightAndMonth unit;
  unit.m_nFirstYear = 2021;
  unit.m_nFirstMonth = 0;
  unit.m_aHeightStats.resize(2);
  unit.m_aHeightStats[0].m_fHeight = 100.04f;
  unit.m_aHeightStats[0].m_asColumnLabels = {"Speed A", "Speed B", "Dir 100"};
  unit.m_aHeightStats[0].m_afMonthlyRecovery = {0.5f, 0.96f};
  unit.m_aHeightStats[0].m_fOverallRecovery = 0.73f;
  unit.m_aHeightStats[1].m_fHeight = NAN;
  unit.m_aHeightStats[1].m_asColumnLabels = {"Odd 1"};
  unit.m_aHeightStats[1].m_afMonthlyRecovery = {1.0f, 1.0f};
  unit.m_aHeightStats[1].m_fOverallRecovery = 1.0f;
  CGridFormatterKestranDRRByHeightAndMonth formatter(1, unit);
  Grid().DisplayFormatter(formatter, true);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 2);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  ExpectTexts({{0, -2, "Data Recovery Rate (%)"}, {-1, -1, "Height"}, {-1, -2, ""}, {0, -1, "100.0m"},
               {1, -1, "Odd 1"}, {-1, 0, "2021 Jan"}, {-1, 1, "2021 Feb"}, {-1, 2, "Entire Period"},
               {0, 0, "50.0"}, {0, 1, "96.0"}, {0, 2, "73.0"}});
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(0, 1).toStdString(), "3 columns: Speed A,Speed B,Dir 100");
  // Heading row 0 holds the title and has no tooltip; only the heights in row 1 list their
  // columns.
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(0, 0), QString());
  EXPECT_EQ(formatter.GetBackgroundColor(0, 0), kRed);
  EXPECT_EQ(formatter.GetBackgroundColor(0, 1), kGreen);
  // The overall 73 percent lies between 70 and 95, so it is a darkened yellow although the months
  // above it are red and green.
  EXPECT_EQ(formatter.GetBackgroundColor(0, 2), DarkenColor(kYellow, 12));
  EXPECT_EQ(formatter.GetColumnWidth(0), 75);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 1, -2}}));
}

}  // namespace
}  // namespace ui
