#include "engine/editing/modifications/longterm/zk_pathway_inputs.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/memory.hpp>
#include <cereal/types/polymorphic.hpp>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// A mast with speeds at two heights (the higher one primary, with its
// deviation linked), a vane and a thermometer when asked for.
class CSite {
 public:
  explicit CSite(bool temperature) {
    CDataFrame& frame = *testing::AddDataset(m_workbook, "Site", "2020-01-01 00:00", 144).m_pDataFrame;
    AddColumn(frame, "WS40", 3, 1, 40.0f);
    CDataColumn& speed = AddColumn(frame, "WS80", 3, 1, 80.0f);
    CDataColumn& deviation = AddColumn(frame, "SD80", 3, 2, 80.0f);
    speed.AddLink(LINK_TO_STATISTIC, &deviation, true);
    AddColumn(frame, "WD78", 5, 1, 78.0f);
    if (temperature) {
      AddColumn(frame, "T2", 6, 1, 2.0f);
    }
  }

  CWorkbook m_workbook;
};

const CShearParameterSource& Only(const CVESettingsType& type) {
  EXPECT_EQ(type.layers.size(), 1u);
  return type.layers.front();
}

TEST(ScalingInputs, ANewObject) {
  const CZKPathwayInputs inputs;
  EXPECT_EQ(inputs.m_nSchema, 3);
  EXPECT_EQ(inputs.m_speedSettings.m_sQuantityLabel, "Speed");
  EXPECT_EQ(inputs.m_speedSettings.m_uDisplayColor, 0u);
  EXPECT_EQ(inputs.m_temperatureSettings.m_sQuantityLabel, "Temperature");
  EXPECT_EQ(inputs.m_temperatureSettings.m_uDisplayColor, 255u);
  EXPECT_FALSE(inputs.m_speedSettings.m_bForceZeroIntercept || inputs.m_temperatureSettings.m_bForceZeroIntercept);
  EXPECT_FLOAT_EQ(inputs.m_fTemperatureGradient, -0.65f);
  for (const COptionalFloat* target : {&inputs.m_speedTargetOverride, &inputs.m_temperatureTargetOverride}) {
    EXPECT_FALSE(target->m_bIsSet);
    EXPECT_EQ(target->m_fValue, MissingValue);
  }
  EXPECT_EQ(inputs.m_pVerticalExtrapolation, nullptr);
  EXPECT_TRUE(inputs.m_selectedMonths.m_aMonths.empty());
  EXPECT_TRUE(inputs.m_bFreshlyReset);
}

TEST(ScalingInputs, ResetKeepsTheMonthsAndTheSettingsFields) {
  CZKPathwayInputs inputs;
  inputs.m_speedSettings.m_nDirectionSectors = 12;
  inputs.m_speedSettings.m_sQuantityLabel = "Other";
  inputs.m_temperatureTargetOverride = COptionalFloat(281.0f, true);
  inputs.m_sSpare = "spare";
  inputs.m_selectedMonths.m_aMonths = {CYearMonth(2020, 1)};
  inputs.CreateDefaultVerticalExtrapolationSettings();
  inputs.m_bFreshlyReset = false;
  inputs.ResetToDefaults();
  EXPECT_EQ(inputs.m_speedSettings.m_nDirectionSectors, 12u);
  EXPECT_EQ(inputs.m_speedSettings.m_sQuantityLabel, "Speed");
  EXPECT_FALSE(inputs.m_temperatureTargetOverride.m_bIsSet);
  EXPECT_EQ(inputs.m_temperatureTargetOverride.m_fValue, MissingValue);
  EXPECT_TRUE(inputs.m_sSpare.empty());
  EXPECT_EQ(inputs.m_selectedMonths.m_aMonths.size(), 1u);
  EXPECT_EQ(inputs.m_pVerticalExtrapolation, nullptr);
  EXPECT_TRUE(inputs.m_bFreshlyReset);
}

// The default set-up reads speed SD, direction and temperature from
// constant tables of the user and points every source at the dataset's
// columns; a quantity the dataset lacks keeps the column it named.
TEST(ScalingInputs, DefaultExtrapolationOnTheDataset) {
  for (const bool temperature : {true, false}) {
    SCOPED_TRACE(temperature);
    CSite site(temperature);
    CZKPathwayInputs inputs;
    inputs.CreateDefaultVerticalExtrapolationSettings();
    inputs.m_pVerticalExtrapolation->temperature_settings.layers.front().column_from_which_to_extrapolate = "Old";
    inputs.ApplyDefaultVerticalExtrapolation(&site.m_workbook, "Site");
    const CModSettingsVerticalExtrapolation& settings = *inputs.m_pVerticalExtrapolation;
    const std::vector<float> heights{50.0f, 80.0f, 110.0f, 140.0f};
    EXPECT_EQ(settings.requested_heights, heights);
    for (const CVESettingsType* type : {static_cast<const CVESettingsType*>(&settings.speed_settings),
                                        static_cast<const CVESettingsType*>(&settings.speedSD_settings),
                                        static_cast<const CVESettingsType*>(&settings.direction_settings),
                                        static_cast<const CVESettingsType*>(&settings.temperature_settings)}) {
      EXPECT_EQ(type->m_afRequestedHeights, heights);
    }
    const struct {
      const CVESettingsType* m_pType;
      float m_fConstant;
      std::string m_sColumn;
    } lookups[] = {{&settings.speedSD_settings, 0.0f, "SD80"},
                   {&settings.direction_settings, 0.0f, "WD78"},
                   {&settings.temperature_settings, -0.65f, temperature ? "T2" : "Old"}};
    for (const auto& lookup : lookups) {
      SCOPED_TRACE(lookup.m_sColumn);
      EXPECT_EQ(lookup.m_pType->shear_evaluation_method, EShearEvaluationMethod::LOOKUP_TABLE);
      EXPECT_EQ(lookup.m_pType->lookup_table_type, ELookupTableType::CONSTANT);
      const CShearParameterSource& source = Only(*lookup.m_pType);
      EXPECT_TRUE(source.m_bUserSpecified);
      ASSERT_NE(source.shear_parameter_constant, nullptr);
      EXPECT_FLOAT_EQ(*source.shear_parameter_constant, lookup.m_fConstant);
      EXPECT_EQ(source.column_from_which_to_extrapolate, lookup.m_sColumn);
    }
    // Speeds keep their own method and sources, now from the primary speed.
    const CModSettingsVerticalExtrapolation fresh;
    EXPECT_EQ(settings.speed_settings.shear_evaluation_method, fresh.speed_settings.shear_evaluation_method);
    EXPECT_EQ(settings.speed_settings.lookup_table_type, fresh.speed_settings.lookup_table_type);
    ASSERT_EQ(settings.speed_settings.layers.size(), fresh.speed_settings.layers.size());
    for (const CShearParameterSource& source : settings.speed_settings.layers) {
      EXPECT_EQ(source.column_from_which_to_extrapolate, "WS80");
    }
  }
}

TEST(ScalingInputs, PointingWithoutTheDatasetChangesNothing) {
  CSite site(true);
  CZKPathwayInputs inputs;
  inputs.CreateDefaultVerticalExtrapolationSettings();
  const CModSettingsVerticalExtrapolation before = *inputs.m_pVerticalExtrapolation;
  inputs.PointToDatasetColumns(&site.m_workbook, "Elsewhere");
  inputs.PointToDatasetColumns(nullptr, "Site");
  EXPECT_TRUE(*inputs.m_pVerticalExtrapolation == before);
  inputs.m_pVerticalExtrapolation.reset();
  inputs.PointToDatasetColumns(&site.m_workbook, "Site");  // no settings: nothing to point
  EXPECT_EQ(inputs.m_pVerticalExtrapolation, nullptr);
}

TEST(ScalingInputs, TemperatureTargetAndMonths) {
  const struct {
    float m_fStored;
    float m_fGiven;
    bool m_bStored;
  } cases[] = {
      {280.0f, 280.0f * 1.0005f, false}, {280.0f, 280.0f * 1.002f, true}, {280.0f, 280.0f * 0.998f, true},
      {0.0f, 0.0009f, false},            {0.0f, 0.002f, true},            {0.5f, 0.0f, true},
      {std::nanf(""), 280.0f, true},     {MissingValue, MissingValue, false}, {280.0f, std::nanf(""), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_fGiven);
    CZKPathwayInputs inputs;
    inputs.m_temperatureTargetOverride.m_fValue = c.m_fStored;
    EXPECT_EQ(inputs.SetTemperatureTargetValue(c.m_fGiven), c.m_bStored);
    EXPECT_FALSE(inputs.m_temperatureTargetOverride.m_bIsSet);  // filling the value never switches it on
    if (c.m_bStored) {
      const float stored = inputs.m_temperatureTargetOverride.m_fValue;
      EXPECT_TRUE(stored == c.m_fGiven || (std::isnan(stored) && std::isnan(c.m_fGiven)));
    }
  }

  CZKPathwayInputs inputs;
  CYearMonthArray months;
  months.m_aMonths = {CYearMonth(2020, 1), CYearMonth(2020, 2)};
  EXPECT_TRUE(inputs.SetSelectedMonths(months));
  EXPECT_FALSE(inputs.SetSelectedMonths(months));
  std::swap(months.m_aMonths[0], months.m_aMonths[1]);
  EXPECT_TRUE(inputs.SetSelectedMonths(months));
  EXPECT_TRUE(inputs.m_selectedMonths == months);
}

TEST(ScalingInputs, SwitchedOffTargetsHoldTheMissingValue) {
  CZKPathwayInputs inputs;
  inputs.m_speedTargetOverride = COptionalFloat(7.5f, false);
  inputs.m_temperatureTargetOverride = COptionalFloat(281.0f, true);
  inputs.NormaliseTargetOverrides();
  EXPECT_EQ(inputs.m_speedTargetOverride.m_fValue, MissingValue);
  EXPECT_EQ(inputs.m_temperatureTargetOverride.m_fValue, 281.0f);
}

CZKPathwayInputs& Filled(CZKPathwayInputs& inputs) {
  inputs.m_speedSettings.m_nDirectionSectors = 8;
  inputs.m_temperatureSettings.m_bForceZeroIntercept = true;
  inputs.m_fTemperatureGradient = -0.8f;
  inputs.m_sSpare = "kept in binary";
  inputs.m_temperatureTargetOverride = COptionalFloat(283.5f, true);
  inputs.m_speedTargetOverride = COptionalFloat(MissingValue, false);
  inputs.m_selectedMonths.m_aMonths = {CYearMonth(2019, 12), CYearMonth(2020, 1)};
  inputs.CreateDefaultVerticalExtrapolationSettings();
  inputs.m_pVerticalExtrapolation->SetRequestedHeights({50.0f, 80.0f});
  return inputs;
}

void ExpectSameInputs(const CZKPathwayInputs& read, const CZKPathwayInputs& written) {
  EXPECT_TRUE(read.m_speedSettings == written.m_speedSettings);
  EXPECT_TRUE(read.m_temperatureSettings == written.m_temperatureSettings);
  EXPECT_EQ(read.m_temperatureSettings.m_bForceZeroIntercept, written.m_temperatureSettings.m_bForceZeroIntercept);
  EXPECT_FLOAT_EQ(read.m_fTemperatureGradient, written.m_fTemperatureGradient);
  EXPECT_TRUE(read.m_temperatureTargetOverride == written.m_temperatureTargetOverride);
  EXPECT_EQ(read.m_speedTargetOverride.m_bIsSet, written.m_speedTargetOverride.m_bIsSet);
  EXPECT_TRUE(read.m_selectedMonths == written.m_selectedMonths);
  ASSERT_EQ(read.m_pVerticalExtrapolation == nullptr, written.m_pVerticalExtrapolation == nullptr);
  if (read.m_pVerticalExtrapolation != nullptr) {
    EXPECT_EQ(read.m_pVerticalExtrapolation->requested_heights, written.m_pVerticalExtrapolation->requested_heights);
  }
}

template <typename TOut, typename TIn>
std::string ExpectTextRoundTrip(const CZKPathwayInputs& written) {
  std::stringstream stream;
  {
    TOut ar(stream);
    ar(cereal::make_nvp("scaling_target_settings", written));
  }
  CZKPathwayInputs read;
  TIn ar(stream);
  ar(cereal::make_nvp("scaling_target_settings", read));
  ExpectSameInputs(read, written);
  EXPECT_TRUE(read.m_sSpare.empty());
  return stream.str();
}

// Only a switched-on override is written, and reading it switches it on.
TEST(ScalingInputs, SettingsFileForms) {
  CZKPathwayInputs inputs;
  Filled(inputs);
  for (const std::string& text :
       {ExpectTextRoundTrip<cereal::JSONOutputArchive, cereal::JSONInputArchive>(inputs),
        ExpectTextRoundTrip<cereal::XMLOutputArchive, cereal::XMLInputArchive>(inputs)}) {
    EXPECT_EQ(text.find("override_LTA_target_speed"), std::string::npos);
    EXPECT_NE(text.find("override_LTA_target_temperature"), std::string::npos);
    EXPECT_LT(text.find("speed_algorithm_settings"), text.find("temperature_algorithm_settings"));
    EXPECT_LT(text.find("selected_months"), text.find("vertical_extrapolation_settings"));
    EXPECT_EQ(text.find("kept in binary"), std::string::npos);
  }
  // Without extrapolation settings none are written, and a reader keeps
  // its own.
  inputs.m_pVerticalExtrapolation.reset();
  std::stringstream stream;
  {
    cereal::JSONOutputArchive ar(stream);
    ar(cereal::make_nvp("scaling_target_settings", inputs));
  }
  EXPECT_EQ(stream.str().find("vertical_extrapolation_settings"), std::string::npos);
  CZKPathwayInputs read;
  read.CreateDefaultVerticalExtrapolationSettings();
  read.m_speedTargetOverride = COptionalFloat(6.0f, true);
  cereal::JSONInputArchive ar(stream);
  ar(cereal::make_nvp("scaling_target_settings", read));
  EXPECT_NE(read.m_pVerticalExtrapolation, nullptr);
  EXPECT_TRUE(read.m_speedTargetOverride == COptionalFloat(6.0f, true));  // absent: left as it was
}

std::string Binary(const CZKPathwayInputs& inputs) {
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    inputs.save(ar);
  }
  return stream.str();
}

void LoadBinary(const std::string& bytes, CZKPathwayInputs& inputs) {
  std::istringstream stream(bytes);
  cereal::BinaryInputArchive ar(stream);
  inputs.load(ar);
}

TEST(ScalingInputs, BinaryRecord) {
  CZKPathwayInputs written;
  Filled(written);
  CZKPathwayInputs read;
  LoadBinary(Binary(written), read);
  ExpectSameInputs(read, written);
  EXPECT_EQ(read.m_sSpare, "kept in binary");

  written.m_pVerticalExtrapolation.reset();
  read.CreateDefaultVerticalExtrapolationSettings();
  LoadBinary(Binary(written), read);
  EXPECT_EQ(read.m_pVerticalExtrapolation, nullptr);

  std::string newer = Binary(written);
  newer[0] = 4;
  try {
    LoadBinary(newer, read);
    FAIL();
  } catch (const callbacks::general_exception& e) {
    EXPECT_NE(e.GetDetail().find("CZKPathwayInputs"), std::string::npos);
  }
}

// Older records, written item by item as those schemas held them.
TEST(ScalingInputs, OlderBinaryRecords) {
  CMCPAlgorithmSettingsLinear speed;
  speed.m_nDirectionSectors = 12;
  CMCPAlgorithmSettingsLinear temperature;
  temperature.m_bForceZeroIntercept = true;
  CYearMonthArray months;
  months.m_aMonths = {CYearMonth(2018, 3)};
  const struct {
    std::uint16_t m_nSchema;
    std::vector<float> m_afTemperatureGradients;
    float m_fGradient;
  } cases[] = {{0, {-0.9f, -0.1f}, -0.9f}, {1, {}, -0.65f}, {2, {-0.7f}, -0.7f}, {2, {}, -0.65f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_nSchema);
    std::stringstream stream;
    {
      cereal::BinaryOutputArchive ar(stream);
      ar(c.m_nSchema);
      if (c.m_nSchema <= 1) {
        ar(std::make_unique<CMCPAlgorithmSettingsLinear>(speed), std::make_unique<CMCPAlgorithmSettingsLinear>(temperature));
      } else {
        speed.save(ar);
        temperature.save(ar);
      }
      ar(std::uint64_t{1}, -0.2f, static_cast<std::uint64_t>(c.m_afTemperatureGradients.size()));
      for (const float gradient : c.m_afTemperatureGradients) {
        ar(gradient);
      }
      ar(std::uint64_t{3}, 'a', 'b', 'c');
      if (c.m_nSchema == 0) {
        ar(std::uint8_t{1}, 7.25f, std::uint8_t{0}, 290.0f);
      } else {
        COptionalFloat(7.25f, true).save(ar);
        COptionalFloat(290.0f, false).save(ar);
      }
      months.save(ar);
      ar(std::uint32_t{0});  // no extrapolation settings
    }
    CZKPathwayInputs read;
    LoadBinary(stream.str(), read);
    EXPECT_TRUE(read.m_speedSettings == speed);
    EXPECT_EQ(read.m_speedSettings.m_sQuantityLabel, "Speed");  // not stored: the member's own
    EXPECT_TRUE(read.m_temperatureSettings.m_bForceZeroIntercept);
    EXPECT_FLOAT_EQ(read.m_fTemperatureGradient, c.m_fGradient);
    EXPECT_EQ(read.m_sSpare, "abc");
    EXPECT_TRUE(read.m_speedTargetOverride == COptionalFloat(7.25f, true));
    EXPECT_TRUE(read.m_temperatureTargetOverride == COptionalFloat(290.0f, false));
    EXPECT_TRUE(read.m_selectedMonths == months);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
