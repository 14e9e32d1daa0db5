#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/editing/changers/change_refusal_test_helpers.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/editing/modifications/longterm/orphan_lta_changer.h"
#include "engine/editing/modifications/longterm/regression_uncertainty_bootstrap.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/pool_gate_test_helpers.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::T;

// Six hourly reference days from 30 April (4 to 8 m/s) and four days of
// ten-minute target data from 1 May at twice the reference of the hour,
// but 30 m/s in the hour from 1 May 02:00.
class Synthesis : public ::testing::Test {
 protected:
  static constexpr std::size_t kHours = 6 * 24;

  void SetUp() override {
    CDataFrame& target = *testing::AddDataset(m_workbook, "A", "2020-05-01T00:00:00Z", 4 * 144).m_pDataFrame;
    CDataFrame& reference = *testing::AddDataset(m_workbook, "M", nullptr, 0).m_pDataFrame;
    testing::SetGrid(reference, "2020-04-30T00:00:00Z", kMicrosecondsPerHour, kHours);
    std::vector<float>& x = AddColumn(reference, "WS", 3, 1, 50.0f).GetValuesForWriting(TestWriteKey());
    for (std::size_t h = 0; h < kHours; ++h) {
      x[h] = Reference(h);
    }
    std::vector<float>& y = AddColumn(target, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < y.size(); ++i) {
      const std::size_t hour = 24 + i / 6;
      y[i] = hour == kOutlierHour ? 30.0f : 2.0f * Reference(hour);
    }
    m_pAdjustment = &testing::AddAdjustment(m_workbook, "A", "M");
    m_pAdjustment->SetTimeStepOfComparison(60);
    m_pAdjustment->SetRequestedExtendedDateRange(CDateRange(T("2020-04-30T00:00:00Z"), T("2020-05-06T00:00:00Z")));
  }
  static float Reference(std::size_t hour) { return 4.0f + static_cast<float>(hour % 5); }

  static constexpr std::size_t kOutlierHour = 24 + 2;
  CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
};

// Measured hours are copied, the others predicted from the reference;
// overwriting predicts every hour the reference has.
TEST_F(Synthesis, MeasuredWhereTheTargetHasDataPredictedElsewhere) {
  for (const bool overwrite : {false, true}) {
    SCOPED_TRACE(overwrite);
    m_pAdjustment->m_bOverwriteMeasuredData = overwrite;
    ASSERT_TRUE(m_pAdjustment->SynthesizeData());
    const CMCPOutputs& outputs = m_pAdjustment->m_outputs;
    ASSERT_NE(outputs.m_pExtendedDataset, nullptr);
    EXPECT_FALSE(outputs.m_bStatisticsOutOfDate);
    const CDataColumn* speed = outputs.m_pExtendedDataset->m_pDataFrame->FindColumnByID(outputs.GetExtendedColumnID(3));
    ASSERT_NE(speed, nullptr);
    const std::vector<float>& values = speed->GetValues();
    ASSERT_EQ(values.size(), kHours);
    for (const std::size_t hour : {std::size_t{0}, std::size_t{23}, std::size_t{24 + 40}, std::size_t{130}}) {
      EXPECT_NEAR(values[hour], 2.0f * Reference(hour), 0.1f * 2.0f * Reference(hour)) << hour;
    }
    if (overwrite) {
      EXPECT_LT(values[kOutlierHour], 20.0f);
    } else {
      EXPECT_EQ(values[kOutlierHour], 30.0f);
      EXPECT_EQ(values[24 + 40], 2.0f * Reference(24 + 40));
    }
    EXPECT_EQ(std::count(values.begin(), values.end(), MissingValue), 0);
    EXPECT_FALSE(outputs.m_mapAlgorithmDescriptions.at(3).empty());
    EXPECT_EQ(outputs.m_statsExtended.m_speedStats.m_nCount, kHours);
  }
}

TEST_F(Synthesis, NothingWithoutARangeOrATargetSpeed) {
  m_pAdjustment->m_requestedExtendedDateRange = CDateRange();
  EXPECT_FALSE(m_pAdjustment->SynthesizeData());
  EXPECT_EQ(m_pAdjustment->m_outputs.m_pExtendedDataset, nullptr);
  m_pAdjustment->SetRequestedExtendedDateRange(CDateRange(T("2020-04-30T00:00:00Z"), T("2020-05-06T00:00:00Z")));
  m_pAdjustment->SetOnsiteSpeedColumnID("Gone");
  m_workbook.GetDataset("A")->m_pDataFrame->GetColumnSlotsForWriting(TestWriteKey()).clear();
  m_workbook.GetDataset("A")->m_lstResampledDataFrames.clear();
  EXPECT_FALSE(m_pAdjustment->SynthesizeData());
}

// An orphan copy extends the speed the user chose (a second one at three
// times the reference), not the primary one, and leaves the adjustment
// under test as it was.
TEST_F(Synthesis, OrphansExtendTheChosenColumns) {
  std::vector<float>& chosen =
      AddColumn(*m_workbook.GetDataset("A")->m_pDataFrame, "WS2", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    chosen[i] = 3.0f * Reference(24 + i / 6);
  }
  // The frame on the comparison grid is made again with the new column.
  m_workbook.GetDataset("A")->m_lstResampledDataFrames.clear();
  m_pAdjustment->SetOnsiteSpeedColumnID("WS2");
  CLongTermAdjustment orphan(&m_workbook);
  ASSERT_TRUE(orphan.IsOrphan());
  COrphanLTAChanger changer(orphan);
  changer.CopyFrom(*m_pAdjustment);
  EXPECT_EQ(orphan.m_sTargetSpeedColumnID, "WS2");
  EXPECT_EQ(orphan.m_nTimeStepOfComparisonMinutes, 60);
  ASSERT_EQ(orphan.m_apSpeedAlgorithms.size(), m_pAdjustment->m_apSpeedAlgorithms.size());
  EXPECT_NE(orphan.m_apSpeedAlgorithms[0].get(), m_pAdjustment->m_apSpeedAlgorithms[0].get());
  ASSERT_TRUE(changer.SynthesizeData());
  const CMCPOutputs& outputs = orphan.m_outputs;
  ASSERT_NE(outputs.m_pExtendedDataset, nullptr);
  const CDataColumn* speed = outputs.m_pExtendedDataset->m_pDataFrame->FindColumnByID(outputs.GetExtendedColumnID(3));
  ASSERT_NE(speed, nullptr);
  // 30 April has no target data: predicted from the chosen column's fit.
  for (const std::size_t hour : {std::size_t{0}, std::size_t{13}, std::size_t{23}}) {
    EXPECT_NEAR(speed->GetValues()[hour], 3.0f * Reference(hour), 0.3f * Reference(hour)) << hour;
  }
  EXPECT_EQ(m_pAdjustment->m_outputs.m_pExtendedDataset, nullptr);

  // Only an orphan takes a copy, and only one in a workbook can run.
  m_pAdjustment->m_sDescription = "listed";
  orphan.m_sDescription = "orphan";
  COrphanLTAChanger(*m_pAdjustment).CopyFrom(orphan);
  EXPECT_EQ(m_pAdjustment->m_sDescription, "listed");
  CLongTermAdjustment homeless(nullptr);
  EXPECT_FALSE(COrphanLTAChanger(homeless).SynthesizeData());
}

// Keeps what it is told: the reasons reported.
class CQuietReceiver final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string&, bool) override {}
  std::thread::id GetOwnerThreadId() const override { return {}; }
  bool Told(const std::string& key) const {
    const std::vector<callbacks::general_exception> told = GetExceptions();
    return std::any_of(told.begin(), told.end(), [&](const auto& e) { return e.what() == key; });
  }
};

// A reference that shares fewer than four hours of speed with the target
// gives no relation to predict by (an empty fit would write 0 m/s at every
// hour): the engine refuses to extend by itself, whoever asks (the
// changer, an orphan copy, the bootstrap's resampling), says why and
// writes nothing, dropping an extension made before; from four hours on it
// extends again.
TEST_F(Synthesis, RefusedByTheEngineBelowFourConcurrentPairs) {
  ASSERT_TRUE(m_pAdjustment->SynthesizeData());
  std::vector<float>& x =
      m_workbook.GetDataset("M")->m_pDataFrame->FindColumnByID("WS")->GetValuesForWriting(TestWriteKey());
  const struct {
    std::size_t m_nPairs;
    const char* m_szReason;
  } cases[] = {{0, kNoConcurrentStepKey}, {1, kTooFewConcurrentStepsKey}, {3, kTooFewConcurrentStepsKey}, {4, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_nPairs);
    // The target's four days are hours 24 to 119 of the reference.
    for (std::size_t h = 24; h < 24 + 4 * 24; ++h) {
      x[h] = h < 24 + c.m_nPairs ? Reference(h) : MissingValue;
    }
    // The frames on the comparison grid are made again with the new values.
    m_workbook.GetDataset("M")->m_lstResampledDataFrames.clear();
    m_pAdjustment->FlushCaches();
    ASSERT_EQ(m_pAdjustment->CountConcurrentPairs(3), c.m_nPairs);
    const bool refused = *c.m_szReason != '\0';

    const auto receiver = std::make_shared<CQuietReceiver>();
    CWorkbookChangerLTA changer(m_workbook);
    changer.SetCallbackReceiver(receiver);
    EXPECT_EQ(changer.SynthesizeData(m_pAdjustment->GetID()), !refused);
    EXPECT_EQ(m_pAdjustment->m_outputs.m_pExtendedDataset == nullptr, refused);
    EXPECT_EQ(m_pAdjustment->m_outputs.m_mapAlgorithmDescriptions.empty(), refused);
    if (refused) {
      EXPECT_TRUE(receiver->Told(c.m_szReason));
    } else {
      const CMCPOutputs& outputs = m_pAdjustment->m_outputs;
      const CDataColumn* speed =
          outputs.m_pExtendedDataset->m_pDataFrame->FindColumnByID(outputs.GetExtendedColumnID(3));
      ASSERT_NE(speed, nullptr);
      EXPECT_EQ(std::count(speed->GetValues().begin(), speed->GetValues().end(), 0.0f), 0);
    }

    CLongTermAdjustment orphan(&m_workbook);
    COrphanLTAChanger orphanChanger(orphan);
    orphanChanger.CopyFrom(*m_pAdjustment);
    EXPECT_EQ(orphanChanger.SynthesizeData(), !refused);
    EXPECT_EQ(orphan.m_outputs.m_pExtendedDataset == nullptr, refused);

    if (refused) {
      CRegressionUncertaintyTestInputs inputs;
      inputs.m_nAdjustmentID = m_pAdjustment->GetID();
      inputs.m_nIterations = 4;
      CRegressionUncertaintyTestOutputs outputs;
      CRegressionUncertaintyWorkhorse workhorse(m_workbook);
      const auto told = std::make_shared<CQuietReceiver>();
      workhorse.SetCallbackReceiver(told);
      EXPECT_EQ(workhorse.RunBootstrap(inputs, outputs), task_manager::TASK_RESULT_FAILED);
      EXPECT_EQ(outputs.GetIterationCount(), 0u);
      EXPECT_TRUE(told->Told(c.m_szReason));
      // One iteration asked for directly adds nothing either.
      std::atomic<std::int32_t> state{1};
      EXPECT_EQ(workhorse.RunIteration(*m_pAdjustment, outputs, state), task_manager::TASK_RESULT_FAILED);
      EXPECT_EQ(outputs.GetIterationCount(), 0u);
    }
  }
}

class CCancelledReceiver final : public callbacks::ICallbackReceiver {
 public:
  CCancelledReceiver() { RequestCancel(); }
  void SetStatusText(const std::string&, bool) override {}
  std::thread::id GetOwnerThreadId() const override { return {}; }
};

// The bootstrap: every iteration extends with relations fitted to its own
// resample, so the long-term speed spreads; the seeds come from one fixed
// state, so a rerun gives the same values; a cancel answers 4; an unknown
// adjustment 5.
TEST_F(Synthesis, BootstrapSpreadsAndRepeats) {
  CRegressionUncertaintyTestInputs inputs;
  inputs.m_nAdjustmentID = m_pAdjustment->GetID();
  inputs.m_nIterations = 12;
  const auto run = [&](CRegressionUncertaintyTestOutputs& outputs) {
    CRegressionUncertaintyWorkhorse workhorse(m_workbook);
    return workhorse.RunBootstrap(inputs, outputs);
  };
  CRegressionUncertaintyTestOutputs first;
  ASSERT_EQ(run(first), task_manager::TASK_RESULT_COMPLETED);
  std::vector<float> speeds = first.GetIterationValues(3);
  ASSERT_EQ(speeds.size(), 12u);
  std::sort(speeds.begin(), speeds.end());
  EXPECT_LT(speeds.front(), speeds.back());
  EXPECT_EQ(first.GetTypeUnits(5), 14);
  const CStatsBasic stats = first.GetIterationStats(3);
  EXPECT_EQ(stats.m_nCount, 12u);
  EXPECT_FLOAT_EQ(stats.m_fMin, speeds.front());
  EXPECT_GT(stats.m_fSD, 0.0f);
  EXPECT_TRUE(first.GetIterationValues(9).empty());
  CRegressionUncertaintyTestOutputs second;
  ASSERT_EQ(run(second), task_manager::TASK_RESULT_COMPLETED);
  std::vector<float> again = second.GetIterationValues(3);
  std::sort(again.begin(), again.end());
  EXPECT_EQ(again, speeds);
  // The adjustment under test keeps no fit of a resample.
  EXPECT_FALSE(m_pAdjustment->m_apSpeedAlgorithms[0]->HasBootstrapSeed());

  CRegressionUncertaintyTestOutputs cancelled;
  CRegressionUncertaintyWorkhorse workhorse(m_workbook);
  const auto receiver = std::make_shared<CCancelledReceiver>();
  workhorse.SetCallbackReceiver(receiver);
  EXPECT_EQ(workhorse.RunBootstrap(inputs, cancelled), task_manager::TASK_RESULT_CANCELLED);
  inputs.m_nAdjustmentID = 999;
  EXPECT_EQ(workhorse.RunBootstrap(inputs, cancelled), task_manager::TASK_RESULT_FAILED);
}

// The spread's frequency distribution: every iteration value of the type
// counted in the bin that holds it, in the type's units; a type without
// values counts nothing.
TEST_F(Synthesis, BootstrapFrequencyBinsTheIterationValues) {
  m_workbook.GetDataset("A")->m_pDataFrame->FindColumnByID("WS")->GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
  CRegressionUncertaintyTestInputs inputs;
  inputs.m_nAdjustmentID = m_pAdjustment->GetID();
  inputs.m_nIterations = 12;
  CRegressionUncertaintyTestOutputs outputs;
  CRegressionUncertaintyWorkhorse workhorse(m_workbook);
  ASSERT_EQ(workhorse.RunBootstrap(inputs, outputs), task_manager::TASK_RESULT_COMPLETED);
  const struct {
    std::int32_t type;
    std::int32_t units;
  } cases[] = {{3, 2}, {5, 14}, {9, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const std::vector<float> values = outputs.GetIterationValues(c.type);
    const CVizadivaFrequencyByBin unit = outputs.GetIterationFrequencyByBin(c.type);
    EXPECT_EQ(unit.m_iUnits, c.units);
    if (values.empty()) {
      EXPECT_EQ(unit.GetTotalFrequency(), 0.0f);
      continue;
    }
    ASSERT_GT(unit.GetNumberOfBins(), 0u);
    std::vector<std::uint64_t> counts(unit.GetNumberOfBins(), 0);
    for (const float value : values) {
      const auto above = std::upper_bound(unit.m_afEdges.begin(), unit.m_afEdges.end(), value);
      ASSERT_NE(above, unit.m_afEdges.begin());
      const auto bin = static_cast<std::size_t>(above - unit.m_afEdges.begin()) - 1;
      ++counts[std::min(bin, counts.size() - 1)];  // the top edge closes the last bin
    }
    EXPECT_EQ(unit.m_anCounts, counts);
    EXPECT_EQ(unit.m_nOutside, 0u);
  }
}

// Keeps what a started test tells it and signals its end.
class CFinishReceiver final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& text, bool) override { m_asTexts.push_back(text); }
  std::thread::id GetOwnerThreadId() const override { return {}; }
  void OnTaskFinished(const callbacks::CProgressTask& task) override { m_finished.set_value(task.GetTaskName()); }

  std::vector<std::string> m_asTexts;
  std::promise<std::string> m_finished;
};

// A started test answers "running" at once, runs the bootstrap of the
// inputs on the pool and tells the receiver its end with a nameless task,
// also when the adjustment is unknown (then without iterations).
TEST_F(Synthesis, StartedBootstrapTellsTheReceiverItsEnd) {
  CRegressionUncertaintyTestInputs inputs;
  inputs.m_nIterations = 4;
  inputs.m_nAdjustmentID = m_pAdjustment->GetID();
  CRegressionUncertaintyTestOutputs direct;
  CRegressionUncertaintyWorkhorse workhorse(m_workbook);
  ASSERT_EQ(workhorse.RunBootstrap(inputs, direct), task_manager::TASK_RESULT_COMPLETED);
  std::vector<float> expected = direct.GetIterationValues(3);
  std::sort(expected.begin(), expected.end());

  for (const bool known : {true, false}) {
    SCOPED_TRACE(known);
    inputs.m_nAdjustmentID = known ? m_pAdjustment->GetID() : 999;
    CRegressionUncertaintyTestOutputs outputs;
    const auto receiver = std::make_shared<CFinishReceiver>();
    std::future<std::string> finished = receiver->m_finished.get_future();
    EXPECT_EQ(StartRegressionUncertaintyTest(m_workbook, inputs, outputs, receiver), "running");
    ASSERT_EQ(finished.wait_for(std::chrono::minutes(2)), std::future_status::ready);
    EXPECT_EQ(finished.get(), "");
    ASSERT_FALSE(receiver->m_asTexts.empty());
    EXPECT_EQ(receiver->m_asTexts.front(), "Performing bootstrap analysis...");
    std::vector<float> speeds = outputs.GetIterationValues(3);
    std::sort(speeds.begin(), speeds.end());
    EXPECT_EQ(speeds, known ? expected : std::vector<float>());
  }
}

// The iterations read the workbook without a lock: from the start of the
// test until its end is told no changer of the workbook may start; then
// every one may. The pool's workers are held, so that the started test has
// not run yet when the changes are tried.
TEST_F(Synthesis, WorkbookChangesRefusedWhileTheBootstrapRuns) {
  CRegressionUncertaintyTestInputs inputs;
  inputs.m_nIterations = 4;
  inputs.m_nAdjustmentID = m_pAdjustment->GetID();
  CRegressionUncertaintyTestOutputs outputs;
  const auto receiver = std::make_shared<CFinishReceiver>();
  std::future<std::string> finished = receiver->m_finished.get_future();
  {
    task_manager::testing::CPoolGate gate(task_manager::g_ThreadPool);
    EXPECT_EQ(StartRegressionUncertaintyTest(m_workbook, inputs, outputs, receiver), "running");
    EXPECT_EQ(testing::RefusedChangers(m_workbook, "A"),
              std::vector<std::string>({"adjustments", "frame", "dataset", "workbook"}));
  }
  ASSERT_EQ(finished.wait_for(std::chrono::minutes(2)), std::future_status::ready);
  EXPECT_EQ(outputs.GetIterationCount(), 4u);
  EXPECT_TRUE(testing::RefusedChangers(m_workbook, "A").empty());

  // A test run directly holds the workbook only while it runs.
  inputs.m_nAdjustmentID = 999;
  CRegressionUncertaintyWorkhorse workhorse(m_workbook);
  ASSERT_EQ(workhorse.RunBootstrap(inputs, outputs), task_manager::TASK_RESULT_FAILED);
  EXPECT_FALSE(m_workbook.AreChangesBlocked());
}

}  // namespace
}  // namespace aeolyx_engine_lib
