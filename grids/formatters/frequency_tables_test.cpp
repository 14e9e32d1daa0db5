/*
 * Checks the frequency tables by showing each formatter in a grid and comparing texts, widths,
 * colours and merged ranges. Cells are given as column, then row; column -1 holds the row headings
 * and rows -2 and -1 the two heading rows. Small hand-made units give figures that can be worked
 * out on paper, while the demo mast gives real distributions, whose expected texts are formatted
 * from the unit itself. Changed settings are followed by another Show before the grid is read
 * again.
 */
#include "grids/formatters/frequency_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin_by_time.h"
#include "engine/analysis/statistics/longterm/by_year_units.h"
#include "engine/foundation/display/number_format.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaFrequencyByBin;
using aeolyx_engine_lib::CVizadivaFrequencyBySector;
using aeolyx_engine_lib::EUnit;
using aeolyx_engine_lib::ToCode;
using testing::SCellCase;

constexpr platform::ColorRef kWhite = platform::MakeColorRef(255, 255, 255);

class FrequencyTables : public testing::CFormattedGridTest {
 protected:
  void SetUp() override {
    testing::CFormattedGridTest::SetUp();
    aeolyx_engine_lib::testing::AddDemoMasts(m_workbook);
    // The dataset is looked up in the workbook, so the masts have to be added first.
    m_pDataset = m_workbook.FindDataset("mast_10min_demo");
  }
  void Show(CGridFormatter& formatter) { Grid().DisplayFormatter(formatter, false); }
  aeolyx_engine_lib::CVizadivaSettings Settings() const { return aeolyx_engine_lib::CVizadivaSettings(*m_pDataset); }
  // The primary direction of the demo mast in `sectors` sectors.
  CVizadivaFrequencyBySector Directions(std::size_t sectors) const {
    CVizadivaFrequencyBySector unit;
    // EXPECT is used because ASSERT returns without a value and so does not compile in a function
    // that returns one.
    EXPECT_TRUE(unit.CalculateForKey(m_workbook, Settings().m_kWDColumn, Settings().m_FilterCriteria, sectors, true));
    return unit;
  }

  // Owns the demo data that m_pDataset points to.
  aeolyx_engine_lib::CWorkbook m_workbook;
  const aeolyx_engine_lib::CDataset* m_pDataset = nullptr;
};

// Ten bins of 1,000 m/s; bin 2 holds 1,000 of the 1,180 values.
CVizadivaFrequencyByBin MakeDistribution() {
  CVizadivaFrequencyByBin unit;
  // Runs to 10 inclusive, since ten bins need eleven edges.
  for (int edge = 0; edge <= 10; ++edge) {
    unit.m_afEdges.push_back(static_cast<float>(edge) * 1000.0f);
  }
  unit.m_anCounts.assign(10, 20);
  // The other nine bins keep 20 each, so the total is 9 * 20 + 1,000 = 1,180.
  unit.m_anCounts[2] = 1000;
  unit.m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
  return unit;
}

TEST_F(FrequencyTables, ByBinWithTotalAndMean) {
  const CVizadivaFrequencyByBin unit = MakeDistribution();
  CGridFormatterFrequencyByBin formatter(unit, 1);
  Show(formatter);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 4);
  // Ten bins, "All bins" and the mean.
  ASSERT_EQ(Grid().GetNumberOfRows(), 12);
  float mean = 0.0f;
  ASSERT_TRUE(unit.GetMeanFromBins(mean));
  // Formatted with the same settings as the table's own mean, so the cell can be compared as text.
  const std::string meanText = utilities::FloatToString(mean, utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, true);
  // The shares follow from the counts: 1,000 / 1,180 is 84.746 % for bin 2 and 20 / 1,180 is 1.695
  // % for bin 0. Row 10 is "All bins" and row 11 the mean.
  ExpectTexts({{0, -2, "Bin Endpoints (m/s)"}, {1, -2, ""}, {2, -2, "Occurrences"}, {3, -2, "Frequency"},
               {-1, -2, "Bin"}, {-1, -1, "Bin"}, {0, -1, "Lower"}, {1, -1, "Upper"}, {2, -1, ""}, {3, -1, "(%)"},
               {0, 2, "2,000.0"}, {1, 2, "3,000.0"}, {2, 2, "1,000"}, {3, 2, "84.746"}, {3, 0, "1.695"},
               {-1, 0, "1"}, {-1, 9, "10"}, {-1, 10, ""}, {0, 10, "All bins"}, {1, 10, ""}, {2, 10, "1,180"},
               {3, 10, "100.000"}, {0, 11, "Mean of distribution (m/s)"}, {2, 11, meanText.c_str()}, {3, 11, ""}});
  // Pins the number itself, since the comparison above would also hold for a wrong mean. Weighting
  // the bin middles by their counts gives (20 * 47,500 + 1,000 * 2,500) / 1,180 = 2,923.7.
  EXPECT_EQ(meanText, "2,924");
  // Of the closing rows only "All bins" is highlighted; the mean and the bins are white.
  EXPECT_EQ(Grid().GetCell(1, 10).GetBackColor(), formatter.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(1, 11).GetBackColor(), kWhite);
  EXPECT_EQ(Grid().GetCell(1, 3).GetBackColor(), kWhite);
  EXPECT_EQ(formatter.GetAlignment(0, 10), 1);
  EXPECT_EQ(formatter.GetAlignment(2, 10), 34);
  EXPECT_EQ(formatter.GetAlignment(2, 3), 2);
  ExpectWidths({{-1, 30}, {0, 75}, {3, 75}});
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 1, -2}, {0, 11, 1, 11}}));

  // Without counts there is no frequency and no mean (the counts of 0 say
  // why); without edges two rows remain.
  CVizadivaFrequencyByBin empty = unit;
  // The edges and units stay as they were, so only the missing occurrences can blank the shares
  // and the mean.
  empty.m_anCounts.assign(10, 0);
  CGridFormatterFrequencyByBin zeros(empty, 1);
  Show(zeros);
  ExpectTexts({{2, 0, "0"}, {3, 0, ""}, {2, 10, "0"}, {3, 10, ""}, {2, 11, ""}});
  CVizadivaFrequencyByBin bare;
  CGridFormatterFrequencyByBin none(bare, 1);
  // With no bins the closing rows move up to rows 0 and 1. Without units the label has no
  // parentheses either.
  EXPECT_EQ(none.GetNumberOfRows(), 2);
  EXPECT_EQ(none.GetCellText(0, 0), QStringLiteral("All bins"));
  EXPECT_EQ(none.GetCellText(0, 1), QStringLiteral("Mean of distribution"));
}

TEST_F(FrequencyTables, BySectorWithCalmsAndTotals) {
  const CVizadivaFrequencyBySector twelve = Directions(12);
  const auto& total = twelve.GetTotal();
  // With no counted step the shares would be blank and the comparisons below would fail for
  // another reason.
  ASSERT_GT(total.m_nCount, 0u);
  CGridFormatterFrequencyBySector formatter;
  // Compass points are switched on, but 12 sectors have no such names, so label type 1 applies and
  // the heading reads "Midpoint".
  formatter.m_sectorLabelOptions = {1, true};
  for (const char* label : {"Dir 78m", "Dir 60m", "Dir 40m"}) {
    // The same unit fills three columns, so any of them can be compared with its figures; only the
    // labels differ.
    EXPECT_TRUE(formatter.AddUnit(twelve, QString::fromLatin1(label)));
  }
  Show(formatter);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 4);
  // Twelve sectors, then "Calm" in row 12 and "Total" in row 13.
  ASSERT_EQ(Grid().GetNumberOfRows(), 14);
  const auto fixed = [](float value) {
    return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, 2, true);
  };
  const auto& sector3 = twelve.GetSectors()[3];
  // The temporary strings behind c_str() live until the end of the whole statement, so the
  // pointers hold while the texts are compared.
  ExpectTexts({{0, -2, "Sector"}, {1, -2, "Frequency (%)"}, {-1, -1, "Sector"}, {0, -1, "Midpoint"},
               {3, -1, "Dir 40m"}, {-1, 0, "1"}, {-1, 12, ""},
               {0, 3, aeolyx_engine_lib::GetSectorLabel(3, 12, formatter.m_sectorLabelOptions).c_str()},
               {0, 12, "Calm"}, {0, 13, "Total"}, {2, 3, fixed(sector3.m_fFrequency).c_str()},
               {2, 12, fixed(total.m_fCalmFrequency).c_str()},
               {2, 13, fixed(total.m_fFrequency + total.m_fCalmFrequency).c_str()}});
  // Sectors and calms together make up the whole, whatever the demo data.
  EXPECT_EQ(Grid().GetText(2, 13), QStringLiteral("100.00"));
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -2, 3, -2}}));
  EXPECT_EQ(Grid().GetCell(1, 12).GetBackColor(), formatter.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(1, 13).GetBackColor(), formatter.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(1, 11).GetBackColor(), formatter.m_crBackground);
  ExpectWidths({{-1, 40}, {0, 70}, {1, 150}});

  // The flag is read anew for each text, so the same formatter can switch from shares to counts
  // without adding its units again.
  formatter.m_bShowOccurrences = true;
  Show(formatter);
  ExpectTexts({{1, -2, "Occurrences"}, {1, 3, utilities::UInt64ToString(sector3.m_nCount, true).c_str()},
               {1, 12, utilities::UInt64ToString(total.m_nCalmCount, true).c_str()},
               {1, 13, utilities::UInt64ToString(total.m_nCount + total.m_nCalmCount, true).c_str()}});
}

// A column of no counted step (a filter that lets none through) has no
// shares, not 0.00 % of nothing; its counts stay 0 and the column beside it
// keeps its shares.
TEST_F(FrequencyTables, BySectorOfNoCountedStep) {
  const CVizadivaFrequencyBySector twelve = Directions(12);
  CVizadivaFrequencyBySector none;
  // Gives the unit the same twelve sectors with nothing counted in them, so that AddUnit accepts
  // it beside the full one.
  none.ResetSectors(12);
  CGridFormatterFrequencyBySector formatter;
  ASSERT_TRUE(formatter.AddUnit(twelve, QStringLiteral("Dir 78m")));
  ASSERT_TRUE(formatter.AddUnit(none, QStringLiteral("Dir 60m")));
  Show(formatter);
  // Sectors, "Calm" and "Total" are all blank in the empty column, while column 1 still adds up to
  // 100.
  ExpectTexts({{2, 0, ""}, {2, 11, ""}, {2, 12, ""}, {2, 13, ""}, {1, 13, "100.00"}});
  formatter.m_bShowOccurrences = true;
  Show(formatter);
  ExpectTexts({{2, 0, "0"}, {2, 11, "0"}, {2, 12, "0"}, {2, 13, "0"}});
}

// How the sector column is headed and how wide it is, by the user's
// naming of sectors; a unit of another sector count is refused.
TEST_F(FrequencyTables, BySectorLabelOptions) {
  struct SCase {
    std::size_t sectors;
    aeolyx_engine_lib::SSectorLabelOptions options;
    const char* heading;
    int width;
  };
  // Compass points win over the label type for 16 and 8 sectors. With 12 sectors the same option
  // has no effect, so type 0 still reads "Endpoints" and needs the wide column. Type 2 has no
  // heading.
  const std::vector<SCase> cases = {
      {16, {1, true}, "", 70},
      {12, {1, true}, "Midpoint", 70},
      {12, {0, false}, "Endpoints", 100},
      {12, {0, true}, "Endpoints", 100},
      {8, {0, true}, "", 70},
      {12, {2, false}, "", 70},
  };
  for (const SCase& c : cases) {
    // Adds the sector count to the message of a failed check in this round.
    SCOPED_TRACE(c.sectors);
    CVizadivaFrequencyBySector unit;
    unit.ResetSectors(c.sectors);
    CGridFormatterFrequencyBySector formatter;
    formatter.m_sectorLabelOptions = c.options;
    ASSERT_TRUE(formatter.AddUnit(unit, QStringLiteral("D")));
    Show(formatter);
    EXPECT_EQ(Grid().GetText(0, -1).toStdString(), c.heading);
    EXPECT_EQ(Grid().GetColumnWidth(0), c.width);
    EXPECT_EQ(Grid().GetText(0, 1).toStdString(),
              aeolyx_engine_lib::GetSectorLabel(1, static_cast<std::int32_t>(c.sectors), c.options));
    // No step counted: no share.
    EXPECT_EQ(Grid().GetText(1, 1), QString());
  }
  CVizadivaFrequencyBySector sixteen;
  sixteen.ResetSectors(16);
  CVizadivaFrequencyBySector twelve;
  twelve.ResetSectors(12);
  CGridFormatterFrequencyBySector formatter;
  // The first unit sets the division to 16 sectors, so the one of 12 is refused and leaves the
  // sector column and "A".
  EXPECT_TRUE(formatter.AddUnit(sixteen, QStringLiteral("A")));
  EXPECT_FALSE(formatter.AddUnit(twelve, QStringLiteral("B")));
  EXPECT_EQ(formatter.GetNumberOfColumns(), 2);
  // A table without units still has its "Calm" and "Total" rows.
  EXPECT_EQ(CGridFormatterFrequencyBySector().GetNumberOfRows(), 2);
}

TEST_F(FrequencyTables, BySectorAndYear) {
  aeolyx_engine_lib::CVizadivaFrequencyBySectorAndYear years;
  years.m_iFirstYear = 2019;
  years.m_aYears.resize(3);
  for (auto& year : years.m_aYears) {
    // The years have sectors but no counts, so that their shares are expected to be blank.
    year.ResetSectors(8);
  }
  years.m_AllYears = Directions(8);
  CGridFormatterFrequencyBySectorAndYear formatter;
  // Set on purpose: AddUnitsByYear has to switch back to percent, which the "Frequency (%)"
  // heading shows below.
  formatter.m_bShowOccurrences = true;
  EXPECT_TRUE(formatter.AddUnitsByYear(years));
  Show(formatter);
  // The sector column, three years and "All data".
  ASSERT_EQ(Grid().GetNumberOfColumns(), 5);
  // With eight sectors the total is in row 9. It is blank for the empty year 2019 and 100.00 for
  // the whole record.
  ExpectTexts({{1, -1, "2019"}, {3, -1, "2021"}, {4, -1, "All data"}, {1, -2, "Frequency (%)"}, {1, 9, ""},
               {4, 9, "100.00"}});

  // A year of another division ends the table there, without "All data".
  years.m_aYears[1].ResetSectors(12);
  CGridFormatterFrequencyBySectorAndYear cut;
  EXPECT_FALSE(cut.AddUnitsByYear(years));
  EXPECT_EQ(cut.GetNumberOfColumns(), 2);
}

// The demo mast's primary speed by bin and hour of day: the "All" column
// repeats the whole distribution.
TEST_F(FrequencyTables, ByBinAndHourOfDayOfTheDemoMast) {
  aeolyx_engine_lib::CVizadivaFrequencyByBinAndHourOfDay unit;
  unit.Generate(m_workbook, Settings());
  const CVizadivaFrequencyByBin& all = unit.m_AllHours;
  const int bins = static_cast<int>(all.GetNumberOfBins());
  // Bin 1 is read below, so at least two bins must exist.
  ASSERT_GT(bins, 1);
  CGridFormatterFrequencyByBinAndHourOfDay frequency(unit, CGridFormatterFrequencyByBinAndPeriod::FREQUENCY);
  Show(frequency);
  // Twenty-four hours and "All", which is therefore column 24; in the same way row `bins` is the
  // "All" row.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 25);
  ASSERT_EQ(Grid().GetNumberOfRows(), bins + 1);
  const auto fixed = [](float value) {
    return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, 3, true);
  };
  for (int bin = 0; bin < bins; ++bin) {
    EXPECT_EQ(Grid().GetText(24, bin).toStdString(), fixed(all.GetFrequency(static_cast<std::size_t>(bin))));
  }
  // Hour 5 and bin 1 serve as the sample: the cell has to show the bin's share of the hour scaled
  // by the hour's share of all data.
  const float share = unit.GetPercentOfDataInHour(5);
  const float inBin = unit.m_aHourOfDay[5].GetFrequency(1);
  ExpectTexts({{24, bins, "100.000"}, {5, bins, fixed(share).c_str()}, {5, 1, fixed(inBin * share / 100.0f).c_str()},
               {0, -2, "Frequency (%)"}, {0, -1, "00:00 - 01:00"}, {24, -1, "All"}, {-1, bins, "All"}});
  // The corner holds the bin heading with the units of the demo data, so the test asks only that
  // there is a text.
  EXPECT_FALSE(Grid().GetText(-1, -1).isEmpty());
  EXPECT_TRUE(Grid().GetText(-1, 0).contains(QStringLiteral(" to ")));
  // The corner where both "All" lines meet has a shade of its own, apart from the rest of the
  // "All" column.
  EXPECT_EQ(Grid().GetCell(24, bins).GetBackColor(), frequency.m_crHighlightShade1);
  EXPECT_EQ(Grid().GetCell(24, 0).GetBackColor(), frequency.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(3, 0).GetBackColor(), kWhite);
  ExpectWidths({{-1, 100}, {0, 80}, {24, 80}});

  CGridFormatterFrequencyByBinAndHourOfDay occurrences(unit, CGridFormatterFrequencyByBinAndPeriod::OCCURRENCES);
  Show(occurrences);
  // Added up here from the hour's own counts, to check the "All" row without the formatter's sum.
  std::uint64_t sum = 0;
  for (const std::uint64_t count : unit.m_aHourOfDay[5].m_anCounts) {
    sum += count;
  }
  ExpectTexts({{0, -2, "Occurrences"}, {5, bins, utilities::UInt64ToString(sum, true).c_str()},
               {5, 1, utilities::UInt64ToString(unit.m_aHourOfDay[5].m_anCounts[1], true).c_str()}});

  // The value 2 is neither FREQUENCY (0) nor OCCURRENCES (1), so heading and cells must stay
  // blank, even the corner that otherwise reads 100.000.
  CGridFormatterFrequencyByBinAndHourOfDay unknown(unit, 2);
  Show(unknown);
  ExpectTexts({{0, -2, ""}, {0, 0, ""}, {24, bins, ""}});
}

TEST_F(FrequencyTables, ByBinAndMonthOfTheDemoMast) {
  aeolyx_engine_lib::CVizadivaFrequencyByBinAndMonth unit;
  unit.Generate(m_workbook, Settings());
  // The last entry of the list covers all months together and gives the table its bins.
  const int bins = static_cast<int>(unit.m_aMonths.back().GetNumberOfBins());
  ASSERT_GT(bins, 1);
  CGridFormatterFrequencyByBinAndMonth frequency(unit, CGridFormatterFrequencyByBinAndPeriod::FREQUENCY);
  Show(frequency);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 13);
  ASSERT_EQ(Grid().GetNumberOfRows(), bins + 1);
  float months = 0.0f;
  for (std::size_t month = 0; month < 12; ++month) {
    months += unit.GetPercentOfDataInMonth(month);
  }
  // The twelve shares are floats, so their sum is held to 100 with a small tolerance.
  EXPECT_NEAR(months, 100.0f, 0.01f);
  ExpectTexts({{12, bins, "100.000"}, {0, -1, "Jan"}, {11, -1, "Dec"}, {12, -1, "All"}});
  ExpectWidths({{-1, 100}, {0, 60}});
  EXPECT_EQ(Grid().GetCell(12, 2).GetBackColor(), frequency.m_crHighlight);
  std::vector<SCellRange> ranges;
  frequency.GetMergedCells(ranges);
  // The upper heading reaches over the twelve months and the "All" column, 0 to 12.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 12, -2}}));
}

}  // namespace
}  // namespace ui
