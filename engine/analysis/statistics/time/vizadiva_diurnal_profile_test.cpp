/*
 * Checks the diurnal profile on series whose value gives away the hour it belongs to, so a wrong
 * hour or a wrong source frame shows up in the means. Most cases enter through CalculateForColumn
 * and so run the whole path from key to frame to hours; others call a single stage to test its own
 * conditions. Where a frame must be resampled, the tests add that frame to the dataset by hand,
 * with values unlike those of the source column.
 */
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/analysis/statistics/base/resampled_frame_test_helpers.h"
#include "engine/analysis/statistics/time/diurnal_profile_test_helpers.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::AddColumn;
using aeolyx_engine_lib::testing::AddDataset;
using aeolyx_engine_lib::testing::AddResampledFrame;
using aeolyx_engine_lib::testing::Counts;
using aeolyx_engine_lib::testing::HourOfDay;
using aeolyx_engine_lib::testing::kTenMinutes;
using aeolyx_engine_lib::testing::SetGrid;
using aeolyx_engine_lib::testing_support::T;

// A day has 24 * 6 = 144 ten-minute steps, so two days have 288.
constexpr std::uint64_t kTwoDays = 2 * 144;

// A wind-speed column whose value at step i is value(i).
CDataColumn& AddSpeeds(CDataFrame& frame, const std::string& id, const std::function<float(std::size_t)>& value) {
  // The 3 and the 1 are the type and subtype codes that the profile is later expected to report.
  CDataColumn& column = AddColumn(frame, id, 3, 1);
  std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
  // The length comes from the column itself, so the frame's grid must be set before this helper is
  // called.
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = value(i);
  }
  return column;
}

// Ten-minute speeds equal to their hour of the day, over two days.
class DiurnalProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFrame = AddDataset(m_workbook, "Mast", "2020-01-31T00:00", kTwoDays).m_pDataFrame.get();
    // Six steps make an hour: step 143 gives 143 / 6 = 23, and step 144, the next midnight, gives
    // 24 % 24 = 0.
    m_pColumn = &AddSpeeds(*m_pFrame, "WS", [](std::size_t i) { return static_cast<float>(i / 6 % 24); });
    // The conversion test needs a known unit to start from.
    m_pColumn->GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
  }
  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CDataColumn* m_pColumn = nullptr;
};

TEST_F(DiurnalProfile, HourAlignedColumnByHourWithItsFacts) {
  // The automatic colour is switched off so that the custom one is the colour displayed.
  m_pColumn->SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, false);
  m_pColumn->SetCustomColor(0x123456);
  auto log = std::make_shared<aeolyx_engine_lib::testing::CStatusReceiver>();
  CVizadivaDiurnalProfile profile;
  profile.SetCallbackReceiver(log);
  // The owner's text must survive a calculation and be cleared only by Reset.
  profile.m_sText = "owner's";
  ASSERT_TRUE(profile.CalculateForColumn(m_pColumn, CFilterCriteria(*m_pFrame)));
  // Hour 0 holds 00:00 to 00:50 of both days, hour 23 23:00 to 23:50.
  EXPECT_EQ(profile.GetHourlyMeans(), HourOfDay());
  EXPECT_EQ(Counts(profile), std::vector<std::uint64_t>(24, 12));
  // The hours have equal counts, so the weighted mean is the plain one: (0 + 1 + ... + 23) / 24 =
  // 276 / 24 = 11.5.
  EXPECT_FLOAT_EQ(profile.GetCountWeightedMean(), 11.5f);
  EXPECT_FALSE(profile.IsDirty());
  EXPECT_EQ(profile.m_sText, "owner's");
  EXPECT_EQ(profile.m_sLabel, m_pColumn->GetLabel(true));
  EXPECT_EQ(profile.m_nColor, 0x123456);
  EXPECT_EQ(profile.m_eMeasurementType, 3);
  EXPECT_EQ(profile.m_eStatisticSubtype, 1);
  EXPECT_EQ(profile.m_iUnits, ToCode(EUnit::METRES_PER_SECOND));
  // Calculate reports first, with the frame's name in the label, and CalculateHours second,
  // without it. The two texts in this order show that the call passed through both.
  const std::vector<std::string> texts{"Analyzing diurnal profile: '" + m_pColumn->GetLabel(true) + "'",
                                       "Analyzing diurnal profile: '" + m_pColumn->GetLabel(false) + "'"};
  EXPECT_EQ(log->m_asTexts, texts);

  profile.ConvertUnits(ToCode(EUnit::KILOMETRES_PER_HOUR));
  EXPECT_EQ(profile.m_iUnits, ToCode(EUnit::KILOMETRES_PER_HOUR));
  // 10 m/s times 3.6 is 36 km/h.
  EXPECT_NEAR(profile.m_aHours[10].m_fMean, 36.0f, 1e-3f);

  profile.Reset();
  EXPECT_TRUE(profile.m_sText.empty());
  EXPECT_TRUE(profile.m_sLabel.empty());
  EXPECT_EQ(profile.m_nColor, 0);
}

// The second day is raised by 100, so a single value of it in any hour would shift that hour's
// mean.
TEST_F(DiurnalProfile, FilterSelectionIsIntersectedWithEachHour) {
  // January 31st has the hour's value, February 1st that plus 100.
  std::vector<float>& values = m_pColumn->GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 144; i < values.size(); ++i) {
    values[i] += 100.0f;
  }
  CFilterCriteria january(*m_pFrame);
  // The end is exclusive: the step at midnight on 1 February is left out, and each hour keeps the
  // 6 steps of one day.
  january.GetTimeCriterionForChange().RestrictToDateRange(CDateRange(T("2020-01-31T00:00"), T("2020-02-01T00:00")));
  CVizadivaDiurnalProfile profile;
  ASSERT_TRUE(profile.CalculateByKey(m_workbook, m_pColumn->GetTriKey(), january));
  EXPECT_EQ(profile.GetHourlyMeans(), HourOfDay());
  EXPECT_EQ(Counts(profile), std::vector<std::uint64_t>(24, 6));
}

TEST_F(DiurnalProfile, HoursOnTheWallClockOfTheFirstDataset) {
  // The same instants recorded at UTC+01:00: the steps stamped 01:00 local
  // time are hour 0 of the workbook's first dataset (UTC).
  CDataFrame& local = *AddDataset(m_workbook, "Lidar", nullptr, 0).m_pDataFrame;
  SetGrid(local, "2020-01-31T01:00+01:00", kTenMinutes, kTwoDays);
  // Step 0 is stamped 01:00 local time and has the value 1, but it counts as hour 0 in the
  // profile.
  CDataColumn& column = AddSpeeds(local, "WS", [](std::size_t i) { return static_cast<float>((i / 6 + 1) % 24); });
  CVizadivaDiurnalProfile profile;
  ASSERT_TRUE(profile.CalculateForColumn(&column, CFilterCriteria(local)));
  // Each hour therefore holds its own number plus 1, except hour 23, whose local time is already
  // midnight and whose value has wrapped to 0.
  std::vector<float> expected = HourOfDay(1.0f);
  expected[23] = 0.0f;
  EXPECT_EQ(profile.GetHourlyMeans(), expected);
}

TEST_F(DiurnalProfile, ShiftedGridTakesTheFrameResampledToWholeHours) {
  CDataset& dataset = AddDataset(m_workbook, "Shifted", "2020-01-01T00:05", kTwoDays);
  CDataColumn& shifted = AddSpeeds(*dataset.m_pDataFrame, "WS", [](std::size_t) { return 1.0f; });
  CVizadivaDiurnalProfile profile;
  // A marker value: it must still be there after the failed call, which shows that the hours were
  // not touched.
  profile.m_aHours[0].m_nCount = 7;
  // Until resampled, there is no grid to compute on, and nothing changes.
  EXPECT_FALSE(profile.CalculateForColumn(&shifted, CFilterCriteria(*dataset.m_pDataFrame)));
  EXPECT_EQ(profile.m_aHours[0].m_nCount, 7u);
  EXPECT_TRUE(profile.IsDirty());

  CDataFrame& resampled = AddResampledFrame(dataset, "2020-01-01T00:00", kTenMinutes, kTwoDays);
  // The source column is 1 throughout, so means from 0 to 23 can only come from this frame.
  AddSpeeds(resampled, "WS", [](std::size_t i) { return static_cast<float>(i / 6 % 24); });
  // The step at 00:00 holds the data from 00:05: the dataset's whole period
  // includes it.
  ASSERT_TRUE(profile.CalculateForColumn(&shifted, CFilterCriteria(*dataset.m_pDataFrame)));
  EXPECT_EQ(profile.GetHourlyMeans(), HourOfDay());
  EXPECT_EQ(Counts(profile), std::vector<std::uint64_t>(24, 12));
  // The label must be that of the resampled column, since that is the one read.
  EXPECT_EQ(profile.m_sLabel, resampled.FindColumnByID("WS")->GetLabel(true));
}

TEST_F(DiurnalProfile, DailyColumnTakesTheHourlyResampledFrame) {
  CDataset& dataset = AddDataset(m_workbook, "Daily", nullptr, 0);
  SetGrid(*dataset.m_pDataFrame, "2020-01-01T00:00", kMicrosecondsPerDay, 2);
  // Two daily steps hold no information on hours; their constant 1 only serves to tell this column
  // from the hourly one.
  CDataColumn& daily = AddSpeeds(*dataset.m_pDataFrame, "WS", [](std::size_t) { return 1.0f; });
  CVizadivaDiurnalProfile profile;
  // The hours themselves never work on a grid coarser than hourly.
  EXPECT_FALSE(profile.CalculateHours(&daily, CFilterCriteria(*dataset.m_pDataFrame)));
  // 48 hourly steps cover two days, which gives each hour a count of 2.
  CDataFrame& hourly = AddResampledFrame(dataset, "2020-01-01T00:00", kMicrosecondsPerHour, 48);
  AddSpeeds(hourly, "WS", [](std::size_t i) { return static_cast<float>(i % 24); });
  ASSERT_TRUE(profile.CalculateForColumn(&daily, CFilterCriteria(*dataset.m_pDataFrame)));
  EXPECT_EQ(profile.GetHourlyMeans(), HourOfDay());
  EXPECT_EQ(Counts(profile), std::vector<std::uint64_t>(24, 2));
}

TEST_F(DiurnalProfile, MissingInputsAndCancellation) {
  CVizadivaDiurnalProfile profile;
  const CFilterCriteria filter(*m_pFrame);
  EXPECT_FALSE(profile.CalculateForColumn(nullptr, filter));
  EXPECT_FALSE(profile.CalculateHours(nullptr, filter));
  EXPECT_FALSE(profile.Calculate(*m_pFrame, "unknown", filter));
  EXPECT_FALSE(profile.CalculateByKey(m_workbook, TriKey("Nowhere", "", "WS"), filter));
  EXPECT_FALSE(profile.CalculateByKey(m_workbook, TriKey("Mast", "no such revision", "WS"), filter));

  // A loose frame is computed only on an hour-aligned grid.
  CDataFrame loose;
  SetGrid(loose, "2020-01-01T00:05", kTenMinutes, 12);
  CDataColumn& looseColumn = AddColumn(loose, "WS", 3, 1);
  EXPECT_FALSE(profile.CalculateForColumn(&looseColumn, CFilterCriteria(loose)));
  // Only the start moves, from 00:05 to 00:00; the number of steps stays at 12, the number the
  // column was made for.
  SetGrid(loose, "2020-01-01T00:00", kTenMinutes, 12);
  ASSERT_TRUE(profile.CalculateForColumn(&looseColumn, CFilterCriteria(loose)));
  // Twelve steps cover 00:00 to 01:50, so hour 1 holds the last six.
  EXPECT_EQ(profile.m_aHours[1].m_nCount, 6u);

  // Cancelled before the start: nothing is done; during the hours: every
  // hour is computed, but the unit stays dirty.
  auto log = std::make_shared<aeolyx_engine_lib::testing::CStatusReceiver>();
  CVizadivaDiurnalProfile cancelled;
  cancelled.SetCallbackReceiver(log);
  // The receiver is already attached, so an empty log shows that the cancelled call stopped before
  // its first status report.
  cancelled.RequestCancel();
  EXPECT_FALSE(cancelled.Calculate(*m_pFrame, "WS", filter));
  EXPECT_TRUE(log->m_asTexts.empty());
  // CalculateHours does not test for a cancel request before it starts. It stores its results and
  // returns true, and only the dirty flag tells that a cancel was requested.
  ASSERT_TRUE(cancelled.CalculateHours(m_pColumn, filter));
  EXPECT_EQ(cancelled.GetHourlyMeans(), HourOfDay());
  EXPECT_TRUE(cancelled.IsDirty());
}

// The two results mark absence differently: an hour's mean has a special missing value, while the
// weighted mean over no values is 0.
TEST(DiurnalProfileEmpty, MeansAreMissingAndTheWeightedMeanZero) {
  const CVizadivaDiurnalProfile profile;
  EXPECT_TRUE(profile.IsDirty());
  EXPECT_EQ(profile.GetHourlyMeans(), std::vector<float>(24, CVizadivaDiurnalProfile::kNoMean));
  EXPECT_EQ(profile.GetCountWeightedMean(), 0.0f);
}

}  // namespace
