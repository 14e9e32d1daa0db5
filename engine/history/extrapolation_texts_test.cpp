// Vertical extrapolations in words: the one line with its quantities and
// heights, and the detailed sections of each quantity with restrictions,
// backups, lookup tables present or missing, and scaling targets with a
// height left out.
#include "engine/history/extrapolation_texts.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/shear_model/shear_parameter_tables.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/history/history_test_helpers.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

// Each test starts from one day of ten-minute steps, a single speed column and settings without
// layers, so a test adds just the layers whose text it checks.
class ExtrapolationTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::SetGrid(m_frame, "2020-01-01T00:00", testing::kTenMinutes, 144);
    // The 3 and 1 are the pair that the scaling test passes as its key, and the unit set here is
    // the m/s its expected line shows.
    testing::AddColumn(m_frame, "Spd 80", 3, 1, 80.0f).GetUnitsForWriting(TestWriteKey()).m_iUnits =
        ToCode(EUnit::METRES_PER_SECOND);
    m_settings.requested_heights = {60.0f, 80.0f, 100.0f};
    m_settings.synthesize_temperature_data = false;
    for (CVESettingsType* type : {static_cast<CVESettingsType*>(&m_settings.speed_settings),
                                  static_cast<CVESettingsType*>(&m_settings.speedSD_settings),
                                  static_cast<CVESettingsType*>(&m_settings.direction_settings),
                                  static_cast<CVESettingsType*>(&m_settings.temperature_settings)}) {
      // Whatever layers the settings are built with go, so a section's text comes from AddLayer
      // alone and a type left untouched counts as one without layers.
      type->layers.clear();
    }
  }
  // Returns a reference to the layer inside the settings, so what a test sets on it afterwards
  // changes the text.
  CShearParameterSource& AddLayer(CVESettingsType& type) {
    CShearParameterSource& layer = type.layers.emplace_back();
    // The frame has no 'Spd 40', yet the expected texts list it: the names are written as the
    // settings hold them.
    layer.columns_from_which_to_calculate = {"Spd 80", "Spd 40"};
    layer.column_from_which_to_extrapolate = "Spd 80";
    return layer;
  }

  testing::CHistoryTestPreferences m_preferences;
  CDataFrame m_frame;
  CModSettingsVerticalExtrapolation m_settings;
};

TEST_F(ExtrapolationTexts, OneLine) {
  EXPECT_EQ(DescribeVerticalExtrapolation(m_frame, m_settings, nullptr, false),
            "Extrapolated speed and direction to 60, 80 and 100m");
  // With no quantity left the list is empty, but the spaces around it stay, hence the two spaces
  // in the expected line.
  m_settings.synthesize_speed_data = false;
  m_settings.synthesize_direction_data = false;
  // Small heights keep their decimals and large ones are rounded and grouped: 0.25 stays 0.25 and
  // 1234.4 becomes 1,234.
  m_settings.requested_heights = {0.25f, 1234.4f};
  EXPECT_EQ(DescribeVerticalExtrapolation(m_frame, m_settings, nullptr, false), "Extrapolated  to 0.25 and 1,234m");
}

TEST_F(ExtrapolationTexts, SettingsTypes) {
  CVESettingsTypeSpeed& speed = m_settings.speed_settings;
  AddLayer(speed);
  speed.shear_law = EShearLaw::LOG_LAW;
  speed.shear_parameter_restriction_type = EShearParameterRestrictionType::ABSOLUTE;
  speed.restriction_absolute_min = 0.0f;
  speed.m_fRestrictionAbsoluteMax = 1.0f;
  speed.lookup_table_type = ELookupTableType::BY_SECTOR;
  speed.WD_column = "Dir";
  // This beginning is shared by both lookup table types below. The 6 passed as decimals gives
  // 0.000000 and 1.000000, and the unit argument closes the range.
  const std::string calculated =
      "\n    Calculated surface roughness in each time step from the following data columns:\n        Spd 80\n"
      "        Spd 40\n\n    Restricted calculated parameter to the range 0.000000 to 1.000000 m.\n\n";
  // The layer holds no sector table, so the backup sentence stands alone, followed by blank lines
  // where a table would be.
  EXPECT_EQ(DescribeExtrapolationSettingsType(m_frame, speed, "surface roughness", 6, "m"),
            calculated + "    For backup, used lookup table by sector defined by 'Dir'.\n\n\n"
                         "    Extrapolated from 'Spd 80'.\n\n");
  // Only the table type changes, so only the backup sentence may differ from the text before.
  speed.lookup_table_type = ELookupTableType::BY_MONTH_AND_SECTOR;
  EXPECT_EQ(DescribeExtrapolationSettingsType(m_frame, speed, "surface roughness", 6, "m"),
            calculated + "    For backup, used lookup table by sector and month, with sectors defined by 'Dir' "
                         "calculated from the same data columns listed above.\n\n"
                         "    Extrapolated from 'Spd 80'.\n\n");

  CVESettingsTypeDirection& direction = m_settings.direction_settings;
  CShearParameterSource& veer = AddLayer(direction);
  // An empty source column is what makes the text say "line of best fit" instead of naming a
  // column.
  veer.column_from_which_to_extrapolate.clear();
  direction.shear_evaluation_method = EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP;
  direction.shear_parameter_restriction_type = EShearParameterRestrictionType::RELATIVE;
  // The number of deviations is written with two decimals, 3.00, although the parameter itself is
  // asked for with one.
  direction.restriction_relative = 3.0f;
  direction.lookup_table_type = ELookupTableType::BY_MONTH;
  veer.shear_parameter_by_month = std::make_unique<CVizadivaShearParameterByMonth>();
  // Eleven values for twelve months: January's 0.26 rounds to 0.3 at one decimal, and December has
  // no value to read, so its row shows -999.0.
  veer.shear_parameter_by_month->m_afValues.assign(11, 0.26f);
  const std::string text = DescribeExtrapolationSettingsType(m_frame, direction, "wind veer rate", 1, "°/100m");
  EXPECT_NE(text.find("to within 3.00 standard deviations from the mean.\n\n    For backup, used lookup table by "
                      "month:\n\n        Month\tValue\n        Jan\t0.3\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("        Dec\t-999.0\n\n    Extrapolated from line of best fit.\n\n"), std::string::npos)
      << "a short table reads past nothing" << text;

  CVESettingsTypeTemperature& temperature = m_settings.temperature_settings;
  CShearParameterSource& gradient = AddLayer(temperature);
  // Here the table is the main source and not a fallback, so the sentence starts with "Used" and
  // not with "For backup".
  temperature.shear_evaluation_method = EShearEvaluationMethod::LOOKUP_TABLE;
  temperature.lookup_table_type = ELookupTableType::CONSTANT;
  gradient.shear_parameter_constant = std::make_unique<float>(-0.65f);
  EXPECT_EQ(DescribeExtrapolationSettingsType(m_frame, temperature, "temperature gradient", 2, "°C/100m"),
            "\n    Used constant temperature gradient of -0.65 °C/100m calculated from the following data columns:\n"
            "        Spd 80\n        Spd 40\n\n    Extrapolated from 'Spd 80'.\n\n");
  // A value given by the user was not calculated, so the word "specified" appears and the column
  // list goes, though the layer still holds its columns.
  gradient.m_bUserSpecified = true;
  temperature.lookup_table_type = ELookupTableType::BY_HOUR_AND_SECTOR_TS;
  EXPECT_EQ(DescribeExtrapolationSettingsType(m_frame, temperature, "temperature gradient", 2, "°C/100m"),
            "\n    Used specified lookup table by direction sector and hour of day - VMR.\n\n\n"
            "    Extrapolated from 'Spd 80'.\n\n");
  temperature.layers.clear();
  EXPECT_EQ(DescribeExtrapolationSettingsType(m_frame, temperature, "temperature gradient", 2, "°C/100m"), "");
}

TEST_F(ExtrapolationTexts, SectionsAndScaling) {
  CVESettingsTypeSpeed& speed = m_settings.speed_settings;
  AddLayer(speed);
  AddLayer(m_settings.speedSD_settings);
  speed.scale_to_option = EScaleToOption::SCALE_TO_MEAN;
  // Targets and heights are matched by position. The missing one in the middle drops 80 m from the
  // line, and 8.25 still belongs to 100 m.
  speed.scale_to_targets = {7.5f, MissingValue, 8.25f};
  const std::vector<std::string> heights{"60", "80", "100"};
  const STypeSubtypeKey key{3, 1};
  EXPECT_EQ(DescribeExtrapolationScaling(m_frame, speed, key, heights),
            "    Scaled the time series to achieve a simple mean of: 7.500 m/s at 60 m and 8.250 m/s at 100 m.\n");
  // Two targets against three heights cannot be matched, so no line is written at all, not even
  // for the first two.
  speed.scale_to_targets.pop_back();
  EXPECT_EQ(DescribeExtrapolationScaling(m_frame, speed, key, heights), "");
  // The right number of targets but none of them set also gives an empty text, not a sentence
  // without values.
  speed.scale_to_targets.assign(3, MissingValue);
  EXPECT_EQ(DescribeExtrapolationScaling(m_frame, speed, key, heights), "");

  // Results are given but hold no columns, so the speed SD section is left out even though its
  // settings have a layer.
  CModResultsNewDataColumns results;
  const std::string withoutSD = DescribeVerticalExtrapolation(m_frame, m_settings, &results, true);
  EXPECT_EQ(withoutSD.find("Extrapolated speed and direction to 60, 80 and 100m.\n\nSpeed settings:\n\n"), 0u)
      << withoutSD;
  EXPECT_EQ(withoutSD.find("SpeedSD"), std::string::npos);
  EXPECT_TRUE(withoutSD.ends_with("\nDirection settings:\n")) << "a type without layers keeps its heading";
  auto& column = results.m_aResults.emplace_back();
  // Type 3 with subtype 2 among the new columns is enough to bring the speed SD section back; the
  // settings are the same as before.
  column.m_iType = 3;
  column.m_iSubtype = 2;
  EXPECT_NE(DescribeVerticalExtrapolation(m_frame, m_settings, &results, true).find("\nSpeedSD settings:\n\n"),
            std::string::npos);
}

}  // namespace
}  // namespace aeolyx_engine_lib::modification_texts
