// Revise > Shear Model and Configure Workbook: the whole road on real mast
// files (layers added, shared and edited, one revision per changed model,
// undo, the remembered datasets), the editor's OK state and show rules,
// the shares that drop columns, the filter section and the display area.
#include "ui/revise/dlg_revise_shear_model.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear_model/wind_shear_composite_caboodle.h"
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/modifications/values/mod_settings_shear_model.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/list_box_of_integers.h"
#include "widgets/command_ids.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/lists/list_ctrl_datasets_with_shear_model.h"
#include "widgets/panes/filter_sensors_test_helper.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "grids/grid_formatted_data.h"
#include "ui/plots/plot_wind_shear_profile.h"
#include "ui/revise/dlg_revise_configure_workbook.h"
#include "ui/revise/revise_commands.h"
#include "ui/revise/revise_test_helpers.h"
#include "ui/revise/shear_model_test_helpers.h"
#include "ui/revise/shear_model_commands.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CShearModel;
using aeolyx_engine_lib::CWorkbook;
using platform::EPromptAnswer;
using testing::Control;

// Fixture for the tests of both shear dialogs. Its helpers take a plain QWidget and reach controls
// by ID, so they serve CDlgReviseShearModel opened directly as well as the dialogs a command
// opens, which arrive as QDialog. They drive the controls as a user would, by keys, clicks and
// combo signals, so the handlers run and the tests can compare the editor's models with what was
// entered.
class ShearModelTest : public ::testing::Test {
 protected:
  // Opened with the datasets' rows selected as given and shown.
  std::unique_ptr<CDlgReviseShearModel> Open(CWorkbook& workbook, const std::vector<std::string>& selected = {},
                                             const std::vector<std::string>& checked = {}) {
    // The dialog has no parent, so the returned pointer is its sole owner. The incoming IDs are
    // set before show(), because the tests expect the opening selection and checks to follow them.
    // Empty lists leave the defaults: the first row selected, and the datasets with several
    // heights checked.
    auto pDialog = std::make_unique<CDlgReviseShearModel>(workbook, nullptr);
    pDialog->GetEditor().m_aIncomingSelectedIDs = selected;
    pDialog->GetEditor().m_aIncomingCheckedIDs = checked;
    pDialog->resize(1100, 700);
    pDialog->show();
    return pDialog;
  }

  static CListCtrlDatasetsWithShearModel& Datasets(QWidget& dialog) {
    return Control<CListCtrlDatasetsWithShearModel>(dialog, IDC_SHEAR_DATASETS);
  }
  // The user selects exactly these rows.
  static void Select(QWidget& dialog, const std::vector<int>& rows) {
    // The old selection is cleared first, since SetItemSelected adds to it. An empty list of rows
    // therefore leaves nothing selected, which the "no dataset" case and the end of the display
    // test rely on.
    CListCtrlDatasetsWithShearModel& list = Datasets(dialog);
    list.ClearSelection();
    for (const int nRow : rows) {
      list.SetItemSelected(nRow, true);
    }
  }
  // Selecting the old text makes the first key replace it. The keys arrive one by one, so the
  // dialog sees every text on the way: "5.5" passes "5" and "5." first. An empty text sends no key
  // and leaves the edit as it was.
  static void Type(QWidget& dialog, int nID, const char* szText) {
    auto& edit = Control<QLineEdit>(dialog, nID);
    edit.selectAll();
    QTest::keyClicks(&edit, szText);
  }
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the signal
  // is sent by hand. It is sent even if the index was already the current one.
  static void Choose(QWidget& dialog, int nID, int nIndex) {
    auto& combo = Control<QComboBox>(dialog, nID);
    combo.setCurrentIndex(nIndex);
    emit combo.activated(nIndex);
  }
  // Layers are found by item data, which is the index in GetHeightLayers() counted from the
  // ground, and not by row: with two layers, layer 0 stands in row 1 of the list.
  static void SelectLayer(QWidget& dialog, std::int64_t layer) {
    Control<CListBoxOfIntegers>(dialog, IDC_SHEAR_LAYERS).SelectItemData(layer);
  }
  static QPushButton& Button(QWidget& dialog, int nID) { return Control<QPushButton>(dialog, nID); }
  // isHidden() tells whether the control itself was hidden, whereas isVisible() would also be
  // false because of a parent that is not on screen. The control must exist, since FindControl
  // gives null for an unknown ID.
  static bool Shown(QWidget& dialog, int nID) { return !FindControl(dialog, nID)->isHidden(); }
  static bool Enabled(QWidget& dialog, int nID) { return FindControl(dialog, nID)->isEnabled(); }

  static std::vector<std::string> LayerNames(const CShearModel& model) {
    std::vector<std::string> names;
    for (const auto& layer : model.GetHeightLayers()) {
      names.push_back(layer.m_sName);
    }
    return names;
  }

  // GoogleTest builds a new fixture for each test, so scripted prompt answers and the master
  // preference start afresh and do not carry over from one test to the next.
  testing::CTestApplicationServices m_services;
  testing::CShearPreferences m_preferences;
};

// Two masts of the test data and a third dataset that nobody edits.
struct SThreeMasts {
  // The snapshots are taken right after the import. The models are copied, so later edits of the
  // workbook do not reach m_before, and the revisions are counted because an import may leave some
  // of its own: tests compare with that count and not with a fixed number.
  SThreeMasts() {
    for (const char* szFile : {testing::kCampbellMast, testing::kGenericMast, testing::kGenericMast}) {
      testing::ImportAsDataset(m_workbook, aeolyx_engine_lib::testing::TestDataPath(szFile));
    }
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      m_ids.push_back(pDataset->m_sDatasetID);
      m_before.push_back(pDataset->m_pDataFrame->GetShearModel());
      m_revisions.push_back(pDataset->m_revisionStack.m_aRevisions.size());
    }
  }
  CWorkbook m_workbook;
  // Entry n of these three vectors belongs to the dataset that was at place n at import. After a
  // dataset is erased the places in the workbook shift, but the IDs here still name the old ones:
  // with the second erased, m_ids[2] is at place 1.
  std::vector<std::string> m_ids;
  std::vector<CShearModel> m_before;
  std::vector<std::size_t> m_revisions;
};

// The command opens the dialog itself. The function given to AnswerDialog then plays the user, and
// its result closes the dialog: true as OK, false as Cancel. Checks on controls must therefore sit
// inside that function, and checks on the workbook after the command has returned.
TEST_F(ShearModelTest, TheWholeRoadOnRealMastsRecordsOneRevisionPerChangedModel) {
  SThreeMasts masts;
  SShearModelLists lists;
  // Takes a copy of the working list out of the dialog, which is gone by the time the workbook's
  // models are compared with it.
  std::vector<SDatasetShearModel> edited;
  m_services.Prompts().AnswerDialog([&](QDialog& shown) {
    auto& dialog = dynamic_cast<CDlgReviseShearModel&>(shown);
    CShearModelEditor& editor = dialog.GetEditor();
    EXPECT_FALSE(Button(shown, IDOK).isEnabled()) << "nothing edited yet";
    EXPECT_EQ(editor.GetSelectedIDs(), std::vector<std::string>{masts.m_ids[0]}) << "the first row without a list";
    // Both masts' highest sensors are at 80 m: the first split is at 40 m,
    // the next one 40 m higher.
    Button(shown, IDC_SHEAR_ADD_LAYER).click();
    Button(shown, IDC_SHEAR_ADD_LAYER).click();
    EXPECT_EQ(LayerNames(*editor.GetCurrentModel()), (std::vector<std::string>{"0-40m", "40-80m", "80m+"}));
    EXPECT_TRUE(Button(shown, IDOK).isEnabled());
    // The second mast still has one layer: the layer section gives way to
    // its share button.
    Select(shown, {0, 1});
    EXPECT_TRUE(Shown(shown, IDC_SHEAR_SHARE_LAYERS));
    EXPECT_FALSE(Shown(shown, IDC_SHEAR_LAYERS));
    // Sharing gives the second mast the layers of the first. The two then agree, so the button
    // hides itself and the layer section comes back for both.
    Button(shown, IDC_SHEAR_SHARE_LAYERS).click();
    EXPECT_FALSE(Shown(shown, IDC_SHEAR_SHARE_LAYERS));
    EXPECT_EQ(LayerNames(*editor.GetSelectedModels()[1]), (std::vector<std::string>{"0-40m", "40-80m", "80m+"}));
    // The middle layer of both: its upper end moves to 90 m and it takes
    // a fixed shear parameter.
    SelectLayer(shown, 1);
    // On the way to "90" the edit holds "9", which is below this layer's lower end of 40 m. The
    // names checked below show that this step leaves no trace: the layer ends as 40-90m, and the
    // top layer follows to 90m+ because the two share that end.
    Type(shown, IDC_SHEAR_UPPER, "90");
    Control<QRadioButton>(shown, IDC_SHEAR_USE_FIXED).click();
    Type(shown, IDC_SHEAR_FIXED, "0.2");
    for (CShearModel* pModel : editor.GetSelectedModels()) {
      EXPECT_EQ(LayerNames(*pModel), (std::vector<std::string>{"0-40m", "40-90m", "90m+"}));
      EXPECT_EQ(pModel->GetHeightLayers()[1].m_iExtrapolationMethod, 2);
      EXPECT_FLOAT_EQ(pModel->GetHeightLayers()[1].m_fFixedShearParameter, 0.2f);
    }
    edited = editor.GetWorkingList();
    // Answering with the button's state means a disabled OK would cancel the dialog, and the
    // revision counts below would then fail.
    return Button(shown, IDOK).isEnabled();
  });
  // Comparing the whole list of posted messages checks both their kind and their number.
  EXPECT_EQ(testing::RunCommandOverView(masts.m_workbook,
                                        [&lists](const SCommandContext& context) { RunShearModel(context, lists); }),
            std::vector<platform::WindowMessage>{platform::WMU_REFRESH})
      << "the refresh is posted once";
  // The first two masts went through several edits each, yet gain a single revision: the opener
  // compares the final model with the workbook's and writes it once. The assertion on the count
  // also guards the call of back().
  for (std::size_t n = 0; n < 3; ++n) {
    const aeolyx_engine_lib::CDataset& dataset = *masts.m_workbook.m_apDatasets[n];
    const auto& revisions = dataset.m_revisionStack.m_aRevisions;
    if (n < 2) {
      ASSERT_EQ(revisions.size(), masts.m_revisions[n] + 1) << n;
      EXPECT_EQ(revisions.back().m_iSettingsKind, aeolyx_engine_lib::CModSettingsShearModel().GetKind());
      EXPECT_TRUE(dataset.m_pDataFrame->GetShearModel() == edited[n].m_model) << n;
    } else {
      EXPECT_EQ(revisions.size(), masts.m_revisions[n]) << "the unchanged dataset has no revision";
    }
  }
  EXPECT_EQ(lists.m_aSelectedIDs, (std::vector<std::string>{masts.m_ids[0], masts.m_ids[1]}));
  // The engine's undo gives the old model back.
  {
    // The block ends the changer's life before the workbook's dataset is compared and the list of
    // datasets is changed. Only the first dataset is undone; the second keeps its new model and is
    // erased below.
    aeolyx_engine_lib::CDatasetChanger changer(*masts.m_workbook.m_apDatasets[0]);
    ASSERT_TRUE(changer.UndoLastRevision());
  }
  EXPECT_TRUE(masts.m_workbook.m_apDatasets[0]->m_pDataFrame->GetShearModel() == masts.m_before[0]);

  // Reopened without the second dataset: the remembered rows are selected
  // and checked again, the removed one dropped; Cancel changes nothing.
  lists.m_aCheckedIDs = {masts.m_ids[1], masts.m_ids[2]};
  // The removed dataset was both selected and due to be checked, so each remembered list has one
  // stale ID to drop. The third mast moves from place 2 to place 1, which shows that the lists are
  // matched by ID and not by row.
  masts.m_workbook.m_apDatasets.erase(masts.m_workbook.m_apDatasets.begin() + 1);
  m_services.Prompts().AnswerDialog([&](QDialog& shown) {
    CShearModelEditor& editor = dynamic_cast<CDlgReviseShearModel&>(shown).GetEditor();
    EXPECT_EQ(editor.GetSelectedIDs(), std::vector<std::string>{masts.m_ids[0]});
    EXPECT_EQ(editor.GetCheckedIDs(), std::vector<std::string>{masts.m_ids[2]});
    // An edit before Cancel, so that there is something to discard.
    Button(shown, IDC_SHEAR_ADD_LAYER).click();
    return false;
  });
  EXPECT_TRUE(testing::RunCommandOverView(masts.m_workbook, [&lists](const SCommandContext& context) {
                RunShearModel(context, lists);
              }).empty());
  EXPECT_TRUE(masts.m_workbook.m_apDatasets[0]->m_pDataFrame->GetShearModel() == masts.m_before[0])
      << "Cancel changes nothing";
  // The remembered selection is brought up to date after Cancel too: it held two IDs before this
  // run and now holds the one that was selected.
  EXPECT_EQ(lists.m_aSelectedIDs, std::vector<std::string>{masts.m_ids[0]});
}

// The dialog is accepted here although nothing was edited, past the disabled OK button. The
// command must find by its own comparison that no model changed, and then neither a revision nor a
// refresh follows.
TEST_F(ShearModelTest, AcceptedWithoutEditsRecordsNothing) {
  SThreeMasts masts;
  SShearModelLists lists;
  m_services.Prompts().AnswerDialog([](QDialog&) { return true; });
  EXPECT_TRUE(testing::RunCommandOverView(masts.m_workbook, [&lists](const SCommandContext& context) {
                RunShearModel(context, lists);
              }).empty());
  for (std::size_t n = 0; n < masts.m_ids.size(); ++n) {
    EXPECT_EQ(masts.m_workbook.m_apDatasets[n]->m_revisionStack.m_aRevisions.size(), masts.m_revisions[n]) << n;
    EXPECT_TRUE(masts.m_workbook.m_apDatasets[n]->m_pDataFrame->GetShearModel() == masts.m_before[n]) << n;
  }
}

TEST_F(ShearModelTest, OKFollowsWhetherTheModelsDifferFromTheOpenedOnes) {
  SThreeMasts masts;
  auto pDialog = Open(masts.m_workbook);
  QWidget& dialog = *pDialog;
  QPushButton& ok = Button(dialog, IDOK);
  // Refers to the model in the editor's working list, so the edits below show through it without
  // asking again. The lambda looks up layer 0 on each call, because adding a layer may move the
  // layers in memory.
  const CShearModel& model = *pDialog->GetEditor().GetCurrentModel();
  const auto percent = [&model] { return model.GetHeightLayers()[0].m_fAdjustmentPercent; };
  EXPECT_FALSE(ok.isEnabled()) << "at opening";
  // Choosing the method is an edit in itself, before a percentage is typed.
  Control<QRadioButton>(dialog, IDC_SHEAR_ADJUST).click();
  EXPECT_TRUE(ok.isEnabled()) << "an edit";
  struct SCase {
    const char* szText;
    float percent;
  };
  // Typed in full, a decimal point half typed included; a text without a
  // number keeps the value.
  // Typed key by key, "0.00001" passes 0 first, and is 0 within the
  // tolerance.
  for (const SCase c : {SCase{"5.5", 5.5f}, SCase{"abc", 5.5f}, SCase{"0.00001", 0.0f}}) {
    Type(dialog, IDC_SHEAR_PERCENT, c.szText);
    EXPECT_FLOAT_EQ(percent(), c.percent) << c.szText;
    EXPECT_EQ(Control<QLineEdit>(dialog, IDC_SHEAR_PERCENT).text().toStdString(), c.szText) << "the typed text stays";
  }
  EXPECT_TRUE(ok.isEnabled());
  // Back to the calculated parameter.
  Control<QRadioButton>(dialog, IDC_SHEAR_USE_CALCULATED).click();
  EXPECT_FALSE(ok.isEnabled()) << "the old value typed back";
  // A layer end that is no number keeps the end.
  Button(dialog, IDC_SHEAR_ADD_LAYER).click();
  EXPECT_TRUE(ok.isEnabled());
  SelectLayer(dialog, 0);
  Type(dialog, IDC_SHEAR_UPPER, "abc");
  EXPECT_FLOAT_EQ(model.GetHeightLayers()[0].m_fUpperHeight, 40.0f);
  // An inner boundary is stored twice, as the upper end of one layer and the lower end of the
  // next. Both copies are checked after each edit because they must stay equal, or the layers
  // would overlap or leave a gap.
  EXPECT_FLOAT_EQ(model.GetHeightLayers()[1].m_fLowerHeight, 40.0f);
  // Nor does an emptied edit (the first step of typing over the end) or an
  // end outside the heights, in the upper end of the bottom layer or the
  // lower end of the top one.
  for (const auto& [nLayer, nEditID] : {std::pair{0, IDC_SHEAR_UPPER}, std::pair{1, IDC_SHEAR_LOWER}}) {
    SelectLayer(dialog, nLayer);
    // The texts fail in different ways: "abc" is no number, "-5" is one but lies below the ground,
    // and "nan" is accepted by common parsers such as strtof yet fails to compare with any height.
    for (const char* szText : {"", "abc", "-5", "nan"}) {
      // Type() sends no key for an empty text, so the selected text is deleted with Backspace
      // instead.
      if (*szText == '\0') {
        auto& edit = Control<QLineEdit>(dialog, nEditID);
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Backspace);
      } else {
        Type(dialog, nEditID, szText);
      }
      EXPECT_FLOAT_EQ(model.GetHeightLayers()[0].m_fUpperHeight, 40.0f) << nLayer << " \"" << szText << "\"";
      EXPECT_FLOAT_EQ(model.GetHeightLayers()[1].m_fLowerHeight, 40.0f) << nLayer << " \"" << szText << "\"";
    }
  }
  SelectLayer(dialog, 0);
  // The step "40" on the way sets 40, and "40.002" is then too close to it to be taken over. The
  // float comparison is far finer than 0.002, so a stored 40.002 would fail here.
  Type(dialog, IDC_SHEAR_UPPER, "40.002");
  EXPECT_FLOAT_EQ(model.GetHeightLayers()[0].m_fUpperHeight, 40.0f) << "within the tolerance";
  Type(dialog, IDC_SHEAR_UPPER, "52.5");
  EXPECT_FLOAT_EQ(model.GetHeightLayers()[1].m_fLowerHeight, 52.5f);
  EXPECT_EQ(Control<CListBoxOfIntegers>(dialog, IDC_SHEAR_LAYERS).item(1)->text().toStdString(), "0-52.5m");
  // Removing the layer also removes the boundary that was moved to 52.5 m. A single layer is left,
  // with no trace of the edits, and the model equals the opened one.
  Button(dialog, IDC_SHEAR_REMOVE_LAYER).click();
  EXPECT_FALSE(ok.isEnabled()) << "one layer again, as opened";
}

TEST_F(ShearModelTest, SectionsHideAndShareButtonsShowBySelection) {
  CWorkbook workbook;
  for (const char* szID : {"A", "B"}) {
    auto& dataset = aeolyx_engine_lib::testing::AddDataset(workbook, szID, "2020-01-01T00:00", 6);
    // The 80 m columns have different IDs in the two datasets while the 40 m ones have the same,
    // so the datasets agree in their heights but not in all their columns.
    aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, std::string("WS80") + szID, 3, 1, 80.0f);
    aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, "WS40", 3, 1, 40.0f);
  }
  CShearModel& a = workbook.m_apDatasets[0]->m_pDataFrame->GetShearModel();
  CShearModel& b = workbook.m_apDatasets[1]->m_pDataFrame->GetShearModel();
  // One selection to try. The share buttons listed are exactly those that must show, so a missing
  // and a surplus one both fail. The hidden list is not complete: a control that is not in it is
  // not checked.
  struct SCase {
    const char* szName;
    std::function<void()> setUp;
    std::vector<int> rows;
    std::vector<int> shareButtons;  // shown
    std::vector<int> hidden;
    const char* szWarning;
  };
  // In "other layer ends" A is split at 30 m and B has one layer. Calculation and extrapolation
  // are set per layer, so without equal layers they cannot agree either, and three share buttons
  // show at once. In "one" the only layer is also the top one and has no upper end to edit.
  const std::vector<SCase> cases = {
      {"no dataset", [] {}, {}, {}, {}, "Select one or more datasets."},
      {"one", [] {}, {0}, {}, {IDC_SHEAR_UPPER}, ""},
      {"other layer ends",
       [&] { a.AddHeightLayer(30.0f); },
       {0, 1},
       {IDC_SHEAR_SHARE_LAYERS, IDC_SHEAR_SHARE_CALCULATION, IDC_SHEAR_SHARE_EXTRAPOLATION},
       {IDC_SHEAR_LAYERS, IDC_SHEAR_ALL_VISIBLE, IDC_SHEAR_BASIS},
       ""},
      {"other notes", [&] { b.m_sNotes = "checked"; }, {0, 1}, {IDC_SHEAR_SHARE_NOTES}, {IDC_SHEAR_NOTES}, ""},
      {"other thresholds",
       [&] { b.m_minimumSpeed.m_fValue = 5.0f; },
       {0, 1},
       {IDC_SHEAR_SHARE_FILTER},
       {IDC_SHEAR_REQUIRE_SPEED, IDC_SHEAR_SPEED},
       ""},
  };
  const std::vector<int> allShares = {IDC_SHEAR_SHARE_LAYERS, IDC_SHEAR_SHARE_CALCULATION,
                                      IDC_SHEAR_SHARE_EXTRAPOLATION, IDC_SHEAR_SHARE_NOTES, IDC_SHEAR_SHARE_FILTER};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szName);
    // Both models start from the default in each case, or the differences of earlier cases would
    // add up. This and setUp must come before Open, since the dialog edits a working list of its
    // own and the workbook's models are not read through it.
    a = CShearModel();
    b = CShearModel();
    c.setUp();
    auto pDialog = Open(workbook);
    Select(*pDialog, c.rows);
    for (const int nID : allShares) {
      const bool bExpected = std::find(c.shareButtons.begin(), c.shareButtons.end(), nID) != c.shareButtons.end();
      EXPECT_EQ(Shown(*pDialog, nID), bExpected) << nID;
    }
    for (const int nID : c.hidden) {
      EXPECT_FALSE(Shown(*pDialog, nID)) << nID;
    }
    EXPECT_EQ(pDialog->GetEditor().GetWarningStatus().m_strText, c.szWarning);
    if (!c.rows.empty()) {
      // An edit elsewhere leaves what the datasets do not share as it was.
      Control<QRadioButton>(*pDialog, IDC_SHEAR_ADJUST).click();
      const auto& models = pDialog->GetEditor().GetWorkingList();
      EXPECT_EQ(models[1].m_model.m_sNotes, b.m_sNotes);
      EXPECT_TRUE(models[1].m_model.m_minimumSpeed == b.m_minimumSpeed);
      EXPECT_EQ(models[1].m_model.GetHeightLayers().size(), b.GetHeightLayers().size());
    }
    if (c.rows.empty()) {
      EXPECT_FALSE(Enabled(*pDialog, IDC_SHEAR_ADD_LAYER));
    }
  }
  // One dataset of two layers: the bottom's lower end is disabled, the
  // top's upper end hidden; with specific columns only row 3's box can be
  // ticked, and ticking it adds a row.
  a = CShearModel();
  a.AddHeightLayer(40.0f);
  auto pDialog = Open(workbook, {"A"});
  QWidget& dialog = *pDialog;
  SelectLayer(dialog, 0);
  EXPECT_FALSE(Enabled(dialog, IDC_SHEAR_LOWER));
  EXPECT_TRUE(Shown(dialog, IDC_SHEAR_UPPER));
  SelectLayer(dialog, 1);
  EXPECT_FALSE(Shown(dialog, IDC_SHEAR_UPPER));
  EXPECT_TRUE(Enabled(dialog, IDC_SHEAR_LOWER));
  Control<QRadioButton>(dialog, IDC_SHEAR_SPECIFIC).click();
  EXPECT_FALSE(Shown(dialog, ShearRowBoxID(0)));
  // Rows count from 0. The first two are in use from the start, so two columns are the least, and
  // of the others only the next free one can be ticked, which keeps the columns without gaps.
  for (int nRow = 2; nRow < kShearRows; ++nRow) {
    EXPECT_EQ(Enabled(dialog, ShearRowBoxID(nRow)), nRow == 2) << nRow;
  }
  Control<QCheckBox>(dialog, ShearRowBoxID(2)).click();
  const CShearModel& edited = *pDialog->GetEditor().GetCurrentModel();
  ASSERT_EQ(edited.GetNumberOfCalculationColumns(1), 3u);
  EXPECT_EQ(edited.GetHeightLayers()[1].m_aCalculationColumns[2].m_iKind, 0);
  // Now row 2 can be unticked again and row 3 is the next one to tick.
  for (int nRow = 2; nRow < kShearRows; ++nRow) {
    EXPECT_EQ(Enabled(dialog, ShearRowBoxID(nRow)), nRow == 2 || nRow == 3) << nRow;
  }
  // A nearest-to-height entry shows its height, and its edit is read.
  Choose(dialog, ShearRowListID(1), 2);
  EXPECT_TRUE(Shown(dialog, ShearRowHeightID(1)));
  EXPECT_TRUE(Shown(dialog, IDC_SHEAR_HEIGHT_HEADING));
  Type(dialog, ShearRowHeightID(1), "65");
  EXPECT_FLOAT_EQ(edited.GetHeightLayers()[1].m_aCalculationColumns[1].m_fHeightInMetres, 65.0f);
  Control<QCheckBox>(dialog, ShearRowBoxID(2)).click();
  EXPECT_EQ(edited.GetNumberOfCalculationColumns(1), 2u) << "unticking the last row removes it";
  // "<line of best fit>" takes the calculated parameter in every layer.
  pDialog->GetEditor().GetCurrentModel()->GetHeightLayers()[0].m_iExtrapolationMethod = 1;
  Choose(dialog, IDC_SHEAR_BASIS, 0);
  for (const auto& layer : edited.GetHeightLayers()) {
    EXPECT_EQ(layer.m_basis.m_iKind, 0);
    EXPECT_EQ(layer.m_iExtrapolationMethod, 0);
  }
  EXPECT_FALSE(Enabled(dialog, IDC_SHEAR_ADJUST));
  EXPECT_FALSE(Enabled(dialog, IDC_SHEAR_USE_FIXED));
}

// A calculates from WS80 and WS40 while B has WS40 alone, so sharing A's calculation with B cannot
// keep WS80. The user is asked first, and on Yes the column is dropped from A as well, so that
// both end with the same columns.
TEST_F(ShearModelTest, SharingAskBeforeDroppingAColumnTheOtherDatasetLacks) {
  CWorkbook workbook;
  for (const char* szID : {"A", "B", "C"}) {
    auto& dataset = aeolyx_engine_lib::testing::AddDataset(workbook, szID, "2020-01-01T00:00", 6);
    // The question names the dataset by its nickname, so it is set to a known text.
    dataset.m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).SetNickname(szID, 3);
    if (std::string(szID) == "A") {
      aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, "WS80", 3, 1, 80.0f);
    }
    aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, "WS40", 3, 1, 40.0f);
  }
  CShearModel& a = workbook.m_apDatasets[0]->m_pDataFrame->GetShearModel();
  CShearModel::CHeightLayer& layer = a.GetHeightLayers()[0];
  layer.m_bAllColumns = false;
  layer.m_aCalculationColumns[0] = CShearModel::CCalculationColumn(CShearModel::CCalculationColumn::SPECIFIC);
  layer.m_aCalculationColumns[0].m_idColumn = "WS80";
  layer.m_aCalculationColumns.emplace_back(CShearModel::CCalculationColumn::SPECIFIC).m_idColumn = "WS40";
  // C has other layer ends: it is left alone.
  workbook.m_apDatasets[2]->m_pDataFrame->GetShearModel().AddHeightLayer(20.0f);
  const std::string question =
      "This action will remove the following shear calculation column from the 'A' settings:\n\n  WS80\n\n\n\n"
      "Do you want to proceed?";
  // Neither dialog is accepted, so the workbook keeps its models and the second pass starts from
  // the same state as the first.
  for (const EPromptAnswer answer : {EPromptAnswer::No, EPromptAnswer::Yes}) {
    auto pDialog = Open(workbook, {"A", "B", "C"});
    CShearModelEditor& editor = pDialog->GetEditor();
    ASSERT_TRUE(Shown(*pDialog, IDC_SHEAR_SHARE_LAYERS));
    // Only A and B: their layers agree, their calculations not.
    Select(*pDialog, {0, 1});
    ASSERT_TRUE(Shown(*pDialog, IDC_SHEAR_SHARE_CALCULATION));
    // This is a copy and "after" below is a reference to the live list. With two references the
    // comparison would hold whatever the button did.
    const std::vector<SDatasetShearModel> before = editor.GetWorkingList();
    m_services.Prompts().AnswerMessageBoxSaying(question, answer);
    Button(*pDialog, IDC_SHEAR_SHARE_CALCULATION).click();
    const std::vector<SDatasetShearModel>& after = editor.GetWorkingList();
    if (answer == EPromptAnswer::No) {
      EXPECT_TRUE(after == before) << "No changes nothing";
      continue;
    }
    const auto& first = after[0].m_model.GetHeightLayers()[0].m_aCalculationColumns;
    // Two entries remain without WS80: a LOWEST_IN_LAYER one and WS40. B takes the same list
    // together with the switch to specific columns, and C, which was not selected, stays as it
    // was.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].m_iKind, CShearModel::CCalculationColumn::LOWEST_IN_LAYER) << "WS80 dropped";
    EXPECT_EQ(first[1].m_idColumn, "WS40");
    EXPECT_TRUE(after[1].m_model.GetHeightLayers()[0].m_aCalculationColumns == first);
    EXPECT_FALSE(after[1].m_model.GetHeightLayers()[0].m_bAllColumns);
    EXPECT_TRUE(after[2].m_model == before[2].m_model);
    EXPECT_FALSE(Shown(*pDialog, IDC_SHEAR_SHARE_CALCULATION));
  }
}

TEST_F(ShearModelTest, TheFilterSectionReachesTheModelsAndTheDisplay) {
  SThreeMasts masts;
  auto pDialog = Open(masts.m_workbook, {masts.m_ids[0]}, {masts.m_ids[0]});
  QWidget& dialog = *pDialog;
  CShearModelEditor& editor = pDialog->GetEditor();
  CSubdlgFilterSettings* pFilter = pDialog->GetFilterSubdialog();
  ASSERT_NE(pFilter, nullptr);
  EXPECT_TRUE(pFilter->m_bOfferWithinLayer);
  EXPECT_TRUE(pFilter->m_bOfferWithinDataset);
  EXPECT_FALSE(pFilter->m_bOfferAcrossDatasets) << "one checked dataset";
  // The first dataset was checked at opening, so this is the second. Offering a filter across
  // datasets depends on the checks and not on the selection, which is still one dataset.
  Datasets(dialog).SetCheck(1, true);
  EXPECT_TRUE(pFilter->m_bOfferAcrossDatasets) << "two checked datasets";
  // A new dataset's default: 4 m/s at the sensor nearest 60 m.
  EXPECT_TRUE(Control<QCheckBox>(dialog, IDC_SHEAR_REQUIRE_SPEED).isChecked());
  EXPECT_EQ(Control<QLineEdit>(dialog, IDC_SHEAR_SPEED).text().toStdString(), "4");
  EXPECT_EQ(Control<QLineEdit>(dialog, IDC_SHEAR_SPEED_HEIGHT).text().toStdString(), "60");
  Type(dialog, IDC_SHEAR_SPEED, "5.5");
  Type(dialog, IDC_SHEAR_SPEED_HEIGHT, "80");
  // One edit has two targets: the selected dataset's model, which OK stores, and the analysis
  // settings the display computes with. Both are checked for the threshold and for its height.
  EXPECT_FLOAT_EQ(editor.GetCurrentModel()->m_minimumSpeed.m_fValue, 5.5f);
  EXPECT_FLOAT_EQ(editor.GetCurrentModel()->m_fSensorHeightInMetres, 80.0f);
  ASSERT_NE(editor.GetAnalysisSettings(), nullptr);
  EXPECT_FLOAT_EQ(editor.GetAnalysisSettings()->m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_fValue, 5.5f);
  EXPECT_FLOAT_EQ(editor.GetAnalysisSettings()->m_fMinSpeedTargetHeightInMetres, 80.0f);
  Control<QCheckBox>(dialog, IDC_SHEAR_REQUIRE_SPEED).click();
  EXPECT_FALSE(editor.GetCurrentModel()->m_minimumSpeed.m_bIsSet);
  EXPECT_FALSE(editor.GetAnalysisSettings()->m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet);
  for (const int nID : {IDC_SHEAR_SPEED, IDC_SHEAR_SPEED_LABEL, IDC_SHEAR_SPEED_HEIGHT, IDC_SHEAR_SPEED_HEIGHT_UNIT}) {
    EXPECT_FALSE(Enabled(dialog, nID)) << nID;
  }
  // A change of the panel's criteria reaches the selected model and the
  // display's settings.
  aeolyx_engine_lib::CFilterCriteria* pCriteria = pFilter->GetFilterCriteria();
  ASSERT_NE(pCriteria, nullptr);
  // The criteria are changed directly in memory, which sends no signal, so the dialog is told by
  // hand.
  pCriteria->m_concurrency.m_iMode = aeolyx_engine_lib::CConcurrencyRequirement::WITHIN_LAYERS;
  pDialog->OnFilterSettingsChanged();
  ASSERT_NE(editor.GetCurrentModel()->GetFilterCriteria(), nullptr);
  EXPECT_EQ(editor.GetCurrentModel()->GetFilterCriteria()->m_concurrency.m_iMode,
            aeolyx_engine_lib::CConcurrencyRequirement::WITHIN_LAYERS);
  EXPECT_EQ(editor.GetAnalysisSettings()->m_FilterCriteria.m_concurrency.m_iMode,
            aeolyx_engine_lib::CConcurrencyRequirement::WITHIN_LAYERS);
  // The modelled profiles are of the checked models as OK stores them:
  // the selected one under the panel's filter, the other under its own
  // until the filter is shared.
  const auto* pComposite = editor.GetCompositeUnit();
  ASSERT_NE(pComposite, nullptr);
  ASSERT_EQ(pComposite->m_aVizadivas.size(), 2u);
  const aeolyx_engine_lib::CFilterCriteria* pSelected =
      pComposite->m_aVizadivas[0].m_Vizadiva.GetShearModel().GetFilterCriteria();
  ASSERT_NE(pSelected, nullptr);
  EXPECT_EQ(pSelected->m_concurrency.m_iMode, aeolyx_engine_lib::CConcurrencyRequirement::WITHIN_LAYERS);
  const aeolyx_engine_lib::CFilterCriteria* pOther =
      pComposite->m_aVizadivas[1].m_Vizadiva.GetShearModel().GetFilterCriteria();
  ASSERT_NE(pOther, nullptr);
  ASSERT_NE(masts.m_before[1].GetFilterCriteria(), nullptr);
  EXPECT_TRUE(*pOther == *masts.m_before[1].GetFilterCriteria());
  // Shows that the imported filter differs from the one set in the panel. If they were alike, the
  // comparison above could not tell whose filter the second model has.
  EXPECT_NE(pOther->m_concurrency.m_iMode, aeolyx_engine_lib::CConcurrencyRequirement::WITHIN_LAYERS);
  // The other masts' thresholds stay until the filter is shared.
  EXPECT_TRUE(editor.GetWorkingList()[1].m_model.m_minimumSpeed.m_bIsSet);
  // The first dataset has no threshold now and the second still has its own, so the filters differ
  // and the share button shows. Sharing copies from the first selected dataset, which clears the
  // second one's threshold.
  Select(dialog, {0, 1});
  EXPECT_TRUE(Shown(dialog, IDC_SHEAR_SHARE_FILTER));
  Button(dialog, IDC_SHEAR_SHARE_FILTER).click();
  EXPECT_FALSE(editor.GetWorkingList()[1].m_model.m_minimumSpeed.m_bIsSet);
  EXPECT_FALSE(Shown(dialog, IDC_SHEAR_SHARE_FILTER));
}

// The filter panel's sensors are those of the dataset whose model is
// edited, the first selected one, whatever its place in the workbook.
TEST_F(ShearModelTest, TheFilterPanelsSensorsFollowTheSelectedDataset) {
  SThreeMasts masts;
  auto pDialog = Open(masts.m_workbook, {masts.m_ids[1]}, {masts.m_ids[1]});
  CSubdlgFilterSettings* pFilter = pDialog->GetFilterSubdialog();
  ASSERT_NE(pFilter, nullptr);
  testing::ExpectSensorsOf(*pFilter, masts.m_ids[1]);
  // Moves to a later and then to an earlier row. Rows 1 and 2 come from the same mast file and
  // have like sensors, so the panel's dataset ID is checked as well.
  for (const int nRow : {2, 0}) {
    SCOPED_TRACE(nRow);
    Select(*pDialog, {nRow});
    EXPECT_EQ(pFilter->GetDatasetID(), masts.m_ids[static_cast<std::size_t>(nRow)]);
    testing::ExpectSensorsOf(*pFilter, masts.m_ids[static_cast<std::size_t>(nRow)]);
  }
}

TEST_F(ShearModelTest, TheDisplayComputesOnlyTheChosenUnitOnce) {
  SThreeMasts masts;
  auto pDialog = Open(masts.m_workbook, {masts.m_ids[0]}, {masts.m_ids[0]});
  QWidget& dialog = *pDialog;
  CShearModelEditor& editor = pDialog->GetEditor();
  EXPECT_EQ(editor.GetDisplay(), CShearModelEditor::MODELED) << "the first choice";
  // Finds a display's row in the combo by its value, so the test does not depend on the order of
  // the entries. The result is -1 if the display is not offered.
  const auto indexOf = [&](int nDisplay) {
    auto& combo = Control<CComboBoxOfIntegers>(dialog, IDC_SHEAR_DISPLAY);
    for (int n = 0; n < combo.count(); ++n) {
      if (combo.GetItemData(n) == nDisplay) {
        return n;
      }
    }
    return -1;
  };
  // Counted after opening, so what the first display needed is not included. BY_HOUR and OBSERVED
  // add one each, and going back to them adds nothing because their units are kept.
  const int nStart = editor.GetUnitsComputed();
  Choose(dialog, IDC_SHEAR_DISPLAY, indexOf(CShearModelEditor::BY_HOUR));
  Choose(dialog, IDC_SHEAR_DISPLAY, indexOf(CShearModelEditor::OBSERVED));
  Choose(dialog, IDC_SHEAR_DISPLAY, indexOf(CShearModelEditor::BY_HOUR));
  Choose(dialog, IDC_SHEAR_DISPLAY, indexOf(CShearModelEditor::OBSERVED));
  EXPECT_EQ(editor.GetUnitsComputed(), nStart + 2) << "switching back and forth computes each once";
  Button(dialog, IDC_SHEAR_ADD_LAYER).click();
  const int nAfterEdit = editor.GetUnitsComputed();
  // The exact number is left open; what matters is that the unit on display was computed anew.
  // Choosing that display again must then add nothing.
  EXPECT_GT(nAfterEdit, nStart + 2) << "an edit discards the units";
  Choose(dialog, IDC_SHEAR_DISPLAY, indexOf(CShearModelEditor::OBSERVED));
  EXPECT_EQ(editor.GetUnitsComputed(), nAfterEdit) << "only the chosen unit, and only once";

  // Tables: three stacked for one checked dataset, two for several.
  Control<QRadioButton>(dialog, IDC_FORMAT_TABULAR).click();
  std::vector<QWidget*> shown = editor.GetShownDisplays();
  EXPECT_EQ(shown, (std::vector<QWidget*>{editor.GetTable(4660), editor.GetTable(4666), editor.GetTable(4668)}));
  // bottom() of a QRect is its last row of pixels: a table of 100 pixels from 0 ends at 99 and the
  // next may start at 100. The strict comparison therefore allows tables that touch but not ones
  // that overlap.
  EXPECT_LT(editor.GetTable(4660)->geometry().bottom(), editor.GetTable(4666)->geometry().top());
  EXPECT_GT(editor.GetTable(4660)->GetNumberOfRows(), 0) << "filled from the unit";
  Datasets(dialog).SetCheck(1, true);
  EXPECT_EQ(editor.GetShownDisplays(), (std::vector<QWidget*>{editor.GetTable(4662), editor.GetTable(4670)}));
  EXPECT_EQ(editor.GetTable(4662)->geometry().height(), editor.GetTable(4670)->geometry().height());

  // The modelled profiles: the selected dataset highlighted, the plot on
  // the selected layer.
  Control<QRadioButton>(dialog, IDC_FORMAT_GRAPHICAL).click();
  Choose(dialog, IDC_SHEAR_DISPLAY, indexOf(CShearModelEditor::MODELED));
  EXPECT_EQ(editor.GetShownDisplays(), std::vector<QWidget*>{editor.GetModeledPlot()});
  const auto* pComposite = editor.GetCompositeUnit();
  ASSERT_NE(pComposite, nullptr);
  ASSERT_EQ(pComposite->m_aVizadivas.size(), 2u);
  EXPECT_EQ(pComposite->m_aVizadivas[0].m_crColor, masts.m_workbook.m_apDatasets[0]->m_pDataFrame->GetMetadata().m_crColor)
      << "the selected dataset in its colour";
  EXPECT_NE(pComposite->m_aVizadivas[1].m_crColor, masts.m_workbook.m_apDatasets[1]->m_pDataFrame->GetMetadata().m_crColor)
      << "the other dimmed";
  Select(dialog, {});
  EXPECT_TRUE(editor.GetShownDisplays().empty()) << "no dataset selected, no plot";
}

// "Two" has sensors at 80 m and 40 m and is checked. "One" has two sensors too, but both at 80 m,
// so it is distinct heights that count. "Inactive" has two heights and is left out for being
// inactive.
TEST_F(ShearModelTest, TheListChecksDatasetsWithSeveralHeightsByDefault) {
  CWorkbook workbook;
  auto& two = aeolyx_engine_lib::testing::AddDataset(workbook, "Two", "2020-01-01T00:00", 6);
  aeolyx_engine_lib::testing::AddColumn(*two.m_pDataFrame, "WS80", 3, 1, 80.0f);
  aeolyx_engine_lib::testing::AddColumn(*two.m_pDataFrame, "WS40", 3, 1, 40.0f);
  auto& one = aeolyx_engine_lib::testing::AddDataset(workbook, "One", "2020-01-01T00:00", 6);
  aeolyx_engine_lib::testing::AddColumn(*one.m_pDataFrame, "WS80", 3, 1, 80.0f);
  aeolyx_engine_lib::testing::AddColumn(*one.m_pDataFrame, "WS80b", 3, 1, 80.0f);
  auto& inactive = aeolyx_engine_lib::testing::AddDataset(workbook, "Inactive", "2020-01-01T00:00", 6);
  aeolyx_engine_lib::testing::AddColumn(*inactive.m_pDataFrame, "WS80", 3, 1, 80.0f);
  aeolyx_engine_lib::testing::AddColumn(*inactive.m_pDataFrame, "WS40", 3, 1, 40.0f);
  inactive.m_bActive = false;
  auto pDialog = Open(workbook);
  EXPECT_EQ(pDialog->GetEditor().GetCheckedIDs(), std::vector<std::string>{"Two"});
  EXPECT_EQ(testing::ColumnTexts(Datasets(*pDialog), CListCtrlDatasetsWithShearModel::COLUMN_HEIGHT),
            (std::vector<std::string>{"80m", "80m", "80m"}));
  EXPECT_EQ(testing::ColumnTexts(Datasets(*pDialog), CListCtrlDatasetsWithShearModel::COLUMN_LAYERS),
            (std::vector<std::string>{"<all heights>", "<all heights>", "<all heights>"}));
  // A list of IDs given at opening takes the place of the default, even for datasets the default
  // would leave unchecked.
  auto pListed = Open(workbook, {}, {"One", "Inactive"});
  EXPECT_EQ(pListed->GetEditor().GetCheckedIDs(), (std::vector<std::string>{"One", "Inactive"}));
}

TEST_F(ShearModelTest, ConfigureWorkbookOnlyForMastersLeavesFiltersAndThresholds) {
  SThreeMasts masts;
  CAnalysisWindowFactory windows;
  RegisterReviseCommands(windows);
  EXPECT_TRUE(windows.IsCommandAvailable(command_ids::ID_REVISE_SHEAR_MODEL, masts.m_workbook));
  EXPECT_FALSE(windows.IsCommandAvailable(command_ids::ID_REVISE_CONFIGURE_WORKBOOK, masts.m_workbook));
  m_preferences.m_bMaster = true;
  EXPECT_TRUE(windows.IsCommandAvailable(command_ids::ID_REVISE_CONFIGURE_WORKBOOK, masts.m_workbook));
  // The master preference is already on, so it is the empty workbook alone that makes the command
  // unavailable here.
  CWorkbook empty;
  EXPECT_FALSE(windows.IsCommandAvailable(command_ids::ID_REVISE_CONFIGURE_WORKBOOK, empty));

  // The second mast's threshold now differs from the first one's 4 m/s. A dialog that wrote one
  // threshold to both selected datasets would change it, and the comparison with the copy below
  // would show that.
  masts.m_workbook.m_apDatasets[1]->m_pDataFrame->GetShearModel().m_minimumSpeed.m_fValue = 6.0f;
  const CShearModel second = masts.m_workbook.m_apDatasets[1]->m_pDataFrame->GetShearModel();
  m_services.Prompts().AnswerDialog([&](QDialog& shown) {
    auto& dialog = dynamic_cast<CDlgReviseConfigureWorkbook&>(shown);
    EXPECT_EQ(FindControl(shown, IDC_SHEAR_REQUIRE_SPEED), nullptr) << "no filter section";
    EXPECT_EQ(FindControl(shown, IDC_FILTER_PLACEHOLDER), nullptr);
    Select(shown, {0, 1});
    // Both masts still have one layer, so there is nothing to share and the new layer goes into
    // both models at once.
    EXPECT_FALSE(Shown(shown, IDC_SHEAR_SHARE_LAYERS));
    Button(shown, IDC_SHEAR_ADD_LAYER).click();
    EXPECT_EQ(dialog.GetEditor().GetWorkingList()[1].m_model.GetHeightLayers().size(), 2u);
    return Button(shown, IDOK).isEnabled();
  });
  EXPECT_EQ(testing::RunCommandOverView(masts.m_workbook,
                                        [&windows](const SCommandContext& context) {
                                          windows.RunCommandDialog(command_ids::ID_REVISE_CONFIGURE_WORKBOOK, context);
                                        }),
            std::vector<platform::WindowMessage>{platform::WMU_REFRESH});
  const CShearModel& after = masts.m_workbook.m_apDatasets[1]->m_pDataFrame->GetShearModel();
  EXPECT_EQ(after.GetHeightLayers().size(), 2u);
  EXPECT_TRUE(after.m_minimumSpeed == second.m_minimumSpeed) << "the threshold as it was";
  EXPECT_FLOAT_EQ(after.m_fSensorHeightInMetres, second.m_fSensorHeightInMetres);
  // Compares only whether there is a filter before and after, which also works if both are null.
  EXPECT_TRUE((after.GetFilterCriteria() == nullptr) == (second.GetFilterCriteria() == nullptr));
  EXPECT_EQ(masts.m_workbook.m_apDatasets[2]->m_revisionStack.m_aRevisions.size(), masts.m_revisions[2]);

  // Reopened: the selection is remembered, the checks follow the default.
  m_services.Prompts().AnswerDialog([&](QDialog& shown) {
    auto& dialog = dynamic_cast<CDlgReviseConfigureWorkbook&>(shown);
    // The test passes no lists to this command, so the selection of the first run must have been
    // kept by what was registered in windows.
    EXPECT_EQ(dialog.GetEditor().GetSelectedIDs(), (std::vector<std::string>{masts.m_ids[0], masts.m_ids[1]}));
    EXPECT_EQ(dialog.GetEditor().GetCheckedIDs(), masts.m_ids);
    return false;
  });
  testing::RunCommandOverView(masts.m_workbook, [&windows](const SCommandContext& context) {
    windows.RunCommandDialog(command_ids::ID_REVISE_CONFIGURE_WORKBOOK, context);
  });
}

}  // namespace
}  // namespace ui
