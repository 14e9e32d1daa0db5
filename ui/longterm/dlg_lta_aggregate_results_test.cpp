#include "ui/longterm/dlg_lta_aggregate_results.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/extrapolation/shear_parameter_source.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/editing/modifications/longterm/zk_pathway_inputs.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/settings/reference_option.h"
#include "engine/io/export/scaled_dataset_export.h"
#include "grids/formatters/lta_summary_tables.h"
#include "ui/longterm/dlg_revise_long_term_adjustments.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/lists/list_ctrl_adjustments.h"
#include "widgets/ui_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;
using Results = CDlgLTAAggregateResults;

// Three scaling-target adjustments of the mast on the long reference, all
// ticked: the first ready, the second without extrapolation heights, the
// third with a switched-on target speed that holds no number.
class AggregateResultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::MakeMastWithLongReference(m_workbook);
    std::string mastID;
    for (const std::string& id : m_workbook.GetDatasetIDs(false)) {
      if (id != testing::kLongReferenceID) {
        mastID = id;
      }
    }
    // The MM file gives the mast's position.
    m_workbook.GetDataset(mastID)
        ->m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey())
        .m_location.SetLatitudeLongitude(52.5, 4.75);
    aeolyx_engine_lib::CWorkbookChangerLTA changer(m_workbook);
    for (int i = 0; i < 3; ++i) {
      m_ids.push_back(changer.AddAdjustment(
          mastID, aeolyx_engine_lib::CReferenceOption(aeolyx_engine_lib::EReferenceOption::DATASET,
                                                      testing::kLongReferenceID, 0)));
      changer.SetAdjustmentSelected(m_ids.back(), true);
    }
    aeolyx_engine_lib::CModSettingsVerticalExtrapolation noHeights =
        *Adjustment(1).m_pPathwayInputs->m_pVerticalExtrapolation;
    noHeights.requested_heights.clear();
    changer.SetZKVerticalExtrapolationSettings(m_ids[1], noHeights);
    changer.SetForceLTASpeed(m_ids[2], true);
    changer.SetZKOverrideLTATargetHWSValue(m_ids[2], std::numeric_limits<float>::quiet_NaN());
  }
  CLongTermAdjustment& Adjustment(std::size_t i) {
    return *aeolyx_engine_lib::FindLongTermAdjustment(m_workbook, m_ids[i]);
  }
  std::unique_ptr<Results> Open() {
    auto pDialog = std::make_unique<Results>(m_workbook, nullptr);
    pDialog->resize(1200, 800);
    pDialog->show();
    QCoreApplication::processEvents();
    return pDialog;
  }
  static QString Message(const Results& dialog) { return FindControlAs<QLabel>(dialog, Results::kMessageID)->text(); }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::vector<std::int64_t> m_ids;
};

// A mast whose speeds at 40, 60 and 80 m follow an exact power law of
// exponent 0.2, on the long reference, in a new adjustment whose
// extrapolation layer names no column yet: the projection summary's shear
// exponent is that of the mast's speeds, as everywhere else.
TEST(AggregateResultsShear, TheProjectionSummaryShowsTheMastsShearExponent) {
  using namespace aeolyx_engine_lib;
  using namespace aeolyx_engine_lib::testing;
  CWorkbook workbook;
  ui::testing::AddLongReference(workbook);
  CDataFrame& mast = *AddDataset(workbook, "M", "2016-01-01T00:00:00Z", 90 * 144).m_pDataFrame;
  const struct {
    const char* m_szID;
    float m_fHeight;
  } heights[] = {{"WS40", 40.0f}, {"WS60", 60.0f}, {"WS80", 80.0f}};
  for (const auto& height : heights) {
    std::vector<float>& values = AddColumn(mast, height.m_szID, 3, 1, height.m_fHeight).GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < values.size(); ++i) {
      const double speed80 = 7.0 + 2.5 * std::sin(static_cast<double>(i) * 0.013);
      values[i] = static_cast<float>(speed80 * std::pow(height.m_fHeight / 80.0, 0.2));
    }
  }
  AddColumn(mast, "WD80", 5, 1, 80.0f).GetValuesForWriting(TestWriteKey()).assign(mast.GetNumberOfTimeSteps(), 200.0f);
  std::int64_t id = 0;
  {
    CWorkbookChangerLTA changer(workbook);
    id = changer.AddAdjustment("M", CReferenceOption(EReferenceOption::DATASET, ui::testing::kLongReferenceID, 0));
    changer.SetAdjustmentSelected(id, true);
  }
  CGridFormatterLTASpeedProjectionSummary table(workbook, {id});
  ASSERT_EQ(table.GetRowHeadingText(16, 0), QString("Shear Exponent from MoMM Spds"));
  EXPECT_EQ(table.GetCellText(0, 16), QString("0.200"));
}

// The three summaries and one entry per adjustment; "Synthesize All" runs
// the ready one only, whose entry then shows its results; the others tell
// why they cannot run; the summaries are the tables of the engine's
// results over the ticked adjustments.
TEST_F(AggregateResultsTest, SynthesizeAllRunsTheReadyAdjustmentsAndTheEntriesSayWhyNot) {
  auto pDialog = Open();
  auto& list = *FindControlAs<QListWidget>(*pDialog, Results::kDisplayID);
  ASSERT_EQ(list.count(), 6);
  EXPECT_EQ(list.item(0)->text(), QString("Speed projection summary"));
  EXPECT_EQ(list.currentRow(), 0);
  EXPECT_TRUE(FindControlAs<QPushButton>(*pDialog, Results::kSynthesizeAllID)->isEnabled());

  ASSERT_TRUE(pDialog->SelectEntry(m_ids[0] + Results::kAdjustmentEntryBase));
  EXPECT_EQ(Message(*pDialog), QString("This adjustment is ready to synthesize."));
  ASSERT_TRUE(pDialog->SelectEntry(m_ids[1] + Results::kAdjustmentEntryBase));
  EXPECT_EQ(Message(*pDialog),
            QString("This adjustment is not ready to synthesize because you have specified no extrapolation heights"));
  EXPECT_FALSE(FindControlAs<QPushButton>(*pDialog, Results::kSynthesizeThisID)->isVisibleTo(pDialog.get()));
  ASSERT_TRUE(pDialog->SelectEntry(m_ids[2] + Results::kAdjustmentEntryBase));
  EXPECT_NE(Message(*pDialog).indexOf("target speed holds no number"), -1);

  pDialog->OnSynthesizeAll();
  EXPECT_TRUE(m_services.Prompts().GetQuestions().empty());
  EXPECT_NE(Adjustment(0).m_pScaledFrame, nullptr);
  EXPECT_FALSE(Adjustment(0).m_extrapolationResults.m_aRows.empty());
  EXPECT_EQ(Adjustment(1).m_pScaledFrame, nullptr);
  EXPECT_EQ(Adjustment(2).m_pScaledFrame, nullptr);
  ASSERT_TRUE(pDialog->SelectEntry(m_ids[0] + Results::kAdjustmentEntryBase));
  EXPECT_NE(pDialog->GetShownFormatter(Results::kResultsGridID), nullptr);
  EXPECT_TRUE(FindControl(*pDialog, Results::kResultsGridID)->isVisibleTo(pDialog.get()));

  ASSERT_TRUE(pDialog->SelectEntry(0));
  const CGridFormatter* pSummary = pDialog->GetShownFormatter(Results::kSpeedProjectionID);
  ASSERT_NE(pSummary, nullptr);
  CGridFormatterLTASpeedProjectionSummary expected(m_workbook, m_ids);
  ASSERT_EQ(pSummary->GetNumberOfRows(), expected.GetNumberOfRows());
  for (int row = 0; row < expected.GetNumberOfRows(); ++row) {
    for (int col = 0; col < expected.GetNumberOfColumns(); ++col) {
      EXPECT_EQ(pSummary->GetCellText(col, row), expected.GetCellText(col, row)) << col << "," << row;
    }
  }
}

// After the run, "Export All MM Files" asks for the folder and reports
// each adjustment on its own: the first, extrapolated with speeds from the
// mast's anemometers, writes its file without a word; the others have no
// file name.
TEST_F(AggregateResultsTest, ExportAllMMFilesReportsEachAdjustment) {
  auto pDialog = Open();
  pDialog->OnSynthesizeAll();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  m_services.Prompts().AnswerFolder(folder.path().toStdString());
  for (int i = 0; i < 2; ++i) {
    m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  }
  pDialog->OnExportAllMMFiles();
  const auto& questions = m_services.Prompts().GetQuestions();
  ASSERT_EQ(questions.size(), 3u);
  for (std::size_t i : {1u, 2u}) {
    EXPECT_EQ(questions[i].strText, "The export process failed to create a file name for the `" +
                                        Adjustment(i).GetDisplayName() + "` adjustment");
  }
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
  // A cancelled folder picker exports nothing and says nothing.
  m_services.Prompts().AnswerFolder(std::nullopt);
  pDialog->OnExportAllMMFiles();
  EXPECT_EQ(questions.size(), 4u);
}

// With a constant shear exponent for the speeds the run makes a speed per
// direction at every height, and both MM exports write their file without
// a message: "Export All MM Files" under the engine's name in the chosen
// folder, "Export Single MM File..." where the user said; the BKRO switch
// gives another file.
TEST_F(AggregateResultsTest, TheMMFilesOfASynthesizedAdjustmentAreWritten) {
  aeolyx_engine_lib::CModSettingsVerticalExtrapolation settings =
      *Adjustment(0).m_pPathwayInputs->m_pVerticalExtrapolation;
  auto& speed = settings.speed_settings;
  ASSERT_FALSE(speed.layers.empty());
  speed.shear_evaluation_method = aeolyx_engine_lib::EShearEvaluationMethod::LOOKUP_TABLE;
  speed.lookup_table_type = aeolyx_engine_lib::ELookupTableType::CONSTANT;
  aeolyx_engine_lib::CShearParameterSource source(speed.layers.front());
  source.SetShearParameterConstant(0.14f);
  source.m_bUserSpecified = true;
  speed.SetSingleSource(source);
  aeolyx_engine_lib::CWorkbookChangerLTA(m_workbook).SetZKVerticalExtrapolationSettings(m_ids[0], settings);
  auto pDialog = Open();
  pDialog->OnSynthesizeAll();
  ASSERT_NE(Adjustment(0).m_pScaledFrame, nullptr);

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  m_services.Prompts().AnswerFolder(folder.path().toStdString());
  for (int i = 0; i < 2; ++i) {  // the two adjustments that did not run
    m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  }
  pDialog->OnExportAllMMFiles();
  const auto& questions = m_services.Prompts().GetQuestions();
  ASSERT_EQ(questions.size(), 3u);
  EXPECT_EQ(questions[1].strText.rfind("The export process failed to create a file name", 0), 0u);
  const QString written = QString::fromStdString(aeolyx_engine_lib::GetAggregatedExportPath(folder.path().toStdString(), Adjustment(0)));
  ASSERT_FALSE(written.isEmpty());
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QFileInfo(written).fileName()});
  QFile all(written);
  ASSERT_TRUE(all.open(QIODevice::ReadOnly));
  const QByteArray allText = all.readAll();
  EXPECT_GT(allText.count('\n'), 100);
  EXPECT_EQ(allText.split('\n').value(2), QByteArray("50,80,110,140"));  // the extrapolated heights

  ASSERT_TRUE(pDialog->SelectEntry(m_ids[0] + Results::kAdjustmentEntryBase));
  const QString single = folder.path() + "/chosen.csv";
  const QString bkro = folder.path() + "/chosen_bkro.csv";
  m_services.Prompts().AnswerSaveFile(single.toStdString());
  pDialog->OnExportSingleMMFile();
  FindControlAs<QCheckBox>(*pDialog, 2460)->setChecked(true);
  m_services.Prompts().AnswerSaveFile(bkro.toStdString());
  pDialog->OnExportSingleMMFile();
  ASSERT_EQ(questions.size(), 5u);
  EXPECT_EQ(questions[3].strInitialPath,
            aeolyx_engine_lib::GetDefaultExportFileTitle(Adjustment(0), true) + ".csv");
  QFile chosen(single);
  ASSERT_TRUE(chosen.open(QIODevice::ReadOnly));
  // The same file but for the line naming it after the file.
  QList<QByteArray> chosenLines = chosen.readAll().split('\n');
  QList<QByteArray> allLines = allText.split('\n');
  ASSERT_EQ(chosenLines.size(), allLines.size());
  EXPECT_EQ(chosenLines[6], QByteArray("chosen,chosen"));
  chosenLines[6] = allLines[6];
  EXPECT_EQ(chosenLines, allLines);
  QFile withBKRO(bkro);
  ASSERT_TRUE(withBKRO.open(QIODevice::ReadOnly));
  EXPECT_NE(withBKRO.readAll(), allText);
}

// Each export status has its warning; a failed write onto a path that was
// there before asks about another application.
TEST_F(AggregateResultsTest, EveryExportStatusHasItsWarning) {
  const struct {
    std::int32_t m_nStatus;
    bool m_bExisted;
    const char* m_szStart;
  } cases[] = {
      {aeolyx_engine_lib::kScaledExportWritten, false, ""},
      {1, false, ""},
      {aeolyx_engine_lib::kScaledExportDirectionsMismatch, false,
       "Aeolyte cannot export the MM file because the dataset does not contain a wind direction column"},
      {aeolyx_engine_lib::kScaledExportFailed, true,
       "The export process failed. Is the export file already open in Excel or another application?"},
      {aeolyx_engine_lib::kScaledExportFailed, false, "The export process failed. Please contact "},
      {aeolyx_engine_lib::kScaledExportNothingToWrite, false, "The export process failed for an unknown reason."},
      {aeolyx_engine_lib::kScaledExportLocationNotKnown, false,
       "Aeolyte cannot export the MM file because it gives the mast's position and the onsite dataset's location is "
       "not known"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_nStatus);
    const std::string message = Results::GetExportMessage(c.m_nStatus, c.m_bExisted);
    EXPECT_EQ(message.rfind(c.m_szStart, 0), 0u);
    EXPECT_EQ(message.empty(), std::string(c.m_szStart).empty());
  }
}

// The scaled dataset of the synthesized adjustment goes into the workbook
// as "<onsite>_MM", a second time under a new ID; and into a workbook file
// of its own.
TEST_F(AggregateResultsTest, TheScaledDatasetsGoIntoTheWorkbookAndIntoAFile) {
  auto pDialog = Open();
  pDialog->OnSynthesizeAll();
  const std::size_t before = m_workbook.GetDatasetIDs(false).size();
  const std::string expected = Adjustment(0).GetTargetDatasetID() + "_MM";
  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  pDialog->OnAddDatasetsToWorkbook();
  std::vector<std::string> ids = m_workbook.GetDatasetIDs(false);
  ASSERT_EQ(ids.size(), before + 1);
  EXPECT_EQ(ids.back(), expected);
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
  pDialog->OnAddDatasetsToWorkbook();
  ids = m_workbook.GetDatasetIDs(false);
  ASSERT_EQ(ids.size(), before + 2);
  EXPECT_NE(ids.back(), expected);
  EXPECT_TRUE(m_services.Prompts().GetQuestions().empty());

  QTemporaryDir folder;
  const std::string path = folder.path().toStdString() + "/Exported_MM_Files.aeolyx";
  m_services.Prompts().AnswerSaveFile(path);
  pDialog->OnExportWorkbookFile();
  EXPECT_GT(QFile(QString::fromStdString(path)).size(), 100);
  ASSERT_EQ(m_services.Prompts().GetQuestions().size(), 1u) << "the file picker only";
}

// The run's statuses each have their message.
TEST_F(AggregateResultsTest, EveryRunStatusHasItsMessage) {
  const struct {
    std::int32_t m_nStatus;
    const char* m_szStart;
  } cases[] = {
      {CLongTermAdjustment::kScalingInvalidSettings, "An error occurred due to invalid settings."},
      {CLongTermAdjustment::kScalingFailed, "An exception occurred during the scaling or extrapolation process"},
      {CLongTermAdjustment::kScalingNothingMade, "An error occurred during the extrapolation process."},
      {CLongTermAdjustment::kScalingNotScaled, "An error occurred during the long-term scaling process."},
      {aeolyx_engine_lib::CWorkbookChangerLTA::kUnknownAdjustmentStatus, "An error occurred."},
      {17, "An unknown error occurred."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_nStatus);
    EXPECT_EQ(Results::GetRunFailureMessage(c.m_nStatus).rfind(c.m_szStart, 0), 0u);
  }
}

// "Results..." opens the window, and the window follows the ticks of the
// long-term adjustments window.
TEST_F(AggregateResultsTest, TheAdjustmentsWindowOpensAndRefreshesIt) {
  CDlgReviseLongTermAdjustments dialog(m_workbook, nullptr);
  dialog.show();
  QCoreApplication::processEvents();
  auto* pResults = FindControlAs<QPushButton>(dialog, CDlgReviseLongTermAdjustments::kResultsID);
  if (!pResults->isVisible()) {
    GTEST_SKIP() << "the window shows no check boxes";
  }
  ASSERT_TRUE(pResults->isEnabled());
  pResults->click();
  ASSERT_NE(dialog.GetResultsWindow(), nullptr);
  auto& list = *FindControlAs<QListWidget>(*dialog.GetResultsWindow(), Results::kDisplayID);
  EXPECT_EQ(list.count(), 6);
  dialog.GetList().SetCheck(0, false);
  QCoreApplication::processEvents();
  EXPECT_EQ(list.count(), 5);
}

}  // namespace
}  // namespace ui
