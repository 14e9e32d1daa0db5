/*
 * Checks the wind speed sensor table on small in-memory workbooks whose results can be worked out
 * by hand. The fixture supplies a four-step mast and a helper that writes speeds in a chosen unit;
 * the tests then call Analyze with explicit column keys or Generate with settings, and read the
 * rows left in m_aSensors. Values, units and calms come first, then row order and labels, then
 * step counts with and without concurrency. Two tests stand outside the fixture: one builds
 * datasets of different lengths and time steps, the other sets the counts of a row directly.
 */
#include "engine/analysis/statistics/summaries/wind_speed_sensor_summary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/analysis/statistics/base/resampled_frame_test_helpers.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using SensorSummary = CVizadivaWindSpeedSensorSummary;

// A nautical mile is 1852 m and an hour 3600 s, so one knot is about 0.5144 m/s.
constexpr float kMetresPerSecondPerKnot = 1852.0f / 3600.0f;

// Speeds 2, 4, 6 and 8 m/s: the sum of cubes is 800, the mean 5, so the
// energy pattern factor is 800 / (4 x 125) = 1.6 and the cube root of the
// mean cube 200^(1/3).
constexpr float kPatternFactor = 1.6f;
// About 5.848. It is const rather than constexpr because std::cbrt is not portably usable in a
// constant expression.
const float kCubeRootMeanCube = static_cast<float>(std::cbrt(200.0));

class WindSpeedSensorSummary : public ::testing::Test {
 protected:
  // The workbook owns the frame and m_pFrame only points at it. The criteria are built from the
  // workbook, so the dataset has to be added first.
  void SetUp() override {
    m_pFrame = testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00:00Z", 4).m_pDataFrame.get();
    m_pFrame->GetMetadataForWriting(TestWriteKey()).m_fCalmThreshold = 2.0f;
    m_pFrame->GetMetadataForWriting(TestWriteKey()).m_sNickname = "Mast";
    m_filter = CFilterCriteria(m_workbook);
  }

  // The caller gives the speeds in m/s whatever the unit; for knots they are converted before they
  // are stored, so 4 m/s is kept as about 7.78. One set of expected results in m/s then serves
  // both units.
  CDataColumn& AddSpeed(CDataFrame& frame, const std::string& id, float height, EUnit unit,
                        const std::vector<float>& metresPerSecond) {
    CDataColumn& column = AddColumn(frame, id, 3, 1, height);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(unit);
    std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
    values = metresPerSecond;
    if (unit == EUnit::KNOTS) {
      for (float& value : values) {
        // A missing value is kept as it is: divided by the factor it would no longer equal
        // MissingValue and would count as a speed.
        value = value == MissingValue ? value : value / kMetresPerSecondPerKnot;
      }
    }
    return column;
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CFilterCriteria m_filter;
};

TEST_F(WindSpeedSensorSummary, CubesPatternFactorAndCalmsInMetresPerSecond) {
  // Of 2, 4, 6 and 8 m/s only the first is within the 2.5 threshold, so calms are 25 percent. In
  // knots that speed is stored as about 3.89, which would not be a calm if the threshold were
  // compared with the stored number. For 2.5, 2.5, 4 and 4 the mean cube is 39.8125 and the mean
  // 3.25, so the factor is 39.8125 / 34.328, about 1.1598.
  const struct {
    const char* name;
    EUnit unit;
    std::vector<float> speeds;
    float patternFactor;
    float cubeRoot;
    float calms;
    std::uint64_t count;
  } cases[] = {
      {"m/s", EUnit::METRES_PER_SECOND, {2.0f, 4.0f, 6.0f, 8.0f}, kPatternFactor, kCubeRootMeanCube, 25.0f, 4},
      {"knots", EUnit::KNOTS, {2.0f, 4.0f, 6.0f, 8.0f}, kPatternFactor, kCubeRootMeanCube, 25.0f, 4},
      {"above calm", EUnit::METRES_PER_SECOND, {3.0f, 3.0f, 3.0f, 3.0f}, 1.0f, 3.0f, 0.0f, 4},
      // A speed equal to the threshold is a calm.
      {"at the threshold", EUnit::METRES_PER_SECOND, {2.5f, 2.5f, 4.0f, 4.0f}, 1.1597633f, 3.4145998f, 50.0f, 4},
      {"no values", EUnit::METRES_PER_SECOND, std::vector<float>(4, MissingValue), 0.0f, 0.0f, 0.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own workbook, so columns do not pile up from case to case and the
    // fixture's threshold of 2 plays no part.
    CWorkbook workbook;
    CDataFrame& frame = *testing::AddDataset(workbook, "Mast", "2020-01-01T00:00:00Z", 4).m_pDataFrame;
    frame.GetMetadataForWriting(TestWriteKey()).m_fCalmThreshold = 2.5f;
    const CDataColumn& column = AddSpeed(frame, "WS", 80.0f, c.unit, c.speeds);
    SensorSummary unit;
    // This holds for the case without values too: the column still gets its row, with zeros for
    // results.
    ASSERT_TRUE(unit.Analyze(workbook, {column.GetTriKey()}, CFilterCriteria(workbook)));
    ASSERT_EQ(unit.m_aSensors.size(), 1u);
    const SensorSummary::CSensorData& row = unit.m_aSensors[0];
    EXPECT_EQ(row.m_statsSpeed.m_nCount, c.count);
    // The pattern factor is a ratio and comes out the same in knots and m/s, so it is the unit,
    // the cube root and the calms that show the conversion took place.
    EXPECT_EQ(row.m_statsSpeed.m_iUnits, ToCode(EUnit::METRES_PER_SECOND));
    EXPECT_NEAR(row.m_fEnergyPatternFactor, c.patternFactor, 1e-4);
    EXPECT_NEAR(row.m_fCubeRootMeanCubedSpeed, c.cubeRoot, 1e-4);
    EXPECT_FLOAT_EQ(row.m_fCalmFrequency, c.calms);
    EXPECT_EQ(row.m_fCalmThreshold, 2.5f);
    EXPECT_EQ(row.m_fHeightInMetres, 80.0f);
  }
}

TEST_F(WindSpeedSensorSummary, DatasetSpeedsHighestFirstOnSharedStepsWithPowerDensity) {
  // The lower sensor is added first, so finding WS80 in the first row shows that the rows do not
  // follow the order of the columns. Each sensor lacks a different step, 1 for WS40 and 3 for
  // WS80, which leaves steps 0 and 2 in common.
  AddSpeed(*m_pFrame, "WS40", 40.0f, EUnit::METRES_PER_SECOND, {3.0f, MissingValue, 5.0f, 6.0f});
  CDataColumn& high = AddSpeed(*m_pFrame, "WS80", 80.0f, EUnit::METRES_PER_SECOND, {4.0f, 5.0f, 6.0f, MissingValue});
  CDataColumn& power = AddColumn(*m_pFrame, "WPD80", 17, 1, 80.0f);
  power.GetValuesForWriting(TestWriteKey()) = {10.0f, 20.0f, 30.0f, 40.0f};
  // The link is what ties the power density to WS80. WS40 has none, so its power density count
  // below is 0.
  testing::Link(high, power, LINK_TO_CALCULATED_WPD);
  CVizadivaSettings settings;
  settings.m_idDataset = "Mast";
  settings.m_FilterCriteria = m_filter;

  SensorSummary unit;
  ASSERT_TRUE(unit.Generate(m_workbook, settings));
  ASSERT_EQ(unit.m_aSensors.size(), 2u);
  EXPECT_EQ(unit.m_aSensors[0].m_strLabel, "WS80");
  EXPECT_EQ(unit.m_aSensors[1].m_strLabel, "WS40");
  // Without concurrency each sensor has its own steps.
  EXPECT_EQ(unit.m_aSensors[0].m_statsSpeed.m_nCount, 3u);
  // The power density is counted on its own four values, not on the three steps where its speed
  // has one.
  EXPECT_EQ(unit.m_aSensors[0].m_statsPowerDensity.m_nCount, 4u);
  EXPECT_EQ(unit.m_aSensors[1].m_statsPowerDensity.m_nCount, 0u);

  // Concurrency within the one dataset: the two steps both speeds have, of
  // the period's four.
  settings.m_FilterCriteria.m_concurrency.m_iMode = CConcurrencyRequirement::WITHIN_DATASETS;
  // The same object is used again, so Generate has to replace the earlier rows; appending would
  // give four.
  ASSERT_TRUE(unit.Generate(m_workbook, settings));
  ASSERT_EQ(unit.m_aSensors.size(), 2u);
  for (const auto& row : unit.m_aSensors) {
    SCOPED_TRACE(row.m_strLabel);
    EXPECT_EQ(row.m_statsSpeed.m_nCount, 2u);
    // A step lost to the other sensor's gap counts as missing here even where this sensor has a
    // value: 2 of 4 steps remain, a recovery of 50 percent.
    EXPECT_EQ(row.m_statsSpeed.m_nPossibleTimeSteps, 4u);
    EXPECT_EQ(row.GetMissingCount(), 2u);
    EXPECT_FLOAT_EQ(row.m_statsSpeed.GetDataRecoveryRate(), 50.0f);
  }
  // WS80 keeps 4 and 6, WS40 keeps 3 and 5.
  EXPECT_FLOAT_EQ(unit.m_aSensors[0].m_statsSpeed.m_fMean, 5.0f);  // steps 0 and 2
  EXPECT_FLOAT_EQ(unit.m_aSensors[1].m_statsSpeed.m_fMean, 4.0f);
}

TEST_F(WindSpeedSensorSummary, WithoutColumnsOrDatasetThePrimarySpeedOfEveryActiveDataset) {
  // Both datasets name their column WS, so the bare ID could not tell the two rows apart.
  AddSpeed(*m_pFrame, "WS", 80.0f, EUnit::METRES_PER_SECOND, {3.0f, 4.0f, 5.0f, 6.0f});
  CDataFrame& other = *testing::AddDataset(m_workbook, "Other", "2020-01-01T00:00:00Z", 4).m_pDataFrame;
  other.GetMetadataForWriting(TestWriteKey()).m_sNickname = "Other";
  AddSpeed(other, "WS", 60.0f, EUnit::METRES_PER_SECOND, {3.0f, 4.0f, 5.0f, 6.0f});
  CVizadivaSettings settings;
  settings.m_FilterCriteria = m_filter;

  SensorSummary unit;
  ASSERT_TRUE(unit.Generate(m_workbook, settings));
  ASSERT_EQ(unit.m_aSensors.size(), 2u);
  // Several datasets: every label names its dataset.
  EXPECT_EQ(unit.m_aSensors[0].m_strLabel, m_pFrame->FindColumnByID("WS")->GetLabel(true));
  EXPECT_EQ(unit.m_aSensors[1].m_strLabel, other.FindColumnByID("WS")->GetLabel(true));
  // Without this check the two above would also pass if GetLabel(true) gave no more than the bare
  // ID.
  EXPECT_NE(unit.m_aSensors[0].m_strLabel, "WS");
}

TEST_F(WindSpeedSensorSummary, ConcurrencyAcrossDatasetsCountsThePeriodsStepsAsPossible) {
  // The mast lacks step 2 and the lidar step 0. Each has three values of its own, and steps 1 and
  // 3 are left when both must have one.
  const CDataColumn& mast = AddSpeed(*m_pFrame, "WS", 80.0f, EUnit::METRES_PER_SECOND, {3.0f, 4.0f, MissingValue, 6.0f});
  CDataFrame& lidar = *testing::AddDataset(m_workbook, "Lidar", "2020-01-01T00:00:00Z", 4).m_pDataFrame;
  const CDataColumn& device =
      AddSpeed(lidar, "WS", 80.0f, EUnit::METRES_PER_SECOND, {MissingValue, 4.0f, 5.0f, 6.0f});
  // Built only now, so that the criteria are made from a workbook that already holds both
  // datasets.
  CFilterCriteria filter(m_workbook);
  const struct {
    std::int32_t m_iMode;
    std::uint64_t m_nValid;
  } cases[] = {{CConcurrencyRequirement::NONE, 3}, {CConcurrencyRequirement::ACROSS_DATASETS, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_iMode);
    filter.m_concurrency.m_iMode = c.m_iMode;
    SensorSummary unit;
    ASSERT_TRUE(unit.Analyze(m_workbook, {mast.GetTriKey(), device.GetTriKey()}, filter));
    ASSERT_EQ(unit.m_aSensors.size(), 2u);
    for (const auto& row : unit.m_aSensors) {
      SCOPED_TRACE(row.m_strLabel);
      EXPECT_EQ(row.m_statsSpeed.m_nCount, c.m_nValid);
      // The possible steps stay at four in both modes, so concurrency shows up as missing steps:
      // one without it, two with it.
      EXPECT_EQ(row.m_statsSpeed.m_nPossibleTimeSteps, 4u);
      EXPECT_EQ(row.GetMissingCount(), 4u - c.m_nValid);
    }
  }
}

// An hourly device of March 2019 beside a ten-minute mast of two years from
// April 2018 that lacks every 50th step: under concurrency across datasets
// every row is counted on the mast's grid (the workbook's first), its
// possible steps those of the period the two share. pandas on the mast's
// series: March 2019 holds 4,464 steps, 4,374 with a value.
TEST(WindSpeedSensorSummaryOfAShortDevice, PossibleStepsAreThoseOfThePeriodTheDatasetsShare) {
  // 105,120 ten-minute steps. March 2019 begins 334 days in, at step 48,096, and ends with step
  // 52,559. The multiples of 50 in that range run from 48,100 to 52,550, which is 90 gaps, and
  // 4,464 - 90 = 4,374.
  constexpr std::int64_t kMastSteps = 730 * 144;
  constexpr std::int64_t kDeviceHours = 31 * 24;
  const auto mastSpeed = [](std::int64_t i) { return i % 50 == 0 ? MissingValue : 5.0f + static_cast<float>(i % 7); };
  CWorkbook workbook;
  CDataset& mast = testing::AddDataset(workbook, "Mast", "2018-04-01T00:00:00Z", kMastSteps);
  testing::FillValues(AddColumn(*mast.m_pDataFrame, "Spd 80m", 3, 1, 80.0f), kMastSteps, mastSpeed);
  // The mast's hours of March as resampling leaves them: each holds a mean.
  CDataFrame& mastHours =
      testing::AddResampledFrame(mast, "2018-04-01T00:00:00Z", kMicrosecondsPerHour, static_cast<std::uint64_t>(730 * 24));
  AddColumn(mastHours, "Spd 80m", 3, 1, 80.0f);
  CDataset& device = testing::AddDataset(workbook, "Device", nullptr, 0);
  // AddDataset lays out ten-minute steps, so the device is added empty and then given its 744
  // hourly ones.
  testing::SetGrid(*device.m_pDataFrame, "2019-03-01T00:00:00Z", kMicrosecondsPerHour, kDeviceHours);
  AddColumn(*device.m_pDataFrame, "Spd 80m", 3, 1, 80.0f);
  // The device's hours as ten-minute steps: 744 x 6 = 4,464, one for each step of the mast in
  // March.
  AddColumn(testing::AddResampledFrame(device, "2019-03-01T00:00:00Z", testing::kTenMinutes, kDeviceHours * 6),
            "Spd 80m", 3, 1, 80.0f);
  CFilterCriteria filter(workbook);
  filter.m_concurrency.m_iMode = CConcurrencyRequirement::ACROSS_DATASETS;
  SensorSummary unit;
  ASSERT_TRUE(unit.Analyze(workbook, {TriKey("Mast", "", "Spd 80m"), TriKey("Device", "", "Spd 80m")}, filter));
  ASSERT_EQ(unit.m_aSensors.size(), 2u);
  EXPECT_EQ(unit.m_aSensors[0].m_statsSpeed.m_nPossibleTimeSteps, 4464u);
  EXPECT_EQ(unit.m_aSensors[0].m_statsSpeed.m_nCount, 4374u);
  // The device's row has the mast's numbers, not its own 744 hours: it is counted in ten-minute
  // steps and also loses the 90 that the mast lacks.
  EXPECT_EQ(unit.m_aSensors[1].m_statsSpeed.m_nPossibleTimeSteps, 4464u);
  EXPECT_EQ(unit.m_aSensors[1].m_statsSpeed.m_nCount, 4374u);
}

// With 10 possible steps and 7 counted, 3 are missing. With 12 counted the result has to stop at
// 0, since an unsigned 10 - 12 would wrap round to a huge number.
TEST(WindSpeedSensorSummaryRow, MissingCountNeverBelowZero) {
  SensorSummary::CSensorData row;
  row.m_statsSpeed.m_nPossibleTimeSteps = 10;
  row.m_statsSpeed.m_nCount = 7;
  EXPECT_EQ(row.GetMissingCount(), 3u);
  row.m_statsSpeed.m_nCount = 12;
  EXPECT_EQ(row.GetMissingCount(), 0u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
