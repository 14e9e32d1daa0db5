/*
 * Builds small correlation results with known numbers, wraps them in the by-sector, matrix and
 * distance formatters, and checks what a reader of those tables would see. Body and row-heading
 * text is mostly read back through a real grid after DisplayFormatter, while column headings,
 * colours, widths and merged ranges are asked of the formatter directly. Cells are addressed as
 * column, then row, with negative indices for headings. The two fill helpers derive their values
 * from the indices, so an expected text can be worked out by hand. The last test runs a matrix
 * generated from the demo workbook instead of hand-filled entries.
 */
#include "grids/formatters/correlation_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/analysis/statistics/correlation/correlation_by_sector.h"
#include "engine/analysis/statistics/correlation/correlation_matrix.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/display/colors.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CRSquared;
using aeolyx_engine_lib::CVizadivaCorrelationBySector;
using aeolyx_engine_lib::CVizadivaCorrelationMatrix;
using aeolyx_engine_lib::TriKey;
using testing::SCellCase;

class CorrelationTables : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  // Declared before the host, so the preferences are in place when the host is constructed and go
  // away only after it is destroyed. Swapping the two members would reverse both.
  testing::CInstalledTablePreferences m_preferences;
  testing::CGridHost<CGridFormattedData> m_host{700, 400};
};

// Twelve sectors: the first holds 600 of the 994 steps with a direction
// and is the one dominant sector; the last has 4 steps, too few for an R2.
void FillBySector(CVizadivaCorrelationBySector& unit) {
  // The counts add up to the all-sectors figure set below: 600 + 10 x 39 + 4 = 994. Changing one
  // of them means changing that total and the expected percentages too.
  unit.m_aSectors.emplace_back(0.9123f, 600);
  for (int s = 1; s < 11; ++s) {
    unit.m_aSectors.emplace_back(0.5f + 0.01f * static_cast<float>(s), 39);
  }
  unit.m_aSectors.emplace_back(0.99f, 4);
  unit.m_AllSectors = CRSquared(0.85f, 994);
  // More steps than the 994 of all sectors, so the two summary rows can't be mistaken for each
  // other.
  unit.m_AllData = CRSquared(0.8f, 1200);
}

TEST_F(CorrelationTables, BySectorWithTheDominantRow) {
  CVizadivaCorrelationBySector unit;
  FillBySector(unit);
  CGridFormatterCorrelationBySector formatter(unit, true);
  Grid().DisplayFormatter(formatter, false);
  // Twelve sectors, then the dominant row (12), all sectors (13) and all data (14).
  ASSERT_EQ(Grid().GetNumberOfRows(), 15);
  ASSERT_EQ(unit.GetDominantSectors(), (std::vector<std::uint64_t>{0}));
  // Asked for with the formatter's own label style, so the test doesn't depend on which style is
  // the default. The string is a named variable because the table below takes a pointer into it.
  const std::string first = aeolyx_engine_lib::GetSectorLabel(0, 12, formatter.m_sectorLabelStyle);
  // Frequencies are shares of the 994 steps: 600 / 994 gives 60.36 and 4 / 994 gives 0.40. The
  // sector with 4 steps keeps its count and share but shows no R2, although 0.99 is stored for it.
  // The all-data row has no frequency, since its 1,200 steps are not part of that total.
  const std::vector<SCellCase> cases = {
      {-1, 0, "1"}, {-1, 11, "12"}, {-1, 12, ""}, {-1, 14, ""},
      {0, 0, first.c_str()}, {1, 0, "600"}, {2, 0, "60.36"}, {3, 0, "0.9123"},
      {1, 11, "4"}, {2, 11, "0.40"}, {3, 11, ""},
      {0, 12, "Dominant sector"}, {1, 12, "600"}, {2, 12, "60.36"}, {3, 12, "0.9123"},
      {0, 13, "All sectors"}, {1, 13, "994"}, {2, 13, "100.00"}, {3, 13, "0.8500"},
      {0, 14, "All data"}, {1, 14, "1,200"}, {2, 14, ""}, {3, 14, "0.8000"},
      {-1, -1, "#"}, {0, -1, "Sector"}, {1, -1, "Timesteps"}, {2, -1, "Frequency (%)"}, {3, -1, "R2"},
  };
  for (const SCellCase& c : cases) {
    // Row -1 stands for the single heading row, number 0 to the formatter. Column -1 with a row of
    // 0 or more is a row heading and still goes through the grid.
    const QString text = c.row < 0 ? formatter.GetColumnHeadingText(c.col, 0) : Grid().GetText(c.col, c.row);
    EXPECT_EQ(text.toStdString(), c.text) << c.col << ", " << c.row;
  }
  const platform::ColorRef dominant = platform::MakeColorRef(235, 243, 254);
  // Starts at -1 because the row heading takes the same shade as the cells of its row. Row 0 is
  // shaded like row 12, as sector 0 is the dominant one.
  for (int col = -1; col < 4; ++col) {
    EXPECT_EQ(formatter.GetBackgroundColor(col, 0), dominant) << col;
    EXPECT_EQ(formatter.GetBackgroundColor(col, 1), formatter.m_crBackground) << col;
    EXPECT_EQ(formatter.GetBackgroundColor(col, 12), dominant) << col;
    EXPECT_EQ(formatter.GetBackgroundColor(col, 13), formatter.m_crHighlight) << col;
    EXPECT_EQ(formatter.GetBackgroundColor(col, 14), formatter.m_crHighlightShade1) << col;
  }
  EXPECT_TRUE(formatter.GetCellTooltip(2, 12).startsWith(QStringLiteral("The most frequent sector(s)")));
  EXPECT_TRUE(formatter.GetCellTooltip(0, 13).contains(QStringLiteral("AND valid direction")));
  EXPECT_TRUE(formatter.GetCellTooltip(3, 14).contains(QStringLiteral("valid speed values")));
  EXPECT_EQ(formatter.GetCellTooltip(1, 3), QString());
  // Columns 4 and -2 lie outside the table's -1 to 3 and pin the widths given for such indices.
  const std::vector<std::pair<int, int>> widths = {{-1, 25}, {0, 95}, {1, 65}, {2, 85}, {3, 50}, {4, 75}, {-2, 40}};
  for (const auto& [col, width] : widths) {
    EXPECT_EQ(formatter.GetColumnWidth(col), width) << col;
  }
  EXPECT_EQ(formatter.GetAlignment(-1, 2), 4);
  EXPECT_EQ(formatter.GetAlignment(0, 2), 1);
  EXPECT_EQ(formatter.GetAlignment(2, 2), 34);
  EXPECT_EQ(formatter.GetAlignment(2, -1), 36);

  // Without the dominant row the sectors are plain and the table shorter.
  const CGridFormatterCorrelationBySector plain(unit, false);
  // With the dominant row gone, the summary rows move up by one: all sectors is now row 12, and
  // its text and tooltip must move with it.
  ASSERT_EQ(plain.GetNumberOfRows(), 14);
  EXPECT_EQ(plain.GetCellText(0, 12), QStringLiteral("All sectors"));
  EXPECT_EQ(plain.GetBackgroundColor(0, 0), plain.m_crBackground);
  EXPECT_EQ(plain.GetCellTooltip(0, 12), formatter.GetCellTooltip(0, 13));

  // Two dominant sectors, and an all-sectors count of 0: no share of
  // nothing.
  CVizadivaCorrelationBySector split;
  FillBySector(split);
  // Equal counts of 300 tie for the largest, well above the 39 of the next sectors, which turns
  // the row's label into the plural.
  split.m_aSectors[1].m_iCount = 300;
  split.m_aSectors[0].m_iCount = 300;
  EXPECT_EQ(CGridFormatterCorrelationBySector(split, true).GetCellText(0, 12), QStringLiteral("Dominant sectors"));
  // The total is the divisor of each frequency. At 0 both the sector rows and the all-sectors row
  // must leave the cell empty rather than print the result of a division by zero.
  split.m_AllSectors.m_iCount = 0;
  EXPECT_EQ(CGridFormatterCorrelationBySector(split, true).GetCellText(2, 0), QString());
  EXPECT_EQ(CGridFormatterCorrelationBySector(split, true).GetCellText(2, 13), QString());
}

// Six columns of three datasets (2, 1 and 3 columns), every pair with an
// R2 that grows with the row and column.
void FillMatrix(CVizadivaCorrelationMatrix& unit, std::vector<TriKey>& keys) {
  // The "10 min" in the expected headings of the matrix and distance tables rests on this time
  // step.
  unit.m_TimeContext = aeolyx_engine_lib::CTimeContext(aeolyx_engine_lib::SDateTime(), 600'000'000);
  const std::vector<std::pair<std::string, int>> datasets = {{"A", 2}, {"B", 1}, {"C", 3}};
  for (const auto& [dataset, columns] : datasets) {
    unit.m_lDatasets.emplace_back(dataset, "Mast " + dataset);
    for (int c = 0; c < columns; ++c) {
      // The names start again at WS0 in each dataset, so only the dataset part tells A's first
      // column from B's or C's.
      const TriKey key(dataset, "", "WS" + std::to_string(c));
      keys.push_back(key);
      unit.m_aColumns.push_back({key, dataset + " speed " + std::to_string(c), {}});
    }
  }
  for (std::size_t r = 0; r < keys.size(); ++r) {
    // All 36 combinations are stored, the diagonal and both directions of a pair included. A test
    // that changes a pair must therefore decide whether to change its mirror too.
    for (std::size_t c = 0; c < keys.size(); ++c) {
      aeolyx_engine_lib::SCorrelationMatrixEntry entry;
      entry.m_kRow = keys[r];
      // Differs on purpose from the label in m_aColumns: the matrix headings show "A speed 0", the
      // distance table "row 0", which reveals where each formatter takes its labels from.
      entry.m_sRowLabel = "row " + std::to_string(r);
      entry.m_kColumn = keys[c];
      entry.m_sColumnLabel = "column " + std::to_string(c);
      // R2 is the same in both directions, but the count is not: row 3, column 1 has 4,001 steps
      // and row 1, column 3 has 2,003. A formatter that swaps rows and columns is caught by the
      // counts. Off the diagonal R2 reaches at most 0.1 x (4 + 5) = 0.9, so 1 marks the diagonal.
      entry.m_RSquared = CRSquared(r == c ? 1.0f : 0.1f * static_cast<float>(r + c), 1000 * (r + 1) + c);
      entry.m_fDistanceKm = 1.5f * static_cast<float>(r + c);
      unit.m_lEntries.push_back(entry);
    }
  }
}

TEST_F(CorrelationTables, MatrixGroupedByDataset) {
  std::vector<TriKey> keys;
  CVizadivaCorrelationMatrix unit;
  FillMatrix(unit, keys);
  // A key without results is left out.
  std::vector<TriKey> asked = keys;
  // Placed between A's last column and B's, where a column wrongly kept would make seven columns
  // and widen A's merged headings.
  asked.insert(asked.begin() + 2, TriKey("A", "", "none"));
  for (const bool showR2 : {true, false}) {
    CGridFormatterCorrelationMatrix formatter(unit, asked, showR2);
    Grid().DisplayFormatter(formatter, false);
    ASSERT_EQ(Grid().GetNumberOfColumns(), 6);
    ASSERT_EQ(Grid().GetNumberOfRows(), 6);
    const std::vector<SCellCase> cases = {
        {0, -3, showR2 ? "r2 (10 min time steps)" : "Concurrent 10 min Time Steps"},
        {0, -2, "Mast A"}, {1, -2, ""}, {2, -2, "Mast B"}, {3, -2, "Mast C"}, {4, -2, ""},
        {0, -1, "A speed 0"}, {5, -1, "C speed 2"}, {-1, -1, "Data Column"}, {-2, -1, "Data Column"},
        {1, 3, showR2 ? "0.400" : "4,001"}, {3, 3, showR2 ? "1.000" : "4,003"},
    };
    for (const SCellCase& c : cases) {
      // The matrix has three heading rows, so -3, -2 and -1 become heading rows 0, 1 and 2.
      const QString text = c.row < 0 ? formatter.GetColumnHeadingText(c.col, c.row + 3) : Grid().GetText(c.col, c.row);
      EXPECT_EQ(text.toStdString(), c.text) << showR2 << " " << c.col << ", " << c.row;
    }
    // The dataset's name stands only in the first row of its group; the rows below it are empty,
    // as the merged range covers them.
    EXPECT_EQ(formatter.GetRowHeadingText(0, 0), QStringLiteral("Mast A"));
    EXPECT_EQ(formatter.GetRowHeadingText(1, 0), QString());
    EXPECT_EQ(formatter.GetRowHeadingText(3, 0), QStringLiteral("Mast C"));
    EXPECT_EQ(formatter.GetRowHeadingText(4, 1), QStringLiteral("C speed 1"));
    std::vector<SCellRange> ranges;
    formatter.GetMergedCells(ranges);
    // A range is first column, first row, last column, last row. The title spans all six columns;
    // after it each dataset of several columns gives its column heading range, then its row
    // heading range. B has one column and so gives none. The vectors are compared whole, so the
    // order counts.
    const std::vector<SCellRange> expected = {{0, -3, 5, -3}, {0, -2, 1, -2}, {-2, 0, -2, 1},
                                              {3, -2, 5, -2}, {-2, 3, -2, 5}};
    EXPECT_EQ(ranges, expected) << showR2;
    for (int row = 0; row < 6; ++row) {
      for (int col = 0; col < 6; ++col) {
        // The same expression as in FillMatrix, so the float is identical and falls on the same
        // shade.
        const float r2 = row == col ? 1.0f : 0.1f * static_cast<float>(row + col);
        EXPECT_EQ(formatter.GetBackgroundColor(col, row),
                  showR2 ? CGridFormatterCorrelationMatrix::GetRSquaredColor(r2) : formatter.m_crBackground)
            << col << ", " << row;
      }
    }
    EXPECT_EQ(formatter.GetAlignment(-2, 0), 33);
    EXPECT_EQ(formatter.GetAlignment(-1, 0), 1);
    EXPECT_EQ(formatter.GetAlignment(0, 0), 2);
    EXPECT_EQ(formatter.GetColumnWidth(-2), 100);
    EXPECT_EQ(formatter.GetColumnWidth(-1), 80);
  }
}

// Green from the hue and saturation of RGB(66,170,66): white up to 0.5,
// lightness 350 - 190 R2 above.
TEST_F(CorrelationTables, RSquaredShading) {
  const std::uint32_t green = utilities::RGBToHSL(platform::MakeColorRef(66, 170, 66));
  // The packed colour holds hue and saturation in its low 16 bits and lightness in the next 8, so
  // masking and shifting replaces the lightness alone.
  auto withLightness = [green](std::uint32_t lightness) {
    return utilities::HSLToRGB((green & 0xFFFF) | (lightness << 16));
  };
  struct Case {
    float r2;
    platform::ColorRef colour;
  };
  // Worked from 350 - 190 R2: 0.51 gives 253.1, so 253; 0.75 gives 207.5, rounded up to 208; 1
  // gives 160. At 0.5 the formula reaches 255, so the shade leaves white without a jump.
  const Case cases[] = {
      {0.0f, platform::MakeColorRef(255, 255, 255)}, {0.5f, platform::MakeColorRef(255, 255, 255)},
      {0.51f, withLightness(253)},                   {0.75f, withLightness(208)},
      {1.0f, withLightness(160)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CGridFormatterCorrelationMatrix::GetRSquaredColor(c.r2), c.colour) << c.r2;
  }
}

TEST_F(CorrelationTables, PairsAgainstDistance) {
  std::vector<TriKey> keys;
  CVizadivaCorrelationMatrix unit;
  FillMatrix(unit, keys);
  // The pair of the first two columns rests on 5 steps only.
  for (auto& entry : unit.m_lEntries) {
    // Only this direction is changed. The table lists a pair with the earlier key as its row, so
    // this is the entry it reads, and (1, 0) keeps its 2,000 steps.
    if (entry.m_kRow == keys[0] && entry.m_kColumn == keys[1]) {
      entry.m_RSquared.m_iCount = 5;
    }
  }
  CGridFormatterCorrelationVsDistance formatter(unit, keys);
  Grid().DisplayFormatter(formatter, false);
  // Each pair once: 6 x 5 / 2.
  ASSERT_EQ(Grid().GetNumberOfRows(), 15);
  // Row 14 is the last pair, row 4 with column 5: 1.5 x 9 = 13.5 km and 1000 x 5 + 5 = 5,005
  // steps.
  const std::vector<SCellCase> cases = {
      {-1, 0, "1"}, {0, 0, "row 0"}, {1, 0, "column 1"}, {2, 0, "1.500"}, {3, 0, "0.100"}, {4, 0, "5"},
      {0, 14, "row 4"}, {1, 14, "column 5"}, {2, 14, "13.500"}, {4, 14, "5,005"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  const std::vector<std::pair<std::pair<int, int>, const char*>> headings = {
      {{-1, 1}, "#"}, {{0, 0}, "Data Columns"}, {{2, 0}, "Distance"}, {{2, 1}, "(km)"},
      {{3, 0}, "Correlation (10 min time steps)"}, {{3, 1}, "R2"}, {{4, 1}, "Time Steps"}, {{4, 0}, ""},
  };
  for (const auto& [cell, text] : headings) {
    EXPECT_EQ(formatter.GetColumnHeadingText(cell.first, cell.second).toStdString(), text) << cell.first;
  }
  // Row 0 rests on 5 steps and is greyed as too few; row 1, the pair (0, 2), has 1,002 and looks
  // normal. The default minimum must lie between the two for this to hold.
  for (int col = 0; col < 5; ++col) {
    EXPECT_EQ(formatter.GetTextColor(col, 0), formatter.m_crGrey) << col;
    EXPECT_EQ(formatter.GetBackgroundColor(col, 0), formatter.m_crNearWhite) << col;
    EXPECT_EQ(formatter.GetTextColor(col, 1), formatter.m_crText) << col;
    EXPECT_EQ(formatter.GetBackgroundColor(col, 1), formatter.m_crBackground) << col;
  }
  // A count equal to the minimum is enough, so the 5-step pair loses its grey. The limit takes
  // effect on a formatter that is already built and displayed.
  formatter.m_nMinimumTimeSteps = 5;
  EXPECT_EQ(formatter.GetTextColor(0, 0), formatter.m_crText);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 1, -1}, {3, -2, 4, -2}}));
  EXPECT_EQ(formatter.GetColumnWidth(-1), 35);
  EXPECT_EQ(formatter.GetColumnWidth(1), 180);
  EXPECT_EQ(formatter.GetAlignment(1, 3), 1);
  EXPECT_EQ(formatter.GetAlignment(-1, 3), 2);

  // A pair with a site never located has no distance, where 0 km is one.
  for (auto& entry : unit.m_lEntries) {
    if (entry.m_kRow == keys[4] && entry.m_kColumn == keys[5]) {
      // NaN is the mark of an unknown distance. It must be told apart from 0, which is a valid
      // distance and prints as "0.000".
      entry.m_fDistanceKm = std::numeric_limits<float>::quiet_NaN();
    } else if (entry.m_kRow == keys[0] && entry.m_kColumn == keys[1]) {
      entry.m_fDistanceKm = 0.0f;
    }
  }
  CGridFormatterCorrelationVsDistance notKnown(unit, keys);
  EXPECT_EQ(notKnown.GetCellText(2, 14).toStdString(), "unknown");
  EXPECT_EQ(notKnown.GetCellText(2, 0).toStdString(), "0.000");
}

// Columns that share no step have no R2: an empty cell, unshaded, where
// 0.000 would read as a measured lack of correlation; their count of 0
// steps stays, and a measured R2 of 0 stays a figure.
TEST_F(CorrelationTables, APairWithoutAConcurrentStepHasNoRSquared) {
  std::vector<TriKey> keys;
  CVizadivaCorrelationMatrix unit;
  FillMatrix(unit, keys);
  for (auto& entry : unit.m_lEntries) {
    // Both directions are cleared, because the matrix shows the pair in two cells and both are
    // checked.
    const bool firstAndLast = (entry.m_kRow == keys[0] && entry.m_kColumn == keys[5]) ||
                              (entry.m_kRow == keys[5] && entry.m_kColumn == keys[0]);
    if (firstAndLast) {
      entry.m_RSquared = CRSquared();
    } else if (entry.m_kRow == keys[1] && entry.m_kColumn == keys[2]) {
      entry.m_RSquared = CRSquared(0.0f, 700);
    }
  }
  CGridFormatterCorrelationMatrix r2(unit, keys, true);
  CGridFormatterCorrelationMatrix steps(unit, keys, false);
  CGridFormatterCorrelationVsDistance distance(unit, keys);
  // Pair rows of the distance table: (0, 5) is the fifth, (1, 2) the sixth.
  struct SCase {
    const char* m_szWhat;
    // A base pointer lets one table of cases cover three formatters of two types.
    CGridFormatter* m_pFormatter;
    int m_nCol;
    int m_nRow;
    const char* m_szText;
  };
  const SCase cases[] = {
      {"matrix R2, no step", &r2, 5, 0, ""},       {"matrix R2, no step, mirrored", &r2, 0, 5, ""},
      {"matrix steps, no step", &steps, 5, 0, "0"}, {"matrix R2, measured 0", &r2, 2, 1, "0.000"},
      {"distance R2, no step", &distance, 3, 4, ""}, {"distance steps, no step", &distance, 4, 4, "0"},
      {"distance R2, measured 0", &distance, 3, 5, "0.000"},
  };
  for (const SCase& c : cases) {
    // The grid answers for the formatter displayed last, so each case puts its own in place before
    // reading.
    Grid().DisplayFormatter(*c.m_pFormatter, false);
    EXPECT_EQ(Grid().GetText(c.m_nCol, c.m_nRow).toStdString(), c.m_szText) << c.m_szWhat;
  }
  EXPECT_EQ(r2.GetBackgroundColor(5, 0), r2.m_crBackground);
  EXPECT_EQ(r2.GetBackgroundColor(2, 1), CGridFormatterCorrelationMatrix::GetRSquaredColor(0.0f));
  // The copied table reads the same: the first column's row, after the
  // three heading rows, ends in an empty cell for the last column.
  Grid().DisplayFormatter(r2, false);
  ASSERT_EQ(Grid().CopyTableToClipboard(false), 0);
  const QStringList lines = testing::ClipboardText().split(QLatin1Char('\n'));
  ASSERT_GT(lines.size(), 4);
  const QStringList first = lines[3].split(QLatin1Char('\t'));
  // Two row heading columns and six data columns make 8 fields, so data column n is field n + 2
  // and the last is field 7. The split keeps empty fields, which is why the empty last cell still
  // counts.
  ASSERT_EQ(first.size(), 8) << lines[3].toStdString();
  EXPECT_EQ(first[1], QStringLiteral("A speed 0"));
  EXPECT_EQ(first[2], QStringLiteral("1.000"));
  EXPECT_EQ(first[7], QString());
}

// The two demo masts hold the same measurements: the generic file's 80 m
// north speed against the Campbell file's is a perfect correlation, the
// darkest green.
TEST_F(CorrelationTables, MatrixOfTheDemoMasts) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  CVizadivaCorrelationMatrix unit;
  const aeolyx_engine_lib::STypeSubtypeKey speeds{aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS),
                                                  aeolyx_engine_lib::ToCode(
                                                      aeolyx_engine_lib::EMeasurementSubtype::MEAN)};
  ASSERT_TRUE(unit.Generate(workbook, speeds, aeolyx_engine_lib::CFilterCriteria(workbook)));
  // The two columns of the first mast stand side by side so that they form one group; the third
  // key starts the second mast's.
  const std::vector<TriKey> keys = {TriKey("mast_10min_demo", "", "Spd80mN"), TriKey("mast_10min_demo", "", "Spd40mN"),
                                    TriKey("toa5_mast_demo", "", "Spd80mN")};
  CGridFormatterCorrelationMatrix formatter(unit, keys, true);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 3);
  EXPECT_EQ(Grid().GetText(2, 0), QStringLiteral("1.000"));
  EXPECT_EQ(formatter.GetBackgroundColor(2, 0), CGridFormatterCorrelationMatrix::GetRSquaredColor(1.0f));
  const CRSquared* lower = unit.FindEntry(keys[1], keys[0]);
  ASSERT_NE(lower, nullptr);
  EXPECT_LT(lower->m_fRSquared, 1.0f);
  // The expected text comes from the entry itself, for row 1 and column 0, so the test doesn't fix
  // the demo data's exact R2, only that it lies below 1 and is shown with three decimals.
  EXPECT_EQ(Grid().GetText(0, 1), GetFixedNumberText(lower->m_fRSquared, 3));
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // The title, plus the column and row heading ranges of the mast with two columns; the mast with
  // one column adds none.
  EXPECT_EQ(ranges.size(), 3u);
}

}  // namespace
}  // namespace ui
