// Power-curve validity of a ten-minute dataset under a filter read on whole
// hours: the hub-height speed bins each hour by its mean there and each
// variable is in or out of range by its mean there, as the frame resampled
// by the downsampling workhorse holds them, as in the program.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity.h"
#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity_outputs.h"
#include "engine/editing/editing_kinds.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/modifications/power_curve_validity_settings_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_context.h"

namespace aeolyx_engine_lib {
namespace {

using CPCV = CModSettingsFlagPowerCurveValidity;

TEST(PowerCurveValidityOnAnotherGrid, AFilterOnWholeHoursBinsAndRangesEachHourByItsMeans) {
  RegisterEditingKinds();
  // Twelve hours, each the same over its six steps: speeds in the first
  // three 3-m/s bins, temperatures at and beyond their limits.
  const std::vector<float> speeds = {1, 2, 4, 5, 7, 8, 1, 4, 7, MissingValue, 30, 2};
  const std::vector<float> temperatures = {0, 10, 20, 40, -30, 5, 35, -20, MissingValue, 5, 5, 36};
  CWorkbook workbook;
  CDataFrame& mast = *testing::AddDataset(workbook, "Mast", "2020-01-01T00:00:00Z", 72).m_pDataFrame;
  std::vector<float>& speed = testing::AddColumn(mast, "S80", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
  std::vector<float>& temperature = testing::AddColumn(mast, "T2", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < 72; ++i) {
    speed[i] = speeds[i / 6];
    temperature[i] = temperatures[i / 6];
  }
  CPCV settings;
  settings.m_idDataset = "Mast";
  settings.m_idHubHeightSpeedColumn = "S80";
  testing::ConsiderWithOneRange(settings, CPCV::TEMPERATURE, "T2", {-20.0f, 35.0f});

  // A reference dataset on whole hours, whose speed a condition may read.
  CDataFrame& reference = *testing::AddDataset(workbook, "Ref", nullptr, 0).m_pDataFrame;
  testing::SetGrid(reference, "2020-01-01T00:00:00Z", kMicrosecondsPerHour, 12);
  const CDataColumn& referenceSpeed = testing::AddColumn(reference, "S50", 3, 1, 50.0f);

  for (const bool condition : {false, true}) {
    SCOPED_TRACE(condition ? "a condition on the reference's speed" : "no condition");
    CFilterCriteria hourly(workbook);
    ASSERT_TRUE(hourly.SetTimeContext(CTimeContext(testing::T("2020-01-01T00:00:00Z"), kMicrosecondsPerHour)));
    if (condition) {
      hourly.AddDataCriterionBetween(referenceSpeed.GetTriKey(), 0.0f, 10.0f, false);
    }
    CVizadivaPowerCurveValidity unit;
    ASSERT_TRUE(unit.Generate(mast, settings, hourly));
    ASSERT_EQ(unit.m_aVariableResults.size(), 1u);
    const CVizadivaPowerCurveValidity::SVariableResult& result = unit.m_aVariableResults.front();
    ASSERT_EQ(result.m_aSpeedBins.size(), 9u);
    // Bin 0 (0-3 m/s): hours 0, 1, 6, 11; 36 degrees in hour 11 are out.
    EXPECT_EQ(result.m_aSpeedBins[0].m_nTimeSteps, 4u);
    EXPECT_EQ(result.m_aSpeedBins[0].m_ErroneousChain.ToIndexText(), "11");
    // Bin 1 (3-6): hours 2, 3, 7; 40 out, -20 (the limit) in.
    EXPECT_EQ(result.m_aSpeedBins[1].m_InRangeChain.ToIndexText(), "2|7");
    // Bin 2 (6-9): hours 4, 5, 8; hour 8 has no temperature.
    EXPECT_EQ(result.m_aSpeedBins[2].m_ValidChain.ToIndexText(), "4,5");
    EXPECT_FLOAT_EQ(result.m_aSpeedBins[2].m_ErroneousStats.m_fMin, -30.0f);
    EXPECT_EQ(result.m_AllSpeedBins.m_nTimeSteps, 10u);
    EXPECT_EQ(result.m_Overall.m_nTimeSteps, 12u);
    EXPECT_EQ(result.m_Overall.m_ErroneousChain.ToIndexText(), "3,4|11");
    EXPECT_FLOAT_EQ(result.m_Overall.m_ErroneousStats.m_fMax, 40.0f);

    CVizadivaPowerCurveValidityOutputs outputs;
    ASSERT_TRUE(outputs.Calculate(workbook, settings, hourly, unit));
    EXPECT_EQ(outputs.m_iOutOfRange, 3u);
    EXPECT_EQ(outputs.m_iWithinRange, 6u);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
