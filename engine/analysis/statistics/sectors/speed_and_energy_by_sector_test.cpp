/*
 * Checks the split of wind speed and power density by direction sector on small workbooks whose
 * results can be worked out by hand. The fixture fills one eight-step dataset, and Run passes its
 * filter and the keys of its speed and direction columns to Calculate; the tests then read the
 * unit's public results. They cover counts, shares, copying, filtering, refused inputs and the
 * reuse of earlier results. A callback receiver that counts started tasks tells a real run from a
 * reused one, and one-step workbooks probe the sector boundaries.
 */
#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// Makes recalculation visible: a run that does the work starts tasks and raises m_nStarted, while
// a reused result leaves it as it was. The owner is the thread that constructs the object.
class CTaskCount final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& /*text*/, bool /*flag*/) override {}
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  void OnTaskStarted() override { ++m_nStarted; }

  int m_nStarted = 0;
  std::thread::id m_owner = std::this_thread::get_id();
};

// Four sectors. East has three steps with a direction, one without a speed;
// 400 degrees lies in no sector; one speed has no direction. The power
// densities give energies 1, 5, 4 and 6 of 16.
class SpeedAndEnergyBySector : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dataset has eight steps, so each list below holds eight values, and the same index is
    // the same step in all three columns.
    CDataFrame& frame = *testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00:00Z", 8).m_pDataFrame;
    m_pDirection = &AddColumn(frame, "WD", 5, 1, 80.0f);
    m_pDirection->GetValuesForWriting(TestWriteKey()) = {0.0f, 90.0f, 90.0f, 180.0f, 400.0f, 270.0f, MissingValue,
                                                         90.0f};
    m_pSpeed = &AddColumn(frame, "WS", 3, 1, 80.0f);
    m_pSpeed->GetValuesForWriting(TestWriteKey()) = {2.0f, 4.0f, 6.0f, 8.0f, 10.0f, 12.0f, 14.0f, MissingValue};
    m_pPower = &AddColumn(frame, "WPD", 17, 1, 80.0f);
    m_pPower->GetValuesForWriting(TestWriteKey()) = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, MissingValue};
    // The unit finds the power density through this link, since Run names only the speed and
    // direction columns. Without it the energy shares come out as zero.
    m_pSpeed->GetLinksForWriting(TestWriteKey()).push_back({"WPD", LINK_TO_CALCULATED_WPD});
    m_filter = CFilterCriteria(m_workbook);
  }

  // With the default four sectors each spans 90 degrees, so the directions 0, 90, 180 and 270 fall
  // in sectors 0 to 3.
  bool Run(CVizadivaSpeedAndEnergyBySector& unit, std::size_t sectors = 4) const {
    return unit.Calculate(m_workbook, m_filter, m_pSpeed->GetTriKey(), m_pDirection->GetTriKey(), sectors);
  }

  // Gives one number per sector in sector order: the possible steps, or with false those that have
  // a speed too.
  static std::vector<std::uint64_t> Counts(const CVizadivaSpeedAndEnergyBySector& unit, bool possible) {
    std::vector<std::uint64_t> counts;
    for (const auto& sector : unit.m_aSectorData) {
      counts.push_back(possible ? sector.m_SpeedStats.m_nPossibleTimeSteps : sector.m_SpeedStats.m_nCount);
    }
    return counts;
  }

  // The state expected after a refused Calculate: nothing of an earlier success may be left to be
  // read as current. EXPECT rather than ASSERT lets one failing case show every field left over.
  static void ExpectReset(const CVizadivaSpeedAndEnergyBySector& unit) {
    EXPECT_FALSE(unit.m_bResultsValid);
    EXPECT_TRUE(unit.m_aSectorData.empty());
    EXPECT_EQ(unit.m_pFilterCriteria, nullptr);
    EXPECT_EQ(unit.m_iSectors, 0u);
    EXPECT_EQ(unit.m_kSpeedColumn, TriKey());
    EXPECT_EQ(unit.m_AllData.m_SpeedStats.m_nCount, 0u);
  }

  CWorkbook m_workbook;
  CDataColumn* m_pDirection = nullptr;
  CDataColumn* m_pSpeed = nullptr;
  CDataColumn* m_pPower = nullptr;
  CFilterCriteria m_filter;
};

TEST_F(SpeedAndEnergyBySector, SplitsSpeedAndEnergyBySector) {
  CVizadivaSpeedAndEnergyBySector unit;
  ASSERT_TRUE(Run(unit));
  // Without the step at 400 degrees, the one lacking a direction and the one lacking a speed, 5 of
  // the 8 steps remain.
  EXPECT_EQ(Counts(unit, false), (std::vector<std::uint64_t>{1, 2, 1, 1}));
  // A direction without a speed still counts as possible: east recovers 2 of 3.
  EXPECT_EQ(Counts(unit, true), (std::vector<std::uint64_t>{1, 3, 1, 1}));
  EXPECT_EQ(unit.m_aSectorData[1].m_SpeedStats.m_fMean, 5.0f);
  EXPECT_EQ(unit.m_aSectorData[3].m_WPDStats.m_fMean, 6.0f);
  EXPECT_EQ(unit.GetFrequencies(), (std::vector<float>{20.0f, 40.0f, 20.0f, 20.0f}));
  // The index one past the last sector stands for all sectors together.
  EXPECT_EQ(unit.GetFrequency(4), 100.0f);
  // East holds densities 2 and 3, so its share is 5 / 16 = 31.25 percent. Sixteenths are exact in
  // binary floating point, so these can be compared exactly, unlike the means 6.4 and 3.2 below.
  EXPECT_EQ(unit.GetEnergyPercents(), (std::vector<float>{6.25f, 31.25f, 25.0f, 37.5f}));

  const auto& all = unit.m_AllData;
  EXPECT_EQ(all.m_SpeedStats.m_nCount, 5u);
  EXPECT_EQ(all.m_SpeedStats.m_nPossibleTimeSteps, 6u);
  // (2 + 4 + 6 + 8 + 12) / 5: speeds 10 and 14 have no sector and stay out of the whole as well.
  EXPECT_FLOAT_EQ(all.m_SpeedStats.m_fMean, 6.4f);
  EXPECT_EQ(all.m_WPDStats.m_nCount, 5u);
  EXPECT_FLOAT_EQ(all.m_WPDStats.m_fMean, 3.2f);
  EXPECT_EQ(all.m_fEnergyPercent, 100.0f);

  EXPECT_TRUE(unit.m_bResultsValid);
  EXPECT_FALSE(unit.IsDirty());
  EXPECT_EQ(unit.m_sSpeedColumnID, "WS");
  EXPECT_EQ(unit.m_sSpeedLabel, m_pSpeed->GetLabel(false));
  EXPECT_EQ(unit.m_sDirectionLabel, m_pDirection->GetLabel(false));
  EXPECT_EQ(unit.m_sSpeedUnits, m_pSpeed->GetUnitsText());
  EXPECT_EQ(unit.m_iSectors, 4u);
  ASSERT_NE(unit.m_pFilterCriteria, nullptr);
  EXPECT_TRUE(*unit.m_pFilterCriteria == m_filter);

  // A copy gives the same rows and rose but keeps its own inputs.
  CVizadivaSpeedAndEnergyBySector copy;
  // Set by hand after the run, so that a copy which left these fields at their defaults would
  // fail.
  unit.m_sDescription = "Mast";
  unit.m_sName = "2019 'Spd'";
  unit.m_DateRange = CDateRange(testing::T("2019-01-01T00:00"), testing::T("2020-01-01T00:00"));
  copy.CopyResultsFrom(unit);
  EXPECT_EQ(copy.GetFrequencies(), unit.GetFrequencies());
  EXPECT_EQ(copy.GetEnergyPercents(), unit.GetEnergyPercents());
  EXPECT_EQ(Counts(copy, true), Counts(unit, true));
  EXPECT_EQ(copy.m_AllData.m_SpeedStats, all.m_SpeedStats);
  EXPECT_EQ(copy.m_sDescription, "Mast");
  EXPECT_EQ(copy.m_sName, unit.m_sName);
  EXPECT_EQ(copy.m_sSpeedLabel, unit.m_sSpeedLabel);
  EXPECT_TRUE(copy.m_DateRange == unit.m_DateRange);
  EXPECT_FALSE(copy.m_bResultsValid);
  // The copy has four rows but a sector count of 0, so its number of rows must be taken from
  // m_aSectorData.
  EXPECT_EQ(copy.m_iSectors, 0u);
}

// Empty totals must give shares of 0, not the NaN of 0 / 0. The first run has speeds but no
// energies, the second no steps at all.
TEST_F(SpeedAndEnergyBySector, WithoutPowerDensityOrSelectedStepsSharesAreZero) {
  m_pSpeed->GetLinksForWriting(TestWriteKey()).clear();
  CVizadivaSpeedAndEnergyBySector unit;
  ASSERT_TRUE(Run(unit));
  EXPECT_EQ(unit.GetEnergyPercents(), std::vector<float>(4, 0.0f));
  EXPECT_EQ(unit.m_aSectorData[1].m_WPDStats.m_nCount, 0u);
  EXPECT_EQ(unit.m_AllData.m_fEnergyPercent, 100.0f);

  m_pSpeed->GetLinksForWriting(TestWriteKey()).push_back({"WPD", LINK_TO_CALCULATED_WPD});
  // The highest speed is 14, so no step passes. The changed criteria also make the same unit
  // calculate again.
  m_filter.AddDataCriterionAtLeast(m_pSpeed->GetTriKey(), 1000.0f);
  ASSERT_TRUE(Run(unit));
  EXPECT_EQ(Counts(unit, false), std::vector<std::uint64_t>(4, 0));
  EXPECT_EQ(unit.GetFrequencies(), std::vector<float>(4, 0.0f));
  EXPECT_EQ(unit.GetFrequency(4), 0.0f);
  EXPECT_EQ(unit.GetEnergyPercents(), std::vector<float>(4, 0.0f));
}

// The possible steps of the sectors and of all data are those the filter
// lets through: of a condition that passes no step, none.
TEST_F(SpeedAndEnergyBySector, PossibleStepsAreThoseTheFilterLetsThrough) {
  // In the first case only 8 and 12 have a sector, hence 2 in all. The step at 90 degrees without
  // a speed, possible when unfiltered, now fails the condition, so east drops to 0.
  const struct {
    const char* m_szName;
    float m_fLeastSpeed;
    std::vector<std::uint64_t> m_anPossible;
    std::uint64_t m_nAllPossible;
  } cases[] = {
      // 8 at 180, 10 at 400, 12 at 270 and 14 without a direction.
      {"at least 7", 7.0f, {0, 0, 1, 1}, 2},
      {"at least 1000", 1000.0f, {0, 0, 0, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szName);
    // Criteria add up, so each case starts from a fresh filter instead of narrowing the one
    // before.
    m_filter = CFilterCriteria(m_workbook);
    m_filter.AddDataCriterionAtLeast(m_pSpeed->GetTriKey(), c.m_fLeastSpeed);
    CVizadivaSpeedAndEnergyBySector unit;
    ASSERT_TRUE(Run(unit));
    EXPECT_EQ(Counts(unit, true), c.m_anPossible);
    EXPECT_EQ(unit.m_AllData.m_SpeedStats.m_nPossibleTimeSteps, c.m_nAllPossible);
    EXPECT_LE(unit.m_AllData.m_SpeedStats.m_nCount, unit.m_AllData.m_SpeedStats.m_nPossibleTimeSteps);
  }
}

TEST_F(SpeedAndEnergyBySector, UnusableInputsGiveFalseAndAResetUnit) {
  const TriKey speed = m_pSpeed->GetTriKey();
  const TriKey direction = m_pDirection->GetTriKey();
  // A lidar whose steps fall between the mast's: read on the mast's grid
  // only once resampled onto it.
  CDataFrame& lidar = *testing::AddDataset(m_workbook, "Lidar", "2020-01-01T00:03:00Z", 8).m_pDataFrame;
  const TriKey shifted = AddColumn(lidar, "WS", 3, 1, 80.0f).GetTriKey();
  // Each case spoils one input of a call that otherwise works. Power density is refused as speed
  // although it lies on the right grid, so the kind of column matters, not just its values.
  const struct {
    const char* name;
    TriKey speed;
    TriKey direction;
    std::size_t sectors;
  } cases[] = {
      {"no sectors", speed, direction, 0},
      {"more than 360 sectors", speed, direction, 361},
      {"direction as speed", direction, direction, 4},
      {"power density as speed", m_pPower->GetTriKey(), direction, 4},
      {"speed as direction", speed, speed, 4},
      {"no direction column", speed, TriKey("Mast", "", "None"), 4},
      {"speed off the direction's grid", shifted, direction, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CVizadivaSpeedAndEnergyBySector unit;
    // A successful run comes first so that there are results to clear; on a new unit ExpectReset
    // would pass without any reset.
    ASSERT_TRUE(Run(unit));
    EXPECT_FALSE(unit.Calculate(m_workbook, m_filter, c.speed, c.direction, c.sectors));
    ExpectReset(unit);
    EXPECT_TRUE(unit.GetFrequencies().empty());
    EXPECT_EQ(unit.GetFrequency(0), 0.0f);
  }
}

TEST_F(SpeedAndEnergyBySector, ReusesResultsUntilInputsOrWorkbookChange) {
  auto tasks = std::make_shared<CTaskCount>();
  CVizadivaSpeedAndEnergyBySector unit;
  unit.SetCallbackReceiver(tasks);
  ASSERT_TRUE(Run(unit));
  const int firstRun = tasks->m_nStarted;
  // If a real run started no task, the unchanged count after the next run would prove nothing.
  ASSERT_GT(firstRun, 0);
  ASSERT_TRUE(Run(unit));
  EXPECT_EQ(tasks->m_nStarted, firstRun);
  // The dirty flag alone forces a new run, although every input is the same.
  unit.SetDirty(true);
  ASSERT_TRUE(Run(unit));
  EXPECT_GT(tasks->m_nStarted, firstRun);
  const int secondRun = tasks->m_nStarted;
  ASSERT_TRUE(Run(unit, 8));
  EXPECT_GT(tasks->m_nStarted, secondRun);
  EXPECT_EQ(unit.m_aSectorData.size(), 8u);
}

// One step per row; twelve sectors of 30 degrees, sector 0 centred on north.
TEST(SpeedAndEnergySectorBoundaries, PutsEachDirectionInItsSector) {
  // Sector 0 runs from 345 to 15 degrees, and a lower edge belongs to the sector it opens: 195
  // gives (195 + 15) / 30 = 7. A trace above 360 still counts as north, but 360.002 and negative
  // directions are not wrapped round and get no sector.
  const struct {
    float direction;
    int sector;  // -1: none
  } cases[] = {{15.0f, 1},     {14.9f, 0},     {345.0f, 0}, {344.9f, 11}, {0.0f, 0},
               {360.0005f, 0}, {360.002f, -1}, {-0.5f, -1}, {195.0f, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    // A new one-step workbook for each case means that at most one sector can hold a count.
    CWorkbook workbook;
    CDataFrame& frame = *testing::AddDataset(workbook, "Mast", "2020-01-01T00:00:00Z", 1).m_pDataFrame;
    CDataColumn& direction = AddColumn(frame, "WD", 5, 1, 80.0f);
    direction.GetValuesForWriting(TestWriteKey()) = {c.direction};
    CDataColumn& speed = AddColumn(frame, "WS", 3, 1, 80.0f);
    speed.GetValuesForWriting(TestWriteKey()) = {5.0f};
    CVizadivaSpeedAndEnergyBySector unit;
    ASSERT_TRUE(unit.Calculate(workbook, CFilterCriteria(workbook), speed.GetTriKey(), direction.GetTriKey(), 12));
    std::vector<std::uint64_t> expected(12, 0);
    if (c.sector >= 0) {
      expected[static_cast<std::size_t>(c.sector)] = 1;
    }
    std::vector<std::uint64_t> valid;
    std::vector<std::uint64_t> possible;
    for (const auto& sector : unit.m_aSectorData) {
      valid.push_back(sector.m_SpeedStats.m_nCount);
      possible.push_back(sector.m_SpeedStats.m_nPossibleTimeSteps);
    }
    EXPECT_EQ(valid, expected);
    // The speed is present in each case, so both counts agree; a direction without a sector is in
    // neither.
    EXPECT_EQ(possible, expected);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
