/*
 * Builds small in-memory workbooks, opens the long term adjustments dialog on them, operates its
 * controls and reads the workbook back. The fixture's Open() gives the dialog light counting
 * pages; a test that needs the program's own pages constructs the dialog itself. The dialog edits
 * the workbook directly, so tests lower the changed flag after their preparation and read it after
 * the action. A combo choice takes two steps, setCurrentIndex and then activated, because Qt emits
 * activated only for a user's own choice. Answers to prompts are given before the action that
 * asks, since the prompt is met inside that action.
 */
#include "ui/longterm/dlg_revise_long_term_adjustments.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QCoreApplication>
#include <QScreen>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QThread>
#include <QTimeZone>
#include <QtTest/QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/editing/modifications/longterm/zk_pathway_inputs.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_reference_ltas.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/controls/check_list_boxes.h"
#include "plotting/plot.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/dialogs/help_routine.h"
#include "widgets/dialogs/smart_controls.h"
#include "widgets/dialogs/smart_property_page.h"
#include "widgets/lists/list_ctrl_adjustments.h"
#include "widgets/ui_test_helpers.h"
#include "ui/longterm/dlg_lta_long_term_reference_datasets.h"
#include "ui/longterm/page_revise_lta_base.h"
#include "ui/longterm/page_revise_lta_extrapolation.h"
#include "ui/revise/dlg_revise_vertical_extrapolation_tab.h"
#include "ui/longterm/page_revise_lta_onsite_vs_reference.h"
#include "ui/longterm/page_revise_lta_scaling_targets.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "engine/vocabulary/settings/reference_option.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CReferenceOption;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EReferenceOption;
using aeolyx_engine_lib::testing::AdjustmentAt;
using Dlg = CDlgReviseLongTermAdjustments;

// A page that counts its reloads, one in each set.
class CCountingPage : public CPageReviseLTABase {
 public:
  // The template ID goes to the base and also picks the title, so the two page sets made below can
  // be told apart: 741 gives "Counting", 743 gives "Scaling".
  CCountingPage(CWorkbook& workbook, std::int64_t id, int nTemplateID)
      : CPageReviseLTABase(&workbook, id, nTemplateID) {
    setWindowTitle(nTemplateID == 741 ? "Counting" : "Scaling");
  }
  void UpdateFromAdjustment() override {
    // A reload only counts and lowers both request flags. It reads nothing from the adjustment, so
    // these pages work with whatever data the workbook holds.
    ++m_nReloads;
    m_bUpdateNeeded = false;
    m_bResetNeeded = false;
  }
  void UpdateControls() override {}
  int m_nReloads = 0;
};

// Built at the first call and then shared. The reference stays valid until the program ends, so a
// dialog may keep using the registry for its whole life.
const CLongTermPageRegistry& CountingPages() {
  static const CLongTermPageRegistry registry = [] {
    CLongTermPageRegistry pages;
    // Both page sets get a factory, so whichever sheet the selected adjustment's method calls for
    // has a page to show. Each call makes a new page and passes its ownership to the caller.
    pages.AddPage(ELongTermPageSet::EXTENSION, 0,
                  [](CWorkbook& w, std::int64_t id) { return std::make_unique<CCountingPage>(w, id, 741); });
    pages.AddPage(ELongTermPageSet::SCALING_TARGET, 0,
                  [](CWorkbook& w, std::int64_t id) { return std::make_unique<CCountingPage>(w, id, 743); });
    return pages;
  }();
  return registry;
}

// Target "A" and reference "M" with one adjustment of A on M, and a third
// dataset "N"; the workbook unchanged.
class LongTermAdjustmentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The speeds repeat with a period of nine: records 0 to 8 hold 20 to 28, and record 9 holds 20
    // again. The signal therefore varies but is the same in every run.
    aeolyx_engine_lib::testing::AddSpeedPair(m_workbook, [](std::size_t i) { return 20.0f + (i % 9); });
    // 4 * 144 is 576 records, which is four days at 144 ten-minute steps a day. "N" starts without
    // an adjustment, so it is free as a target.
    aeolyx_engine_lib::testing::AddDataset(m_workbook, "N", "2020-05-01T00:00:00Z", 4 * 144);
    // With the choice marked as made, opening the dialog does not propose reference datasets of
    // its own and leaves the workbook as prepared here.
    m_workbook.m_bLongTermReferenceDatasetsChosen = true;
    // This comes last because the preparation above may raise the flag. A raised flag in a test
    // then stems from what the test itself did.
    m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  }
  std::unique_ptr<Dlg> Open() {
    // The dialog works on the fixture's workbook itself, not on a copy, so a test sees each edit
    // through m_workbook. The dialog is local to the test and is destroyed before the fixture's
    // members.
    auto pDialog = std::make_unique<Dlg>(m_workbook, nullptr, CountingPages());
    pDialog->show();
    // Showing a window posts events. They are handled here so that a test starts from a settled
    // layout and not from one that still changes.
    QCoreApplication::processEvents();
    return pDialog;
  }
  template <class T>
  static T& Control(const Dlg& dialog, int nID) {
    T* pControl = FindControlAs<T>(dialog, nID);
    // The ID goes into the failure message because many controls are fetched through this one
    // line. The check is an EXPECT since gtest's ASSERT macros need a function that returns void.
    EXPECT_NE(pControl, nullptr) << nID;
    return *pControl;
  }
  // Qt's click() does nothing on a disabled button. Tests that want to reach a handler whatever
  // the state of its button therefore call OnAdd, OnUp or OnDown directly.
  static void Click(const Dlg& dialog, int nID) { Control<QAbstractButton>(dialog, nID).click(); }
  // Returns the IDs in list order, so one comparison detects an added, removed, replaced or moved
  // adjustment.
  std::vector<std::int64_t> IDs() const {
    std::vector<std::int64_t> ids;
    for (const auto& entry : m_workbook.m_apAdjustments) {
      ids.push_back(entry->GetID());
    }
    return ids;
  }
  testing::CTestApplicationServices m_services;
  CWorkbook m_workbook;
};

TEST_F(LongTermAdjustmentsTest, AddTakesTheFirstFreeDatasetThenTheSelectedOnesAndNothingWithoutActiveDatasets) {
  auto pDialog = Open();
  EXPECT_EQ(pDialog->GetList().GetItemCount(), 1);
  Click(*pDialog, Dlg::kAddID);  // "M" is free
  // A fatal check, because the next lines index the second adjustment and must not run if the
  // click added nothing.
  ASSERT_EQ(m_workbook.m_apAdjustments.size(), 2u);
  EXPECT_EQ(AdjustmentAt(m_workbook, 1).GetTargetDatasetID(), "M");
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
  // The addresses are compared, not the contents: the dialog hands out the workbook's own object,
  // so an edit made through either is seen by both.
  EXPECT_EQ(pDialog->GetSelectedAdjustment(), &AdjustmentAt(m_workbook, 1)) << "the new one is selected";
  Click(*pDialog, Dlg::kAddID);  // then "N"
  EXPECT_EQ(AdjustmentAt(m_workbook, 2).GetTargetDatasetID(), "N");
  Click(*pDialog, Dlg::kAddID);  // none free: the selected adjustment's
  // "A", "M" and "N" are targets by now, so no dataset is free. The adjustment added last is the
  // selected one and its target is "N", which is why "N" comes a second time.
  ASSERT_EQ(m_workbook.m_apAdjustments.size(), 4u);
  EXPECT_EQ(AdjustmentAt(m_workbook, 3).GetTargetDatasetID(), "N");
  EXPECT_EQ(pDialog->GetList().GetItemCount(), 4);

  CWorkbook empty;
  // Declared after its workbook so that it is destroyed first; the dialog refers to the workbook
  // for as long as it lives.
  Dlg dialog(empty, nullptr, CountingPages());
  dialog.show();
  EXPECT_FALSE(Control<QPushButton>(dialog, Dlg::kAddID).isEnabled());
  // Called directly since the button is disabled. The handler has to refuse by itself when there
  // is no dataset to take.
  dialog.OnAdd();
  EXPECT_TRUE(empty.m_apAdjustments.empty());
  EXPECT_FALSE(empty.m_bWorkbookChangedSinceLastFileSave);
}

// Opened without a remembered placement, the window takes room for its
// pages' tables and plots (1440 x 860) where the screen has it, and stays
// within the screen's available area where not, never below its least
// size (933 x 666, where the tables were cut).
TEST_F(LongTermAdjustmentsTest, OpensWithRoomForItsPages) {
  // A profile of its own: no placement that another window left behind.
  const testing::CMemoryProfileApplication profile{""};
  auto pDialog = Open();
  // Room is 95 percent of the available area. With 1920 x 1040 available it is 1824 x 988 and the
  // full 1440 x 860 fits; with 1024 x 768 it is 973 x 730, which becomes the size.
  const QSize room = pDialog->screen()->availableGeometry().size() * 19 / 20;
  const QSize design(Dlg::kOpeningWidth, Dlg::kOpeningHeight);
  const QSize least = pDialog->minimumSize();
  // The order of the two calls matters: the least size is applied last and so wins over the
  // screen. With 800 x 600 available the room is 760 x 570, yet the window opens at 933 x 666.
  EXPECT_EQ(pDialog->size(), design.boundedTo(room).expandedTo(least))
      << "on " << room.width() << " x " << room.height();
  // If the opening size were not above the least size in both directions, expandedTo would replace
  // it and the comparison above could not show that the opening size is used.
  EXPECT_GT(design.width(), least.width());
  EXPECT_GT(design.height(), least.height());
}

TEST_F(LongTermAdjustmentsTest, RemoveIsRefusedWhileOthersReferToTheAdjustment) {
  const std::int64_t firstID = AdjustmentAt(m_workbook, 0).GetID();
  for (const char* target : {"M", "N"}) {
    // Each new adjustment is first made on dataset "A" and then switched to refer to the first
    // adjustment by ID. The option stores that ID unsigned, hence the cast.
    aeolyx_engine_lib::testing::AddAdjustment(m_workbook, target, "A")
        .SetReferenceOption(CReferenceOption(EReferenceOption::ADJUSTMENT, "", static_cast<std::uint64_t>(firstID)));
  }
  // Lowered again after the extra adjustments, so that the check below can show that the refused
  // removal changed nothing.
  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  auto pDialog = Open();
  m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  Click(*pDialog, Dlg::kRemoveID);
  const std::string text = m_services.Prompts().GetQuestions().back().strText;
  // The expected text is put together from the display names in list order, one on each line. The
  // test thus fixes the order and layout of the message but not how a name is formed.
  EXPECT_NE(text.find("adjustments refer to it:\n" + AdjustmentAt(m_workbook, 1).GetDisplayName() + "\n" +
                      AdjustmentAt(m_workbook, 2).GetDisplayName() + "\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("those long term adjustments or change their properties."), std::string::npos);
  EXPECT_EQ(m_workbook.m_apAdjustments.size(), 3u);
  EXPECT_FALSE(m_workbook.m_bWorkbookChangedSinceLastFileSave);

  // A workbook of its own, in which nothing refers to the only adjustment, so the removal goes
  // through without a prompt.
  CWorkbook single;
  aeolyx_engine_lib::testing::AddSpeedPair(single, [](std::size_t) { return 30.0f; });
  single.m_bLongTermReferenceDatasetsChosen = true;
  Dlg alone(single, nullptr, CountingPages());
  alone.show();
  // Which sheet exists depends on the adjustment's method, so either will do. One must exist here,
  // or the null checks after the removal would hold without the removal having done anything.
  ASSERT_NE(alone.GetExtensionSheet() != nullptr ? alone.GetExtensionSheet() : alone.GetScalingSheet(), nullptr);
  Click(alone, Dlg::kRemoveID);
  EXPECT_TRUE(single.m_apAdjustments.empty());
  EXPECT_TRUE(single.m_bWorkbookChangedSinceLastFileSave);
  EXPECT_EQ(alone.GetList().GetItemCount(), 0);
  EXPECT_FALSE(alone.HasSelectedAdjustment());
  EXPECT_EQ(alone.GetExtensionSheet(), nullptr);
  EXPECT_EQ(alone.GetScalingSheet(), nullptr);
  // isVisibleTo asks whether the control would show if the window did. The answer depends on the
  // dialog's own hiding alone, not on whether the platform has brought the window up.
  EXPECT_FALSE(Control<QWidget>(alone, Dlg::kOnsiteComboID).isVisibleTo(&alone)) << "no panel without a selection";
}

TEST_F(LongTermAdjustmentsTest, UpAndDownMoveWithinTheListOnly) {
  auto pDialog = Open();
  // There are two adjustments now, and the added one, at the end of the list, is selected.
  Click(*pDialog, Dlg::kAddID);
  const std::vector<std::int64_t> before = IDs();
  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  // At the end of the list there is nothing to swap with. The handler must leave both the order
  // and the changed flag alone, or a move without effect would mark the workbook as edited.
  pDialog->OnDown();  // the last one is selected
  EXPECT_EQ(IDs(), before);
  EXPECT_FALSE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
  Click(*pDialog, Dlg::kUpID);
  EXPECT_EQ(IDs(), (std::vector<std::int64_t>{before[1], before[0]}));
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
  // The selection follows the adjustment and not the row; otherwise a second click on the button
  // would move the other adjustment back.
  EXPECT_EQ(pDialog->GetSelectedAdjustment()->GetID(), before[1]) << "the moved one stays selected";
  // Lowered once more because the move above raised it, so the last check concerns OnUp alone.
  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  pDialog->OnUp();  // now first
  EXPECT_EQ(IDs(), (std::vector<std::int64_t>{before[1], before[0]}));
  EXPECT_FALSE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
}

TEST_F(LongTermAdjustmentsTest, SelectAllTicksFromUncheckedAndUnticksFromTheOtherStates) {
  auto pDialog = Open();
  Click(*pDialog, Dlg::kAddID);
  auto& selectAll = Control<QCheckBox>(*pDialog, Dlg::kSelectAllID);
  // Reads the ticks from the workbook and not from the list control, so the comparisons below show
  // that a click reached the data.
  const auto ticks = [this] {
    std::vector<bool> selected;
    for (std::size_t i = 0; i < m_workbook.m_apAdjustments.size(); ++i) {
      selected.push_back(AdjustmentAt(m_workbook, i).m_bSelected);
    }
    return selected;
  };
  // The walk through the states depends on this start: both adjustments are ticked from the moment
  // they are made, and the box shows it.
  ASSERT_EQ(selectAll.checkState(), Qt::Checked);
  selectAll.click();
  EXPECT_EQ(ticks(), (std::vector<bool>{false, false})) << "checked unticks";
  EXPECT_EQ(selectAll.checkState(), Qt::Unchecked);
  selectAll.click();
  EXPECT_EQ(ticks(), (std::vector<bool>{true, true})) << "unchecked ticks";
  pDialog->GetList().SetCheck(0, false);  // the user's tick goes to the workbook
  EXPECT_EQ(ticks(), (std::vector<bool>{false, true}));
  // One tick of two is neither all nor none, so the box must be recomputed from the adjustments
  // after a single tick changes.
  EXPECT_EQ(selectAll.checkState(), Qt::PartiallyChecked);
  // Qt's own cycle for a three-state box leads from partly checked to checked. The expected result
  // is the opposite, so the dialog has to decide from the state before the click.
  selectAll.click();
  EXPECT_EQ(ticks(), (std::vector<bool>{false, false})) << "partly checked unticks";
}

TEST_F(LongTermAdjustmentsTest, APanelEditGoesIntoTheWorkbookAtOnce) {
  auto pDialog = Open();
  // A reference into the workbook, so the checks below see later edits without fetching the
  // adjustment again.
  const CLongTermAdjustment& adjustment = AdjustmentAt(m_workbook, 0);
  // "<primary>" is the empty column ID; its text names the primary column.
  CComboBoxOfColumns& speed = pDialog->GetOnsiteColumnCombo(0);
  ASSERT_GE(speed.count(), 1);
  EXPECT_EQ(speed.itemText(0).toStdString(), "<primary> (WS)");
  speed.setCurrentIndex(0);
  speed.activated(0);
  EXPECT_EQ(adjustment.m_sTargetSpeedColumnID, "");

  // The description: the list's text follows, and the workbook is marked
  // changed, so that closing asks before the text is lost.
  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  // The text is set without moving the focus, so the commit has to follow the change of text and
  // cannot wait until the field is left.
  Control<QPlainTextEdit>(*pDialog, Dlg::kDescriptionID).setPlainText("by the river");
  EXPECT_EQ(adjustment.m_sDescription, "by the river");
  EXPECT_EQ(pDialog->GetList().GetCellToolTip(0, 0).toStdString(), "by the river");
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);

  // The same day in both pickers is one whole day.
  Click(*pDialog, Dlg::kLimitID);
  EXPECT_TRUE(adjustment.m_concurrentDataRestriction.IsSet());
  auto& start = Control<CAeolyxDateCtrl>(*pDialog, Dlg::kLimitStartID);
  auto& end = Control<CAeolyxDateCtrl>(*pDialog, Dlg::kLimitEndID);
  // Noon is set on purpose: the pickers mean days, so the time of day must not find its way into
  // the stored range.
  const QDateTime day(QDate(2020, 5, 2), QTime(12, 0), QTimeZone::utc());
  start.setDateTime(day);
  end.setDateTime(day);
  const aeolyx_engine_lib::CDateRange& range = adjustment.m_concurrentDataRestriction.GetRange();
  // 864,000,000,000 ticks are one day, at 10,000,000 ticks a second times 86,400 seconds. With 2
  // May in both pickers the length would be zero if the end day were not counted in.
  EXPECT_EQ(range.GetLengthInTicks(), 864'000'000'000LL);
  // The stored end is exclusive, so the picker has to show one day less than the end that was
  // stored, here 2 May for an end at the start of 3 May.
  EXPECT_EQ(end.dateTime().date(), QDate(2020, 5, 2)) << "the end picker shows the day again";

  // A reference switched to another adjustment hides the reference columns.
  Click(*pDialog, Dlg::kAddID);  // "M" on "A"... selected
  CComboBoxOfReferenceLTAs& reference = pDialog->GetReferenceCombo();
  // The entry is searched by its kind, so the test does not depend on the order of the list. The
  // row number serves as index into GetReferences(), which runs parallel to the combo's rows.
  int nAdjustmentEntry = -1;
  for (int i = 0; i < reference.count(); ++i) {
    if (reference.GetReferences()[static_cast<std::size_t>(i)].m_eKind == EReferenceOption::ADJUSTMENT) {
      nAdjustmentEntry = i;
    }
  }
  ASSERT_GE(nAdjustmentEntry, 0);
  reference.setCurrentIndex(nAdjustmentEntry);
  reference.activated(nAdjustmentEntry);
  EXPECT_EQ(AdjustmentAt(m_workbook, 1).GetReferenceOption().m_eKind, EReferenceOption::ADJUSTMENT);
  EXPECT_FALSE(pDialog->GetReferenceColumnCombo(0).isVisibleTo(pDialog.get()));
  EXPECT_EQ(AdjustmentAt(m_workbook, 1).m_sReferenceSpeedColumnID, "");
}

// Each list of the panel whose choice goes into the adjustment at once
// (the workbook marked changed) says that its choice is an edit, and no
// other says so: a walk of a window's lists leaves an edit alone, which
// would change the workbook a report is made of.
TEST_F(LongTermAdjustmentsTest, EachListWhoseChoiceEditsTheAdjustmentSaysSo) {
  auto pDialog = Open();
  const QList<CComboBoxOfIntegers*> found = pDialog->findChildren<CComboBoxOfIntegers*>();
  // Guarded pointers, since an edit can make the dialog rebuild part of itself and delete a combo
  // found earlier. A QPointer turns null then, where a plain pointer would dangle.
  const std::vector<QPointer<CComboBoxOfIntegers>> combos(found.begin(), found.end());
  std::vector<std::string> edits;
  for (const QPointer<CComboBoxOfIntegers>& pCombo : combos) {
    // Lists that a user could not operate now are passed over, and so are those with fewer than
    // two entries, where no other choice exists.
    if (pCombo.isNull() || !pCombo->isVisible() || !pCombo->isEnabled() || pCombo->count() < 2) {
      continue;
    }
    // The name is taken before any choice is made, because the message below needs it even when
    // the combo has gone by then.
    const std::string name = "list " + std::to_string(GetControlID(*pCombo));
    bool bEdited = false;
    // The combo and its count are looked at again on each pass, since the choice just made may
    // have removed the combo or refilled it.
    for (int nEntry = 0; !pCombo.isNull() && nEntry < pCombo->count(); ++nEntry) {
      // The current entry moves with the loop. From entry 2 of 0 to 2, the passes choose 0 and 1
      // and then 2 again, as 1 is current by then; from entry 0, only 1 and 2 are chosen.
      if (nEntry == pCombo->currentIndex()) {
        continue;
      }
      m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
      pCombo->setCurrentIndex(nEntry);
      emit pCombo->activated(nEntry);
      QCoreApplication::processEvents();
      // One entry that raises the flag is enough. The result is gathered over all entries because
      // some choices of an editing list may leave the adjustment as it was.
      bEdited = bEdited || m_workbook.m_bWorkbookChangedSinceLastFileSave;
    }
    ASSERT_FALSE(pCombo.isNull()) << name;
    // Checked in both directions: a list that edits without saying so fails, and so does one that
    // says so without editing.
    EXPECT_EQ(pCombo->IsChoiceAnEdit(), bEdited) << name;
    if (bEdited) {
      edits.push_back(name);
    }
  }
  // The onsite dataset, its columns and the step of comparison at least.
  EXPECT_GE(edits.size(), 3u) << ::testing::PrintToString(edits);
}

// A step of comparison the user chose stays at a change of reference that
// allows it (a ten-minute one); where the new reference's step is coarser
// (hourly) the step is derived again and the panel says so.
TEST_F(LongTermAdjustmentsTest, AChangeOfReferenceKeepsTheChosenStepOrSaysSo) {
  // Added without records of its own; SetGrid then gives it 96 hourly ones, four days from the
  // same start as "N", so that only the step differs.
  aeolyx_engine_lib::CDataset& hourly = aeolyx_engine_lib::testing::AddDataset(m_workbook, "H", nullptr, 0);
  aeolyx_engine_lib::testing::SetGrid(*hourly.m_pDataFrame, "2020-05-01T00:00:00Z",
                                      aeolyx_engine_lib::kMicrosecondsPerHour, 4 * 24);
  auto pDialog = Open();
  const CLongTermAdjustment& adjustment = AdjustmentAt(m_workbook, 0);
  CComboBoxOfIntegers& step = pDialog->GetTimeStepCombo();
  // Holds the row whose item data is 30 minutes, or -1 if there is none. The search goes by the
  // data, so the wording of the entries does not matter.
  int thirty = -1;
  for (int i = 0; i < step.count(); ++i) {
    thirty = step.GetItemData(i) == 30 ? i : thirty;
  }
  ASSERT_GE(thirty, 0);
  step.setCurrentIndex(thirty);
  step.activated(thirty);
  ASSERT_EQ(adjustment.m_nTimeStepOfComparisonMinutes, 30);
  const QLabel& note = Control<QLabel>(*pDialog, Dlg::kTimeStepNoteID);
  const auto chooseReference = [&](const char* datasetID) {
    CComboBoxOfReferenceLTAs& reference = pDialog->GetReferenceCombo();
    for (int i = 0; i < reference.count(); ++i) {
      const CReferenceOption& option = reference.GetReferences()[static_cast<std::size_t>(i)];
      // The kind is tested along with the ID because the list also offers other adjustments as
      // references. A missing dataset gives false, and the ASSERT at the call then ends the test.
      if (option.m_eKind == EReferenceOption::DATASET && option.m_sDatasetID == datasetID) {
        reference.setCurrentIndex(i);
        reference.activated(i);
        return true;
      }
    }
    return false;
  };
  ASSERT_TRUE(chooseReference("N"));
  // Ten-minute records can be gathered into 30-minute steps, so the chosen step stays and the note
  // remains hidden.
  EXPECT_EQ(adjustment.m_nTimeStepOfComparisonMinutes, 30);
  EXPECT_FALSE(note.isVisibleTo(pDialog.get()));
  ASSERT_TRUE(chooseReference("H"));
  // Hourly records cannot be split into 30-minute steps, so the choice has to give way. Only its
  // going is checked here, along with the note that names the step given up.
  EXPECT_NE(adjustment.m_nTimeStepOfComparisonMinutes, 30);
  EXPECT_TRUE(note.isVisibleTo(pDialog.get()));
  EXPECT_TRUE(note.text().contains(QStringLiteral("30 minutes"))) << note.text().toStdString();
}

// A step of comparison derived for one reference (the hourly one's 60
// minutes) is not the user's: a long-term reference dataset derives its
// own 1,440, and the panel has nothing to say; the user's step chosen then
// stays at the next change of reference, chosen as the workbook keeps it.
TEST_F(LongTermAdjustmentsTest, AChangeOfReferenceDerivesAStepTheUserDidNotChoose) {
  // "H" and "LT" get the same hourly grid. They differ only in that "LT" is listed as a long-term
  // reference, so the different steps derived below come from that role and not from the data.
  for (const char* id : {"H", "LT"}) {
    aeolyx_engine_lib::CDataset& hourly = aeolyx_engine_lib::testing::AddDataset(m_workbook, id, nullptr, 0);
    aeolyx_engine_lib::testing::SetGrid(*hourly.m_pDataFrame, "2020-05-01T00:00:00Z",
                                        aeolyx_engine_lib::kMicrosecondsPerHour, 4 * 24);
  }
  m_workbook.SetLongTermReferenceDatasets({"LT"}, true);
  auto pDialog = Open();
  const CLongTermAdjustment& adjustment = AdjustmentAt(m_workbook, 0);
  const QLabel& note = Control<QLabel>(*pDialog, Dlg::kTimeStepNoteID);
  const auto chooseReference = [&](const char* datasetID) {
    CComboBoxOfReferenceLTAs& reference = pDialog->GetReferenceCombo();
    for (int i = 0; i < reference.count(); ++i) {
      const CReferenceOption& option = reference.GetReferences()[static_cast<std::size_t>(i)];
      if (option.m_eKind == EReferenceOption::DATASET && option.m_sDatasetID == datasetID) {
        reference.setCurrentIndex(i);
        reference.activated(i);
        return true;
      }
    }
    return false;
  };
  ASSERT_TRUE(chooseReference("H"));
  ASSERT_EQ(adjustment.m_nTimeStepOfComparisonMinutes, 60);
  // This flag separates a derived step from a chosen one. Were it set here, the 60 minutes would
  // count as the user's and would stay when "LT" is chosen.
  ASSERT_FALSE(adjustment.m_bTimeStepOfComparisonChosen);
  ASSERT_TRUE(chooseReference("LT"));
  EXPECT_EQ(adjustment.m_nTimeStepOfComparisonMinutes, 1440);
  // The combo is read as well as the adjustment: after a derived change the two must agree, or the
  // panel would show a step that is not in use.
  std::int64_t shown = 0;
  ASSERT_TRUE(pDialog->GetTimeStepCombo().GetSelectedItemData(shown));
  EXPECT_EQ(shown, 1440);
  EXPECT_FALSE(note.isVisibleTo(pDialog.get())) << note.text().toStdString();
  CComboBoxOfIntegers& step = pDialog->GetTimeStepCombo();
  int threeHours = -1;
  for (int i = 0; i < step.count(); ++i) {
    threeHours = step.GetItemData(i) == 180 ? i : threeHours;
  }
  ASSERT_GE(threeHours, 0);
  step.setCurrentIndex(threeHours);
  step.activated(threeHours);
  ASSERT_EQ(adjustment.m_nTimeStepOfComparisonMinutes, 180);
  EXPECT_TRUE(adjustment.m_bTimeStepOfComparisonChosen);
  // 180 minutes are three hourly records, so the hourly reference allows the step and the choice
  // holds. Without the chosen flag the step would go back to the derived 60.
  ASSERT_TRUE(chooseReference("H"));
  EXPECT_EQ(adjustment.m_nTimeStepOfComparisonMinutes, 180);
  EXPECT_FALSE(note.isVisibleTo(pDialog.get()));
}

// F1 on the program's pages of both sheets, with the focus left on the
// dialog's list: after a click on a page's tab, after a click on a label or
// a plot of the page, and in the Extrapolation page's embedded settings,
// the page's topic opens, not the dialog's nor Vertical Extrapolation's.
TEST_F(LongTermAdjustmentsTest, FOneAfterAClickOnAPagesTabLabelOrPlotOpensThePagesTopic) {
  const file_functions::CTemporaryFolder help("aeolyte_lta_help_");
  ASSERT_FALSE(help.GetPath().empty());
  const std::filesystem::path folder = help.GetPath();
  std::ofstream(folder / "index.html") << "<html></html>";
  // Each context its own page.
  const auto topicOf = [&folder](int nContext) {
    // Context 7, for example, gives the page topic-7.html and the line "7 topic-7.html". The check
    // for the file keeps a context from being listed twice. Lines are still added after the help
    // path is set, so the lookup has to read the list afresh.
    const std::string page = "topic-" + std::to_string(nContext) + ".html";
    if (!std::filesystem::exists(folder / page)) {
      std::ofstream(folder / page) << "<html></html>";
      std::ofstream(folder / "contexts.txt", std::ios::app) << nContext << ' ' << page << '\n';
    }
    return (folder / page).string();
  };
  SetHelpFilePath((folder / "index.html").string());
  std::vector<std::string> opened;
  // Replaces the opening of a help page by a record of its path, so a key press can be checked
  // without any viewer starting.
  SetHelpPageOpener([&opened](const std::string& page) { opened.push_back(page); });
  // The two wrong answers get pages of their own, so a wrong lookup opens one of them and fails by
  // its name instead of finding no page.
  topicOf(Dlg::kTemplateID);
  topicOf(IDD_REVISE_VERTICAL_EXTRAPOLATION_TAB);

  AdjustmentAt(m_workbook, 0).m_eMethod = CLongTermAdjustment::EXTENSION_BY_MCP;
  // No registry is passed, so the dialog has the program's own pages, with real contexts, labels
  // and plots.
  Dlg dialog(m_workbook, nullptr);
  dialog.resize(1400, 900);
  dialog.show();
  dialog.activateWindow();
  // Key presses and focus need an active window; without it focusWidget() could be null and no F1
  // would arrive.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QWidget& list = dialog.GetList();
  // Sends the key to whichever widget has the focus, as a keyboard does. The list is cleared
  // first, so the result holds what this one press opened.
  const auto pressF1 = [&opened] {
    opened.clear();
    QWidget* pFocus = QApplication::focusWidget();
    EXPECT_NE(pFocus, nullptr);
    if (pFocus != nullptr) {
      QTest::keyClick(pFocus, Qt::Key_F1);
    }
    return opened;
  };
  int nPlots = 0;
  int nLabels = 0;
  bool bExtrapolation = false;
  // The extension sheet goes first because the adjustment starts with that method. The scaling
  // sheet exists only after the radio button has been clicked.
  for (const bool bScaling : {false, true}) {
    if (bScaling) {
      Click(dialog, Dlg::kScalingRadioID);
      QCoreApplication::processEvents();
    }
    CEmbeddedPropertySheet* pSheet = bScaling ? dialog.GetScalingSheet() : dialog.GetExtensionSheet();
    ASSERT_NE(pSheet, nullptr);
    // From the last page back, so that each click changes the page.
    for (int nPage = pSheet->GetPageCount() - 1; nPage >= 0; --nPage) {
      const std::string topic = topicOf(pSheet->GetPage(nPage)->GetHelpContextID());
      SCOPED_TRACE(topic);
      // The focus goes back to the dialog's list before each click. If the click were not taken
      // into account, F1 would then open the dialog's own topic and the check would fail.
      list.setFocus();
      QTest::mouseClick(pSheet->GetTabCtrl(), Qt::LeftButton, {}, pSheet->GetTabCtrl()->tabRect(nPage).center());
      QCoreApplication::processEvents();
      ASSERT_EQ(pSheet->GetActivePage(), pSheet->GetPage(nPage));
      // The comparison is with a list of one path, so a second page opened by the same press would
      // fail as well.
      EXPECT_EQ(pressF1(), std::vector<std::string>{topic}) << "after a click on the page's tab";
      // A label of the page in view, clicked where nothing covers it.
      bool bLabel = false;
      for (QLabel* pLabel : pSheet->GetPage(nPage)->findChildren<QLabel*>()) {
        const QPoint at = pLabel->visibleRegion().boundingRect().center();
        // A label that is partly scrolled away or lies under another widget would pass the click
        // to something else. childAt at the same point confirms that the label itself is hit, and
        // the first such label suffices for a page.
        if (!bLabel && pLabel->isVisible() && !pLabel->text().isEmpty() && !pLabel->visibleRegion().isEmpty() &&
            dialog.childAt(pLabel->mapTo(&dialog, at)) == pLabel) {
          bLabel = true;
          ++nLabels;
          list.setFocus();
          QTest::mouseClick(pLabel, Qt::LeftButton, {}, at);
          EXPECT_EQ(pressF1(), std::vector<std::string>{topic}) << "after a click on a label";
        }
      }
      // The plots in view, each clicked where nothing covers it (found by
      // their type: the plots have no meta-object of their own).
      for (QWidget* pPlot : pSheet->GetPage(nPage)->findChildren<QWidget*>()) {
        // The cast picks the plots out of all child widgets; findChildren by the plot's type would
        // need the meta-object that the plots lack.
        if (dynamic_cast<plotting::MPlot*>(pPlot) == nullptr) {
          continue;
        }
        const QPoint at = pPlot->visibleRegion().boundingRect().center();
        if (pPlot->isVisible() && !pPlot->visibleRegion().isEmpty() &&
            dialog.childAt(pPlot->mapTo(&dialog, at)) == pPlot) {
          ++nPlots;
          list.setFocus();
          QTest::mouseClick(pPlot, Qt::LeftButton, {}, at);
          EXPECT_EQ(pressF1(), std::vector<std::string>{topic}) << "after a click on a plot";
        }
      }
      if (dynamic_cast<CPageReviseLTAExtrapolation*>(pSheet->GetPage(nPage)) != nullptr) {
        for (QWidget* pChild : pSheet->GetPage(nPage)->findChildren<QWidget*>()) {
          // Looks for one visible child, directly inside the embedded settings, that takes the
          // focus by Tab. F1 is pressed with the focus in there, where the settings' own topic
          // would be the nearest one.
          if (!bExtrapolation && pChild->isVisible() && (pChild->focusPolicy() & Qt::TabFocus) != 0 &&
              dynamic_cast<CDlgReviseVerticalExtrapolationTab*>(pChild->parentWidget()) != nullptr) {
            bExtrapolation = true;
            pChild->setFocus();
            EXPECT_EQ(pressF1(), std::vector<std::string>{topic}) << "in the embedded settings";
          }
        }
      }
    }
  }
  // The opener refers to a local vector, and both settings outlast this test, so they are put back
  // before the vector goes.
  SetHelpPageOpener({});
  SetHelpFilePath({});
  std::filesystem::remove_all(folder);
  // The checks above sit inside conditions. These totals make the test fail if no plot, label or
  // embedded setting was ever reached.
  EXPECT_GT(nPlots, 0) << "the pages' plots were reached";
  EXPECT_GT(nLabels, 0) << "the pages' labels were reached";
  EXPECT_TRUE(bExtrapolation) << "the embedded settings were reached";
}

TEST_F(LongTermAdjustmentsTest, TheCorrelationUseSwitchesTheSheetsAndTheCheckBoxes) {
  // Set before the dialog opens, because the method of the selected adjustment decides which sheet
  // is made first.
  AdjustmentAt(m_workbook, 0).m_eMethod = CLongTermAdjustment::EXTENSION_BY_MCP;
  auto pDialog = Open();
  ASSERT_NE(pDialog->GetExtensionSheet(), nullptr);
  EXPECT_EQ(pDialog->GetScalingSheet(), nullptr);
  EXPECT_FALSE(pDialog->GetList().HasCheckBoxes()) << "no scaling target: no check boxes";
  EXPECT_FALSE(Control<QWidget>(*pDialog, Dlg::kSelectAllID).isVisibleTo(pDialog.get()));
  // Kept for comparison, to show that switching only hides the sheet. A sheet made anew would have
  // lost the state of its pages.
  CEmbeddedPropertySheet* pExtension = pDialog->GetExtensionSheet();
  Click(*pDialog, Dlg::kScalingRadioID);
  EXPECT_EQ(AdjustmentAt(m_workbook, 0).m_eMethod, CLongTermAdjustment::SCALING);
  ASSERT_NE(pDialog->GetScalingSheet(), nullptr);
  EXPECT_EQ(pDialog->GetExtensionSheet(), pExtension) << "the other sheet is kept";
  EXPECT_FALSE(pExtension->isVisibleTo(pDialog.get()));
  EXPECT_TRUE(pDialog->GetScalingSheet()->isVisibleTo(pDialog.get()));
  EXPECT_TRUE(pDialog->GetList().HasCheckBoxes());
}

// A step read from a file that none of the choices holds is offered and
// shown, and a later commit keeps it.
TEST_F(LongTermAdjustmentsTest, AStoredTimeStepOutsideTheChoicesIsShownAndKept) {
  AdjustmentAt(m_workbook, 0).m_nTimeStepOfComparisonMinutes = 25;
  auto pDialog = Open();
  std::int64_t shown = 0;
  ASSERT_TRUE(pDialog->GetTimeStepCombo().GetSelectedItemData(shown));
  EXPECT_EQ(shown, 25);
  // Any edit of the panel serves as the later commit. If the combo did not hold 25, a commit that
  // reads it would put another step in its place.
  Control<QPlainTextEdit>(*pDialog, Dlg::kDescriptionID).setPlainText("another commit");
  EXPECT_EQ(AdjustmentAt(m_workbook, 0).m_nTimeStepOfComparisonMinutes, 25);
}

// Export, then import over the selected adjustment: the list keeps its
// length and the imported one its place and ID.
TEST_F(LongTermAdjustmentsTest, AnImportReplacesTheSelectedAdjustmentInPlace) {
  testing::CMemoryProfileApplication profile{""};
  // Turns master mode on in the memory profile. It is written before the dialog opens, so the
  // import button comes up enabled.
  profile.WriteProfileInt("Settings", "Master", 1);
  aeolyx_engine_lib::testing::AddAdjustment(m_workbook, "N", "M");
  const std::vector<std::int64_t> before = IDs();
  const std::string path = ::testing::TempDir() + "/lta_settings_roundtrip.json";
  // Only the first adjustment gets 180 minutes, which marks the exported settings. After the
  // import the value must appear in the second one.
  AdjustmentAt(m_workbook, 0).m_nTimeStepOfComparisonMinutes = 180;
  auto pDialog = Open();
  m_services.Prompts().AnswerSaveFile(path);
  Click(*pDialog, Dlg::kExportID);
  // The filter is a row of description and pattern pairs split by bars, with two bars at its end.
  // The suggested name ends in .xml although this test answers with a .json path.
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().strFilter,
            "XML Files (*.xml)|*.xml|JSON Files (*.json)|*.json|All Files (*.*)|*.*||");
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().strInitialPath, "LongTermAdjustmentSettings.xml");

  // The second adjustment, "N" on "M", is made the target of the import, so that it differs from
  // the exported "A" on "M" in both target and step.
  pDialog->GetList().SelectAdjustment(before[1]);
  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  m_services.Prompts().AnswerOpenFiles({path});
  ASSERT_TRUE(Control<QPushButton>(*pDialog, Dlg::kImportID).isEnabled()) << "master mode";
  Click(*pDialog, Dlg::kImportID);
  // The file was written from the adjustment with before[0]. The imported one has to take
  // before[1] instead, or two adjustments would share an ID and references by ID would no longer
  // be clear.
  EXPECT_EQ(IDs(), before);
  EXPECT_EQ(AdjustmentAt(m_workbook, 1).m_nTimeStepOfComparisonMinutes, 180) << "the file's settings";
  EXPECT_EQ(AdjustmentAt(m_workbook, 1).GetTargetDatasetID(), "A");
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
  EXPECT_EQ(pDialog->GetList().GetItemCount(), 2);
  EXPECT_EQ(pDialog->GetSelectedAdjustment()->GetID(), before[1]);

  // A file that does not read changes nothing.
  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  // No file exists under this name, so the read fails. The failure has to be found before the
  // selected adjustment is touched, which the unchanged IDs and flag show.
  m_services.Prompts().AnswerOpenFiles({path + ".missing"});
  m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  Click(*pDialog, Dlg::kImportID);
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().strText, "Unable to import file.");
  EXPECT_EQ(IDs(), before);
  EXPECT_FALSE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
}

// Without master mode there is no import.
TEST_F(LongTermAdjustmentsTest, ImportIsForMastersOnly) {
  auto pDialog = Open();
  // Nothing here writes the master entry that the import test sets. Export stays available without
  // it.
  EXPECT_FALSE(Control<QPushButton>(*pDialog, Dlg::kImportID).isEnabled());
  EXPECT_TRUE(Control<QPushButton>(*pDialog, Dlg::kExportID).isEnabled());
}

TEST_F(LongTermAdjustmentsTest, ATickRefreshesTheResults) {
  auto pDialog = Open();
  int nRefreshes = 0;
  pDialog->m_fnRefreshResults = [&nRefreshes] { ++nRefreshes; };
  pDialog->GetList().SetCheck(0, false);
  // Exactly one call: a tick must neither be missed by the results nor refresh them twice.
  EXPECT_EQ(nRefreshes, 1);
  EXPECT_FALSE(AdjustmentAt(m_workbook, 0).m_bSelected);
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
}

// What the window shows and enables for the states of the workbook and the
// selected adjustment.
TEST_F(LongTermAdjustmentsTest, TheControlsFollowTheStates) {
  // One row describes a state: how to prepare the workbook, then the five outcomes that the loop
  // below compares with the window.
  struct SCase {
    const char* m_sWhat;
    std::function<void(CWorkbook&)> m_prepare;
    bool m_bPanel;            // S
    bool m_bAdd;              // D
    bool m_bReferenceColumns;  // S and K
    bool m_bPickers;          // S, D, R and L
    bool m_bSelectAll;        // A
  };
  const SCase cases[] = {
      {"no adjustment", [](CWorkbook& w) { w.m_apAdjustments.clear(); }, false, true, false, false, true},
      {"no adjustment, no active dataset",
       [](CWorkbook& w) {
         w.m_apAdjustments.clear();
         // Switches every dataset off, which is what disables Add. The row before this one also
         // has no adjustment, yet its datasets are active and Add stays enabled.
         for (auto& pDataset : w.m_apDatasets) {
           pDataset->m_bActive = false;
         }
       },
       false, false, false, false, true},
      {"a dataset reference, scaling", [](CWorkbook&) {}, true, true, true, false, true},
      {"the limit on", [](CWorkbook& w) { AdjustmentAt(w, 0).m_concurrentDataRestriction =
                                              aeolyx_engine_lib::COptionalDateRange(
                                                  AdjustmentAt(w, 0).m_concurrentDataRestriction.GetRange(), true); },
       true, true, true, true, true},
      {"no reference, extension",
       [](CWorkbook& w) {
         AdjustmentAt(w, 0).m_eMethod = CLongTermAdjustment::EXTENSION_BY_MCP;
         AdjustmentAt(w, 0).SetReferenceOption(
             CReferenceOption(EReferenceOption::NONE, "", aeolyx_engine_lib::kNoReferenceAdjustmentID));
       },
       true, true, false, false, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sWhat);
    // Each row has its own workbook, since a preparation may clear the adjustments or switch the
    // datasets off. The preparation runs before the dialog is made, so the opening state is what
    // gets checked.
    CWorkbook workbook;
    aeolyx_engine_lib::testing::AddSpeedPair(workbook, [](std::size_t i) { return 20.0f + (i % 9); });
    workbook.m_bLongTermReferenceDatasetsChosen = true;
    c.m_prepare(workbook);
    Dlg dialog(workbook, nullptr, CountingPages());
    dialog.show();
    const auto shown = [&dialog](int nID) { return Control<QWidget>(dialog, nID).isVisibleTo(&dialog); };
    const auto enabled = [&dialog](int nID) { return Control<QWidget>(dialog, nID).isEnabled(); };
    EXPECT_EQ(shown(Dlg::kOnsiteComboID), c.m_bPanel);
    EXPECT_EQ(shown(Dlg::kDescriptionID), c.m_bPanel);
    EXPECT_EQ(enabled(Dlg::kRemoveID), c.m_bPanel);
    EXPECT_EQ(enabled(Dlg::kExportID), c.m_bPanel);
    EXPECT_EQ(enabled(Dlg::kAddID), c.m_bAdd);
    EXPECT_EQ(shown(Dlg::kReferenceColumnIDs[0]), c.m_bReferenceColumns);
    // Without a panel the pickers are out of sight and their own enabled state means nothing, so
    // the expression is false for those rows whatever the picker says.
    EXPECT_EQ(c.m_bPanel && enabled(Dlg::kLimitStartID), c.m_bPickers);
    // The box and the results button go together. They also show with no adjustment at all, and
    // are hidden only in the row where the one adjustment is an extension.
    EXPECT_EQ(shown(Dlg::kSelectAllID), c.m_bSelectAll);
    EXPECT_EQ(shown(Dlg::kResultsID), c.m_bSelectAll);
    EXPECT_EQ(enabled(Dlg::kResultsID), c.m_bSelectAll);
    EXPECT_FALSE(enabled(Dlg::kUpID)) << "one adjustment at most";
    EXPECT_FALSE(enabled(Dlg::kDownID));
  }
}

// The results follow every change of a scaling-target page, also of a
// sheet made after the window opened.
TEST_F(LongTermAdjustmentsTest, PagesOfALaterScalingSheetTellTheResults) {
  AdjustmentAt(m_workbook, 0).m_eMethod = CLongTermAdjustment::EXTENSION_BY_MCP;
  auto pDialog = Open();
  int nRefreshes = 0;
  pDialog->m_fnRefreshResults = [&nRefreshes] { ++nRefreshes; };
  ASSERT_EQ(pDialog->GetScalingSheet(), nullptr);
  Click(*pDialog, Dlg::kScalingRadioID);
  ASSERT_NE(pDialog->GetScalingSheet(), nullptr);
  auto* pPage = dynamic_cast<CPageReviseLTABase*>(pDialog->GetScalingSheet()->GetPage(0));
  ASSERT_NE(pPage, nullptr);
  // An empty std::function converts to false. The dialog has to connect its hook when it makes the
  // sheet later on, not only when the window opens.
  ASSERT_TRUE(pPage->m_fnAdjustmentChanged);
  // Switching the method may already have refreshed the results, so only the difference made by
  // the page's own report is counted.
  const int nBefore = nRefreshes;
  pPage->m_fnAdjustmentChanged(pPage->GetAdjustmentID());
  EXPECT_EQ(nRefreshes, nBefore + 1);
}

// "Force LTA speed to" on the scaling targets page of the window, with an
// adjustment of a mast on a reference with concurrent speeds: the number
// typed and Enter pressed is the target, and the window stays open.
TEST_F(LongTermAdjustmentsTest, EnterInTheForcedSpeedKeepsTheWindowOpenWithTheNumber) {
  testing::CMemoryProfileApplication profile{""};
  CWorkbook workbook;
  testing::MakeMastWithLongReference(workbook);
  workbook.m_bLongTermReferenceDatasetsChosen = true;
  std::string mastID;
  // The helper's workbook names only its reference by a constant, so the mast is found as the
  // dataset with another ID.
  for (const std::string& id : workbook.GetDatasetIDs(false)) {
    if (id != testing::kLongReferenceID) {
      mastID = id;
    }
  }
  const std::int64_t nID = aeolyx_engine_lib::CWorkbookChangerLTA(workbook).AddAdjustment(
      mastID, CReferenceOption(EReferenceOption::DATASET, testing::kLongReferenceID, 0));
  Dlg dialog(workbook, nullptr);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  Control<QAbstractButton>(dialog, Dlg::kScalingRadioID).click();
  CEmbeddedPropertySheet* pSheet = dialog.GetScalingSheet();
  ASSERT_NE(pSheet, nullptr);
  // The page is found by its type, so a new page or another order in the sheet does not disturb
  // the test.
  int nTargets = -1;
  for (int nPage = 0; nPage < pSheet->GetPageCount(); ++nPage) {
    if (dynamic_cast<CPageReviseLTAScalingTargets*>(pSheet->GetPage(nPage)) != nullptr) {
      nTargets = nPage;
    }
  }
  ASSERT_GE(nTargets, 0);
  pSheet->SetActivePage(nTargets);
  QWidget& page = *pSheet->GetPage(nTargets);
  // The free helper searches inside the page; the fixture's Control takes a dialog of type Dlg.
  auto& force = testing::Control<QCheckBox>(page, CPageReviseLTAScalingTargets::kForceSpeedID);
  ASSERT_TRUE(force.isEnabled()) << "concurrent speeds";
  // The tick is what opens the number field for input, so it comes before the field is used.
  force.click();
  auto& field = testing::Control<QLineEdit>(page, CPageReviseLTAScalingTargets::kTargetSpeedID);
  ASSERT_TRUE(field.isEnabled());
  QApplication::setActiveWindow(&dialog);
  field.setFocus();
  // The focus may arrive only after some events, so the test waits up to five seconds. Keys sent
  // earlier could go to another widget and the test would prove nothing.
  ASSERT_TRUE(QTest::qWaitFor([&field] { return field.hasFocus(); }, 5000));
  // With the whole text selected, typing replaces the number already there. Otherwise "7.5" would
  // be added to it.
  field.selectAll();
  QTest::keyClicks(&field, "7.5");
  // In a QDialog an Enter that the field leaves unhandled goes on to the dialog and can press its
  // default button. The field's page has to use up the key for the window to stay.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialog.isVisible()) << "Enter in the field closed the window";
  EXPECT_EQ(field.text().toStdString(), "7.5");
  const CLongTermAdjustment& adjustment = *aeolyx_engine_lib::FindLongTermAdjustment(workbook, nID);
  ASSERT_NE(adjustment.m_pPathwayInputs, nullptr);
  EXPECT_TRUE(adjustment.m_pPathwayInputs->m_speedTargetOverride.m_bIsSet);
  // 7.5 has an exact float representation, so a plain comparison is enough.
  EXPECT_EQ(adjustment.m_pPathwayInputs->m_speedTargetOverride.m_fValue, 7.5f);
}

TEST(LongTermAdjustmentsList, HeightRule) {
  // The arguments are the number of adjustments and the height at hand. Thirty ask for 620, which
  // 900 allows and 400 cuts to 400. The floor of 200 is applied last, so it wins even where only
  // 150 is at hand.
  EXPECT_EQ(Dlg::GetListHeight(30, 900), 620);
  EXPECT_EQ(Dlg::GetListHeight(3, 900), 200);
  EXPECT_EQ(Dlg::GetListHeight(30, 150), 200) << "never below 200";
  EXPECT_EQ(Dlg::GetListHeight(30, 400), 400);
}

TEST_F(LongTermAdjustmentsTest, ModeledDatasetsAreProposedOnlyWhileTheChoiceIsUnconfirmed) {
  // The station type is changed on "N" alone, which makes "N" the one dataset to be proposed.
  m_workbook.GetDataset("N")->m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_eStationType = 6;
  m_workbook.m_bLongTermReferenceDatasetsChosen = false;
  { Dlg dialog(m_workbook, nullptr, CountingPages()); }
  // Constructing the dialog is enough for the proposal, as it is never shown here. The flag stays
  // low, so the list still counts as a proposal that a later opening may replace.
  EXPECT_EQ(m_workbook.GetLongTermReferenceDatasetIDs(), std::vector<std::string>{"N"});
  EXPECT_FALSE(m_workbook.m_bLongTermReferenceDatasetsChosen);
  // The list now counts as confirmed. "N" keeps its station type, so a proposal at the next
  // opening would bring it back; "M" alone shows that none was made.
  m_workbook.SetLongTermReferenceDatasets({"M"}, true);
  { Dlg dialog(m_workbook, nullptr, CountingPages()); }
  EXPECT_EQ(m_workbook.GetLongTermReferenceDatasetIDs(), std::vector<std::string>{"M"});
}

TEST_F(LongTermAdjustmentsTest, TheReferenceDatasetsDialogStoresAConfirmedListAndTheDates) {
  auto pDialog = Open();
  // The reference datasets dialog is modal and runs inside OnReferenceDatasets. This function
  // operates it from within, and returning true accepts it.
  m_services.Prompts().AnswerDialog([](QDialog& dialog) {
    auto& list = *FindControlAs<CCheckboxListOfDatasets>(dialog, CDlgLTALongTermReferenceDatasets::kListID);
    list.CheckDatasets({"M", "N"});
    // Ticked before the date is set, since the picker is disabled while its box is unticked and an
    // unticked box stores no date.
    FindControlAs<QCheckBox>(dialog, CDlgLTALongTermReferenceDatasets::kIgnoreAfterID)->click();
    FindControlAs<CAeolyxDateCtrl>(dialog, CDlgLTALongTermReferenceDatasets::kAfterPickerID)
        ->setDateTime(QDateTime(QDate(2020, 5, 2), QTime(12, 0), QTimeZone::utc()));
    return true;
  });
  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  pDialog->OnReferenceDatasets();
  EXPECT_EQ(m_workbook.GetLongTermReferenceDatasetIDs(), (std::vector<std::string>{"M", "N"}));
  EXPECT_TRUE(m_workbook.m_bLongTermReferenceDatasetsChosen);
  ASSERT_TRUE(m_workbook.m_tLongTermDataEnd.m_bValid);
  // Nothing must remain after division by the ticks of a day. A noon taken over from the picker
  // would leave half a day, 432,000,000,000 ticks.
  EXPECT_EQ(aeolyx_engine_lib::SDateTime::FromTicks(m_workbook.m_tLongTermDataEnd.m_iTicks).GetTicks() % 864'000'000'000LL,
            0)
      << "the end is the midnight after the picked day";
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
}

// An exclusive end at midnight shows as the day before and comes back
// unchanged; an unticked box disables its picker and stores no date.
TEST_F(LongTermAdjustmentsTest, TheReferenceDatasetsDialogKeepsAnEndAtMidnight) {
  const auto midnight = aeolyx_engine_lib::testing::T("2023-01-20T00:00:00Z");
  m_workbook.SetLongTermDataEnd(midnight.m_tp);
  m_workbook.SetLongTermDataStart({});
  CDlgLTALongTermReferenceDatasets dialog(m_workbook, nullptr);
  dialog.show();
  // The end at the start of 20 January leaves out the 20th itself, so the last day included is the
  // 19th.
  EXPECT_EQ(FindControlAs<CAeolyxDateCtrl>(dialog, CDlgLTALongTermReferenceDatasets::kAfterPickerID)->dateTime().date(),
            QDate(2023, 1, 19));
  EXPECT_FALSE(FindControl(dialog, CDlgLTALongTermReferenceDatasets::kBeforePickerID)->isEnabled());
  dialog.accept();
  // Shown as the 19th, the day has to be moved forward again on accepting. Without that step every
  // visit to the dialog would take one day off the data.
  EXPECT_EQ(dialog.GetIgnoreAfter(), midnight.m_tp);
  EXPECT_FALSE(dialog.GetIgnoreBefore().m_bValid);
}

// The first page reports on the window's status line: each text shows
// while the page works on what it names and is gone when the page is done;
// a text from a worker waits for the user-interface thread, which alone
// touches the line.
TEST_F(LongTermAdjustmentsTest, ThePagesReportOnTheStatusLineOnTheUserInterfaceThreadOnly) {
  static const CLongTermPageRegistry pages = [] {
    CLongTermPageRegistry registry;
    registry.AddPage(ELongTermPageSet::EXTENSION, 0, [](CWorkbook& w, std::int64_t id) {
      return std::make_unique<CPageReviseLTAOnsiteVsReference>(&w, id);
    });
    return registry;
  }();
  AdjustmentAt(m_workbook, 0).m_eMethod = CLongTermAdjustment::EXTENSION_BY_MCP;
  auto pDialog = std::make_unique<Dlg>(m_workbook, nullptr, pages);
  pDialog->show();
  QCoreApplication::processEvents();
  ASSERT_NE(pDialog->GetExtensionSheet(), nullptr);
  auto* pPage = dynamic_cast<CPageReviseLTAOnsiteVsReference*>(pDialog->GetExtensionSheet()->GetActivePage());
  ASSERT_NE(pPage, nullptr);
  // The page keeps a weak pointer, so it does not hold on to the window's receiver. Locked, it has
  // to be the very object that the dialog owns.
  EXPECT_EQ(pPage->GetReceiver().lock(), pDialog->GetStatusReceiver());

  // Each text with the discontinuity plot's fills and whether it came on
  // the user-interface thread.
  struct SShown {
    std::string m_text;
    int m_nFills;
    bool m_bUserInterfaceThread;
    // The comparison of whole vectors in the checks below needs this operator; the default one
    // compares all three members.
    bool operator==(const SShown&) const = default;
  };
  std::vector<SShown> shown;
  QStatusBar& line = pDialog->GetStatusLine();
  // With a direct connection the function runs in the thread that changed the line, so the
  // recorded thread is the real one. A queued connection would move each call to the receiver's
  // thread and hide a change made by a worker.
  QObject::connect(
      &line, &QStatusBar::messageChanged, &line,
      [&shown, pPage](const QString& text) {
        // The number of fills is taken at the moment of the message. It dates the text against the
        // plot's work: 0 means before the plot was filled, 1 after.
        shown.push_back({text.toStdString(), pPage->FindView("discontinuity plot")->m_nFills,
                         QThread::currentThread() == QCoreApplication::instance()->thread()});
      },
      Qt::DirectConnection);
  pPage->SetDisplayKind(19);
  // The text comes with 0 fills, so it showed before the work began, and the line is emptied at 1,
  // when the plot is done.
  EXPECT_EQ(shown, (std::vector<SShown>{{"Performing discontinuity test", 0, true}, {"", 1, true}}));
  EXPECT_EQ(line.currentMessage(), "");

  shown.clear();
  callbacks::CCallbackTransmitter worker;
  worker.SetCallbackReceiver(pDialog->GetStatusReceiver());
  // join() makes sure that the report has been made before the next check, while this thread has
  // handled no events in between.
  std::thread([&worker] { worker.ReportStatus("Reported by a worker"); }).join();
  EXPECT_EQ(shown, std::vector<SShown>{}) << "nothing shows before the user-interface thread's turn";
  // Handling the events is what brings the worker's text to the line, on this thread. The fills
  // stay at 1, as a report alone does not redraw the plot.
  QCoreApplication::processEvents();
  EXPECT_EQ(shown, (std::vector<SShown>{{"Reported by a worker", 1, true}}));
  EXPECT_EQ(line.currentMessage(), "Reported by a worker");

  // A text still on its way when the window goes is dropped.
  std::thread([&worker] { worker.ReportStatus("Too late"); }).join();
  // The window goes while the text still waits, and the worker outlives it. Handling the events
  // afterwards must not reach the destroyed status line.
  pDialog.reset();
  QCoreApplication::processEvents();
}

}  // namespace
}  // namespace ui
