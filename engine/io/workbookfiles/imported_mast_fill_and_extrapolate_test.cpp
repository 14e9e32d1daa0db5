// Gap filling and vertical extrapolation of the generic demo mast applied
// as modifications through the dataset changer: each is one revision that
// changes only what its worker changes, its undo gives back the frame as it
// was, and a workbook saved with the revision reopens with its settings,
// its results and the undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/io/workbookfiles/demo_mast_extrapolation_test_helpers.h"
#include "engine/io/workbookfiles/demo_mast_gap_cuts_test_helpers.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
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

using testing::kDemoMastCuts;

constexpr char kMast[] = "mast_10min_demo";

// The 60 m speed and the 2 m temperature, with the gaps of the shared cuts,
// filled by the patterns and the Markov chain.
std::unique_ptr<IModSettings> MakeGapFilling(const CDataset& dataset) {
  auto settings = std::make_unique<CModSettingsReconstruction>();
  settings->ResetForDataset(&dataset);
  settings->m_idDataset = dataset.m_sDatasetID;
  settings->m_asColumnsToReconstruct = {"Spd60mN", "T2m"};
  settings->m_eMechanism = EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED;
  return settings;
}

// The demo mast's extrapolation to 60 m.
std::unique_ptr<IModSettings> MakeExtrapolation(const CDataset& dataset) {
  auto settings = std::make_unique<CModSettingsVerticalExtrapolation>();
  testing::SetDemoMastExtrapolationTo60m(*settings, *dataset.m_pDataFrame);
  settings->m_idDataset = dataset.m_sDatasetID;
  return settings;
}

// The demo mast with the shared cuts, its calculated columns brought in
// line with them; null when the import failed.
CDataFrame* AddCutDemoMast(CWorkbook& workbook) {
  CDataFrame* frame = testing::AddGenericDemoMast(workbook);
  if (frame == nullptr || testing::CutDemoMastGaps(*frame).empty()) {
    return nullptr;
  }
  { CDataFrameChangerBasic invalidate(*frame); }
  CDataFrameChangerDoNothingOnDestruction(*frame).RecalculateStaleCalculatedColumns();
  return frame;
}

const std::vector<std::string> kExtrapolatedIDs = {"Speed 60m syn", "Speed 60m syn SD", "Direction 60m syn",
                                                   "Temperature 60m syn"};

// One kind as the tests apply it.
struct SKind {
  const char* m_sName;
  std::int32_t m_iKind;
  std::int32_t m_iResultsType;
  std::function<std::unique_ptr<IModSettings>(const CDataset&)> m_make;
};

const SKind kKinds[] = {
    {"gap filling", MOD_KIND_RECONSTRUCTION, MOD_RESULTS_RECONSTRUCTION, &MakeGapFilling},
    {"vertical extrapolation", MOD_KIND_VERTICAL_EXTRAPOLATION, MOD_RESULTS_NEW_DATA_COLUMNS, &MakeExtrapolation},
};

class ImportedMastFillAndExtrapolate : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pWorkbook = std::make_unique<CWorkbook>();
    ASSERT_NE(AddCutDemoMast(*m_pWorkbook), nullptr);
    m_pDataset = m_pWorkbook->FindDataset(kMast);
    m_nRevisionsBefore = m_pDataset->m_revisionStack.m_aRevisions.size();
  }
  CDataFrame& Frame() { return *m_pDataset->m_pDataFrame; }
  const std::vector<float>& Values(const std::string& id) {
    const CDataColumn* column = Frame().FindColumnByID(id);
    static const std::vector<float> none;
    return column != nullptr ? column->GetValues() : none;
  }
  // Keeps the frame as it is just before the change: making the settings
  // may give the frame its shear model.
  std::shared_ptr<IModResults> Apply(IModSettings& settings) {
    m_abBefore = WriteSnapshot(Frame(), true);
    return CDatasetChanger(*m_pDataset).ApplyModification(settings, {});
  }
  // Every calculated column computed after the change, from the data as
  // the change left it: computing them all again changes nothing.
  void ExpectCalculatedColumnsFollowTheData() {
    std::vector<std::string> ids;
    for (const CDataColumn* column : Frame().GetColumns()) {
      if (column->IsCalculated()) {
        EXPECT_TRUE(column->GetCalculator()->IsUpToDate()) << column->GetID();
        ids.push_back(column->GetID());
      }
    }
    ASSERT_FALSE(ids.empty());
    const std::vector<std::vector<float>> values = ValuesOf(ids);
    { CDataFrameChangerBasic invalidate(Frame()); }
    CDataFrameChangerDoNothingOnDestruction(Frame()).RecalculateStaleCalculatedColumns();
    for (std::size_t c = 0; c < ids.size(); ++c) {
      EXPECT_EQ(Values(ids[c]), values[c]) << ids[c];
    }
  }
  // The values of the columns, by ID.
  std::vector<std::vector<float>> ValuesOf(const std::vector<std::string>& ids) {
    std::vector<std::vector<float>> values;
    for (const std::string& id : ids) {
      values.push_back(Values(id));
    }
    return values;
  }

  std::unique_ptr<CWorkbook> m_pWorkbook;
  CDataset* m_pDataset = nullptr;
  std::vector<std::uint8_t> m_abBefore;
  std::size_t m_nRevisionsBefore = 0;  // the import's
};

// The targets keep every value they had and get one at each cut step;
// the other measured columns stay as they were. The results name the
// dataset and record the targets; undone, the gaps are back and the frame
// is byte for byte as before.
TEST_F(ImportedMastFillAndExtrapolate, GapFillingIsOneRevisionThatUndoRestores) {
  const std::vector<std::string> ids = Frame().GetColumnIDs();
  const std::vector<std::vector<float>> before = ValuesOf(ids);
  const std::unique_ptr<IModSettings> settings = MakeGapFilling(*m_pDataset);
  const std::shared_ptr<IModResults> results = Apply(*settings);
  ASSERT_NE(results, nullptr);
  const auto& filled = dynamic_cast<const CModResultsReconstruction&>(*results);
  EXPECT_EQ(filled.m_dataset.m_sDatasetID, kMast);
  EXPECT_EQ(filled.m_dataset.m_sNickname, Frame().GetMetadata().m_sNickname);
  // The targets closed over their linked statistics.
  std::vector<std::string> targets;
  for (const TriKey& key : filled.GetDestinationColumnKeys()) {
    targets.push_back(key.m_sColumnID);
  }
  for (const char* target : {"Spd60mN", "Spd60mNStd", "T2m"}) {
    EXPECT_NE(std::find(targets.begin(), targets.end(), target), targets.end()) << target;
  }
  ASSERT_EQ(m_pDataset->m_revisionStack.m_aRevisions.size(), m_nRevisionsBefore + 1);
  EXPECT_EQ(m_pDataset->m_revisionStack.m_aRevisions.back().m_iSettingsKind, MOD_KIND_RECONSTRUCTION);

  ASSERT_EQ(Frame().GetColumnIDs(), ids);
  for (std::size_t c = 0; c < ids.size(); ++c) {
    const bool target = std::find(targets.begin(), targets.end(), ids[c]) != targets.end();
    if (!target && Frame().FindColumnByID(ids[c])->IsCalculated()) {
      continue;
    }
    const std::vector<float>& values = Values(ids[c]);
    ASSERT_EQ(values.size(), before[c].size()) << ids[c];
    for (std::size_t t = 0; t < values.size(); ++t) {
      if (!target || before[c][t] != MissingValue) {
        ASSERT_EQ(values[t], before[c][t]) << ids[c] << " step " << t;
      }
    }
  }
  for (const auto& gap : kDemoMastCuts) {
    for (std::size_t t = gap.first; t <= gap.last; ++t) {
      ASSERT_NE(Values(gap.column)[t], MissingValue) << gap.column << " step " << t;
    }
  }

  ASSERT_TRUE(CDatasetChanger(*m_pDataset).UndoLastRevision());
  EXPECT_EQ(m_pDataset->m_revisionStack.m_aRevisions.size(), m_nRevisionsBefore);
  EXPECT_EQ(Values("Spd60mN")[kDemoMastCuts[0].first], MissingValue);
  EXPECT_EQ(WriteSnapshot(Frame(), true), m_abBefore);
}

// The runner hands the worker the dataset's frame and the settings as
// they are: the new columns and their values are those of the worker run
// on a copy of the same import; the measured columns stay. Undone, the
// new columns go and the frame is byte for byte as before.
TEST_F(ImportedMastFillAndExtrapolate, VerticalExtrapolationIsOneRevisionThatUndoRestores) {
  CWorkbook direct;
  CDataFrame* expected = AddCutDemoMast(direct);
  ASSERT_NE(expected, nullptr);
  const std::unique_ptr<IModSettings> directSettings = MakeExtrapolation(*direct.FindDataset(kMast));
  CModResultsNewDataColumns directResults;
  ASSERT_EQ(CWorkhorseVerticalExtrapolation().VerticalExtrapolationProcess(
                *expected, dynamic_cast<CModSettingsVerticalExtrapolation&>(*directSettings), directResults),
            CWorkhorseVerticalExtrapolation::DONE);

  const std::vector<std::string> measured = Frame().GetColumnIDs();
  const std::vector<std::vector<float>> before = ValuesOf(measured);
  const std::unique_ptr<IModSettings> settings = MakeExtrapolation(*m_pDataset);
  const std::shared_ptr<IModResults> results = Apply(*settings);
  ASSERT_NE(results, nullptr);
  const auto& made = dynamic_cast<const CModResultsNewDataColumns&>(*results);
  std::vector<std::string> madeIDs;
  for (const auto& entry : made.m_aResults) {
    madeIDs.push_back(entry.m_idColumn);
  }
  EXPECT_EQ(madeIDs, kExtrapolatedIDs);
  EXPECT_FALSE(made.m_bDatabaseDisconnect);
  ASSERT_EQ(m_pDataset->m_revisionStack.m_aRevisions.size(), m_nRevisionsBefore + 1);
  EXPECT_EQ(m_pDataset->m_revisionStack.m_aRevisions.back().m_iSettingsKind, MOD_KIND_VERTICAL_EXTRAPOLATION);
  // Every column as the worker left its frame; the measured ones as
  // before (the calculated ones may take the new columns as inputs).
  ASSERT_EQ(Frame().GetColumnIDs(), expected->GetColumnIDs());
  for (const std::string& id : Frame().GetColumnIDs()) {
    EXPECT_EQ(Values(id), expected->FindColumnByID(id)->GetValues()) << id;
  }
  for (std::size_t c = 0; c < measured.size(); ++c) {
    if (!Frame().FindColumnByID(measured[c])->IsCalculated()) {
      EXPECT_EQ(Values(measured[c]), before[c]) << measured[c];
    }
  }

  ASSERT_TRUE(CDatasetChanger(*m_pDataset).UndoLastRevision());
  for (const std::string& id : kExtrapolatedIDs) {
    EXPECT_EQ(Frame().FindColumnByID(id), nullptr) << id;
  }
  EXPECT_EQ(Frame().GetColumnIDs(), measured);
  EXPECT_EQ(ValuesOf(measured), before);
  EXPECT_EQ(WriteSnapshot(Frame(), true), m_abBefore);
}

// The calculated columns are computed again after the change. Saved with
// the revision, the workbook reopens with the changed frame;
// the revision gives back settings and results that write the same
// records as those of the run, and its undo gives the frame of before.
TEST_F(ImportedMastFillAndExtrapolate, SavedWithTheRevisionAndReopenedWithItsRecordsAndUndo) {
  for (const SKind& kind : kKinds) {
    SCOPED_TRACE(kind.m_sName);
    SetUp();
    const std::unique_ptr<IModSettings> settings = kind.m_make(*m_pDataset);
    // The revision records the settings as the run began.
    const std::vector<std::uint8_t> settingsRecord = WriteSnapshot(*settings);
    const std::shared_ptr<IModResults> results = Apply(*settings);
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(results->HasEffect());
    ExpectCalculatedColumnsFollowTheData();

    testing::CScratchFolder folder;
    const std::string path = folder.File("site.aeolyx");
    ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(path, *m_pWorkbook, testing::TestProgramHeader()));
    const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(path, testing::TestProgramHeader());
    ASSERT_NE(reopened, nullptr);
    testing::ExpectSameWorkbook(*reopened, *m_pWorkbook);

    CDataset& dataset = *reopened->GetDataset(kMast);
    ASSERT_EQ(dataset.m_revisionStack.m_aRevisions.size(), m_nRevisionsBefore + 1);
    const CRevision& revision = dataset.m_revisionStack.m_aRevisions.back();
    EXPECT_EQ(revision.m_iSettingsKind, kind.m_iKind);
    EXPECT_EQ(revision.m_iResultsType, kind.m_iResultsType);
    const std::unique_ptr<IModSettings> readSettings = CreateModSettings(kind.m_iKind);
    const std::unique_ptr<IModResults> readResults = CreateModResults(kind.m_iResultsType);
    ASSERT_NE(readSettings, nullptr);
    ASSERT_NE(readResults, nullptr);
    ASSERT_TRUE(revision.LoadSnapshots(readSettings.get(), readResults.get(), nullptr));
    EXPECT_EQ(WriteSnapshot(*readSettings), settingsRecord);
    EXPECT_EQ(readSettings->m_idDataset, kMast);
    EXPECT_EQ(WriteSnapshot(*readResults), WriteSnapshot(*results));
    EXPECT_TRUE(readResults->HasEffect());

    ASSERT_TRUE(CDatasetChanger(dataset).UndoLastRevision());
    EXPECT_EQ(WriteSnapshot(*dataset.m_pDataFrame, true), m_abBefore);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
