/*
 * Builds frequency distributions by hand or from demo data, hands them to the two table formatters
 * and compares the resulting cell texts, headings, widths, colours, alignments and merged ranges
 * with figures worked out in advance. The caboodle formatter is built on a filled caboodle and
 * needs PrepareBins before it is read or displayed, while the multiple-table formatter takes its
 * distributions one by one through AddTable, which can refuse them. Texts are mostly read back
 * through a real grid after DisplayFormatter, the rest directly from the formatter. In both,
 * column -1 holds the bin numbers and rows -2 and -1 hold the two heading rows.
 */
#include "grids/formatters/frequency_by_bin_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin_caboodle.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaFrequencyByBin;
using aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle;
using testing::CGridHost;
using testing::SCellCase;

// Edges a width apart from the first, `bins` of them.
std::vector<float> MakeEdges(float first, float width, int bins) {
  std::vector<float> edges;
  // The bound is inclusive because a bin needs an edge on both sides: first 0, width 1 and 3 bins
  // give the four edges 0, 1, 2 and 3.
  for (int i = 0; i <= bins; ++i) {
    edges.push_back(first + width * static_cast<float>(i));
  }
  return edges;
}

// A distribution with the counts on the edges, in the units text (code 0).
CVizadivaFrequencyByBin MakeDistribution(const std::vector<float>& edges, const std::vector<std::uint64_t>& counts,
                                         const std::string& units = "m/s") {
  // Nothing here ties the two vectors together, so the caller has to pass one edge more than
  // counts, such as MakeEdges(0, 1, 5) with five counts. The Weibull fit stays at its default
  // unless the test sets it afterwards.
  CVizadivaFrequencyByBin unit;
  unit.m_afEdges = edges;
  unit.m_anCounts = counts;
  unit.m_sUnits = units;
  return unit;
}

void AddEntry(CVizadivaFrequencyByBinCaboodle& caboodle, const CVizadivaFrequencyByBin& unit, const std::string& label) {
  // The reference points into the vector and is used up before the next call, which may reallocate
  // it.
  auto& entry = caboodle.m_aVizadivas.emplace_back();
  entry.m_vizadiva = unit;
  entry.m_sLabel = label;
}

class FrequencyByBinTables : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  // A mismatch is reported with its column and row and the remaining cases still run, so one run
  // shows every wrong cell.
  void ExpectTexts(const std::vector<SCellCase>& cases) {
    for (const SCellCase& c : cases) {
      EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
    }
  }

  // Declared before the host, so it is constructed first and destroyed last, and the grid lives
  // wholly within its lifetime.
  testing::CInstalledTablePreferences m_preferences;
  CGridHost<CGridFormattedData> m_host{700, 400};
};

// A mean wind speed over five bins beside one over three: the second shows
// 0 in the bins it lacks; the Weibull rows, then the means.
TEST_F(FrequencyByBinTables, CaboodleWithWeibullRowsAndMeans) {
  CVizadivaFrequencyByBinCaboodle caboodle;
  // The counts add up to 2,000, so the frequencies are 1500 / 2000 = 75 %, 300 / 2000 = 15 % and
  // 200 / 2000 = 10 %, as checked below.
  CVizadivaFrequencyByBin first = MakeDistribution(MakeEdges(0, 1, 5), {1500, 0, 300, 0, 200});
  // The first argument comes back in the k row, rounded from 2.1234 to 2.123, the second in the A
  // row as 7.500, and the third as the text ML. Only this entry gets a fit, so the other's Weibull
  // cells must be blank.
  first.m_Weibull = aeolyx_engine_lib::CWeibullDistribution(2.1234f, 7.5f, 1);
  AddEntry(caboodle, first, "Mast <A>");
  AddEntry(caboodle, MakeDistribution(MakeEdges(0, 1, 3), {0, 3, 0}), "Second");
  // This flag brings in the three Weibull rows; the mean row is there without it, as the next test
  // shows.
  caboodle.m_bSpeedMean = true;
  caboodle.m_iDecimals = 2;
  CGridFormatterFrequencyByBinCaboodle formatter(caboodle);
  // The call follows the last change to the caboodle and precedes the display, since the bin rows
  // depend on the entries' edges taken together.
  formatter.PrepareBins();
  Grid().DisplayFormatter(formatter, false);
  // Two edge columns plus occurrences and frequency for each of the two entries.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 6);
  // Five bins, the total, three Weibull rows and the mean.
  ASSERT_EQ(Grid().GetNumberOfRows(), 10);
  ExpectTexts({
      {0, 0, "0"}, {1, 0, "1"}, {0, 4, "4"}, {1, 4, "5"},
      {2, 0, "1,500"}, {3, 0, "75.000"}, {2, 1, "0"}, {3, 2, "15.000"}, {3, 4, "10.000"},
      {4, 1, "3"}, {5, 1, "100.000"}, {4, 3, "0"}, {5, 3, "0.000"}, {4, 4, "0"}, {5, 4, "0.000"},
      {0, 5, "All bins"}, {1, 5, ""}, {2, 5, "2,000"}, {3, 5, "100.000"}, {4, 5, "3"}, {5, 5, "100.000"},
      // The second has no fit: no parameter, where A 0 and k 2 would read
      // as fitted.
      {0, 6, "Weibull A (m/s)"}, {2, 6, ""}, {3, 6, "7.500"}, {5, 6, ""},
      {0, 7, "Weibull k"}, {3, 7, "2.123"}, {5, 7, ""},
      {0, 8, "Weibull fit algorithm"}, {3, 8, "ML"}, {5, 8, ""},
      // 0.75 x 0.5 + 0.15 x 2.5 + 0.1 x 4.5 with the caboodle's decimals.
      {0, 9, "Mean of distribution (m/s)"}, {2, 9, "1.20"}, {3, 9, ""}, {4, 9, "1.50"}, {5, 9, ""},
      {-1, 0, "1"}, {-1, 4, "5"}, {-1, 5, ""}, {-1, 9, ""},
      {-1, -2, "Bin"}, {-1, -1, "Bin"}, {0, -2, "Bin Endpoints (m/s)"}, {0, -1, "Lower"}, {1, -1, "Upper"},
      {2, -2, "Mast <A>"}, {3, -2, ""}, {2, -1, "Occurrences"}, {3, -1, "Frequency (%)"}, {4, -2, "Second"},
  });
  // Column 6 is one past the last column and heading row 2 one past the two heading rows; both
  // must yield an empty text rather than an index out of range.
  EXPECT_EQ(formatter.GetColumnHeadingText(6, 0), QString());
  EXPECT_EQ(formatter.GetColumnHeadingText(2, 2), QString());
  const std::vector<std::pair<int, int>> widths = {{-1, 30}, {0, 75}, {1, 75}, {2, 80}, {3, 84}, {5, 84}};
  for (const auto& [col, width] : widths) {
    EXPECT_EQ(formatter.GetColumnWidth(col), width) << col;
  }
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // The comparison depends on order: first the headings of the edges and of each entry, then the
  // label cells of the total row, the mean row and the three Weibull rows.
  const std::vector<SCellRange> expected = {{0, -2, 1, -2}, {2, -2, 3, -2}, {4, -2, 5, -2}, {0, 5, 1, 5},
                                            {0, 9, 1, 9},   {0, 6, 1, 6},   {0, 7, 1, 7},   {0, 8, 1, 8}};
  EXPECT_EQ(ranges, expected);
  for (int row = 0; row < 10; ++row) {
    // Only the total row is highlighted; the Weibull and mean rows below it keep the plain
    // background.
    EXPECT_EQ(formatter.GetBackgroundColor(3, row), row == 5 ? formatter.m_crHighlight : formatter.m_crBackground);
    // The alignment changes at row 5, where the bins end and the summary rows begin, for label and
    // figure columns alike.
    EXPECT_EQ(formatter.GetAlignment(0, row), row < 5 ? 2 : 1) << row;
    EXPECT_EQ(formatter.GetAlignment(3, row), row < 5 ? 2 : 34) << row;
  }
  EXPECT_EQ(formatter.GetAlignment(-1, 7), 36);
  // The label holds angle brackets so that this can check their escaping in the HTML export,
  // whereas the grid shows them as typed.
  EXPECT_NE(formatter.GetHTMLTable(8).find("Mast &lt;A&gt;"), std::string::npos);
}

// A distribution of no value beside one of some: its mean is blank, not one
// of 0; the means stand in the occurrences columns but are no counts.
TEST_F(FrequencyByBinTables, CaboodleMeanOfNoValueIsBlankAndNoCount) {
  CVizadivaFrequencyByBinCaboodle caboodle;
  // One value in 0 to 1 and one in 2 to 3 give the mean (0.5 + 2.5) / 2 = 1.50, taken from the bin
  // midpoints.
  AddEntry(caboodle, MakeDistribution(MakeEdges(0, 1, 3), {1, 0, 1}), "Some");
  AddEntry(caboodle, MakeDistribution(MakeEdges(0, 1, 3), {0, 0, 0}), "None");
  caboodle.m_iDecimals = 2;
  CGridFormatterFrequencyByBinCaboodle formatter(caboodle);
  formatter.PrepareBins();
  Grid().DisplayFormatter(formatter, false);
  // Three bins, the total and the mean.
  ASSERT_EQ(Grid().GetNumberOfRows(), 5);
  ExpectTexts({{0, 4, "Mean of distribution (m/s)"}, {2, 4, "1.50"}, {4, 4, ""}, {2, 3, "2"}, {4, 3, "0"}});
  // Both rows are asked in the same columns, 2 and 4, so the answer has to depend on the row as
  // well: the total on row 3 is a count, the mean on row 4 is not.
  for (const auto& [col, row, bCount] : {std::tuple{2, 3, true}, std::tuple{4, 3, true}, std::tuple{2, 4, false},
                                         std::tuple{4, 4, false}}) {
    EXPECT_EQ(Grid().IsCountOfTheSelection(col, row), bCount) << col << ", " << row;
  }
}

// Common bins only when the units agree in width, first edge and units;
// without them the table keeps its Weibull rows and means alone.
TEST_F(FrequencyByBinTables, CaboodleBinsOnlyWhenCommon) {
  struct Case {
    std::vector<float> secondEdges;
    const char* secondUnits;
    int rows;
  };
  // With common bins there are five bins, the total, three Weibull rows and the mean, 10 in all.
  // The other cases change one property each, the first edge, the width or the units, and drop the
  // bins and the total, which leaves 3 + 1 = 4.
  const Case cases[] = {
      {MakeEdges(0, 1, 3), "m/s", 5 + 1 + 3 + 1},
      {MakeEdges(0.5f, 1, 3), "m/s", 4},
      {MakeEdges(0, 0.5f, 3), "m/s", 4},
      {MakeEdges(0, 1, 3), "km/h", 4},
  };
  for (const Case& c : cases) {
    CVizadivaFrequencyByBinCaboodle caboodle;
    AddEntry(caboodle, MakeDistribution(MakeEdges(0, 1, 5), {1, 2, 3, 4, 5}), "A");
    AddEntry(caboodle, MakeDistribution(c.secondEdges, {1, 1, 1}, c.secondUnits), "B");
    caboodle.m_bSpeedMean = true;
    CGridFormatterFrequencyByBinCaboodle formatter(caboodle);
    formatter.PrepareBins();
    ASSERT_EQ(formatter.GetNumberOfRows(), c.rows) << c.secondUnits << " " << c.secondEdges[0];
    // Counting back from the last row lets the same checks serve both sizes: the Weibull A row is
    // row 6 of 10 or row 0 of 4.
    const int last = c.rows - 1;
    EXPECT_EQ(formatter.GetCellText(0, last), QStringLiteral("Mean of distribution (m/s)"));
    EXPECT_EQ(formatter.GetCellText(0, last - 3), QStringLiteral("Weibull A (m/s)"));
    // The mean comes from an entry's own bins, so it must be there even when the entries share
    // none.
    EXPECT_FALSE(formatter.GetCellText(2, last).isEmpty());
    if (c.rows == 4) {
      // Row 0 is a Weibull row here and must not carry a bin number.
      EXPECT_EQ(formatter.GetRowHeadingText(0, 0), QString());
      std::vector<SCellRange> ranges;
      formatter.GetMergedCells(ranges);
      // Three heading ranges (the edges and two entries), the mean label and three Weibull labels;
      // the range of the total row goes with the row itself.
      EXPECT_EQ(ranges.size(), 3u + 1u + 3u);
    }
  }

  // No units: two columns and the mean row, with the flag the Weibull rows.
  for (const bool weibull : {false, true}) {
    // Without an entry there are no units to quote, so the labels must end without a bracketed
    // unit.
    CVizadivaFrequencyByBinCaboodle empty;
    empty.m_bSpeedMean = weibull;
    CGridFormatterFrequencyByBinCaboodle formatter(empty);
    formatter.PrepareBins();
    CGridFormattedData& grid = Grid();
    grid.DisplayFormatter(formatter, false);
    EXPECT_EQ(grid.GetNumberOfColumns(), 2);
    ASSERT_EQ(grid.GetNumberOfRows(), weibull ? 4 : 1);
    EXPECT_EQ(grid.GetText(0, weibull ? 3 : 0), QStringLiteral("Mean of distribution"));
    EXPECT_EQ(grid.GetText(0, -2), QStringLiteral("Bin Endpoints"));
    EXPECT_EQ(grid.GetText(1, 0), QString());
  }
}

// Three years of 25, 25 and 30 one-metre bins and all years: the longest
// edges, the shorter years 0 in the bins they lack, each distribution's
// colour, darker on the total row.
TEST_F(FrequencyByBinTables, MultipleDistributionsOnTheLongestBins) {
  CGridFormatterMultipleTableFrequencyByBin formatter;
  const platform::ColorRef white = platform::MakeColorRef(255, 255, 255);
  const platform::ColorRef tint = platform::MakeColorRef(255, 230, 200);
  const int bins[] = {25, 25, 30, 30};
  const char* labels[] = {"2020", "2021", "2022", "All"};
  for (int t = 0; t < 4; ++t) {
    // Every bin gets 10 except the first of 2020, whose total becomes 52560 + 24 x 10 = 52,800.
    // For 2021 it is 25 x 10 = 250, and for 2022 it is 300, where one bin makes 10 / 300 = 3.333
    // %.
    std::vector<std::uint64_t> counts(static_cast<std::size_t>(bins[t]), 10);
    counts[0] = t == 0 ? 52560 : 10;
    ASSERT_TRUE(formatter.AddTable(MakeDistribution(MakeEdges(0, 1, bins[t]), counts), QString::fromLatin1(labels[t]),
                                   t == 3 ? tint : white));
  }
  // A distribution from 0.5 is refused and changes nothing.
  EXPECT_FALSE(formatter.AddTable(MakeDistribution(MakeEdges(0.5f, 1, 30), std::vector<std::uint64_t>(30, 1)),
                                  QStringLiteral("Shifted"), white));
  // So is one of another width.
  EXPECT_FALSE(formatter.AddTable(MakeDistribution(MakeEdges(0, 2, 15), std::vector<std::uint64_t>(15, 1)),
                                  QStringLiteral("Wide"), white));
  Grid().DisplayFormatter(formatter, false);
  // Two edge columns and two for each of the four accepted distributions; a refused one that left
  // a trace would show up here.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 10);
  // Thirty bins and the total: this table has no Weibull or mean rows.
  ASSERT_EQ(Grid().GetNumberOfRows(), 31);
  // Row 25 is the first bin that 2020 and 2021 lack, and row 29 the last bin of 2022. Unlike the
  // caboodle's table, the name is repeated over the frequency column, not left blank there.
  ExpectTexts({
      {0, 0, "0"}, {1, 29, "30"}, {2, 0, "52,560"}, {2, 24, "10"}, {2, 25, "0"}, {3, 25, "0.000"},
      {4, 29, "0"}, {5, 29, "0.000"}, {6, 29, "10"}, {7, 29, "3.333"},
      {0, 30, "All bins"}, {1, 30, ""}, {2, 30, "52,800"}, {3, 30, "100.000"}, {4, 30, "250"},
      {-1, 0, "1"}, {-1, 29, "30"}, {-1, 30, ""},
      {0, -2, "Bin Endpoints (m/s)"}, {2, -2, "2020"}, {3, -2, "2020"}, {9, -2, "All"}, {9, -1, "Frequency (%)"},
  });
  const std::vector<std::pair<int, int>> widths = {{-1, 30}, {0, 75}, {1, 75}, {2, 75}, {3, 85}, {9, 85}};
  for (const auto& [col, width] : widths) {
    EXPECT_EQ(formatter.GetColumnWidth(col), width) << col;
  }
  EXPECT_EQ(formatter.GetBackgroundColor(0, 3), white);
  EXPECT_EQ(formatter.GetBackgroundColor(8, 3), tint);
  // White darkened by 8 in each channel: 255 - 8 = 247. The tinted distribution keeps its own
  // colour as the base for its total row.
  EXPECT_EQ(formatter.GetBackgroundColor(2, 30), platform::MakeColorRef(247, 247, 247));
  EXPECT_EQ(formatter.GetBackgroundColor(9, 30), DarkenColor(tint, 8));
  EXPECT_EQ(formatter.GetAlignment(0, 30), 1);
  EXPECT_EQ(formatter.GetAlignment(3, 30), 34);
  EXPECT_EQ(formatter.GetAlignment(3, 29), 2);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  const std::vector<SCellRange> expected = {{0, -2, 1, -2}, {2, -2, 3, -2}, {4, -2, 5, -2},
                                            {6, -2, 7, -2}, {8, -2, 9, -2}, {0, 30, 1, 30}};
  EXPECT_EQ(ranges, expected);

  // A distribution of no occurrence beside them has counts of 0 and no
  // frequency; the bins' edges stand without data.
  ASSERT_TRUE(formatter.AddTable(MakeDistribution(MakeEdges(0, 1, 30), std::vector<std::uint64_t>(30, 0)),
                                 QStringLiteral("None"), white));
  // The grid is given the formatter again so that it takes up the two columns added since the
  // first display.
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 12);
  // With a total of 0 there is nothing to divide by, so the frequency is blank on the bin rows and
  // on the total. An empty bin of a distribution that does have occurrences still reads 0.000.
  ExpectTexts({{10, 0, "0"}, {11, 0, ""}, {10, 30, "0"}, {11, 30, ""}, {3, 25, "0.000"}, {7, 29, "3.333"}});
  EXPECT_FALSE(Grid().RestsOnTheSelection(0, 3));
  EXPECT_FALSE(Grid().RestsOnTheSelection(1, 3));
  EXPECT_TRUE(Grid().RestsOnTheSelection(3, 3));
  EXPECT_TRUE(Grid().RestsOnTheSelection(2, 30));
  // Its occurrences, of each bin and of all, are counts; its frequencies
  // and the edges are not.
  for (const auto& [col, row, bCount] : {std::tuple{10, 0, true}, std::tuple{10, 30, true}, std::tuple{11, 0, false},
                                         std::tuple{0, 3, false}, std::tuple{2, 30, true}, std::tuple{3, 25, false}}) {
    EXPECT_EQ(Grid().IsCountOfTheSelection(col, row), bCount) << col << ", " << row;
  }

  // Without a distribution not even the total row remains, and the edge heading stands without
  // units.
  const CGridFormatterMultipleTableFrequencyByBin none;
  EXPECT_EQ(none.GetNumberOfColumns(), 2);
  EXPECT_EQ(none.GetNumberOfRows(), 0);
  EXPECT_EQ(none.GetColumnHeadingText(0, 0), QStringLiteral("Bin Endpoints"));
}

// Number texts: edge decimals as the edges need them (at most 7), the
// frequency with three, counts grouped.
TEST_F(FrequencyByBinTables, NumberTexts) {
  struct Case {
    float first;
    float width;
    const char* lower;  // of bin 2
    const char* frequency;
  };
  // The lower edge of bin 2 is first + width, for instance -10 + 0.25 = -9.75 or 1000 + 1000 =
  // 2,000, which shows that edges are grouped too.
  const Case cases[] = {
      {0.0f, 0.5f, "0.5", "12.346"},
      {0.0f, 1.0f, "1", "12.346"},
      {-10.0f, 0.25f, "-9.75", "12.346"},
      {1000.0f, 1000.0f, "2,000", "12.346"},
  };
  for (const Case& c : cases) {
    CGridFormatterMultipleTableFrequencyByBin formatter;
    // The counts add up to 1,000,000, so the first bin's share is 12.3456 %, rounded to 12.346.
    ASSERT_TRUE(formatter.AddTable(MakeDistribution(MakeEdges(c.first, c.width, 2), {123456, 876544}),
                                   QStringLiteral("A"), platform::MakeColorRef(255, 255, 255)));
    EXPECT_EQ(formatter.GetCellText(0, 1).toStdString(), c.lower) << c.width;
    EXPECT_EQ(formatter.GetCellText(3, 0).toStdString(), c.frequency) << c.width;
    EXPECT_EQ(formatter.GetCellText(2, 1), QStringLiteral("876,544"));
  }
}

// The demo mast's two upper mean speeds in one caboodle: each unit's own
// counts and mean, the Weibull rows of a mean wind speed.
TEST_F(FrequencyByBinTables, CaboodleOnTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataFrame& frame = *workbook.FindDataset("mast_10min_demo")->m_pDataFrame;
  std::vector<aeolyx_engine_lib::TriKey> keys;
  for (const aeolyx_engine_lib::CDataColumn* column : frame.GetColumns()) {
    // The size is tested first, so the first two matching columns in frame order are kept, and
    // that order decides which becomes entry 1 below.
    if (keys.size() < 2 && column->GetMeasurementType() == aeolyx_engine_lib::EMeasurementType::HWS &&
        column->GetMeasurementSubtype() == aeolyx_engine_lib::EMeasurementSubtype::MEAN) {
      keys.push_back(column->GetTriKey());
    }
  }
  ASSERT_EQ(keys.size(), 2u);
  CVizadivaFrequencyByBinCaboodle caboodle;
  caboodle.GenerateVizadivas(workbook, aeolyx_engine_lib::CFilterCriteria(frame), keys,
                             aeolyx_engine_lib::CBinSettings(), false);
  // The flag is set by GenerateVizadivas here, not by hand, and the three Weibull rows counted
  // below depend on it.
  ASSERT_TRUE(caboodle.m_bSpeedMean);
  CGridFormatterFrequencyByBinCaboodle formatter(caboodle);
  formatter.PrepareBins();
  Grid().DisplayFormatter(formatter, false);
  const CVizadivaFrequencyByBin& second = caboodle.m_aVizadivas[1].m_vizadiva;
  // There is one edge more than there are bins.
  const int bins = static_cast<int>(formatter.m_afBinEdges.size()) - 1;
  ASSERT_GT(bins, 0);
  ASSERT_EQ(Grid().GetNumberOfRows(), bins + 1 + 1 + 3);
  std::uint64_t total = 0;
  for (int row = 0; row < bins; ++row) {
    // The common bins may reach beyond the second unit's own, and a row past its counts is
    // expected to show 0.
    const std::uint64_t count =
        static_cast<std::size_t>(row) < second.m_anCounts.size() ? second.m_anCounts[static_cast<std::size_t>(row)] : 0;
    total += count;
    EXPECT_EQ(Grid().GetText(4, row), GetCountText(count)) << row;
  }
  // Rules out a run in which all the comparisons above merely matched zeros.
  EXPECT_GT(total, 0u);
  EXPECT_EQ(Grid().GetText(4, bins), GetCountText(total));
  float mean = 0.0f;
  ASSERT_TRUE(second.GetMeanFromBins(mean));
  // After the bins come the total at row bins, Weibull A, k and the algorithm at bins + 1 to bins
  // + 3, and the mean at bins + 4.
  EXPECT_EQ(Grid().GetText(4, bins + 4), GetFixedNumberText(mean, caboodle.m_iDecimals));
  EXPECT_EQ(Grid().GetText(5, bins + 1), GetFixedNumberText(second.m_Weibull.m_fA, 3));
  EXPECT_FALSE(Grid().GetText(5, bins + 3).isEmpty());
}

}  // namespace
}  // namespace ui
