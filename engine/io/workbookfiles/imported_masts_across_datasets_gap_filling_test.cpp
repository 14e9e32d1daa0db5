// Gap filling across datasets on the demo mast read from its generic and
// its Campbell logger file: gaps cut into the generic file's 60 m speed
// and temperature are filled by MCP from the other dataset's best
// correlated column of each kind, flagged and recorded, close to the
// values withheld; run through the workbook's changer and saved, the
// workbook reopens with the filled values, the run's records and its undo.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/reconstruction/workbook_changer_reconstruction.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/io/workbookfiles/demo_mast_gap_cuts_test_helpers.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

constexpr char kTarget[] = "mast_10min_demo";
constexpr char kSource[] = "toa5_mast_demo";

using testing::kDemoMastCuts;
using testing::SDemoMastCut;

class ImportedMastsAcrossDatasets : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pWorkbook = std::make_unique<CWorkbook>();
    testing::AddDemoMasts(*m_pWorkbook);
    CDataFrame& frame = *m_pWorkbook->FindDataset(kTarget)->m_pDataFrame;
    m_aTruth = testing::CutDemoMastGaps(frame);
    ASSERT_FALSE(m_aTruth.empty());
    m_settings.m_akColumnsToReconstruct = {TriKey(kTarget, "", "Spd60mN"), TriKey(kTarget, "", "T2m")};
    // The source's speeds at three heights and its temperature; the one
    // at the target's height and boom correlates best.
    for (const char* id : {"Spd40mN", "Spd80mN", "Spd60mN", "Spd60mS", "T2m"}) {
      m_settings.m_akMCPReferenceColumns.push_back(TriKey(kSource, "", id));
    }
    m_settings.m_eSpeedAlgorithm = EMCPAlgorithm::LINEAR_LEAST_SQUARES;
    m_settings.m_nSpeedSectors = 1;
    m_settings.m_bFlagReconstructedData = true;
    m_settings.m_idFlagAcrossDatasets = frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idSynthesizedData;
  }

  std::unique_ptr<CWorkbook> m_pWorkbook;
  CWorkbookSettingsReconstruction m_settings;
  std::vector<float> m_aTruth;
};

TEST_F(ImportedMastsAcrossDatasets, GapsAreFilledFromTheBestSourceFlaggedAndRecorded) {
  CWorkbookResultsReconstruction results;
  {
    CWorkbookChanger changer(*m_pWorkbook);
    ASSERT_EQ(CWorkhorseReconstruction().ReconstructAcrossDatasets(changer, m_settings, results), 1);
  }
  const CDataFrame& frame = *m_pWorkbook->FindDataset(kTarget)->m_pDataFrame;
  std::size_t k = 0;
  for (const SDemoMastCut& cut : kDemoMastCuts) {
    const CDataColumn& column = *frame.FindColumnByID(cut.column);
    for (std::size_t t = cut.first; t <= cut.last; ++t, ++k) {
      // Both files log the same sensors: the line through their concurrent
      // values is the identity, within the files' rounding.
      EXPECT_NEAR(column.GetValues()[t], m_aTruth[k], 0.02f) << cut.column << " step " << t;
      EXPECT_EQ(column.GetFlaggedSegments().GetFlagsAtIndex(static_cast<std::int64_t>(t)).count(
                    m_settings.m_idFlagAcrossDatasets),
                1u)
          << cut.column << " step " << t;
    }
  }
  const CModResultsReconstruction* datasetResults = results.FindModResults(kTarget);
  ASSERT_NE(datasetResults, nullptr);
  for (const auto& [id, steps] : {std::pair<const char*, std::int64_t>{"Spd60mN", 17}, {"T2m", 6}}) {
    const auto* column = datasetResults->FindDestinationColumn(TriKey(kTarget, "", id));
    ASSERT_NE(column, nullptr) << id;
    ASSERT_EQ(column->m_aMCPBasedResults.size(), 1u) << id;
    const SReconstructionResultsMCPBased& record = column->m_aMCPBasedResults[0];
    EXPECT_EQ(record.m_sourceDataset.m_sDatasetID, kSource) << id;
    // The same sensor of the other file, not a neighbour.
    EXPECT_EQ(record.m_sSourceColumnLabel, m_pWorkbook->GetDataColumn(TriKey(kSource, "", id))->GetLabel(true));
    EXPECT_EQ(record.GetNumberOfInsertedTimeSteps(), steps) << id;
    EXPECT_GT(record.m_rSquared.m_fRSquared, 0.99f) << id;
  }
}

// The settings and results a dataset's top revision holds, read back.
struct SRevisionRecords {
  CModSettingsReconstruction m_settings;
  CModResultsReconstruction m_results;
};

SRevisionRecords ReadTopRevision(const CDataset& dataset) {
  SRevisionRecords records;
  const CRevision& revision = dataset.m_revisionStack.m_aRevisions.back();
  EXPECT_EQ(revision.m_iSettingsKind, MOD_KIND_RECONSTRUCTION);
  EXPECT_EQ(revision.m_iResultsType, MOD_RESULTS_RECONSTRUCTION);
  EXPECT_TRUE(revision.LoadSnapshots(&records.m_settings, &records.m_results, nullptr));
  return records;
}

TEST_F(ImportedMastsAcrossDatasets, ARunSavedAndReopenedKeepsItsValuesRecordsAndUndo) {
  CDataset& target = *m_pWorkbook->FindDataset(kTarget);
  const std::vector<std::uint8_t> before = WriteSnapshot(*target.m_pDataFrame, true);
  const std::size_t revisionsBefore = target.m_revisionStack.m_aRevisions.size();
  const std::size_t sourceRevisions = m_pWorkbook->FindDataset(kSource)->m_revisionStack.m_aRevisions.size();
  std::unique_ptr<CWorkbookResultsReconstruction> results;
  {
    CWorkbookChangerReconstruction changer(*m_pWorkbook);
    changer.Reconstruct(results, m_settings, "across run");
  }
  ASSERT_NE(results, nullptr);
  ASSERT_EQ(results->m_iStatus, 1);
  ASSERT_EQ(target.m_revisionStack.m_aRevisions.size(), revisionsBefore + 1);
  const SRevisionRecords run = ReadTopRevision(target);

  testing::CScratchFolder folder;
  const std::string path = folder.File("across.aeolyx");
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(path, *m_pWorkbook, testing::TestProgramHeader()));
  const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(path, testing::TestProgramHeader());
  ASSERT_NE(reopened, nullptr);
  testing::ExpectSameWorkbook(*reopened, *m_pWorkbook);

  CDataset& dataset = *reopened->GetDataset(kTarget);
  const CDataFrame& frame = *dataset.m_pDataFrame;
  std::size_t k = 0;
  for (const SDemoMastCut& cut : kDemoMastCuts) {
    for (std::size_t t = cut.first; t <= cut.last; ++t, ++k) {
      EXPECT_NEAR(frame.FindColumnByID(cut.column)->GetValues()[t], m_aTruth[k], 0.02f) << cut.column << " step " << t;
    }
  }
  // The reference dataset took no revision, before or after the file.
  EXPECT_EQ(reopened->GetDataset(kSource)->m_revisionStack.m_aRevisions.size(), sourceRevisions);

  // The dataset's part of the settings: its own columns, every shared
  // field of the workbook-level ones; the records as the run wrote them.
  ASSERT_EQ(dataset.m_revisionStack.m_aRevisions.size(), revisionsBefore + 1);
  const SRevisionRecords read = ReadTopRevision(dataset);
  EXPECT_EQ(read.m_settings.m_idDataset, kTarget);
  EXPECT_EQ(read.m_settings.m_asColumnsToReconstruct, (std::vector<std::string>{"Spd60mN", "T2m"}));
  EXPECT_TRUE(read.m_settings.HasSameFitsOptionsAndMarks(m_settings));
  EXPECT_TRUE(read.m_settings.IsEqualTo(run.m_settings));
  EXPECT_EQ(WriteSnapshot(read.m_results), WriteSnapshot(run.m_results));
  for (const auto& [id, steps] : {std::pair<const char*, std::int64_t>{"Spd60mN", 17}, {"T2m", 6}}) {
    const auto* column = read.m_results.FindDestinationColumn(TriKey(kTarget, "", id));
    ASSERT_NE(column, nullptr) << id;
    ASSERT_EQ(column->m_aMCPBasedResults.size(), 1u) << id;
    EXPECT_EQ(column->m_aMCPBasedResults[0].GetNumberOfInsertedTimeSteps(), steps) << id;
    EXPECT_EQ(column->m_aMCPBasedResults[0].m_sourceDataset.m_sDatasetID, kSource) << id;
  }

  // A run's tag lives with its session, not in the file: the next run
  // under it no longer replaces this one, which is undone as any revision
  // is and gives back the frame of before.
  {
    CWorkbookChangerReconstruction changer(*reopened);
    changer.UndoReconstruction("across run");
  }
  ASSERT_EQ(dataset.m_revisionStack.m_aRevisions.size(), revisionsBefore + 1);
  ASSERT_TRUE(CDatasetChanger(dataset).UndoLastRevision());
  EXPECT_EQ(dataset.m_revisionStack.m_aRevisions.size(), revisionsBefore);
  EXPECT_EQ(WriteSnapshot(*dataset.m_pDataFrame, true), before);
}

}  // namespace
}  // namespace aeolyx_engine_lib
