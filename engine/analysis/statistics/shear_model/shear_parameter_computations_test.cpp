// The shear-parameter tables computed from measured profiles: each entry is
// its division's fitted gradient, veer rate or shear parameter, the
// default where no fit is valid; the by-sector kinds that cannot find
// their direction column answer false and leave the table alone.
#include <gtest/gtest.h>

#include "engine/analysis/statistics/profiles/profile_breakdown_test_helpers.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear_model/shear_parameter_tables.h"

namespace aeolyx_engine_lib {
namespace {

using testing::CProfileMast;
using testing::CShearMast;
using testing::EShearDivision;
using testing::GradientOf;
using testing::kMastSectors;
using testing::VeerRateOf;

// Compares entry i with expected(i), within an absolute tolerance. The size is asserted first
// because the loop indexes up to count; a failed assertion leaves only this helper, and the
// calling test goes on.
template <typename Expected>
void ExpectValues(const std::vector<float>& values, std::size_t count, Expected expected, float tolerance) {
  ASSERT_EQ(values.size(), count);
  for (std::size_t i = 0; i < count; ++i) {
    // Adds the index to a failure message, which would otherwise not tell which month, hour or
    // sector was wrong.
    SCOPED_TRACE(i);
    EXPECT_NEAR(values[i], expected(i), tolerance);
  }
}

// Copies the fixed array of hours into a vector, so that ExpectValues can serve all kinds of
// table.
std::vector<float> Values(const CVizadivaShearParameterByHour& table) {
  return {table.m_afValues.begin(), table.m_afValues.end()};
}

// Each block builds a mast whose profiles vary along the division under test, so a value stored
// under the wrong index shows up as a wrong gradient.
TEST(ShearParameterComputations, TemperatureGradientsOfEveryKind) {
  {
    const CProfileMast mast(EShearDivision::MONTH);
    CVizadivaShearParameterByMonth table;
    ASSERT_TRUE(table.ComputeTemperatureGradients(*mast.m_pFrame, mast.TemperatureSettings(), {}));
    ExpectValues(table.m_afValues, 12, GradientOf, 2e-4f);
    EXPECT_EQ(table.GetState(), 0);

    // A single height gives the standard atmosphere's gradient.
    CVizadivaSettingsTemperatureGradient single = mast.TemperatureSettings();
    // No slope can be fitted through one point, so every month takes the default of -0.65 per 100
    // m, the same as 6.5 degrees per kilometre. The table filled above is used again, which also
    // shows that its old values are replaced.
    single.m_asTemperatureColumnIDs = {"T80"};
    ASSERT_TRUE(table.ComputeTemperatureGradients(*mast.m_pFrame, single, {}));
    EXPECT_EQ(table.m_afValues, std::vector<float>(12, -0.65f));
  }
  {
    const CProfileMast mast(EShearDivision::HOUR);
    CVizadivaShearParameterByHour table;
    ASSERT_TRUE(table.ComputeTemperatureGradients(*mast.m_pFrame, mast.TemperatureSettings(), {}));
    ExpectValues(Values(table), 24, GradientOf, 2e-4f);
  }
  {
    const CProfileMast mast(EShearDivision::SECTOR);
    CVizadivaShearParameterBySector table;
    ASSERT_TRUE(table.ComputeTemperatureGradients(*mast.m_pFrame, mast.TemperatureSettings(), {}));
    ExpectValues(table.m_afValues, kMastSectors, GradientOf, 2e-4f);
  }
  {
    const CProfileMast mast(EShearDivision::MONTH_AND_HOUR);
    CVizadivaShearParameterByMonthAndHour table;
    ASSERT_TRUE(table.ComputeTemperatureGradients(*mast.m_pFrame, mast.TemperatureSettings(), {}));
    for (std::size_t m = 0; m < 12; ++m) {
      // The expected gradient depends on the sum of both indices: month 2 at hour 5 must give
      // GradientOf(7).
      ExpectValues(Values(table.m_aTables[m]), 24, [m](std::size_t h) { return GradientOf(m + h); }, 2e-4f);
    }
  }
  {
    const CProfileMast mast(EShearDivision::SECTOR_AND_HOUR);
    CVizadivaShearParameterBySectorAndHour table;
    ASSERT_TRUE(table.ComputeTemperatureGradients(*mast.m_pFrame, mast.TemperatureSettings(), {}));
    // One sector table for each hour: the hour is the outer index and the sector the inner one,
    // although the computation collects its lists by sector.
    ASSERT_EQ(table.m_aTables.size(), 24u);
    for (std::size_t h = 0; h < 24; ++h) {
      ExpectValues(table.m_aTables[h].m_afValues, kMastSectors, [h](std::size_t s) { return GradientOf(s + h); },
                   2e-4f);
    }
  }
  {
    const CProfileMast mast(EShearDivision::SECTOR_AND_MONTH);
    CVizadivaShearParameterBySectorAndMonth table;
    ASSERT_TRUE(table.ComputeTemperatureGradients(*mast.m_pFrame, mast.TemperatureSettings(), {}));
    for (std::size_t m = 0; m < 12; ++m) {
      // The same arrangement by month: m selects the sector table and s the entry within it.
      ExpectValues(table.m_aTables[m].m_afValues, kMastSectors, [m](std::size_t s) { return GradientOf(s + m); },
                   2e-4f);
    }
  }
}

// The tolerance is ten times wider than for the temperature gradients.
TEST(ShearParameterComputations, VeerRatesOfEveryKind) {
  {
    const CProfileMast mast(EShearDivision::MONTH);
    CVizadivaShearParameterByMonth table;
    ASSERT_TRUE(table.ComputeVeerRates(*mast.m_pFrame, mast.VeerSettings(), {}));
    ExpectValues(table.m_afValues, 12, VeerRateOf, 2e-3f);
  }
  {
    const CProfileMast mast(EShearDivision::HOUR);
    CVizadivaShearParameterByHour table;
    ASSERT_TRUE(table.ComputeVeerRates(*mast.m_pFrame, mast.VeerSettings(), {}));
    ExpectValues(Values(table), 24, VeerRateOf, 2e-3f);
  }
  {
    const CProfileMast mast(EShearDivision::SECTOR);
    CVizadivaShearParameterBySector table;
    ASSERT_TRUE(table.ComputeVeerRates(*mast.m_pFrame, mast.VeerSettings(), {}));
    ExpectValues(table.m_afValues, kMastSectors, VeerRateOf, 2e-3f);
  }
  {
    const CProfileMast mast(EShearDivision::MONTH_AND_HOUR);
    CVizadivaShearParameterByMonthAndHour table;
    ASSERT_TRUE(table.ComputeVeerRates(*mast.m_pFrame, mast.VeerSettings(), {}));
    // One month is enough as a sample here. Index 7 is the eighth month, and its hour 3 must give
    // VeerRateOf(10).
    ExpectValues(Values(table.m_aTables[7]), 24, [](std::size_t h) { return VeerRateOf(7 + h); }, 2e-3f);
  }
}

TEST(ShearParameterComputations, SectorKindsWithoutTheirDirectionLeaveTheTable) {
  const CProfileMast mast(EShearDivision::SECTOR);
  CVizadivaShearParameterBySector table;
  // A single entry of 9 is unlike any result for this mast's sectors, so even a partial write
  // would break the comparison with the copy taken below.
  table.m_afValues = {9.0f};
  table.SetState(0);
  const CVizadivaShearParameterBySector before = table;

  CVizadivaSettingsTemperatureGradient temperature = mast.TemperatureSettings();
  // The dataset exists but the column does not, so the workbook's lookup fails.
  temperature.m_kWDColumn = TriKey("Mast", "", "Gone");
  EXPECT_FALSE(table.ComputeTemperatureGradients(*mast.m_pFrame, temperature, {}));
  CVizadivaSettingsWindVeer veer = mast.VeerSettings();
  veer.m_kWDColumn = TriKey("Other", "", "WD40");  // another dataset's key
  EXPECT_FALSE(table.ComputeVeerRates(*mast.m_pFrame, veer, {}));
  EXPECT_TRUE(table == before);

  // Outside any workbook the temperature kinds answer false, unchanged.
  CDataFrame orphan;
  // The computation stops at the missing workbook, before it looks at the orphan frame's data.
  EXPECT_FALSE(table.ComputeTemperatureGradients(orphan, mast.TemperatureSettings(), {}));
  CVizadivaShearParameterBySectorAndMonth byMonth;
  EXPECT_FALSE(byMonth.ComputeTemperatureGradients(orphan, mast.TemperatureSettings(), {}));
  CVizadivaShearParameterBySectorAndHour byHour;
  EXPECT_FALSE(byHour.ComputeTemperatureGradients(orphan, mast.TemperatureSettings(), {}));
  EXPECT_TRUE(table == before);
  // State 1 is that of a new table, so the refused computation has not marked it as filled.
  EXPECT_EQ(byHour.GetState(), 1);

  // No sectors: true, and nothing to store.
  temperature = mast.TemperatureSettings();
  // Zero sectors give an empty list, which is not stored. The answer is true, but the 9 from the
  // beginning is still there.
  temperature.m_iSectors = 0;
  EXPECT_TRUE(table.ComputeTemperatureGradients(*mast.m_pFrame, temperature, {}));
  EXPECT_TRUE(table == before);
}

TEST(ShearParameterComputations, ShearParametersFromTheShearBreakdowns) {
  const CShearMast mast(EShearDivision::MONTH, 0.0f);
  CVizadivaShearParameterByMonth exponents;
  ASSERT_TRUE(exponents.ComputeShearParameters(*mast.m_pFrame, mast.Settings(), true, {}));
  // The fitted exponent is compared, as that is what the breakdown can recover from the measured
  // speeds.
  ExpectValues(exponents.m_afValues, 12, [&mast](std::size_t m) { return mast.Law(m).m_fFittedAlpha; }, 1e-4f);
  CVizadivaShearParameterByMonth lengths;
  ASSERT_TRUE(lengths.ComputeShearParameters(*mast.m_pFrame, mast.Settings(), false, {}));
  // The tolerance is a thousandth of the expected length, because roughness lengths can be so
  // small that a fixed tolerance would prove little.
  EXPECT_NEAR(lengths.m_afValues[3], mast.Law(3).m_fRoughness, 1e-3f * mast.Law(3).m_fRoughness);

  CVizadivaShearParameterBySector sectors;
  ASSERT_TRUE(sectors.ComputeShearParameters(*mast.m_pFrame, mast.Settings(), true, {}));
  // This mast's profiles vary by month and not by sector, so only the number of sectors is
  // checked.
  EXPECT_EQ(sectors.m_afValues.size(), 16u);
  CVizadivaSettingsWindShear noSectors = mast.Settings();
  noSectors.m_iSectors = 0;
  // A new table shows the other side of the rule for zero sectors: it stays empty and keeps its
  // initial state, although the answer is true.
  CVizadivaShearParameterBySector untouched;
  EXPECT_TRUE(untouched.ComputeShearParameters(*mast.m_pFrame, noSectors, true, {}));
  EXPECT_TRUE(untouched.m_afValues.empty());
  EXPECT_EQ(untouched.GetState(), 1);

  CVizadivaSettingsWindShear elsewhere = mast.Settings();
  // The key names another dataset, so the by-sector kinds refuse it before generating anything.
  elsewhere.m_kWDColumn = TriKey("Lidar", "", "WD");
  EXPECT_FALSE(untouched.ComputeShearParameters(*mast.m_pFrame, elsewhere, true, {}));
  CVizadivaShearParameterBySectorAndMonth byMonth;
  EXPECT_FALSE(byMonth.ComputeShearParameters(*mast.m_pFrame, elsewhere, true, {}));
  CVizadivaShearParameterBySectorAndHour byHour;
  EXPECT_FALSE(byHour.ComputeShearParameters(*mast.m_pFrame, elsewhere, false, {}));
  // The hourly sector tables exist from the start, so front() is valid on a table that was never
  // computed, and its values are still empty.
  EXPECT_TRUE(byHour.m_aTables.front().m_afValues.empty());
}

// With speeds at a single height no shear can be fitted, so each month shows the default chosen by
// subtype and law.
TEST(ShearParameterComputations, OneSpeedHeightGivesTheDefaults) {
  struct SCase {
    std::int32_t subtype;
    bool powerLaw;
    float value;
  };
  // Covers both choices in both settings. Subtype 1 is the mean and 2 the standard deviation, so
  // {2, false} takes the roughness default for deviations, 0.0001.
  const SCase cases[] = {{1, true, 0.14f}, {1, false, 0.01f}, {2, true, 0.0f}, {2, false, 0.0001f}};
  CWorkbook workbook;
  CDataFrame& frame = testing::AddShearMastDataset(workbook, "Mast", EShearDivision::MONTH, 0.0f,
                                                   "2021-01-01T00:00:00Z", 24 * 60, {80.0f});
  // Gives the frame a column of subtype 2 at the same height, so the cases for standard deviations
  // have a column to work on.
  testing::AddColumn(frame, "SD80", 3, 2, 80.0f);
  for (const SCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.subtype << " " << c.powerLaw);
    CVizadivaSettingsWindShear settings(frame, c.subtype, false);
    CVizadivaShearParameterByMonth table;
    ASSERT_TRUE(table.ComputeShearParameters(frame, settings, c.powerLaw, {}));
    // Compared exactly, since the default is copied into the table without any arithmetic.
    EXPECT_EQ(table.m_afValues, std::vector<float>(12, c.value));
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
