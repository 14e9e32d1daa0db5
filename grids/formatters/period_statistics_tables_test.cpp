/*
 * Builds period statistics units by hand, lays the matching formatter over each and reads texts,
 * widths, colours and merged ranges back through a real grid. The formatters keep a pointer to
 * their unit, so a test may change the unit after construction and see the change at the next
 * display. The coverage threshold is different: it is taken from the preferences when a formatter
 * is constructed, so preferences are set first. Cells are addressed as column and row, with -1 for
 * the row number column and negative rows for the headings, counted upwards from -1. The last test
 * fills its units from the demo workbook instead and compares them with statistics over the whole
 * record.
 */
#include "grids/formatters/period_statistics_tables.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_daily.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_quarterly.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/display/number_format.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"
#include "platform/scratch_locale_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CStatsDataColumn;
using aeolyx_engine_lib::CVizadivaPeriodStats;
using aeolyx_engine_lib::MissingValue;
using testing::CGridHost;
using testing::SCellCase;
using Period = CVizadivaPeriodStats::CVizadivaStatisticsObject;

// The thresholds, decimals and completeness factors the tables read.
class CPeriodTablePreferences final : public testing::CInstalledTablePreferences {
 public:
  // Each getter returns a public member below, so a test changes a preference by plain assignment
  // before it constructs the formatter that reads it.
  std::int32_t GetDecimalsDRR() const override { return m_iDecimalsDRR; }
  float GetDownsampleMinDataCoverage24Hour() const override { return m_fDay; }
  float GetDownsampleMinDataCoverage1Month() const override { return m_fMonth; }
  float GetDownsampleMinDataCoverageGreaterThan1Month() const override { return m_fLonger; }
  bool GetMoMMUseFractionalCompletenessFactors() const override { return m_bFractional; }

  // The three thresholds differ so that a greyed cell tells which one a table took: the day table
  // is tested at 75 %, the month table at 80 % and the year table at 90 %.
  std::int32_t m_iDecimalsDRR = 2;
  float m_fDay = 75.0f;
  float m_fMonth = 80.0f;
  float m_fLonger = 90.0f;
  bool m_bFractional = true;
};

// Derives the other statistics from the mean, so each column has its own recognisable value. A
// mean of 6.3 gives the median 5.8, the maximum 16.3 and a Weibull A of 7.0875, shown as 7.1. With
// a count of 0 the fields still hold numbers, such as a minimum of 0.3, so an empty cell proves
// that the table looks at the count.
CStatsDataColumn MakeStats(std::uint64_t count, std::uint64_t possible, float mean) {
  CStatsDataColumn stats;
  stats.m_nCount = count;
  stats.m_nPossibleTimeSteps = possible;
  stats.m_fMean = mean;
  stats.m_fMedian = mean - 0.5f;
  stats.m_fMin = 0.3f;
  stats.m_fMax = mean + 10.0f;
  stats.m_fSD = 2.0f;
  stats.m_Weibull.m_fK = 2.12345f;
  stats.m_Weibull.m_fA = mean * 1.125f;
  return stats;
}

// A mean wind speed over three years: 2019 just below the coverage
// threshold of 90 %, 2020 exactly at it, 2021 without a value or a possible
// step. Over all data 1,234,567 values with a mean of 1,234.5.
aeolyx_engine_lib::CVizadivaPeriodStatsAnnual MadeSpeedYears() {
  aeolyx_engine_lib::CVizadivaPeriodStatsAnnual unit;
  unit.m_bHorizontalSpeedMean = true;
  unit.m_bNotDirection = true;
  unit.m_eMeasurementType = 3;
  unit.m_nDecimals = 1;
  unit.m_nColor = static_cast<std::int32_t>(platform::MakeColorRef(200, 230, 255));
  // The loop below writes the periods by index, so all three have to exist first.
  unit.ResizePeriods(3, 0);
  // Coverage is set apart from the counts. Both filled years hold 900 of 1,000 values, a recovery
  // rate of 90.00, while 2019 has a coverage of 89.99, so the tests can tell the DCR column from
  // the DRR column and see that greying follows coverage.
  const std::vector<float> coverages = {89.99f, 90.0f, 0.0f};
  for (std::size_t i = 0; i < 3; ++i) {
    Period& period = unit.m_Periods[i];
    period.m_nYear = 2019 + static_cast<std::int32_t>(i);
    period.m_Stats = i < 2 ? MakeStats(900, 1000, 6.3f) : MakeStats(0, 0, 0.0f);
    period.m_fDataCoverage = coverages[i];
  }
  unit.m_Total.m_Stats = MakeStats(1234567, 2000000, 1234.5f);
  // The two means of monthly means differ so that the text shows which one the preference picked:
  // 7.3 with completeness factors, 7.8 without.
  unit.m_Total.m_Stats.m_fMoMMWithCFs = 7.3f;
  unit.m_Total.m_Stats.m_fMoMMSansCFs = 7.8f;
  // 1,234,567 of 2,000,000 is 61.72835 %, so coverage and recovery rate both round to 61.73 in the
  // row over all data.
  unit.m_Total.m_fDataCoverage = 61.72835f;
  return unit;
}

class PeriodStatisticsTables : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }
  // Reads through the grid rather than the formatter, so the grid's own handling of rows and
  // columns is covered too. A mismatch does not stop the loop, and its message carries the column
  // and row because all cases share one line of code.
  void ExpectTexts(const std::vector<SCellCase>& cases) {
    for (const SCellCase& c : cases) {
      EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
    }
  }

  // Members are constructed in this order and destroyed in reverse, so the preferences are in
  // place before the host exists and until it is gone.
  CPeriodTablePreferences m_preferences;
  CGridHost<CGridFormattedData> m_host{1200, 500};
};

TEST_F(PeriodStatisticsTables, AnnualSpeedTable) {
  const aeolyx_engine_lib::CVizadivaPeriodStatsAnnual unit = MadeSpeedYears();
  CGridFormatterPeriodStatsAnnual formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  // One label column and twelve statistics: four counts and rates, the mean, four more statistics,
  // the sum and the two Weibull columns.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 13);
  // Three years, the row over all data and the mean of monthly means.
  ASSERT_EQ(Grid().GetNumberOfRows(), 5);
  ASSERT_EQ(Grid().GetNumberOfHeadingRows(), 2);
  // The sum keeps its index although its width is 0 for a speed. Hiding it by width rather than
  // removing it leaves the Weibull columns at 11 and 12.
  EXPECT_EQ(formatter.GetSumColumn(), 10);
  EXPECT_EQ(formatter.GetWeibullKColumn(), 11);
  EXPECT_EQ(formatter.GetWeibullAColumn(), 12);
  ExpectTexts({
      {-1, -2, "#"}, {-1, -1, ""}, {0, -2, "Year"}, {0, -1, ""}, {1, -2, "Possible"}, {1, -1, "Data Points"},
      {2, -2, "Valid"}, {3, -2, "DCR"}, {3, -1, "(%)"}, {4, -2, "DRR"}, {5, -2, "Mean"}, {5, -1, "(m/s)"},
      {6, -2, "Median"}, {7, -2, "Min"}, {8, -2, "Max"}, {9, -2, "Std. Dev."}, {9, -1, "(m/s)"}, {10, -2, "Sum"},
      {11, -2, "Weibull k"}, {11, -1, ""}, {12, -2, "Weibull A"}, {12, -1, "(m/s)"},
      // Periods: numbered rows, years without grouping.
      {-1, 0, "1"}, {0, 0, "2019"}, {1, 0, "1,000"}, {2, 0, "900"}, {3, 0, "89.99"}, {4, 0, "90.00"},
      {5, 0, "6.3"}, {6, 0, "5.8"}, {7, 0, "0.3"}, {8, 0, "16.3"}, {9, 0, "2.0"}, {11, 0, "2.123"}, {12, 0, "7.1"},
      // No values and no possible steps: the counts show, no coverage or
      // recovery of no possible step (they read 0.00).
      {-1, 2, "3"}, {1, 2, "0"}, {2, 2, "0"}, {3, 2, ""}, {4, 2, ""}, {5, 2, ""}, {6, 2, ""}, {7, 2, ""},
      {8, 2, ""}, {9, 2, ""}, {10, 2, ""}, {11, 2, ""}, {12, 2, ""},
      // Over all data, grouped; then the mean of monthly means with
      // completeness factors, the preference's default.
      {-1, 3, ""}, {0, 3, "All Data"}, {2, 3, "1,234,567"}, {1, 3, "2,000,000"}, {3, 3, "61.73"}, {4, 3, "61.73"},
      {5, 3, "1,234.5"}, {-1, 4, ""}, {0, 4, "Mean of monthly means"}, {5, 4, "7.3"}, {1, 4, ""}, {6, 4, ""},
  });
  // The sum is hidden for speeds; labels and row numbers have their widths.
  EXPECT_EQ(Grid().GetColumnWidth(10), 0);
  EXPECT_EQ(Grid().GetColumnWidth(-1), 25);
  EXPECT_EQ(Grid().GetColumnWidth(0), 55);
  EXPECT_EQ(Grid().GetColumnWidth(5), 65);
  EXPECT_EQ(Grid().GetCell(-1, 0).GetAlignment(), 4);
  EXPECT_EQ(Grid().GetCell(0, 0).GetAlignment(), 1);
  EXPECT_EQ(Grid().GetCell(5, 0).GetAlignment(), 34);
  EXPECT_EQ(Grid().GetCell(5, -2).GetAlignment(), 36);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // A range reads first column, first row, last column, last row. The first joins columns 0 and 1
  // in the last row, the second joins the year heading over both heading rows. The vectors are
  // compared element by element, so the order in which the formatter adds ranges counts as well.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, 4, 1, 4}, {0, -2, 0, -1}}));
  EXPECT_EQ(formatter.GetCellTooltip(3, 0).toStdString(),
            "Data coverage rate (valid data points divided by time steps in entire period)");
  // The tooltip goes by the column, so a heading and a data cell of the same column answer alike.
  EXPECT_EQ(formatter.GetCellTooltip(3, -1), formatter.GetCellTooltip(3, 0));
  EXPECT_EQ(formatter.GetCellTooltip(0, 0), QString());
  EXPECT_EQ(formatter.GetCellTooltip(12, 0), QStringLiteral("Weibull scale value"));
  // The page joins the label of the last row over the year and possible
  // columns; the text form carries the numbers as shown.
  const std::string html = formatter.GetHTMLTable(8);
  EXPECT_NE(html.find("colspan='2'"), std::string::npos);
  EXPECT_NE(html.find(">Mean of monthly means<"), std::string::npos);
  EXPECT_NE(Grid().GetTableText(false).indexOf(QStringLiteral("All Data")), -1);
  EXPECT_NE(Grid().GetTableText(false).indexOf(QStringLiteral("1,234,567")), -1);

  // Greying: the statistics of 2019 (below 90 %), not its counts or rates,
  // nor 2020 at exactly 90 %; the rows below the periods take the unit's
  // colour and are never greyed.
  const platform::ColorRef allData = platform::MakeColorRef(200, 230, 255);
  struct SColorCase {
    int col;
    int row;
    platform::ColorRef text;
    platform::ColorRef back;
  };
  // The plain colours are read from the formatter, so the expectations follow its scheme; the
  // background of greyed cells and the unit's colour are given as fixed values.
  const platform::ColorRef black = formatter.m_crText;
  const platform::ColorRef white = formatter.m_crBackground;
  const platform::ColorRef grey = formatter.m_crGrey;
  const platform::ColorRef nearWhite = platform::MakeColorRef(253, 253, 253);
  const std::vector<SColorCase> colors = {
      {5, 0, grey, nearWhite}, {6, 0, grey, nearWhite}, {12, 0, grey, nearWhite}, {0, 0, black, white},
      {1, 0, black, white}, {4, 0, black, white}, {5, 1, black, white}, {12, 1, black, white},
      {5, 3, black, allData}, {0, 3, black, allData}, {0, 4, black, allData},
  };
  for (const SColorCase& c : colors) {
    EXPECT_EQ(Grid().GetCell(c.col, c.row).GetTextColor(), c.text) << c.col << ", " << c.row;
    EXPECT_EQ(Grid().GetCell(c.col, c.row).GetBackColor(), c.back) << c.col << ", " << c.row;
  }
}

TEST_F(PeriodStatisticsTables, PreferencesChangeTheCells) {
  aeolyx_engine_lib::CVizadivaPeriodStatsAnnual unit = MadeSpeedYears();
  // The one setting rounds both rate columns: the coverage of 89.99 and the recovery rate of 90.00
  // each show as 90.
  m_preferences.m_iDecimalsDRR = 0;
  m_preferences.m_bFractional = false;
  m_preferences.m_fLonger = 120.0f;  // acts as 100
  CGridFormatterPeriodStatsAnnual formatter(unit);
  EXPECT_EQ(formatter.m_fMinDataCoverage, 100.0f);
  Grid().DisplayFormatter(formatter, false);
  ExpectTexts({{3, 0, "90"}, {4, 0, "90"}, {5, 4, "7.8"}});
  // With the threshold at 100 the year 2020 is greyed as well, although its 90 % passed under the
  // default.
  EXPECT_EQ(Grid().GetCell(5, 1).GetTextColor(), formatter.m_crGrey);

  m_preferences.m_fLonger = -5.0f;  // acts as 0
  // A second formatter is needed because the first has already taken its threshold. No coverage
  // lies below 0, so even 2019 keeps the normal text colour.
  const CGridFormatterPeriodStatsAnnual none(unit);
  EXPECT_EQ(none.m_fMinDataCoverage, 0.0f);
  EXPECT_EQ(none.GetTextColor(5, 0), none.m_crText);

  // A mean of monthly means the unit holds as missing shows no number.
  unit.m_Total.m_Stats.m_fMoMMSansCFs = MissingValue;
  // The formatter was built with completeness factors switched off, so the value just set to
  // missing is the one it reads. Displaying it again picks up the change through its pointer to
  // the unit.
  Grid().DisplayFormatter(formatter, false);
  ExpectTexts({{5, 4, ""}, {0, 4, "Mean of monthly means"}});
}

TEST_F(PeriodStatisticsTables, NumbersKeepTheirSeparatorsUnderADecimalCommaLocale) {
  const platform::testing::CScratchLocale german("de_DE");
  if (!german.IsReady()) {
    GTEST_SKIP() << "localedef could not compile de_DE (package locales)";
  }
  // This changes the locale of the whole process. When setlocale returns null it has changed
  // nothing, so leaving the test here needs no clean-up.
  ASSERT_NE(std::setlocale(LC_ALL, german.GetName().c_str()), nullptr);
  const aeolyx_engine_lib::CVizadivaPeriodStatsAnnual unit = MadeSpeedYears();
  CGridFormatterPeriodStatsAnnual formatter(unit);
  // No grid displays this table, so the test prepares the units texts itself before it asks for
  // cells.
  formatter.PrepareData();
  const std::vector<SCellCase> cases = {{2, 3, "1,234,567"}, {5, 3, "1,234.5"}, {3, 0, "89.99"}, {0, 0, "2019"}};
  std::vector<std::string> texts;
  // The texts are collected while the German locale is active and compared after it is reset, so
  // neither the comparison nor a failure message runs under a decimal comma.
  for (const SCellCase& c : cases) {
    texts.push_back(formatter.GetCellText(c.col, c.row).toStdString());
  }
  // Restored before the first expectation, because later tests in the same process would otherwise
  // inherit the locale.
  std::setlocale(LC_ALL, "C");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(texts[i], cases[i].text);
  }
}

// Two months of a direction column: the vector block before the scalar
// one, three heading rows, no mean of monthly means.
TEST_F(PeriodStatisticsTables, MonthlyDirectionTable) {
  aeolyx_engine_lib::CVizadivaPeriodStatsMonthly unit;
  unit.m_eMeasurementType = 5;
  unit.m_bNotDirection = false;
  unit.m_nDecimals = 0;
  unit.m_nColor = static_cast<std::int32_t>(platform::MakeColorRef(255, 255, 255));
  unit.ResizePeriods(2, 0);
  for (std::size_t i = 0; i < 2; ++i) {
    Period& period = unit.m_Periods[i];
    // December 2020 is followed by January 2021, so the two periods cross a year boundary.
    period.m_nYear = 2020 + static_cast<std::int32_t>(i);
    period.m_nMonth = i == 0 ? 12 : 1;
    // The scalar and the vector record differ in count and mean so that each cell reveals its
    // source. The mean column shows the vector's 271, while the maximum of 190 is the scalar 180
    // plus 10. The recovery rates are 4,100 / 4,464 = 91.85 % for the vector and 4,000 / 4,464 =
    // 89.61 % for the scalar block.
    period.m_Stats = MakeStats(4000, 4464, 180.0f);
    period.m_StatsDirectional = MakeStats(4100, 4464, 271.0f);
    period.m_fDataCoverage = 89.6f;
    // The scalar coverage of 89.6 % passes the 80 % threshold in both months; the directional one
    // fails in December alone. December's scalar median is greyed all the same, so for a direction
    // the directional coverage decides for both blocks.
    period.m_fDataCoverageDirectional = i == 0 ? 79.9f : 91.8f;
    period.m_nCalendarMonths = 1;
    period.m_fPossibleTimeSteps = 4464.0f;
  }
  unit.m_Total.m_Stats = MakeStats(8000, 8928, 180.0f);
  unit.m_Total.m_StatsDirectional = MakeStats(8200, 8928, 270.0f);
  unit.m_Total.m_Stats.m_iUnits = 0;
  unit.m_Total.m_Stats.m_sUnits = "";
  CGridFormatterPeriodStatsMonthly formatter(unit);
  const platform::ColorRef allData = platform::MakeColorRef(240, 240, 200);
  // Changed after the formatter was constructed, yet the cells below are expected in the new
  // colour: the formatter asks the unit for its colour each time instead of keeping a copy.
  unit.m_nColor = static_cast<std::int32_t>(allData);
  Grid().DisplayFormatter(formatter, false);
  // Four label columns, then thirteen statistics: the possible points, the vector block of three,
  // the mean, the scalar block of three, four more statistics and the sum. A direction has no
  // Weibull columns.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 4 + 13);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  ASSERT_EQ(Grid().GetNumberOfHeadingRows(), 3);
  ExpectTexts({
      {5, -3, "Vector Mean"}, {9, -3, "Scalar Values"}, {4, -3, ""}, {8, -3, ""},
      {0, -2, "Year"}, {1, -2, "Month"}, {2, -2, "Intervals"}, {3, -2, "Timesteps"}, {3, -1, "in Interval"},
      {4, -2, "Possible"}, {5, -2, "Valid"}, {6, -2, "DCR"}, {7, -2, "DRR"}, {8, -2, "Mean"}, {9, -2, "Valid"},
      {10, -2, "DCR"}, {11, -2, "DRR"}, {12, -2, "Median"}, {15, -2, "Std. Dev."}, {16, -2, "Sum"},
      {-1, -2, "#"}, {-1, -3, ""},
      // An empty units label leaves the units row empty.
      {8, -1, ""},
      {0, 0, "2020"}, {1, 0, "Dec"}, {1, 1, "Jan"}, {2, 0, "1"}, {3, 0, "4,464"}, {4, 0, "4,464"},
      {5, 0, "4,100"}, {6, 0, "79.90"}, {7, 0, "91.85"}, {8, 0, "271"}, {9, 0, "4,000"}, {10, 0, "89.60"},
      {11, 0, "89.61"}, {14, 0, "190"},
      {0, 2, "All Data"}, {1, 2, ""}, {8, 2, "270"},
  });
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // The group over the scalar values ends at column 15, so the sum in column 16 stays outside it.
  // Of the label headings the year and the month are joined over two rows; the time steps heading
  // needs both rows for its own text.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{
                        {0, -3, 4, -3}, {5, -3, 8, -3}, {9, -3, 15, -3}, {0, -2, 0, -1}, {1, -2, 1, -1}}));
  // The vector mean of December is greyed (79.9 % below 80 %), with the
  // scalar statistics; the vector block has the unit's colour in every row.
  EXPECT_EQ(Grid().GetCell(8, 0).GetTextColor(), formatter.m_crGrey);
  EXPECT_EQ(Grid().GetCell(12, 0).GetTextColor(), formatter.m_crGrey);
  // Rates stay readable in a greyed month, since they are what explains the greying.
  EXPECT_EQ(Grid().GetCell(11, 0).GetTextColor(), formatter.m_crText);
  EXPECT_EQ(Grid().GetCell(8, 1).GetTextColor(), formatter.m_crText);
  for (int col = 5; col <= 7; ++col) {
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(Grid().GetCell(col, row).GetBackColor(), allData) << col << ", " << row;
    }
  }
  EXPECT_EQ(Grid().GetCell(9, 0).GetBackColor(), formatter.m_crBackground);
  EXPECT_EQ(Grid().GetColumnWidth(0), 55);
  // For calendar months the intervals column is hidden by its width, while its cells still answer
  // with a text, here 1.
  EXPECT_EQ(Grid().GetColumnWidth(2), 0);
  // Year and month count as leading label columns; the intervals column beside them is aligned
  // like a number.
  EXPECT_EQ(Grid().GetCell(1, 0).GetAlignment(), 1);
  EXPECT_EQ(Grid().GetCell(2, 0).GetAlignment(), 34);
}

// The twelve months over all years: the year column gives way to the
// intervals and time steps in an interval; "All Data" stands under the
// months.
TEST_F(PeriodStatisticsTables, MonthsOfTheYearCombined) {
  aeolyx_engine_lib::CVizadivaPeriodStatsMonthly unit;
  unit.m_bMonthsOfYear = true;
  unit.m_bNotDirection = true;
  unit.m_eMeasurementType = 6;
  // The statistics of the months keep their defaults, as this test looks at labels, intervals and
  // widths.
  unit.ResizePeriods(12, 0);
  for (std::size_t i = 0; i < 12; ++i) {
    unit.m_Periods[i].m_nMonth = static_cast<std::int32_t>(i + 1);
    unit.m_Periods[i].m_nCalendarMonths = 3;
    unit.m_Periods[i].m_fPossibleTimeSteps = 14.456f;  // three significant digits show
  }
  unit.m_Total.m_nCalendarMonths = 36;
  unit.m_Total.m_fPossibleTimeSteps = 157824.0f;
  CGridFormatterPeriodStatsMonthly formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  // Twelve months, the row over all data and the mean of monthly means, which this table has
  // because the quantity is not a direction.
  ASSERT_EQ(Grid().GetNumberOfRows(), 14);
  // The year column gives empty texts besides having no width, so the label over all data moves to
  // column 1. The label of the last row remains the text of column 0.
  ExpectTexts({{0, 0, ""}, {1, 0, "Jan"}, {1, 11, "Dec"}, {2, 0, "3"}, {3, 0, "14.5"}, {0, 12, ""},
               {1, 12, "All Data"}, {2, 12, "36"}, {3, 12, "157,824"}, {0, 13, "Mean of monthly means"}});
  EXPECT_EQ(Grid().GetColumnWidth(0), 0);
  EXPECT_EQ(Grid().GetColumnWidth(1), 55);
  EXPECT_EQ(Grid().GetColumnWidth(2), 65);
  EXPECT_EQ(Grid().GetColumnWidth(3), 65);
  EXPECT_EQ(Grid().GetNumberOfColumns(), 14);  // no Weibull columns for a temperature
}

// Rainfall by quarter: the sum shows, headed by its own units.
TEST_F(PeriodStatisticsTables, QuarterlySumOfRainfall) {
  aeolyx_engine_lib::CVizadivaPeriodStatsQuarterly unit;
  unit.m_bNotDirection = true;
  unit.m_bSumColumn = true;
  unit.m_eMeasurementType = 18;
  unit.m_nDecimals = 1;
  unit.ResizePeriods(1, 0);
  unit.m_Periods[0].m_nYear = 2015;
  // The expected text is "2015 Q3", so the field counts quarters from 0 and the table adds one.
  unit.m_Periods[0].m_nQuarter = 2;
  unit.m_Periods[0].m_Stats = MakeStats(100, 100, 0.5f);
  // 100 values with a mean of 0.5 add up to 50, and the factor of 2 turns that into the expected
  // sum of 100.0.
  unit.m_Periods[0].m_Stats.m_fTotalFactor = 2.0f;
  unit.m_Periods[0].m_fDataCoverage = 100.0f;
  // Copying the period makes both rows show the same sum. The units are then set on this record
  // alone, because the headings take their units from the statistics over all data.
  unit.m_Total.m_Stats = unit.m_Periods[0].m_Stats;
  unit.m_Total.m_Stats.m_iUnits = 0;
  unit.m_Total.m_Stats.m_sUnits = "mm/h";
  unit.m_Total.m_Stats.m_iTotalUnits = 0;
  // These units already carry their parentheses and appear in the heading as given, whereas "mm/h"
  // gets its parentheses from the table.
  unit.m_Total.m_Stats.m_sTotalUnits = "(mm)";
  CGridFormatterPeriodStatsQuarterly formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 11);
  EXPECT_EQ(Grid().GetColumnWidth(10), 75);
  EXPECT_EQ(Grid().GetColumnWidth(0), 55);
  ExpectTexts({{-1, -2, "#"}, {-1, -1, "#"}, {0, -2, "Quarter"}, {0, 0, "2015 Q3"}, {10, -2, "Sum"},
               {10, -1, "(mm)"}, {5, -1, "(mm/h)"}, {10, 0, "100.0"}, {0, 1, "All Data"}, {10, 1, "100.0"}});
  EXPECT_EQ(Grid().GetNumberOfRows(), 2);  // no mean of monthly means by quarter
}

// Days of 2020 with the default threshold of 75 %: 74.9 % greys, 75 % does
// not; the date is the user's short date of that calendar day.
TEST_F(PeriodStatisticsTables, DailyTableOfCalendarDaysAndOfCombinedYears) {
  aeolyx_engine_lib::CVizadivaPeriodStatsDaily unit;
  unit.m_bNotDirection = true;
  unit.m_bHorizontalSpeedMean = true;
  unit.m_eMeasurementType = 3;
  unit.ResizePeriods(2, 0);
  const std::vector<float> coverages = {74.9f, 75.0f};
  for (std::size_t i = 0; i < 2; ++i) {
    unit.m_Periods[i].m_nYear = 2020;
    // Days count from 1. In the leap year 2020, day 60 is 31 days of January plus 29 of February.
    unit.m_Periods[i].m_nDayOfYear = 60 + static_cast<std::int32_t>(i);  // 29 February, 1 March
    // 108 of 144 steps is 75 % on both days, so the greying of the first can come from its
    // coverage of 74.9 % and not from the counts.
    unit.m_Periods[i].m_Stats = MakeStats(108, 144, 5.0f);
    unit.m_Periods[i].m_fDataCoverage = coverages[i];
  }
  CGridFormatterPeriodStatsDaily formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 15);
  // The expected date goes through the engine's own formatting instead of a literal, because the
  // short date depends on the user's settings. Noon lies well inside the day, away from either
  // midnight.
  const auto noon = [](std::int32_t month, std::int32_t day) {
    return date_time_functions::FormatDate(
        aeolyx_engine_lib::SDateTime::FromTicks(date_time_functions::DaysAndTimeToTicks(
            date_time_functions::DaysFromCivil(2020, month, day), 12, 0, 0, 0)),
        2);
  };
  EXPECT_EQ(Grid().GetText(0, 0).toStdString(), noon(2, 29));
  EXPECT_EQ(Grid().GetText(0, 1).toStdString(), noon(3, 1));
  ExpectTexts({{-1, -2, "Day#"}, {-1, -1, "Day#"}, {0, -2, "Date"}, {1, -2, "Intervals"}, {2, -1, "in Interval"},
               {0, 2, "All Data"}});
  EXPECT_EQ(Grid().GetColumnWidth(-1), 35);
  EXPECT_EQ(Grid().GetColumnWidth(0), 72);
  EXPECT_EQ(Grid().GetColumnWidth(1), 0);
  // Mean to Weibull A. The list includes column 12, the sum, which is hidden for a speed but is
  // greyed with the others.
  for (int col : {7, 8, 9, 10, 11, 12, 13, 14}) {
    EXPECT_EQ(Grid().GetCell(col, 0).GetTextColor(), formatter.m_crGrey) << col;
    EXPECT_EQ(Grid().GetCell(col, 0).GetBackColor(), platform::MakeColorRef(253, 253, 253)) << col;
    EXPECT_EQ(Grid().GetCell(col, 1).GetTextColor(), formatter.m_crText) << col;
    EXPECT_EQ(Grid().GetCell(col, 1).GetBackColor(), formatter.m_crBackground) << col;
  }
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // Just the date heading is joined: there is no direction group, and the day table has no mean of
  // monthly means whose label would need a range.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 0, -1}}));

  // With years combined: days of a year of 365 days, day 60 is 1 March.
  unit.m_bMonthsOfYear = true;
  Grid().DisplayFormatter(formatter, false);
  ExpectTexts({{0, 0, "Mar 1"}, {0, 1, "Mar 2"}});
  EXPECT_EQ(Grid().GetColumnWidth(1), 65);
  EXPECT_EQ(Grid().GetColumnWidth(2), 65);
}

// The demo mast's primary speed: the tables of the engine's own units
// agree with the column statistics over the whole record.
TEST_F(PeriodStatisticsTables, TablesOfTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataset& dataset = *workbook.FindDataset("mast_10min_demo");
  const aeolyx_engine_lib::CVizadivaSettings settings(dataset);
  const aeolyx_engine_lib::CDataColumn* column = workbook.GetDataColumn(settings.m_kValueColumn);
  ASSERT_NE(column, nullptr);
  // Computed from the column itself, apart from the period units, so the rows over all data are
  // checked against a separate result.
  const CStatsDataColumn whole = *aeolyx_engine_lib::GetCachedStatsOfColumn(*column, settings.m_FilterCriteria, true);
  const QString valid = QString::fromStdString(utilities::UInt64ToString(whole.m_nCount, true));

  aeolyx_engine_lib::CVizadivaPeriodStatsAnnual annual;
  ASSERT_TRUE(annual.Generate(workbook, settings));
  CGridFormatterPeriodStatsAnnual annualTable(annual);
  Grid().DisplayFormatter(annualTable, false);
  // Period rows run from 0 to years - 1, so this number is also the row over all data, and the
  // next one is the mean of monthly means.
  const int years = static_cast<int>(annual.m_Periods.size());
  ASSERT_GT(years, 0);
  EXPECT_EQ(Grid().GetText(0, years), QStringLiteral("All Data"));
  EXPECT_EQ(Grid().GetText(2, years), valid);
  EXPECT_EQ(Grid().GetText(5, -1), QStringLiteral("(") + QString::fromStdString(column->GetUnitsText()) + ")");
  EXPECT_FALSE(Grid().GetText(5, years + 1).isEmpty());
  EXPECT_FALSE(Grid().GetText(12, years).isEmpty());  // a speed has Weibull columns

  aeolyx_engine_lib::CVizadivaPeriodStatsDaily daily;
  ASSERT_TRUE(daily.Generate(workbook, settings));
  CGridFormatterPeriodStatsDaily dailyTable(daily);
  Grid().DisplayFormatter(dailyTable, false);
  const int days = static_cast<int>(daily.m_Periods.size());
  ASSERT_GT(days, 1);
  EXPECT_EQ(Grid().GetNumberOfRows(), days + 1);
  // The valid count stands in column 4 here and in column 2 of the annual table, because the day
  // table has three label columns instead of one.
  EXPECT_EQ(Grid().GetText(4, days), valid);
  EXPECT_EQ(Grid().GetText(-1, days - 1), QString::number(days));
}

}  // namespace
}  // namespace ui
