// The seasonality profile: windows at both ends of the year, leap days,
// value to percentile and back, directions, cancellation, and the records
// of every core against those of one.
#include "engine/analysis/statistics/time/seasonality_profile.h"

#include <gtest/gtest.h>

#include "engine/foundation/dates/time_units.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/statistics/time/day_hour_index.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {


// A step's record is the day-and-hour cell of its centre: the gap filling
// finds the records of millions of steps by the cell finder, which must land
// where the calendar breakdown of the centre does, across leap days, New
// Year, steps off the hour and wall clocks off UTC.
TEST(SeasonalityProfileRecords, TheRecordOfAStepIsTheDayAndHourCellOfItsCentre) {
  const struct {
    const char* reference;
    std::int64_t stepMinutes;
    std::int64_t steps;
  } grids[] = {
      {"2023-12-31T00:00:00+05:30", 10, 2 * 52704},
      {"2024-02-28T00:30:00Z", 60, 9000},
      {"2024-12-31T20:03:00-03:00", 7, 20000},
      {"2019-06-01T12:00:00Z", 1440, 2000},
  };
  for (const auto& g : grids) {
    SCOPED_TRACE(g.reference);
    const CTimeContext grid(testing::T(g.reference), g.stepMinutes * kMicrosecondsPerMinute);
    CDayHourCellFinder cells(grid);
    for (std::int64_t i = 0; i < g.steps; ++i) {
      ASSERT_EQ(static_cast<std::size_t>(cells.CellOf(i)),
                CVizadivaSeasonalityProfile::GetRecordIndex(grid.GetRecordCentreTime(i)))
          << "step " << i;
    }
  }
}

// An hourly year from 1 January 2021 whose value is the day of the year.
class SeasonalityProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataset& dataset = testing::AddDataset(m_workbook, "Mast", nullptr, 0);
    m_pFrame = dataset.m_pDataFrame.get();
    testing::SetGrid(*m_pFrame, "2021-01-01T00:00:00Z", kMicrosecondsPerHour, 8760);
    CDataColumn& column = testing::AddColumn(*m_pFrame, "T", ToCode(EMeasurementType::TMP), 1, 2.0f);
    std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
    for (std::size_t k = 0; k < values.size(); ++k) {
      values[k] = static_cast<float>(k / 24 + 1);
    }
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
};

TEST(SeasonalityProfileRecords, NumberingAndRecordsOfDateTimes) {
  const CVizadivaSeasonalityProfile profile;
  ASSERT_EQ(profile.m_aRecords.size(), 8760u);
  EXPECT_EQ(profile.m_aRecords[0].m_iDayOfYear, 1);
  EXPECT_EQ(profile.m_aRecords[8759].m_iDayOfYear, 365);
  EXPECT_EQ(profile.m_aRecords[8759].m_iHour, 23);
  EXPECT_EQ(profile.m_aRecords[100].m_iUsesWindow, -1);
  const struct {
    const char* at;
    std::size_t record;
  } cases[] = {
      {"2024-02-29T12:30:00Z", 58 * 24 + 12},  // the leap day shares 28 February
      {"2024-02-28T12:30:00Z", 58 * 24 + 12},
      {"2024-03-01T00:00:00Z", 59 * 24},       // day 60
      {"2023-03-01T00:00:00Z", 59 * 24},
      {"2024-12-31T23:59:59Z", 8759},
      {"2023-01-01T00:59:59Z", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CVizadivaSeasonalityProfile::GetRecordIndex(testing::T(c.at)), c.record) << c.at;
  }
}

TEST_F(SeasonalityProfile, WindowsWrapRoundTheYear) {
  CVizadivaSeasonalityProfile profile;
  ASSERT_TRUE(profile.Generate(*m_pFrame, "T", CFilterCriteria(*m_pFrame), false));
  EXPECT_NE(profile.m_sLabel.find("T"), std::string::npos);
  // One value per cell: the window first holds 50 after the eighth day
  // either side, hours 11 to 13 over days D - 8 to D + 8.
  const struct {
    std::size_t record;
    float mean, min, max;
  } cases[] = {
      {0 * 24 + 12, (2892.0f + 45.0f) / 17.0f, 1, 365},     // days 358 to 365 and 1 to 9
      {364 * 24 + 12, (3249.0f + 36.0f) / 17.0f, 1, 365},   // days 357 to 365 and 1 to 8
      {99 * 24 + 12, 100, 92, 108},
  };
  for (const auto& c : cases) {
    const CVizadivaSeasonalityProfile::CFascinatingData& record = profile.m_aRecords[c.record];
    EXPECT_EQ(record.m_iUsesWindow, 1);
    EXPECT_EQ(record.m_Stats.m_nCount, 51u) << c.record;
    EXPECT_NEAR(record.m_Stats.m_fMean, c.mean, 1e-3f) << c.record;
    EXPECT_EQ(record.m_Stats.m_fMin, c.min) << c.record;
    EXPECT_EQ(record.m_Stats.m_fMax, c.max) << c.record;
  }
  // Value to percentile and back at 10 April 12:00 (day 100, values 92 to
  // 108, three of each).
  const SDateTime at = testing::T("2030-04-10T12:10:00Z");
  EXPECT_EQ(profile.GetPercentileOfValue(50.0f, at), profile.GetPercentileOfValue(92.0f, at));
  const CStatsWithDistribution& day100 = profile.m_aRecords[99 * 24 + 12].m_Stats;
  EXPECT_EQ(profile.GetPercentileOfValue(500.0f, at), day100.m_afDistributionPercentages.back());
  for (const float value : {95.0f, 100.0f, 104.5f}) {
    EXPECT_NEAR(profile.GetValueAtPercentile(profile.GetPercentileOfValue(value, at), at), value, 1e-3f) << value;
  }
  EXPECT_EQ(profile.GetValueAtPercentile(100.0f, at), 108.0f);
  EXPECT_EQ(profile.GetValueAtPercentile(0.0f, at), 92.0f);
  EXPECT_EQ(profile.GetValueAtPercentile(50.0f, SDateTime()), MissingValue);
  EXPECT_EQ(profile.GetPercentileOfValue(100.0f, SDateTime()), MissingValue);
}

// The records computed on every core equal those of one thread, bit for
// bit, on values that vary within each window.
TEST_F(SeasonalityProfile, EveryCoreGivesTheOneThreadRecords) {
  std::vector<float>& values = m_pFrame->FindColumnByID("T")->GetValuesForWriting(TestWriteKey());
  for (std::size_t k = 0; k < values.size(); ++k) {
    values[k] = 10.0f + 5.0f * std::sin(0.37f * static_cast<float>(k)) + static_cast<float>(k % 24) * 0.1f;
    if (k % 97 == 0) {
      values[k] = MissingValue;
    }
  }
  CVizadivaSeasonalityProfile parallel;
  ASSERT_TRUE(parallel.Generate(*m_pFrame, "T", CFilterCriteria(*m_pFrame), false));
  CVizadivaSeasonalityProfile serial;
  {
    const utilities::CPiecesStayOnThisThread oneThread;
    ASSERT_TRUE(serial.Generate(*m_pFrame, "T", CFilterCriteria(*m_pFrame), false));
  }
  ASSERT_EQ(parallel.m_aRecords.size(), serial.m_aRecords.size());
  for (std::size_t k = 0; k < serial.m_aRecords.size(); ++k) {
    const CStatsWithDistribution& a = parallel.m_aRecords[k].m_Stats;
    const CStatsWithDistribution& b = serial.m_aRecords[k].m_Stats;
    ASSERT_EQ(parallel.m_aRecords[k].m_iUsesWindow, serial.m_aRecords[k].m_iUsesWindow) << k;
    ASSERT_TRUE(a.m_nCount == b.m_nCount && a.m_fMean == b.m_fMean && a.m_fSD == b.m_fSD &&
                a.m_afDistributionValues == b.m_afDistributionValues &&
                a.m_afDistributionPercentages == b.m_afDistributionPercentages)
        << k;
  }
}

// The gap filling maps every step through the curves' block: it answers
// as the profile does, bit for bit, on the records the block holds (ties
// among the points, values beyond either end, NaN) and on the ones it
// leaves to the profile (points that do not ascend, too many of them),
// and beyond the records.
TEST_F(SeasonalityProfile, TheCurvesBlockMapsAsTheProfileDoes) {
  CVizadivaSeasonalityProfile profile;
  ASSERT_TRUE(profile.Generate(*m_pFrame, "T", CFilterCriteria(*m_pFrame), false));
  CStatsWithDistribution& descending = profile.m_aRecords[100].m_Stats;
  std::reverse(descending.m_afDistributionValues.begin(), descending.m_afDistributionValues.end());
  profile.m_aRecords[100].m_bValuesAscend = false;
  CStatsWithDistribution& many = profile.m_aRecords[200].m_Stats;
  many.m_afDistributionValues.assign(70, 5.0f);
  many.m_afDistributionPercentages.assign(70, 50.0f);
  const CSeasonalityCurves curves(profile);
  const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  const float probes[] = {-1.0f, 0.0f, 1.0f, 45.5f, 50.0f, 99.9f, 100.0f, 200.0f, 366.0f, std::nanf("")};
  for (std::size_t record = 0; record <= profile.m_aRecords.size(); record += record < 210 ? 1 : 97) {
    for (const float x : probes) {
      ASSERT_TRUE(same(curves.GetPercentileOfValueInRecord(x, record), profile.GetPercentileOfValueInRecord(x, record)))
          << record << " " << x;
      ASSERT_TRUE(same(curves.GetValueAtPercentileInRecord(x, record), profile.GetValueAtPercentileInRecord(x, record)))
          << record << " " << x;
    }
  }
  EXPECT_EQ(curves.GetValueAtPercentileInRecord(50.0f, profile.m_aRecords.size()), MissingValue);
}

TEST_F(SeasonalityProfile, FewValuesDirectionsAndCancellation) {
  CDataColumn& few = testing::AddColumn(*m_pFrame, "F", ToCode(EMeasurementType::TMP), 1, 2.0f);
  std::vector<float>& values = few.GetValuesForWriting(TestWriteKey());
  values.assign(8760, MissingValue);
  for (std::size_t k = 0; k < 40; ++k) {
    values[k * 200] = static_cast<float>(k);
  }
  CVizadivaSeasonalityProfile profile;
  ASSERT_TRUE(profile.Generate(m_workbook, TriKey("Mast", "", "F"), CFilterCriteria(*m_pFrame), false));
  for (const std::size_t record : {0u, 4000u, 8759u}) {
    EXPECT_EQ(profile.m_aRecords[record].m_iUsesWindow, 0);
    EXPECT_EQ(profile.m_aRecords[record].m_Stats.m_nCount, 40u);
  }
  EXPECT_FALSE(profile.Generate(m_workbook, TriKey("Mast", "", "none"), CFilterCriteria(*m_pFrame), false));

  // Directions on either side of north (two at 10 to one at 350 in each
  // window) average near north, not near 123 degrees.
  CDataColumn& direction = testing::AddColumn(*m_pFrame, "WD", ToCode(EMeasurementType::WD), 1, 2.0f);
  std::vector<float>& degrees = direction.GetValuesForWriting(TestWriteKey());
  for (std::size_t k = 0; k < degrees.size(); ++k) {
    degrees[k] = k % 2 == 0 ? 350.0f : 10.0f;
  }
  ASSERT_TRUE(profile.Generate(*m_pFrame, "WD", CFilterCriteria(*m_pFrame), true));
  EXPECT_NEAR(std::remainder(profile.m_aRecords[3000].m_Stats.m_fMean, 360.0f), 3.4f, 0.2f);

  // A cancelled run keeps nothing of the earlier one.
  auto quiet = std::make_shared<callbacks::CQuietReceiver>();
  profile.SetCallbackReceiver(quiet);
  quiet->RequestCancel();
  EXPECT_FALSE(profile.Generate(*m_pFrame, "T", CFilterCriteria(*m_pFrame), false));
  EXPECT_EQ(profile.m_aRecords[3000].m_iUsesWindow, -1);
  EXPECT_EQ(profile.m_aRecords[3000].m_Stats.m_nCount, 0u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
