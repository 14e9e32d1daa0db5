// The parallel statistics runs read the workbook while the frame's
// background statistics job fills the same column caches. Built with
// ThreadSanitizer (scripts/tsan) these tests show that no read races a
// write; in every build they show that the results are those of a quiet
// workbook.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/statistics/sectors/frequency_by_sector_caboodle.h"
#include "engine/analysis/statistics/time/diurnal_profile_caboodle.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint64_t kSteps = 52'560;  // a year of ten-minute steps
constexpr std::size_t kSectors = 16;

struct SSite {
  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  std::vector<TriKey> m_akSpeeds;
  std::vector<TriKey> m_akDirections;
};

// Six speeds and four directions with gaps at different steps.
void BuildSite(SSite& site) {
  site.m_pFrame = testing::AddDataset(site.m_workbook, "Mast", "2020-01-01T00:00", kSteps).m_pDataFrame.get();
  for (std::size_t c = 0; c < 10; ++c) {
    const bool speed = c < 6;
    CDataColumn& column = testing::AddColumn(*site.m_pFrame, (speed ? "WS" : "WD") + std::to_string(c),
                                             ToCode(speed ? EMeasurementType::HWS : EMeasurementType::WD),
                                             ToCode(EMeasurementSubtype::MEAN), 10.0f * static_cast<float>(c + 1));
    std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < values.size(); ++i) {
      const float wave = std::sin(static_cast<float>(i * (c + 1)) * 0.013f);
      values[i] = (i + 3 * c) % 37 == 0 ? MissingValue : speed ? 7.0f + 3.0f * wave : 180.0f + 179.0f * wave;
    }
    (speed ? site.m_akSpeeds : site.m_akDirections).push_back(column.GetTriKey());
  }
}

struct SResults {
  std::vector<std::vector<std::uint64_t>> m_aaSectorCounts;
  std::vector<std::vector<float>> m_aafHourlyMeans;
};

// Both generators without a concurrency requirement: the columns in parallel.
SResults RunInParallel(const SSite& site) {
  const CFilterCriteria filter(site.m_workbook);
  CVizadivaFrequencyBySectorCaboodle roses;
  CVizadivaDiurnalProfileCaboodle profiles;
  EXPECT_TRUE(roses.GenerateVizadivas(site.m_workbook, site.m_akDirections, filter, kSectors, false));
  EXPECT_TRUE(profiles.GenerateVizadivasForColumns(site.m_workbook, site.m_akSpeeds, filter));
  SResults results;
  for (const SFrequencyBySectorEntry& entry : roses.m_aEntries) {
    results.m_aaSectorCounts.push_back(entry.m_frequency.GetSectorTimeStepCounts());
  }
  for (const SDiurnalProfileEntry& entry : profiles.GetEntries()) {
    results.m_aafHourlyMeans.push_back(entry.m_Vizadiva.GetHourlyMeans());
  }
  return results;
}

TEST(ParallelBesideBackgroundJob, RosesAndProfilesReadWhileTheJobFillsTheCaches) {
  SSite quiet;
  BuildSite(quiet);
  const SResults expected = RunInParallel(quiet);

  SSite busy;
  BuildSite(busy);
  CDataFrameSpy& spy = busy.m_pFrame->GetSpy();
  spy.StartBackgroundWork();
  const SResults results = RunInParallel(busy);
  const std::optional<task_manager::ETaskResults> job = spy.WaitForBackgroundWork();
  ASSERT_TRUE(job.has_value());
  EXPECT_EQ(*job, task_manager::TASK_RESULT_COMPLETED);

  ASSERT_EQ(expected.m_aaSectorCounts.size(), 4u);
  ASSERT_EQ(expected.m_aafHourlyMeans.size(), 6u);
  EXPECT_EQ(results.m_aaSectorCounts, expected.m_aaSectorCounts);
  EXPECT_EQ(results.m_aafHourlyMeans, expected.m_aafHourlyMeans);
}

}  // namespace
}  // namespace aeolyx_engine_lib
