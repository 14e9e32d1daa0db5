// Revise > Vertical Extrapolation on the real mast files: the whole road
// from the menu (two shear-model layers on the speed tab, the default
// target height, the new columns against the engine's), the preview paths
// (Extrapolate twice, a replaced preview, OK keeping or applying, Cancel
// undoing, the keep-changes question), the settings file's import keeping
// the dialog's dataset and tag, and the quantity tabs' rules.
#include "ui/revise/dlg_revise_vertical_extrapolation.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest/QTest>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear_model/shear_parameter_tables.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/command_ids.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "grids/grid_shear_parameter_tables.h"
#include "grids/grid_vertical_extrapolation_heights.h"
#include "ui/revise/dlg_revise_vertical_extrapolation_tab.h"
#include "ui/revise/dlg_revise_vertical_extrapolation_testing.h"
#include "ui/revise/revise_test_helpers.h"
#include "ui/revise/shear_model_test_helpers.h"
#include "ui/revise/vertical_extrapolation_commands.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataset;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::ELookupTableType;
using platform::EPromptAnswer;
using testing::Control;

// Positions handed to GetTab. The direction page has no name here and is reached by the plain
// number 2 further down.
constexpr std::size_t kSpeedTab = 0;
constexpr std::size_t kTemperatureTab = 3;

// Drives the dialog through its controls, as a user would, and then reads the workbook rather than
// the dialog to see what really changed. Answers to prompts are set up before the click that
// raises them, because a click runs its handler to the end before it returns.
class VerticalExtrapolationTest : public ::testing::Test {
 protected:
  // Shows the dialog without a modal loop: show() returns at once, so the test can click, look at
  // the workbook in between and read result() after the dialog has closed. The caller owns the
  // dialog.
  static std::unique_ptr<CDlgReviseVerticalExtrapolation> Open(CWorkbook& workbook) {
    auto pDialog = std::make_unique<CDlgReviseVerticalExtrapolation>(workbook, nullptr);
    pDialog->resize(1200, 760);
    pDialog->show();
    return pDialog;
  }
  static QPushButton& Button(QWidget& dialog, int nID) { return Control<QPushButton>(dialog, nID); }
  // Tests compare this with a count taken beforehand, so they do not depend on what the import
  // itself leaves on the stack.
  static std::size_t Revisions(const CDataset& dataset) { return dataset.m_revisionStack.m_aRevisions.size(); }
  // The user types a height into the first row of the heights grid.
  static void TypeHeight(CDlgReviseVerticalExtrapolation& dialog, const char* szHeight) {
    // The text is set by code, so the dialog is told of the changed cell by an explicit call with
    // the same row and column.
    auto& grid = Control<CGridVerticalExtrapolationHeights>(dialog, IDC_VE_HEIGHTS);
    grid.SetText(0, 0, QString::fromUtf8(szHeight));
    dialog.OnGridCellChanged(0, 0);
  }
  // The user picks the entry of the item data.
  static void Choose(QWidget& tab, int nID, std::int64_t itemData) {
    auto& combo = Control<CComboBoxOfIntegers>(tab, nID);
    // A failed ASSERT leaves only this helper. The calling test carries on, though it is already
    // marked as failed.
    ASSERT_TRUE(combo.SelectItemData(itemData));
    // Qt emits activated for a user's choice, not for a selection made by code, so the signal is
    // sent by hand for the page's handler to run.
    emit combo.activated(combo.currentIndex());
  }
  // Takes the position in the combo box, not a dataset ID: with two imported datasets, 1 is the
  // second. As in Choose, setting the index does not emit activated, and the dialog would stay on
  // the old dataset without the explicit signal.
  static void ChooseDataset(CDlgReviseVerticalExtrapolation& dialog, int nIndex) {
    auto& combo = Control<QComboBox>(dialog, IDC_REVISE_DATASET_COMBO);
    combo.setCurrentIndex(nIndex);
    emit combo.activated(nIndex);
  }

  testing::CTestApplicationServices m_services;
  testing::CShearPreferences m_preferences;
};

// The command runs the dialog itself, so the checks on the open dialog sit in the callback given
// to AnswerDialog, and everything about the outcome is checked after the command has returned. The
// same settings are then run by the engine on a second copy of the data, which gives the expected
// frame without any dialog.
TEST_F(VerticalExtrapolationTest, TheWholeRoadFromTheMenuMatchesTheEngineAndUndoes) {
  testing::SRealDataset real(testing::kCampbellMast);
  for (CWorkbook* pWorkbook : {&real.m_workbook, &real.m_engineWorkbook}) {
    // Both workbooks get the 40 m boundary. The frames are compared at the end, and a layer
    // missing from one of them would give different columns.
    pWorkbook->m_apDatasets.front()->m_pDataFrame->GetShearModel().AddHeightLayer(40.0f);
  }
  CDataset& dataset = real.Dataset();
  const std::size_t before = Revisions(dataset);
  // Taken after the height layer is added, so undoing the extrapolation must lead back to a frame
  // that still has two layers.
  const std::string stateBefore = testing::FrameState(*dataset.m_pDataFrame);
  std::unique_ptr<aeolyx_engine_lib::CModSettingsVerticalExtrapolation> pApplied;
  m_services.Prompts().AnswerDialog([&](QDialog& shown) {
    auto& dialog = dynamic_cast<CDlgReviseVerticalExtrapolation&>(shown);
    // The speed tab offers the model's two layers.
    auto& layers = Control<CComboBoxOfIntegers>(dialog.GetTab(kSpeedTab), IDC_VE_TAB_LAYER);
    EXPECT_EQ(layers.count(), 2);
    EXPECT_FALSE(layers.isHidden());
    // 20 m above the top speed sensor at 80 m.
    EXPECT_EQ(dialog.GetSettings().requested_heights, std::vector<float>{100.0f});
    // The lower layer holds the 40 m sensors only: its shear is typed in,
    // from a lookup table, as a user must.
    EXPECT_TRUE(dialog.IsStatusError());
    CDlgReviseVerticalExtrapolationTab& speed = dialog.GetTab(kSpeedTab);
    // The order matters: the layer is chosen before "typed in" is clicked, because the button and
    // the constant act on the layer being shown. The checks below then look for the flag and the
    // value in the first layer, the one with item data 0.
    Choose(speed, IDC_VE_TAB_METHOD, 1);
    Choose(speed, IDC_VE_TAB_KIND, static_cast<std::int64_t>(ELookupTableType::CONSTANT));
    Choose(speed, IDC_VE_TAB_LAYER, 0);
    Control<QRadioButton>(speed, IDC_VE_TAB_TYPED_IN).click();
    auto& constant = Control<QLineEdit>(speed, IDC_VE_TAB_CONSTANT);
    // Selecting the old text first makes the typed characters replace it; otherwise they would be
    // inserted into the number already there. Key clicks are used because they pass through the
    // line edit's normal input handling, unlike setText.
    constant.selectAll();
    QTest::keyClicks(&constant, "0.2");
    const auto& lower = dialog.GetSettings().speed_settings.layers.front();
    EXPECT_TRUE(lower.m_bUserSpecified);
    // The pointer is tested before it is read, since a layer need not hold a constant. The exact
    // comparison works because 0.2 becomes the same nearest float on both sides.
    EXPECT_TRUE(lower.shear_parameter_constant != nullptr && *lower.shear_parameter_constant == 0.2f);
    EXPECT_FALSE(dialog.IsStatusError()) << dialog.GetStatusText();
    EXPECT_TRUE(FindControl(dialog, IDC_VE_TEST)->isHidden()) << "the test is never offered";
    // A copy, because the dialog belongs to the command and cannot be read once the command has
    // returned.
    pApplied = std::make_unique<aeolyx_engine_lib::CModSettingsVerticalExtrapolation>(dialog.GetSettings());
    return Button(shown, IDOK).isEnabled();
  });
  // Comparing the whole list of messages catches a second notice or a different one, not just a
  // missing one.
  EXPECT_EQ(testing::RunCommandOverView(real.m_workbook, RunVerticalExtrapolation),
            std::vector<platform::WindowMessage>{platform::WMU_DATASET_LIST_CHANGED})
      << "the dataset list hears once";
  ASSERT_EQ(Revisions(dataset), before + 1) << "one revision";
  EXPECT_EQ(dataset.m_revisionStack.m_aRevisions.back().m_iSettingsKind, pApplied->GetKind());

  // The runner alone on the copy gives the same frame.
  ASSERT_NE(pApplied, nullptr);
  // The copied settings still carry the step and tag of the dialog's preview session. Both are
  // reset so that the engine runs them as a plain application with no session behind it.
  pApplied->m_iSessionStep = 0;
  pApplied->m_sSessionTag.clear();
  {
    // The braces end the changer's life before the frames are compared, so whatever it does on
    // destruction is already done.
    aeolyx_engine_lib::CWorkbookChanger changer(real.m_engineWorkbook);
    ASSERT_NE(changer.ModifyDataset(*pApplied, {}), nullptr);
  }
  // Comparing inside EXPECT_TRUE keeps a failure from printing two complete frame states, as
  // EXPECT_EQ would.
  EXPECT_TRUE(testing::FrameState(*dataset.m_pDataFrame) == testing::FrameState(*real.EngineDataset().m_pDataFrame));
  testing::ExpectUndoRestores(dataset, stateBefore);
}

// Runs each way of ending a session on a fresh dataset. The rule throughout is that one session
// adds at most one revision: the count is one higher after the first preview, still one higher
// after a second, and at the end one higher for OK or back to the start for Cancel.
TEST_F(VerticalExtrapolationTest, PreviewsAreReplacedKeptAppliedOrUndone) {
  // One ending: whether the height is changed after the first preview, whether OK or Cancel closes
  // the dialog, and how many revisions more than at the start must remain.
  struct SCase {
    const char* m_sName;
    bool m_bChangeAfterPreview;
    bool m_bOK;
    std::size_t m_nRevisionsAfter;
  };
  // Traced for the second case: a preview at the default height, a second at 110 that takes its
  // place, then 120 typed but not extrapolated. OK has to apply 120 and drop the 110 preview, so
  // the count still ends one above the start.
  const SCase cases[] = {
      {"OK keeps the preview", false, true, 1},
      {"OK after a change applies finally", true, true, 1},
      {"Cancel undoes", false, false, 0},
      {"Cancel after a replaced preview undoes", true, false, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sName);
    testing::SRealDataset real(testing::kGenericMast);
    CDataset& dataset = real.Dataset();
    const std::size_t before = Revisions(dataset);
    const std::string stateBefore = testing::FrameState(*dataset.m_pDataFrame);
    std::unique_ptr<CDlgReviseVerticalExtrapolation> pDialog = Open(real.m_workbook);
    QPushButton& extrapolate = Button(*pDialog, IDC_VE_EXTRAPOLATE);
    ASSERT_TRUE(extrapolate.isEnabled()) << pDialog->GetStatusText();
    extrapolate.click();
    ASSERT_NE(pDialog->GetResults(), nullptr);
    // Remembered for the end of the OK cases. Each height typed replaces the one in the first row,
    // so every application makes the same number of columns, and a larger total would mean that an
    // earlier preview was left in the frame.
    const std::size_t columnsOfPreview = dataset.m_pDataFrame->GetColumnIDs().size();
    EXPECT_EQ(Revisions(dataset), before + 1);
    EXPECT_TRUE(pDialog->GetTab(kSpeedTab).HasResults()) << "the new columns' results on the tab";
    EXPECT_FALSE(extrapolate.isEnabled()) << "nothing changed since";
    // A copy of the IDs, since the results are replaced by the next preview. The later calls pass
    // the same arguments, so the lists can be compared.
    std::vector<std::string> made = pDialog->GetResults()->GetColumnIDs(3, 1);
    if (c.m_bChangeAfterPreview) {
      TypeHeight(*pDialog, "110");
      EXPECT_TRUE(extrapolate.isEnabled());
      extrapolate.click();
      EXPECT_EQ(Revisions(dataset), before + 1) << "the preview replaced, not stacked";
      const std::vector<std::string> remade = pDialog->GetResults()->GetColumnIDs(3, 1);
      ASSERT_EQ(remade.size(), made.size());
      for (const std::string& id : made) {
        // An ID may occur in both previews, and such a column is rightly still in the frame. Only
        // an ID that the second preview did not make again must be gone.
        if (std::find(remade.begin(), remade.end(), id) == remade.end()) {
          EXPECT_EQ(dataset.m_pDataFrame->FindColumnByID(id), nullptr) << "the first preview's column went";
        }
      }
      made = remade;
      // Typed but not extrapolated, so the settings are now ahead of the preview on the frame. OK
      // cannot simply keep what is there, and Cancel has to undo the 110 preview although the grid
      // says 120.
      TypeHeight(*pDialog, "120");
    }
    if (c.m_bOK) {
      Button(*pDialog, IDOK).click();
      EXPECT_EQ(pDialog->result(), QDialog::Accepted);
    } else {
      Button(*pDialog, IDCANCEL).click();
      EXPECT_EQ(pDialog->result(), QDialog::Rejected);
    }
    EXPECT_EQ(Revisions(dataset), before + c.m_nRevisionsAfter);
    if (c.m_bOK) {
      EXPECT_FALSE(dataset.m_revisionStack.m_aRevisions.empty());
      // The results are read after the dialog has closed, which works because the test still owns
      // the dialog object. They must describe the columns now in the frame, also when OK has
      // applied the settings once more.
      for (const std::string& id : pDialog->GetResults()->GetColumnIDs(3, 1)) {
        EXPECT_NE(dataset.m_pDataFrame->FindColumnByID(id), nullptr) << id;
      }
      EXPECT_EQ(dataset.m_pDataFrame->GetColumnIDs().size(), columnsOfPreview)
          << "only the last application's columns stay";
    } else {
      EXPECT_TRUE(testing::FrameState(*dataset.m_pDataFrame) == stateBefore) << "no preview left behind";
    }
  }
}

// OK on a kept preview runs nothing again, so it recalculates itself the
// calculated columns that are out of date while the preview stands (here
// made so by hand): after OK none is.
TEST_F(VerticalExtrapolationTest, OKOnAKeptPreviewRecalculatesTheColumnsLeftOutOfDate) {
  testing::SRealDataset real(testing::kGenericMast);
  std::unique_ptr<CDlgReviseVerticalExtrapolation> pDialog = Open(real.m_workbook);
  Button(*pDialog, IDC_VE_EXTRAPOLATE).click();
  ASSERT_NE(pDialog->GetResults(), nullptr) << pDialog->GetStatusText();
  {
    // The changer is gone before the query below, yet the columns must still be out of date at
    // that point. One that recalculated when destroyed would repair them and leave OK with nothing
    // to do; the ASSERT_FALSE guards this starting condition.
    aeolyx_engine_lib::CDataFrameChangerDoNothingOnDestruction changer(*real.Dataset().m_pDataFrame);
    changer.InvalidateCalculatedColumns();
  }
  ASSERT_FALSE(aeolyx_engine_lib::CWorkbookQuery(&real.m_workbook).AreCalculatedColumnsReady());
  Button(*pDialog, IDOK).click();
  EXPECT_EQ(pDialog->result(), QDialog::Accepted);
  EXPECT_TRUE(aeolyx_engine_lib::CWorkbookQuery(&real.m_workbook).AreCalculatedColumnsReady());
}

// Makes a preview on the first dataset, moves to the second and follows both counts. With No the
// first falls back to its starting count; with Yes it stays one higher, and the later Cancel must
// not touch it, because a preview the user chose to keep is no longer part of the session.
TEST_F(VerticalExtrapolationTest, SwitchingDatasetsAsksWhetherToKeepThePreview) {
  for (const EPromptAnswer answer : {EPromptAnswer::No, EPromptAnswer::Yes}) {
    SCOPED_TRACE(answer == EPromptAnswer::No ? "No" : "Yes");
    CWorkbook workbook;
    testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kCampbellMast));
    testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kGenericMast));
    CDataset& first = *workbook.m_apDatasets[0];
    CDataset& second = *workbook.m_apDatasets[1];
    const std::size_t before = Revisions(first);
    std::unique_ptr<CDlgReviseVerticalExtrapolation> pDialog = Open(workbook);
    Button(*pDialog, IDC_VE_EXTRAPOLATE).click();
    ASSERT_EQ(Revisions(first), before + 1);
    // Set up before the switch, which raises the question. The expected text holds the first
    // dataset's ID, so asking about the wrong dataset would not match.
    m_services.Prompts().AnswerMessageBoxSaying("Do you want to keep your changes to '" + first.m_sDatasetID + "'?",
                                                answer);
    ChooseDataset(*pDialog, 1);
    EXPECT_EQ(pDialog->GetSettings().m_idDataset, second.m_sDatasetID);
    EXPECT_EQ(Revisions(first), answer == EPromptAnswer::No ? before : before + 1);
    // Counted after the switch, so the next check covers Cancel alone. No preview was made on this
    // dataset, so there is nothing to take back.
    const std::size_t secondBefore = Revisions(second);
    Button(*pDialog, IDCANCEL).click();
    EXPECT_EQ(Revisions(second), secondBefore);
    EXPECT_EQ(Revisions(first), answer == EPromptAnswer::No ? before : before + 1)
        << "Cancel takes back only this dataset's preview";
  }
}

// A settings file names the dataset it was written for, but importing it must take over neither
// that dataset nor the file's session tag. The first block imports while a preview stands, the
// second before any preview.
TEST_F(VerticalExtrapolationTest, AnImportKeepsTheChosenDatasetAndThePreviewTag) {
  CWorkbook workbook;
  testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kCampbellMast));
  testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kGenericMast));
  CDataset& first = *workbook.m_apDatasets[0];
  CDataset& second = *workbook.m_apDatasets[1];
  // Both blocks read this one file: the first writes it, the second imports it again, and it is
  // removed at the end.
  const std::string path = (std::filesystem::temp_directory_path() / "aeolyte_ve_settings.xml").string();
  const std::size_t firstBefore = Revisions(first);
  const std::size_t secondBefore = Revisions(second);
  {
    // Settings written for the first dataset, read while the second is
    // chosen.
    std::unique_ptr<CDlgReviseVerticalExtrapolation> pDialog = Open(workbook);
    m_services.Prompts().AnswerSaveFile(path);
    // Exported while the first dataset is still chosen, so the file holds a dataset ID that
    // differs from the one chosen at the import.
    Button(*pDialog, IDC_EXPORT_XML).click();
    ChooseDataset(*pDialog, 1);
    Button(*pDialog, IDC_VE_EXTRAPOLATE).click();
    ASSERT_EQ(Revisions(second), secondBefore + 1);
    // Copied before the import, which replaces the settings. The tag ties the standing preview to
    // this dialog; if the file's value took its place, Cancel could no longer tell which revision
    // to undo.
    const std::string tag = pDialog->GetSettings().m_sSessionTag;
    m_services.Prompts().AnswerOpenFiles({path});
    Button(*pDialog, IDC_IMPORT_XML).click();
    EXPECT_EQ(pDialog->GetSettings().m_idDataset, second.m_sDatasetID);
    EXPECT_EQ(pDialog->GetSettings().m_sSessionTag, tag);
    Button(*pDialog, IDCANCEL).click();
    EXPECT_EQ(Revisions(second), secondBefore) << "Cancel still finds the preview";
  }
  {
    std::unique_ptr<CDlgReviseVerticalExtrapolation> pDialog = Open(workbook);
    ChooseDataset(*pDialog, 1);
    m_services.Prompts().AnswerOpenFiles({path});
    Button(*pDialog, IDC_IMPORT_XML).click();
    // Shows where imported settings are really applied: the second dataset gains one revision,
    // while the first, named in the file, keeps its count.
    Button(*pDialog, IDC_VE_EXTRAPOLATE).click();
    EXPECT_EQ(Revisions(second), secondBefore + 1) << "the chosen dataset changes";
    EXPECT_EQ(Revisions(first), firstBefore) << "and no other";
    Button(*pDialog, IDCANCEL).click();
  }
  std::filesystem::remove(path);
}

// Compares the speed page with a temperature page whose sensors stand at a single height. One
// height gives no difference from which to calculate a gradient, so the choice of calculated
// values is disabled there.
TEST_F(VerticalExtrapolationTest, TheQuantityTabsFollowTheirSettings) {
  testing::SRealDataset real(testing::kGenericMast);
  std::unique_ptr<CDlgReviseVerticalExtrapolation> pDialog = Open(real.m_workbook);
  CDlgReviseVerticalExtrapolationTab& speed = pDialog->GetTab(kSpeedTab);
  CDlgReviseVerticalExtrapolationTab& temperature = pDialog->GetTab(kTemperatureTab);
  // The temperature stands at 2 m only: its values must be typed in.
  EXPECT_TRUE(temperature.IsTypedInOnly());
  EXPECT_TRUE(Control<QRadioButton>(temperature, IDC_VE_TAB_TYPED_IN).isChecked());
  EXPECT_FALSE(Control<QRadioButton>(temperature, IDC_VE_TAB_CALCULATED).isEnabled());
  EXPECT_FALSE(speed.IsTypedInOnly());
  EXPECT_EQ(Control<QLabel>(temperature, IDC_VE_TAB_CONSTANT_LABEL).text().toStdString(),
            "Constant temperature gradient (°C/100m)");
  // It starts from the program's default lapse, which the extrapolation
  // also takes from settings never shown here, not from zero.
  EXPECT_EQ(Control<QLineEdit>(temperature, IDC_VE_TAB_CONSTANT).text().toStdString(), "-0.650");
  EXPECT_FLOAT_EQ(*pDialog->GetSettings().temperature_settings.layers.front().shear_parameter_constant, -0.65f);

  // A typed-in layer shown by month for the first time holds 12 zeros.
  auto& kinds = Control<CComboBoxOfIntegers>(temperature, IDC_VE_TAB_KIND);
  // Written out rather than left to Choose, so that a missing entry ends this test at once.
  ASSERT_TRUE(kinds.SelectItemData(static_cast<std::int64_t>(ELookupTableType::BY_MONTH)));
  emit kinds.activated(kinds.currentIndex());
  const auto& layer = pDialog->GetSettings().temperature_settings.layers.front();
  ASSERT_NE(layer.shear_parameter_by_month, nullptr);
  EXPECT_EQ(layer.shear_parameter_by_month->m_afValues, std::vector<float>(12, 0.0f));

  // The direction page offers no sector combinations; the speed page its
  // two kinds of the time-series mean.
  const auto offered = [](CDlgReviseVerticalExtrapolationTab& tab) {
    // Gathers the item data in the order shown, so the comparisons below check the order of the
    // entries as well as which are offered.
    std::vector<std::int64_t> values;
    auto& combo = Control<CComboBoxOfIntegers>(tab, IDC_VE_TAB_KIND);
    for (int n = 0; n < combo.count(); ++n) {
      values.push_back(combo.GetItemData(n));
    }
    return values;
  };
  // The values follow the order on screen, not their size: 7 stands between 3 and 4, and 8 comes
  // last. The direction page stops at 4.
  EXPECT_EQ(offered(speed), (std::vector<std::int64_t>{0, 1, 2, 3, 7, 4, 5, 6, 8}));
  EXPECT_EQ(offered(pDialog->GetTab(2)), (std::vector<std::int64_t>{0, 1, 2, 3, 4}));

  // The log law turns the texts to surface roughness.
  auto& speedPage = static_cast<CDlgReviseVerticalExtrapolationSpeed&>(speed);
  // The law is changed directly in the dialog's own settings, behind its controls. No handler runs
  // for that, so the texts have to be refreshed by the call that follows.
  const_cast<aeolyx_engine_lib::CModSettingsVerticalExtrapolation&>(pDialog->GetSettings()).speed_settings.shear_law =
      aeolyx_engine_lib::EShearLaw::LOG_LAW;
  speedPage.SetParameterTexts();
  EXPECT_EQ(Control<QLabel>(speed, IDC_VE_TAB_CONSTANT_LABEL).text().toStdString(), "Constant surface roughness (m)");
  EXPECT_EQ(Control<QLabel>(speed, IDC_VE_TAB_METHOD_LABEL).text().toStdString(), "Use surface roughness");
  for (const int nGrid : {IDC_VE_TAB_GRID_MONTH_HOUR, IDC_VE_TAB_GRID_SECTOR_MONTH, IDC_VE_TAB_GRID_SECTOR_HOUR}) {
    EXPECT_EQ(Control<CGridTableShearParameterBy>(speed, nGrid).GetColumnWidth(0), 120) << nGrid;
  }
}

// On the speed tab of the generic mast: a change of sectors drops only the
// sector tables; the restriction label shows the engine's statistics of
// the per-step exponent; "Select all" on a full list empties the layer's
// columns.
TEST_F(VerticalExtrapolationTest, TheSpeedTabKeepsItsTablesStatisticsAndColumns) {
  testing::SRealDataset real(testing::kGenericMast);
  std::unique_ptr<CDlgReviseVerticalExtrapolation> pDialog = Open(real.m_workbook);
  CDlgReviseVerticalExtrapolationTab& speed = pDialog->GetTab(kSpeedTab);
  // This and the layer below are live references into the dialog's settings, so each later check
  // sees the effect of the click before it.
  const auto& settings = pDialog->GetSettings().speed_settings;
  const auto& layer = settings.layers.front();
  // No table by month exists yet, which is why Generate is enabled. Once it has been clicked, the
  // table matches the settings and the button goes off.
  Choose(speed, IDC_VE_TAB_KIND, static_cast<std::int64_t>(ELookupTableType::BY_MONTH));
  QPushButton& generate = Button(speed, IDC_VE_TAB_GENERATE);
  EXPECT_TRUE(generate.isEnabled());
  generate.click();
  EXPECT_FALSE(generate.isEnabled()) << "the table is up to date";
  ASSERT_NE(layer.shear_parameter_by_month, nullptr);
  // A copy of the values, because they are compared again after the sectors have changed.
  const std::vector<float> byMonth = layer.shear_parameter_by_month->m_afValues;
  // Typed in from here: a new sector table starts at zeros, and a change
  // of sectors makes it again for the new count.
  Control<QRadioButton>(speed, IDC_VE_TAB_TYPED_IN).click();
  Choose(speed, IDC_VE_TAB_KIND, static_cast<std::int64_t>(ELookupTableType::BY_SECTOR));
  ASSERT_NE(layer.shear_parameter_by_sector, nullptr);
  EXPECT_EQ(layer.shear_parameter_by_sector->m_afValues, std::vector<float>(settings.sectors, 0.0f));
  // Picks a count that differs from the present one: 8 becomes 12, and 12 or 16 becomes 8.
  // Choosing the same count again would prove nothing about the tables being made anew.
  const std::int64_t otherSectors = settings.sectors == 8 ? 12 : 8;
  Choose(speed, IDC_VE_TAB_SECTORS, otherSectors);
  EXPECT_EQ(settings.sectors, static_cast<std::uint64_t>(otherSectors));
  ASSERT_NE(layer.shear_parameter_by_sector, nullptr);
  EXPECT_EQ(layer.shear_parameter_by_sector->m_afValues.size(), static_cast<std::size_t>(otherSectors));
  ASSERT_NE(layer.shear_parameter_by_month, nullptr) << "the month table stays";
  EXPECT_EQ(layer.shear_parameter_by_month->m_afValues, byMonth);
  // Back to calculated values, since the restriction and the list of columns concern how the
  // exponent is calculated.
  Control<QRadioButton>(speed, IDC_VE_TAB_CALCULATED).click();

  // The exponent's statistics of the engine's own settings for the frame.
  aeolyx_engine_lib::CModSettingsVerticalExtrapolation engine;
  // Set up from the untouched second copy of the data, so the expected statistics do not come from
  // the dialog under test.
  engine.InitializeFromDataFrame(*real.EngineDataset().m_pDataFrame);
  const aeolyx_engine_lib::CStatsWithDistribution* pStats =
      engine.speed_settings.GetShearParameterStatisticsForDataFrame(*real.EngineDataset().m_pDataFrame, 0);
  ASSERT_NE(pStats, nullptr);
  // With no samples the mean and deviation would say nothing, and the label could match by
  // accident.
  ASSERT_GT(pStats->m_nCount, 0u);
  Choose(speed, IDC_VE_TAB_RESTRICTION, 2);
  const float deviations = settings.restriction_relative;
  // The bounds are the mean minus and plus the chosen number of deviations: a mean of 0.200, an SD
  // of 0.050 and 2 deviations give "0.100 to 0.300".
  EXPECT_EQ(Control<QLabel>(speed, IDC_VE_TAB_DEVIATIONS_LABEL).text(),
            QString::asprintf("SD from the mean (%5.3f to %5.3f)",
                              static_cast<double>(pStats->m_fMean - deviations * pStats->m_fSD),
                              static_cast<double>(pStats->m_fMean + deviations * pStats->m_fSD)));
  EXPECT_FALSE(FindControl(speed, IDC_VE_TAB_DEVIATIONS)->isHidden());
  EXPECT_TRUE(FindControl(speed, IDC_VE_TAB_RANGE_MIN)->isHidden());

  // Makes sure that the empty list after the click is the work of the click.
  ASSERT_FALSE(layer.columns_from_which_to_calculate.empty());
  Control<QCheckBox>(speed, IDC_VE_TAB_SELECT_ALL).click();
  EXPECT_TRUE(layer.columns_from_which_to_calculate.empty());
}

// With no dataset there is no frame to take heights or layers from. The dialog must still open,
// give the reason as an error and leave both ways of applying disabled.
TEST_F(VerticalExtrapolationTest, AWorkbookWithoutDatasetsSaysSoAndOffersNothing) {
  CWorkbook workbook;
  std::unique_ptr<CDlgReviseVerticalExtrapolation> pDialog = Open(workbook);
  EXPECT_EQ(pDialog->GetStatusText(), "Workbook contains no dataset");
  EXPECT_TRUE(pDialog->IsStatusError());
  EXPECT_FALSE(Button(*pDialog, IDOK).isEnabled());
  EXPECT_FALSE(Button(*pDialog, IDC_VE_EXTRAPOLATE).isEnabled());
}

TEST_F(VerticalExtrapolationTest, TheTestWindowIsBuiltWithEverythingWaitingForData) {
  testing::SRealDataset real(testing::kGenericMast);
  // Declared before the window that is built from it, so it also outlives the window.
  aeolyx_engine_lib::CModSettingsVerticalExtrapolation settings;
  CDlgReviseVerticalExtrapolationTest test(real.m_workbook, settings, nullptr);
  // The combo boxes are empty after construction and are filled when the window is initialized, so
  // the counts below hold only once it has been shown.
  test.show();
  EXPECT_EQ(test.windowTitle().toStdString(), "Extrapolation Test Results");
  EXPECT_FALSE(test.IsTestDataLoaded());
  EXPECT_EQ(Control<QComboBox>(test, IDC_VE_TEST_VERSUS).count(), 3);
  EXPECT_EQ(Control<QComboBox>(test, IDC_VE_TEST_DISPLAY).count(), 1);
  // Controls from both levels of enabling: most need loaded data, while "overall" needs the scale
  // box to be ticked as well.
  for (const int nID : {IDC_VE_TEST_SCALE, IDC_VE_TEST_DISPLAY, IDC_VE_TEST_VERSUS, IDC_VE_TEST_GRAPH,
                        IDC_VE_TEST_OVERALL, IDC_VE_TEST_EXPECTED_SENSOR}) {
    EXPECT_FALSE(FindControl(test, nID)->isEnabled()) << nID;
  }
  // The sector list is hidden even though "direction" is selected, because it too depends on
  // loaded data.
  for (const int nID : {IDC_VE_TEST_PLOT, IDC_VE_TEST_ROSE, IDC_VE_TEST_SUMMARY, IDC_VE_TEST_SECTORS}) {
    EXPECT_TRUE(FindControl(test, nID)->isHidden()) << nID;
  }
}

}  // namespace
}  // namespace ui
