// Special Adjustments: the tentative change each user sequence leaves in
// the datasets (check, uncheck all, switch type, switch dataset, Escape,
// OK, Cancel), the kept change against the engine alone, a date range
// that misses a calibration period, and the RM Young page on a small frame
// with a co-located vane and its spread.
#include "ui/revise/dlg_revise_special_adjustments.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <functional>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/ui_test_helpers.h"
#include "ui/revise/page_special_adjustments.h"
#include "ui/revise/revise_commands.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModSettingsSpecialAdjustments;
using testing::Control;

constexpr int kNRG40 = CModSettingsSpecialAdjustments::ADJUSTMENT_NRG40_TI;
constexpr int kRMYoung = CModSettingsSpecialAdjustments::ADJUSTMENT_RM_YOUNG_SD;

class DlgReviseSpecialAdjustmentsTest : public ::testing::Test {
 protected:
  // Selecting an item by code does not send activated, so it is emitted here as a user's choice
  // would. A failed ASSERT leaves only this helper; the calling test goes on.
  static void ChooseType(CDlgReviseSpecialAdjustments& dialog, int nType) {
    auto& combo = Control<CComboBoxOfIntegers>(dialog, IDC_SPECIAL_ADJUSTMENT_TYPE);
    ASSERT_TRUE(combo.SelectItemData(nType));
    emit combo.activated(combo.currentIndex());
  }
  static void ChooseDataset(CDlgReviseSpecialAdjustments& dialog, int nIndex) {
    auto& combo = Control<QComboBox>(dialog, IDC_REVISE_DATASET_COMBO);
    combo.setCurrentIndex(nIndex);
    emit combo.activated(nIndex);
  }
  // Clicks the entry as the user does.
  static void Click(CDlgReviseSpecialAdjustments& dialog, int nEntry) {
    // The entry is looked up on the shown page only, so the same number can mean another sensor
    // after ChooseType.
    QCheckBox* pItem = dialog.GetPage(dialog.GetAdjustmentType()).GetList().GetItemButton(nEntry);
    ASSERT_NE(pItem, nullptr);
    pItem->click();
  }
  // A tentative change counts as a revision too, so a test can see it before OK.
  static std::size_t Revisions(const aeolyx_engine_lib::CDataset& dataset) {
    return dataset.m_revisionStack.m_aRevisions.size();
  }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  testing::CTestPreferences m_preferences{false};
};

// Each case starts from two fresh imports and afterwards compares the revision counts of both
// datasets and the data of the first. If the first starts with 5 revisions, a kept check must give
// 6 and a withdrawn one 5 again.
TEST_F(DlgReviseSpecialAdjustmentsTest, EachSequenceLeavesOnlyWhatOkKept) {
  // play works the dialog up to its last click; bOK then picks OK or Cancel. The two counts are
  // differences, so the revisions an import leaves do not matter.
  struct SCase {
    const char* szName;
    std::function<void(CDlgReviseSpecialAdjustments&)> play;
    bool bOK;
    std::size_t nKeptInFirst;   // revisions more than at the start
    std::size_t nKeptInSecond;
  };
  const SCase cases[] = {
      {"check, OK", [](auto& dialog) { Click(dialog, 0); }, true, 1, 0},
      {"check, Cancel", [](auto& dialog) { Click(dialog, 0); }, false, 0, 0},
      {"check two, uncheck both, OK",
       [](auto& dialog) {
         // After the last uncheck no section is left, so the tentative change must be gone
         // although the sequence ends with OK.
         Click(dialog, 0);
         Click(dialog, 1);
         Click(dialog, 0);
         Click(dialog, 1);
       },
       true, 0, 0},
      {"check, switch to RM Young and back, OK",
       [](auto& dialog) {
         // The first dataset should go from one revision more to none on the RM Young page and
         // back to one: the checked entry is applied again, not added on top.
         Click(dialog, 0);
         ChooseType(dialog, kRMYoung);
         EXPECT_FALSE(Control<QPushButton>(dialog, IDOK).isEnabled()) << "nothing to adjust on the RM Young page";
         ChooseType(dialog, kNRG40);
       },
       true, 1, 0},
      {"check, Escape in the list",
       [](auto& dialog) {
         Click(dialog, 0);
         dialog.GetPage(kNRG40).GetList().setFocus();
         // reject is called directly, as Escape does in a QDialog. The later click on Cancel then
         // meets a dialog that has already ended.
         dialog.reject();
         EXPECT_FALSE(dialog.isVisible()) << "Escape cancels";
       },
       false, 0, 0},
      {"check, switch dataset, check, Cancel",
       [](auto& dialog) {
         // Entry 0 exists in both datasets because both come from the same file. The change on the
         // first must go when the second is chosen.
         Click(dialog, 0);
         ChooseDataset(dialog, 1);
         Click(dialog, 0);
       },
       false, 0, 0},
      {"check, switch dataset, check, OK",
       [](auto& dialog) {
         Click(dialog, 0);
         ChooseDataset(dialog, 1);
         Click(dialog, 0);
       },
       true, 0, 1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szName);
    aeolyx_engine_lib::CWorkbook workbook;
    testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kCampbellMast));
    testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kCampbellMast));
    ASSERT_EQ(workbook.m_apDatasets.size(), 2u);
    const aeolyx_engine_lib::CDataset& first = *workbook.m_apDatasets[0];
    const aeolyx_engine_lib::CDataset& second = *workbook.m_apDatasets[1];
    const std::size_t nFirst = Revisions(first);
    const std::size_t nSecond = Revisions(second);
    const std::string before = testing::FrameState(*first.m_pDataFrame);
    // The answer is only stored here and runs inside RunCommandOverView below, so c and the
    // captured locals must live until then. The cast throws if another kind of dialog appears.
    m_services.Prompts().AnswerDialog([&](QDialog& shown) {
      auto& dialog = dynamic_cast<CDlgReviseSpecialAdjustments&>(shown);
      EXPECT_GE(dialog.GetPage(kNRG40).GetCandidates().size(), 2u) << "the speeds linked to their TI";
      c.play(dialog);
      if (c.bOK) {
        QTest::mouseClick(&Control<QPushButton>(shown, IDOK), Qt::LeftButton);
      } else {
        QTest::mouseClick(&Control<QPushButton>(shown, IDCANCEL), Qt::LeftButton);
      }
      return shown.result() == QDialog::Accepted;
    });
    const std::vector<platform::WindowMessage> messages =
        testing::RunCommandOverView(workbook, RunSpecialAdjustments);
    // One message is expected for each sequence that ends with OK, also for the one that keeps no
    // revision.
    EXPECT_EQ(messages.size(), c.bOK ? 1u : 0u);
    EXPECT_EQ(Revisions(first), nFirst + c.nKeptInFirst);
    EXPECT_EQ(Revisions(second), nSecond + c.nKeptInSecond);
    if (c.nKeptInFirst == 0) {
      // Comparing inside EXPECT_TRUE keeps a failure from printing both frame states in full.
      EXPECT_TRUE(testing::FrameState(*first.m_pDataFrame) == before) << "the data as imported";
    } else {
      EXPECT_FALSE(testing::FrameState(*first.m_pDataFrame) == before);
      EXPECT_FALSE(first.m_revisionStack.IsTopRevisionTagged("")) << "a kept revision";
    }
  }
}

// The settings are read from the page, applied a second time through the engine alone and compared
// with what the dialog left; then undo must bring back the imported data.
TEST_F(DlgReviseSpecialAdjustmentsTest, TheKeptChangeIsTheEnginesAndUndoes) {
  testing::SRealDataset real(testing::kCampbellMast);
  const std::string before = testing::FrameState(*real.Dataset().m_pDataFrame);
  CModSettingsSpecialAdjustments kept;
  m_services.Prompts().AnswerDialog([&](QDialog& shown) {
    auto& dialog = dynamic_cast<CDlgReviseSpecialAdjustments&>(shown);
    Click(dialog, 0);
    Click(dialog, 2);
    EXPECT_TRUE(dialog.GetPage(kNRG40).HasResults()) << "the table before and after";
    // Copied before the click, because the dialog and its pages end with the run.
    kept = dialog.GetPage(kNRG40).GetSettings();
    QTest::mouseClick(&Control<QPushButton>(shown, IDOK), Qt::LeftButton);
    return shown.result() == QDialog::Accepted;
  });
  testing::RunCommandOverView(real.m_workbook, RunSpecialAdjustments);
  ASSERT_EQ(kept.m_aSections.size(), 2u);
  // The tag and the step belong to one run of the dialog; reset, the settings describe a plain
  // adjustment of two sections.
  kept.m_sSessionTag.clear();
  kept.m_iSessionStep = 0;
  testing::ExpectSameAsTheEngine(real, kept);
  testing::ExpectUndoRestores(real.Dataset(), before);
}

// A mast of one anemometer at 50 m with its TI, and a vane 0.05 m off with
// its spread; the anemometer was calibrated twice.
struct SSmallMast {
  SSmallMast() {
    using aeolyx_engine_lib::ToCode;
    using aeolyx_engine_lib::testing::AddColumn;
    aeolyx_engine_lib::CDataset& dataset =
        aeolyx_engine_lib::testing::AddDataset(m_workbook, "small", "2020-01-01T00:00:00", 144);
    aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
    const std::int32_t mean = ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN);
    auto& speed = AddColumn(frame, "WS50", ToCode(aeolyx_engine_lib::EMeasurementType::HWS), mean, 50.0f);
    auto& ti = AddColumn(frame, "TI50", ToCode(aeolyx_engine_lib::EMeasurementType::TI), mean, 50.0f);
    auto& vane = AddColumn(frame, "WD50", ToCode(aeolyx_engine_lib::EMeasurementType::WD), mean, 50.05f);
    auto& spread = AddColumn(frame, "WD50SD", ToCode(aeolyx_engine_lib::EMeasurementType::WD),
                             ToCode(aeolyx_engine_lib::EMeasurementSubtype::SD), 50.05f);
    // This vane is 30 m above the anemometer and must not be picked; the test looks for WD50 in
    // the entry's text.
    auto& far = AddColumn(frame, "WD80", ToCode(aeolyx_engine_lib::EMeasurementType::WD), mean, 80.0f);
    for (std::size_t i = 0; i < 144; ++i) {
      // Speeds repeat every seven records from 6 to 12: record 8 gets 7. TI and spread are
      // constant, and neither vane gets values here.
      speed.GetValuesForWriting(aeolyx_engine_lib::TestWriteKey())[i] = 6.0f + static_cast<float>(i % 7);
      ti.GetValuesForWriting(aeolyx_engine_lib::TestWriteKey())[i] = 0.12f;
      spread.GetValuesForWriting(aeolyx_engine_lib::TestWriteKey())[i] = 20.0f;
    }
    aeolyx_engine_lib::testing::Link(speed, ti, aeolyx_engine_lib::LINK_TO_TI);
    aeolyx_engine_lib::testing::Link(vane, spread, aeolyx_engine_lib::LINK_TO_STATISTIC);
    Q_UNUSED(far);
    // Two events give two periods, from 00:00 to 12:00 and from 12:00 on, which the page lists as
    // entries 0 and 1.
    auto& events = speed.GetOwnCalibrationEventsForWriting(aeolyx_engine_lib::TestWriteKey());
    events.AddEvent(aeolyx_engine_lib::CCalibrationEvent(), aeolyx_engine_lib::testing::T("2020-01-01T00:00:00"));
    aeolyx_engine_lib::CCalibrationEvent replaced;
    replaced.m_sSerialNumber = "second sensor";
    events.AddEvent(replaced, aeolyx_engine_lib::testing::T("2020-01-01T12:00:00"));
  }
  aeolyx_engine_lib::CWorkbook m_workbook;
};

TEST_F(DlgReviseSpecialAdjustmentsTest, TheRMYoungPageUsesTheColocatedVaneAndARangeDisablesAPeriod) {
  SSmallMast mast;
  aeolyx_engine_lib::CDataset& dataset = *mast.m_workbook.m_apDatasets.front();
  const std::size_t nBefore = Revisions(dataset);
  // Built without the command runner, so the test can look at the dataset while the dialog is
  // open. mast is declared first and outlives the dialog, whose destructor uses the workbook.
  CDlgReviseSpecialAdjustments dialog(&mast.m_workbook);
  dialog.show();
  ChooseType(dialog, kRMYoung);
  CPageSpecialAdjustments& page = dialog.GetPage(kRMYoung);
  ASSERT_EQ(page.GetList().GetItemCount(), 2) << "one entry per calibration period";
  EXPECT_NE(page.GetList().GetItemButton(0)->text().indexOf("(using WD50)"), -1)
      << page.GetList().GetItemButton(0)->text().toStdString();
  EXPECT_FALSE(Control<QPushButton>(dialog, IDOK).isEnabled()) << "nothing checked";
  Click(dialog, 1);
  EXPECT_TRUE(Control<QPushButton>(dialog, IDOK).isEnabled());
  EXPECT_TRUE(page.HasResults());
  EXPECT_EQ(Revisions(dataset), nBefore + 1) << "the tentative change";
  // The tag shows that the top revision is this dialog's own and not one from setting up the mast.
  EXPECT_TRUE(dataset.m_revisionStack.IsTopRevisionTagged(dialog.GetTag()));

  // A range within the first period: the second period's entry is
  // unchecked and disabled, and nothing is left to adjust.
  Control<QCheckBox>(page, IDC_SPECIAL_ADJUSTMENT_LIMIT).click();
  auto& toTime = Control<QDateTimeEdit>(page, IDC_SPECIAL_ADJUSTMENT_TO_TIME);
  auto& toDate = Control<QDateTimeEdit>(page, IDC_SPECIAL_ADJUSTMENT_TO_DATE);
  // The range becomes the first day up to 06:00. The second period starts at 12:00, so it has no
  // record in the range, while the first still has.
  toDate.setDateTime(Control<QDateTimeEdit>(page, IDC_SPECIAL_ADJUSTMENT_FROM_DATE).dateTime());
  toTime.setDateTime(QDateTime(toTime.date(), QTime(6, 0)));
  EXPECT_FALSE(page.GetList().IsItemEnabled(1));
  EXPECT_FALSE(page.GetList().GetItemButton(1)->isChecked());
  EXPECT_TRUE(page.GetList().IsItemEnabled(0));
  EXPECT_TRUE(page.GetSettings().m_aSections.empty());
  EXPECT_EQ(Revisions(dataset), nBefore) << "the tentative change withdrawn";
  // Lifting the limit enables the entry but does not bring the check back, so no adjustment
  // returns without the user's click.
  Control<QCheckBox>(page, IDC_SPECIAL_ADJUSTMENT_LIMIT).click();
  EXPECT_TRUE(page.GetList().IsItemEnabled(1));
  EXPECT_FALSE(page.GetList().GetItemButton(1)->isChecked()) << "enabled again, not checked";
}

}  // namespace
}  // namespace ui
