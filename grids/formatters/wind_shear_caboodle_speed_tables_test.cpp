/*
 * Checks both speed tables, partly through a grid that displays them and partly by calling the
 * formatters directly. Two tests fill a caboodle by hand with AddEntry, where the values are
 * chosen so that the expected texts can be worked out; the third generates composites from a demo
 * mast and compares the table with what was generated. The preferences stand in for the user's own
 * and fix the decimals. Since a formatter reads its flags and row layout when built, data and
 * preferences are set before each table is made.
 */
#include "grids/formatters/wind_shear_caboodle_speed_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_breakdown_test_helpers.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear_model/wind_shear_composite_caboodle.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/formatted_grid_test_fixture.h"
#include "grids/formatters/wind_shear_table_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaSettingsWindShear;
using aeolyx_engine_lib::CVizadivaWindShearProfile;
using testing::SCellCase;

// The decimals and the kind of mean of monthly means the tables read.
class CSpeedPreferences final : public testing::CInstalledTablePreferences {
 public:
  std::int32_t GetDecimalsHWS() const override { return 2; }
  // Three decimals turn the exponent 0.1234 into 0.123; the four below turn the roughness 0.03126
  // into 0.0313.
  std::int32_t GetDecimalsPowerLawExponent() const override { return 3; }
  std::int32_t GetDecimalsRoughnessLength() const override { return 4; }
  bool GetMoMMUseFractionalCompletenessFactors() const override { return m_bWithFactors; }

  // A formatter copies this choice in its constructor, so changing it affects tables built
  // afterwards and not one that already exists.
  bool m_bWithFactors = true;
};

class WindShearCaboodleSpeedTables : public testing::CFormattedGridTest {
 protected:
  // The settings are taken from the mast, so m_mast has to stay declared ahead of m_settings:
  // members are initialised in the order of their declaration.
  WindShearCaboodleSpeedTables() : m_settings(m_mast.Settings()) {}

  // An entry with a measurement per (label, height, steps), mean 5 + height
  // / 100, means of monthly means a tenth and two tenths above.
  void AddEntry(const std::string& name, std::uint32_t tint,
                const std::vector<std::tuple<const char*, float, std::uint64_t>>& measurements, float exponent,
                float roughness) {
    auto& entry = m_caboodle.m_lstVizadivas.emplace_back();
    entry.m_sName = name;
    entry.m_crLightColor = tint;
    testing::SetTwoHeightProfile(entry.m_Vizadiva, m_settings, 0, 0, exponent, roughness);
    auto& list = entry.m_Vizadiva.GetMeasurementsForChange();
    // Whatever measurements the helper set up are dropped, so the entry holds exactly the listed
    // ones, or none for an empty list. The exponent and roughness were passed to the helper
    // beforehand.
    list.clear();
    for (const auto& [label, height, steps] : measurements) {
      auto& measurement = list.emplace_back();
      measurement.m_sLabel = label;
      measurement.m_fHeight = height;
      measurement.m_Stats.m_nCount = steps;
      // The three means differ so that a cell reveals which one was read: a height of 80 gives
      // 5.80 for the mean, 5.90 with factors and 6.00 without.
      measurement.m_Stats.m_fMean = 5.0f + height / 100.0f;
      measurement.m_Stats.m_fMoMMWithCFs = measurement.m_Stats.m_fMean + 0.1f;
      measurement.m_Stats.m_fMoMMSansCFs = measurement.m_Stats.m_fMean + 0.2f;
    }
  }

  CSpeedPreferences m_preferences;
  aeolyx_engine_lib::testing::CShearMast m_mast{aeolyx_engine_lib::testing::EShearDivision::MONTH, 0.0f,
                                                "2021-01-01T00:00:00Z", 24};
  CVizadivaSettingsWindShear m_settings;
  aeolyx_engine_lib::CVizadivaWindShearProfileCaboodle m_caboodle;
};

// A row per measurement of each entry with its name joined over them; the
// fits once per entry; a measurement without values has no speeds.
TEST_F(WindShearCaboodleSpeedTables, RowsPerMeasurementOfEachEntry) {
  // WS40 gets a mean of 5.40 like the rest but no time steps, so its blank speeds prove that the
  // count decides. The roughness of -1 must come out as an empty cell.
  AddEntry("Mast <A>", 0xF0E0D0, {{"WS80", 80.0f, 52560}, {"WS60", 60.0f, 1234}, {"WS40", 40.0f, 0}}, 0.1234f,
           -1.0f);
  // The entry without measurements stands in the middle on purpose: it adds no row, and the next
  // entry must still find its own name, tint and values at row 3.
  AddEntry("Empty", 0x010101, {}, 0.5f, 0.5f);
  AddEntry("Mast B", 0xC0C0FF, {{"WS100", 100.0f, 7}}, -1.0f, 0.03126f);
  CGridFormatterWindShearProfileCaboodleSpeeds table(&m_caboodle, false);
  Grid().DisplayFormatter(table, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 7);
  // Each case is column, row and text, with negative numbers for headings: row -2 is the upper
  // heading, column -2 the entry name.
  ExpectTexts({
      {-2, -1, "Dataset & Speed Sensor"}, {-1, -1, "Dataset & Speed Sensor"}, {0, -2, "Height (m)"},
      {0, -1, "Nominal"}, {1, -1, "Effective"}, {2, -2, "Time"}, {2, -1, "Steps"}, {3, -2, "Wind Speed (m/s)"},
      {3, -1, "Mean"}, {4, -1, "MoMM"}, {5, -2, "Power Law"}, {6, -1, "Roughness (m)"},
      {-2, 0, "Mast <A>"}, {-1, 0, "WS80"}, {0, 0, "80.0"}, {1, 0, "80.0"}, {2, 0, "52,560"}, {3, 0, "5.80"},
      {4, 0, "5.90"}, {5, 0, "0.123"}, {6, 0, ""},
      {-1, 1, "WS60"}, {2, 1, "1,234"}, {5, 1, ""}, {-1, 2, "WS40"}, {2, 2, "0"}, {3, 2, ""}, {4, 2, ""},
      {-2, 3, "Mast B"}, {-1, 3, "WS100"}, {3, 3, "6.00"}, {5, 3, ""}, {6, 3, "0.0313"},
  });
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  // Two heading joins come first, then three per entry that has rows: the name, the exponent and
  // the roughness. Nothing stands for the empty entry, and the single row of the last one still
  // gets its ranges.
  const std::vector<std::vector<int>> expected = {{0, -2, 1, -2}, {3, -2, 4, -2}, {-2, 0, -2, 2}, {5, 0, 5, 2},
                                                  {6, 0, 6, 2},   {-2, 3, -2, 3}, {5, 3, 5, 3}, {6, 3, 6, 3}};
  ASSERT_EQ(ranges.size(), expected.size());
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    EXPECT_EQ((std::vector<int>{ranges[i].m_iStartCol, ranges[i].m_iStartRow, ranges[i].m_iEndCol,
                                ranges[i].m_iEndRow}),
              expected[i])
        << i;
  }
  EXPECT_EQ(table.GetBackgroundColor(2, 1), 0xF0E0D0u);
  EXPECT_EQ(table.GetBackgroundColor(2, 3), 0xC0C0FFu);
  // Row 4 lies just past the last of the four rows, so no entry's tint applies.
  EXPECT_EQ(table.GetBackgroundColor(2, 4), testing::kWhiteCell);
  // Left alignment alone is 1, set for the sensor labels; the entry name keeps the value of the
  // base class, 36.
  EXPECT_EQ(table.GetAlignment(-1, 0), 1);
  EXPECT_EQ(table.GetAlignment(-2, 0), 36);
  ExpectWidths({{-2, 150}, {-1, 110}, {0, 60}, {3, 70}, {5, 75}, {6, 88}});
  // The angle brackets in the entry's name have to reach the HTML as entities, or they would be
  // read as a tag.
  EXPECT_NE(Grid().GetStoredHtmlTable().find("Mast &lt;A&gt;"), std::string::npos);

  // The other kind of mean of monthly means, and column combinations.
  m_preferences.m_bWithFactors = false;
  const CGridFormatterWindShearProfileCaboodleSpeeds combinations(&m_caboodle, true);
  EXPECT_EQ(combinations.GetCellText(4, 0).toStdString(), "6.00");
  EXPECT_EQ(combinations.GetColumnHeadingText(-2, 1).toStdString(), "Speed Column Combination");
  EXPECT_EQ(combinations.GetColumnWidth(-2), 300);
}

// Profiles of speed spreads head the speeds so and hide the roughness; no
// entries leave the usual heading and the roughness visible.
TEST_F(WindShearCaboodleSpeedTables, SpeedSpreadsAndNoEntries) {
  // Without entries there is no first profile whose settings could be read, so the constructor has
  // to skip that step and fall back to plain speeds.
  const aeolyx_engine_lib::CVizadivaWindShearProfileCaboodle empty;
  const CGridFormatterWindShearProfileCaboodleSpeeds none(&empty, false);
  EXPECT_EQ(none.GetNumberOfRows(), 0);
  EXPECT_EQ(none.GetColumnHeadingText(3, 0).toStdString(), "Wind Speed (m/s)");
  EXPECT_EQ(none.GetColumnWidth(6), 88);

  // Changed before the table is built, because the constructor looks at the subtype just once.
  m_settings.m_eColumnSubtype = aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::SD);
  AddEntry("Mast", 0xFFFFFF, {{"WS80SD", 80.0f, 10}}, 0.2f, 0.1f);
  const CGridFormatterWindShearProfileCaboodleSpeeds spreads(&m_caboodle, false);
  EXPECT_EQ(spreads.GetColumnHeadingText(3, 0).toStdString(), "Speed SD (m/s)");
  EXPECT_EQ(spreads.GetColumnWidth(6), 0);
  // The values are printed as before; a table of spreads differs in its heading and in the hidden
  // roughness.
  EXPECT_EQ(spreads.GetCellText(3, 0).toStdString(), "5.80");
}

// The demo mast's composite under a two-layer model and, as a second
// entry, under the single default layer: layers listed from the top one
// down with their exponents and method once, the layer column shown.
TEST_F(WindShearCaboodleSpeedTables, CompositeLayersOfTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  // A reference into the workbook, which therefore has to stay alive and keep this dataset to the
  // end of the test.
  const aeolyx_engine_lib::CDataset& dataset = *workbook.FindDataset("mast_10min_demo");
  aeolyx_engine_lib::CShearModel layered;
  layered.InitialiseForDataFrame(*dataset.m_pDataFrame);
  // The boundary at 50 m leaves the 40 m speeds alone in the lower layer, which gives the case of
  // a layer without a fit.
  ASSERT_TRUE(layered.AddHeightLayer(50.0f));
  layered.UpdateLayerNames();
  // The top layer takes a fixed exponent instead of its fitted one.
  layered.GetHeightLayers()[1].m_iExtrapolationMethod = 2;
  layered.GetHeightLayers()[1].m_fFixedShearParameter = 0.25f;
  aeolyx_engine_lib::CShearModel single;
  single.InitialiseForDataFrame(*dataset.m_pDataFrame);
  aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle caboodle;
  // The same dataset appears twice, with two layers and with one, so the layer column has to show
  // although the second entry does not need it.
  caboodle.GenerateVizadivas(workbook, {{dataset.m_sDatasetID, layered}, {dataset.m_sDatasetID, single}});
  ASSERT_EQ(caboodle.m_aVizadivas.size(), 2u);
  const auto& composite = caboodle.m_aVizadivas[0].m_Vizadiva;
  ASSERT_EQ(composite.GetLayers().size(), 2u);
  // The expected sizes are taken from the generated profiles instead of being written out, so the
  // row checks follow the demo mast's sensors.
  const std::size_t upper = composite.GetLayers()[1].m_Profile.GetMeasurements().size();
  const std::size_t lower = composite.GetLayers()[0].m_Profile.GetMeasurements().size();
  const std::size_t whole = caboodle.m_aVizadivas[1].m_Vizadiva.GetLayers()[0].m_Profile.GetMeasurements().size();
  // Both layers need rows, since the checks below treat row 0 and row upper as the first rows of
  // the two layers.
  ASSERT_GT(upper, 0u);
  ASSERT_GT(lower, 0u);

  CGridFormatterWindShearProfileCompositeCaboodleSpeeds table(&caboodle);
  Grid().DisplayFormatter(table, false);
  ASSERT_EQ(static_cast<std::size_t>(Grid().GetNumberOfRows()), upper + lower + whole);
  EXPECT_TRUE(table.m_bShowLayerColumn);
  EXPECT_EQ(table.GetColumnWidth(0), 85);
  const auto& names = layered.GetHeightLayers();
  // With two sensors in the upper layer and one in the lower, the lower layer would start at row 2
  // and the second entry at row 3.
  const int second = static_cast<int>(upper);
  const int third = static_cast<int>(upper + lower);
  const std::string name = caboodle.m_aVizadivas[0].m_sName;
  // The method of the frame's speeds, in its short form.
  const std::string method = aeolyx_engine_lib::GetUserPreferences().GetShearAggregationMethodName(
      composite.GetLayers()[1].m_Profile.GetAggregationMethod(), true);
  ASSERT_FALSE(method.empty());
  // The upper layer's name, index 1, is expected first and the lower one's after it. The blank
  // method at row 1 relies on at least two sensors in the upper layer; with one, that row would
  // start the next layer and show its method.
  ExpectTexts({
      {-1, -1, "Dataset"}, {2, -2, "Height (m)"}, {5, -2, "Wind Speed (m/s)"}, {7, -2, "Power Law Exponent"},
      {7, -1, "Observed"}, {8, -1, "Modeled"}, {9, -2, "Shear Agg."}, {9, -1, "Method"},
      {-1, 0, name.c_str()}, {0, 0, names[1].m_sName.c_str()}, {0, second, names[0].m_sName.c_str()},
      {-1, second, ""}, {-1, third, name.c_str()}, {9, 0, method.c_str()}, {9, 1, ""}, {8, 1, ""},
  });
  EXPECT_EQ(table.GetCellText(8, 0), GetFixedNumberText(composite.GetLayerExponent(1), 3));
  // The lower layer measures the 40 m speeds alone: no fit, no modeled
  // exponent (not 0.000); the observed one is the dash of no fit.
  ASSERT_FALSE(composite.HasLayerExponent(0));
  // The two exponent columns mark a missing value differently: the modeled one is blank, the
  // observed one a dash.
  EXPECT_EQ(table.GetCellText(8, second).toStdString(), "");
  EXPECT_EQ(table.GetCellText(7, second).toStdString(), "-");
  EXPECT_EQ(table.GetCellText(1, 0).toStdString(),
            composite.GetLayers()[1].m_Profile.GetMeasurements()[0].m_sLabel);
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  // Three heading blocks, two entries, four columns of three layers.
  EXPECT_EQ(ranges.size(), 3u + 2u + 4u * 3u);
  // The adjusted exponent of the top layer on a darker tint.
  const platform::ColorRef tint = caboodle.m_aVizadivas[0].m_crLightColor;
  // The fixed exponent of 0.25 replaces the fitted one, so the layer counts as adjusted and its
  // modeled cell reads 0.250.
  ASSERT_TRUE(composite.IsLayerExponentAdjusted(1));
  EXPECT_EQ(table.GetCellText(8, 0).toStdString(), "0.250");
  EXPECT_EQ(table.GetBackgroundColor(3, 0), tint);
  EXPECT_EQ(table.GetBackgroundColor(8, 0), DarkenColor(tint, 10));
  // Makes sure that darkening changes this tint at all; otherwise the check before it would pass
  // with the plain tint too.
  EXPECT_NE(DarkenColor(tint, 10), tint);
  // The lower layer was not adjusted, so even its modeled column keeps the entry's own tint.
  EXPECT_EQ(table.GetBackgroundColor(8, second), tint);
  // Goes through the rows by way of the table's own row list, so each sensor's colour is compared
  // with the selection flag of the measurement it shows, while the layer column stays black
  // throughout.
  for (int row = 0; row < table.GetNumberOfRows(); ++row) {
    const auto& r = table.m_aRows[static_cast<std::size_t>(row)];
    const bool selected = caboodle.m_aVizadivas[r.m_iEntry].m_Vizadiva.GetLayers()[r.m_iLayer]
                              .m_Profile.GetMeasurements()[r.m_iMeasurement].m_bSelected;
    EXPECT_EQ(table.GetTextColor(1, row), selected ? testing::kBlackText : testing::kGreyText) << row;
    EXPECT_EQ(table.GetTextColor(0, row), testing::kBlackText) << row;
  }
  // The values combine left (1) or right (2) with vertical centring (32): the sensor text gives
  // 33, the height 34.
  EXPECT_EQ(table.GetAlignment(1, 0), 33);
  EXPECT_EQ(table.GetAlignment(2, 0), 34);

  // One layer in every model hides the layer column.
  aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle singles;
  singles.GenerateVizadivas(workbook, {{dataset.m_sDatasetID, single}});
  const CGridFormatterWindShearProfileCompositeCaboodleSpeeds one(&singles);
  // The width becomes 0, yet the rows are those of the single layer as before.
  EXPECT_EQ(one.GetColumnWidth(0), 0);
  EXPECT_EQ(one.GetNumberOfRows(), static_cast<int>(whole));
}

}  // namespace
}  // namespace ui
