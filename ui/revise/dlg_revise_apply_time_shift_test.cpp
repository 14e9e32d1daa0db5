// Apply Time Shift: the OK rules of both ways, the signed step count, the
// ways keeping their values, another dataset resetting both, and the whole
// command on a real mast file.
#include "ui/revise/dlg_revise_apply_time_shift.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest/QTest>

#include <climits>
#include <filesystem>

#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/display/number_format.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/ui_test_helpers.h"
#include "ui/revise/dlg_revise_apply_time_shift_dataset.h"
#include "ui/revise/dlg_revise_apply_time_shift_segment.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "ui/revise/revise_commands.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::ETimeShiftType;
using testing::Control;

// The dialogs are locals of the test bodies, so the services, profile and preferences held here
// exist before a dialog is built and outlive it. Tests work the real controls, found by ID, so
// that the dialog's own signal handlers decide what is enabled.
class DlgReviseApplyTimeShiftTest : public ::testing::Test {
 protected:
  static QPushButton& OK(QDialog& dialog) { return Control<QPushButton>(dialog, IDOK); }
  static CCheckboxListOfColumns& Columns(QDialog& dialog) {
    return Control<CCheckboxListOfColumns>(dialog, IDC_TIME_SHIFT_COLUMNS);
  }
  // Uses click() because it emits clicked as a user's press would; setChecked() would only emit
  // toggled.
  static void ChooseSegmentWay(QDialog& dialog) {
    Control<QRadioButton>(dialog, IDC_TIME_SHIFT_SEGMENT).click();
  }
  static void CheckColumn(QDialog& dialog, int nIndex) { Columns(dialog).SetCheck(nIndex, 1); }
  // Moves the new start relative to what the time control shows now, so calls add up: +3600 and
  // then -3600 ends where it began. The target is computed before either control is written, and
  // both get the full date and time, since a shift such as 86430 seconds changes the date as well
  // as the time.
  static void MoveNewStart(QDialog& dialog, qint64 seconds) {
    auto& time = Control<CAeolyxTimeCtrl>(dialog, IDC_TIME_SHIFT_NEW_TIME);
    auto& date = Control<CAeolyxDateCtrl>(dialog, IDC_TIME_SHIFT_NEW_DATE);
    const QDateTime moved = time.dateTime().addSecs(seconds);
    date.setDateTime(moved);
    time.setDateTime(moved);
  }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  testing::CTestPreferences m_preferences{false};
};

TEST_F(DlgReviseApplyTimeShiftTest, OkFollowsTheRulesOfEachWay) {
  testing::SRealDataset real(testing::kGenericMast);
  CDlgReviseApplyTimeShift dialog(&real.m_workbook);
  dialog.show();
  EXPECT_FALSE(OK(dialog).isEnabled()) << "the new start begins at the present start";
  MoveNewStart(dialog, 0);
  EXPECT_FALSE(OK(dialog).isEnabled()) << "the present start picked again";
  MoveNewStart(dialog, 3600);
  EXPECT_TRUE(OK(dialog).isEnabled());
  // Takes back the hour added above, so the new start equals the present start again and there is
  // nothing to shift.
  MoveNewStart(dialog, -3600);
  EXPECT_FALSE(OK(dialog).isEnabled());

  ChooseSegmentWay(dialog);
  auto& steps = Control<QSpinBox>(dialog, IDC_TIME_SHIFT_STEPS);
  EXPECT_FALSE(OK(dialog).isEnabled());
  EXPECT_FALSE(steps.isEnabled()) << "no column checked: the interval and the steps wait";
  CheckColumn(dialog, 0);
  EXPECT_TRUE(steps.isEnabled());
  EXPECT_FALSE(OK(dialog).isEnabled()) << "0 steps";
  steps.setValue(3);
  EXPECT_TRUE(OK(dialog).isEnabled());
  auto& endDate = Control<CAeolyxDateCtrl>(dialog, IDC_TIME_SHIFT_END_DATE);
  auto& startDate = Control<CAeolyxDateCtrl>(dialog, IDC_TIME_SHIFT_START_DATE);
  // Kept so that the interval can be put back below. OK coming back on then shows that the
  // reversed interval alone was blocking it.
  const QDateTime end = endDate.dateTime();
  endDate.setDateTime(startDate.dateTime().addDays(-1));
  EXPECT_FALSE(OK(dialog).isEnabled()) << "an end before the start leaves an empty interval";
  endDate.setDateTime(end);
  EXPECT_TRUE(OK(dialog).isEnabled());
  // The step count is still 3 here, so this shows that a count alone is not enough: without a
  // checked column, OK, the interval and the direction all go back to waiting.
  Columns(dialog).SetCheck(0, 0);
  EXPECT_FALSE(OK(dialog).isEnabled());
  EXPECT_FALSE(steps.isEnabled());
  EXPECT_FALSE(endDate.isEnabled());
  EXPECT_FALSE(Control<QRadioButton>(dialog, IDC_TIME_SHIFT_EARLIER).isEnabled());
}

// A new start that is no whole number of time steps from the present one
// is allowed with a warning; the arrows of its minutes step by the
// dataset's ten minutes, which keeps it on the steps.
TEST_F(DlgReviseApplyTimeShiftTest, ANewStartOffTheTimeStepsIsWarnedOf) {
  testing::SRealDataset real(testing::kGenericMast);
  // The cases below rely on a ten-minute step. 600'000'000 ticks for 600 seconds makes 1'000'000
  // ticks a second.
  ASSERT_EQ(real.Dataset().m_pDataFrame->GetTimeStep(), 600'000'000);
  CDlgReviseApplyTimeShift dialog(&real.m_workbook);
  dialog.show();
  auto& text = Control<QLabel>(dialog, IDC_TIME_SHIFT_WARNING_TEXT);
  auto& icon = Control<QLabel>(dialog, IDC_TIME_SHIFT_WARNING_ICON);
  // Against a step of 600 seconds, 60 is a tenth of a step, 600 is one step, 1500 is two and a
  // half, -3600 is six steps back, and 86430 is 144 steps with 30 seconds left over. Only the
  // shifts with a remainder warn.
  const struct {
    qint64 m_nSeconds;
    bool m_bWarned;
  } cases[] = {{60, true}, {600, false}, {25 * 60, true}, {-3600, false}, {86400 + 30, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_nSeconds);
    MoveNewStart(dialog, c.m_nSeconds);
    // OK stays enabled in the warned cases too, and for a start moved earlier: the warning informs
    // but does not block.
    EXPECT_TRUE(OK(dialog).isEnabled());
    // isVisible() is true only when the parents are shown as well, which is why the dialog is
    // shown before these checks.
    EXPECT_EQ(text.isVisible(), c.m_bWarned) << text.text().toStdString();
    EXPECT_EQ(icon.isVisible(), c.m_bWarned);
    if (c.m_bWarned) {
      EXPECT_TRUE(text.text().startsWith(QStringLiteral("The new start time is not a whole number of time steps (10 minutes)")));
    }
    // Returns to the present start so that the cases stay independent. Otherwise 60 followed by
    // 600 would be a shift of 660 seconds and would warn where none is expected.
    MoveNewStart(dialog, -c.m_nSeconds);
  }
  auto& time = Control<CAeolyxTimeCtrl>(dialog, IDC_TIME_SHIFT_NEW_TIME);
  const QDateTime before = time.dateTime();
  // stepBy() acts on the current section, so the section has to be chosen first.
  time.setCurrentSection(QDateTimeEdit::MinuteSection);
  time.stepBy(1);
  EXPECT_EQ(before.secsTo(time.dateTime()), 600);
  time.setCurrentSection(QDateTimeEdit::HourSection);
  time.stepBy(1);
  // Counted from the time before both arrows: 600 seconds from the minute step plus 3600 from the
  // hour step. The hour arrow therefore still moves by a whole hour.
  EXPECT_EQ(before.secsTo(time.dateTime()), 4200);
  ChooseSegmentWay(dialog);
  // Both ways write to the same label, so the check is on its words: the line of the entire
  // dataset way must not linger after the switch.
  EXPECT_FALSE(text.text().startsWith(QStringLiteral("The new start time"))) << "the segment way has its own line";
}

TEST_F(DlgReviseApplyTimeShiftTest, StepsAreSignedByDirectionAndNeverBelowZero) {
  testing::SRealDataset real(testing::kGenericMast);
  CDlgReviseApplyTimeShift dialog(&real.m_workbook);
  dialog.show();
  ChooseSegmentWay(dialog);
  CheckColumn(dialog, 1);
  auto& steps = Control<QSpinBox>(dialog, IDC_TIME_SHIFT_STEPS);
  // The spin box holds only the size of the shift, with 0 as its lowest value; the sign comes from
  // the direction buttons.
  steps.stepBy(-1);
  EXPECT_EQ(steps.value(), 0) << "the down arrow at 0";
  steps.setValue(3);
  Control<QRadioButton>(dialog, IDC_TIME_SHIFT_EARLIER).click();
  // The box still reads 3 in both directions. Only the settings carry the sign: -3 for earlier and
  // 3 for later.
  EXPECT_EQ(dialog.GetSettings().m_iTimeStepsToShift, -3);
  Control<QRadioButton>(dialog, IDC_TIME_SHIFT_LATER).click();
  EXPECT_EQ(dialog.GetSettings().m_iTimeStepsToShift, 3);
  EXPECT_EQ(dialog.GetSettings().m_eTimeShiftType, ETimeShiftType::SHIFT_SPECIFIC_SEGMENT);
  // The settings must name the column by its ID, not by its place in the list, so the expected
  // value is looked up from the row that was checked.
  EXPECT_EQ(dialog.GetSettings().m_asColumnIDs,
            std::vector<std::string>{Columns(dialog).GetColumnKey(1).m_sColumnID});
}

// Values shifted past either end make the dataset grow: the warning line
// says by how much; growing by more than the dataset's own length (a
// count typed too long) is a problem that keeps OK disabled. The entire
// dataset way has no such line.
TEST_F(DlgReviseApplyTimeShiftTest, TheSegmentWayReportsHowTheDatasetWouldGrow) {
  testing::SRealDataset real(testing::kGenericMast);
  const std::int64_t count = real.Dataset().m_pDataFrame->GetNumberOfTimeSteps();
  // The spin box takes an int, and the largest count typed below is count + 1. This keeps the cast
  // in the loop from changing the value.
  ASSERT_LT(count + 1, std::int64_t{INT_MAX});
  CDlgReviseApplyTimeShift dialog(&real.m_workbook);
  dialog.show();
  ChooseSegmentWay(dialog);
  CheckColumn(dialog, 0);
  auto& icon = Control<QLabel>(dialog, IDC_TIME_SHIFT_WARNING_ICON);
  auto& text = Control<QLabel>(dialog, IDC_TIME_SHIFT_WARNING_TEXT);
  // An end of the interval is spread over a date and a time control, so both get the same moment.
  const auto pick = [&dialog](int nDate, int nTime, const QDateTime& at) {
    Control<CAeolyxDateCtrl>(dialog, nDate).setDateTime(at);
    Control<CAeolyxTimeCtrl>(dialog, nTime).setDateTime(at);
  };
  // The interval the dialog opens with, read before the cases change the pickers.
  const QDateTime wholeStart = Control<CAeolyxTimeCtrl>(dialog, IDC_TIME_SHIFT_START_TIME).dateTime();
  const QDateTime wholeEnd = Control<CAeolyxTimeCtrl>(dialog, IDC_TIME_SHIFT_END_TIME).dateTime();
  const std::string counted = utilities::Int64ToString(count, true);
  struct SCase {
    const char* szName;
    bool bWholeSpan;
    std::int64_t nSteps;
    bool bEarlier;
    std::string strText;
    bool bProblem;
  };
  // The inner interval runs from one to two hours after the start, so 3 steps of ten minutes keep
  // it within the data and no line appears. The last two cases sit on either side of the limit:
  // growing by exactly count steps is still allowed, one more is not.
  const SCase cases[] = {
      {"inside the data", false, 3, false, "", false},
      {"past the end", true, 3, false, "The dataset grows by 3 time steps after its end to hold the shifted data.",
       false},
      {"before the start", true, 3, true, "The dataset grows by 3 time steps before its start to hold the shifted data.",
       false},
      {"by its own length", true, count, false,
       "The dataset grows by " + counted + " time steps after its end to hold the shifted data.", false},
      {"by more than its length", true, count + 1, true,
       "The shift reaches further past the dataset than its own " + counted +
           " time steps. Please shift by fewer time steps.",
       true},
  };
  for (const SCase& c : cases) {
    // Every case sets the interval, direction and steps anew, so none depends on what the one
    // before left behind.
    pick(IDC_TIME_SHIFT_START_DATE, IDC_TIME_SHIFT_START_TIME, c.bWholeSpan ? wholeStart : wholeStart.addSecs(3600));
    pick(IDC_TIME_SHIFT_END_DATE, IDC_TIME_SHIFT_END_TIME, c.bWholeSpan ? wholeEnd : wholeStart.addSecs(7200));
    Control<QRadioButton>(dialog, c.bEarlier ? IDC_TIME_SHIFT_EARLIER : IDC_TIME_SHIFT_LATER).click();
    Control<QSpinBox>(dialog, IDC_TIME_SHIFT_STEPS).setValue(static_cast<int>(c.nSteps));
    EXPECT_EQ(text.text().toStdString(), c.strText) << c.szName;
    EXPECT_EQ(text.isVisible(), !c.strText.empty()) << c.szName;
    // In this way the icon marks only the problem that blocks OK. Growth that is allowed gets the
    // text alone, unlike the entire dataset way, where icon and text appear together.
    EXPECT_EQ(icon.isVisible(), c.bProblem) << c.szName;
    EXPECT_EQ(OK(dialog).isEnabled(), !c.bProblem) << c.szName;
  }
  // The last case is still set, count + 1 steps earlier, so the segment way holds a problem while
  // the other way is shown. It must be hidden here and back after the return.
  Control<QRadioButton>(dialog, IDC_TIME_SHIFT_ENTIRE_DATASET).click();
  EXPECT_FALSE(icon.isVisible());
  EXPECT_FALSE(text.isVisible());
  MoveNewStart(dialog, 3600);
  EXPECT_TRUE(OK(dialog).isEnabled()) << "the segment's problem stays with its way";
  ChooseSegmentWay(dialog);
  EXPECT_TRUE(icon.isVisible());
  EXPECT_FALSE(OK(dialog).isEnabled());
  Columns(dialog).SetCheck(0, 0);
  EXPECT_FALSE(icon.isVisible()) << "nothing to shift, nothing to report";
  EXPECT_TRUE(text.text().isEmpty());
}

TEST_F(DlgReviseApplyTimeShiftTest, EachWayKeepsItsValuesAndAnotherDatasetResetsBoth) {
  aeolyx_engine_lib::CWorkbook workbook;
  testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kGenericMast));
  testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kCampbellMast));
  CDlgReviseApplyTimeShift dialog(&workbook);
  dialog.show();
  MoveNewStart(dialog, 7200);
  // Kept to compare after the trip through the segment way, which must not disturb it.
  const aeolyx_engine_lib::SDateTime chosenStart = dialog.GetSettings().m_newStartDate;
  ChooseSegmentWay(dialog);
  CheckColumn(dialog, 0);
  Control<QSpinBox>(dialog, IDC_TIME_SHIFT_STEPS).setValue(5);
  Control<QRadioButton>(dialog, IDC_TIME_SHIFT_ENTIRE_DATASET).click();
  EXPECT_TRUE(dialog.GetSettings().m_newStartDate == chosenStart);
  EXPECT_TRUE(OK(dialog).isEnabled());
  ChooseSegmentWay(dialog);
  EXPECT_EQ(dialog.GetSettings().m_iTimeStepsToShift, 5);
  EXPECT_EQ(Columns(dialog).GetCheckedIndices(), std::vector<int>{0});

  auto& combo = Control<CComboBoxOfDatasets>(dialog, IDC_REVISE_DATASET_COMBO);
  combo.setCurrentIndex(1);
  // setCurrentIndex() does not emit activated, the signal of a user's choice, so it is emitted by
  // hand.
  emit combo.activated(1);
  const aeolyx_engine_lib::CDataFrame& second = *workbook.m_apDatasets[1]->m_pDataFrame;
  EXPECT_EQ(dialog.GetSettings().m_idDataset, workbook.m_apDatasets[1]->m_sDatasetID);
  EXPECT_TRUE(Columns(dialog).GetCheckedIndices().empty());
  EXPECT_EQ(dialog.GetSettings().m_dateRange.GetStart().GetTicks(), second.GetReferenceDate().GetTicks());
  EXPECT_FALSE(OK(dialog).isEnabled());
  Control<QRadioButton>(dialog, IDC_TIME_SHIFT_ENTIRE_DATASET).click();
  // The new start falls back to the second dataset's own start. That is no shift, so OK is
  // disabled in this way too.
  EXPECT_TRUE(dialog.GetSettings().m_newStartDate == second.GetReferenceDate());
  EXPECT_FALSE(OK(dialog).isEnabled());
}

TEST_F(DlgReviseApplyTimeShiftTest, TheCommandShiftsASegmentAsTheEngineDoesAndUndoes) {
  struct SCase {
    const char* szName;
    bool bSegment;
  };
  for (const SCase& c : {SCase{"segment, 3 steps earlier", true}, SCase{"whole dataset a day later", false}}) {
    SCOPED_TRACE(c.szName);
    // Each case loads the mast file again, so the second does not start from data the first has
    // shifted.
    testing::SRealDataset real(testing::kGenericMast);
    const std::string before = testing::FrameState(*real.Dataset().m_pDataFrame);
    aeolyx_engine_lib::CModSettingsTimeShift applied;
    // The answer runs while the command's dialog is open. It fills in the controls and presses OK,
    // and reports whether the dialog was accepted.
    m_services.Prompts().AnswerDialog([&](QDialog& shown) {
      if (c.bSegment) {
        ChooseSegmentWay(shown);
        CheckColumn(shown, 0);
        CheckColumn(shown, 2);
        Control<QSpinBox>(shown, IDC_TIME_SHIFT_STEPS).setValue(3);
        Control<QRadioButton>(shown, IDC_TIME_SHIFT_EARLIER).click();
      } else {
        MoveNewStart(shown, 24 * 3600);
      }
      // Copied while the dialog is still open, so the same settings can be compared with the
      // engine's result after the command has ended.
      applied = dynamic_cast<CDlgReviseApplyTimeShift&>(shown).GetSettings();
      QTest::mouseClick(&OK(shown), Qt::LeftButton);
      return shown.result() == QDialog::Accepted;
    });
    const std::vector<platform::WindowMessage> messages =
        testing::RunCommandOverView(real.m_workbook, RunApplyTimeShift);
    EXPECT_EQ(messages, std::vector<platform::WindowMessage>{platform::WMU_DATASET_LIST_CHANGED});
    EXPECT_EQ(m_services.Prompts().GetQuestions().front().strTitle, "Apply Time Shift");
    // Without this check, a command that changed nothing would also pass the undo check below.
    EXPECT_FALSE(testing::FrameState(*real.Dataset().m_pDataFrame) == before);
    testing::ExpectSameAsTheEngine(real, applied);
    // Comes last because it takes back the shift that the checks above look at.
    testing::ExpectUndoRestores(real.Dataset(), before);
  }
}

TEST_F(DlgReviseApplyTimeShiftTest, CancelAppliesNothingAndExportWritesTheChosenWay) {
  testing::SRealDataset real(testing::kGenericMast);
  const std::string before = testing::FrameState(*real.Dataset().m_pDataFrame);
  const std::string path = (std::filesystem::temp_directory_path() / "aeolyte_time_shift_export.xml").string();
  // A file left by an earlier run could otherwise be read below as if this export had written it.
  std::filesystem::remove(path);
  m_services.Prompts().AnswerDialog([&](QDialog& shown) {
    ChooseSegmentWay(shown);
    CheckColumn(shown, 1);
    Control<QSpinBox>(shown, IDC_TIME_SHIFT_STEPS).setValue(2);
    EXPECT_FALSE(Control<QPushButton>(shown, IDC_IMPORT_XML).isEnabled());
    // The path has to be waiting before the click, since the export asks for it while the click is
    // handled.
    m_services.Prompts().AnswerSaveFile(path);
    QTest::mouseClick(&Control<QPushButton>(shown, IDC_EXPORT_XML), Qt::LeftButton);
    QTest::mouseClick(&Control<QPushButton>(shown, IDCANCEL), Qt::LeftButton);
    return false;
  });
  EXPECT_TRUE(testing::RunCommandOverView(real.m_workbook, RunApplyTimeShift).empty());
  EXPECT_TRUE(testing::FrameState(*real.Dataset().m_pDataFrame) == before);
  // Frame data alone would not show a revision recorded without effect, so the length of the
  // revision stack is compared too.
  EXPECT_EQ(real.Dataset().m_revisionStack.m_aRevisions.size(),
            real.EngineDataset().m_revisionStack.m_aRevisions.size());
  // Guards the index below: the first question is the dialog itself, the second the prompt for the
  // file name.
  ASSERT_GE(m_services.Prompts().GetQuestions().size(), 2u);
  EXPECT_EQ(m_services.Prompts().GetQuestions()[1].strInitialPath,
            real.Dataset().m_pDataFrame->GetMetadata().m_sNickname + "TimeShiftSettings.xml");
  aeolyx_engine_lib::CModSettingsTimeShift read;
  // Stops the test if reading fails, as the comparisons below would then say nothing about the
  // file.
  ASSERT_TRUE(aeolyx_engine_lib::LoadFromXMLFile(path, read, {}));
  EXPECT_EQ(read.m_eTimeShiftType, ETimeShiftType::SHIFT_SPECIFIC_SEGMENT);
  // The direction was never changed, so the count comes out positive.
  EXPECT_EQ(read.m_iTimeStepsToShift, 2);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace ui
