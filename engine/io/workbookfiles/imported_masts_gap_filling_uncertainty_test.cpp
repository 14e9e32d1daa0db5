// The gap-filling uncertainty test on the demo mast read from its generic
// and its Campbell logger file: the generic file's 60 m speed and
// temperature are withheld fold by fold and filled by MCP from the other
// file, which logs the same sensors, so every comparison comes back within
// the files' rounding; the workbook is saved to the same bytes before and
// after a run and a cancelled run. With the reference moved off the
// tested sensors and the vanes turned across north, each fold's errors are
// worked out again from the values withheld and the values written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/reconstruction/reconstruction_test_helpers.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction_uncertainty.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_uncertainty_outputs.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

constexpr char kTestedMast[] = "mast_10min_demo";
constexpr char kReferenceMast[] = "toa5_mast_demo";
using Outputs = CReconstructionUncertaintyTestOutputs;

class ImportedMastsUncertainty : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pWorkbook = std::make_unique<CWorkbook>();
    testing::AddDemoMasts(*m_pWorkbook);
    CWorkbookSettingsReconstruction& settings = m_inputs.m_settings;
    settings.m_akColumnsToReconstruct = {TriKey(kTestedMast, "", "Spd60mN"), TriKey(kTestedMast, "", "T2m")};
    for (const char* id : {"Spd40mN", "Spd80mN", "Spd60mN", "Spd60mS", "T2m"}) {
      settings.m_akMCPReferenceColumns.push_back(TriKey(kReferenceMast, "", id));
    }
    settings.m_eSpeedAlgorithm = EMCPAlgorithm::LINEAR_LEAST_SQUARES;
    settings.m_nSpeedSectors = 1;
    settings.RefreshMetadata(*m_pWorkbook);
    m_inputs.m_nFolds = 2;
    m_inputs.m_nIterations = 2;
  }

  std::string SavedBytes() const {
    const std::string path = m_folder.File("site.aeolyx");
    EXPECT_TRUE(SWorkbookSaver().SaveUncompressed(path, *m_pWorkbook, testing::TestProgramHeader()));
    return testing::ReadFileBytes(path);
  }

  std::unique_ptr<CWorkbook> m_pWorkbook;
  CReconstructionUncertaintyTestInputs m_inputs;
  testing::CScratchFolder m_folder;
};

TEST_F(ImportedMastsUncertainty, FoldsFilledByMCPFromTheSameSensorsComeBackWithinTheRounding) {
  const std::string before = SavedBytes();
  ASSERT_EQ(SavedBytes(), before);
  Outputs outputs;
  CWorkhorseReconstructionUncertainty workhorse;
  workhorse.Run(*m_pWorkbook, m_inputs, outputs);
  ASSERT_EQ(outputs.m_iStatus, 1);
  EXPECT_EQ(SavedBytes(), before);

  const CDataFrame& frame = *m_pWorkbook->FindDataset(kTestedMast)->m_pDataFrame;
  for (const char* id : {"Spd60mN", "T2m"}) {
    const Outputs::CColumnOutputs* column = outputs.FindColumn(kTestedMast, id);
    ASSERT_NE(column, nullptr) << id;
    ASSERT_EQ(column->m_aSingleTests.size(), 4U) << id;
    const auto valid = static_cast<std::uint64_t>(GetFilteredSegmentChainDefault(frame, {id}).GetNumberOfTimeSteps());
    std::uint64_t trainingSteps = 0;
    for (const Outputs::SSingleTestEntry& entry : column->m_aSingleTests) {
      const auto& all = entry.m_test.m_aSubdivisions[0];
      const auto& mcp = entry.m_test.m_aSubdivisions[1];
      trainingSteps += entry.m_test.m_statsTraining.m_nCount;
      // Every withheld step is filled, and by MCP alone.
      EXPECT_EQ(static_cast<std::uint64_t>(all.m_nTimeSteps), valid - entry.m_test.m_statsTraining.m_nCount) << id;
      EXPECT_EQ(mcp.m_nTimeSteps, all.m_nTimeSteps) << id;
      EXPECT_GT(mcp.m_nTimeSteps, 0) << id;
      EXPECT_LT(std::fabs(mcp.m_statsError.m_fMean), 0.02f) << id;
      EXPECT_LT(mcp.m_fRMSE, 0.03f) << id;
    }
    // Two folds: each valid step is outside the fold once per iteration.
    EXPECT_EQ(trainingSteps, 2 * valid) << id;
  }
  outputs.BuildSummariesByType();
  // The speed brings its standard deviation with it.
  ASSERT_EQ(outputs.m_aSummariesByType.size(), 3U);
  EXPECT_EQ(outputs.m_aSummariesByType[0].m_kColumnKind, (STypeSubtypeKey{3, 1}));
  EXPECT_EQ(outputs.m_aSummariesByType[1].m_kColumnKind, (STypeSubtypeKey{3, 2}));
  EXPECT_EQ(outputs.m_aSummariesByType[2].m_kColumnKind, (STypeSubtypeKey{6, 1}));
  EXPECT_TRUE(outputs.m_aSummariesByType[0].m_mapSubdivisions.at(1).m_bValid);
  EXPECT_FALSE(outputs.m_aSummariesByType[0].m_mapSubdivisions.at(4).m_bValid);
}

// Moves each valid value of a column of the workbook's dataset by a shift
// of its step; a direction is kept within [0, 360).
template <typename Shift>
void ShiftValues(CWorkbook& workbook, const char* datasetID, const char* id, bool direction, Shift shift) {
  CDataColumnChangerForSettingDataPoints changer(*workbook.FindDataset(datasetID)->m_pDataFrame->FindColumnByID(id));
  std::vector<float>& values = changer.GetValues();
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] != MissingValue) {
      values[i] += shift(static_cast<float>(i));
      values[i] = direction ? std::fmod(values[i] + 720.0f, 360.0f) : values[i];
    }
  }
}

// The steps of a column that a fold's training copy flags invalid: those
// it withholds, read before gap filling writes them.
std::vector<std::int64_t> WithheldSteps(const CDataFrame& training, const std::string& id) {
  const std::string& invalid = training.GetFlagManager().GetSpecialPurposeFlagIDs().m_idInvalidData;
  const auto& chains = training.FindColumnByID(id)->GetFlaggedSegments().GetChains();
  std::vector<std::int64_t> steps;
  if (const auto withheld = chains.find(invalid); withheld != chains.end()) {
    withheld->second.GetTimeStepIndices(training, steps);
  }
  return steps;
}

// The errors of one fold and column, worked out apart from the test: the
// training copy's values at the withheld steps are what gap filling wrote,
// the workbook's values there the truth.
struct SRecomputedErrors {
  std::int64_t m_nSteps = 0;
  double m_dBias = 0.0;
  double m_dRMSE = 0.0;
};

SRecomputedErrors RecomputeErrors(const std::vector<float>& truth, const std::vector<float>& written,
                                  const std::vector<std::int64_t>& withheld, bool direction) {
  SRecomputedErrors errors;
  double sum = 0.0;
  double squares = 0.0;
  for (const std::int64_t i : withheld) {
    const auto at = static_cast<std::size_t>(i);
    double error = static_cast<double>(written[at]) - static_cast<double>(truth[at]);
    // A direction's error is the shorter way round, in [-180, 180).
    if (direction) {
      error = std::fmod(error + 540.0, 360.0) - 180.0;
    }
    sum += error;
    squares += error * error;
    ++errors.m_nSteps;
  }
  if (errors.m_nSteps > 0) {
    errors.m_dBias = sum / static_cast<double>(errors.m_nSteps);
    errors.m_dRMSE = std::sqrt(squares / static_cast<double>(errors.m_nSteps));
  }
  return errors;
}

TEST_F(ImportedMastsUncertainty, EachFoldsErrorsAreTheWrittenMinusTheWithheldValues) {
  // The reference logs the tested sensors exactly: it is moved off them so
  // that the errors are not 0, and both vanes are turned to cross north.
  ShiftValues(*m_pWorkbook, kReferenceMast, "Spd60mN", false, [](float i) { return 0.4f * std::sin(0.7f * i); });
  ShiftValues(*m_pWorkbook, kReferenceMast, "T2m", false, [](float i) { return 0.3f * std::cos(0.9f * i); });
  for (const char* mast : {kTestedMast, kReferenceMast}) {
    ShiftValues(*m_pWorkbook, mast, "Dir58mS", true, [](float) { return 150.0f; });
  }
  ShiftValues(*m_pWorkbook, kReferenceMast, "Dir58mS", true, [](float i) { return 8.0f * std::sin(0.5f * i); });
  m_inputs.m_settings.m_akColumnsToReconstruct.push_back(TriKey(kTestedMast, "", "Dir58mS"));
  m_inputs.m_settings.m_akMCPReferenceColumns.push_back(TriKey(kReferenceMast, "", "Dir58mS"));
  m_inputs.m_settings.RefreshMetadata(*m_pWorkbook);
  m_inputs.m_nIterations = 1;
  Outputs outputs;
  CWorkhorseReconstructionUncertainty().Run(*m_pWorkbook, m_inputs, outputs);
  ASSERT_EQ(outputs.m_iStatus, 1);

  // The same folds from the same first generator state, filled with the
  // same settings, in a workbook of the test's own.
  CWorkbook temporary;
  for (const char* id : {kTestedMast, kReferenceMast}) {
    AddDatasetCopy(temporary, *m_pWorkbook->FindDataset(id), id);
  }
  std::vector<SFold> folds;
  {
    CWorkbookChanger changer(temporary);
    CWorkhorseReconstructionUncertainty preparer;
    std::int32_t state = -6912;
    preparer.CreateFoldDatasets(m_inputs.m_nFolds, kTestedMast, changer, folds);
    preparer.PrepareFolds(folds, kTestedMast, m_inputs.m_settings.m_akColumnsToReconstruct, state, changer);
  }
  ASSERT_EQ(folds.size(), 2U);
  const std::vector<std::string> ids = {"Spd60mN", "T2m", "Dir58mS"};
  std::vector<std::vector<std::vector<std::int64_t>>> withheld(folds.size());
  for (std::size_t f = 0; f < folds.size(); ++f) {
    for (const std::string& id : ids) {
      withheld[f].push_back(WithheldSteps(*temporary.FindDataset(folds[f].m_idTrainingDataset)->m_pDataFrame, id));
    }
  }
  {
    CWorkbookResultsReconstruction results;
    CWorkbookChanger changer(temporary);
    CWorkhorseReconstruction().ReconstructAcrossDatasets(
        changer, MakeFoldSettings(temporary, m_inputs.m_settings, kTestedMast, folds), results);
  }

  const CDataFrame& original = *m_pWorkbook->FindDataset(kTestedMast)->m_pDataFrame;
  for (std::size_t c = 0; c < ids.size(); ++c) {
    const std::string& id = ids[c];
    const Outputs::CColumnOutputs* column = outputs.FindColumn(kTestedMast, id);
    ASSERT_NE(column, nullptr) << id;
    ASSERT_EQ(column->m_aSingleTests.size(), folds.size()) << id;
    for (const Outputs::SSingleTestEntry& entry : column->m_aSingleTests) {
      const auto f = static_cast<std::size_t>(entry.m_iFold);
      const CDataFrame& training = *temporary.FindDataset(folds[f].m_idTrainingDataset)->m_pDataFrame;
      const SRecomputedErrors expected = RecomputeErrors(original.FindColumnByID(id)->GetValues(),
                                                         training.FindColumnByID(id)->GetValues(), withheld[f][c], id == "Dir58mS");
      ASSERT_GT(expected.m_nSteps, 0) << id;
      // All of it filled by MCP: the whole test and its MCP share agree.
      for (const std::size_t d : {0U, 1U}) {
        const auto& subdivision = entry.m_test.m_aSubdivisions[d];
        EXPECT_EQ(subdivision.m_nTimeSteps, expected.m_nSteps) << id << " " << d;
        EXPECT_NEAR(subdivision.m_statsError.m_fMean, expected.m_dBias, 1e-5 + 1e-4 * std::fabs(expected.m_dBias)) << id;
        EXPECT_NEAR(subdivision.m_fRMSE, expected.m_dRMSE, 1e-5 + 1e-4 * expected.m_dRMSE) << id;
      }
    }
  }
}

TEST_F(ImportedMastsUncertainty, ACancelledRunLeavesTheWorkbookAsItWas) {
  const std::string before = SavedBytes();
  // Cancelled as the second iteration begins: the first one's tests stay.
  auto receiver = std::make_shared<testing::CCancelAtStatus>("iteration 2;");
  CWorkhorseReconstructionUncertainty workhorse;
  workhorse.SetCallbackReceiver(receiver);
  Outputs outputs;
  ASSERT_TRUE(workhorse.Start(*m_pWorkbook, m_inputs, outputs));
  EXPECT_EQ(workhorse.Wait(), task_manager::TASK_RESULT_CANCELLED);
  EXPECT_EQ(outputs.m_iStatus, -1);
  ASSERT_NE(outputs.FindColumn(kTestedMast, "T2m"), nullptr);
  EXPECT_EQ(outputs.FindColumn(kTestedMast, "T2m")->m_aSingleTests.size(), 2U);
  EXPECT_EQ(SavedBytes(), before);
}

}  // namespace
}  // namespace aeolyx_engine_lib
