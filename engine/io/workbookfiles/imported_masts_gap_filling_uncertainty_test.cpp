// The gap-filling uncertainty test on the demo mast read from its generic
// and its Campbell logger file: the generic file's 60 m speed and
// temperature are withheld fold by fold and filled by MCP from the other
// file, which logs the same sensors, so every comparison comes back within
// the files' rounding; the workbook is saved to the same bytes before and
// after a run and a cancelled run.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/editing/changers/reconstruction/reconstruction_test_helpers.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction_uncertainty.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/modifications/reconstruction_uncertainty_outputs.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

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
