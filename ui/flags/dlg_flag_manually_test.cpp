// Flag Manually on the demo masts of the project's logger files (the
// generic 10-minute mast and the TOA5 mast): drags on a pane and blocks of
// the table turned into flags equal to the engine's for the same
// instructions, the session kept by OK, taken back by Cancel or kept by
// Save, the earlier dataset's session closed on a change of dataset, the
// spins' limits, the state kept for the next opening and the built-in
// driver's repeatable run.
#include "plotting/triple_time_series_plot.h"
#include "plotting/triple_ts_plot_with_legend.h"
#include "ui/flags/dlg_flag_manually.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest/QTest>
#include <cmath>
#include <map>
#include <set>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/splitter.h"
#include "widgets/dialogs/dlg_alert_confirm_yes_no.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/profile_functions.h"
#include "widgets/utilities/ui_utilities.h"
#include "widgets/utilities/workbook_saver.h"
#include "ui/flags/flag_commands.h"
#include "ui/flags/flag_window_close_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CDataset;
using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CFlag;
using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::SDateTime;
using aeolyx_engine_lib::SFlagInstruction;
using testing::Control;

constexpr const char* kGeneric = "mast_10min_demo";
constexpr const char* kToa5 = "toa5_mast_demo";

// The demo masts with two flags, Icing already on steps 30 to 35 of every
// column of the generic mast.
void MakeWorkbook(CWorkbook& workbook) {
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  aeolyx_engine_lib::CWorkbookChanger changer(workbook);
  for (const auto& pDataset : workbook.m_apDatasets) {
    CDataFrame& frame = *pDataset->m_pDataFrame;
    auto& flags = frame.GetFlagManagerForWriting(changer.WriteKey());
    flags.AddFlagIfNew(CFlag("Icing", 0xFF8000, false, true, ""));
    flags.AddFlagIfNew(CFlag("Tower", 0x00AA00, true, true, ""));
    if (pDataset->m_sDatasetID == kGeneric) {
      for (auto* pColumn : frame.GetColumns()) {
        pColumn->GetFlaggedSegmentsForWriting(changer.WriteKey())
            .AddSegments("Icing", CSegmentChain(frame, CSegment(30, 35)));
      }
    }
  }
}

// The flags of the frame's first column at each step from 0 to 99, joined.
std::vector<std::string> FirstColumnFlags(const CDataFrame& frame) {
  std::vector<std::string> steps;
  for (std::int64_t index = 0; index < 100; ++index) {
    std::string text;
    for (const std::string& flag : frame.GetColumns().front()->GetFlaggedSegments().GetFlagsAtIndex(index)) {
      text += (text.empty() ? "" : "+") + flag;
    }
    steps.push_back(text);
  }
  return steps;
}

SDateTime StepStart(const CDataFrame& frame, std::int64_t index) {
  return date_time_functions::AddTicks(frame.GetStart(),
                                       index * frame.GetTimeStep() * aeolyx_engine_lib::kTicksPerMicrosecond);
}

SFlagInstruction Instruction(const CDataFrame& frame, const std::string& flag, std::int32_t type,
                             std::vector<std::string> columns, std::vector<CSegment> segments) {
  CSegmentChain chain(frame);
  for (const CSegment& segment : segments) {
    chain.AppendSegment(segment);
  }
  return SFlagInstruction(flag, type, std::move(columns), std::move(chain));
}

class DlgFlagManuallyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeWorkbook(m_workbook);
    MakeWorkbook(m_twin);
    m_twinSession.StartSession(kGeneric, true);
  }
  void TearDown() override { SetWorkbookSaver(nullptr); }

  CDataFrame& Frame(CWorkbook& workbook, const char* id = kGeneric) {
    return *workbook.FindDataset(id)->m_pDataFrame;
  }

  std::unique_ptr<CDlgFlagManually> Open(const CFlagManuallyWindowSettings& settings = {}) {
    auto pDialog = std::make_unique<CDlgFlagManually>(m_workbook, settings, nullptr);
    pDialog->resize(1200, 800);
    pDialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(pDialog.get()));
    return pDialog;
  }

  // A view of six hours from step 100, so that a step is many pixels wide.
  void ZoomIn(CDlgFlagManually& dialog) {
    const CDataFrame& frame = Frame(m_workbook);
    dialog.GetPlot().ZoomToDateRange(CDateRange(StepStart(frame, 100), StepStart(frame, 136)));
    dialog.GetPlot().grab();
  }

  // A drag on the lower pane from the centre of one step to the centre of
  // another.
  void Drag(CDlgFlagManually& dialog, std::int64_t first, std::int64_t last) {
    auto& pane = dialog.GetPlot().GetLowerPane();
    const CDataFrame& frame = Frame(m_workbook);
    const std::int64_t half = frame.GetTimeStep() * aeolyx_engine_lib::kTicksPerMicrosecond / 2;
    const int y = (pane.GetPlotRect().nTop + pane.GetPlotRect().nBottom) / 2;
    const auto pixel = [&](std::int64_t index) {
      return QPoint(pane.XToPixel(pane.TimeToX(date_time_functions::AddTicks(StepStart(frame, index), half))), y);
    };
    const QPoint from = pixel(first);
    const QPoint to = pixel(last);
    QTest::mousePress(&pane, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&pane, (from + to) / 2);
    QTest::mouseMove(&pane, to);
    QTest::mouseRelease(&pane, Qt::LeftButton, Qt::NoModifier, to);
  }

  void Check(CDlgFlagManually& dialog, const std::vector<std::string>& columnIDs) {
    auto& list = Control<CCheckboxListOfColumns>(dialog, IDC_FLAG_MANUALLY_COLUMNS);
    for (int item = 0; item < list.count(); ++item) {
      const std::string id = list.GetColumnKey(item).m_sColumnID;
      list.SetCheck(item, std::find(columnIDs.begin(), columnIDs.end(), id) != columnIDs.end() ? 1 : 0);
    }
  }

  void Click(CDlgFlagManually& dialog, int nID) {
    auto& button = Control<QPushButton>(dialog, nID);
    ASSERT_TRUE(button.isEnabled()) << nID;
    QTest::mouseClick(&button, Qt::LeftButton);
  }

  // The same instruction through the changer, on the twin workbook.
  void ApplyToTwin(const SFlagInstruction& instruction) {
    m_twinSession.SetPendingInstruction(instruction);
    m_twinSession.m_iSessionStep = 2;
    aeolyx_engine_lib::CWorkbookChanger changer(m_twin);
    ASSERT_NE(changer.ModifyDataset(m_twinSession, {}), nullptr);
  }

  void ExpectFlagsAsTwin(const char* when) {
    const CDataFrame& frame = Frame(m_workbook);
    const CDataFrame& twin = Frame(m_twin);
    for (const auto* pColumn : frame.GetColumns()) {
      EXPECT_TRUE(pColumn->GetFlaggedSegments() == twin.FindColumnByID(pColumn->GetID())->GetFlaggedSegments())
          << when << ": " << pColumn->GetID();
    }
  }

  std::size_t Revisions(const char* id = kGeneric) {
    return m_workbook.FindDataset(id)->m_revisionStack.m_aRevisions.size();
  }

  testing::CMemoryProfileApplication m_profile{"/data/Aeolyte"};
  testing::CTestApplicationServices m_services;
  CWorkbook m_workbook;
  CWorkbook m_twin;
  aeolyx_engine_lib::CModSettingsFlagSegments m_twinSession;
};


// Each command's flags equal the engine's for the instruction the user
// meant: a drag over two checked columns, table blocks of one rectangle,
// blocks of different rows per column (one run per column), and remove
// all; all in one session, which OK keeps as one revision.
TEST_F(DlgFlagManuallyTest, CommandsFlagWhatTheEngineFlagsForTheSameInstructions) {
  const std::size_t revisions = Revisions();
  auto pDialog = Open();
  CDlgFlagManually& dialog = *pDialog;
  ZoomIn(dialog);
  const CDataFrame& frame = Frame(m_workbook);
  const std::vector<std::string>& shown = dialog.GetTableColumnIDs();
  ASSERT_GE(shown.size(), 3u);
  auto& table = dialog.GetTable();
  auto& flags = Control<CComboBoxOfFlags>(dialog, IDC_FLAG_MANUALLY_FLAGS);
  using aeolyx_engine_lib::FLAG_INSTRUCTION_APPLY;
  using aeolyx_engine_lib::FLAG_INSTRUCTION_REMOVE;
  using aeolyx_engine_lib::FLAG_INSTRUCTION_REMOVE_ALL;

  const struct {
    const char* m_pName;
    std::function<void()> m_select;
    const char* m_pFlag;
    int m_nButton;
    std::vector<SFlagInstruction> m_aExpected;
  } steps[] = {
      {"drag over two checked columns",
       [&] {
         Drag(dialog, 105, 112);
         Check(dialog, {shown[0], shown[2]});
       },
       "Tower", IDC_FLAG_MANUALLY_APPLY,
       {Instruction(frame, "Tower", FLAG_INSTRUCTION_APPLY, {shown[0], shown[2]}, {CSegment(105, 112)})}},
      {"one rectangle of the table over three columns",
       [&] { table.SelectRange({0, 10, 2, 20}); },
       "Tower", IDC_FLAG_MANUALLY_APPLY,
       {Instruction(frame, "Tower", FLAG_INSTRUCTION_APPLY, {shown[0], shown[1], shown[2]}, {CSegment(10, 20)})}},
      {"blocks of different rows: one run per column",
       [&] {
         table.SelectRange({0, 12, 0, 14});
         table.SelectRange({2, 18, 2, 19}, true);
         table.SelectRange({0, 16, 0, 16}, true);
       },
       "Tower", IDC_FLAG_MANUALLY_REMOVE,
       {Instruction(frame, "Tower", FLAG_INSTRUCTION_REMOVE, {shown[0]}, {CSegment(12, 14), CSegment(16, 16)}),
        Instruction(frame, "Tower", FLAG_INSTRUCTION_REMOVE, {shown[2]}, {CSegment(18, 19)})}},
      {"remove all over the Icing segment",
       [&] { table.SelectRange({0, 28, 1, 32}); },
       "Icing", IDC_FLAG_MANUALLY_REMOVE_ALL,
       {Instruction(frame, "", FLAG_INSTRUCTION_REMOVE_ALL, {shown[0], shown[1]}, {CSegment(28, 32)})}},
  };
  for (const auto& step : steps) {
    step.m_select();
    flags.SelectFlagID(step.m_pFlag);
    Click(dialog, step.m_nButton);
    for (const SFlagInstruction& instruction : step.m_aExpected) {
      ApplyToTwin(instruction);
    }
    ExpectFlagsAsTwin(step.m_pName);
    EXPECT_FALSE(dialog.HasSelection()) << step.m_pName << ": the user selects anew";
  }
  EXPECT_EQ(Revisions(), revisions + 1);
  QTest::mouseClick(&Control<QPushButton>(dialog, IDOK), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Revisions(), revisions + 1);
  EXPECT_FALSE(m_workbook.FindDataset(kGeneric)->m_revisionStack.IsTopRevisionTagged(dialog.GetSession().m_sSessionTag))
      << "OK closed the session's revision";
  ExpectFlagsAsTwin("after OK");
}

// How the window ends a session with changes: Escape from a control
// changes nothing, saying why, Cancel asks and undoes, "No" keeps everything, the
// preference off undoes without asking, Save keeps what came before it.
TEST_F(DlgFlagManuallyTest, CancelUndoesTheSessionOnlyWhenConfirmedAndNotWhatSaveKept) {
  enum EEnd { CANCEL_YES, CANCEL_NO, CANCEL_UNASKED, SAVE_THEN_CANCEL };
  const struct {
    const char* m_pName;
    EEnd m_eEnd;
    bool m_bAsked;
    bool m_bUndone;
    bool m_bClosed;
  } cases[] = {
      {"Yes", CANCEL_YES, true, true, true},
      {"No", CANCEL_NO, true, false, false},
      {"preference off", CANCEL_UNASKED, false, true, true},
      {"Save, then Cancel", SAVE_THEN_CANCEL, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_pName);
    CWorkbook workbook;
    MakeWorkbook(workbook);
    std::swap(m_workbook.m_apDatasets, workbook.m_apDatasets);
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      pDataset->m_pWorkbook = &m_workbook;
    }
    CDataset& dataset = *m_workbook.FindDataset(kGeneric);
    const std::size_t revisions = Revisions();
    const bool modified = dataset.IsModified();
    const std::vector<std::string> before = FirstColumnFlags(*dataset.m_pDataFrame);
    utilities::WriteConfirmCancelInFlagWindows(m_profile, c.m_eEnd != CANCEL_UNASKED);
    bool saved = false;
    SetWorkbookSaver([&saved](QWidget*) {
      saved = true;
      return false;
    });

    auto pDialog = Open();
    CDlgFlagManually& dialog = *pDialog;
    ZoomIn(dialog);
    dialog.GetTable().SelectRange({0, 50, 0, 60});
    Click(dialog, IDC_FLAG_MANUALLY_APPLY);
    ASSERT_EQ(Revisions(), revisions + 1);
    EXPECT_TRUE(Control<QPushButton>(dialog, IDOK).isEnabled());
    if (c.m_eEnd == SAVE_THEN_CANCEL) {
      Click(dialog, IDC_FLAG_MANUALLY_SAVE);
      EXPECT_TRUE(saved);
      EXPECT_FALSE(Control<QPushButton>(dialog, IDOK).isEnabled()) << "nothing new since Save";
    }
    std::size_t questions = m_services.Prompts().GetQuestions().size();
    if (c.m_eEnd != SAVE_THEN_CANCEL) {
      // Escape from the controls throws the applied flags away in no case.
      questions += testing::ExpectEscapesRefusedSayingWhy(
          dialog,
          {&dialog.GetTable(), &Control<QPushButton>(dialog, IDC_FLAG_MANUALLY_APPLY),
           &Control<QPushButton>(dialog, IDOK)},
          m_services.Prompts());
      questions += testing::ExpectClosesRefusedSayingWhy(dialog, m_services.Prompts());
      testing::ExpectEscapeInACellEditorGivesUpThatEditAlone(dialog, m_services.Prompts());
      EXPECT_NE(FirstColumnFlags(*dataset.m_pDataFrame), before) << "Escape undid the flags";
      ASSERT_EQ(Revisions(), revisions + 1);
    }
    if (c.m_bAsked) {
      m_services.Prompts().AnswerDialog([&c](QDialog& question) {
        EXPECT_EQ(question.windowTitle().toStdString(), "Confirm Action");
        return c.m_eEnd == CANCEL_YES;
      });
    }
    QTest::mouseClick(&Control<QPushButton>(dialog, IDCANCEL), Qt::LeftButton);
    EXPECT_EQ(m_services.Prompts().GetQuestions().size(), questions + (c.m_bAsked ? 1 : 0));
    EXPECT_EQ(dialog.isVisible(), !c.m_bClosed);
    EXPECT_EQ(FirstColumnFlags(*dataset.m_pDataFrame) == before, c.m_bUndone);
    EXPECT_EQ(Revisions(), c.m_bUndone ? revisions : revisions + 1);
    if (c.m_bUndone) {
      EXPECT_EQ(dataset.IsModified(), modified);
    }
    pDialog.reset();
  }
}

// Choosing another dataset closes the earlier dataset's session: its
// flags stay as a closed revision that Cancel on the new one leaves alone.
TEST_F(DlgFlagManuallyTest, ChoosingAnotherDatasetClosesTheEarlierSessionAndKeepsItsFlags) {
  const std::size_t revisions = Revisions();
  auto pDialog = Open();
  CDlgFlagManually& dialog = *pDialog;
  ZoomIn(dialog);
  dialog.GetTable().SelectRange({0, 70, 1, 75});
  Click(dialog, IDC_FLAG_MANUALLY_APPLY);
  const std::string firstTag = dialog.GetSession().m_sSessionTag;
  CDataset& generic = *m_workbook.FindDataset(kGeneric);
  ASSERT_TRUE(generic.m_revisionStack.IsTopRevisionTagged(firstTag));
  const std::vector<std::string> flagged = FirstColumnFlags(*generic.m_pDataFrame);

  auto& datasets = Control<CComboBoxOfDatasets>(dialog, IDC_FLAG_MANUALLY_DATASETS);
  ASSERT_TRUE(datasets.SelectDatasetID(kToa5));
  emit datasets.activated(datasets.currentIndex());
  EXPECT_EQ(dialog.GetSession().m_idDataset, kToa5);
  EXPECT_NE(dialog.GetSession().m_sSessionTag, firstTag);
  EXPECT_FALSE(generic.m_revisionStack.IsTopRevisionTagged(firstTag)) << "the earlier session is closed";
  EXPECT_EQ(Revisions(), revisions + 1);

  m_services.Prompts().AnswerDialog([](QDialog&) { return true; });
  QTest::mouseClick(&Control<QPushButton>(dialog, IDCANCEL), Qt::LeftButton);
  EXPECT_EQ(Revisions(), revisions + 1);
  EXPECT_EQ(FirstColumnFlags(*generic.m_pDataFrame), flagged);
}

// The spins keep a graph selection inside the view and at least one step
// long; in the table a step before the first time step is clipped away.
TEST_F(DlgFlagManuallyTest, SpinsStayWithinTheViewAndTheData) {
  auto pDialog = Open();
  CDlgFlagManually& dialog = *pDialog;
  ZoomIn(dialog);
  const CDataFrame& frame = Frame(m_workbook);
  Check(dialog, {dialog.GetTableColumnIDs().front()});
  Drag(dialog, 120, 121);
  ASSERT_TRUE(dialog.HasSelection());
  const CDateRange view = dialog.GetPlot().GetLowerPane().GetViewRange();
  const auto interval = [&dialog] { return dialog.GetSelectedInterval(); };
  const auto same = [](const SDateTime& a, const SDateTime& b) { return date_time_functions::AreEqual(a, b); };
  dialog.MoveSelectionStart(1);
  EXPECT_TRUE(same(interval().GetStart(), StepStart(frame, 121)));
  dialog.MoveSelectionStart(1);
  EXPECT_TRUE(same(interval().GetStart(), StepStart(frame, 121))) << "never less than one step before the end";
  dialog.MoveSelectionEnd(-1);
  EXPECT_TRUE(same(interval().GetEnd(), StepStart(frame, 122))) << "never less than one step after the start";
  for (int n = 0; n < 40; ++n) {
    dialog.MoveSelectionEnd(1);
    dialog.MoveSelectionStart(-1);
  }
  EXPECT_TRUE(same(interval().GetStart(), view.GetStart()));
  EXPECT_TRUE(same(interval().GetEnd(), view.GetEnd()));
  EXPECT_EQ(Control<QLineEdit>(dialog, IDC_FLAG_MANUALLY_START).text().toStdString(),
            date_time_functions::FormatDateTime(view.GetStart(), 1, 3, ' ', false, false));

  // Table mode at the first and the last time step.
  const int lastRow = static_cast<int>(frame.GetNumberOfTimeSteps()) - 1;
  dialog.GetTable().SelectRange({0, 0, 0, 2});
  dialog.MoveSelectionStart(-1);
  EXPECT_TRUE(same(interval().GetStart(), StepStart(frame, 0)));
  dialog.MoveSelectionEnd(1);
  EXPECT_TRUE(same(interval().GetEnd(), StepStart(frame, 4)));
  dialog.GetTable().SelectRange({0, lastRow - 1, 0, lastRow});
  dialog.MoveSelectionEnd(1);
  EXPECT_TRUE(same(interval().GetEnd(), StepStart(frame, lastRow + 1)));
  dialog.MoveSelectionStart(1);
  EXPECT_TRUE(same(interval().GetStart(), StepStart(frame, lastRow)));
}

// OK and Save wait for a change; the first command on a dataset that has
// no revision yet is one (its snapshot has no entry to differ from).
TEST_F(DlgFlagManuallyTest, TheFirstCommandEnablesOkAlsoOnADatasetWithoutRevisions) {
  for (const bool withHistory : {false, true}) {
    SCOPED_TRACE(withHistory);
    CDataset& dataset = *m_workbook.FindDataset(kGeneric);
    dataset.m_revisionStack.m_aRevisions.clear();
    if (withHistory) {
      aeolyx_engine_lib::CModSettingsFlagSegments earlier;
      earlier.StartSession(kGeneric, true);
      earlier.SetPendingInstruction(Instruction(Frame(m_workbook), "Tower", aeolyx_engine_lib::FLAG_INSTRUCTION_APPLY,
                                                {Frame(m_workbook).GetColumns().front()->GetID()}, {CSegment(0, 0)}));
      earlier.m_iSessionStep = 4;
      aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
      ASSERT_NE(changer.ModifyDataset(earlier, {}), nullptr);
    }
    ASSERT_EQ(dataset.m_revisionStack.m_aRevisions.empty(), !withHistory);
    auto pDialog = Open();
    EXPECT_FALSE(Control<QPushButton>(*pDialog, IDOK).isEnabled());
    pDialog->GetTable().SelectRange({0, 80, 0, 82});
    Click(*pDialog, IDC_FLAG_MANUALLY_APPLY);
    EXPECT_TRUE(pDialog->HasChangesSinceSnapshot());
    EXPECT_TRUE(Control<QPushButton>(*pDialog, IDOK).isEnabled());
    QTest::mouseClick(&Control<QPushButton>(*pDialog, IDOK), Qt::LeftButton);
  }
}

// The window's arrangement at its smallest size and at a larger one: the
// bottom row keeps 4 pixels from the edges (OK at the right, Cancel and
// Save left of it as wide as Cancel, Help at the left as wide as Cancel,
// "Table Settings..." in the middle); the left column keeps its place and
// size; the plot options sit in a row over the splitter, which takes the
// rest from 4 pixels right of the column list to the right edge and from
// 1 pixel below the focus check box to 3 pixels above the buttons, with
// the plot above the table.
TEST_F(DlgFlagManuallyTest, TheControlsKeepTheirPlacesAndTheSplitterTakesTheRest) {
  auto pDialog = Open();
  CDlgFlagManually& dialog = *pDialog;
  const QSize smallest(utilities::TwipsToPixelsX(13500), utilities::TwipsToPixelsY(10000));
  EXPECT_EQ(dialog.minimumSize(), smallest);
  const QFont tableFont = dialog.GetTable().GetQFont(-1);
  EXPECT_EQ(tableFont.family(), QStringLiteral("MS Shell Dlg 2"));
  EXPECT_EQ(tableFont.pixelSize(), static_cast<int>(std::lround(6.5 * dialog.logicalDpiY() / 72.0)));
  const auto in = [&dialog](const QWidget& widget) {
    return QRect(widget.mapTo(&dialog, QPoint(0, 0)), widget.size());
  };
  const auto leftColumnNow = [&] {
    return in(Control<CCheckboxListOfColumns>(dialog, IDC_FLAG_MANUALLY_COLUMNS))
        .united(in(Control<CComboBoxOfDatasets>(dialog, IDC_FLAG_MANUALLY_DATASETS)))
        .united(in(Control<QPushButton>(dialog, IDC_FLAG_MANUALLY_REMOVE_ALL)));
  };
  QRect leftColumn;
  int splitterHeight = 0;
  for (const QSize size : {smallest, QSize(smallest.width() + 500, smallest.height() + 300)}) {
    SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
    dialog.resize(size);
    QApplication::processEvents();
    ASSERT_EQ(dialog.size(), size);
    const QRect ok = in(Control<QPushButton>(dialog, IDOK));
    const QRect cancel = in(Control<QPushButton>(dialog, IDCANCEL));
    const QRect save = in(Control<QPushButton>(dialog, IDC_FLAG_MANUALLY_SAVE));
    const QRect help = in(Control<QPushButton>(dialog, IDHELP));
    const QRect settings = in(Control<QPushButton>(dialog, IDC_FLAG_MANUALLY_TABLE_SETTINGS));
    EXPECT_EQ(ok.right(), size.width() - 1 - 4);
    EXPECT_EQ(ok.bottom(), size.height() - 1 - 4);
    EXPECT_EQ(cancel.right(), ok.left() - 1 - 4);
    EXPECT_EQ(save.right(), cancel.left() - 1 - 4);
    EXPECT_EQ(save.width(), cancel.width());
    EXPECT_EQ(help.left(), 4);
    EXPECT_EQ(help.width(), cancel.width());
    EXPECT_LE(std::abs(settings.center().x() - size.width() / 2), 1);
    for (const QRect& button : {cancel, save, help, settings}) {
      EXPECT_EQ(button.top(), ok.top());
      EXPECT_EQ(button.height(), ok.height());
    }
    EXPECT_LT(help.right(), settings.left());
    EXPECT_LT(settings.right(), save.left());

    const QRect list = in(Control<CCheckboxListOfColumns>(dialog, IDC_FLAG_MANUALLY_COLUMNS));
    const QRect focus = in(Control<QCheckBox>(dialog, IDC_FLAG_MANUALLY_FOCUS));
    const QRect splitter = in(Control<CSSplitter>(dialog, IDC_FLAG_MANUALLY_SPLITTER));
    EXPECT_TRUE(Control<QCheckBox>(dialog, IDC_FLAG_MANUALLY_FOCUS).isVisible()) << "two active datasets";
    EXPECT_EQ(splitter.left(), list.right() + 1 + 4);
    EXPECT_EQ(splitter.right(), size.width() - 1);
    EXPECT_EQ(splitter.top(), focus.bottom() + 1 + 1);
    EXPECT_EQ(splitter.bottom(), ok.top() - 1 - 3);
    for (const int id : {IDC_FLAG_MANUALLY_BY_COLUMN, IDC_FLAG_MANUALLY_BY_DATASET}) {
      const QRect option = in(Control<QRadioButton>(dialog, id));
      EXPECT_GE(option.left(), splitter.left());
      EXPECT_LT(option.bottom(), splitter.top());
    }
    const QRect plot = in(dialog.GetPlot());
    const QRect table = in(dialog.GetTable());
    EXPECT_TRUE(splitter.contains(plot) && splitter.contains(table));
    EXPECT_LT(plot.bottom(), table.top());
    EXPECT_GE(plot.height(), 80);

    // Every control of the left column inside it, the last one above the
    // buttons; the column the same at both sizes.
    const QRect flagButton = in(Control<QPushButton>(dialog, IDC_FLAG_MANUALLY_REMOVE_ALL));
    EXPECT_LE(flagButton.right(), list.right());
    EXPECT_LT(in(Control<QLabel>(dialog, IDC_FLAG_MANUALLY_HINT)).bottom(), ok.top());
    const QRect column = leftColumnNow();
    EXPECT_EQ(column.left(), 4);
    if (leftColumn.isNull()) {
      leftColumn = column;
      splitterHeight = splitter.height();
    } else {
      EXPECT_EQ(column, leftColumn);
      EXPECT_EQ(splitter.height(), splitterHeight + 300) << "the splitter takes what the window grew";
    }
  }
  // A selection changes the hint below the commands; the column stays.
  const QString hint = Control<QLabel>(dialog, IDC_FLAG_MANUALLY_HINT).text();
  dialog.GetTable().SelectRange({0, 10, 0, 12});
  dialog.resize(smallest);
  QApplication::processEvents();
  EXPECT_NE(Control<QLabel>(dialog, IDC_FLAG_MANUALLY_HINT).text(), hint);
  EXPECT_EQ(leftColumnNow(), leftColumn);
}

// A change of the plot's span moves the table only when both ends of the
// span moved the same way from the table's rows: to the span's first step
// when that is nearer to the top row than the span's last step is to the
// bottom row, otherwise by the bottom's distance; a span reaching past the
// table's rows on both sides leaves it. The table's rows are the band on
// every pane, gone while the table is under 20 pixels high.
TEST_F(DlgFlagManuallyTest, TheTableFollowsThePlotsSpanAndItsRowsAreBandedOnThePanes) {
  auto pDialog = Open();
  CDlgFlagManually& dialog = *pDialog;
  const CDataFrame& frame = Frame(m_workbook);
  auto& table = dialog.GetTable();
  const int rows = table.GetBottomRow() - table.GetTopRow() + 1;
  ASSERT_GT(rows, 10);
  ASSERT_GT(frame.GetNumberOfTimeSteps(), 150 + rows);
  const auto bandIs = [&](const char* when) {
    for (int pane = 0; pane < plotting::CTripleTSPlotWithLegend::kPanes; ++pane) {
      const auto& plot = dialog.GetPlot().GetPanel().GetPane(pane);
      ASSERT_TRUE(plot.m_bShowDateRangeBands) << when << " pane " << pane;
      ASSERT_EQ(plot.m_aHighlightedRanges.size(), 1u) << when;
      EXPECT_TRUE(date_time_functions::AreEqual(plot.m_aHighlightedRanges.front().GetStart(),
                                                StepStart(frame, table.GetTopRow())))
          << when << " pane " << pane;
      EXPECT_TRUE(date_time_functions::AreEqual(plot.m_aHighlightedRanges.front().GetEnd(),
                                                StepStart(frame, table.GetBottomRow())))
          << when << " pane " << pane;
    }
  };
  bandIs("opened");
  // Where the table's top goes: to the span's first step, by the distance
  // from the bottom row to the span's last step, or nowhere.
  enum EMove { TO_FIRST, BY_BOTTOM, STAYS };
  const struct {
    const char* m_pWhat;
    int m_iTop;
    int m_iFirst;
    int m_iLast;
    EMove m_eMove;
  } cases[] = {
      {"later, first step nearer", 0, 60, 60 + rows + 20, TO_FIRST},
      {"later, last step nearer", 0, 60, 60 + rows - 10, BY_BOTTOM},
      {"earlier, last step nearer", 150, 100, 100 + rows + 30, BY_BOTTOM},
      {"earlier, first step nearer", 150, 145, 145 + rows - 12, TO_FIRST},
      {"over both ends", 100, 92, 100 + rows + 8, STAYS},
  };
  for (const auto& c : cases) {
    table.SetTopRow(c.m_iTop);
    const int top = table.GetTopRow();
    const int bottom = table.GetBottomRow();
    ASSERT_EQ(top, c.m_iTop) << c.m_pWhat;
    // A zoom of the panes, told to the window as the plot tells it after a
    // scroll or a zoom by the user.
    dialog.GetPlot().ZoomToDateRange(CDateRange(StepStart(frame, c.m_iFirst), StepStart(frame, c.m_iLast + 1)));
    dialog.OnVisibleRangeChanged(dialog.GetPlot().GetLowerPane().GetViewRange());
    // The steps the view holds: the zoom keeps to whole pixels, so within
    // a few steps of those asked for.
    const CSegment span = aeolyx_engine_lib::GetClippedSegmentOfTimeSpan(
        frame, dialog.GetPlot().GetLowerPane().GetViewRange());
    ASSERT_LE(std::abs(span.m_iFirst - c.m_iFirst), 8) << c.m_pWhat;
    ASSERT_LE(std::abs(span.m_iLast - c.m_iLast), 8) << c.m_pWhat;
    const std::int64_t dS = span.m_iFirst - top;
    const std::int64_t dE = span.m_iLast - bottom;
    switch (c.m_eMove) {
      case TO_FIRST:
        ASSERT_TRUE(dS * dE > 0 && std::abs(dS) < std::abs(dE)) << c.m_pWhat;
        EXPECT_EQ(table.GetTopRow(), span.m_iFirst) << c.m_pWhat;
        break;
      case BY_BOTTOM:
        ASSERT_TRUE(dS * dE > 0 && std::abs(dS) >= std::abs(dE)) << c.m_pWhat;
        EXPECT_EQ(table.GetTopRow(), top + dE) << c.m_pWhat;
        EXPECT_EQ(table.GetBottomRow(), span.m_iLast) << c.m_pWhat;
        break;
      case STAYS:
        ASSERT_TRUE(dS < 0 && dE > 0) << c.m_pWhat;
        EXPECT_EQ(table.GetTopRow(), top) << c.m_pWhat;
        break;
    }
    bandIs(c.m_pWhat);
  }

  auto& splitter = Control<CSSplitter>(dialog, IDC_FLAG_MANUALLY_SPLITTER);
  splitter.SetSplit(splitter.height() - 12);
  ASSERT_LT(table.height(), 20);
  for (int pane = 0; pane < plotting::CTripleTSPlotWithLegend::kPanes; ++pane) {
    EXPECT_FALSE(dialog.GetPlot().GetPanel().GetPane(pane).m_bShowDateRangeBands) << pane;
  }
  splitter.SetSplit(splitter.height() / 2);
  ASSERT_GE(table.height(), 20);
  bandIs("the table high again");
}

// The table's blocks steer the column list while they agree and lock it
// when they differ.
TEST_F(DlgFlagManuallyTest, TableBlocksSteerTheColumnListUntilTheyDiffer) {
  auto pDialog = Open();
  CDlgFlagManually& dialog = *pDialog;
  const std::vector<std::string>& shown = dialog.GetTableColumnIDs();
  auto& list = Control<CCheckboxListOfColumns>(dialog, IDC_FLAG_MANUALLY_COLUMNS);
  dialog.GetTable().SelectRange({1, 10, 2, 20});
  std::vector<std::string> checked;
  for (const auto& key : list.GetCheckedColumnKeys()) {
    checked.push_back(key.m_sColumnID);
  }
  EXPECT_EQ(checked, (std::vector<std::string>{shown[1], shown[2]}));
  EXPECT_TRUE(list.isEnabled());
  dialog.GetTable().SelectRange({0, 5, 0, 6}, true);
  EXPECT_TRUE(dialog.DoColumnSelectionsDiffer());
  EXPECT_FALSE(list.isEnabled());
  EXPECT_FALSE(Control<QCheckBox>(dialog, IDC_FLAG_MANUALLY_SELECT_ALL).isEnabled());
  EXPECT_FALSE(Control<QCheckBox>(dialog, IDC_FLAG_MANUALLY_UPDATE_LIST).isEnabled());
  EXPECT_TRUE(Control<QPushButton>(dialog, IDC_FLAG_MANUALLY_APPLY).isEnabled());
}

// From the Flag menu: the window opens on the workbook, a command becomes
// one revision on OK, and the next opening starts where this one ended;
// in another workbook without that dataset it starts on the first.
TEST_F(DlgFlagManuallyTest, TheMenuCommandKeepsTheWindowStateForTheNextOpening) {
  GetFlagManuallySettings() = CFlagManuallyWindowSettings();
  const std::size_t revisions = Revisions(kToa5);
  std::string checkedColumn;
  m_services.Prompts().AnswerDialog([this, &checkedColumn](QDialog& window) {
    auto& dialog = static_cast<CDlgFlagManually&>(window);
    auto& datasets = Control<CComboBoxOfDatasets>(dialog, IDC_FLAG_MANUALLY_DATASETS);
    EXPECT_EQ(datasets.GetSelectedDatasetID(), kGeneric) << "the first opening takes the first dataset";
    datasets.SelectDatasetID(kToa5);
    emit datasets.activated(datasets.currentIndex());
    QTest::mouseClick(&Control<QRadioButton>(dialog, IDC_FLAG_MANUALLY_BY_DATASET), Qt::LeftButton);
    dialog.GetTable().SelectRange({0, 3, 0, 8});
    checkedColumn = dialog.GetTableColumnIDs().front();
    Control<CComboBoxOfFlags>(dialog, IDC_FLAG_MANUALLY_FLAGS).SelectFlagID("Tower");
    dialog.GetTable().SelectRange({0, 3, 0, 8});
    QTest::mouseClick(&Control<QPushButton>(dialog, IDC_FLAG_MANUALLY_APPLY), Qt::LeftButton);
    // Selected again so that the flag is one a command could use.
    dialog.GetTable().SelectRange({0, 3, 0, 8});
    return true;
  });
  RunFlagManually({m_workbook, nullptr});
  EXPECT_EQ(Revisions(kToa5), revisions + 1);
  const CFlagManuallyWindowSettings& kept = GetFlagManuallySettings();
  EXPECT_TRUE(kept.m_bValid);
  EXPECT_EQ(kept.m_strDatasetID, kToa5);
  EXPECT_EQ(kept.m_strFlagID, "Tower");
  EXPECT_EQ(kept.m_nColorMode, 1);

  auto pDialog = Open(kept);
  EXPECT_EQ(Control<CComboBoxOfDatasets>(*pDialog, IDC_FLAG_MANUALLY_DATASETS).GetSelectedDatasetID(), kToa5);
  EXPECT_EQ(Control<CComboBoxOfFlags>(*pDialog, IDC_FLAG_MANUALLY_FLAGS).GetSelectedFlagID(), "Tower");
  EXPECT_TRUE(Control<QRadioButton>(*pDialog, IDC_FLAG_MANUALLY_BY_DATASET).isChecked());
  std::vector<std::string> checked;
  for (const auto& key : Control<CCheckboxListOfColumns>(*pDialog, IDC_FLAG_MANUALLY_COLUMNS).GetCheckedColumnKeys()) {
    checked.push_back(key.m_sColumnID);
  }
  EXPECT_EQ(checked, std::vector<std::string>{checkedColumn});
  pDialog.reset();

  CWorkbook other;
  aeolyx_engine_lib::testing::AddGenericDemoMast(other);
  CDlgFlagManually elsewhere(other, kept, nullptr);
  elsewhere.show();
  EXPECT_EQ(Control<CComboBoxOfDatasets>(elsewhere, IDC_FLAG_MANUALLY_DATASETS).GetSelectedDatasetID(), kGeneric);
  EXPECT_TRUE(Control<CCheckboxListOfColumns>(elsewhere, IDC_FLAG_MANUALLY_COLUMNS).GetCheckedColumnKeys().empty());

  // A workbook opened in this one's place (the family's forgetter, run by
  // the document) finds none of it but the two options.
  CAnalysisWindowFactory windows;
  RegisterFlagCommands(windows);
  windows.ForgetWorkbook();
  const CFlagManuallyWindowSettings& forgotten = GetFlagManuallySettings();
  EXPECT_FALSE(forgotten.m_bValid);
  EXPECT_TRUE(forgotten.m_strDatasetID.empty());
  EXPECT_TRUE(forgotten.m_strFlagID.empty());
  EXPECT_TRUE(forgotten.m_akCheckedColumns.empty());
  EXPECT_EQ(forgotten.m_nColorMode, 1);
}

// Every column's flag chains of every dataset, by dataset, column and flag.
std::map<std::string, CSegmentChain> AllFlags(const CWorkbook& workbook) {
  std::map<std::string, CSegmentChain> all;
  for (const auto& pDataset : workbook.m_apDatasets) {
    for (const auto* pColumn : pDataset->m_pDataFrame->GetColumns()) {
      for (const auto& [flag, chain] : pColumn->GetFlaggedSegments().GetChains()) {
        all.emplace(pDataset->m_sDatasetID + "/" + pColumn->GetID() + "/" + flag, chain);
      }
    }
  }
  return all;
}

// The built-in driver: its hidden buttons start it at their periods and
// stop it; its ticks scroll, flag an hour in the middle of the view,
// switch datasets and flags, and repeat exactly from the fixed seed on a
// second window over a twin workbook. Whatever it flagged is at most the
// hour it selected, and OK keeps it.
TEST_F(DlgFlagManuallyTest, TheDriverRepeatsItsRunAndFlagsTheHoursItSelects) {
  constexpr std::int64_t kHalfHour = 1800 * aeolyx_engine_lib::kTicksPerSecond;
  const auto drive = [&](CWorkbook& workbook) {
    CDlgFlagManually dialog(workbook, {}, nullptr);
    dialog.resize(1200, 800);
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const struct {
      int m_nID;
      int m_nPeriodMs;
    } buttons[] = {{IDC_FLAG_MANUALLY_DRIVE_1S, 1000},
                   {IDC_FLAG_MANUALLY_DRIVE_2S, 2000},
                   {IDC_FLAG_MANUALLY_DRIVE_5S, 5000}};
    for (const auto& button : buttons) {
      auto& control = Control<QPushButton>(dialog, button.m_nID);
      EXPECT_FALSE(control.isVisible()) << button.m_nID;
      control.click();
      EXPECT_TRUE(dialog.IsTestTimerRunning()) << button.m_nID;
      EXPECT_EQ(dialog.GetTestTimerPeriod(), button.m_nPeriodMs);
      Control<QPushButton>(dialog, IDC_FLAG_MANUALLY_DRIVE_STOP).click();
      EXPECT_FALSE(dialog.IsTestTimerRunning()) << button.m_nID;
    }
    // The user's set-up for an unattended run: a view of hours, so that it
    // can scroll, and a series drawn in each pane, whose columns the list
    // takes on each selection.
    ZoomIn(dialog);
    for (int pane = 0; pane < plotting::CTripleTSPlotWithLegend::kPanes; ++pane) {
      auto& plot = dialog.GetPlot().GetPanel().GetPane(pane);
      for (std::size_t series = 0; series < std::min<std::size_t>(plot.GetSeriesCount(), 2); ++series) {
        plot.SetSeriesVisible(series, true);
      }
    }
    const aeolyx_engine_lib::CDateRange start = dialog.GetPlot().GetLowerPane().GetViewRange();
    std::set<std::string> datasets;
    std::size_t newRuns = 0;
    for (int tick = 0; tick < 48; ++tick) {
      const std::map<std::string, CSegmentChain> earlier = AllFlags(workbook);
      const SDateTime middle = dialog.GetPlot().GetLowerPane().GetViewRange().GetMidpoint();
      dialog.OnTimer();
      datasets.insert(dialog.GetSession().m_idDataset);
      // Each step the tick flagged lies in the hour around the view's
      // middle.
      for (const auto& [key, chain] : AllFlags(workbook)) {
        CSegmentChain added = chain;
        if (const auto it = earlier.find(key); it != earlier.end()) {
          added.Not(it->second);
        }
        const CDataFrame& frame = Frame(workbook, key.substr(0, key.find('/')).c_str());
        for (const CSegment& segment : added.GetSegments()) {
          ++newRuns;
          EXPECT_EQ(tick % 4, 1) << key << ": only the selecting tick flags";
          EXPECT_FALSE(date_time_functions::IsBefore(StepStart(frame, segment.m_iLast + 1),
                                                     date_time_functions::AddTicks(middle, -kHalfHour)))
              << key;
          EXPECT_FALSE(date_time_functions::IsBefore(date_time_functions::AddTicks(middle, kHalfHour),
                                                     StepStart(frame, segment.m_iFirst)))
              << key;
        }
      }
    }
    EXPECT_GT(newRuns, 0u) << "the driver flagged";
    EXPECT_FALSE(date_time_functions::AreEqual(dialog.GetPlot().GetLowerPane().GetViewRange().GetStart(),
                                               start.GetStart()))
        << "the plot scrolled";
    EXPECT_EQ(datasets.size(), 2u) << "both datasets visited";
    QTest::mouseClick(&Control<QPushButton>(dialog, IDOK), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  };
  drive(m_workbook);
  drive(m_twin);
  EXPECT_TRUE(AllFlags(m_workbook) == AllFlags(m_twin)) << "the same run on the twin";
}

// Before a column is ticked in the plot's list, the plot says how to draw
// one instead of showing empty axes.
TEST_F(DlgFlagManuallyTest, ThePlotSaysHowToDrawAColumnBeforeOneIsTicked) {
  auto pDialog = Open();
  plotting::CTripleTSPlotWithLegend& panel = pDialog->GetPlot().GetPanel();
  const plotting::MPlot& lower = panel.GetPane(plotting::CTripleTSPlotWithLegend::PANE_LOWER);
  EXPECT_NE(lower.GetNothingToShowReason().find("tick a column"), std::string::npos);
  panel.SetChannelVisible(plotting::CTripleTSPlotWithLegend::PANE_LOWER, 0, true, true);
  EXPECT_TRUE(lower.GetNothingToShowReason().empty());
}

}  // namespace
}  // namespace ui
