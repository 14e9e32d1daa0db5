/*
 * Checks the table of a column's mean of monthly means as a grid shows it: texts, spans,
 * alignment, widths and shades. Two tests fill the unit by hand, so the expected numbers can be
 * worked out on paper. The third lets the engine generate a unit from demo data and compares the
 * table with the engine's own statistics. The formatter keeps a pointer to its unit, so each unit
 * is declared before its formatter and outlives it.
 */
#include "grids/formatters/mean_of_monthly_means_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/periods/vizadiva_momm.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/display/number_format.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaMoMM;
using testing::CGridHost;
using testing::SCellCase;

// Ten-minute data: a whole January capped at a factor of 1, a February
// with 3000 values and no other month.
CVizadivaMoMM MadeMoMM() {
  CVizadivaMoMM unit;
  unit.m_iUnits = 2;  // m/s
  unit.m_iDecimals = 2;
  // Count and mean of the first two months. The later months keep the statistics of a new unit,
  // which the table shows as a count of 0.
  const std::vector<std::pair<std::uint64_t, float>> months = {{5000, 5.0f}, {3000, 7.0f}};
  // The loop below indexes this list by month without a check, so it needs an entry for each
  // element of m_aMonths.
  const std::vector<float> sizes = {31.0f, 28.24f, 31.0f, 30.0f, 31.0f, 30.0f,
                                    31.0f, 31.0f,  30.0f, 31.0f, 30.0f, 31.0f};
  for (std::size_t m = 0; m < unit.m_aMonths.size(); ++m) {
    CVizadivaMoMM::CMonthlyStats& month = unit.m_aMonths[m];
    month.m_fMonthSizeInDays = sizes[m];
    month.m_fTimeStepsPerDay = 144.0f;
    if (m < months.size()) {
      month.m_Stats.m_nCount = months[m].first;
      month.m_Stats.m_fMean = months[m].second;
      // Values present over values possible, capped at 1. January: 5000 / (144 x 31) = 1.12, cut
      // to 1. February: 3000 / (144 x 28.24) = 0.738.
      month.m_fCompletenessFactor =
          std::min(1.0f, static_cast<float>(months[m].first) / (144.0f * month.m_fMonthSizeInDays));
    }
  }
  return unit;
}

class MoMMTable : public ::testing::Test {
 protected:
  // gtest runs this before each test body, so the tests find the grid already created.
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  CGridHost<CGridFormattedData> m_host{900, 500};
};

TEST_F(MoMMTable, MonthsTotalsAndResults) {
  const CVizadivaMoMM unit = MadeMoMM();
  CGridFormatterMoMM formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 16);
  ASSERT_EQ(Grid().GetNumberOfHeadingRows(), 4);
  // Each case is column, row and expected text; column -1 holds the row headings and rows -4 to -1
  // are heading rows 0 to 3. February's products are 28.24 x 7 = 197.68 for the whole month and
  // 20.833 x 7 = 145.83 with the factor. The results follow from the totals: (5000 x 5 + 3000 x 7)
  // / 8000 = 5.75, 352.68 / 59.24 = 5.95 and 300.83 / 51.83 = 5.80.
  const std::vector<SCellCase> cases = {
      {0, 0, "31.00"},  {1, 0, "5,000"},  {2, 0, "34.72"},  {3, 0, "1.000"},    {4, 0, "31.00"},
      {5, 0, "5.00"},   {6, 0, "155.00"}, {7, 0, "155.00"},
      {0, 1, "28.24"},  {1, 1, "3,000"},  {2, 1, "20.83"},  {3, 1, "0.738"},    {4, 1, "20.83"},
      {5, 1, "7.00"},   {6, 1, "197.68"}, {7, 1, "145.83"},
      // A month without values shows only its count.
      {0, 2, ""},       {1, 2, "0"},      {3, 2, ""},       {5, 2, ""},
      // The totals skip months without values for days and products.
      {0, 12, "59.24"}, {1, 12, "8,000"}, {2, 12, "55.56"}, {3, 12, ""},       {4, 12, "51.83"},
      {5, 12, ""},      {6, 12, "352.68"}, {7, 12, "300.83"},
      {3, 13, "Simple mean:"}, {5, 13, "5.75"}, {3, 14, "MoMM without CFs:"}, {5, 14, "5.95"},
      {3, 15, "MoMM with CFs:"}, {5, 15, "5.80"}, {0, 15, ""},
      {-1, 0, "Jan"},   {-1, 11, "Dec"},  {-1, 12, "Total"},  {-1, 13, ""},
      {5, -1, "m/s"},   {6, -1, "(days \xC2\xB7 m/s)"}, {7, -1, "(days \xC2\xB7 m/s)"}, {4, -1, "(days)"},
      {3, -2, "Factor (CF)"}, {7, -3, "x CF"}, {0, -4, "Month"}, {-1, -3, "Month"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }

  // With unit code 0 the mean's heading takes the unit's own label, while the product's heading
  // names the days alone.
  CVizadivaMoMM ownUnits = MadeMoMM();
  ownUnits.m_iUnits = 0;
  ownUnits.m_sUnitsLabel = "kn";
  const CGridFormatterMoMM own(ownUnits);
  EXPECT_EQ(own.GetColumnHeadingText(5, 3), QStringLiteral("kn"));
  EXPECT_EQ(own.GetColumnHeadingText(6, 3), QStringLiteral("(days)"));

  const CVizadivaMoMM empty;
  const CGridFormatterMoMM none(empty);
  // Of no valid point no mean, where it read 0.
  for (int row : {13, 14, 15}) {
    EXPECT_EQ(none.GetCellText(5, row), QString()) << row;
  }
}

TEST_F(MoMMTable, SpansAlignmentAndShades) {
  const CVizadivaMoMM unit = MadeMoMM();
  CGridFormatterMoMM formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  // Starts with a range that is not the table's, to prove that GetMergedCells replaces the list
  // instead of adding to it.
  std::vector<SCellRange> ranges = {{0, 0, 1, 1}};
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{3, 13, 4, 13}, {3, 14, 4, 14}, {3, 15, 4, 15}}));
  EXPECT_EQ(Grid().GetCell(3, 13).GetAlignment(), 1);
  EXPECT_EQ(Grid().GetCell(3, 12).GetAlignment(), 2);
  EXPECT_EQ(Grid().GetCell(-1, 3).GetAlignment(), 36);
  EXPECT_EQ(Grid().GetColumnWidth(-1), 60);
  EXPECT_EQ(Grid().GetColumnWidth(0), 65);
  EXPECT_EQ(Grid().GetColumnWidth(6), 80);
  EXPECT_EQ(Grid().GetColumnWidth(7), 100);

  // Lightness raised by 0.4 of its distance to white.
  const auto lightened = [](platform::ColorRef color) {
    // The packed colour has its lightness in bits 16 to 23; the low 16 bits are kept as they are.
    // A lightness of 100 becomes 100 + 62 = 162, and 255 stays 255, so the sum cannot spill out of
    // its byte.
    const std::uint32_t hsl = utilities::RGBToHSL(color);
    const auto lightness = static_cast<std::uint32_t>((hsl >> 16) & 0xFF);
    const auto raised = lightness + static_cast<std::uint32_t>(0.4 * (255.0 - lightness) + 0.5);
    return static_cast<platform::ColorRef>(utilities::HSLToRGB((hsl & 0xFFFF) | (raised << 16)));
  };
  struct SColorCase {
    int col;
    int row;
    platform::ColorRef color;
  };
  // In the totals row, the days and products that give the mean without factors share one shade,
  // and those that give the mean with factors share another. In the result rows the value in
  // column 5 is coloured, but its label is not.
  const std::vector<SColorCase> colors = {
      {0, 12, lightened(formatter.m_crMoMMSansCFs)}, {6, 12, lightened(formatter.m_crMoMMSansCFs)},
      {4, 12, lightened(formatter.m_crMoMMWithCFs)}, {7, 12, lightened(formatter.m_crMoMMWithCFs)},
      {1, 12, platform::MakeColorRef(245, 245, 245)}, {5, 13, platform::MakeColorRef(231, 243, 254)},
      {5, 14, platform::MakeColorRef(230, 255, 204)}, {5, 15, platform::MakeColorRef(255, 255, 179)},
      {4, 15, formatter.m_crBackground},              {5, 3, formatter.m_crBackground},
  };
  for (const SColorCase& c : colors) {
    EXPECT_EQ(Grid().GetCell(c.col, c.row).GetBackColor(), c.color) << c.col << ", " << c.row;
  }
  // The merged label cells must also reach the HTML output, as cells spanning two columns.
  EXPECT_NE(formatter.GetHTMLTable(8).find("colspan='2'"), std::string::npos);
}

// The demo mast's primary speed: the totals count the values the engine
// counts under the filter and the simple mean is their mean.
TEST_F(MoMMTable, TotalsOfTheDemoMastEqualTheEngine) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataset& dataset = *workbook.FindDataset("mast_10min_demo");
  const aeolyx_engine_lib::CVizadivaSettings settings(dataset);
  CVizadivaMoMM unit;
  ASSERT_TRUE(unit.Generate(workbook, settings));
  CGridFormatterMoMM formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  // Uses the same column and filter as the generated unit; other criteria would count other
  // values.
  const aeolyx_engine_lib::CStatsDataColumn stats = *aeolyx_engine_lib::GetCachedStatsOfColumn(
      *workbook.GetDataColumn(settings.m_kValueColumn), settings.m_FilterCriteria, false);
  // Without this, a filter that leaves no values would let the comparisons below prove nothing.
  ASSERT_GT(stats.m_nCount, 0u);
  EXPECT_EQ(Grid().GetText(1, 12).toStdString(), utilities::UInt64ToString(stats.m_nCount, true));
  bool ok = false;
  QString simpleMean = Grid().GetText(5, 13);
  // The tolerance covers rounding to three decimals, which is off by at most 0.0005, but not to
  // two, which can be off by 0.005.
  EXPECT_NEAR(simpleMean.remove(QLatin1Char(',')).toDouble(&ok), stats.m_fMean, 1e-3);
  EXPECT_TRUE(ok);
  EXPECT_NEAR(Grid().GetText(5, 14).toDouble(), unit.GetMoMM(), 1e-3);
}

}  // namespace
}  // namespace ui
