/*
 * Runs the diurnal profile caboodle on small in-memory workbooks whose speed values equal their
 * hour of the day, so that a wrong hour, offset or column shows up directly in the 24 hourly
 * means. The number of steps behind each hour tells which frame was read and which steps were
 * shared. A logging receiver tells the two paths apart: the parallel one and the concurrent one
 * end differently named progress tasks, and the concurrent one alone sends a flagged status per
 * column. The later tests cover the choice of the common grid, resampled frames, cancelling and a
 * throwing receiver.
 */
#include "engine/analysis/statistics/time/diurnal_profile_caboodle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

#include "engine/analysis/statistics/base/failing_progress_receiver_test_helpers.h"
#include "engine/analysis/statistics/base/resampled_frame_test_helpers.h"
#include "engine/analysis/statistics/time/diurnal_profile_test_helpers.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"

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

// 144 ten-minute steps make a day, so each hour of the day gets 6 steps a day and 12 in all; the
// expected counts of 12 below rest on this.
constexpr std::uint64_t kTwoDaysOfSteps = 2 * 144;
const std::string kCreating = "Creating diurnal profiles...";

// Keeps the status texts shown with the flag set and the names of the
// progress tasks that ended.
class CRunLog final : public callbacks::ICallbackReceiver {
 public:
  // The caboodle sends its opening status with the flag clear and its per-column statuses with it
  // set, so the two lists can be checked separately.
  void SetStatusText(const std::string& text, bool flag) override {
    (flag ? m_asFlagged : m_asPlain).push_back(text);
  }
  // Gives the thread that constructed the log, here the test's own, even when a worker thread
  // asks.
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  void OnTaskFinished(const callbacks::CProgressTask& task) override { m_asTasks.push_back(task.GetTaskName()); }

  std::vector<std::string> m_asPlain;
  std::vector<std::string> m_asFlagged;
  std::vector<std::string> m_asTasks;

 private:
  std::thread::id m_owner = std::this_thread::get_id();
};

// A column of the type whose value at step i is value(i).
CDataColumn& AddValues(CDataFrame& frame, const std::string& id, EMeasurementType type,
                       const std::function<float(std::size_t)>& value,
                       EMeasurementSubtype subtype = EMeasurementSubtype::MEAN) {
  // The column comes with one value per step of the frame, so a frame must have its grid before
  // values are added.
  CDataColumn& column = AddColumn(frame, id, ToCode(type), ToCode(subtype));
  std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = value(i);
  }
  return column;
}

// Ten-minute values equal to their hour of the day plus the offset.
CDataColumn& AddSpeeds(CDataFrame& frame, const std::string& id, float offset = 0.0f) {
  // The hour comes from the step index, not from a time stamp: steps 30 to 35 give 5 and step 144
  // gives 0 again. It is the true hour only on a ten-minute frame that starts within the midnight
  // hour.
  return AddValues(frame, id, EMeasurementType::HWS,
                   [offset](std::size_t i) { return static_cast<float>(i / 6 % 24) + offset; });
}

// The entries' keys in entry order, so that one comparison checks which columns were taken and
// their order.
std::vector<TriKey> Keys(const CVizadivaDiurnalProfileCaboodle& caboodle) {
  std::vector<TriKey> keys;
  for (const SDiurnalProfileEntry& entry : caboodle.GetEntries()) {
    keys.push_back(entry.m_kColumn);
  }
  return keys;
}

// The colour sits in the metadata of the dataset's own frame; profiles take it when the keys come
// from several datasets.
void SetDatasetColor(CDataset& dataset, std::uint32_t color) {
  dataset.m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_crColor = color;
}

// Two days of ten-minute data from midnight in the dataset "Mast".
class DiurnalProfileCaboodle : public ::testing::Test {
 protected:
  void SetUp() override {
    // The workbook's dataset owns the frame; this pointer only borrows it for the length of a
    // test.
    m_pMast = AddDataset(m_workbook, "Mast", "2020-01-01T00:00", kTwoDaysOfSteps).m_pDataFrame.get();
  }

  CWorkbook m_workbook;
  CDataFrame* m_pMast = nullptr;
  std::shared_ptr<CRunLog> m_pLog = std::make_shared<CRunLog>();
};

TEST_F(DiurnalProfileCaboodle, OneDatasetGivesItsMeanSpeedsInParallelInTheirOwnColours) {
  CDataColumn& first = AddSpeeds(*m_pMast, "WS1");
  CDataColumn& second = AddSpeeds(*m_pMast, "WS2", 10.0f);
  // This column and the direction below must be left out: one has the right type but not the mean
  // subtype, the other is no wind speed. They stand before WS3 so that skipping them must not end
  // the search.
  AddValues(*m_pMast, "WS1 SD", EMeasurementType::HWS, [](std::size_t) { return 1.0f; }, EMeasurementSubtype::SD);
  AddValues(*m_pMast, "WD", EMeasurementType::WD, [](std::size_t) { return 90.0f; });
  CDataColumn& third = AddSpeeds(*m_pMast, "WS3", 20.0f);
  // The custom colour counts only once the automatic one is switched off; the other two columns
  // keep their automatic colours.
  second.SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, false);
  second.SetCustomColor(0x123456);

  CVizadivaDiurnalProfileCaboodle caboodle;
  caboodle.SetCallbackReceiver(m_pLog);
  const CFilterCriteria filter(m_workbook);
  ASSERT_TRUE(caboodle.GenerateVizadivas(m_workbook, filter));

  const std::vector<TriKey> expected{first.GetTriKey(), second.GetTriKey(), third.GetTriKey()};
  ASSERT_EQ(Keys(caboodle), expected);
  const std::vector<std::int32_t> colors{static_cast<std::int32_t>(first.GetAutomaticColor()), 0x123456,
                                         static_cast<std::int32_t>(third.GetAutomaticColor())};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const SDiurnalProfileEntry& entry = caboodle.GetEntries()[i];
    // The offsets 0, 10 and 20 follow the entry index, so a profile stored in the wrong entry by a
    // worker would differ by at least 10.
    EXPECT_EQ(entry.m_Vizadiva.GetHourlyMeans(), HourOfDay(10.0f * static_cast<float>(i))) << i;
    EXPECT_EQ(Counts(entry.m_Vizadiva), std::vector<std::uint64_t>(24, 12)) << i;
    EXPECT_EQ(entry.m_iColor, colors[i]) << i;
    EXPECT_EQ(entry.m_Vizadiva.m_nColor, colors[i]) << i;
    // Compares addresses: the lookup hands out the profile inside the entry, not a copy.
    EXPECT_EQ(caboodle.GetDiurnalProfile(expected[i]), &entry.m_Vizadiva) << i;
  }
  // The direction column exists in the workbook but was not profiled, so the lookup finds no
  // entry.
  EXPECT_EQ(caboodle.GetDiurnalProfile(TriKey("Mast", "", "WD")), nullptr);
  // The mast starts at midnight in ten-minute steps, so its own grid is kept.
  EXPECT_TRUE(date_time_functions::AreTimeContextsIdentical(caboodle.GetTimeContext(), *m_pMast));
  EXPECT_EQ(caboodle.GetFilterDescription(), DescribeFilterCriteriaForWorkbook(filter, m_workbook, false));
  EXPECT_EQ(m_pLog->m_asPlain, std::vector<std::string>{kCreating});
  EXPECT_TRUE(m_pLog->m_asFlagged.empty());
  // This task name belongs to the parallel path, which the filter's default concurrency mode leads
  // to.
  EXPECT_EQ(m_pLog->m_asTasks, std::vector<std::string>{"DiurnalProfilesForPrimaryColumns"});
}

TEST_F(DiurnalProfileCaboodle, SeveralDatasetsGiveTheirPrimarySpeedInTheDatasetsColours) {
  CDataColumn& mast = AddSpeeds(*m_pMast, "WS");
  CDataset& lidar = AddDataset(m_workbook, "Lidar", "2020-01-01T00:00", kTwoDaysOfSteps);
  CDataColumn& lidarSpeed = AddSpeeds(*lidar.m_pDataFrame, "WS 100m", 5.0f);
  CDataset& met = AddDataset(m_workbook, "Met", "2020-01-01T00:00", kTwoDaysOfSteps);
  // An active dataset without a wind speed contributes no key and does not make the run fail.
  AddValues(*met.m_pDataFrame, "T", EMeasurementType::TMP, [](std::size_t) { return 10.0f; });
  CDataset& off = AddDataset(m_workbook, "Off", "2020-01-01T00:00", kTwoDaysOfSteps);
  AddSpeeds(*off.m_pDataFrame, "WS");
  // Inactive datasets are not asked for their primary column, even if they hold a speed.
  off.m_bActive = false;
  SetDatasetColor(*m_workbook.GetDataset("Mast"), 0xAA);
  SetDatasetColor(lidar, 0xBB00);

  CVizadivaDiurnalProfileCaboodle caboodle;
  ASSERT_TRUE(caboodle.GenerateVizadivas(m_workbook, CFilterCriteria(m_workbook)));
  ASSERT_EQ(Keys(caboodle), (std::vector<TriKey>{mast.GetTriKey(), lidarSpeed.GetTriKey()}));
  const std::vector<SDiurnalProfileEntry>& entries = caboodle.GetEntries();
  // With several datasets the dataset's colour is drawn, not the column's.
  EXPECT_EQ(entries[0].m_Vizadiva.m_nColor, 0xAA);
  EXPECT_EQ(entries[1].m_Vizadiva.m_nColor, 0xBB00);
  EXPECT_EQ(entries[1].m_Vizadiva.GetHourlyMeans(), HourOfDay(5.0f));

  // Without an active dataset nothing runs: the last run's description stays.
  const std::string description = caboodle.GetFilterDescription();
  // The dataset "Off" is inactive already, so none is left active.
  for (CDataset* dataset : {m_workbook.GetDataset("Mast"), &lidar, &met}) {
    dataset->m_bActive = false;
  }
  // The mode differs from that of the run before, so the filter passed here is not the one the
  // kept description was made from.
  CFilterCriteria concurrent(m_workbook);
  concurrent.m_concurrency.m_iMode = CConcurrencyRequirement::WITHIN_DATASETS;
  EXPECT_FALSE(caboodle.GenerateVizadivas(m_workbook, concurrent));
  EXPECT_TRUE(caboodle.GetEntries().empty());
  // The run returns before it reaches the description, although the entries are cleared first.
  EXPECT_EQ(caboodle.GetFilterDescription(), description);
}

TEST(DiurnalProfileCaboodleGrid, FirstDatasetsGridWhenItsHoursAreTimeStampsElseHourly) {
  struct SCase {
    const char* m_sStart;
    std::int64_t m_iStep;
    const char* m_sGridStart;
    std::int64_t m_iGridStep;
  };
  // A grid is kept when full hours fall on its steps: 00:50 in ten-minute steps reaches 01:00, and
  // 00:30+01:00 in half hours does too. From 00:05 the steps go 00:55, 01:05 and miss it; 7-minute
  // steps go 00:56, 01:03; daily steps skip the hours between midnights. Those cases fall back to
  // hourly steps from the start rounded down to its hour, so 03:47+02:00 gives 03:00+02:00 with
  // its offset kept.
  const std::vector<SCase> cases{
      {"2020-01-01T00:00", kTenMinutes, "2020-01-01T00:00", kTenMinutes},
      {"2020-01-01T00:50", kTenMinutes, "2020-01-01T00:50", kTenMinutes},
      {"2020-01-01T00:30+01:00", 30 * kMicrosecondsPerMinute, "2020-01-01T00:30+01:00", 30 * kMicrosecondsPerMinute},
      {"2020-01-01T00:05", kTenMinutes, "2020-01-01T00:00", kMicrosecondsPerHour},
      {"2020-01-01T03:47+02:00", kTenMinutes, "2020-01-01T03:00+02:00", kMicrosecondsPerHour},
      {"2020-01-01T00:00", 7 * kMicrosecondsPerMinute, "2020-01-01T00:00", kMicrosecondsPerHour},
      {"2020-01-01T00:00", kMicrosecondsPerDay, "2020-01-01T00:00", kMicrosecondsPerHour},
  };
  for (const SCase& c : cases) {
    CWorkbook workbook;
    // Added without a start or steps, since the next line sets the case's own grid of 10 steps.
    CDataset& dataset = AddDataset(workbook, "First", nullptr, 0);
    SetGrid(*dataset.m_pDataFrame, c.m_sStart, c.m_iStep, 10);
    AddSpeeds(*dataset.m_pDataFrame, "WS");
    CVizadivaDiurnalProfileCaboodle caboodle;
    // The result is not checked: the grid is fixed before any column is computed, so it can be
    // read even where no resampled frame exists and the run returns false.
    caboodle.GenerateVizadivas(workbook, CFilterCriteria(workbook));
    EXPECT_TRUE(date_time_functions::AreTimeContextsIdentical(caboodle.GetTimeContext(),
                                                              CTimeContext(T(c.m_sGridStart), c.m_iGridStep)))
        << c.m_sStart << " every " << c.m_iStep;
  }
}

TEST(DiurnalProfileCaboodleGrid, ShiftedDatasetIsTakenResampledToTheHourOnBothPaths) {
  CWorkbook workbook;
  // Ten-minute steps from 00:05 never meet a full hour, so the common grid becomes hourly from
  // 00:00 and the dataset's own frame cannot be read on it.
  CDataset& shifted = AddDataset(workbook, "Shifted", "2020-01-01T00:05", kTwoDaysOfSteps);
  const std::vector<TriKey> keys{AddSpeeds(*shifted.m_pDataFrame, "WS1").GetTriKey(),
                                 AddSpeeds(*shifted.m_pDataFrame, "WS2", 3.0f).GetTriKey()};

  // Without a frame resampled to the hour (none can be made here: these
  // tests register no resampler) there are no profiles to show: the columns
  // keep uncomputed ones.
  CVizadivaDiurnalProfileCaboodle caboodle;
  // Both keys are of one dataset, so NONE takes the parallel path and WITHIN_DATASETS the
  // concurrent one.
  for (const std::int32_t mode : {CConcurrencyRequirement::NONE, CConcurrencyRequirement::WITHIN_DATASETS}) {
    CFilterCriteria filter(workbook);
    filter.m_concurrency.m_iMode = mode;
    EXPECT_FALSE(caboodle.GenerateVizadivasForColumns(workbook, keys, filter)) << mode;
    // The entries are there although the run failed, since each path adds an entry even when its
    // frame is missing.
    ASSERT_EQ(Keys(caboodle), keys) << mode;
    EXPECT_TRUE(caboodle.GetEntries()[0].m_Vizadiva.IsDirty()) << mode;
  }

  // Hour h of both days holds h (plus 3): the first from 00:05 on, which
  // the dataset's whole period includes.
  CDataFrame& hourly = AddResampledFrame(shifted, "2020-01-01T00:00", kMicrosecondsPerHour, 48);
  AddValues(hourly, "WS1", EMeasurementType::HWS, [](std::size_t i) { return static_cast<float>(i % 24); });
  AddValues(hourly, "WS2", EMeasurementType::HWS, [](std::size_t i) { return static_cast<float>(i % 24) + 3.0f; });
  for (const std::int32_t mode : {CConcurrencyRequirement::NONE, CConcurrencyRequirement::WITHIN_DATASETS}) {
    CFilterCriteria filter(workbook);
    filter.m_concurrency.m_iMode = mode;
    ASSERT_TRUE(caboodle.GenerateVizadivasForColumns(workbook, keys, filter)) << mode;
    ASSERT_EQ(Keys(caboodle), keys) << mode;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const CVizadivaDiurnalProfile& profile = caboodle.GetEntries()[i].m_Vizadiva;
      EXPECT_EQ(profile.GetHourlyMeans(), HourOfDay(3.0f * static_cast<float>(i))) << mode << " " << i;
      // One hourly step on each of two days gives 2. The dataset's own ten-minute frame would have
      // given 12, so the count proves that the resampled frame was read.
      EXPECT_EQ(Counts(profile), std::vector<std::uint64_t>(24, 2)) << mode << " " << i;
    }
  }
}

// A daily dataset beside the ten-minute mast is read on one hour, not on
// the mast's ten-minute grid: each hour of the day holds one step of each of
// its days with a value (3 of its 4 days), a day's value its mean.
TEST_F(DiurnalProfileCaboodle, ADailyDatasetIsReadOnOneHourWhateverTheFirstDatasetsGrid) {
  CDataset& daily = AddDataset(m_workbook, "Daily", nullptr, 0);
  SetGrid(*daily.m_pDataFrame, "2020-01-01T00:00", 24 * kMicrosecondsPerHour, 4);
  // The four days hold 5, 6, no value and 8.
  const auto dayValue = [](std::size_t day) { return day == 2 ? MissingValue : static_cast<float>(day + 5); };
  const TriKey key = AddValues(*daily.m_pDataFrame, "WS", EMeasurementType::HWS, dayValue).GetTriKey();
  // Its frames on one hour and on the mast's grid, as resampling holds a
  // day's value over its steps.
  AddValues(AddResampledFrame(daily, "2020-01-01T00:00", kMicrosecondsPerHour, 96), "WS", EMeasurementType::HWS,
            [&dayValue](std::size_t i) { return dayValue(i / 24); });
  // Present so that reading the wrong frame would show: on ten-minute steps each hour would count
  // 6 for each of the 3 days with a value, 18 instead of 3.
  AddValues(AddResampledFrame(daily, "2020-01-01T00:00", kTenMinutes, 4 * 144), "WS", EMeasurementType::HWS,
            [&dayValue](std::size_t i) { return dayValue(i / 144); });
  // The mast is not among the keys, yet as the workbook's first dataset it sets the common grid to
  // ten minutes.
  AddSpeeds(*m_pMast, "WS");
  CVizadivaDiurnalProfileCaboodle caboodle;
  ASSERT_TRUE(caboodle.GenerateVizadivasForColumns(m_workbook, {key}, CFilterCriteria(m_workbook)));
  const CVizadivaDiurnalProfile* profile = caboodle.GetDiurnalProfile(key);
  ASSERT_NE(profile, nullptr);
  // A frame coarser than hourly is passed on as it is, and the profile itself goes to one hour.
  EXPECT_EQ(Counts(*profile), std::vector<std::uint64_t>(24, 3));
  for (const float mean : profile->GetHourlyMeans()) {
    // The missing day is left out of the mean and not counted as zero: 19 / 3 is about 6.33.
    EXPECT_NEAR(mean, (5.0 + 6.0 + 8.0) / 3.0, 1e-5);
  }
}

TEST_F(DiurnalProfileCaboodle, BothPathsGiveTheSameEntriesInKeyOrderForEveryConcurrencyMode) {
  const CDataColumn& first = AddSpeeds(*m_pMast, "WS1");
  const CDataColumn& second = AddSpeeds(*m_pMast, "WS2", 10.0f);
  CDataset& lidar = AddDataset(m_workbook, "Lidar", "2020-01-01T00:00", kTwoDaysOfSteps);
  const CDataColumn& other = AddSpeeds(*lidar.m_pDataFrame, "WS", 20.0f);
  SetDatasetColor(lidar, 0xBB00);
  // The keys run against the order of the columns here and of the datasets below, so entries in
  // workbook order would fail. All are speeds, so grouping by type does not reorder them.
  const std::vector<TriKey> oneDataset{second.GetTriKey(), first.GetTriKey()};
  const std::vector<TriKey> severalDatasets{other.GetTriKey(), first.GetTriKey()};

  for (const std::vector<TriKey>* keys : {&oneDataset, &severalDatasets}) {
    // Made on the parallel path with the default filter; every mode must match it.
    CVizadivaDiurnalProfileCaboodle reference;
    ASSERT_TRUE(reference.GenerateVizadivasForColumns(m_workbook, *keys, CFilterCriteria(m_workbook)));
    // The loop relies on the modes being consecutive numbers from NONE to WITHIN_LAYERS.
    for (std::int32_t mode = CConcurrencyRequirement::NONE; mode <= CConcurrencyRequirement::WITHIN_LAYERS; ++mode) {
      const bool several = keys == &severalDatasets;
      // Just one mode makes a set of keys concurrent: ACROSS_DATASETS does nothing for keys of one
      // dataset, nor WITHIN_DATASETS for keys of several.
      const bool concurrent = mode == (several ? CConcurrencyRequirement::ACROSS_DATASETS
                                               : CConcurrencyRequirement::WITHIN_DATASETS);
      CFilterCriteria filter(m_workbook);
      filter.m_concurrency.m_iMode = mode;
      auto log = std::make_shared<CRunLog>();
      CVizadivaDiurnalProfileCaboodle caboodle;
      caboodle.SetCallbackReceiver(log);
      ASSERT_TRUE(caboodle.GenerateVizadivasForColumns(m_workbook, *keys, filter));

      SCOPED_TRACE(::testing::Message() << "mode " << mode << (several ? ", several datasets" : ", one dataset"));
      EXPECT_EQ(Keys(caboodle), *keys);
      for (std::size_t i = 0; i < keys->size(); ++i) {
        const SDiurnalProfileEntry& entry = caboodle.GetEntries()[i];
        const SDiurnalProfileEntry& expected = reference.GetEntries()[i];
        // The results can be equal because no column has gaps and all cover the same two days, so
        // the shared steps are all steps.
        EXPECT_EQ(entry.m_Vizadiva.GetHourlyMeans(), expected.m_Vizadiva.GetHourlyMeans());
        EXPECT_EQ(Counts(entry.m_Vizadiva), Counts(expected.m_Vizadiva));
        EXPECT_EQ(entry.m_iColor, expected.m_iColor);
        EXPECT_EQ(entry.m_Vizadiva.m_nColor, expected.m_iColor);
      }
      EXPECT_EQ(log->m_asTasks, std::vector<std::string>{concurrent ? "CVizadivaDiurnalProfileCaboodle"
                                                                    : "DiurnalProfilesForPrimaryColumns"});
      EXPECT_EQ(log->m_asFlagged.size(), concurrent ? keys->size() : 0u);
      EXPECT_EQ(caboodle.GetFilterDescription(), DescribeFilterCriteriaForWorkbook(filter, m_workbook, false));
    }
  }
  EXPECT_EQ(CVizadivaDiurnalProfileCaboodle().GetDiurnalProfile(first.GetTriKey()), nullptr);
}

TEST_F(DiurnalProfileCaboodle, ConcurrentColumnsOfOneTypeShareTheirSteps) {
  // WS1 lacks the first day's 05:00 hour; the temperature is of another type.
  CDataColumn& gappy = AddValues(*m_pMast, "WS1", EMeasurementType::HWS, [](std::size_t i) {
    // Steps 30 to 35 are 05:00 to 05:50 of the first day; the second day's 05:00 hour starts at
    // step 174 and keeps its values.
    return i >= 30 && i < 36 ? MissingValue : static_cast<float>(i / 6 % 24);
  });
  CDataColumn& full = AddSpeeds(*m_pMast, "WS2", 10.0f);
  CDataColumn& temperature = AddValues(*m_pMast, "T", EMeasurementType::TMP, [](std::size_t) { return 5.0f; });
  const TriKey missing("Mast", "", "no such column");
  // The temperature and the missing column stand between the two speeds, so grouping by type has
  // to move WS2 forward.
  const std::vector<TriKey> keys{gappy.GetTriKey(), temperature.GetTriKey(), missing, full.GetTriKey()};

  std::vector<std::uint64_t> shared(24, 12);
  // Of the 12 steps of the 05:00 hour, the 6 of the first day are lost.
  shared[5] = 6;
  CFilterCriteria filter(m_workbook);
  filter.m_concurrency.m_iMode = CConcurrencyRequirement::WITHIN_DATASETS;
  CVizadivaDiurnalProfileCaboodle caboodle;
  caboodle.SetCallbackReceiver(m_pLog);
  ASSERT_TRUE(caboodle.GenerateVizadivasForColumns(m_workbook, keys, filter));
  // Type by type in the order of first appearance; no entry without a column.
  ASSERT_EQ(Keys(caboodle), (std::vector<TriKey>{gappy.GetTriKey(), full.GetTriKey(), temperature.GetTriKey()}));
  EXPECT_EQ(Counts(caboodle.GetEntries()[0].m_Vizadiva), shared);
  // WS2 has no gap of its own; it loses the 6 steps only because WS1 does.
  EXPECT_EQ(Counts(caboodle.GetEntries()[1].m_Vizadiva), shared);
  // The means stay whole because both days hold the same value in an hour: 05:00 is 15 with 12
  // steps or with 6.
  EXPECT_EQ(caboodle.GetEntries()[1].m_Vizadiva.GetHourlyMeans(), HourOfDay(10.0f));
  // Another type forms its own group, so the gap in WS1 does not reach the temperature.
  EXPECT_EQ(Counts(caboodle.GetEntries()[2].m_Vizadiva), std::vector<std::uint64_t>(24, 12));
  const std::vector<std::string> statuses{"Analyzing diurnal profile: '" + gappy.GetLabel(false) + "'",
                                          "Analyzing diurnal profile: '" + full.GetLabel(false) + "'",
                                          "Analyzing diurnal profile: '" + temperature.GetLabel(false) + "'"};
  EXPECT_EQ(m_pLog->m_asFlagged, statuses);

  // Independently each column keeps all of its own data, and a key without
  // a column keeps an uncomputed profile.
  filter.m_concurrency.m_iMode = CConcurrencyRequirement::NONE;
  // A key without a column does not make the run fail: its dataset's frame on the common grid is
  // there, and only a missing frame counts against the result.
  ASSERT_TRUE(caboodle.GenerateVizadivasForColumns(m_workbook, keys, filter));
  ASSERT_EQ(Keys(caboodle), keys);
  // WS1 shows the same counts as before, now from its own gap alone.
  EXPECT_EQ(Counts(caboodle.GetEntries()[0].m_Vizadiva), shared);
  // Index 3 is WS2, in key order on this path, and it has its 6 steps back.
  EXPECT_EQ(Counts(caboodle.GetEntries()[3].m_Vizadiva), std::vector<std::uint64_t>(24, 12));
  EXPECT_TRUE(caboodle.GetEntries()[2].m_Vizadiva.IsDirty());
  // The colour a key gets when no column stands behind it.
  EXPECT_EQ(caboodle.GetEntries()[2].m_iColor, 255);
}

TEST_F(DiurnalProfileCaboodle, CancelledBeforeTheRunLeavesItEmpty) {
  const std::vector<TriKey> keys{AddSpeeds(*m_pMast, "WS").GetTriKey()};
  CVizadivaDiurnalProfileCaboodle caboodle;
  caboodle.SetCallbackReceiver(m_pLog);
  // Without keys there is nothing to make, which counts as false even though nothing was
  // cancelled.
  EXPECT_FALSE(caboodle.GenerateVizadivasForColumns(m_workbook, {}, CFilterCriteria(m_workbook)));
  // Leaves an entry behind, so the checks below show that a cancelled run removes earlier results.
  ASSERT_TRUE(caboodle.GenerateVizadivasForColumns(m_workbook, keys, CFilterCriteria(m_workbook)));
  // The request stays in force over both runs below, and each returns before it chooses a path.
  caboodle.RequestCancel();
  for (const std::int32_t mode : {CConcurrencyRequirement::NONE, CConcurrencyRequirement::WITHIN_DATASETS}) {
    CFilterCriteria filter(m_workbook);
    filter.m_concurrency.m_iMode = mode;
    EXPECT_FALSE(caboodle.GenerateVizadivasForColumns(m_workbook, keys, filter)) << mode;
    EXPECT_TRUE(caboodle.GetEntries().empty()) << mode;
  }
}

TEST_F(DiurnalProfileCaboodle, AFailingColumnReachesTheCallerWithNoEntriesKept) {
  const std::vector<TriKey> keys{AddSpeeds(*m_pMast, "WS1").GetTriKey(), AddSpeeds(*m_pMast, "WS2").GetTriKey(),
                                 AddSpeeds(*m_pMast, "WS3").GetTriKey()};
  CVizadivaDiurnalProfileCaboodle caboodle;
  // Succeeds without a receiver, so the failure below comes from the receiver and not from the
  // columns.
  ASSERT_TRUE(caboodle.GenerateVizadivasForColumns(m_workbook, keys, CFilterCriteria(m_workbook)));
  const auto receiver = std::make_shared<aeolyx_engine_lib::testing::CFailingProgressReceiver>();
  caboodle.SetCallbackReceiver(receiver);
  try {
    // The default mode takes the parallel path, where the entries are filled before the workers
    // start and must be cleared again when one throws.
    caboodle.GenerateVizadivasForColumns(m_workbook, keys, CFilterCriteria(m_workbook));
    ADD_FAILURE() << "no exception";
  } catch (const callbacks::general_exception& exception) {
    // The receiver's own exception arrives, with its text unchanged, after crossing the worker
    // threads.
    EXPECT_STREQ(exception.what(), "ERROR_PROGRESS_WINDOW_GONE");
  }
  EXPECT_TRUE(caboodle.GetEntries().empty());
  // The progress task ended while the exception unwound, so the receiver is not left with an open
  // one.
  EXPECT_TRUE(receiver->GetTaskStack().empty());
}

}  // namespace
