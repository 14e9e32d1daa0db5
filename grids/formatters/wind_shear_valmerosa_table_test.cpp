/*
 * Checks the table of several datasets on caboodles made by hand: a full layout, one with gaps,
 * and an empty one. AddDataset appends a dataset and fills its own breakdown and those of its
 * height pairs through SetBreakdown, with an offset that differs from pair to pair, so that an
 * exponent's text shows which pair and row it was read from. The datasets are added before the
 * table is constructed, because the constructor fixes the columns.
 */
#include "grids/formatters/wind_shear_valmerosa_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_breakdown_test_helpers.h"
#include "engine/analysis/statistics/shear/wind_shear_valmerosa.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "grids/formatters/formatted_grid_test_fixture.h"
#include "grids/formatters/wind_shear_table_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaSettingsWindShear;
using aeolyx_engine_lib::CVizadivaWindShearProfile;
using aeolyx_engine_lib::CVizadivaWindShearProfileBySector;
using aeolyx_engine_lib::CVizadivaWindShearProfileBySectorValmerosa;
using aeolyx_engine_lib::CVizadivaWindShearProfileBySectorValmerosaCaboodle;
using testing::SCellCase;

// The exponent and roughness decimals and the sector labels read.
class CValmerosaPreferences final : public testing::CInstalledTablePreferences {
 public:
  // Three decimals here and four for the roughness, so the texts differ in form too: 0.100 against
  // 0.0100.
  std::int32_t GetDecimalsPowerLawExponent() const override { return 3; }
  std::int32_t GetDecimalsRoughnessLength() const override { return 4; }
  aeolyx_engine_lib::SSectorLabelOptions GetSectorLabelSettings() const override { return m_sectorLabels; }

  // Open to the test, which changes the labels while a table is in use.
  aeolyx_engine_lib::SSectorLabelOptions m_sectorLabels;
};

// `sectors` sector profiles with exponents 0.1 + sector / 100 and 1,000
// steps, all sectors 0.2 and all data 0.3, offset by `offset`.
void SetBreakdown(CVizadivaWindShearProfileBySector& breakdown, const CVizadivaSettingsWindShear& settings,
                  int sectors, float offset) {
  breakdown.m_aSectorProfiles.resize(static_cast<std::size_t>(sectors));
  // Sector 3 of a pair with offset 1.5, for example, gets 0.1 + 0.03 + 1.5 = 1.630.
  for (int s = 0; s < sectors; ++s) {
    testing::SetTwoHeightProfile(breakdown.m_aSectorProfiles[static_cast<std::size_t>(s)], settings, 1000, 1000,
               0.1f + 0.01f * static_cast<float>(s) + offset, 0.01f);
  }
  testing::SetTwoHeightProfile(breakdown.m_AllSectorsProfile, settings, 52560, 52560, 0.2f + offset, 0.02f);
  // The two heights differ in their step counts here, unlike in the other profiles, to bring about
  // the "varies" text.
  testing::SetTwoHeightProfile(breakdown.m_Profile, settings, 52560, 52000, 0.3f + offset, 0.03f);
}

// A dataset with its pairs of (upper, lower) heights.
void AddDataset(CVizadivaWindShearProfileBySectorValmerosaCaboodle& caboodle, const std::string& name,
                const CVizadivaSettingsWindShear& settings, int sectors,
                const std::vector<std::pair<float, float>>& pairs) {
  auto& entry = caboodle.m_lstVizadivas.emplace_back();
  entry.m_sName = name;
  CVizadivaWindShearProfileBySectorValmerosa& unit = entry.m_Vizadiva;
  SetBreakdown(unit.m_BySector, settings, sectors, 0.0f);
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    // The reference is used within this pass of the loop only, since a later addition to the list
    // may move its elements.
    auto& pair = unit.m_aHeightPairs.emplace_back();
    pair.m_fUpperHeight = pairs[p].first;
    pair.m_fLowerHeight = pairs[p].second;
    // The pairs get offsets 0.5, 1.0, 1.5 and so on, while the dataset's own breakdown has 0. The
    // count starts again for the next dataset.
    SetBreakdown(pair.m_BySector, settings, sectors, 0.5f * static_cast<float>(p + 1));
  }
}

class WindShearValmerosaTable : public testing::CFormattedGridTest {
 protected:
  // The table takes its number of sector rows from these settings and not from the profile lists,
  // so the 4 has to go with the sector count given to AddDataset for the first dataset.
  WindShearValmerosaTable() : m_settings(m_mast.Settings()) { m_settings.m_iSectors = 4; }

  CValmerosaPreferences m_preferences;
  // A day of a mast for the settings the profiles keep.
  aeolyx_engine_lib::testing::CShearMast m_mast{aeolyx_engine_lib::testing::EShearDivision::MONTH, 0.0f,
                                                "2021-01-01T00:00:00Z", 24};
  CVizadivaSettingsWindShear m_settings;
};

// Two datasets of 3 and 1 height pairs: their triples, then the first's
// three pair columns and the second's one, under their titles.
TEST_F(WindShearValmerosaTable, HeightPairColumnsFollowAllTriples) {
  CVizadivaWindShearProfileBySectorValmerosaCaboodle caboodle;
  // The angle brackets in the name are there for the check of the stored HTML, and 60.5 for a
  // height that keeps a decimal.
  AddDataset(caboodle, "North <mast>", m_settings, 4, {{80.0f, 60.0f}, {80.0f, 40.0f}, {100.0f, 60.5f}});
  // One height that is rounded and gets a thousands separator, and one below 1 that needs three
  // decimals.
  AddDataset(caboodle, "South", m_settings, 4, {{1234.6f, 0.125f}});
  CGridFormatterWindShearProfileBySectorValmerosaCaboodle table(caboodle);
  Grid().DisplayFormatter(table, false);
  // Two triples and 3 + 1 pairs make ten columns; four sectors and two summary rows make six rows.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 10);
  ASSERT_EQ(Grid().GetNumberOfRows(), 6);
  // Heading rows are -3 to -1 and the row heading is column -1. Column 8 is the first dataset's
  // third pair, so its all data cell is 0.3 + 1.5 = 1.800; column 9 is the second dataset's first
  // pair, with 0.3 + 0.5 = 0.800.
  ExpectTexts({
      {-1, -1, "Direction Sector"}, {0, -3, "North <mast>"}, {0, -2, "Time"}, {0, -1, "Steps"},
      {1, -2, "Power Law"}, {1, -1, "Exponent"}, {2, -2, "Surface"}, {2, -1, "Roughness (m)"},
      {3, -3, "South"}, {6, -3, "North <mast> Two-Height Shear Parameters"}, {6, -2, "Power Law Exponent"},
      {6, -1, "80m / 60m"}, {7, -1, "80m / 40m"}, {8, -1, "100m / 60.5m"},
      {9, -3, "South Two-Height Shear Parameters"}, {9, -1, "1,235m / 0.125m"},
      // Sector rows, then all sectors and all data ("varies": 52,560 and
      // 52,000 steps).
      {-1, 0, "N"}, {-1, 3, "W"}, {-1, 4, "All Sectors"}, {-1, 5, "All Data"},
      {0, 0, "1,000"}, {1, 0, "0.100"}, {2, 0, "0.0100"}, {1, 3, "0.130"}, {4, 1, "0.110"},
      {0, 4, "52,560"}, {1, 4, "0.200"}, {0, 5, "varies"}, {2, 5, "0.0300"},
      {6, 0, "0.600"}, {7, 0, "1.100"}, {8, 3, "1.630"}, {8, 4, "1.700"}, {8, 5, "1.800"}, {9, 5, "0.800"},
  });
  // The stored HTML must hold the name escaped, while the cell text checked above has it as typed.
  EXPECT_NE(Grid().GetStoredHtmlTable().find("North &lt;mast&gt; Two-Height"), std::string::npos);
  // The labels are looked up when a row heading is asked for, so the change shows without a new
  // table.
  m_preferences.m_sectorLabels = {2, false};
  EXPECT_EQ(table.GetRowHeadingText(3, 0).toStdString(), aeolyx_engine_lib::GetSectorLabel(3, 4, {2, false}));
  // Makes sure that the new options really change the label; otherwise the comparison before it
  // would also pass with the old ones.
  EXPECT_NE(table.GetRowHeadingText(3, 0).toStdString(), "W");
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  // The order is dataset by dataset: the triple's title, then the two spans over its pairs. A
  // single pair still gets its two ranges, both from column 9 to column 9.
  const std::vector<std::vector<int>> expected = {{0, -3, 2, -3}, {6, -3, 8, -3}, {6, -2, 8, -2},
                                                  {3, -3, 5, -3}, {9, -3, 9, -3}, {9, -2, 9, -2}};
  ASSERT_EQ(ranges.size(), expected.size());
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    EXPECT_EQ((std::vector<int>{ranges[i].m_iStartCol, ranges[i].m_iStartRow, ranges[i].m_iEndCol,
                                ranges[i].m_iEndRow}),
              expected[i])
        << i;
  }
  ExpectWidths({{-1, 95}, {0, 65}, {1, 75}, {2, 90}, {3, 65}, {6, 80}, {9, 80}});
  // One cell from a sector row, one from all sectors and one from all data, the last in a pair
  // column.
  ExpectColors({{1, 3, testing::kBlackText, testing::kWhiteCell},
                {1, 4, testing::kBlackText, platform::MakeColorRef(231, 243, 254)},
                {9, 5, testing::kBlackText, platform::MakeColorRef(214, 235, 253)}});
}

// Invalid fits leave their cells empty, each on its own; a dataset with
// fewer sector profiles than the first, or without height pairs, reads
// nothing past its lists.
TEST_F(WindShearValmerosaTable, InvalidFitsShortListsAndNoPairs) {
  CVizadivaWindShearProfileBySectorValmerosaCaboodle caboodle;
  AddDataset(caboodle, "A", m_settings, 4, {{80.0f, 40.0f}});
  // Two sector profiles under settings that say four, and no pairs. Its pair columns thus start at
  // 7 and end at 6.
  AddDataset(caboodle, "B", m_settings, 2, {});
  auto& first = caboodle.m_lstVizadivas.front().m_Vizadiva.m_BySector.m_aSectorProfiles;
  // A negative value marks a fit as invalid: sector 1 loses its exponent and keeps its roughness,
  // and sector 2 the other way round. The height pair has a breakdown of its own and is not
  // touched.
  testing::SetTwoHeightProfile(first[1], m_settings, 10, 10, -1.0f, 0.05f);
  testing::SetTwoHeightProfile(first[2], m_settings, 10, 10, 0.15f, -1.0f);
  CGridFormatterWindShearProfileBySectorValmerosaCaboodle table(caboodle);
  Grid().DisplayFormatter(table, false);
  // Two triples and the single pair of the first dataset.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 7);
  // Column 3 is the second dataset's steps: row 1 is its last sector profile, row 2 is past its
  // list and blank, and row 4 still reads its all sectors result.
  ExpectTexts({{1, 1, ""}, {2, 1, "0.0500"}, {1, 2, "0.150"}, {2, 2, ""},
               {3, 1, "1,000"}, {3, 2, ""}, {4, 3, ""}, {3, 4, "52,560"}, {4, 5, "0.300"},
               {6, -3, "A Two-Height Shear Parameters"}, {6, 0, "0.600"}});
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  // Three ranges for the first dataset and just the title over the triple for the second.
  EXPECT_EQ(ranges.size(), 4u);
  // Column 7 is where the second dataset's pairs would start, and one past the last column.
  EXPECT_EQ(table.GetCellText(7, 0), QString());
}

TEST_F(WindShearValmerosaTable, ACaboodleWithoutDatasets) {
  const CVizadivaWindShearProfileBySectorValmerosaCaboodle caboodle;
  CGridFormatterWindShearProfileBySectorValmerosaCaboodle table(caboodle);
  Grid().DisplayFormatter(table, false);
  EXPECT_EQ(Grid().GetNumberOfColumns(), 0);
  // Without a dataset there are no settings to give a sector count, so it is 0 and the summary
  // rows move up to rows 0 and 1.
  ASSERT_EQ(Grid().GetNumberOfRows(), 2);
  ExpectTexts({{-1, 0, "All Sectors"}, {-1, 1, "All Data"}});
}

}  // namespace
}  // namespace ui
