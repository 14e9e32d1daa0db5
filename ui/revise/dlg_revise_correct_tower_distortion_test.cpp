// Correct Tower Distortion on the Campbell mast (N and S anemometers at 40,
// 60 and 80 m): both methods through the command against the engine alone
// and their undo, the document's dataset untouched by previews, the period
// and its errors, OK's rules, the flag list, the Annex S page's pairs and
// the control page's sensors and sector.
#include "ui/revise/dlg_revise_correct_tower_distortion.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/views/data_frame_spy.h"
#include "grids/grid_formatted_data.h"
#include "plotting/plot_curvilinear.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/ui_test_helpers.h"
#include "ui/revise/page_revise_ctd_annex_s_settings.h"
#include "ui/revise/page_revise_ctd_dewi_settings.h"
#include "ui/revise/revise_commands.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModSettingsCorrectTowerDistortion;
using testing::Control;

// As plain ints the two methods can share one list in a loop and be compared with m_iAction.
constexpr int kAnnexS = CModSettingsCorrectTowerDistortion::CORRECT_DISTORTION_IEC_ANNEX_S;
constexpr int kControl = CModSettingsCorrectTowerDistortion::CORRECT_SHADING_BY_COMPARISON_TO_CONTROL;

class DlgReviseCorrectTowerDistortionTest : public ::testing::Test {
 protected:
  // Selecting an item in code doesn't emit activated, the signal the dialog listens to, so it is
  // emitted by hand. A failed ASSERT_TRUE leaves only this helper; the test itself runs on.
  static void ChooseMethod(QWidget& dialog, int nMethod) {
    auto& combo = Control<CComboBoxOfIntegers>(dialog, IDC_CTD_METHOD);
    ASSERT_TRUE(combo.SelectItemData(nMethod));
    emit combo.activated(combo.currentIndex());
  }
  static QPushButton& OK(QWidget& dialog) { return Control<QPushButton>(dialog, IDOK); }
  static int ResultRows(CPageReviseCTDResults& page) { return page.GetGrid().GetNumberOfRows(); }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  testing::CTestPreferences m_preferences{false};
};

TEST_F(DlgReviseCorrectTowerDistortionTest, EachMethodCorrectsAsTheEngineDoesAndUndoes) {
  // Each method gets a freshly loaded dataset, since the command really changes the workbook it
  // runs on.
  for (const int nMethod : {kAnnexS, kControl}) {
    SCOPED_TRACE(nMethod);
    testing::SRealDataset real(testing::kCampbellMast);
    const std::string before = testing::FrameState(*real.Dataset().m_pDataFrame);
    CModSettingsCorrectTowerDistortion applied;
    // The answer is registered before the command runs, because the command opens the dialog
    // itself and the lambda acts as its user.
    m_services.Prompts().AnswerDialog([&](QDialog& shown) {
      auto& dialog = dynamic_cast<CDlgReviseCorrectTowerDistortion&>(shown);
      // One pair at each of the three heights: 40, 60 and 80 m.
      EXPECT_EQ(dialog.m_settings.m_AnnexS.m_aPairs.size(), 3u) << "the N and S pairs";
      ChooseMethod(shown, nMethod);
      if (nMethod == kAnnexS) {
        // Every pair corrected, whatever the first calculation chose.
        for (auto& pair : dialog.m_settings.m_AnnexS.m_aPairs) {
          pair.m_bCorrectThisPair = true;
        }
        // The pairs were switched on in the settings and not through the page, so no handler ran.
        // The preview is called by hand to fill the results; it also updates OK.
        dialog.RecalculatePreview();
      }
      EXPECT_GT(ResultRows(nMethod == kAnnexS ? dialog.GetAnnexSResultsPage() : dialog.GetDEWIResultsPage()), 0);
      EXPECT_TRUE(OK(shown).isEnabled()) << dialog.GetStatusText();
      QTest::mouseClick(&OK(shown), Qt::LeftButton);
      // The settings are copied out because the dialog belongs to the command, and the checks
      // below run after it has returned.
      applied = dialog.m_settings;
      return shown.result() == QDialog::Accepted;
    });
    EXPECT_EQ(testing::RunCommandOverView(real.m_workbook, RunCorrectTowerDistortion),
              std::vector<platform::WindowMessage>{platform::WMU_REFRESH});
    EXPECT_EQ(applied.m_iAction, nMethod);
    // Comparing inside EXPECT_FALSE keeps a failure from printing both full states.
    EXPECT_FALSE(testing::FrameState(*real.Dataset().m_pDataFrame) == before) << "the speeds changed";
    testing::ExpectSameAsTheEngine(real, applied);
    // The undo comes last, as it takes away the correction that the comparison with the engine
    // looks at.
    testing::ExpectUndoRestores(real.Dataset(), before);
  }
}

TEST_F(DlgReviseCorrectTowerDistortionTest, PreviewsNeverTouchTheDocumentsDataset) {
  testing::SRealDataset real(testing::kCampbellMast);
  const std::string before = testing::FrameState(*real.Dataset().m_pDataFrame);
  CDlgReviseCorrectTowerDistortion dialog(&real.m_workbook);
  dialog.show();
  // The rounds choose control, Annex S and control again. Each one also switches the period on and
  // off and swaps a pair, all of which run previews. The swap button works even while its sheet is
  // hidden, because click() needs a button to be enabled, not visible.
  for (int round = 0; round < 3; ++round) {
    ChooseMethod(dialog, round % 2 == 0 ? kControl : kAnnexS);
    Control<QRadioButton>(dialog, IDC_CTD_ONLY_FROM).click();
    Control<QRadioButton>(dialog, IDC_CTD_ENTIRE_PERIOD).click();
    Control<QPushButton>(dialog.GetAnnexSSettingsPage(), IDC_CTD_SWAP).click();
  }
  EXPECT_TRUE(testing::FrameState(*real.Dataset().m_pDataFrame) == before);
  // The engine's own dataset was never given to the dialog, so equal stack lengths mean that
  // previews leave no revision behind.
  EXPECT_TRUE(real.Dataset().m_revisionStack.m_aRevisions.size() ==
              real.EngineDataset().m_revisionStack.m_aRevisions.size());
  // The scratch copies must not turn up in the document's workbook either.
  EXPECT_EQ(real.m_workbook.m_apDatasets.size(), 1u);
}

TEST_F(DlgReviseCorrectTowerDistortionTest, ThePeriodDiscardsTheComputedValuesAndReportsItsErrors) {
  testing::SRealDataset real(testing::kCampbellMast);
  CDlgReviseCorrectTowerDistortion dialog(&real.m_workbook);
  dialog.show();
  auto& settings = dialog.m_settings;
  // Showing the dialog has already run a first preview, which calculates both methods whichever
  // one is selected.
  ASSERT_TRUE(settings.m_AnnexS.m_aPairs.front().m_Calculations.IsCalculated());
  ASSERT_TRUE(settings.m_DEWI.m_Calculations.IsCalculated());
  auto& startDate = Control<CAeolyxDateCtrl>(dialog, IDC_CTD_START_DATE);
  EXPECT_FALSE(startDate.isEnabled()) << "entire POR";
  // Only the switch changes: the values are computed afresh for the
  // period, so the preview holds them again, of the same data.
  const std::size_t nSteps = settings.m_AnnexS.m_aPairs.front().m_Calculations.m_aiCommonSteps.size();
  // The pickers still hold the whole record, so this turns the period on without changing its
  // bounds; the same number of common steps must come out.
  Control<QRadioButton>(dialog, IDC_CTD_ONLY_FROM).click();
  EXPECT_TRUE(settings.m_dateRange.IsSet());
  EXPECT_TRUE(startDate.isEnabled());
  EXPECT_EQ(settings.m_AnnexS.m_aPairs.front().m_Calculations.m_aiCommonSteps.size(), nSteps);
  EXPECT_EQ(dialog.GetStatusText().find("Invalid"), std::string::npos) << dialog.GetStatusText();

  // The discarding itself, seen before the preview fills the values again.
  settings.m_DEWI.m_fShadedSectorStart = 10.0f;
  // setChecked emits no clicked, so no preview runs and UpdateData can be watched alone. With
  // click() the values would be filled again before they could be checked.
  Control<QRadioButton>(dialog, IDC_CTD_ENTIRE_PERIOD).setChecked(true);
  dialog.UpdateData(true);
  EXPECT_FALSE(settings.m_dateRange.IsSet());
  EXPECT_FALSE(settings.m_AnnexS.m_aPairs.front().m_Calculations.IsCalculated());
  EXPECT_FALSE(settings.m_DEWI.m_Calculations.IsCalculated());
  EXPECT_EQ(settings.m_DEWI.m_fShadedSectorStart, -1.0f);
  // A real click this time: the period is on again and the values are computed anew before the
  // error cases start.
  Control<QRadioButton>(dialog, IDC_CTD_ONLY_FROM).click();

  auto& startTime = Control<CAeolyxTimeCtrl>(dialog, IDC_CTD_START_TIME);
  auto& endTime = Control<CAeolyxTimeCtrl>(dialog, IDC_CTD_END_TIME);
  auto& endDate = Control<CAeolyxDateCtrl>(dialog, IDC_CTD_END_DATE);
  // The record's first time, from which the cases below measure their shifts.
  const QDateTime firstStart = startTime.dateTime();
  struct SCase {
    const char* szMessage;
    std::function<void()> change;
  };
  const SCase cases[] = {
      {"Invalid start date.", [&] { startTime.setDateTime(firstStart.addSecs(-3600)); }},
      {"Invalid end date.", [&] { endTime.setDateTime(endTime.dateTime().addSecs(3600)); }},
      {"Invalid date range.",
       [&] {
         // The mast's 32 hours: the second day's afternoon to the first's.
         startDate.setDateTime(startDate.dateTime().addDays(1));
         // The start has already moved a day on, so one day back from it is the first day. With
         // the end time half an hour after the first start, the period runs from 24 hours into the
         // record to 0.5 hours into it. Both ends lie within the 32 hours, so only their order is
         // wrong.
         endDate.setDateTime(startDate.dateTime().addDays(-1));
         endTime.setDateTime(firstStart.addSecs(1800));
       }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szMessage);
    // Shows the range held in the settings again, so that pickers moved by the previous case don't
    // carry over.
    dialog.UpdateData(false);
    startTime.setDateTime(firstStart);
    // The pickers signal changes made in code too, so the dialog reacts without an emitted signal.
    // A case that sets several pickers passes through other periods on the way, and only the last
    // one is checked.
    c.change();
    EXPECT_EQ(dialog.GetStatusText(), c.szMessage)
        << date_time_functions::FormatISO8601DateTime(settings.m_dateRange.GetStart()) << " to "
        << date_time_functions::FormatISO8601DateTime(settings.m_dateRange.GetEnd());
    EXPECT_TRUE(dialog.IsStatusError());
    EXPECT_TRUE(Control<QLabel>(dialog, IDC_CTD_STATUS_ICON).isVisible());
    EXPECT_FALSE(OK(dialog).isEnabled());
    Control<QRadioButton>(dialog, IDC_CTD_ENTIRE_PERIOD).click();
    EXPECT_FALSE(dialog.IsStatusError()) << "the entire record clears the error";
    Control<QRadioButton>(dialog, IDC_CTD_ONLY_FROM).click();
    // Switching the period back on restores the bounds of the failed case. The whole record is put
    // into the settings directly, and the next round's UpdateData(false) shows it.
    settings.m_dateRange = aeolyx_engine_lib::COptionalDateRange(
        aeolyx_engine_lib::CDateRange(*real.Dataset().m_pDataFrame), true);
  }
}

TEST_F(DlgReviseCorrectTowerDistortionTest, OkFollowsTheMethodsRulesAndTheMountingWarningNeverBlocksIt) {
  testing::SRealDataset real(testing::kCampbellMast);
  CDlgReviseCorrectTowerDistortion dialog(&real.m_workbook);
  dialog.show();
  CPageReviseCTDAnnexSSettings& page = dialog.GetAnnexSSettingsPage();
  auto& correct = Control<QCheckBox>(page, IDC_CTD_CORRECT_PAIR);
  auto& pairs = Control<QListWidget>(page, IDC_CTD_PAIRS);
  // Every pair off: nothing to correct by Annex S, no message for it.
  for (int row = 0; row < pairs.count(); ++row) {
    // The check box belongs to the selected pair, and click() toggles it, so it is clicked only
    // where it is on.
    pairs.setCurrentRow(row);
    if (correct.isChecked()) {
      correct.click();
    }
  }
  // OK is off although the status holds no error: having no pair to correct is a rule for the
  // button alone.
  EXPECT_FALSE(OK(dialog).isEnabled());
  EXPECT_FALSE(dialog.IsStatusError());
  ChooseMethod(dialog, kControl);
  // The same switched-off pairs don't matter to the control method.
  EXPECT_TRUE(OK(dialog).isEnabled()) << dialog.GetStatusText();
  EXPECT_TRUE(dialog.GetDEWISheet().isVisible());
  EXPECT_FALSE(dialog.GetAnnexSSheet().isVisible());
  ChooseMethod(dialog, kAnnexS);
  // One pair switched on is enough for OK.
  pairs.setCurrentRow(0);
  correct.click();
  EXPECT_TRUE(OK(dialog).isEnabled());
  // The mast's booms all point one way: each pair warns, OK stays.
  std::string warning;
  // The document's frame is asked with the dialog's own settings, so the expected text is the one
  // the status line should hold.
  if (dialog.m_settings.m_AnnexS.CheckMounting(*real.Dataset().m_pDataFrame, warning)) {
    EXPECT_EQ(dialog.GetStatusText(), warning);
    // A result of 0 from rfind with position 0 means that the text starts with this phrase; the
    // sensor names after it are left open. The two escaped bytes are the degree sign in UTF-8.
    EXPECT_EQ(warning.rfind("This procedure applies to sensors mounted 180\xC2\xB0 apart, but '", 0), 0u) << warning;
    EXPECT_TRUE(Control<QLabel>(dialog, IDC_CTD_STATUS_ICON).isVisible());
    EXPECT_FALSE(dialog.IsStatusError());
  }
}

TEST_F(DlgReviseCorrectTowerDistortionTest, WithoutADatasetTheStatusSaysSoAndFlagsExcludedAreNotOffered) {
  {
    // A workbook without datasets gives the dialog no frame, so its refresh returns early and the
    // status comes from the UpdateControls call after it.
    aeolyx_engine_lib::CWorkbook empty;
    CDlgReviseCorrectTowerDistortion dialog(&empty);
    dialog.show();
    EXPECT_EQ(dialog.GetStatusText(), "No dataset selected");
    EXPECT_FALSE(OK(dialog).isEnabled());
  }
  testing::SRealDataset real(testing::kCampbellMast);
  {
    aeolyx_engine_lib::CWorkbookChanger changer(real.m_workbook);
    auto& flags = real.Dataset().m_pDataFrame->GetFlagManagerForWriting(changer.WriteKey());
    // Adding a flag makes sure that the list isn't empty to begin with, so an empty combo can only
    // come from the exclusion.
    flags.AddFlagIfNew(aeolyx_engine_lib::CFlag("Icing", 0x808080, true, false, ""));
    // The loop runs over a copy of the list, since UpdateFlag changes the manager that owns the
    // original.
    for (aeolyx_engine_lib::CFlag flag : std::vector<aeolyx_engine_lib::CFlag>(flags.GetFlagList())) {
      flag.m_bIncludeInCalculations = false;
      flags.UpdateFlag(flag);
    }
  }
  CDlgReviseCorrectTowerDistortion dialog(&real.m_workbook);
  dialog.show();
  EXPECT_EQ(Control<CComboBoxOfFlags>(dialog, IDC_CTD_FLAG).count(), 0);
  // With no flag to offer, the option to set one is disabled too.
  EXPECT_FALSE(Control<QCheckBox>(dialog, IDC_CTD_FLAG_CORRECTED).isEnabled());
  EXPECT_FALSE(dialog.m_settings.m_bApplyFlag);
}

TEST_F(DlgReviseCorrectTowerDistortionTest, TheAnnexSPageListsSwapsAndChoosesTheDirection) {
  testing::SRealDataset real(testing::kCampbellMast);
  CDlgReviseCorrectTowerDistortion dialog(&real.m_workbook);
  dialog.show();
  CPageReviseCTDAnnexSSettings& page = dialog.GetAnnexSSettingsPage();
  auto& pairs = Control<QListWidget>(page, IDC_CTD_PAIRS);
  const aeolyx_engine_lib::CDataFrame& frame = *real.Dataset().m_pDataFrame;
  // Taken by value: the swap below changes this very pair in the settings.
  const auto first = dialog.m_settings.m_AnnexS.m_aPairs.front();
  ASSERT_EQ(pairs.count(), 3);
  EXPECT_EQ(pairs.item(0)->text().toStdString(),
            frame.GetSpy().JoinColumnNames({first.m_idPrimaryAnemometer, first.m_idControlAnemometer}));
  // The control is on the x axis. Only the start of the title is compared, so anything after the
  // label may differ.
  EXPECT_EQ(page.GetRegressionPlot().GetXAxisTitle().rfind(frame.FindColumnByID(first.m_idControlAnemometer)->GetLabel(false), 0), 0u);
  Control<QPushButton>(page, IDC_CTD_SWAP).click();
  const auto swapped = dialog.m_settings.m_AnnexS.m_aPairs.front();
  EXPECT_EQ(swapped.m_idPrimaryAnemometer, first.m_idControlAnemometer);
  EXPECT_EQ(pairs.item(0)->text().toStdString(),
            frame.GetSpy().JoinColumnNames({first.m_idControlAnemometer, first.m_idPrimaryAnemometer}));
  // After the swap the former primary is the control, and the axis must follow.
  EXPECT_EQ(page.GetRegressionPlot().GetXAxisTitle().rfind(frame.FindColumnByID(first.m_idPrimaryAnemometer)->GetLabel(false), 0), 0u);
  EXPECT_TRUE(swapped.m_Calculations.IsCalculated()) << "the preview computed the swapped pair again";

  // Another vane for the pair: its calculation follows it.
  auto& direction = Control<CComboBoxOfColumns>(page, IDC_CTD_DIRECTION);
  ASSERT_EQ(direction.count(), 3);
  // Picks an entry that is certain not to be the current one: 1 if the first is selected,
  // otherwise 0.
  const int nOther = direction.currentIndex() == 0 ? 1 : 0;
  direction.setCurrentIndex(nOther);
  // As with the method combo, a changed index alone would not reach the page.
  emit direction.activated(nOther);
  EXPECT_EQ(dialog.m_settings.m_AnnexS.m_aPairs.front().m_idDirectionColumn,
            direction.GetSelectedColumnKey().m_sColumnID);
  EXPECT_NE(dialog.m_settings.m_AnnexS.m_aPairs.front().m_idDirectionColumn, first.m_idDirectionColumn);

  // The correction switch draws the fitted curve and the corrected points.
  auto& correct = Control<QCheckBox>(page, IDC_CTD_CORRECT_PAIR);
  const bool bOn = correct.isChecked();
  const std::size_t nWith = page.GetResidualsPlot().GetSeriesCount();
  correct.click();
  // The curve and the points are two series, so the count falls by 2 if the switch was on and
  // rises by 2 if it was off.
  EXPECT_EQ(page.GetResidualsPlot().GetSeriesCount(), bOn ? nWith - 2 : nWith + 2);
}

TEST_F(DlgReviseCorrectTowerDistortionTest, ADatasetWithoutPairsSaysSoAndHidesThePairControls) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDataset(workbook, "bare", "2016-09-01T00:00:00", 100);
  CDlgReviseCorrectTowerDistortion dialog(&workbook);
  dialog.show();
  CPageReviseCTDAnnexSSettings& page = dialog.GetAnnexSSettingsPage();
  auto& pairs = Control<QListWidget>(page, IDC_CTD_PAIRS);
  // The list isn't left empty: its single row carries the message.
  ASSERT_EQ(pairs.count(), 1);
  EXPECT_EQ(pairs.item(0)->text(), "Dataset contains no co-located pairs");
  EXPECT_FALSE(Control<QPushButton>(page, IDC_CTD_SWAP).isVisible());
  EXPECT_FALSE(Control<QCheckBox>(page, IDC_CTD_CORRECT_PAIR).isVisible());
  // Without pairs no pair can be switched on, which keeps OK disabled for Annex S.
  EXPECT_FALSE(OK(dialog).isEnabled());
}

// The first argument is the middle of the wedge and the second its full width. 5 with 20 gives -5
// to 15, shown as 355-15; 100 with 30.5 gives 84.75 to 115.25, shown with three figures as
// 84.8-115.
TEST(DescribeDetectedWedge, TheBoundsCrossNorthAndTheAmplitudeHasThreeFigures) {
  EXPECT_EQ(DescribeDetectedWedge(5.0f, 20.0f, 0.1234f), "Shaded segment detected from 355-15\xC2\xB0 with amplitude 0.123");
  EXPECT_EQ(DescribeDetectedWedge(100.0f, 30.5f, 0.05f), "Shaded segment detected from 84.8-115\xC2\xB0 with amplitude 0.0500");
}

TEST_F(DlgReviseCorrectTowerDistortionTest, TheControlPageKeepsTheChosenControlAndATypedSector) {
  testing::SRealDataset real(testing::kCampbellMast);
  CDlgReviseCorrectTowerDistortion dialog(&real.m_workbook);
  dialog.show();
  ChooseMethod(dialog, kControl);
  CPageReviseCTDDEWISettings& page = dialog.GetDEWISettingsPage();
  auto& dewi = dialog.m_settings.m_DEWI;
  EXPECT_NE(Control<QLabel>(page, IDC_CTD_OUTPUT_1).text().indexOf("Analyzed "), -1);
  // Another primary: the control the settings chose is the one shown, and
  // the next reading keeps it.
  auto& primary = Control<CComboBoxOfColumns>(page, IDC_CTD_PRIMARY);
  const std::string firstPrimary = dewi.m_idPrimaryAnemometer;
  // Any other primary will do; the settings must then come up with a control that differs from it.
  const int nOther = primary.currentIndex() == 0 ? 1 : 0;
  primary.setCurrentIndex(nOther);
  emit primary.activated(nOther);
  ASSERT_NE(dewi.m_idPrimaryAnemometer, firstPrimary);
  const std::string chosen = dewi.m_idControlAnemometer;
  EXPECT_FALSE(chosen.empty());
  EXPECT_NE(chosen, dewi.m_idPrimaryAnemometer);
  EXPECT_EQ(Control<CComboBoxOfColumns>(page, IDC_CTD_CONTROL).GetSelectedColumnKey().m_sColumnID, chosen);
  // Reading the page back would overwrite the settings with another sensor if the combo showed a
  // different control from the one chosen.
  page.UpdateData(true);
  EXPECT_EQ(dewi.m_idControlAnemometer, chosen) << "the next reading keeps the control";
  EXPECT_TRUE(dewi.m_Calculations.IsCalculated());

  // A typed start while the speed stays: the end is kept and the
  // correction runs with the typed start.
  const float end = dewi.m_fShadedSectorEnd;
  auto& start = Control<QLineEdit>(page, IDC_CTD_SECTOR_START);
  start.setFocus();
  // With everything selected, the first key replaces the old text instead of adding to it.
  start.selectAll();
  // The keys arrive one at a time, so the page sees 1, 12 and 12. before 12.5. The text is checked
  // below as well, since a field rewritten between keys would spoil what is being typed.
  QTest::keyClicks(&start, "12.5");
  EXPECT_FLOAT_EQ(dewi.m_fShadedSectorStart, 12.5f);
  EXPECT_FLOAT_EQ(dewi.m_fShadedSectorEnd, end);
  EXPECT_EQ(start.text(), "12.5");
  // A new speed discards both bounds, which are detected again.
  auto& speed = Control<QLineEdit>(page, IDC_CTD_MIN_CONTROL_SPEED);
  speed.setFocus();
  speed.selectAll();
  QTest::keyClicks(&speed, "4");
  EXPECT_FLOAT_EQ(dewi.m_fMinimumControlSpeed, 4.0f);
  // Only a difference from the typed 12.5 is expected, as the new bound depends on the data.
  EXPECT_NE(dewi.m_fShadedSectorStart, 12.5f);
}

}  // namespace
}  // namespace ui
