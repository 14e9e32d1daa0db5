// The remote-sensing test on made pairs whose device speeds are a known
// line of the reference speeds: lines, deviations, availability, the
// verdicts of the test table, other speed units and datasets that do not
// overlap.
#include "engine/analysis/statistics/comparisons/rsd_comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint64_t kRSDSteps = 2000;

float ReferenceSpeed(std::uint64_t i) { return 1.0f + static_cast<float>(i * 7 % 170) / 10.0f; }

class RSDComparison : public ::testing::Test {
 protected:
  // The device reads slope x reference + offset; every `gap`-th device
  // step is missing (none for 0); the reference is in `units`.
  void Build(float slope, float offset, std::uint64_t gap = 0, EUnit units = EUnit::METRES_PER_SECOND,
             const char* rsdStart = "2021-01-01T00:00:00Z") {
    m_pWorkbook = std::make_unique<CWorkbook>();
    CDataFrame& mast = *testing::AddDataset(*m_pWorkbook, "Mast", "2021-01-01T00:00:00Z", kRSDSteps).m_pDataFrame;
    CDataFrame& lidar = *testing::AddDataset(*m_pWorkbook, "Lidar", rsdStart, kRSDSteps).m_pDataFrame;
    mast.GetMetadataForWriting(TestWriteKey()).m_eStationType = 0;
    lidar.GetMetadataForWriting(TestWriteKey()).m_eStationType = 3;
    CDataColumn& reference = testing::AddColumn(mast, "R", 3, 1, 80.0f);
    CDataColumn& direction = testing::AddColumn(mast, "D", 5, 1, 78.0f);
    CDataColumn& rsd = testing::AddColumn(lidar, "L", 3, 1, 80.0f);
    const float factor = units == EUnit::KILOMETRES_PER_HOUR ? 3.6f : 1.0f;
    reference.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(units);
    rsd.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
    for (std::uint64_t i = 0; i < kRSDSteps; ++i) {
      const float r = ReferenceSpeed(i);
      reference.GetValuesForWriting(TestWriteKey())[i] = r * factor;
      rsd.GetValuesForWriting(TestWriteKey())[i] = gap > 0 && i % gap == 0 ? MissingValue : slope * r + offset;
      direction.GetValuesForWriting(TestWriteKey())[i] = static_cast<float>(i % 4) * 90.0f + 5.0f;
    }
    m_settings = SRSDComparisonSettings();
    m_settings.SetDefaultDatasets(*m_pWorkbook);
  }

  bool Calculate() { return m_unit.Calculate(*m_pWorkbook, m_settings, CFilterCriteria(*m_pWorkbook)); }

  std::map<ERSDTest, bool> PassesOf4to16() const {
    std::map<ERSDTest, bool> passes;
    for (const SRSDTestJudgement& row : m_unit.Judge()) {
      if (row.m_b4to16MPS) {
        passes[row.m_eTest] = row.m_bPasses;
      }
    }
    return passes;
  }

  std::unique_ptr<CWorkbook> m_pWorkbook;
  SRSDComparisonSettings m_settings;
  CVizadivaValmerosaRSDComparisonTest m_unit;
};

TEST_F(RSDComparison, DefaultDatasetsAndTheirPrimaryColumns) {
  Build(1.0f, 0.0f);
  EXPECT_EQ(m_settings.m_RSDDataset.m_idDataset, "Lidar");
  EXPECT_EQ(m_settings.m_RSDDataset.m_kSpeedColumn.m_sColumnID, "L");
  EXPECT_EQ(m_settings.m_ReferenceDataset.m_idDataset, "Mast");
  EXPECT_EQ(m_settings.m_ReferenceDataset.m_kSpeedColumn.m_sColumnID, "R");
  EXPECT_EQ(m_settings.m_ReferenceDataset.m_kDirectionColumn.m_sColumnID, "D");
  EXPECT_EQ(m_settings.GetDatasetIDs(), (std::vector<std::string>{"Lidar", "Mast"}));
  // The same ID again changes nothing; a key of the dataset is kept.
  EXPECT_FALSE(m_settings.m_RSDDataset.SetDataset(*m_pWorkbook, "Lidar"));
  EXPECT_FALSE(m_settings.m_ReferenceDataset.SetDatasetAndColumns(*m_pWorkbook, "Mast", TriKey("Mast", "", "R"),
                                                                  TriKey("Lidar", "", "L")));
}

TEST_F(RSDComparison, KnownLinesAndTheirVerdicts) {
  using T = ERSDTest;
  const struct {
    float m_fSlope, m_fOffset;
    std::uint64_t m_iGap;
    std::vector<ERSDTest> m_failing;  // of the 4 to 16 m/s range; the others pass
  } cases[] = {
      {1.005f, 0.05f, 0, {}},
      // Too steep, with an offset that keeps the mean deviation small.
      {1.03f, -0.25f, 0, {T::SLOPE}},
      // An offset beyond 0.3 m/s; the mean deviation within 0.5.
      {1.0f, 0.4f, 0, {T::OFFSET}},
      // One device step in four missing: 75 % availability.
      {1.0f, 0.0f, 4, {T::AVAILABILITY}},
  };
  for (const auto& c : cases) {
    Build(c.m_fSlope, c.m_fOffset, c.m_iGap);
    ASSERT_TRUE(Calculate());
    const SSpeedRangeResults& range = m_unit.m_4to16MPS;
    ASSERT_FALSE(range.m_afRSDSpeeds.empty());
    EXPECT_TRUE(range.m_Regression.m_bValid);
    EXPECT_NEAR(range.m_Regression.m_fSlope, c.m_fSlope, 1e-4f) << c.m_fSlope;
    EXPECT_NEAR(range.m_Regression.m_fIntercept, c.m_fOffset, 1e-3f) << c.m_fSlope;
    std::map<ERSDTest, bool> expected;
    for (const ERSDTest test : {T::AVAILABILITY, T::SLOPE, T::OFFSET, T::RSQUARED_OVERALL,
                                T::RSQUARED_DOMINANT_SECTORS, T::MEAN_DEVIATION, T::STDDEV_OF_DEVIATION}) {
      expected[test] = std::find(c.m_failing.begin(), c.m_failing.end(), test) == c.m_failing.end();
    }
    EXPECT_EQ(PassesOf4to16(), expected) << c.m_fSlope << " " << c.m_fOffset;
  }
  // The last case: every reference speed of the range is 4 to 16 m/s and
  // each deviation is the device's minus the reference's (both 0 here).
  for (const float r : m_unit.m_4to16MPS.m_afReferenceSpeeds) {
    EXPECT_TRUE(r >= 4.0f && r <= 16.0f) << r;
  }
  EXPECT_NEAR(m_unit.GetAvailability(true), 75.0f, 0.5f);
  EXPECT_EQ(m_unit.m_4to16MPS.m_DeviationStats.m_nCount, m_unit.m_4to16MPS.m_afRSDSpeeds.size());
}

// An hourly dataset first in the workbook, its record a day before the
// others': the device's availability is of the device's own steps, each
// step where the reference is 4 to 16 m/s counted once.
TEST_F(RSDComparison, AvailabilityIsCountedOnTheDevicesOwnGrid) {
  for (const std::uint64_t gap : {0u, 4u}) {
    Build(1.0f, 0.0f, gap);
    auto hourly = std::make_unique<CDataset>(m_pWorkbook.get());
    hourly->m_sDatasetID = "Hourly";
    CDataFrame& frame = *hourly->m_pDataFrame;
    testing::SetGrid(frame, "2020-12-31T00:00:00Z", kMicrosecondsPerHour, 24 * 3);
    testing::AddColumn(frame, "H", 3, 1, 10.0f);
    m_pWorkbook->m_apDatasets.insert(m_pWorkbook->m_apDatasets.begin(), std::move(hourly));
    ASSERT_TRUE(Calculate());
    std::uint64_t inRange = 0;
    std::uint64_t valid = 0;
    for (std::uint64_t i = 0; i < kRSDSteps; ++i) {
      const float r = ReferenceSpeed(i);
      inRange += r >= 4.0f && r < 16.0f ? 1 : 0;
      valid += r >= 4.0f && r < 16.0f && !(gap > 0 && i % gap == 0) ? 1 : 0;
    }
    const CStatsDataColumn& device = m_unit.m_4to16MPS.m_RSDStats;
    EXPECT_EQ(device.m_nPossibleTimeSteps, inRange) << gap;
    EXPECT_EQ(device.m_nCount, valid) << gap;
    EXPECT_FLOAT_EQ(m_unit.GetAvailability(true),
                    100.0f * static_cast<float>(valid) / static_cast<float>(inRange)) << gap;
    EXPECT_EQ(m_unit.m_4to16MPS.m_ReferenceStats.m_nCount, inRange) << gap;
  }
}

TEST_F(RSDComparison, DeviationsAndTheirStatistics) {
  Build(1.0f, 0.2f);
  ASSERT_TRUE(Calculate());
  const SSpeedRangeResults& above2 = m_unit.m_Above2MPS;
  ASSERT_EQ(above2.m_afDeviations.size(), above2.m_afReferenceSpeeds.size());
  for (const float r : above2.m_afReferenceSpeeds) {
    ASSERT_GE(r, 2.0f);
  }
  EXPECT_NEAR(above2.m_DeviationStats.m_fMean, 0.2f, 1e-4f);
  EXPECT_NEAR(above2.m_DeviationStats.m_fSD, 0.0f, 1e-4f);
  EXPECT_NEAR(above2.m_AbsoluteDeviationStats.m_fMean, 0.2f, 1e-4f);
  // Speeds 1.0 .. 1.9 are left out of the range.
  std::size_t below2 = 0;
  for (std::uint64_t i = 0; i < kRSDSteps; ++i) {
    below2 += ReferenceSpeed(i) < 2.0f ? 1 : 0;
  }
  EXPECT_EQ(above2.m_afReferenceSpeeds.size(), kRSDSteps - below2);
  // The rows of the wider range: r², mean and spread of the deviations.
  std::size_t above2Rows = 0;
  for (const SRSDTestJudgement& row : m_unit.Judge()) {
    above2Rows += row.m_b4to16MPS ? 0 : 1;
  }
  EXPECT_EQ(above2Rows, 3u);
}

TEST_F(RSDComparison, ReferenceInAnotherSpeedUnitGivesTheSamePairsInMetresPerSecond) {
  Build(1.005f, 0.05f);
  ASSERT_TRUE(Calculate());
  const std::vector<float> metres = m_unit.m_4to16MPS.m_afReferenceSpeeds;
  Build(1.005f, 0.05f, 0, EUnit::KILOMETRES_PER_HOUR);
  ASSERT_TRUE(Calculate());
  const std::vector<float>& converted = m_unit.m_4to16MPS.m_afReferenceSpeeds;
  ASSERT_EQ(converted.size(), metres.size());
  for (std::size_t i = 0; i < metres.size(); ++i) {
    ASSERT_NEAR(converted[i], metres[i], 1e-4f) << i;
  }
  EXPECT_NEAR(m_unit.m_4to16MPS.m_Regression.m_fSlope, 1.005f, 1e-4f);
}

TEST_F(RSDComparison, NoOverlapFailsEveryTestInsteadOfPassingOnResetValues) {
  Build(1.0f, 0.0f, 0, EUnit::METRES_PER_SECOND, "2022-01-01T00:00:00Z");
  ASSERT_TRUE(Calculate());
  for (const SSpeedRangeResults* range : {&m_unit.m_Above2MPS, &m_unit.m_4to16MPS}) {
    EXPECT_TRUE(range->m_afReferenceSpeeds.empty());
    EXPECT_TRUE(range->m_afRSDSpeeds.empty());
    EXPECT_FALSE(range->m_Regression.m_bValid);
    // An offset of 0 lies within its bounds: only the empty pair list fails it.
    EXPECT_EQ(range->m_Regression.m_fIntercept, 0.0f);
    EXPECT_EQ(range->m_DeviationStats.m_nCount, 0u);
    EXPECT_EQ(range->m_DominantSectors.m_RSquared.m_iCount, 0u);
  }
  const std::vector<SRSDTestJudgement> rows = m_unit.Judge();
  ASSERT_EQ(rows.size(), 10u);
  for (const SRSDTestJudgement& row : rows) {
    EXPECT_FALSE(row.m_bPasses) << static_cast<int>(row.m_eTest) << " " << row.m_b4to16MPS;
  }
}

TEST_F(RSDComparison, ValuesThatAreNoNumbersFailTwoSidedTestsToo) {
  Build(1.0f, 0.0f);
  ASSERT_TRUE(Calculate());
  m_unit.m_4to16MPS.m_DeviationStats.m_fMean = std::numeric_limits<float>::quiet_NaN();
  m_unit.m_4to16MPS.m_Regression.m_fSlope = std::numeric_limits<float>::quiet_NaN();
  m_unit.m_4to16MPS.m_DeviationStats.m_fSD = std::numeric_limits<float>::quiet_NaN();
  const std::map<ERSDTest, bool> passes = PassesOf4to16();
  EXPECT_FALSE(passes.at(ERSDTest::MEAN_DEVIATION));
  EXPECT_FALSE(passes.at(ERSDTest::SLOPE));
  EXPECT_FALSE(passes.at(ERSDTest::STDDEV_OF_DEVIATION));
  EXPECT_TRUE(passes.at(ERSDTest::OFFSET));
}

TEST_F(RSDComparison, AMissingFrameKeepsThePreviousResults) {
  Build(1.0f, 0.0f);
  ASSERT_TRUE(Calculate());
  const std::size_t pairs = m_unit.m_4to16MPS.m_afRSDSpeeds.size();
  m_settings.m_RSDDataset.m_kSpeedColumn = TriKey("Nowhere", "", "L");
  EXPECT_FALSE(Calculate());
  EXPECT_EQ(m_unit.m_4to16MPS.m_afRSDSpeeds.size(), pairs);
  ASSERT_NE(m_unit.m_pSettings, nullptr);
  EXPECT_EQ(m_unit.m_pSettings->m_RSDDataset.m_kSpeedColumn.m_sDatasetID, "Nowhere");
}

}  // namespace
}  // namespace aeolyx_engine_lib
