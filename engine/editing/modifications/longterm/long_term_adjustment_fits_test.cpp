/*
 * Checks how a long-term adjustment picks the concurrent steps of target and reference, fits its
 * algorithms to them, and keeps or drops those fits. The fixture's values are chosen so that the
 * expected step counts follow by hand: 96 shared hours, 72 of them with a reference direction. A
 * fit is recognised by its algorithm's data package, which is null before a run and after a reset;
 * the same pointer after a second run means that the fit was kept. The tests use the speed
 * algorithms by list index, the scaling method's own two algorithms, and the direction and
 * temperature relations.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/mcp_algorithms/mcp_data_package.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/display/colors.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// Four days of ten-minute target data against hourly reference data over
// the same days, the reference vane missing every fourth hour, no target
// thermometer on the first day.
class AdjustmentFits : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataFrame& target = *testing::AddDataset(m_workbook, "A", "2020-05-01T00:00:00Z", 4 * 144).m_pDataFrame;
    CDataFrame& reference = *testing::AddDataset(m_workbook, "M", nullptr, 0).m_pDataFrame;
    // The reference is added without steps and gets its hourly grid here, before its columns are
    // added, because the loop below fills as many values as the columns have.
    testing::SetGrid(reference, "2020-05-01T00:00:00Z", kMicrosecondsPerHour, 4 * 24);
    std::vector<float>& speed = AddColumn(target, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    AddColumn(target, "WD", 5, 1, 78.0f);
    std::vector<float>& temperature = AddColumn(target, "T2", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < speed.size(); ++i) {
      // i / 6 is the hour, so the six values within an hour are equal. Step 13 lies in hour 2 and
      // gets 7, where the reference has 6: the hourly target speed is the reference plus 1
      // throughout.
      speed[i] = 5.0f + static_cast<float>(i / 6 % 5);
      // Steps 0 to 143 are the first day, which leaves three days, or 72 hours, of target
      // temperatures.
      temperature[i] = i < 144 ? MissingValue : 10.0f + static_cast<float>(i / 6 % 3);
    }
    std::vector<float>& referenceSpeed = AddColumn(reference, "WS", 3, 1, 50.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& referenceDirection = AddColumn(reference, "WD", 5, 1, 50.0f).GetValuesForWriting(TestWriteKey());
    AddColumn(reference, "T2", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey()).assign(4 * 24, 12.0f);
    for (std::size_t i = 0; i < referenceSpeed.size(); ++i) {
      referenceSpeed[i] = 4.0f + static_cast<float>(i % 5);
      // Hours 3, 7, 11 and so on are missing, 24 of the 96, which leaves 72 valid directions.
      referenceDirection[i] = i % 4 == 3 ? MissingValue : static_cast<float>(i * 30 % 360);
    }
    // The pointer is taken before the move, because the workbook owns the adjustment afterwards
    // and the local pointer is then null.
    auto adjustment = std::make_unique<CLongTermAdjustment>(&m_workbook);
    m_pAdjustment = adjustment.get();
    m_workbook.m_apAdjustments.push_back(std::move(adjustment));
    m_pAdjustment->SetOnsiteDatasetID("A");
    m_pAdjustment->SetReferenceOption(CReferenceOption(EReferenceOption::DATASET, "M", kNoReferenceAdjustmentID));
  }

  CWorkbook m_workbook;
  // Not owned: it points into m_workbook's list and is valid as long as the entry stays there.
  CLongTermAdjustment* m_pAdjustment = nullptr;
};

// The minimum points per division follow the comparison step: about a
// day of steps, 8 to 50.
TEST_F(AdjustmentFits, PointsPerDivisionFollowTheComparisonStep) {
  const struct {
    std::int32_t m_nMinutes;
    // A day holds 144 steps of ten minutes, which is held to 50, and 24 steps of an hour, which
    // stands. The 6 steps of four hours and the single step of a day are both raised to 8.
    std::int64_t m_nPoints;
  } cases[] = {{10, 50}, {60, 24}, {240, 8}, {1440, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_nMinutes);
    // One adjustment serves all the cases, so the run after this call has to show the new step's
    // count and not the one of the case before.
    m_pAdjustment->SetTimeStepOfComparison(c.m_nMinutes);
    m_pAdjustment->RunMCPAlgorithm(0);
    const CMCPAlgorithm& algorithm = *m_pAdjustment->m_apSpeedAlgorithms[0];
    ASSERT_NE(algorithm.GetDataPackage(), nullptr);
    EXPECT_EQ(algorithm.GetSettings().m_nMinimumTimeStepsPerDivision, c.m_nPoints);
    EXPECT_TRUE(algorithm.GetDataPackage()->m_bUseLowerLimit);
    EXPECT_EQ(algorithm.GetDataPackage()->m_fLowerLimit, 0.0f);
  }
}

TEST_F(AdjustmentFits, AFitIsMadeOnceUntilTheFitsAreReset) {
  m_pAdjustment->RunMCPAlgorithm(1);
  const CMCPDataPackage* package = m_pAdjustment->m_apSpeedAlgorithms[1]->GetDataPackage();
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(package->m_ConcurrentPeriod.GetNumberOfTimeSteps(), 4 * 24);
  m_pAdjustment->RunMCPAlgorithm(1);
  // The same address shows that the second run did not replace the package.
  EXPECT_EQ(m_pAdjustment->m_apSpeedAlgorithms[1]->GetDataPackage(), package);
  m_pAdjustment->RunMCPAlgorithm(99);  // outside the list: nothing
  m_pAdjustment->ResetAlgorithmFits();
  EXPECT_EQ(m_pAdjustment->m_apSpeedAlgorithms[1]->GetDataPackage(), nullptr);
  // Algorithm 0 has not been run in this test, so the package found on it below comes from this
  // call: asking for the synthesis algorithm also fits it. The 3 is the type code that the
  // fixture's speed columns carry.
  EXPECT_NE(m_pAdjustment->GetAlgorithmForSynthesis(3), nullptr);
  EXPECT_NE(m_pAdjustment->m_apSpeedAlgorithms[0]->GetDataPackage(), nullptr);
  // An index past the end of the list gives null, not some other algorithm.
  m_pAdjustment->m_nSynthesisAlgorithmIndex = 99;
  EXPECT_EQ(m_pAdjustment->GetAlgorithmForSynthesis(3), nullptr);
}

// Several sectors narrow the steps to fit on to valid reference
// directions; one sector takes every concurrent step.
TEST_F(AdjustmentFits, SectorsNarrowTheStepsToValidDirections) {
  for (const std::uint64_t sectors : {std::uint64_t{1}, std::uint64_t{12}}) {
    SCOPED_TRACE(sectors);
    CMCPAlgorithmSettingsLinear settings;
    settings.m_nDirectionSectors = sectors;
    const auto package = m_pAdjustment->CreateMCPDataPackage(3, settings);
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->m_kTarget.m_sDatasetID, "A");
    EXPECT_EQ(package->m_kReference.m_sColumnID, "WS");
    EXPECT_EQ(package->m_kReferenceDirection.m_sColumnID, "WD");
    // One sector keeps the 96 shared hours; twelve drop the 24 hours without a reference direction
    // and keep 72.
    EXPECT_EQ(package->m_ConcurrentPeriod.GetNumberOfTimeSteps(), sectors == 1 ? 4 * 24 : 3 * 24);
  }
  // No dataset has this ID, so there is no reference to pair with the target and no package comes
  // back.
  m_pAdjustment->SetReferenceOption(CReferenceOption(EReferenceOption::DATASET, "Gone", kNoReferenceAdjustmentID));
  EXPECT_EQ(m_pAdjustment->CreateMCPDataPackage(3, CMCPAlgorithmSettingsLinear()), nullptr);
}

TEST_F(AdjustmentFits, ColoursOfTheSpeedAlgorithms) {
  // The adjustment starts with algorithms of its own, which would otherwise shift the indexes and
  // add to the shades counted below.
  m_pAdjustment->m_apSpeedAlgorithms.clear();
  for (int i = 0; i < 3; ++i) {
    m_pAdjustment->AddSpeedAlgorithm(CreateMCPAlgorithm(EMCPAlgorithm::LINEAR_LEAST_SQUARES));
  }
  m_pAdjustment->AddSpeedAlgorithm(CreateMCPAlgorithm(EMCPAlgorithm::VARIANCE_RATIO));
  const std::uint32_t linear = m_pAdjustment->m_apSpeedAlgorithms[0]->GetColor();
  // The shades are made for a count of three, so the first two algorithms must match the full set
  // too, although they were added while the list was shorter.
  const std::vector<std::uint32_t> shades = utilities::GetColorShades(linear, 3);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(m_pAdjustment->m_apSpeedAlgorithms[i]->GetSettings().m_uDisplayColor, shades[i]);
  }
  const CMCPAlgorithm& ratio = *m_pAdjustment->m_apSpeedAlgorithms[3];
  // The single algorithm of its method keeps the method's plain colour.
  EXPECT_EQ(ratio.GetSettings().m_uDisplayColor, ratio.GetColor());
  for (const auto& algorithm : m_pAdjustment->m_apSpeedAlgorithms) {
    EXPECT_EQ(algorithm->GetSettings().m_sQuantityLabel, "Speed");
  }
  const struct {
    std::uint64_t m_nIndex;
    bool m_bReset;
    std::uint64_t m_nAfter;
  } removals[] = {{3, true, 0}, {3, false, 3}};
  for (const auto& r : removals) {
    m_pAdjustment->m_nSynthesisAlgorithmIndex = r.m_nIndex;
    m_pAdjustment->OnSpeedAlgorithmRemoved(r.m_bReset);
    EXPECT_EQ(m_pAdjustment->m_nSynthesisAlgorithmIndex, r.m_nAfter);
  }
}

// Without concurrent speeds the concurrent period is the next quantity's.
TEST_F(AdjustmentFits, ConcurrentPeriods) {
  // The end is exclusive: four whole days from 1 May end at midnight on 5 May.
  EXPECT_TRUE(m_pAdjustment->GetConcurrentDateRange(false) ==
              CDateRange(testing::T("2020-05-01T00:00:00Z"), testing::T("2020-05-05T00:00:00Z")));
  m_pAdjustment->SetOnsiteSpeedColumnID("T2");  // a temperature: no speed column
  // The direction has to go as well. It covers the four days, so it would otherwise be the next
  // quantity and hide the later start of the temperatures.
  m_pAdjustment->SetOnsiteDirectionColumnID("T2");
  EXPECT_FALSE(m_pAdjustment->HasConcurrentData(3));
  EXPECT_TRUE(m_pAdjustment->HasConcurrentData(6));
  // The temperatures decide now, and the target has none on 1 May, so the period starts a day
  // later.
  EXPECT_TRUE(m_pAdjustment->GetConcurrentDateRange(false) ==
              CDateRange(testing::T("2020-05-02T00:00:00Z"), testing::T("2020-05-05T00:00:00Z")));
  // The chain does not fall back on the temperatures as the date range does.
  EXPECT_TRUE(m_pAdjustment->GetRestrictedConcurrentSegmentChain().IsEmpty());
}

// The scaling method's fits take the scaling inputs' settings: twelve
// sectors narrow the speed fit to valid reference directions, while the
// temperature fit keeps its own single sector over the target's days with
// a thermometer.
TEST_F(AdjustmentFits, TheScalingFitsUseTheScalingInputs) {
  // The two settings differ on purpose, so that a fit that took the other's sectors would show in
  // its step count.
  m_pAdjustment->m_pPathwayInputs->m_speedSettings.m_nDirectionSectors = 12;
  m_pAdjustment->m_pPathwayInputs->m_temperatureSettings.m_nDirectionSectors = 1;
  // New settings make the fits go, as the changer does.
  m_pAdjustment->ResetAlgorithmFits();
  m_pAdjustment->RunZKHWSAlgorithm();
  m_pAdjustment->RunZKTMPAlgorithm();
  const CMCPDataPackage* speed = m_pAdjustment->m_zkSpeedAlgorithm.GetDataPackage();
  const CMCPDataPackage* temperature = m_pAdjustment->m_zkTemperatureAlgorithm.GetDataPackage();
  ASSERT_NE(speed, nullptr);
  ASSERT_NE(temperature, nullptr);
  EXPECT_EQ(speed->m_kTarget.m_sColumnID, "WS");
  // 96 shared hours less the 24 without a reference direction.
  EXPECT_EQ(speed->m_ConcurrentPeriod.GetNumberOfTimeSteps(), 3 * 24);
  EXPECT_EQ(temperature->m_kTarget.m_sColumnID, "T2");
  EXPECT_EQ(temperature->m_kReference.m_sColumnID, "T2");
  // Also 72, but reached another way: the three days with a target temperature, whatever the
  // reference direction. Dropping the hours without a direction as well would leave 54.
  EXPECT_EQ(temperature->m_ConcurrentPeriod.GetNumberOfTimeSteps(), 3 * 24);
  // A repeated run keeps the scaling fit too, as with the listed algorithms.
  m_pAdjustment->RunZKHWSAlgorithm();
  EXPECT_EQ(m_pAdjustment->m_zkSpeedAlgorithm.GetDataPackage(), speed);
  m_pAdjustment->ResetAlgorithmFits();
  EXPECT_EQ(m_pAdjustment->m_zkSpeedAlgorithm.GetDataPackage(), nullptr);
  EXPECT_EQ(m_pAdjustment->m_zkTemperatureAlgorithm.GetDataPackage(), nullptr);
}

// Workers that ask for the same fits at once find each made once, whole.
TEST_F(AdjustmentFits, WorkersAskingAtOnceShareOneFit) {
  // Sized before the threads start, so each worker writes an element of its own and the vector
  // does not move under them.
  std::vector<const CMCPDataPackage*> seen(8, nullptr);
  std::vector<std::thread> workers;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // The index is captured by value because the loop goes on changing it while the workers run.
    workers.emplace_back([this, &seen, i] {
      m_pAdjustment->RunMCPAlgorithm(1);
      m_pAdjustment->RunZKHWSAlgorithm();
      seen[i] = m_pAdjustment->m_apSpeedAlgorithms[1]->GetDataPackage();
    });
  }
  // Joining comes before any assertion that can leave the test: destroying a thread that is still
  // joinable ends the process. It also makes the workers' writes to seen visible here.
  for (std::thread& worker : workers) {
    worker.join();
  }
  ASSERT_NE(seen.front(), nullptr);
  for (const CMCPDataPackage* package : seen) {
    EXPECT_EQ(package, seen.front());
  }
  EXPECT_EQ(seen.front()->m_ConcurrentPeriod.GetNumberOfTimeSteps(), 4 * 24);
}

// The settings the pages show of the direction and temperature relations
// are those of fitted algorithms, and only of the expected methods.
TEST_F(AdjustmentFits, DirectionAndTemperatureSettings) {
  // Nothing has been run yet, so the package checked next shows that the getter makes the fit
  // itself. The temperature getter below does the same.
  EXPECT_NE(m_pAdjustment->GetDirectionAlgorithmSettings(), nullptr);
  EXPECT_NE(m_pAdjustment->m_pDirectionAlgorithm->GetDataPackage(), nullptr);
  EXPECT_NE(m_pAdjustment->GetTMPAlgorithmSettings(), nullptr);
  EXPECT_NE(m_pAdjustment->m_pTemperatureAlgorithm->GetDataPackage(), nullptr);
  // A method that the temperature page does not expect gives null settings, although an algorithm
  // is there.
  m_pAdjustment->m_pTemperatureAlgorithm = CreateMCPAlgorithm(EMCPAlgorithm::SPEEDSORT);
  EXPECT_EQ(m_pAdjustment->GetTMPAlgorithmSettings(), nullptr);
}

}  // namespace
}  // namespace aeolyx_engine_lib
