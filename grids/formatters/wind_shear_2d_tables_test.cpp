/*
 * Checks the two-way wind-shear tables by giving profiles values that reveal their own position,
 * so that a lookup of the wrong margin or of swapped axes shows up as a wrong number. Most units
 * are filled by hand through Fit and Fill; the last test generates its unit from a synthetic mast
 * and compares the cells with the mast's laws. The fixture supplies the preferences and fit
 * settings, and the tests change the preferences before or between the making of tables.
 * Coordinates are given as column, then row.
 */
#include "grids/formatters/wind_shear_2d_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/wind_shear_breakdown_test_helpers.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_bin.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_calendar.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector_and_time.h"
#include "engine/foundation/dates/time_of_day_bins.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "grids/formatters/formatted_grid_test_fixture.h"
#include "grids/formatters/wind_shear_table_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaSettingsWindShear;
using aeolyx_engine_lib::CVizadivaWindShearProfile;
using aeolyx_engine_lib::CVizadivaWindShearProfileByBinAndSector;
using aeolyx_engine_lib::CVizadivaWindShearProfileByMonthAndHour;
using aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndHour;
using aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndHourValmerosa;
using aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndMonth;
using aeolyx_engine_lib::CVizadivaWindShearProfileByYearAndMonth;
using aeolyx_engine_lib::testing::CShearMast;
using aeolyx_engine_lib::testing::EShearDivision;
using testing::CShearTablePreferences;
using testing::Fill;

// Both fits valid, with the values given.
void Fit(CVizadivaWindShearProfile& profile, const CVizadivaSettingsWindShear& settings, float exponent,
         float roughness) {
  // The flag before each value says whether that fit is valid; the tests call Fill directly when
  // one of them must fail.
  Fill(profile, settings, {}, true, exponent, true, roughness);
}

class WindShear2DTables : public testing::CFormattedGridTest {
 protected:
  // The tests assign to its fields to change the preferences that the tables read.
  CShearTablePreferences m_preferences;
  CShearMast m_mast{EShearDivision::MONTH, 0.0f, "2021-01-01T00:00:00Z", 24};
  // Initialised from m_mast, which must therefore stay declared above it.
  CVizadivaSettingsWindShear m_settings{m_mast.Settings()};
};

// Two years from 2019 whose profiles tell where they sit: the exponent
// is the month (13 for the margin) plus a hundredth per year (9 for the
// margin), the roughness a thousandth of it.
TEST_F(WindShear2DTables, ByYearAndMonthSwitchesItsParameterAndFindsEveryProfile) {
  CVizadivaWindShearProfileByYearAndMonth unit;
  unit.m_iFirstYear = 2019;
  unit.m_aByYearAndMonth.resize(2);
  unit.m_aByYear.resize(2);
  // Months and years count from 1 in the code but from 0 in the grid: column 11 of row 1 is
  // code(12, 2) = 12.02, shown as exponent "12.020" or roughness "0.012020".
  const auto code = [](int month, int year) { return static_cast<float>(month) + 0.01f * static_cast<float>(year); };
  for (int year = 0; year < 2; ++year) {
    for (int month = 0; month < 12; ++month) {
      Fit(unit.m_aByYearAndMonth[year].m_aMonthProfiles[month], m_settings, code(month + 1, year + 1),
          code(month + 1, year + 1) / 1000.0f);
    }
    Fit(unit.m_aByYear[year], m_settings, code(13, year + 1), code(13, year + 1) / 1000.0f);
  }
  for (int month = 0; month < 12; ++month) {
    Fit(unit.m_ByMonthOfYear.m_aMonthProfiles[month], m_settings, code(month + 1, 9), code(month + 1, 9) / 1000.0f);
  }
  // The whole unit lies on both margins, hence 13.09.
  Fit(unit.m_Profile, m_settings, code(13, 9), code(13, 9) / 1000.0f);
  // One cell's power law failed, another's log law.
  Fill(unit.m_aByYearAndMonth[1].m_aMonthProfiles[4], m_settings, {}, false, 0.0f, true, 0.0312f);
  // The lists are indexed year first, so this is column 5 of row 0 and the one above is column 4
  // of row 1. Here the exponent still shows "0.250" while the roughness is empty; the other cell
  // behaves the opposite way.
  Fill(unit.m_aByYearAndMonth[0].m_aMonthProfiles[5], m_settings, {}, true, 0.25f, false, 0.0f);

  CGridFormatterWindShearProfileByYearAndMonth table(&unit);
  EXPECT_EQ(table.m_eShownParameter, 0);
  Grid().DisplayFormatter(table, false);
  // The sizes are asserted, not merely expected, because the checks that follow address cells up
  // to column 12 and row 2.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 13);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  EXPECT_EQ(table.GetColumnHeadingText(0, 0), QStringLiteral("Surface Roughness (m)"));
  // The cases cover inner cells, both margins and their crossing. Column 3 of row 2, for example,
  // is April over the years: code(4, 9) = 4.09, a thousandth of which is 0.004090.
  ExpectTexts({{0, 0, "0.001010"},
               {11, 1, "0.012020"},
               {12, 0, "0.013010"},
               {3, 2, "0.004090"},
               {12, 2, "0.013090"},
               {4, 1, "0.031200"},
               {5, 0, ""}});
  EXPECT_EQ(Grid().GetText(-1, 0), QStringLiteral("2019"));
  EXPECT_EQ(Grid().GetText(-1, 1), QStringLiteral("2020"));
  EXPECT_EQ(Grid().GetText(-1, 2), QStringLiteral("All"));

  // The views go to the exponent, back to the roughness and then to a parameter that has no
  // values, whose title is still that of the exponent.
  struct {
    int m_eShown;
    const char* m_szTitle;
    std::vector<testing::SCellCase> m_cells;
  } const views[] = {
      {1,
       "Power Law Exponent",
       {{0, 0, "1.010"}, {11, 1, "12.020"}, {12, 1, "13.020"}, {0, 2, "1.090"}, {4, 1, ""}, {5, 0, "0.250"}}},
      {0, "Surface Roughness (m)", {{4, 1, "0.031200"}, {5, 0, ""}}},
      {2, "Power Law Exponent", {{0, 0, ""}, {12, 2, ""}, {5, 0, ""}}},
  };
  for (const auto& view : views) {
    SCOPED_TRACE(view.m_eShown);
    // Changing the field is enough: the same table object answers the next query with the new
    // parameter.
    table.m_eShownParameter = view.m_eShown;
    EXPECT_EQ(table.GetColumnHeadingText(0, 0).toStdString(), view.m_szTitle);
    for (const auto& c : view.m_cells) {
      EXPECT_EQ(table.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
    }
  }
  // The title belongs to column 0 alone; its neighbour stays empty under the merged range.
  EXPECT_EQ(table.GetColumnHeadingText(1, 0), QString());
  EXPECT_EQ(table.GetColumnHeadingText(0, 1), QStringLiteral("January"));
  EXPECT_EQ(table.GetColumnHeadingText(12, 1), QStringLiteral("All Months"));
  EXPECT_EQ(table.GetColumnHeadingText(-1, 1), QStringLiteral("Year"));
  // Column 13 and row 3 lie just past the summaries and must give empty texts, not a summary
  // repeated.
  EXPECT_EQ(table.GetColumnHeadingText(13, 1), QString());
  EXPECT_EQ(table.GetCellText(0, 3), QString());
  ExpectWidths({{-1, 70}, {0, 60}, {1, 75}});
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  // The title spans the summary column too, unlike in the table by bin and sector.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 12, -2}}));
  EXPECT_EQ(table.GetAlignment(-1, 0), 36);
  EXPECT_EQ(table.GetAlignment(3, -1), 36);
  EXPECT_EQ(table.GetAlignment(3, 0), 2);
  // An inner cell has the plain background, either margin the highlight, and only their crossing
  // the shade.
  ExpectColors({{0, 0, testing::kBlackText, table.m_crBackground},
                {11, 1, testing::kBlackText, table.m_crBackground},
                {12, 0, testing::kBlackText, table.m_crHighlight},
                {0, 2, testing::kBlackText, table.m_crHighlight},
                {12, 2, testing::kBlackText, table.m_crHighlightShade1}});
}

TEST_F(WindShear2DTables, ByBinAndSectorLabelsBinsWithTheirUnitsAndHasTwoSummaryRows) {
  CVizadivaWindShearProfileByBinAndSector unit;
  unit.m_afBinEdges = {4.0f, 5.0f, 6.0f};
  unit.m_sBinColumnLabel = "Speed 40 m";
  unit.m_sBinColumnUnits = "m/s";
  // The cell and bin lists are indexed right after this call, whereas the two sector margins are
  // resized by hand.
  unit.SetDimensions(2, 4);
  unit.m_aSectorProfiles.resize(4);
  unit.m_aSectorRangeProfiles.resize(4);
  for (int bin = 0; bin < 2; ++bin) {
    for (int sector = 0; sector < 4; ++sector) {
      // The tens give the bin and the units the sector: bin 1, sector 2 lies at index 6, holds 22
      // and must appear in column 2 of row 1.
      Fit(unit.m_aCellProfiles[static_cast<std::size_t>(bin * 4 + sector)], m_settings,
          static_cast<float>(10 * (bin + 1) + sector), 0.0f);
    }
    // A final 9 marks the summary column: 19 and 29 for the bins, 79 and 89 for the two summary
    // rows.
    Fit(unit.m_aBinProfiles[static_cast<std::size_t>(bin)], m_settings, static_cast<float>(10 * (bin + 1) + 9), 0.0f);
  }
  for (int sector = 0; sector < 4; ++sector) {
    // The seventies belong to "All Bins" and the eighties to "All Data", so mixing up the two
    // summary rows would show.
    Fit(unit.m_aSectorRangeProfiles[static_cast<std::size_t>(sector)], m_settings, 70.0f + sector, 0.0f);
    Fit(unit.m_aSectorProfiles[static_cast<std::size_t>(sector)], m_settings, 80.0f + sector, 0.0f);
  }
  Fit(unit.m_RangeProfile, m_settings, 79.0f, 0.0f);
  Fit(unit.m_Profile, m_settings, 89.0f, 0.0f);
  m_preferences.m_sectorLabels = {2, false};

  CGridFormatterWindShearProfileByBinAndSector table(&unit);
  m_preferences.m_sectorLabels = {0, true};  // read once, when the table is made
  table.m_eShownParameter = 1;
  // Without decimals the cells read as the bare codes, such as "22".
  m_preferences.m_iExponent = 0;
  CGridFormatterWindShearProfileByBinAndSector whole(&unit);
  whole.m_eShownParameter = 1;
  ASSERT_EQ(whole.GetNumberOfColumns(), 5);
  ASSERT_EQ(whole.GetNumberOfRows(), 4);
  const char* const rows[] = {"4 - 5 m/s", "5 - 6 m/s", "All Bins", "All Data"};
  const char* const cells[4][5] = {
      {"10", "11", "12", "13", "19"},
      {"20", "21", "22", "23", "29"},
      {"70", "71", "72", "73", "79"},
      {"80", "81", "82", "83", "89"},
  };
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(whole.GetRowHeadingText(row, 0).toStdString(), rows[row]);
    for (int col = 0; col < 5; ++col) {
      EXPECT_EQ(whole.GetCellText(col, row).toStdString(), cells[row][col]) << col << ", " << row;
    }
  }
  EXPECT_EQ(table.GetColumnHeadingText(0, 0), QStringLiteral("Power Law Exponent by Direction Sector"));
  table.m_eShownParameter = 0;
  EXPECT_EQ(table.GetColumnHeadingText(0, 0), QStringLiteral("Surface Roughness (m) by Direction Sector"));
  EXPECT_EQ(table.GetColumnHeadingText(-1, 1), QStringLiteral("Speed 40 m"));
  // Both tables share one unit but were made under different preferences, so their labels for the
  // same sector must follow different options.
  EXPECT_EQ(table.GetColumnHeadingText(1, 1).toStdString(), aeolyx_engine_lib::GetSectorLabel(1, 4, {2, false}));
  EXPECT_EQ(whole.GetColumnHeadingText(1, 1).toStdString(), aeolyx_engine_lib::GetSectorLabel(1, 4, {0, true}));
  EXPECT_EQ(table.GetColumnHeadingText(4, 1), QStringLiteral("All Sectors"));
  EXPECT_EQ(table.GetColumnWidth(-1), 140);
  EXPECT_EQ(table.GetColumnWidth(4), 90);
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  // Of the five columns the title covers 0 to 3 and leaves out "All Sectors".
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 3, -2}}));
  struct {
    int m_iCol;
    int m_iRow;
    // Both summary rows are tried: column 3 of row 3 is merely highlighted, while column 4 is
    // shaded in rows 2 and 3.
    platform::ColorRef m_crBack;
  } const colours[] = {
      {0, 0, table.m_crBackground},      {3, 1, table.m_crBackground}, {4, 0, table.m_crHighlight},
      {0, 2, table.m_crHighlight},       {3, 3, table.m_crHighlight},  {4, 2, table.m_crHighlightShade1},
      {4, 3, table.m_crHighlightShade1},
  };
  for (const auto& c : colours) {
    EXPECT_EQ(table.GetBackgroundColor(c.m_iCol, c.m_iRow), c.m_crBack) << c.m_iCol << ", " << c.m_iRow;
  }

  // A percentage follows the numbers directly; the endpoints take the
  // decimals the finest needs.
  unit.m_sBinColumnUnits = "%";
  // The unit is changed under the existing table. The edge 4.5 needs one decimal, so its
  // neighbours become 4.0 and 6.0 as well.
  unit.m_afBinEdges[1] = 4.5f;
  EXPECT_EQ(table.GetRowHeadingText(0, 0), QStringLiteral("4.0 - 4.5%"));
  // Without units the label must end at the number, with no trailing space.
  unit.m_sBinColumnUnits.clear();
  EXPECT_EQ(table.GetRowHeadingText(1, 0), QStringLiteral("4.5 - 6.0"));

  // Without endpoints only the summaries remain.
  unit.m_afBinEdges.clear();
  ASSERT_EQ(table.GetNumberOfRows(), 2);
  EXPECT_EQ(table.GetRowHeadingText(0, 0), QStringLiteral("All Bins"));
  EXPECT_EQ(table.GetRowHeadingText(1, 0), QStringLiteral("All Data"));
  // The summary rows have moved up to 0 and 1, so 89 is now in row 1 and the "All Bins" value of
  // sector 2, 72, in row 0.
  EXPECT_EQ(whole.GetCellText(4, 1), QStringLiteral("89"));
  EXPECT_EQ(whole.GetCellText(2, 0), QStringLiteral("72"));
}

// The tables of sectors, months and hours: their labels, sizes, widths and
// title ranges.
TEST_F(WindShear2DTables, EachPairOfDivisionsHasItsLabelsAndLayout) {
  // No fits are filled in. Only the sector lists are resized, because the row counts come from
  // them: 8, 12 and 16 sectors give 9, 13 and 17 rows.
  CVizadivaWindShearProfileByMonthAndHour monthAndHour;
  CVizadivaWindShearProfileBySectorAndHour sectorAndHour;
  sectorAndHour.m_aSectorProfiles.resize(8);
  CVizadivaWindShearProfileBySectorAndHourValmerosa valmerosa;
  valmerosa.m_BySectorAndHour.m_aSectorProfiles.resize(12);
  CVizadivaWindShearProfileBySectorAndMonth sectorAndMonth;
  sectorAndMonth.m_BySector.m_aSectorProfiles.resize(16);
  m_preferences.m_sectorLabels = {1, false};
  // The case table keeps a pointer to this text through c_str(), so the string has to outlive the
  // cases. It is the expected heading both for an hour column and for an hour row.
  const std::string firstHour = date_time_functions::GetTimeOfDayBinText(0, 24, false);

  struct {
    // Held through the base class, so that a single loop can query the four table types.
    std::unique_ptr<CGridFormatterWindShear2D> m_pTable;
    int m_nColumns;
    int m_nRows;
    const char* m_szCorner;
    const char* m_szFirstColumn;
    const char* m_szLastColumn;
    const char* m_szLastRow;
    int m_nRowHeadingWidth;
    int m_nFirstWidth;
    int m_nSectors;  // 0: the rows are hours
  } const cases[] = {
      {std::make_unique<CGridFormatterWindShearProfileByMonthOfYearAndHour>(&monthAndHour), 13, 25, "Hour", "January",
       "All", "All Hours", 80, 60, 0},
      {std::make_unique<CGridFormatterWindShearProfileBySectorAndHour>(&sectorAndHour), 25, 9, "Direction Sector",
       firstHour.c_str(), "All Hours", "All Sectors", 95, 75, 8},
      {std::make_unique<CGridFormatterWindShearProfileBySectorAndHourValmerosa>(&valmerosa), 25, 13, "Direction Sector",
       "", "All Hours", "All Sectors", 95, 75, 12},
      {std::make_unique<CGridFormatterWindShearProfileBySectorAndMonth>(&sectorAndMonth), 13, 17, "Direction Sector",
       "January", "All Months", "All Sectors", 95, 80, 16},
  };
  for (const auto& c : cases) {
    // Three of the cases share the corner text "Direction Sector", so the number of rows is added
    // to tell them apart.
    SCOPED_TRACE(c.m_szCorner + std::to_string(c.m_nRows));
    const CGridFormatterWindShear2D& table = *c.m_pTable;
    ASSERT_EQ(table.GetNumberOfColumns(), c.m_nColumns);
    ASSERT_EQ(table.GetNumberOfRows(), c.m_nRows);
    EXPECT_EQ(table.GetColumnHeadingText(-1, 1).toStdString(), c.m_szCorner);
    EXPECT_EQ(table.GetColumnHeadingText(0, 1).toStdString(), c.m_szFirstColumn);
    EXPECT_EQ(table.GetColumnHeadingText(c.m_nColumns - 1, 1).toStdString(), c.m_szLastColumn);
    EXPECT_EQ(table.GetRowHeadingText(c.m_nRows - 1, 0).toStdString(), c.m_szLastRow);
    // There is one column of row headings; a second one gives an empty text.
    EXPECT_EQ(table.GetRowHeadingText(0, 1), QString());
    const std::string firstRow = c.m_nSectors == 0
                                     ? firstHour
                                     : aeolyx_engine_lib::GetSectorLabel(0, c.m_nSectors, m_preferences.m_sectorLabels);
    EXPECT_EQ(table.GetRowHeadingText(0, 0).toStdString(), firstRow);
    EXPECT_EQ(table.GetColumnWidth(-1), c.m_nRowHeadingWidth);
    EXPECT_EQ(table.GetColumnWidth(0), c.m_nFirstWidth);
    // The second column is 75 wide in the four tables, even where the first one is 60 or 80.
    EXPECT_EQ(table.GetColumnWidth(1), 75);
    std::vector<SCellRange> ranges;
    table.GetMergedCells(ranges);
    EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, c.m_nColumns - 1, -2}}));
    EXPECT_EQ(table.GetColumnHeadingText(0, 0), QStringLiteral("Surface Roughness (m)"));
    // The last cell is the profile of the whole unit, which was never fitted, or no profile at all
    // in the utility variant; either way the text is empty.
    EXPECT_EQ(table.GetCellText(c.m_nColumns - 1, c.m_nRows - 1), QString());
  }
}

// Sectors by hour over a mast whose every pair follows its own law; the
// utility variant over the same profiles shows none of their values.
TEST_F(WindShear2DTables, SectorAndHourCellsShowTheirPairsLaw) {
  const CShearMast mast(EShearDivision::SECTOR_AND_HOUR, 0.0f, "2021-01-01T00:00:00Z", 24 * 32);
  CVizadivaWindShearProfileBySectorAndHourValmerosa valmerosa;
  valmerosa.Generate(*mast.m_pFrame, mast.Settings());
  // A reference into the variant's own unit, so both tables look at the same profiles and only the
  // plain one may show them.
  const CVizadivaWindShearProfileBySectorAndHour& unit = valmerosa.m_BySectorAndHour;
  ASSERT_EQ(unit.m_aSectorProfiles.size(), 16u);
  CGridFormatterWindShearProfileBySectorAndHour table(&unit);
  table.m_eShownParameter = 1;
  const CGridFormatterWindShearProfileBySectorAndHourValmerosa bare(&valmerosa);
  // The first, an inner and the last index of each division are enough to catch a shifted or
  // swapped lookup.
  for (const int sector : {0, 5, 15}) {
    for (const int hour : {0, 7, 23}) {
      SCOPED_TRACE(std::to_string(sector) + " " + std::to_string(hour));
      // The law depends on the sum of the two indices: sector 5 at hour 7 follows law 12, read at
      // column 7 of row 5.
      const auto& law = mast.Law(static_cast<std::size_t>(sector + hour));
      EXPECT_EQ(table.GetCellText(hour, sector), GetFixedNumberText(law.m_fFittedAlpha, 3));
      EXPECT_EQ(bare.GetCellText(hour, sector), QString());
    }
  }
  EXPECT_EQ(table.GetCellText(24, 16), GetFixedNumberText(unit.m_Profile.GetPowerLawExponent(), 3));
  // Makes sure that the comparison above was made with a real value and not between two empty
  // texts.
  EXPECT_FALSE(table.GetCellText(24, 16).isEmpty());
  EXPECT_EQ(bare.GetCellText(24, 16), QString());
  // The variant leaves its hour columns without headings but keeps the title.
  EXPECT_EQ(bare.GetColumnHeadingText(3, 1), QString());
  EXPECT_EQ(bare.GetColumnHeadingText(0, 0), QStringLiteral("Surface Roughness (m)"));
}

}  // namespace
}  // namespace ui
