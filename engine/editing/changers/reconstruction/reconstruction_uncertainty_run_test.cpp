#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/editing/changers/reconstruction/reconstruction_test_helpers.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction_uncertainty.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/modifications/reconstruction_uncertainty_outputs.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::SetGrid;
using Outputs = CReconstructionUncertaintyTestOutputs;

constexpr std::size_t kTestHours = 24 * 60;

float Speed(std::size_t t, float height) {
  const float base = 6.0f + 2.5f * std::sin(0.13f * static_cast<float>(t)) + 1.5f * std::sin(0.021f * t);
  return base * std::pow(height / 40.0f, 0.2f);
}

// Everything a run could touch in the workbook: per column its values and
// its flagged steps.
using SWorkbookState = std::map<std::string, std::pair<std::vector<float>, std::string>>;

SWorkbookState StateOf(const CWorkbook& workbook) {
  SWorkbookState state;
  for (const auto& dataset : workbook.m_apDatasets) {
    for (const auto& column : dataset->m_pDataFrame->GetColumnSlots()) {
      std::string flags;
      for (const auto& [flag, chain] : column->GetFlaggedSegments().GetChains()) {
        flags += flag + ":" + chain.ToIndexText() + ";";
      }
      state[dataset->m_sDatasetID + "/" + column->GetID()] = {column->GetValues(), flags};
    }
  }
  return state;
}

// Sixty days of hourly speeds at 40 and 60 m with a shear exponent of 0.2
// and a temperature; each speed lacks a stretch of its own.
class UncertaintyRun : public ::testing::Test {
 protected:
  UncertaintyRun() {
    CDataFrame& frame = *testing::AddDataset(m_workbook, "M", nullptr, 0).m_pDataFrame;
    SetGrid(frame, "2021-04-01T00:00:00Z", kMicrosecondsPerHour, kTestHours);
    CFlagManager& flags = frame.GetFlagManagerForWriting(TestWriteKey());
    for (const char* id : {"Shade", "Invalid", "Synthetic"}) {
      flags.AddFlagIfNew(CFlag(id, 0x119FFF, false, false, ""));
    }
    flags.SetSpecialPurposeFlagIDs({"Shade", "Invalid", "Synthetic"});
    for (const auto& [id, height] : {std::pair<const char*, float>{"WS40", 40.0f}, {"WS60", 60.0f}}) {
      std::vector<float>& values = AddColumn(frame, id, 3, 1, height).GetValuesForWriting(TestWriteKey());
      for (std::size_t t = 0; t < kTestHours; ++t) {
        values[t] = Speed(t, height);
      }
    }
    AddColumn(frame, "T", 6, 1, 2.0f);
    auto miss = [&frame](const char* id, std::size_t first, std::size_t last) {
      std::vector<float>& values = frame.FindColumnByID(id)->GetValuesForWriting(TestWriteKey());
      std::fill(values.begin() + static_cast<std::ptrdiff_t>(first),
                values.begin() + static_cast<std::ptrdiff_t>(last) + 1, MissingValue);
    };
    miss("WS40", 200, 260);
    miss("WS60", 900, 940);
    m_inputs.m_settings.m_akColumnsToReconstruct = {TriKey("M", "", "WS40"), TriKey("M", "", "WS60")};
    m_inputs.m_settings.RefreshMetadata(m_workbook);
    m_inputs.m_nFolds = 4;
    m_inputs.m_nIterations = 2;
  }

  // The column's valid values in the workbook.
  std::vector<float> ValidValues(const std::string& id) const {
    std::vector<float> valid;
    for (const float v : m_workbook.FindDataset("M")->m_pDataFrame->FindColumnByID(id)->GetValues()) {
      if (v != MissingValue) {
        valid.push_back(v);
      }
    }
    return valid;
  }

  CWorkbook m_workbook;
  CReconstructionUncertaintyTestInputs m_inputs;
  Outputs m_outputs;
};

TEST_F(UncertaintyRun, GivesOneTestPerColumnIterationAndFoldAndLeavesTheWorkbookAlone) {
  const SWorkbookState before = StateOf(m_workbook);
  CWorkhorseReconstructionUncertainty workhorse;
  workhorse.Run(m_workbook, m_inputs, m_outputs);
  EXPECT_EQ(m_outputs.m_iStatus, 1);
  EXPECT_FALSE(m_outputs.m_bFailed);
  EXPECT_EQ(workhorse.GetCurrentIteration(), 2);
  EXPECT_EQ(StateOf(m_workbook), before);
  EXPECT_EQ(m_workbook.m_apDatasets.size(), 1U);

  ASSERT_EQ(m_outputs.m_aDatasets.size(), 1U);
  const Outputs::CDatasetOutputs& dataset = m_outputs.m_aDatasets[0];
  EXPECT_EQ(dataset.m_idDataset, "M");
  for (const char* id : {"WS40", "WS60"}) {
    const Outputs::CColumnOutputs* column = m_outputs.FindColumn("M", id);
    ASSERT_NE(column, nullptr) << id;
    EXPECT_EQ(column->m_kType, (STypeSubtypeKey{3, 1}));
    ASSERT_EQ(column->m_aSingleTests.size(), 8U) << id;
    const std::vector<float> valid = ValidValues(id);
    double sum = 0.0;
    for (const float v : valid) {
      sum += v;
    }
    for (std::int64_t iteration = 0; iteration < 2; ++iteration) {
      // Each valid step lies outside the fold in three folds of four, and
      // is withheld in the fourth.
      double trainingCount = 0.0;
      double trainingSum = 0.0;
      double withheldCount = 0.0;
      for (const Outputs::SSingleTestEntry& entry : column->m_aSingleTests) {
        if (entry.m_iIteration != iteration) {
          continue;
        }
        const CStatsBasic& training = entry.m_test.m_statsTraining;
        trainingCount += static_cast<double>(training.m_nCount);
        trainingSum += static_cast<double>(training.m_nCount) * training.m_fMean;
        const Outputs::CColumnOutputsSingleTestSubdivision& all = entry.m_test.m_aSubdivisions[0];
        // Only steps at which the other height kept its value are filled.
        const auto withheld = static_cast<std::int64_t>(valid.size() - training.m_nCount);
        EXPECT_GT(all.m_nTimeSteps, 0) << id;
        EXPECT_LT(all.m_nTimeSteps, withheld) << id;
        EXPECT_EQ(static_cast<std::int64_t>(all.m_statsTrue.m_nCount), all.m_nTimeSteps);
        // The exact shear lets the other height give every withheld value
        // back: a step paired with the wrong value would show at once.
        EXPECT_LT(all.m_fRMSE, 1e-4f) << id;
        const auto& subdivisions = entry.m_test.m_aSubdivisions;
        EXPECT_EQ(subdivisions[3].m_nTimeSteps, all.m_nTimeSteps) << id;
        EXPECT_TRUE(subdivisions[1].m_bValid);  // no MCP reference: nothing compared
        EXPECT_EQ(subdivisions[1].m_nTimeSteps, 0);
        EXPECT_FALSE(subdivisions[2].m_bValid);
        EXPECT_FALSE(subdivisions[4].m_bValid);
        EXPECT_NEAR(entry.m_test.m_fSimilarityError, training.m_fMean - all.m_statsTrue.m_fMean, 1e-5);
        withheldCount += static_cast<double>(withheld);
      }
      EXPECT_EQ(trainingCount, 3.0 * static_cast<double>(valid.size())) << id;
      EXPECT_NEAR(trainingSum, 3.0 * sum, 1e-4 * sum) << id;
      EXPECT_EQ(withheldCount, static_cast<double>(valid.size())) << id;
    }
  }
}

TEST_F(UncertaintyRun, RepeatsForTheSameInputs) {
  m_inputs.m_nIterations = 1;
  CWorkhorseReconstructionUncertainty first;
  first.Run(m_workbook, m_inputs, m_outputs);
  Outputs again;
  CWorkhorseReconstructionUncertainty second;
  second.Run(m_workbook, m_inputs, again);
  const auto& a = m_outputs.FindColumn("M", "WS60")->m_aSingleTests;
  const auto& b = again.FindColumn("M", "WS60")->m_aSingleTests;
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t d = 0; d < kUncertaintySubdivisions; ++d) {
      EXPECT_EQ(a[i].m_test.m_aSubdivisions[d].m_nTimeSteps, b[i].m_test.m_aSubdivisions[d].m_nTimeSteps);
      EXPECT_EQ(a[i].m_test.m_aSubdivisions[d].m_fRMSE, b[i].m_test.m_aSubdivisions[d].m_fRMSE);
    }
  }
}

TEST_F(UncertaintyRun, RunsAsAJobOnCopiesAndCancelsWithoutTouchingTheWorkbook) {
  const SWorkbookState before = StateOf(m_workbook);
  {
    CWorkhorseReconstructionUncertainty workhorse;
    ASSERT_TRUE(workhorse.Start(m_workbook, m_inputs, m_outputs));
    EXPECT_EQ(workhorse.Wait(), task_manager::TASK_RESULT_COMPLETED);
    EXPECT_EQ(m_outputs.m_iStatus, 1);
  }
  EXPECT_EQ(StateOf(m_workbook), before);

  auto receiver = std::make_shared<testing::CCancelAtStatus>("preparing dataset");
  CWorkhorseReconstructionUncertainty workhorse;
  workhorse.SetCallbackReceiver(receiver);
  Outputs cancelled;
  ASSERT_TRUE(workhorse.Start(m_workbook, m_inputs, cancelled));
  EXPECT_EQ(workhorse.Wait(), task_manager::TASK_RESULT_CANCELLED);
  EXPECT_EQ(cancelled.m_iStatus, -1);
  EXPECT_TRUE(cancelled.m_aDatasets.empty());
  EXPECT_EQ(StateOf(m_workbook), before);
}

// A reference that shares three steps with the mast makes no relation in
// any fold: no fold fills from it, and the outputs name it once, of the
// tested dataset's own column, however many folds and iterations refused
// it.
TEST_F(UncertaintyRun, AReferenceOfTooFewPairsFillsNoFoldAndIsNamedOnce) {
  CDataFrame& mast = *m_workbook.FindDataset("M")->m_pDataFrame;
  // Both heights miss the same stretch, so that only the reference could
  // fill it.
  std::vector<float>& upper = mast.FindColumnByID("WS60")->GetValuesForWriting(TestWriteKey());
  std::fill(upper.begin() + 200, upper.begin() + 261, MissingValue);
  CDataFrame& reference = *testing::AddDataset(m_workbook, "R", nullptr, 0).m_pDataFrame;
  SetGrid(reference, "2021-04-01T00:00:00Z", kMicrosecondsPerHour, kTestHours);
  std::vector<float>& values = AddColumn(reference, "WS", 3, 1, 50.0f).GetValuesForWriting(TestWriteKey());
  for (std::size_t t = 0; t < kTestHours; ++t) {
    values[t] = (t >= 200 && t <= 260) || (t >= 10 && t <= 12) ? Speed(t, 50.0f) : MissingValue;
  }
  m_inputs.m_settings.m_akMCPReferenceColumns = {TriKey("R", "", "WS")};
  m_inputs.m_settings.m_nSpeedSectors = 1;
  m_inputs.m_settings.m_fMinimumRSquared = 0.0f;
  m_inputs.m_settings.RefreshMetadata(m_workbook);
  CWorkhorseReconstructionUncertainty workhorse;
  workhorse.Run(m_workbook, m_inputs, m_outputs);
  ASSERT_EQ(m_outputs.m_iStatus, 1);

  // The labels the temporary copies give, of the dataset's name and the
  // column's.
  const auto labelOf = [](const CDataColumn& column, const char* dataset) {
    return std::string(dataset) + "~" + column.GetLabel(false);
  };
  std::set<std::string> told;
  for (const SReconstructionNotice& notice : m_outputs.m_aNoRelationNotices) {
    EXPECT_EQ(notice.m_iCode, kNoticeSourceMadeNoRelation);
    EXPECT_EQ(notice.m_sDatasetID, "M");
    EXPECT_EQ(notice.m_sSourceLabel, labelOf(*reference.FindColumnByID("WS"), "R"));
    // The upper speed is the one the references fill; the lower follows
    // it by shear.
    EXPECT_EQ(notice.m_sTargetColumnID, "WS60");
    EXPECT_EQ(notice.m_sTargetLabel, labelOf(*mast.FindColumnByID("WS60"), "M"));
    // Three pairs, fewer where a fold withheld some of them.
    EXPECT_EQ(notice.m_sKey, kTooFewConcurrentStepsKey);
    EXPECT_GE(notice.m_iValue, 1);
    EXPECT_LE(notice.m_iValue, 3);
    EXPECT_TRUE(told.insert(notice.m_sTargetColumnID + "/" + notice.m_sKey).second) << "told twice";
  }
  EXPECT_EQ(told.size(), 1U);
  for (const char* id : {"WS40", "WS60"}) {
    for (const Outputs::SSingleTestEntry& entry : m_outputs.FindColumn("M", id)->m_aSingleTests) {
      EXPECT_EQ(entry.m_test.m_aSubdivisions[static_cast<std::size_t>(EUncertaintySubdivision::MCP)].m_nTimeSteps,
                0)
          << id;
    }
  }
  m_outputs.Reset(m_inputs.m_nFolds);
  EXPECT_TRUE(m_outputs.m_aNoRelationNotices.empty());
}

// A frame's values are counted, not looked at: a frame of a trillion steps
// whose values were never made stands for one that would not fit.
TEST_F(UncertaintyRun, ARunThatWouldNotFitIsRefusedBeforeItStarts) {
  const std::uint64_t bytes = CWorkhorseReconstructionUncertainty::EstimateMemory(m_workbook, m_inputs);
  // Three columns of 1440 values, twice, and twice per fold; a quarter more.
  EXPECT_EQ(bytes, static_cast<std::uint64_t>(3 * kTestHours * 4 * (2 + 2 * 4) * 1.25));

  m_workbook.FindDataset("M")->m_pDataFrame->GetNumberOfTimeStepsForWriting(TestWriteKey()) = 1'000'000'000'000;
  CWorkhorseReconstructionUncertainty workhorse;
  workhorse.Run(m_workbook, m_inputs, m_outputs);
  EXPECT_TRUE(m_outputs.m_bFailed);
  EXPECT_EQ(m_outputs.m_iStatus, -1);
  EXPECT_TRUE(m_outputs.m_aDatasets.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
