#include "engine/analysis/statistics/turbulence/vizadiva_inflow_angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <utility>

#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/time/year_month.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// One bin's expected figures of a pair, worked out by hand from the
// fixture; angles are atan(mean vertical / mean horizontal) in degrees.
struct SExpected {
  std::size_t m_iBin;
  std::uint64_t m_nCount;
  float m_fMeanHWS;
  float m_fMeanVWS;
  float m_fAngle;
};

void ExpectPair(const CVizadivaInflowAngleBin& bin, std::size_t pair, const SExpected& expected) {
  SCOPED_TRACE(::testing::Message() << "bin " << expected.m_iBin << ", pair " << pair);
  ASSERT_LT(pair, bin.m_anCounts.size());
  EXPECT_EQ(bin.m_anCounts[pair], expected.m_nCount);
  EXPECT_NEAR(bin.m_afFirstMeans[pair], expected.m_fMeanHWS, 1e-4f);
  EXPECT_NEAR(bin.m_afSecondMeans[pair], expected.m_fMeanVWS, 1e-5f);
  EXPECT_NEAR(bin.m_afAngles[pair], expected.m_fAngle, 1e-4f);
}

void ExpectNothing(const CVizadivaInflowAngleBin& bin, std::size_t pair) {
  ExpectPair(bin, pair, {0, 0, MissingValue, MissingValue, MissingValue});
}

// Eight 10-minute steps from midnight at 80 m. Directions north, east,
// east, south, 400 degrees, west, none, east; speeds 2.5 .. 12.7 m/s; the
// vertical speed is missing at the west step. A direction column at 40 m,
// all south and first in the frame, must not be the one the pair uses.
class InflowAngle : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFrame = testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00:00Z", 8).m_pDataFrame.get();
    const std::int32_t direction = ToCode(EMeasurementType::WD);
    AddColumn(*m_pFrame, "WD40", direction, 1, 40.0f).GetValuesForWriting(TestWriteKey()).assign(8, 180.0f);
    AddColumn(*m_pFrame, "WD80", direction, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = {
        0.0f, 90.0f, 90.0f, 180.0f, 400.0f, 270.0f, MissingValue, 90.0f};
    m_pSpeed = &AddColumn(*m_pFrame, "WS", ToCode(EMeasurementType::HWS), 1, 80.0f);
    m_pSpeed->GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
    m_pSpeed->GetValuesForWriting(TestWriteKey()) = {2.5f, 4.5f, 6.5f, 8.5f, 12.7f, 3.5f, 7.5f, 9.5f};
    CDataColumn& vertical = AddColumn(*m_pFrame, "VS", ToCode(EMeasurementType::VWS), 1, 80.0f);
    vertical.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
    vertical.GetValuesForWriting(TestWriteKey()) = {0.2f, -0.4f, 0.1f, 0.0f, 0.5f, MissingValue, 0.3f, -0.2f};

    m_pSettings = std::make_unique<CVizadivaSettingsInflowAngle>(*m_pFrame);
    m_pSettings->m_iSectors = 4;
    m_pSettings->m_aSensorPairs.resize(2);
    m_pSettings->m_aSensorPairs[0].SetColumns(*m_pFrame, "VS", "WS");
    m_pSettings->m_aSensorPairs[1].SetColumns(*m_pFrame, "VS", "Deleted");
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CDataColumn* m_pSpeed = nullptr;
  std::unique_ptr<CVizadivaSettingsInflowAngle> m_pSettings;
};

TEST_F(InflowAngle, BySectorOnTheDirectionAtThePairsHeight) {
  // A sector criterion of the caller's filter is replaced by each bin's.
  CFilterCriterionDirectionSector north;
  north.m_nSectors = 4;
  north.m_kDirectionColumn = m_pFrame->FindColumnByID("WD80")->GetTriKey();
  m_pSettings->m_FilterCriteria.m_sectorCriteria.m_aSectors.push_back(north);

  CVizadivaInflowAngleBySector unit;
  ASSERT_TRUE(unit.Generate(*m_pFrame, *m_pSettings, "All data"));
  ASSERT_EQ(unit.m_aBins.size(), 4u);
  const SExpected table[] = {
      {0, 1, 2.5f, 0.2f, 4.573921f},
      {1, 3, 20.5f / 3.0f, -0.5f / 3.0f, -1.397181f},
      {2, 1, 8.5f, 0.0f, 0.0f},  // level flow is a real 0
      {3, 0, MissingValue, MissingValue, MissingValue},  // its one step has no vertical value
  };
  for (const SExpected& expected : table) {
    ExpectPair(unit.m_aBins[expected.m_iBin], 0, expected);
    ExpectNothing(unit.m_aBins[expected.m_iBin], 1);  // its horizontal column is gone
  }
  const float centres[] = {0.0f, 90.0f, 180.0f, 270.0f};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(unit.m_aBins[i].m_fCentre, centres[i]);
  }
  EXPECT_EQ(unit.m_aBins[0].m_fStart, 315.0f);
  EXPECT_EQ(unit.m_aBins[0].m_fEnd, 45.0f);
  EXPECT_EQ(unit.m_aBins[3].m_fStart, 225.0f);
  EXPECT_EQ(unit.GetTimeStepCounts(0), (std::vector<float>{1.0f, 3.0f, 1.0f, 0.0f}));
  EXPECT_EQ(unit.GetTimeStepCounts(1), std::vector<float>(4, 0.0f));
  EXPECT_EQ(unit.GetTimeStepCounts(2), std::vector<float>(4, 0.0f));
  EXPECT_TRUE(unit.m_pSettings->m_FilterCriteria.m_sectorCriteria.m_aSectors.empty());
  EXPECT_EQ(unit.m_sFilterDescription, "All data");
  EXPECT_EQ(unit.m_iSpeedUnits, 1);

  // Without a direction column the pair has no sector figures.
  m_pFrame->FindColumnByID("WD40")->GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::HIDDEN;
  m_pFrame->FindColumnByID("WD80")->GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::HIDDEN;
  ASSERT_TRUE(unit.Generate(*m_pFrame, *m_pSettings, ""));
  ASSERT_EQ(unit.m_aBins.size(), 4u);
  for (const CVizadivaInflowAngleBySectorBin& bin : unit.m_aBins) {
    ExpectNothing(bin, 0);
  }
}

// A bin where the horizontal column has values and the vertical one none:
// the vertical mean and the angle are missing, not 0 (which is level flow).
TEST_F(InflowAngle, NoVerticalValueLeavesTheAngleMissing) {
  m_pSettings->m_FilterCriteria.m_iDataRequirement = CFilterCriteria::NO_REQUIREMENT;
  CVizadivaInflowAngleBySector unit;
  ASSERT_TRUE(unit.Generate(*m_pFrame, *m_pSettings, ""));
  ExpectPair(unit.m_aBins[3], 0, {3, 1, 3.5f, MissingValue, MissingValue});
  ExpectPair(unit.m_aBins[2], 0, {2, 1, 8.5f, 0.0f, 0.0f});
}

// The highest speed, 12.7 m/s, gives 13 bins of 1 m/s. A column in other
// units is split at the edges converted into them and keeps its means in
// them; the angle compares the means in one unit.
TEST_F(InflowAngle, BySpeedBinsInMetresPerSecondWhateverTheUnits) {
  struct SUnitsCase {
    EUnit m_eUnits;
    float m_fPerMetrePerSecond;
  };
  const SUnitsCase cases[] = {{EUnit::METRES_PER_SECOND, 1.0f}, {EUnit::KILOMETRES_PER_HOUR, 3.6f},
                              {EUnit::KNOTS, 3600.0f / 1852.0f}};
  const std::vector<float> speeds = m_pSpeed->GetValues();
  for (const SUnitsCase& units : cases) {
    SCOPED_TRACE(static_cast<int>(units.m_eUnits));
    m_pSpeed->GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(units.m_eUnits);
    std::vector<float>& values = m_pSpeed->GetValuesForWriting(TestWriteKey());
    for (std::size_t k = 0; k < speeds.size(); ++k) {
      values[k] = speeds[k] * units.m_fPerMetrePerSecond;
    }
    m_pSpeed->ClearCache(1);  // as a changer would

    CVizadivaInflowAngleBySpeed unit;
    ASSERT_TRUE(unit.Generate(*m_pFrame, *m_pSettings, ""));
    ASSERT_EQ(unit.m_aBins.size(), 13u);
    EXPECT_EQ(unit.m_aBins.back().m_fLower, 12.0f);
    EXPECT_EQ(unit.m_aBins.back().m_fUpper, 13.0f);
    EXPECT_EQ(unit.m_aBins.back().m_fCentre, 12.5f);
    EXPECT_EQ(unit.GetTimeStepCounts(0),
              (std::vector<float>{0, 0, 1, 0, 1, 0, 1, 1, 1, 1, 0, 0, 1}));  // 3.5 m/s has no vertical value
    const float per = units.m_fPerMetrePerSecond;
    ExpectPair(unit.m_aBins[2], 0, {2, 1, 2.5f * per, 0.2f, 4.573921f});
    ExpectPair(unit.m_aBins[12], 0, {12, 1, 12.7f * per, 0.5f, 2.254575f});
    ExpectNothing(unit.m_aBins[3], 0);
  }
}

TEST_F(InflowAngle, ByHourOfDay) {
  CVizadivaInflowAngleByHour unit;
  ASSERT_TRUE(unit.Generate(*m_pFrame, *m_pSettings, ""));
  // Hour 0 leaves out the step without a vertical value.
  ExpectPair(unit.m_aBins[0], 0, {0, 5, 34.7f / 5.0f, 0.08f, 0.660441f});
  ExpectPair(unit.m_aBins[1], 0, {1, 2, 8.5f, 0.05f, 0.337030f});
  for (std::size_t hour = 2; hour < 24; ++hour) {
    ExpectNothing(unit.m_aBins[hour], 0);
  }
  ExpectNothing(unit.m_aBins[0], 1);
}

// Daily steps from 30 January 2020 to 1 March, with values on 30 and 31
// January, 1, 2 and 29 February and 1 March.
TEST(InflowAngleByMonth, EachMonthWithinTheChosenYear) {
  CWorkbook workbook;
  CDataFrame& frame = *testing::AddDataset(workbook, "Mast", nullptr, 0).m_pDataFrame;
  testing::SetGrid(frame, "2020-01-30T00:00:00Z", kMicrosecondsPerDay, 32);
  const std::size_t days[] = {0, 1, 2, 3, 30, 31};
  const float horizontal[] = {4.0f, 6.0f, 4.0f, 6.0f, 8.0f, 10.0f};
  const float vertical[] = {-0.4f, -0.6f, 0.2f, 0.4f, 0.3f, 1.0f};
  std::vector<float>& hws =
      AddColumn(frame, "WS", ToCode(EMeasurementType::HWS), 1, 60.0f).GetValuesForWriting(TestWriteKey());
  std::vector<float>& vws =
      AddColumn(frame, "VS", ToCode(EMeasurementType::VWS), 1, 60.0f).GetValuesForWriting(TestWriteKey());
  hws.assign(32, MissingValue);
  vws.assign(32, MissingValue);
  for (std::size_t k = 0; k < std::size(days); ++k) {
    hws[days[k]] = horizontal[k];
    vws[days[k]] = vertical[k];
  }
  CVizadivaSettingsInflowAngle settings(frame);
  settings.m_aSensorPairs.resize(1);
  settings.m_aSensorPairs[0].SetColumns(frame, "VS", "WS");
  // A filter of one year and month: each bin keeps the year.
  settings.m_FilterCriteria.GetTimeCriterionForChange().SetYear(2020);
  settings.m_FilterCriteria.GetTimeCriterionForChange().SetMonth(2);

  CVizadivaInflowAngleByMonth unit;
  ASSERT_TRUE(unit.Generate(frame, settings, ""));
  ExpectPair(unit.m_aBins[0], 0, {0, 2, 5.0f, -0.5f, -5.710593f});
  ExpectPair(unit.m_aBins[1], 0, {1, 3, 6.0f, 0.3f, 2.862405f});
  ExpectPair(unit.m_aBins[2], 0, {2, 1, 10.0f, 1.0f, 5.710593f});
  for (std::size_t month = 3; month < 12; ++month) {
    ExpectNothing(unit.m_aBins[month], 0);
  }
  EXPECT_EQ(unit.m_pSettings->m_FilterCriteria.GetTimeCriterion().m_yearMonths.m_aMonths,
            std::vector<CYearMonth>{CYearMonth(2020, -1)});

  settings.m_FilterCriteria.GetTimeCriterionForChange().SetYear(2021);
  ASSERT_TRUE(unit.Generate(frame, settings, ""));
  for (const CVizadivaInflowAngleBin& bin : unit.m_aBins) {
    ExpectNothing(bin, 0);
  }
}

// A failed run keeps the new settings and text and leaves no figures.
TEST_F(InflowAngle, FailedRunsLeaveNoBins) {
  CVizadivaInflowAngleBySector bySector;
  CVizadivaInflowAngleBySpeed bySpeed;
  CVizadivaInflowAngleByMonth byMonth;
  CVizadivaInflowAngleByHour byHour;
  ASSERT_TRUE(bySector.Generate(*m_pFrame, *m_pSettings, ""));
  ASSERT_TRUE(bySpeed.Generate(*m_pFrame, *m_pSettings, ""));
  ASSERT_TRUE(byMonth.Generate(*m_pFrame, *m_pSettings, ""));
  ASSERT_TRUE(byHour.Generate(*m_pFrame, *m_pSettings, ""));

  CVizadivaSettingsInflowAngle noPairs(*m_pSettings);
  noPairs.m_aSensorPairs.clear();
  EXPECT_FALSE(bySector.Generate(*m_pFrame, noPairs, "no pairs"));
  EXPECT_FALSE(bySpeed.Generate(*m_pFrame, noPairs, "no pairs"));
  EXPECT_FALSE(byMonth.Generate(*m_pFrame, noPairs, "no pairs"));
  EXPECT_FALSE(byHour.Generate(*m_pFrame, noPairs, "no pairs"));
  EXPECT_TRUE(bySector.m_aBins.empty());
  EXPECT_TRUE(bySpeed.m_aBins.empty());
  for (const CVizadivaInflowAngleBin& bin : byMonth.m_aBins) {
    EXPECT_TRUE(bin.m_anCounts.empty() && bin.m_afAngles.empty());
  }
  for (const CVizadivaInflowAngleBin& bin : byHour.m_aBins) {
    EXPECT_TRUE(bin.m_anCounts.empty() && bin.m_afFirstMeans.empty() && bin.m_afSecondMeans.empty());
  }
  ASSERT_NE(byHour.m_pSettings, nullptr);
  EXPECT_TRUE(byHour.m_pSettings->m_aSensorPairs.empty());
  EXPECT_EQ(byHour.m_sFilterDescription, "no pairs");

  // A filter on an hourly grid, until the frame is resampled onto it: every
  // bin would come out empty.
  CVizadivaSettingsInflowAngle hourly(*m_pSettings);
  ASSERT_TRUE(hourly.m_FilterCriteria.SetTimeContext(
      CTimeContext(testing::T("2020-01-01T00:00:00Z"), kMicrosecondsPerHour)));
  EXPECT_FALSE(bySector.Generate(*m_pFrame, hourly, ""));
  EXPECT_FALSE(bySpeed.Generate(*m_pFrame, hourly, ""));
  EXPECT_FALSE(byMonth.Generate(*m_pFrame, hourly, ""));
  EXPECT_FALSE(byHour.Generate(*m_pFrame, hourly, ""));

  m_pSettings->m_iSectors = 3;
  EXPECT_FALSE(bySector.Generate(*m_pFrame, *m_pSettings, ""));
  EXPECT_TRUE(bySector.m_aBins.empty());

  // An overflow mark as the highest speed cannot be binned.
  m_pSpeed->GetValuesForWriting(TestWriteKey())[4] = 3e38f;
  m_pSpeed->ClearCache(1);
  EXPECT_FALSE(bySpeed.Generate(*m_pFrame, *m_pSettings, ""));
  EXPECT_TRUE(bySpeed.m_aBins.empty());

  // No horizontal speed under the filter: no highest speed, no bins.
  m_pSettings->m_FilterCriteria.AddDataCriterionAtLeast(m_pSpeed->GetTriKey(), 100.0f);
  EXPECT_FALSE(bySpeed.Generate(*m_pFrame, *m_pSettings, ""));
  EXPECT_TRUE(bySpeed.m_aBins.empty());
}

TEST(InflowAngleLabels, HeightWithThreeSignificantDigits) {
  CWorkbook workbook;
  CDataFrame& frame = *testing::AddDataset(workbook, "Mast", "2020-01-01T00:00:00Z", 1).m_pDataFrame;
  const std::pair<float, const char*> cases[] = {
      {80.0f, "80.0m"}, {100.0f, "100m"}, {5.5f, "5.50m"}, {1234.0f, "1,234m"}, {0.5f, "0.500m"}, {0.0f, "0.00m"}};
  CVizadivaInflowAngleByHour unit;
  CVizadivaSettingsInflowAngle settings(frame);
  for (const auto& [height, label] : cases) {
    settings.m_aSensorPairs.emplace_back().m_fHeightInMetres = height;
  }
  unit.SetSettings(settings, "");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(unit.GetSensorPairHeightLabel(i), cases[i].second);
  }
  EXPECT_EQ(unit.GetSensorPairHeightLabel(std::size(cases)), "");
}

}  // namespace
}  // namespace aeolyx_engine_lib
