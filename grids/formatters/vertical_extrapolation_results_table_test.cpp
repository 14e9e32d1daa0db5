/*
 * Checks the results table through a real grid for the cell texts and by direct calls for widths,
 * alignments and merged ranges. The fixture installs its preferences before a test body runs,
 * because the formatter reads the decimals for data recovery while it is constructed. The tests
 * cover plain values, scaled values and a column with no statistics, and each builds its own
 * results by hand.
 */
#include "grids/formatters/vertical_extrapolation_results_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/vocabulary/units/domain_preferences.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModResultsNewDataColumns;
using aeolyx_engine_lib::CStatsDataColumn;
using testing::CGridHost;
using testing::SCellCase;

// One decimal for data recovery, installed while the object lives.
class CExtrapolationPreferences final : public aeolyx_engine_lib::IEngineLibDomainPreferences {
 public:
  // The object registers its own address, and the destructor puts null back whatever was installed
  // before. Two of these alive at once would therefore end with none installed as soon as either
  // is destroyed.
  CExtrapolationPreferences() { aeolyx_engine_lib::SetDomainPreferences(this); }
  ~CExtrapolationPreferences() override { aeolyx_engine_lib::SetDomainPreferences(nullptr); }
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  aeolyx_engine_lib::SSoftwareIdentity GetFileCreatorInfo() const override { return {}; }
  // With one decimal, 8541 of 8760 time steps reads 97.5.
  std::int32_t GetDecimalsDRR() const override { return 1; }
};

// Data recovery follows from the count against the possible time steps, so 900 of 1000 gives 90.0.
// The possible steps are not an argument of MakeColumnStats and are set afterwards.
CStatsDataColumn ExtrapolatedStats(std::uint64_t count, std::uint64_t possible, float mean) {
  CStatsDataColumn stats = testing::MakeColumnStats(count, mean, 0.0f, 2.0f * mean);
  stats.m_nPossibleTimeSteps = possible;
  return stats;
}

class VerticalExtrapolationResultsTable : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }
  // Loads the formatter into the grid and compares texts by column and row. Negative rows are
  // headings, -1 being the one next to the data. A mismatch prints its column and row, since all
  // cells share one EXPECT line.
  void ExpectCells(CGridFormatter& formatter, const std::vector<SCellCase>& cells) {
    Grid().DisplayFormatter(formatter, false);
    for (const SCellCase& c : cells) {
      EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
    }
  }

  // Declared before the host, so the preferences are installed before the grid host is built and
  // removed after it is destroyed.
  CExtrapolationPreferences m_preferences;
  CGridHost<CGridFormattedData> m_host{500, 200};
};

// Unscaled speeds at two heights beside a direction and a speed SD of the
// same run: the table of mean speeds lists the speeds alone, with one
// heading row and the unscaled mean and factor hidden.
TEST_F(VerticalExtrapolationResultsTable, OneTypeAndSubtypeUnscaled) {
  CModResultsNewDataColumns results;
  results.AddResults("WS100", 3, 1, "Speed 100 m", "m/s", ExtrapolatedStats(8541, 8760, 7.5f));
  // This column differs from the wanted pair 3, 1 in its type and the next one in its subtype
  // alone, so both numbers have to match for the row count of 2 to hold.
  results.AddResults("WD100", 5, 1, "Dir 100 m", "deg", ExtrapolatedStats(8760, 8760, 200.0f));
  results.AddResults("SD100", 3, 2, "SD 100 m", "m/s", ExtrapolatedStats(8760, 8760, 1.25f));
  // Zero of zero possible steps must read 0.0, and the large mean shows the thousands separator in
  // 1,234.500.
  results.AddResults("WS120", 3, 1, "Speed 120 m", "m/s", ExtrapolatedStats(0, 0, 1234.5f));
  CGridFormatterModResultsVerticalExtrapolationOneType formatter(results, 3, 1, 3);
  EXPECT_FALSE(formatter.IsScaled());
  ASSERT_EQ(formatter.GetNumberOfRows(), 2);
  ASSERT_EQ(formatter.GetNumberOfHeadingRows(), 1);
  // Column 3 has width 0 but still delivers its heading and 1.0000, while column 1 delivers empty
  // text when nothing is scaled.
  ExpectCells(formatter, {{-1, -1, "Data Column"},
                          {0, -1, "DRR (%)"},
                          {1, -1, ""},
                          {2, -1, "Mean (m/s)"},
                          {3, -1, "Factor"},
                          {-1, 0, "Speed 100 m"},
                          {0, 0, "97.5"},
                          {1, 0, ""},
                          {2, 0, "7.500"},
                          {3, 0, "1.0000"},
                          {-1, 1, "Speed 120 m"},
                          {0, 1, "0.0"},
                          {2, 1, "1,234.500"}});
  for (const auto& [col, width] : std::vector<std::pair<int, int>>{{-1, 120}, {0, 54}, {1, 0}, {2, 66}, {3, 0}}) {
    EXPECT_EQ(formatter.GetColumnWidth(col), width) << col;
  }
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_TRUE(ranges.empty());
  EXPECT_EQ(formatter.GetAlignment(-1, 0), 1);
  EXPECT_EQ(formatter.GetAlignment(2, 0), 2);
  // Row -1 is a heading row, so the answer is 36 although column 2 holds figures.
  EXPECT_EQ(formatter.GetAlignment(2, -1), 36);

  // Another kind of the same run, and one the run did not add.
  CGridFormatterModResultsVerticalExtrapolationOneType directions(results, 5, 1, -1);
  // The formatter was given -1 decimals, which writes six: 200.000000.
  ExpectCells(directions, {{-1, 0, "Dir 100 m"}, {2, -1, "Mean (deg)"}, {2, 0, "200.000000"}});
  // No column has type 8, so the constructor finds no ID, skips the first-column lookup and leaves
  // a table of no rows.
  EXPECT_EQ(CGridFormatterModResultsVerticalExtrapolationOneType(results, 8, 1, 2).GetNumberOfRows(), 0);
}

// Scaled values: two heading rows with the mean joined over the unscaled
// and the scaled figure; the factor stays hidden.
TEST_F(VerticalExtrapolationResultsTable, ScaledMeansBeforeAndAfter) {
  CModResultsNewDataColumns results;
  // Two records make the values scaled: the first holds the mean before scaling, the second the
  // mean after. The empty units give the caption Mean without parentheses.
  results.AddResults(
      "WS100", 3, 1, "Speed 100 m", "",
      std::vector<CStatsDataColumn>{ExtrapolatedStats(900, 1000, 7.0f), ExtrapolatedStats(900, 1000, 7.7f)});
  // A mean of zero before scaling has no usable ratio, so the factor expected below is 1.0000 and
  // not 0.5 divided by zero.
  results.AddResults(
      "WS120", 3, 1, "Speed 120 m", "",
      std::vector<CStatsDataColumn>{ExtrapolatedStats(900, 1000, 0.0f), ExtrapolatedStats(900, 1000, 0.5f)});
  CGridFormatterModResultsVerticalExtrapolationOneType formatter(results, 3, 1, 2);
  EXPECT_TRUE(formatter.IsScaled());
  // With two heading rows, grid row -2 is heading row 0 of the formatter and -1 is heading row 1.
  // The caption over column 2 is empty because the merged cell takes its text from column 1.
  ExpectCells(formatter, {{-1, -2, ""},
                          {0, -2, "DRR"},
                          {1, -2, "Mean"},
                          {2, -2, ""},
                          {3, -2, "Scale"},
                          {-1, -1, "Data Column"},
                          {0, -1, "(%)"},
                          {1, -1, "Unscaled"},
                          {2, -1, "Scaled"},
                          {3, -1, "Factor"},
                          {0, 0, "90.0"},
                          {1, 0, "7.00"},
                          {2, 0, "7.70"},
                          {3, 0, "1.1000"},
                          {1, 1, "0.00"},
                          {2, 1, "0.50"},
                          {3, 1, "1.0000"}});
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -2, 2, -2}}));
  for (const auto& [col, width] : std::vector<std::pair<int, int>>{{0, 43}, {1, 55}, {2, 50}, {3, 0}}) {
    EXPECT_EQ(formatter.GetColumnWidth(col), width) << col;
  }
}

// A column recorded without statistics keeps its row heading.
TEST_F(VerticalExtrapolationResultsTable, ColumnWithoutStatistics) {
  CModResultsNewDataColumns results;
  // An empty list of records is neither scaled nor readable: the label still comes from the
  // results, while the cells return before any statistics are fetched.
  results.AddResults("WS100", 3, 1, "Speed 100 m", "m/s", std::vector<CStatsDataColumn>{});
  CGridFormatterModResultsVerticalExtrapolationOneType formatter(results, 3, 1, 2);
  ExpectCells(formatter, {{-1, 0, "Speed 100 m"}, {0, 0, ""}, {2, 0, ""}, {3, 0, ""}});
}

}  // namespace
}  // namespace ui
