/*
 * Takes one dew-point definition through its whole use on a three-step frame: refused without
 * inputs, accepted once initialised, unable to calculate without humidity, then calculated. The
 * order matters, because each stage builds on the frame and inputs left by the one before.
 */
#include <gtest/gtest.h>

#include "engine/analysis/calculated/atmosphere/calculated_column_definition_dew_point.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/units/column_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using namespace testing;
using Floats = std::vector<float>;
using aeolyx_engine_lib::testing_support::M;

TEST(DewPoint, FromTheTemperatureColumnAndTheFramesHumidity) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 3);
  CDataColumn& temperature = AddColumn(frame, "T", 6, 1, 2.0f);
  // Kelvin makes the test cover the unit conversion: 293.15 K has to become 20 °C before the
  // formula is applied.
  temperature.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::KELVIN);
  temperature.GetValuesForWriting(TestWriteKey()) = {293.15f, M, 293.15f};
  CDataColumn& out = AddColumn(frame, "Out", 0, 0);

  CCalculatedColumnDefinitionDewPoint definition;
  EXPECT_TRUE(definition.m_bUnfilteredInputs);
  std::int32_t status = 0;
  EXPECT_FALSE(definition.CheckInputs(frame, status));
  EXPECT_EQ(status, 31);
  definition.InitialiseForDataFrame(frame);
  EXPECT_TRUE(definition.CheckInputs(frame, status));
  // No humidity column: nothing is written.
  EXPECT_FALSE(definition.Calculate(out, {}));

  // The definition is not initialised again; Calculate finds the new humidity column by its type.
  CDataColumn& humidity = AddColumn(frame, "RH", 8, 1, 2.0f);
  humidity.GetValuesForWriting(TestWriteKey()) = {50.0f, 50.0f, M};
  ASSERT_TRUE(definition.Calculate(out, {}));
  ASSERT_EQ(out.GetValues().size(), 3u);
  // 20 °C at 50 % humidity gives a dew point of about 9.27 °C. Step 1 then lacks the temperature
  // and step 2 the humidity, so both stay missing.
  EXPECT_NEAR(out.GetValues()[0], 9.2701f, 1e-3f);
  EXPECT_EQ(out.GetValues()[1], M);
  EXPECT_EQ(out.GetValues()[2], M);
  std::string name;
  ASSERT_TRUE(definition.GetDefaultName(frame, name));
  EXPECT_EQ(name, "Dew point");
  SUnits units;
  ASSERT_TRUE(definition.GetOutputUnits(frame, units));
  EXPECT_EQ(units.m_iUnits, ToCode(EUnit::DEGREES_CELSIUS));
}

}  // namespace
}  // namespace aeolyx_engine_lib
