/*
 * Runs the view inside a real main frame on screen, with scripted prompts answering boxes and
 * dialogs and a recorder keeping the messages that reach the frame. A test typically fills the
 * workbook, refills the list through the posted message, selects rows or sends mouse events, and
 * compares the workbook's order, the list and the recorded messages. Posted work runs only when
 * the event queue is drained, so a check made before Drain sees the state before it. Answers must
 * be queued before the command that asks, because the question comes up while the command runs.
 */
#include "app/aeolyte_view.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolBar>
#include <QtTest/QTest>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/aeolyte_doc.h"
#include "app/app_test_helpers.h"
#include "app/explorer_toolbar.h"
#include "app/main_frame.h"
#include "app/main_frame_document_windows.h"
#include "app/message_catalogue.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "platform/scripted_user_prompts_test_helper.h"
#include "platform/window_message_recorder_test_helper.h"
#include "widgets/application_services.h"
#include "widgets/combos/explorer_toolbar_states.h"
#include "widgets/command_ids.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/dlg_select_dataset.h"
#include "widgets/lists/list_ctrl_datasets.h"
#include "widgets/lists/list_ctrl_status.h"
#include "ui/dataset/dlg_configure_dataset.h"
#include "ui/exchange/dlg_status_append.h"
#include "engine/io/workbookfiles/arriving_data_test_helpers.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/status/import_wizard_runner.h"
#include "ui/importwizard/dlg_file_import_wizard.h"
#include "ui/importwizard/import_wizard_windows.h"
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <fstream>

namespace {

using aeolyx_engine_lib::CDataset;
using aeolyx_engine_lib::EDatasetType;
using Column = ui::CListCtrlDatasets::EColumn;
using Messages = std::vector<platform::WindowMessage>;

using app_testing::Drain;

// Each test gets its own application, document and frame, so workbooks, selections and recorded
// messages do not carry over from one test to the next.
class AeolyteViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the window is shown, so that a question asked from here on goes to the script
    // rather than to a real dialog.
    ui::SetApplicationPrompts(&m_prompts);
    m_frame.resize(1300, 700);
    m_frame.show();
    // The mouse tests take their points from the rows' rectangles, which need a window that is
    // shown and laid out. A fatal failure in SetUp keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
  }
  // The prompts pointer is shared by the whole application, while m_prompts goes with the fixture;
  // it is cleared here, before the members are destroyed.
  void TearDown() override { ui::SetApplicationPrompts(nullptr); }

  CAeolyteView& View() { return *m_frame.GetView(); }
  ui::CListCtrlDatasets& List() { return View().GetDatasetList(); }

  // Datasets of one day each; the LiDARs among them by ID.
  void AddDatasets(const std::vector<std::string>& ids, const std::vector<std::string>& lidars = {}) {
    for (const std::string& id : ids) {
      CDataset& dataset =
          aeolyx_engine_lib::testing::AddDataset(m_document.GetWorkbook(), id, "2021-01-01T00:00:00Z", 144);
      if (std::find(lidars.begin(), lidars.end(), id) != lidars.end()) {
        // This type is what groups datasets for the Shift click; those not named in lidars keep
        // the type the helper gave them.
        dataset.m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_eStationType =
            static_cast<std::int32_t>(EDatasetType::LIDAR);
      }
    }
    // Done even when ids is empty, so a workbook cleared by the test also empties the list.
    Refill();
  }
  // As every change of the dataset list ends.
  void Refill() {
    // The same message to the same window as the view's own PostDatasetListChanged. The recorder
    // is cleared last, so a test counts only the messages of its own action and not those of the
    // preparation.
    platform::PostWindowMessage(&m_frame, platform::WMU_DATASET_LIST_CHANGED);
    Drain();
    m_recorder.m_messages.clear();
  }
  void Select(const std::vector<int>& rows) {
    // The rows are added one by one to an empty selection. The list's selection handler updates
    // the toolbar at once, so no Drain is needed before the buttons are read.
    List().ClearSelection();
    for (const int nRow : rows) {
      List().SetItemSelected(nRow, true);
    }
  }
  void Run(int nCommandID) {
    CWExplorerToolBar& toolbar = View().GetExplorerToolBar();
    QAction* pAction = toolbar.GetButtonAction(toolbar.CommandToIndex(nCommandID));
    // Triggering a disabled action does nothing, so this names the command instead of leaving
    // later checks to fail without a cause. A failed ASSERT leaves only this helper; the calling
    // test goes on.
    ASSERT_TRUE(pAction->isEnabled()) << nCommandID;
    pAction->trigger();
    Drain();
  }
  std::vector<std::string> Order() const { return m_document.GetWorkbook().GetDatasetIDs(false); }
  std::vector<std::string> Active() const { return m_document.GetWorkbook().GetDatasetIDs(true); }
  QPoint CellCentre(int nRow, int nColumn) { return List().visualRect(List().model()->index(nRow, nColumn)).center(); }
  // Asks the style where it draws the box inside the first column's cell, so the click lands on
  // the box whatever style is in use. HasCheckIndicator must be set, or the style lays out no box.
  QPoint CheckBoxCentre(int nRow) {
    QStyleOptionViewItem option;
    option.initFrom(List().viewport());
    option.rect = List().visualRect(List().model()->index(nRow, 0));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return List().style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &List()).center();
  }
  std::string Text(int nRow, Column eColumn) { return List().GetItemText(nRow, eColumn).toStdString(); }
  std::string Tip(int nRow, Column eColumn) {
    return List().GetRowRecord(nRow)->m_mapCells.at(eColumn)->m_strToolTip.toStdString();
  }

  // The order matters: the document is built from the started application, the frame from both,
  // and the recorder watches the frame. Destruction runs the other way, so each goes before what
  // it refers to.
  app_testing::CStartedApp m_started;
  platform::CScriptedUserPrompts m_prompts;
  CAeolyteDoc m_document{m_started.App()};
  CMainFrame m_frame{m_started.App(), m_document};
  platform::testing::CMessageRecorder m_recorder{m_frame};
};

TEST_F(AeolyteViewTest, ListsTheRealTestFilesOfOneWorkbookWithTheirZones) {
  ASSERT_TRUE(m_document.AddFiles(EAddFilesRequest::Add,
                                  {app_testing::GenericFile(), app_testing::CampbellFile(),
                                   app_testing::TestDataPath("nrg/004310_2022-03-17_06.10_000836_meas.txt")},
                                  {}));
  std::vector<std::string> ids = Order();
  ASSERT_EQ(ids.size(), 3u);
  {
    aeolyx_engine_lib::CWorkbookChanger changer(m_document.GetWorkbook());
    // The copy of the third dataset becomes ids[3], the fourth entry, which lets the same data be
    // listed under two different zones.
    ids.push_back(changer.DuplicateDatasets({ids[2]}).front());
    // The generic file has no zone; the others get a positive, a half-hour
    // and an offset no zone of the table has.
    for (const auto& [nDataset, offset] :
         std::vector<std::pair<std::size_t, std::int32_t>>{{1, 60}, {2, 330}, {3, 435}}) {
      // The offsets are in minutes: 60 is UTC+01, 330 = 5 x 60 + 30 is UTC+05:30 and 435 = 7 x 60
      // + 15 is UTC+07:15.
      aeolyx_engine_lib::CModSettingsConfigChange zone;
      zone.m_idDataset = ids[nDataset];
      zone.m_pTimeZone = std::optional<std::int32_t>(offset);
      ASSERT_NE(changer.ModifyDataset(zone, {}), nullptr);
    }
  }
  Refill();
  ASSERT_EQ(List().GetItemCount(), 4);
  struct SRow {
    const char* nickname;
    const char* firstDay;
    const char* lastDay;
    const char* startTip;
    const char* endTip;
    const char* zone;
    const char* zoneTip;
    const char* days;
    const char* timeStep;
    const char* height;
    const char* primaryColumns;
    const char* timeSteps;
    const char* dataColumns;
    const char* dataPoints;
    const char* summary;
  };
  // Each file's dataset keeps the nickname it was given on arrival, which
  // the next file's arrival does not shorten, and its copy is numbered.
  // The generic mast file names no units: its barometer is no pressure; the
  // TOA5 copy's units row names it one ("Millibars").
  const char* const kMastPrimaries = "Spd 80m A, Dir 78m, Tmp 2m, RH 2m, BattV";
  const char* const kToa5Primaries = "Spd 80m A, Dir 78m, Tmp 2m, Pres 2m, RH 2m, BattV";
  const char* const kLoggerPrimaries = "Spd 85m S, Dir 10m S, Tmp 40m, Pres 0m, GHI A, DHI A";
  // 195 steps of 10 minutes are 1950 minutes, or 32.5 hours, and 32.5 / 24 = 1.35 days, shown as
  // 1.4. The logger's 240 one-minute steps are 4 hours, or 0.17 days, shown as 0.2. The days
  // column holds whole days only, hence 1 and 0.
  const char* const kMastSummary = "195 time steps, 32.5 hours, 1.4 days, 0.0 months, 0.0 years";
  const char* const kLoggerSummary = "240 time steps, 4.0 hours, 0.2 days, 0.0 months, 0.0 years";
  // A zone changes how times are shown, not the instants: 16:40 at UTC+05:30 and 18:25 at
  // UTC+07:15 are both 11:10 UTC. An end tip is the moment after the last step, so 15:30 plus 32.5
  // hours gives midnight of the 11th while the End column still says the 10th. Data points are
  // steps times columns, as in 195 x 45 = 8,775.
  const std::vector<SRow> rows{
      {"10min", "2016-01-09", "2016-01-10", "2016-01-09 15:30 (UTC)", "2016-01-11 00:00 (UTC)", "UTC*",
       "<unspecified - assumed to be UTC>", "1", "10min", "80.0 m", kMastPrimaries, "195", "45", "8,775", kMastSummary},
      {"toa5", "2016-01-09", "2016-01-11", "2016-01-09 16:30 (UTC+01)", "2016-01-11 01:00 (UTC+01)", "UTC+01",
       "UTC+01:00 Central European Time, West Africa Time", "1", "10min", "80.0 m", kToa5Primaries, "195", "47",
       "9,165", kMastSummary},
      {"Tech", "2022-03-17", "2022-03-17", "2022-03-17 16:40 (UTC+05:30)", "2022-03-17 20:40 (UTC+05:30)", "UTC+05:30",
       "UTC+05:30 India Standard Time", "0", "1min", "85.0 m", kLoggerPrimaries, "240", "75", "18,000", kLoggerSummary},
      {"Tech (1)", "2022-03-17", "2022-03-17", "2022-03-17 18:25 (UTC+07:15)", "2022-03-17 22:25 (UTC+07:15)", "<unknown>",
       "<unknown>", "0", "1min", "85.0 m", kLoggerPrimaries, "240", "75", "18,000", kLoggerSummary},
  };
  // A date and time of the table in the user's short date format.
  const auto shortDate = [](const std::string& isoDateAndTime) {
    // The first ten characters are the day and the rest is kept as it stands: "2016-01-09 15:30
    // (UTC)" splits into "2016-01-09" and " 15:30 (UTC)". Only the day goes through the formatter,
    // so the expected text follows the date format of the machine the test runs on.
    const std::string day = isoDateAndTime.substr(0, 10);
    const std::string rest = isoDateAndTime.size() > 10 ? isoDateAndTime.substr(10) : std::string();
    return date_time_functions::FormatDate(date_time_functions::ParseISO8601DateTime(day + "T12:00:00"), 2) + rest;
  };
  for (int nRow = 0; nRow < 4; ++nRow) {
    const SRow& row = rows[static_cast<std::size_t>(nRow)];
    SCOPED_TRACE(row.nickname);
    EXPECT_TRUE(List().GetCheck(nRow));
    EXPECT_EQ(Text(nRow, Column::COLUMN_DATASET), row.nickname);
    // The nickname in the cell can be shorter than the ID; the tip gives the ID in full.
    EXPECT_EQ(Tip(nRow, Column::COLUMN_DATASET), ids[static_cast<std::size_t>(nRow)]);
    EXPECT_EQ(Text(nRow, Column::COLUMN_START), shortDate(row.firstDay));
    EXPECT_EQ(Text(nRow, Column::COLUMN_END), shortDate(row.lastDay));
    EXPECT_EQ(Tip(nRow, Column::COLUMN_START), shortDate(row.startTip));
    EXPECT_EQ(Tip(nRow, Column::COLUMN_END), shortDate(row.endTip));
    EXPECT_EQ(Text(nRow, Column::COLUMN_TIME_ZONE), row.zone);
    EXPECT_EQ(Tip(nRow, Column::COLUMN_TIME_ZONE), row.zoneTip);
    EXPECT_EQ(Text(nRow, Column::COLUMN_DAYS), row.days);
    EXPECT_EQ(Text(nRow, Column::COLUMN_YEARS), "0.0");
    EXPECT_EQ(Tip(nRow, Column::COLUMN_DAYS), row.summary);
    EXPECT_EQ(Tip(nRow, Column::COLUMN_YEARS), row.summary);
    EXPECT_EQ(Text(nRow, Column::COLUMN_TIME_STEP), row.timeStep);
    EXPECT_EQ(Text(nRow, Column::COLUMN_HEIGHT), row.height);
    EXPECT_EQ(Text(nRow, Column::COLUMN_PRIMARY_COLUMNS), row.primaryColumns);
    EXPECT_EQ(Text(nRow, Column::COLUMN_TIME_STEPS), row.timeSteps);
    EXPECT_EQ(Text(nRow, Column::COLUMN_DATA_COLUMNS), row.dataColumns);
    EXPECT_EQ(Text(nRow, Column::COLUMN_DATA_POINTS), row.dataPoints);
  }
}

TEST_F(AeolyteViewTest, TheToolbarFollowsTheSelection) {
  using namespace ui;
  struct SCase {
    std::vector<std::string> datasets;
    std::vector<int> selected;
    std::vector<int> enabled;
  };
  // The enabled lists are in the toolbar's button order, since the loop below collects commands by
  // button index and compares the whole vector. The one-row case has neither move command because
  // its row is both first and last, and two selected rows leave only add, remove and duplicate.
  const std::vector<SCase> cases{
      {{"a", "b", "c"}, {}, {ID_EXPLORER_ADD_DATASET}},
      {{"a", "b", "c"},
       {0},
       {ID_EXPLORER_ADD_DATASET, ID_EXPLORER_REMOVE_DATASETS, ID_EXPLORER_MOVE_DATASET_DOWN,
        ID_EXPLORER_CONFIGURE_DATASET, ID_EXPLORER_APPEND_TO_DATASET, ID_EXPLORER_DUPLICATE_DATASETS}},
      {{"a", "b", "c"},
       {2},
       {ID_EXPLORER_ADD_DATASET, ID_EXPLORER_REMOVE_DATASETS, ID_EXPLORER_MOVE_DATASET_UP,
        ID_EXPLORER_CONFIGURE_DATASET, ID_EXPLORER_APPEND_TO_DATASET, ID_EXPLORER_DUPLICATE_DATASETS}},
      {{"a", "b", "c"},
       {1},
       {ID_EXPLORER_ADD_DATASET, ID_EXPLORER_REMOVE_DATASETS, ID_EXPLORER_MOVE_DATASET_UP,
        ID_EXPLORER_MOVE_DATASET_DOWN, ID_EXPLORER_CONFIGURE_DATASET, ID_EXPLORER_APPEND_TO_DATASET,
        ID_EXPLORER_DUPLICATE_DATASETS}},
      {{"a"},
       {0},
       {ID_EXPLORER_ADD_DATASET, ID_EXPLORER_REMOVE_DATASETS, ID_EXPLORER_CONFIGURE_DATASET,
        ID_EXPLORER_APPEND_TO_DATASET, ID_EXPLORER_DUPLICATE_DATASETS}},
      {{"a", "b", "c"}, {0, 1}, {ID_EXPLORER_ADD_DATASET, ID_EXPLORER_REMOVE_DATASETS, ID_EXPLORER_DUPLICATE_DATASETS}},
      {{}, {}, {ID_EXPLORER_ADD_DATASET}},
  };
  const CWExplorerToolBar& toolbar = View().GetExplorerToolBar();
  for (const SCase& c : cases) {
    // The list still holds the rows of the previous case until AddDatasets refills it. The last
    // case adds no datasets and counts on that same refill to empty the list.
    m_document.GetWorkbook().m_apDatasets.clear();
    AddDatasets(c.datasets);
    Select(c.selected);
    std::vector<int> enabled;
    for (int nIndex = 0; nIndex < toolbar.GetButtonCount(); ++nIndex) {
      if (toolbar.GetButtonAction(nIndex)->isEnabled()) {
        enabled.push_back(toolbar.GetCommandID(nIndex));
      }
    }
    EXPECT_EQ(enabled, c.enabled) << c.datasets.size() << " datasets, " << c.selected.size() << " selected";
  }
  // Configure follows the rule: one selected dataset.
  EXPECT_TRUE(toolbar.IsButtonDisabled(toolbar.CommandToIndex(ID_EXPLORER_CONFIGURE_DATASET)));
  m_document.GetWorkbook().m_apDatasets.clear();
  AddDatasets({"a"});
  Select({0});
  EXPECT_FALSE(toolbar.IsButtonDisabled(toolbar.CommandToIndex(ID_EXPLORER_CONFIGURE_DATASET)));
  EXPECT_TRUE(toolbar.GetButtonAction(toolbar.CommandToIndex(ID_EXPLORER_CONFIGURE_DATASET))->isEnabled());
  EXPECT_EQ(toolbar.GetButtonAction(0)->toolTip(), "Add Dataset");
}

TEST_F(AeolyteViewTest, RefillsKeepTheSelectedDatasetSelectedAfterMovesDuplicatesAndRemovals) {
  AddDatasets({"a", "b", "c"});
  Select({2});
  // c goes from row 2 to row 1. The list finds it again by its ID after the refill, so the next
  // move acts on c and not on whatever now stands in row 2.
  Run(ui::ID_EXPLORER_MOVE_DATASET_UP);
  EXPECT_EQ(Order(), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(List().GetSelectedDatasetIDs(), std::vector<std::string>{"c"});
  // From a, c, b the three moves give c, a, b, then a, c, b, then a, b, c. Run checks that the
  // button is enabled each time, so the toolbar must also have followed c to its new row.
  Run(ui::ID_EXPLORER_MOVE_DATASET_UP);
  Run(ui::ID_EXPLORER_MOVE_DATASET_DOWN);
  Run(ui::ID_EXPLORER_MOVE_DATASET_DOWN);
  EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(List().GetSelectedItems(), std::vector<int>{2});

  Run(ui::ID_EXPLORER_DUPLICATE_DATASETS);
  ASSERT_EQ(Order().size(), 4u);
  EXPECT_EQ(List().GetItemCount(), 4);
  EXPECT_EQ(List().GetSelectedDatasetIDs(), std::vector<std::string>{"c"}) << "not the copy";

  Select({0, 2});
  // Queued before Run, because the box opens while the command is being triggered.
  m_prompts.AnswerMessageBox(platform::EPromptAnswer::Yes);
  Run(ui::ID_EXPLORER_REMOVE_DATASETS);
  EXPECT_EQ(Order().size(), 2u);
  EXPECT_EQ(List().GetItemCount(), 2);
  EXPECT_TRUE(List().GetSelectedItems().empty()) << "the selected dataset is gone";
}

TEST_F(AeolyteViewTest, RemovesDatasetsOnlyWhenTheQuestionIsAnsweredYes) {
  AddDatasets({"a", "b", "c", "d"});
  Select({1});
  m_prompts.AnswerMessageBox(platform::EPromptAnswer::No);
  Run(ui::ID_EXPLORER_REMOVE_DATASETS);
  EXPECT_EQ(Order().size(), 4u);
  // A No returns before the removal and the post, so not even a refill is asked for.
  EXPECT_TRUE(m_recorder.m_messages.empty());

  // Rows 0, 2 and 3 are a, c and d, so only b is left. Rows that are not next to each other show
  // that the removal goes by ID and does not slip as rows disappear.
  Select({0, 2, 3});
  m_prompts.AnswerMessageBox(platform::EPromptAnswer::Yes);
  Run(ui::ID_EXPLORER_REMOVE_DATASETS);
  EXPECT_EQ(Order(), std::vector<std::string>{"b"});
  // Row 1 no longer exists and adds nothing to the answer, so a single b also shows that the list
  // has just one row left.
  EXPECT_EQ(List().GetDatasetIDs({0, 1}), std::vector<std::string>{"b"});

  const auto& questions = m_prompts.GetQuestions();
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0].strText, "Are you sure you want to delete this dataset?`");
  EXPECT_EQ(questions[1].strText, "Are you sure you want to delete these 3 datasets?");
  EXPECT_EQ(questions[0].eButtons, platform::EMessageBoxButtons::YesNo);
  EXPECT_EQ(questions[0].eIcon, platform::EMessageBoxIcon::Warning);
}

TEST_F(AeolyteViewTest, AddDatasetGoesToTheMainWindowsCommand) {
  int nAdded = 0;
  // Replaces the real command with a counter, so no file dialog comes up.
  m_frame.SetCommandHandler(command_ids::ID_FILE_ADD_DATASETS, [&nAdded] { ++nAdded; });
  CWExplorerToolBar& toolbar = View().GetExplorerToolBar();
  // Triggered directly and not through Run, which would drain the queue and hide that the command
  // is only posted.
  toolbar.GetButtonAction(toolbar.CommandToIndex(ui::ID_EXPLORER_ADD_DATASET))->trigger();
  EXPECT_EQ(nAdded, 0) << "posted";
  Drain();
  EXPECT_EQ(nAdded, 1);
}

TEST_F(AeolyteViewTest, CheckBoxesSetTheActiveSwitchOfOneDatasetOrWithShiftOfItsType) {
  AddDatasets({"a", "b", "c", "d"}, {"b", "d"});
  // The datasets start active, so a click on the first box clears a alone.
  QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, CheckBoxCentre(0));
  Drain();
  EXPECT_EQ(Active(), (std::vector<std::string>{"b", "c", "d"}));
  // A tick posts one refresh and no dataset-list message, as the rows themselves stay the same.
  EXPECT_EQ(m_recorder.m_messages, Messages{platform::WMU_REFRESH});
  EXPECT_TRUE(m_document.IsModified());

  m_recorder.m_messages.clear();
  // b and d are the LiDARs. Clearing b's box with Shift clears both, and as a was cleared above,
  // only c stays active.
  QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::ShiftModifier, CheckBoxCentre(1));
  Drain();
  EXPECT_EQ(Active(), std::vector<std::string>{"c"}) << "every LiDAR";
  EXPECT_FALSE(List().GetCheck(3)) << "every box follows its dataset";
  EXPECT_TRUE(List().GetCheck(2));
  EXPECT_EQ(m_recorder.m_messages, Messages{platform::WMU_REFRESH});

  // The dataset changed behind the list: its box already says what the
  // user asks for.
  m_recorder.m_messages.clear();
  // The switch is written without telling the list, whose box stays ticked. The click clears the
  // box and asks for inactive, which c already is, so the view changes nothing and posts no
  // refresh.
  m_document.GetWorkbook().GetDataset("c")->m_bActive = false;
  QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, CheckBoxCentre(2));
  EXPECT_FALSE(List().GetCheck(2));
  Drain();
  EXPECT_TRUE(m_recorder.m_messages.empty());

  Refill();
  // By now a, b, c and d have all been switched off, so no box is ticked.
  EXPECT_EQ(List().GetCheckedItems(), std::vector<int>{}) << "the refill shows the workbook's switches";
}

TEST_F(AeolyteViewTest, DraggedRowsMoveToTheLastRowPassedOver) {
  AddDatasets({"a", "b", "c", "d"});
  const auto drag = [this](int nFrom, const std::vector<int>& over, std::optional<int> releaseOn) {
    QTest::mousePress(List().viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(nFrom, 3));
    // Two moves along the start row come first, to let the drag begin before the mouse is over
    // another row.
    QTest::mouseMove(List().viewport(), CellCentre(nFrom, 3) + QPoint(30, 0));
    QTest::mouseMove(List().viewport(), CellCentre(nFrom, 3) + QPoint(60, 0));
    for (const int nRow : over) {
      QTest::mouseMove(List().viewport(), CellCentre(nRow, 3));
    }
    // Near the lower edge of the viewport, below the four rows, where the hit test finds no row.
    const QPoint outside(5, List().viewport()->height() - 2);
    const QPoint release = releaseOn ? CellCentre(*releaseOn, 3) : outside;
    QTest::mouseMove(List().viewport(), release);
    QTest::mouseRelease(List().viewport(), Qt::LeftButton, Qt::NoModifier, release);
    Drain();
  };

  // On its own row: nothing.
  drag(1, {}, 1);
  // The mouse never reached another row, so the view had no target and the release neither moved
  // nor posted anything.
  EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_TRUE(m_recorder.m_messages.empty());

  // Two selected rows onto another: together to its place.
  Select({0, 2});
  // The press is on row 2, which belongs to the selection, so a and c travel together. Dropped on
  // d further down, they end up after it, in the order they had.
  drag(2, {3}, 3);
  EXPECT_EQ(Order(), (std::vector<std::string>{"b", "d", "a", "c"}));
  EXPECT_EQ(List().GetDatasetIDs({0, 1, 2, 3}), Order()) << "refilled";

  // Released below the rows after passing over one.
  m_recorder.m_messages.clear();
  Select({3});
  // c starts at row 3 and passes over row 0, which holds b. The release in empty space keeps that
  // target, and as the move goes upwards, c lands in front of b.
  drag(3, {0}, std::nullopt);
  EXPECT_EQ(Order(), (std::vector<std::string>{"c", "b", "d", "a"}));
  EXPECT_EQ(m_recorder.m_messages.front(), platform::WMU_DATASET_LIST_CHANGED);
  EXPECT_EQ(List().GetSelectedDatasetIDs(), std::vector<std::string>{"c"});
}

TEST_F(AeolyteViewTest, EmptyingTheWorkbookEmptiesTheExplorerAtOnce) {
  CMainFrameDocumentWindows windows(m_frame);
  // Connects the document to the frame, so that its changes reach the explorer directly.
  m_document.SetWindows(&windows);
  AddDatasets({"a", "b"});
  Select({1});
  // No Drain follows: the list and the buttons must be right as soon as the call returns, not
  // after a posted message.
  m_document.ResetWorkbook();
  EXPECT_EQ(List().GetItemCount(), 0);
  const CWExplorerToolBar& toolbar = View().GetExplorerToolBar();
  for (int nIndex = 0; nIndex < toolbar.GetButtonCount(); ++nIndex) {
    EXPECT_EQ(toolbar.GetButtonAction(nIndex)->isEnabled(),
              toolbar.GetCommandID(nIndex) == ui::ID_EXPLORER_ADD_DATASET);
  }
  // windows is local and the document outlives it, so the pointer is taken back before the test
  // ends.
  m_document.SetWindows(nullptr);
}

TEST_F(AeolyteViewTest, TheContextMenuDocksTheBarsAgain) {
  QContextMenuEvent withoutMenus(QContextMenuEvent::Mouse, QPoint(20, 20), View().mapToGlobal(QPoint(20, 20)));
  // Sent straight to the view, before the application has its menus; contextMenuEvent then returns
  // without making one.
  QCoreApplication::sendEvent(&View(), &withoutMenus);
  EXPECT_EQ(View().findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly), nullptr) << "no menus registered yet";

  m_started.App().PreLoadState();
  // Hidden so that the effect of the menu entry can be seen: restoring the default layout has to
  // bring it back.
  m_frame.GetMainToolBar()->hide();
  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(20, 20), View().mapToGlobal(QPoint(20, 20)));
  QCoreApplication::sendEvent(&View(), &request);
  // The menu does not block. It is still open, as a direct child of the view, when sendEvent
  // returns, so the test can trigger its entry itself.
  QMenu* pMenu = View().findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(pMenu, nullptr);
  ASSERT_EQ(pMenu->actions().size(), 1);
  EXPECT_EQ(pMenu->actions().front()->text(), "Dock Menus");
  pMenu->actions().front()->trigger();
  pMenu->close();
  Drain();
  EXPECT_TRUE(m_frame.GetMainToolBar()->isVisible());
}

TEST_F(AeolyteViewTest, TheListFillsTheViewUnderTheToolbarLeavingAStripBelow) {
  View().resize(600, 400);
  const int nToolBarHeight = View().GetExplorerToolBar().height();
  EXPECT_GT(nToolBarHeight, 0);
  // The list's top is the toolbar's height and its own height is the view's less two of them, one
  // for the toolbar and one for the strip below. A toolbar of 30 would make it 340 high.
  EXPECT_EQ(List().geometry(), QRect(0, nToolBarHeight, 600, 400 - 2 * nToolBarHeight));
  EXPECT_EQ(View().OnRefresh(), 0);
}

// The heading and the lines [first, last) of the generic mast file.
std::string WriteMastPart(const std::string& path, std::size_t first, std::size_t last) {
  std::ifstream whole(app_testing::GenericFile(), std::ios::binary);
  std::ofstream part(path, std::ios::binary);
  std::size_t nLine = 0;
  for (std::string line; std::getline(whole, line); ++nLine) {
    if (nLine == 0 || (nLine >= first && nLine < last)) {
      part << line << "\n";
    }
  }
  return path;
}

// File > Open with Wizard on each real file: the wizard opens on its last
// step with OK enabled, OK adds the dataset a plain import makes, the
// explorer lists it, and the open's warnings are told as every open tells
// them (the generic mast has no barometer).
TEST_F(AeolyteViewTest, OpenWithWizardAddsEachRealFileAsAPlainImportDoes) {
  ui::RegisterImportWizard("All Files (*.*)|*.*||");
  const char* files[] = {"generic/mast_10min_demo.csv", "campbell/toa5_mast_demo.csv",
                         "nrg/004310_2022-03-17_06.10_000836_meas.txt"};
  for (std::size_t i = 0; i < std::size(files); ++i) {
    SCOPED_TRACE(files[i]);
    // The expected result: the same file read by an importer without the wizard, into a workbook
    // of its own.
    aeolyx_engine_lib::CWorkbook plain;
    aeolyx_engine_lib::CTextFileReadSettings settings;
    settings.m_sFilePath = app_testing::TestDataPath(files[i]);
    aeolyx_engine_lib::CWorkbookImporter importer;
    ASSERT_TRUE(importer.ReadFileAddDatasetsToWorkbook(plain, settings)->HasEffect());

    m_prompts.AnswerOpenFiles({app_testing::TestDataPath(files[i])});
    // The checks inside the callback run only if the wizard opens, so without this flag a wizard
    // that never appeared would go unnoticed there.
    bool shown = false;
    m_prompts.AnswerDialog([&shown](QDialog& dialog) {
      shown = true;
      EXPECT_EQ(ui::FindControlAs<ui::cdxCRotBevelLine>(dialog, ui::IDC_WIZARD_STEP_HEADER)->text(),
                QStringLiteral("Step 5 of 5: date/time anomalies"));
      auto* pOk = qobject_cast<QPushButton*>(ui::FindControl(dialog, ui::IDOK));
      EXPECT_TRUE(pOk->isEnabled());
      pOk->click();
      return true;
    });
    // The string_view compares characters; == on two const char pointers would compare addresses.
    if (std::string_view(files[i]) == "generic/mast_10min_demo.csv") {
      app_testing::AnswerTheStandardPressureBox(m_prompts);
    }
    // Cleared for each file, so the count below covers this open alone.
    m_recorder.m_messages.clear();
    m_frame.GetCommandAction(command_ids::ID_FILE_OPEN_WITH_WIZARD)->trigger();
    Drain();
    EXPECT_TRUE(shown);
    // The workbook is not emptied between files, so it holds one, then two, then three datasets,
    // the newest last.
    ASSERT_EQ(Order().size(), i + 1);
    // Counts only the dataset-list message, so other messages may arrive as well, but the refill
    // must be asked for exactly once.
    EXPECT_EQ(std::count(m_recorder.m_messages.begin(), m_recorder.m_messages.end(),
                         platform::WMU_DATASET_LIST_CHANGED),
              1);
    EXPECT_EQ(List().GetItemCount(), static_cast<int>(i + 1)) << "the explorer lists the new dataset";
    const aeolyx_engine_lib::CDataFrame& got = *m_document.GetWorkbook().FindDataset(Order().back())->m_pDataFrame;
    const aeolyx_engine_lib::CDataFrame& expected = *plain.GetFirstDataset()->m_pDataFrame;
    EXPECT_EQ(got.GetNumberOfTimeSteps(), expected.GetNumberOfTimeSteps());
    EXPECT_EQ(got.GetReferenceDate().GetTicks(), expected.GetReferenceDate().GetTicks());
    ASSERT_EQ(got.GetColumnSlots().size(), expected.GetColumnSlots().size());
    // Values are compared for the first column only; for the others it is their number that is
    // checked above.
    EXPECT_EQ(got.GetColumnSlots().front()->GetValues(), expected.GetColumnSlots().front()->GetValues());
  }
  // The registered runner belongs to the whole application, so it is taken away again for the
  // tests that follow.
  ui::SetImportWizardRunner({});
}

// File > Open with Wizard of a logger file whose marker value the import
// flags as invalid, into a workbook that counts its invalid flag: the
// marker stays out of the new dataset's figures and the open's box says
// why, as every open tells its warnings.
TEST_F(AeolyteViewTest, OpenWithWizardTellsAFlagTheDatasetKeepsUnderANewID) {
  ui::RegisterImportWizard("All Files (*.*)|*.*||");
  ASSERT_TRUE(m_document.AddFiles(EAddFilesRequest::Add, {app_testing::GenericFile()}, {}));
  // Makes the workbook's Invalid flag count in calculations, while the arriving file's Invalid
  // does not. The two cannot share one ID, so the new dataset's flag becomes "Invalid (1)" and a
  // warning is due.
  aeolyx_engine_lib::testing::SetCountedInCalculations(*m_document.GetWorkbook().GetFirstDataset()->m_pDataFrame,
                                                       "Invalid", true);

  m_prompts.AnswerOpenFiles({app_testing::TestDataPath("import_formats/sentinel/breeze.txt")});
  m_prompts.AnswerDialog([](QDialog& dialog) {
    qobject_cast<QPushButton*>(ui::FindControl(dialog, ui::IDOK))->click();
    return true;
  });
  // Read from the catalogue, so the test does not depend on the wording of the sentence.
  const std::string sentence = CMessageCatalogue::Get().GetMessage("WARNING_IMPORT_FLAG_KEPT_UNDER_NEW_ID");
  m_prompts.AnswerMessageBoxSaying(sentence, platform::EPromptAnswer::Ok);
  m_frame.GetCommandAction(command_ids::ID_FILE_OPEN_WITH_WIZARD)->trigger();
  Drain();
  ASSERT_EQ(Order().size(), 2u);
  const aeolyx_engine_lib::CDataset& arrived = *m_document.GetWorkbook().FindDataset(Order().back());
  const platform::CScriptedUserPrompts::SQuestion& box = m_prompts.GetQuestions().back();
  // Searched for inside the text, since the box may say more than this one warning.
  EXPECT_NE(box.strText.find(sentence + " (`Invalid` of `" + arrived.m_sDatasetID +
                             "` does not count in calculations, the workbook's does: kept as `Invalid (1)`)"),
            std::string::npos)
      << box.strText;
  // 4.1, 9999 (the lidar's error code), 4.3, 4.4, 4.5 and 4.6 m/s.
  const aeolyx_engine_lib::testing::SFigures speed =
      aeolyx_engine_lib::testing::AsCalculated(*arrived.m_pDataFrame, "WS 30m");
  // Six readings less the marker leave five, with a mean of 21.9 / 5 = 4.38. Had 9999 been
  // counted, the mean would be about 1670, so these figures show that the flag still works under
  // its new ID.
  EXPECT_EQ(speed.m_nSteps, 5);
  EXPECT_NEAR(speed.m_fMean, (4.1 + 4.3 + 4.4 + 4.5 + 4.6) / 5, 1e-5);
  ui::SetImportWizardRunner({});
}

TEST_F(AeolyteViewTest, FileAppendChoosesTheDatasetThenAppendsTheFilesThroughTheStatusWindow) {
  CMainFrameDocumentWindows windows(m_frame);
  m_document.SetWindows(&windows);
  ASSERT_TRUE(m_document.AddFiles(EAddFilesRequest::Add, {app_testing::CampbellFile()}, {}));
  app_testing::AnswerTheStandardPressureBox(m_prompts);
  ASSERT_TRUE(m_document.AddFiles(EAddFilesRequest::Add, {WriteMastPart(m_started.Path("master.csv"), 1, 60)}, {}));
  Refill();
  const std::string master = Order().back();
  const aeolyx_engine_lib::CDataset& dataset = *m_document.GetWorkbook().FindDataset(master);
  // The counts before the command. The append must add exactly one revision, and the questions of
  // the preparation are skipped by counting from nAsked.
  const std::size_t nRevisions = dataset.m_revisionStack.m_aRevisions.size();
  const std::size_t nAsked = m_prompts.GetQuestions().size();

  // The answers are used in the order they are asked for: the dataset, the files, then the append
  // settings. Row 1 is the second dataset, master; the question comes up because the workbook
  // holds two.
  m_prompts.AnswerDialog([](QDialog& dialog) {
    dialog.findChild<QListWidget*>()->setCurrentRow(1);
    return true;
  });
  m_prompts.AnswerOpenFiles({WriteMastPart(m_started.Path("part_b.csv"), 60, 100)});
  m_prompts.AnswerDialog([](QDialog& dialog) {
    qobject_cast<QPushButton*>(ui::FindControl(dialog, ui::IDOK))->click();
    return true;
  });
  m_frame.GetCommandAction(command_ids::ID_FILE_APPEND)->trigger();
  Drain();

  ASSERT_EQ(m_prompts.GetQuestions().size(), nAsked + 3);
  EXPECT_EQ(m_prompts.GetQuestions()[nAsked].strTitle, "Select Dataset");
  EXPECT_EQ(m_prompts.GetQuestions()[nAsked + 1].strTitle, "Append One Or More Files");
  EXPECT_TRUE(m_prompts.GetQuestions()[nAsked + 1].bMultiple);
  EXPECT_EQ(m_prompts.GetQuestions()[nAsked + 2].strTitle, "Append Settings");
  // As the same lines read as one file.
  app_testing::AnswerTheStandardPressureBox(m_prompts);
  ASSERT_TRUE(m_document.AddFiles(EAddFilesRequest::Add, {WriteMastPart(m_started.Path("whole.csv"), 1, 100)}, {}));
  EXPECT_EQ(dataset.m_pDataFrame->GetNumberOfTimeSteps(),
            m_document.GetWorkbook().FindDataset(Order().back())->m_pDataFrame->GetNumberOfTimeSteps());
  EXPECT_EQ(dataset.m_revisionStack.m_aRevisions.size(), nRevisions + 1);
  // The finished status window stays with its list until the user closes it.
  ui::CDlgStatusAppend* pStatus = nullptr;
  // The status window is not a child the test can reach through the frame, so it is looked for
  // among the application's top-level windows, by type and only if visible.
  for (QWidget* pWindow : QApplication::topLevelWidgets()) {
    if (auto* pAppendStatus = dynamic_cast<ui::CDlgStatusAppend*>(pWindow); pAppendStatus && pAppendStatus->isVisible()) {
      pStatus = pAppendStatus;
    }
  }
  ASSERT_NE(pStatus, nullptr);
  EXPECT_TRUE(pStatus->IsFinished());
  EXPECT_EQ(pStatus->GetList()->GetItemText(0, 2).toStdString(), "success");
  // As windows goes out of scope here, the document must let go of it first.
  m_document.SetWindows(nullptr);
}

TEST_F(AeolyteViewTest, TheExplorersAppendButtonAppendsToTheSelectedDataset) {
  AddDatasets({"a", "b"});
  Select({1});
  // The user picks no file: nothing is appended, nothing posted.
  m_prompts.AnswerOpenFiles({});
  Run(ui::ID_EXPLORER_APPEND_TO_DATASET);
  // One question only: the selected row already names the dataset, so the dataset dialog of File >
  // Append is not shown.
  ASSERT_EQ(m_prompts.GetQuestions().size(), 1u);
  EXPECT_EQ(m_prompts.GetQuestions()[0].strTitle, "Append One Or More Files");
  EXPECT_TRUE(m_recorder.m_messages.empty());
  EXPECT_FALSE(m_frame.AppendFilesToDataset({})) << "no dataset chosen: no files asked for";
}

// The Configure button (enabled for one selected dataset) opens the dialog
// on it; the lists follow only a kept configuration.
TEST_F(AeolyteViewTest, TheExplorersConfigureButtonConfiguresTheFirstSelectedDataset) {
  AddDatasets({"a", "b", "c"});
  // Cancel comes first, since it leaves the workbook unchanged for the pass with OK.
  for (const bool bOK : {false, true}) {
    Select({1});
    std::string configured;
    m_prompts.AnswerDialog([&configured, bOK](QDialog& dialog) {
      // The cast to a reference throws if another dialog opens, which fails the test instead of
      // reading settings that are not there.
      configured = dynamic_cast<ui::CDlgConfigureDataset&>(dialog).GetSettings().m_idDataset;
      // The returned value is the dialog's answer: false ends it as a cancel, so no message may
      // follow, and true as OK, which must post exactly one.
      return bOK;
    });
    m_recorder.m_messages.clear();
    Run(ui::ID_EXPLORER_CONFIGURE_DATASET);
    EXPECT_EQ(configured, "b") << bOK;
    EXPECT_EQ(m_prompts.GetQuestions().back().strTitle, "Configure Dataset");
    EXPECT_EQ(std::count(m_recorder.m_messages.begin(), m_recorder.m_messages.end(),
                         platform::WMU_DATASET_LIST_CHANGED),
              bOK ? 1 : 0);
  }
}

}  // namespace
