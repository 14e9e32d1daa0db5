#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using aeolyx_engine_lib::testing_support::M;
using testing::AddColumn;

// Remembers the steps taken and planned of each finished task by name; with
// `m_bFail` it fails every run that reports progress to it.
class CTaskSteps final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& /*text*/, bool /*flag*/) override {}
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  void OnTaskStarted() override {
    if (m_bFail) {
      throw std::runtime_error("stopped");
    }
  }
  void OnTaskFinished(const callbacks::CProgressTask& task) override {
    const callbacks::STaskEntry& entry = GetTaskStack().back();
    m_aFinished.push_back({task.GetTaskName(), entry.m_nStep, entry.GetStepCount()});
  }

  struct SFinished {
    std::string m_sName;
    std::uint64_t m_nSteps;
    std::uint64_t m_nStepCount;
  };
  std::vector<SFinished> m_aFinished;
  bool m_bFail = false;
  std::thread::id m_owner = std::this_thread::get_id();
};

// Two datasets of eight steps in four sectors. In "Mast" the first speed's
// power densities give energies 1, 5, 4 and 6 of 16 (400 degrees lies in no
// sector, one step lacks a direction, one a power density); the second's
// give 0, 30, 0 and 30 (north and south have no valid value); the third
// speed has no power-density column. "Other" has one speed, whose power
// densities binned by the mast's directions give 4, 0, 4 and 8 of 16.
class TotalWindEnergyBySector : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataFrame& mast = *testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00:00Z", 8).m_pDataFrame;
    m_pDirection = &AddColumn(mast, "WD", 5, 1, 80.0f);
    m_pDirection->GetValuesForWriting(TestWriteKey()) = {0.0f, 90.0f, 90.0f, 180.0f, 400.0f, 270.0f, M, 90.0f};
    m_pSpeed = AddSpeed(mast, "WS80", {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, M});
    AddSpeed(mast, "WS60", {M, 10.0f, 10.0f, M, 1.0f, 30.0f, 1.0f, 10.0f});
    m_pBare = &AddColumn(mast, "WS40", 3, 1, 40.0f);

    CDataFrame& other = *testing::AddDataset(m_workbook, "Other", "2020-01-01T00:00:00Z", 8).m_pDataFrame;
    AddSpeed(other, "WS80", {4.0f, 0.0f, 0.0f, 4.0f, 9.0f, 8.0f, 9.0f, 0.0f});
    m_filter = CFilterCriteria(m_workbook);
  }

  // A mean speed with its power-density column holding the densities.
  static CDataColumn* AddSpeed(CDataFrame& frame, const std::string& id, const std::vector<float>& densities) {
    CDataColumn& speed = AddColumn(frame, id, 3, 1, 80.0f);
    CDataColumn& power = AddColumn(frame, id + " WPD", 17, 1, 80.0f);
    power.GetValuesForWriting(TestWriteKey()) = densities;
    testing::Link(speed, power, LINK_TO_CALCULATED_WPD);
    return &speed;
  }

  bool Run(CVizadivaTotalWindEnergyBySector& unit, const std::string& dataset = "Mast",
           std::uint64_t sectors = 4) const {
    return unit.Generate(m_workbook, dataset, m_filter, m_pDirection->GetTriKey(), sectors);
  }

  CWorkbook m_workbook;
  CDataColumn* m_pDirection = nullptr;
  CDataColumn* m_pSpeed = nullptr;
  CDataColumn* m_pBare = nullptr;
  CFilterCriteria m_filter;
};

TEST_F(TotalWindEnergyBySector, GivesEachSpeedWithPowerDensityItsEnergyShares) {
  auto steps = std::make_shared<CTaskSteps>();
  CVizadivaTotalWindEnergyBySector unit;
  unit.SetCallbackReceiver(steps);
  ASSERT_TRUE(Run(unit));
  ASSERT_EQ(unit.m_aObjects.size(), 2u);
  const auto& first = unit.m_aObjects[0];
  EXPECT_EQ(first.m_kColumn, m_pSpeed->GetTriKey());
  EXPECT_EQ(first.m_sWPDColumnID, "WS80 WPD");
  EXPECT_EQ(first.m_iColor, GetDisplayColor(*m_pSpeed));
  EXPECT_EQ(first.m_afEnergyPercentBySector, (std::vector<float>{6.25f, 31.25f, 25.0f, 37.5f}));
  EXPECT_EQ(unit.m_aObjects[1].m_kColumn.m_sColumnID, "WS60");
  EXPECT_EQ(unit.m_aObjects[1].m_afEnergyPercentBySector, (std::vector<float>{0.0f, 50.0f, 0.0f, 50.0f}));

  // The speed without a power density has no entry but its step.
  ASSERT_EQ(steps->m_aFinished.back().m_sName, "CVizadivaTotalWindEnergyBySector");
  EXPECT_EQ(steps->m_aFinished.back().m_nSteps, 3u);
  EXPECT_EQ(steps->m_aFinished.back().m_nStepCount, 3u);
  EXPECT_EQ(unit.GetObjectIndex(m_pBare->GetTriKey()), -1);
  EXPECT_EQ(unit.GetObjectIndex(TriKey("Mast", "", "WS60")), 1);
  EXPECT_EQ(unit.GetObjectIndex(TriKey("Mast", "r2", "WS60")), -1);

  EXPECT_FALSE(unit.IsDirty());
  EXPECT_EQ(unit.m_iSectors, 4u);
  EXPECT_EQ(unit.m_kWDColumn, m_pDirection->GetTriKey());
  ASSERT_NE(unit.m_pFilterCriteria, nullptr);
  EXPECT_TRUE(*unit.m_pFilterCriteria == m_filter);
}

TEST_F(TotalWindEnergyBySector, SharesWithoutEnergyOrSectorsAreZeroOrEmpty) {
  const struct {
    const char* name;
    float leastSpeed;  // a filter on the speed selects no step above 10
    std::uint64_t sectors;
    std::vector<float> shares;
  } cases[] = {
      {"no selected step", 10.0f, 4, std::vector<float>(4, 0.0f)},
      {"no sectors", -1.0f, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_filter = CFilterCriteria(m_workbook);
    if (c.leastSpeed >= 0.0f) {
      m_filter.AddDataCriterionAtLeast(m_pSpeed->GetTriKey(), c.leastSpeed);
    }
    CVizadivaTotalWindEnergyBySector unit;
    ASSERT_TRUE(Run(unit, "Mast", c.sectors));
    ASSERT_EQ(unit.m_aObjects.size(), 2u);
    for (const auto& entry : unit.m_aObjects) {
      EXPECT_EQ(entry.m_afEnergyPercentBySector, c.shares);
    }
  }
}

TEST_F(TotalWindEnergyBySector, ReusesResultsOnlyForEqualInputsOnACleanUnit) {
  CVizadivaTotalWindEnergyBySector unit;
  ASSERT_TRUE(Run(unit));
  unit.m_aObjects[0].m_afEnergyPercentBySector[0] = -1.0f;  // shows a reuse
  ASSERT_TRUE(Run(unit));
  EXPECT_EQ(unit.m_aObjects[0].m_afEnergyPercentBySector[0], -1.0f);

  // Another dataset with the same filter, direction and sectors is its own.
  ASSERT_TRUE(Run(unit, "Other"));
  ASSERT_EQ(unit.m_aObjects.size(), 1u);
  EXPECT_EQ(unit.m_aObjects[0].m_kColumn, TriKey("Other", "", "WS80"));
  EXPECT_EQ(unit.m_aObjects[0].m_afEnergyPercentBySector, (std::vector<float>{25.0f, 0.0f, 25.0f, 50.0f}));

  ASSERT_TRUE(Run(unit));
  unit.m_aObjects[0].m_afEnergyPercentBySector[0] = -1.0f;
  unit.SetDirty(true);
  ASSERT_TRUE(Run(unit));
  EXPECT_EQ(unit.m_aObjects[0].m_afEnergyPercentBySector[0], 6.25f);

  // A missing dataset keeps everything, the dirty flag included.
  unit.SetDirty(true);
  EXPECT_FALSE(Run(unit, "None"));
  EXPECT_EQ(unit.m_aObjects.size(), 2u);
  EXPECT_NE(unit.m_pFilterCriteria, nullptr);
  EXPECT_EQ(unit.m_iSectors, 4u);
  EXPECT_TRUE(unit.IsDirty());

  // A reset unit computes again; its description and flag stay.
  unit.m_sFilterDescription = "kept";
  unit.SetDirty(false);
  unit.Reset();
  EXPECT_TRUE(unit.m_aObjects.empty());
  EXPECT_EQ(unit.m_pFilterCriteria, nullptr);
  EXPECT_EQ(unit.m_kWDColumn, TriKey());
  EXPECT_EQ(unit.m_iSectors, 0u);
  EXPECT_EQ(unit.m_sFilterDescription, "kept");
  EXPECT_FALSE(unit.IsDirty());
  ASSERT_TRUE(Run(unit));
  EXPECT_EQ(unit.m_aObjects.size(), 2u);
}

TEST_F(TotalWindEnergyBySector, SectorsThatCannotBeMadeGiveFalseAndNoEntries) {
  const struct {
    const char* name;
    TriKey direction;
    std::uint64_t sectors;
  } cases[] = {
      {"no such direction column", TriKey("Mast", "", "None"), 4},
      {"more than 360 sectors", m_pDirection->GetTriKey(), 361},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CVizadivaTotalWindEnergyBySector unit;
    ASSERT_TRUE(Run(unit));
    // Roses without energy would pass for these inputs' results.
    EXPECT_FALSE(unit.Generate(m_workbook, "Mast", m_filter, c.direction, c.sectors));
    EXPECT_TRUE(unit.m_aObjects.empty());
    EXPECT_EQ(unit.m_pFilterCriteria, nullptr);
  }
}

TEST_F(TotalWindEnergyBySector, ARunThatFailsLeavesNothingToPassForEarlierInputs) {
  CVizadivaTotalWindEnergyBySector unit;
  ASSERT_TRUE(Run(unit));
  const auto failing = std::make_shared<CTaskSteps>();
  failing->m_bFail = true;
  unit.SetCallbackReceiver(failing);
  EXPECT_THROW(Run(unit, "Other"), std::runtime_error);
  EXPECT_FALSE(unit.IsDirty());
  unit.SetCallbackReceiver({});
  // The first run's inputs on the clean unit: computed again, not the
  // failed run's remains.
  ASSERT_TRUE(Run(unit));
  ASSERT_EQ(unit.m_aObjects.size(), 2u);
  EXPECT_EQ(unit.m_aObjects[0].m_afEnergyPercentBySector, (std::vector<float>{6.25f, 31.25f, 25.0f, 37.5f}));
}

TEST_F(TotalWindEnergyBySector, AssignmentCopiesEntriesAndFilterOnly) {
  CVizadivaTotalWindEnergyBySector source;
  ASSERT_TRUE(Run(source));
  CVizadivaTotalWindEnergyBySector target;
  target.m_sFilterDescription = "target";
  target = source;
  EXPECT_EQ(target.m_aObjects.size(), 2u);
  EXPECT_EQ(target.m_aObjects[1].m_afEnergyPercentBySector, source.m_aObjects[1].m_afEnergyPercentBySector);
  ASSERT_NE(target.m_pFilterCriteria, nullptr);
  EXPECT_NE(target.m_pFilterCriteria, source.m_pFilterCriteria);
  EXPECT_TRUE(*target.m_pFilterCriteria == m_filter);
  EXPECT_EQ(target.m_iSectors, 0u);
  EXPECT_EQ(target.m_kWDColumn, TriKey());
  EXPECT_EQ(target.m_sFilterDescription, "target");
  EXPECT_TRUE(target.IsDirty());

  // From a unit without a filter: the entries come, no filter.
  CVizadivaTotalWindEnergyBySector empty;
  target = empty;
  EXPECT_TRUE(target.m_aObjects.empty());
  EXPECT_EQ(target.m_pFilterCriteria, nullptr);
}

}  // namespace
}  // namespace aeolyx_engine_lib
