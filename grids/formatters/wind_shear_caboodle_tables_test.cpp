/*
 * Checks the shear tables by building small caboodles by hand, showing each formatter in the
 * fixture's grid and comparing texts, widths and colours. FillDivisions gives each division a step
 * count and exponent derived from its index, so a value in the wrong row or column shows up as a
 * wrong number. Cells are addressed as column, row; -1 is the row heading column, and heading rows
 * run upwards from -1. The settings must be adjusted before profiles are filled, and the caboodle
 * must be complete before the formatter is made.
 */
#include "grids/formatters/wind_shear_caboodle_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/rsd_shear_comparison.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_breakdown_test_helpers.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/vocabulary/settings/shear_enums.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/formatted_grid_test_fixture.h"
#include "grids/formatters/wind_shear_table_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaSettingsWindShear;
using aeolyx_engine_lib::CVizadivaWindShearProfile;
using testing::SCellCase;
using testing::SetTwoHeightProfile;

// Written out as numbers, so that a change of the formatter's highlight colours makes the colour
// checks fail.
constexpr platform::ColorRef kShearHighlight = platform::MakeColorRef(231, 243, 254);
constexpr platform::ColorRef kShearHighlightDarker = platform::MakeColorRef(214, 235, 253);

// The decimals and sector labels the tables read.
class CCaboodlePreferences final : public testing::CInstalledTablePreferences {
 public:
  // Two decimals for the exponent and three for the roughness settle the expected texts: 0.1234
  // reads "0.12" and 0.0456 reads "0.046".
  std::int32_t GetDecimalsPowerLawExponent() const override { return 2; }
  std::int32_t GetDecimalsRoughnessLength() const override { return 3; }
  aeolyx_engine_lib::SSectorLabelOptions GetSectorLabelSettings() const override { return m_sectorLabels; }

  // Open to the tests, so that one can change the labels between two queries of the same table.
  aeolyx_engine_lib::SSectorLabelOptions m_sectorLabels;
};

class WindShearCaboodleTables : public testing::CFormattedGridTest {
 protected:
  // Relies on the order of the members: m_mast is declared before m_settings and is therefore
  // built by the time its settings are read.
  WindShearCaboodleTables() : m_settings(m_mast.Settings()) {}

  CCaboodlePreferences m_preferences;
  // A day of a mast for the settings the profiles keep.
  aeolyx_engine_lib::testing::CShearMast m_mast{aeolyx_engine_lib::testing::EShearDivision::MONTH, 0.0f,
                                                "2021-01-01T00:00:00Z", 24};
  // A separate object, so a test can set the sector count, subtype or method without touching the
  // mast.
  CVizadivaSettingsWindShear m_settings;
};

// Division d of the list: 100 + d steps, exponent d / 100 + offset,
// roughness 0.5; the overall profile has unequal counts.
template <class TList>
void FillDivisions(TList& divisions, CVizadivaWindShearProfile& overall, const CVizadivaSettingsWindShear& settings,
                   float offset) {
  // Division 23 with offset 1 gets 123 steps and exponent 1.23; the offset tells the second
  // entry's cells from the first's.
  for (std::size_t d = 0; d < divisions.size(); ++d) {
    SetTwoHeightProfile(divisions[d], settings, 100 + d, 100 + d, 0.01f * static_cast<float>(d) + offset, 0.5f);
  }
  // The counts 52560 and 52000 differ, which makes the time steps read "varies", while equal
  // counts print as a number. The roughness 0.0312 is expected as "0.031".
  SetTwoHeightProfile(overall, settings, 52560, 52000, 0.14f + offset, 0.0312f);
}

// Two entries by hour: the groups of three under their names, the hour
// labels, "varies" and the invalid fits left empty.
TEST_F(WindShearCaboodleTables, ByHourOneGroupPerEntry) {
  aeolyx_engine_lib::CVizadivaWindShearProfileByHourCaboodle caboodle;
  // The angle brackets in the first name are there for the check of the stored HTML further down.
  for (const char* name : {"Mast <1>", "Mast 2"}) {
    auto& entry = caboodle.m_lstVizadivas.emplace_back();
    entry.m_sName = name;
    // The entry has already been added, so a size of 1 means the first entry, with offset 0; the
    // second gets 1.
    FillDivisions(entry.m_Vizadiva.m_aHourProfiles, entry.m_Vizadiva.m_Profile, m_settings,
                  caboodle.m_lstVizadivas.size() == 1 ? 0.0f : 1.0f);
  }
  auto& second = caboodle.m_lstVizadivas.back().m_Vizadiva;
  // Hour 3 has an invalid exponent with a valid roughness and hour 4 the reverse, which shows that
  // each fit is left empty on its own. The 1234 steps also test the thousands separator.
  SetTwoHeightProfile(second.m_aHourProfiles[3], m_settings, 7, 7, -1.0f, 0.25f);
  SetTwoHeightProfile(second.m_aHourProfiles[4], m_settings, 1234, 1234, 0.2f, -1.0f);
  CGridFormatterWindShearProfileByHourCaboodle table(&caboodle);
  Grid().DisplayFormatter(table, false);
  // Two entries of three columns, and 24 hours with one total row.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 6);
  ASSERT_EQ(Grid().GetNumberOfRows(), 25);
  // Column 4 is the second entry's exponent (4 / 3 = 1, 4 % 3 = 1), so row 23 reads 0.23 + 1 =
  // "1.23". Row 24 is the total, taken from the overall profile.
  ExpectTexts({
      {-1, -1, "Hour of Day"}, {0, -3, "Mast <1>"}, {3, -3, "Mast 2"}, {0, -2, "Time"}, {0, -1, "Steps"},
      {1, -2, "Power Law"}, {1, -1, "Exponent"}, {5, -2, "Surface"}, {5, -1, "Roughness (m)"},
      {-1, 0, "00:00 - 01:00"}, {-1, 23, "23:00 - 24:00"}, {-1, 24, "Total"},
      {0, 0, "100"}, {1, 0, "0.00"}, {2, 0, "0.500"}, {1, 23, "0.23"}, {4, 23, "1.23"},
      {3, 3, "7"}, {4, 3, ""}, {5, 3, "0.250"}, {3, 4, "1,234"}, {4, 4, "0.20"}, {5, 4, ""},
      {0, 24, "varies"}, {1, 24, "0.14"}, {2, 24, "0.031"}, {4, 24, "1.14"},
  });
  // The grid shows the name as it is, but the stored HTML has to carry it escaped, or the brackets
  // would be read as a tag.
  EXPECT_NE(Grid().GetStoredHtmlTable().find("Mast &lt;1&gt;"), std::string::npos);
  ExpectWidths({{-1, 110}, {0, 60}, {1, 75}, {2, 90}, {3, 60}});
  ExpectColors({{1, 0, testing::kBlackText, testing::kWhiteCell}, {1, 24, testing::kBlackText, kShearHighlight}});
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  // One range per entry; the second covers columns 3 to 5 of the top heading row.
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[1].m_iStartCol, 3);
  EXPECT_EQ(ranges[1].m_iEndCol, 5);
  EXPECT_EQ(ranges[1].m_iStartRow, -3);
}

// The family without entries: no data columns, the divisions and the
// summary rows all the same.
TEST_F(WindShearCaboodleTables, CaboodlesWithoutEntries) {
  // The caboodles are declared before the cases that point to them, so they outlive the
  // formatters.
  const aeolyx_engine_lib::CVizadivaWindShearProfileByHourCaboodle hours;
  const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYearCaboodle months;
  const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDatasetCaboodle calendar;
  const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorCaboodle sectors;
  struct SCase {
    // Held through the base class, so that four formatter types can go through one loop.
    std::unique_ptr<CGridFormatter> table;
    int rows;
    const char* corner;
    const char* first;
    const char* last;
  };
  // The hours and months of the year are fixed, giving 24 + 1 and 12 + 1 rows. The other two take
  // their divisions from the entries, so only the summaries remain: one row by month of the data,
  // two by sector.
  SCase cases[] = {
      {std::make_unique<CGridFormatterWindShearProfileByHourCaboodle>(&hours), 25, "Hour of Day", "00:00 - 01:00",
       "Total"},
      {std::make_unique<CGridFormatterWindShearProfileByMonthOfYearCaboodle>(&months), 13, "Month", "Jan", "Total"},
      {std::make_unique<CGridFormatterWindShearProfileByMonthOfDatasetCaboodle>(&calendar), 1, "Month", "All",
       "All"},
      {std::make_unique<CGridFormatterWindShearProfileBySectorCaboodle>(&sectors), 2, "Direction Sector",
       "All Sectors", "All Data"},
  };
  for (const SCase& c : cases) {
    Grid().DisplayFormatter(*c.table, false);
    EXPECT_EQ(Grid().GetNumberOfColumns(), 0) << c.corner;
    // Stops the test if the row count is wrong, since the last row is read by that count below.
    ASSERT_EQ(Grid().GetNumberOfRows(), c.rows) << c.corner;
    EXPECT_EQ(Grid().GetText(-1, -1).toStdString(), c.corner);
    EXPECT_EQ(Grid().GetText(-1, 0).toStdString(), c.first) << c.corner;
    EXPECT_EQ(Grid().GetText(-1, c.rows - 1).toStdString(), c.last) << c.corner;
  }
}

// One month axis for entries of different periods: an entry starting
// three months later is empty there; both show their overall profiles.
TEST_F(WindShearCaboodleTables, ByMonthOfDatasetOnTheCommonMonths) {
  using aeolyx_engine_lib::testing::T;
  aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDatasetCaboodle caboodle;
  auto& early = caboodle.m_lstVizadivas.emplace_back();
  early.m_sName = "Early";
  // The end of 1 July adds no July row, so this entry has six months, January to June, matching
  // the six profiles.
  early.m_Vizadiva.m_DateRange = aeolyx_engine_lib::CDateRange(T("2016-01-01T00:00:00Z"), T("2016-07-01T00:00:00Z"));
  early.m_Vizadiva.m_aMonthProfiles.resize(6);
  FillDivisions(early.m_Vizadiva.m_aMonthProfiles, early.m_Vizadiva.m_Profile, m_settings, 0.0f);
  auto& late = caboodle.m_lstVizadivas.emplace_back();
  late.m_sName = "Late";
  // April to July, four months. Together the two periods run from January to July.
  late.m_Vizadiva.m_DateRange = aeolyx_engine_lib::CDateRange(T("2016-04-01T00:00:00Z"), T("2016-08-01T00:00:00Z"));
  late.m_Vizadiva.m_aMonthProfiles.resize(4);
  FillDivisions(late.m_Vizadiva.m_aMonthProfiles, late.m_Vizadiva.m_Profile, m_settings, 1.0f);
  CGridFormatterWindShearProfileByMonthOfDatasetCaboodle table(&caboodle);
  Grid().DisplayFormatter(table, false);
  // Seven common months and the "All" row.
  ASSERT_EQ(Grid().GetNumberOfRows(), 8);
  // Columns 3 to 5 belong to the later entry. Its first month stands in row 3, so its index 0
  // gives "100" and "1.00" there, and July in row 6 is its index 3, "1.03". The earlier entry is
  // empty in that row, as its data end in June.
  ExpectTexts({
      {-1, 0, "2016 Jan"}, {-1, 3, "2016 Apr"}, {-1, 6, "2016 Jul"}, {-1, 7, "All"},
      {0, 0, "100"}, {3, 0, ""}, {4, 0, ""}, {5, 2, ""}, {3, 3, "100"}, {4, 3, "1.00"}, {4, 6, "1.03"},
      {0, 6, ""}, {1, 5, "0.05"}, {0, 7, "varies"}, {4, 7, "1.14"},
  });
  // 1 is left and 2 is right, both without vertical centring; the heading's 36 is centred both
  // ways (4 + 32).
  EXPECT_EQ(table.GetAlignment(-1, 0), 1);
  EXPECT_EQ(table.GetAlignment(0, 0), 2);
  EXPECT_EQ(table.GetAlignment(0, -1), 36);
  ExpectWidths({{-1, 59}, {0, 65}});
}

// The sector rows by the first entry's settings with the user's labels; an
// entry with fewer sector profiles leaves the rows it lacks empty; all
// sectors and all data in two shades.
TEST_F(WindShearCaboodleTables, BySectorWithTheFirstEntrysSectors) {
  // Set before the profiles are filled, because the table takes its sector rows from the settings
  // of the first entry's all-data profile.
  m_settings.m_iSectors = 4;
  aeolyx_engine_lib::CVizadivaWindShearProfileBySectorCaboodle caboodle;
  auto& first = caboodle.m_lstVizadivas.emplace_back();
  first.m_sName = "A";
  first.m_Vizadiva.m_aSectorProfiles.resize(4);
  FillDivisions(first.m_Vizadiva.m_aSectorProfiles, first.m_Vizadiva.m_Profile, m_settings, 0.0f);
  // Values unlike those of the all-data profile, so that a mix-up of the two summary rows would be
  // seen.
  SetTwoHeightProfile(first.m_Vizadiva.m_AllSectorsProfile, m_settings, 5, 5, 0.3f, 0.1f);
  auto& second = caboodle.m_lstVizadivas.emplace_back();
  second.m_sName = "B";
  // Two profiles against four sector rows: rows 2 and 3 must stay empty for this entry without
  // moving its summaries. Its all-sectors profile is left as constructed, which is expected to
  // read "0" steps and no exponent.
  second.m_Vizadiva.m_aSectorProfiles.resize(2);
  FillDivisions(second.m_Vizadiva.m_aSectorProfiles, second.m_Vizadiva.m_Profile, m_settings, 1.0f);
  CGridFormatterWindShearProfileBySectorCaboodle table(&caboodle);
  Grid().DisplayFormatter(table, false);
  // Four sectors, then all sectors and all data.
  ASSERT_EQ(Grid().GetNumberOfRows(), 6);
  const std::vector<std::string> labels = {"N", "E", "S", "W", "All Sectors", "All Data"};
  for (int row = 0; row < 6; ++row) {
    EXPECT_EQ(Grid().GetText(-1, row).toStdString(), labels[static_cast<std::size_t>(row)]) << row;
  }
  // The user's labels as they are at each query.
  m_preferences.m_sectorLabels = {2, false};
  // The same table object is asked again after the change, so a label stored when it was built
  // would fail here.
  EXPECT_EQ(table.GetRowHeadingText(1, 0).toStdString(), aeolyx_engine_lib::GetSectorLabel(1, 4, {2, false}));
  // Guards the check above: it proves that the new settings do give a label other than the earlier
  // "E".
  EXPECT_NE(table.GetRowHeadingText(1, 0).toStdString(), "E");
  ExpectTexts({{1, 3, "0.03"}, {4, 1, "1.01"}, {3, 2, ""}, {4, 3, ""}, {0, 4, "5"}, {1, 4, "0.30"},
               {3, 4, "0"}, {4, 4, ""}, {1, 5, "0.14"}, {4, 5, "1.14"}});
  // Sector rows are plain, row 4 has the first highlight and row 5 the darker one, also for an
  // entry that lacks some sectors.
  ExpectColors({{1, 3, testing::kBlackText, testing::kWhiteCell},
                {4, 4, testing::kBlackText, kShearHighlight},
                {4, 5, testing::kBlackText, kShearHighlightDarker}});
  ExpectWidths({{-1, 95}, {0, 65}, {1, 75}, {2, 90}});
}

// Mean speeds have a roughness row, standard deviations do not; the
// displacement height with the digits it needs and the method's name.
TEST_F(WindShearCaboodleTables, ResultsOfEachEntrysProfile) {
  using aeolyx_engine_lib::EMeasurementSubtype;
  for (const EMeasurementSubtype subtype : {EMeasurementSubtype::MEAN, EMeasurementSubtype::SD}) {
    // Changed before the profile is filled, since the formatter's constructor reads the subtype
    // from the first entry to decide on the roughness row.
    m_settings.m_eColumnSubtype = aeolyx_engine_lib::ToCode(subtype);
    m_settings.m_eShearAggregationMethod =
        aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EShearAggregationMethod::AGGREGATE_PROFILE_MOMM);
    aeolyx_engine_lib::CVizadivaWindShearProfileCaboodle caboodle;
    auto& entry = caboodle.m_lstVizadivas.emplace_back();
    entry.m_sName = "Mast";
    SetTwoHeightProfile(entry.m_Vizadiva, m_settings, 10, 10, 0.1234f, 0.0456f);
    // The helper sets no displacement height, so the fits are read back, 2.5 is put into the power
    // law and both are stored again. The log law goes back unchanged, which keeps the roughness of
    // 0.0456 for the last row.
    CVizadivaWindShearProfile::SShearParameterPair fits;
    fits.m_PowerLaw = entry.m_Vizadiva.GetShearParameters();
    fits.m_PowerLaw.m_fDisplacementHeight = 2.5f;
    fits.m_LogLaw = entry.m_Vizadiva.LookUpShearParameters();
    entry.m_Vizadiva.SetShearParameters(m_settings.m_eShearAggregationMethod, fits);
    auto& other = caboodle.m_lstVizadivas.emplace_back();
    other.m_sName = "Other";
    // Both fits are invalid, so exponent and roughness must be empty while the displacement height
    // still reads "0".
    SetTwoHeightProfile(other.m_Vizadiva, m_settings, 10, 10, -1.0f, -1.0f);
    CGridFormatterWindShearProfileCaboodleResults table(&caboodle);
    Grid().DisplayFormatter(table, false);
    const bool means = subtype == EMeasurementSubtype::MEAN;
    // The roughness row exists for means only, so standard deviations end after three rows.
    ASSERT_EQ(Grid().GetNumberOfRows(), means ? 4 : 3);
    ASSERT_EQ(Grid().GetNumberOfColumns(), 2);
    ExpectTexts({{0, -1, "Mast"}, {1, -1, "Other"}, {-1, 0, "Displacement height (m)"},
                 {-1, 1, "Shear aggregation method"}, {-1, 2, "Power law exponent"},
                 {0, 1, "Aggregate profile - MoMM"}, {0, 2, "0.12"}, {1, 2, ""}});
    // Only the digits needed: "2.5" without trailing zeros, and "0" for the entry that was given
    // no height.
    EXPECT_EQ(table.GetCellText(0, 0).toStdString(), "2.5");
    EXPECT_EQ(table.GetCellText(1, 0).toStdString(), "0");
    if (means) {
      ExpectTexts({{-1, 3, "Surface roughness (m)"}, {0, 3, "0.046"}, {1, 3, ""}});
    }
    EXPECT_EQ(table.GetAlignment(-1, 0), 1);
    // The width does not depend on the column, so the heading column gets the same 150.
    EXPECT_EQ(table.GetColumnWidth(-1), 150);
  }
}

// Height pairs of either side only; "<varies>" for unequal counts; "n/a"
// for no exponent; the difference in percent, or "-" centred when it is 0.
TEST_F(WindShearCaboodleTables, KitAndCaboodleComparesTheTwoDatasets) {
  aeolyx_engine_lib::CVizadivaWindShearProfileKitAndCaboodle unit;
  unit.m_sRSDName = "Lidar";
  unit.m_sReferenceName = "Mast <ref>";
  // The fields are the heights, steps and exponents, device before reference in each pair, then
  // the difference. The difference of 0.1234 is set by hand and does not follow from 0.2 and 0.18:
  // the table prints it and does not work it out. The -1 stands for unequal step counts. The
  // second and third rows each lack one side, and the last has both sides but no steps.
  unit.m_aRows = {{"80m & 60m", "80m & 60m", 52560, -1, 0.2f, 0.18f, 0.1234f},
                  {"", "100m & 40m", 0, 1234, 0.0f, 0.15f, 0.0f},
                  {"120m & 40m", "", 10, 0, 0.0f, 0.0f, 0.0f},
                  {"80m & 40m", "80m & 40m", 0, 0, aeolyx_engine_lib::MissingValue, aeolyx_engine_lib::MissingValue,
                   0.0f}};
  CGridFormatterWindShearKitAndCaboodle table(&unit);
  Grid().DisplayFormatter(table, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 7);
  // In row 2 the device's exponent of 0 prints as "0.00", while the missing value in row 3 reads
  // "n/a". Row 1 has no device heights, so its 0 steps and 0 exponent stay hidden.
  ExpectTexts({
      {0, -2, "Lidar"}, {3, -2, "Mast <ref>"}, {6, -2, "Difference"}, {0, -1, "Sensor Heights"},
      {4, -1, "Time Steps"}, {5, -1, "Shear Exponent"},
      {0, 0, "80m & 60m"}, {1, 0, "52,560"}, {2, 0, "0.20"}, {4, 0, "<varies>"}, {5, 0, "0.18"}, {6, 0, "12.34%"},
      {0, 1, ""}, {1, 1, ""}, {2, 1, ""}, {3, 1, "100m & 40m"}, {4, 1, "1,234"}, {6, 1, "-"},
      {2, 2, "0.00"}, {3, 2, ""}, {6, 2, "-"},
      // Of no step no exponent.
      {1, 3, "0"}, {2, 3, "n/a"}, {4, 3, "0"}, {5, 3, "n/a"}, {6, 3, "-"},
  });
  EXPECT_NE(Grid().GetStoredHtmlTable().find("&lt;varies&gt;"), std::string::npos);
  // 34 is right with vertical centring (2 + 32), used where a percentage stands; the dash in the
  // next row has 4, centred across only.
  EXPECT_EQ(table.GetAlignment(6, 0), 34);
  EXPECT_EQ(table.GetAlignment(6, 1), 4);
  // One column from each side and the difference column, which has no colour of its own.
  ExpectColors({{1, 0, testing::kBlackText, platform::MakeColorRef(237, 253, 234)},
                {4, 0, testing::kBlackText, platform::MakeColorRef(246, 246, 246)},
                {6, 0, testing::kBlackText, testing::kWhiteCell}});
  ExpectWidths({{0, 140}, {1, 85}, {2, 90}, {3, 140}, {6, 80}});
}

}  // namespace
}  // namespace ui
