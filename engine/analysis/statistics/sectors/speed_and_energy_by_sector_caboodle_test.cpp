/*
 * Tests the run over all datasets on small workbooks built in memory: which datasets get an entry,
 * which steps and period an entry stands for, and what remains after a run without sectors or
 * without active datasets. The fixture supplies four datasets and a filter, which a test may
 * narrow or switch to concurrency before it calls Run. The last test builds its own workbook,
 * follows a filter on one dataset's speed into the other datasets and compares the kept steps with
 * those of the frequency rose.
 */
#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector_caboodle.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/sectors/frequency_by_sector_caboodle.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing_support::R;

// Two masts half an hour apart on one grid (they share 00:30 to 01:00), a
// vane-only station and an inactive mast.
class SpeedAndEnergyBySectorCaboodle : public ::testing::Test {
 protected:
  void SetUp() override {
    AddMast("A", "2020-01-01T00:00:00Z", 0x0000FF);
    AddMast("B", "2020-01-01T00:30:00Z", 0x00FF00);
    // Active, but with a direction and no speed, so it must give no entry.
    CDataset& vane = testing::AddDataset(m_workbook, "Vane", "2020-01-01T00:00:00Z", 6);
    AddColumn(*vane.m_pDataFrame, "WD", 5, 1, 10.0f);
    // Has both columns, so only the inactive flag keeps it out.
    AddMast("Off", "2020-01-01T00:00:00Z", 0xFF0000).m_bActive = false;
    // Built last, when the workbook it is made from holds all four datasets.
    m_filter = CFilterCriteria(m_workbook);
  }

  // Six ten-minute steps make one hour, so a start at 00:30 ends at 01:30. The returned reference
  // lets SetUp switch a mast off.
  CDataset& AddMast(const char* id, const char* start, std::uint32_t color) {
    CDataset& dataset = testing::AddDataset(m_workbook, id, start, 6);
    CDataFrame& frame = *dataset.m_pDataFrame;
    frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = std::string("Mast ") + id;
    frame.GetMetadataForWriting(TestWriteKey()).m_crColor = color;
    AddColumn(frame, "WD", 5, 1, 80.0f);
    AddColumn(frame, "WS", 3, 1, 80.0f);
    return dataset;
  }

  // Takes the sector count by value because GenerateVizadivas wants a non-const reference, to
  // which a literal such as 0 cannot bind.
  bool Run(CVizadivaSpeedAndEnergyBySectorCaboodle& caboodle, std::uint64_t sectors = 4) {
    return caboodle.GenerateVizadivas(m_workbook, m_filter, sectors, "All data");
  }

  CWorkbook m_workbook;
  CFilterCriteria m_filter;
};

TEST_F(SpeedAndEnergyBySectorCaboodle, OneEntryPerActiveDatasetWithBothPrimaryColumns) {
  // Ten minutes off each mast's record.
  m_filter.GetTimeCriterionForChange().RestrictToDateRange(R("2020-01-01T00:00:00Z", "2020-01-01T01:20:00Z"));
  CVizadivaSpeedAndEnergyBySectorCaboodle caboodle;
  ASSERT_TRUE(Run(caboodle));
  EXPECT_EQ(caboodle.m_sFilterDescription, "All data");
  ASSERT_EQ(caboodle.m_aDatasetVizadivas.size(), 2u);

  // Mast A's hour lies wholly inside the filter's range, so it keeps its period and 6 steps. Mast
  // B would run to 01:30 and is cut at 01:20, which leaves the 5 steps from 00:30 to 01:10; the
  // end of a range is not a step of it. The rows are compared by position, so they check the
  // workbook order as well.
  const struct {
    const char* id;
    const char* label;
    std::int32_t color;
    CDateRange range;
    std::uint64_t count;
  } expected[] = {
      {"A", "Mast A  'WS' and 'WD'", 0x0000FF, R("2020-01-01T00:00:00Z", "2020-01-01T01:00:00Z"), 6},
      {"B", "Mast B  'WS' and 'WD'", 0x00FF00, R("2020-01-01T00:30:00Z", "2020-01-01T01:20:00Z"), 5},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].id);
    const auto& entry = caboodle.m_aDatasetVizadivas[i];
    EXPECT_EQ(entry.m_idDataset, expected[i].id);
    EXPECT_EQ(entry.m_sLabel, expected[i].label);
    EXPECT_EQ(entry.m_iColor, expected[i].color);
    EXPECT_EQ(entry.m_DateRange, expected[i].range);
    // Each dataset under the filter as it is: its own steps in the range.
    EXPECT_EQ(entry.m_Vizadiva.m_AllData.m_SpeedStats.m_nCount, expected[i].count);
    EXPECT_EQ(entry.m_Vizadiva.m_aSectorData.size(), 4u);
  }

  // Copies carry the results.
  const auto copies = caboodle.m_aDatasetVizadivas;
  // Copying the vector goes through the entry's copy constructor, so this covers CopyResultsFrom
  // too.
  EXPECT_EQ(copies[1].m_Vizadiva.m_AllData.m_SpeedStats, caboodle.m_aDatasetVizadivas[1].m_Vizadiva.m_AllData.m_SpeedStats);
  EXPECT_EQ(copies[1].m_sLabel, expected[1].label);
}

TEST_F(SpeedAndEnergyBySectorCaboodle, AcrossDatasetsEveryEntryHasTheCommonStepsAndPeriod) {
  m_filter.m_concurrency.m_iMode = CConcurrencyRequirement::ACROSS_DATASETS;
  // The masts share 00:30 to 01:00, and the cut at 00:50 leaves the steps 00:30 and 00:40. The
  // vane station is active and counts for the common period too, but its hour from 00:00 to 01:00
  // takes nothing more away.
  m_filter.GetTimeCriterionForChange().RestrictToDateRange(R("2020-01-01T00:00:00Z", "2020-01-01T00:50:00Z"));
  CVizadivaSpeedAndEnergyBySectorCaboodle caboodle;
  ASSERT_TRUE(Run(caboodle));
  ASSERT_EQ(caboodle.m_aDatasetVizadivas.size(), 2u);
  for (const auto& entry : caboodle.m_aDatasetVizadivas) {
    SCOPED_TRACE(entry.m_idDataset);
    EXPECT_EQ(entry.m_DateRange, R("2020-01-01T00:30:00Z", "2020-01-01T00:50:00Z"));
    EXPECT_EQ(entry.m_Vizadiva.m_AllData.m_SpeedStats.m_nCount, 2u);
  }
}

TEST_F(SpeedAndEnergyBySectorCaboodle, NoSectorsStillGiveEntries) {
  CVizadivaSpeedAndEnergyBySectorCaboodle caboodle;
  // Calculate turns 0 sectors down after its reset, yet the run returns true: its result speaks
  // for the walk over the datasets, not for the units.
  ASSERT_TRUE(Run(caboodle, 0));
  ASSERT_EQ(caboodle.m_aDatasetVizadivas.size(), 2u);
  EXPECT_TRUE(caboodle.m_aDatasetVizadivas[0].m_Vizadiva.m_aSectorData.empty());
  EXPECT_FALSE(caboodle.m_aDatasetVizadivas[0].m_Vizadiva.m_bResultsValid);
}

TEST_F(SpeedAndEnergyBySectorCaboodle, WithoutActiveDatasetsFalseAndNothingKept) {
  CVizadivaSpeedAndEnergyBySectorCaboodle caboodle;
  // A first full run provides entries and a description, so that the second can show the entries
  // going and the description staying.
  ASSERT_TRUE(Run(caboodle));
  for (auto& dataset : m_workbook.m_apDatasets) {
    dataset->m_bActive = false;
  }
  std::uint64_t sectors = 4;
  EXPECT_FALSE(caboodle.GenerateVizadivas(m_workbook, m_filter, sectors, "Other"));
  EXPECT_TRUE(caboodle.m_aDatasetVizadivas.empty());
  EXPECT_EQ(caboodle.m_sFilterDescription, "All data");
}

// A filter on the mast's speed, every dataset shown, an hourly dataset
// first in the workbook (its grid the workbook's first): a lidar inside
// the mast's period keeps the steps where the mast's speed passes, on its
// own grid; one after the mast's period keeps none.
TEST(SpeedAndEnergyBySectorCaboodleOfAFilterOnAnotherDataset, EachDatasetKeepsTheStepsThatPassOnItsOwnGrid) {
  CWorkbook workbook;
  CDataset& hourly = testing::AddDataset(workbook, "Hourly", nullptr, 0);
  // Two days in hourly steps. With a speed but no direction this dataset gets no entry, although
  // it comes first.
  testing::SetGrid(*hourly.m_pDataFrame, "2020-01-01T00:00:00Z", 6 * testing::kTenMinutes, 48);
  AddColumn(*hourly.m_pDataFrame, "WS", 3, 1, 10.0f);
  const auto addMast = [&](const char* id, const char* start, std::uint64_t steps) -> CDataColumn& {
    CDataFrame& frame = *testing::AddDataset(workbook, id, start, steps).m_pDataFrame;
    frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = id;
    AddColumn(frame, "WD", 5, 1, 80.0f);
    return AddColumn(frame, "WS", 3, 1, 80.0f);
  };
  CDataColumn& mastSpeed = addMast("Mast", "2020-01-01T00:00:00Z", 288);
  // The speeds climb from 0 to 19 and start again, so 10 steps in each 20 reach the limit of 10.
  // The 288 steps hold 14 full rounds, which makes 140; the 8 steps left over have speeds 0 to 7
  // and add none.
  for (std::size_t i = 0; i < 288; ++i) {
    mastSpeed.GetValuesForWriting(TestWriteKey())[i] = static_cast<float>(i % 20);
  }
  addMast("Lidar", "2020-01-01T12:00:00Z", 144);
  addMast("Late", "2020-01-05T00:00:00Z", 144);
  CFilterCriteria filter(workbook);
  filter.AddDataCriterionBetween(mastSpeed.GetTriKey(), 10.0f, 50.0f, false);
  std::uint64_t lidarSteps = 0;
  // The lidar starts 12 hours after the mast, which is 72 ten-minute steps, so its step 0 falls on
  // mast step 72 with speed 12. The loop arrives at 74: 106 passing steps among the mast's first
  // 216, less the 32 among its first 72.
  for (std::uint64_t step = 0; step < 144; ++step) {
    lidarSteps += (step + 72) % 20 >= 10 ? 1 : 0;
  }
  CVizadivaSpeedAndEnergyBySectorCaboodle caboodle;
  std::uint64_t sectors = 4;
  ASSERT_TRUE(caboodle.GenerateVizadivas(workbook, filter, sectors, ""));
  ASSERT_EQ(caboodle.m_aDatasetVizadivas.size(), 3u);
  // Workbook order without the hourly dataset. The mast's data end two days before the late
  // station starts, so no mast speed can pass there.
  const std::uint64_t expected[] = {140, lidarSteps, 0};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& entry = caboodle.m_aDatasetVizadivas[i];
    EXPECT_EQ(entry.m_Vizadiva.m_AllData.m_SpeedStats.m_nCount, expected[i]) << entry.m_idDataset;
  }
  // The frequency rose of the three vanes keeps the same steps.
  CVizadivaFrequencyBySectorCaboodle roses;
  // In the order of the entries above, because expected is read by position again.
  const std::vector<TriKey> vanes{{"Mast", "", "WD"}, {"Lidar", "", "WD"}, {"Late", "", "WD"}};
  ASSERT_TRUE(roses.GenerateVizadivas(workbook, vanes, filter, sectors, true));
  ASSERT_EQ(roses.m_aEntries.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // The rose counts calm steps separately, so only both counts together give the steps the
    // filter kept.
    const auto& total = roses.m_aEntries[i].m_frequency.GetTotal();
    EXPECT_EQ(total.m_nCount + total.m_nCalmCount, expected[i]) << roses.m_aEntries[i].m_key.ToString();
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
