/*
 * Checks the pair of columns on a small frame whose speeds follow a known power law, so that the
 * expected exponent is known beforehand. The tests cover names, colours, height range, binding and
 * values, then the roughness against a log law worked out by hand, and last the refusal of a
 * second build. Every case builds a fresh pair, because a pair can be built only once.
 */
#include "engine/analysis/workhorses/shear_parameter_columns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Speeds at 40, 60 and 80 m over three steps, on a 0.2-power profile with
// 5 m/s at 40 m; the last step has the 40 m speed alone.
class ShearParameterColumns : public ::testing::Test {
 protected:
  ShearParameterColumns() {
    testing::SetGrid(m_frame, "2021-03-01T00:00:00Z", testing::kTenMinutes, 3);
    for (const float z : {40.0f, 60.0f, 80.0f}) {
      // Gives 5 m/s at 40 m, about 5.42 at 60 m and about 5.74 at 80 m.
      const float speed = 5.0f * std::pow(z / 40.0f, 0.2f);
      CDataColumn& column = testing::AddColumn(m_frame, "WS" + std::to_string(static_cast<int>(z)),
                                               ToCode(EMeasurementType::HWS), 1, z);
      column.GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
      // The second step multiplies all three speeds by 1.5, which leaves their ratios, and so the
      // exponent, unchanged. The third keeps one reading, too few for a fit.
      column.GetValuesForWriting(TestWriteKey()) = {speed, 1.5f * speed, z == 40.0f ? speed : MissingValue};
    }
  }

  CVizadivaSettingsWindShear Settings(const std::vector<std::string>& ids) const {
    CVizadivaSettingsWindShear settings(m_frame, 1, false);
    settings.m_akColumnsFromWhichToCalculate.clear();
    for (const std::string& id : ids) {
      const CDataColumn* column = m_frame.FindColumnByID(id);
      // An id the frame lacks still gets a key, so the settings name a column that the lookup in
      // Build has to skip.
      settings.m_akColumnsFromWhichToCalculate.push_back(column != nullptr ? column->GetTriKey() : TriKey("", "", id));
    }
    settings.m_FilterCriteria.m_concurrency.m_iMode = CConcurrencyRequirement::NONE;
    // The frame has no displacement-height column, so this override applies at each step. Zero
    // leaves the heights unshifted, as in the fixture's formula.
    settings.m_ofDisplacementHeightOverride = COptionalFloat(0.0f, true);
    return settings;
  }

  CDataFrame m_frame;
};

TEST_F(ShearParameterColumns, AreNamedColouredFilledAndBoundToTheFrame) {
  const struct {
    const char* name;
    std::vector<std::string> ids;
    float highest;
    float lowest;
    bool fitted;
  } cases[] = {
      {"three heights", {"WS60", "WS80", "WS40"}, 80.0f, 40.0f, true},
      {"two heights", {"WS40", "WS60"}, 60.0f, 40.0f, true},
      {"no column: heights as they were", {"unknown"}, 7.0f, 3.0f, false},
  };
  for (const auto& c : cases) {
    SShearParameterColumns pair;
    // Neither the defaults nor the height of a speed column, so the last case can tell untouched
    // heights from reset or computed ones.
    pair.m_fHighestHeightInMetres = 7.0f;
    pair.m_fLowestHeightInMetres = 3.0f;
    pair.Build(m_frame, Settings(c.ids));
    EXPECT_EQ(pair.m_fHighestHeightInMetres, c.highest) << c.name;
    EXPECT_EQ(pair.m_fLowestHeightInMetres, c.lowest) << c.name;

    const CDataColumn& exponent = pair.m_columnPowerLawExponent;
    const CDataColumn& roughness = pair.m_columnSurfaceRoughness;
    EXPECT_EQ(exponent.GetID(), "Power Law Exponent") << c.name;
    EXPECT_EQ(roughness.GetID(), "Surface Roughness") << c.name;
    EXPECT_FALSE(exponent.GetBoolProperty(CDataColumn::AUTOMATIC_COLOR)) << c.name;
    // Red is in the lowest byte: 124 is 0x7C, 170 is 0xAA and 45 is 0x2D.
    EXPECT_EQ(exponent.GetCustomColor(), 0x2DAA7Cu) << c.name;  // red 124, green 170, blue 45
    EXPECT_EQ(roughness.GetCustomColor(), 0x1863CBu) << c.name;  // red 203, green 99, blue 24
    EXPECT_EQ(roughness.GetUnits().m_iUnits, ToCode(EUnit::METRES)) << c.name;
    EXPECT_EQ(exponent.GetDataFrame(), &m_frame) << c.name;
    EXPECT_EQ(roughness.GetDataFrame(), &m_frame) << c.name;
    // Asserted rather than expected, since the checks below index up to step 2.
    ASSERT_EQ(exponent.GetValues().size(), 3u) << c.name;
    ASSERT_EQ(roughness.GetValues().size(), 3u) << c.name;
    for (std::size_t i = 0; i < 2; ++i) {
      if (c.fitted) {
        EXPECT_NEAR(exponent.GetValues()[i], 0.2f, 1e-5f) << c.name << " step " << i;
      } else {
        EXPECT_EQ(exponent.GetValues()[i], MissingValue) << c.name << " step " << i;
      }
    }
    EXPECT_EQ(exponent.GetValues()[2], MissingValue) << c.name;  // one speed
  }
  // The frame lists its three speeds only.
  EXPECT_EQ(m_frame.GetColumnSlots().size(), 3u);
}

// The log law through two points, v = m ln z + c, reaches zero at
// z0 = exp(-c / m); the speeds of the 40/60 m pair follow the power law.
TEST_F(ShearParameterColumns, RoughnessOfTwoHeightsIsWhereTheirLogLawReachesZero) {
  SShearParameterColumns pair;
  pair.Build(m_frame, Settings({"WS40", "WS60"}));
  const double v1 = 5.0;
  const double v2 = 5.0 * std::pow(1.5, 0.2);
  // The slope is about 0.422 / 0.405 = 1.042, which puts z0 at about exp(3.689 - 4.800), or 0.33
  // m.
  const double m = (v2 - v1) / (std::log(60.0) - std::log(40.0));
  const double z0 = std::exp(-(v1 - m * std::log(40.0)) / m);
  // The tolerance is relative, a thousandth of z0. The same value holds at step 1, where the
  // factor 1.5 multiplies m and c alike and cancels in c / m.
  EXPECT_NEAR(pair.m_columnSurfaceRoughness.GetValues()[0], z0, 1e-3 * z0);
  // Scaling every speed leaves the roughness as it is.
  EXPECT_NEAR(pair.m_columnSurfaceRoughness.GetValues()[1], z0, 1e-3 * z0);
}

TEST_F(ShearParameterColumns, ASecondBuildIsRefused) {
  SShearParameterColumns pair;
  pair.Build(m_frame, Settings({"WS40", "WS80"}));
  // The first build left both columns bound to the frame, so the changers for orphans refuse them
  // now.
  EXPECT_THROW(pair.Build(m_frame, Settings({"WS40", "WS80"})), std::runtime_error);
}

}  // namespace
}  // namespace aeolyx_engine_lib
