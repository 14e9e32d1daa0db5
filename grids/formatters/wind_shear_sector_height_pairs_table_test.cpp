/*
 * Builds a by-sector shear result by hand, two sectors with two height pairs, and checks the
 * headings, texts, widths, merged ranges and colours the table gives for it. The fixture fills the
 * unit's own result and the result of either pair through the same function but from a different
 * base exponent, so an exponent's text tells which result and which row it came from. A few
 * profiles are then changed to get cells that are blank or say "varies". The test body shows the
 * table in the grid first and afterwards shrinks the pair list beneath the same table object,
 * which relies on the table keeping no copy of the layout.
 */
#include "grids/formatters/wind_shear_sector_height_pairs_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/wind_shear_breakdown_test_helpers.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"
#include "engine/analysis/statistics/shear/wind_shear_valmerosa.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "grids/formatters/formatted_grid_test_fixture.h"
#include "grids/formatters/wind_shear_table_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaSettingsWindShear;
using aeolyx_engine_lib::CVizadivaWindShearProfileBySector;
using aeolyx_engine_lib::CVizadivaWindShearProfileBySectorValmerosa;
using aeolyx_engine_lib::testing::CShearMast;
using aeolyx_engine_lib::testing::EShearDivision;
using testing::CShearTablePreferences;
using testing::Fill;
using testing::Measurement;
using testing::SCellCase;

// Two sectors, all sectors and all data; the exponent of each row is
// `base` plus the row.
void FillSectors(CVizadivaWindShearProfileBySector& result, const CVizadivaSettingsWindShear& settings, float base) {
  result.m_aSectorProfiles.resize(2);
  // Both sensors get the same count, so a row's step cell shows a number until a case changes one
  // of them.
  const auto measurements = [](std::uint64_t count) {
    return std::vector{Measurement("WS80", count, 8.0f), Measurement("WS40", count, 7.0f)};
  };
  // The counts tell the rows apart as well: 100 and 50 steps add up to the 150 of all sectors, and
  // all data has ten more. With base 0.1 the exponents down the rows read 0.100, 1.100, 2.100 and
  // 3.100.
  Fill(result.m_aSectorProfiles[0], settings, measurements(100), true, base, false, 0.0f);
  Fill(result.m_aSectorProfiles[1], settings, measurements(50), true, base + 1.0f, false, 0.0f);
  Fill(result.m_AllSectorsProfile, settings, measurements(150), true, base + 2.0f, false, 0.0f);
  Fill(result.m_Profile, settings, measurements(160), true, base + 3.0f, false, 0.0f);
}

class WindShearSectorHeightPairsTable : public testing::CFormattedGridTest {
 protected:
  // The plain fill comes first and the special cases after it, because Fill replaces a profile's
  // measurements and fits as a whole and would wipe out an earlier change.
  WindShearSectorHeightPairsTable() {
    const CVizadivaSettingsWindShear settings = m_mast.Settings();
    FillSectors(m_unit.m_BySector, settings, 0.1f);
    m_unit.m_aHeightPairs.resize(2);
    m_unit.m_aHeightPairs[0].m_fLowerHeight = 40.0f;
    m_unit.m_aHeightPairs[0].m_fUpperHeight = 80.0f;
    FillSectors(m_unit.m_aHeightPairs[0].m_BySector, settings, 0.2f);
    // These heights are in no order and need rounding. The heading expected is "12.5m / 0.333m",
    // so the heights are written as stored, lower field first, without sorting.
    m_unit.m_aHeightPairs[1].m_fLowerHeight = 12.5f;
    m_unit.m_aHeightPairs[1].m_fUpperHeight = 0.33333f;
    FillSectors(m_unit.m_aHeightPairs[1].m_BySector, settings, 0.3f);
    // Sector 1's pair fit failed in the second pair; sector 0's first
    // sensor has no steps, the other's mean is missing in all sectors.
    Fill(m_unit.m_aHeightPairs[1].m_BySector.m_aSectorProfiles[1], settings, {}, false, 0.5f, false, 0.0f);
    // The other sensor keeps its 100 steps, so the two counts of this row differ and its step cell
    // reads "varies".
    m_unit.m_BySector.m_aSectorProfiles[0].GetMeasurementsForChange()[0].m_Stats.m_nCount = 0;
    // The count stays at 150 like the first sensor's, so the row still shows its steps and just
    // the mean goes blank.
    m_unit.m_BySector.m_AllSectorsProfile.GetMeasurementsForChange()[1] =
        Measurement("WS40", 150, aeolyx_engine_lib::MissingValue);
  }

  CShearTablePreferences m_preferences;
  // Supplies the settings given to the profiles; the numbers in the cells come from the fills
  // above, not from this mast's data.
  CShearMast m_mast{EShearDivision::SECTOR, 0.0f, "2021-01-01T00:00:00Z", 24};
  CVizadivaWindShearProfileBySectorValmerosa m_unit;
};

TEST_F(WindShearSectorHeightPairsTable, EachPairShowsItsOwnExponentBesideTheSensorsMeans) {
  CGridFormatterWindShearProfileBySectorValmerosa table(&m_unit);
  Grid().DisplayFormatter(table, false);
  // Six columns are the steps, two sensors, the exponent and two pairs; four rows are two sectors
  // and the two summary rows.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 6);
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  const char* const headings[3][7] = {
      {"Direction Sector", "Valid", "All Selected Sensors", "", "", "Two-Height Shear Parameters", ""},
      {"Direction Sector", "Time", "Mean Wind Speed (m/s)", "", "Power Law", "Power Law Exponent", ""},
      {"Direction Sector", "Steps", "WS80", "WS40", "Exponent", "40m / 80m", "12.5m / 0.333m"},
  };
  for (int row = 0; row < 3; ++row) {
    // Column -1 is the row heading's column, hence the index col + 1 into the expected texts.
    for (int col = -1; col < 6; ++col) {
      EXPECT_EQ(table.GetColumnHeadingText(col, row).toStdString(), headings[row][col + 1]) << col << ", " << row;
    }
  }
  EXPECT_EQ(table.GetColumnHeadingText(6, 2), QString());
  EXPECT_EQ(table.GetHeightPairText(2), QStringLiteral("0m / 0m"));
  // A pair's exponent is its base plus the row: in row 1 the first pair gives 0.2 + 1 = 1.200,
  // while the second pair's failed fit leaves a blank.
  ExpectTexts({
      {0, 0, "varies"}, {1, 0, ""},      {2, 0, ""},      {3, 0, "0.100"}, {4, 0, "0.200"}, {5, 0, "0.300"},
      {0, 1, "50"},     {1, 1, "8.000"}, {2, 1, "7.000"}, {3, 1, "1.100"}, {4, 1, "1.200"}, {5, 1, ""},
      {0, 2, "150"},    {1, 2, "8.000"}, {2, 2, ""},      {3, 2, "2.100"}, {4, 2, "2.200"}, {5, 2, "2.300"},
      {0, 3, "160"},    {1, 3, "8.000"}, {3, 3, "3.100"}, {5, 3, "3.300"},
  });
  EXPECT_EQ(table.GetRowHeadingText(1, 0).toStdString(),
            aeolyx_engine_lib::GetSectorLabel(1, 2, m_preferences.m_sectorLabels));
  EXPECT_EQ(table.GetRowHeadingText(2, 0), QStringLiteral("All Sectors"));
  EXPECT_EQ(table.GetRowHeadingText(3, 0), QStringLiteral("All Data"));
  ExpectWidths({{-1, 95}, {0, 67}, {1, 110}, {2, 110}, {3, 80}, {4, 80}, {5, 80}});
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  // Ranges count the heading rows upwards from the cells, so -3 is heading row 0 and -1 is heading
  // row 2.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -3, 3, -3}, {1, -2, 2, -2}, {4, -3, 5, -3}, {4, -2, 5, -2}}));
  struct {
    int m_iCol;
    int m_iRow;
    // The shade deepens by one level for all sectors, two for all data, and one more in the
    // exponent column: cell (3, 3) adds up to three levels, the darkest. The pair columns take the
    // row's level alone.
    platform::ColorRef m_crBack;
  } const colours[] = {
      {0, 0, table.m_crBackground},      {4, 1, table.m_crBackground},      {3, 0, table.m_crHighlight},
      {0, 2, table.m_crHighlight},       {5, 2, table.m_crHighlight},       {3, 2, table.m_crHighlightShade1},
      {1, 3, table.m_crHighlightShade1}, {3, 3, table.m_crHighlightShade2},
  };
  for (const auto& c : colours) {
    EXPECT_EQ(table.GetBackgroundColor(c.m_iCol, c.m_iRow), c.m_crBack) << c.m_iCol << ", " << c.m_iRow;
  }

  // One pair gets a wide column; none leaves the pair ranges covering no
  // cell.
  m_unit.m_aHeightPairs.pop_back();
  EXPECT_EQ(table.GetColumnWidth(4), 160);
  m_unit.m_aHeightPairs.clear();
  ASSERT_EQ(table.GetNumberOfColumns(), 4);
  // The vector still holds the earlier ranges; four entries afterwards show that the call replaces
  // them rather than appending.
  table.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -3, 3, -3}, {1, -2, 2, -2}, {4, -3, 3, -3}, {4, -2, 3, -2}}));
  EXPECT_EQ(table.GetCellText(4, 0), QString());
}

}  // namespace
}  // namespace ui
